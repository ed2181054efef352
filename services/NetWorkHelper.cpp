/*
 * Sends every server operation. Each public operation asks a fresh ApiRequests for its Request and
 * hands it to send. send refuses SMS-code requests during the cool-down and adds the session token
 * by the request's rule. It then routes POSTs through responseWithParams, as form or multipart,
 * and other verbs straight to sendHttp, calling startFn with the parameters first. sendHttp passes
 * the request to the shared kit::HttpClient. Its completion calls endFn, then the finish function
 * for the reply kind: ReplyJudge's envelope for forms, its upload check for multipart, raw bytes
 * for captchas. The one instance from shareInstance owns the client, and setNetworkManager swaps
 * it.
 */
#include "services/NetWorkHelper.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/UserDefaults.h"
#include "services/AppDelegateState.h"
#include "services/FormEncoder.h"
#include "services/LocalStoreKeys.h"
#include "services/ReplyJudge.h"

namespace shop {

namespace {
// Failure message for a multipart upload whose response did not succeed, given alongside the
// transport error.
constexpr char kUploadNetworkError[] = "网络错误，请检查网络情况";
// Failure message for a captcha request whose response did not succeed.
constexpr char kCaptchaError[] = "网络通信错误";
// Appended to the remaining seconds: a countdown of 42 gives "42" followed by this text.
constexpr char kCountdownRefusal[] = "S后才能再次获取验证码";
// Per-request timeout in seconds; the overall deadline and the reply size cap come from settings
// instead.
constexpr double kTimeoutSeconds = 15;

// Lets each failure path report without first checking for an empty callback.
void fail(const NetCallbacks::FailureFn& failureFn, const std::optional<std::string>& error,
          const std::optional<std::string>& message, const std::optional<kit::Json>& reply) {
  if (failureFn) failureFn(error, message, reply);
}

// Raw bytes as a JSON binary value for the reply argument; no body stays none.
std::optional<kit::Json> raw(const std::optional<kit::Bytes>& body) {
  if (!body) return std::nullopt;
  return kit::Json::binary(*body);
}

// Uses the client's error text when there is one; otherwise the status, so a 500 reply gives "HTTP
// status 500".
std::string transportError(const kit::HttpResponse& response) {
  return response.error.empty() ? "HTTP status " + std::to_string(response.status) : response.error;
}

kit::HttpRequest formRequest(const std::string& verb, const std::string& address, const Parameters& parameters) {
  // GET carries its parameters in the query, so address "a" with page=2 gives "a?page=2"; every
  // other verb sends them as a form body.
  if (verb == "GET") return kit::HttpRequest{.method = verb, .url = FormEncoder::withQuery(address, parameters)};
  std::string body = FormEncoder::encode(parameters);
  return kit::HttpRequest{.method = verb,
                          .url = address,
                          .contentType = "application/x-www-form-urlencoded",
                          .body = kit::Bytes(body.begin(), body.end())};
}

// Form fields become parts first, in FormEncoder::pairs order and unescaped, then one part per
// file; a file's missing name, type or bytes become empty.
kit::HttpRequest multipartRequest(const std::string& address, const Parameters& parameters,
                                  const std::vector<Object_UpFile>& files) {
  kit::HttpRequest request{.method = "POST", .url = address};
  for (const auto& [name, value] : FormEncoder::pairs(parameters)) {
    request.parts.push_back(kit::HttpPart{.name = name, .body = kit::Bytes(value.begin(), value.end())});
  }
  for (const auto& file : files) {
    request.parts.push_back(kit::HttpPart{.name = file.uploadName.value_or(""),
                                          .fileName = file.fileName.value_or(""),
                                          .contentType = file.mimeType.value_or(""),
                                          .body = file.uploadFile.value_or(kit::Bytes{})});
  }
  return request;
}

void addToken(Request& request) {
  // TokenRule::None never gets a token, and no request gets one when no user or no token is held.
  // WhenNonEmpty also skips an empty token, while any other rule adds it even when empty.
  if (request.token == Request::TokenRule::None) return;
  // The user is read at send time, so a sign-in or sign-out takes effect on the next request.
  std::optional<Object_User> user = AppDelegateState::current()->userLogin();
  if (!user || !user->token) return;
  if (request.token == Request::TokenRule::WhenNonEmpty && user->token->empty()) return;
  // insert_or_assign replaces any authenticity_token the builder already set.
  request.parameters.insert_or_assign("authenticity_token", *user->token);
}

// While the SMS-code cool-down runs, a code request is refused here and nothing is sent.
bool refusedDuringCountdown(const NetCallbacks& cb) {
  // The flag comes from the user defaults and the seconds from the delegate. The refusal reaches
  // failureFn with no error and no reply.
  if (!kit::UserDefaults::standard()->boolValue(local_store::kIsCountdown)) return false;
  fail(cb.failureFn, std::nullopt, std::to_string(AppDelegateState::current()->countdown()) + kCountdownRefusal,
       std::nullopt);
  return true;
}

void finishForm(const kit::HttpResponse& response, const NetCallbacks& cb) {
  NetWorkHelper::parseResponse(response.body, cb.successFn, cb.failureFn);
}

void finishUpload(const kit::HttpResponse& response, const NetCallbacks& cb) {
  // A transport success still passes through the upload check, which chooses between successFn and
  // failureFn.
  if (response.succeeded()) {
    NetWorkHelper::parseQiNiuResponse(response.body, cb.successFn, cb.failureFn);
    return;
  }
  // An error reply is never taken for a stored picture, whatever it carries.
  NetWorkHelper::parseQiNiuResponse(response.body, nullptr, cb.failureFn);
  // The transport error is always reported after the parse has had its chance to report, so
  // failureFn can run more than once for one reply.
  fail(cb.failureFn, transportError(response), kUploadNetworkError, raw(response.body));
}

void finishCaptcha(const kit::HttpResponse& response, const NetCallbacks& cb) {
  if (!response.succeeded()) {
    fail(cb.failureFn, std::nullopt, kCaptchaError, raw(response.body));
    return;
  }
  // An empty success still yields a binary value, so image is never none here, and the same bytes
  // go as both data and envelope.
  std::optional<kit::Json> image = raw(response.body.value_or(kit::Bytes{}));
  if (cb.successFn) cb.successFn(image, *image);
}

// The status bar's network-activity indicator, of whichever application runs then, shows while the client has
// requests running.
void showActivity(const std::shared_ptr<kit::HttpClient>& client) {
  if (!client) return;
  // With no application at the moment of a change, that change is ignored.
  client->setActivityObserver([](bool active) {
    if (auto application = kit::Application::shared()) application->setNetworkActivityIndicatorVisible(active);
  });
}

std::shared_ptr<kit::HttpClient> makeNetworkManager() {
  // Built on the shared cookie store that ICCookiesHelper archives and restores, and on the main
  // run loop.
  auto client = std::make_shared<kit::CurlHttpClient>(kit::CookieStore::shared(), kit::RunLoop::main());
  client->setTimeout(kTimeoutSeconds);
  // However its bytes trickle in, no reply holds a screen (and its HUD) longer than the settings allow.
  const kit::Settings& settings = kit::Settings::current();
  // Deadline and size cap are read once here; a later settings change reaches only a client built
  // anew and installed with setNetworkManager.
  client->setDeadline(static_cast<double>(settings.requestDeadlineSeconds));
  client->setMaxReplyBytes(static_cast<std::size_t>(settings.replyMaxBytes));
  return client;
}
}  // namespace

NetWorkHelper::NetWorkHelper(std::shared_ptr<kit::HttpClient> networkManager)
    : networkManager_(std::move(networkManager)) {
  // Every client used gets the activity observer, here and in setNetworkManager.
  showActivity(networkManager_);
}

NetWorkHelper& NetWorkHelper::shareInstance() {
  // Built on first call; all operations share this instance and its client.
  static NetWorkHelper instance(makeNetworkManager());
  return instance;
}

void NetWorkHelper::setNetworkManager(std::shared_ptr<kit::HttpClient> networkManager) {
  // The client must not be null when a send follows, since sendHttp calls it directly.
  networkManager_ = std::move(networkManager);
  showActivity(networkManager_);
}

void NetWorkHelper::responseWithParams(const Parameters& parameters, const std::string& pathUrl,
                                       const std::vector<Object_UpFile>& arrayFile, NetCallbacks cb) {
  // startFn runs before the request is built. With files the request goes multipart with the
  // upload check; otherwise it is a form POST judged as an envelope.
  if (cb.startFn) cb.startFn(parameters);
  if (arrayFile.empty()) {
    sendHttp(formRequest("POST", pathUrl, parameters), std::move(cb), finishForm);
  } else {
    sendHttp(multipartRequest(pathUrl, parameters, arrayFile), std::move(cb), finishUpload);
  }
}

void NetWorkHelper::send(Request request, NetCallbacks cb) {
  // Checked first, so a refused code request runs no callback but failureFn and sends nothing.
  if (request.smsCode && refusedDuringCountdown(cb)) return;
  // The token goes in before startFn runs, so the parameters startFn sees can hold the session
  // token: never log them.
  addToken(request);
  // Only the exact verb "POST" goes this way.
  if (request.verb == "POST") {
    responseWithParams(request.parameters, request.address, request.files, std::move(cb));
    return;
  }
  if (cb.startFn) cb.startFn(request.parameters);
  // Reply::Captcha counts only here, for verbs other than POST; POST replies are always judged as
  // envelopes or uploads.
  sendHttp(formRequest(request.verb, request.address, request.parameters), std::move(cb),
           request.reply == Request::Reply::Captcha ? finishCaptcha : finishForm);
}

void NetWorkHelper::sendHttp(kit::HttpRequest request, NetCallbacks cb, Finish finish) {
  // cb is moved into the completion, which keeps the callbacks alive until the client calls it.
  networkManager_->send(std::move(request), [cb = std::move(cb), finish](const kit::HttpResponse& response) {
    if (cb.endFn) cb.endFn(response.body);
    finish(response, cb);
  });
}

std::optional<kit::Json> NetWorkHelper::parseResponse(const std::optional<kit::Bytes>& body,
                                                      const NetCallbacks::SuccessFn& successFn,
                                                      const NetCallbacks::FailureFn& failureFn) {
  // finishForm's path; judging the envelope is left to ReplyJudge.
  return ReplyJudge::envelope(body, successFn, failureFn);
}

std::optional<kit::Json> NetWorkHelper::parseQiNiuResponse(const std::optional<kit::Bytes>& body,
                                                           const NetCallbacks::SuccessFn& successFn,
                                                           const NetCallbacks::FailureFn& failureFn) {
  // finishUpload's path; successFn may be null, as finishUpload passes it for error replies.
  return ReplyJudge::upload(body, successFn, failureFn);
}

std::string NetWorkHelper::encodingString(const std::string& text) {
  // Keeps reserved characters and escapes the rest: "a b/c?d" becomes "a%20b/c?d".
  return FormEncoder::escape(text, ":/?#[]@!$&'()*+,;=");
}

ApiRequests NetWorkHelper::requests() {
  const kit::Settings& settings = kit::Settings::current();
  // Read on every call, so each operation uses the settings of that moment.
  return ApiRequests(settings.apiBaseUrl, settings.cloudUploadUrl);
}

std::optional<kit::Bytes> NetWorkHelper::jpegOf(const std::shared_ptr<kit::Image>& image) {
  // Full quality. No image gives none, leaving ApiRequests to build the upload without a picture.
  return image ? image->encodeJpeg(1.0) : std::nullopt;
}

// The operations: each builds its request, then sends it.

void NetWorkHelper::signInWithAccountEmail(const MaybeText& loginName, const MaybeText& password, NetCallbacks cb) {
  send(requests().signInWithAccountEmail(loginName, password), std::move(cb));
}

void NetWorkHelper::registerWithLogin_name(const MaybeText& loginName, const MaybeText& pendingPhoneNumberToken,
                                           const MaybeText& password, const MaybeText& passwordConfirmation,
                                           const MaybeText& captcha, NetCallbacks cb) {
  send(requests().registerWithLogin_name(loginName, pendingPhoneNumberToken, password, passwordConfirmation, captcha),
       std::move(cb));
}

void NetWorkHelper::modifyPasswordWithOldPass(const MaybeText& oldPass, const MaybeText& newPass,
                                              const MaybeText& newPassToo, NetCallbacks cb) {
  send(requests().modifyPasswordWithOldPass(oldPass, newPass, newPassToo), std::move(cb));
}

void NetWorkHelper::getAuthCodeForForgetPasswordWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                                                 const MaybeText& isUnlock, NetCallbacks cb) {
  send(requests().getAuthCodeForForgetPasswordWithPhone_number(phoneNumber, captcha, isUnlock), std::move(cb));
}

