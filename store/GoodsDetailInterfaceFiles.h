#pragma once

namespace shop {

// Adds the interface files of the product page and of its bundle and DLC list: "GoodsDetailHeaderView",
// "GoodsDetailCell", "GoodsDetailBottomView" and "BindingPackageCell". The app calls it once at start.
void registerGoodsDetailInterfaceFiles();

}  // namespace shop
