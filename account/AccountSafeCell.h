#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace shop {

// A row of the account-safety screen: a title, a tip and one button that changes (type 0) or binds (any other
// type) the row's item.
class AccountSafeCell : public kit::TableViewCell {
 public:
  using Block = std::function<void()>;

  static constexpr char kNibName[] = "AccountSafeCell";
  static const kit::Rect kNibFrame;
  // Adds the interface file "AccountSafeCell", its button sending clickButtonModify: to the cell.
  static void registerInterfaceFile();

  AccountSafeCell();

  std::string kind() const override { return kNibName; }

  void setCellContentWithTitle(const std::string& title, const std::string& tip, Block block);
  void setButtonType(int type);
  void clickButtonModify();

  const std::shared_ptr<kit::Label>& labelTitle() const { return labelTitle_; }
  const std::shared_ptr<kit::Label>& labelTip() const { return labelTip_; }
  const std::shared_ptr<kit::Button>& buttonModify() const { return buttonModify_; }
  const Block& myBlock() const { return myBlock_; }

 private:
  std::shared_ptr<kit::Label> labelTitle_;
  std::shared_ptr<kit::Label> labelTip_;
  std::shared_ptr<kit::Button> buttonModify_;
  Block myBlock_;
};

}  // namespace shop
