/*
 * Runs the product page. setLoadViewAction builds the views, then requests the product by gameId_;
 * on success fillPage stores the record in sourceModel_, fills the header, reads the DLC and
 * bundle lists and the base game id, and loads the summary HTML into a separate web view. When
 * that view finishes loading, webViewDidFinishLoad swaps raw_summary for the rendered text and
 * reloads the table, so the description is shown and measured as plain text. The grouped table has
 * four sections: notices, facts, links and description. Rows that don't apply are kept but hidden
 * and given a hairline height. The row callbacks dereference sourceModel_ and rely on the section
 * count being 0 until a record exists. The bottom bar's codes lead to the cart, buy now or add to
 * cart.
 */
#include "store/GoodsDetailViewController.h"

#include <algorithm>
#include <array>

#include "frame/AppComposition.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/device/Settings.h"
#include "platform/image/Image.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/WebView.h"
#include "services/DateTools.h"
#include "services/ICRuntimeHelper.h"
#include "services/LocalStoreKeys.h"
#include "services/NetWorkHelper.h"
#include "services/isPreSale.h"
#include "services/models/ModelFields.h"
#include "services/syncCartCountFromCookie.h"
#include "store/BindingPackageViewContoller.h"
#include "store/ConfirmOrderViewController.h"
#include "store/GoodsDetailBottomView.h"
#include "store/GoodsDetailCell.h"
#include "store/GoodsDetailHeaderView.h"
#include "store/TabThreeViewController.h"
#include "ui/CartBadge.h"
#include "ui/ICShareView.h"
#include "ui/NavigationBarLook.h"
#include "ui/RequestHud.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

// The height used for hidden rows, the links header and every footer; it is small enough not to be
// seen.
constexpr double kHairline = 0.1;
constexpr double kBandHeight = 49;

// These are the look buttons' tags, set by showLookButton and read by clickButtonLook: 0 the base
// game, 1 the bundles, 2 the DLCs.
enum LookTag { kBaseGameTag, kBundlesTag, kDlcsTag };

// The "name" members of a list of records, joined by "/".
std::string names(const std::optional<std::vector<kit::Json>>& list) {
  // A missing list gives an empty string. An element without a name adds nothing, but its
  // separator still appears: A, {}, C gives "A//C".
  std::string joined;
  const auto elements = list.value_or(std::vector<kit::Json>{});
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) joined += "/";
    joined += model_fields::text(elements[i], "name").value_or("");
  }
  return joined;
}

std::vector<kit::Json> listOrEmpty(const kit::Json& data, const char* key) {
  return model_fields::list(data, key).value_or(std::vector<kit::Json>{});
}

// A missing member and a list that fails to parse both give an empty list, so the matching link
// row stays hidden.
std::vector<Object_DLCOrBind> records(const kit::Json& data, const char* key) {
  const auto* value = model_fields::member(data, key);
  return value ? ICRuntimeHelper::analysArrayData<Object_DLCOrBind>(*value).value_or(std::vector<Object_DLCOrBind>{})
               : std::vector<Object_DLCOrBind>{};
}

std::shared_ptr<kit::View> clearView(double height) {
  auto view = std::make_shared<kit::View>(kit::Rect{0, 0, screenBounds().width(), height});
  view->setBackgroundColor(kit::Color::clear());
  return view;
}

// A blue-grey band with a white title across the table.
std::shared_ptr<kit::View> band(const std::string& title) {
  const double width = screenBounds().width();
  auto view = clearView(kBandHeight);
  // The fill starts at y 5 and is 44 high, so 5 + 44 = 49 = kBandHeight, leaving a 5-point clear
  // gap above it.
  auto fill = std::make_shared<kit::View>(kit::Rect{0, 5, width, 44});
  fill->setBackgroundColor(kit::Color::rgb(102, 115, 141));
  view->addSubview(fill);
  auto label = std::make_shared<kit::Label>(kit::Rect{20, 5, width - 40, 44});
  label->setText(title);
  label->setFont(kit::Font::system(16));
  label->setTextColor(kit::Color::white());
  label->setTextAlignment(kit::TextAlignment::Center);
  label->setNumberOfLines(1);
  label->setBackgroundColor(kit::Color::clear());
  view->addSubview(label);
  return view;
}

}  // namespace

