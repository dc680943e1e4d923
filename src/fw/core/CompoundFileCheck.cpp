// Structure check of compound files, bounded by the file's size.
#include "fw/core/CompoundFileCheck.h"

#include <cstring>
#include <vector>

namespace fw {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kDirEntrySize = 128;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
// Readers walk the directory recursively: deeper trees (sibling links plus nesting) are refused.
constexpr std::uint32_t kMaxTreeDepth = 4096;

std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
std::uint64_t Get64(const std::uint8_t* p) {
  return Get32(p) | (std::uint64_t{Get32(p + 4)} << 32);
}
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

// The steps run in the order they depend on one another: the header gives sizes and starts, the
// FAT lets Walk follow chains, directory entry 0 locates the mini stream, and the mini FAT has to
// be loaded before WalkTree can check small streams. They share used_ and miniUsed_, so a sector
// claimed by one table or stream is refused to the next, which also ends looped chains. An object
// serves one Run, as its tables are moved out at the end; read and map are held by reference and
// must outlive it.
class Checker {
 public:
  Checker(std::uint64_t fileSize, const CompoundFileCheck::ReadAt& read, CompoundFileMap& map)
      : fileSize_(fileSize), read_(read), map_(map) {}

  HResult Run() {
    HResult hr = ReadHeader();
    if (hr == kStgOk) hr = ReadFat();
    if (hr == kStgOk) hr = ReadDirectory();
    if (hr == kStgOk) hr = ReadMiniFat();
    if (hr == kStgOk) hr = WalkTree();
    // The tables are handed over only now because Walk and CheckStream index fat_ and miniFat_
    // until the tree walk is done.
    if (hr == kStgOk) {
      map_.fat = std::move(fat_);
      map_.miniFat = std::move(miniFat_);
      map_.directory = std::move(directory_);
    }
    return hr;
  }

 private:
  HResult ReadHeader() {
    if (fileSize_ < sizeof kSignature) return kStgFileAlreadyExists;
    // A file of 8 to 511 bytes is read as far as it goes, so that the signature can tell a foreign
    // file (kStgFileAlreadyExists) from a compound file cut short (kStgInvalidHeader below).
    if (!read_(0, header_, std::min<std::uint64_t>(fileSize_, sizeof header_)))
      return kStgReadFault;
    if (!CompoundFileCheck::HasSignature(header_, sizeof kSignature)) return kStgFileAlreadyExists;
    if (fileSize_ < sizeof header_) return kStgInvalidHeader;
    const std::uint16_t major = Get16(header_ + 0x1A);
    const std::uint16_t shift = Get16(header_ + 0x1E);
    if (Get16(header_ + 0x1C) != 0xFFFE) return kStgInvalidHeader;
    // The shift must match the version: 9 gives 512-byte sectors, 12 gives 4096. Later divisions
    // and buffer sizes rely on sectorSize_ being one of these two.
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) return kStgInvalidHeader;
    if (Get16(header_ + 0x20) != 6 || Get32(header_ + 0x38) != kMiniStreamCutoff)
      return kStgInvalidHeader;
    version_ = major;
    sectorSize_ = 1u << shift;
    perSector_ = sectorSize_ / 4;
    // The header takes up one whole sector, so that is subtracted first. A part sector at the end
    // counts as well: 20481 bytes in 4096-byte sectors give CeilDiv(16385, 4096) = 5, the last
    // holding one byte, and Claim later decides whether that is enough.
    sectorCount_ = fileSize_ > sectorSize_ ? CeilDiv(fileSize_ - sectorSize_, sectorSize_) : 0;
    numFat_ = Get32(header_ + 0x2C);
    // This bound comes before ReadFat reserves and sizes its tables from numFat_, so a made-up
    // count cannot ask for more memory than the file's own size justifies.
    if (numFat_ == 0 || numFat_ > sectorCount_) return kStgDocfileCorrupt;
    if (Get32(header_ + 0x48) > sectorCount_ || Get32(header_ + 0x40) > sectorCount_)
      return kStgDocfileCorrupt;
    used_.assign(sectorCount_, false);
    map_.version = version_;
    map_.sectorSize = sectorSize_;
    map_.sectorCount = sectorCount_;
    return kStgOk;
  }

