/*
 * Builds the head of the product page in code and registers it as an interface file. It is laid
 * out at 320 by 290: a 190-high cover, then the names, the price labels, the discount and pre-sale
 * badges, and three platform icon buttons in the 100 points below. Every view under the cover
 * keeps its distance from the bottom edge while the cover stretches, so extra height from the page
 * goes to the cover. setViewContentWithImage fills everything in one call, and showPlatforms
 * handles the icons.
 */
#include "store/GoodsDetailHeaderView.h"

#include <array>
#include <map>

#include "platform/image/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "services/NetWorkHelper.h"
#include "services/models/ModelFields.h"
#include "store/GoodsDetailSubview.h"
#include "ui/ICLineLabel.h"
#include "ui/PriceText.h"
#include "ui/ScreenMetrics.h"

namespace shop {

namespace {

constexpr double kCoverHeight = 190;  // 320 x 0.59375

// Below the cover: kept at the bottom edge when the page makes the header taller.
constexpr auto kBelowCover = kit::Autoresize::TopMargin;

template <class T>
std::shared_ptr<T> add(kit::View& parent, const std::string& identifier, const kit::Rect& frame,
                       kit::Autoresize mask = kBelowCover) {
  return addGoodsDetailSubview<T>(parent, identifier, frame, mask);
}

std::shared_ptr<kit::Label> addHeaderLabel(kit::View& parent, const std::string& identifier, const kit::Rect& frame,
                                           const kit::Font& font, const kit::Color& color) {
  // Names stretch across the width as well as keeping to the bottom edge.
  auto label = add<kit::Label>(parent, identifier, frame, kBelowCover | kit::Autoresize::Width);
  label->setFont(font);
  label->setTextColor(color);
  label->setBackgroundColor(kit::Color::clear());
  return label;
}

std::shared_ptr<kit::Label> addBadge(kit::View& parent, const std::string& identifier, const kit::Rect& frame,
                                     const kit::Color& background, const kit::Color& color) {
  // Badges keep a fixed x and width; only their distance from the bottom is held.
  auto badge = add<kit::Label>(parent, identifier, frame);
  badge->setFont(kit::Font::boldSystem(12));
  badge->setBackgroundColor(background);
  badge->setTextColor(color);
  badge->setTextAlignment(kit::TextAlignment::Center);
  return badge;
}

std::shared_ptr<kit::Image> platformImage(const kit::Json& platform) {
  // Names are matched exactly, so a missing name, an empty one or any other spelling finds no
  // entry and gives a null image.
  static const std::map<std::string, std::string> kImages = {
      {"Win", "goodsDetail_windows"}, {"Linux", "goodsDetail_linux"}, {"Mac", "goodsDetail_mac"}};
  const auto found = kImages.find(model_fields::text(platform, "name").value_or(""));
  return found == kImages.end() ? nullptr : kit::Image::named(found->second);
}

}  // namespace

kit::Nib::Objects GoodsDetailHeaderView::build() {
  auto header = std::make_shared<GoodsDetailHeaderView>();
  // 190 for the cover plus 100 for the text block; the page replaces this frame when it loads the
  // header.
  header->setFrame({0, 0, kDesignWidth, kCoverHeight + 100});
  header->setBackgroundColor(kit::Color::white());

  auto cover = add<kit::ImageView>(*header, "imageGame", {0, 0, kDesignWidth, kCoverHeight},
                                   kit::Autoresize::Width | kit::Autoresize::Height);
  cover->setContentMode(kit::ContentMode::AspectFill);
  cover->setClipsToBounds(true);
  header->setImageGame(std::move(cover));

  // The rows under the cover sit at +8 and +30 for the names, +54 to +58 for the prices and
  // badges, and +82 for the icons. The icons end at +96, which leaves 4 points at the foot.
  header->setLabelNameChina(addHeaderLabel(*header, "labelNameChina", {15, kCoverHeight + 8, 290, 20},
                                           kit::Font::boldSystem(16), kit::Color::rgb(51, 51, 51)));
  header->setLabelNameEn(addHeaderLabel(*header, "labelNameEn", {15, kCoverHeight + 30, 290, 16}, kit::Font::system(12),
                                        kit::Color::rgb(149, 149, 149)));

  auto salePrice = add<kit::Label>(*header, "labelNewPrice", {15, kCoverHeight + 54, 90, 24});
  salePrice->setFont(kit::Font::boldSystem(18));
  salePrice->setTextColor(kit::Color::rgb(234, 103, 68));
  header->setLabelNewPrice(std::move(salePrice));

  auto listPrice = add<ICLineLabel>(*header, "labelOldPrice", {110, kCoverHeight + 58, 70, 18});
  listPrice->setFont(kit::Font::system(12));
  listPrice->setTextColor(kit::Color::rgb(150, 163, 173));
  header->setLabelOldPrice(std::move(listPrice));

  header->setLabelDiscount(addBadge(*header, "labelDiscount", {185, kCoverHeight + 57, 70, 20},
                                    kit::Color::rgb(251, 147, 21), kit::Color::black()));
  auto presell =
      addBadge(*header, "labelPresell", {260, kCoverHeight + 57, 45, 20}, kit::Color::black(), kit::Color::white());
  presell->setText("预售");
  header->setLabelPresell(std::move(presell));

  std::array<std::shared_ptr<kit::Button>, 3> platforms;
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    // The icons sit 30 points apart at x 15, 45 and 75, each 24 wide, with identifiers buttonPlat1
    // to buttonPlat3.
    platforms[i] = add<kit::Button>(*header, "buttonPlat" + std::to_string(i + 1),
                                    {15 + 30.0 * static_cast<double>(i), kCoverHeight + 82, 24, 14});
    // The icons only display; taps on them are not handled.
    platforms[i]->setUserInteractionEnabled(false);
  }
  header->setButtonPlat1(platforms[0]);
  header->setButtonPlat2(platforms[1]);
  header->setButtonPlat3(platforms[2]);
  return {std::move(header)};
}

