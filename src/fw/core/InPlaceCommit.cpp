// In-place commits: copy-on-write of the file's structure into free sectors, header last.
#include "fw/core/InPlaceCommit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "fw/core/MiniContent.h"
#include "fw/core/SectorContent.h"

namespace fw {
namespace {

// Commits a storage tree into an open compound file: changed data and tables go to newly allocated
// sectors, and the header that leads to them is written last. Committer::Run places streams, mini
// stream, directory, mini FAT and FAT in that order, as later steps need the start sectors and
// chains fixed by earlier ones. The new structure grows in next_ while old_ serves for comparison.
// The claimed flags keep two chains from taking one sector, and chains_ gathers what PlaceFat
// links into the FAT. After the header, next_ is handed to the file and the map it returns becomes
// the spare for a later commit.
constexpr std::uint32_t kSectorSize = CompoundFileWriter::kSectorSize;
constexpr std::uint32_t kMiniSectorSize = CompoundFileWriter::kMiniSectorSize;
constexpr std::uint64_t kCutoff = CompoundFileWriter::kMiniStreamCutoff;
constexpr std::uint32_t kPerSector = kSectorSize / 4;
// The header itself lists the first 109 FAT sectors; DIFAT sectors are needed from the 110th on.
constexpr std::uint32_t kHeaderFatEntries = 109;
// The last slot of a DIFAT sector links to the next one, so it lists one FAT sector fewer than it
// has slots.
constexpr std::uint32_t kDifatPerSector = kPerSector - 1;
constexpr std::uint32_t kEntriesPerSector = kSectorSize / CompoundFileWriter::kDirectoryEntrySize;
constexpr std::uint32_t kFree = SectorFile::kFree;
constexpr std::uint32_t kEnd = SectorFile::kEndOfChain;

// Rounds up: 64 by 64 gives 1, 65 by 64 gives 2, and 0 gives 0.
std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

std::vector<std::uint8_t> TableBytes(const std::vector<std::uint32_t>& table) {
  std::vector<std::uint8_t> bytes(table.size() * 4);
  if constexpr (std::endian::native == std::endian::little) {
    if (!table.empty()) std::memcpy(bytes.data(), table.data(), bytes.size());
  } else {
    // The low byte goes first whatever the machine's order: 0x01020304 is stored as 04 03 02 01.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<std::uint8_t>(table[i / 4] >> (8 * (i % 4)));
    }
  }
  return bytes;
}

// The table's bytes in the file: the table itself on a little-endian machine, else converted
// into scratch.
std::span<const std::uint8_t> AsBytes(const std::vector<std::uint32_t>& table,
                                      std::vector<std::uint8_t>& scratch) {
  if constexpr (std::endian::native == std::endian::little) {
    // The span borrows the table's memory, so the table must not change or go away while the span
    // is in use.
    return {reinterpret_cast<const std::uint8_t*>(table.data()), table.size() * 4};
  } else {
    scratch = TableBytes(table);
    return scratch;
  }
}

// Writes a chain into a table: 5, 7, 6 sets table[5] to 7, table[7] to 6 and table[6] to the end
// mark. The table must already reach the highest sector; an empty chain changes nothing.
void Link(std::vector<std::uint32_t>& table, const std::vector<std::uint32_t>& chain) {
  for (std::size_t i = 0; i < chain.size(); ++i) {
    table[chain[i]] = i + 1 < chain.size() ? chain[i + 1] : kEnd;
  }
}

// The DIFAT sectors' bytes for a list of FAT sectors and the DIFAT sectors' own places.
std::vector<std::uint8_t> DifatSector(const std::vector<std::uint32_t>& fatSectors,
                                      const std::vector<std::uint32_t>& difatSectors,
                                      std::size_t d) {
  std::vector<std::uint32_t> table(kPerSector, kFree);
  for (std::uint32_t i = 0; i < kDifatPerSector; ++i) {
    // Sector d = 0 starts with FAT sector 109, right after those in the header. Slots beyond the
    // list stay marked free.
    const std::size_t k = kHeaderFatEntries + d * kDifatPerSector + i;
    if (k < fatSectors.size()) table[i] = fatSectors[k];
  }
  table[kDifatPerSector] = d + 1 < difatSectors.size() ? difatSectors[d + 1] : kEnd;
  return TableBytes(table);
}

// Serves for a single commit: the constructor takes the spare map out of scratch, and a successful
// Run moves next_ away.
class Committer {
 public:
  Committer(const std::shared_ptr<SectorFile>& file, StorageNode& root,
            InPlaceCommit::Scratch& scratch)
      : file_(file),
        root_(root),
        old_(file->Map()),
        scratch_(scratch),
        next_(std::move(scratch.spare)),
        entries_(scratch.entries),
        claimed_(scratch.claimed),
        miniClaimed_(scratch.miniClaimed) {
    // The last structure but one lends its memory; every field is built anew.
    next_.version = 0;
    next_.sectorSize = 0;
    next_.sectorCount = 0;
    next_.miniStreamSize = 0;
    for (auto* table : {&next_.fat, &next_.fatSectors, &next_.difatSectors, &next_.directoryChain,
                        &next_.miniFat, &next_.miniFatChain, &next_.miniStreamChain}) {
      // Clearing keeps each table's capacity, which is the point of reusing the spare map.
      table->clear();
    }
    next_.directory.clear();
    next_.elements.clear();
    miniClaimed_.clear();
  }

