#pragma once

#include <memory>
#include <string>

#include "frame/SubpageViewController.h"
#include "platform/ui/Nib.h"

namespace kit {
class Button;
}

namespace shop {

// About the shop: the product, its version, the update button, and links to the product's and the maker's web
// pages, which open in the browser. Its view comes from the interface file of its own name.
class AboutViewController : public SubpageViewController {
 public:
  static constexpr char kNibName[] = "AboutViewController";
  static void registerInterfaceFile();

  AboutViewController() : SubpageViewController("关于柘禾游戏") {}

  std::string className() const override { return "AboutViewController"; }

  void loadView() override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  void clickButtonDovrin();
  void clickButtonCHLC();

  const std::shared_ptr<kit::Button>& buttonUpdate() const { return buttonUpdate_; }
  void setButtonUpdate(std::shared_ptr<kit::Button> button) { buttonUpdate_ = std::move(button); }

 private:
  static kit::Nib::Objects build(const std::any& owner);

  std::shared_ptr<kit::Button> buttonUpdate_;
};

}  // namespace shop
