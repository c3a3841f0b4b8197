#include "platform/settings/profile_store.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include "platform/file_lock.h"
#include "platform/replace_file.h"
#include "platform/settings/config_folder.h"

namespace zm {

namespace {

// Stored texts are bytes; bytes that are not UTF-8 travel through the private
// use area so that any text comes back exactly as it was written.
wxMBConvUTF8 byteConv() { return wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA); }

wxString toWx(std::string_view bytes) { return wxString(bytes.data(), byteConv(), bytes.size()); }

std::string fromWx(const wxString& text) {
  const wxScopedCharBuffer buf = text.mb_str(byteConv());
  return std::string(buf.data(), buf.length());
}

// A name is one path component of the file's tree: no separator, no line end.
bool usableName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c == '/' || c == '\n' || c == '\r' || c == '\0') return false;
  }
  return true;
}

wxString groupPath(std::string_view section) { return "/" + toWx(section); }
wxString valuePath(std::string_view section, std::string_view entry) {
  return groupPath(section) + "/" + toWx(entry);
}

// The settings file's bytes into `bytes`, none when there is no file yet.
// Empty when it was read, else why it was refused: a file larger than any
// the programs write is not read at all (it may be a hole of gigabytes), nor
// is a pipe or a device, whose reading would wait for ever.
std::string readSettingsFile(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return platform::kNotARegularFileReason;
  const std::string tooLarge = "it is larger than any settings file the programs write (";
  if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kLargestSettingsFile)
    return tooLarge + std::to_string(size) + " bytes)";
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // One byte more than the bound tells a file that grew since.
  char chunk[1 << 14];
  while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kLargestSettingsFile) {
      bytes.clear();
      // A file that grew since says its new size; one of the kernel's own
      // says 0 bytes whatever it holds: what was read is the true measure.
      const std::uintmax_t size = std::filesystem::file_size(file, ec);
      if (!ec && size > kLargestSettingsFile) return tooLarge + std::to_string(size) + " bytes)";
      return tooLarge + "more than " + std::to_string(kLargestSettingsFile) + " bytes)";
    }
  }
  return {};
}

// Makes the settings folder; empty when it is there, else why not.
std::string makeFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::error_code isFolder;
  if (std::filesystem::is_directory(folder, isFolder)) return {};
  return ec ? ec.message() : std::strerror(ENOTDIR);
}

// A line with no name before its "=" cannot be stored by the parser, which
// would stop on a failed check: such lines are dropped before parsing.
std::string withoutNamelessValues(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::size_t first = bytes.find_first_not_of(" \t", start);
    if (first >= end || bytes[first] != '=') out.append(bytes, start, end - start);
    start = end;
  }
  return out;
}

// The parser checks a damaged file's shape with assertions (a section named
// twice, say), which a program would show as a message box at start-up:
// silenced while a file is read, the file then reads as far as it goes.
class QuietAssertions {
 public:
  QuietAssertions() : kept_(wxSetAssertHandler(nullptr)) {}
  ~QuietAssertions() { wxSetAssertHandler(kept_); }
  QuietAssertions(const QuietAssertions&) = delete;
  QuietAssertions& operator=(const QuietAssertions&) = delete;

 private:
  wxAssertHandler_t kept_;
};

std::unique_ptr<wxFileConfig> parseConfig(const std::string& raw) {
  wxLogNull quiet;  // a damaged file is read as far as it goes, without a message box
  const QuietAssertions unchecked;
  const std::string bytes = withoutNamelessValues(raw);
  wxMemoryInputStream in(bytes.data(), bytes.size());
  auto config = std::make_unique<wxFileConfig>(in, byteConv());
  config->SetExpandEnvVars(false);  // "$HOME" in a stored value stays as written
  return config;
}

std::string serialise(wxFileConfig& config) {
  wxMemoryOutputStream out;
  config.Save(out, byteConv());
  std::string bytes(out.GetLength(), '\0');
  if (!bytes.empty()) out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

SettingsFailureReporter& failureReporter() {
  static SettingsFailureReporter reporter;
  return reporter;
}

std::string& lastReported() {
  static std::string message;
  return message;
}

// Gives the reporter `message` unless it was the last one given and no
// write has succeeded since.
void report(const std::string& message) {
  if (message == lastReported()) return;
  lastReported() = message;
  if (failureReporter()) failureReporter()(message);
}

void reportWriteResult(const std::filesystem::path& file, const std::string& error) {
  if (error.empty()) {
    lastReported().clear();
    return;
  }
  report("The settings could not be saved to " + file.string() + " (" + error + ").\nThe file was left as it was.");
}

}  // namespace

void setSettingsFailureReporter(SettingsFailureReporter reporter) { failureReporter() = std::move(reporter); }

