/*
 * Serves product, banner and avatar pictures as PNGs drawn on each request by a TileImage. Each
 * TileImage is built from the item's colour and a number taken from its id. install maps three GET
 * patterns to three handlers. Each handler looks its item up and answers notFound when the item is
 * absent. picture then scales the item's default shape to any width asked for in the query,
 * encodes the PNG and marks the reply publicly cacheable for a day.
 */
#include "server/demo/ImageRoutes.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "server/demo/Envelope.h"
#include "server/demo/ImagePaths.h"
#include "server/demo/RequestValues.h"

namespace shop::server::demo {
namespace {

// Offsets for the number given to TileImage: the banner at place 2 draws with 1002 and account 7's
// avatar with 2007, while a product uses its own id.
constexpr std::uint64_t kBannerSeeds = 1000;
constexpr std::uint64_t kAvatarSeeds = 2000;

}  // namespace

void ImageRoutes::install(LoopbackServer& server) {
  server.onPattern("GET", image_paths::kProducts).handleMatch([this](const auto& request, const auto& captures) {
    return product(request, captures.at(0));
  });
  server.onPattern("GET", image_paths::kBanners).handleMatch([this](const auto& request, const auto& captures) {
    return banner(request, captures.at(0));
  });
  server.onPattern("GET", image_paths::kAvatars).handleMatch([this](const auto& request, const auto& captures) {
    return avatar(request, captures.at(0));
  });
}

std::optional<int> ImageRoutes::requestedWidth(std::string_view query) {
  // The whole query must match, for example "imageView2/1/w/480/q/75" gives 480. At most six
  // digits are taken, so stoi stays in range. The result is then clamped to 1..kMaxWidth, so "w/0"
  // gives 1 and "w/999999" gives 2048.
  static const std::regex kSuffix(R"(imageView2/\d+/w/(\d{1,6})(/.*)?)");
  std::match_results<std::string_view::const_iterator> found;
  if (!std::regex_match(query.begin(), query.end(), found, kSuffix)) return std::nullopt;
  return std::clamp(std::stoi(found[1].str()), 1, kMaxWidth);
}

Reply ImageRoutes::product(const RecordedRequest& request, const std::string& id) const {
  auto productId = request_values::id(id);
  const auto* found = productId ? context_->catalogue.product(*productId) : nullptr;
  if (!found) return envelope::notFound();
  return picture(TileImage(found->colour, static_cast<std::uint64_t>(found->id)), {960, 540}, request);
}

Reply ImageRoutes::banner(const RecordedRequest& request, const std::string& place) const {
  auto number = request_values::id(place);
  const auto& banners = context_->catalogue.banners();
  // Places count from 1, so place n reads banners[n-1]; a place past the end of the list, or an
  // unparsable one, is notFound.
  if (!number || *number > static_cast<std::int64_t>(banners.size())) return envelope::notFound();
  const auto& shown = banners[static_cast<std::size_t>(*number - 1)];
  return picture(TileImage(shown.colour, kBannerSeeds + static_cast<std::uint64_t>(*number)), {1280, 760}, request);
}

Reply ImageRoutes::avatar(const RecordedRequest& request, const std::string& id) const {
  auto accountId = request_values::id(id);
  const auto& accounts = context_->state.accounts;
  // A missing or unparsable id searches for 0 instead, which finds only an account whose id is 0.
  auto found = std::ranges::find(accounts, accountId.value_or(0), &DemoAccount::id);
  if (found == accounts.end()) return envelope::notFound();
  return picture(TileImage(found->colour, kAvatarSeeds + static_cast<std::uint64_t>(found->id)), {256, 256}, request);
}

Reply ImageRoutes::picture(const TileImage& tile, Shape shape, const RecordedRequest& request) {
  auto width = requestedWidth(request.query).value_or(shape.width);
  // The height keeps the shape's ratio, rounded and at least 1: asking 480 px of a 960×540 product
  // gives 270, and of a 256×256 avatar gives 480.
  auto height = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * shape.height / shape.width)));
  auto png = tile.png(width, height);
  // The PNG bytes travel as the string body of a text reply under the image/png type.
  return Reply::text(std::string(png->begin(), png->end()), "image/png")
      .withHeader("Cache-Control", "public, max-age=86400");
}

}  // namespace shop::server::demo
