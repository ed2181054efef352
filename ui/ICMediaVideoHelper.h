#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/device/ImagePickerControllerDelegate.h"

namespace kit {
class ImagePickerController;
class MovieExportSession;
class MoviePlayerView;
class PopoverController;
class ViewController;
}  // namespace kit

namespace shop {

// Records a movie with the camera or picks one from the library through the platform's picker, re-encodes it at
// 640 x 480 into a QuickTime movie at the caller's path, and reports three stages: picked (size 0), the picked
// file's size, and the re-encoded file's size. Can play the picked movie in a small player. One instance for the
// process; everything, the export's answers included, reaches the callbacks on the main loop.
class ICMediaVideoHelper : public kit::ImagePickerControllerDelegate,
                           public std::enable_shared_from_this<ICMediaVideoHelper> {
 public:
  static constexpr int kSourceLibrary = 1;
  static constexpr int kSourceCamera = 2;
  static constexpr int kStagePicked = 1;
  static constexpr int kStagePickedSize = 2;
  static constexpr int kStageEncodedSize = 3;

  struct Error {
    std::string domain;
    int code = 0;
    kit::Json userInfo;  // {"error_msg": ...}
  };
  // The stage and a size in bytes (-1 when the file cannot be read).
  using SuccessFn = std::function<void(int stage, std::int64_t size)>;
  using FailedFn = std::function<void(const Error& error)>;
  using ExportHandler = std::function<void(const std::shared_ptr<kit::MovieExportSession>& exportSession)>;

  static ICMediaVideoHelper& shareInstance();

  // Keeps the paths and callbacks; source 1 the library, 2 the camera, any other (or a source the device lacks)
  // opens nothing.
  void getVideoByICLibry(const std::shared_ptr<kit::ViewController>& presenter, int sourcType, std::string desPath,
                         std::string mp4Path, SuccessFn successFn, FailedFn faliedFn);
  // The file's size in bytes, -1 when there is no such file.
  static std::int64_t getFileSize(const std::string& path);
  // Re-encodes the movie at the address (a file address or a path) into MP4Path; the end reaches the callbacks.
  void ChangeToMP4(const std::string& address);
  // Re-encodes at medium quality; the handler gets the finished export (its status and error).
  void lowQuailtyWithInputURL(const std::string& inputURL, const std::string& outputURL, ExportHandler blockHandler);
  // Plays DesPath in a 320 x 240 player inside the screen's view; the player is made once.
  void playMovie(const std::shared_ptr<kit::ViewController>& screen);
  // Stops playing and takes the player off the screen.
  void stopMovies();

  void imagePickerController_didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                           const kit::ImagePickerClient::Picked& info) override;
  void imagePickerControllerDidCancel(kit::ImagePickerController& picker) override;

  int ICVideoType() const { return ICVideoType_; }
  const std::shared_ptr<kit::ImagePickerController>& ICVideoPicker() const { return ICVideoPicker_; }
  const std::string& DesPath() const { return DesPath_; }
  const std::string& MP4Path() const { return MP4Path_; }
  const std::shared_ptr<kit::MoviePlayerView>& ICMoviePlay() const { return ICMoviePlay_; }
  const std::shared_ptr<kit::PopoverController>& popoverVC() const { return popoverVC_; }
  const SuccessFn& successFn() const { return successFn_; }
  const FailedFn& faliedFn() const { return faliedFn_; }
  // The last export ChangeToMP4 started, so that it can be cancelled.
  const std::shared_ptr<kit::MovieExportSession>& exportSession() const { return exportSession_; }

  ICMediaVideoHelper();

 private:
  void present(const std::shared_ptr<kit::ViewController>& presenter);
  void exported(const kit::MovieExportSession& exportSession);
  void closePicker(kit::ImagePickerController& picker);

  int ICVideoType_ = 0;
  std::shared_ptr<kit::ImagePickerController> ICVideoPicker_;
  std::string DesPath_;
  std::string MP4Path_;
  std::shared_ptr<kit::MoviePlayerView> ICMoviePlay_;
  std::shared_ptr<kit::PopoverController> popoverVC_;
  SuccessFn successFn_;
  FailedFn faliedFn_;
  std::shared_ptr<kit::MovieExportSession> exportSession_;
};

}  // namespace shop
