/*
 * Reads push messages from JSON files in a spool folder, which a main-loop timer scans. A readable
 * file naming a known door goes through the matching push call of the scripted base. It is then
 * held in handedOver_ until settlePayload reports the app took it, when the file is removed. Files
 * holding no message are removed with a warning; unreadable ones stay and are reported once.
 * Messages the client cannot take yet wait for the next scan. drop writes such files from outside
 * the running app.
 */
#include "platform/device/DesktopPushClient.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/store/AtomicFile.h"

namespace kit {

namespace fs = std::filesystem;

namespace {
// A name's index is its Door value, so this order must match the enum's.
constexpr std::array kDoorNames = {"client", "remote", "silent"};

std::optional<DesktopPushClient::Door> doorNamed(const std::string& name) {
  for (std::size_t i = 0; i < kDoorNames.size(); ++i) {
    if (name == kDoorNames[i]) return static_cast<DesktopPushClient::Door>(i);
  }
  return std::nullopt;
}

// A spool name that sorts in the order messages were dropped.
std::string spoolName() {
  // The time is zero-padded to 20 digits so names sort as text in drop order. The process id
  // separates writers, and the counter separates names made in the same nanosecond by one process.
  static std::atomic<unsigned> sequence{0};
  const auto nanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  char name[64];
  std::snprintf(name, sizeof name, "%020lld-%d-%u", static_cast<long long>(nanos), static_cast<int>(getpid()),
                sequence++);
  return name;
}
}  // namespace

DesktopPushClient::DesktopPushClient(fs::path spoolFolder, double pollSeconds)
    : ScriptedPushClient("desktop-push-client"), folder_(std::move(spoolFolder)) {
  std::error_code error;
  fs::create_directories(folder_, error);
  fs::permissions(folder_, fs::perms::owner_all, error);
  if (error) Log::warning("push spool: cannot make " + folder_.string() + " owner-only");
  // The timer captures this directly; the destructor invalidates it so it cannot fire into a
  // destroyed client.
  timer_ = RunLoop::main()->scheduleTimer(pollSeconds, true, [this](Timer&) { scanSpool(); });
}

DesktopPushClient::~DesktopPushClient() {
  timer_->invalidate();
}

std::vector<fs::path> DesktopPushClient::waitingFiles() const {
  std::vector<fs::path> files;
  std::error_code error;
  // On an error the iterator is already at its end, so a missing folder yields no files.
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Files handed over and not yet settled are skipped, so one message is never delivered twice at
  // once.
  std::erase_if(files, [this](const fs::path& file) {
    return std::any_of(handedOver_.begin(), handedOver_.end(),
                       [&](const HandedOver& held) { return held.file == file; });
  });
  // Sorting paths in one folder sorts by name, which starts with the padded drop time, so the
  // oldest comes first.
  std::sort(files.begin(), files.end());
  return files;
}

DesktopPushClient::Read DesktopPushClient::readMessage(const fs::path& file) {
  const auto contents = AtomicFile::load(file);
  // A file removed between listing and loading counts as no message; removing it again then fails,
  // so no warning is logged.
  if (contents.found == AtomicFile::Access::Missing) return {Read::Found::NoMessage};
  if (contents.found != AtomicFile::Access::Readable) return {Read::Found::NotRead};
  const auto reading = JsonReader::read(contents.bytes);
  if (!reading.value) return {Read::Found::NoMessage};
  const Json& message = *reading.value;
  // Needs an object with a payload and a string door; {"door": 2, "payload": "x"} is no message.
  if (!message.is_object() || !message.contains("payload") || !message.value("door", Json()).is_string()) {
    return {Read::Found::NoMessage};
  }
  auto door = doorNamed(message["door"].get<std::string>());
  if (!door) return {Read::Found::NoMessage};
  const auto& payload = message["payload"];
  // A non-string payload goes out as its JSON text: {"a":1} is sent as the string {"a":1}.
  return {Read::Found::Message, {*door, payload.is_string() ? payload.get<std::string>() : payload.dump()}};
}

Json DesktopPushClient::takeLaunchOptions() {
  // Only the first file holding a message becomes launch options. Non-message files before it are
  // removed on the way, and unreadable ones are left.
  for (const auto& file : waitingFiles()) {
    auto read = readMessage(file);
    if (read.found == Read::Found::NotRead) {
      leave(file);
      continue;
    }
    if (read.found == Read::Found::NoMessage) {
      takeOut(file, false);
      continue;
    }
    // Held like a delivered message, so scanSpool skips it until settlePayload releases it.
    handedOver_.push_back({file, read.message.payload});
    return launchOptions(read.message.payload);
  }
  return Json::object();
}

void DesktopPushClient::scanSpool() {
  for (const auto& file : waitingFiles()) {
    auto read = readMessage(file);
    if (read.found == Read::Found::NotRead) {
      leave(file);
      continue;
    }
    // A file with no message takes the Dropped path below and is removed with a warning.
    const bool isMessage = read.found == Read::Found::Message;
    const auto outcome = isMessage ? deliver(read.message) : Outcome::Dropped;
    // Later leaves the file unheld, so the next scan offers it again.
    if (outcome == Outcome::Later) continue;
    if (outcome == Outcome::Delivered) {
      handedOver_.push_back({file, read.message.payload});
      continue;
    }
    takeOut(file, isMessage);
    if (isMessage) Log::info("push spool: push mode is off; message dropped");
  }
}

void DesktopPushClient::settlePayload(const std::string& payload, PayloadFate fate) {
  // The base class settles the payload first, whether or not it came from the spool.
  ScriptedPushClient::settlePayload(payload, fate);
  const auto held = std::find_if(handedOver_.begin(), handedOver_.end(),
                                 [&](const HandedOver& handed) { return handed.payload == payload; });
  // Matches the first held entry with an equal payload; a payload not handed over from a file ends
  // here.
  if (held == handedOver_.end()) return;
  const auto file = held->file;
  handedOver_.erase(held);
  // Only Taken removes the file; any other fate just releases it, so the next scan hands it over
  // again.
  if (fate == PayloadFate::Taken) takeOut(file, true);
}

bool DesktopPushClient::keepsPayload(const std::string& payload) const {
  return std::any_of(handedOver_.begin(), handedOver_.end(),
                     [&](const HandedOver& handed) { return handed.payload == payload; });
}

void DesktopPushClient::takeOut(const fs::path& file, bool wasMessage) {
  std::error_code error;
  fs::remove(file, error);
  // The warning is written only for a non-message file that was actually removed.
  if (!wasMessage && !error)
    Log::warning("push spool: " + file.filename().string() + " is not a push message; removed");
}

void DesktopPushClient::leave(const fs::path& file) {
  // What it holds is not known: it stays, and is tried again on every look.
  const std::string name = file.filename().string();
  // insert reports false for a name already seen, so each file is warned about once per client.
  if (unreadable_.insert(name).second) Log::warning("push spool: " + name + " cannot be read; left in place");
}

DesktopPushClient::Outcome DesktopPushClient::deliver(const Message& message) {
  // Push mode is checked before the door, so every message dropped while it is off is removed
  // unread.
  if (isPushModeOff()) return Outcome::Dropped;
  switch (message.door) {
    case Door::ClientPayload:
      return pushClientPayload(message.payload) ? Outcome::Delivered : Outcome::Later;
    case Door::Remote:
      return pushRemoteNotification(message.payload) ? Outcome::Delivered : Outcome::Later;
    case Door::Silent:
      return pushSilentNotification(message.payload) ? Outcome::Delivered : Outcome::Later;
  }
  // Reached only for a Door value outside the three enumerators.
  return Outcome::Later;
}

bool DesktopPushClient::drop(const fs::path& spoolFolder, Door door, const std::string& payload) {
  // The payload is stored as a JSON string, which must be valid UTF-8.
  if (!text::isUtf8(payload)) return false;
  const auto message = Json{{"door", kDoorNames[static_cast<std::size_t>(door)]}, {"payload", payload}}.dump();
  // Written through AtomicFile so a scan never sees a half-written message.
  return static_cast<bool>(
      AtomicFile::write(spoolFolder / (spoolName() + ".json"), Bytes(message.begin(), message.end())));
}

}  // namespace kit