  std::uint64_t Offset(std::uint32_t sector) const {
    // Sector 0 follows the header sector, hence the + 1. The number is widened first, so neither
    // the addition nor the product wraps at 32 bits.
    return (std::uint64_t{sector} + 1) * sectorSize_;
  }

  // A whole sector that lies inside the file and belongs to nothing else yet.
  bool Claim(std::uint32_t sector, std::uint64_t bytesNeeded) {
    // The range test has to come first, since used_ holds just sectorCount_ flags. A sector is
    // marked only after the tests pass, and the mark is not taken back: a failed claim ends the
    // whole check.
    if (sector >= sectorCount_ || used_[sector]) return false;
    if (Offset(sector) + bytesNeeded > fileSize_) return false;
    used_[sector] = true;
    return true;
  }

  bool ReadSector(std::uint32_t sector, std::vector<std::uint8_t>& buffer, std::size_t at) {
    return read_(Offset(sector), buffer.data() + at, sectorSize_);
  }

  HResult ReadFat() {
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(numFat_);
    // The header lists the first 109 FAT sectors; a file with more goes on to the DIFAT chain
    // below. Entries beyond numFat_ are not looked at.
    for (std::uint32_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < numFat_; ++i) {
      fatSectors.push_back(Get32(header_ + 0x4C + 4 * i));
    }
    std::uint32_t difat = Get32(header_ + 0x44);
    std::vector<std::uint8_t> sector(sectorSize_);
    while (fatSectors.size() < numFat_) {
      if (!Claim(difat, sectorSize_) || !ReadSector(difat, sector, 0)) return kStgDocfileCorrupt;
      map_.difatSectors.push_back(difat);
      // The last entry of a DIFAT sector is the link to the next one, so a sector lists perSector_
      // - 1 FAT sectors: 127 with 512-byte sectors, 1023 with 4096. A chain that loops fails in
      // Claim.
      for (std::uint32_t i = 0; i + 1 < perSector_ && fatSectors.size() < numFat_; ++i) {
        fatSectors.push_back(Get32(sector.data() + 4 * i));
      }
      difat = Get32(sector.data() + 4 * (perSector_ - 1));
    }
    // Read straight into the table, then put into host order.
    fat_.resize(std::size_t{numFat_} * perSector_);
    // Sector i of the FAT lands at i * sectorSize_, which fits because the table was sized to
    // numFat_ whole sectors.
    auto* bytes = reinterpret_cast<std::uint8_t*>(fat_.data());
    for (std::size_t i = 0; i < fatSectors.size(); ++i) {
      if (!Claim(fatSectors[i], sectorSize_) ||
          !read_(Offset(fatSectors[i]), bytes + i * sectorSize_, sectorSize_)) {
        return kStgDocfileCorrupt;
      }
    }
    // Each entry is decoded from its own four bytes, which leaves the value as it is on a
    // little-endian host.
    for (std::uint32_t& entry : fat_) entry = Get32(reinterpret_cast<const std::uint8_t*>(&entry));
    map_.fatSectors = std::move(fatSectors);
    return kStgOk;
  }

  // Follows a chain of the FAT, claiming its sectors. need = 0 follows it to its end; otherwise
  // exactly need sectors must be there, the last holding lastBytes.
  HResult Walk(std::uint32_t start, std::uint64_t need, std::uint64_t lastBytes,
               std::vector<std::uint32_t>* out) {
    std::uint32_t sector = start;
    // With need = 0 no count stops the loop, but it still ends: coming back to a sector already
    // passed fails in Claim.
    for (std::uint64_t n = 0; need == 0 || n < need; ++n) {
      if (sector == kEndOfChain && need == 0) return kStgOk;
      const bool last = need != 0 && n + 1 == need;
      if (!Claim(sector, last ? lastBytes : sectorSize_)) return kStgDocfileCorrupt;
      if (out) out->push_back(sector);
      // The FAT may describe fewer sectors than the file holds, so a sector inside the file can
      // still lie beyond the table.
      if (sector >= fat_.size()) return kStgDocfileCorrupt;
      sector = fat_[sector];
    }
    return kStgOk;
  }

