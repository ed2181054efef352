#pragma once

namespace shop {

// Told by the personal-data form when its save button is tapped.
class PersonalDataBottomDelegate {
 public:
  virtual ~PersonalDataBottomDelegate() = default;
  virtual void didClickButtonSave() = 0;
};

}  // namespace shop
