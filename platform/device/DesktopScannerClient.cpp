/*
 * Runs a desktop scan as a loop of prompter questions. start stores the codes callback and asks
 * for a picture path. Each answered path is decoded and scanned for QR codes, and any codes found
 * go to the callback. The question is asked again while the callback is set. stop only clears the
 * callback, so a pending question stays open and its answer is then ignored.
 */
#include "platform/device/DesktopScannerClient.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/device/QrCodeReader.h"
#include "platform/image/Image.h"

namespace kit {

namespace {

// Far above any photo a camera takes; a bigger file is not read into memory.
constexpr std::uintmax_t kMaxPictureBytes = 64u << 20;

// Luminance over a white background: a transparent pixel reads as paper, not as a dark module.
Bytes grayOverWhite(const Image& picture) {
  const Bytes& rgba = picture.rgba();
  Bytes gray(rgba.size() / 4);
  for (std::size_t i = 0; i < gray.size(); ++i) {
    const unsigned r = rgba[4 * i], g = rgba[4 * i + 1], b = rgba[4 * i + 2], a = rgba[4 * i + 3];
    // Weights are per thousand: pure red 255 gives 299 × 255 / 1000 = 76.
    const unsigned luminance = (299 * r + 587 * g + 114 * b) / 1000;
    // Blends towards white as alpha falls: luminance 0 at alpha 128 gives 255 × 127 / 255 = 127,
    // and alpha 0 gives 255.
    gray[i] = static_cast<std::uint8_t>((luminance * a + 255 * (255 - a)) / 255);
  }
  return gray;
}

}  // namespace

void DesktopScannerClient::start(const Rect&, CodesAnswer answer) {
  answer_ = std::move(answer);
  // asking_ keeps a second start from opening a second question while one is pending; the new
  // callback simply replaces the old.
  if (!asking_) ask();
}

void DesktopScannerClient::stop() {
  answer_ = nullptr;
}

void DesktopScannerClient::ask() {
  asking_ = true;
  prompter_->ask({.topic = kTopic, .text = "QR camera: the path of a picture to scan?", .takesText = true},
                 [weak = weak_from_this()](const std::string& path) {
                   if (auto client = weak.lock()) client->answered(path);
                 });
}

void DesktopScannerClient::answered(const std::string& path) {
  asking_ = false;
  // An answer after stop is only logged, and no new question follows since answer_ is empty.
  if (!answer_) return Log::info("the QR camera is off; the picture is not scanned");
  auto codes = recogniseFile(path);
  if (!codes) {
    Log::warning("no picture could be read from the file given");
  } else if (codes->empty()) {
    Log::info("no QR code was recognised in the picture");
  } else {
    answer_(std::move(*codes));
  }
  // The callback may have called stop, or stop and start again, which asks itself, so both are
  // checked before asking.
  if (answer_ && !asking_) ask();
}

std::vector<std::string> DesktopScannerClient::recognise(const Image& picture) {
  // An empty picture returns before the reader's module is ever loaded.
  QrCodeReader* reader = picture.empty() ? nullptr : QrCodeReader::shared();
  if (!reader) return {};
  return reader->read(grayOverWhite(picture), picture.width(), picture.height());
}

std::optional<std::vector<std::string>> DesktopScannerClient::recogniseFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The reader is checked before the file is read, so a module that cannot load gives none at
  // once.
  if (error || size > kMaxPictureBytes || !QrCodeReader::shared()) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  auto picture = Image::decode(bytes);
  if (!picture || picture->empty()) return std::nullopt;
  return recognise(*picture);
}

}  // namespace kit