  HResult ReadDirectory() {
    std::vector<std::uint32_t> chain;
    const HResult hr = Walk(Get32(header_ + 0x30), 0, 0, &chain);
    if (hr != kStgOk) return hr;
    // Without a sector there is no entry 0, which the line that tests for the root type reads.
    if (chain.empty()) return kStgDocfileCorrupt;
    directory_.resize(chain.size() * sectorSize_);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      if (!ReadSector(chain[i], directory_, i * sectorSize_)) return kStgDocfileCorrupt;
    }
    entryCount_ = directory_.size() / kDirEntrySize;
    if (Entry(0)[0x42] != 5) return kStgDocfileCorrupt;
    map_.directoryChain = std::move(chain);
    return kStgOk;
  }

  const std::uint8_t* Entry(std::uint64_t id) const {
    // The id must be below entryCount_; no test is made here, so WalkTree tests links before it
    // calls this.
    return directory_.data() + id * kDirEntrySize;
  }

  std::uint64_t StreamSize(const std::uint8_t* entry) const {
    // In version 3 files only the low 32 bits count as the size; the upper half is ignored.
    return version_ == 3 ? Get32(entry + 0x78) : Get64(entry + 0x78);
  }

  HResult ReadMiniFat() {
    const std::uint8_t* root = Entry(0);
    const std::uint64_t miniStreamSize = StreamSize(root);
    // Tested before the rounding below, so that CeilDiv cannot overflow on a huge value and the
    // chain stays within the file.
    if (miniStreamSize > fileSize_) return kStgDocfileCorrupt;
    if (miniStreamSize > 0) {
      const std::uint64_t need = CeilDiv(miniStreamSize, sectorSize_);
      // The last sector needs to hold just the rest of the stream: 10000 bytes in 4096-byte
      // sectors give need = 3 and last = 10000 - 8192 = 1808, so a file that stops after those
      // 1808 bytes still passes.
      const std::uint64_t last = miniStreamSize - (need - 1) * sectorSize_;
      const HResult hr = Walk(Get32(root + 0x74), need, last, &map_.miniStreamChain);
      if (hr != kStgOk) return hr;
    }
    map_.miniStreamSize = miniStreamSize;
    const std::uint32_t numMiniFat = Get32(header_ + 0x40);
    if (numMiniFat > 0) {
      std::vector<std::uint32_t> chain;
      const HResult hr = Walk(Get32(header_ + 0x3C), numMiniFat, sectorSize_, &chain);
      if (hr != kStgOk) return hr;
      std::vector<std::uint8_t> bytes(chain.size() * sectorSize_);
      for (std::size_t i = 0; i < chain.size(); ++i) {
        if (!ReadSector(chain[i], bytes, i * sectorSize_)) return kStgDocfileCorrupt;
      }
      miniFat_.resize(chain.size() * perSector_);
      for (std::size_t i = 0; i < miniFat_.size(); ++i) miniFat_[i] = Get32(bytes.data() + 4 * i);
      map_.miniFatChain = std::move(chain);
    }
    // A mini sector is usable when the mini FAT has an entry for it and the mini stream holds all
    // its 64 bytes. Taking the smaller count lets CheckStream guard both miniFat_ and miniUsed_
    // with one comparison.
    miniSectorCount_ = std::min<std::uint64_t>(miniFat_.size(), miniStreamSize / kMiniSectorSize);
    miniUsed_.assign(miniSectorCount_, 0);
    return kStgOk;
  }

  HResult CheckStream(const std::uint8_t* entry, std::vector<std::uint32_t>& chain) {
    const std::uint64_t size = StreamSize(entry);
    const std::uint32_t start = Get32(entry + 0x74);
    if (size == 0) return kStgOk;
    if (size >= kMiniStreamCutoff) {
      if (size > sectorCount_ * sectorSize_) return kStgDocfileCorrupt;
      const std::uint64_t need = CeilDiv(size, sectorSize_);
      return Walk(start, need, size - (need - 1) * sectorSize_, &chain);
    }
    std::uint32_t sector = start;
    // Small streams chain through the mini FAT, so these are mini sector numbers and are claimed
    // in miniUsed_, not in used_. A stream of 100 bytes takes two of them.
    for (std::uint64_t n = CeilDiv(size, kMiniSectorSize); n > 0; --n) {
      if (sector >= miniSectorCount_ || miniUsed_[sector]) return kStgDocfileCorrupt;
      miniUsed_[sector] = 1;
      chain.push_back(sector);
      sector = miniFat_[sector];
    }
    return kStgOk;
  }

  void Describe(std::uint32_t id, CompoundFileMap::Element& element) const {
    const std::uint8_t* entry = Entry(id);
    // The stored length counts the terminating zero, which the loop leaves out: 12 bytes are 6
    // units and give 5 characters. WalkTree has already limited the length to 64 bytes, the size
    // of the name field.
    const std::size_t units = Get16(entry + 0x40) / 2;
    for (std::size_t i = 0; i + 1 < units; ++i) {
      element.name.push_back(static_cast<char16_t>(Get16(entry + 2 * i)));
    }
    element.type = entry[0x42];
    std::memcpy(element.clsid.data(), entry + 0x50, element.clsid.size());
    element.stateBits = Get32(entry + 0x60);
    if (element.type == 2) element.size = StreamSize(entry);
  }

  // Every storage's elements from the root down: each entry reached once, of a fitting kind.
  HResult WalkTree() {
    std::vector<std::uint8_t> seen(entryCount_, 0);
    seen[0] = 1;
    map_.elements.assign(entryCount_, {});
    map_.elements[0].type = 5;
    std::memcpy(map_.elements[0].clsid.data(), Entry(0) + 0x50, 16);
    map_.elements[0].stateBits = Get32(Entry(0) + 0x60);
    struct Visit {
      std::uint32_t id;
      std::uint32_t depth;
      std::uint32_t parent;
    };
    // The stack starts with the root's child link. Sibling links keep the parent of the entry they
    // hang from, while a storage's child link makes that storage the parent; both add one to the
    // depth.
    std::vector<Visit> pending{{Get32(Entry(0) + 0x4C), 1, 0}};
    while (!pending.empty()) {
      const auto [id, depth, parent] = pending.back();
      pending.pop_back();
      if (id == kNoStream) continue;
      // Refusing an id seen before stops cycles and elements shared by two storages, and bounds
      // the walk by the number of entries.
      if (id >= entryCount_ || seen[id] || depth > kMaxTreeDepth) return kStgDocfileCorrupt;
      seen[id] = 1;
      const std::uint8_t* entry = Entry(id);
      const std::uint16_t nameBytes = Get16(entry + 0x40);
      if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0) return kStgDocfileCorrupt;
      const std::uint8_t type = entry[0x42];
      CompoundFileMap::Element& element = map_.elements[id];
      if (type == 2) {
        const HResult hr = CheckStream(entry, element.chain);
        if (hr != kStgOk) return hr;
      } else if (type == 1) {
        pending.push_back({Get32(entry + 0x4C), depth + 1, id});
      } else {
        return kStgDocfileCorrupt;
      }
      Describe(id, element);
      // Children are listed in the order the stack yields them, right siblings before left ones,
      // so the list is not sorted by name.
      map_.elements[parent].children.push_back(id);
      pending.push_back({Get32(entry + 0x44), depth + 1, parent});
      pending.push_back({Get32(entry + 0x48), depth + 1, parent});
    }
    return kStgOk;
  }

  std::uint64_t fileSize_;
  const CompoundFileCheck::ReadAt& read_;
  CompoundFileMap& map_;
  std::uint8_t header_[512] = {};
  std::uint16_t version_ = 0;
  std::uint32_t sectorSize_ = 512;
  std::uint32_t perSector_ = 128;
  std::uint64_t sectorCount_ = 0;
  std::uint32_t numFat_ = 0;
  std::vector<bool> used_;
  std::vector<std::uint32_t> fat_;
  std::vector<std::uint32_t> miniFat_;
  std::vector<std::uint8_t> miniUsed_;
  std::uint64_t miniSectorCount_ = 0;
  std::vector<std::uint8_t> directory_;
  std::uint64_t entryCount_ = 0;
};

}  // namespace

bool CompoundFileCheck::HasSignature(const std::uint8_t* bytes, std::size_t size) {
  return size >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

HResult CompoundFileCheck::Check(std::uint64_t fileSize, const ReadAt& read, CompoundFileMap* map) {
  // The structure is gathered in a local map, so a failed check leaves the caller's map untouched.
  CompoundFileMap found;
  const HResult hr = Checker(fileSize, read, found).Run();
  if (hr == kStgOk && map) *map = std::move(found);
  return hr;
}

}  // namespace fw
