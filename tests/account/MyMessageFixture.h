#pragma once

#include <memory>
#include <string>

#include "account/MyMessageCell.h"
#include "account/MyMessageViewController.h"
#include "platform/core/Json.h"
#include "tests/support/AppTest.h"

namespace shop::testing {

// The app launched on the messages tab over a message store written beforehand.
class MyMessageFixture : public AppTest {
 protected:
  static constexpr std::size_t kMessagesTab = 3;

  // What the push intake would have left in "GTMessage.plist"; call before launch.
  static void storeMessages(const kit::Json& records);
  static kit::Json message(const std::string& title, const std::string& date, const kit::Json& url = nullptr);

  // The product page's reply for the product.
  void replyProduct(const std::string& id);
  // Launches, opens the messages tab and forgets what the home tab's launch asked.
  std::shared_ptr<MyMessageViewController> openMessagesTab();
  std::shared_ptr<MyMessageCell> row(int index) const;
  int rows() const;
  // Taps the row as a person would, then settles.
  bool tapRow(int index);

  std::shared_ptr<MyMessageViewController> list;
};

}  // namespace shop::testing