void reportSettingsFailuresInMessageBoxes(const char* caption) {
  setSettingsFailureReporter([caption](const std::string& message) {
    // A path in no valid UTF-8 still shows, byte by byte.
    wxString text = wxString::FromUTF8(message);
    if (text.empty()) text = wxString(message.data(), wxConvISO8859_1, message.size());
    wxMessageBox(text, caption, wxOK | wxICON_ERROR);
  });
}

std::filesystem::path settingsFilePath(std::string_view programKey) {
  const auto folder = programConfigFolder(programKey);
  return folder.empty() ? folder : folder / "settings.ini";
}

CProfileStore::CProfileStore() = default;

CProfileStore::~CProfileStore() { close(); }

bool CProfileStore::open(std::string_view programKey) {
  close();
  isSameKey_ = programKey.empty();
  file_ = settingsFilePath(programKey);
  keepsWrites_ = false;
  openError_.clear();
  std::string bytes;
  if (!file_.empty()) {
    const std::filesystem::path folder = file_.parent_path();
    if (openError_ = makeFolder(folder); !openError_.empty()) {
      report("The settings folder " + folder.string() + " could not be made (" + openError_ +
             ").\nThe default settings are used, and changes to them are not kept.");
    } else if (openError_ = readSettingsFile(file_, bytes); !openError_.empty()) {
      report("The settings file " + file_.string() + " was not read: " + openError_ +
             ".\nThe default settings are used, and the file is left as it is.");
    }
    keepsWrites_ = openError_.empty();
  }
  config_ = parseConfig(bytes);
  return keepsWrites_;
}

bool CProfileStore::apply(wxFileConfig& config, const Change& change) const {
  switch (change.op) {
    case Op::TouchSection:
      config.SetPath(groupPath(change.section));  // creates the group
      config.SetPath("/");
      return true;
    case Op::SetValue:
      return config.Write(valuePath(change.section, change.entry), toWx(change.value));
    case Op::DeleteValue:
      config.DeleteEntry(valuePath(change.section, change.entry), false);
      return true;
    case Op::DeleteSection:
      config.DeleteGroup(groupPath(change.section));
      return true;
  }
  return false;
}

bool CProfileStore::record(Change change) {
  if (!config_) return false;
  const bool done = apply(*config_, change);
  if (done && keepsWrites_) journal_.push_back(std::move(change));
  return done && keepsWrites_;
}

int CProfileStore::getInt(std::string_view section, std::string_view entry, int def) {
  const std::string text = getString(section, entry, {});
  if (!hasValue(section, entry)) return def;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && (*first == ' ' || *first == '\t')) ++first;
  if (first < last && *first == '+') ++first;
  long long value = 0;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return def;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(value);
}

std::string CProfileStore::getString(std::string_view section, std::string_view entry,
                                     std::string_view def) {
  if (!config_ || !usableName(section) || !usableName(entry)) return std::string(def);
  // Reading a missing section creates it empty; only then is there anything
  // to write back on close.
  if (!config_->HasGroup(groupPath(section))) record({Op::TouchSection, std::string(section), {}, {}});
  wxString value;
  if (!config_->Read(valuePath(section, entry), &value)) return std::string(def);
  return fromWx(value);
}

bool CProfileStore::writeInt(std::string_view section, std::string_view entry, int value) {
  if (!usableName(section) || !usableName(entry)) return false;
  return record({Op::SetValue, std::string(section), std::string(entry), std::to_string(value)});
}

bool CProfileStore::writeString(const char* section, const char* entry, const char* text) {
  if (section == nullptr || !usableName(section)) return false;
  if (entry == nullptr) return record({Op::DeleteSection, section, {}, {}});
  if (!usableName(entry)) return false;
  if (text == nullptr) return record({Op::DeleteValue, section, entry, {}});
  return record({Op::SetValue, section, entry, text});
}

bool CProfileStore::hasSection(std::string_view section) const {
  return config_ && usableName(section) && config_->HasGroup(groupPath(section));
}

bool CProfileStore::hasValue(std::string_view section, std::string_view entry) const {
  return config_ && usableName(section) && usableName(entry) &&
         config_->HasEntry(valuePath(section, entry));
}

bool CProfileStore::close() {
  // A store open() refused kept nothing; open() has said why.
  writeError_ = config_ ? openError_ : std::string();
  if (config_ && keepsWrites_ && !journal_.empty()) {
    // Held from reading the file afresh to renaming the new one over it.
    const platform::FolderLock lock(folderOf(file_), {kSettingsLockWait, {}});
    if (!lock.held()) writeError_ = lock.error();
    std::string bytes;
    if (writeError_.empty()) writeError_ = readSettingsFile(file_, bytes);
    if (writeError_.empty()) {
      auto current = parseConfig(bytes);
      for (const Change& change : journal_) apply(*current, change);
      platform::replaceFile(file_, serialise(*current), &writeError_);
    }
    reportWriteResult(file_, writeError_);
  }
  journal_.clear();
  config_.reset();
  keepsWrites_ = false;
  openError_.clear();
  return writeError_.empty();
}

}  // namespace zm
