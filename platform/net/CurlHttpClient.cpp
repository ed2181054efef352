#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/CurlGlobal.h"

namespace kit {

namespace {
using SteadyClock = std::chrono::steady_clock;
constexpr long kMaxRedirects = 20;
constexpr long kLongestPollMs = 1000;
constexpr std::size_t kIdleHandles = 8;

// Shared with completions still queued on the loop, which may run after the client is gone.
struct Activity {
  std::atomic<int> count{0};
  std::mutex mutex;
  HttpClient::ActivityObserver observer;

  void tell(bool active) {
    HttpClient::ActivityObserver current;
    {
      std::lock_guard lock(mutex);
      current = observer;
    }
    if (current) current(active);
  }
};

struct Transfer {
  HttpRequest request;
  HttpClient::Completion completion;
  RunLoop::PendingWork pending;
  CURL* easy = nullptr;  // borrowed from the client's handles
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  Bytes body;
  bool tooLarge = false;
  bool timedOut = false;
  SteadyClock::duration idleLimit{};
  SteadyClock::time_point lastActivity = SteadyClock::now();
  curl_off_t moved = 0;
  char error[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    curl_mime_free(mime);
    curl_slist_free_all(headers);
  }

  void touch() { lastActivity = SteadyClock::now(); }
  SteadyClock::time_point deadline() const { return lastActivity + idleLimit; }

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    transfer.touch();
    if (transfer.body.size() + length > CurlHttpClient::kMaxReplyBytes) {
      transfer.tooLarge = true;
      return CURL_WRITEFUNC_ERROR;
    }
    transfer.body.insert(transfer.body.end(), data, data + length);
    return length;
  }

  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    transfer.touch();
    // A status line starts a new response (after a redirect or an interim reply): only the last one's body counts.
    if (std::string_view(data, length).starts_with("HTTP/")) transfer.body.clear();
    return length;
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

struct Delivery {
  HttpClient::Completion completion;
  HttpResponse response;
  RunLoop::PendingWork pending;  // keeps the loop from going idle until the completion has run
};

std::string errorText(const Transfer& transfer, CURLcode result) {
  if (transfer.timedOut) return "timed out: nothing received";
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
}  // namespace

struct CurlHttpClient::Impl {
  std::shared_ptr<CookieStore> cookies;
  std::weak_ptr<RunLoop> loop;
  std::shared_ptr<Activity> activity = std::make_shared<Activity>();
  std::atomic<double> timeout{15.0};
  CURLM* multi = nullptr;

  std::mutex mutex;  // guards incoming and stopping
  std::vector<std::unique_ptr<Transfer>> incoming;
  bool stopping = false;

  // The worker's own. Finished handles are kept for the next requests: making a fresh one each time costs
  // more than the rest of the client's work on a loopback round trip.
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<CURL*> idle;
  std::thread worker;

  Impl(std::shared_ptr<CookieStore> store, const std::shared_ptr<RunLoop>& mainLoop)
      : cookies(std::move(store)), loop(mainLoop) {
    ensureCurlGlobal();
    multi = curl_multi_init();
  }

  // The worker owns the state too, so the client may go from the worker itself: when the main loop is gone, a
  // finished transfer's completion is dropped there, and it may hold the last reference to the client. The
  // worker cannot wait for its own end; it is let go and finishes alone.
  static void startWorker(const std::shared_ptr<Impl>& impl) {
    impl->worker = std::thread([impl] { impl->run(); });
  }

  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    if (worker.get_id() == std::this_thread::get_id()) {
      worker.detach();
    } else {
      worker.join();
    }
  }

  ~Impl() {
    for (const auto& [easy, transfer] : running) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    running.clear();
    for (CURL* easy : idle) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
  }

  void run() {
    while (adoptIncoming()) {
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      finishDone();
      expireIdle();
      curl_multi_poll(multi, nullptr, 0, pollMilliseconds(), nullptr);
    }
  }

  bool adoptIncoming() {
    std::vector<std::unique_ptr<Transfer>> adopted;
    {
      std::lock_guard lock(mutex);
      if (stopping) return false;
      adopted.swap(incoming);
    }
    for (auto& transfer : adopted) start(std::move(transfer));
    return true;
  }

  void start(std::unique_ptr<Transfer> transfer) {
    transfer->easy = takeHandle();
    if (!transfer->easy) {
      deliver(*transfer, HttpResponse{.error = "could not start the request"});
      return;
    }
    configure(*transfer);
    CURL* easy = transfer->easy;
    running.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
  }

  void configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    transfer.idleLimit =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeout.load()));
    transfer.touch();
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(cookies->shareHandle()));
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // turns the cookie engine on for the shared jar
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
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

  // The time-out counts from the last byte that moved, at a finer grain than libcurl's low-speed check.
  void expireIdle() {
    const auto now = SteadyClock::now();
    std::vector<CURL*> expired;
    for (const auto& [easy, transfer] : running) {
      if (transfer->deadline() <= now) {
        transfer->timedOut = true;
        expired.push_back(easy);
      }
    }
    for (CURL* easy : expired) finish(easy, CURLE_OPERATION_TIMEDOUT);
  }

  int pollMilliseconds() const {
    auto wait = std::chrono::milliseconds(kLongestPollMs);
    const auto now = SteadyClock::now();
    for (const auto& [easy, transfer] : running) {
      wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(transfer->deadline() - now));
    }
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
  }

  void finish(CURL* easy, CURLcode result) {
    auto node = running.extract(easy);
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

  void deliver(Transfer& transfer, HttpResponse response) {
    auto target = loop.lock();
    if (!target) return;
    auto delivery = std::make_shared<Delivery>(
        Delivery{std::move(transfer.completion), std::move(response), std::move(transfer.pending)});
    target->post([delivery, activity = activity] {
      if (activity->count.fetch_sub(1) == 1) activity->tell(false);
      if (delivery->completion) delivery->completion(std::move(delivery->response));
    });
  }

  void announceStart() {
    if (activity->count.fetch_add(1) != 0) return;
    auto target = loop.lock();
    if (!target) return;
    if (target->isLoopThread()) {
      activity->tell(true);
    } else {
      target->post([activity = activity] { activity->tell(true); });
    }
  }
};

CurlHttpClient::CurlHttpClient(std::shared_ptr<CookieStore> cookies, std::shared_ptr<RunLoop> loop)
    : impl_(std::make_shared<Impl>(std::move(cookies), loop)) {
  Impl::startWorker(impl_);
}

CurlHttpClient::~CurlHttpClient() {
  impl_->stop();
}

void CurlHttpClient::send(HttpRequest request, Completion completion) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->completion = std::move(completion);
  if (auto loop = impl_->loop.lock()) transfer->pending = loop->expectPost();
  impl_->announceStart();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(transfer));
  }
  curl_multi_wakeup(impl_->multi);
}

void CurlHttpClient::setTimeout(double seconds) {
  impl_->timeout.store(seconds);
}

int CurlHttpClient::activeCount() const {
  return impl_->activity->count.load();
}

void CurlHttpClient::setActivityObserver(ActivityObserver observer) {
  std::lock_guard lock(impl_->activity->mutex);
  impl_->activity->observer = std::move(observer);
}

}  // namespace kit
