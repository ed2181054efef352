/*
 * Registers the product page's header, row, bottom bar and bundle-row interface files, one class
 * after another, so each can then be loaded by name.
 */
#include "store/GoodsDetailInterfaceFiles.h"

#include "store/BindingPackageCell.h"
#include "store/GoodsDetailBottomView.h"
#include "store/GoodsDetailCell.h"
#include "store/GoodsDetailHeaderView.h"

namespace shop {

void registerGoodsDetailInterfaceFiles() {
  GoodsDetailHeaderView::registerInterfaceFile();
  GoodsDetailCell::registerInterfaceFile();
  GoodsDetailBottomView::registerInterfaceFile();
  BindingPackageCell::registerInterfaceFile();
}

}  // namespace shop