void NetWorkHelper::findPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                            const MaybeText& pendingPhoneNumberToken, const MaybeText& password,
                                            const MaybeText& passwordConfirmation, NetCallbacks cb) {
  send(
      requests().findPswWithphone_number(phoneNumber, captcha, pendingPhoneNumberToken, password, passwordConfirmation),
      std::move(cb));
}

void NetWorkHelper::unlockPswWithphone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                              const MaybeText& pendingPhoneNumberToken, NetCallbacks cb) {
  send(requests().unlockPswWithphone_number(phoneNumber, captcha, pendingPhoneNumberToken), std::move(cb));
}

void NetWorkHelper::findPswWithemail(const MaybeText& email, const MaybeText& captcha, const MaybeText& isUnlock,
                                     NetCallbacks cb) {
  send(requests().findPswWithemail(email, captcha, isUnlock), std::move(cb));
}

void NetWorkHelper::getAuthCodeWithPhone_number(const MaybeText& phoneNumber, const MaybeText& captcha,
                                                NetCallbacks cb) {
  send(requests().getAuthCodeWithPhone_number(phoneNumber, captcha), std::move(cb));
}

void NetWorkHelper::checkingMobileWithPhone_number(const MaybeText& phoneNumber,
                                                   const MaybeText& pendingPhoneNumberToken,
                                                   const MaybeText& currentPassword, NetCallbacks cb) {
  send(requests().checkingMobileWithPhone_number(phoneNumber, pendingPhoneNumberToken, currentPassword), std::move(cb));
}