// Picks the GoodsDetailCell object for a row. The base-game notice uses the link look, because it
// needs the look button and a 49-point row. The blocked row has its own look and the other notices
// use the plain notice look, and every section after links falls to the description.
GoodsDetailViewController::Look GoodsDetailViewController::lookOf(const kit::IndexPath& indexPath) {
  switch (indexPath.section) {
    case kNotices:
      return indexPath.row == kBlockedRow ? kBlockedLook : indexPath.row == kBaseGameRow ? kLinkLook : kNoticeLook;
    case kFacts:
      return kFactLook;
    case kLinks:
      return kLinkLook;
    default:
      return kDescriptionLook;
  }
}

void GoodsDetailViewController::viewDidLoad() {
  X6FatherViewController::viewDidLoad();
  setNavTitleWithString("商品详情");
  setNavLeftDefaultItemWithImageIcon(kit::Image::named("common_navBack"), "");
  setNavRightDefaultItemWithImageIcon(kit::Image::named("goodsDetail_share"), "");
}

void GoodsDetailViewController::viewWillAppear(bool animated) {
  X6FatherViewController::viewWillAppear(animated);
  // The cover shows through the bar; nothing restores the bar when the page is left.
  NavigationBarLook::makeTransparent(*this);
}

// Walks the stack from index 1 and pops to the screen just below the first product or
// message-detail screen, so pages opened from one another close together. For example, [home,
// product A, product B] pops to home. If no such screen is found, it pops one level; index 0 is
// never tested.
void GoodsDetailViewController::setNavLeftAction() {
  auto navigation = navigationController();
  if (!navigation) return;
  const auto stack = navigation->viewControllers();
  for (std::size_t i = 1; i < stack.size(); ++i) {
    const auto screen = std::dynamic_pointer_cast<X6FatherViewController>(stack[i]);
    if (screen && (screen->isKindOfClass("GoodsDetailViewController") ||
                   screen->isKindOfClass("MyMessageDetailViewController"))) {
      navigation->popToViewController(stack[i - 1], true);
      return;
    }
  }
  navigation->popViewController(true);
}

void GoodsDetailViewController::setNavRightAction() {
  // Before the record has loaded, an empty record is shared; the link is the API base URL plus
  // "/products/" and the id.
  const auto& model = sourceModel_.value_or(Object_GameDetail{});
  auto share = std::make_shared<ICShareView>();
  share->setShareTitle(model.title, model.raw_summary, model.product_image,
                       kit::Settings::current().apiBaseUrl + "/products/" + gameId_);
  share->showView();
}

void GoodsDetailViewController::setLoadViewAction() {
  // The views must exist first, because fillPage writes into headerView_, webView_ and tableMain_.
  buildViews();
  refreshData();
}

