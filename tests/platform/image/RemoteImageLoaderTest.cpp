#include "platform/image/RemoteImageLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppContainer.h"
#include "platform/store/AtomicFile.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

// Answers each address with its scripted reply (404 when none) on a later turn of the main loop.
class FakeHttpClient : public HttpClient {
 public:
  void send(HttpRequest request, Completion completion) override {
    requested.push_back(request.url);
    HttpResponse response = anyOther.value_or(HttpResponse{.status = 404, .body = Bytes{}});
    if (auto found = replies.find(request.url); found != replies.end()) response = found->second;
    RunLoop::main()->post([completion = std::move(completion), response = std::move(response)]() mutable {
      completion(std::move(response));
    });
  }
  void setTimeout(double) override {}
  int activeCount() const override { return 0; }
  void setActivityObserver(ActivityObserver) override {}

  void replyWith(const std::string& url, const Image& image) {
    replies[url] = HttpResponse{.status = 200, .body = *image.encodePng()};
  }

  std::map<std::string, HttpResponse> replies;
  // The reply to an address without one of its own, when set.
  std::optional<HttpResponse> anyOther;
  std::vector<std::string> requested;
};

// What a folder holds, as lstat and a read see it: each entry's size and bytes' hash, mode and modification time,
// and the folder's own mode and time.
using FolderState = std::map<std::string, std::tuple<std::size_t, std::size_t, unsigned, long long>>;

FolderState stateOf(const std::filesystem::path& folder) {
  const auto entry = [](const std::filesystem::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    std::string bytes;
    if (S_ISREG(status.st_mode)) {
      std::ostringstream in;
      in << std::ifstream(path, std::ios::binary).rdbuf();
      bytes = in.str();
    } else if (S_ISLNK(status.st_mode)) {
      bytes = std::filesystem::read_symlink(path).string();
    }
    return std::tuple(bytes.size(), std::hash<std::string>()(bytes), static_cast<unsigned>(status.st_mode),
                      static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec);
  };
  FolderState state;
  for (const auto& file : std::filesystem::directory_iterator(folder)) state[file.path().filename()] = entry(file);
  state["."] = entry(folder);
  return state;
}

// A folder outside the app's data folder as a person keeps one: dot files, notes, an old large file, and files
// named as the cache names its own, all long unchanged and readable by others.
void fillElsewhere(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    std::filesystem::permissions(folder / name, std::filesystem::perms(0644));
    std::filesystem::last_write_time(folder / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  };
  write(".profile", "export PATH=$HOME/bin:$PATH\n");
  write("notes.txt", "remember the milk\n");
  write("old-backup.bin", std::string(1 << 20, 'x'));
  write(DiskImageCache::fileName("http://i.example/elsewhere"), "not a picture");
  write("." + DiskImageCache::fileName("http://i.example/elsewhere") + ".AbC123", "half a write, but not ours");
  std::filesystem::permissions(folder, std::filesystem::perms(0755));
  std::filesystem::last_write_time(folder,
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
}

class RemoteImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousLoop = RunLoop::main();
    RunLoop::setMain(loop);
    previousContainer = AppContainer::current();
    AppContainer::setCurrent(std::make_shared<AppContainer>(root));
    client->replyWith(kAddress, *Image::filled(3, 2, {10, 20, 30, 255}));
  }
  void TearDown() override {
    AppContainer::setCurrent(previousContainer);
    RunLoop::setMain(previousLoop);
    std::filesystem::remove_all(root);
  }

  // Loads the address and runs the loop; the image it gave, or none.
  std::shared_ptr<Image> loadNow(RemoteImageLoader& from, const std::string& url) {
    std::shared_ptr<Image> result;
    bool called = false;
    from.load(url, [&](std::shared_ptr<Image> image) {
      called = true;
      result = std::move(image);
    });
    loop->runUntilIdle();
    EXPECT_TRUE(called) << url;
    return result;
  }

  static constexpr const char* kAddress = "http://images.example/a.png?imageView2/2/w/640/q/85";
  std::shared_ptr<RunLoop> loop = std::make_shared<RunLoop>(std::make_shared<ManualClock>());
  std::shared_ptr<RunLoop> previousLoop;
  std::shared_ptr<AppContainer> previousContainer;
  // A folder of this run's own: two runs on one machine at once must not share a container.
  shop::testing::TempFolder scratch{"kit-image-loader"};
  std::filesystem::path root = scratch / "container";
  std::shared_ptr<FakeHttpClient> client = std::make_shared<FakeHttpClient>();
  RemoteImageLoader loader{client};
};

