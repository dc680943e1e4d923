// The OOXML package: its parts in memory, read through the zip reader under bounds and written
// with libzip straight from the parts' bytes into a file that replaces the target.
#include "vexslide/ooxml/Package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/ZipDirectoryReader.h"
#include "foundation/ZipReader.h"
#include "foundation/ZipSource.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/VexError.h"

namespace vex::ooxml {

namespace {

constexpr std::string_view kContentTypesName = "[Content_Types].xml";
// Deflate level of the XML parts.
constexpr int kDeflateLevel = 6;
// Deflate's largest expansion, and room for the few bytes of a tiny part.
constexpr std::uint64_t kDeflateMaxRatio = 1032;
constexpr std::uint64_t kDeflateSlack = 1024;
// Every entry's DOS date and time: 1980-01-01 00:00, so equal packages give equal archives.
constexpr zip_uint16_t kDosDate = (1 << 5) | 1;
// Written bytes are gathered to this size before they go to the file.
constexpr std::size_t kWriteChunk = std::size_t{1} << 20;
// What a file's part is read by.
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::wstring Quoted(std::string_view name) { return L'"' + fw::Utf8ToWide(name) + L'"'; }

[[noreturn]] void Damaged(const std::wstring& source, const std::wstring& why, int sysError = 0) {
  throw VexError(kErrDamagedFile, source + L": " + why, sysError);
}

// A part name that stays inside the package: not empty, relative, no backslash, colon or NUL,
// no ".." element.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
  for (std::size_t start = 0; start <= name.size();) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::wstring ZipFailureText(std::uint32_t code) {
  switch (code) {
    case kZipTooLarge:
      return L"a Zip64 archive or a part of 2 GiB or more, not supported";
    case kZipOverCap:
      return L"a part larger than the size limit";
    case kZipBadPassword:
      return L"an encrypted part";
    case kZipDataMismatch:
      return L"a part whose data does not match its checksum or size";
    case kZipBadLocalHeader:
      return L"a damaged or unsupported part header";
    case kZipBadExtraField:
      return L"a damaged part header extra field";
    default:
      return L"a part that cannot be read";
  }
}

// Why bytes that the zip reader refused are no package: a compound file is named as such.
std::wstring NoArchiveText(std::span<const std::uint8_t> head, std::uint32_t code) {
  static constexpr std::array<std::uint8_t, 4> kCompoundFile = {0xD0, 0xCF, 0x11, 0xE0};
  if (head.size() >= kCompoundFile.size() &&
      std::equal(kCompoundFile.begin(), kCompoundFile.end(), head.begin())) {
    return L"an OLE2 compound file (a binary .ppt or an encrypted document), not an OOXML package";
  }
  if (code == kZipTooLarge) return L"a Zip64 archive, not supported";
  return L"no zip archive, so no OOXML package";
}

// Reads every part of an open archive; names comes from the same bytes, for the names as stored.
Package::Parts ReadParts(ZipArchiveHandle& archive, const ZipSource& names,
                         const PackageLimits& limits, const std::wstring& source) {
  ZipDirectoryReader directory;
  if (directory.Open(names) != kZipOk) Damaged(source, L"its zip directory cannot be read");
  ZipArchiveItem count;
  if (GetZipArchiveItem(&archive, -1, count) != kZipOk || count.index != directory.Total()) {
    Damaged(source, L"its zip directory changed while it was read");
  }
  const std::size_t total = static_cast<std::size_t>(directory.Total());
  if (total > limits.maxParts) {
    Damaged(source, L"it holds " + std::to_wstring(total) + L" items, more than the limit of " +
                        std::to_wstring(limits.maxParts));
  }
  Package::Parts parts;
  std::uint64_t declared = 0;
  for (std::int32_t i = 0; i < directory.Total(); ++i) {
    if (i > 0 && !directory.Next()) Damaged(source, L"its zip directory cannot be read");
    const ZipDirectoryEntry& entry = directory.Current();
    if (entry.nameLength != entry.name.size()) Damaged(source, L"a part name is too long");
    const std::string name = entry.name;
    if (!IsSafeName(name)) Damaged(source, L"the part name " + Quoted(name) + L" is unsafe");
    ZipArchiveItem item;
    if (const std::uint32_t code = GetZipArchiveItem(&archive, i, item)) {
      Damaged(source, L"part " + Quoted(name) + L": " + ZipFailureText(code));
    }
    const auto size = static_cast<std::uint64_t>(item.uncompressedSize);
    if (name.back() == '/' || ((item.attributes & ZipArchiveItem::kDirectory) && size == 0)) {
      continue;
    }
    // A part may not declare more than its compressed bytes can give: the same size stored,
    // at most deflate's largest ratio (1032 to 1) deflated. So a small file cannot make us
    // allocate for data it does not hold.
    const std::uint64_t compressed = entry.compressedSize;
    const bool fits = entry.method == ZipDirectoryEntry::kStored
                          ? size == compressed
                          : size <= compressed * kDeflateMaxRatio + kDeflateSlack;
    if (!fits) {
      Damaged(source, L"part " + Quoted(name) + L" declares " + std::to_wstring(size) +
                          L" bytes, more than its " + std::to_wstring(compressed) +
                          L" compressed bytes can hold");
    }
    declared += size;
    if (declared > limits.maxTotalBytes) {
      Damaged(source, L"its parts declare more than " + std::to_wstring(limits.maxTotalBytes) +
                          L" bytes in all");
    }
    if (parts.contains(name)) Damaged(source, L"the part name " + Quoted(name) + L" is repeated");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (const std::uint32_t code = ExtractZipArchiveItem(&archive, i, bytes.data(), bytes.size())) {
      Damaged(source, L"part " + Quoted(name) + L": " + ZipFailureText(code));
    }
    parts.emplace(name, Package::Part{std::move(bytes), {}, false, false});
  }
  if (!parts.contains(kContentTypesName)) Damaged(source, L"it has no [Content_Types].xml");
  return parts;
}

ZipLimits ItemLimits(const PackageLimits& limits) {
  ZipLimits zip;
  zip.maxItemSize = std::min(zip.maxItemSize, limits.maxTotalBytes);
  return zip;
}

// The libzip output of an archive: written bytes gathered in memory, and with a file given,
// handed to it in chunks (libzip's seeks back into written bytes rewrite them in place).
class ArchiveOutput {
 public:
  explicit ArchiveOutput(fw::ReplacingFile* file) : file_(file) { zip_error_init(&error_); }
  ~ArchiveOutput() { zip_error_fini(&error_); }
  ArchiveOutput(const ArchiveOutput&) = delete;
  ArchiveOutput& operator=(const ArchiveOutput&) = delete;

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* output = static_cast<ArchiveOutput*>(self);
    try {
      return output->Command(data, length, cmd);
    } catch (const std::bad_alloc&) {  // nothing may unwind through libzip
      return output->Failed(ENOMEM);
    }
  }
  // The archive (SaveToMemory) or its last unwritten bytes.
  std::string& Bytes() { return pending_; }
  // errno of a failed write; 0 when none failed.
  int SysError() const { return sysError_; }

