/*
 * Turns a share request into a question for the person at the desktop, and turns the chosen answer
 * back into a share result. It also supplies a WeChat user id that stays the same across runs
 * because it is kept in a file. share first passes the request to ScriptedShareClient, then asks
 * the Prompter. The answer returns through a weak reference, so a client already destroyed drops
 * it. getUserInfo likewise passes through the base, then answers at once with the id from
 * weChatUserId, which reads and checks the file and, when needed, makes and writes a new id.
 */
#include "platform/device/DesktopShareClient.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

namespace kit {

namespace {
constexpr std::size_t kUserIdLength = 28;

// An id counts only when it has exactly 28 characters, each a letter, digit, '-' or '_'; the cast
// to unsigned char keeps std::isalnum defined for bytes above 127.
bool isUserId(const std::string& text) {
  return text.size() == kUserIdLength &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

std::string madeUpUserId() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::random_device random;
  // sizeof counts the terminating null, so subtracting 2 gives the last real index: 64 characters
  // make a 65-byte array, and picks run 0..63.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  // Starts with "o" and adds 27 characters from the alphabet, so the result always passes
  // isUserId.
  std::string id = "o";
  while (id.size() < kUserIdLength) id += kAlphabet[pick(random)];
  return id;
}
}  // namespace

DesktopShareClient::DesktopShareClient(std::shared_ptr<Prompter> prompter, std::filesystem::path userIdFile)
    : prompter_(std::move(prompter)), userIdFile_(std::move(userIdFile)) {}

void DesktopShareClient::share(SharePlatform platform, const ShareContent& content, ShareCallback answer) {
  ScriptedShareClient::share(platform, content, std::move(answer));
  prompter_->ask({kTopic,
                  "Share \"" + content.title + "\" (" + content.url + ") to " + shareTargetName(platform) + "?",
                  {"send", "cancel", "fail"}},
                 [weak = weak_from_this()](const std::string& choice) {
                   if (auto client = weak.lock()) client->answered(choice);
                 });
}

void DesktopShareClient::answered(const std::string& choice) {
  // Any choice other than "send" or "cancel", including "fail" and any unexpected text, ends as a
  // failure.
  if (choice == "send") {
    answerShare({ShareAnswer::State::Success});
  } else if (choice == "cancel") {
    answerShare({ShareAnswer::State::Cancel});
  } else {
    answerShare({ShareAnswer::State::Failure, WeChatAnswer::kFailed, "share failed"});
  }
}

void DesktopShareClient::getUserInfo(SharePlatform platform, UserInfoCallback answer) {
  ScriptedShareClient::getUserInfo(platform, std::move(answer));
  answerUserInfo(weChatUserId());
}

std::string DesktopShareClient::weChatUserId() {
  const auto stored = AtomicFile::load(userIdFile_);
  // A readable file with a valid id is returned as is. A readable file with a bad id is moved
  // aside, then a new id is made and written. A missing file also gets a new written id. Any other
  // access result gets a new id that is not written.
  if (stored.found == AtomicFile::Access::Readable) {
    std::string kept(stored.bytes.begin(), stored.bytes.end());
    if (isUserId(kept)) return kept;
    // A damaged file is kept aside for a person to look at; when it cannot be, a new id lasts this call only.
    if (!AtomicFile::moveAside(userIdFile_)) return madeUpUserId();
  } else if (stored.found != AtomicFile::Access::Missing) {
    // What it holds is not known, so it is not written over: a new id lasts this call only.
    return madeUpUserId();
  }
  auto id = madeUpUserId();
  // A failed write is only logged: the caller still gets the new id, but the next call makes a
  // different one.
  if (const auto written = AtomicFile::write(userIdFile_, Bytes(id.begin(), id.end())); !written) {
    Log::warning("cannot keep the WeChat user id in " + userIdFile_.string() + ": " + written.reason());
  }
  return id;
}

}  // namespace kit
