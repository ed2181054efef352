#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/JsonReader.h"

namespace {

// A reply as large as the client takes (32 MiB), its data one object of many small members.
std::string largeReply() {
  constexpr std::size_t kReplyCap = 32u << 20;
  std::string text = R"({"status":"success","message":"","data":{)";
  for (int i = 0; text.size() < kReplyCap - 32; ++i) {
    if (i > 0) text += ',';
    text += "\"m" + std::to_string(i) + "\":" + std::to_string(i);
  }
  return text + "}}";
}

void BM_ReadReplyOfManyMembers(benchmark::State& state) {
  const std::string reply = largeReply();
  for (auto _ : state) {
    auto reading = kit::JsonReader::read(reply);
    benchmark::DoNotOptimize(reading);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ReadReplyOfManyMembers)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
