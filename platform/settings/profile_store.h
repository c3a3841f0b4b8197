// The programs' settings: sections of named integer and text values, one file
// per program key in the user's configuration folder.
//
// A store is opened, used for one batch of reads and writes, and closed, all
// within one handler. It reads the file once when opened and keeps a journal
// of its own changes; closing replays that journal on the file as it is on
// disk at that moment (under a lock) and replaces the file atomically. Two
// stores, or two programs, open at once therefore never lose each other's
// values, and a crash leaves either the old file or the new one.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxFileConfig;

namespace zm {

// ZorvanMaster's program key.
inline constexpr const char* kPlayerProgramKey = "ZorvanMaster 2.8";

// The largest settings file that is read. The programs write a few
// kilobytes; a file far larger is none of theirs (or a hole of gigabytes)
// and is refused before it is read, and left as it is.
inline constexpr std::uintmax_t kLargestSettingsFile = 1 << 20;

// How long closing a store waits for another program that is writing the
// same settings, before it gives up, keeps the file and says why.
inline constexpr std::chrono::milliseconds kSettingsLockWait{10000};

class CProfileStore {
 public:
  CProfileStore();
  ~CProfileStore();  // closes
  CProfileStore(const CProfileStore&) = delete;
  CProfileStore& operator=(const CProfileStore&) = delete;

  // Opens the program's settings (the company's own settings for an empty
  // key). False when the folder cannot be made, the file is refused (larger
  // than kLargestSettingsFile, or no regular file) or the key is not a plain
  // name: the store then reads defaults, its writes are not kept and the
  // file is left alone. A folder or a file that fails is told to the user
  // as a failed write is (setSettingsFailureReporter).
  bool open(std::string_view programKey);

  // The stored value, or `def` when the value is missing or is not a 32-bit
  // integer. Reading touches the section: it exists afterwards, maybe empty.
  int getInt(std::string_view section, std::string_view entry, int def);
  // The stored text (possibly empty), or `def` when the value is missing.
  std::string getString(std::string_view section, std::string_view entry,
                        std::string_view def);

  bool writeInt(std::string_view section, std::string_view entry, int value);
  // A null `text` deletes the value; a null `entry` deletes the whole section.
  bool writeString(const char* section, const char* entry, const char* text);

  bool hasSection(std::string_view section) const;
  bool hasValue(std::string_view section, std::string_view entry) const;

  // Writes the journal of changes to the file; true when nothing had to be
  // written or the file was replaced. On failure the file stays as it was
  // and writeError() says why. A store that open() refused fails here too,
  // with open()'s reason: nothing of it was kept. The store can be opened
  // again.
  bool close();
  // Why the last close() could not write the file; empty after a success.
  const std::string& writeError() const { return writeError_; }

  bool isSameKey() const { return isSameKey_; }
  bool isOpen() const { return config_ != nullptr; }
  const std::filesystem::path& filePath() const { return file_; }

 private:
  enum class Op { TouchSection, SetValue, DeleteValue, DeleteSection };
  struct Change {
    Op op;
    std::string section, entry, value;
  };

  bool apply(wxFileConfig& config, const Change& change) const;
  bool record(Change change);

  bool isSameKey_ = false;
  std::filesystem::path file_;
  std::unique_ptr<wxFileConfig> config_;
  std::vector<Change> journal_;
  bool keepsWrites_ = false;
  std::string openError_;
  std::string writeError_;
};

// Where a settings file that cannot be written, read or given a folder is
// told to the user: each program shows the message in a message box. The
// same message is given once until a write succeeds again, so a full disk at
// exit, or a folder that cannot be made, says it once.
using SettingsFailureReporter = std::function<void(const std::string& message)>;
void setSettingsFailureReporter(SettingsFailureReporter reporter);
// The programs' reporter: a message box with `caption`.
void reportSettingsFailuresInMessageBoxes(const char* caption);

// The settings file of a program key ("" when the key is not usable).
std::filesystem::path settingsFilePath(std::string_view programKey);

}  // namespace zm