TEST_F(RemoteImageLoaderTest, DeliversLaterOnTheMainLoop) {
  std::shared_ptr<Image> result;
  loader.load(kAddress, [&](std::shared_ptr<Image> image) { result = std::move(image); });
  EXPECT_FALSE(result);
  loop->runUntilIdle();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->width(), 3);
  EXPECT_EQ(result->pixel(2, 1), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(client->requested, std::vector<std::string>{kAddress});
}

TEST_F(RemoteImageLoaderTest, SecondLoadOfTheSameAddressMakesNoRequestAndIsStillLater) {
  const auto first = loadNow(loader, kAddress);
  bool called = false;
  loader.load(kAddress, [&](std::shared_ptr<Image> image) {
    called = true;
    EXPECT_EQ(image, first);
  });
  EXPECT_FALSE(called);
  loop->runUntilIdle();
  EXPECT_TRUE(called);
  EXPECT_EQ(client->requested.size(), 1u);
}

TEST_F(RemoteImageLoaderTest, LoadsOfOneAddressInFlightShareOneRequest) {
  int calls = 0;
  for (int i = 0; i < 3; ++i) loader.load(kAddress, [&](std::shared_ptr<Image> image) { calls += image ? 1 : 0; });
  loop->runUntilIdle();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(client->requested.size(), 1u);
}

TEST_F(RemoteImageLoaderTest, InvalidAddressesGiveNoneWithoutARequest) {
  for (const std::string url : {"", "images.example/a.png", "ftp://images.example/a.png", "http://", "http:///a.png",
                                "http://images.example/a b.png", "http://images.example/封面.png"}) {
    EXPECT_EQ(loadNow(loader, url), nullptr) << url;
  }
  EXPECT_TRUE(client->requested.empty());
}

TEST_F(RemoteImageLoaderTest, FailedOrUndecodableDownloadsGiveNoneAndAreTriedAgain) {
  const std::string missing = "http://images.example/missing.png";
  const std::string garbage = "https://images.example/garbage.png";
  client->replies[garbage] = HttpResponse{.status = 200, .body = Bytes{'<', 'h', 't', 'm', 'l', '>'}};
  EXPECT_EQ(loadNow(loader, missing), nullptr);
  EXPECT_EQ(loadNow(loader, garbage), nullptr);
  EXPECT_EQ(loadNow(loader, garbage), nullptr);
  EXPECT_EQ(client->requested, (std::vector<std::string>{missing, garbage, garbage}));
}

TEST_F(RemoteImageLoaderTest, DiskCacheSurvivesANewLoader) {
  ASSERT_TRUE(loadNow(loader, kAddress));
  loader.waitForDiskWrites();
  RemoteImageLoader fresh(client);
  const auto image = loadNow(fresh, kAddress);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(0, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(client->requested.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(root / "Library" / "Caches" / "RemoteImages"));
}

// The cache writes without fsync, so a crash can leave a file cut short: it is fetched again, not shown.
TEST_F(RemoteImageLoaderTest, CacheFileCutShortIsFetchedAgain) {
  ASSERT_TRUE(loadNow(loader, kAddress));
  loader.waitForDiskWrites();
  const auto folder = root / "Library" / "Caches" / "RemoteImages";
  const auto file = std::filesystem::directory_iterator(folder)->path();
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 4);
  RemoteImageLoader fresh(client);
  const auto image = loadNow(fresh, kAddress);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixel(2, 1), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(client->requested.size(), 2u);
}

// A picture whose PNG file is past the size from which the disk cache has pictures read back from it: random pixels,
// which do not compress.
std::shared_ptr<Image> largeFilePicture() {
  constexpr int kSide = 600;
  auto image = std::make_shared<Image>(kSide, kSide);
  std::uint32_t seed = 7;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      seed = seed * 1664525u + 1013904223u;
      image->setPixel(x, y,
                      {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                       static_cast<std::uint8_t>(seed >> 8), 255});
    }
  }
  return image;
}

