#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace kit {
class Button;
class Image;
class ImageView;
class Label;
class View;
}  // namespace kit

namespace shop {

// A row of the product page in one of seven looks, all from the one interface file "GoodsDetailCell": object i
// is reused under "GoodsDetailCell<i + 1>". 0 the blocked notice, 1 a notice with its icon, 2 a fact with its
// caption, 3 a link with its look button, 4 the description; 5 and 6 plain rows the page does not use.
class GoodsDetailCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "GoodsDetailCell";
  static constexpr int kLooks = 7;
  // "GoodsDetailCell1" for object 0 up to "GoodsDetailCell7".
  static std::string reuseIdentifierOf(int object);
  // Adds the interface file "GoodsDetailCell", drawn for a 320-point-wide screen.
  static void registerInterfaceFile();

  using kit::TableViewCell::TableViewCell;

  std::string kind() const override { return "GoodsDetailCell"; }

  void awakeFromNib() override;

  // Types 0 and 1 also show the icon; any other type leaves it as it was.
  void setCellContentWithTitle(const std::string& title, std::shared_ptr<kit::Image> icon, int type);
  void setCellContentWithTag(const std::string& tag, const std::string& title);
  // Grey text with one part in the theme blue: types 0 and 1 from the seventh UTF-16 unit to the end, type 2 the
  // name between a 6-unit lead-in and a 9-unit tail. Any other type changes nothing.
  void setCellContentWithType(int type, const std::string& title);
  void setCellContentWithContent(const std::string& content);

  const std::shared_ptr<kit::Button>& buttonLook() const { return buttonLook_; }
  void setButtonLook(std::shared_ptr<kit::Button> button) { buttonLook_ = std::move(button); }
  const std::shared_ptr<kit::View>& viewBackground() const { return viewBackground_; }
  void setViewBackground(std::shared_ptr<kit::View> view) { viewBackground_ = std::move(view); }
  const std::shared_ptr<kit::View>& viewLine() const { return viewLine_; }
  void setViewLine(std::shared_ptr<kit::View> view) { viewLine_ = std::move(view); }
  const std::shared_ptr<kit::ImageView>& imageIcon() const { return imageIcon_; }
  void setImageIcon(std::shared_ptr<kit::ImageView> view) { imageIcon_ = std::move(view); }
  const std::shared_ptr<kit::Label>& labelTitle() const { return labelTitle_; }
  void setLabelTitle(std::shared_ptr<kit::Label> label) { labelTitle_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelTag() const { return labelTag_; }
  void setLabelTag(std::shared_ptr<kit::Label> label) { labelTag_ = std::move(label); }

 private:
  static kit::Nib::Objects build();

  std::shared_ptr<kit::Button> buttonLook_;
  std::shared_ptr<kit::View> viewBackground_;
  std::shared_ptr<kit::View> viewLine_;
  std::shared_ptr<kit::ImageView> imageIcon_;
  std::shared_ptr<kit::Label> labelTitle_;
  std::shared_ptr<kit::Label> labelTag_;
};

}  // namespace shop
