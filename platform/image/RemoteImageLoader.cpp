#include "platform/image/RemoteImageLoader.h"

#include <algorithm>
#include <cctype>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/core/ProcessWide.h"
#include "platform/core/RunLoop.h"
#include "platform/net/CookieStore.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/store/AppContainer.h"

namespace kit {

namespace {

using Shared = ProcessWide<RemoteImageLoader>;

// An http or https address with a host, made only of characters an address may hold as it stands.
bool isValidUrl(const std::string& url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return false;
  std::string scheme = url.substr(0, schemeEnd);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  const auto hostStart = schemeEnd + 3;
  if (hostStart >= url.size() || url.find_first_of("/?#", hostStart) == hostStart) return false;
  return std::all_of(url.begin(), url.end(), [](unsigned char c) {
    return c > 0x20 && c < 0x7F && std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) == std::string_view::npos;
  });
}

}  // namespace

struct RemoteImageLoader::Impl : std::enable_shared_from_this<Impl> {
  struct Entry {
    std::shared_ptr<Image> image;
    std::size_t cost;
    std::list<std::string>::iterator recency;
  };

  std::shared_ptr<HttpClient> client;
  std::size_t cap;
  std::unique_ptr<DiskImageCache> disk;
  std::list<std::string> recency;  // most recently used first
  std::unordered_map<std::string, Entry> memory;
  std::size_t bytes = 0;
  std::unordered_map<std::string, std::vector<Done>> waiting;

  std::shared_ptr<Image> fromMemory(const std::string& url) {
    auto found = memory.find(url);
    if (found == memory.end()) return nullptr;
    recency.splice(recency.begin(), recency, found->second.recency);
    return found->second.image;
  }

  // A picture costs its pixels and its file: the file's bytes in memory or, for a large one, a descriptor and the
  // disk it holds even once the disk cache has let it go. A picture of few pixels can carry a file of megabytes.
  static std::size_t costOf(const Image& image) {
    const auto file = image.file();
    return image.byteSize() + (file ? file->size() : 0);
  }

  void remember(const std::string& url, std::shared_ptr<Image> image) {
    const std::size_t cost = costOf(*image);
    if (cost > cap || memory.contains(url)) return;
    while (bytes + cost > cap) forget(recency.back());
    recency.push_front(url);
    bytes += cost;
    memory.emplace(url, Entry{std::move(image), cost, recency.begin()});
  }

  void forget(const std::string& url) {
    auto found = memory.find(url);
    bytes -= found->second.cost;
    recency.erase(found->second.recency);
    memory.erase(found);
  }

  static std::optional<std::filesystem::path> diskFolder() {
    auto container = AppContainer::current();
    if (!container) return std::nullopt;
    return container->caches() / "RemoteImages";
  }

  // A picture cut short (the cache writes without fsync) is fetched again instead of shown.
  std::shared_ptr<Image> fromDisk(const std::string& url) {
    auto folder = diskFolder();
    auto file = folder ? disk->read(*folder, url) : nullptr;
    return file && file->endsWhole() ? Image::decode(std::move(file)) : nullptr;
  }

  void toDisk(const std::string& url, const std::shared_ptr<PictureFile>& file) {
    if (auto folder = diskFolder()) disk->store(*folder, url, file);
  }

  void fetch(const std::string& url) {
    HttpRequest request;
    request.url = url;
    // Held weakly: a reply that outlives the loader must not be what destroys it, and with it the client,
    // on the client's own worker.
    client->send(std::move(request), [weak = weak_from_this(), url](HttpResponse response) {
      auto self = weak.lock();
      if (!self) return;
      std::shared_ptr<Image> image;
      if (response.succeeded() && response.body) {
        // The reply's bytes are the picture's and the disk write's, once: on disk, the picture lets go of them.
        auto file = std::make_shared<PictureFile>(std::move(*response.body));
        image = Image::decode(file);
        if (image && file->endsWhole()) self->toDisk(url, file);
      }
      if (image) self->remember(url, image);
      self->finish(url, std::move(image));
    });
  }

  // Always on a later turn of the main loop, whatever the HTTP client does.
  void finish(const std::string& url, std::shared_ptr<Image> image) {
    auto found = waiting.find(url);
    if (found == waiting.end()) return;
    auto callbacks = std::move(found->second);
    waiting.erase(found);
    RunLoop::main()->post([callbacks = std::move(callbacks), image = std::move(image)] {
      for (const auto& done : callbacks) done(image);
    });
  }
};

RemoteImageLoader::RemoteImageLoader(std::shared_ptr<HttpClient> client, std::size_t memoryCapBytes,
                                     std::size_t diskCapBytes)
    : impl_(std::make_shared<Impl>()) {
  impl_->client = std::move(client);
  impl_->cap = memoryCapBytes;
  impl_->disk = std::make_unique<DiskImageCache>(diskCapBytes);
}

RemoteImageLoader::~RemoteImageLoader() = default;

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::shared() {
  return Shared::get(
      [] { return std::make_shared<RemoteImageLoader>(std::make_shared<CurlHttpClient>(CookieStore::shared())); });
}

void RemoteImageLoader::setShared(std::shared_ptr<RemoteImageLoader> loader) {
  Shared::set(std::move(loader));
}

void RemoteImageLoader::load(const std::string& url, Done done) {
  auto& impl = *impl_;
  auto& callbacks = impl.waiting[url];
  callbacks.push_back(std::move(done));
  if (callbacks.size() > 1) return;  // already on its way
  if (!isValidUrl(url)) return impl.finish(url, nullptr);
  if (auto image = impl.fromMemory(url)) return impl.finish(url, std::move(image));
  if (auto image = impl.fromDisk(url)) {
    impl.remember(url, image);
    return impl.finish(url, std::move(image));
  }
  impl.fetch(url);
}

void RemoteImageLoader::clearMemory() {
  impl_->memory.clear();
  impl_->recency.clear();
  impl_->bytes = 0;
}

std::size_t RemoteImageLoader::memoryBytes() const {
  return impl_->bytes;
}

void RemoteImageLoader::waitForDiskWrites() {
  impl_->disk->waitForWrites();
}

}  // namespace kit
