/*
 * Builds the Request for each call the app makes to the shop API, without sending it. Each method
 * picks a verb and an address, which address makes from apiBaseUrl_ and a path whose %@ marks are
 * filled in order. It adds form parameters, with absent values dropped by form, and a token rule.
 * A few requests also flag an SMS code request, a captcha reply or attached files. Only the avatar
 * upload goes to cloudUploadUrl_ instead of the API base.
 */
#include "services/ApiRequests.h"

#include <array>
#include <cstdio>
#include <utility>

#include "services/TTIFormatValidate.h"

namespace shop {

namespace {
using Token = Request::TokenRule;

// Absent values are left out.
Parameters form(std::initializer_list<std::pair<const char*, MaybeText>> fields) {
  Parameters parameters;
  for (const auto& [key, value] : fields) {
    if (value) parameters.emplace(key, *value);
  }
  return parameters;
}

// Every request here is assembled through make, and the token rule defaults to None.
Request make(const char* verb, std::string address, Parameters parameters, Token token = Token::None) {
  return Request{.verb = verb, .address = std::move(address), .parameters = std::move(parameters), .token = token};
}

Request smsCodeRequest(std::string address, const MaybeText& phoneNumber, const MaybeText& captcha) {
  // The captcha is always sent, as an empty string when absent, while an absent phone number is
  // left out.
  Request request = make("POST", std::move(address),
                         form({{"phone_number", phoneNumber}, {"captcha", captcha.value_or("")}}), Token::WhenNonEmpty);
  request.smsCode = true;
  return request;
}

std::string recoveryMode(const MaybeText& isUnlock) {
  // Only "0" picks password recovery; any other value, absent included, picks unlock, so "1" turns
  // /%@/token.json into /unlock/token.json.
  return isUnlock == "0" ? "password" : "unlock";
}
}  // namespace

ApiRequests::ApiRequests(std::string apiBaseUrl, std::string cloudUploadUrl)
    : apiBaseUrl_(std::move(apiBaseUrl)), cloudUploadUrl_(std::move(cloudUploadUrl)) {}

// Copies the path after apiBaseUrl_, replacing each %@ with the next fill:
// /orders/%@/line_items/%@.json with 12 and 5 gives /orders/12/line_items/5.json. An absent fill
// becomes empty, a %@ left when the fills run out stays as it is, and extra fills are ignored.
std::string ApiRequests::address(std::string_view path, std::initializer_list<MaybeText> fills) const {
  std::string result = apiBaseUrl_;
  auto fill = fills.begin();
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path.substr(i, 2) == "%@" && fill != fills.end()) {
      result += fill->value_or("");
      ++fill;
      // Skips the @ of the mark just replaced.
      ++i;
    } else {
      result += path[i];
    }
  }
  return result;
}

Request ApiRequests::signInWithAccountEmail(const MaybeText& loginName, const MaybeText& password) const {
  // The field names are the ones SignInRoutes::signIn reads.
  return make("POST", address("/sign_in.json"),
              form({{"account[login_name]", loginName}, {"account[password]", password}}));
}

Request ApiRequests::registerWithLogin_name(const MaybeText& loginName, const MaybeText& pendingPhoneNumberToken,
                                            const MaybeText& password, const MaybeText& passwordConfirmation,
                                            const MaybeText& captcha) const {
  Parameters parameters = form({{"account[captcha]", captcha},
                                {"account[password]", password},
                                {"account[password_confirmation]", passwordConfirmation}});
  // A login that passes the e-mail check goes as account[email], which the server's signUp takes
  // as the e-mail path; any other login goes as a phone number with its SMS code.
  if (TTIFormatValidate::isValidateEmail(loginName.value_or(""))) {
    // merge adds the branch's fields to the captcha and password fields.
    parameters.merge(form({{"account[email]", loginName}}));
  } else {
    parameters.merge(
        form({{"account[phone_number]", loginName}, {"account[pending_phone_number_token]", pendingPhoneNumberToken}}));
  }
  return make("POST", address("/sign_up.json"), std::move(parameters));
}

Request ApiRequests::modifyPasswordWithOldPass(const MaybeText& oldPass, const MaybeText& newPass,
                                               const MaybeText& newPassToo) const {
  // Needs the current password as well as the new one and its confirmation.
  return make("PUT", address("/setting/password.json"),
              form({{"account[current_password]", oldPass},
                    {"account[password]", newPass},
                    {"account[password_confirmation]", newPassToo}}),
              Token::WhenSignedIn);
}

