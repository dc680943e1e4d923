// A file path or URL split into its parts, with the details a file list shows.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "fw/core/Object.h"

class kGlobals;

// The root of a path (of its first 259 characters): "\\server\share\" of a network path, the
// address up to the separator after its first folder of a URL, "C:\" of a drive path; a text
// without separator is its own root.
std::wstring GetPathRoot(std::wstring_view path);

class kResourcePath : public fw::Object {
 public:
  enum Kind : int { kNone = 0, kFile = 1, kHttp = 2, kHttps = 3, kFtp = 4 };

  kResourcePath() = default;
  ~kResourcePath() override;

  // Splits the path at its last "\" or "/"; false (every part empty, kind 0) without one.
  bool SetPath(std::wstring_view path);

  // For a file path: its name, its type name ("<EXTENSION> File"), and when the file exists its
  // local modification date and time (without seconds), its size in whole kilobytes rounded up
  // with " KB", and its modification time (0 before 1900). False for other kinds.
  bool GetFileDetails(const kGlobals& globals, std::wstring& fileName, std::wstring& typeName,
                      std::wstring& modified, std::wstring& size, std::time_t& time) const;
  // An empty file "sample.<extension>" in the "Samples" folder of the application-data folder,
  // made when missing; true with its path when it exists.
  bool GetSampleFile(kGlobals& globals, std::wstring& samplePath) const;

  int kind = kNone;
  std::wstring fullPath;
  std::wstring name;
  std::wstring title;
  std::wstring extension;
  std::wstring folder;
  std::wstring parentFolderName;
  std::wstring root;
};
