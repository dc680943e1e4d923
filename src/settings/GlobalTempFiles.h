// Temporary files that carry their lifetime in their names, removed when the program ends; the
// program's fixed sub-folders, the application-data folder and the progress tick.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ProgressSink.h"

class kGlobals;

// One part of the globals object (kGlobals derives from it).
class kGlobalTempFiles {
 public:
  // Entries in the temporary-file folder older than this are removed, whatever their lifetime.
  static constexpr std::chrono::seconds kTempFileMaxAge{172800};

  virtual ~kGlobalTempFiles() = default;

  // The marquee dialog of the outermost ScopedMarqueeBar, and the tick that keeps it alive.
  std::unique_ptr<ProgressSink::MarqueeDialog> marqueeDialog;
  std::function<void()> progressCallback;

  // The program folder followed by the sub-folder of the kind (1 system, 3 forms, 4 form tools,
  // 5 symbols, 6 symbol development, 9 slide decks, 10 images, 11 scripts); other kinds give
  // the program folder itself.
  std::wstring GetProgramSubfolder(int kind) const;
  // [Folders] AppData when set, else the per-user data folder (created when missing).
  std::wstring GetAppDataFolder();
  // Where temporary files are made: [Folders] AppData when set, else the "Temp" folder of the
  // per-user data folder, which is the only folder the clean-up visits.
  std::wstring GetTempFilesFolder();

  // A new path "tmp!<lifetime>!<GUID>.<extension>" in the temporary-file folder (created when
  // missing); the file is not created. Callers pass one of the globals' lifetimes. False
  // (empty path, error text) when the folder is unknown or cannot be created, or no GUID can
  // be made.
  [[nodiscard]] bool MakeTempFilePath(std::wstring& path, std::wstring_view extension,
                                      std::chrono::seconds lifetime, std::wstring& error);
  // The path "tmp_<name>.<extension>" in the temporary-file folder, freed of an old file of
  // that name. False (empty path) when the folder fails or the old file cannot be removed.
  [[nodiscard]] bool MakeNamedTempFilePath(std::wstring_view name, std::wstring_view extension,
                                           std::wstring& path, std::wstring& error);
  // Deletes the expired temporary files and folders of the per-user temporary-file folder.
  // Only names of the two temporary forms are looked at.
  void RemoveExpiredTempFiles();

  // The progress tick: runs the progress callback while a marquee dialog is up.
  void PulseProgress();

  // The lifetime field of a temporary name: whole days (two digits, more when needed), then
  // hours and minutes (two digits each). Negative lifetimes count as 0; seconds are dropped.
  static std::wstring FormatTempLifetime(std::chrono::seconds lifetime);
  // The lifetime of such a field: the last four digits are hours and minutes, all before them
  // days. None unless it has at least six digits, hours below 24 and minutes below 60.
  static std::optional<std::chrono::seconds> ParseTempLifetime(std::wstring_view field);
  // True for "tmp!<lifetime>!<GUID>.<extension>" (upper-case GUID) and "tmp_<name>.<extension>".
  static bool IsTempFileName(std::wstring_view name);

 protected:
  kGlobals& Self();
  const kGlobals& Self() const;

 private:
  [[nodiscard]] bool PrepareTempFolder(std::wstring& folder, std::wstring& error,
                                       const char* scope);
};
