#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/DecodedPictureBudget.h"
#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/View.h"

namespace {

constexpr int kSide = 4096;

// A photograph's stand-in: smooth gradients with a fine grain, so that neither file is trivially small.
std::shared_ptr<kit::Image> photograph() {
  kit::Bytes rgba(static_cast<std::size_t>(kSide) * kSide * 4);
  std::uint32_t grain = 12345;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      grain = grain * 1664525u + 1013904223u;
      auto* p = &rgba[(static_cast<std::size_t>(y) * kSide + x) * 4];
      const int noise = static_cast<int>(grain >> 29);
      p[0] = static_cast<std::uint8_t>(x / 16 + noise);
      p[1] = static_cast<std::uint8_t>(y / 16 + noise);
      p[2] = static_cast<std::uint8_t>((x + y) / 32 + noise);
      p[3] = 255;
    }
  }
  return std::make_shared<kit::Image>(kSide, kSide, std::move(rgba), 2.0);
}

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

// Eleven 4096 x 4096 pictures (six JPEG, five PNG files) arrive and the screen is drawn. Peak memory is the
// resident memory's growth over the drawing, pictures' files included; decoded_MB is what the decoded-picture
// budget held at most.
void ScreenOfElevenLargePictures(benchmark::State& state) {
  std::vector<kit::Bytes> files;
  {
    const auto picture = photograph();
    const auto jpeg = picture->encodeJpeg(0.85);
    const auto png = picture->encodePng();
    for (int i = 0; i < 11; ++i) files.push_back(i % 2 == 0 ? *jpeg : *png);
  }
  ::malloc_trim(0);
  auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 568});
  const auto views = layOut(*screen);
  auto& budget = kit::DecodedPictureBudget::shared();
  double peakMegabytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& view : views) view->setImage(nullptr);
    ::malloc_trim(0);
    const long before = residentKiB("VmRSS");
    const bool peakReset = resetPeakResident();
    budget.resetHighWater();
    state.ResumeTiming();

    for (std::size_t i = 0; i < views.size(); ++i) views[i]->setImage(kit::Image::decode(files[i], 2.0));
    benchmark::DoNotOptimize(kit::Renderer::render(*screen, 2.0));

    state.PauseTiming();
    if (!peakReset) state.SkipWithError("the peak resident memory cannot be reset here");
    peakMegabytes = std::max(peakMegabytes, (residentKiB("VmHWM") - before) / 1024.0);
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peakMegabytes;
  state.counters["decoded_MB"] = static_cast<double>(budget.highWater()) / (1 << 20);
}
BENCHMARK(ScreenOfElevenLargePictures)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(3);

}  // namespace
