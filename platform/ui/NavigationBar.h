#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace kit {

class Image;
class Label;
class NavigationItem;

// The bar over a navigation stack: shows the top screen's title and bar items, and a back button when the
// top screen has no left items of its own and a screen lies beneath it.
class NavigationBar : public View {
 public:
  enum class Style { Default, Black };
  struct TitleAttributes {
    Color color = Color::black();
    Font font = Font::boldSystem(17);
  };

  explicit NavigationBar(const Rect& frame);

  std::string kind() const override { return "NavigationBar"; }
  std::string describe() const override;

  // The background image for the default bar metrics; none paints the platform's own translucent white.
  const std::shared_ptr<Image>& backgroundImage() const { return background_; }
  void setBackgroundImage(std::shared_ptr<Image> image) { background_ = std::move(image); }
  const std::shared_ptr<Image>& shadowImage() const { return shadow_; }
  void setShadowImage(std::shared_ptr<Image> image) { shadow_ = std::move(image); }
  bool isTranslucent() const { return translucent_; }
  // An opaque bar pushes the stack's screen below it; a change lays the screen out again at once.
  void setTranslucent(bool translucent);
  void setTranslucencyAction(std::function<void()> action) { translucencyAction_ = std::move(action); }
  Style barStyle() const { return style_; }
  void setBarStyle(Style style) { style_ = style; }
  const TitleAttributes& titleTextAttributes() const { return titleAttributes_; }
  void setTitleTextAttributes(TitleAttributes attributes);

  // Shows an item; the bar follows its later changes until another item is shown.
  void showItem(std::weak_ptr<NavigationItem> item, bool canGoBack);
  void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

  void layoutSubviews() override;

  static constexpr double kItemMargin = 16;

 private:
  void rebuild();
  double placeItems(bool left);

  std::shared_ptr<Image> background_;
  std::shared_ptr<Image> shadow_;
  bool translucent_ = true;
  Style style_ = Style::Default;
  TitleAttributes titleAttributes_;
  std::weak_ptr<NavigationItem> item_;
  bool canGoBack_ = false;
  std::function<void()> backAction_;
  std::function<void()> translucencyAction_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<View> backButton_;
};

}  // namespace kit
