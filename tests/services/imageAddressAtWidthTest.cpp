/*
 * Checks that imageAddressAtWidth appends a fixed query suffix carrying the width, truncating a
 * fractional width such as 290.4 to 290, even onto empty text.
 */
#include "services/imageAddressAtWidth.h"

#include <gtest/gtest.h>

namespace shop {
namespace {

TEST(ImageAddressAtWidth, AppendsTheResizeSuffixWithAWholePixelWidth) {
  EXPECT_EQ(imageAddressAtWidth("http://img.example/a.jpg", 640), "http://img.example/a.jpg?imageView2/2/w/640/q/85");
  EXPECT_EQ(imageAddressAtWidth("http://img.example/a.jpg", 305), "http://img.example/a.jpg?imageView2/2/w/305/q/85");
  EXPECT_EQ(imageAddressAtWidth("a", 290.4), "a?imageView2/2/w/290/q/85");
  EXPECT_EQ(imageAddressAtWidth("", 750), "?imageView2/2/w/750/q/85");
}

}  // namespace
}  // namespace shop
