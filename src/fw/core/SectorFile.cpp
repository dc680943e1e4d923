// Positioned sector I/O and sector allocation of one compound file.
#include "fw/core/SectorFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "fw/core/CompoundFileCheck.h"
#include "fw/core/SectorContent.h"

namespace fw {
namespace {

// Reads and writes one sector-based file by position and hands out sector numbers that its last
// committed structure leaves free. Opening checks the structure and fills map_; the allocation
// cursors then move forward past used entries until a commit installs a new map and resets them.
// Small sequential writes gather in pending_, and a read that overlaps them, a sync or an
// extension puts them into the file first. Each successful or failed write records the file's size
// and time anew, so that later checks can tell this object's changes from those of others.
constexpr std::uint32_t kMiniSectorSize = 64;

std::int64_t ModifiedNs(const struct stat& st) {
  return std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

// A full disk and an exhausted quota both answer as medium full; other errors are write faults.
HResult WriteError(int err) {
  return err == ENOSPC || err == EDQUOT ? kStgMediumFull : kStgWriteFault;
}

}  // namespace

SectorFile::~SectorFile() {
  if (fd_ >= 0) ::close(fd_);
}

HResult SectorFile::OpenDescriptor(int fd, bool writable, std::shared_ptr<SectorFile>& out) {
  // A description of our own: the caller's descriptor and the locks on it stay the caller's.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  std::shared_ptr<SectorFile> file(new SectorFile());
  file->fd_ = ::open(self.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (file->fd_ < 0) return StorageErrorFromErrno(errno);
  file->writable_ = writable;
  // Must come before Load, which takes the file's length from size_ and whose reads fail unless
  // size and time match the remembered ones.
  file->Remember();
  const HResult hr = file->Load();
  // out is set only on success; otherwise the half-built file is destroyed here and its descriptor
  // closed.
  if (hr == kStgOk) out = std::move(file);
  return hr;
}

HResult SectorFile::OpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                               std::shared_ptr<SectorFile>& out) {
  if (!bytes) return kStgInvalidPointer;
  std::shared_ptr<SectorFile> file(new SectorFile());
  file->memory_ = std::move(bytes);
  // fd_ stays -1 for bytes in memory, which makes Unchanged true, writes denied, and Sync and
  // ExtendTo do nothing. Load still needs the length.
  file->size_ = static_cast<off_t>(file->memory_->size());
  const HResult hr = file->Load();
  if (hr == kStgOk) out = std::move(file);
  return hr;
}

HResult SectorFile::CreateSpill(const std::filesystem::path& folder,
                                std::shared_ptr<SectorFile>& out) {
  std::shared_ptr<SectorFile> file(new SectorFile());
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  for (const std::filesystem::path& where : {folder, temp}) {
    if (where.empty()) continue;
    // O_TMPFILE makes a file without a name, but not every file system supports it. The fallback
    // creates a named one and unlinks it at once, so in both cases the space is released when the
    // descriptor closes.
    file->fd_ = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file->fd_ >= 0) break;
    std::string pattern = (where / ".pyrelta-spill-XXXXXX").string();
    file->fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (file->fd_ >= 0) {
      ::unlink(pattern.c_str());
      break;
    }
  }
  if (file->fd_ < 0) return StorageErrorFromErrno(errno);
  file->writable_ = true;
  file->spill_ = true;
  // The pointer shares no ownership: an owning one would form a cycle with miniStream_ and keep
  // the file alive for ever. Whoever holds the mini stream must therefore also keep the
  // SectorFile.
  file->miniStream_ = std::make_shared<SectorContent>(
      std::shared_ptr<SectorFile>(std::shared_ptr<void>(), file.get()),
      std::vector<std::uint32_t>{}, 0);
  out = std::move(file);
  return kStgOk;
}

HResult SectorFile::Load() {
  const std::uint64_t size = static_cast<std::uint64_t>(size_);
  // The check reads by absolute byte offset, so it can run before sectorSize_ is known.
  const HResult hr = CompoundFileCheck::Check(
      size,
      [this, size](std::uint64_t offset, void* buffer, std::size_t n) {
        return offset <= size && n <= size - offset && ReadAt(offset, buffer, n);
      },
      &map_);
  if (hr != kStgOk) return hr;
  sectorSize_ = map_.sectorSize;
  limit_ = map_.sectorCount;
  // The mini stream points back at this file without owning it.
  miniStream_ =
      std::make_shared<SectorContent>(std::shared_ptr<SectorFile>(std::shared_ptr<void>(), this),
                                      map_.miniStreamChain, map_.miniStreamSize);
  return kStgOk;
}

// Leaves the old values in place when fstat fails. It is const, and the fields mutable, because a
// read may have to make waiting writes.
void SectorFile::Remember() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return;
  device_ = st.st_dev;
  inode_ = st.st_ino;
  size_ = st.st_size;
  modifiedNs_ = ModifiedNs(st);
}

