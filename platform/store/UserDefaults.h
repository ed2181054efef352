#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/store/PropertyList.h"

namespace kit {

// The app's key-value preferences, kept as one property list in Library/Preferences.
// Values are Json: text, bool, integer, or data (a Json binary). Changes are written on the main loop's next
// turn, all of one turn in one write (and at the latest when the defaults go); setting an equal value writes
// nothing. A file that could not be read is never written over: a damaged one is kept aside at start, an
// unreadable one is left alone and every write fails (logged). One not opened at start for want of descriptors is
// looked at again before the next write: what it holds is kept under this run's changes (its keys read from then
// on, without telling observers), and while it still cannot be opened nothing is written.
class UserDefaults {
 public:
  static constexpr const char* kFileName = "preferences.plist";

  // Called synchronously after each set (even of an equal value) or removal, with the old and new value
  // (null when absent).
  using Observer = std::function<void(const std::string& key, const Json& oldValue, const Json& newValue)>;

  explicit UserDefaults(std::filesystem::path file);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The process's defaults, in the current app container; tests and the shop program install their own.
  static std::shared_ptr<UserDefaults> standard();
  static void setStandard(std::shared_ptr<UserDefaults> defaults);

  std::optional<Json> object(const std::string& key) const;
  std::optional<std::string> string(const std::string& key) const;  // text only
  bool boolValue(const std::string& key) const;                     // false when missing
  std::int64_t integer(const std::string& key) const;               // 0 when missing
  std::optional<Bytes> data(const std::string& key) const;

  // A null removes the key; a value a property list cannot hold (a null inside it) is refused and logged.
  void setObject(const std::string& key, const Json& value);
  void setString(const std::string& key, const std::string& value) { setObject(key, Json(value)); }
  void setBool(const std::string& key, bool value) { setObject(key, Json(value)); }
  void setInteger(const std::string& key, std::int64_t value) { setObject(key, Json(value)); }
  void setData(const std::string& key, const Bytes& value);
  void remove(const std::string& key);

  // Writes what changed now; false when the write failed.
  bool synchronize();

  // Returns a token; observers live until removed.
  int addObserver(const std::string& key, Observer observer);
  void removeObserver(int token);

 private:
  // How far the file is known: read (or missing, or damaged and kept aside), not opened yet, or unreadable.
  enum class Footing { Known, NotOpened, Unreadable };

  void takeIn(PropertyList::Loaded loaded);
  // What the file holds, with what this run changed while it was not opened made to it.
  Json underThisRunsChanges(Json stored) const;
  void changed(const std::string& key, const Json& oldValue, const Json& newValue);
  void scheduleWrite(const std::string& key);

  std::filesystem::path file_;
  Json values_ = Json::object();
  bool dirty_ = false;
  bool writeScheduled_ = false;
  Footing footing_ = Footing::Known;
  std::set<std::string> changedUnopened_;  // what this run changed while the file was not opened
  // Lets a scheduled write know whether these defaults are still there.
  std::shared_ptr<UserDefaults*> self_ = std::make_shared<UserDefaults*>(this);
  std::map<int, std::pair<std::string, Observer>> observers_;
  int nextToken_ = 1;
};

}  // namespace kit
