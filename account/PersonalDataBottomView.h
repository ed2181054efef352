#pragma once

#include <memory>
#include <string>

#include "account/PersonalDataBottomDelegate.h"
#include "platform/ui/View.h"

namespace kit {
class Button;
class TextField;
}  // namespace kit

namespace shop {

// The lower part of the personal-data screen: the nick name, one of three genders (0 male, 1 woman, 2 not told)
// and the save button, which it reports to its delegate.
class PersonalDataBottomView : public kit::View {
 public:
  static constexpr char kNibName[] = "PersonalDataBottomView";
  static const kit::Rect kNibFrame;
  // Adds the interface file "PersonalDataBottomView": the gender buttons sending clickButtonSex: and the save
  // button clickButtonSave: to the view.
  static void registerInterfaceFile();

  PersonalDataBottomView();

  std::string kind() const override { return kNibName; }

  void awakeFromNib() override;

  void clickButtonSex(const std::shared_ptr<kit::Button>& sender);
  // Any gender but 0, 1 and 2 leaves the selection as it is.
  void setViewContentWithName(const std::string& name, long long sex);
  void clickButtonSave();
  std::string getUserName() const;
  std::string getUserSex() const;

  std::shared_ptr<PersonalDataBottomDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PersonalDataBottomDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<kit::Button>& buttonMale() const { return buttonMale_; }
  const std::shared_ptr<kit::Button>& buttonWoman() const { return buttonWoman_; }
  const std::shared_ptr<kit::Button>& buttonNone() const { return buttonNone_; }
  const std::shared_ptr<kit::TextField>& fieldName() const { return fieldName_; }
  const std::shared_ptr<kit::Button>& buttonSave() const { return buttonSave_; }

 private:
  std::weak_ptr<PersonalDataBottomDelegate> delegate_;
  std::shared_ptr<kit::Button> buttonMale_;
  std::shared_ptr<kit::Button> buttonWoman_;
  std::shared_ptr<kit::Button> buttonNone_;
  std::shared_ptr<kit::TextField> fieldName_;
  std::shared_ptr<kit::Button> buttonSave_;
};

}  // namespace shop
