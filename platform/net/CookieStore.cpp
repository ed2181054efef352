/*
 * Keeps the process's cookies in a libcurl share handle whose cookie jar transfers attach to, and
 * mirrors the non-session ones into a file. Each public call takes the Impl mutex, then reads the
 * jar by listing it through a private easy handle and parsing each line, or writes it by feeding
 * lines back in. After a change, persistIfChanged compares the unexpired persistent cookies with
 * the last list written and rewrites the file only when they differ. archive and unarchive turn a
 * cookie list into CBOR bytes and back for that file.
 */
#include "platform/net/CookieStore.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <tuple>

#include "platform/core/Clock.h"
#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/net/CookieRules.h"
#include "platform/net/CurlGlobal.h"
#include "platform/store/AtomicFile.h"

namespace kit {

namespace {
using Key = std::tuple<std::string, std::string, std::string>;

// Name and path compare exactly and the domain without regard to case, so 'Example.com' and
// 'example.com' name the same cookie.
Key keyOf(const Cookie& cookie) {
  std::string domain = cookie.domain;
  std::ranges::transform(domain, domain.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return {cookie.name, domain, cookie.path};
}

Json toJson(const Cookie& cookie) {
  Json json = {{"name", cookie.name}, {"value", cookie.value},   {"domain", cookie.domain},
               {"path", cookie.path}, {"secure", cookie.secure}, {"httpOnly", cookie.httpOnly}};
  if (cookie.expires) json["expires"] = *cookie.expires;
  return json;
}

std::optional<std::string> textMember(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<bool> flagMember(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// Every member but expires must be present with the right type; expires may be absent, for a
// session cookie, but when present must be an integer.
std::optional<Cookie> fromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto name = textMember(json, "name");
  auto value = textMember(json, "value");
  auto domain = textMember(json, "domain");
  auto path = textMember(json, "path");
  auto secure = flagMember(json, "secure");
  auto httpOnly = flagMember(json, "httpOnly");
  if (!name || !value || !domain || !path || !secure || !httpOnly) return std::nullopt;
  Cookie cookie{*name, *value, *domain, *path, *secure, *httpOnly, std::nullopt};
  if (const auto expires = json.find("expires"); expires != json.end()) {
    if (!expires->is_number_integer()) return std::nullopt;
    cookie.expires = expires->get<std::int64_t>();
  }
  return cookie;
}

// Only cookies whose expiry is still ahead are written to the file or restored from it.
bool keptAcrossLaunches(const Cookie& cookie, std::int64_t now) {
  return cookie.expires && *cookie.expires > now;
}
}  // namespace

struct CookieStore::Impl {
  // Indexed by the curl_lock_data value libcurl passes to lockShare and unlockShare.
  std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;
  CURLSH* share = nullptr;
  CURL* control = nullptr;  // an easy handle on the share, through which the store reads and writes the jar

  std::mutex mutex;  // guards control and everything below
  std::optional<std::filesystem::path> file;
  std::vector<Cookie> persisted;

  // The control handle joins the share so that its cookie-list reads and writes act on the jar the
  // transfers use.
  Impl() {
    ensureCurlGlobal();
    share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Impl::lockShare);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Impl::unlockShare);
    curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    control = curl_easy_init();
    curl_easy_setopt(control, CURLOPT_SHARE, share);
  }

  ~Impl() {
    curl_easy_cleanup(control);
    curl_share_cleanup(share);
  }

  static void lockShare(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    static_cast<Impl*>(self)->shareLocks.at(data).lock();
  }
  static void unlockShare(CURL*, curl_lock_data data, void* self) {
    static_cast<Impl*>(self)->shareLocks.at(data).unlock();
  }

  // libcurl keeps each site's cookies in one list, in the order they were first stored (a replaced cookie keeps
  // its place), so its listing is the stored order for any one address.
  std::vector<Cookie> stored() {
    curl_slist* lines = nullptr;
    curl_easy_getinfo(control, CURLINFO_COOKIELIST, &lines);
    std::vector<Cookie> cookies;
    for (const curl_slist* line = lines; line; line = line->next) {
      // Lines fromNetscapeLine rejects are skipped.
      if (auto cookie = cookie_rules::fromNetscapeLine(line->data)) cookies.push_back(std::move(*cookie));
    }
    curl_slist_free_all(lines);
    return cookies;
  }

  void addLine(const std::string& line) { curl_easy_setopt(control, CURLOPT_COOKIELIST, line.c_str()); }

  // libcurl keeps a cookie that a reply set over one given as a file line, so a replacement rebuilds the jar.
  void set(const Cookie& cookie) {
    const auto line = cookie_rules::toNetscapeLine(cookie);
    if (!line) return;
    // A new key is simply added. For an existing one the listing is edited in place, the jar
    // emptied with "ALL" and every cookie added back in listed order, so the replacement keeps the
    // old cookie's place.
    auto cookies = stored();
    const Key key = keyOf(cookie);
    const auto same = std::ranges::find(cookies, key, keyOf);
    if (same == cookies.end()) {
      addLine(*line);
      return;
    }
    *same = cookie;
    curl_easy_setopt(control, CURLOPT_COOKIELIST, "ALL");
    for (const auto& each : cookies) {
      if (auto kept = cookie_rules::toNetscapeLine(each)) addLine(*kept);
    }
  }

