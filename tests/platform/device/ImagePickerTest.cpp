/*
 * Tests image and movie picking across DesktopImagePickerClient, ImagePickerController and source
 * availability. DesktopImagePickerClient asks through a QueuedPrompter for a file path and answers
 * with a loaded picture or a movie address. ImagePickerController, on each presentation, asks the
 * current ImagePickerClient to pick and passes the answer to its delegate. The fixture owns a run
 * loop, a per-process temporary folder and a desktop client wired to the prompter. The tests read
 * results right after answering the prompter, expecting the callback to have run by then.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FileUrl.h"
#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/device/DesktopImagePickerClient.h"
#include "platform/device/ImagePickerController.h"
#include "platform/device/QueuedPrompter.h"
#include "platform/device/ScriptedImagePickerClient.h"
#include "platform/image/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kit {
namespace {

using Picked = ImagePickerClient::Picked;

class ImagePickerTest : public ::testing::Test {
 protected:
  ImagePickerTest() {
    RunLoop::setMain(loop);
    std::filesystem::create_directories(folder);
  }
  // Clears the current client and removes the folder so later tests start without them.
  ~ImagePickerTest() override {
    RunLoop::setMain(nullptr);
    ImagePickerClient::setCurrent(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Writes a solid-colour PNG of the given size into the folder and returns its path for use as an
  // answer.
  std::string writePng(const std::string& name, int width, int height) {
    const auto path = folder / name;
    const auto png = Image::filled(width, height, {0, 128, 255, 255})->encodePng();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()), png->size());
    return path.string();
  }

  // Asks the desktop client for a pick and answers its question.
  std::optional<std::optional<Picked>> pickAnswering(const std::string& answer, bool editing = true) {
    // The outer optional records whether the answer callback ran at all; the inner one is empty
    // when the pick was cancelled.
    std::optional<std::optional<Picked>> result;
    desktop->pick(ImagePickerClient::Source::PhotoLibrary, editing,
                  [&](std::optional<Picked> picked) { result = std::move(picked); });
    // The result is read straight after this call, so the callback is expected to have run within
    // answer.
    prompter->answer(DesktopImagePickerClient::kTopic, answer);
    return result;
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(clock);
  // The process id in the name keeps concurrently running test processes from sharing a folder.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("image-picker-" + std::to_string(::getpid()));
  std::shared_ptr<QueuedPrompter> prompter = std::make_shared<QueuedPrompter>();
  std::shared_ptr<DesktopImagePickerClient> desktop = std::make_shared<DesktopImagePickerClient>(prompter);
};

// Even for the camera source, the desktop asks a text question on the photo-picker topic whose
// only choice is cancel.
TEST_F(ImagePickerTest, TheDesktopAsksForAFileAndCropsItsCentredSquare) {
  desktop->pick(ImagePickerClient::Source::Camera, true, [](std::optional<Picked>) {});
  ASSERT_EQ(prompter->pending().size(), 1u);
  const auto question = prompter->pending().front();
  EXPECT_EQ(question.topic, "photo-picker");
  EXPECT_EQ(question.choices, std::vector<std::string>{"cancel"});
  EXPECT_TRUE(question.takesText);
  prompter->answer(DesktopImagePickerClient::kTopic, "cancel");

  auto picked = pickAnswering(writePng("wide.png", 300, 200));
  ASSERT_TRUE(picked && *picked);
  EXPECT_EQ((*picked)->original->width(), 300);
  // With editing on, the crop is the centred square. A 300 by 200 image gives side min(300, 200) =
  // 200, x = (300 − 200) / 2 = 50 and y = 0.
  EXPECT_EQ((*picked)->cropRect, Rect(50, 0, 200, 200));
  auto whole = pickAnswering(writePng("tall.png", 100, 160), false);
  ASSERT_TRUE(whole && *whole);
  // Without editing the whole picture is kept and no crop rectangle is set.
  EXPECT_EQ((*whole)->cropRect, std::nullopt);
}

// Cancel, a file that is not a picture and a missing file all end the pick with an answered but
// empty result, and no question is left pending.
TEST_F(ImagePickerTest, TheDesktopCancelsForCancelOrAFileThatIsNoPicture) {
  std::ofstream(folder / "notes.txt") << "no picture";
  for (const auto& answer :
       {std::string("cancel"), (folder / "notes.txt").string(), (folder / "missing.png").string()}) {
    SCOPED_TRACE(answer);
    auto picked = pickAnswering(answer);
    ASSERT_TRUE(picked.has_value());
    EXPECT_FALSE(picked->has_value());
  }
  EXPECT_TRUE(prompter->pending().empty());
}

// A question without takesText accepts only its choices, so a path is refused. With takesText an
// empty answer is refused, while a path is passed to the handler.
TEST_F(ImagePickerTest, OnlyAQuestionThatTakesTextTakesAnAnswerBesidesItsChoices) {
  prompter->ask({"share", "Share?", {"send", "cancel"}}, [](const std::string&) {});
  EXPECT_FALSE(prompter->answer("share", "/tmp/x.png"));
  std::string given;
  prompter->ask({"photo-picker", "Path?", {"cancel"}, true}, [&](const std::string& choice) { given = choice; });
  EXPECT_FALSE(prompter->answer("photo-picker", ""));
  EXPECT_TRUE(prompter->answer("photo-picker", "/tmp/x.png"));
  EXPECT_EQ(given, "/tmp/x.png");
}

class Listener : public ImagePickerControllerDelegate {
 public:
  void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController&, const Picked& info) override {
    widths.push_back(info.original->width());
  }
  void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancels; }

  std::vector<int> widths;
  int cancels = 0;
};

// Keeps every pick's answer, so a test can answer an earlier one late.
class HoldingClient : public ScriptedImagePickerClient {
 public:
  void pick(Source source, bool allowsEditing, PickAnswer answer) override {
    ScriptedImagePickerClient::pick(source, allowsEditing, nullptr);
    answers.push_back(std::move(answer));
  }
  std::vector<PickAnswer> answers;
};

// Presenting twice asks the client twice. The first showing's answer arrives after the second pick
// replaced it and is ignored, while the second showing's answers reach the delegate.
TEST_F(ImagePickerTest, ThePickerAsksOnEachShowingAndDropsTheAnswerOfAReplacedPick) {
  auto client = std::make_shared<HoldingClient>();
  ImagePickerClient::setCurrent(client);
  auto window = std::make_shared<Window>(Screen::main().bounds());
  auto root = std::make_shared<ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  auto listener = std::make_shared<Listener>();
  auto picker = std::make_shared<ImagePickerController>();
  picker->setDelegate(listener);
  picker->setSourceType(ImagePickerClient::Source::Camera);

  root->presentViewController(picker, true);
  loop->runUntilIdle();
  picker->dismissViewController(false);
  loop->runUntilIdle();
  root->presentViewController(picker, true);
  loop->runUntilIdle();
  EXPECT_EQ(client->calls(), (std::vector<std::string>{"pick(camera)", "pick(camera)"}));
  ASSERT_EQ(client->answers.size(), 2u);

  client->answers[0](Picked{Image::filled(8, 8, {1, 1, 1, 255}), std::nullopt});
  EXPECT_TRUE(listener->widths.empty());
  client->answers[1](Picked{Image::filled(12, 12, {1, 1, 1, 255}), std::nullopt});
  EXPECT_EQ(listener->widths, std::vector<int>{12});
  // A nullopt answer on the current pick is reported to the delegate as a cancel.
  client->answers[1](std::nullopt);
  EXPECT_EQ(listener->cancels, 1);
}

// A movie pick asks on the movie-picker topic. It answers with the public.movie type and the file
// URL of the chosen path, but no image. Cancel, a missing file and a directory each end with an
// empty result.
TEST_F(ImagePickerTest, TheDesktopAsksForAMovieFileAndHandsOverItsAddress) {
  std::ofstream(folder / "clip one.mov") << "movie";
  std::optional<std::optional<Picked>> result;
  desktop->pickMovie(ImagePickerClient::Source::Camera, [&](std::optional<Picked> picked) { result = picked; });
  ASSERT_EQ(prompter->pending().size(), 1u);
  EXPECT_EQ(prompter->pending().front().topic, "movie-picker");
  EXPECT_TRUE(prompter->pending().front().takesText);
  prompter->answer(DesktopImagePickerClient::kMovieTopic, (folder / "clip one.mov").string());
  ASSERT_TRUE(result && *result);
  EXPECT_EQ((*result)->mediaType, "public.movie");
  // fileUrl builds the expected address from the path, which here contains a space.
  EXPECT_EQ((*result)->mediaUrl, fileUrl((folder / "clip one.mov").string()));
  EXPECT_EQ((*result)->original, nullptr);

  for (const auto& answer : {std::string("cancel"), (folder / "missing.mov").string(), folder.string()}) {
    SCOPED_TRACE(answer);
    result.reset();
    desktop->pickMovie(ImagePickerClient::Source::PhotoLibrary, [&](std::optional<Picked> picked) { result = picked; });
    prompter->answer(DesktopImagePickerClient::kMovieTopic, answer);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
  }
}

TEST_F(ImagePickerTest, AMoviePickerAsksForMoviesAndPassesTheMovieOn) {
  auto client = std::make_shared<ScriptedImagePickerClient>();
  ImagePickerClient::setCurrent(client);
  auto window = std::make_shared<Window>(Screen::main().bounds());
  auto root = std::make_shared<ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
  struct MovieListener : Listener {
    void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController&, const Picked& info) override {
      urls.push_back(info.mediaType + " " + info.mediaUrl);
    }
    std::vector<std::string> urls;
  };
  auto listener = std::make_shared<MovieListener>();
  auto picker = std::make_shared<ImagePickerController>();
  picker->setDelegate(listener);
  picker->setMedia(ImagePickerController::Media::Movies);
  root->presentViewController(picker, true);
  loop->runUntilIdle();
  EXPECT_EQ(client->calls(), std::vector<std::string>{"pickMovie(photo library)"});
  ASSERT_TRUE(client->chooseMovie("/tmp/a b.mov"));
  EXPECT_EQ(listener->urls, std::vector<std::string>{"public.movie file:///tmp/a%20b.mov"});
}

// Sources count as available until the client marks one missing, and marking the camera leaves the
// photo library available.
TEST_F(ImagePickerTest, ASourceIsAvailableUnlessTheDeviceLacksIt) {
  auto client = std::make_shared<ScriptedImagePickerClient>();
  ImagePickerClient::setCurrent(client);
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerClient::Source::Camera));
  client->setSourceAvailable(ImagePickerClient::Source::Camera, false);
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerClient::Source::Camera));
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerClient::Source::PhotoLibrary));
}

}  // namespace
}  // namespace kit
