// Files of the spell engine: names matched without letter case, whole-file reads and writes.
#include "spelling/SpellFiles.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace spell {
namespace {

// The link itself is examined, not its target, so a dangling link counts as there. A status that
// fails for another cause, such as a denied folder, also counts as there; the path is then kept
// and the later open reports the cause.
bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path FileSystemPath(std::wstring_view storedPath) {
  std::filesystem::path path = fw::ToPosixPath(storedPath);
  // A path ending in a separator has no last component to match. Only that last component is ever
  // compared without case; the folders before it are used as given.
  if (path.empty() || Exists(path) || !path.has_filename()) return path;
  const std::wstring name = fw::FileNameToWide(path.filename().native());
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return path;
  std::optional<std::string> best;
  // Directory order is unspecified, so the whole folder is scanned and the smallest name by byte
  // value is kept. With "en_US.dic" and "En_us.dic" both present, "EN_US.dic" finds "En_us.dic",
  // as "E" (0x45) sorts before "e" (0x65).
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string candidate = it->path().filename().native();
    if (!fw::EqualsNoCase(fw::FileNameToWide(candidate), name)) continue;
    if (!best || candidate < *best) best = candidate;
  }
  if (!best) return path;
  // A bare name is answered without the "." that was used only for the scan.
  return path.has_parent_path() ? path.parent_path() / *best : std::filesystem::path(*best);
}

fw::File::Cause ReadWholeFile(std::wstring_view storedPath, fw::File::Share share,
                              std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const std::filesystem::path path = FileSystemPath(storedPath);
  if (path.empty()) return fw::File::kBadPath;
  fw::File file;
  if (!file.Open(fw::FromPosixPath(path), fw::File::Access::Read, share)) {
    return file.LastCause();
  }
  // The size only reserves memory. The loop below reads until the file ends, so a file that grows
  // or shrinks meanwhile is still read to its actual end.
  const std::int64_t size = file.Size();
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t chunk[16384];
  for (;;) {
    const std::ptrdiff_t n = file.Read(chunk, sizeof chunk);
    // An error after some chunks drops them, so a partial text is never handed on. When the file
    // names no cause, kHardIO stands in, because kNone would tell the caller that the read
    // succeeded.
    if (n < 0) {
      bytes.clear();
      return file.LastCause() == fw::File::kNone ? fw::File::kHardIO : file.LastCause();
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return fw::File::kNone;
}

fw::File::Cause ReplaceWholeFile(std::wstring_view storedPath,
                                 std::span<const std::uint8_t> bytes) {
  const std::filesystem::path path = FileSystemPath(storedPath);
  if (path.empty()) return fw::File::kBadPath;
  fw::ReplacingFile file;
  // Each step runs only while err is 0, so Commit is reached only after the open and the complete
  // write succeeded.
  int err = file.Open(path);
  if (err == 0) {
    err = file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (err == 0) err = file.Commit();
  if (err == 0) return fw::File::kNone;
  // A missing folder on the way is a bad path, as the file layer names it.
  if (err == ENOENT) return fw::File::kBadPath;
  return fw::File::CauseFromErrno(err);
}

}  // namespace spell

std::wstring GetFileExceptionText(int cause) {
  struct Reason {
    int cause;
    unsigned id;
  };
  static constexpr Reason kReasons[] = {
      {fw::File::kNone, ids::strings::kSpellFileErrorNone},
      {fw::File::kGeneric, ids::strings::kSpellFileErrorGeneric},
      {fw::File::kBadPath, ids::strings::kSpellFileErrorBadPath},
      {fw::File::kTooManyOpenFiles, ids::strings::kSpellFileErrorTooManyOpenFiles},
      {fw::File::kAccessDenied, ids::strings::kSpellFileErrorAccessDenied},
      {fw::File::kInvalidFile, ids::strings::kSpellFileErrorInvalidFile},
      {fw::File::kRemoveCurrentDir, ids::strings::kSpellFileErrorRemoveCurrentDir},
      {fw::File::kDirectoryFull, ids::strings::kSpellFileErrorDirectoryFull},
      {fw::File::kBadSeek, ids::strings::kSpellFileErrorBadSeek},
      {fw::File::kHardIO, ids::strings::kSpellFileErrorHardIO},
      {fw::File::kSharingViolation, ids::strings::kSpellFileErrorSharingViolation},
      {fw::File::kLockViolation, ids::strings::kSpellFileErrorLockViolation},
      {fw::File::kDiskFull, ids::strings::kSpellFileErrorDiskFull},
      {fw::File::kEndOfFile, ids::strings::kSpellFileErrorEndOfFile},
  };
  // Causes are looked up by value rather than used as an index, so the table's order doesn't
  // matter.
  for (const Reason& reason : kReasons) {
    if (reason.cause == cause) return fw::StringTable::Load(reason.id);
  }
  return fw::StringTable::Load(ids::strings::kSpellFileErrorUnspecified);
}
