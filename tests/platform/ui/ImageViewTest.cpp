/*
 * Tests ImageView loading remote images through the shared RemoteImageLoader, with the network
 * replaced by ImageServer. It also tests how an image view sizes and describes itself from a local
 * image. The fixture swaps in a temporary app container and a loader backed by that server, and
 * puts both back afterwards. Replies arrive only when the manual loop runs.
 */
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "ManualLoop.h"
#include "platform/image/RemoteImageLoader.h"
#include "platform/store/AppContainer.h"

namespace kit {
namespace {

// Answers every address with a 2 x 2 PNG, except those it is told to fail, on a later turn.
class ImageServer : public HttpClient {
 public:
  // The reply is posted to the main loop instead of being delivered at once, so the view shows its
  // placeholder before any reply arrives.
  void send(HttpRequest request, Completion completion) override {
    HttpResponse response{.status = 200, .body = *Image::filled(2, 2, {1, 2, 3, 255})->encodePng()};
    // Any address containing "missing" gets a 404 with an empty body instead of the image.
    if (request.url.find("missing") != std::string::npos) response = {.status = 404, .body = Bytes{}};
    RunLoop::main()->post([completion = std::move(completion), response] { completion(response); });
  }
  void setTimeout(double) override {}
  int activeCount() const override { return 0; }
  void setActivityObserver(ActivityObserver) override {}
};

class ImageViewTest : public ManualLoop {
 protected:
  void SetUp() override {
    ManualLoop::SetUp();
    // Tests run in parallel processes: each gets a container of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "kit-ui-image-view-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, which is why the pattern is kept in a
    // writable std::string. A null result means no directory was made, and the test stops there.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // The current container and loader are saved so that TearDown can restore them, which it does
    // before deleting the directory the test container uses.
    previousContainer = AppContainer::current();
    AppContainer::setCurrent(std::make_shared<AppContainer>(root));
    previousLoader = RemoteImageLoader::shared();
    RemoteImageLoader::setShared(std::make_shared<RemoteImageLoader>(std::make_shared<ImageServer>()));
  }
  void TearDown() override {
    RemoteImageLoader::setShared(previousLoader);
    AppContainer::setCurrent(previousContainer);
    std::filesystem::remove_all(root);
    ManualLoop::TearDown();
  }

  std::filesystem::path root;
  std::shared_ptr<AppContainer> previousContainer;
  std::shared_ptr<RemoteImageLoader> previousLoader;
  std::shared_ptr<ImageView> view = std::make_shared<ImageView>(Rect{0, 0, 145, 180});
  std::shared_ptr<Image> placeholder = Image::filled(1, 1, {});
};

// The placeholder is set synchronously and the requested address is recorded. The 2-pixel-wide
// server image replaces the placeholder only after the posted reply runs.
TEST_F(ImageViewTest, ShowsThePlaceholderAtOnceAndTheImageLater) {
  view->setImageUrl("http://img.example/a.png", placeholder);
  EXPECT_EQ(view->image(), placeholder);
  EXPECT_EQ(view->lastRequestedUrl(), "http://img.example/a.png");
  loop->runUntilIdle();
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->width(), 2);
}

// A 404 leaves the placeholder in place. Two requests in a row without a placeholder clear the
// image, and the successful reply for a.png does not bring it back because a.png is no longer the
// latest address. The view ends with no image.
TEST_F(ImageViewTest, AFailedLoadKeepsThePlaceholderAndALaterAddressWins) {
  view->setImageUrl("http://img.example/missing.png", placeholder);
  loop->runUntilIdle();
  EXPECT_EQ(view->image(), placeholder);
  view->setImageUrl("http://img.example/a.png");
  view->setImageUrl("http://img.example/missing.png");
  loop->runUntilIdle();
  EXPECT_EQ(view->image(), nullptr);
}

// An image 4 x 2 pixels at scale 2.0 is 2 x 1 points, and a view built from it takes that frame.
// The description names the shown image, so it is empty once the unnamed highlighted image is
// showing. Image views ignore touches by default.
TEST(ImageView, DescribesTheShownImageByNameAndTakesItsSize) {
  auto named = Image::filled(4, 2, {}, 2.0);
  named->setName("login_header");
  auto view = std::make_shared<ImageView>(named);
  EXPECT_EQ(view->describe(), "[login_header]");
  EXPECT_EQ(view->frame(), (Rect{0, 0, 2, 1}));
  EXPECT_FALSE(view->isUserInteractionEnabled());
  view->setHighlightedImage(Image::filled(1, 1, {}));
  view->setHighlighted(true);
  EXPECT_EQ(view->describe(), "");
}

}  // namespace
}  // namespace kit
