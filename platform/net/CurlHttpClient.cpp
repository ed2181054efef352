#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/net/CurlGlobal.h"
#include "platform/net/RedirectRule.h"

namespace kit {

// Named: the client's Impl holds an Activity and Transfers, and GCC warns of a class that holds a type of an
// anonymous namespace outside the main file, as in a unity batch.
namespace curl_http_client {
using SteadyClock = std::chrono::steady_clock;
constexpr long kMaxRedirects = 20;
constexpr std::size_t kIdleHandles = 8;

// Shared with completions still queued on the loop, which may run after the client is gone.
struct Activity {
  std::atomic<int> count{0};
  HttpClient::ActivityObserver observer;

  void tell(bool active) const {
    if (auto current = observer) current(active);
  }
};

double secondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The completion belongs to the transfer's deadline timer, which the loop holds: when the loop goes first, the
// completion goes with it, and a client that only its own completion kept alive goes too.
struct Promise {
  HttpClient::Completion completion;
};

struct Transfer {
  HttpRequest request;
  std::weak_ptr<Promise> promise;
  RunLoop::PendingWork pending;
  CURL* easy = nullptr;  // borrowed from the client's handles
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  Bytes body;
  bool tooLarge = false;
  bool timedOut = false;
  bool overdue = false;
  std::string refusedRedirect;
  double silenceLimit = 0;
  std::size_t maxBytes = 0;
  SteadyClock::time_point lastActivity = SteadyClock::now();
  // Held weakly: the loop owns its timers, and the deadline timer owns the completion.
  std::weak_ptr<Timer> silenceTimer;
  std::weak_ptr<Timer> deadlineTimer;
  curl_off_t moved = 0;
  char error[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    for (const auto& timer : {silenceTimer.lock(), deadlineTimer.lock()}) {
      if (timer) timer->invalidate();
    }
    curl_mime_free(mime);
    curl_slist_free_all(headers);
  }

  void touch() { lastActivity = SteadyClock::now(); }
  double silentFor() const { return secondsSince(lastActivity); }

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    transfer.touch();
    if (transfer.body.size() + length > transfer.maxBytes) {
      transfer.tooLarge = true;
      return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.insert(transfer.body.end(), data, data + length);
    return length;
  }

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::string_view line(data, size * count);
    transfer.touch();
    // A status line starts a new response (after a redirect or an interim reply): only the last one's body counts.
    if (line.starts_with("HTTP/")) transfer.body.clear();
    if (startsWithNoCase(line, "location:") && !transfer.allowsRedirect(trimmed(line.substr(9)))) return 0;
    return line.size();
  }

  // libcurl follows a redirect by itself once the headers are in: the hop is checked on its Location line.
  bool allowsRedirect(std::string_view location) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 300 || status >= 400 || location.empty()) return true;
    char* from = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &from);
    auto refusal = RedirectRule::refusal(from ? from : request.url, std::string(location), request.method != "GET");
    if (refusal) refusedRedirect = std::move(*refusal);
    return !refusal;
  }

  // Bytes moving either way keep a transfer alive: a slow upload is not cut.
  static int onProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (received + sent != transfer.moved) {
      transfer.moved = received + sent;
      transfer.touch();
    }
    return 0;
  }
};

std::string errorText(const Transfer& transfer, CURLcode result) {
  if (transfer.timedOut) return "timed out: nothing received";
  if (transfer.overdue) return "timed out: took too long";
  if (!transfer.refusedRedirect.empty()) return transfer.refusedRedirect;
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) return "reply too large";
  std::string text = curl_easy_strerror(result);
  if (transfer.error[0] != '\0') text += std::string(": ") + transfer.error;
  return text;
}

std::vector<std::pair<std::string, std::string>> replyHeaders(CURL* easy) {
  std::vector<std::pair<std::string, std::string>> headers;
  for (curl_header* header = nullptr; (header = curl_easy_nextheader(easy, CURLH_HEADER, -1, header));) {
    headers.emplace_back(header->name, header->value);
  }
  return headers;
}

curl_slist* requestHeaders(const HttpRequest& request) {
  curl_slist* list = curl_slist_append(nullptr, "Expect:");  // send the body at once, without asking first
  if (request.parts.empty() && !request.contentType.empty()) {
    list = curl_slist_append(list, ("Content-Type: " + request.contentType).c_str());
  }
  for (const auto& [name, value] : request.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
  return list;
}

curl_mime* multipartBody(CURL* easy, const std::vector<HttpPart>& parts) {
  curl_mime* mime = curl_mime_init(easy);
  for (const auto& part : parts) {
    curl_mimepart* field = curl_mime_addpart(mime);
    curl_mime_name(field, part.name.c_str());
    curl_mime_data(field, reinterpret_cast<const char*>(part.body.data()), part.body.size());
    if (!part.fileName.empty()) curl_mime_filename(field, part.fileName.c_str());
    if (!part.contentType.empty()) curl_mime_type(field, part.contentType.c_str());
  }
  return mime;
}

void setMethodAndBody(Transfer& transfer) {
  const HttpRequest& request = transfer.request;
  CURL* easy = transfer.easy;
  if (request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (!request.parts.empty()) {
    transfer.mime = multipartBody(easy, request.parts);
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
  } else {
    static const char kEmpty[] = "";
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                     request.body.empty() ? kEmpty : reinterpret_cast<const char*>(request.body.data()));
  }
  if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}
}  // namespace curl_http_client
using namespace curl_http_client;