void NetWorkHelper::bindingMobileWithPhone_number(const MaybeText& phoneNumber,
                                                  const MaybeText& pendingPhoneNumberToken,
                                                  const MaybeText& currentPassword, NetCallbacks cb) {
  send(requests().bindingMobileWithPhone_number(phoneNumber, pendingPhoneNumberToken, currentPassword), std::move(cb));
}

void NetWorkHelper::bindingEmailWithEmail(const MaybeText& email, const MaybeText& currentPassword, NetCallbacks cb) {
  send(requests().bindingEmailWithEmail(email, currentPassword), std::move(cb));
}

void NetWorkHelper::getUserInfoWithStartFn(NetCallbacks cb) {
  send(requests().getUserInfoWithStartFn(), std::move(cb));
}

void NetWorkHelper::modifyUserInfoWithNick_name(const MaybeText& nickName, const MaybeText& gender,
                                                const MaybeText& avatar, NetCallbacks cb) {
  send(requests().modifyUserInfoWithNick_name(nickName, gender, avatar), std::move(cb));
}

void NetWorkHelper::uploadImageWithHeadImage(const std::shared_ptr<kit::Image>& headImage,
                                             const std::optional<Object_QiNiu>& qiNiu, NetCallbacks cb) {
  // The picture is encoded here, before the request is built.
  send(requests().uploadImageWithHeadImage(jpegOf(headImage), qiNiu), std::move(cb));
}