Request ApiRequests::getAuthCodeForForgetPasswordWithPhone_number(const MaybeText& phoneNumber,
                                                                  const MaybeText& captcha,
                                                                  const MaybeText& isUnlock) const {
  // The recovery SMS code is asked from /password/token.json or /unlock/token.json, as
  // recoveryMode picks.
  return smsCodeRequest(address("/%@/token.json", {recoveryMode(isUnlock)}), phoneNumber, captcha);
}

Request ApiRequests::findPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                             const MaybeText& pendingPhoneNumberToken, const MaybeText& password,
                                             const MaybeText& passwordConfirmation) const {
  // The SMS code travels as account[pending_phone_number_token], the same field the phone sign-up
  // uses.
  return make("POST", address("/password.json"),
              form({{"account[phone_number]", phoneNumber},
                    {"account[captcha]", captcha},
                    {"account[pending_phone_number_token]", pendingPhoneNumberToken},
                    {"account[password]", password},
                    {"account[password_confirmation]", passwordConfirmation}}));
}

Request ApiRequests::unlockPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                               const MaybeText& pendingPhoneNumberToken) const {
  return make("POST", address("/unlock.json"),
              form({{"account[phone_number]", phoneNumber},
                    {"account[captcha]", captcha},
                    {"account[pending_phone_number_token]", pendingPhoneNumberToken}}));
}

Request ApiRequests::findPswWithemail(const MaybeText& email, const MaybeText& captcha,
                                      const MaybeText& isUnlock) const {
  // By e-mail there is no code: the request goes to /password.json or /unlock.json with the
  // address and captcha.
  return make("POST", address("/%@.json", {recoveryMode(isUnlock)}),
              form({{"account[email]", email}, {"account[captcha]", captcha}}));
}

Request ApiRequests::getAuthCodeWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha) const {
  // This path is SignUpRoutes::phoneNumberToken, which skips the taken-number check for a
  // signed-in caller.
  return smsCodeRequest(address("/phone_number_tokens.json"), phoneNumber, captcha);
}

Request ApiRequests::checkingMobileWithPhone_number(const MaybeText& phoneNumber,
                                                    const MaybeText& pendingPhoneNumberToken,
                                                    const MaybeText& currentPassword) const {
  return make("POST", address("/setting/check_phone_number.json"),
              form({{"account[phone_number]", phoneNumber},
                    {"account[pending_phone_number_token]", pendingPhoneNumberToken},
                    {"account[current_password]", currentPassword}}),
              Token::WhenSignedIn);
}

Request ApiRequests::bindingMobileWithPhone_number(const MaybeText& phoneNumber,
                                                   const MaybeText& pendingPhoneNumberToken,
                                                   const MaybeText& currentPassword) const {
  // Reuses the check request's fields and token rule, changing only the verb and address.
  Request request = checkingMobileWithPhone_number(phoneNumber, pendingPhoneNumberToken, currentPassword);
  request.verb = "PUT";
  request.address = address("/setting/phone_number.json");
  return request;
}

Request ApiRequests::bindingEmailWithEmail(const MaybeText& email, const MaybeText& currentPassword) const {
  return make("PUT", address("/setting/email.json"),
              form({{"account[email]", email}, {"account[current_password]", currentPassword}}), Token::WhenSignedIn);
}

Request ApiRequests::getUserInfoWithStartFn() const {
  // Sends no parameters and no token rule.
  return make("GET", address("/setting/info.json"), {});
}

Request ApiRequests::modifyUserInfoWithNick_name(const MaybeText& nickName, const MaybeText& gender,
                                                 const MaybeText& avatar) const {
  return make("PUT", address("/setting/info.json"),
              form({{"account[nick_name]", nickName}, {"account[gender]", gender}, {"account[avatar]", avatar}}),
              Token::WhenSignedIn);
}

Request ApiRequests::uploadImageWithHeadImage(const std::optional<kit::Bytes>& jpeg,
                                              const std::optional<Object_QiNiu>& qiNiu) const {
  Request request = make("POST", cloudUploadUrl_, {});
  if (qiNiu) {
    // keyMap pairs each form key with a member of Object_QiNiu; only members that hold a value are
    // sent.
    for (const auto& [key, field] : Object_QiNiu::keyMap) {
      if (const MaybeText& value = (*qiNiu).*field) request.parameters.emplace(std::string(key), *value);
    }
  }
  if (jpeg) {
    // The picture goes as a part named file, with file name jpg and type image/jpeg.
    request.files.push_back(
        Object_UpFile{.uploadFile = *jpeg, .uploadName = "file", .fileName = "jpg", .mimeType = "image/jpeg"});
  }
  return request;
}

