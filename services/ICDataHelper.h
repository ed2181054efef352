#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/store/WriteResult.h"

namespace shop {

// Paths in the app's folders, and property-list files in the documents folder that hold a list of dictionaries.
// File operations take a bare file name unless they say otherwise.
class ICDataHelper {
 public:
  // Atomic and owner-only; false when the list cannot be written or the write failed (logged with the reason). A
  // file there that cannot be read is never written over: a damaged one is kept aside as "<name>.damaged" first; an
  // unreadable one (permissions), or one not opened for want of descriptors, is left alone and nothing is written.
  static bool SaveFileWithName(const std::string& name, const kit::Json& dataSource);
  // The file's list; none when it is missing, unreadable or its root is no list.
  static std::optional<kit::Json> GetFileWithName(const std::string& name);

  // What became of a dictionary offered to a file: appended and written, already there (nothing written), or not
  // written, and then why: refused for good when no store could hold it, even alone; otherwise the write may pass
  // later (a full disk, no descriptor to spare, a store at its size budget, a file that cannot be read).
  struct Saved {
    enum class Outcome { Stored, AlreadyThere, NotWritten };
    Outcome outcome;
    kit::WriteResult write = kit::WriteResult::written();

    // True only when the dictionary was appended and written.
    explicit operator bool() const { return outcome == Outcome::Stored; }
  };
  // Appends the dictionary, without its null members, unless one with the same members is already there. A file
  // that cannot be read is handled as SaveFileWithName does; nothing is logged, the caller says what it makes of it.
  static Saved DataSaveDictWith(const kit::Json& dict, const std::string& fileName);
  // Removes every dictionary equal to the first one whose member under the key is the given text, and writes
  // the file only when something was removed; false when that write failed.
  static bool DataDeleteDictWithKey(const std::string& key, const std::string& keyValue, const std::string& fileName);
  static std::optional<kit::Json> DataGetDictWithKey(const std::string& key, const std::string& keyValue,
                                                     const std::string& fileName);

  // True when nothing is left at the path (also when nothing was there).
  static bool DeleteFile(const std::filesystem::path& path);

  static std::filesystem::path docPath();
  static std::filesystem::path appPath();
  static std::filesystem::path libPrefPath();
  static std::filesystem::path libCachePath();
  static std::filesystem::path tmpPath();

  // Every path below the folder, relative to it, sorted.
  static std::vector<std::filesystem::path> GetFilesName(const std::filesystem::path& path);
  // Creates (or empties) the file at folder/fileName.
  static bool CreateFile(const std::filesystem::path& folder, const std::string& fileName);
};

}  // namespace shop
