#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/image/DecodedPictureBudget.h"
#include "platform/image/Image.h"
#include "platform/image/RemoteImageLoader.h"
#include "platform/net/HttpClient.h"
#include "platform/store/AppContainer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

namespace {

constexpr int kSide = 4096;
// A photograph's grain, each channel's own: its PNG comes to about 14 MB, as a real one's noise makes it.
constexpr unsigned kPhotoGrain[] = {4, 4, 2};

// A picture's stand-in: smooth gradients with a grain, the same on all channels (a flat picture, its PNG small) or
// a photograph's.
std::shared_ptr<kit::Image> picture(bool photograph) {
  kit::Bytes rgba(static_cast<std::size_t>(kSide) * kSide * 4);
  std::uint32_t grain = 12345;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      grain = grain * 1664525u + 1013904223u;
      auto* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
      const auto noise = [&](int channel) {
        return static_cast<int>(photograph ? (grain >> (8 * channel + 8)) % kPhotoGrain[channel] : grain >> 29);
      };
      p[0] = static_cast<std::uint8_t>(x / 16 + noise(0));
      p[1] = static_cast<std::uint8_t>(y / 16 + noise(1));
      p[2] = static_cast<std::uint8_t>((x + y) / 32 + noise(2));
      p[3] = 255;
    }
  }
  return std::make_shared<kit::Image>(kSide, kSide, std::move(rgba), 2.0);
}

// Answers each address with a fresh copy of its file, as a download gives one, on a later turn of the main loop.
class FilesOverHttp : public kit::HttpClient {
 public:
  explicit FilesOverHttp(std::map<std::string, kit::Bytes> files) : files_(std::move(files)) {}
  void send(kit::HttpRequest request, Completion completion) override {
    kit::RunLoop::main()->post([this, url = request.url, completion = std::move(completion)] {
      completion(kit::HttpResponse{.status = 200, .body = files_.at(url)});
    });
  }
  void setTimeout(double) override {}
  int activeCount() const override { return 0; }
  void setActivityObserver(ActivityObserver) override {}

 private:
  std::map<std::string, kit::Bytes> files_;
};

// Resident memory in KiB as /proc/self/status gives it: "VmRSS" now, "VmHWM" at most since the last reset.
long residentKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long value = 0;
  while (status >> name) {
    if (name == field + ":") return status >> value ? value : 0;
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

bool resetPeakResident() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  return static_cast<bool>(refs.flush());
}

// The home tab's shape on a 320 x 568 point screen at scale 2: a banner and a grid of ten covers, eleven
// ImageViews filled at once.
std::vector<std::shared_ptr<kit::ImageView>> layOut(kit::View& screen) {
  std::vector<std::shared_ptr<kit::ImageView>> views;
  views.push_back(std::make_shared<kit::ImageView>(kit::Rect{0, 0, 320, 160}));
  for (int i = 0; i < 10; ++i) {
    views.push_back(std::make_shared<kit::ImageView>(kit::Rect{5.0 + (i % 2) * 160, 165.0 + (i / 2) * 80, 150, 75}));
  }
  for (const auto& view : views) {
    view->setContentMode(kit::ContentMode::AspectFill);
    view->setClipsToBounds(true);
    screen.addSubview(view);
  }
  return views;
}

// Eleven 4096 x 4096 picture files arrive through the remote image loader (with its disk cache) and the screen is
// drawn. Peak memory is the resident memory's growth over it: the replies, their disk writes and the decoding;
// decoded_MB is what the decoded-picture budget held at most.
void screenOfElevenPictures(benchmark::State& state, const std::vector<kit::Bytes>& files) {
  std::map<std::string, kit::Bytes> byAddress;
  for (std::size_t i = 0; i < files.size(); ++i) byAddress["http://pictures.example/" + std::to_string(i)] = files[i];
  const auto client = std::make_shared<FilesOverHttp>(std::move(byAddress));
  const auto previousLoop = kit::RunLoop::main();
  const auto loop = std::make_shared<kit::RunLoop>();
  kit::RunLoop::setMain(loop);
  const auto previousContainer = kit::AppContainer::current();
  const auto root = std::filesystem::temp_directory_path() / ("shop-bench-pictures-" + std::to_string(::getpid()));
  kit::AppContainer::setCurrent(std::make_shared<kit::AppContainer>(root));
  ::malloc_trim(0);
  auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 568});
  const auto views = layOut(*screen);
  auto& budget = kit::DecodedPictureBudget::shared();
  double peakMegabytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& view : views) view->setImage(nullptr);
    std::filesystem::remove_all(root);
    auto loader = std::make_unique<kit::RemoteImageLoader>(client);
    ::malloc_trim(0);
    const long before = residentKiB("VmRSS");
    const bool peakReset = resetPeakResident();
    budget.resetHighWater();
    state.ResumeTiming();

    for (std::size_t i = 0; i < views.size(); ++i) {
      loader->load("http://pictures.example/" + std::to_string(i),
                   [view = views[i]](std::shared_ptr<kit::Image> image) { view->setImage(std::move(image)); });
    }
    loop->runUntilIdle();
    benchmark::DoNotOptimize(kit::Renderer::render(*screen, 2.0));

    state.PauseTiming();
    loader->waitForDiskWrites();
    if (!peakReset) state.SkipWithError("the peak resident memory cannot be reset here");
    peakMegabytes = std::max(peakMegabytes, (residentKiB("VmHWM") - before) / 1024.0);
    loader.reset();
    state.ResumeTiming();
  }
  for (const auto& view : views) view->setImage(nullptr);
  std::filesystem::remove_all(root);
  kit::AppContainer::setCurrent(previousContainer);
  kit::RunLoop::setMain(previousLoop);
  state.counters["peak_MB"] = peakMegabytes;
  state.counters["decoded_MB"] = static_cast<double>(budget.highWater()) / (1 << 20);
}

// Six JPEG and five flat PNG files.
void ScreenOfElevenLargePictures(benchmark::State& state) {
  std::vector<kit::Bytes> files;
  {
    const auto flat = picture(false);
    const auto jpeg = flat->encodeJpeg(0.85);
    const auto png = flat->encodePng();
    for (int i = 0; i < 11; ++i) files.push_back(i % 2 == 0 ? *jpeg : *png);
  }
  screenOfElevenPictures(state, files);
}
BENCHMARK(ScreenOfElevenLargePictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);

// Eleven photographs' PNG files, whose inflating no reduction escapes.
void ScreenOfElevenPhotographs(benchmark::State& state) {
  const auto png = picture(true)->encodePng();
  state.counters["file_MB"] = static_cast<double>(png->size()) / (1 << 20);
  screenOfElevenPictures(state, std::vector<kit::Bytes>(11, *png));
}
BENCHMARK(ScreenOfElevenPhotographs)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);

}  // namespace
