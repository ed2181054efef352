#include "account/MyMessageCell.h"

#include "platform/core/Text.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

namespace shop {

namespace {

// More than a one-line label of the widest row can show: a message may hold megabytes of text, and the
// label measures and lays out all it is given.
constexpr std::size_t kShownUnits = 256;

std::shared_ptr<kit::Label> rowLabel(const kit::Rect& frame, const kit::Font& font) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(font);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

}  // namespace

// The row of the 320-point design; the white band leaves a 1-pt line of the screen's grey below it.
const kit::Rect MyMessageCell::kNibFrame{0, 0, 320, 51};

kit::Nib::Objects MyMessageCell::build() {
  auto cell = std::make_shared<MyMessageCell>();
  auto background = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 50});
  background->setAutoresizingMask(kit::Autoresize::Width);
  background->setBackgroundColor(kit::Color::white());

  auto icon = std::make_shared<kit::ImageView>(kit::Rect{10, 10, 30, 30});
  background->addSubview(icon);
  cell->setImageRead(std::move(icon));

  auto message = rowLabel({48, 0, 172, 50}, kit::Font::system(15));
  message->setAutoresizingMask(kit::Autoresize::Width);
  background->addSubview(message);
  cell->setLabelMes(std::move(message));

  auto time = rowLabel({222, 0, 88, 50}, kit::Font::system(12));
  time->setTextAlignment(kit::TextAlignment::Right);
  time->setAutoresizingMask(kit::Autoresize::LeftMargin);
  background->addSubview(time);
  cell->setLabelTime(std::move(time));

  cell->contentView()->addSubview(background);
  cell->setViewBackground(std::move(background));
  return {std::move(cell)};
}

void MyMessageCell::registerInterfaceFile() {
  kit::Nib::add(
      kNibName, [](const std::any&) { return build(); }, kNibName);
}

MyMessageCell::MyMessageCell() : kit::TableViewCell(kNibFrame, kNibName) {}

void MyMessageCell::awakeFromNib() {
  kit::TableViewCell::awakeFromNib();
  viewBackground_->setIdentifier("viewBackground");
  imageRead_->setIdentifier("imageRead");
  labelMes_->setIdentifier("labelMes");
  labelTime_->setIdentifier("labelTime");
}

void MyMessageCell::setCellContentWithType(int type, const std::string& message, const std::string& time) {
  const bool read = type == kRead;
  imageRead_->setImage(kit::Image::named(read ? "mes_read" : "mes_noRead"));
  labelMes_->setTextColor(read ? kit::Color::rgb(149, 149, 149) : kit::Color::rgb(60, 102, 183));
  labelTime_->setTextColor(kit::Color::rgb(210, 210, 210));
  labelMes_->setText(kit::text::prefix(message, kShownUnits));
  labelTime_->setText(kit::text::prefix(time, kShownUnits));
}

}  // namespace shop
