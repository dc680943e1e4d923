// File-content routines: copies with a progress pulse, text and Base64 forms of files, the
// letter code and the write-failure explanation.
#include "foundation/FileContent.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>
#include <vector>

#include "foundation/CopyProgress.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/SharedMemFile.h"
#include "fw/core/Exception.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace FileContent {
namespace {

constexpr std::size_t kReadPiece = 65536;

// The string of the id; the en-US text when the string table lacks it.
std::wstring LoadOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(fallback) : text;
}

// Reads until size bytes are in or the file ends; the count read.
std::size_t ReadUpTo(ContentFile& file, std::uint8_t* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t got = file.Read(buffer + done, size - done);
    if (got == 0) break;
    done += got;
  }
  return done;
}

// Reads exactly size bytes; a source that ends first fails as the framework's end-of-file.
void ReadExactly(ContentFile& file, std::uint8_t* buffer, std::size_t size, std::uint64_t offset,
                 std::uint64_t length) {
  const std::size_t done = ReadUpTo(file, buffer, size);
  if (done == size) return;
  throw fw::FileException(fw::File::kEndOfFile, 0, file.GetFilePath(),
                          L"The source ended after " + std::to_wstring(offset + done) + L" of " +
                              std::to_wstring(length) + L" bytes");
}

// The result of a failed copy: logged, its visible text handed to the caller.
bool FailWith(const char* routine, int line, const fw::Exception& exception,
              std::wstring* errorText) {
  kResult result(0, __FILE__, routine, line);
  result.AddException(exception).Log(Log::kExc);
  if (errorText) *errorText = result.GetMessageText();
  return false;
}

// One block of the source's exact length becomes the destination's block. False when no block
// can be had; the caller then copies in chunks.
bool CopyIntoSharedFile(ContentFile& source, SharedMemFile& destination, std::uint64_t length) {
  GlobalBlock block;
  try {
    block.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  source.SeekToBegin();
  ReadExactly(source, block.data(), block.size(), 0, length);
  destination.Attach(std::move(block));
  source.SeekToBegin();
  return true;
}

void CopyInChunks(ContentFile& source, ContentFile& destination, std::uint64_t length) {
  using Clock = std::chrono::steady_clock;
  const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(length, kCopyChunk));
  std::vector<std::uint8_t> buffer(chunk);
  source.SeekToBegin();
  const bool pulses = length > kProgressThreshold;
  auto last = Clock::now();
  for (std::uint64_t total = 0; total < length;) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, length - total));
    ReadExactly(source, buffer.data(), want, total, length);
    destination.Write(buffer.data(), want);
    total += want;
    if (pulses && Clock::now() - last > std::chrono::milliseconds(kProgressIntervalMs)) {
      CopyProgress::Pulse();
      last = Clock::now();
    }
  }
  source.SeekToBegin();
  destination.SeekToBegin();
}

// The whole content of an open file, read in pieces.
std::string ReadWholeFile(fw::File& file, std::wstring_view path) {
  std::string bytes;
  char piece[kReadPiece];
  for (;;) {
    const std::ptrdiff_t got = file.Read(piece, sizeof piece);
    if (got < 0) {
      throw fw::FileException(file.LastCause(), file.LastErrno(), std::wstring(path),
                              L"Reading failed: " + fw::ShownPath(path));
    }
    if (got == 0) return bytes;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
}

}  // namespace

bool CopyFileContents(ContentFile& source, ContentFile& destination, std::wstring* errorText) {
  try {
    const std::uint64_t length = source.GetLength();
    auto* shared = dynamic_cast<SharedMemFile*>(&destination);
    if (shared != nullptr && length > 0 && CopyIntoSharedFile(source, *shared, length)) {
      return true;
    }
    CopyInChunks(source, destination, length);
    return true;
  } catch (const fw::Exception& exception) {
    return FailWith("CopyFileContents", __LINE__, exception, errorText);
  }
}

bool CopyFileContentsToString(ContentFile& file, std::wstring& out, std::wstring* errorText) {
  try {
    const auto length = static_cast<std::size_t>(
        std::min<std::uint64_t>(file.GetLength(), std::numeric_limits<std::uint32_t>::max()));
    std::vector<std::uint8_t> bytes;
    try {
      bytes.resize(length);
    } catch (const std::bad_alloc&) {
      return true;
    }
    bytes.resize(ReadUpTo(file, bytes.data(), bytes.size()));
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    out = fw::Cp1252ToWide(std::string(bytes.begin(), end));
    return true;
  } catch (const fw::Exception& exception) {
    return FailWith("CopyFileContentsToString", __LINE__, exception, errorText);
  }
}

