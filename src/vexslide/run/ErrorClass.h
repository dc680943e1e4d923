// The run log: a text file beside the job file that every part of a run appends to, one header
// block per run and one dated line per event or failure. The file is UTF-8 with CR LF line ends;
// each header or entry opens it for appending, writes and closes it again. A line that cannot be
// written is dropped: the log never reports its own failures through itself and never throws.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "vexslide/store/RunLog.h"

namespace vex {

class ErrorClass : public RunLog {
 public:
  void SetAppVersion(std::wstring_view text) { appVersion_ = text; }
  void SetPowerPointVersion(std::wstring_view text) { powerPointVersion_ = text; }
  const std::wstring& PowerPointVersion() const { return powerPointVersion_; }
  void SetLogFileName(std::wstring_view text) { logFileName_ = text; }
  const std::wstring& LogFileName() const { return logFileName_; }
  // The folder, ending with its separator (or empty: the working folder).
  void SetLogFilePath(std::wstring_view text) { logFilePath_ = text; }
  void SetCurrentIniFile(std::wstring_view text) { currentIniFile_ = text; }
  void SetCurrentTemplate(std::wstring_view text) override { currentTemplate_ = text; }
  const std::wstring& CurrentTemplate() const override { return currentTemplate_; }

  // LogFilePath followed directly by LogFileName (stored form).
  std::wstring LogFile() const { return logFilePath_ + logFileName_; }

  // Appends " ", "Starting Date: <date>\t", "Current Version: [<AppVersion>]",
  // "Current Ini File: <CurrentIniFile>", " ".
  void CreateHeader();
  // Appends "<date>\t[<CurrentTemplate>] <text>".
  void LogProcessError(std::wstring_view text) override;
  // Deletes the log file; a failure is logged (which recreates the file).
  void DeleteLogFile();

  // The local date and time as "mm/dd/yyyy hh:nn".
  static std::wstring DateTimeText();

  // Test hook: replaces DateTimeText() in the lines written; empty restores the clock.
  using ClockForTesting = std::function<std::wstring()>;
  void SetClockForTesting(ClockForTesting clock) { clock_ = std::move(clock); }

 private:
  void Append(const std::wstring& lines);
  std::wstring Now() const;

  std::wstring appVersion_;
  std::wstring powerPointVersion_;
  std::wstring logFileName_;
  std::wstring logFilePath_;
  std::wstring currentIniFile_;
  std::wstring currentTemplate_;
  ClockForTesting clock_;
};

}  // namespace vex
