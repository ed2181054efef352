#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "server/LoopbackServer.h"

namespace {

using Seconds = std::chrono::duration<double>;
using shop::server::Reply;

std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

// One round trip through the client (send, the transfer polled by the run loop on this thread, completion on a
// later turn) against a bare libcurl easy request to the same server, both on kept-alive connections. "ratio" is
// client / bare and "overhead_us" the client's own cost per request; scripts/bench reads the median of the
// repetitions.
void HttpClientAgainstBareLibcurl(benchmark::State& state) {
  shop::server::LoopbackServer server;
  server.start();
  server.on("GET", "/store.json").reply(Reply::json({{"status", "success"}, {"data", {{"page", 1}}}}));
  const std::string url = server.url("/store.json?page=1");

  auto loop = std::make_shared<kit::RunLoop>();
  kit::CurlHttpClient client(std::make_shared<kit::CookieStore>(), loop);
  auto throughClient = [&] {
    bool done = false;
    client.send({.url = url}, [&](kit::HttpResponse response) {
      benchmark::DoNotOptimize(response);
      done = true;
    });
    loop->runUntil([&] { return done; });
  };

  CURL* bare = curl_easy_init();
  curl_easy_setopt(bare, CURLOPT_URL, url.c_str());
  curl_easy_setopt(bare, CURLOPT_WRITEFUNCTION, &discard);

  curl_easy_perform(bare);  // open both connections first
  throughClient();
  Seconds bareTotal{0};
  Seconds clientTotal{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    curl_easy_perform(bare);
    const auto bareDone = std::chrono::steady_clock::now();
    throughClient();
    const auto clientDone = std::chrono::steady_clock::now();
    bareTotal += bareDone - start;
    clientTotal += clientDone - bareDone;
    state.SetIterationTime(Seconds(clientDone - bareDone).count());
  }
  curl_easy_cleanup(bare);
  server.stop();

  const double iterations = static_cast<double>(state.iterations());
  state.counters["bare_us"] = bareTotal.count() / iterations * 1e6;
  state.counters["client_us"] = clientTotal.count() / iterations * 1e6;
  state.counters["overhead_us"] = (clientTotal - bareTotal).count() / iterations * 1e6;
  state.counters["ratio"] = clientTotal / bareTotal;
}

BENCHMARK(HttpClientAgainstBareLibcurl)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