bool AppendTextFileContents(ContentFile& destination, std::wstring_view sourcePath,
                            std::wstring& errorText) {
  errorText.clear();
  fw::File source;
  if (!source.Open(sourcePath, fw::File::Access::Read, fw::File::Share::DenyWrite)) {
    kResult result = KRESULT(0, "AppendTextFileContents");
    result.AddMessageText(LoadOr(ids::strings::kFileOpenError, L"File open error: %1"), true)
        .ReplaceArg(fw::ShownPath(sourcePath), 1)
        .AddException(fw::FileException(source.LastCause(), source.LastErrno(),
                                        std::wstring(sourcePath),
                                        fw::Utf8ToWide(std::strerror(source.LastErrno()))))
        .Log(Log::kExc);
    errorText = result.GetMessageText();
    return false;
  }
  const std::string bytes = ReadWholeFile(source, sourcePath);
  source.Close();
  const std::wstring text = fw::Utf8ToWideStrict(bytes).value_or(fw::Cp1252ToWide(bytes));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::size_t lineEnd = end;
    if (lineEnd > start && text[lineEnd - 1] == L'\r') --lineEnd;
    const std::string line = fw::WideToUtf8(std::wstring_view(text).substr(start, lineEnd - start));
    destination.Write(line.data(), line.size());
    start = end + 1;
  }
  return true;
}

bool GetFileWriteErrorText(std::wstring_view path, std::wstring& out) {
  fw::File file;
  const fw::File::Cause cause = file.Open(path, fw::File::Access::Write, fw::File::Share::DenyAll)
                                    ? fw::File::kNone
                                    : file.LastCause();
  file.Close();
  return GetFileWriteErrorTextOfCause(path, cause, out);
}

bool GetFileWriteErrorTextOfCause(std::wstring_view path, int cause, std::wstring& out) {
  std::wstring pattern;
  if (cause == fw::File::kAccessDenied) {
    pattern = LoadOr(ids::strings::kFileWriteDenied,
                     L"Unable to open file %1 due to permission settings.");
  } else if (cause == fw::File::kSharingViolation || cause == fw::File::kLockViolation) {
    pattern =
        LoadOr(ids::strings::kFileWriteInUse,
               L"Unable to open file %1. The file is currently opened in another application.");
  } else {
    pattern = LoadOr(ids::strings::kFileWriteError, L"An error occurred writing to file %1");
  }
  out = fw::StringTable::Format(pattern, {fw::ShownPath(path)});
  return !out.empty();
}

std::wstring EncodeBase64(std::span<const std::uint8_t> bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::wstring out = L"\r\n";
  out.reserve(2 + (bytes.size() + 2) / 3 * 4 + (bytes.size() / 48 + 1) * 2);
  std::size_t lineLength = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (n > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? static_cast<wchar_t>(kAlphabet[(group >> (18 - 6 * k)) & 63]) : L'=';
    }
    lineLength += 4;
    if (lineLength == 64 || n < 3) {
      out += L"\r\n";
      lineLength = 0;
    }
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::wstring_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (const wchar_t ch : text) {
    if (ch == L'\r' || ch == L'\n' || ch == L' ' || ch == L'\t') continue;
    if (ch == L'=') {
      ++padding;
      continue;
    }
    if (padding != 0) return std::nullopt;
    int value = -1;
    if (ch >= L'A' && ch <= L'Z')
      value = ch - L'A';
    else if (ch >= L'a' && ch <= L'z')
      value = ch - L'a' + 26;
    else if (ch >= L'0' && ch <= L'9')
      value = ch - L'0' + 52;
    else if (ch == L'+')
      value = 62;
    else if (ch == L'/')
      value = 63;
    if (value < 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
    }
  }
  if (padding > 2 || bits >= 6) return std::nullopt;
  return bytes;
}

bool ReadFileAsBase64(ContentFile& file, std::wstring& out) {
  out.clear();
  const std::uint64_t length = file.GetLength();
  if (length == 0) return false;
  file.SeekToBegin();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  bytes.resize(ReadUpTo(file, bytes.data(), bytes.size()));
  file.SeekToBegin();
  out = EncodeBase64(bytes);
  return true;
}

bool EncodeFileAsLetters(ContentFile& file, std::wstring& out) {
  const std::uint64_t length = file.GetLength();
  std::wstring text;
  text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(length, kReadPiece * 256)) * 2);
  file.SeekToBegin();
  std::vector<std::uint8_t> piece(kReadPiece);
  for (std::uint64_t total = 0; total < length;) {
    const auto want =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), length - total));
    const std::size_t got = ReadUpTo(file, piece.data(), want);
    for (std::size_t i = 0; i < got; ++i) {
      text += static_cast<wchar_t>(L'A' + (piece[i] & 0x0F));
      text += static_cast<wchar_t>(L'A' + (piece[i] >> 4));
    }
    if (got < want) break;
    total += got;
  }
  file.SeekToBegin();
  out = std::move(text);
  return out.size() == length * 2;
}

std::optional<GlobalBlock> StringToGlobalMemory(std::wstring_view text) {
  if (text.empty()) return std::nullopt;
  const std::u16string units = fw::WideToUtf16(text);
  try {
    GlobalBlock block((units.size() + 1) * 2, 0);
    for (std::size_t i = 0; i < units.size(); ++i) {
      block[2 * i] = static_cast<std::uint8_t>(units[i] & 0xFF);
      block[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
    }
    return block;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace FileContent
