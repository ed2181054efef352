#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace kit {

// A custom button draws only what it is given (white titles by default); a system one tints its title.
enum class ButtonType { Custom, System };

// A control with a title and an image per state, laid out side by side (image first) within the content
// rectangle. A state without its own title, colour or image shows the normal one. The title label and the
// image view are laid out at once whenever something changes, so their frames can be read straight away.
class Button : public Control {
 public:
  explicit Button(ButtonType type = ButtonType::Custom);
  explicit Button(const Rect& frame, ButtonType type = ButtonType::Custom);

  std::string kind() const override { return "Button"; }
  // The title shown in quotes, the image's name and the state: "\"登录\" [navLeftImageIcon] selected".
  std::string describe() const override;

  ButtonType buttonType() const { return type_; }

  void setTitle(std::optional<std::string> title, ControlState state = ControlState::Normal);
  std::optional<std::string> title(ControlState state) const;
  void setTitleColor(std::optional<Color> color, ControlState state = ControlState::Normal);
  std::optional<Color> titleColor(ControlState state) const;
  void setImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
  std::shared_ptr<Image> image(ControlState state) const;
  void setBackgroundImage(std::shared_ptr<Image> image, ControlState state = ControlState::Normal);
  std::shared_ptr<Image> backgroundImage(ControlState state) const;

  // What the current state shows.
  std::string currentTitle() const;
  Color currentTitleColor() const;
  std::shared_ptr<Image> currentImage() const;
  std::shared_ptr<Image> currentBackgroundImage() const;

  // The title's font and line count are the title label's.
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

  const EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);

  // Where the content, the image and the title go; subclasses move them.
  virtual Rect contentRectForBounds(const Rect& bounds) const;
  virtual Rect imageRectForContentRect(const Rect& content) const;
  virtual Rect titleRectForContentRect(const Rect& content) const;

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  std::optional<Size> naturalSize() const override { return sizeThatFits({}); }

 protected:
  void lookChanged() override;
  void boundsDidChange(const Rect& oldBounds) override;
  void subviewNaturalSizeChanged(View& child) override;

 private:
  // One look per state; a state without its own shows the normal one.
  template <class T>
  class StateLooks {
   public:
    void set(ControlState state, std::optional<T> look) {
      if (look) {
        looks_[state] = std::move(*look);
      } else {
        looks_.erase(state);
      }
    }
    std::optional<T> get(ControlState state) const {
      auto found = looks_.find(state);
      return found == looks_.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<T> shown(ControlState state) const {
      auto own = get(state);
      return own ? own : get(ControlState::Normal);
    }

   private:
    std::map<ControlState, T> looks_;
  };

  void refresh();
  Size imageSize() const;
  Size titleSize(double width) const;
  // The image and the title side by side, the pair aligned within content less the insets: the title's part or
  // the image's.
  Rect placeInPair(const Rect& content, const EdgeInsets& insets, bool title) const;
  // The left edge of the image-and-title group placed in area.
  double groupX(const Rect& area, double groupWidth) const;
  double alignY(const Rect& area, double height) const;

  ButtonType type_;
  StateLooks<std::string> titles_;
  StateLooks<Color> titleColors_;
  StateLooks<std::shared_ptr<Image>> images_;
  StateLooks<std::shared_ptr<Image>> backgroundImages_;
  EdgeInsets contentInsets_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
  bool refreshing_ = false;
};

}  // namespace kit
