#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

namespace kit {
class Button;
class TabBarController;
struct TabBarItem;
}  // namespace kit

namespace shop {

// The base of every screen: the shop's bar look, default bar buttons, a tap that closes the keyboard, and four
// operations a screen overrides: the left and right bar actions, building the view (once) and refreshing its
// data (on every appearance). Both data operations run on a later turn of the main loop.
class X6FatherViewController : public kit::ViewController, public kit::GestureRecognizerDelegate {
 public:
  X6FatherViewController();

  std::string className() const override { return "X6FatherViewController"; }
  // Whether the screen is of the named class or derives from it. A class that is asked about by name answers for
  // itself and then asks its base, so that its subclasses answer too.
  virtual bool isKindOfClass(std::string_view name) const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool gestureRecognizer_shouldReceiveTouch(kit::GestureRecognizer& recognizer, const kit::Touch& touch) override;

  virtual void setNavLeftAction() {}
  virtual void setNavRightAction() {}
  virtual void setLoadViewAction() {}
  virtual void setRefleshDataAction() {}

  void setNavTitleWithString(const std::string& title);
  void setNavTitleAttributesWithTextColor(const kit::Color& color, const kit::Font& font);
  void setNavLeftDefaultItemWithImageIcon(std::shared_ptr<kit::Image> image, const std::string& title);
  void setNavRightDefaultItemWithImageIcon(std::shared_ptr<kit::Image> image, const std::string& title);
  void setNavLeftItemWith(std::shared_ptr<kit::BarButtonItem> item);
  void setNavRightItemWith(std::shared_ptr<kit::BarButtonItem> item);
  void setNavLeftItemsWithArray(kit::NavigationItem::Items items);
  void setNavRightItemsWithArray(kit::NavigationItem::Items items);
  void setNavHidden(bool hidden);
  void setEndEdingAction();

  // Whether the tab bar has an item at the index; the item given changes nothing.
  static bool setTabbarItemWith(const kit::TabBarItem& item, std::int64_t index, kit::TabBarController& sourceTabbar);
  // Gives the tab's item at the index its title, the title's colour per state and font, and its two images drawn
  // as they are; false, changing nothing, when the tab bar has no item there.
  static bool setTabbarItemWithItemTitle(const std::string& itemTitle, const kit::Color& itemTitleColor,
                                         const kit::Color& itemTitleColorSelected, const kit::Font& itemTitleFont,
                                         std::shared_ptr<kit::Image> itemImage,
                                         std::shared_ptr<kit::Image> itemImageSelected, std::int64_t index,
                                         kit::TabBarController& sourceTabbar);

 private:
  std::shared_ptr<X6FatherViewController> self() {
    return std::static_pointer_cast<X6FatherViewController>(shared_from_this());
  }
  std::shared_ptr<kit::Button> barButton(const kit::Rect& frame, std::shared_ptr<kit::Image> image,
                                         const std::string& title, void (X6FatherViewController::*action)());
};

}  // namespace shop
