#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/Cookie.h"

namespace kit {

// The one cookie store shared by every request, over libcurl's cookie engine. Safe to use from any thread.
class CookieStore {
 public:
  CookieStore();
  ~CookieStore();
  CookieStore(const CookieStore&) = delete;
  CookieStore& operator=(const CookieStore&) = delete;

  // The process's shared store, made on first use: every request and the session helpers use it.
  static std::shared_ptr<CookieStore> shared();
  // Tests install their own; null makes the next shared() start a fresh store.
  static void setShared(std::shared_ptr<CookieStore> store);

  // The cookies a request to the address would carry (domain, path, secure and expiry matched),
  // longer paths first, then in the order they were stored.
  std::vector<Cookie> cookiesForUrl(const std::string& url) const;
  std::vector<Cookie> allCookies() const;
  // Stores a cookie; one with the same name, domain and path is replaced.
  void setCookie(const Cookie& cookie);
  void deleteAllCookies();

  // A self-contained serialisation of a list of cookies; unarchive answers none for bytes it cannot read.
  static Bytes archive(const std::vector<Cookie>& cookies);
  static std::optional<std::vector<Cookie>> unarchive(const Bytes& bytes);

  // Keeps non-session cookies in an owner-only file across launches: loads it now, writes it on every change.
  void setPersistentFile(std::filesystem::path file);
  // Called after each transfer, so that cookies its replies set reach the file.
  void noteTransferCookies();

  // The libcurl share handle that transfers attach to (a CURLSH*).
  void* shareHandle() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kit
