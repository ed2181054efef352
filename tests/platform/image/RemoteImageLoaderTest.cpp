#include "platform/image/RemoteImageLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppContainer.h"

namespace kit {
namespace {

// Answers each address with its scripted reply (404 when none) on a later turn of the main loop.
class FakeHttpClient : public HttpClient {
 public:
  void send(HttpRequest request, Completion completion) override {
    requested.push_back(request.url);
    HttpResponse response{.status = 404, .body = Bytes{}};
    if (auto found = replies.find(request.url); found != replies.end()) response = found->second;
    RunLoop::main()->post([completion = std::move(completion), response] { completion(response); });
  }
  void setTimeout(double) override {}
  int activeCount() const override { return 0; }
  void setActivityObserver(ActivityObserver) override {}

  void replyWith(const std::string& url, const Image& image) {
    replies[url] = HttpResponse{.status = 200, .body = *image.encodePng()};
  }

  std::map<std::string, HttpResponse> replies;
  std::vector<std::string> requested;
};

class RemoteImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousLoop = RunLoop::main();
    RunLoop::setMain(loop);
    root = std::filesystem::temp_directory_path() /
           ("kit-image-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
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
  std::filesystem::path root;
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

TEST_F(RemoteImageLoaderTest, MemoryCacheEvictsTheLeastRecentlyUsedPastItsCap) {
  RemoteImageLoader small(client, 2 * 3 * 2 * 4);  // two 3 x 2 images
  for (const char* url : {"http://i.example/1", "http://i.example/2", "http://i.example/3"}) {
    client->replyWith(url, *Image::filled(3, 2, {1, 2, 3, 255}));
  }
  loadNow(small, "http://i.example/1");
  loadNow(small, "http://i.example/2");
  loadNow(small, "http://i.example/1");
  loadNow(small, "http://i.example/3");
  EXPECT_EQ(small.memoryBytes(), 48u);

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

}  // namespace
}  // namespace kit