// Once on disk, a large picture keeps no copy of its file in memory, fetched or read from the cache, and it still
// decodes with the cache's file gone (evicted, or the folder cleared). A small one keeps its bytes.
TEST_F(RemoteImageLoaderTest, LargePicturesOnDiskLetGoOfTheirBytesAndStillDecodeOnceEvicted) {
  const std::string large = "http://images.example/large.png";
  const auto picture = largeFilePicture();
  client->replyWith(large, *picture);
  ASSERT_GE(client->replies[large].body->size(), DiskImageCache::kReadFromDiskFrom);
  const auto fetched = loadNow(loader, large);
  const auto small = loadNow(loader, kAddress);
  ASSERT_TRUE(fetched && fetched->file() && small && small->file());
  loader.waitForDiskWrites();
  EXPECT_FALSE(fetched->file()->inMemory());
  EXPECT_TRUE(small->file()->inMemory());
  RemoteImageLoader fresh(client);
  const auto fromDisk = loadNow(fresh, large);
  ASSERT_TRUE(fromDisk && fromDisk->file());
  EXPECT_FALSE(fromDisk->file()->inMemory());
  EXPECT_EQ(client->requested.size(), 2u);

  std::filesystem::remove_all(root);
  for (const auto& image : {fetched, fromDisk}) EXPECT_EQ(image->pixel(599, 300), picture->pixel(599, 300));
}

// A picture larger than the disk cache's cap is not written, so it keeps its bytes in memory.
TEST_F(RemoteImageLoaderTest, PictureTheDiskCannotTakeStaysInMemory) {
  const std::string large = "http://images.example/large.png";
  client->replyWith(large, *largeFilePicture());
  RemoteImageLoader tiny(client, RemoteImageLoader::kDefaultMemoryCap, DiskImageCache::kReadFromDiskFrom);
  const auto image = loadNow(tiny, large);
  tiny.waitForDiskWrites();
  ASSERT_TRUE(image && image->file());
  EXPECT_TRUE(image->file()->inMemory());
  EXPECT_EQ(image->width(), 600);
  EXPECT_NE(image->pixel(1, 1), Rgba{});
}

std::uint32_t pngCrc(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

void appendBigEndian(Bytes& bytes, std::uint32_t number) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(number >> shift));
}

// A small picture's PNG file grown to fileSize by a text chunk before its end, as a hostile server may send it.
Bytes paddedPng(int side, std::size_t fileSize) {
  Bytes png = *Image::filled(side, side, {40, 80, 120, 255})->encodePng();
  constexpr std::size_t kEnd = 12, kFraming = 12;  // the end chunk; a chunk's length, type and check
  std::string typeAndText = "tEXtComment";
  typeAndText.push_back('\0');
  typeAndText.resize(fileSize - png.size() - kFraming + 4, 'x');
  Bytes chunk;
  appendBigEndian(chunk, static_cast<std::uint32_t>(typeAndText.size() - 4));
  chunk.insert(chunk.end(), typeAndText.begin(), typeAndText.end());
  appendBigEndian(chunk, pngCrc(typeAndText));
  png.insert(png.end() - kEnd, chunk.begin(), chunk.end());
  return png;
}

// The descriptors this process holds open, and the bytes of those that lead to files already removed.
struct OpenFiles {
  std::size_t descriptors = 0;
  std::uintmax_t removedBytes = 0;
};

OpenFiles openFiles() {
  OpenFiles open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++open.descriptors;
    std::error_code error;
    const auto target = std::filesystem::read_symlink(entry.path(), error).string();
    struct stat status {};
    if (target.ends_with(" (deleted)") && ::stat(entry.path().c_str(), &status) == 0) {
      open.removedBytes += static_cast<std::uintmax_t>(status.st_size);
    }
  }
  return open;
}

// Pictures of few pixels and a file of megabytes, each at an address of its own: what the memory cache keeps holds
// their files open (or in memory) and costs little by its pixels. However many come, the descriptors, the disk of
// removed files and the memory they hold stay within what the cap allows, as for photographs.
TEST_F(RemoteImageLoaderTest, PicturesHoldingTheirFilesStayWithinTheMemoryCapWhateverTheirPixels) {
  struct Case {
    const char* what;
    Bytes file;
  };
  const Case cases[] = {
      {"64 x 64 in 1.1 MiB", paddedPng(64, DiskImageCache::kReadFromDiskFrom * 11 / 10)},
      {"600 x 600 noise", *largeFilePicture()->encodePng()},
      {"64 x 64 just under 1 MiB", paddedPng(64, DiskImageCache::kReadFromDiskFrom - 100)},
  };
  // Scaled down with the caps: a hundred of the small pictures already fit the memory cap by their pixels.
  constexpr std::size_t kMemoryCap = 4u << 20, kDiskCap = 8u << 20;
  // Each picture that holds a file open costs at least a megabyte of the cap; one more may be on its way.
  constexpr std::size_t kHeldAtMost = kMemoryCap / DiskImageCache::kReadFromDiskFrom + 1;
  for (std::size_t kind = 0; kind < std::size(cases); ++kind) {
    const auto& [what, file] = cases[kind];
    client->anyOther = HttpResponse{.status = 200, .body = file};
    RemoteImageLoader paging(client, kMemoryCap, kDiskCap);
    const auto before = openFiles();
    const std::size_t heapBefore = shop::testing::heapBytesInUse();
    for (int picture = 1; picture <= 100; ++picture) {
      const auto address = "http://i.example/" + std::to_string(kind) + "/" + std::to_string(picture);
      ASSERT_TRUE(loadNow(paging, address)) << what;
      if (picture % 10 != 0) continue;
      paging.waitForDiskWrites();
      const auto now = openFiles();
      EXPECT_LE(now.descriptors, before.descriptors + kHeldAtMost) << what << ", " << picture << " pictures";
      EXPECT_LE(now.removedBytes, kHeldAtMost * file.size()) << what << ", " << picture << " pictures";
      EXPECT_LE(shop::testing::heapBytesInUse(), heapBefore + kMemoryCap + file.size())
          << what << ", " << picture << " pictures";
    }
  }
}

