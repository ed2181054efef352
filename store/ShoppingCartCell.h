#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace kit {
class Button;
class ImageView;
class Label;
class PanGestureRecognizer;
}  // namespace kit

namespace shop {

class ICLineLabel;

// A cart row: image, name, price, struck list price and discount, a round select button, and a delete button
// under the content that a drag to the left uncovers.
class ShoppingCartCell : public kit::TableViewCell, public kit::GestureRecognizerDelegate {
 public:
  using Block = std::function<void()>;
  using Text = std::optional<std::string>;

  static constexpr char kNibName[] = "ShoppingCartCell";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  // Resting x of the content: closed, and open with the delete button uncovered.
  static constexpr float kClosedX = 10;
  static constexpr float kOpenX = -40;
  // A drag to the right stops following here.
  static constexpr float kMaxDragX = 20;

  ShoppingCartCell();

  std::string kind() const override { return "ShoppingCartCell"; }

  void awakeFromNib() override;
  bool gestureRecognizerShouldBegin(kit::GestureRecognizer& recognizer) override;

  // Fills the row and closes it (a reused row may have been left open).
  void setCellContentWithImage(const Text& image, const Text& title, const Text& price, bool isSelect);
  // Changes the button's look only; the cart's marks follow taps on the row.
  void clickButtonSelect();
  void clickButtonDelete();
  void handlePan(kit::PanGestureRecognizer& pan);

  const std::shared_ptr<ICLineLabel>& labelOldPrice() const { return labelOldPrice_; }
  void setLabelOldPrice(std::shared_ptr<ICLineLabel> label) { labelOldPrice_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelCutOff() const { return labelCutOff_; }
  void setLabelCutOff(std::shared_ptr<kit::Label> label) { labelCutOff_ = std::move(label); }
  const Block& block() const { return block_; }
  void setBlock(Block block) { block_ = std::move(block); }
  const std::shared_ptr<kit::Button>& buttonSelect() const { return buttonSelect_; }
  void setButtonSelect(std::shared_ptr<kit::Button> button) { buttonSelect_ = std::move(button); }
  const std::shared_ptr<kit::ImageView>& imageGoods() const { return imageGoods_; }
  void setImageGoods(std::shared_ptr<kit::ImageView> imageView) { imageGoods_ = std::move(imageView); }
  const std::shared_ptr<kit::Label>& labelName() const { return labelName_; }
  void setLabelName(std::shared_ptr<kit::Label> label) { labelName_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelPrice() const { return labelPrice_; }
  void setLabelPrice(std::shared_ptr<kit::Label> label) { labelPrice_ = std::move(label); }
  const std::shared_ptr<kit::View>& bgViewContent() const { return bgViewContent_; }
  void setBgViewContent(std::shared_ptr<kit::View> view) { bgViewContent_ = std::move(view); }
  float oldPointX() const { return oldPointX_; }
  void setOldPointX(float x) { oldPointX_ = x; }
  float startPointX() const { return startPointX_; }
  void setStartPointX(float x) { startPointX_ = x; }

 private:
  static kit::Nib::Objects build();

  std::weak_ptr<ShoppingCartCell> weakSelf();
  float contentX() const;
  void moveContentTo(float x);
  void snap();

  std::shared_ptr<ICLineLabel> labelOldPrice_;
  std::shared_ptr<kit::Label> labelCutOff_;
  Block block_;
  std::shared_ptr<kit::Button> buttonSelect_;
  std::shared_ptr<kit::ImageView> imageGoods_;
  std::shared_ptr<kit::Label> labelName_;
  std::shared_ptr<kit::Label> labelPrice_;
  std::shared_ptr<kit::View> bgViewContent_;
  float oldPointX_ = 0;
  float startPointX_ = kClosedX;
};

}  // namespace shop