void NetWorkHelper::getImageCodeWithStartFn(NetCallbacks cb) {
  // The current Unix time is read here and passed to the builder.
  send(requests().getImageCodeWithStartFn(kit::Clock::current()->unixTime()), std::move(cb));
}

void NetWorkHelper::getHomepageDataWithStartFn(NetCallbacks cb) {
  send(requests().getHomepageDataWithStartFn(), std::move(cb));
}

void NetWorkHelper::getGameListWithType(const MaybeText& type, const MaybeText& page, NetCallbacks cb) {
  send(requests().getGameListWithType(type, page), std::move(cb));
}

void NetWorkHelper::searchGameWithQ(const MaybeText& q, const MaybeText& page, NetCallbacks cb) {
  send(requests().searchGameWithQ(q, page), std::move(cb));
}

void NetWorkHelper::getGameDetailWithGameId(const MaybeText& gameId, const MaybeText& verbose, NetCallbacks cb) {
  send(requests().getGameDetailWithGameId(gameId, verbose), std::move(cb));
}

void NetWorkHelper::getCartDataWithStartFn(NetCallbacks cb) {
  send(requests().getCartDataWithStartFn(), std::move(cb));
}

void NetWorkHelper::addGoodsToCartWithGameIds(const MaybeText& gameId, NetCallbacks cb) {
  send(requests().addGoodsToCartWithGameIds(gameId), std::move(cb));
}

