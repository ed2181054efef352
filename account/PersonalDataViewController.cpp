/*
 * Shows and edits the signed-in user's profile: a header with the avatar and an edit button, and
 * the nib-loaded panel for the name and gender. refreshData fills both from the server and also
 * keeps the upload parameters (modelQiNiu_) and the current avatar address (strAvatar_). A photo
 * picked from the camera or library is shown at once and kept in imageHeaderUpload_ until save.
 * Save then either uploads it and changes the profile with the returned address, or changes the
 * profile with the old address. On success, the stored session user and the AppDelegate login user
 * get the new name and avatar, and the screen pops.
 */
#include "account/PersonalDataViewController.h"

#include "account/PersonalDataBottomView.h"
#include "frame/AppDelegate.h"
#include "frame/ICTabBarController.h"
#include "platform/core/Text.h"
#include "platform/image/Image.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "services/ICSessionHelper.h"
#include "services/NetWorkHelper.h"
#include "services/avatarAddress.h"
#include "services/models/ModelFields.h"
#include "ui/AvatarHeader.h"
#include "ui/ICImageHelper.h"
#include "ui/ICMediaPhotoHelper.h"
#include "ui/RequestHud.h"

namespace shop {

namespace {

constexpr char kSaving[] = "正在修改...";

}  // namespace

// The bar is made transparent while this screen shows, over the header picture.
void PersonalDataViewController::viewWillAppear(bool animated) {
  SubpageViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::clear()));
    bar.setShadowImage(ICImageHelper::getImageWithColor(kit::Color::clear()));
  }
}

// Restores a solid bar and the default shadow so that following screens do not inherit the
// transparency.
void PersonalDataViewController::viewWillDisappear(bool animated) {
  SubpageViewController::viewWillDisappear(animated);
  if (auto navigation = navigationController()) {
    auto& bar = navigation->navigationBar();
    bar.setBackgroundImage(ICImageHelper::getImageWithColor(kit::Color::rgb(60, 102, 183)));
    bar.setShadowImage(nullptr);
  }
}

void PersonalDataViewController::setRefleshDataAction() {
  if (auto tabs = std::dynamic_pointer_cast<ICTabBarController>(tabBarController())) tabs->hideTabBar(true);
}

// The header is built first because its height positions the panel. The panel is inset 10 points
// on each side and starts 10 points under the header.
void PersonalDataViewController::setLoadViewAction() {
  const auto [width, height] = kit::Screen::main().bounds().size;
  const double headerHeight = buildHeader();
  // The nib factory is registered in code, so it must exist before loadFirst looks it up.
  PersonalDataBottomView::registerInterfaceFile();
  bottomView_ = kit::Nib::loadFirst<PersonalDataBottomView>(PersonalDataBottomView::kNibName, this);
  bottomView_->setIdentifier("bottomView");
  bottomView_->setFrame({10, headerHeight + 10, width - 20, height - headerHeight - 10});
  bottomView_->setDelegate(std::static_pointer_cast<PersonalDataBottomDelegate>(self()));
  view()->addSubview(bottomView_);
  refreshData();
}

double PersonalDataViewController::buildHeader() {
  const double width = kit::Screen::main().bounds().width();
  auto [header, imageHead] = AvatarHeader::build(width, kit::Color::clear(), kit::ContentMode::AspectFit);
  view()->addSubview(header);
  imageHead_ = std::move(imageHead);

  // Sizes come from the screen width. For example, width 320 gives a 100 by 30 button at x 110,
  // placed 19 points under the avatar image.
  const double buttonWidth = width * 0.3125;
  buttonEditHead_ = std::make_shared<kit::Button>(
      kit::Rect{(width - buttonWidth) / 2, imageHead_->frame().maxY() + 19, buttonWidth, width * 0.09375},
      kit::ButtonType::Custom);
  buttonEditHead_->setIdentifier("buttonEditHead");
  buttonEditHead_->setBackgroundColor(kit::Color::clear());
  buttonEditHead_->setTitle("编辑头像");
  buttonEditHead_->setTitleColor(kit::Color::white());
  buttonEditHead_->titleLabel()->setFont(kit::Font::system(16));
  buttonEditHead_->layer().borderWidth = 1.0;
  buttonEditHead_->layer().borderColor = kit::Color::white();
  buttonEditHead_->addTarget(this, "clickButtonEditHead:", [weak = std::weak_ptr(self())](kit::Control&) {
    if (auto screen = weak.lock()) screen->clickButtonEditHead();
  });
  header->addSubview(buttonEditHead_);
  return header->frame().height();
}

void PersonalDataViewController::refreshData() {
  NetWorkHelper::shareInstance().getUserInfoWithStartFn(
      {.startFn = RequestHud::progress("正在加载"),
       .endFn = RequestHud::dismiss(),
       .successFn = [screen = self()](const std::optional<kit::Json>& data,
                                      const kit::Json&) { screen->profileLoaded(data); },
       .failureFn = RequestHud::showFailure()});
}

