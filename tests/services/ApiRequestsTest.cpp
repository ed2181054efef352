/*
 * Checks that each ApiRequests builder produces the expected Request: verb, full address joined
 * onto the two base addresses given to the constructor, parameters, token rule, SMS-code flag and
 * captcha reply kind. A table built once on first use pairs each builder call with its expected
 * values. One test walks the table under SCOPED_TRACE, so a failure names its row. Smaller tests
 * cover absent optional arguments, the default recovery mode, the image upload's file part and
 * rounding of the captcha time.
 */
#include <gtest/gtest.h>

#include "services/ApiRequests.h"

namespace shop {
namespace {

using Token = Request::TokenRule;

// The first base address prefixes the shop endpoints. The second is used as the full address of
// the image upload.
const ApiRequests api("http://shop.test", "http://cloud.test/form");

// operation is a trace label, and its "getAuthCode" prefix also decides the expected smsCode flag.
struct Row {
  const char* operation;
  Request built;
  const char* verb;
  const char* address;
  Parameters parameters;
  Token token;
};

// Returns the table by reference to a function-local static, so the rows are built on the first
// call, after api exists.
const std::vector<Row>& catalogue() {
  // Rows show rules that are easy to miss. A phone login and an e-mail login produce different
  // account fields, and the e-mail form has no pending token. Mode "0" picks the password paths,
  // while "1", "2" and an absent mode pick the unlock paths. An absent captcha is still sent as an
  // empty string. A list argument stays a list value. An order path gets ".json" appended. The
  // captcha time 1700000000.4 becomes 1700000000. Token rules differ by operation.
  static const std::vector<Row> rows = {
      {"signInWithAccountEmail",
       api.signInWithAccountEmail("ming", "pw"),
       "POST",
       "http://shop.test/sign_in.json",
       {{"account[login_name]", "ming"}, {"account[password]", "pw"}},
       Token::None},
      {"registerWithLogin_name by phone",
       api.registerWithLogin_name("13800138000", "5678", "pw", "pw2", "c1"),
       "POST",
       "http://shop.test/sign_up.json",
       {{"account[phone_number]", "13800138000"},
        {"account[pending_phone_number_token]", "5678"},
        {"account[captcha]", "c1"},
        {"account[password]", "pw"},
        {"account[password_confirmation]", "pw2"}},
       Token::None},
      {"registerWithLogin_name by e-mail",
       api.registerWithLogin_name("a@b.com", "5678", "pw", "pw2", "c1"),
       "POST",
       "http://shop.test/sign_up.json",
       {{"account[email]", "a@b.com"},
        {"account[captcha]", "c1"},
        {"account[password]", "pw"},
        {"account[password_confirmation]", "pw2"}},
       Token::None},
      {"modifyPasswordWithOldPass",
       api.modifyPasswordWithOldPass("old", "new", "new2"),
       "PUT",
       "http://shop.test/setting/password.json",
       {{"account[current_password]", "old"}, {"account[password]", "new"}, {"account[password_confirmation]", "new2"}},
       Token::WhenSignedIn},
      {"getAuthCodeForForgetPasswordWithPhone_number recovery",
       api.getAuthCodeForForgetPasswordWithPhone_number("138", "c", "0"),
       "POST",
       "http://shop.test/password/token.json",
       {{"phone_number", "138"}, {"captcha", "c"}},
       Token::WhenNonEmpty},
      {"getAuthCodeForForgetPasswordWithPhone_number unlock",
       api.getAuthCodeForForgetPasswordWithPhone_number("138", std::nullopt, "1"),
       "POST",
       "http://shop.test/unlock/token.json",
       {{"phone_number", "138"}, {"captcha", ""}},
       Token::WhenNonEmpty},
      {"findPswWithphone_number",
       api.findPswWithphone_number("138", "c", "66", "pw", "pw2"),
       "POST",
       "http://shop.test/password.json",
       {{"account[phone_number]", "138"},
        {"account[captcha]", "c"},
        {"account[pending_phone_number_token]", "66"},
        {"account[password]", "pw"},
        {"account[password_confirmation]", "pw2"}},
       Token::None},
      {"unlockPswWithphone_number",
       api.unlockPswWithphone_number("138", "c", "66"),
       "POST",
       "http://shop.test/unlock.json",
       {{"account[phone_number]", "138"}, {"account[captcha]", "c"}, {"account[pending_phone_number_token]", "66"}},
       Token::None},
      {"findPswWithemail recovery",
       api.findPswWithemail("a@b.com", "c", "0"),
       "POST",
       "http://shop.test/password.json",
       {{"account[email]", "a@b.com"}, {"account[captcha]", "c"}},
       Token::None},
      {"findPswWithemail unlock",
       api.findPswWithemail("a@b.com", "c", "2"),
       "POST",
       "http://shop.test/unlock.json",
       {{"account[email]", "a@b.com"}, {"account[captcha]", "c"}},
       Token::None},
      {"getAuthCodeWithPhone_number",
       api.getAuthCodeWithPhone_number("138", ""),
       "POST",
       "http://shop.test/phone_number_tokens.json",
       {{"phone_number", "138"}, {"captcha", ""}},
       Token::WhenNonEmpty},
      {"checkingMobileWithPhone_number",
       api.checkingMobileWithPhone_number("138", "66", "pw"),
       "POST",
       "http://shop.test/setting/check_phone_number.json",
       {{"account[phone_number]", "138"},
        {"account[pending_phone_number_token]", "66"},
        {"account[current_password]", "pw"}},
       Token::WhenSignedIn},
      {"bindingMobileWithPhone_number",
       api.bindingMobileWithPhone_number("138", "66", "pw"),
       "PUT",
       "http://shop.test/setting/phone_number.json",
       {{"account[phone_number]", "138"},
        {"account[pending_phone_number_token]", "66"},
        {"account[current_password]", "pw"}},
       Token::WhenSignedIn},
      {"bindingEmailWithEmail",
       api.bindingEmailWithEmail("a@b.com", "pw"),
       "PUT",
       "http://shop.test/setting/email.json",
       {{"account[email]", "a@b.com"}, {"account[current_password]", "pw"}},
       Token::WhenSignedIn},
      {"getUserInfoWithStartFn",
       api.getUserInfoWithStartFn(),
       "GET",
       "http://shop.test/setting/info.json",
       {},
       Token::None},
      {"modifyUserInfoWithNick_name",
       api.modifyUserInfoWithNick_name("阿明", "1", "http://img/a.jpg"),
       "PUT",
       "http://shop.test/setting/info.json",
       {{"account[nick_name]", "阿明"}, {"account[gender]", "1"}, {"account[avatar]", "http://img/a.jpg"}},
       Token::WhenSignedIn},
      {"uploadImageWithHeadImage",
       api.uploadImageWithHeadImage(
           kit::Bytes{1, 2},
           Object_QiNiu{.token = "up", .account_id = "9", .timestamp = "170", .dovrin_token = "d", .bucket_name = "b"}),
       "POST",
       "http://cloud.test/form",
       {{"token", "up"},
        {"x:account_id", "9"},
        {"x:timestamp", "170"},
        {"x:dovrin_token", "d"},
        {"x:bucket_name", "b"}},
       Token::None},
      {"getImageCodeWithStartFn",
       api.getImageCodeWithStartFn(1700000000.4),
       "GET",
       "http://shop.test/captcha?_=1700000000",
       {},
       Token::None},
      {"getHomepageDataWithStartFn",
       api.getHomepageDataWithStartFn(),
       "GET",
       "http://shop.test/store.json",
       {},
       Token::None},
      {"getGameListWithType",
       api.getGameListWithType("latest", "2"),
       "GET",
       "http://shop.test/products.json",
       {{"type", "latest"}, {"page", "2"}},
       Token::None},
      {"searchGameWithQ",
       api.searchGameWithQ("星", "1"),
       "GET",
       "http://shop.test/store/search.json",
       {{"q", "星"}, {"page", "1"}},
       Token::None},
      {"getGameDetailWithGameId",
       api.getGameDetailWithGameId("42", "1"),
       "GET",
       "http://shop.test/products/42.json",
       {{"verbose", "1"}},
       Token::None},
      {"getCartDataWithStartFn", api.getCartDataWithStartFn(), "GET", "http://shop.test/cart.json", {}, Token::None},
      {"addGoodsToCartWithGameIds",
       api.addGoodsToCartWithGameIds("42"),
       "GET",
       "http://shop.test/cart/add.json",
       {{"game_id", "42"}},
       Token::None},
      {"removeGoodsFromCartWithGameIds",
       api.removeGoodsFromCartWithGameIds("42"),
       "POST",
       "http://shop.test/cart/remove.json",
       {{"game_ids", "42"}},
       Token::WhenSignedIn},
      {"createOrderFromCartWithGameids",
       api.createOrderFromCartWithGameids({"7", "9"}),
       "POST",
       "http://shop.test/cart/submit.json",
       {{"game_ids", std::vector<std::string>{"7", "9"}}},
       Token::WhenSignedIn},
      {"createOrderOneKeyWithGameId",
       api.createOrderOneKeyWithGameId("42"),
       "POST",
       "http://shop.test/orders.json",
       {{"game_id", "42"}},
       Token::WhenSignedIn},
      {"getOrderDetailWithOrderUrl",
       api.getOrderDetailWithOrderUrl("/orders/88/checkout"),
       "GET",
       "http://shop.test/orders/88/checkout.json",
       {{"from", "ios"}},
       Token::None},
      {"useCouponWithItem_type",
       api.useCouponWithItem_type("coupon", "SAVE5", "88"),
       "POST",
       "http://shop.test/orders/88/line_items.json",
       {{"item_type", "coupon"}, {"code", "SAVE5"}},
       Token::WhenSignedIn},
      {"deleteCouponWithOrder_id",
       api.deleteCouponWithOrder_id("88", "3", "delete"),
       "POST",
       "http://shop.test/orders/88/line_items/3.json",
       {{"_method", "delete"}},
       Token::WhenSignedIn},
      {"getThirdPaymentDataWithPaymentMethod",
       api.getThirdPaymentDataWithPaymentMethod("wechat", "88", "oid"),
       "POST",
       "http://shop.test/orders/pay.json",
       {{"from", "ios"}, {"payment_method", "wechat"}, {"order_id", "88"}, {"openID", "oid"}},
       Token::WhenSignedIn},
      {"queryOrderWithOrder_id",
       api.queryOrderWithOrder_id("88"),
       "GET",
       "http://shop.test/orders/88/complete.json",
       {},
       Token::None},
      {"getMyOrderListWithType",
       api.getMyOrderListWithType("completed", "3"),
       "GET",
       "http://shop.test/orders.json",
       {{"type", "completed"}, {"page", "3"}},
       Token::None},
      {"cancleMyOrderListWithOrderID",
       api.cancleMyOrderListWithOrderID("88"),
       "POST",
       "http://shop.test/orders/88/cancel.json",
       {},
       Token::WhenSignedIn},
      {"getMyGamesWithStartFn",
       api.getMyGamesWithStartFn(),
       "GET",
       "http://shop.test/home/games.json",
       {},
       Token::None},
  };
  return rows;
}

// Any new builder needs a table row here, or it goes untested.
TEST(ApiRequests, EveryOperationBuildsItsVerbAddressParametersAndTokenRule) {
  for (const Row& row : catalogue()) {
    SCOPED_TRACE(row.operation);
    EXPECT_EQ(row.built.verb, row.verb);
    EXPECT_EQ(row.built.address, row.address);
    EXPECT_EQ(row.built.parameters, row.parameters);
    EXPECT_EQ(row.built.token, row.token);
    // Only the two forgotten-password code rows and getAuthCodeWithPhone_number start with
    // "getAuthCode". Every other row must leave smsCode false.
    EXPECT_EQ(row.built.smsCode, std::string_view(row.operation).starts_with("getAuthCode"));
    // Only the image-code row has "/captcha" in its address, so it alone may expect a captcha
    // reply.
    EXPECT_EQ(row.built.reply == Request::Reply::Captcha, row.built.address.find("/captcha") != std::string::npos);
  }
}

TEST(ApiRequests, AbsentArgumentsAreLeftOutAndFillAddressesWithNothing) {
  // An absent code is left out of the parameters entirely. The absent order id is replaced with
  // nothing, which leaves an empty segment in the address.
  Request request = api.useCouponWithItem_type("coupon", std::nullopt, std::nullopt);
  EXPECT_EQ(request.address, "http://shop.test/orders//line_items.json");
  EXPECT_EQ(request.parameters, (Parameters{{"item_type", "coupon"}}));
}

TEST(ApiRequests, AnAbsentRecoveryModeTakesTheUnlockPaths) {
  // With no mode given, the request takes the unlock path, as modes "1" and "2" do.
  EXPECT_EQ(api.findPswWithemail("a@b.com", "c", std::nullopt).address, "http://shop.test/unlock.json");
}

TEST(ApiRequests, UploadCarriesTheJpegAsTheFilePartAndLeavesOutMissingFormFields) {
  // Only the token is set in the credentials, so the absent x: fields are left out rather than
  // sent empty. The file part's field name, file name and MIME type are fixed regardless of the
  // bytes passed in.
  Request request = api.uploadImageWithHeadImage(kit::Bytes{0xFF, 0xD8}, Object_QiNiu{.token = "up"});
  EXPECT_EQ(request.parameters, (Parameters{{"token", "up"}}));
  ASSERT_EQ(request.files.size(), 1u);
  EXPECT_EQ(
      request.files[0],
      (Object_UpFile{
          .uploadFile = kit::Bytes{0xFF, 0xD8}, .uploadName = "file", .fileName = "jpg", .mimeType = "image/jpeg"}));
}

TEST(ApiRequests, UploadWithoutAPictureIsAPlainForm) {
  // With no bytes and no credentials there is neither a file part nor any form field.
  Request request = api.uploadImageWithHeadImage(std::nullopt, std::nullopt);
  EXPECT_TRUE(request.files.empty());
  EXPECT_TRUE(request.parameters.empty());
}

TEST(ApiRequests, CaptchaTimeHasNoDecimals) {
  // 1700000000.6 rounds up to 1700000001, and the table's .4 rounds down, so the time is rounded
  // to the nearest second rather than truncated.
  EXPECT_EQ(api.getImageCodeWithStartFn(1700000000.0).address, "http://shop.test/captcha?_=1700000000");
  EXPECT_EQ(api.getImageCodeWithStartFn(1700000000.6).address, "http://shop.test/captcha?_=1700000001");
}

}  // namespace
}  // namespace shop
