/*
 * Tests PictureFile, which holds a picture's encoded bytes in memory and hands out shared buffers
 * of them until keepIn passes it a descriptor and offset. It takes the file only when the bytes
 * after the offset match its length; from then on each read comes from the file. A file cut short
 * reads as null, and endsWhole checks that PNG or JPEG bytes, in memory or on disk, end as their
 * format requires. The fixture writes a head line before the picture so the offset is exercised.
 */
#include "platform/image/PictureFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace kit {
namespace {

class PictureFileTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(path); }

  // The bytes after a head line, in a file opened for reading.
  int written(const Bytes& bytes) {
    // The stream is closed before the descriptor is opened, so every byte is flushed before
    // PictureFile reads it.
    std::ofstream out(path, std::ios::binary);
    out << "head\n";
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }

  // Five is the length of "head\n", so this offset lands on the picture's first byte.
  static constexpr std::size_t kHead = 5;
  // The process id keeps test runs on one machine from sharing a file.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kit-picture-file-" + std::to_string(::getpid()));
  Bytes png = *Image::filled(3, 2, {10, 20, 30, 255})->encodePng();
};

TEST_F(PictureFileTest, SharesItsBytesUntilKeptInAFileThenReadsThemFromThere) {
  PictureFile file(png);
  const auto share = file.bytes();
  EXPECT_EQ(file.bytes(), share);  // no copy
  file.keepIn(written(png), kHead);
  EXPECT_FALSE(file.inMemory());
  EXPECT_EQ(*share, png);  // a share taken before stays whole
  // The path is removed while the descriptor stays open, so the read below can only succeed
  // through that descriptor.
  std::filesystem::remove(path);
  const auto read = file.bytes();
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, png);
  EXPECT_NE(file.bytes(), read);  // each reader's own
}

TEST_F(PictureFileTest, FileOfAnotherSizeIsNotTaken) {
  PictureFile file(png);
  Bytes longer = png;
  longer.push_back(0);
  file.keepIn(written(longer), kHead);
  EXPECT_TRUE(file.inMemory());
  EXPECT_EQ(*file.bytes(), png);
}

TEST_F(PictureFileTest, FileCutShortSinceReadsAsNone) {
  PictureFile file(written(png), kHead, png.size());
  std::filesystem::resize_file(path, kHead + png.size() - 1);
  EXPECT_EQ(file.bytes(), nullptr);
  EXPECT_FALSE(file.endsWhole());
}

TEST_F(PictureFileTest, EndsWholeAsAPngOrJpegDoes) {
  const Bytes jpeg = *Image::filled(3, 2, {10, 20, 30, 255})->encodeJpeg(0.9);
  const auto cut = [](Bytes bytes, std::size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
  };
  // A lone 0xD9 byte and an empty buffer are too short to end as either format.
  const std::vector<std::pair<Bytes, bool>> cases = {{png, true},           {cut(png, 4), false}, {jpeg, true},
                                                     {cut(jpeg, 1), false}, {Bytes{0xD9}, false}, {Bytes{}, false}};
  for (const auto& [bytes, whole] : cases) {
    EXPECT_EQ(PictureFile(bytes).endsWhole(), whole) << bytes.size() << " bytes in memory";
    EXPECT_EQ(PictureFile(written(bytes), kHead, bytes.size()).endsWhole(), whole) << bytes.size() << " bytes on disk";
  }
}

}  // namespace
}  // namespace kit
