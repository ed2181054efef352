#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/ImagePickerClient.h"
#include "platform/device/ImagePickerControllerDelegate.h"
#include "platform/ui/ViewController.h"

namespace kit {

class Label;

// The platform's picker screen: each time it comes on show it lets the person take a photo or choose one through
// the current ImagePickerClient, then tells its delegate, which it does not keep alive. The answer of a pick that
// a later showing replaced is dropped.
class ImagePickerController : public ViewController {
 public:
  using SourceType = ImagePickerClient::Source;
  // What the person may take or choose.
  enum class Media { Photos, Movies };

  static bool isSourceTypeAvailable(SourceType source);

  std::string className() const override { return "ImagePickerController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  SourceType sourceType() const { return sourceType_; }
  void setSourceType(SourceType source) { sourceType_ = source; }
  Media media() const { return media_; }
  void setMedia(Media media) { media_ = media; }
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  void answered(std::uint64_t pick, std::optional<ImagePickerClient::Picked> picked);

  std::shared_ptr<Label> labelSource_;
  SourceType sourceType_ = SourceType::PhotoLibrary;
  Media media_ = Media::Photos;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
  std::uint64_t picks_ = 0;
};

}  // namespace kit
