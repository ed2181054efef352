/*
 * Shows a table of three rows, each filled from BoundContacts every time it is drawn. Row 0 is the
 * password, row 1 the masked phone or a prompt to bind one, and row 2 the e-mail or a prompt. Each
 * cell's block captures its row index and a weak pointer to the screen. A tap calls openRow, which
 * reads BoundContacts again to pick a change or bind screen and pushes it. Cells are reused by
 * name, and the interface file is registered whenever none can be dequeued.
 */
#include "account/AccountSafeViewController.h"

#include <optional>

#include "account/AccountSafeCell.h"
#include "account/BindEmailViewController.h"
#include "account/BindMobileViewController.h"
#include "account/BoundContacts.h"
#include "account/ModifyMobileOldViewController.h"
#include "account/ModifyPasswordViewController.h"
#include "frame/ICTabBarController.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "ui/ClearTableView.h"

namespace shop {

namespace {

std::string maskedPhone(const std::string& phone) {
  // Keeps characters 0–2, inserts four stars, then keeps index 7 up to
  // BoundContacts::kPhoneLength. When that length is 11, "13812345678" becomes "138****5678".
  return kit::text::substring(phone, 0, 3) + "****" + kit::text::substring(phone, 7, BoundContacts::kPhoneLength);
}

struct Row {
  std::string title;
  std::string tip;
  int type;
};

Row rowContent(int row) {
  if (row == 0) return {"账户密码", "*定期更改密码可保护账户安全", 0};
  if (row == 1) {
    if (auto phone = BoundContacts::phone()) return {"绑定手机", "*" + maskedPhone(*phone), 0};
    return {"绑定手机", "*请您绑定您的手机!", 1};
  }
  // Every row past 1 is the e-mail row.
  if (auto email = BoundContacts::email()) return {"绑定邮箱", "*" + *email, 0};
  return {"绑定邮箱", "*请您绑定您的邮箱!", 1};
}

}  // namespace

void AccountSafeViewController::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->navigationBar().setTranslucent(false);
}

void AccountSafeViewController::setLoadViewAction() {
  const auto bounds = kit::Screen::main().bounds();
  tableMain_ = ClearTableView::make({0, 0, bounds.width(), bounds.height() - 64}, self(), "tableMain");
  view()->addSubview(tableMain_);
}

void AccountSafeViewController::setRefleshDataAction() {
  // The tab bar is hidden only when the tab controller is an ICTabBarController.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

int AccountSafeViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return kRows;
}

double AccountSafeViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> AccountSafeViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell<AccountSafeCell>(AccountSafeCell::kNibName);
  if (!cell) {
    // The factory is added again each time no reusable cell exists, before the first cell is
    // loaded from it.
    AccountSafeCell::registerInterfaceFile();
    cell = kit::Nib::loadFirst<AccountSafeCell>(AccountSafeCell::kNibName, this);
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
  }
  cell->setBackgroundColor(kit::Color::clear());
  const int row = indexPath.row;
  const Row content = rowContent(row);
  // Each draw replaces the block, so a reused cell always opens the row it now shows. The weak
  // pointer keeps cells from holding the screen alive.
  cell->setCellContentWithTitle(content.title, content.tip, [weak = std::weak_ptr(self()), row] {
    if (auto screen = weak.lock()) screen->openRow(row);
  });
  cell->setButtonType(content.type);
  return cell;
}

void AccountSafeViewController::openRow(int row) {
  auto navigation = navigationController();
  if (!navigation) return;
  std::shared_ptr<kit::ViewController> next;
  if (row == 0) {
    next = std::make_shared<ModifyPasswordViewController>();
  } else if (row == 1 && BoundContacts::phone()) {
    next = std::make_shared<ModifyMobileOldViewController>();
  } else if (row == 1) {
    next = std::make_shared<BindMobileViewController>();
  } else {
    next = std::make_shared<BindEmailViewController>();
  }
  navigation->pushViewController(std::move(next), true);
}

void AccountSafeViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, false);
  // Selecting a row only deselects it and closes the keyboard; only the row's button opens
  // screens.
  view()->endEditing(true);
}

}  // namespace shop
