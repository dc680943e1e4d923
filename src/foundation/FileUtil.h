// File and folder routines that every part of the program calls. Path texts keep their stored
// (Windows) form: backslash and slash both separate; the file system is reached through
// fw::ToPosixPath only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/File.h"

namespace FileUtil {

// ---- Path parts and file names (text only) ----

std::wstring GetParentPath(std::wstring_view path);
std::wstring GetFileName(std::wstring_view path);
std::wstring GetStem(std::wstring_view path);
std::wstring GetExtension(std::wstring_view path, bool withoutDot = false);
// The path with the extension of its file name (from the last "." of the name; "." and ".."
// have none) replaced by the given one (with its dot), which is appended when there is none.
std::wstring ReplaceExtension(std::wstring_view path, std::wstring_view extension);
std::wstring Combine(std::wstring_view base, std::wstring_view more);
std::wstring RemoveFileSpec(std::wstring_view path);
std::wstring AddBackslashToFolder(std::wstring_view path);
// Cleans the name; on success the cleaned name replaces it.
bool IsValidFileName(std::wstring& name);
// True when IsValidFileName leaves the name as it is: a file name alone, nothing to clean.
bool IsPlainFileName(std::wstring_view name);
// Removes "=;~" and line breaks from the name itself, then as IsValidFileName.
bool IsValidItemName(std::wstring& name);
// Removes "=;~", line breaks, double quotes and <>:/\|?* from the name and trims blanks at both
// ends, in place. False when nothing is left or the result is a device name: CON, PRN, AUX or
// NUL (any case) alone or before the last ".", or COM or LPT with a digit 1 to 9 so.
bool MakeValidFileName(std::wstring& name);
bool IsExtensionInList(std::wstring_view extension, const std::vector<std::wstring>& list);

enum MediaType : int { kMediaVideo = 2, kMediaAudio = 3, kMediaPdf = 4, kMediaOther = 5 };
int GetMediaType(std::wstring_view path);
// The media kind of an attachment's file name: the same table as GetMediaType (video 2, audio
// 3, PDF 4, anything else and an empty name 5), the extension compared without regard to case.
inline int GetMediaKind(std::wstring_view fileName) { return GetMediaType(fileName); }

// ---- File tests and well-known folders ----

bool IsDir(std::wstring_view path);
bool IsFile(std::wstring_view path);
bool HasDirectoryAttribute(std::wstring_view path);
// True for an existing regular file (links followed), also one that others hold open or that
// the user may not read; folders are not files.
bool FileExists(std::wstring_view path);
// Whether a failed open still shows that something is at the path (locked, a folder, not
// readable for this user): every cause but a generic error, not found, bad path, invalid file,
// bad seek and a hardware error.
bool CauseMeansPresent(fw::File::Cause cause);
bool CanOpenForRead(std::wstring_view path);
bool EnsureWritable(std::wstring_view folder);
std::int64_t GetFileSize(std::wstring_view path);
bool IsLocalDrive(std::wstring_view path);
// Folder of the running program with a trailing separator.
std::wstring GetExecutableFolder();
std::wstring GetCommonAppDataFolder(bool appendName);
std::wstring GetUserAppDataFolder();
std::wstring GetRoamingAppDataFolder();
std::wstring GetLocalAppDataFolder();
std::wstring GetSystemDriveTempFolder();
std::wstring GetDisplayNameOfSpecialFolder();

// ---- Folder creation, listing, search, copy and removal ----

bool EnsureDir(std::wstring_view folder);
void GetFilesInFolder(std::wstring_view folder, const std::vector<std::wstring>& extensions,
                      std::vector<std::wstring>& out);
void GetFilesInFolderWithExtension(std::wstring_view folder, std::wstring_view extension,
                                   std::vector<std::wstring>& out);
std::vector<std::wstring> GetFilesWithExtension(std::wstring_view folder,
                                                std::wstring_view extension);
void FindFilesInFolder(std::wstring_view folder, std::wstring_view extension,
                       std::vector<std::wstring>& out);
bool IsFolderInFolders(std::wstring_view folder, const std::vector<std::wstring>& keyFolders);
template <typename Value>
bool IsFolderInFolderMap(std::wstring_view folder, const std::map<std::wstring, Value>& map) {
  std::vector<std::wstring> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return IsFolderInFolders(folder, keys);
}
void CopyFolderTree(std::wstring_view source, std::wstring_view destination);
bool CopyFileW(std::wstring_view source, std::wstring_view destination, std::wstring& errorText);
bool Remove(std::wstring_view path, bool quiet);
bool RemoveAll(std::wstring_view path);

// ---- Low integrity labels (nothing to do on this platform) ----

bool EnsureResourceIntegrityLow(std::wstring_view path);
bool EnsureFolderTreeLowIntegrity(std::wstring_view folder);

}  // namespace FileUtil

// The string-table text of the id; empty when there is none.
std::wstring LoadResString(unsigned id);
