#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace kit {
class Label;
}

namespace shop {

// A row of the library menu: a coloured band with a title.
class LibraryViewCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "LibraryViewCell";
  static const kit::Rect kNibFrame;
  static void registerInterfaceFile();

  LibraryViewCell();

  std::string kind() const override { return "LibraryViewCell"; }

  // Type 0 paints the band orange, any other type green.
  void setCellContentsWithType(int type, const std::string& title);

  const std::shared_ptr<kit::View>& viewBackground() const { return viewBackground_; }
  const std::shared_ptr<kit::Label>& labelTitle() const { return labelTitle_; }
  void setOutlets(std::shared_ptr<kit::View> background, std::shared_ptr<kit::Label> title);

 private:
  static kit::Nib::Objects build();

  std::shared_ptr<kit::View> viewBackground_;
  std::shared_ptr<kit::Label> labelTitle_;
};

}  // namespace shop