void GoodsDetailViewController::buildViews() {
  const auto screen = screenBounds();
  setAutomaticallyAdjustsScrollViewInsets(false);
  webView_ = std::make_shared<kit::WebView>();
  // This delegate is how webViewDidFinishLoad gets called.
  webView_->setDelegate(self());

  // Its shadow darkens the top of the screen behind the see-through bars.
  auto shadow = std::make_shared<kit::View>(kit::Rect{-20, -80, screen.width() + 40, 70});
  shadow->setBackgroundColor(kit::Color::black());
  shadow->layer().shadowColor = kit::Color::black();
  // The black box spans y -80 to -10, above the screen. Its shadow, moved 70 down, covers -10 to
  // 60 and is blurred by 20, so only the darkening is seen.
  shadow->layer().shadowOffset = {0, 70};
  shadow->layer().shadowOpacity = 0.7;
  shadow->layer().shadowRadius = 20;
  view()->addSubview(shadow);

  tableMain_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, screen.width(), screen.height() - kTabBarHeight},
                                                kit::TableViewStyle::Grouped);
  tableMain_->setIdentifier("tableMain");
  tableMain_->setDataSource(self());
  tableMain_->setDelegate(self());
  tableMain_->setBackgroundColor(kit::Color::clear());
  tableMain_->setBackgroundView(nullptr);
  tableMain_->setSeparatorStyle(kit::SeparatorStyle::None);
  view()->addSubview(tableMain_);

  headerView_ = kit::Nib::loadFirst<GoodsDetailHeaderView>(GoodsDetailHeaderView::kNibName, this);
  // Width × 0.59375 + 100: at 375 that is about 322.7. The header's cover absorbs the height above
  // 290, so the cover keeps the same proportions as at 320.
  headerView_->setFrame({0, 0, screen.width(), screen.width() * 0.59375 + 100});

  footerView_ = kit::Nib::loadFirst<GoodsDetailBottomView>(GoodsDetailBottomView::kNibName, this);
  footerView_->setFrame({0, screen.height() - kBottomBarHeight, screen.width(), kBottomBarHeight});
  view()->addSubview(footerView_);

  // Opened from my games, the page has nothing to sell.
  if (auto navigation = navigationController()) {
    const auto& stack = navigation->viewControllers();
    // The page has to be found in the stack to check the screen below it; if it is the first entry
    // or is not in the stack, the bar stays.
    const auto at = std::ranges::find(stack, shared_from_this());
    if (at != stack.end() && at != stack.begin()) {
      const auto below = std::dynamic_pointer_cast<X6FatherViewController>(*(at - 1));
      if (below && below->isKindOfClass("MyGamesViewController")) {
        footerView_->setHidden(true);
        // With the bar hidden, the table takes the whole screen.
        tableMain_->setFrame(screen);
      }
    }
  }

  // The page is held weakly because the page keeps the bar and the bar keeps this block; a strong
  // capture would keep both alive through each other.
  footerView_->setButtonCartBlock([weak = std::weak_ptr(self())](int code) {
    if (auto page = weak.lock()) page->buttonCartAction(code);
  });
  // The table and the bar were added after the shadow, so the shadow is raised above them.
  view()->bringSubviewToFront(shadow);
}

void GoodsDetailViewController::setRefleshDataAction() {
  // Runs on every refresh: the tab bar stays hidden on this page and the badge is updated.
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
  showCartCount();
}

void GoodsDetailViewController::showCartCount() {
  CartBadge::showCount(*footerView_->labelRedDot());
}

void GoodsDetailViewController::buttonCartAction(int code) {
  const auto delegate = AppDelegate::shared();
  if (!delegate) return;
  // Every code, the cart included, needs a signed-in user.
  if (!delegate->userLogin()) return presentSignIn(*delegate);
  switch (code) {
    case 0:
      return push(std::make_shared<TabThreeViewController>(TabThreeViewController::kFromGoodsDetail));
    case 1:
      // Buy now passes a list holding only this product's id.
      return push(std::make_shared<ConfirmOrderViewController>(std::vector<std::string>{gameId_},
                                                               ConfirmOrderViewController::kBuyNow));
    case 2:
      return addToCart();
    default:
      return;
  }
}

// Once signed in, the person is back on this page and taps again.
void GoodsDetailViewController::presentSignIn(const AppDelegate& delegate) {
  auto signIn = delegate.composition().makeSignIn(AppComposition::kSignInFromGoodsDetail, [](int) {});
  presentViewController(kit::NavigationController::withRoot(std::move(signIn)), true);
}

void GoodsDetailViewController::addToCart() {
  NetWorkHelper::shareInstance().addGoodsToCartWithGameIds(
      gameId_, {.startFn = RequestHud::progress("正在添加..."),
                .endFn = RequestHud::dismiss(),
                .successFn =
                    [page = self()](const std::optional<kit::Json>&, const kit::Json&) {
                      // The badge is updated only when syncing from the cookie reports success;
                      // the success message shows either way.
                      if (syncCartCountFromCookie("/cart/add.json")) page->showCartCount();
                      kit::ProgressHud::shared().showSuccess("添加成功", true);
                    },
                .failureFn = RequestHud::showFailure()});
}

void GoodsDetailViewController::refreshData() {
  NetWorkHelper::shareInstance().getGameDetailWithGameId(
      gameId_, "1",
      {.startFn = RequestHud::progress("正在加载"),
       .endFn = RequestHud::dismiss(),
       .successFn = [page = self()](const std::optional<kit::Json>& data, const kit::Json&) { page->fillPage(data); },
       .failureFn =
           [](const std::optional<std::string>&, const std::optional<std::string>& message,
              const std::optional<kit::Json>&) {
             // For example, a missing message or one containing "NotFound" shows "未找到该游戏"; any
             // other message is shown as it is.
             const bool notFound = !message || message->find("NotFound") != std::string::npos;
             kit::ProgressHud::shared().showError(notFound ? "未找到该游戏" : *message, true);
           }});
}

