// Stream bytes in sectors: positioned reads of runs, copy-on-write of committed sectors.
#include "fw/core/SectorContent.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "fw/core/SectorFile.h"

namespace fw {
namespace {

// Presents a list of scattered sectors as one continuous run of bytes. Every write, zero fill and
// copy ends in the private Put, which appends sectors, overwrites those this content owns and
// replaces the others by fresh ones. Ownership counts only while the remembered generation equals
// the file's, so a commit ends it for every content at once. Reads need no ownership and go
// through the chain directly.
constexpr std::size_t kCopyChunk = 1 << 20;

}  // namespace

SectorContent::SectorContent(std::shared_ptr<SectorFile> file, std::vector<std::uint32_t> chain,
                             std::uint64_t size)
    : file_(std::move(file)),
      chain_(std::move(chain)),
      size_(size),
      ownedIn_(file_->Generation()) {}

// The generation is compared first because the flags in owned_ may date from before a commit, when
// the sectors they mark were not yet part of the committed file.
bool SectorContent::Owned(std::size_t index) const {
  return ownedIn_ == file_->Generation() && index < owned_.size() && owned_[index];
}

bool SectorContent::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  // Written as a subtraction so that a huge offset plus size cannot wrap round and pass.
  if (offset > size_ || size > size_ - offset) return false;
  const std::uint32_t sectorSize = file_->SectorSize();
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    const std::uint64_t index = offset / sectorSize;
    const std::uint64_t lastIndex = (offset + size - 1) / sectorSize;
    if (lastIndex >= chain_.size()) return false;
    // Sectors that follow each other in the file are read at once.
    std::uint64_t last = index;
    while (last < lastIndex && chain_[last + 1] == chain_[last] + 1) ++last;
    const std::uint64_t within = offset % sectorSize;
    // With 4096-byte sectors, chain {7, 8, 20}, offset 1000 and size 9000, sectors 7 and 8 form a
    // run that yields 8192 - 1000 = 7192 bytes; the next round takes the other 1808 from sector
    // 20.
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::uint64_t>(size, (last - index + 1) * sectorSize - within));
    if (!file_->ReadAt(file_->Offset(chain_[index]) + within, out, n)) return false;
    out += n;
    offset += n;
    size -= n;
  }
  return true;
}

HResult SectorContent::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
  if (size == 0) return kStgOk;
  if (offset > std::numeric_limits<std::uint64_t>::max() - size) return kStgMediumFull;
  if (offset > size_) {
    // Put must not start past the end, so the gap is filled with zeros first.
    const HResult hr = Zero(size_, offset);
    if (hr != kStgOk) return hr;
  }
  return Put(offset, static_cast<const std::uint8_t*>(data), size);
}

HResult SectorContent::Resize(std::uint64_t size) {
  if (size > size_) return Zero(size_, size);
  const std::uint32_t sectorSize = file_->SectorSize();
  // Rounded up to keep a partly used last sector: 5000 bytes in 4096-byte sectors keep 2. Its
  // stale tail does no harm, since growing again writes zeros from the new size_ on.
  const std::size_t keep = static_cast<std::size_t>((size + sectorSize - 1) / sectorSize);
  chain_.resize(keep);
  owned_.resize(std::min(owned_.size(), keep));
  size_ = size;
  return kStgOk;
}

HResult SectorContent::Zero(std::uint64_t from, std::uint64_t to) {
  static const std::uint8_t kZeros[64 * 1024] = {};
  while (from < to) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(to - from, sizeof kZeros));
    const HResult hr = Put(from, kZeros, n);
    if (hr != kStgOk) return hr;
    from += n;
  }
  return kStgOk;
}

