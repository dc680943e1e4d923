// The process-wide logger over Boost.Log: filter, record format, per-run file, header block.
#include "foundation/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/log/attributes/clock.hpp>
#include <boost/log/attributes/timer.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_ostream_backend.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/utility/setup/common_attributes.hpp>
#include <boost/make_shared.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <random>
#include <vector>

#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "fw/core/AppInfo.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"

namespace Log {
namespace {

namespace logging = boost::log;
namespace attrs = boost::log::attributes;
namespace sinks = boost::log::sinks;

using SeverityLogger = logging::sources::severity_logger_mt<int>;
using Sink = sinks::synchronous_sink<sinks::text_ostream_backend>;

// Set when the calling thread's scope list is destroyed; trivially destructible, so still
// readable by what the thread destroys after it (a static destructor at exit, a later
// thread_local), whose records then carry only their own scope.
thread_local bool tScopesGone = false;

struct ScopeList {
  std::vector<std::string> names;
  ScopeList() = default;
  ScopeList(const ScopeList&) = delete;
  ScopeList& operator=(const ScopeList&) = delete;
  ~ScopeList() { tScopesGone = true; }
};

thread_local ScopeList tScopes;

std::string JoinedScopes() {
  std::string out;
  for (const auto& s : tScopes.names) {
    if (!out.empty()) out += "->";
    out += s;
  }
  return out;
}

// File name (after the last separator) of a source path, lower-cased.
std::string SourceKey(std::string_view path) {
  const auto pos = path.find_last_of("\\/");
  std::string name(pos == std::string_view::npos ? path : path.substr(pos + 1));
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::int64_t LocalTimeOfDayMicros() {
  const auto now = boost::posix_time::microsec_clock::local_time();
  return now.time_of_day().total_microseconds();
}

void Pad2(std::ostream& out, long long v) { out << std::setw(2) << std::setfill('0') << v; }

void FormatRecord(const logging::record_view& rec, logging::formatting_ostream& strm) {
  const auto sev = logging::extract<int>("Severity", rec);
  strm << "[" << SeverityText(sev ? *sev : 0) << "] ";
  std::ostringstream when;
  if (auto ts = logging::extract<boost::posix_time::ptime>("TimeStamp", rec)) {
    const auto tod = ts->time_of_day();
    Pad2(when, tod.hours());
    when << ':';
    Pad2(when, tod.minutes());
    when << ':';
    Pad2(when, tod.seconds());
    when << '.' << std::setw(6) << std::setfill('0') << (tod.total_microseconds() % 1000000);
  }
  strm << "[" << when.str() << "] ";
  std::ostringstream elapsed;
  if (auto t = logging::extract<boost::posix_time::time_duration>("Timer", rec)) {
    Pad2(elapsed, t->hours());
    elapsed << ':';
    Pad2(elapsed, t->minutes());
    elapsed << ':';
    Pad2(elapsed, t->seconds());
  }
  strm << "[" << elapsed.str() << "] ";
  if (auto scope = logging::extract<std::string>("Scope", rec)) strm << *scope;
  if (auto msg = logging::extract<std::string>("Message", rec)) strm << *msg;
}

struct LoggerBackend {
  LoggerBackend() {
    // The library writes to the console while the core has no sink; a sink without streams
    // keeps records that come before the set-up (or without a log file) out of it.
    logging::core::get()->add_sink(
        boost::make_shared<Sink>(boost::make_shared<sinks::text_ostream_backend>()));
  }
  SeverityLogger source;
};

LoggerBackend& Backend() {
  static LoggerBackend backend;
  return backend;
}

void Push(int severity, std::string scope, const std::string& message) {
  auto& src = Backend().source;
  logging::record rec = src.open_record(logging::keywords::severity = severity);
  if (!rec) return;
  rec.attribute_values().insert("Scope", attrs::make_attribute_value(std::move(scope)));
  rec.attribute_values().insert("Message", attrs::make_attribute_value(message));
  src.push_record(std::move(rec));
}

std::wstring MonthName(int month) {
  static const wchar_t* kMonths[] = {L"Jan", L"Feb", L"Mar", L"Apr", L"May", L"Jun",
                                     L"Jul", L"Aug", L"Sep", L"Oct", L"Nov", L"Dec"};
  return month >= 1 && month <= 12 ? kMonths[month - 1] : L"???";
}

// An output stream over a file descriptor it owns.
class FdStream : public std::ostream {
 public:
  explicit FdStream(int fd) : std::ostream(nullptr), buffer_(fd, std::ios::out) { rdbuf(&buffer_); }

 private:
  __gnu_cxx::stdio_filebuf<char> buffer_;
};

constexpr int kLogFileMode = 0600;

// Opens the log file without following a link. A new file is created exclusively; when
// appending, an existing file is taken only when it is a regular file of ours with one link, so
// that no planted link or other file is written to or truncated. -1 with errno on failure.
int OpenLogFile(const std::string& path, bool append) {
  const int flags =
      O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_EXCL);
  const int fd = ::open(path.c_str(), flags, kLogFileMode);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
      info.st_nlink != 1 || ::fcntl(fd, F_SETFL, O_APPEND & flags) != 0) {
    ::close(fd);
    errno = EEXIST;
    return -1;
  }
  return fd;
}

// A new file of the folder named stem + " " + eight random hex digits + ".log".
int OpenUniqueLogFile(const std::wstring& folder, const std::wstring& stem, std::wstring& path) {
  std::random_device random;
  for (int attempt = 0; attempt < 64; ++attempt) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
    path = folder + L"\\" + stem + L" " + fw::Utf8ToWide(tag) + L".log";
    const int fd = OpenLogFile(fw::ToPosixPath(path).string(), false);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

struct OpenedLog {
  int fd = -1;
  std::wstring path;
  std::string note;  // why the log is not at its usual place; empty when it is
};

// The log file: stem + ".log" in the folder; a unique name there when that name is taken; a
// unique name in the temporary folder when the folder cannot be made or written.
OpenedLog OpenLog(const std::wstring& folder, const std::wstring& stem, bool append) {
  OpenedLog log;
  if (!folder.empty() && FileUtil::EnsureDir(folder)) {
    log.path = folder + L"\\" + stem + L".log";
    log.fd = OpenLogFile(fw::ToPosixPath(log.path).string(), append);
    if (log.fd >= 0) return log;
    if (errno == EEXIST || errno == ELOOP) {
      const std::wstring taken = log.path;
      log.fd = OpenUniqueLogFile(folder, stem, log.path);
      log.note =
          "The log file name is taken: " + fw::WideToUtf8(fw::ShownPath(taken)) + "; logging to ";
      if (log.fd >= 0) return log;
    }
    const int error = errno;
    log.note = "The log file could not be created in " + fw::WideToUtf8(fw::ShownPath(folder)) +
               ": " + std::strerror(error) + "; logging to ";
  } else {
    log.note = "The log folder could not be created: " + fw::WideToUtf8(fw::ShownPath(folder)) +
               "; logging to ";
  }
  const std::wstring temp = fw::FromPosixPath(fw::Folders::TempFolder());
  log.fd = -1;
  if (!temp.empty() && FileUtil::EnsureDir(temp)) log.fd = OpenUniqueLogFile(temp, stem, log.path);
  if (log.fd < 0) log.path.clear();
  return log;
}

std::wstring EscapeWide(std::wstring_view text) {
  return fw::Utf8ToWide(EscapeControls(fw::WideToUtf8(text)));
}

void NoticeOnce(const std::string& text) {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace

Logger::Logger()
    : startMicros_(LocalTimeOfDayMicros()), processId_(static_cast<std::uint32_t>(::getpid())) {}

bool Logger::PassesSourceFilter(int severity, std::string_view sourcePath) const {
  if (severity >= kDbg) return true;
  if (!sourceFiles_.empty()) return sourceFiles_.count(SourceKey(sourcePath)) != 0;
  return allSources_;
}

bool Logger::PassesSourceFilter(int severity, std::wstring_view sourcePath) const {
  return PassesSourceFilter(severity, std::string_view(fw::WideToUtf8(sourcePath)));
}

bool Logger::IsEnabled(int severity, std::string_view sourcePath) const {
  if (severity < 0 || severity > 31 || ((mask_ >> severity) & 1u) == 0) return false;
  return PassesSourceFilter(severity, sourcePath);
}

bool Logger::IsEnabled(int severity, std::wstring_view sourcePath) const {
  if (severity < 0 || severity > 31 || ((mask_ >> severity) & 1u) == 0) return false;
  return PassesSourceFilter(severity, sourcePath);
}

void Logger::AddSourceFile(std::wstring_view fileName) {
  sourceFiles_.insert(SourceKey(fw::WideToUtf8(fileName)));
}

Logger& GetLogger() {
  static Logger* logger = [] {
    static Logger instance;
    Backend();
    fw::Diagnostics::SetSink([](int severity, std::string_view scope, const char* file, int line,
                                std::wstring_view text) {
      if (GetLogger().IsEnabled(severity, file ? file : "")) {
        Write(severity, scope, file ? file : "", line, fw::WideToUtf8(text));
      }
    });
    return &instance;
  }();
  return *logger;
}

std::string SourceFileName(std::string_view sourcePath) {
  const auto pos = sourcePath.find_last_of("\\/");
  std::string name(pos == std::string_view::npos ? sourcePath : sourcePath.substr(pos + 1));
  if (name == "." || name == "..") return name;
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot != 0) name.erase(dot);
  return name;
}

std::string SeverityText(int severity) {
  static const char* kTags[] = {"TMG",  "DBG5", "DBG4", "DBG3", "DBG2", "DBG1", "DBG ", "MBX ",
                                "TRC ", "MET ", "INF ", "WRN ", "EXC ", "ERR ", "FTL ", "LASTVAL"};
  if (severity >= 0 && severity <= kLastVal) return kTags[severity];
  return std::to_string(severity);
}

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

void Text::AppendWide(std::wstring_view text) { stream_ << fw::WideToUtf8(text); }

void Write(int severity, std::string_view scope, const char* sourcePath, int line,
           const std::string& text) {
  std::string message = " (" + SourceFileName(sourcePath ? sourcePath : "") + ":" +
                        std::to_string(line) + ") " + EscapeControls(text);
  if (tScopesGone) {
    Push(severity, std::string(scope), message);
    return;
  }
  ScopeGuard guard(scope);
  Push(severity, JoinedScopes(), message);
}

void WritePlain(int severity, const std::string& text) {
  Push(severity, std::string(), EscapeControls(text));
}

ScopeGuard::ScopeGuard(std::string_view name) : pushed_(!tScopesGone) {
  if (pushed_) tScopes.names.emplace_back(name);
}
ScopeGuard::~ScopeGuard() {
  if (pushed_ && !tScopesGone) tScopes.names.pop_back();
}

bool Initialize(Logger& logger, const std::wstring& folder, const std::wstring& suffix) {
  if (logger.initialized_) return true;
  if (logger.channel_.empty()) logger.channel_ = fw::AppInfo::Name();
  if (logger.channel_.empty()) logger.channel_ = L"Default";
  logger.initialized_ = true;

  std::wstring dir = folder;
  if (dir.empty()) {
    dir = FileUtil::GetUserAppDataFolder();
    if (dir.empty()) dir = FileUtil::GetSystemDriveTempFolder();
    dir += L"\\Log\\" + logger.channel_;
  }
  std::wstring stamp = GlobalUtil::GetUtcTimestamp();
  for (auto& c : stamp) {
    if (c == L':') c = L'.';
  }
  std::wstring stem =
      L"tmp-" + logger.channel_ + L" " + stamp + L" " + std::to_wstring(logger.processId_);
  if (!suffix.empty()) stem += L" " + suffix;

  // Without any file the program runs on and says so once.
  const OpenedLog log = OpenLog(dir, stem, (logger.optionFlags_ & kOptionTruncate) == 0);
  logger.folder_ = log.fd >= 0 ? log.path : dir;

  auto core = logging::core::get();
  logging::add_common_attributes();
  core->add_global_attribute("Timer", attrs::timer());
  core->set_filter([](const logging::attribute_value_set& values) {
    auto sev = logging::extract<int>("Severity", values);
    return sev && *sev >= 0;
  });
  if (log.fd < 0) {
    NoticeOnce("Pyrelta: no log file could be created in \"" + fw::WideToUtf8(fw::ShownPath(dir)) +
               "\" nor in the temporary folder; running without a log file.");
    return true;
  }
  auto backend = boost::make_shared<sinks::text_ostream_backend>();
  backend->add_stream(boost::make_shared<FdStream>(log.fd));
  backend->auto_flush(true);
  auto sink = boost::make_shared<Sink>(backend);
  sink->set_formatter(&FormatRecord);
  core->add_sink(sink);
  logger.hasFileSink_ = true;

  WriteHeader(logger);
  if (!log.note.empty()) KLOG(kWrn, "Log::Initialize", log.note << fw::ShownPath(log.path));
  return true;
}

std::wstring FormatHeader(Logger& logger) {
  if (logger.OptionFlags() & kOptionNoHeader) return {};
  const std::wstring dashes(79, L'-');
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::wostringstream out;
  out << L"\n" << dashes << L"\n";
  out << L"Log initialized at   : " << (local.tm_year + 1900) << L"-" << MonthName(local.tm_mon + 1)
      << L"-" << std::setw(2) << std::setfill(L'0') << local.tm_mday << L" ";
  const std::int64_t us = logger.StartTimeOfDayMicros();
  const std::int64_t secs = us / 1000000;
  out << std::setw(2) << std::setfill(L'0') << (secs / 3600) << L":" << std::setw(2)
      << ((secs / 60) % 60) << L":" << std::setw(2) << (secs % 60);
  if (us % 1000000 != 0) out << L"." << std::setw(6) << (us % 1000000);
  out << L"\n";
  if (!logger.Channel().empty()) {
    out << L"Application          : " << EscapeWide(logger.Channel()) << L"\n";
  }
  out << L"Compiled             : " << fw::Utf8ToWide(__DATE__) << L" " << fw::Utf8ToWide(__TIME__)
      << L"\n";
  out << L"Running under thread : " << std::setw(4) << std::setfill(L'0')
      << static_cast<long>(::syscall(SYS_gettid)) << L"\n";
  std::wstring exeFolder = FileUtil::GetExecutableFolder();
  while (exeFolder.size() > 1 && (exeFolder.back() == L'/' || exeFolder.back() == L'\\')) {
    exeFolder.pop_back();
  }
  out << L"Execution folder     : " << EscapeWide(exeFolder) << L"\n";
  out << L"User name            : " << EscapeWide(GlobalUtil::GetUserNameStr()) << L"\n";
  out << dashes << L"\n\n";
  return out.str();
}

void WriteHeader(Logger& logger) {
  if (logger.OptionFlags() & kOptionNoHeader) return;
  // The block's own line breaks stay; its fields are escaped.
  Push(kInf, std::string(), fw::WideToUtf8(FormatHeader(logger)));
}

void NotAvailableOnce(std::atomic<bool>& logged, std::string_view scope, std::string_view what) {
  if (!logged.exchange(true)) KLOG(kWrn, scope, what << " not available");
}

}  // namespace Log
