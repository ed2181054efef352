/*
 * Tests View: autoresizing when the parent's frame changes, subview order and moving between
 * parents, lookup by tag, identifier and type, point and rect conversion through a bounds offset,
 * hit testing, and Pins, which resolve against the parent and siblings only during layoutIfNeeded.
 */
#include "platform/ui/View.h"

#include "platform/ui/Pins.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

std::shared_ptr<View> makeView(Rect frame, std::string identifier = {}) {
  auto view = std::make_shared<View>(frame);
  view->setIdentifier(std::move(identifier));
  return view;
}

// Each case gets a fresh parent and child. The parent grows by 100 in width and 50 in height.
TEST(View, AutoresizingFollowsTheParentsSizeAtOnce) {
  struct Case {
    Autoresize mask;
    Rect after;
  };
  // Parent 100 x 100 grows to 200 x 150; the child sits at (10, 20, 30, 40).
  for (const auto& c : std::initializer_list<Case>{
           {Autoresize::None, {10, 20, 30, 40}},
           {Autoresize::Width | Autoresize::Height, {10, 20, 130, 90}},
           {Autoresize::LeftMargin | Autoresize::TopMargin, {110, 70, 30, 40}},
           {Autoresize::LeftMargin | Autoresize::RightMargin, {10 + 100 * 10.0 / 70, 20, 30, 40}},
       }) {
    auto parent = makeView({0, 0, 100, 100});
    auto child = makeView({10, 20, 30, 40});
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame({0, 0, 200, 150});
    EXPECT_EQ(child->frame(), c.after) << static_cast<unsigned>(c.mask);
  }
}

TEST(View, AddingAChildElsewhereMovesItAndOrderCanChange) {
  auto a = makeView({}, "a");
  auto b = makeView({}, "b");
  auto child = makeView({}, "child");
  auto other = makeView({}, "other");
  a->addSubview(child);
  a->addSubview(other);
  // bringSubviewToFront moves the child after other even though it was added first.
  a->bringSubviewToFront(child);
  EXPECT_EQ(a->subviews(), (std::vector<std::shared_ptr<View>>{other, child}));
  a->sendSubviewToBack(child);
  EXPECT_EQ(a->subviews().front(), child);
  // Adding to b takes the child out of a.
  b->addSubview(child);
  EXPECT_EQ(a->subviews().size(), 1u);
  EXPECT_EQ(child->superview(), b);
  // A view that is already an ancestor is not added, which would make a cycle.
  child->addSubview(b);  // an ancestor: ignored
  EXPECT_TRUE(child->subviews().empty());
  child->removeFromSuperview();
  EXPECT_EQ(child->superview(), nullptr);
  EXPECT_TRUE(b->subviews().empty());
}

TEST(View, FindsByTagIdentifierAndType) {
  auto root = makeView({}, "root");
  auto inner = makeView({}, "inner");
  inner->setTag(7);
  root->addSubview(makeView({}, "first"));
  root->subviews()[0]->addSubview(inner);
  EXPECT_EQ(root->viewWithTag(7), inner);
  EXPECT_EQ(root->viewWithIdentifier("inner"), inner);
  EXPECT_EQ(root->viewWithTag(99), nullptr);
  // The count of 3 includes root itself along with first and inner.
  EXPECT_EQ(root->allOfType<View>().size(), 3u);
}

TEST(View, ConvertsBetweenViewsThroughScrollOffsets) {
  auto root = makeView({0, 0, 320, 568});
  auto scroller = makeView({0, 64, 320, 400});
  auto row = makeView({10, 500, 300, 44});
  root->addSubview(scroller);
  scroller->addSubview(row);
  // A bounds origin of 450 shifts the scroller's content up 450. The row at y 500 sits at 50 in
  // view, plus 64 for the scroller and 5 inside the row: 119.
  scroller->setBounds({0, 450, 320, 400});
  EXPECT_EQ(row->convertPointTo({5, 5}, nullptr), (Point{15, 119}));
  // Converting into the scroller gives content coordinates, so the offset does not appear.
  EXPECT_EQ(row->convertRectTo(row->bounds(), scroller.get()), (Rect{10, 500, 300, 44}));
  EXPECT_EQ(row->convertPointFrom({15, 119}, root.get()), (Point{5, 5}));
}

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root->addSubview(parent);
    parent->addSubview(child);
  }
  std::shared_ptr<View> root = makeView({0, 0, 320, 568}, "root");
  std::shared_ptr<View> parent = makeView({0, 0, 100, 100}, "parent");
  std::shared_ptr<View> child = makeView({10, 10, 20, 20}, "child");
};

