/*
 * Each request builds a new picker limited to movies and presents it modally on phones or in a
 * popover elsewhere. The picked movie's address replaces DesPath_, its stages go to the success
 * callback, and ChangeToMP4 starts the re-encode. The export runs asynchronously and its end is
 * posted to the main loop, where exported reports the encoded size or a cancel. Paths and
 * callbacks live on the single instance, so a new request replaces those of one still running.
 */
#include "ui/ICMediaVideoHelper.h"

#include <filesystem>

#include "platform/core/FileUrl.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/device/Application.h"
#include "platform/device/ImagePickerController.h"
#include "platform/media/MovieExportSession.h"
#include "platform/media/MoviePlayerView.h"
#include "platform/ui/PopoverController.h"

namespace shop {

namespace {

using Picker = kit::ImagePickerController;
using Preset = kit::MovieExportSession::Preset;
using Status = kit::MovieExportSession::Status;

const kit::Rect kPopoverAnchor{0, 0, 768, 300};
const kit::Rect kPlayerFrame{0, 0, 320, 240};
constexpr const char* kCancelled = "AVAssetExportSessionStatusCancelled";
constexpr int kCancelledCode = 400;

bool isTablet() {
  auto app = kit::Application::shared();
  return app && app->interfaceIdiom() != kit::Application::InterfaceIdiom::Phone;
}

// Addresses of picked movies are file addresses; a caller may also give a plain path.
std::string pathOf(const std::string& address) {
  // filePathOfUrl gives a path for a file address; anything it does not convert is used as given.
  return kit::filePathOfUrl(address).value_or(address);
}

// Starts the export; `then` runs on the main loop once it has ended, and the loop counts as busy until then.
void exportThenOnMainLoop(const std::shared_ptr<kit::MovieExportSession>& exportSession, std::function<void()> then) {
  auto loop = kit::RunLoop::main();
  // The pending work moves into the posted task and is released only once that task has run and
  // been destroyed.
  auto pending = std::make_shared<kit::RunLoop::PendingWork>(loop->expectPost());
  exportSession->exportAsynchronously([loop, pending, then = std::move(then)]() mutable {
    loop->post([pending = std::move(pending), then = std::move(then)] { then(); });
  });
}

}  // namespace

ICMediaVideoHelper& ICMediaVideoHelper::shareInstance() {
  // Held by a shared_ptr so that weak_from_this, used by the picker delegate and by the export's
  // callback, finds an owner.
  static const std::shared_ptr<ICMediaVideoHelper> instance = std::make_shared<ICMediaVideoHelper>();
  return *instance;
}

ICMediaVideoHelper::ICMediaVideoHelper() = default;

void ICMediaVideoHelper::getVideoByICLibry(const std::shared_ptr<kit::ViewController>& presenter, int sourcType,
                                           std::string desPath, std::string mp4Path, SuccessFn successFn,
                                           FailedFn faliedFn) {
  DesPath_ = std::move(desPath);
  MP4Path_ = std::move(mp4Path);
  successFn_ = std::move(successFn);
  faliedFn_ = std::move(faliedFn);
  // Paths and callbacks are stored before this check, so an unknown source still replaces them.
  if (sourcType != kSourceCamera && sourcType != kSourceLibrary) return;
  const auto source = sourcType == kSourceCamera ? Picker::SourceType::Camera : Picker::SourceType::PhotoLibrary;
  // A picker for a source the device lacks cannot be shown at all.
  if (!Picker::isSourceTypeAvailable(source)) return;
  ICVideoPicker_ = std::make_shared<Picker>();
  ICVideoPicker_->setSourceType(source);
  ICVideoPicker_->setMedia(Picker::Media::Movies);
  ICVideoPicker_->setDelegate(weak_from_this());
  present(presenter);
}

void ICMediaVideoHelper::present(const std::shared_ptr<kit::ViewController>& presenter) {
  if (!presenter) return;
  if (!isTablet()) return presenter->presentViewController(ICVideoPicker_, true);
  if (popoverVC_) popoverVC_->dismissPopoverAnimated(false);
  popoverVC_ = std::make_shared<kit::PopoverController>(ICVideoPicker_);
  popoverVC_->presentPopoverFromRect(kPopoverAnchor, presenter, true);
}

std::int64_t ICMediaVideoHelper::getFileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

void ICMediaVideoHelper::imagePickerController_didFinishPickingMediaWithInfo(
    kit::ImagePickerController& picker, const kit::ImagePickerClient::Picked& info) {
  kit::Log::info(kit::describe(info));
  if (info.mediaType == kit::ImagePickerClient::kMediaTypeMovie) {
    DesPath_ = info.mediaUrl;
    if (successFn_) successFn_(kStagePicked, 0);
    // Stage 1 comes with size 0, then stage 2 with the picked file's size, or -1 when its path
    // cannot be read.
    if (successFn_) successFn_(kStagePickedSize, getFileSize(pathOf(DesPath_)));
    ChangeToMP4(DesPath_);
  }
  closePicker(picker);
}

// Cancelling only closes the picker; neither callback is called.
void ICMediaVideoHelper::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
  closePicker(picker);
}