void NetWorkHelper::removeGoodsFromCartWithGameIds(const MaybeText& gameId, NetCallbacks cb) {
  send(requests().removeGoodsFromCartWithGameIds(gameId), std::move(cb));
}

void NetWorkHelper::createOrderFromCartWithGameids(const std::vector<std::string>& gameIds, NetCallbacks cb) {
  send(requests().createOrderFromCartWithGameids(gameIds), std::move(cb));
}

void NetWorkHelper::createOrderOneKeyWithGameId(const MaybeText& gameId, NetCallbacks cb) {
  send(requests().createOrderOneKeyWithGameId(gameId), std::move(cb));
}

void NetWorkHelper::getOrderDetailWithOrderUrl(const MaybeText& orderUrl, NetCallbacks cb) {
  send(requests().getOrderDetailWithOrderUrl(orderUrl), std::move(cb));
}

void NetWorkHelper::useCouponWithItem_type(const MaybeText& itemType, const MaybeText& code, const MaybeText& orderId,
                                           NetCallbacks cb) {
  send(requests().useCouponWithItem_type(itemType, code, orderId), std::move(cb));
}

void NetWorkHelper::deleteCouponWithOrder_id(const MaybeText& orderId, const MaybeText& orderLineItemId,
                                             const MaybeText& method, NetCallbacks cb) {
  send(requests().deleteCouponWithOrder_id(orderId, orderLineItemId, method), std::move(cb));
}

void NetWorkHelper::getThirdPaymentDataWithPaymentMethod(const MaybeText& paymentMethod, const MaybeText& orderId,
                                                         const MaybeText& openID, NetCallbacks cb) {
  send(requests().getThirdPaymentDataWithPaymentMethod(paymentMethod, orderId, openID), std::move(cb));
}

void NetWorkHelper::queryOrderWithOrder_id(const MaybeText& orderId, NetCallbacks cb) {
  send(requests().queryOrderWithOrder_id(orderId), std::move(cb));
}

void NetWorkHelper::getMyOrderListWithType(const MaybeText& type, const MaybeText& page, NetCallbacks cb) {
  send(requests().getMyOrderListWithType(type, page), std::move(cb));
}

void NetWorkHelper::cancleMyOrderListWithOrderID(const MaybeText& orderID, NetCallbacks cb) {
  send(requests().cancleMyOrderListWithOrderID(orderID), std::move(cb));
}

// A new operation follows the same pattern: an ApiRequests builder plus a forwarding method here.
void NetWorkHelper::getMyGamesWithStartFn(NetCallbacks cb) {
  send(requests().getMyGamesWithStartFn(), std::move(cb));
}
}  // namespace shop
