// The one conversion from stored path text (Windows form, either separator) to a file-system path,
// and the form a stored path is shown in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fw {

// Backslashes become slashes and the text is encoded with WideToFileName, so names that are not
// UTF-8 keep their bytes. Every file-system call of the program goes through this helper; paths
// inside documents and settings keep their stored form.
std::filesystem::path ToPosixPath(std::wstring_view storedPath);

// A file-system path back to wide text (slashes kept); every byte sequence round-trips.
std::wstring FromPosixPath(const std::filesystem::path& path);

// Stored path text as the user reads it in messages, captions and the log: backslashes become
// slashes, nothing else changes (no encoding, no folding of doubled separators). Only for text
// that is shown; what is stored or handed to the file system keeps its own conversion.
[[nodiscard]] std::wstring ShownPath(std::wstring_view storedPath);

}  // namespace fw
