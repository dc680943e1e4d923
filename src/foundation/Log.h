// The process-wide logger: severities with their printed tags, the filter every log statement
// consults, the per-run log file with its header block, and the memory report.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Log {

enum Severity : int {
  kTmg = 0,
  kDbg5 = 1,
  kDbg4 = 2,
  kDbg3 = 3,
  kDbg2 = 4,
  kDbg1 = 5,
  kDbg = 6,  // detail written by default
  kMbx = 7,
  kTrc = 8,
  kMet = 9,
  kInf = 10,
  kWrn = 11,
  kExc = 12,
  kErr = 13,
  kFtl = 14,
  kLastVal = 15,
};

// Option flags.
constexpr std::uint32_t kOptionTruncate = 0x4;
constexpr std::uint32_t kOptionNoHeader = 0x20;

class Logger {
 public:
  Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // The filter: mask bit of the severity, then (below 6) the source-file set or the all-sources
  // flag. The source path may be a full path with either separator.
  bool IsEnabled(int severity, std::string_view sourcePath) const;
  bool IsEnabled(int severity, std::wstring_view sourcePath) const;
  bool PassesSourceFilter(int severity, std::string_view sourcePath) const;
  bool PassesSourceFilter(int severity, std::wstring_view sourcePath) const;

  // Written during start-up only, before any worker thread exists.
  std::uint32_t SeverityMask() const { return mask_; }
  void SetSeverityMask(std::uint32_t mask) { mask_ = mask; }
  // Adds a source file name (with extension, without folder); kept lower-case.
  void AddSourceFile(std::wstring_view fileName);
  const std::set<std::string>& SourceFiles() const { return sourceFiles_; }
  void SetAllSources(bool all) { allSources_ = all; }
  std::uint32_t OptionFlags() const { return optionFlags_; }
  void SetOptionFlags(std::uint32_t flags) { optionFlags_ = flags; }
  std::uint32_t DecorationFlags() const { return decorationFlags_.load(); }
  void SetDecorationFlags(std::uint32_t flags) { decorationFlags_.store(flags); }
  const std::wstring& Channel() const { return channel_; }
  void SetChannel(const std::wstring& channel) { channel_ = channel; }

  // The log folder before the set-up, the log file's path after it.
  const std::wstring& Folder() const { return folder_; }
  bool IsInitialized() const { return initialized_; }
  // True when records reach a file.
  bool HasFileSink() const { return hasFileSink_; }
  std::uint32_t ProcessId() const { return processId_; }
  // Local time of day at creation, in microseconds.
  std::int64_t StartTimeOfDayMicros() const { return startMicros_; }

 private:
  friend bool Initialize(Logger&, const std::wstring&, const std::wstring&);

  std::wstring folder_;
  std::wstring channel_;
  std::uint32_t optionFlags_ = 0x14;
  std::atomic<std::uint32_t> decorationFlags_{0x92};
  std::uint32_t mask_ = 0x7fc0;
  std::set<std::string> sourceFiles_;
  std::int64_t startMicros_ = 0;
  bool initialized_ = false;
  bool hasFileSink_ = false;
  std::uint32_t processId_ = 0;
  bool allSources_ = false;
};

// The one logger, created on first use.
Logger& GetLogger();

// Set-up: names the per-run file in the folder (created with its parents), fixes the record
// format and writes the header block. Always true; a second call does nothing. The file is
// created new with mode 0600 and never through a link; with truncation off an existing regular
// file of ours with one link is appended to. When that name is taken a unique name in the folder
// is used; when the folder cannot be created or written, a unique name in the temporary folder;
// without any file the program runs on with a single notice on standard error.
bool Initialize(Logger& logger, const std::wstring& folder, const std::wstring& suffix);
std::wstring FormatHeader(Logger& logger);
void WriteHeader(Logger& logger);
// Nine records at severity 6 on the machine's and the process's memory.
void WriteMemoryReport(const std::wstring& caption);

// Stem of a source path (file name without folder and extension; "." and ".." unchanged).
std::string SourceFileName(std::string_view sourcePath);
// Printed tag of a severity: "INF " and kin, "LASTVAL", else the decimal value.
std::string SeverityText(int severity);

// The text with control characters made visible, so that a record stays one line: line feed,
// carriage return and tab as \n, \r and \t, the other C0 controls and DEL as \x followed by
// two lower-case hex digits. Backslashes stay as they are (paths keep their form), so the escape
// is for reading, not for reversing. Every record's text goes through it.
std::string EscapeControls(std::string_view text);

// Message text of a record, built with <<. Wide texts are written as UTF-8.
class Text {
 public:
  template <typename T>
  Text& operator<<(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::wstring_view>) {
      AppendWide(std::wstring_view(value));
    } else if constexpr (std::is_same_v<T, wchar_t>) {
      AppendWide(std::wstring_view(&value, 1));
    } else if constexpr (std::is_same_v<T, bool>) {
      stream_ << (value ? "true" : "false");
    } else {
      stream_ << value;
    }
    return *this;
  }
  std::string str() const { return stream_.str(); }

 private:
  void AppendWide(std::wstring_view text);
  std::ostringstream stream_;
};

// Writes one record: scope pushed, " (stem:line) " prefix, the escaped text, scope popped.
// Callers test the filter first (the KLOG macro does).
void Write(int severity, std::string_view scope, const char* sourcePath, int line,
           const std::string& text);
// Writes one record without scope and without prefix (memory report); the text is escaped.
void WritePlain(int severity, const std::string& text);

// Pushes a name on the calling thread's scope list for its lifetime; nothing once the thread's
// list is gone (code run by the thread's or the program's exit).
class ScopeGuard {
 public:
  explicit ScopeGuard(std::string_view name);
  ~ScopeGuard();
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  bool pushed_;
};

// A part of the program that waits for a later one says so once: "<what> not available" as a
// warning the first time the flag is passed.
void NotAvailableOnce(std::atomic<bool>& logged, std::string_view scope, std::string_view what);

}  // namespace Log

// The log statement: KLOG(Log::kErr, "Class::Method", "text " << value << L" wide");
// Nothing is built when the filter refuses the record.
#define KLOG(severity, scope, ...)                                            \
  do {                                                                        \
    if (::Log::GetLogger().IsEnabled(static_cast<int>(severity), __FILE__)) { \
      ::Log::Write(static_cast<int>(severity), (scope), __FILE__, __LINE__,   \
                   (::Log::Text() << __VA_ARGS__).str());                     \
    }                                                                         \
  } while (0)
