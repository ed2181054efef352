#pragma once

#include <string>
#include <vector>

namespace kit {

// The ways a notification may reach the person.
struct NotificationTypes {
  bool alert = false;
  bool badge = false;
  bool sound = false;

  bool any() const { return alert || badge || sound; }
  NotificationTypes allowedBy(const NotificationTypes& allowed) const {
    return {alert && allowed.alert, badge && allowed.badge, sound && allowed.sound};
  }
  bool operator==(const NotificationTypes&) const = default;
};

// A button on a notification.
struct NotificationAction {
  enum class Activation { Foreground, Background };

  std::string identifier;
  std::string title;
  Activation activation = Activation::Background;
  bool destructive = false;
  bool authenticationRequired = false;

  bool operator==(const NotificationAction&) const = default;
};

// A named set of actions, shown in the default context.
struct NotificationCategory {
  std::string identifier;
  std::vector<NotificationAction> actions;

  bool operator==(const NotificationCategory&) const = default;
};

// What the application asks to show from system version 8 on, and what the person allowed of it.
struct NotificationSettings {
  NotificationTypes types;
  std::vector<NotificationCategory> categories;

  bool operator==(const NotificationSettings&) const = default;
};

}  // namespace kit
