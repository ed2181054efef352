#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "frame/X6FatherViewController.h"

namespace kit {
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}  // namespace kit

namespace shop {

// The personal tab's root: the signed-in user's avatar and nick name over a picture, a menu of the user's own
// screens, sign-out and the about link. It sends no request; sign-out only forgets the session on the device.
class TabFourViewController : public X6FatherViewController {
 public:
  // The menu's titles, in the order of the buttons' tags.
  static constexpr std::string_view kMenuTitles[] = {"我的游戏", "我的订单", "个人资料",
                                                     "账户安全", "偏好设置", "帮助与反馈"};

  std::string className() const override { return "TabFourViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  // Opens the screen of the button's tag; a tag outside the menu does nothing.
  void clickButtonMenu(const kit::Button& sender);
  void clickButtonLogOut();
  void clickButtonAbout();

  const std::shared_ptr<kit::ScrollView>& scrollContainer() const { return scrollContainer_; }
  const std::shared_ptr<kit::ImageView>& imageHead() const { return imageHead_; }
  const std::shared_ptr<kit::Label>& labelName() const { return labelName_; }
  const std::shared_ptr<kit::Button>& buttonLogOut() const { return buttonLogOut_; }
  const std::shared_ptr<kit::Button>& buttonAbout() const { return buttonAbout_; }

 private:
  std::shared_ptr<TabFourViewController> self() {
    return std::static_pointer_cast<TabFourViewController>(shared_from_this());
  }
  // Answers the header's height.
  double buildHeader(double width);
  void buildMenuPanel(double width, double top, double height);
  void addMenuButton(kit::View& panel, int tag, double width);
  void showUser();
  void push(std::shared_ptr<kit::ViewController> screen);

  std::shared_ptr<kit::ScrollView> scrollContainer_;
  std::shared_ptr<kit::ImageView> imageHead_;
  std::shared_ptr<kit::Label> labelName_;
  std::shared_ptr<kit::Button> buttonLogOut_;
  std::shared_ptr<kit::Button> buttonAbout_;
};

}  // namespace shop
