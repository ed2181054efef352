/*
 * Drives the shared video helper through a scripted picker. A request stores the paths and
 * callbacks and presents a movie picker. A picked movie is reported in stages, then re-encoded to
 * the output path by an export session that completes on the main loop, and a player shows the
 * result. The fixture works in a temporary folder for each process and tears down popovers,
 * pickers, players and the folder, because the helper's state outlives each test. Stage reports
 * are (stage, byte size) pairs and failures are collected, so tests can check both order and
 * count.
 */
#include "ui/ICMediaVideoHelper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/FileUrl.h"
#include "platform/device/Application.h"
#include "platform/device/ImagePickerController.h"
#include "platform/device/ScriptedImagePickerClient.h"
#include "platform/media/MovieExportSession.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/media/MovieReader.h"
#include "platform/ui/PopoverController.h"
#include "tests/support/TinyMovie.h"
#include "tests/ui/UiTest.h"

namespace shop {
namespace {

using Source = kit::ImagePickerClient::Source;
using Status = kit::MovieExportSession::Status;
using Stage = std::pair<int, std::int64_t>;

class ICMediaVideoHelperTest : public UiTest {
 protected:
  ICMediaVideoHelperTest() {
    // The folder must exist before any movie or output file is written into it.
    std::filesystem::create_directories(folder);
    window->setRootViewController(screen);
    kit::ImagePickerClient::setCurrent(client);
    application->setInterfaceIdiom(kit::Application::InterfaceIdiom::Phone);
  }
  ~ICMediaVideoHelperTest() override {
    loop->runUntilIdle();  // no export outlives the test
    auto& helper = ICMediaVideoHelper::shareInstance();
    if (helper.popoverVC()) helper.popoverVC()->dismissPopoverAnimated(false);
    if (helper.ICVideoPicker()) helper.ICVideoPicker()->dismissViewController(false);
    // Stops and detaches the shared player so it does not stay attached to a torn-down screen.
    helper.stopMovies();
    kit::ImagePickerClient::setCurrent(nullptr);
    kit::Application::setShared(nullptr);
    std::filesystem::remove_all(folder);
  }

  void request(int source) {
    ICMediaVideoHelper::shareInstance().getVideoByICLibry(
        screen, source, "des", output, [this](int stage, std::int64_t size) { stages.emplace_back(stage, size); },
        [this](const ICMediaVideoHelper::Error& error) { errors.push_back(error); });
    // Runs only the work already queued, leaving later steps such as the export for the test to
    // pump.
    loop->runPending();
  }
  // Returns the plain path; the helper later reports it back as a file URL.
  std::string tinyMovie(int width = 64, int height = 48) {
    const auto path = folder / "picked movie.mov";
    EXPECT_TRUE(testing::writeTinyMovie(path, width, height));
    return path.string();
  }
  std::shared_ptr<kit::ViewController> presented() const { return screen->presentedViewController(); }

