#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli/AppSession.h"
#include "cli/ScreenShots.h"
#include "platform/image/FastPngEncoder.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/Window.h"

namespace {

namespace cli = shop::cli;

// The app launched on the manual clock against the demo shop, the home grid filled, on a 320 x 568 point screen
// at scale 2 (640 x 1136 pixels), in a data folder of its own.
struct LaunchedApp {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("shop-bench-shots-" + std::to_string(::getpid()));
  cli::AppSession session{{.time = cli::SessionOptions::Time::Manual, .dataFolder = folder / "data"}};

  LaunchedApp() { session.launch(); }
  ~LaunchedApp() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

// One --shots picture of the home screen as the shop program takes it: drawn, encoded and written.
void ScreenShotOfTheHomeScreen(benchmark::State& state) {
  LaunchedApp app;
  const cli::ScreenShots shots(app.folder / "shots");
  for (auto _ : state) {
    if (shots.take(*app.session.window(), "home").empty()) state.SkipWithError("the picture was not written");
  }
}
BENCHMARK(ScreenShotOfTheHomeScreen)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Its parts: the drawing alone, and the PNG encoding alone.
void DrawingTheHomeScreen(benchmark::State& state) {
  LaunchedApp app;
  for (auto _ : state) benchmark::DoNotOptimize(kit::Renderer::renderWindow(*app.session.window()));
}
BENCHMARK(DrawingTheHomeScreen)->Unit(benchmark::kMillisecond);

// As a shot encodes: with the encoder's buffers kept between pictures.
void EncodingTheHomeScreen(benchmark::State& state) {
  LaunchedApp app;
  const auto picture = kit::Renderer::renderWindow(*app.session.window());
  kit::FastPngEncoder encoder;
  for (auto _ : state) benchmark::DoNotOptimize(encoder.encode(*picture));
}
BENCHMARK(EncodingTheHomeScreen)->Unit(benchmark::kMillisecond);

}  // namespace
