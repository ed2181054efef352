/*
 * Builds a white 0.5-pt rule lying 2 pt down in a 5-pt strip, inset 26 pt from each side. Type 1
 * shortens it to make room for a round 5-pt dot at each end.
 */
#include "ui/ICSeparatorLine.h"

#include <memory>

#include "platform/ui/Screen.h"

namespace shop {

namespace {

std::shared_ptr<kit::View> whiteView(const kit::Rect& frame) {
  auto view = std::make_shared<kit::View>(frame);
  view->setBackgroundColor(kit::Color::white());
  return view;
}

std::shared_ptr<kit::View> dot(double x) {
  auto view = whiteView({x, 0, 5, 5});
  view->layer().cornerRadius = 2.5;
  return view;
}

}  // namespace

ICSeparatorLine::ICSeparatorLine(double y, int type)
    : kit::View(kit::Rect{0, y, kit::Screen::main().bounds().width(), 5}) {
  const double width = frame().width();
  if (type != 1) {
    addSubview(whiteView({26, 2, width - 52, 0.5}));
    return;
  }
  addSubview(whiteView({31, 2, width - 62, 0.5}));
  // The dots span 26 to 31 and width - 31 to width - 26, so they meet the rule's ends at 31 and
  // width - 31.
  addSubview(dot(26));
  addSubview(dot(width - 31));
}

}  // namespace shop