void GoodsDetailViewController::fillPage(const std::optional<kit::Json>& data) {
  // Data that is missing or not an object leaves the earlier record in place and only reloads the
  // table.
  if (data && data->is_object()) {
    // A product with a member of the wrong type gives no record: the header still shows what data holds, the
    // table stays without sections.
    sourceModel_ = Object_GameDetail::fromJson(*data);
    // fillHeader sets isPresell_, which isRowShown reads, and readLists needs sourceModel_ set
    // first.
    fillHeader(*data);
    readLists(*data);
    // The base game id is read from parent.parent.id.
    if (sourceModel_ && sourceModel_->parent) {
      const auto* base = model_fields::member(*sourceModel_->parent, "parent");
      parentID_ = base ? model_fields::text(*base, "id") : std::nullopt;
    }
    // The rendered text comes back later, in webViewDidFinishLoad.
    webView_->loadHtmlString(sourceModel_ ? sourceModel_->raw_summary.value_or("") : "", "");
    // The header goes into the table only once data has arrived.
    tableMain_->setTableHeaderView(headerView_);
  }
  tableMain_->reloadData();
}

void GoodsDetailViewController::fillHeader(const kit::Json& data) {
  using model_fields::text;
  // isPresell_ is stored as "1" or "0"; the header hides its badge on "0" and isRowShown tests for
  // "1".
  isPresell_ = isPreSale(text(data, "release_date")) ? "1" : "0";
  const auto* oSs = model_fields::member(data, "os");
  headerView_->setViewContentWithImage(text(data, "product_image"), text(data, "title"), text(data, "alias_name"),
                                       text(data, "list_price"), text(data, "sale_price"), *isPresell_,
                                       oSs && oSs->is_array() ? std::optional(*oSs) : std::nullopt);
}

void GoodsDetailViewController::readLists(const kit::Json& data) {
  // Without a record both lists are cleared. With one, the lists read here overwrite the record's
  // own fields.
  if (!sourceModel_) {
    dlcs_.clear();
    includedBundles_.clear();
    return;
  }
  sourceModel_->tags = listOrEmpty(data, "tags");
  sourceModel_->languages = listOrEmpty(data, "languages");
  sourceModel_->publishers = listOrEmpty(data, "publishers");
  dlcs_ = records(data, "dlcs");
  includedBundles_ = records(data, "included_bundles");
}

void GoodsDetailViewController::webViewDidFinishLoad(kit::WebView& webView) {
  // From here on raw_summary holds the rendered text, which is what the description row shows and
  // measures.
  if (sourceModel_) sourceModel_->raw_summary = webView.evaluateJavaScript("document.documentElement.innerText");
  tableMain_->reloadData();
}

void GoodsDetailViewController::clickButtonLook(const kit::Button& sender) {
  switch (sender.tag()) {
    case kBaseGameTag: {
      // A base game without an id has no page to open.
      if (!parentID_ || parentID_->empty()) return;
      // The base game opens in a new page of this same type.
      auto base = std::make_shared<GoodsDetailViewController>();
      base->setGameId(*parentID_);
      return push(std::move(base));
    }
    case kBundlesTag:
      return openList(includedBundles_, "的捆绑包");
    case kDlcsTag:
      return openList(dlcs_, "的DLC");
    default:
      return;
  }
}

void GoodsDetailViewController::openList(const std::vector<Object_DLCOrBind>& list, const std::string& titleEnd) {
  // An empty list opens nothing. The lists are only non-empty after readLists has seen a record,
  // so sourceModel_ is set below.
  if (list.empty()) return;
  auto screen = std::make_shared<BindingPackageViewContoller>();
  screen->setArraySource(list);
  // The title is the product title plus the suffix, for example the title followed by "的DLC".
  screen->setNavTitle(sourceModel_->title.value_or("") + titleEnd);
  push(std::move(screen));
}

