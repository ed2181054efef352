// shop-push: drops a push message into the spool folder of the app running over a data folder (the shop
// program's --data, by default the user's), as the push service would deliver it.

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/PushSpool.h"
#include "platform/device/DesktopPushClient.h"
#include "platform/store/AppContainer.h"

namespace {

using Door = kit::DesktopPushClient::Door;

constexpr const char* kUsage =
    "usage: shop-push [--data DIR] [--door client|remote|silent] PAYLOAD\n"
    "  PAYLOAD: {\"title\": ..., \"content\": ..., \"date\": ..., \"url\": ...}\n";

const std::map<std::string_view, Door> kDoors{
    {"client", Door::ClientPayload}, {"remote", Door::Remote}, {"silent", Door::Silent}};

int usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::shared_ptr<kit::AppContainer> container;
  Door door = Door::ClientPayload;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]).starts_with("--"); i += 2) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return usage();
    if (flag == "--data") {
      container = std::make_shared<kit::AppContainer>(argv[i + 1]);
    } else if (flag == "--door" && kDoors.contains(argv[i + 1])) {
      door = kDoors.at(argv[i + 1]);
    } else {
      return usage();
    }
  }
  if (i + 1 != argc) return usage();
  if (!container) container = kit::AppContainer::current();
  const auto spool = shop::cli::PushSpool::folder(*container);
  // The app makes the folder when it starts; a message sent before that waits for its launch.
  std::error_code error;
  if (std::filesystem::create_directory(spool, error)) {
    std::filesystem::permissions(spool, std::filesystem::perms::owner_all, error);
  }
  if (!kit::DesktopPushClient::drop(spool, door, argv[i])) {
    std::cerr << "shop-push: cannot write into " << spool.string() << "\n";
    return 1;
  }
  std::cout << "shop-push: the message waits in " << spool.string() << "\n";
  return 0;
}
