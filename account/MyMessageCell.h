/*
 * Declares the message-list row cell, whose views are built in code by build and registered as an
 * interface file under kNibName. A loaded cell holds its background, icon and two labels through
 * the setters, and awakeFromNib then tags each of them, so it needs all four to be set.
 * setCellContentWithType picks the look from the type and shortens both texts before showing them.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace shop {

// A row of the messages tab: the read or unread icon, the message and its time.
class MyMessageCell : public kit::TableViewCell {
 public:
  static constexpr char kNibName[] = "MyMessageCell";
  static const kit::Rect kNibFrame;
  // Adds to the nib registry a builder for kNibName that ignores its owner and returns one new
  // cell from build.
  static void registerInterfaceFile();

  // Type 0 is a read message; any other an unread one.
  static constexpr int kRead = 0;

  MyMessageCell();

  std::string kind() const override { return "MyMessageCell"; }

  void awakeFromNib() override;
  // Only kRead gets the read icon and grey text; every other value shows the unread icon and blue
  // text. Both texts are cut to a fixed number of units.
  void setCellContentWithType(int type, const std::string& message, const std::string& time);

  const std::shared_ptr<kit::View>& viewBackground() const { return viewBackground_; }
  void setViewBackground(std::shared_ptr<kit::View> view) { viewBackground_ = std::move(view); }
  const std::shared_ptr<kit::ImageView>& imageRead() const { return imageRead_; }
  void setImageRead(std::shared_ptr<kit::ImageView> imageView) { imageRead_ = std::move(imageView); }
  const std::shared_ptr<kit::Label>& labelMes() const { return labelMes_; }
  void setLabelMes(std::shared_ptr<kit::Label> label) { labelMes_ = std::move(label); }
  const std::shared_ptr<kit::Label>& labelTime() const { return labelTime_; }
  void setLabelTime(std::shared_ptr<kit::Label> label) { labelTime_ = std::move(label); }

 private:
  // Builds a 320-wide row: a white band 50 high holding a 30-point icon, a message label that
  // stretches with the width and a right-aligned time label pinned to the right edge.
  static kit::Nib::Objects build();

  std::shared_ptr<kit::View> viewBackground_;
  std::shared_ptr<kit::ImageView> imageRead_;
  std::shared_ptr<kit::Label> labelMes_;
  std::shared_ptr<kit::Label> labelTime_;
};

}  // namespace shop
