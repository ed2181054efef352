/*
 * Builds a bottom share sheet from a paged row of share buttons, a cancel bar and an orange top
 * line, plus a half-black full-screen backdrop that stays outside the sheet. setShareTitle stores
 * the texts. showView puts the backdrop and the sheet in the key window and slides the sheet up
 * from below the screen. A share button starts the share with the stored texts and hides the
 * sheet. hideView drops the backdrop at once and removes the sheet after it slides down. An alpha
 * of 1 marks the sheet as shown.
 */
#include "ui/ICShareView.h"

#include "platform/core/Log.h"
#include "platform/device/ShareClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "services/NetWorkHelper.h"

namespace shop {

namespace {
constexpr double kScrollHeight = ICShareView::kHeight - 31;
constexpr double kCloseHeight = 44;
constexpr double kButtonSide = 50;

kit::Size screenSize() {
  return kit::Screen::main().bounds().size;
}

kit::Rect sheetFrame(double y) {
  return {0, y, screenSize().width, ICShareView::kHeight};
}

std::string orEmpty(const std::optional<std::string>& text) {
  return text.value_or("");
}

// Held by the sharing client until it answers; it shows the answer and knows nothing of the sheet.
void showAnswer(const kit::ShareAnswer& answer) {
  using State = kit::ShareAnswer::State;
  // Only success and failure show a HUD; any other state shows nothing.
  if (answer.state == State::Success) {
    kit::ProgressHud::shared().showSuccess("分享成功", true);
  } else if (answer.state == State::Failure) {
    kit::ProgressHud::shared().showError("分享失败", true);
    kit::Log::info("分享失败,错误码:" + std::to_string(answer.errorCode) + ",错误描述:" + answer.errorText);
  }
}

// Offsets 0 to 2 follow the order of the labels given to setShareButton, so tag 5001 is WeChat
// moments. Any other tag gives none.
std::optional<kit::SharePlatform> platformOfTag(int tag) {
  switch (tag - ICShareView::kFirstTag) {
    case 0:
      return kit::SharePlatform::WeChatSession;
    case 1:
      return kit::SharePlatform::WeChatTimeline;
    case 2:
      return kit::SharePlatform::SinaWeibo;
    default:
      return std::nullopt;
  }
}
}  // namespace

// The sheet starts at its resting place but at alpha 0. The backdrop covers the whole screen.
ICShareView::ICShareView()
    : kit::View(sheetFrame(screenSize().height - kHeight)),
      scrollShare_(std::make_shared<kit::ScrollView>(kit::Rect{0, 0, screenSize().width, kScrollHeight})),
      buttonClose_(std::make_shared<kit::Button>(kit::Rect{0, kHeight - kCloseHeight, screenSize().width, kCloseHeight},
                                                 kit::ButtonType::Custom)),
      viewBG_(std::make_shared<kit::View>(kit::Rect{{0, 0}, screenSize()})) {
  const double width = screenSize().width;
  setBackgroundColor(kit::Color::rgb(222, 229, 235));
  setAlpha(0);

  scrollShare_->setIdentifier("scrollShare");
  scrollShare_->setPagingEnabled(true);
  scrollShare_->setBackgroundColor(kit::Color::clear());
  scrollShare_->setShowsHorizontalScrollIndicator(false);
  scrollShare_->setShowsVerticalScrollIndicator(false);
  // The content is exactly one screen wide, so with these three buttons there is nothing to page
  // to.
  scrollShare_->setContentSize({width, kScrollHeight});
  addSubview(scrollShare_);
  setShareButton({"微信好友", "微信朋友圈", "新浪微博"});

  buttonClose_->setIdentifier("buttonClose");
  buttonClose_->setBackgroundColor(kit::Color::rgb(150, 162, 174));
  buttonClose_->setTitle("取消");
  buttonClose_->titleLabel()->setFont(kit::Font::system(14));
  buttonClose_->setTitleColor(kit::Color::rgb(222, 229, 235));
  // The buttons live inside the sheet, so their actions cannot outlive it.
  buttonClose_->addTarget(this, "hideView", [this](kit::Control&) { hideView(); });
  // The close bar spans y 196 to 240 and the scroll row y 0 to 209. The bar is added after the
  // row, so it draws on top where they overlap.
  addSubview(buttonClose_);

  auto topLine = std::make_shared<kit::View>(kit::Rect{0, 0, width, 2});
  topLine->setBackgroundColor(kit::Color::rgb(251, 146, 21));
  addSubview(topLine);

  viewBG_->setIdentifier("viewBG");
  // The backdrop is only styled here; showView adds it to the window beneath the sheet.
  viewBG_->setBackgroundColor(kit::Color::black().withAlpha(0.5));
}

void ICShareView::setShareTitle(const std::optional<std::string>& title, const std::optional<std::string>& content,
                                const std::optional<std::string>& imageUrl, const std::optional<std::string>& url) {
  StrTitle_ = orEmpty(title);
  StrContent_ = orEmpty(content);
  StrImageUrl_ = NetWorkHelper::encodingString(orEmpty(imageUrl));
  StrUrl_ = orEmpty(url);
}

void ICShareView::setShareButton(const std::vector<std::string>& labels) {
  // On a 320-pt screen the gap is 24, which puts the buttons at x 24, 98 and 172. Each label is 70
  // wide from x - 10, so it is centred under its 50-pt button.
  const double gap = (screenSize().width - 200) / 5;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double x = gap + static_cast<double>(i) * (gap + kButtonSide);
    auto button = std::make_shared<kit::Button>(kit::Rect{x, 31, kButtonSide, kButtonSide}, kit::ButtonType::Custom);
    button->setBackgroundColor(kit::Color::clear());
    button->setImage(kit::Image::named("common_share_button" + std::to_string(i + 1)));
    // platformOfTag reads the target back from this tag.
    button->setTag(kFirstTag + static_cast<int>(i));
    button->addTarget(this, "clickButtonShare:", [this](kit::Control& sender) {
      clickButtonShare(static_cast<kit::Button&>(sender));
    });
    scrollShare_->addSubview(button);
    arrayButtonShare_.push_back(button);

    auto label = std::make_shared<kit::Label>(kit::Rect{x - 10, 85, 70, 19});
    label->setBackgroundColor(kit::Color::clear());
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setFont(kit::Font::system(11));
    label->setTextColor(kit::Color::rgb(75, 76, 78));
    label->setText(labels[i]);
    scrollShare_->addSubview(label);
  }
}