  // Everything up to the header write leaves offset 0 alone, so a return before it keeps the
  // header that leads to the committed structure.
  HResult Run(const std::function<bool()>& beforeHeader, InPlaceCommit::Durability durability) {
    const bool flush = durability == InPlaceCommit::Durability::kFlushed;
    // All sectors start unclaimed; Claim enlarges the flags when allocation goes past this limit.
    claimed_.assign(file_->SectorLimit(), 0);
    HResult hr = CompoundFileWriter::BuildDirectory(root_, entries_);
    if (hr != kStgOk) return hr;
    if ((hr = PlaceStreams()) != kStgOk) return hr;
    if ((hr = PlaceMiniStream()) != kStgOk) return hr;
    if ((hr = PlaceDirectory()) != kStgOk) return hr;
    if ((hr = PlaceMiniFat()) != kStgOk) return hr;
    if ((hr = PlaceFat()) != kStgOk) return hr;
    // This has to follow PlaceFat, which can still allocate sectors and raise the limit.
    if ((hr = file_->ExtendTo(file_->SectorLimit())) != kStgOk) return hr;
    // Data and tables must reach the disk before the header that names them; otherwise a power cut
    // could leave a new header pointing at sectors that were not yet written.
    if (flush && (hr = file_->Sync()) != kStgOk) return hr;
    // The last point at which the caller can cancel: false ends the commit as a write fault, with
    // the header not yet written.
    if (beforeHeader && !beforeHeader()) return kStgWriteFault;
    CompoundFileWriter::Header header;
    header.directorySectors = static_cast<std::uint32_t>(next_.directoryChain.size());
    // The chain has at least one sector, because the root entry is part of the directory. The mini
    // FAT and DIFAT may be empty, and then their header fields keep their defaults.
    header.directoryStart = next_.directoryChain.front();
    if (!next_.miniFatChain.empty()) {
      header.miniFatStart = next_.miniFatChain.front();
      header.miniFatSectors = static_cast<std::uint32_t>(next_.miniFatChain.size());
    }
    if (!next_.difatSectors.empty()) {
      header.difatStart = next_.difatSectors.front();
      header.difatSectors = static_cast<std::uint32_t>(next_.difatSectors.size());
    }
    header.fatSectors = next_.fatSectors;
    std::uint8_t bytes[CompoundFileWriter::kHeaderSize];
    CompoundFileWriter::EncodeHeader(header, bytes);
    if ((hr = file_->WriteAt(0, bytes, sizeof bytes)) != kStgOk) return hr;
    if ((hr = flush ? file_->Sync() : file_->WriteOut()) != kStgOk) return hr;
    next_.version = 4;
    next_.sectorSize = kSectorSize;
    // The new structure is handed over after the header is out, so a failed commit leaves the
    // file's own map as it was.
    scratch_.spare = file_->Committed(std::move(next_));
    return kStgOk;
  }

