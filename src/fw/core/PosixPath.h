// The one conversion from stored path text (Windows form, either separator) to a file-system path.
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

}  // namespace fw
