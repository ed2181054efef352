/*
 * Tests TableView against Rows, which acts as both data source and delegate. Layout is driven by
 * layoutIfNeeded or setContentOffset inside the ManualLoop fixture. Rows records every cell
 * request, dequeue result, header request, selection and scroll, so each test checks what the
 * table asked for as well as what it shows. RowCell counts its prepareForReuse calls and carries a
 * badge label that the data source never resets, which shows what survives reuse. The fixture
 * places a 200-point-tall table at y 64 on a 320 by 568 screen, with one section of 20 rows of 44
 * points.
 */
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManualLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchDispatch.h"

namespace kit {
namespace {

// A row with a title the data source sets every time, and a badge it never touches.
class RowCell : public TableViewCell {
 public:
  // The "Row" passed to the base matches the identifier that tableView_cellForRowAtIndexPath
  // dequeues with.
  RowCell() : TableViewCell("Row") {
    contentView()->addSubview(title);
    contentView()->addSubview(badge);
  }
  // The base call runs first so the table's own reset still happens, which test AReusedCell relies
  // on for the cleared selection look. The counter lets tests see exactly one reuse per trip
  // through the queue.
  void prepareForReuse() override {
    TableViewCell::prepareForReuse();
    ++reuses;
  }
  std::shared_ptr<Label> title = std::make_shared<Label>(Rect{0, 0, 200, 44});
  // No data source code ever writes the badge, so a reused cell still shows whatever its previous
  // row left there.
  std::shared_ptr<Label> badge = std::make_shared<Label>(Rect{200, 0, 100, 44});
  int reuses = 0;
};

// Sections of rows, each row titled "s.r"; records what the table asked.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  // The section index is used directly into counts, so counts must hold one entry per section the
  // table may ask about.
  int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(counts.size()); }
  int tableView_numberOfRowsInSection(TableView&, int section) override { return counts[std::size_t(section)]; }
  // Each request is logged before dequeuing. A typed dequeue miss builds a new RowCell and bumps
  // made, so made counts cells ever created. The title is always rewritten as "section.row", for
  // example "0.4" for row 4 of section 0.
  std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
    asked.push_back(path);
    auto cell = table.dequeueReusableCell<RowCell>("Row");
    dequeued.push_back(cell != nullptr);
    if (!cell) {
      cell = std::make_shared<RowCell>();
      ++made;
    }
    cell->title->setText(std::to_string(path.section) + "." + std::to_string(path.row));
    return cell;
  }
  double tableView_heightForHeaderInSection(TableView& table, int section) override {
    // A zero headerHeight defers to the delegate's default. Any other value applies to every
    // section.
    return headerHeight ? headerHeight : TableViewDelegate::tableView_heightForHeaderInSection(table, section);
  }
  // A fresh header is built on every request and tagged with its section, so tests can tell which
  // section a returned header belongs to.
  std::shared_ptr<View> tableView_viewForHeaderInSection(TableView&, int section) override {
    headersAsked.push_back(section);
    auto header = std::make_shared<View>();
    header->setTag(section);
    return header;
  }
  void tableView_didSelectRowAtIndexPath(TableView&, const IndexPath& path) override { selected.push_back(path); }
  void scrollViewDidScroll(ScrollView&) override { ++scrolls; }

  std::vector<int> counts{20};
  double headerHeight = 0;
  std::vector<IndexPath> asked;
  std::vector<bool> dequeued;
  std::vector<int> headersAsked;
  std::vector<IndexPath> selected;
  int made = 0;
  int scrolls = 0;
};

// Reads titles in visibleCells order. The cast holds only because this data source returns nothing
// but RowCells.
std::vector<std::string> titles(TableView& table) {
  std::vector<std::string> shown;
  for (const auto& cell : table.visibleCells()) shown.push_back(std::static_pointer_cast<RowCell>(cell)->title->text());
  return shown;
}

class TableViewTest : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    // The table holds these weakly (see HoldsItsDataSourceAndDelegateWeakly), so the fixture's
    // shared_ptr is what keeps Rows alive.
    table->setDataSource(rows);
    table->setDelegate(rows);
    // Adding the table to screen lets screen->layoutIfNeeded reach it.
    screen->addSubview(table);
  }

  std::shared_ptr<View> screen = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{0, 64, 320, 200});
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, LoadsAtFirstLayoutAndShowsOnlyTheRowsInView) {
  // Nothing is asked before the first layout, so loading is lazy.
  EXPECT_TRUE(rows->asked.empty());
  screen->layoutIfNeeded();
  // Rows of 44 in 200 points: rows 0 to 4 meet the view.
  EXPECT_EQ(titles(*table), (std::vector<std::string>{"0.0", "0.1", "0.2", "0.3", "0.4"}));
  // 20 rows of 44 give a content height of 880.
  EXPECT_EQ(table->contentSize(), (Size{320, 20 * 44}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 4})->frame(), (Rect{0, 176, 320, 44}));
  // Row 5 starts at 220, past the 200-point height, so it has no cell.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), nullptr);
}

