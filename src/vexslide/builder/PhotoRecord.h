// The photo record's fields that the photo placements use, and the log line of a photo placed
// without its frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vex {

class FormItemInfoCls;
class StepLog;

struct PhotoRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::wstring path;
  std::wstring guid;
  std::wstring cls;
};

// Where the path is read: before the size fields or after them (which field a short or bad
// record fails on first).
enum class PathRead { kFirst, kAfterSize };

// The photo record at photoIndex: width, height, path, guid and class.
[[nodiscard]] PhotoRecord ReadPhotoRecord(const FormItemInfoCls& store, std::int16_t photoIndex,
                                          PathRead pathRead);

// Logs reason + "; the photo is placed unframed." as a kErrBadArgument failure.
void LogUnframed(StepLog& steps, std::wstring_view reason);

}  // namespace vex
