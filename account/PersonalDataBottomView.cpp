/*
 * Builds the lower personal-data panel in code and registers a factory under its nib name, so
 * loading the nib gives a view whose buttons are already wired. The three gender buttons work as a
 * single choice: clickButtonSex clears all three and marks the sender, and getUserSex maps the
 * mark back to "0", "1" or "2". awakeFromNib styles the buttons and selects male, so
 * setViewContentWithName must run after loading for server values to show. A tap on save is
 * forwarded to a delegate that is held weakly.
 */
#include "account/PersonalDataBottomView.h"

#include <array>

#include "account/SettingForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TextField.h"

namespace shop {

namespace {

const kit::Color kGenderGreen = kit::Color::rgb(79, 188, 157);

// Buttons sit at x 0, 105 and 210 with width 90, which leaves 15-point gaps, all 60 points from
// the top.
std::shared_ptr<kit::Button> genderButton(double x, const std::string& identifier, const std::string& title) {
  auto button = std::make_shared<kit::Button>(kit::Rect{x, 60, 90, 36}, kit::ButtonType::Custom);
  button->setIdentifier(identifier);
  button->setTitle(title);
  button->titleLabel()->setFont(kit::Font::system(15));
  return button;
}

}  // namespace

const kit::Rect PersonalDataBottomView::kNibFrame{0, 0, 300, 250};

void PersonalDataBottomView::registerInterfaceFile() {
  // The handlers capture weak pointers so the view does not own itself through its buttons. A tap
  // after the view or button is gone does nothing.
  kit::Nib::add(kNibName, [](const std::any&) {
    auto view = std::make_shared<PersonalDataBottomView>();
    const std::weak_ptr<PersonalDataBottomView> weak = view;
    for (const auto& button : {view->buttonMale_, view->buttonWoman_, view->buttonNone_}) {
      button->addTarget(view.get(), "clickButtonSex:", [weak, sender = std::weak_ptr(button)](kit::Control&) {
        auto alive = weak.lock();
        auto tapped = sender.lock();
        if (alive && tapped) alive->clickButtonSex(tapped);
      });
    }
    view->buttonSave_->addTarget(view.get(), "clickButtonSave:", [weak](kit::Control&) {
      if (auto alive = weak.lock()) alive->clickButtonSave();
    });
    return kit::Nib::Objects{std::move(view)};
  });
}

PersonalDataBottomView::PersonalDataBottomView() : kit::View(kNibFrame) {
  setBackgroundColor(kit::Color::clear());
  setAutoresizingMask(kit::Autoresize::Width);
  fieldName_ = std::make_shared<kit::TextField>(kit::Rect{0, 10, 300, 40});
  fieldName_->setIdentifier("fieldName");
  fieldName_->setBackgroundColor(kit::Color::white());
  fieldName_->setPlaceholder("请输入昵称");
  fieldName_->setFont(kit::Font::system(14));
  fieldName_->setAutoresizingMask(kit::Autoresize::Width);
  SettingForm::padField(*fieldName_);
  addSubview(fieldName_);

  buttonMale_ = genderButton(0, "buttonMale", "男");
  buttonWoman_ = genderButton(105, "buttonWoman", "女");
  buttonNone_ = genderButton(210, "buttonNone", "保密");
  for (const auto& button : {buttonMale_, buttonWoman_, buttonNone_}) addSubview(button);

  buttonSave_ = SettingForm::button({0, 130, 300, 44}, "buttonSave", "保存");
  buttonSave_->setAutoresizingMask(kit::Autoresize::Width);
  addSubview(buttonSave_);
}

void PersonalDataBottomView::awakeFromNib() {
  kit::View::awakeFromNib();
  for (const auto& button : {buttonMale_, buttonWoman_, buttonNone_}) {
    button->layer().borderWidth = 1.0;
    button->layer().borderColor = kGenderGreen;
    button->setTitleColor(kit::Color::white(), kit::ControlState::Selected);
    button->setTitleColor(kGenderGreen, kit::ControlState::Normal);
  }
  // Male is shown as the default until data from setViewContentWithName replaces it.
  clickButtonSex(buttonMale_);
  SettingForm::roundButton(*buttonSave_);
}

void PersonalDataBottomView::clickButtonSex(const std::shared_ptr<kit::Button>& sender) {
  for (const auto& button : {buttonMale_, buttonWoman_, buttonNone_}) {
    button->setBackgroundColor(kit::Color::white());
    button->setSelected(false);
  }
  sender->setSelected(true);
  sender->setBackgroundColor(kGenderGreen);
}

void PersonalDataBottomView::setViewContentWithName(const std::string& name, long long sex) {
  fieldName_->setText(name);
  const std::array genders{buttonMale_, buttonWoman_, buttonNone_};
  // Only 0, 1 and 2 index the array. For example, 2 selects buttonNone, while 3 or -1 leave the
  // current choice.
  if (sex >= 0 && sex < static_cast<long long>(genders.size())) clickButtonSex(genders[static_cast<std::size_t>(sex)]);
}

void PersonalDataBottomView::clickButtonSave() {
  // If the delegate has already been released, the tap is dropped.
  if (auto listener = delegate()) listener->didClickButtonSave();
}

std::string PersonalDataBottomView::getUserName() const {
  return fieldName_->text();
}

std::string PersonalDataBottomView::getUserSex() const {
  if (buttonMale_->isSelected()) return "0";
  if (buttonWoman_->isSelected()) return "1";
  if (buttonNone_->isSelected()) return "2";
  // With no button selected, the result falls back to "0", the same value as male.
  return "0";
}

}  // namespace shop
