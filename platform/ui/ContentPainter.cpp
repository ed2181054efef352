/*
 * Chooses what a view draws of its own by testing its dynamic type against the known view kinds.
 * Text kinds (labels, text fields, text views and web pages) are wrapped in a save, clip and
 * restore, so they stay inside the view's bounds. Images, buttons, switches, bars and table cells
 * draw without that clip. staysInBounds answers from the same split, so the two must change
 * together.
 */
#include "platform/ui/ContentPainter.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/ui/BarPainter.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/ControlPainter.h"
#include "platform/ui/ImagePainter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerPainter.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TextPainter.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace kit {
namespace {

// The lines as the label laid them out, all of them, so that a cut shows as an ellipsis.
void paintLabel(DrawingSurface& surface, const Label& label) {
  // A one-line label is measured with width 0 instead of its bounds width; other labels are broken
  // into lines at their bounds width.
  const bool oneLine = label.numberOfLines() == 1;
  // The colour callback asks the label for a colour by character index; it captures the label by
  // reference, which holds because the block is drawn at once and not kept.
  TextPainter::Block block{label.text(),
                           TextMeasure::lines(label.text(), label.font(), oneLine ? 0 : label.bounds().width()),
                           label.font(),
                           label.textAlignment(),
                           [&label](std::size_t index) { return label.colorAt(index); },
                           label.numberOfLines()};
  TextPainter::draw(surface.context(), block, LayerPainter::localRect(label));
}

void paintTextView(DrawingSurface& surface, const TextView& view) {
  // EdgeInsets run top, left, bottom, right, so text sits 8 points from the top and bottom and 5
  // from the sides, starting at the top rather than the middle.
  const Rect box = LayerPainter::localRect(view).inset({8, 5, 8, 5});
  const auto block = TextPainter::plain(view.text(), view.font(), view.textColor(), view.textAlignment(), box.width());
  TextPainter::draw(surface.context(), block, box, VerticalAlignment::Top);
}

// A page shows as its text, from the top; it runs no script and loads no picture. Only what can fit is laid
// out: a page may hold megabytes of text.
void paintWebView(DrawingSurface& surface, const WebView& view) {
  // These bound how many characters could possibly show: at most one per 2 points across, times
  // one line per 14 points down.
  constexpr double kNarrowestGlyph = 2, kLineHeight = 14;
  const Rect box = LayerPainter::localRect(view).inset({8, 8, 8, 8});
  // For a 300 by 140 box this is (150 + 1) * (10 + 1) = 1661 characters, and only that prefix is
  // laid out; a negative size counts as 0, which still allows 1.
  const auto fits = static_cast<std::size_t>((std::max(box.width(), 0.0) / kNarrowestGlyph + 1) *
                                             (std::max(box.height(), 0.0) / kLineHeight + 1));
  const auto block = TextPainter::plain(text::prefix(view.pageText(), fits), Font::system(14), Color::black(),
                                        TextAlignment::Left, box.width());
  TextPainter::draw(surface.context(), block, box, VerticalAlignment::Top);
}

// Text and controls draw into the view's own backing, so they stay within its bounds.
template <class Paint>
void clipped(DrawingSurface& surface, const View& view, Paint paint) {
  // The save and restore pair confines the clip to this one paint; without it the clip would stay
  // on the surface and cut off whatever is drawn next.
  surface.saveState();
  LayerPainter::clip(surface, view, false);
  paint();
  surface.restoreState();
}

}  // namespace

// The first kind that matches wins, and a view of any other kind adds nothing here.
void ContentPainter::paintContent(DrawingSurface& surface, const View& view) {
  if (auto* label = dynamic_cast<const Label*>(&view)) {
    clipped(surface, view, [&] { paintLabel(surface, *label); });
  } else if (auto* imageView = dynamic_cast<const ImageView*>(&view)) {
    // An image view without a displayed image draws nothing.
    if (const auto& image = imageView->displayedImage()) {
      ImagePainter::draw(surface, *image, view.contentMode(), LayerPainter::localRect(view));
    }
  } else if (auto* button = dynamic_cast<const Button*>(&view)) {
    ControlPainter::paintButton(surface, *button);
  } else if (auto* field = dynamic_cast<const TextField*>(&view)) {
    clipped(surface, view, [&] { ControlPainter::paintTextField(surface, *field); });
  } else if (auto* control = dynamic_cast<const Switch*>(&view)) {
    ControlPainter::paintSwitch(surface, *control);
  } else if (auto* textView = dynamic_cast<const TextView*>(&view)) {
    clipped(surface, view, [&] { paintTextView(surface, *textView); });
  } else if (auto* web = dynamic_cast<const WebView*>(&view)) {
    clipped(surface, view, [&] { paintWebView(surface, *web); });
  } else if (auto* bar = dynamic_cast<const NavigationBar*>(&view)) {
    BarPainter::paint(surface, *bar);
  } else if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) {
    // A table cell paints only its selection here; its accessory and separator come later, in
    // paintOverlay, above its subviews.
    CellPainter::paintSelection(surface, *cell);
  }
}

void ContentPainter::paintOverlay(DrawingSurface& surface, const View& view) {
  if (auto* cell = dynamic_cast<const TableViewCell*>(&view)) CellPainter::paintOverlay(surface, *cell);
}

bool ContentPainter::staysInBounds(const View& view) {
  // False for exactly the kinds paintContent draws unclipped; a view of no listed kind draws
  // nothing of its own, so it counts as staying in bounds.
  return !dynamic_cast<const ImageView*>(&view) && !dynamic_cast<const Button*>(&view) &&
         !dynamic_cast<const Switch*>(&view) && !dynamic_cast<const NavigationBar*>(&view) &&
         !dynamic_cast<const TableViewCell*>(&view);
}

}  // namespace kit
