#pragma once

namespace shop {

// A screen that reloads its own data when asked: the push intake asks the screen on top of the messages tab
// after it stored a message.
class RefreshesData {
 public:
  virtual ~RefreshesData() = default;
  virtual void refreshData() = 0;
};

}  // namespace shop