TEST_F(TableViewTest, ScrollingLaysOutTheRowsNowInViewAtOnce) {
  // No layoutIfNeeded is called first, so this offset also triggers the first load. The visible
  // span 100 to 300 meets row 2 (88 to 132) through row 6 (264 to 308).
  table->setContentOffset({0, 100});
  EXPECT_EQ(titles(*table), (std::vector<std::string>{"0.2", "0.3", "0.4", "0.5", "0.6"}));
  EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 2}));
  // Scrolling moves the bounds, not the frame.
  EXPECT_EQ(table->frame(), (Rect{0, 64, 320, 200}));
  EXPECT_EQ(rows->scrolls, 1);

  // Offset 880 - 200 = 680 shows 680 to 880, that is, rows 15 (660 to 704) through 19.
  table->setContentOffset({0, 20 * 44 - 200});
  EXPECT_EQ(titles(*table), (std::vector<std::string>{"0.15", "0.16", "0.17", "0.18", "0.19"}));
  EXPECT_EQ(rows->made, 5) << "rows coming into view reuse the cells of rows that left it";
}

TEST_F(TableViewTest, AReusedCellKeepsWhatTheDataSourceDidNotReset) {
  screen->layoutIfNeeded();
  auto first = std::static_pointer_cast<RowCell>(table->cellForRowAtIndexPath({0, 0}));
  first->badge->setText("kept");
  table->selectRowAtIndexPath({0, 0});
  ASSERT_TRUE(first->isSelected());

  // Offset 88 shows 88 to 288, so rows 2 to 6 are visible.
  table->setContentOffset({0, 2 * 44});  // rows 0 and 1 leave; 5 and 6 come in
  ASSERT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
  std::shared_ptr<TableViewCell> reused;
  // Either incoming row may receive the freed cell, so both are checked.
  for (const auto& path : {IndexPath{0, 5}, IndexPath{0, 6}}) {
    if (table->cellForRowAtIndexPath(path) == first) reused = first;
  }
  ASSERT_EQ(reused, first);
  EXPECT_EQ(first->badge->text(), "kept");
  EXPECT_NE(first->title->text(), "0.0");
  EXPECT_EQ(first->reuses, 1);
  EXPECT_FALSE(first->isSelected()) << "reuse clears the selection look";
  // Selection is kept by index path even though the cell's look was cleared on reuse.
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 0})) << "the row itself stays selected";
}

TEST_F(TableViewTest, DequeueAnswersNoneWhenNoCellIsFree) {
  EXPECT_EQ(table->dequeueReusableCell("Row"), nullptr);
  screen->layoutIfNeeded();
  // Five cells were built on the first layout and none came from the queue.
  EXPECT_EQ(rows->dequeued, std::vector<bool>(5, false));
  EXPECT_EQ(table->dequeueReusableCell("Row"), nullptr) << "every cell is on screen";

  rows->counts = {2};
  // After the reload, entries 5 and 6 of dequeued are the two rows of the smaller table, both
  // served from the queue. Three cells stay free.
  table->reloadData();  // five cells go back, two are taken again
  EXPECT_EQ(rows->dequeued.size(), 7u);
  EXPECT_TRUE(rows->dequeued[5] && rows->dequeued[6]);
  EXPECT_EQ(rows->made, 5);
  EXPECT_NE(table->dequeueReusableCell("Row"), nullptr);
  EXPECT_EQ(table->dequeueReusableCell("Other"), nullptr);
  // The typed dequeue refuses a free cell whose type does not match, even under a matching
  // identifier.
  EXPECT_EQ(table->dequeueReusableCell<Label>("Row"), nullptr) << "a free cell of another type is not handed out";
}

TEST_F(TableViewTest, ReloadingRowsAsksOnlyForThoseCells) {
  screen->layoutIfNeeded();
  auto before = table->cellForRowAtIndexPath({0, 1});
  rows->asked.clear();
  // Row 9 is outside the 0 to 4 visible range, so only row 1 is asked for, and it refills the same
  // cell object.
  table->reloadRowsAtIndexPaths({{0, 1}, {0, 9}}, RowAnimation::Fade);
  EXPECT_EQ(rows->asked, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), before);
  // The whole batch makes one animation request.
  EXPECT_EQ(AnimationLog::requests().size(), 1u);
}

TEST_F(TableViewTest, GrowingTheTableShowsMoreRowsAtOnce) {
  screen->layoutIfNeeded();
  // 440 is exactly 10 rows. Row 10 starts at 440, so a row that only touches the bottom edge gets
  // no cell.
  table->setFrame({0, 64, 320, 440});
  EXPECT_EQ(table->visibleCells().size(), 10u);
}

