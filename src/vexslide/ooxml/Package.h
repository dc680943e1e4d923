// An OOXML package in memory: its parts by name with their bytes, or for a part put from a file,
// the file's path, size and CRC-32 (the bytes read when a save streams them into the archive, and
// checked then: a file changed or gone since fails the save). Opening reads every part
// through the project's zip reader, bounded (a part count and a total size cap, every part's
// declared size checked before it is read); a file that is no zip archive (a binary .ppt, say)
// fails as a damaged file. Saving writes a new archive with libzip beside the target, media parts
// stored and XML parts deflated, flushes it and renames it over the target, so a failed save
// leaves the old file as it was. Failures throw vex::VexError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vex::ooxml {

struct PackageLimits {
  std::size_t maxParts = 20000;
  // Sum of all parts' uncompressed sizes.
  std::uint64_t maxTotalBytes = std::uint64_t{4} << 30;
};

class Package {
 public:
  // Part names compare case-insensitively (letters A-Z as a-z).
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  Package() = default;

  // kErrFileNotFound when the file does not exist, kErrDamagedFile when it is no package (no
  // "[Content_Types].xml", an unreadable or oversized part, a part name that is not a safe
  // relative name).
  [[nodiscard]] static Package Open(std::wstring_view path, const PackageLimits& limits = {});
  [[nodiscard]] static Package FromMemory(std::span<const std::uint8_t> bytes,
                                          const PackageLimits& limits = {});

  // Part names carry no leading slash: "ppt/slides/slide1.xml", "[Content_Types].xml"; a name
  // finds its part whatever the case of its letters.
  bool Has(std::string_view name) const;
  // kErrNoSuchItem when missing.
  const std::string& Bytes(std::string_view name) const;
  // A file whose bytes make a part: its path, and its size and CRC-32 when it was read.
  struct FileBytes {
    std::string path;  // as the system takes it
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
  };
  // A part as held: its bytes, or a file's (the bytes once Bytes read them).
  struct Part {
    mutable std::string bytes;
    FileBytes file;
    bool inFile = false;
    mutable bool read = false;
  };
  using Parts = std::map<std::string, Part, NameLess>;

  // Adds or replaces a part (a replaced part keeps the spelling of its name).
  void Put(std::string_view name, std::string bytes);
  // Adds or replaces a part whose bytes stay in the file. Bytes reads them (kErrDamagedFile when
  // the file no longer has that size and CRC, kErrFileNotFound when it cannot be read); a save
  // streams them and fails with kErrWriteFailed for the same causes, leaving the target as it
  // was.
  void PutFile(std::string_view name, FileBytes file);
  // The file (a path as in FileBytes) is about to change or go: the parts kept in it read its
  // bytes now, with the failures of Bytes.
  void HoldFileBytes(std::string_view path);
  // The part's size in bytes, without reading a file; kErrNoSuchItem when missing.
  std::uint64_t Size(std::string_view name) const;
  void Remove(std::string_view name);
  // Names in ascending order (by NameLess).
  std::vector<std::string> Names() const;
  std::size_t Count() const { return parts_.size(); }

  // Writes the archive ("[Content_Types].xml" first, then the others in name order) to path as
  // described above; kErrWriteFailed with errno on failure, kErrBadArgument for an empty path or
  // a package without "[Content_Types].xml".
  void Save(std::wstring_view path) const;
  // The archive bytes Save would write.
  std::string SaveToMemory() const;

  // True for parts stored without compression (images, audio, video: by extension).
  static bool IsStoredKind(std::string_view name);

 private:
  // kErrBadArgument unless the parts can make a package we would open again.
  void CheckWritable(const std::wstring& target) const;

  Parts parts_;
};

// True when two part names are the same by the package's comparison (letters A-Z as a-z).
[[nodiscard]] bool SamePartName(std::string_view a, std::string_view b);

}  // namespace vex::ooxml
