// One JSON value, from any text, given to every model: each makes its object or declines, and nothing throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/JsonReader.h"
#include "services/models/Object_CartList.h"
#include "services/models/Object_Coupon.h"
#include "services/models/Object_DLCOrBind.h"
#include "services/models/Object_GameDetail.h"
#include "services/models/Object_HomeGames.h"
#include "services/models/Object_MyGameList.h"
#include "services/models/Object_MyOrderGames.h"
#include "services/models/Object_MyOrderList.h"
#include "services/models/Object_OrderDetail.h"
#include "services/models/Object_OrderDetailGames.h"
#include "services/models/Object_QiNiu.h"
#include "services/models/Object_SearchGames.h"
#include "services/models/Object_User.h"
#include "services/models/Object_WeChatInfo.h"

// Each input text is read once, and the same value, whatever its type, goes to all fourteen models
// in turn. A model that throws or crashes ends the run, while a declined value is simply
// discarded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // No depth is passed, unlike the other targets' 32, so the reader's own default applies.
  const auto reading = kit::JsonReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
  // Texts the reader refuses never reach the models.
  if (!reading.value) return 0;
  // A reference, so every model reads the one value the reading holds.
  const kit::Json& value = *reading.value;
  (void)shop::Object_CartList::fromJson(value);
  (void)shop::Object_Coupon::fromJson(value);
  (void)shop::Object_DLCOrBind::fromJson(value);
  (void)shop::Object_GameDetail::fromJson(value);
  (void)shop::Object_HomeGames::fromJson(value);
  (void)shop::Object_MyGameList::fromJson(value);
  (void)shop::Object_MyOrderGames::fromJson(value);
  (void)shop::Object_MyOrderList::fromJson(value);
  (void)shop::Object_OrderDetail::fromJson(value);
  (void)shop::Object_OrderDetailGames::fromJson(value);
  (void)shop::Object_QiNiu::fromJson(value);
  (void)shop::Object_SearchGames::fromJson(value);
  (void)shop::Object_User::fromJson(value);
  (void)shop::Object_WeChatInfo::fromJson(value);
  // The results are voided because only a throw or a crash counts as a failure here.
  return 0;
}
