/*
 * Checks the goods-detail header, cell and bottom bar views as loaded from their interface files
 * onto a 320 by 568 window. The fixture registers the interface files in SetUp before any load,
 * and adds each loaded view to the window so the driver can tap it. For the header, the fixture
 * sets content and settles, so the cover request has been made before any check. Tests cover text
 * and price formatting, platform icons, the seven cell looks, two-colour titles measured in UTF-16
 * units, and the bottom bar's tap codes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/image/Image.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Window.h"
#include "store/GoodsDetailBottomView.h"
#include "store/GoodsDetailCell.h"
#include "store/GoodsDetailHeaderView.h"
#include "store/GoodsDetailInterfaceFiles.h"
#include "tests/support/AppTest.h"
#include "ui/ICLineLabel.h"

namespace shop::testing {
namespace {

// Title colours, compared per UTF-16 unit below: grey for plain text and blue for the highlighted
// run.
const kit::Color kGrey = kit::Color::rgb(149, 149, 149);
const kit::Color kBlue = kit::Color::rgb(60, 102, 183);

// Builds the platform list as an array of objects with a name key, the shape the header reads.
kit::Json platforms(const std::vector<std::string>& names) {
  auto list = kit::Json::array();
  for (const auto& name : names) list.push_back({{"name", name}});
  return list;
}

// The views on a window of their own, over the real image loader and the loopback server.
class ProductViews : public AppTest {
 protected:
  // registerGoodsDetailInterfaceFiles must run before any Nib load in the tests.
  void SetUp() override {
    AppTest::SetUp();
    registerGoodsDetailInterfaceFiles();
    window_->makeKeyAndVisible();
  }

  template <class T>
  std::shared_ptr<T> load(const std::string& name) {
    auto view = kit::Nib::loadFirst<T>(name);
    if (view) window_->addSubview(view);
    return view;
  }

  // Fills a header with a cover whose path holds non-ASCII text and a space, old price 100, new
  // price 75, and the given presell flag and platform list.
  std::shared_ptr<GoodsDetailHeaderView> header(const std::optional<kit::Json>& oSs, const std::string& presell = "0") {
    auto view = load<GoodsDetailHeaderView>(GoodsDetailHeaderView::kNibName);
    view->setViewContentWithImage(server.url("/cover/星 海.png"), "星海", "Star Sea", "100", "75", presell, oSs);
    settle();
    return view;
  }

  // Loads the cell file afresh on every call and returns the look at that index; at throws when
  // the index is past the last look.
  std::shared_ptr<GoodsDetailCell> cell(int object) {
    auto objects = kit::Nib::load(GoodsDetailCell::kNibName);
    return std::dynamic_pointer_cast<GoodsDetailCell>(objects.at(static_cast<std::size_t>(object)));
  }

  // Every loaded view is added to this window, and finger_ taps through it.
  std::shared_ptr<kit::Window> window_ = std::make_shared<kit::Window>(kit::Rect{0, 0, 320, 568});
  kit::testing::Driver finger_{window_};
};

// Gives the normal-state image's name, or an empty string when there is none, so unset icons
// compare as empty.
std::string imageName(const kit::Button& button) {
  const auto image = button.image(kit::ControlState::Normal);
  return image ? image->name() : "";
}

// The cover URL is percent-encoded as UTF-8, and no image is expected yet. The discount is derived
// from the prices: (100 - 75) / 100 gives 25, shown with a space on either side.
TEST_F(ProductViews, HeaderShowsNamesPricesAndTheEncodedCoverWithoutASuffix) {
  auto view = header(std::nullopt);
  EXPECT_EQ(view->imageGame()->lastRequestedUrl(), server.url("/cover/%E6%98%9F%20%E6%B5%B7.png"));
  EXPECT_EQ(view->imageGame()->image(), nullptr);
  EXPECT_EQ(view->labelNameChina()->text(), "星海");
  EXPECT_EQ(view->labelNameEn()->text(), "Star Sea");
  EXPECT_EQ(view->labelNewPrice()->text(), "¥75");
  EXPECT_EQ(view->labelOldPrice()->text(), "¥100");
  EXPECT_EQ(view->labelDiscount()->text(), " 25%OFF ");
  EXPECT_TRUE(view->labelPresell()->isHidden());
  // A second header built with presell 1 shows the presell label.
  EXPECT_FALSE(header(std::nullopt, "1")->labelPresell()->isHidden());
  EXPECT_FALSE(view->labelPresell()->text().empty());
}

TEST_F(ProductViews, HeaderPlatformIconsFollowTheListLeftToRight) {
  struct Case {
    std::optional<kit::Json> oSs;
    std::vector<std::string> images;
    std::vector<bool> hidden;
  };
  // Icons fill left to right from recognised names. An unknown name such as Android leaves its
  // slot shown but empty, and a fourth entry is dropped. An entry that is not an object with a
  // string name gives a shown, empty slot. An empty or absent list hides all three buttons.
  const Case cases[] = {
      {platforms({"Win", "Mac"}), {"goodsDetail_windows", "goodsDetail_mac", ""}, {false, false, true}},
      {platforms({"Linux"}), {"goodsDetail_linux", "", ""}, {false, true, true}},
      {platforms({"Mac", "Win", "Linux", "Win"}),
       {"goodsDetail_mac", "goodsDetail_windows", "goodsDetail_linux"},
       {false, false, false}},
      {platforms({"Win", "Android", "Linux"}), {"goodsDetail_windows", "", "goodsDetail_linux"}, {false, false, false}},
      {kit::Json::array({"Win", {{"name", 1}}}), {"", "", ""}, {false, false, true}},
      {kit::Json::array(), {"", "", ""}, {true, true, true}},
      {std::nullopt, {"", "", ""}, {true, true, true}},
  };
  for (const auto& [oSs, images, hidden] : cases) {
    SCOPED_TRACE(oSs ? oSs->dump() : "(none)");
    auto view = header(oSs);
    const std::vector buttons = {view->buttonPlat1(), view->buttonPlat2(), view->buttonPlat3()};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(imageName(*buttons[i]), images[i]) << i;
      EXPECT_EQ(buttons[i]->isHidden(), hidden[i]) << i;
    }
  }
}

// Setting three platforms after one fills the third image but leaves the second and third buttons
// hidden, so a button hidden once stays hidden.
TEST_F(ProductViews, HeaderNeverShowsAPlatformButtonAgain) {
  auto view = header(platforms({"Win"}));
  view->setViewContentWithImage("", "", "", "1", "1", "0", platforms({"Win", "Mac", "Linux"}));
  EXPECT_TRUE(view->buttonPlat2()->isHidden());
  EXPECT_TRUE(view->buttonPlat3()->isHidden());
  EXPECT_EQ(imageName(*view->buttonPlat3()), "goodsDetail_linux");
}

// The cell file holds seven GoodsDetailCell looks, with reuse identifiers numbered from 1, each
// with the same grey line and a title label.
TEST_F(ProductViews, CellFileHoldsSevenLooksUnderTheirIdentifiers) {
  const auto objects = kit::Nib::load(GoodsDetailCell::kNibName);
  ASSERT_EQ(objects.size(), 7u);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    auto look = std::dynamic_pointer_cast<GoodsDetailCell>(objects[i]);
    ASSERT_NE(look, nullptr) << i;
    EXPECT_EQ(look->reuseIdentifier(), "GoodsDetailCell" + std::to_string(i + 1));
    EXPECT_EQ(look->viewLine()->backgroundColor(), kit::Color::rgb(210, 210, 210)) << i;
    EXPECT_NE(look->labelTitle(), nullptr) << i;
  }
}

// from and length count UTF-16 units. Types 0 and 1 colour from unit 6 to the end. Type 2 colours
// only the name between the six-unit prefix and the fixed tail, so the emoji gives units 6 and 7.
// Texts too short for their range stay all grey.
TEST_F(ProductViews, TwoColourTitlesColourTheirRangeInUtf16Units) {
  struct Case {
    int type;
    std::string text;
    std::size_t from;
    std::size_t length;
  };
  const Case cases[] = {
      {0, "包含此游戏的捆绑包(3)", 6, 6},
      {1, "包含此游戏的DLC(12)", 6, 7},
      {2, "需要本体游戏X才能使用该拓展包!", 6, 1},
      {2, "需要本体游戏星海争霸才能使用该拓展包!", 6, 4},
      // An emoji takes two UTF-16 units.
      {2, "需要本体游戏🚀才能使用该拓展包!", 6, 2},
      // Too short for the range: all grey.
      {2, "需要本体游戏", 0, 0},
      {0, "包含", 0, 0},
  };
  for (const auto& [type, text, from, length] : cases) {
    SCOPED_TRACE(text);
    auto row = cell(3);
    row->setCellContentWithType(type, text);
    const auto& label = *row->labelTitle();
    EXPECT_EQ(label.text(), text);
    const std::size_t units = kit::text::utf16Length(text);
    for (std::size_t i = 0; i < units; ++i) {
      EXPECT_EQ(label.colorAt(i), i >= from && i < from + length ? kBlue : kGrey) << i;
    }
  }
}

// Type 5 changes nothing. A later setCellContentWithTitle updates the title but keeps the first
// icon.
TEST_F(ProductViews, OtherTypesLeaveTheTitleAndIconAsTheyWere) {
  auto row = cell(1);
  row->setCellContentWithTitle("旧", kit::Image::named("goodsDetail_warming_1"), 1);
  row->setCellContentWithType(5, "新的文字新的文字");
  EXPECT_EQ(row->labelTitle()->text(), "旧");
  row->setCellContentWithTitle("无图", kit::Image::named("goodsDetail_warming_2"), 2);
  EXPECT_EQ(row->labelTitle()->text(), "无图");
  EXPECT_EQ(row->imageIcon()->image()->name(), "goodsDetail_warming_1");
}

// Look 2 shows a tag with its value; look 4 shows multi-line content and expects numberOfLines 0.
TEST_F(ProductViews, FactAndContentRowsSetTheirTexts) {
  auto fact = cell(2);
  fact->setCellContentWithTag("发行商", "Nebula");
  EXPECT_EQ(fact->labelTag()->text(), "发行商");
  EXPECT_EQ(fact->labelTitle()->text(), "Nebula");
  auto description = cell(4);
  description->setCellContentWithContent("一段\n介绍");
  EXPECT_EQ(description->labelTitle()->text(), "一段\n介绍");
  EXPECT_EQ(description->labelTitle()->numberOfLines(), 0);
}

// Each rounded view's corner radius is half its height. Tapping before a block is set must still
// succeed. After that, cart, one-key-buy and add-to-cart report codes 0, 1 and 2 in tap order.
TEST_F(ProductViews, BottomBarButtonsCallTheBlockWithTheirCodes) {
  auto bar = load<GoodsDetailBottomView>(GoodsDetailBottomView::kNibName);
  ASSERT_NE(bar, nullptr);
  for (const auto& view : {std::static_pointer_cast<kit::View>(bar->buttonAddToCart()),
                           std::static_pointer_cast<kit::View>(bar->buttonOneKeyBuy()),
                           std::static_pointer_cast<kit::View>(bar->labelRedDot())}) {
    EXPECT_EQ(view->layer().cornerRadius, view->frame().height() / 2) << view->identifier();
  }
  EXPECT_TRUE(bar->labelRedDot()->clipsToBounds());

  EXPECT_TRUE(finger_.tap(bar->buttonAddToCart())) << "a tap without a block does nothing";
  std::vector<int> codes;
  bar->setButtonCartBlock([&codes](int code) { codes.push_back(code); });
  EXPECT_TRUE(finger_.tap(bar->buttonCart()));
  EXPECT_TRUE(finger_.tap(bar->buttonOneKeyBuy()));
  EXPECT_TRUE(finger_.tap(bar->buttonAddToCart()));
  EXPECT_EQ(codes, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace shop::testing
