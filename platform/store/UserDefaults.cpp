/*
 * Holds the preferences in memory as one Json object, loaded from a property list when constructed
 * and written back whole. Each setter changes values_, calls the key's observers synchronously,
 * and marks the defaults dirty. scheduleWrite then posts at most one task per main-loop turn, and
 * that task calls synchronize. footing_ records what the load found; writes happen only while it
 * is Known. A file not opened for want of descriptors is loaded again before the next write, with
 * the keys changed meanwhile laid over what it held.
 */
#include "platform/store/UserDefaults.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/ProcessWide.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/store/AppContainer.h"
#include "platform/store/AtomicFile.h"

namespace kit {

namespace {

using Standard = ProcessWide<UserDefaults>;

// Casting a double outside the int64 range is undefined, so such values are clamped first: 1e19
// gives INT64_MAX, -2.5 gives -2, and NaN gives 0.
std::int64_t truncated(double number) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (std::isnan(number)) return 0;
  if (number >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (number < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(number);
}

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
  // A file whose root is not a dictionary counts as damaged and is moved aside.
  takeIn(PropertyList::load(file_, Json::value_t::object));
}

void UserDefaults::takeIn(PropertyList::Loaded loaded) {
  switch (loaded.state) {
    case PropertyList::State::Read:
      // On a reload, values_ already holds this run's changes, so they are laid over the stored
      // values. At construction changedUnopened_ is empty, and the stored values are taken as they
      // are.
      values_ = underThisRunsChanges(std::move(loaded.value));
      footing_ = Footing::Known;
      break;
    case PropertyList::State::Missing:
      footing_ = Footing::Known;
      break;
    case PropertyList::State::Damaged:
      AtomicFile::moveAside(file_);
      footing_ = Footing::Known;
      break;
    case PropertyList::State::Unreadable:
      Log::warning("user defaults: cannot read " + file_.string() + "; nothing will be written to it");
      footing_ = Footing::Unreadable;
      break;
    case PropertyList::State::NotOpened:
      // Logs only the first failure, so a retry before every write adds no further lines.
      if (footing_ != Footing::NotOpened) {
        Log::error("user defaults: could not open " + file_.string() +
                   " (too many open files); it is looked at again before the next write");
      }
      footing_ = Footing::NotOpened;
      break;
  }
  // Only a further failure to open keeps the record growing; any other outcome has merged it or
  // leaves nothing to merge into.
  if (footing_ != Footing::NotOpened) changedUnopened_.clear();
}

// A recorded key missing from values_ was removed this run. For example, changed {a, b}, values_
// {a:1} and stored {b:2, c:3} give {a:1, c:3}.
Json UserDefaults::underThisRunsChanges(Json stored) const {
  for (const auto& key : changedUnopened_) {
    const auto changed = values_.find(key);
    if (changed == values_.end()) {
      stored.erase(key);
    } else {
      stored[key] = *changed;
    }
  }
  return stored;
}

UserDefaults::~UserDefaults() {
  // self_ goes with the object, so a write already posted finds nothing and does nothing.
  if (dirty_) synchronize();
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  return Standard::get(
      [] { return std::make_shared<UserDefaults>(AppContainer::current()->preferences() / kFileName); });
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults) {
  Standard::set(std::move(defaults));
}

std::optional<Json> UserDefaults::object(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return *found;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
  const auto value = object(key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

bool UserDefaults::boolValue(const std::string& key) const {
  const Json value = object(key).value_or(Json());
  if (value.is_boolean()) return value.get<bool>();
  // Any nonzero number counts as true, 0.5 included.
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return text::boolValue(value.get<std::string>());
  return false;
}

std::int64_t UserDefaults::integer(const std::string& key) const {
  const Json value = object(key).value_or(Json());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) return truncated(value.get<double>());
  if (value.is_string()) return text::integerValue(value.get<std::string>());
  return 0;
}

std::optional<Bytes> UserDefaults::data(const std::string& key) const {
  const auto value = object(key);
  if (!value || !value->is_binary()) return std::nullopt;
  return Bytes(value->get_binary().begin(), value->get_binary().end());
}

void UserDefaults::setObject(const std::string& key, const Json& value) {
  if (value.is_null()) return remove(key);
  // One value the file cannot hold would make every later write fail.
  if (!PropertyList::toBytes(Json{{key, value}})) {
    Log::warning("user defaults: refused a value that a property list cannot hold under " + key);
    return;
  }
  const Json oldValue = object(key).value_or(Json());
  if (oldValue != value) {
    values_[key] = value;
    scheduleWrite(key);
  }
  // Runs even when the value is equal and nothing is written.
  changed(key, oldValue, value);
}

void UserDefaults::setData(const std::string& key, const Bytes& value) {
  setObject(key, Json::binary(value));
}

void UserDefaults::remove(const std::string& key) {
  const auto oldValue = object(key);
  // While the file is not opened, a key it may hold is removed from it all the same.
  if (!oldValue && footing_ != Footing::NotOpened) return;
  values_.erase(key);
  scheduleWrite(key);
  if (oldValue) changed(key, *oldValue, Json());
}

bool UserDefaults::synchronize() {
  if (!dirty_) return true;
  // Retries the open, which may merge the file's values into values_ first.
  if (footing_ == Footing::NotOpened) takeIn(PropertyList::load(file_, Json::value_t::object));
  // What was not read would be lost: the file may have become readable since, but these values lack its own.
  if (footing_ != Footing::Known) return false;
  const auto written = PropertyList::writeFile(file_, values_);
  if (!written) Log::warning("user defaults: cannot write " + file_.string() + ": " + written.reason());
  // A failed write stays dirty, so the next synchronize or the destructor tries again.
  dirty_ = !written;
  return static_cast<bool>(written);
}

void UserDefaults::scheduleWrite(const std::string& key) {
  if (footing_ == Footing::NotOpened) changedUnopened_.insert(key);
  dirty_ = true;
  // Every change in one turn shares the single posted write.
  if (writeScheduled_) return;
  writeScheduled_ = true;
  RunLoop::main()->post([weak = std::weak_ptr<UserDefaults*>(self_)] {
    const auto self = weak.lock();
    if (!self) return;
    (*self)->writeScheduled_ = false;
    (*self)->synchronize();
  });
}

int UserDefaults::addObserver(const std::string& key, Observer observer) {
  observers_.emplace(nextToken_, std::make_pair(key, std::move(observer)));
  // Tokens start at 1, only increase, and are never reused. Observers of one key run in token
  // order.
  return nextToken_++;
}

void UserDefaults::removeObserver(int token) {
  observers_.erase(token);
}

void UserDefaults::changed(const std::string& key, const Json& oldValue, const Json& newValue) {
  // A copy: an observer may add or remove observers while it runs.
  std::vector<Observer> toCall;
  for (const auto& [token, entry] : observers_) {
    if (entry.first == key) toCall.push_back(entry.second);
  }
  for (const auto& observer : toCall) observer(key, oldValue, newValue);
}

}  // namespace kit
