// Removing a report's working file strictly: a file that is not there is a failure too.
#pragma once

#include <string_view>

namespace vex {

// Deletes the file; kErrFileNotFound ("File not found: <path>", ENOENT) when there is none,
// kErrWriteFailed when it stays.
void DeleteOutputFile(std::wstring_view path);

}  // namespace vex
