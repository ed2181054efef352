#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <string>

#include "frame/SubpageViewController.h"
#include "platform/ui/Button.h"

namespace kit {
class TextField;
}

namespace shop {

// A form of the personal tab's stack whose view comes from the interface file named after its class: the title,
// the back button that pops it, fields whose text starts 7 points in and a round main button.
class SettingFormViewController : public SubpageViewController {
 public:
  void loadView() override;

 protected:
  explicit SettingFormViewController(std::string title) : SubpageViewController(std::move(title)) {}

  // Adds the interface file className(); its builder gets the screen as owner (see ownerOf).
  virtual void addInterfaceFile() const = 0;

  // The screen an interface file was loaded for; none when it was loaded for something else.
  template <class Screen>
  static Screen* ownerOf(const std::any& owner) {
    const auto* form = std::any_cast<SettingFormViewController*>(&owner);
    return form ? dynamic_cast<Screen*>(*form) : nullptr;
  }
  // Connects a button of the interface file to an action of its screen, which it does not keep alive.
  template <class Screen>
  static void connect(kit::Button& button, Screen* screen, const std::string& name, void (Screen::*action)()) {
    std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(screen->shared_from_this());
    button.addTarget(screen, name, [weak, action](kit::Control&) {
      if (auto alive = weak.lock()) (alive.get()->*action)();
    });
  }

  static void dressForm(std::initializer_list<kit::TextField*> fields, kit::Button& mainButton);
  // A request's callbacks keep the screen until its reply.
  template <class Screen>
  std::shared_ptr<Screen> self() {
    return std::static_pointer_cast<Screen>(shared_from_this());
  }
  // The end of a change that succeeded: back to the personal tab, then the success HUD.
  void returnToRootShowing(const std::string& success);
};

}  // namespace shop
