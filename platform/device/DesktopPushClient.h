#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/ScriptedPushClient.h"

namespace kit {

class Timer;

// The push client for a person running the app on the desktop: messages arrive as files in a spool folder,
// each through the one door it names. A file is a JSON object {"door": "client" | "remote" | "silent",
// "payload": text (or any JSON value, sent as its text)}; files are handed over oldest name first and removed
// once the app has taken them. One the app could not keep yet is handed over again at the next look (or at the
// next start). A file that cannot be read is left where it is.
class DesktopPushClient : public ScriptedPushClient {
 public:
  enum class Door { ClientPayload, Remote, Silent };

  // Makes the folder owner-only and looks into it every pollSeconds on the main loop.
  explicit DesktopPushClient(std::filesystem::path spoolFolder, double pollSeconds = 1.0);
  ~DesktopPushClient() override;
  DesktopPushClient(const DesktopPushClient&) = delete;
  DesktopPushClient& operator=(const DesktopPushClient&) = delete;

  // The oldest message waiting at start, handed over as launch options; an empty object when none.
  Json takeLaunchOptions();
  // Delivers what waits now. A message for a client that has not started yet waits for it; one sent while
  // push mode is off is dropped, as the service would.
  void scanSpool();

  // Removes a handed-over message the app has taken; one it wants later is handed over again at the next look.
  void settlePayload(const std::string& payload, PayloadFate fate) override;
  // Every message handed over waits in its file until the app has taken it.
  bool keepsPayload(const std::string& payload) const override;

  // Writes a message into a spool folder whole, for the command that sends push messages to a running app.
  // False when the payload is not UTF-8 text (a spool file is JSON) or the file cannot be written.
  static bool drop(const std::filesystem::path& spoolFolder, Door door, const std::string& payload);

 private:
  enum class Outcome { Delivered, Dropped, Later };
  struct Message {
    Door door;
    std::string payload;
  };

  struct HandedOver {
    std::filesystem::path file;
    std::string payload;
  };

  // A spool file as its own read found it: a message, no message (removed), or not read (left for the next look).
  struct Read {
    enum class Found { Message, NoMessage, NotRead };
    Found found;
    Message message;
  };
  static Read readMessage(const std::filesystem::path& file);
  // The files not handed over yet, oldest first.
  std::vector<std::filesystem::path> waitingFiles() const;
  // Removes a file that was taken or holds no message.
  static void takeOut(const std::filesystem::path& file, bool wasMessage);
  // Says once of each file that it cannot be read now.
  void leave(const std::filesystem::path& file);
  Outcome deliver(const Message& message);

  std::filesystem::path folder_;
  std::shared_ptr<Timer> timer_;
  std::set<std::string> unreadable_;    // names already reported
  std::vector<HandedOver> handedOver_;  // awaiting the app's word, oldest first
};

}  // namespace kit
