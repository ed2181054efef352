/*
 * Builds the seven row looks of the product page's table in code and registers them together as
 * the "GoodsDetailCell" interface file; the position of each look in build's list is also the
 * index used in its reuse identifier. makeCell gives every look its identifier, a white background
 * across the row and a hairline at the foot, and small helpers add the icon, title, caption and
 * look button that a look needs, storing them through the cell's setters. The setCellContent
 * methods fill a loaded cell: each reads labelTitle_, which every look sets, while the icon and
 * caption are checked before use because only some looks have them.
 */
#include "store/GoodsDetailCell.h"

#include <functional>
#include <vector>

#include "platform/core/Text.h"
#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "store/GoodsDetailSubview.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

const kit::Color kGrey = kit::Color::rgb(149, 149, 149);
const kit::Color kThemeBlue = kit::Color::rgb(60, 102, 183);
const kit::Color kText = kit::Color::rgb(75, 76, 78);

// The two-colour titles: where the blue part starts and how much of the text's end stays grey.
constexpr std::size_t kLeadIn = 6;
constexpr std::size_t kBaseGameTail = 9;

// Labels stretch with the row in both directions and have a clear background, so the row's
// background view shows through behind them.
std::shared_ptr<kit::Label> addLabel(kit::View& parent, const std::string& identifier, const kit::Rect& frame,
                                     double fontSize, const kit::Color& color) {
  auto label =
      addGoodsDetailSubview<kit::Label>(parent, identifier, frame, kit::Autoresize::Width | kit::Autoresize::Height);
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(color);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

// Every look has a background across the row and a hairline at its foot.
std::shared_ptr<GoodsDetailCell> makeCell(int object, double height) {
  // The cell is built at its look's row height. The TopMargin mask keeps the hairline at the foot
  // when the table gives the row another height, as happens to the description look, which is
  // built at 25.
  auto cell = std::make_shared<GoodsDetailCell>(kit::Rect{0, 0, kDesignWidth, height},
                                                GoodsDetailCell::reuseIdentifierOf(object));
  auto& content = *cell->contentView();
  auto background = addGoodsDetailSubview<kit::View>(content, "viewBackground", {0, 0, kDesignWidth, height},
                                                     kit::Autoresize::Width | kit::Autoresize::Height);
  background->setBackgroundColor(kit::Color::white());
  cell->setViewBackground(std::move(background));
  cell->setViewLine(addGoodsDetailSubview<kit::View>(content, "viewLine", {0, height - 0.5, kDesignWidth, 0.5},
                                                     kit::Autoresize::Width | kit::Autoresize::TopMargin));
  return cell;
}

void addNotice(GoodsDetailCell& cell, const std::string& fixedText) {
  auto& content = *cell.contentView();
  // 14 + 16 + 14 = 44, so the icon is centred vertically in the notice row.
  cell.setImageIcon(addGoodsDetailSubview<kit::ImageView>(content, "imageIcon", {20, 14, 16, 16}));
  auto title = addLabel(content, "labelTitle", {44, 0, 256, 44}, 13, kit::Color::rgb(234, 103, 68));
  title->setText(fixedText);
  cell.setLabelTitle(std::move(title));
}

void addLookButton(GoodsDetailCell& cell, double rowHeight) {
  // The button is centred vertically: a 49-point row gives y = (49 - 29) / 2 = 10 and a 44-point
  // row gives 7.5. At width 320 it spans 250 to 305, and LeftMargin keeps that 15-point gap to the
  // right edge.
  auto look = addGoodsDetailSubview<kit::Button>(*cell.contentView(), "buttonLook",
                                                 {kDesignWidth - 70, (rowHeight - 29) / 2, 55, 29},
                                                 kit::Autoresize::LeftMargin);
  look->setTitle("查看");
  look->setTitleColor(kThemeBlue);
  look->titleLabel()->setFont(kit::Font::system(13));
  look->layer().borderWidth = 0.5;
  look->layer().borderColor = kThemeBlue;
  look->layer().cornerRadius = 3;
  cell.setButtonLook(std::move(look));
}

void addFact(GoodsDetailCell& cell, double rowHeight) {
  auto& content = *cell.contentView();
  cell.setLabelTag(addLabel(content, "labelTag", {20, 0, 60, rowHeight}, 13, kGrey));
  cell.setLabelTitle(addLabel(content, "labelTitle", {90, 0, 210, rowHeight}, 13, kText));
}

std::shared_ptr<GoodsDetailCell> blockedNotice() {
  auto cell = makeCell(0, 44);
  // Unlike the plain notice, this look carries its own fixed text and icon;
  // setCellContentWithTitle is what fills those for the plain notice.
  addNotice(*cell, "本游戏暂时无法购买!");
  cell->imageIcon()->setImage(kit::Image::named("goodsDetail_warming_1"));
  addLookButton(*cell, 44);
  // The button is built but hidden; it only appears if showLookButton is later called on this
  // cell.
  cell->buttonLook()->setHidden(true);
  return cell;
}

std::shared_ptr<GoodsDetailCell> notice() {
  auto cell = makeCell(1, 44);
  addNotice(*cell, "");
  addLookButton(*cell, 44);
  cell->buttonLook()->setHidden(true);
  return cell;
}

std::shared_ptr<GoodsDetailCell> fact() {
  auto cell = makeCell(2, 29);
  addFact(*cell, 29);
  return cell;
}

std::shared_ptr<GoodsDetailCell> link() {
  auto cell = makeCell(3, 49);
  cell->setLabelTitle(addLabel(*cell->contentView(), "labelTitle", {20, 0, 220, 49}, 14, kGrey));
  addLookButton(*cell, 49);
  return cell;
}

// Grows with the text: the page gives it the text's height and 25 points more.
std::shared_ptr<GoodsDetailCell> description() {
  // Width and Height are flexible, so the label keeps its 7-point top and 17-point bottom margins
  // (25 - 7 - 1). A row of text height + 25 therefore leaves the label text height + 1.
  auto cell = makeCell(4, 25);
  auto title = addLabel(*cell->contentView(), "labelTitle", {20, 7, kDesignWidth - 40, 1}, 14, kText);
  title->setNumberOfLines(0);
  cell->setLabelTitle(std::move(title));
  return cell;
}

std::shared_ptr<GoodsDetailCell> plainTitle() {
  auto cell = makeCell(5, 44);
  cell->setLabelTitle(addLabel(*cell->contentView(), "labelTitle", {20, 0, kDesignWidth - 40, 44}, 14, kText));
  return cell;
}

std::shared_ptr<GoodsDetailCell> tallFact() {
  auto cell = makeCell(6, 44);
  addFact(*cell, 44);
  return cell;
}

}  // namespace