Request ApiRequests::getImageCodeWithStartFn(double now) const {
  std::array<char, 40> seconds{};
  // %.f prints the time rounded with no decimals, e.g. 12.6 becomes 13, so calls in different
  // seconds get different addresses.
  std::snprintf(seconds.data(), seconds.size(), "%.f", now);
  Request request = make("GET", address("/captcha?_=%@", {std::string(seconds.data())}), {});
  request.reply = Request::Reply::Captcha;
  return request;
}

Request ApiRequests::getHomepageDataWithStartFn() const {
  return make("GET", address("/store.json"), {});
}

Request ApiRequests::getGameListWithType(const MaybeText& type, const MaybeText& page) const {
  return make("GET", address("/products.json"), form({{"type", type}, {"page", page}}));
}

Request ApiRequests::searchGameWithQ(const MaybeText& q, const MaybeText& page) const {
  return make("GET", address("/store/search.json"), form({{"q", q}, {"page", page}}));
}

Request ApiRequests::getGameDetailWithGameId(const MaybeText& gameId, const MaybeText& verbose) const {
  // The id is part of the path, so an absent id leaves /products/.json.
  return make("GET", address("/products/%@.json", {gameId}), form({{"verbose", verbose}}));
}

Request ApiRequests::getCartDataWithStartFn() const {
  return make("GET", address("/cart.json"), {});
}

Request ApiRequests::addGoodsToCartWithGameIds(const MaybeText& gameId) const {
  // Adding uses GET with no token rule, unlike removing, which posts game_ids with WhenSignedIn.
  return make("GET", address("/cart/add.json"), form({{"game_id", gameId}}));
}

Request ApiRequests::removeGoodsFromCartWithGameIds(const MaybeText& gameId) const {
  return make("POST", address("/cart/remove.json"), form({{"game_ids", gameId}}), Token::WhenSignedIn);
}

Request ApiRequests::createOrderFromCartWithGameids(const std::vector<std::string>& gameIds) const {
  // All ids go under the one key game_ids.
  return make("POST", address("/cart/submit.json"), Parameters{{"game_ids", gameIds}}, Token::WhenSignedIn);
}

Request ApiRequests::createOrderOneKeyWithGameId(const MaybeText& gameId) const {
  return make("POST", address("/orders.json"), form({{"game_id", gameId}}), Token::WhenSignedIn);
}

Request ApiRequests::getOrderDetailWithOrderUrl(const MaybeText& orderUrl) const {
  // orderUrl is taken as a path and placed straight after apiBaseUrl_ with .json appended, so
  // /orders/12 becomes /orders/12.json.
  return make("GET", address("%@.json", {orderUrl}), form({{"from", "ios"}}));
}

Request ApiRequests::useCouponWithItem_type(const MaybeText& itemType, const MaybeText& code,
                                            const MaybeText& orderId) const {
  return make("POST", address("/orders/%@/line_items.json", {orderId}), form({{"item_type", itemType}, {"code", code}}),
              Token::WhenSignedIn);
}

Request ApiRequests::deleteCouponWithOrder_id(const MaybeText& orderId, const MaybeText& orderLineItemId,
                                              const MaybeText& method) const {
  // The method to apply travels as the _method field of a POST.
  return make("POST", address("/orders/%@/line_items/%@.json", {orderId, orderLineItemId}), form({{"_method", method}}),
              Token::WhenSignedIn);
}

Request ApiRequests::getThirdPaymentDataWithPaymentMethod(const MaybeText& paymentMethod, const MaybeText& orderId,
                                                          const MaybeText& openID) const {
  // from is always ios; an absent openID is left out.
  return make("POST", address("/orders/pay.json"),
              form({{"from", "ios"}, {"payment_method", paymentMethod}, {"order_id", orderId}, {"openID", openID}}),
              Token::WhenSignedIn);
}

Request ApiRequests::queryOrderWithOrder_id(const MaybeText& orderId) const {
  // Completion is queried by GET with no parameters and no token rule.
  return make("GET", address("/orders/%@/complete.json", {orderId}), {});
}

Request ApiRequests::getMyOrderListWithType(const MaybeText& type, const MaybeText& page) const {
  return make("GET", address("/orders.json"), form({{"type", type}, {"page", page}}));
}

Request ApiRequests::cancleMyOrderListWithOrderID(const MaybeText& orderID) const {
  // Cancelling sends no fields; the order id is only in the path.
  return make("POST", address("/orders/%@/cancel.json", {orderID}), {}, Token::WhenSignedIn);
}

Request ApiRequests::getMyGamesWithStartFn() const {
  // No token rule, like the info and cart reads.
  return make("GET", address("/home/games.json"), {});
}

}  // namespace shop
