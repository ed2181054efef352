/*
 * Shows the stored push messages as a table and opens the message a user taps. setLoadViewAction
 * creates the table with this screen as its source, and each refresh rereads the whole message
 * file into arraySource_ and reloads the table. Rows come from that array by index and show the
 * title with a date whose year is cut off. A tap either opens the record's url through the shop's
 * link handling or pushes a detail screen that gets a copy of the record.
 */
#include "account/MyMessageViewController.h"

#include "account/MyMessageCell.h"
#include "account/MyMessageDetailViewController.h"
#include "frame/ICTabBarController.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"
#include "services/models/ModelFields.h"
#include "store/ShopLink.h"
#include "ui/ClearTableView.h"
#include "ui/NavigationBarLook.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// The list shows a date such as 2015-10-20 09:30 without its year.
constexpr std::size_t kYearLength = 5;
// A row shows the date from its month on, in one short line.
constexpr std::size_t kShownDateUnits = 64;

// A missing member or one with no text value reads as an empty string.
std::string recordText(const kit::Json& record, const char* key) {
  return model_fields::text(record, key).value_or("");
}

}  // namespace

void MyMessageViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("我的消息");
  // Passing null for both items leaves the bar without its left and right buttons.
  setNavLeftItemWith(nullptr);
  setNavRightItemWith(nullptr);
}

void MyMessageViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  // A product page opened from here leaves the bar see-through.
  NavigationBarLook::makeOpaqueTheme(*this);
  // Sets the title style after the theme call, so the white 16-point title applies on top of it.
  setNavTitleAttributesWithTextColor(kit::Color::white(), kit::Font::system(16));
}

void MyMessageViewController::setLoadViewAction() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  // The table's height leaves room for both bars: the screen height minus kBarsHeight and
  // kTabBarHeight.
  tableMain_ = ClearTableView::make({0, 0, width, height - kBarsHeight - kTabBarHeight}, self(), "tableMain");
  tableMain_->setSeparatorInset({});
  // A 1-point clear footer closes off the table after its last row.
  auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, view()->frame().width(), 1});
  footer->setBackgroundColor(kit::Color::clear());
  tableMain_->setTableFooterView(std::move(footer));
  view()->addSubview(tableMain_);
}

void MyMessageViewController::setRefleshDataAction() {
  // Shows the tab bar that the detail screen hides, then reloads the data.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(false);
  refreshData();
}

void MyMessageViewController::refreshData() {
  // When the file yields nothing, arraySource_ is empty and the table shows zero rows.
  arraySource_ = ICDataHelper::GetFileWithName(local_store::kMessageFile);
  if (tableMain_) tableMain_->reloadData();
}

const kit::Json& MyMessageViewController::record(const kit::IndexPath& indexPath) const {
  // Uses at(), which throws when the row is past the array; rows come from the table, which is
  // limited by the count.
  return arraySource_->at(static_cast<std::size_t>(indexPath.row));
}

int MyMessageViewController::tableView_numberOfRowsInSection(kit::TableView&, int) {
  return arraySource_ ? static_cast<int>(arraySource_->size()) : 0;
}

double MyMessageViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> MyMessageViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // On first use no cell can be reused, so the builder is registered and a new cell is loaded with
  // no selection highlight.
  auto cell = tableView.dequeueReusableCell<MyMessageCell>(MyMessageCell::kNibName);
  if (!cell) {
    MyMessageCell::registerInterfaceFile();
    cell = kit::Nib::loadFirst<MyMessageCell>(MyMessageCell::kNibName);
    cell->setSelectionStyle(kit::CellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
  }
  const auto& message = record(indexPath);
  // Every row is drawn as read. The date is cut to 69 units and then loses its first 5:
  // "2015-10-20 09:30" becomes "10-20 09:30".
  cell->setCellContentWithType(
      MyMessageCell::kRead, recordText(message, "title"),
      kit::text::substring(kit::text::prefix(recordText(message, "date"), kYearLength + kShownDateUnits), kYearLength,
                           std::string::npos));
  return cell;
}

void MyMessageViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath& indexPath) {
  // Deselects at once, so the row never stays highlighted.
  tableView.deselectRowAtIndexPath(indexPath, false);
  const auto& message = record(indexPath);
  const auto url = recordText(message, "url");
  // A url takes priority, and a record that has one never opens the detail screen.
  if (!url.empty()) {
    ShopLink::openLink(*this, url);
    return;
  }
  auto detail = std::make_shared<MyMessageDetailViewController>();
  detail->setSourceDic(message);
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(detail), true);
}

}  // namespace shop
