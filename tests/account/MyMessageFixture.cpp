/*
 * Implements the messages-tab fixture's helpers: writing the message store, building records,
 * scripting a product reply, and opening the tab to read its rows. openMessagesTab sets list, and
 * row, rows and tapRow all read it, so it must run first.
 */
#include "tests/account/MyMessageFixture.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "services/ICDataHelper.h"
#include "services/LocalStoreKeys.h"

namespace shop::testing {

void MyMessageFixture::storeMessages(const kit::Json& records) {
  // A failed save ends only this static helper, not the calling test.
  ASSERT_TRUE(ICDataHelper::SaveFileWithName(local_store::kMessageFile, records));
}

kit::Json MyMessageFixture::message(const std::string& title, const std::string& date, const kit::Json& url) {
  // The content wraps the title in a paragraph. A url member is added only when the argument is
  // not null, so passing "" still writes an empty url.
  kit::Json record = {{"title", title}, {"content", "<p>" + title + "</p>"}, {"date", date}};
  if (!url.is_null()) record["url"] = url;
  return record;
}

void MyMessageFixture::replyProduct(const std::string& id) {
  server.on("GET", "/products/" + id + ".json").reply(successReply(kit::Json{{"id", id}, {"title", "星海远征"}}));
}

std::shared_ptr<MyMessageViewController> MyMessageFixture::openMessagesTab() {
  launch();
  EXPECT_TRUE(tapTab(kMessagesTab));
  // Resetting the HUD and clearing the recorded requests make each test see only what happens
  // after the tab opens.
  kit::ProgressHud::shared().reset();
  server.clearRequests();
  list = topScreen<MyMessageViewController>();
  return list;
}

std::shared_ptr<MyMessageCell> MyMessageFixture::row(int index) const {
  // The cast yields null when the cell is not a MyMessageCell. Only section 0 is read.
  return std::dynamic_pointer_cast<MyMessageCell>(
      list->tableMain()->cellForRowAtIndexPath(kit::IndexPath::forRow(index, 0)));
}

int MyMessageFixture::rows() const {
  return list->tableMain()->numberOfRowsInSection(0);
}

bool MyMessageFixture::tapRow(int index) {
  const bool tapped = driver().tap(row(index));
  settle();
  return tapped;
}

}  // namespace shop::testing