 private:
  // Sectors (or mini sectors) taken by a chain of the new structure, one flag per sector.
  using Flags = std::vector<std::uint8_t>;
  // A sector beyond the flags counts as unclaimed, since the flags grow on demand.
  static bool Claimed(const std::vector<std::uint32_t>& chain, const Flags& claimed) {
    return std::any_of(chain.begin(), chain.end(), [&claimed](std::uint32_t s) {
      return s < claimed.size() && claimed[s] != 0;
    });
  }
  static void Claim(const std::vector<std::uint32_t>& chain, Flags& claimed) {
    for (const std::uint32_t s : chain) Claim(s, claimed);
  }
  static void Claim(std::uint32_t sector, Flags& claimed) {
    if (sector >= claimed.size()) {
      // At least doubling the size keeps it cheap to claim rising sector numbers one by one.
      claimed.resize(std::max<std::size_t>(std::size_t{sector} + 1, claimed.size() * 2), 0);
    }
    claimed[sector] = 1;
  }

  // Each stream's sectors: kept where the file holds them already (once), written anew otherwise.
  HResult PlaceStreams() {
    for (CompoundFileWriter::DirectoryEntry& entry : entries_) {
      // Only stream entries (type 2) are given sectors here; the root's start and size are filled
      // in by PlaceMiniStream.
      if (entry.type != 2) continue;
      // The tag is read back as the address of the entry's node, so the nodes must not move while
      // the entries are in use.
      auto& node = *reinterpret_cast<StorageNode*>(entry.tag);
      // A stream of exactly the cutoff size goes to full sectors.
      entry.mini = entry.size < kCutoff;
      entry.start = kEnd;
      // An empty stream takes no sector and keeps the end mark as its start.
      if (entry.size == 0) continue;
      const std::shared_ptr<StreamContent>& content = node.content;
      if (!entry.mini) {
        auto* sectors = dynamic_cast<SectorContent*>(content.get());
        // A chain is kept if it belongs to this file, has just the length the size needs and
        // shares no sector with a chain placed earlier. If two nodes hold the same content, the
        // first keeps the chain and the second gets a copy. A stream that has grown past the
        // cutoff fails the cast and is copied as well.
        if (!sectors || sectors->File() != file_ ||
            sectors->Chain().size() != CeilDiv(entry.size, kSectorSize) ||
            Claimed(sectors->Chain(), claimed_)) {
          std::shared_ptr<SectorContent> fresh;
          const HResult hr = SectorContent::CopyOf(*content, file_, fresh);
          if (hr != kStgOk) return hr;
          // The node must own the copy, because chains_ keeps a pointer to its chain after fresh
          // is gone. The node keeps it even if a later step fails.
          node.content = fresh;
          sectors = fresh.get();
        }
        Claim(sectors->Chain(), claimed_);
        chains_.push_back(&sectors->Chain());
        entry.start = sectors->Chain().front();
        continue;
      }
      auto* mini = dynamic_cast<MiniContent*>(content.get());
      // The same tests as for full sectors, but against separate flags, since mini sectors have
      // their own numbering.
      if (!mini || mini->File() != file_ ||
          mini->Chain().size() != CeilDiv(entry.size, kMiniSectorSize) ||
          Claimed(mini->Chain(), miniClaimed_)) {
        std::shared_ptr<MiniContent> fresh;
        const HResult hr = WriteMini(*content, fresh);
        if (hr != kStgOk) return hr;
        node.content = fresh;
        mini = fresh.get();
      }
      Claim(mini->Chain(), miniClaimed_);
      miniChains_.push_back(&mini->Chain());
      entry.start = mini->Chain().front();
    }
    return kStgOk;
  }

