#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/media/MovieExportSession.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieReader.h"
#include "tests/support/TinyMovie.h"

namespace kit {
namespace {

using shop::testing::nearColour;
using shop::testing::tinyMovieColours;
using shop::testing::writeTinyMovie;
using Status = MovieExportSession::Status;
using Preset = MovieExportSession::Preset;

class MovieTest : public ::testing::Test {
 protected:
  MovieTest() {
    RunLoop::setMain(loop);
    std::filesystem::create_directories(folder);
  }
  ~MovieTest() override {
    RunLoop::setMain(nullptr);
    std::filesystem::remove_all(folder);
  }

  std::string movie(const std::string& name, int width, int height, int pictures = 4) {
    const auto path = folder / name;
    EXPECT_TRUE(writeTinyMovie(path, width, height, pictures));
    return path.string();
  }

  // Runs the export to its end; the completion's thread is kept.
  Status exportTo(const std::shared_ptr<MovieExportSession>& session, const std::string& output) {
    session->setOutputPath(output);
    std::promise<std::thread::id> ended;
    session->exportAsynchronously([&ended] { ended.set_value(std::this_thread::get_id()); });
    completionThread = ended.get_future().get();
    return session->status();
  }

  // Every picture of the movie: its colour in the middle, its time and its size.
  struct Shown {
    Rgba middle;
    double time;
    int width;
    int height;
  };
  static std::vector<Shown> picturesOf(const std::string& path) {
    std::vector<Shown> shown;
    auto reader = MovieReader::open(path);
    if (!reader) return shown;
    while (auto frame = reader->nextFrame()) {
      const auto& image = *frame->image;
      shown.push_back({image.pixel(image.width() / 2, image.height() / 2), frame->time, image.width(), image.height()});
    }
    return shown;
  }

  static std::string firstBytes(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(clock);
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("movie-" + std::to_string(::getpid()));
  std::thread::id completionThread;
};

TEST_F(MovieTest, AWrittenMovieReadsBackItsPicturesInOrderAtTheirTimes) {
  const auto shown = picturesOf(movie("four.mov", 64, 48));
  ASSERT_EQ(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(nearColour(shown[i].middle, tinyMovieColours()[i]));
    EXPECT_NEAR(shown[i].time, i * 0.1, 1e-3);
    EXPECT_EQ(shown[i].width, 64);
    EXPECT_EQ(shown[i].height, 48);
  }
  EXPECT_EQ(MovieReader::open((folder / "missing.mov").string()), nullptr);
}

TEST_F(MovieTest, EachPresetFitsThePicturesInItsBoxAsAQuickTimeMovieOnItsOwnThread) {
  const std::vector<std::tuple<Preset, int, int, int, int>> cases = {
      {Preset::Size640x480, 800, 450, 640, 360},   {Preset::Size640x480, 320, 640, 240, 480},
      {Preset::Size640x480, 160, 120, 160, 120},   {Preset::MediumQuality, 800, 450, 480, 270},
      {Preset::MediumQuality, 640, 480, 480, 360},
  };
  int n = 0;
  for (const auto& [preset, width, height, wantWidth, wantHeight] : cases) {
    SCOPED_TRACE(n);
    const auto output = (folder / ("out" + std::to_string(n) + ".mp4")).string();
    auto session = MovieExportSession::create(movie("in" + std::to_string(n++) + ".mp4", width, height, 2), preset);
    ASSERT_EQ(exportTo(session, output), Status::Completed) << session->error();
    EXPECT_NE(completionThread, std::this_thread::get_id());
    EXPECT_EQ(firstBytes(output, 12).substr(4), "ftypqt  ");
    const auto shown = picturesOf(output);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].width, wantWidth);
    EXPECT_EQ(shown[0].height, wantHeight);
    EXPECT_TRUE(nearColour(shown[1].middle, tinyMovieColours()[1]));
  }
}

TEST_F(MovieTest, AnExportThatFailsOrIsCancelledLeavesNoNewFile) {
  std::ofstream(folder / "notes.dat") << "no movie";
  std::ofstream(folder / "taken.mov") << "kept";
  const auto input = movie("in.mov", 64, 48);
  struct Case {
    std::string input;
    std::string output;
    bool cancel;
    Status status;
  };
  const std::vector<Case> cases = {
      {(folder / "missing.mov").string(), (folder / "a.mov").string(), false, Status::Failed},
      {(folder / "notes.dat").string(), (folder / "b.mov").string(), false, Status::Failed},
      {input, (folder / "taken.mov").string(), false, Status::Failed},
      {input, (folder / "c.mov").string(), true, Status::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " -> " + c.output);
    auto session = MovieExportSession::create(c.input, Preset::Size640x480);
    if (c.cancel) session->cancelExport();
    EXPECT_EQ(exportTo(session, c.output), c.status);
    EXPECT_EQ(session->error().empty(), c.status == Status::Cancelled);
  }
  EXPECT_EQ(firstBytes((folder / "taken.mov").string(), 4), "kept");
  for (const char* name : {"a.mov", "b.mov", "c.mov"}) EXPECT_FALSE(std::filesystem::exists(folder / name));
}

TEST_F(MovieTest, ThePlayerShowsEachPictureAtItsTimeOnTheLoopsClock) {
  auto player = std::make_shared<MoviePlayerView>(Rect{0, 0, 320, 240});
  player->setContentPath(movie("four.mov", 64, 48));
  EXPECT_EQ(player->scalingMode(), ContentMode::AspectFit);
  player->play();
  ASSERT_TRUE(player->isPlaying());
  ASSERT_NE(player->currentPicture(), nullptr);
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[0]));
  loop->runUntilIdle();
  EXPECT_EQ(player->currentPlaybackTime(), 0);

  loop->advance(0.1);
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[1]));
  loop->advance(0.25);
  EXPECT_NEAR(player->currentPlaybackTime(), 0.3, 1e-3);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[3]));
  EXPECT_EQ(player->describe(), "stopped four.mov");
}

TEST_F(MovieTest, StoppingHoldsThePictureAndPlayingAgainStartsOver) {
  auto player = std::make_shared<MoviePlayerView>(Rect{0, 0, 320, 240});
  player->setContentPath(movie("four.mov", 64, 48));
  player->play();
  loop->advance(0.1);
  player->stop();
  loop->advance(1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[1]));

  player->play();
  EXPECT_EQ(player->describe(), "playing four.mov");
  EXPECT_TRUE(nearColour(player->currentPicture()->pixel(32, 24), tinyMovieColours()[0]));

  player->setContentPath((folder / "missing.mov").string());
  EXPECT_FALSE(player->isPlaying());
  player->play();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->currentPicture(), nullptr);
}

TEST(MovieExportSessionTest, FittedSizesAreEvenAndNeverLarger) {
  EXPECT_EQ(MovieExportSession::fittedSize(1920, 1080, 640, 480), std::make_pair(640, 360));
  EXPECT_EQ(MovieExportSession::fittedSize(101, 75, 640, 480), std::make_pair(100, 74));
  EXPECT_EQ(MovieExportSession::fittedSize(1, 4000, 640, 480), std::make_pair(2, 480));
}

}  // namespace
}  // namespace kit
