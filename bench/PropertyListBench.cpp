#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/PropertyList.h"

namespace {

// The message store holding one message of the given size of HTML, as a push may bring, with a title.
kit::Json storeWithHugeMessage(std::size_t size, const std::string& title) {
  std::string html;
  while (html.size() < size) html += "<p class=\"offer\">限时折扣 &amp; more</p>\n";
  return kit::Json::array({{{"title", title}, {"content", html}, {"date", "2015-10-20 09:30"}}});
}

void BM_ReadMessageStoreWithHugeMessage(benchmark::State& state) {
  const kit::Bytes store = *kit::PropertyList::toBytes(storeWithHugeMessage(4u << 20, "t"));
  for (auto _ : state) {
    auto records = kit::PropertyList::fromBytes(store);
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * store.size()));
}
BENCHMARK(BM_ReadMessageStoreWithHugeMessage)->Unit(benchmark::kMillisecond);

// What a visit to the messages tab reads: the store file, whose one message of 1 MiB of HTML has a title
// holding a control character (ESC), which XML 1.0 cannot carry.
const kit::Json kMessageWithEscape = storeWithHugeMessage(1u << 20, "\x1b[1m限时折扣");

void readStoreFile(benchmark::State& state, const kit::Bytes& stored) {
  const auto file = std::filesystem::temp_directory_path() / ("GTMessage-" + std::to_string(::getpid()) + ".plist");
  kit::AtomicFile::write(file, stored, kit::AtomicFile::Sync::Unsynced);
  for (auto _ : state) {
    auto records = kit::PropertyList::readFile(file);
    if (!records) state.SkipWithError("the store was not read");
    benchmark::DoNotOptimize(records);
  }
  std::filesystem::remove(file);
}

// As written now.
void BM_OpenMessagesWithControlCharacter(benchmark::State& state) {
  readStoreFile(state, *kit::PropertyList::toBytes(kMessageWithEscape));
}
BENCHMARK(BM_OpenMessagesWithControlCharacter)->Unit(benchmark::kMillisecond)->Repetitions(5);

// As files written before hold it: XML with the control character raw.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

void BM_OpenOlderMessagesWithControlCharacter(benchmark::State& state) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<array>\n\t<dict>\n";
  for (const auto& [key, value] : kMessageWithEscape[0].items()) {
    xml += "\t\t<key>" + key + "</key>\n\t\t<string>" + escaped(value.get<std::string>()) + "</string>\n";
  }
  xml += "\t</dict>\n</array>\n</plist>\n";
  readStoreFile(state, kit::Bytes(xml.begin(), xml.end()));
}
BENCHMARK(BM_OpenOlderMessagesWithControlCharacter)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
