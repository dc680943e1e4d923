// The spell engine's files: stored-form paths matched to the file system without letter case,
// whole-file reads with sharing modes, writes that replace a file in one step, and the texts of
// file error causes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/File.h"

namespace spell {

// The file-system path of a stored-form path (fw::ToPosixPath). When nothing of that exact name
// exists, the entry of the same folder whose name equals the last component without letter case
// is taken (the first in name order), so "EN_US.dic" finds Debian's "en_US.dic"; with no such
// entry the path is answered as given, which is the name a new file takes.
[[nodiscard]] std::filesystem::path FileSystemPath(std::wstring_view storedPath);

// Reads the whole file, opened for reading with the sharing given. Answers fw::File::kNone with
// the bytes, or the cause: kFileNotFound when nothing is there, kAccessDenied for a folder, the
// cause of fw::File otherwise.
[[nodiscard]] fw::File::Cause ReadWholeFile(std::wstring_view storedPath, fw::File::Share share,
                                            std::vector<std::uint8_t>& bytes);

// Writes the bytes as the file's whole contents through fw::ReplacingFile: a new file beside the
// old one, flushed and renamed over it. Answers fw::File::kNone or the cause
// (fw::File::CauseFromErrno); on failure the old file is as it was.
[[nodiscard]] fw::File::Cause ReplaceWholeFile(std::wstring_view storedPath,
                                               std::span<const std::uint8_t> bytes);

}  // namespace spell

// The user-facing reason for a file error cause (fw::File::Cause numbers): "No error (???)",
// "Unknown error", "Bad path", ... "End of file"; "Unspecified error" for any other cause, 2
// (file not found) included. The texts are string resources.
[[nodiscard]] std::wstring GetFileExceptionText(int cause);