  HResult WriteMini(const StreamContent& content, std::shared_ptr<MiniContent>& out) {
    const std::size_t size = static_cast<std::size_t>(content.Size());
    // The buffer is padded with zeros to whole mini sectors: at 64 bytes each, a stream of 100
    // bytes takes two, the last 28 bytes being zero.
    std::vector<std::uint8_t> bytes(CeilDiv(size, kMiniSectorSize) * kMiniSectorSize, 0);
    if (!content.ReadAt(0, bytes.data(), size)) return kStgReadFault;
    std::vector<std::uint32_t> chain(bytes.size() / kMiniSectorSize);
    for (std::uint32_t& m : chain) {
      if (!file_->AllocateMini(m)) return kStgDocfileTooLarge;
    }
    // Runs of mini sectors that follow each other are written at once.
    for (std::size_t i = 0; i < chain.size();) {
      // For the chain 4, 5, 6, 9 the first pass writes 4 to 6 in one call and the second writes 9.
      std::size_t j = i + 1;
      while (j < chain.size() && chain[j] == chain[j - 1] + 1) ++j;
      const HResult hr = file_->MiniStream()->WriteAt(std::uint64_t{chain[i]} * kMiniSectorSize,
                                                      bytes.data() + i * kMiniSectorSize,
                                                      (j - i) * kMiniSectorSize);
      if (hr != kStgOk) return hr;
      i = j;
    }
    out = std::make_shared<MiniContent>(file_, std::move(chain), size);
    return kStgOk;
  }

  // The mini stream ends after its last used mini sector; the mini FAT follows the chains.
  HResult PlaceMiniStream() {
    std::uint64_t used = 0;
    for (const auto* chain : miniChains_) {
      // The highest mini sector in use sets the length: chains 0, 1 and 5 give 6, and the unused 2
      // to 4 stay free in the mini FAT.
      for (const std::uint32_t m : *chain)
        used = std::max<std::uint64_t>(used, std::uint64_t{m} + 1);
    }
    SectorContent& stream = *file_->MiniStream();
    const std::uint64_t bytes = used * kMiniSectorSize;
    // The resize comes before the chain is claimed and linked, as a change of length can change
    // the chain. It also has to wait until PlaceStreams has written its mini sectors.
    if (stream.Size() != bytes) {
      const HResult hr = stream.Resize(bytes);
      if (hr != kStgOk) return hr;
    }
    // A copy of a sector of the mini stream is owned by it; a kept one is claimed once.
    if (Claimed(stream.Chain(), claimed_)) return kStgDocfileCorrupt;
    Claim(stream.Chain(), claimed_);
    chains_.push_back(&stream.Chain());
    next_.miniStreamChain = stream.Chain();
    next_.miniStreamSize = bytes;
    // The first entry is the root, whose start and size describe the mini stream, so both must be
    // set before PlaceDirectory encodes the entries.
    entries_[0].start = stream.Chain().empty() ? kEnd : stream.Chain().front();
    entries_[0].size = bytes;
    // The table is rounded up to full sectors, as PlaceSectors needs. With no mini sector in use
    // it is empty and gets no sector at all.
    next_.miniFat.assign(CeilDiv(used, kPerSector) * kPerSector, kFree);
    for (const auto* chain : miniChains_) Link(next_.miniFat, *chain);
    return kStgOk;
  }

  // Sectors of a table or the directory: each kept where the committed file has the same bytes,
  // written to a free sector otherwise.
  HResult PlaceSectors(std::span<const std::uint8_t> bytes,
                       const std::vector<std::uint32_t>& oldChain,
                       std::span<const std::uint8_t> oldBytes, std::vector<std::uint32_t>& chain) {
    chain.clear();
    for (std::size_t i = 0; i * kSectorSize < bytes.size(); ++i) {
      // The bytes must make up whole sectors, because the compare and the write below each take a
      // full one.
      const std::uint8_t* at = bytes.data() + i * kSectorSize;
      std::uint32_t sector = 0;
      // A sector is kept if the one at the same place in the old chain holds equal bytes and is
      // not claimed. A changed one goes elsewhere rather than over the old, which the header on
      // disk still leads to.
      if (i < oldChain.size() && (i + 1) * kSectorSize <= oldBytes.size() &&
          std::memcmp(at, oldBytes.data() + i * kSectorSize, kSectorSize) == 0 &&
          !(oldChain[i] < claimed_.size() && claimed_[oldChain[i]])) {
        sector = oldChain[i];
      } else {
        if (!file_->Allocate(sector)) return kStgDocfileTooLarge;
        const HResult hr = file_->WriteAt(file_->Offset(sector), at, kSectorSize);
        if (hr != kStgOk) return hr;
      }
      chain.push_back(sector);
      Claim(sector, claimed_);
    }
    // The pointer is followed later by PlaceFat, so the chain must be one that outlives this call,
    // such as a member of next_.
    chains_.push_back(&chain);
    return kStgOk;
  }

