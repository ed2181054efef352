/*
 * Builds a cart row in code. A delete button lies under a white content view that holds the select
 * button, the image and the price labels. awakeFromNib attaches a pan recognizer to the content
 * view: handlePan slides the content sideways from startPointX_, and snap settles it closed at
 * kClosedX or open at kOpenX, then records that resting x for the next drag.
 * setCellContentWithImage refills a reused row and closes it. A tap on the delete button calls
 * block_.
 */
#include "store/ShoppingCartCell.h"

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "services/NetWorkHelper.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"

namespace shop {

namespace {

// Length of the animation that settles the content after a drag.
constexpr double kSnapDuration = 0.25;

std::shared_ptr<kit::Label> cartLabel(const kit::Rect& frame, const kit::Font& font, const kit::Color& color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

std::shared_ptr<kit::Button> deleteButton(const std::shared_ptr<ShoppingCartCell>& cell) {
  // The button spans x 260–310. Content at x 10 with width 300 covers it; moved to −40, the
  // content's right edge is at 260, uncovering the button.
  auto button = std::make_shared<kit::Button>(kit::Rect{260, 2, 50, 60});
  button->setIdentifier("buttonDelete");
  button->setAutoresizingMask(kit::Autoresize::LeftMargin | kit::Autoresize::Height);
  button->setBackgroundColor(kit::Color::rgb(234, 103, 68));
  button->setTitle("删除");
  button->setTitleColor(kit::Color::white());
  button->titleLabel()->setFont(kit::Font::system(15));
  // The cell's own button holds the cell only weakly, so the two do not keep each other alive.
  button->addTarget(cell.get(), "clickButtonDelete", [weak = std::weak_ptr(cell)](kit::Control&) {
    if (auto alive = weak.lock()) alive->clickButtonDelete();
  });
  return button;
}

// Frames here are in the content view's coordinates.
void fillContent(ShoppingCartCell& cell, kit::View& content) {
  auto select = std::make_shared<kit::Button>(kit::Rect{4, 19, 22, 22});
  content.addSubview(select);
  cell.setButtonSelect(std::move(select));

  auto image = std::make_shared<kit::ImageView>(kit::Rect{32, 6, 64, 48});
  content.addSubview(image);
  cell.setImageGoods(std::move(image));

  auto name = cartLabel({104, 6, 190, 20}, kit::Font::system(15), kit::Color::rgb(75, 76, 78));
  name->setAutoresizingMask(kit::Autoresize::Width);
  content.addSubview(name);
  cell.setLabelName(std::move(name));

  auto price = cartLabel({104, 34, 70, 20}, kit::Font::boldSystem(15), kit::Color::rgb(234, 103, 68));
  content.addSubview(price);
  cell.setLabelPrice(std::move(price));

  auto oldPrice = std::make_shared<ICLineLabel>(kit::Rect{176, 34, 60, 20});
  oldPrice->setFont(kit::Font::system(12));
  oldPrice->setTextColor(kit::Color::rgb(150, 163, 173));
  oldPrice->setBackgroundColor(kit::Color::clear());
  content.addSubview(oldPrice);
  cell.setLabelOldPrice(std::move(oldPrice));

  auto cutOff = cartLabel({238, 36, 58, 16}, kit::Font::boldSystem(12), kit::Color::black());
  cutOff->setBackgroundColor(kit::Color::rgb(251, 147, 21));
  cutOff->setAutoresizingMask(kit::Autoresize::LeftMargin);
  content.addSubview(cutOff);
  cell.setLabelCutOff(std::move(cutOff));
}

}  // namespace

// The row of the 320-point design (W x 0.2 high); the table gives it its width and height.
const kit::Rect ShoppingCartCell::kNibFrame{0, 0, 320, 64};

kit::Nib::Objects ShoppingCartCell::build() {
  auto cell = std::make_shared<ShoppingCartCell>();
  // Added before the content view so the content is drawn on top of the delete button.
  cell->contentView()->addSubview(deleteButton(cell));

  // Rests at kClosedX, with 2 points of inset above and below the 64-point row.
  auto content = std::make_shared<kit::View>(kit::Rect{ShoppingCartCell::kClosedX, 2, 300, 60});
  content->setAutoresizingMask(kit::Autoresize::Width | kit::Autoresize::Height);
  content->setBackgroundColor(kit::Color::white());
  fillContent(*cell, *content);
  cell->contentView()->addSubview(content);
  cell->setBgViewContent(std::move(content));
  return {std::move(cell)};
}

void ShoppingCartCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return build(); }, kNibName);
}

ShoppingCartCell::ShoppingCartCell() : kit::TableViewCell(kNibFrame, kNibName) {}

