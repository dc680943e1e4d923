// Free routines that move the contents of open files: a whole file into another file or into a
// text, a text file appended line by line, a file as Base64 or as a letter code, a text into a
// memory block, and the explanation of a failed write. Callers open and close the files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ContentFile.h"
#include "foundation/GlobalBlock.h"

namespace FileContent {

// Largest piece moved at once, and the source length above which CopyProgress is pulsed (at
// most once per kProgressInterval).
constexpr std::size_t kCopyChunk = 262144;
constexpr std::uint64_t kProgressThreshold = 2621440;
constexpr int kProgressIntervalMs = 100;

// Copies the whole source into the destination; a SharedMemFile destination receives one block
// of the exact size. Both files end at their starts. False (result logged, its visible text in
// the error text) when a file operation fails or the source delivers fewer bytes than its length.
[[nodiscard]] bool CopyFileContents(ContentFile& source, ContentFile& destination,
                                    std::wstring* errorText = nullptr);
// The bytes from the file's position to its length, up to the first zero byte, read as
// Windows-1252 text. False (logged, error text) when reading fails.
[[nodiscard]] bool CopyFileContentsToString(ContentFile& file, std::wstring& out,
                                            std::wstring* errorText = nullptr);
// Writes each line of the source text file (UTF-8, else Windows-1252) to the destination as
// UTF-8, without line breaks. False when the source does not open (logged, error text; the
// destination unchanged).
[[nodiscard]] bool AppendTextFileContents(ContentFile& destination, std::wstring_view sourcePath,
                                          std::wstring& errorText);
// Why writing the file fails: permission, another program holding it, or a general text.
// True when the text is not empty.
[[nodiscard]] bool GetFileWriteErrorText(std::wstring_view path, std::wstring& out);
// The same text for a failure already known by its cause (fw::File::Cause).
[[nodiscard]] bool GetFileWriteErrorTextOfCause(std::wstring_view path, int cause,
                                                std::wstring& out);
// The bytes in Base64 (standard alphabet, padded): a line break (CR LF) before the text, after
// every 64 characters and after a padded last group.
[[nodiscard]] std::wstring EncodeBase64(std::span<const std::uint8_t> bytes);
// The bytes of a Base64 text; line breaks and blanks are skipped. None for a character outside
// the alphabet, text after the padding or a dangling group.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> DecodeBase64(std::wstring_view text);
// The whole file in Base64: a line break (CR LF) before the text, after every 64 characters and
// after a padded last group. False for an empty file.
[[nodiscard]] bool ReadFileAsBase64(ContentFile& file, std::wstring& out);
// Two letters per byte: 'A' + low four bits, then 'A' + high four bits. True when the text holds
// two letters for every byte of the file's length.
[[nodiscard]] bool EncodeFileAsLetters(ContentFile& file, std::wstring& out);
// The text as UTF-16LE with its terminator in a zero-filled block; none for an empty text or
// when no memory can be had.
[[nodiscard]] std::optional<GlobalBlock> StringToGlobalMemory(std::wstring_view text);

}  // namespace FileContent
