/*
 * A command-line entry that drops one push message into the app's spool folder. Flags come in
 * pairs before the payload: "--data" picks a container folder and "--door" one of three delivery
 * kinds, and exactly one payload must follow. Returns 2 for bad usage, 1 for a non-UTF-8 payload
 * or a failed write, and 0 otherwise.
 */
#include "cli/PushCommand.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>

#include "cli/PushSpool.h"
#include "platform/core/Text.h"
#include "platform/device/DesktopPushClient.h"
#include "platform/store/AppContainer.h"

namespace shop::cli {

namespace {

using Door = kit::DesktopPushClient::Door;

const std::map<std::string_view, Door> kDoors{
    {"client", Door::ClientPayload}, {"remote", Door::Remote}, {"silent", Door::Silent}};

int usage(std::ostream& err) {
  err << PushCommand::kUsage;
  return 2;
}

}  // namespace

int PushCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::shared_ptr<kit::AppContainer> container;
  Door door = Door::ClientPayload;
  std::size_t i = 0;
  // Each flag consumes its value, and a repeated flag's last value wins. The loop stops at the
  // first argument not starting with "--".
  for (; i < arguments.size() && arguments[i].starts_with("--"); i += 2) {
    if (i + 1 >= arguments.size()) return usage(err);
    const std::string& flag = arguments[i];
    if (flag == "--data") {
      container = std::make_shared<kit::AppContainer>(arguments[i + 1]);
    } else if (flag == "--door" && kDoors.contains(arguments[i + 1])) {
      door = kDoors.at(arguments[i + 1]);
    } else {
      return usage(err);
    }
  }
  // E.g. "--door silent {}" ends with i = 2 of 3 and passes; an extra argument is a usage error.
  if (i + 1 != arguments.size()) return usage(err);
  const std::string& payload = arguments[i];
  if (!kit::text::isUtf8(payload)) {
    err << "shop-push: the payload is not UTF-8 text; nothing was sent\n";
    return 1;
  }
  if (!container) container = kit::AppContainer::current();
  const auto spool = PushSpool::folder(*container);
  // The app makes the folder when it starts; a message sent before that waits for its launch.
  std::error_code error;
  // Permissions are set only when this call created the folder. The error_code keeps failures from
  // throwing, and a failed creation shows up as a failed drop.
  if (std::filesystem::create_directory(spool, error)) {
    std::filesystem::permissions(spool, std::filesystem::perms::owner_all, error);
  }
  if (!kit::DesktopPushClient::drop(spool, door, payload)) {
    err << "shop-push: cannot write into " << spool.string() << "\n";
    return 1;
  }
  out << "shop-push: the message waits in " << spool.string() << "\n";
  return 0;
}

}  // namespace shop::cli