  HResult PlaceDirectory() {
    // Slots are rounded up to fill the last sector, and those past the entries are encoded from a
    // null entry. If a sector holds 32 entries, 33 entries take 64 slots.
    const std::size_t slots = CeilDiv(entries_.size(), kEntriesPerSector) * kEntriesPerSector;
    std::vector<std::uint8_t>& bytes = next_.directory;
    bytes.assign(slots * CompoundFileWriter::kDirectoryEntrySize, 0);
    for (std::size_t i = 0; i < slots; ++i) {
      CompoundFileWriter::EncodeEntry(i < entries_.size() ? &entries_[i] : nullptr,
                                      bytes.data() + i * CompoundFileWriter::kDirectoryEntrySize);
    }
    // The encoded bytes stay in next_.directory, so that a later commit can compare against them
    // without reading the file.
    return PlaceSectors(bytes, old_.directoryChain, old_.directory, next_.directoryChain);
  }

  HResult PlaceMiniFat() {
    // Both buffers are declared here because the spans may point into them until PlaceSectors
    // returns.
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> oldBytes;
    return PlaceSectors(AsBytes(next_.miniFat, bytes), old_.miniFatChain,
                        AsBytes(old_.miniFat, oldBytes), next_.miniFatChain);
  }

  // The FAT and DIFAT: sectors whose bytes change move to free sectors, which changes the FAT in
  // turn, until nothing moves.
  HResult PlaceFat() {
    std::vector<std::uint32_t>& fatSectors = next_.fatSectors;
    std::vector<std::uint32_t>& difatSectors = next_.difatSectors;
    // Starts from the committed lists, which can grow but do not shrink in the loop. The moved
    // flags mark the sectors that have a new place and must be written.
    fatSectors = old_.fatSectors;
    difatSectors = old_.difatSectors;
    std::vector<bool> moved(fatSectors.size(), false);
    std::vector<bool> difatMoved(difatSectors.size(), false);
    std::vector<std::uint32_t>& fat = next_.fat;
    for (;;) {
      const std::uint64_t limit = file_->SectorLimit();
      // One FAT entry is needed per sector up to the limit, and one FAT sector at the least: at
      // 1024 entries each, a limit of 1024 needs one and 1025 needs two.
      const std::uint64_t needFat = std::max<std::uint64_t>(1, CeilDiv(limit, kPerSector));
      // Up to 109 FAT sectors need no DIFAT sector; 110 need one.
      const std::uint64_t needDifat =
          std::max<std::uint64_t>(fatSectors.size(), needFat) > kHeaderFatEntries
              ? CeilDiv(std::max<std::uint64_t>(fatSectors.size(), needFat) - kHeaderFatEntries,
                        kDifatPerSector)
              : 0;
      if (fatSectors.size() < needFat || difatSectors.size() < needDifat) {
        std::uint32_t sector = 0;
        // Sectors are added one at a time and the needs counted again, since the new sector can
        // itself raise the limit.
        if (!file_->Allocate(sector)) return kStgDocfileTooLarge;
        if (fatSectors.size() < needFat) {
          fatSectors.push_back(sector);
          moved.push_back(true);
        } else {
          difatSectors.push_back(sector);
          difatMoved.push_back(true);
        }
        continue;
      }
      // The FAT is rebuilt from nothing on each pass, so a sector that no chain or list names any
      // more, such as the old place of a moved table, comes out free.
      fat.assign(fatSectors.size() * kPerSector, kFree);
      for (const auto* chain : chains_) Link(fat, *chain);
      // The sectors of the FAT and DIFAT are in no chain; they carry marks of their own so that
      // they don't appear free.
      for (const std::uint32_t s : fatSectors) fat[s] = SectorFile::kFatSector;
      for (const std::uint32_t s : difatSectors) fat[s] = SectorFile::kDifatSector;
      bool again = false;
      for (std::size_t k = 0; k < fatSectors.size(); ++k) {
        // A sector that has moved can take changed contents where it is, so each moves at most
        // once, which lets the loop settle.
        if (moved[k]) continue;
        if (k < old_.fatSectors.size() && (k + 1) * kPerSector <= old_.fat.size() &&
            std::equal(fat.begin() + static_cast<std::ptrdiff_t>(k * kPerSector),
                       fat.begin() + static_cast<std::ptrdiff_t>((k + 1) * kPerSector),
                       old_.fat.begin() + static_cast<std::ptrdiff_t>(k * kPerSector))) {
          continue;
        }
        if (!file_->Allocate(fatSectors[k])) return kStgDocfileTooLarge;
        moved[k] = true;
        // The move changes the FAT itself, where the new place must be marked and the old one
        // freed, so another pass is due.
        again = true;
      }
      for (std::size_t d = 0; d < difatSectors.size(); ++d) {
        if (difatMoved[d]) continue;
        // The bytes of a DIFAT sector depend on the FAT sectors it lists and on the place of the
        // next DIFAT sector. When sector 1 moves, the link in sector 0 changes, and the next pass
        // moves that too.
        if (d < old_.difatSectors.size() &&
            DifatSector(fatSectors, difatSectors, d) ==
                DifatSector(old_.fatSectors, old_.difatSectors, d)) {
          continue;
        }
        if (!file_->Allocate(difatSectors[d])) return kStgDocfileTooLarge;
        difatMoved[d] = true;
        again = true;
      }
      // The tables are settled when a whole pass moves nothing and the limit they were sized for
      // still holds.
      if (!again && file_->SectorLimit() == limit) break;
    }
    // Writing waits until here because the contents could change on each pass. Sectors that did
    // not move already hold these bytes in the file.
    for (std::size_t k = 0; k < fatSectors.size(); ++k) {
      if (!moved[k]) continue;
      const std::vector<std::uint8_t> bytes = TableBytes(SliceOf(fat, k));
      const HResult hr = file_->WriteAt(file_->Offset(fatSectors[k]), bytes.data(), bytes.size());
      if (hr != kStgOk) return hr;
    }
    for (std::size_t d = 0; d < difatSectors.size(); ++d) {
      if (!difatMoved[d]) continue;
      const std::vector<std::uint8_t> bytes = DifatSector(fatSectors, difatSectors, d);
      const HResult hr = file_->WriteAt(file_->Offset(difatSectors[d]), bytes.data(), bytes.size());
      if (hr != kStgOk) return hr;
    }
    return kStgOk;
  }