void GoodsDetailViewController::push(std::shared_ptr<kit::ViewController> screen) {
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

int GoodsDetailViewController::numberOfSectionsInTableView(kit::TableView&) {
  // There are no sections until a record exists, so the row callbacks below never run without one.
  return sourceModel_ ? kSectionCount : 0;
}

int GoodsDetailViewController::tableView_numberOfRowsInSection(kit::TableView&, int section) {
  // The description section has one row; at() throws for any section beyond the four.
  static constexpr std::array<int, kSectionCount> kRows = {kNoticeRowCount, kFactRowCount, kLinkRowCount, 1};
  return kRows.at(static_cast<std::size_t>(section));
}

// Needs sourceModel_ to be set. In the notices section, any row other than blocked, pre-sale and
// minimum age is the base-game row, shown only when the product has a parent. In links, any row
// other than bundles is the DLC row.
bool GoodsDetailViewController::isRowShown(const kit::IndexPath& indexPath) const {
  const auto& model = *sourceModel_;
  if (indexPath.section == kNotices) {
    switch (indexPath.row) {
      case kBlockedRow:
        return model.blocked == "1";
      case kPresellRow:
        return isPresell_ == "1";
      case kMinAgeRow:
        return !model.min_age.value_or("").empty();
      default:
        return model.parent.has_value();
    }
  }
  if (indexPath.section == kLinks) return !(indexPath.row == kBundlesRow ? includedBundles_ : dlcs_).empty();
  return true;
}

double GoodsDetailViewController::tableView_heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  // Hidden rows are kept at a hairline height rather than removed, so row numbers stay fixed.
  if (!isRowShown(indexPath)) return kHairline;
  switch (indexPath.section) {
    case kNotices:
      return indexPath.row == kBaseGameRow ? 49 : 44;
    case kFacts:
      return 29;
    case kLinks:
      return 49;
    default: {
      const auto text = sourceModel_->raw_summary.value_or("");
      const double width = screenBounds().width() - 40;
      // Text height + 1 + 14 + 10 is text height + 25. For example, 60 points of text gives an
      // 85-point row and a 61-point label. The width is 40 less because the label is inset 20 on
      // each side.
      return kit::TextMeasure::boundingSize(text, kit::Font::system(14), width).height + 1 + 14 + 10;
    }
  }
}

std::shared_ptr<GoodsDetailCell> GoodsDetailViewController::cellFor(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) {
  const int look = lookOf(indexPath);
  // On a miss, the whole interface file is loaded (all seven looks) and the object at the look's
  // index is kept.
  auto cell = tableView.dequeueReusableCell<GoodsDetailCell>(GoodsDetailCell::reuseIdentifierOf(look));
  if (!cell) {
    cell = std::dynamic_pointer_cast<GoodsDetailCell>(
        kit::Nib::load(GoodsDetailCell::kNibName, this).at(static_cast<std::size_t>(look)));
  }
  cell->setSelectionStyle(kit::CellSelectionStyle::None);
  cell->setBackgroundColor(kit::Color::clear());
  return cell;
}

std::shared_ptr<kit::TableViewCell> GoodsDetailViewController::tableView_cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
  auto cell = cellFor(tableView, indexPath);
  switch (indexPath.section) {
    case kNotices:
      fillNotice(*cell, indexPath.row);
      break;
    case kFacts:
      fillFact(*cell, indexPath.row);
      break;
    case kLinks:
      fillLink(*cell, indexPath.row);
      break;
    default:
      cell->setCellContentWithContent(sourceModel_->raw_summary.value_or(""));
  }
  // Set on every fill, so a reused cell never keeps the hidden state of the row it showed before.
  cell->setHidden(!isRowShown(indexPath));
  return cell;
}

