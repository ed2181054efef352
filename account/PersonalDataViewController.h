#pragma once

#include <memory>
#include <optional>
#include <string>

#include "account/PersonalDataBottomDelegate.h"
#include "frame/SubpageViewController.h"
#include "services/models/Object_QiNiu.h"

namespace kit {
class Button;
class Image;
class ImageView;
}  // namespace kit

namespace shop {

class PersonalDataBottomView;

// Personal data: the avatar over the background picture, and the nick name and gender of the signed-in user as
// the server has them. Saving uploads a newly picked avatar to the cloud store first, then changes the profile,
// keeps the new name (and avatar) in the signed-in and the stored user, and returns to the personal tab.
class PersonalDataViewController : public SubpageViewController, public PersonalDataBottomDelegate {
 public:
  PersonalDataViewController() : SubpageViewController("个人资料") {}

  static constexpr int kCameraButton = 0;
  static constexpr int kLibraryButton = 1;

  std::string className() const override { return "PersonalDataViewController"; }

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void setLoadViewAction() override;
  void setRefleshDataAction() override;

  void refreshData();
  void clickButtonEditHead();
  void actionSheet_clickedButtonAtIndex(int buttonIndex);
  void didClickButtonSave() override;

  const std::shared_ptr<kit::ImageView>& imageHead() const { return imageHead_; }
  const std::shared_ptr<kit::Button>& buttonEditHead() const { return buttonEditHead_; }
  const std::shared_ptr<PersonalDataBottomView>& bottomView() const { return bottomView_; }
  const std::optional<Object_QiNiu>& modelQiNiu() const { return modelQiNiu_; }
  const std::shared_ptr<kit::Image>& imageHeaderUpload() const { return imageHeaderUpload_; }
  const std::optional<std::string>& strAvatar() const { return strAvatar_; }

 private:
  std::shared_ptr<PersonalDataViewController> self() {
    return std::static_pointer_cast<PersonalDataViewController>(shared_from_this());
  }
  // Answers the header's height.
  double buildHeader();
  void profileLoaded(const std::optional<kit::Json>& data);
  void pickPhoto(int source);
  void uploadThenChangeProfile();
  // The profile change with this avatar; showHud: whether it shows its own progress.
  void changeProfile(const std::optional<std::string>& avatar, bool showHud);
  // A new avatar is the one the change answered; none keeps the avatar as it was.
  void profileChanged(const std::optional<std::string>& newAvatar);

  std::shared_ptr<kit::ImageView> imageHead_;
  std::shared_ptr<kit::Button> buttonEditHead_;
  std::shared_ptr<PersonalDataBottomView> bottomView_;
  std::optional<Object_QiNiu> modelQiNiu_;
  std::shared_ptr<kit::Image> imageHeaderUpload_;
  std::optional<std::string> strAvatar_;
};

}  // namespace shop