TEST_F(TableViewTest, SectionsStackHeadersRowsFootersAndTheTableHeaderAndFooter) {
  // The height of 90 puts section 1's header (92 to 122) below the view at offset 0.
  auto grouped = std::make_shared<TableView>(Rect{0, 0, 320, 90}, TableViewStyle::Grouped);
  grouped->setDataSource(rows);
  grouped->setDelegate(rows);
  rows->counts = {1, 2};
  rows->headerHeight = 30;
  auto header = std::make_shared<View>(Rect{0, 0, 10, 8});
  grouped->setTableHeaderView(header);
  grouped->setTableFooterView(std::make_shared<View>(Rect{0, 0, 10, 1}));
  grouped->layoutIfNeeded();
  // 8 | 30 h0 | 44 | 10 f0 | 30 h1 | 44 | 44 | 10 f1 | 1
  EXPECT_EQ(grouped->contentSize(), (Size{320, 8 + 30 + 44 + 10 + 30 + 88 + 10 + 1}));
  // The table header keeps its own height but is stretched to the table's width.
  EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 8}));
  EXPECT_EQ(grouped->rectForRowAtIndexPath({1, 1}), (Rect{0, 8 + 30 + 44 + 10 + 30 + 44, 320, 44}));
  // Section 1 has only rows 0 and 1, so an out-of-range row gives an empty Rect.
  EXPECT_EQ(grouped->rectForRowAtIndexPath({1, 2}), Rect{});
  EXPECT_EQ(rows->headersAsked, (std::vector<int>{0})) << "section 1's header is out of view";
  EXPECT_EQ(grouped->headerViewForSection(0)->frame(), (Rect{0, 8, 320, 30}));

  // The span 100 to 190 leaves header 0 (8 to 38) behind and takes in header 1 (92 to 122).
  grouped->setContentOffset({0, 100});
  EXPECT_EQ(rows->headersAsked, (std::vector<int>{0, 1}));
  EXPECT_EQ(grouped->headerViewForSection(0), nullptr);
  EXPECT_EQ(grouped->headerViewForSection(1)->tag(), 1);
}

TEST_F(TableViewTest, PlainTablesHaveNoSectionGapsByDefault) {
  EXPECT_EQ(table->sectionHeaderHeight(), 0);
  EXPECT_EQ(table->sectionFooterHeight(), 0);
  // Grouped tables default to a 10-point section header, while plain tables default to none.
  EXPECT_EQ(TableView({}, TableViewStyle::Grouped).sectionHeaderHeight(), 10);
}

TEST_F(TableViewTest, ATapOnARowSelectsItAndTellsTheDelegate) {
  // Screen y 118 is table-local y 54, inside row 1 (44 to 88).
  TouchDispatch::tap(*screen, {10, 64 + 44 + 10});  // on row 1's title
  EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 1}}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());

  // Tapping row 0 moves the selection, so row 1's cell loses its selected look.
  TouchDispatch::tap(*screen, {10, 64 + 10});
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isSelected());
  table->deselectRowAtIndexPath({0, 0});
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 0})->isSelected());
}

// Refuses touches on a row's content, as the base screen's end-editing tap does.
class ContentFilter : public GestureRecognizerDelegate {
 public:
  // Matches on the kind string of the touched view, so any view reporting that kind is refused.
  bool gestureRecognizer_shouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
    return touch.view->kind() != "TableViewCellContentView";
  }
};

TEST_F(TableViewTest, RowContentIsKnownByItsKindSoATapFilterCanLetTheRowHaveIt) {
  int recognized = 0;
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addTarget(this, "tapped", [&](GestureRecognizer&) { ++recognized; });
  screen->addGestureRecognizer(tap);
  // With no delegate, the screen's recognizer takes the tap and the row never sees it.
  TouchDispatch::tap(*screen, {10, 64 + 10});
  EXPECT_EQ(recognized, 1);
  EXPECT_TRUE(rows->selected.empty()) << "an accepted tap on an ancestor cancels the row's selection";

  auto filter = std::make_shared<ContentFilter>();
  tap->setDelegate(filter);
  // The refused touch leaves the counter at 1 and reaches row 0 instead.
  TouchDispatch::tap(*screen, {10, 64 + 10});
  EXPECT_EQ(recognized, 1);
  EXPECT_EQ(rows->selected, (std::vector<IndexPath>{{0, 0}}));
}

TEST_F(TableViewTest, HoldsItsDataSourceAndDelegateWeakly) {
  screen->layoutIfNeeded();
  std::weak_ptr<Rows> weak = rows;
  // Only the fixture owned Rows, so the reset frees it.
  rows.reset();
  EXPECT_TRUE(weak.expired());
  // With the data source gone, a reload finds no sections: no cells and zero content height.
  table->reloadData();
  EXPECT_TRUE(table->visibleCells().empty());
  EXPECT_EQ(table->contentSize(), (Size{320, 0}));
}

TEST_F(TableViewTest, TheBackgroundViewStaysBehindTheRowsAndFillsTheBounds) {
  auto background = std::make_shared<View>();
  table->setBackgroundView(background);
  screen->layoutIfNeeded();
  table->setContentOffset({0, 50});
  // The background sits at subview index 0 and follows the bounds origin, so the offset of 50 puts
  // it at y 50.
  EXPECT_EQ(table->subviews().front(), background);
  EXPECT_EQ(background->frame(), (Rect{0, 50, 320, 200}));
}

}  // namespace
}  // namespace kit