void ICMediaVideoHelper::closePicker(kit::ImagePickerController& picker) {
  if (popoverVC_) {
    popoverVC_->dismissPopoverAnimated(true);
    popoverVC_.reset();
  }
  picker.dismissViewController(true);
}

void ICMediaVideoHelper::ChangeToMP4(const std::string& address) {
  std::error_code ignored;
  // Any file left at MP4Path_ by an earlier export is removed first; a missing file is not treated
  // as an error here.
  std::filesystem::remove(MP4Path_, ignored);
  exportSession_ = kit::MovieExportSession::create(pathOf(address), Preset::Size640x480);
  exportSession_->setOutputPath(MP4Path_);
  // The callback holds this session itself, so a later ChangeToMP4 that replaces exportSession_
  // does not lose this export's report; the helper is held weakly.
  exportThenOnMainLoop(exportSession_, [weak = weak_from_this(), exportSession = exportSession_] {
    if (auto helper = weak.lock()) helper->exported(*exportSession);
  });
}

void ICMediaVideoHelper::exported(const kit::MovieExportSession& exportSession) {
  switch (exportSession.status()) {
    case Status::Completed:
      if (successFn_) successFn_(kStageEncodedSize, getFileSize(exportSession.outputPath()));
      return;
    case Status::Cancelled:
      if (faliedFn_) faliedFn_({.domain = kCancelled, .code = kCancelledCode, .userInfo = {{"error_msg", kCancelled}}});
      return;
    // Any other status only logs the export's error; neither callback hears of it.
    default:
      kit::Log::warning("the picked movie could not be re-encoded: " + exportSession.error());
      return;
  }
}

void ICMediaVideoHelper::lowQuailtyWithInputURL(const std::string& inputURL, const std::string& outputURL,
                                                ExportHandler blockHandler) {
  // Unlike ChangeToMP4, this uses its own session, leaves any existing output file in place and
  // reports only to the handler.
  auto exportSession = kit::MovieExportSession::create(pathOf(inputURL), Preset::MediumQuality);
  exportSession->setOutputPath(pathOf(outputURL));
  exportThenOnMainLoop(exportSession, [exportSession, blockHandler = std::move(blockHandler)] {
    if (blockHandler) blockHandler(exportSession);
  });
}

void ICMediaVideoHelper::playMovie(const std::shared_ptr<kit::ViewController>& screen) {
  if (!ICMoviePlay_) ICMoviePlay_ = std::make_shared<kit::MoviePlayerView>(kPlayerFrame);
  // Once stopMovies took the player off, playing again puts it back.
  if (!ICMoviePlay_->superview() && screen) screen->view()->addSubview(ICMoviePlay_);
  ICMoviePlay_->setContentPath(pathOf(DesPath_));
  ICMoviePlay_->setScalingMode(kit::ContentMode::AspectFit);
  ICMoviePlay_->play();
}

void ICMediaVideoHelper::stopMovies() {
  if (!ICMoviePlay_) return;
  ICMoviePlay_->stop();
  // The player object is kept, so the next playMovie reuses it.
  ICMoviePlay_->removeFromSuperview();
}

}  // namespace shop