// Looks at the open file only, by size and modification time. A path that now leads to another
// file is noticed by SameFileAs, which compares device and inode.
bool SectorFile::Unchanged() const {
  if (fd_ < 0 || spill_) return true;
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && st.st_size == size_ && ModifiedNs(st) == modifiedNs_;
}

bool SectorFile::SameFileAs(const std::filesystem::path& path) const {
  struct stat st {};
  return fd_ >= 0 && ::stat(path.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

bool SectorFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (memory_) {
    if (offset > memory_->size() || size > memory_->size() - offset) return false;
    if (size > 0) std::memcpy(buffer, memory_->data() + offset, size);
    return true;
  }
  // Reads see the writes still waiting.
  if (!pending_.empty() && offset < pendingAt_ + pending_.size() && pendingAt_ < offset + size &&
      Flush() != kStgOk) {
    return false;
  }
  if (!Unchanged()) return false;
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    const ssize_t n = ::pread(fd_, out, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // a file cut short reads as an error
    out += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

HResult SectorFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (!writable_ || fd_ < 0) return kStgAccessDenied;
  if (!Unchanged()) return kStgNotCurrent;
  const auto* in = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    // pending_ holds one continuous range, so a write elsewhere sends it out first.
    if (!pending_.empty() && offset != pendingAt_ + pending_.size()) {
      if (const HResult hr = Flush(); hr != kStgOk) return hr;
    }
    if (pending_.empty() && offset % kCombine == 0 && size >= kCombine) {
      // Whole windows go to the file at once.
      const std::size_t n = size - size % kCombine;
      if (const HResult hr = Put(offset, in, n); hr != kStgOk) return hr;
      in += n;
      offset += n;
      size -= n;
      continue;
    }
    if (pending_.empty()) {
      pending_.reserve(kCombine);
      pendingAt_ = offset;
    }
    // The end of the current window, which pending_ never crosses: 4096 bytes at offset 1044480
    // end exactly at 1048576 and trigger the flush below.
    const std::uint64_t end = (offset / kCombine + 1) * kCombine;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, end - offset));
    pending_.insert(pending_.end(), in, in + n);
    in += n;
    offset += n;
    size -= n;
    if (offset == end) {
      if (const HResult hr = Flush(); hr != kStgOk) return hr;
    }
  }
  return kStgOk;
}

HResult SectorFile::Flush() const {
  if (pending_.empty()) return kStgOk;
  // Never into a file another program has changed.
  if (!Unchanged()) {
    pending_.clear();
    return kStgNotCurrent;
  }
  const HResult hr = Put(pendingAt_, pending_.data(), pending_.size());
  // Emptied whatever Put answered, so the error reaches only the call that caused this flush.
  pending_.clear();
  return hr;
}

HResult SectorFile::Put(std::uint64_t offset, const std::uint8_t* in, std::size_t size) const {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd_, in, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      // Part of the data may already be in the file; without this, the changed size or time would
      // look like another program's work.
      Remember();
      return WriteError(err);
    }
    in += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  Remember();
  return kStgOk;
}

bool SectorFile::Committed(std::uint32_t sector) const {
  return sector < map_.fat.size() && map_.fat[sector] != kFree;
}

// If only sectors 3 and 7 of a 10-entry table are free, the answers are 3, 7, 10, 11 and so on.
// The cursor never goes back before the next commit, so no number is given out twice.
bool SectorFile::Allocate(std::uint32_t& sector) {
  while (cursor_ < map_.fat.size() && Committed(static_cast<std::uint32_t>(cursor_))) ++cursor_;
  if (cursor_ > kMaxSector) return false;
  sector = static_cast<std::uint32_t>(cursor_++);
  limit_ = std::max(limit_, cursor_);
  return true;
}

