// The process-wide logger over Boost.Log: filter, record format, per-run file, header block.
#include "foundation/Log.h"

#include <sys/syscall.h>
#include <unistd.h>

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
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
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

thread_local std::vector<std::string> tScopes;

std::string JoinedScopes() {
  std::string out;
  for (const auto& s : tScopes) {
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

void Text::AppendWide(std::wstring_view text) { stream_ << fw::WideToUtf8(text); }

void Write(int severity, std::string_view scope, const char* sourcePath, int line,
           const std::string& text) {
  ScopeGuard guard(scope);
  std::string message = " (" + SourceFileName(sourcePath ? sourcePath : "") + ":" +
                        std::to_string(line) + ") " + text;
  Push(severity, JoinedScopes(), message);
}

void WritePlain(int severity, const std::string& text) { Push(severity, std::string(), text); }

ScopeGuard::ScopeGuard(std::string_view name) { tScopes.emplace_back(name); }
ScopeGuard::~ScopeGuard() { tScopes.pop_back(); }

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
  std::wstring name = L"tmp-" + logger.channel_ + L" " + stamp + L" " +
                      std::to_wstring(logger.processId_);
  if (!suffix.empty()) name += L" " + suffix;
  name += L".log";

  // A folder that cannot be made, or a file that cannot be opened, moves the log to the
  // temporary folder; without any file the program runs on and says so once.
  auto stream = boost::make_shared<std::ofstream>();
  const auto mode = std::ios::out | ((logger.optionFlags_ & kOptionTruncate) ? std::ios::trunc
                                                                             : std::ios::app);
  std::wstring path;
  std::wstring fallbackFrom;
  for (const std::wstring& candidate : {dir, fw::FromPosixPath(fw::Folders::TempFolder())}) {
    if (!candidate.empty() && FileUtil::EnsureDir(candidate)) {
      path = candidate + L"\\" + name;
      stream->open(fw::ToPosixPath(path), mode);
      if (stream->is_open()) break;
    }
    if (fallbackFrom.empty()) fallbackFrom = candidate;
    path.clear();
  }
  logger.folder_ = path.empty() ? dir : path;

  auto core = logging::core::get();
  logging::add_common_attributes();
  core->add_global_attribute("Timer", attrs::timer());
  core->set_filter([](const logging::attribute_value_set& values) {
    auto sev = logging::extract<int>("Severity", values);
    return sev && *sev >= 0;
  });
  if (path.empty()) {
    NoticeOnce("Pyrelta: no log file could be created in \"" + fw::WideToUtf8(dir) +
               "\" nor in the temporary folder; running without a log file.");
    return true;
  }
  auto backend = boost::make_shared<sinks::text_ostream_backend>();
  backend->add_stream(stream);
  backend->auto_flush(true);
  auto sink = boost::make_shared<Sink>(backend);
  sink->set_formatter(&FormatRecord);
  core->add_sink(sink);
  logger.hasFileSink_ = true;

  WriteHeader(logger);
  if (!fallbackFrom.empty()) {
    KLOG(kWrn, "Log::Initialize",
         "The log folder could not be created: " << fallbackFrom << L"; logging to " << path);
  }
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
  if (!logger.Channel().empty()) out << L"Application          : " << logger.Channel() << L"\n";
  out << L"Compiled             : " << fw::Utf8ToWide(__DATE__) << L" " << fw::Utf8ToWide(__TIME__)
      << L"\n";
  out << L"Running under thread : " << std::setw(4) << std::setfill(L'0')
      << static_cast<long>(::syscall(SYS_gettid)) << L"\n";
  std::wstring exeFolder = FileUtil::GetExecutableFolder();
  while (exeFolder.size() > 1 && (exeFolder.back() == L'/' || exeFolder.back() == L'\\')) {
    exeFolder.pop_back();
  }
  out << L"Execution folder     : " << exeFolder << L"\n";
  out << L"User name            : " << GlobalUtil::GetUserNameStr() << L"\n";
  out << dashes << L"\n\n";
  return out.str();
}

void WriteHeader(Logger& logger) {
  if (logger.OptionFlags() & kOptionNoHeader) return;
  WritePlain(kInf, fw::WideToUtf8(FormatHeader(logger)));
}

}  // namespace Log
