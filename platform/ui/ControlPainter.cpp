/*
 * Draws text fields, switches and button backgrounds in the control's local coordinates, using
 * fills and strokes on the drawing surface. A text field first gets its border, then a text strip
 * narrowed by padding, visible side views and the clear button. A switch is drawn as a track and
 * then a knob.
 */
#include "platform/ui/ControlPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayerPainter.h"
#include "platform/ui/TextPainter.h"

namespace kit {
namespace {

const Color kFieldBorder = Color::rgb(204, 204, 204);
const Color kClearButton = Color::rgb(178, 178, 178);
const Color kSwitchOn = Color::rgb(76, 217, 100);
const Color kSwitchTrackEdge = Color::rgb(229, 229, 229);
const Color kKnobEdge = Color::rgb(0, 0, 0, 0.15);

void paintBorderStyle(DrawingSurface& surface, const TextField& field) {
  const Rect rect = LayerPainter::localRect(field);
  switch (field.borderStyle()) {
    case BorderStyle::None:
      return;
    case BorderStyle::RoundedRect:
      surface.setFillColor(Color::white());
      // The white fill comes first; the half-point stroke is then inset by a quarter point, so the
      // stroke, which is centred on its path, lies wholly inside the bounds.
      LayerPainter::addShape(surface, rect, 5);
      surface.fillPath();
      surface.setStrokeColor(kFieldBorder);
      surface.setLineWidth(0.5);
      LayerPainter::addShape(surface, rect.inset({0.25, 0.25, 0.25, 0.25}), 5);
      break;
    case BorderStyle::Line:
    case BorderStyle::Bezel:
      surface.setStrokeColor(field.borderStyle() == BorderStyle::Line ? Color::black() : Color::gray());
      surface.setLineWidth(1);
      // The same rule applies here: a 1-point line inset by half a point keeps its outer edge on
      // the bounds.
      LayerPainter::addShape(surface, rect.inset({0.5, 0.5, 0.5, 0.5}), 0);
      break;
  }
  // One stroke serves every style that reaches this point; None has already returned.
  surface.strokePath();
}

bool showsAccessory(const std::shared_ptr<View>& view, const TextField& field) {
  // A side view counts only while it is a visible subview of this very field; one that is hidden
  // or moved elsewhere does not narrow the text.
  return view && view->superview().get() == &field && !view->isHidden();
}

void paintClearButton(DrawingSurface& surface, const Rect& area) {
  const double cx = area.midX(), cy = area.midY(), r = 7, arm = 2.8;
  surface.setFillColor(kClearButton);
  // A grey disc of radius 7 with a white cross whose arms reach 2.8 points from the centre in each
  // direction.
  surface.addArc({cx, cy, r, 0, 2 * M_PI, true});
  surface.fillPath();
  surface.setStrokeColor(Color::white());
  surface.setLineWidth(1.5);
  surface.moveTo(cx - arm, cy - arm);
  surface.lineTo(cx + arm, cy + arm);
  surface.moveTo(cx + arm, cy - arm);
  surface.lineTo(cx - arm, cy + arm);
  surface.strokePath();
}

}  // namespace

void ControlPainter::paintButton(DrawingSurface& surface, const Button& button) {
  if (auto background = button.currentBackgroundImage()) {
    // The image is stretched to the bounds from the origin, whatever its own size or the content
    // mode.
    surface.drawImage(*background, {0, 0, button.bounds().width(), button.bounds().height()});
  }
}

void ControlPainter::paintTextField(DrawingSurface& surface, const TextField& field) {
  paintBorderStyle(surface, field);
  // Without a border there is no padding; any other style keeps the text 7 points from each side.
  const double padding = field.borderStyle() == BorderStyle::None ? 0 : 7;
  const Rect rect = LayerPainter::localRect(field);
  double left = padding, right = rect.width() - padding;
  // Side views can only narrow the strip: left becomes the larger of the padding and the left
  // view's right edge.
  if (showsAccessory(field.leftView(), field)) left = std::max(left, field.leftView()->frame().maxX());
  if (showsAccessory(field.rightView(), field)) right = std::min(right, field.rightView()->frame().minX());
  // For a field 200 wide with padding and a right view at x 170, right is min(193, 170) = 170; the
  // clear button then occupies 142 to 170, and the text ends at 142.
  if (field.isClearButtonShown()) {
    paintClearButton(surface, {right - kClearButtonWidth, 0, kClearButtonWidth, rect.height()});
    right -= kClearButtonWidth;
  }
  // The placeholder shows only while the real text is empty, in its own colour; otherwise the
  // displayed text is drawn, which may differ from text().
  const bool empty = field.text().empty();
  auto block = TextPainter::plain(empty ? field.placeholder() : field.displayedText(), field.font(),
                                  empty ? field.placeholderColor() : field.textColor(), field.textAlignment());
  block.maxLines = 1;
  TextPainter::draw(surface.context(), block, {left, 0, right - left, rect.height()});
}

void ControlPainter::paintSwitch(DrawingSurface& surface, const Switch& control) {
  const Rect track = LayerPainter::localRect(control);
  // The corner radius is half the height, so both ends of the track are semicircles.
  const double radius = track.height() / 2;
  surface.setFillColor(control.isOn() ? kSwitchOn : Color::white());
  LayerPainter::addShape(surface, track, radius);
  surface.fillPath();
  // Only the off track gets an edge; it is inset by half the 1.5-point line, with its radius
  // reduced by the same amount, so the stroke stays inside and follows the curve.
  if (!control.isOn()) {
    surface.setStrokeColor(kSwitchTrackEdge);
    surface.setLineWidth(1.5);
    LayerPainter::addShape(surface, track.inset({0.75, 0.75, 0.75, 0.75}), radius - 0.75);
    surface.strokePath();
  }
  // The knob is 4 points smaller than the track, leaving 2 points all round: a 31-point track gets
  // a 27-point knob, placed at maxX - 29 when on and at x 2 when off.
  const double knob = std::max(0.0, track.height() - 4);
  const double x = control.isOn() ? track.maxX() - 2 - knob : 2;
  surface.setFillColor(Color::white());
  surface.setStrokeColor(kKnobEdge);
  surface.setLineWidth(0.5);
  // The circle is added anew before each pass, as the rounded border is, so the fill and the
  // stroke each draw the same circle.
  for (bool stroke : {false, true}) {
    surface.addArc({x + knob / 2, track.midY(), knob / 2, 0, 2 * M_PI, true});
    stroke ? surface.strokePath() : surface.fillPath();
  }
}

}  // namespace kit
