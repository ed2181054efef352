/*
 * Keeps lists of dictionaries as property-list files in the documents folder and supplies the
 * app's folder paths. Every write first loads the file only to learn its state, and blockedWrite
 * turns that state into a refusal, a move aside, or leave to write the whole list anew through
 * kit::PropertyList::writeFile. Reads never write, and key lookups match a member's exact text.
 */
#include "services/ICDataHelper.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/store/AppContainer.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PropertyList.h"

namespace shop {

namespace {

// A property list has no null: a record keeps the members it can hold rather than being lost as a whole.
kit::Json withoutNullMembers(const kit::Json& dict) {
  // Anything but an object passes through unchanged.
  if (!dict.is_object()) return dict;
  kit::Json kept = kit::Json::object();
  for (const auto& [key, member] : dict.items()) {
    // For example {"a":1,"b":null} becomes {"a":1}, and this reduced form is what duplicates are
    // compared against.
    if (!member.is_null()) kept[key] = member;
  }
  return kept;
}

bool memberIsText(const kit::Json& dict, const std::string& key, const std::string& text) {
  if (!dict.is_object()) return false;
  const auto found = dict.find(key);
  // Only a string member counts: a number 5 never matches the text "5".
  return found != dict.end() && found->is_string() && found->get_ref<const std::string&>() == text;
}

kit::PropertyList::Loaded loadList(const std::filesystem::path& file) {
  // Loads expecting an array root. The returned state drives blockedWrite, and the list is used
  // only when the state is Read.
  return kit::PropertyList::load(file, kit::Json::value_t::array);
}

// A file that could not be read is never written over: a damaged one is kept aside first, one that cannot be read
// or opened stays as it is and nothing is written.
std::optional<kit::WriteResult> blockedWrite(const std::filesystem::path& file, kit::PropertyList::State state) {
  switch (state) {
    case kit::PropertyList::State::Unreadable:
      return kit::WriteResult::failed("it cannot be read");
    case kit::PropertyList::State::NotOpened:
      // Reported as descriptor exhaustion, so the caller sees a failure that may pass later.
      return kit::WriteResult::failedWith(EMFILE);
    case kit::PropertyList::State::Damaged:
      // Once moved aside, the damaged file no longer blocks and the write goes ahead.
      if (kit::AtomicFile::moveAside(file)) return std::nullopt;
      return kit::WriteResult::failed("it is damaged and could not be moved aside");
    case kit::PropertyList::State::Missing:
    // A missing or readable file puts nothing in the way.
    case kit::PropertyList::State::Read:
      return std::nullopt;
  }
  return std::nullopt;
}

kit::WriteResult writeList(const std::filesystem::path& file, kit::PropertyList::State state, const kit::Json& list) {
  if (auto blocked = blockedWrite(file, state)) return *blocked;
  return kit::PropertyList::writeFile(file, list);
}

// A record no store could hold, even alone, would wait for ever: it is refused for good instead.
kit::WriteResult refusedWhenNeverWritable(const kit::Json& record, kit::WriteResult written) {
  // A refusal stays as it is. Otherwise, when the record alone as a one-element list can be turned
  // into bytes, the failure is kept as one that may pass later.
  if (written.isRefused() || kit::PropertyList::toBytes(kit::Json::array({record}))) return written;
  return kit::WriteResult::refused("too large for any store: " + written.reason());
}

}  // namespace

bool ICDataHelper::SaveFileWithName(const std::string& name, const kit::Json& dataSource) {
  const auto file = docPath() / name;
  // The existing contents are loaded only for their state, so the guard applies even though the
  // whole list is replaced.
  const auto written = writeList(file, loadList(file).state, dataSource);
  if (!written) kit::Log::error("store: could not write " + name + ": " + written.reason());
  return static_cast<bool>(written);
}

std::optional<kit::Json> ICDataHelper::GetFileWithName(const std::string& name) {
  auto contents = kit::PropertyList::readFile(docPath() / name);
  // A file whose root is a dictionary reads as none, just like a missing one.
  if (!contents || !contents->is_array()) return std::nullopt;
  return contents;
}

ICDataHelper::Saved ICDataHelper::DataSaveDictWith(const kit::Json& dict, const std::string& fileName) {
  const kit::Json record = withoutNullMembers(dict);
  const auto file = docPath() / fileName;
  auto [state, records] = loadList(file);
  // Missing or Damaged start from an empty list, so a damaged file is moved aside and replaced by
  // a list holding only this record; Unreadable and NotOpened are still refused by writeList.
  if (state != kit::PropertyList::State::Read) records = kit::Json::array();
  const bool known = std::any_of(records.begin(), records.end(),
                                 [&](const kit::Json& stored) { return kit::text::jsonEqual(stored, record); });
  if (known) return {Saved::Outcome::AlreadyThere};
  records.push_back(record);
  auto written = writeList(file, state, records);
  if (written) return {Saved::Outcome::Stored};
  // The write result goes back so the caller can tell a lasting refusal from a failure worth
  // retrying.
  return {Saved::Outcome::NotWritten, refusedWhenNeverWritable(record, std::move(written))};
}

bool ICDataHelper::DataDeleteDictWithKey(const std::string& key, const std::string& keyValue,
                                         const std::string& fileName) {
  auto records = GetFileWithName(fileName);
  // No list (missing, unreadable or not an array) counts as nothing to delete.
  if (!records) return true;
  const auto match = std::find_if(records->begin(), records->end(),
                                  [&](const kit::Json& stored) { return memberIsText(stored, key, keyValue); });
  if (match == records->end()) return true;
  // Copied before erasing, because match points into the list being changed.
  const kit::Json target = *match;
  auto& list = records->get_ref<kit::Json::array_t&>();
  // Removes every equal copy, not only the first.
  std::erase_if(list, [&](const kit::Json& stored) { return kit::text::jsonEqual(stored, target); });
  return SaveFileWithName(fileName, *records);
}

std::optional<kit::Json> ICDataHelper::DataGetDictWithKey(const std::string& key, const std::string& keyValue,
                                                          const std::string& fileName) {
  const auto records = GetFileWithName(fileName);
  if (!records) return std::nullopt;
  for (const auto& stored : *records) {
    if (memberIsText(stored, key, keyValue)) return stored;
  }
  return std::nullopt;
}

bool ICDataHelper::DeleteFile(const std::filesystem::path& path) {
  std::error_code error;
  // Removing nothing is no error, so a missing path gives true.
  std::filesystem::remove(path, error);
  return !error;
}

std::filesystem::path ICDataHelper::docPath() {
  return kit::AppContainer::current()->documents();
}

std::filesystem::path ICDataHelper::appPath() {
  return kit::AppContainer::current()->root() / "Applications";
}

std::filesystem::path ICDataHelper::libPrefPath() {
  return kit::AppContainer::current()->library() / "Preference";
}

std::filesystem::path ICDataHelper::libCachePath() {
  return kit::AppContainer::current()->library() / "Caches";
}

std::filesystem::path ICDataHelper::tmpPath() {
  return kit::AppContainer::current()->library() / "tmp";
}

std::vector<std::filesystem::path> ICDataHelper::GetFilesName(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  // Stops at the first error and returns what was gathered; a missing folder gives an empty list.
  for (auto it = std::filesystem::recursive_directory_iterator(path, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // Relative paths, such as "a/b.txt" for folder/a/b.txt; directories are listed as well as
    // files.
    paths.push_back(it->path().lexically_relative(path));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool ICDataHelper::CreateFile(const std::filesystem::path& folder, const std::string& fileName) {
  // The folder must already exist; truncation leaves an existing file empty.
  std::ofstream file(folder / fileName, std::ios::binary | std::ios::trunc);
  return file.good();
}

}  // namespace shop
