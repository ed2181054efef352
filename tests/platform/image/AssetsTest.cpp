/*
 * Checks the bundled image assets. Each name in kNames must load through Image::named as a
 * non-empty image that carries that name and has scale 2. A single-scale PNG must sit beside it,
 * and its pixel size must match the double-scale image's size in points. A second test samples the
 * top-left pixel of a few icons, expecting it transparent, and of the login background, expecting
 * it opaque.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/image/Image.h"

namespace kit {
namespace {

// Every image the screens ask for by name.
const char* const kNames[] = {
    "tabOne_Default",
    "tabOne_select",
    "tabThree_Default",
    "tabThree_select",
    "tabFour_Default",
    "tabFour_select",
    "tabFive_Default",
    "tabFive_select",
    "homepage_sort1",
    "homepage_sort1_select",
    "homepage_sort2",
    "homepage_sort2_select",
    "homepage_sort3",
    "homepage_sort3_select",
    "homepage_sort4",
    "homepage_sort4_select",
    "homepage_search",
    "common_search",
    "navLeftImageIcon",
    "navRightImageIcon",
    "common_navBack",
    "common_navBackBlack",
    "common_back",
    "common_share",
    "goodsDetail_share",
    "common_share_button1",
    "common_share_button2",
    "common_share_button3",
    "goodsDetail_windows",
    "goodsDetail_linux",
    "goodsDetail_mac",
    "goodsDetail_warming_1",
    "goodsDetail_warming_2",
    "shoppingcar_select",
    "shoppingcar_default",
    "shoppingcar_defaultImage",
    "mes_read",
    "mes_noRead",
    "login_background",
    "login_header",
    "login_user",
    "login_psw",
    "myInfo_bg",
    "mine_menu1",
    "mine_menu2",
    "mine_menu3",
    "mine_menu4",
    "mine_menu5",
    "mine_menu6",
    "dguide_learn1",
    "dguide_learn2",
    "dguide_learn3",
};

// Reads the whole file into Bytes and decodes it. A missing file leaves the stream failed and the
// byte range empty, which decode turns into nullptr, so the ASSERT_TRUE below catches an absent
// single-scale file.
std::shared_ptr<Image> readPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Image::decode(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

TEST(Assets, EveryNamedImageExistsAtBothScalesWithOnePointSize) {
  // Each name is copied into a std::string so that name + ".png" can build the file name appended
  // to the asset root.
  for (const std::string name : kNames) {
    const auto doubled = Image::named(name);
    ASSERT_FALSE(doubled->empty()) << name;
    EXPECT_EQ(doubled->name(), name);
    EXPECT_EQ(doubled->scale(), 2.0) << name;
    const auto single = readPng(Image::assetRoot() / (name + ".png"));
    ASSERT_TRUE(single) << name;
    EXPECT_EQ(single->width(), doubled->pointWidth()) << name;
    EXPECT_EQ(single->height(), doubled->pointHeight()) << name;
  }
}

TEST(Assets, IconsAreTransparentAroundTheirShape) {
  for (const char* name : {"tabOne_Default", "common_navBack", "shoppingcar_default", "mine_menu5"}) {
    const auto image = Image::named(name);
    EXPECT_EQ(image->pixel(0, 0).a, 0) << name;
  }
  EXPECT_EQ(Image::named("login_background")->pixel(0, 0).a, 255);
}

}  // namespace
}  // namespace kit
