#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace shop {

// Builds a subview of the product page's interface files: a T with the frame and resizing, named after the field
// that keeps it, added to the parent.
template <class T>
std::shared_ptr<T> addGoodsDetailSubview(kit::View& parent, const std::string& identifier, const kit::Rect& frame,
                                         kit::Autoresize mask = kit::Autoresize::None) {
  auto view = std::make_shared<T>(frame);
  view->setIdentifier(identifier);
  view->setAutoresizingMask(mask);
  parent.addSubview(view);
  return view;
}

}  // namespace shop
