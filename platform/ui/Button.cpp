/*
 * Lays out a button's image view and title label from looks stored per state. Every setter stores
 * its look and calls refresh, which pushes the current state's title, colour and image into the
 * subviews, reports a natural size change and lays out at once. layoutSubviews places both
 * subviews through the three virtual rect methods, so a subclass that overrides them moves them.
 * The refreshing_ flag keeps the label's own size notices from laying out in the middle of a
 * refresh.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace kit {

Button::Button(ButtonType type) : Button(Rect{}, type) {}

Button::Button(const Rect& frame, ButtonType type)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()), imageView_(std::make_shared<ImageView>()) {
  titleLabel_->setFont(Font::system(15));
  titleLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(imageView_);
  addSubview(titleLabel_);
  // Refreshing here gives the label the default colour and an empty title before any setter runs.
  refresh();
}

std::string Button::describe() const {
  std::string text = "\"" + currentTitle() + "\"";
  // The image name is added only when an image is shown and its name is not empty; with no image
  // the text is just the quoted title followed by the state text.
  if (auto image = currentImage(); image && !image->name().empty()) text += " [" + image->name() + "]";
  return text + stateText();
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  titles_.set(state, std::move(title));
  refresh();
}

std::optional<std::string> Button::title(ControlState state) const {
  return titles_.get(state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
  titleColors_.set(state, color);
  refresh();
}

std::optional<Color> Button::titleColor(ControlState state) const {
  return titleColors_.get(state);
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
  // A null image removes the state's own image, so that state falls back to the normal one.
  images_.set(state, image ? std::optional(std::move(image)) : std::nullopt);
  refresh();
}

std::shared_ptr<Image> Button::image(ControlState state) const {
  return images_.get(state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
  backgroundImages_.set(state, image ? std::optional(std::move(image)) : std::nullopt);
  refresh();
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
  return backgroundImages_.get(state).value_or(nullptr);
}

std::string Button::currentTitle() const {
  return titles_.shown(state()).value_or("");
}

Color Button::currentTitleColor() const {
  // With no colour for the state or for Normal, a system button uses the tint colour and a custom
  // one white.
  return titleColors_.shown(state()).value_or(type_ == ButtonType::System ? Color::tint() : Color::white());
}

std::shared_ptr<Image> Button::currentImage() const {
  return images_.shown(state()).value_or(nullptr);
}

std::shared_ptr<Image> Button::currentBackgroundImage() const {
  return backgroundImages_.shown(state()).value_or(nullptr);
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentInsets_ = insets;
  refresh();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleInsets_ = insets;
  refresh();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageInsets_ = insets;
  refresh();
}

Size Button::imageSize() const {
  auto image = currentImage();
  // No image gives a zero size, so the title gets the whole content width.
  return image ? Size{image->pointWidth(), image->pointHeight()} : Size{};
}

Size Button::titleSize(double width) const {
  // A negative width, when the image is wider than the content, is clamped to 0, and the measured
  // width is capped at the given width so a long title cannot spill past it.
  Size size = titleLabel_->sizeThatFits({std::max(width, 0.0), 0});
  size.width = std::min(size.width, std::max(width, 0.0));
  return size;
}

double Button::groupX(const Rect& area, double groupWidth) const {
  switch (contentHorizontalAlignment()) {
    case HorizontalAlignment::Left:
      return area.minX();
    case HorizontalAlignment::Right:
      return area.maxX() - groupWidth;
    case HorizontalAlignment::Center:
      break;
  }
  // Center falls through to here; e.g. an area from 0 to 100 with a group 40 wide gives x 30.
  return area.midX() - groupWidth / 2;
}

double Button::alignY(const Rect& area, double height) const {
  switch (contentVerticalAlignment()) {
    case VerticalAlignment::Top:
      return area.minY();
    case VerticalAlignment::Bottom:
      return area.maxY() - height;
    case VerticalAlignment::Center:
      break;
  }
  return area.midY() - height / 2;
}

Rect Button::contentRectForBounds(const Rect& bounds) const {
  return bounds.inset(contentInsets_);
}

Rect Button::imageRectForContentRect(const Rect& content) const {
  return placeInPair(content, imageInsets_, false);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
  return placeInPair(content, titleInsets_, true);
}

Rect Button::placeInPair(const Rect& content, const EdgeInsets& insets, bool title) const {
  const Size image = imageSize();
  // The title is measured in the content width less the image's, but both parts are placed from
  // one group origin in the area less the insets; e.g. content 100 wide, image 20, title 40,
  // centred, no insets: x = 50 - 30 = 20, the image at 20 and the title at 40.
  const Size text = titleSize(content.width() - image.width);
  const Rect area = content.inset(insets);
  const double x = groupX(area, image.width + text.width);
  if (title) return {x + image.width, alignY(area, text.height), text.width, text.height};
  return {x, alignY(area, image.height), image.width, image.height};
}

void Button::layoutSubviews() {
  const Rect content = contentRectForBounds(bounds());
  imageView_->setFrame(imageRectForContentRect(content));
  titleLabel_->setFrame(titleRectForContentRect(content));
}

Size Button::sizeThatFits(Size size) const {
  (void)size;
  // The given size is ignored: the width is the image's plus the unconstrained title's plus the
  // left and right content insets, and the height is the taller of the two plus the top and bottom
  // insets; title and image insets are not counted.
  const Size image = imageSize();
  const Size title = titleLabel_->sizeThatFits({});
  return {image.width + title.width + contentInsets_.left + contentInsets_.right,
          std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom};
}

void Button::lookChanged() {
  refresh();
}

void Button::boundsDidChange(const Rect& oldBounds) {
  (void)oldBounds;
  // Any change of bounds lays the subviews out again straight away.
  layoutSubviews();
}

void Button::subviewNaturalSizeChanged(View& child) {
  // Only the title label's notices matter, and those raised while refresh sets the label are
  // skipped, since refresh lays out itself once it is done.
  if (&child == titleLabel_.get() && !refreshing_) layoutSubviews();
}

void Button::refresh() {
  refreshing_ = true;
  titleLabel_->setText(currentTitle());
  titleLabel_->setTextColor(currentTitleColor());
  imageView_->setImage(currentImage());
  refreshing_ = false;
  // The flag is cleared before the button reports its own size change, so the layout below runs
  // once with every subview already updated.
  naturalSizeChanged();
  setNeedsDisplay();
  layoutSubviews();
}

}  // namespace kit
