#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/image/Image.h"
#include "platform/net/HttpClient.h"
#include "services/ApiRequests.h"
#include "services/NetCallbacks.h"
#include "services/Request.h"
#include "services/models/Object_QiNiu.h"
#include "services/models/Object_UpFile.h"

namespace shop {

// The one client of the shop's API and of the cloud storage's form upload. Operations are called on the main
// thread; their outcome arrives on the main loop through the callbacks.
class NetWorkHelper {
 public:
  explicit NetWorkHelper(std::shared_ptr<kit::HttpClient> networkManager);

  // The process's instance over libcurl and the shared cookie store, made on first use.
  static NetWorkHelper& shareInstance();

  const std::shared_ptr<kit::HttpClient>& networkManager() const { return networkManager_; }
  // Tests put in a client of their own (a shorter time-out, a loop on the manual clock). The application's
  // network-activity indicator follows the client.
  void setNetworkManager(std::shared_ptr<kit::HttpClient> networkManager);

  // The POST path: a form, or a multipart body when files are given.
  void responseWithParams(const Parameters& parameters, const std::string& pathUrl,
                          const std::vector<Object_UpFile>& arrayFile, NetCallbacks cb);
  // Sends one operation: the SMS-code refusal, the token, then its request path.
  void send(Request request, NetCallbacks cb);

  // Judges a reply by the envelope rules: the envelope after a success, an empty object after a judged failure,
  // none when the body is no usable envelope.
  static std::optional<kit::Json> parseResponse(const std::optional<kit::Bytes>& body,
                                                const NetCallbacks::SuccessFn& successFn,
                                                const NetCallbacks::FailureFn& failureFn);
  // Judges a cloud-storage upload reply by its dest_url; returns as parseResponse.
  static std::optional<kit::Json> parseQiNiuResponse(const std::optional<kit::Bytes>& body,
                                                     const NetCallbacks::SuccessFn& successFn,
                                                     const NetCallbacks::FailureFn& failureFn);
  // A text percent-escaped for an address: only what an address cannot hold is escaped.
  static std::string encodingString(const std::string& text);

  void signInWithAccountEmail(const MaybeText& loginName, const MaybeText& password, NetCallbacks cb);
  void registerWithLogin_name(const MaybeText& loginName, const MaybeText& pendingPhoneNumberToken,
                              const MaybeText& password, const MaybeText& passwordConfirmation,
                              const MaybeText& captcha, NetCallbacks cb);
  void modifyPasswordWithOldPass(const MaybeText& oldPass, const MaybeText& newPass, const MaybeText& newPassToo,
                                 NetCallbacks cb);
  void getAuthCodeForForgetPasswordWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                                    const MaybeText& isUnlock, NetCallbacks cb);
  void findPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                               const MaybeText& pendingPhoneNumberToken, const MaybeText& password,
                               const MaybeText& passwordConfirmation, NetCallbacks cb);
  void unlockPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                 const MaybeText& pendingPhoneNumberToken, NetCallbacks cb);
  void findPswWithemail(const MaybeText& email, const MaybeText& captcha, const MaybeText& isUnlock, NetCallbacks cb);
  void getAuthCodeWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha, NetCallbacks cb);
  void checkingMobileWithPhone_number(const MaybeText& phoneNumber, const MaybeText& pendingPhoneNumberToken,
                                      const MaybeText& currentPassword, NetCallbacks cb);
  void bindingMobileWithPhone_number(const MaybeText& phoneNumber, const MaybeText& pendingPhoneNumberToken,
                                     const MaybeText& currentPassword, NetCallbacks cb);
  void bindingEmailWithEmail(const MaybeText& email, const MaybeText& currentPassword, NetCallbacks cb);
  void getUserInfoWithStartFn(NetCallbacks cb);
  void modifyUserInfoWithNick_name(const MaybeText& nickName, const MaybeText& gender, const MaybeText& avatar,
                                   NetCallbacks cb);
  void uploadImageWithHeadImage(const std::shared_ptr<kit::Image>& headImage, const std::optional<Object_QiNiu>& qiNiu,
                                NetCallbacks cb);
  void getImageCodeWithStartFn(NetCallbacks cb);
  void getHomepageDataWithStartFn(NetCallbacks cb);
  void getGameListWithType(const MaybeText& type, const MaybeText& page, NetCallbacks cb);
  void searchGameWithQ(const MaybeText& q, const MaybeText& page, NetCallbacks cb);
  void getGameDetailWithGameId(const MaybeText& gameId, const MaybeText& verbose, NetCallbacks cb);
  void getCartDataWithStartFn(NetCallbacks cb);
  void addGoodsToCartWithGameIds(const MaybeText& gameId, NetCallbacks cb);
  void removeGoodsFromCartWithGameIds(const MaybeText& gameId, NetCallbacks cb);
  void createOrderFromCartWithGameids(const std::vector<std::string>& gameIds, NetCallbacks cb);
  void createOrderOneKeyWithGameId(const MaybeText& gameId, NetCallbacks cb);
  void getOrderDetailWithOrderUrl(const MaybeText& orderUrl, NetCallbacks cb);
  void useCouponWithItem_type(const MaybeText& itemType, const MaybeText& code, const MaybeText& orderId,
                              NetCallbacks cb);
  void deleteCouponWithOrder_id(const MaybeText& orderId, const MaybeText& orderLineItemId, const MaybeText& method,
                                NetCallbacks cb);
  void getThirdPaymentDataWithPaymentMethod(const MaybeText& paymentMethod, const MaybeText& orderId,
                                            const MaybeText& openID, NetCallbacks cb);
  void queryOrderWithOrder_id(const MaybeText& orderId, NetCallbacks cb);
  void getMyOrderListWithType(const MaybeText& type, const MaybeText& page, NetCallbacks cb);
  void cancleMyOrderListWithOrderID(const MaybeText& orderID, NetCallbacks cb);
  void getMyGamesWithStartFn(NetCallbacks cb);

 private:
  static ApiRequests requests();
  static std::optional<kit::Bytes> jpegOf(const std::shared_ptr<kit::Image>& image);

  // How a completed request is judged, after EndFn ran.
  using Finish = void (*)(const kit::HttpResponse& response, const NetCallbacks& cb);
  void sendHttp(kit::HttpRequest request, NetCallbacks cb, Finish finish);

  std::shared_ptr<kit::HttpClient> networkManager_;
};

}  // namespace shop
