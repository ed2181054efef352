// bench-bare-requests BASE_URL: the two requests the shop's home screen makes at launch (the store data and the
// first page of the newest products), by libcurl alone on one connection. What a cold start of the shop program
// is measured against.

#include <curl/curl.h>

#include <cstdio>
#include <string>

namespace {

std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bench-bare-requests BASE_URL\n", stderr);
    return 2;
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  int failed = 0;
  for (const char* path : {"/store.json", "/products.json?type=latest&page=1"}) {
    const std::string url = std::string(argv[1]) + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK) {
      std::fprintf(stderr, "bench-bare-requests: %s: %s\n", url.c_str(), curl_easy_strerror(code));
      failed = 1;
    }
  }
  curl_easy_cleanup(curl);
  curl_global_cleanup();
  return failed;
}