TEST_F(RemoteImageLoaderTest, MemoryCacheEvictsTheLeastRecentlyUsedPastItsCap) {
  for (const char* url : {"http://i.example/1", "http://i.example/2", "http://i.example/3"}) {
    client->replyWith(url, *Image::filled(3, 2, {1, 2, 3, 255}));
  }
  const std::size_t picture = 3 * 2 * 4 + client->replies["http://i.example/1"].body->size();  // pixels and file
  RemoteImageLoader small(client, 2 * picture);
  loadNow(small, "http://i.example/1");
  loadNow(small, "http://i.example/2");
  loadNow(small, "http://i.example/1");
  loadNow(small, "http://i.example/3");
  EXPECT_EQ(small.memoryBytes(), 2 * picture);

  small.waitForDiskWrites();
  std::filesystem::remove_all(root);  // so only memory can answer without a request
  client->requested.clear();
  loadNow(small, "http://i.example/1");
  loadNow(small, "http://i.example/3");
  EXPECT_TRUE(client->requested.empty());
  loadNow(small, "http://i.example/2");
  EXPECT_EQ(client->requested, std::vector<std::string>{"http://i.example/2"});
}

TEST_F(RemoteImageLoaderTest, CacheFolderAndFilesAreTheOwnersAlone) {
  ASSERT_TRUE(loadNow(loader, kAddress));
  loader.waitForDiskWrites();
  const auto folder = root / "Library" / "Caches" / "RemoteImages";
  using std::filesystem::perms;
  EXPECT_EQ(std::filesystem::status(folder).permissions() & perms::mask, perms::owner_all);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(entry.status().permissions() & perms::mask, perms::owner_read | perms::owner_write) << entry.path();
  }
  EXPECT_EQ(files, 1);
}

TEST_F(RemoteImageLoaderTest, PictureBeyondTheDecodeLimitsGivesNoneAndIsNotKept) {
  const auto previous = Image::decodeLimits();
  Image::setDecodeLimits({.maxSide = 2, .maxPixels = 4});
  EXPECT_EQ(loadNow(loader, kAddress), nullptr);  // 3 x 2
  Image::setDecodeLimits(previous);
  loader.waitForDiskWrites();
  EXPECT_EQ(loader.memoryBytes(), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(root / "Library" / "Caches"));
}

// A hundred pages of new pictures: the disk cache stays within its cap, dropping the least recently used, and
// memory within its own.
TEST_F(RemoteImageLoaderTest, DiskCacheStaysWithinItsCapDroppingTheLeastRecentlyUsed) {
  const auto picture = Image::filled(16, 16, {9, 8, 7, 255});
  const std::size_t fileBytes = picture->encodePng()->size() + std::string("http://i.example/page/000").size() + 1;
  const std::size_t diskCap = 20 * fileBytes, memoryCap = 10 * picture->byteSize();
  RemoteImageLoader paging(client, memoryCap, diskCap);
  const auto address = [](int page) { return "http://i.example/page/" + std::to_string(100 + page); };
  const auto folder = root / "Library" / "Caches" / "RemoteImages";
  const auto folderBytes = [&] {
    std::size_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) total += entry.file_size();
    return total;
  };
  for (int page = 0; page < 100; ++page) {
    client->replyWith(address(page), *picture);
    ASSERT_TRUE(loadNow(paging, address(page)));
    if (page >= 5) {
      paging.clearMemory();
      ASSERT_TRUE(loadNow(paging, address(0)));  // read from disk each page: the first stays in use
    }
    paging.waitForDiskWrites();
    EXPECT_LE(folderBytes(), diskCap) << page;
    EXPECT_LE(paging.memoryBytes(), memoryCap) << page;
  }
  client->requested.clear();
  RemoteImageLoader relaunched(client, memoryCap, diskCap);
  EXPECT_TRUE(loadNow(relaunched, address(0)));   // used throughout
  EXPECT_TRUE(loadNow(relaunched, address(99)));  // just written
  EXPECT_TRUE(client->requested.empty());
  EXPECT_TRUE(loadNow(relaunched, address(1)));  // long evicted
  EXPECT_EQ(client->requested, std::vector<std::string>{address(1)});
}

