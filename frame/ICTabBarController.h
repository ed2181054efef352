#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TabBarController.h"

namespace kit {
class Button;
class View;
}  // namespace kit

namespace shop {

// The four tabs (home, cart, personal, messages), each in its own navigation stack, under a bar of the app's own
// making. The cart and personal tabs ask for a sign-in first; screens that need the whole height slide the bar out.
class ICTabBarController : public kit::TabBarController {
 public:
  std::string className() const override { return "ICTabBarController"; }

  void viewDidLoad() override;

  void initialize();
  void loadBaseUI();
  void setTabBarButtons(int count);
  // The action of every tab button.
  void selectIndex(const std::shared_ptr<kit::Button>& button);
  // Selects the tab and marks its button; index 0 to 3.
  void selectViewControllerAtIndex(std::size_t index);
  // Slides the bar out (true) or back in (false) over 0.2 s; asking for the state it is in does nothing.
  void hideTabBar(bool hide);

  bool isHide() const { return isHide_; }
  void setIsHide(bool hide) { isHide_ = hide; }
  const std::shared_ptr<kit::View>& tabBarView() const { return tabBarView_; }
  void setTabBarView(std::shared_ptr<kit::View> view) { tabBarView_ = std::move(view); }
  const std::vector<std::shared_ptr<kit::Button>>& arrayButton() const { return arrayButton_; }
  void setArrayButton(std::vector<std::shared_ptr<kit::Button>> buttons) { arrayButton_ = std::move(buttons); }

 private:
  // A signed-in user with an 11-character phone number gets that number as the push client's one tag.
  static void setPushTagOfSignedInUser();
  std::weak_ptr<ICTabBarController> weakSelf();
  void presentSignIn(int viewFather, std::size_t tab);
  void markButtons(const std::shared_ptr<kit::Button>& selected);
  std::vector<std::shared_ptr<kit::Button>> barButtons() const;

  bool isHide_ = false;
  std::shared_ptr<kit::View> tabBarView_;
  std::vector<std::shared_ptr<kit::Button>> arrayButton_;
};

}  // namespace shop