  std::shared_ptr<kit::Application> application =
      kit::Application::create(std::make_shared<kit::ApplicationDelegate>());
  std::shared_ptr<kit::ScriptedImagePickerClient> client = std::make_shared<kit::ScriptedImagePickerClient>();
  std::shared_ptr<kit::ViewController> screen = std::make_shared<kit::ViewController>();
  // The process id in the name keeps runs in separate processes from sharing files.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("video-helper-" + std::to_string(::getpid()));
  std::string output = (folder / "out.mp4").string();
  std::vector<Stage> stages;
  std::vector<ICMediaVideoHelper::Error> errors;
};

TEST_F(ICMediaVideoHelperTest, EachSourcePresentsANewMoviePicker) {
  auto& helper = ICMediaVideoHelper::shareInstance();
  request(ICMediaVideoHelper::kSourceCamera);
  auto first = helper.ICVideoPicker();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(presented(), first);
  EXPECT_EQ(first->sourceType(), Source::Camera);
  EXPECT_EQ(first->media(), kit::ImagePickerController::Media::Movies);
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  EXPECT_EQ(presented(), nullptr);

  request(ICMediaVideoHelper::kSourceLibrary);
  // Each request makes a new picker instead of reusing the previous one.
  EXPECT_NE(helper.ICVideoPicker(), first);
  EXPECT_EQ(presented(), helper.ICVideoPicker());
  // The client's log shows one movie pick per source, in order.
  EXPECT_EQ(client->calls(), (std::vector<std::string>{"pickMovie(camera)", "pickMovie(photo library)"}));
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  // Cancelling reports nothing to either callback.
  EXPECT_TRUE(stages.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(ICMediaVideoHelperTest, AnUnknownOrMissingSourceKeepsThePathsAndOpensNothing) {
  auto& helper = ICMediaVideoHelper::shareInstance();
  // Source 3 matches neither known source, yet the paths and both callbacks are stored before
  // anything is opened.
  request(3);
  EXPECT_EQ(helper.DesPath(), "des");
  EXPECT_EQ(helper.MP4Path(), output);
  EXPECT_TRUE(helper.successFn());
  EXPECT_TRUE(helper.faliedFn());
  client->setSourceAvailable(Source::Camera, false);
  request(ICMediaVideoHelper::kSourceCamera);
  EXPECT_EQ(presented(), nullptr);
  EXPECT_TRUE(client->calls().empty());
}

TEST_F(ICMediaVideoHelperTest, PickingReportsTwoStagesAtOnceAndTheThirdWhenTheExportCompletes) {
  // A file already sitting at the output path must not stop the export; the checks below read the
  // new movie.
  std::ofstream(output) << "an older movie";
  const auto picked = tinyMovie(800, 450);
  request(ICMediaVideoHelper::kSourceLibrary);
  ASSERT_TRUE(client->chooseMovie(picked));
  const auto pickedSize = static_cast<std::int64_t>(std::filesystem::file_size(picked));
  // Choosing reports stage 1 with size 0 and stage 2 with the picked file's size at once, before
  // the loop runs.
  EXPECT_EQ(stages, (std::vector<Stage>{{1, 0}, {2, pickedSize}}));
  // The description path is replaced by the picked movie's file URL.
  EXPECT_EQ(ICMediaVideoHelper::shareInstance().DesPath(), kit::fileUrl(picked));

  loop->runUntilIdle();
  ASSERT_EQ(stages.size(), 3u);
  // Stage 3 comes only after the export completes and carries the finished output's size.
  EXPECT_EQ(stages[2], Stage(3, static_cast<std::int64_t>(std::filesystem::file_size(output))));
  auto reencoded = kit::MovieReader::open(output);
  ASSERT_NE(reencoded, nullptr);
  // An 800 by 450 pick comes back as 640 by 360, the same 16:9 shape.
  EXPECT_EQ(reencoded->width(), 640);
  EXPECT_EQ(reencoded->height(), 360);
  EXPECT_EQ(presented(), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ICMediaVideoHelperTest, AFailedExportOrAPickThatIsNoMovieCallsNothingMore) {
  std::ofstream(folder / "notes.dat") << "no movie";
  request(ICMediaVideoHelper::kSourceLibrary);
  ASSERT_TRUE(client->chooseMovie((folder / "notes.dat").string()));
  loop->runUntilIdle();
  // Stage 2 reports the 8 bytes of the file. The export then fails with no third stage and no
  // error.
  EXPECT_EQ(stages, (std::vector<Stage>{{1, 0}, {2, 8}}));
  EXPECT_EQ(ICMediaVideoHelper::shareInstance().exportSession()->status(), Status::Failed);

  stages.clear();
  request(ICMediaVideoHelper::kSourceLibrary);
  // A still image is not a movie, so no stage is reported at all.
  ASSERT_TRUE(client->choose(kit::Image::filled(4, 4, {1, 2, 3, 255})));
  loop->runUntilIdle();
  EXPECT_TRUE(stages.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(presented(), nullptr);
}

TEST_F(ICMediaVideoHelperTest, ACancelledExportReportsTheCancelledError) {
  // The export waits on the pipe until the test has cancelled it.
  const auto pipe = folder / "held.mov";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  request(ICMediaVideoHelper::kSourceLibrary);
  ASSERT_TRUE(client->chooseMovie(pipe.string()));
  // The cancel lands while the export is blocked reading the pipe. Opening the pipe for writing
  // and closing it again lets that read end, so the cancel can take effect.
  ICMediaVideoHelper::shareInstance().exportSession()->cancelExport();
  { std::ofstream release(pipe); }
  loop->runUntilIdle();
  EXPECT_EQ(stages.size(), 2u);
  ASSERT_EQ(errors.size(), 1u);
  // A cancel reports code 400, with the status name as both domain and message.
  EXPECT_EQ(errors[0].domain, "AVAssetExportSessionStatusCancelled");
  EXPECT_EQ(errors[0].code, 400);
  EXPECT_EQ(errors[0].userInfo, (kit::Json{{"error_msg", "AVAssetExportSessionStatusCancelled"}}));
}

TEST_F(ICMediaVideoHelperTest, MediumQualityHandsTheFinishedExportToTheHandlerOnTheMainLoop) {
  const auto input = tinyMovie(800, 450);
  std::vector<Status> ended;
  ICMediaVideoHelper::shareInstance().lowQuailtyWithInputURL(
      kit::fileUrl(input), output, [&](const auto& exportSession) { ended.push_back(exportSession->status()); });
  EXPECT_TRUE(ended.empty());
  loop->runUntilIdle();
  EXPECT_EQ(ended, std::vector<Status>{Status::Completed});
  auto reencoded = kit::MovieReader::open(output);
  ASSERT_NE(reencoded, nullptr);
  // This path scales 800 by 450 down to 480 by 270, smaller than the pick path's 640 by 360.
  EXPECT_EQ(reencoded->width(), 480);
  EXPECT_EQ(reencoded->height(), 270);
}

TEST_F(ICMediaVideoHelperTest, FileSizesAreSixtyFourBitAndMinusOneForNoFile) {
  const auto large = folder / "large.mov";
  std::ofstream(large).close();
  // Five GiB does not fit in 32 bits, so the size must be carried as a 64-bit value.
  const std::uintmax_t fiveGiB = std::uintmax_t{5} << 30;
  std::filesystem::resize_file(large, fiveGiB);  // sparse: takes no room
  EXPECT_EQ(ICMediaVideoHelper::getFileSize(large.string()), static_cast<std::int64_t>(fiveGiB));
  // A missing file and a directory both give -1.
  EXPECT_EQ(ICMediaVideoHelper::getFileSize((folder / "missing.mov").string()), -1);
  EXPECT_EQ(ICMediaVideoHelper::getFileSize(folder.string()), -1);
}

TEST_F(ICMediaVideoHelperTest, PlayingReusesOnePlayerAndPlayingAfterStopShowsItAgain) {
  auto& helper = ICMediaVideoHelper::shareInstance();
  request(ICMediaVideoHelper::kSourceLibrary);
  ASSERT_TRUE(client->chooseMovie(tinyMovie()));
  loop->runUntilIdle();

  helper.playMovie(screen);
  auto player = helper.ICMoviePlay();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->superview(), screen->view());
  // The player is placed in the screen's view with a 320 by 240 frame and keeps the movie's
  // aspect.
  EXPECT_EQ(player->frame(), kit::Rect(0, 0, 320, 240));
  EXPECT_EQ(player->scalingMode(), kit::ContentMode::AspectFit);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(testing::nearColour(player->currentPicture()->pixel(1, 1), testing::tinyMovieColours()[0]));
  // A tenth of a second later the next frame's colour shows, so playback follows the loop's clock.
  loop->advance(0.1);
  EXPECT_TRUE(testing::nearColour(player->currentPicture()->pixel(1, 1), testing::tinyMovieColours()[1]));

  helper.stopMovies();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->superview(), nullptr);
  // Playing after a stop re-attaches and restarts the same player instead of making a new one.
  helper.playMovie(screen);
  EXPECT_EQ(helper.ICMoviePlay(), player);
  EXPECT_EQ(player->superview(), screen->view());
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(ICMediaVideoHelperTest, OnATabletASecondRequestReplacesTheOpenPopover) {
  application->setInterfaceIdiom(kit::Application::InterfaceIdiom::Pad);
  auto& helper = ICMediaVideoHelper::shareInstance();
  request(ICMediaVideoHelper::kSourceLibrary);
  auto first = helper.popoverVC();
  ASSERT_NE(first, nullptr);
  // On a tablet this popover anchors to a 768 by 300 rect.
  EXPECT_EQ(first->presentedFromRect(), kit::Rect(0, 0, 768, 300));
  request(ICMediaVideoHelper::kSourceCamera);
  EXPECT_FALSE(first->isPopoverVisible());
  ASSERT_NE(helper.popoverVC(), first);
  // The new popover holds the current picker.
  EXPECT_EQ(helper.popoverVC()->contentViewController(), helper.ICVideoPicker());
  ASSERT_TRUE(client->cancel());
  loop->runUntilIdle();
  // Cancelling dismisses the popover, and the helper drops its reference to it.
  EXPECT_EQ(helper.popoverVC(), nullptr);
  EXPECT_EQ(presented(), nullptr);
}

}  // namespace
}  // namespace shop
