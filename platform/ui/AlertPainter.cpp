/*
 * Paints the newest shown alert or action sheet over a dimmed screen, computing every rectangle
 * from fixed sizes and measured text. An alert is a centred panel with its title and message, then
 * its button rows. Two buttons sit side by side; any other count is stacked with the cancel button
 * moved last. An action sheet hangs from the bottom edge as one panel, holding the title and the
 * other buttons. The cancel button sits in a separate panel below it.
 */
#include "platform/ui/AlertPainter.h"

#include "platform/ui/Alert.h"
#include "platform/ui/LayerPainter.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TextPainter.h"

namespace kit {
namespace {

constexpr double kAlertWidth = 270;
constexpr double kAlertInset = 16;
constexpr double kAlertPadding = 20;
constexpr double kRowHeight = 44;
constexpr double kSheetMargin = 8;
constexpr double kSheetTitlePadding = 14;
const Font kTitleFont = Font::boldSystem(17);
const Font kMessageFont = Font::system(13);
const Font kAlertButtonFont = Font::system(17);
const Font kSheetButtonFont = Font::system(19);
const Color kAlertDim = Color::rgb(0, 0, 0, 0.4);
const Color kPanel = Color::rgb(248, 248, 248, 0.97);
const Color kHairline = Color::rgb(0, 0, 0, 0.2);
const Color kSheetTitle = Color::rgb(143, 143, 143);
const Color kDestructive = Color::rgb(255, 59, 48);

double textHeight(const std::string& text, const Font& font, double width) {
  return TextMeasure::boundingSize(text, font, width).height;
}

void paintText(DrawingSurface& surface, const std::string& text, const Font& font, Color color, const Rect& box) {
  TextPainter::draw(surface.context(), TextPainter::plain(text, font, color, TextAlignment::Center, box.width()), box);
}

void paintPanel(DrawingSurface& surface, const Rect& rect, double radius) {
  surface.setFillColor(kPanel);
  LayerPainter::addShape(surface, rect, radius);
  surface.fillPath();
}

void paintHairline(DrawingSurface& surface, const Rect& line) {
  surface.setFillColor(kHairline);
  surface.fillRect({line.x(), line.y(), line.width(), line.height()});
}

// A button's title on one line in the middle of its row.
void paintButton(DrawingSurface& surface, const std::string& title, const Font& font, Color color, const Rect& row) {
  auto block = TextPainter::plain(title, font, color, TextAlignment::Center);
  block.maxLines = 1;
  TextPainter::draw(surface.context(), block, row.inset({0, 8, 0, 8}));
}

Color sheetButtonColor(const Alert& sheet, int index) {
  return index == sheet.destructiveButtonIndex() ? kDestructive : Color::tint();
}

// Stacked, the cancel button goes last; side by side, the indices run from the left.
std::vector<int> alertButtonOrder(const Alert& alert) {
  const int count = static_cast<int>(alert.buttonTitles().size());
  // Exactly two buttons sit side by side in index order, cancel included, so an alert made with a
  // cancel button and one other shows cancel on the left. With cancel and A, B (indices 0, 1, 2),
  // the stacked order is 1, 2, 0.
  const bool sideBySide = count == 2;
  std::vector<int> order;
  for (int i = 0; i < count; ++i) {
    if (sideBySide || i != alert.cancelButtonIndex()) order.push_back(i);
  }
  if (!sideBySide && alert.cancelButtonIndex() >= 0) order.push_back(alert.cancelButtonIndex());
  return order;
}

void paintAlertButtons(DrawingSurface& surface, const Alert& alert, const Rect& area) {
  const auto order = alertButtonOrder(alert);
  const bool sideBySide = order.size() == 2;
  const double width = sideBySide ? area.width() / 2 : area.width();
  for (std::size_t n = 0; n < order.size(); ++n) {
    const Rect row = sideBySide ? Rect{area.minX() + n * width, area.minY(), width, kRowHeight}
                                : Rect{area.minX(), area.minY() + n * kRowHeight, width, kRowHeight};
    paintHairline(surface, {row.minX(), row.minY(), row.width(), 0.5});
    if (sideBySide && n > 0) paintHairline(surface, {row.minX(), row.minY(), 0.5, row.height()});
    // The cancel button's title is bold, the others regular, and all are tinted.
    const bool cancel = order[n] == alert.cancelButtonIndex();
    paintButton(surface, alert.buttonTitles()[order[n]],
                cancel ? Font::boldSystem(kAlertButtonFont.size) : kAlertButtonFont, Color::tint(), row);
  }
}

void paintAlert(DrawingSurface& surface, const Alert& alert, Size screen) {
  const double textWidth = kAlertWidth - 2 * kAlertInset;
  const double titleHeight = textHeight(alert.title(), kTitleFont, textWidth);
  const double messageHeight = textHeight(alert.message(), kMessageFont, textWidth);
  // The 4-point gap is only there when both a title and a message take height.
  const double gap = titleHeight > 0 && messageHeight > 0 ? 4 : 0;
  const double textBlock = kAlertPadding + titleHeight + gap + messageHeight + kAlertPadding;
  const double count = static_cast<double>(alert.buttonTitles().size());
  // Side by side needs one row. With a 20-high title, a 32-high message and three buttons:
  // 20+20+4+32+20 = 96, plus 132 gives 228.
  const double height = textBlock + (count == 2 ? 1 : count) * kRowHeight;
  const Rect box{(screen.width - kAlertWidth) / 2, (screen.height - height) / 2, kAlertWidth, height};
  paintPanel(surface, box, 7);
  const double left = box.minX() + kAlertInset;
  paintText(surface, alert.title(), kTitleFont, Color::black(),
            {left, box.minY() + kAlertPadding, textWidth, titleHeight});
  paintText(surface, alert.message(), kMessageFont, Color::black(),
            {left, box.minY() + kAlertPadding + titleHeight + gap, textWidth, messageHeight});
  paintAlertButtons(surface, alert, {box.minX(), box.minY() + textBlock, kAlertWidth, height - textBlock});
}

void paintActionSheet(DrawingSurface& surface, const Alert& sheet, Size screen) {
  const double width = screen.width - 2 * kSheetMargin;
  const auto& titles = sheet.buttonTitles();
  const int count = static_cast<int>(titles.size());
  const bool hasCancel = sheet.cancelButtonIndex() >= 0;
  // The cancel button gets its own panel, so it is not one of the group's rows.
  const int groupRows = hasCancel ? count - 1 : count;
  const double titleHeight =
      sheet.title().empty() ? 0
                            : textHeight(sheet.title(), kMessageFont, width - 2 * kAlertInset) + 2 * kSheetTitlePadding;
  // On a 667-high screen with a cancel button, cancelTop is 667-8-44 = 615. Without one it is 659,
  // the group's bottom.
  const double cancelTop = screen.height - kSheetMargin - (hasCancel ? kRowHeight : 0);
  const double groupHeight = titleHeight + groupRows * kRowHeight;
  // With cancel, a 40-high title block and two rows, the group is 128 high and starts at 615-8-128
  // = 479.
  const double groupTop = (hasCancel ? cancelTop - kSheetMargin : cancelTop) - groupHeight;
  // A sheet with no title and only a cancel button has no group panel.
  if (groupHeight > 0) {
    paintPanel(surface, {kSheetMargin, groupTop, width, groupHeight}, 4);
    paintText(surface, sheet.title(), kMessageFont, kSheetTitle,
              {kSheetMargin + kAlertInset, groupTop + kSheetTitlePadding, width - 2 * kAlertInset,
               titleHeight - 2 * kSheetTitlePadding});
  }
  double top = groupTop + titleHeight;
  for (int i = 0; i < count; ++i) {
    if (i == sheet.cancelButtonIndex()) continue;
    const Rect row{kSheetMargin, top, width, kRowHeight};
    // Lines fall between rows and under a title, never at the top edge of an untitled group.
    if (top > groupTop) paintHairline(surface, {row.minX(), row.minY(), row.width(), 0.5});
    paintButton(surface, titles[i], kSheetButtonFont, sheetButtonColor(sheet, i), row);
    top += kRowHeight;
  }
  if (!hasCancel) return;
  const Rect cancel{kSheetMargin, cancelTop, width, kRowHeight};
  paintPanel(surface, cancel, 4);
  paintButton(surface, titles[sheet.cancelButtonIndex()], Font::boldSystem(kSheetButtonFont.size), Color::tint(),
              cancel);
}

}  // namespace

void AlertPainter::paint(DrawingSurface& surface, Size screen) {
  const auto& shown = Alert::shown();
  // Only the newest alert is drawn, over one dim layer covering the screen. Older ones are not
  // painted until it closes.
  if (shown.empty()) return;
  surface.setFillColor(kAlertDim);
  surface.fillRect({0, 0, screen.width, screen.height});
  const Alert& newest = *shown.back();
  if (newest.style() == Alert::Style::Alert) {
    paintAlert(surface, newest, screen);
  } else {
    paintActionSheet(surface, newest, screen);
  }
}

}  // namespace kit