// Requires the cell to be owned by a shared_ptr; the closures below capture this weak pointer so
// they never keep the cell alive.
std::weak_ptr<ShoppingCartCell> ShoppingCartCell::weakSelf() {
  return std::static_pointer_cast<ShoppingCartCell>(shared_from_this());
}

void ShoppingCartCell::awakeFromNib() {
  kit::TableViewCell::awakeFromNib();
  buttonSelect_->setIdentifier("buttonSelect");
  buttonSelect_->addTarget(this, "clickButtonSelect", [weak = weakSelf()](kit::Control&) {
    if (auto cell = weak.lock()) cell->clickButtonSelect();
  });
  buttonSelect_->setBackgroundImage(kit::Image::named("shoppingcar_default"));
  buttonSelect_->setBackgroundImage(kit::Image::named("shoppingcar_select"), kit::ControlState::Selected);
  imageGoods_->setIdentifier("imageGoods");
  labelName_->setIdentifier("labelName");
  labelPrice_->setIdentifier("labelPrice");
  labelOldPrice_->setIdentifier("labelOldPrice");
  labelCutOff_->setIdentifier("labelCutOff");
  bgViewContent_->setIdentifier("bgViewContent");
  startPointX_ = kClosedX;

  auto pan = std::make_shared<kit::PanGestureRecognizer>();
  pan->addTarget(this, "handlePan", [weak = weakSelf()](kit::GestureRecognizer& recognizer) {
    if (auto cell = weak.lock()) cell->handlePan(static_cast<kit::PanGestureRecognizer&>(recognizer));
  });
  // Making the cell the recognizer's delegate is what lets gestureRecognizerShouldBegin filter
  // pans.
  pan->setDelegate(std::static_pointer_cast<ShoppingCartCell>(shared_from_this()));
  bgViewContent_->addGestureRecognizer(pan);
}

bool ShoppingCartCell::gestureRecognizerShouldBegin(kit::GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<kit::PanGestureRecognizer*>(&recognizer);
  // A pan starts only if it has some horizontal movement, so purely vertical drags are left to the
  // table. Recognizers other than pans always start.
  return !pan || pan->translationInView(this).x != 0;
}

void ShoppingCartCell::setCellContentWithImage(const Text& image, const Text& title, const Text& price, bool isSelect) {
  imageGoods_->setImageUrl(NetWorkHelper::encodingString(image.value_or("")));
  labelName_->setText(title.value_or(""));
  labelPrice_->setText(PriceText::price(price));
  // The button is set to the opposite of isSelect and then toggled, so it ends at isSelect. For
  // example, true is first set to false and then toggled back to true.
  buttonSelect_->setSelected(!isSelect);
  clickButtonSelect();
  moveContentTo(kClosedX);
  startPointX_ = kClosedX;
}

void ShoppingCartCell::clickButtonSelect() {
  buttonSelect_->setSelected(!buttonSelect_->isSelected());
}

void ShoppingCartCell::clickButtonDelete() {
  if (block_) block_();
}

// Any ending state settles the row. Otherwise the content follows the finger from the resting x.
void ShoppingCartCell::handlePan(kit::PanGestureRecognizer& pan) {
  using State = kit::GestureRecognizer::State;
  const auto state = pan.state();
  if (state == State::Ended || state == State::Cancelled || state == State::Failed) return snap();
  // Example: starting from 10, a translation of −60 gives −50, which is followed since there is no
  // lower bound. A translation of +15 gives 25, which is past kMaxDragX, so the content stays
  // where it is.
  const float x = startPointX_ + static_cast<float>(pan.translationInView(this).x);
  if (x > kMaxDragX) return;
  // Keeps the x before this step, which is how snap tells the direction of the last move.
  oldPointX_ = contentX();
  moveContentTo(x);
}

float ShoppingCartCell::contentX() const {
  return static_cast<float>(bgViewContent_->frame().x());
}

void ShoppingCartCell::moveContentTo(float x) {
  auto frame = bgViewContent_->frame();
  frame.origin.x = x;
  bgViewContent_->setFrame(frame);
}

// Back to closed when the last step went to the right, open otherwise.
void ShoppingCartCell::snap() {
  // Example: a last step from −30 to −25 closes the row, and −25 to −30 opens it. An unchanged x
  // also opens it.
  const float target = oldPointX_ < contentX() ? kClosedX : kOpenX;
  kit::View::animate(
      kSnapDuration, [this, target] { moveContentTo(target); },
      [weak = weakSelf()](bool) {
        // The new rest point becomes the start of the next drag. The weak pointer skips this if
        // the cell is already gone.
        if (auto cell = weak.lock()) cell->startPointX_ = cell->contentX();
      });
}

}  // namespace shop