void GoodsDetailHeaderView::registerInterfaceFile() {
  kit::Nib::add(kNibName, [](const std::any&) { return build(); });
}

void GoodsDetailHeaderView::setViewContentWithImage(const Text& image, const Text& nameCn, const Text& nameEn,
                                                    const Text& oldPrice, const Text& newPrice,
                                                    const std::string& isPresell, const std::optional<kit::Json>& oSs) {
  // The cover URL is encoded before loading; a missing image becomes an empty string.
  imageGame_->setImageUrl(NetWorkHelper::encodingString(image.value_or("")));
  labelNameChina_->setText(nameCn.value_or(""));
  labelNameEn_->setText(nameEn.value_or(""));
  PriceText::showPrices(*labelOldPrice_, *labelNewPrice_, *labelDiscount_, oldPrice, newPrice,
                        PriceText::DiscountStyle::Badge);
  // Any value other than "0", including an empty string, shows the badge.
  labelPresell_->setHidden(isPresell == "0");
  showPlatforms(oSs);
}

void GoodsDetailHeaderView::showPlatforms(const std::optional<kit::Json>& oSs) {
  const std::array buttons = {buttonPlat1_, buttonPlat2_, buttonPlat3_};
  // A missing list or a non-array value is treated as an empty list, so all three buttons are
  // hidden.
  const kit::Json list = oSs && oSs->is_array() ? *oSs : kit::Json::array();
  // For example, a list of two starts at i = 2 and hides only buttonPlat3.
  for (std::size_t i = list.size(); i < buttons.size(); ++i) buttons[i]->setHidden(true);
  // Entries past the third are ignored; an entry with an unknown name gives its button a null
  // image.
  for (std::size_t i = 0; i < list.size() && i < buttons.size(); ++i) buttons[i]->setImage(platformImage(list[i]));
}

}  // namespace shop
