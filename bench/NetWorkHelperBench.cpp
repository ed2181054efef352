/*
 * Times one game-detail request three ways on kept-alive connections to a loopback server that
 * answers with a fixed JSON reply: a bare libcurl handle, the shared HTTP client alone, and
 * NetWorkHelper over that same client. Each pass runs the three back to back, in that order, and
 * adds each one's wall time to its own total. Only the helper's time is handed to the benchmark as
 * the iteration time. The bare and client totals go out as per-request counters beside it, and so
 * do two ratios.
 */
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/device/Settings.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "server/LoopbackServer.h"
#include "services/NetWorkHelper.h"
#include "services/models/Object_GameDetail.h"

namespace {

using Seconds = std::chrono::duration<double>;
using shop::server::Reply;

// libcurl write callback: appends each chunk to the std::string passed as user data. It returns
// the full byte count, because libcurl treats a smaller return as an error and aborts the
// transfer.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// Parsed once at static initialisation, so building the reply costs nothing inside the timed loop.
const kit::Json kGameDetailReply = kit::Json::parse(R"({"status": "success", "message": "", "data": {
  "id": 42, "title": "星际远征", "alias_name": "Star Voyage", "filesize": "12.5GB", "list_price": "99.00",
  "sale_price": "59.00", "install_type": "steam", "code_type": "key", "release_date": 1700000000,
  "tags": ["动作", "冒险"], "os": ["win"], "languages": ["简体中文", "English"], "developers": ["Orbit"],
  "publishers": ["Orbit"], "dlcs": [{"id": 43, "title": "DLC", "list_price": "9.00", "sale_price": "9.00"}],
  "included_bundles": [], "raw_summary": "一段介绍", "min_age": 16, "available": true, "blocked": false,
  "parent": null}})");

// One server operation through NetWorkHelper (request built, sent, reply judged, model filled, callbacks on the
// main loop) against a bare libcurl request of the same address, all on kept-alive connections. "ratio" is
// helper / bare and "overhead_us" its cost per request over bare libcurl; "over_client" is helper / the HTTP
// client alone, the helper's own share. scripts/bench reads the median of the repetitions.
void NetWorkHelperAgainstBareLibcurl(benchmark::State& state) {
  shop::server::LoopbackServer server;
  server.start();
  // Only this route is registered, and the helper, the client and the bare handle all ask for it.
  server.on("GET", "/products/42.json").reply(Reply::json(kGameDetailReply));
  kit::Settings settings;
  // The settings made current name the loopback server as apiBaseUrl, and they are installed
  // before the helper is built.
  settings.apiBaseUrl = server.baseUrl();
  kit::Settings::setCurrent(settings);

  auto loop = std::make_shared<kit::RunLoop>();
  // The helper's callbacks come on the main loop, so this loop must be installed as main before
  // any request is sent.
  kit::RunLoop::setMain(loop);
  auto client = std::make_shared<kit::CurlHttpClient>(std::make_shared<kit::CookieStore>(), loop);
  shop::NetWorkHelper helper(client);
  auto throughHelper = [&] {
    bool done = false;
    helper.getGameDetailWithGameId("42", "1",
                                   {.successFn =
                                        [&](const std::optional<kit::Json>& data, const kit::Json&) {
                                          // A reply with no data reaches fromJson as JSON null.
                                          // DoNotOptimize keeps the model parse from being
                                          // optimised away.
                                          auto detail = shop::Object_GameDetail::fromJson(data.value_or(nullptr));
                                          benchmark::DoNotOptimize(detail);
                                          done = true;
                                        },
                                    .failureFn = [&](const auto&, const auto&, const auto&) { done = true; }});
    loop->runUntil([&] { return done; });
  };

  const std::string url = server.url("/products/42.json?verbose=1");
  // The same request through the HTTP client alone, to tell the helper's own share from the client's.
  auto throughClient = [&] {
    bool done = false;
    client->send({.url = url}, [&](const kit::HttpResponse& response) {
      benchmark::DoNotOptimize(response);
      done = true;
    });
    loop->runUntil([&] { return done; });
  };
  // One easy handle is reused across all passes, so libcurl keeps its connection alive as the
  // helper's client does.
  std::string body;
  CURL* bare = curl_easy_init();
  curl_easy_setopt(bare, CURLOPT_URL, url.c_str());
  curl_easy_setopt(bare, CURLOPT_WRITEFUNCTION, &keepBody);
  curl_easy_setopt(bare, CURLOPT_WRITEDATA, &body);

  // Warm-up outside the timing. The helper call also warms throughClient, since both go through
  // the same client object.
  curl_easy_perform(bare);  // open the connections first
  throughHelper();
  Seconds bareTotal{0};
  Seconds clientTotal{0};
  Seconds helperTotal{0};
  for (auto _ : state) {
    // Cleared each pass so the reply body does not pile up in memory across iterations.
    body.clear();
    const auto start = std::chrono::steady_clock::now();
    curl_easy_perform(bare);
    const auto bareDone = std::chrono::steady_clock::now();
    throughClient();
    const auto clientDone = std::chrono::steady_clock::now();
    throughHelper();
    const auto helperDone = std::chrono::steady_clock::now();
    bareTotal += bareDone - start;
    clientTotal += clientDone - bareDone;
    helperTotal += helperDone - clientDone;
    // With UseManualTime, the reported time per iteration is the helper's slice alone.
    state.SetIterationTime(Seconds(helperDone - clientDone).count());
  }
  curl_easy_cleanup(bare);
  server.stop();
  // Global state is reset so later benchmarks in this binary do not inherit the loop or the
  // settings.
  kit::RunLoop::setMain(nullptr);
  kit::Settings::setCurrent({});

  const double iterations = static_cast<double>(state.iterations());
  // Each total is divided by the iteration count and turned into microseconds; for example, 0.5 s
  // over 5000 iterations gives 100 µs.
  state.counters["bare_us"] = bareTotal.count() / iterations * 1e6;
  state.counters["client_us"] = clientTotal.count() / iterations * 1e6;
  state.counters["helper_us"] = helperTotal.count() / iterations * 1e6;
  // A duration divided by a duration gives a plain number. For example, 0.9 s of helper time
  // against 0.5 s of bare time gives a ratio of 1.8 and 80 µs of overhead over 5000 iterations.
  state.counters["ratio"] = helperTotal / bareTotal;
  state.counters["overhead_us"] = (helperTotal - bareTotal).count() / iterations * 1e6;
  state.counters["over_client"] = helperTotal / clientTotal;
}

// Each repetition runs for at least one second of timed work. With nine repetitions, only the
// aggregates (mean, median, deviation) are reported.
BENCHMARK(NetWorkHelperAgainstBareLibcurl)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