// Everything runs on the loop's thread: libcurl tells through its socket and timer callbacks which sockets to
// watch and when to look again, and the loop's poll() waits on them beside its own posts and timers.
struct CurlHttpClient::Impl : std::enable_shared_from_this<Impl> {
  std::shared_ptr<CookieStore> cookies;
  std::weak_ptr<RunLoop> loop;
  std::shared_ptr<Activity> activity = std::make_shared<Activity>();
  double silenceLimit = 15.0;
  double deadline = CurlHttpClient::kDefaultDeadline;
  std::size_t maxReplyBytes = CurlHttpClient::kDefaultMaxReplyBytes;
  CURLM* multi = nullptr;
  std::shared_ptr<Timer> curlTimer;
  std::map<curl_socket_t, std::shared_ptr<SocketWatch>> sockets;
  // Finished handles are kept for the next requests: making a fresh one each time costs more than the rest of
  // the client's work on a loopback round trip.
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<CURL*> idle;

  Impl(std::shared_ptr<CookieStore> store, const std::shared_ptr<RunLoop>& ownLoop)
      : cookies(std::move(store)), loop(ownLoop) {
    ensureCurlGlobal();
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  }

  // When the loop went first, its timers and watches went with it, and may be what is destroying this client:
  // they are not touched then.
  ~Impl() {
    const bool loopAlive = !loop.expired();
    for (auto& [easy, transfer] : running) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    running.clear();
    for (CURL* easy : idle) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    if (!loopAlive) return;
    if (curlTimer) curlTimer->invalidate();
    for (auto& [socket, watch] : sockets) watch->cancel();
  }