void ICShareView::showView() {
  if (alpha() == 1.0) return;
  // Jumping below the screen first makes the animation start off-screen.
  setFrame(sheetFrame(screenSize().height));
  setAlpha(1);
  // Without a key window the frame and alpha still change, but nothing is shown.
  if (auto window = kit::Window::keyWindow()) {
    window->addSubview(viewBG_);
    window->addSubview(shared_from_this());
    window->bringSubviewToFront(shared_from_this());
  }
  kit::View::animate(kSlideDuration, [this] {
    setAlpha(1);
    setFrame(sheetFrame(screenSize().height - kHeight));
  });
}

void ICShareView::hideView() {
  viewBG_->removeFromSuperview();
  // The completion holds the sheet until the slide ends. Removing it from the window then lets go
  // of it.
  auto self = shared_from_this();
  kit::View::animate(
      kSlideDuration,
      [this] {
        setFrame(sheetFrame(screenSize().height));
        setAlpha(0);
      },
      [self](bool) { self->removeFromSuperview(); });
}

void ICShareView::clickButtonShare(kit::Button& sender) {
  // A tag with no target skips the share but still hides the sheet. showAnswer is a free function,
  // so the pending share keeps no hold on the sheet.
  if (auto platform = platformOfTag(sender.tag()))
    kit::ShareClient::current()->share(*platform, shareContent(), showAnswer);
  hideView();
}

kit::ShareContent ICShareView::shareContent() const {
  // The content text fills text, defaultText, description and both per-target blocks. Sina Weibo
  // gets only the content and the image, without title or url.
  return {.text = StrContent_,
          .defaultText = StrContent_,
          .imageUrl = StrImageUrl_,
          .title = StrTitle_,
          .url = StrUrl_,
          .description = StrContent_,
          .kind = kit::ShareMediaKind::News,
          .weChatTimeline = kit::ShareContent::WeChatTimeline{kit::ShareMediaKind::News, StrContent_, StrTitle_,
                                                              StrUrl_, StrImageUrl_},
          .sinaWeibo = kit::ShareContent::SinaWeibo{StrContent_, StrImageUrl_}};
}

}  // namespace shop