  static std::vector<std::uint32_t> SliceOf(const std::vector<std::uint32_t>& fat, std::size_t k) {
    return {fat.begin() + static_cast<std::ptrdiff_t>(k * kPerSector),
            fat.begin() + static_cast<std::ptrdiff_t>((k + 1) * kPerSector)};
  }

  const std::shared_ptr<SectorFile>& file_;
  StorageNode& root_;
  // The committed structure, read for comparison until Run hands next_ to the file.
  const CompoundFileMap& old_;
  InPlaceCommit::Scratch& scratch_;
  CompoundFileMap next_;
  std::vector<CompoundFileWriter::DirectoryEntry>& entries_;
  Flags& claimed_;
  Flags& miniClaimed_;
  // Every chain in use; they live in the contents and in next_ until the commit ends.
  std::vector<const std::vector<std::uint32_t>*> chains_;
  // Kept apart from chains_ because these numbers count mini sectors and are linked into the mini
  // FAT.
  std::vector<const std::vector<std::uint32_t>*> miniChains_;
};

}  // namespace

HResult InPlaceCommit::Run(const std::shared_ptr<SectorFile>& file, StorageNode& root,
                           const std::function<bool()>& beforeHeader, Scratch& scratch,
                           Durability durability) {
  // Refused before anything is touched: the tables are laid out for this one sector size, and the
  // commit has to write to the file.
  if (file->SectorSize() != kSectorSize || !file->Writable()) return kStgInvalidFunction;
  return Committer(file, root, scratch).Run(beforeHeader, durability);
}

}  // namespace fw