  static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto& impl = *static_cast<Impl*>(self);
    auto found = impl.sockets.find(socket);
    if (what == CURL_POLL_REMOVE) {
      if (found != impl.sockets.end()) {
        found->second->cancel();
        impl.sockets.erase(found);
      }
      return 0;
    }
    const bool read = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool write = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (found != impl.sockets.end()) {
      found->second->setInterest(read, write);
      return 0;
    }
    auto target = impl.loop.lock();
    if (!target) return -1;
    impl.sockets.emplace(
        socket,
        target->watch(socket, read, write, [weak = impl.weak_from_this(), socket](bool in, bool out, bool failed) {
          const int flags = (in ? CURL_CSELECT_IN : 0) | (out ? CURL_CSELECT_OUT : 0) | (failed ? CURL_CSELECT_ERR : 0);
          if (auto impl = weak.lock()) impl->drive(socket, flags);
        }));
    return 0;
  }

  // libcurl's own time-outs and retries run on real time, like its sockets.
  static int onTimer(CURLM*, long milliseconds, void* self) {
    auto& impl = *static_cast<Impl*>(self);
    if (impl.curlTimer) impl.curlTimer->invalidate();
    impl.curlTimer = nullptr;
    if (milliseconds < 0) return 0;
    auto target = impl.loop.lock();
    if (!target) return -1;
    impl.curlTimer = target->afterRealTime(static_cast<double>(milliseconds) / 1000, [weak = impl.weak_from_this()] {
      if (auto impl = weak.lock()) impl->drive(CURL_SOCKET_TIMEOUT, 0);
    });
    return 0;
  }

  void drive(curl_socket_t socket, int flags) {
    auto keep = shared_from_this();  // a completion is only posted, but a finished transfer's parts go here
    int stillRunning = 0;
    curl_multi_socket_action(multi, socket, flags, &stillRunning);
    finishDone();
  }

  void start(HttpRequest request, Completion completion) {
    auto target = loop.lock();
    if (!target) return;
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->pending = target->expectPost();
    transfer->easy = takeHandle();
    transfer->maxBytes = maxReplyBytes;
    auto promise = std::make_shared<Promise>(Promise{std::move(completion)});
    transfer->promise = promise;
    announceStart();
    if (!transfer->easy) {
      deliver(*transfer, HttpResponse{.error = "could not start the request"});
      return;
    }
    configure(*transfer);
    CURL* easy = transfer->easy;
    armTimers(*target, *transfer, std::move(promise));
    running.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
    drive(CURL_SOCKET_TIMEOUT, 0);
  }

  // The silence time-out counts from the last byte that moved either way; the deadline from the start, so a
  // reply that drips a byte now and then cannot hold a screen for ever.
  void armTimers(RunLoop& target, Transfer& transfer, std::shared_ptr<Promise> promise) {
    CURL* easy = transfer.easy;
    transfer.silenceLimit = silenceLimit;
    transfer.silenceTimer = target.afterRealTime(silenceLimit, [weak = weak_from_this(), easy] {
      if (auto impl = weak.lock()) impl->checkSilence(easy);
    });
    transfer.deadlineTimer = target.afterRealTime(deadline, [weak = weak_from_this(), easy, promise] {
      if (auto impl = weak.lock()) impl->expire(easy, &Transfer::overdue);
    });
  }

  void checkSilence(CURL* easy) {
    auto found = running.find(easy);
    if (found == running.end()) return;
    Transfer& transfer = *found->second;
    const double left = transfer.silenceLimit - transfer.silentFor();
    if (left <= 0) {
      expire(easy, &Transfer::timedOut);
      return;
    }
    if (auto target = loop.lock()) {
      transfer.silenceTimer = target->afterRealTime(left, [weak = weak_from_this(), easy] {
        if (auto impl = weak.lock()) impl->checkSilence(easy);
      });
    }
  }

  void expire(CURL* easy, bool Transfer::*reason) {
    auto found = running.find(easy);
    if (found == running.end()) return;
    found->second.get()->*reason = true;
    finish(easy, CURLE_OPERATION_TIMEDOUT);
  }

  void configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const bool secure = transfer.request.url.starts_with("https:");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(cookies->shareHandle()));
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on for the shared jar
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    transfer.headers = requestHeaders(transfer.request);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    setMethodAndBody(transfer);
  }

  void finishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
  }

  void finish(CURL* easy, CURLcode result) {
    auto node = running.extract(easy);
    if (node.empty()) return;
    curl_multi_remove_handle(multi, easy);
    Transfer& transfer = *node.mapped();
    HttpResponse response;
    if (result == CURLE_OK) {
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(transfer.body);
      response.headers = replyHeaders(easy);
    } else {
      response.error = errorText(transfer, result);
    }
    cookies->noteTransferCookies();
    deliver(transfer, std::move(response));
    recycle(easy);
  }  // the transfer's body parts and header list go only after its handle has let go of them

  CURL* takeHandle() {
    if (idle.empty()) return curl_easy_init();
    CURL* easy = idle.back();
    idle.pop_back();
    return easy;
  }

  void recycle(CURL* easy) {
    if (idle.size() >= kIdleHandles) {
      curl_easy_cleanup(easy);
      return;
    }
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, nullptr);  // a reset alone would leak libcurl's cookie-file list
    curl_easy_reset(easy);
    idle.push_back(easy);
  }

  // Completions always run on a later turn of the loop, never inside send() or libcurl's callbacks.
  void deliver(Transfer& transfer, HttpResponse response) {
    auto target = loop.lock();
    auto promise = transfer.promise.lock();
    if (!target || !promise) return;
    struct Delivery {
      Completion completion;
      HttpResponse response;
      RunLoop::PendingWork pending;  // keeps the loop from going idle until the completion has run
    };
    auto delivery = std::make_shared<Delivery>(
        Delivery{std::move(promise->completion), std::move(response), std::move(transfer.pending)});
    target->post([delivery, activity = activity] {
      if (activity->count.fetch_sub(1) == 1) activity->tell(false);
      if (delivery->completion) delivery->completion(std::move(delivery->response));
    });
  }

  void announceStart() {
    if (activity->count.fetch_add(1) == 0) activity->tell(true);
  }
};

CurlHttpClient::CurlHttpClient(std::shared_ptr<CookieStore> cookies, std::shared_ptr<RunLoop> loop)
    : impl_(std::make_shared<Impl>(std::move(cookies), loop)) {}

CurlHttpClient::~CurlHttpClient() = default;

void CurlHttpClient::send(HttpRequest request, Completion completion) {
  auto loop = impl_->loop.lock();
  if (!loop) return;
  if (loop->isLoopThread()) {
    impl_->start(std::move(request), std::move(completion));
    return;
  }
  auto pending = std::make_shared<RunLoop::PendingWork>(loop->expectPost());
  loop->post([weak = std::weak_ptr<Impl>(impl_), request = std::move(request), completion = std::move(completion),
              pending]() mutable {
    if (auto impl = weak.lock()) impl->start(std::move(request), std::move(completion));
  });
}

void CurlHttpClient::setTimeout(double seconds) {
  impl_->silenceLimit = seconds;
}

void CurlHttpClient::setDeadline(double seconds) {
  impl_->deadline = seconds;
}

void CurlHttpClient::setMaxReplyBytes(std::size_t bytes) {
  impl_->maxReplyBytes = bytes;
}

int CurlHttpClient::activeCount() const {
  return impl_->activity->count.load();
}

void CurlHttpClient::setActivityObserver(ActivityObserver observer) {
  impl_->activity->observer = std::move(observer);
}

}  // namespace kit