TEST(HitTesting, RefusesWhatAFingerCannotReach) {
  struct Case {
    const char* why;
    std::function<void(View& child)> change;
  };
  // Each case changes one thing on the child. The point is taken from the child after the change,
  // so it follows a moved frame.
  for (const auto& c : std::initializer_list<Case>{
           {"reachable", [](View&) {}},
           {"hidden", [](View& child) { child.setHidden(true); }},
           {"alpha", [](View& child) { child.setAlpha(0.005); }},
           {"interaction off", [](View& child) { child.setUserInteractionEnabled(false); }},
           {"outside its clipping parent",
            [](View& child) {
              // The parent clips to its 100-point width, so x 110 puts the child outside where a
              // touch can reach it.
              child.setFrame({110, 10, 20, 20});
            }},
       }) {
    auto root = makeView({0, 0, 320, 568});
    auto parent = makeView({0, 0, 100, 100});
    auto child = makeView({10, 10, 20, 20});
    parent->setClipsToBounds(true);
    root->addSubview(parent);
    parent->addSubview(child);
    c.change(*child);
    const bool reached = root->hitTest(child->convertPointTo({5, 5}, nullptr)) == child;
    EXPECT_EQ(reached, std::string(c.why) == "reachable") << c.why;
  }
}

// cover is added after child, so it is in front at (15, 15). Hiding the parent leaves only root to
// answer.
TEST_F(HitTest, FrontMostChildWinsAndParentsHidingHidesChildren) {
  auto cover = makeView({0, 0, 50, 50}, "cover");
  parent->addSubview(cover);
  EXPECT_EQ(root->hitTest({15, 15}), cover);
  parent->setHidden(true);
  EXPECT_EQ(root->hitTest({15, 15}), root);
}

TEST(View, PinsPlaceViewsAgainstTheParentAndSiblingsAtLayoutTime) {
  auto cell = makeView({0, 0, 145, 200});
  auto price = makeView({0, 0, 40, 20});
  auto old = makeView({0, 0, 30, 14});
  auto badge = makeView({});
  cell->addSubview(old);
  cell->addSubview(price);
  cell->addSubview(badge);
  // old is pinned to price even though it was added before it. Layout resolves price first anyway.
  old->pins().bottom(price->anchor(Edge::Bottom)).right(price->anchor(Edge::Left), -4);
  price->pins().bottom(cell->anchor(Edge::Bottom), -2).right(cell->anchor(Edge::Right), -4);
  badge->pins().left(cell->anchor(Edge::Left), 4).bottom(cell->anchor(Edge::Bottom), -4).width(25).height(12);
  // Pins do nothing until layout.
  EXPECT_EQ(price->frame(), (Rect{0, 0, 40, 20}));
  cell->layoutIfNeeded();
  // Right edge 145 - 4 = 141, so x = 101. Bottom edge 200 - 2 = 198, so y = 178.
  EXPECT_EQ(price->frame(), (Rect{101, 178, 40, 20}));
  // Bottom edge 198 gives y = 184. Right edge 101 - 4 = 97 gives x = 67.
  EXPECT_EQ(old->frame(), (Rect{67, 184, 30, 14}));
  EXPECT_EQ(badge->frame(), (Rect{4, 184, 25, 12}));
}

TEST(View, PinsGiveAViewTheWidthOfASiblingUnlessBothItsSidesArePinned) {
  auto parent = makeView({0, 0, 300, 100});
  auto left = makeView({});
  auto right = makeView({0, 0, 10, 10});
  auto both = makeView({});
  parent->addSubview(right);
  parent->addSubview(left);
  parent->addSubview(both);
  // The sibling is laid out first even when added later.
  right->pins().right(parent->anchor(Edge::Right), -10).sameWidthAs(left).height(20);
  left->pins().left(parent->anchor(Edge::Left), 10).right(parent->anchor(Edge::CenterX), -5).height(20);
  both->pins().left(parent->anchor(Edge::Left)).right(parent->anchor(Edge::Right)).sameWidthAs(left);
  parent->layoutIfNeeded();
  // From x 10 to the centre (150) minus 5, which gives width 135.
  EXPECT_EQ(left->frame(), (Rect{10, 0, 135, 20}));
  // Same width 135, right edge 300 - 10 = 290, so x = 155.
  EXPECT_EQ(right->frame(), (Rect{155, 0, 135, 20}));
  // Pinning both sides wins over sameWidthAs, so the width spans the parent.
  EXPECT_EQ(both->frame().width(), 300);
}

}  // namespace
}  // namespace kit