void GoodsDetailViewController::fillNotice(GoodsDetailCell& cell, int row) {
  const auto& model = *sourceModel_;
  if (row == kBaseGameRow) {
    const auto* base = model.parent ? model_fields::member(*model.parent, "parent") : nullptr;
    const auto name = base ? model_fields::text(*base, "title") : std::nullopt;
    // Type 2 colours only the base game's name blue.
    cell.setCellContentWithType(2, "需要本体游戏" + name.value_or("") + "才能使用该拓展包!");
    return showLookButton(cell, kBaseGameTag);
  }
  if (row == kPresellRow) {
    // The days are counted from now to the release date, both in seconds.
    const auto now = kit::Clock::current()->unixSeconds();
    const auto release = kit::text::integerValue(model.release_date.value_or(""));
    cell.setCellContentWithTitle("距离预购结束还有" + std::to_string(date_tools::getDaysToDate(now, release)) + "天!",
                                 kit::Image::named("goodsDetail_warming_2"), 0);
  } else if (row == kMinAgeRow) {
    cell.setCellContentWithTitle("本游戏仅限" + model.min_age.value_or("") + "岁玩家购买和使用!",
                                 kit::Image::named("goodsDetail_warming_1"), 1);
  }
  // Only the notice look that has a look button is affected; on other cells the check skips this.
  if (cell.buttonLook()) cell.buttonLook()->setHidden(true);
}

void GoodsDetailViewController::fillFact(GoodsDetailCell& cell, int row) {
  const auto& model = *sourceModel_;
  switch (row) {
    case kPublisherRow: {
      const auto& publishers = model.publishers.value_or(std::vector<kit::Json>{});
      cell.setCellContentWithTag("发行商",
                                 publishers.empty() ? "" : model_fields::text(publishers.front(), "name").value_or(""));
      break;
    }
    case kTagsRow:
      cell.setCellContentWithTag("类   型", names(model.tags));
      break;
    case kReleaseDateRow:
      cell.setCellContentWithTag(
          "发售日",
          kit::DateFormatter("yyyy-MM-dd").stringFromDate(kit::text::integerValue(model.release_date.value_or(""))));
      break;
    case kPubtypeRow:
      cell.setCellContentWithTag("载   体", model.pubtype.value_or(""));
      break;
    default:
      cell.setCellContentWithTag("语   言", names(model.languages));
  }
  // Odd rows are light grey and even rows white, giving stripes; reused cells always get one or
  // the other.
  cell.viewBackground()->setBackgroundColor(row % 2 == 1 ? kit::Color::rgb(238, 238, 238) : kit::Color::white());
}

void GoodsDetailViewController::fillLink(GoodsDetailCell& cell, int row) {
  if (row == kBundlesRow) {
    cell.setCellContentWithType(0, "包含此游戏的捆绑包(" + std::to_string(includedBundles_.size()) + ")");
    return showLookButton(cell, kBundlesTag);
  }
  cell.setCellContentWithType(1, "包含此游戏的DLC(" + std::to_string(dlcs_.size()) + ")");
  showLookButton(cell, kDlcsTag);
}

void GoodsDetailViewController::showLookButton(GoodsDetailCell& cell, int tag) {
  auto& look = *cell.buttonLook();
  look.setHidden(false);
  look.setTag(tag);
  look.addTarget(this, "clickButtonLook", [weak = std::weak_ptr(self())](kit::Control& sender) {
    // Only look buttons are wired here, so the sender is a button.
    if (auto page = weak.lock()) page->clickButtonLook(static_cast<const kit::Button&>(sender));
  });
}

std::shared_ptr<kit::View> GoodsDetailViewController::tableView_viewForHeaderInSection(kit::TableView&, int section) {
  switch (section) {
    case kNotices:
      return clearView(5);
    case kFacts:
      return band("游戏信息");
    case kLinks:
      return clearView(kHairline);
    default:
      return band("游戏介绍");
  }
}

double GoodsDetailViewController::tableView_heightForHeaderInSection(kit::TableView&, int section) {
  // These match the views above: 5, a band, a hairline, a band.
  static constexpr std::array<double, kSectionCount> kHeights = {5, kBandHeight, kHairline, kBandHeight};
  return kHeights.at(static_cast<std::size_t>(section));
}

std::shared_ptr<kit::View> GoodsDetailViewController::tableView_viewForFooterInSection(kit::TableView&, int) {
  return clearView(kHairline);
}

double GoodsDetailViewController::tableView_heightForFooterInSection(kit::TableView&, int) {
  return kHairline;
}

void GoodsDetailViewController::tableView_didSelectRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
  // The row is deselected at once; taps on rows do nothing, and only the look buttons act.
  tableView.deselectRowAtIndexPath(indexPath, false);
}

}  // namespace shop