// Writes bytes inside or just past the end (never leaving a gap).
HResult SectorContent::Put(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
  if (!file_->Writable()) return kStgAccessDenied;
  if (!file_->Unchanged()) return kStgNotCurrent;
  // After a commit all earlier ownership is void: each existing sector must be copied before its
  // next write, or readers of the committed file would see the change.
  if (ownedIn_ != file_->Generation()) {
    owned_.assign(chain_.size(), false);
    ownedIn_ = file_->Generation();
  }
  owned_.resize(chain_.size(), false);
  const std::uint32_t sectorSize = file_->SectorSize();
  // Writes to owned sectors that follow each other in the file are joined.
  std::uint64_t runAt = 0;
  const std::uint8_t* runData = nullptr;
  std::size_t runSize = 0;
  // Writes the gathered run, if there is one. runData points into the caller's buffer, so a run
  // must be continuous there as well as in the file.
  auto flush = [&]() {
    if (runSize == 0) return kStgOk;
    const HResult hr = file_->WriteAt(runAt, runData, runSize);
    runSize = 0;
    return hr;
  };
  std::vector<std::uint8_t> copy;
  while (size > 0) {
    const std::size_t index = static_cast<std::size_t>(offset / sectorSize);
    const std::size_t within = static_cast<std::size_t>(offset % sectorSize);
    const std::size_t take = std::min<std::size_t>(size, sectorSize - within);
    HResult hr = kStgOk;
    if (index >= chain_.size()) {
      std::uint32_t sector = 0;
      if (!file_->Allocate(sector)) return kStgDocfileTooLarge;
      chain_.push_back(sector);
      owned_.push_back(true);
    } else if (!Owned(index)) {
      // A sector the committed file or another content uses: copied to a fresh one first.
      if ((hr = flush()) != kStgOk) return hr;
      std::uint32_t sector = 0;
      if (!file_->Allocate(sector)) return kStgDocfileTooLarge;
      const std::uint64_t start = std::uint64_t{index} * sectorSize;
      // How much of the old sector holds stream data: with size_ 5000 and 4096-byte sectors, index
      // 1 starts at 4096 and has 904 valid bytes; a sector starting at or past the end has none.
      const std::size_t valid = static_cast<std::size_t>(
          std::min<std::uint64_t>(size_ - std::min(size_, start), sectorSize));
      copy.assign(sectorSize, 0);
      if (valid > 0 && !file_->ReadAt(file_->Offset(chain_[index]), copy.data(), valid))
        return kStgReadFault;
      std::memcpy(copy.data() + within, data, take);
      if ((hr = file_->WriteAt(file_->Offset(sector), copy.data(),
                               std::max(valid, within + take))) != kStgOk) {
        return hr;
      }
      // Switched only after the write succeeded, so a failure leaves the chain on the old sector.
      chain_[index] = sector;
      owned_[index] = true;
      data += take;
      offset += take;
      size -= take;
      size_ = std::max(size_, offset);
      continue;
    }
    const std::uint64_t at = file_->Offset(chain_[index]) + within;
    if (runSize > 0 && runAt + runSize == at) {
      runSize += take;
    } else {
      if ((hr = flush()) != kStgOk) return hr;
      runAt = at;
      runData = data;
      runSize = take;
    }
    data += take;
    offset += take;
    size -= take;
    size_ = std::max(size_, offset);
  }
  return flush();
}

std::shared_ptr<SectorContent> SectorContent::Copy() const {
  // The new content starts with an empty owned_, so its first write to any shared sector goes to a
  // fresh one.
  return std::make_shared<SectorContent>(file_, chain_, size_);
}

HResult SectorContent::CopyOf(const StreamContent& source, const std::shared_ptr<SectorFile>& file,
                              std::shared_ptr<SectorContent>& out) {
  auto copy = std::make_shared<SectorContent>(file, std::vector<std::uint32_t>{}, 0);
  const std::uint64_t total = source.Size();
  // One buffer per thread for every copy: a fresh zeroed megabyte per stream cost more than the
  // copy itself when a storage of many streams is copied.
  thread_local std::unique_ptr<std::uint8_t[]> buffer;
  if (!buffer) buffer.reset(new std::uint8_t[kCopyChunk]);
  for (std::uint64_t offset = 0; offset < total;) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, total - offset));
    if (!source.ReadAt(offset, buffer.get(), n)) return kStgReadFault;
    // The new content starts empty and is filled in order, so each Put continues exactly at its
    // end.
    const HResult hr = copy->Put(offset, buffer.get(), n);
    if (hr != kStgOk) return hr;
    offset += n;
  }
  out = std::move(copy);
  return kStgOk;
}

}  // namespace fw