// A cache folder that is a link to a folder elsewhere: the link goes, a real folder takes its place, and through
// writes, evictions and a relaunch's clean-up nothing where it pointed changes, not even a time or a mode.
TEST_F(RemoteImageLoaderTest, CacheFolderThatIsALinkLeavesWhereItPointsAlone) {
  const auto elsewhere = std::filesystem::path(root.string() + "-elsewhere");
  std::filesystem::remove_all(elsewhere);
  fillElsewhere(elsewhere);
  const auto before = stateOf(elsewhere);
  const auto folder = root / "Library" / "Caches" / "RemoteImages";
  std::filesystem::create_directory_symlink(elsewhere, folder);

  const auto picture = Image::filled(16, 16, {9, 8, 7, 255});
  const std::size_t diskCap = 3 * (picture->encodePng()->size() + 40);
  for (int round = 0; round < 2; ++round) {  // the second as a relaunch, which cleans up
    RemoteImageLoader small(client, 0, diskCap);
    for (int page = 0; page < 8; ++page) {
      const auto address = "http://i.example/page/" + std::to_string(page);
      client->replyWith(address, *picture);
      ASSERT_TRUE(loadNow(small, address));
    }
    small.waitForDiskWrites();
  }

  EXPECT_EQ(stateOf(elsewhere), before);
  EXPECT_FALSE(std::filesystem::is_symlink(folder));
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::mask,
            std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(elsewhere);
}

// Within a real cache folder, eviction and clean-up take only files the cache named: others stay as they were,
// and a link under one of the cache's names is neither read nor timed through, only replaced.
TEST_F(RemoteImageLoaderTest, CacheTouchesOnlyFilesOfItsOwnNaming) {
  const auto folder = root / "Library" / "Caches" / "RemoteImages";
  fillElsewhere(folder);
  const auto elsewhere = std::filesystem::path(root.string() + "-elsewhere");
  std::filesystem::remove_all(elsewhere);
  std::filesystem::create_directories(elsewhere);
  const auto target = elsewhere / "picture";  // what the cache would have written for kAddress
  const Bytes& png = *client->replies[kAddress].body;
  Bytes stored(kAddress, kAddress + std::string_view(kAddress).size());
  stored.push_back('\n');
  stored.insert(stored.end(), png.begin(), png.end());
  ASSERT_TRUE(AtomicFile::write(target, stored));
  std::filesystem::create_symlink(target, folder / DiskImageCache::fileName(kAddress));
  const auto leftover = folder / ("." + DiskImageCache::fileName("http://i.example/cut") + ".Zz09aB");
  std::ofstream(leftover) << "a write cut short";
  auto foreign = stateOf(folder);
  for (const auto& ours : {std::string("."), leftover.filename().string(), DiskImageCache::fileName(kAddress),
                           DiskImageCache::fileName("http://i.example/elsewhere"),
                           "." + DiskImageCache::fileName("http://i.example/elsewhere") + ".AbC123"}) {
    foreign.erase(ours);
  }
  const auto targetBefore = stateOf(elsewhere);

  const std::size_t diskCap = 2 * stored.size();
  for (int round = 0; round < 2; ++round) {  // the second as a relaunch, which cleans up
    RemoteImageLoader small(client, 0, diskCap);
    for (int page = 0; page < 5; ++page) {
      const auto address = page == 0 ? std::string(kAddress) : "http://i.example/page/" + std::to_string(page);
      if (page > 0) client->replyWith(address, *Image::filled(3, 2, {1, 2, 3, 255}));
      ASSERT_TRUE(loadNow(small, address));
    }
    small.waitForDiskWrites();
  }

  auto after = stateOf(folder);
  for (const auto& [name, state] : foreign) EXPECT_EQ(after[name], state) << name;
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(client->requested.front(), kAddress);  // the linked file was never read as the cache's
  EXPECT_EQ(stateOf(elsewhere), targetBefore);
  std::filesystem::remove_all(elsewhere);
}

}  // namespace
}  // namespace kit