  // Nothing happens without a file. persisted changes only after a successful write, so a failed
  // write is tried again on the next call, and an unchanged list is not rewritten after every
  // transfer.
  void persistIfChanged() {
    if (!file) return;
    const std::int64_t now = Clock::current()->unixSeconds();
    std::vector<Cookie> keep;
    std::ranges::copy_if(stored(), std::back_inserter(keep),
                         [now](const Cookie& cookie) { return keptAcrossLaunches(cookie, now); });
    if (keep == persisted) return;
    if (const auto written = AtomicFile::write(*file, CookieStore::archive(keep))) {
      persisted = std::move(keep);
    } else {
      Log::warning("cookies: cannot write " + file->string() + ": " + written.reason());
    }
  }

  // A missing file, or bytes unarchive rejects, starts from an empty list. Each unexpired cookie
  // goes through set, replacing a same-key cookie already in the jar; the closing persistIfChanged
  // rewrites the file when the jar's persistent cookies differ from what was read, such as after
  // expired ones were dropped.
  void load(std::filesystem::path path) {
    file = std::move(path);
    const auto bytes = AtomicFile::read(*file);
    persisted = bytes ? CookieStore::unarchive(*bytes).value_or(std::vector<Cookie>{}) : std::vector<Cookie>{};
    const std::int64_t now = Clock::current()->unixSeconds();
    for (const auto& cookie : persisted) {
      if (keptAcrossLaunches(cookie, now)) set(cookie);
    }
    persistIfChanged();
  }
};

CookieStore::CookieStore() : impl_(std::make_unique<Impl>()) {}

CookieStore::~CookieStore() = default;

// Matching runs under the lock, sorting after it. stable_sort keeps the jar's order among equal
// path lengths: '/a/b' comes before '/', and two '/' cookies stay in stored order.
std::vector<Cookie> CookieStore::cookiesForUrl(const std::string& url) const {
  const auto target = cookie_rules::targetOf(url);
  if (!target) return {};
  const std::int64_t now = Clock::current()->unixSeconds();
  std::vector<Cookie> result;
  {
    std::lock_guard lock(impl_->mutex);
    std::ranges::copy_if(impl_->stored(), std::back_inserter(result),
                         [&](const Cookie& cookie) { return cookie_rules::matches(cookie, *target, now); });
  }
  std::ranges::stable_sort(result, std::ranges::greater{}, [](const Cookie& cookie) { return cookie.path.size(); });
  return result;
}

std::vector<Cookie> CookieStore::allCookies() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->stored();
}

void CookieStore::setCookie(const Cookie& cookie) {
  std::lock_guard lock(impl_->mutex);
  impl_->set(cookie);
  impl_->persistIfChanged();
}

// "ALL" empties the jar; with a file set, the file then gets an empty list unless it already held
// one.
void CookieStore::deleteAllCookies() {
  std::lock_guard lock(impl_->mutex);
  curl_easy_setopt(impl_->control, CURLOPT_COOKIELIST, "ALL");
  impl_->persistIfChanged();
}

void CookieStore::setPersistentFile(std::filesystem::path file) {
  std::lock_guard lock(impl_->mutex);
  impl_->load(std::move(file));
}

// Transfers change the jar through the share, not through set, so this call is how their cookies
// reach the file.
void CookieStore::noteTransferCookies() {
  std::lock_guard lock(impl_->mutex);
  impl_->persistIfChanged();
}

// Valid only while this store exists, since the Impl destructor cleans the share up.
void* CookieStore::shareHandle() const {
  return impl_->share;
}

Bytes CookieStore::archive(const std::vector<Cookie>& cookies) {
  Json list = Json::array();
  for (const auto& cookie : cookies) list.push_back(toJson(cookie));
  // CBOR keeps cookie bytes as they are, where JSON text would insist on UTF-8.
  return Json::to_cbor(Json{{"cookies", std::move(list)}});
}

// One cookie entry that fromJson rejects fails the whole archive rather than being dropped alone.
std::optional<std::vector<Cookie>> CookieStore::unarchive(const Bytes& bytes) {
  const auto reading = JsonReader::readCbor(bytes);
  if (!reading.value) return std::nullopt;
  const Json& archive = *reading.value;
  if (!archive.is_object() || !archive.contains("cookies") || !archive["cookies"].is_array()) return std::nullopt;
  std::vector<Cookie> cookies;
  for (const auto& each : archive["cookies"]) {
    auto cookie = fromJson(each);
    if (!cookie) return std::nullopt;
    cookies.push_back(std::move(*cookie));
  }
  return cookies;
}

}  // namespace kit