// An entry also has to start inside the mini stream: at a size of 130 bytes, mini sectors 0 to 2
// (starting at 0, 64 and 128) can count as committed, number 3 at 192 cannot.
bool SectorFile::MiniCommitted(std::uint32_t miniSector) const {
  return miniSector < map_.miniFat.size() && map_.miniFat[miniSector] != kFree &&
         std::uint64_t{miniSector} * kMiniSectorSize < map_.miniStreamSize;
}

bool SectorFile::AllocateMini(std::uint32_t& miniSector) {
  while (miniCursor_ < map_.miniFat.size() &&
         MiniCommitted(static_cast<std::uint32_t>(miniCursor_))) {
    ++miniCursor_;
  }
  if (miniCursor_ > kMaxSector) return false;
  miniSector = static_cast<std::uint32_t>(miniCursor_++);
  return true;
}

bool SectorFile::ReadMini(const std::vector<std::uint32_t>& chain, std::uint64_t offset,
                          void* buffer, std::size_t size) const {
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    const std::uint64_t index = offset / kMiniSectorSize;
    if (index >= chain.size()) return false;
    // Mini sectors that follow each other in the mini stream are read at once.
    std::uint64_t last = index;
    const std::uint64_t lastIndex = (offset + size - 1) / kMiniSectorSize;
    while (last < lastIndex && chain[last + 1] == chain[last] + 1) ++last;
    const std::uint64_t within = offset % kMiniSectorSize;
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::uint64_t>(size, (last - index + 1) * kMiniSectorSize - within));
    // A mini sector's number times 64 is its position in the mini stream, whose own chain then
    // leads to the place in the file.
    if (!miniStream_->ReadAt(std::uint64_t{chain[index]} * kMiniSectorSize + within, out, n))
      return false;
    out += n;
    offset += n;
    size -= n;
  }
  return true;
}

HResult SectorFile::Sync() {
  if (fd_ < 0) return kStgOk;
  // Waiting writes must reach the file before fdatasync, which knows nothing of pending_.
  if (const HResult hr = Flush(); hr != kStgOk) return hr;
  while (::fdatasync(fd_) != 0) {
    if (errno != EINTR) return WriteError(errno);
  }
  return kStgOk;
}

HResult SectorFile::ExtendTo(std::uint64_t sectors) {
  // One sector more, because sector 0 starts one sector into the file (see Offset): 100 sectors of
  // 4096 bytes need 413696 bytes.
  const std::uint64_t bytes = (sectors + 1) * sectorSize_;
  if (fd_ < 0) return kStgOk;
  // Flushed before the comparison because waiting writes may lengthen the file and so change
  // size_.
  if (const HResult hr = Flush(); hr != kStgOk) return hr;
  if (static_cast<std::uint64_t>(size_) >= bytes) return kStgOk;
  if (!Unchanged()) return kStgNotCurrent;
  if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) return WriteError(errno);
  Remember();
  return kStgOk;
}

CompoundFileMap SectorFile::Committed(CompoundFileMap map) {
  CompoundFileMap old = std::move(map_);
  map_ = std::move(map);
  // Ends the ownership of every SectorContent on this file: their sectors are now part of the
  // committed structure.
  ++generation_;
  // Searching starts from the front again, since the new structure may have freed low sectors.
  cursor_ = 0;
  miniCursor_ = 0;
  std::uint64_t used = 0;
  for (std::uint64_t s = map_.fat.size(); s > 0; --s) {
    if (map_.fat[s - 1] != kFree) {
      used = s;
      break;
    }
  }
  map_.sectorCount = used;
  limit_ = used;
  // Many free sectors at the end are cut off. A few stay for the next commits: a file whose size
  // does not change is flushed without its metadata.
  const std::uint64_t fileSectors =
      static_cast<std::uint64_t>(size_) / sectorSize_ > 0 ? size_ / sectorSize_ - 1 : 0;
  // With 10 sectors used, a file of 74 sectors keeps its size and one of 75 is cut to 10. A failed
  // cut is ignored, as the spare sectors are merely unused.
  if (fd_ >= 0 && fileSectors > used + kTrailingSlack && Unchanged() &&
      ::ftruncate(fd_, static_cast<off_t>((used + 1) * sectorSize_)) == 0) {
    Remember();
  }
  return old;
}

}  // namespace fw
