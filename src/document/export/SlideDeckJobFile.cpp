// The slide-deck job file in memory and on disk.
#include "document/export/SlideDeckJobFile.h"

#include <cerrno>

#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"

namespace {

// Builds the job file as bytes in memory and touches the disk only on creation and on saving,
// writing the whole content each time. Creation must come first, since it sets both the path and
// the byte-order mark that later edits build on. A refused key is logged and leaves the object
// usable for further keys.
constexpr const char* kScope = "kSlideDeckJobFile";
const std::string kMark("\xFF\xFE", 2);

int WriteWhole(const std::wstring& path, const std::string& bytes) {
  fw::ReplacingFile file;
  if (const int rc = file.Open(fw::ToPosixPath(path)); rc != 0) return rc;
  if (const int rc = file.Write(bytes); rc != 0) return rc;
  return file.Commit();
}

}  // namespace

bool kSlideDeckJobFile::Create(const std::wstring& path, int& error) {
  path_ = path;
  bytes_ = kMark;
  error = WriteWhole(path_, bytes_);
  return error == 0;
}

bool kSlideDeckJobFile::Write(std::wstring_view section, std::wstring_view key,
                              std::wstring_view value) {
  if (fw::IniFile::EditText(bytes_, section, key, value)) return true;
  KLOG(Log::kErr, kScope,
       "Key refused: [" << fw::WideToUtf8(section) << "] " << fw::WideToUtf8(key));
  return false;
}

bool kSlideDeckJobFile::WriteNumber(std::wstring_view section, std::wstring_view key,
                                    long long value) {
  return Write(section, key, std::to_wstring(value));
}

bool kSlideDeckJobFile::Save(int& error) const {
  // An empty path, as before Create, is reported as ENOENT without trying to write.
  error = path_.empty() ? ENOENT : WriteWhole(path_, bytes_);
  return error == 0;
}
