#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/ShareContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace shop {

// The share sheet: a 240-pt panel sliding up over a dimmed screen with WeChat friends, WeChat moments and
// Sina Weibo. A sheet is used once: create, setShareTitle, showView; closing removes it, and nothing holds it
// after that, not even the share waiting for its answer.
class ICShareView : public kit::View {
 public:
  static constexpr double kHeight = 240;
  static constexpr double kSlideDuration = 0.3;
  static constexpr int kFirstTag = 5000;

  // Hidden (alpha 0), with the three targets.
  ICShareView();

  const std::shared_ptr<kit::ScrollView>& scrollShare() const { return scrollShare_; }
  const std::vector<std::shared_ptr<kit::Button>>& arrayButtonShare() const { return arrayButtonShare_; }
  const std::shared_ptr<kit::Button>& buttonClose() const { return buttonClose_; }
  const std::string& StrContent() const { return StrContent_; }
  const std::string& StrTitle() const { return StrTitle_; }
  const std::string& StrImageUrl() const { return StrImageUrl_; }
  const std::string& StrUrl() const { return StrUrl_; }
  const std::shared_ptr<kit::View>& viewBG() const { return viewBG_; }

  // Absent values are kept as empty texts; the image address is percent-escaped.
  void setShareTitle(const std::optional<std::string>& title, const std::optional<std::string>& content,
                     const std::optional<std::string>& imageUrl, const std::optional<std::string>& url);
  // One button with its label per target, in order; tags count up from kFirstTag.
  void setShareButton(const std::vector<std::string>& labels);
  // Slides the sheet up over the dimming in the key window; nothing when already shown.
  void showView();
  // Removes the dimming at once and the sheet after its slide down.
  void hideView();
  // Shares to the button's target, then hides without waiting for the answer.
  void clickButtonShare(kit::Button& sender);

 private:
  kit::ShareContent shareContent() const;

  std::shared_ptr<kit::ScrollView> scrollShare_;
  std::vector<std::shared_ptr<kit::Button>> arrayButtonShare_;
  std::shared_ptr<kit::Button> buttonClose_;
  std::string StrContent_;
  std::string StrTitle_;
  std::string StrImageUrl_;
  std::string StrUrl_;
  std::shared_ptr<kit::View> viewBG_;
};

}  // namespace shop