void PersonalDataViewController::profileLoaded(const std::optional<kit::Json>& data) {
  // Missing or non-object data counts as an empty profile. The image then stays as it is, the nick
  // name becomes "", and the gender becomes 0 (male).
  const kit::Json profile = data && data->is_object() ? *data : kit::Json::object();
  strAvatar_ = model_fields::text(profile, "avatar");
  if (strAvatar_) imageHead_->setImageUrl(avatarAddress(*strAvatar_));
  const auto gender = model_fields::text(profile, "gender");
  bottomView_->setViewContentWithName(model_fields::text(profile, "nick_name").value_or(""),
                                      gender ? kit::text::integerValue(*gender) : 0);
  const kit::Json* form = model_fields::member(profile, "qiniu_params");
  // A profile without "qiniu_params" clears the upload parameters kept from any earlier load.
  modelQiNiu_ = form ? Object_QiNiu::fromJson(*form) : std::nullopt;
}

void PersonalDataViewController::clickButtonEditHead() {
  auto sheet = kit::Alert::actionSheet("选择照片", "取消", "相机拍照获取", {"相册获取"});
  sheet->setHandler([weak = std::weak_ptr(self())](kit::Alert&, int buttonIndex) {
    if (auto screen = weak.lock()) screen->actionSheet_clickedButtonAtIndex(buttonIndex);
  });
  sheet->show();
}

// Only indexes 0 and 1 start the picker; any other index does nothing.
void PersonalDataViewController::actionSheet_clickedButtonAtIndex(int buttonIndex) {
  if (buttonIndex == kCameraButton) pickPhoto(ICMediaPhotoHelper::kSourceCamera);
  if (buttonIndex == kLibraryButton) pickPhoto(ICMediaPhotoHelper::kSourceLibrary);
}

void PersonalDataViewController::pickPhoto(int source) {
  ICMediaPhotoHelper::shareInstance().getPhotoByICLibry(
      self(), source,
      [weak = std::weak_ptr(self())](std::shared_ptr<kit::Image> image, std::shared_ptr<kit::Image>) {
        auto screen = weak.lock();
        if (!screen) return;
        // The image is only kept and shown here; it is uploaded on save. A picker error is
        // ignored, so an earlier choice stays.
        screen->imageHeaderUpload_ = image;
        screen->imageHead_->setImage(std::move(image));
      },
      [](const ICMediaPhotoHelper::Error&) {});
}

void PersonalDataViewController::didClickButtonSave() {
  // Only a newly picked image goes through the upload first. Otherwise the avatar address already
  // on the server is sent back unchanged.
  if (imageHeaderUpload_) return uploadThenChangeProfile();
  changeProfile(strAvatar_, true);
}

void PersonalDataViewController::uploadThenChangeProfile() {
  NetWorkHelper::shareInstance().uploadImageWithHeadImage(
      imageHeaderUpload_, modelQiNiu_,
      {.startFn = RequestHud::progress(kSaving),
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = self()](const std::optional<kit::Json>& reply, const kit::Json&) {
             // A missing reply, or one without "dest_url", sends the change with no avatar.
             screen->changeProfile(reply ? model_fields::text(*reply, "dest_url") : std::nullopt, false);
           },
       .failureFn = RequestHud::showFailure()});
}

void PersonalDataViewController::changeProfile(const std::optional<std::string>& avatar, bool showHud) {
  // Only the upload path passes showHud false, so this flag also marks whether the avatar in the
  // reply is new.
  const bool newAvatar = !showHud;
  NetWorkHelper::shareInstance().modifyUserInfoWithNick_name(
      bottomView_->getUserName(), bottomView_->getUserSex(), avatar,
      {.startFn = showHud ? RequestHud::progress(kSaving) : nullptr,
       .endFn = RequestHud::dismiss(),
       .successFn =
           [screen = self(), newAvatar](const std::optional<kit::Json>& data, const kit::Json&) {
             // Without a new avatar, the stored avatar stays as it was.
             screen->profileChanged(newAvatar && data ? model_fields::text(*data, "avatar") : std::nullopt);
           },
       .failureFn = RequestHud::showFailure()});
}

// The name is always written to both copies of the user, but the avatar only when given. The
// stored record is written only if one already exists.
void PersonalDataViewController::profileChanged(const std::optional<std::string>& newAvatar) {
  const std::string name = bottomView_->getUserName();
  if (auto stored = ICSessionHelper::userGetinfo()) {
    if (newAvatar) (*stored)["avatar"] = *newAvatar;
    (*stored)["nick_name"] = name;
    ICSessionHelper::userSaveObjectUser(*stored);
  }
  if (auto delegate = AppDelegate::shared()) {
    if (auto user = delegate->userLogin()) {
      if (newAvatar) user->avatar = newAvatar;
      user->nick_name = name;
      delegate->setUserLogin(std::move(user));
    }
  }
  if (auto navigation = navigationController()) navigation->popViewController(true);
  kit::ProgressHud::shared().showSuccess("修改成功", true);
}

}  // namespace shop
