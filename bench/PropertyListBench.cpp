#include <benchmark/benchmark.h>

#include <string>

#include "platform/store/PropertyList.h"

namespace {

// The message store holding one message of 4 MB of HTML, as a push may bring.
kit::Bytes storeWithHugeMessage() {
  std::string html;
  while (html.size() < (4u << 20)) html += "<p class=\"offer\">限时折扣 &amp; more</p>\n";
  const kit::Json records = kit::Json::array({{{"title", "t"}, {"content", html}, {"date", "2015-10-20 09:30"}}});
  return *kit::PropertyList::toXml(records);
}

void BM_ReadMessageStoreWithHugeMessage(benchmark::State& state) {
  const kit::Bytes store = storeWithHugeMessage();
  for (auto _ : state) {
    auto records = kit::PropertyList::fromBytes(store);
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * store.size()));
}
BENCHMARK(BM_ReadMessageStoreWithHugeMessage)->Unit(benchmark::kMillisecond);

}  // namespace