 private:
  zip_int64_t Command(void* data, zip_uint64_t length, zip_source_cmd_t cmd);
  zip_int64_t Write(const char* data, std::size_t length);
  zip_int64_t Flush();
  zip_int64_t Failed(int sysError) {
    sysError_ = sysError;
    zip_error_set(&error_, ZIP_ER_WRITE, sysError);
    return -1;
  }
  std::uint64_t End() const { return flushed_ + pending_.size(); }

  fw::ReplacingFile* file_;
  std::string pending_;        // the bytes from flushed_ on
  std::uint64_t flushed_ = 0;  // bytes handed to the file
  std::uint64_t position_ = 0;
  zip_error_t error_;
  int sysError_ = 0;
};

zip_int64_t ArchiveOutput::Command(void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_READ:
      return 0;  // an empty archive to start from
    case ZIP_SOURCE_STAT: {
      auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
      if (!st) return -1;
      zip_stat_init(st);
      st->valid |= ZIP_STAT_SIZE;
      st->size = 0;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&error_, data, length);
    case ZIP_SOURCE_BEGIN_WRITE:
      pending_.clear();
      flushed_ = position_ = 0;
      return 0;
    case ZIP_SOURCE_WRITE:
      return Write(static_cast<const char*>(data), length);
    case ZIP_SOURCE_SEEK_WRITE: {
      const zip_int64_t at =
          zip_source_seek_compute_offset(position_, End(), data, length, &error_);
      if (at < 0) return -1;
      position_ = static_cast<std::uint64_t>(at);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
      return static_cast<zip_int64_t>(position_);
    case ZIP_SOURCE_COMMIT_WRITE:
      return file_ ? Flush() : 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
      pending_.clear();
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    default:
      zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

zip_int64_t ArchiveOutput::Write(const char* data, std::size_t length) {
  std::size_t done = 0;
  if (position_ < flushed_) {
    // Rewriting bytes that are in the file already.
    done = static_cast<std::size_t>(std::min<std::uint64_t>(length, flushed_ - position_));
    for (std::size_t at = 0; at < done;) {
      const ssize_t n =
          ::pwrite(file_->Descriptor(), data + at, done - at, static_cast<off_t>(position_ + at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Failed(n < 0 ? errno : EIO);
      at += static_cast<std::size_t>(n);
    }
  }
  position_ += done;
  if (const std::size_t rest = length - done; rest > 0) {
    const auto offset = static_cast<std::size_t>(position_ - flushed_);
    if (offset + rest > pending_.size()) pending_.resize(offset + rest);
    std::memcpy(pending_.data() + offset, data + done, rest);
    position_ += rest;
  }
  if (file_ && pending_.size() >= kWriteChunk && position_ == End() && Flush() < 0) return -1;
  return static_cast<zip_int64_t>(length);
}

zip_int64_t ArchiveOutput::Flush() {
  if (const int err = file_->Write(pending_)) return Failed(err);
  flushed_ += pending_.size();
  pending_.clear();
  return 0;
}

// A file's part streamed into the archive: read in chunks while its size and CRC-32 are
// checked against the file's when it was put; a file changed or gone fails the read, and with
// it the save, with the cause in failure.
class FilePartSource {
 public:
  // chunk: the buffer of the reads, shared by the sources of one save (the archive reads one
  // source to its end before the next).
  FilePartSource(const std::string& name, const Package::FileBytes& file,
                 std::vector<unsigned char>& chunk, std::wstring& failure)
      : name_(name), file_(file), chunk_(chunk), failure_(failure) {
    zip_error_init(&error_);
  }
  ~FilePartSource() {
    Close();
    zip_error_fini(&error_);
  }
  FilePartSource(const FilePartSource&) = delete;
  FilePartSource& operator=(const FilePartSource&) = delete;

  static zip_int64_t Callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    return static_cast<FilePartSource*>(self)->Command(data, length, cmd);
  }

 private:
  zip_int64_t Command(void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        Close();
        fd_ = ::open(file_.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return Failed(L"can no longer be read", errno);
        read_ = 0;
        crc_ = crc32_z(0, nullptr, 0);
        next_ = end_ = 0;
        return 0;
      case ZIP_SOURCE_READ:
        return Read(static_cast<unsigned char*>(data), static_cast<std::size_t>(length));
      case ZIP_SOURCE_CLOSE:
        Close();
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &error_);
        if (!st) return -1;
        // What a buffer of the same bytes tells, so the archive is the same.
        zip_stat_init(st);
        st->valid |=
            ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        st->size = file_.size;
        st->comp_size = file_.size;
        st->comp_method = ZIP_CM_STORE;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, length);
      case ZIP_SOURCE_FREE:
        return 0;  // the save owns the object
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
      default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  // The archive reads a few KiB at a time: the file is read a chunk ahead.
  zip_int64_t Read(unsigned char* data, std::size_t length) {
    if (next_ == end_) {
      const zip_int64_t filled = Fill();
      if (filled <= 0) return filled;
    }
    const std::size_t n = std::min(length, end_ - next_);
    std::memcpy(data, chunk_.data() + next_, n);
    next_ += n;
    return static_cast<zip_int64_t>(n);
  }

  // The next chunk of the file, checked; 0 at its end, when it has the size and CRC it had.
  zip_int64_t Fill() {
    if (chunk_.size() < kReadChunk) chunk_.resize(kReadChunk);
    std::size_t done = 0;
    while (done < kReadChunk) {
      const ssize_t n = ::read(fd_, chunk_.data() + done, kReadChunk - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failed(L"can no longer be read", errno);
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    next_ = 0;
    end_ = done;
    read_ += done;
    if (read_ > file_.size) return Changed();
    crc_ = crc32_z(crc_, chunk_.data(), done);
    if (done == 0 && (read_ != file_.size || crc_ != file_.crc)) return Changed();
    return static_cast<zip_int64_t>(done);
  }

  zip_int64_t Changed() {
    return Failed(L"changed after it was added (" + std::to_wstring(file_.size) +
                      L" bytes then, their size or content differ now)",
                  0);
  }

  zip_int64_t Failed(const std::wstring& why, int sysError) {
    if (failure_.empty()) {
      failure_ = L"the file \"" + fw::FromPosixPath(file_.path) + L"\" of part " + Quoted(name_) +
                 L" " + why;
      if (sysError != 0) failure_ += L": " + fw::Utf8ToWide(std::strerror(sysError));
    }
    zip_error_set(&error_, ZIP_ER_READ, sysError);
    return -1;
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string name_;
  Package::FileBytes file_;
  std::vector<unsigned char>& chunk_;
  std::wstring& failure_;
  zip_error_t error_;
  int fd_ = -1;
  std::uint64_t read_ = 0;
  uLong crc_ = 0;
  // The unread bytes of the chunk.
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

// The bytes of a file's part, checked against its size and CRC-32; throws code with the cause.
std::string ReadFilePart(const std::string& name, const Package::FileBytes& file) {
  std::wstring failure;
  std::vector<unsigned char> chunk;
  FilePartSource source(name, file, chunk, failure);
  std::string bytes(static_cast<std::size_t>(file.size), '\0');
  const auto call = [&](void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    return FilePartSource::Callback(&source, data, length, cmd);
  };
  zip_int64_t n = call(nullptr, 0, ZIP_SOURCE_OPEN);
  std::size_t at = 0;
  while (n >= 0) {
    // One byte more than the size, so a grown file shows.
    char extra = 0;
    const bool full = at == bytes.size();
    n = full ? call(&extra, 1, ZIP_SOURCE_READ)
             : call(bytes.data() + at, bytes.size() - at, ZIP_SOURCE_READ);
    if (n == 0) break;
    if (n > 0) at += static_cast<std::size_t>(n);
  }
  if (n < 0) {
    const bool gone = failure.find(L"can no longer be read") != std::wstring::npos;
    throw VexError(gone ? kErrFileNotFound : kErrDamagedFile, failure);
  }
  return bytes;
}

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

[[noreturn]] void WriteFailed(const std::wstring& target, const std::wstring& why, int sysError) {
  throw VexError(kErrWriteFailed, L"cannot write " + target + L": " + why, sysError);
}

// Adds one part with its method and the fixed time; a file's part unread so far streams from
// a new source of the save's.
void AddPart(zip_t* archive, const std::string& name, const Package::Part& part,
             const std::wstring& target, std::vector<std::unique_ptr<FilePartSource>>& files,
             std::vector<unsigned char>& chunk, std::wstring& failure) {
  zip_source_t* source = nullptr;
  if (part.inFile && !part.read) {
    files.push_back(std::make_unique<FilePartSource>(name, part.file, chunk, failure));
    source = zip_source_function(archive, &FilePartSource::Callback, files.back().get());
  } else {
    source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
  }
  const zip_int64_t index =
      source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    if (source) zip_source_free(source);
    WriteFailed(target,
                L"part " + Quoted(name) + L": " +
                    fw::Utf8ToWide(zip_error_strerror(zip_get_error(archive))),
                ENOMEM);
  }
  const auto at = static_cast<zip_uint64_t>(index);
  const bool stored = Package::IsStoredKind(name);
  if (zip_set_file_compression(archive, at, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               stored ? 0 : kDeflateLevel) != 0 ||
      zip_file_set_dostime(archive, at, 0, kDosDate, 0) != 0) {
    WriteFailed(target, fw::Utf8ToWide(zip_error_strerror(zip_get_error(archive))), EINVAL);
  }
}

// Writes the archive of the parts through output ("[Content_Types].xml" first, then the others
// in name order); target names it in failures.
void WriteArchive(const Package::Parts& parts, ArchiveOutput& output, const std::wstring& target) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(&ArchiveOutput::Callback, &output, &error);
  zip_t* raw = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
  if (!raw) {
    if (source) zip_source_free(source);
    const std::wstring why = fw::Utf8ToWide(zip_error_strerror(&error));
    zip_error_fini(&error);
    WriteFailed(target, why, ENOMEM);
  }
  zip_error_fini(&error);
  // The file sources outlive the archive, which reads them as it closes.
  std::vector<std::unique_ptr<FilePartSource>> files;
  std::vector<unsigned char> chunk;
  std::wstring failure;
  std::unique_ptr<zip_t, ZipCloser> archive(raw);
  const auto first = parts.find(kContentTypesName);
  AddPart(archive.get(), first->first, first->second, target, files, chunk, failure);
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    if (it != first) AddPart(archive.get(), it->first, it->second, target, files, chunk, failure);
  }
  if (zip_close(archive.get()) != 0) {
    if (!failure.empty()) WriteFailed(target, failure, 0);
    const int sysError = output.SysError() ? output.SysError() : EIO;
    WriteFailed(target, fw::Utf8ToWide(zip_error_strerror(zip_get_error(archive.get()))), sysError);
  }
  static_cast<void>(archive.release());  // zip_close freed it
}

}  // namespace

bool Package::NameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

Package Package::Open(std::wstring_view path, const PackageLimits& limits) {
  const std::filesystem::path file = fw::ToPosixPath(path);
  const std::wstring source = L'"' + std::wstring(path) + L'"';
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) {
      throw VexError(kErrFileNotFound, source + L": the file does not exist", err);
    }
    Damaged(source, L"the file cannot be read", err);
  }
  if (S_ISDIR(st.st_mode)) Damaged(source, L"a folder, not a file", EISDIR);
  std::uint32_t code = kZipOk;
  std::unique_ptr<ZipArchiveHandle> archive =
      OpenZipArchive(path, std::nullopt, ItemLimits(limits), &code);
  std::unique_ptr<ZipSource> names = archive ? ZipSource::OpenFile(path) : nullptr;
  if (!archive || !names) {
    if (::access(file.c_str(), R_OK) != 0) Damaged(source, L"the file cannot be read", errno);
    std::array<std::uint8_t, 8> head{};
    std::span<const std::uint8_t> read;
    if (const std::unique_ptr<ZipSource> bytes = ZipSource::OpenFile(path)) {
      const std::ptrdiff_t n = bytes->ReadAt(0, head.data(), head.size());
      read = std::span<const std::uint8_t>(head.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    Damaged(source, NoArchiveText(read, code));
  }
  Package package;
  package.parts_ = ReadParts(*archive, *names, limits, source);
  return package;
}

Package Package::FromMemory(std::span<const std::uint8_t> bytes, const PackageLimits& limits) {
  const std::wstring source = L"the package in memory";
  std::uint32_t code = kZipOk;
  std::unique_ptr<ZipArchiveHandle> archive =
      OpenZipArchiveFromMemory(bytes, std::nullopt, ItemLimits(limits), &code);
  if (!archive) {
    Damaged(source, NoArchiveText(bytes.first(std::min<std::size_t>(bytes.size(), 8)), code));
  }
  Package package;
  package.parts_ = ReadParts(*archive, *ZipSource::FromMemory(bytes), limits, source);
  return package;
}

bool Package::Has(std::string_view name) const { return parts_.find(name) != parts_.end(); }

const std::string& Package::Bytes(std::string_view name) const {
  const auto it = parts_.find(name);
  if (it == parts_.end()) throw VexError(kErrNoSuchItem, L"no part " + Quoted(name));
  const Part& part = it->second;
  if (part.inFile && !part.read) {
    part.bytes = ReadFilePart(it->first, part.file);
    part.read = true;
  }
  return part.bytes;
}

void Package::Put(std::string_view name, std::string bytes) {
  Part part{std::move(bytes), {}, false, false};
  if (const auto it = parts_.find(name); it != parts_.end()) {
    it->second = std::move(part);
  } else {
    parts_.emplace(std::string(name), std::move(part));
  }
}

void Package::PutFile(std::string_view name, FileBytes file) {
  Part part{std::string(), std::move(file), true, false};
  if (const auto it = parts_.find(name); it != parts_.end()) {
    it->second = std::move(part);
  } else {
    parts_.emplace(std::string(name), std::move(part));
  }
}

void Package::HoldFileBytes(std::string_view path) {
  for (const auto& [name, part] : parts_) {
    if (part.inFile && !part.read && part.file.path == path) (void)Bytes(name);
  }
}

std::uint64_t Package::Size(std::string_view name) const {
  const auto it = parts_.find(name);
  if (it == parts_.end()) throw VexError(kErrNoSuchItem, L"no part " + Quoted(name));
  const Part& part = it->second;
  return part.inFile && !part.read ? part.file.size : part.bytes.size();
}

void Package::Remove(std::string_view name) {
  if (const auto it = parts_.find(name); it != parts_.end()) parts_.erase(it);
}

std::vector<std::string> Package::Names() const {
  std::vector<std::string> names;
  names.reserve(parts_.size());
  for (const auto& part : parts_) names.push_back(part.first);
  return names;
}

void Package::Save(std::wstring_view path) const {
  if (path.empty()) throw VexError(kErrBadArgument, L"no file name to save the package to");
  const std::wstring target = L'"' + std::wstring(path) + L'"';
  CheckWritable(target);
  fw::ReplacingFile file;
  if (const int err = file.Open(fw::ToPosixPath(path))) {
    WriteFailed(target, L"the file cannot be created", err);
  }
  // What earlier saves killed before their rename left beside it goes first.
  fw::ReplacingFile::RemoveAbandoned(file.Target());
  ArchiveOutput output(&file);
  WriteArchive(parts_, output, target);
  if (const int err = file.Commit()) WriteFailed(target, L"the file cannot be put in place", err);
}

std::string Package::SaveToMemory() const {
  const std::wstring target = L"the package in memory";
  CheckWritable(target);
  ArchiveOutput output(nullptr);
  WriteArchive(parts_, output, target);
  return std::move(output.Bytes());
}

void Package::CheckWritable(const std::wstring& target) const {
  if (!Has(kContentTypesName)) {
    throw VexError(kErrBadArgument, target + L": the package has no [Content_Types].xml");
  }
  for (const auto& part : parts_) {
    if (!IsSafeName(part.first)) {
      throw VexError(kErrBadArgument, target + L": the part name " + Quoted(part.first) +
                                          L" is not a safe relative name");
    }
  }
}

bool Package::IsStoredKind(std::string_view name) {
  static constexpr std::string_view kStored[] = {
      "jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff", "emf", "wmf",  "wdp", "mp4",
      "m4v", "mov",  "avi", "wmv", "mp3", "wav", "m4a",  "ogg", "webm", "mpg", "mpeg"};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return false;
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = Lower(c);
  return std::find(std::begin(kStored), std::end(kStored), extension) != std::end(kStored);
}

bool SamePartName(std::string_view a, std::string_view b) {
  const Package::NameLess less;
  return !less(a, b) && !less(b, a);
}

}  // namespace vex::ooxml
