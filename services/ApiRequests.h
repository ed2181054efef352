/*
 * Declares one builder per server operation. Each takes the operation's inputs, mostly as
 * MaybeText, and returns a Request that NetWorkHelper::send then completes with the token and
 * sends. An instance holds only its two base addresses and its builders are const, so it carries
 * no state from one call to the next. NetWorkHelper::requests makes a new one from
 * kit::Settings::current() for every operation, so a settings change reaches the next request.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "services/Request.h"
#include "services/models/Object_QiNiu.h"

namespace shop {

// Every server operation as the request it sends: verb, complete address, parameters and token rule.
// Nothing here reads the signed-in user or sends anything; NetWorkHelper does that.
class ApiRequests {
 public:
  // Both addresses are taken by value and kept as given; NetWorkHelper::requests passes
  // settings.apiBaseUrl and settings.cloudUploadUrl.
  ApiRequests(std::string apiBaseUrl, std::string cloudUploadUrl);

  Request signInWithAccountEmail(const MaybeText& loginName, const MaybeText& password) const;
  Request registerWithLogin_name(const MaybeText& loginName, const MaybeText& pendingPhoneNumberToken,
                                 const MaybeText& password, const MaybeText& passwordConfirmation,
                                 const MaybeText& captcha) const;
  Request modifyPasswordWithOldPass(const MaybeText& oldPass, const MaybeText& newPass,
                                    const MaybeText& newPassToo) const;
  Request getAuthCodeForForgetPasswordWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                                       const MaybeText& isUnlock) const;
  Request findPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                  const MaybeText& pendingPhoneNumberToken, const MaybeText& password,
                                  const MaybeText& passwordConfirmation) const;
  Request unlockPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                    const MaybeText& pendingPhoneNumberToken) const;
  Request findPswWithemail(const MaybeText& email, const MaybeText& captcha, const MaybeText& isUnlock) const;
  Request getAuthCodeWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha) const;
  Request checkingMobileWithPhone_number(const MaybeText& phoneNumber, const MaybeText& pendingPhoneNumberToken,
                                         const MaybeText& currentPassword) const;
  Request bindingMobileWithPhone_number(const MaybeText& phoneNumber, const MaybeText& pendingPhoneNumberToken,
                                        const MaybeText& currentPassword) const;
  Request bindingEmailWithEmail(const MaybeText& email, const MaybeText& currentPassword) const;
  // The builder itself takes nothing; its name matches the NetWorkHelper operation that forwards
  // to it and carries the callbacks.
  Request getUserInfoWithStartFn() const;
  Request modifyUserInfoWithNick_name(const MaybeText& nickName, const MaybeText& gender,
                                      const MaybeText& avatar) const;
  // jpeg: the picture already encoded; without one the upload is a plain form POST.
  Request uploadImageWithHeadImage(const std::optional<kit::Bytes>& jpeg,
                                   const std::optional<Object_QiNiu>& qiNiu) const;
  // now: Unix time in seconds.
  Request getImageCodeWithStartFn(double now) const;
  Request getHomepageDataWithStartFn() const;
  Request getGameListWithType(const MaybeText& type, const MaybeText& page) const;
  Request searchGameWithQ(const MaybeText& q, const MaybeText& page) const;
  Request getGameDetailWithGameId(const MaybeText& gameId, const MaybeText& verbose) const;
  Request getCartDataWithStartFn() const;
  Request addGoodsToCartWithGameIds(const MaybeText& gameId) const;
  Request removeGoodsFromCartWithGameIds(const MaybeText& gameId) const;
  // The only builder that takes a list: the ids arrive as plain strings rather than MaybeText.
  Request createOrderFromCartWithGameids(const std::vector<std::string>& gameIds) const;
  Request createOrderOneKeyWithGameId(const MaybeText& gameId) const;
  // orderUrl: an order's path, to which ".json" is added.
  Request getOrderDetailWithOrderUrl(const MaybeText& orderUrl) const;
  Request useCouponWithItem_type(const MaybeText& itemType, const MaybeText& code, const MaybeText& orderId) const;
  Request deleteCouponWithOrder_id(const MaybeText& orderId, const MaybeText& orderLineItemId,
                                   const MaybeText& method) const;
  Request getThirdPaymentDataWithPaymentMethod(const MaybeText& paymentMethod, const MaybeText& orderId,
                                               const MaybeText& openID) const;
  Request queryOrderWithOrder_id(const MaybeText& orderId) const;
  Request getMyOrderListWithType(const MaybeText& type, const MaybeText& page) const;
  Request cancleMyOrderListWithOrderID(const MaybeText& orderID) const;
  // A new operation needs a builder here and a forwarding method in NetWorkHelper, which is where
  // the callbacks are attached.
  Request getMyGamesWithStartFn() const;

 private:
  // Shared by the builders to make a complete address from a path and optional fill values; with
  // no fills the list is empty.
  std::string address(std::string_view path, std::initializer_list<MaybeText> fills = {}) const;

  // The base the API addresses are formed from; only the constructor sets it.
  std::string apiBaseUrl_;
  // The constructor's second argument, settings.cloudUploadUrl as NetWorkHelper passes it, kept
  // apart from the API base.
  std::string cloudUploadUrl_;
};

}  // namespace shop
