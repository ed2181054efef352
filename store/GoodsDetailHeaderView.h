#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/Nib.h"
#include "platform/ui/View.h"

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

namespace shop {

class ICLineLabel;

// The head of the product page: the cover, both names, the prices with the discount, the pre-sale badge and up
// to three platform icons.
class GoodsDetailHeaderView : public kit::View {
 public:
  using Text = std::optional<std::string>;

  static constexpr char kNibName[] = "GoodsDetailHeaderView";
  // Adds the interface file "GoodsDetailHeaderView", drawn for a 320-point-wide screen.
  static void registerInterfaceFile();

  std::string kind() const override { return "GoodsDetailHeaderView"; }

  // isPresell "0" hides the pre-sale badge; oSs is the server's "os" list, each element's "name" choosing an
  // icon. Platform buttons beyond the list's count are hidden and never shown again.
  void setViewContentWithImage(const Text& image, const Text& nameCn, const Text& nameEn, const Text& oldPrice,
                               const Text& newPrice, const std::string& isPresell, const std::optional<kit::Json>& oSs);

  const std::shared_ptr<kit::ImageView>& imageGame() const { return imageGame_; }
  void setImageGame(std::shared_ptr<kit::ImageView> view) { imageGame_ = std::move(view); }
  const std::shared_ptr<kit::Label>& labelNameChina() const { return labelNameChina_; }
  void setLabelNameChina(std::shared_ptr<kit::Label> label) { labelNameChina_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelNameEn() const { return labelNameEn_; }
  void setLabelNameEn(std::shared_ptr<kit::Label> label) { labelNameEn_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelPresell() const { return labelPresell_; }
  void setLabelPresell(std::shared_ptr<kit::Label> label) { labelPresell_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelNewPrice() const { return labelNewPrice_; }
  void setLabelNewPrice(std::shared_ptr<kit::Label> label) { labelNewPrice_ = std::move(label); }
  const std::shared_ptr<ICLineLabel>& labelOldPrice() const { return labelOldPrice_; }
  void setLabelOldPrice(std::shared_ptr<ICLineLabel> label) { labelOldPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelDiscount() const { return labelDiscount_; }
  void setLabelDiscount(std::shared_ptr<kit::Label> label) { labelDiscount_ = std::move(label); }
  const std::shared_ptr<kit::Button>& buttonPlat1() const { return buttonPlat1_; }
  void setButtonPlat1(std::shared_ptr<kit::Button> button) { buttonPlat1_ = std::move(button); }
  const std::shared_ptr<kit::Button>& buttonPlat2() const { return buttonPlat2_; }
  void setButtonPlat2(std::shared_ptr<kit::Button> button) { buttonPlat2_ = std::move(button); }
  const std::shared_ptr<kit::Button>& buttonPlat3() const { return buttonPlat3_; }
  void setButtonPlat3(std::shared_ptr<kit::Button> button) { buttonPlat3_ = std::move(button); }

 private:
  static kit::Nib::Objects build();

  void showPlatforms(const std::optional<kit::Json>& oSs);

  std::shared_ptr<kit::ImageView> imageGame_;
  std::shared_ptr<kit::Label> labelNameChina_;
  std::shared_ptr<kit::Label> labelNameEn_;
  std::shared_ptr<kit::Label> labelPresell_;
  std::shared_ptr<kit::Label> labelNewPrice_;
  std::shared_ptr<ICLineLabel> labelOldPrice_;
  std::shared_ptr<kit::Label> labelDiscount_;
  std::shared_ptr<kit::Button> buttonPlat1_;
  std::shared_ptr<kit::Button> buttonPlat2_;
  std::shared_ptr<kit::Button> buttonPlat3_;
};

}  // namespace shop