kit::Nib::Objects GoodsDetailCell::build() {
  // The order of this list matters: the page loads the whole file and takes object i for look i,
  // and it dequeues under reuseIdentifierOf(i), which makeCell also stamps on the cell. Reordering
  // the list would hand rows the wrong look.
  const std::vector<std::function<std::shared_ptr<GoodsDetailCell>()>> looks = {
      blockedNotice, notice, fact, link, description, plainTitle, tallFact};
  kit::Nib::Objects cells;
  for (const auto& look : looks) cells.push_back(look());
  return cells;
}

std::string GoodsDetailCell::reuseIdentifierOf(int object) {
  return std::string(kNibName) + std::to_string(object + 1);
}

void GoodsDetailCell::registerInterfaceFile() {
  // Every load runs build anew, creating all seven cells; the builder ignores its argument.
  kit::Nib::add(kNibName, [](const std::any&) { return build(); });
}

void GoodsDetailCell::awakeFromNib() {
  kit::TableViewCell::awakeFromNib();
  // The hairline gets its colour here, since build leaves it without one.
  viewLine_->setBackgroundColor(kit::Color::rgb(210, 210, 210));
}

void GoodsDetailCell::setCellContentWithTitle(const std::string& title, std::shared_ptr<kit::Image> icon, int type) {
  labelTitle_->setText(title);
  if ((type == 0 || type == 1) && imageIcon_) imageIcon_->setImage(std::move(icon));
}

void GoodsDetailCell::setCellContentWithTag(const std::string& tag, const std::string& title) {
  labelTitle_->setText(title);
  // Looks without a caption have no labelTag_; for them only the title is set.
  if (labelTag_) labelTag_->setText(tag);
}

void GoodsDetailCell::setCellContentWithType(int type, const std::string& title) {
  // Runs are measured in UTF-16 units, and each Chinese character in the page's titles counts as
  // one unit.
  const std::size_t length = kit::text::utf16Length(title);
  // A single grey run first covers the whole text; a blue run over part of it is appended after
  // it.
  std::vector<kit::TextRun> runs = {{0, length, kGrey}};
  if (type == 0 || type == 1) {
    // For example, "包含此游戏的捆绑包(3)" is 12 units long, so the blue run starts at 6 and is 6 units
    // long, covering the name and the count after the six-unit lead-in.
    if (length >= kLeadIn) runs.push_back({kLeadIn, length - kLeadIn, kThemeBlue});
  } else if (type == 2) {
    // The page builds type 2 titles as a 6-unit lead-in, then the name, then a 9-unit tail, so the
    // blue run covers exactly the name. With an empty name the run has length 0, and a text
    // shorter than 15 units stays all grey.
    if (length >= kLeadIn + kBaseGameTail) runs.push_back({kLeadIn, length - kLeadIn - kBaseGameTail, kThemeBlue});
  } else {
    // Returns before any text is set, so the label keeps whatever it showed before.
    return;
  }
  labelTitle_->setAttributedText(title, std::move(runs));
}

void GoodsDetailCell::setCellContentWithContent(const std::string& content) {
  labelTitle_->setText(content);
}

}  // namespace shop
