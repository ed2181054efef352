/*
 * Builds the detail screen for one stored message and fills it from the record given by
 * setSourceDic. The builder lays out a tappable white header holding the title and date, with a
 * web view below it. The controller keeps only weak references to these views, because the root
 * view tree owns them. loadView registers and loads this builder, setLoadViewAction copies the
 * record's title, date and content into the views, and a tap on the header opens the record's url
 * when it has one.
 */
#include "account/MyMessageDetailViewController.h"

#include "frame/ICTabBarController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "services/models/ModelFields.h"
#include "store/ShopLink.h"

namespace shop {

namespace {

// Height of the white header band; the web view starts one point below it.
constexpr double kHeaderHeight = 60;

std::shared_ptr<kit::Label> headerLabel(const kit::Rect& frame, const kit::Font& font, const kit::Color& color,
                                        const std::string& identifier) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setIdentifier(identifier);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(kit::Color::clear());
  label->setAutoresizingMask(kit::Autoresize::Width);
  return label;
}

// Missing members read as an empty string, so the labels and web view show nothing rather than
// fail.
std::string member(const kit::Json& record, const char* key) {
  return model_fields::text(record, key).value_or("");
}

}  // namespace

// Hands each created view to owner through its setter, so the owner must outlive the load and be
// held by a shared_ptr, because shared_from_this is used for the header's target.
kit::Nib::Objects MyMessageDetailViewController::build(MyMessageDetailViewController& owner) {
  const auto [width, height] = kit::Screen::main().bounds().size;
  auto root = std::make_shared<kit::View>(kit::Rect{0, 0, width, height});
  root->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::Height);

  auto background = std::make_shared<kit::Button>(kit::Rect{0, 0, width, kHeaderHeight});
  background->setIdentifier("buttonBg");
  background->setBackgroundColor(kit::Color::white());
  background->setAutoresizingMask(kit::Autoresize::Width);
  // The target holds only a weak reference, so the button never keeps the screen alive; once the
  // screen is gone a tap does nothing.
  background->addTarget(&owner, "clickButtonBg",
                        [weak = std::weak_ptr(std::static_pointer_cast<MyMessageDetailViewController>(
                             owner.shared_from_this()))](kit::Control&) {
                          if (auto screen = weak.lock()) screen->clickButtonBg();
                        });
  root->addSubview(background);

  auto title =
      headerLabel({15, 10, width - 30, 22}, kit::Font::boldSystem(16), kit::Color::rgb(51, 51, 51), "labelTitle");
  root->addSubview(title);
  owner.setLabelTitle(title);
  auto date = headerLabel({15, 34, width - 30, 16}, kit::Font::system(12), kit::Color::rgb(149, 149, 149), "labelDate");
  root->addSubview(date);
  owner.setLabelDate(date);

  // On a screen 568 high the web view spans y 61 to 568, which is 507 points.
  auto web = std::make_shared<kit::WebView>(kit::Rect{0, kHeaderHeight + 1, width, height - kHeaderHeight - 1});
  web->setIdentifier("webContent");
  web->setBackgroundColor(kit::Color::white());
  web->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::Height);
  root->addSubview(web);
  owner.setWebContent(web);
  return {std::move(root)};
}

void MyMessageDetailViewController::registerInterfaceFile() {
  kit::Nib::add(kNibName,
                [](const std::any& owner) { return build(*std::any_cast<MyMessageDetailViewController*>(owner)); });
}

void MyMessageDetailViewController::loadView() {
  SubpageViewController::loadView();
  registerInterfaceFile();
  const auto objects = kit::Nib::load(kNibName, this);
  // If nothing is built, the base view from the superclass stays empty.
  if (objects.empty()) return;
  const auto& root = objects.front();
  root->setFrame(view()->bounds());
  view()->addSubview(root);
}

void MyMessageDetailViewController::setLoadViewAction() {
  // Each view is looked up again through its weak reference and skipped if it has already been
  // released.
  if (auto title = labelTitle()) title->setText(member(sourceDic_, "title"));
  if (auto date = labelDate()) date->setText(member(sourceDic_, "date"));
  // Without a base address, relative links and images in the content do not resolve.
  if (auto web = webContent()) web->loadHtmlString(member(sourceDic_, "content"));
}

void MyMessageDetailViewController::setRefleshDataAction() {
  // Hides the tab bar while the detail is shown; the list's refresh shows it again.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

void MyMessageDetailViewController::clickButtonBg() {
  const auto url = member(sourceDic_, "url");
  // A record with an empty or missing url does nothing on a tap.
  if (!url.empty()) ShopLink::openLink(*this, url);
}

}  // namespace shop
