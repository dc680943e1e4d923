// Compound file writing: layout computation, then the sectors in file order.
#include "fw/core/CompoundFileWriter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "fw/core/StorageName.h"
#include "fw/core/StorageNode.h"
#include "fw/core/Text.h"

namespace fw {
namespace {

constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
// Serves as the upper limit for the number of sectors, which keeps sector numbers clear of the
// marker values above it.
constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFA;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kFatEntriesPerSector = CompoundFileWriter::kSectorSize / 4;
// One entry fewer than a FAT sector, as the last one links to the next DIFAT sector.
constexpr std::uint32_t kDifatEntriesPerSector = kFatEntriesPerSector - 1;
constexpr std::uint32_t kHeaderDifatEntries = 109;
constexpr std::uint32_t kDirEntrySize = 128;
constexpr std::uint32_t kDirEntriesPerSector = CompoundFileWriter::kSectorSize / kDirEntrySize;
constexpr std::size_t kWriteBuffer = 1 << 20;

using Element = CompoundFileWriter::Element;

using DirEntry = CompoundFileWriter::DirectoryEntry;

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// How the builder sees an element of the writer's own tree.
struct ElementTree {
  using Node = Element;
  static const std::vector<Element>& Children(const Element& e) { return e.children; }
  static const Element& Child(const Element& child) { return child; }
  static bool IsStorage(const Element& e) { return e.kind == CompoundFileWriter::Kind::kStorage; }
  static void Fill(const Element& e, DirEntry& entry) {
    // The entry points into the caller's tree, so that tree must stay alive and unmoved until
    // WriteStreamData has read the stream through it.
    entry.element = &e;
    entry.clsid = e.clsid;
    entry.stateBits = e.stateBits;
    entry.size = e.size;
  }
};

// How the builder sees a node of a storage tree.
struct NodeTree {
  using Node = StorageNode;
  static const std::vector<std::shared_ptr<StorageNode>>& Children(const StorageNode& n) {
    return n.Children();
  }
  static const StorageNode& Child(const std::shared_ptr<StorageNode>& child) { return *child; }
  static bool IsStorage(const StorageNode& n) { return n.IsStorage(); }
  static void Fill(const StorageNode& n, DirEntry& entry) {
    entry.clsid = n.clsid;
    entry.stateBits = n.stateBits;
    entry.size = n.IsStorage() ? 0 : n.StreamSize();
    // The node's address, kept as a plain number, tells which node an entry came from. It keeps
    // nothing alive. The element pointer is not set here, so WriteStreamData cannot serve these
    // entries.
    entry.tag = reinterpret_cast<std::uintptr_t>(&n);
  }
};

// Flattens the tree into directory entries (root first, each storage's elements in order) and
// links every storage's elements as a balanced red-black tree.
template <class Tree>
class DirectoryBuilder {
  using Node = typename Tree::Node;

 public:
  // Builds in out's memory.
  HResult Build(const Node& root, std::vector<DirEntry>& out) {
    // Moving and clearing reuses the capacity of an earlier build. When the build fails, out does
    // not get its entries back.
    entries_ = std::move(out);
    entries_.clear();
    nodes_.clear();
    const std::size_t count = Count(root);
    entries_.reserve(count);
    nodes_.reserve(count);
    DirEntry rootEntry;
    Tree::Fill(root, rootEntry);
    // The root's size field belongs to the mini stream, whose length is not known until PlanLayout
    // has added up the small streams.
    rootEntry.size = 0;
    rootEntry.name = u"Root Entry";
    rootEntry.type = 5;
    entries_.push_back(std::move(rootEntry));
    nodes_.push_back(&root);
    const HResult hr = AddChildren(0);
    if (hr != kStgOk) return hr;
    out = std::move(entries_);
    return kStgOk;
  }

 private:
  static std::size_t Count(const Node& node) {
    std::size_t n = 1;
    for (const auto& child : Tree::Children(node)) n += Count(Tree::Child(child));
    return n;
  }

  // Appends the elements of one storage as a run of consecutive ids, links them, and only then
  // descends into the storages among them. Entry ids and nodes_ run in step, so nodes_[id] is the
  // node behind entries_[id].
  HResult AddChildren(std::uint32_t parent) {
    const Node& node = *nodes_[parent];
    const auto& children = Tree::Children(node);
    if (children.empty()) return kStgOk;
    const std::uint32_t first = static_cast<std::uint32_t>(entries_.size());
    for (const auto& item : children) {
      const Node& child = Tree::Child(item);
      const HResult hr = StorageName::Check(NameOf(child));
      if (hr != kStgOk) return hr;
      DirEntry entry;
      Tree::Fill(child, entry);
      entry.name = WideToUtf16(NameOf(child));
      entry.key = KeyOf(child);
      entry.type = Tree::IsStorage(child) ? 1 : 2;
      if (entry.type == 1) entry.size = 0;
      entries_.push_back(std::move(entry));
      nodes_.push_back(&child);
    }
    const std::uint32_t end = static_cast<std::uint32_t>(entries_.size());
    // Sorting is done on a list of ids, so the entries keep their places and the ids already given
    // out stay valid.
    std::vector<std::uint32_t> order(end - first);
    std::iota(order.begin(), order.end(), first);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
      return StorageName::Compare(entries_[a].key, entries_[b].key) < 0;
    });
    // After sorting, equal keys lie next to each other, so comparing neighbours finds every
    // duplicate name within the storage.
    for (std::size_t i = 1; i < order.size(); ++i) {
      if (StorageName::Compare(entries_[order[i - 1]].key, entries_[order[i]].key) == 0) {
        return kStgFileAlreadyExists;
      }
    }
    // A middle-split tree has every null link on its last two levels: with the nodes of the
    // deepest level red (unless the tree is perfect) every path holds the same number of black
    // nodes and no red node has a red child.
    const std::size_t n = order.size();
    // n + 1 is a power of two for a full tree, as with 1, 3 or 7 elements. Level 0 is then passed
    // as the red level, which no node has since levels start at 1, and all nodes become black.
    // Five elements give height 3: the element at 2 is the top, 1 and 4 are below it, and 0 and 3
    // on level 3 become red.
    const bool perfect = ((n + 1) & n) == 0;
    int height = 0;
    while ((std::size_t{1} << height) <= n) ++height;
    entries_[parent].child = Link(order, 0, n, 1, perfect ? 0 : height);
    // The recursion adds entries behind end, so the loop keeps to this storage's own elements.
    // Running it earlier would break up their run of ids.
    for (std::uint32_t id = first; id < end; ++id) {
      if (entries_[id].type == 1) {
        const HResult hr = AddChildren(id);
        if (hr != kStgOk) return hr;
      }
    }
    return kStgOk;
  }

  static const std::wstring& NameOf(const Element& e) { return e.name; }
  static const std::wstring& NameOf(const StorageNode& n) { return n.Name(); }
  // A node keeps its key from its creation.
  static std::u16string KeyOf(const Element& e) { return StorageName::Key(e.name); }
  static const std::u16string& KeyOf(const StorageNode& n) { return n.Key(); }

  // Makes the middle of order[lo, hi) the top of a subtree and returns its id, or kNoStream for an
  // empty range. The reference to the entry survives the recursion because no entries are added
  // while linking.
  std::uint32_t Link(const std::vector<std::uint32_t>& order, std::size_t lo, std::size_t hi,
                     int level, int redLevel) {
    if (lo >= hi) return kNoStream;
    const std::size_t mid = lo + (hi - lo) / 2;
    DirEntry& entry = entries_[order[mid]];
    // Colour 0 is red and 1 is black.
    entry.color = level == redLevel ? 0 : 1;
    entry.left = Link(order, lo, mid, level + 1, redLevel);
    entry.right = Link(order, mid + 1, hi, level + 1, redLevel);
    return order[mid];
  }

  std::vector<DirEntry> entries_;
  std::vector<const Node*> nodes_;
};

// Where each part of the file goes, in sectors.
struct Layout {
  std::uint32_t fatSectors = 0;
  std::uint32_t difatSectors = 0;
  std::uint32_t dirStart = 0;
  std::uint32_t dirSectors = 0;
  std::uint32_t miniFatStart = 0;
  std::uint32_t miniFatSectors = 0;
  std::uint32_t miniStreamStart = 0;
  std::uint32_t miniStreamSectors = 0;
  std::uint64_t miniSectors = 0;
  std::uint64_t totalSectors = 0;
};

// Fixes the place of each part before a byte is written: FAT, DIFAT, directory, mini FAT, mini
// stream, then the large streams. Write has to put them out in this same order. Also sets start
// and mini on the entries, and the root's size.
HResult PlanLayout(std::vector<DirEntry>& entries, Layout& layout) {
  std::uint64_t miniSectors = 0;
  std::uint64_t bigSectors = 0;
  for (DirEntry& entry : entries) {
    if (entry.type != 2) continue;
    // An empty stream counts as mini too, but takes no mini sectors.
    entry.mini = entry.size < CompoundFileWriter::kMiniStreamCutoff;
    if (entry.mini) {
      miniSectors += CeilDiv(entry.size, CompoundFileWriter::kMiniSectorSize);
    } else {
      bigSectors += CeilDiv(entry.size, CompoundFileWriter::kSectorSize);
    }
  }
  const std::uint64_t miniStreamBytes = miniSectors * CompoundFileWriter::kMiniSectorSize;
  const std::uint64_t miniStreamSectors = CeilDiv(miniStreamBytes, CompoundFileWriter::kSectorSize);
  const std::uint64_t miniFatSectors = CeilDiv(miniSectors, kFatEntriesPerSector);
  const std::uint64_t dirSectors = CeilDiv(entries.size(), kDirEntriesPerSector);
  const std::uint64_t data = dirSectors + miniFatSectors + miniStreamSectors + bigSectors;
  if (data > kMaxRegSect) return kStgDocfileTooLarge;

  // The FAT also has to cover its own sectors and those of the DIFAT, so its size is raised until
  // it fits. With 1024 data sectors the first guess is 1, but the total is then 1025; the next
  // round takes 2, and 2048 entries cover the total of 1026. Each repeat raises fat, so the loop
  // ends.
  std::uint64_t fat = std::max<std::uint64_t>(1, CeilDiv(data, kFatEntriesPerSector));
  std::uint64_t difat = 0;
  for (;;) {
    difat =
        fat > kHeaderDifatEntries ? CeilDiv(fat - kHeaderDifatEntries, kDifatEntriesPerSector) : 0;
    const std::uint64_t total = data + fat + difat;
    if (fat * kFatEntriesPerSector >= total) break;
    fat = CeilDiv(total, kFatEntriesPerSector);
  }
  const std::uint64_t total = data + fat + difat;
  if (total > kMaxRegSect) return kStgDocfileTooLarge;

  layout.fatSectors = static_cast<std::uint32_t>(fat);
  layout.difatSectors = static_cast<std::uint32_t>(difat);
  layout.dirStart = static_cast<std::uint32_t>(fat + difat);
  layout.dirSectors = static_cast<std::uint32_t>(dirSectors);
  layout.miniFatStart = layout.dirStart + layout.dirSectors;
  layout.miniFatSectors = static_cast<std::uint32_t>(miniFatSectors);
  layout.miniStreamStart = layout.miniFatStart + layout.miniFatSectors;
  layout.miniStreamSectors = static_cast<std::uint32_t>(miniStreamSectors);
  layout.miniSectors = miniSectors;
  layout.totalSectors = total;

  // Stream starts, in directory order.
  std::uint32_t nextMini = 0;
  // Large streams follow the mini stream without gaps. Starts are given out in directory order,
  // and the loops in Write go through the entries in the same order; changing one alone would make
  // starts point at other streams' data.
  std::uint32_t nextBig = layout.miniStreamStart + layout.miniStreamSectors;
  for (DirEntry& entry : entries) {
    if (entry.type == 5) {
      // The root entry describes the mini stream as if it were its own data; mini sector numbers
      // count from its beginning.
      entry.start = layout.miniStreamSectors ? layout.miniStreamStart : kEndOfChain;
      entry.size = miniStreamBytes;
    } else if (entry.type == 2) {
      if (entry.size == 0) {
        entry.start = kEndOfChain;
      } else if (entry.mini) {
        entry.start = nextMini;
        nextMini +=
            static_cast<std::uint32_t>(CeilDiv(entry.size, CompoundFileWriter::kMiniSectorSize));
      } else {
        entry.start = nextBig;
        nextBig += static_cast<std::uint32_t>(CeilDiv(entry.size, CompoundFileWriter::kSectorSize));
      }
    }
  }
  return kStgOk;
}

// Links a contiguous run: start 5 and count 3 give 5 to 6, 6 to 7, and 7 the end marker. A count
// of 0 changes nothing. It serves the FAT and the mini FAT alike.
void Chain(std::vector<std::uint32_t>& table, std::uint64_t start, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    table[start + i] = i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(start + i + 1);
  }
}

std::vector<std::uint32_t> BuildFat(const std::vector<DirEntry>& entries, const Layout& layout) {
  // Filling with kFreeSect first marks the entries past the end of the file, which the last FAT
  // sector usually has, as free.
  std::vector<std::uint32_t> fat(std::size_t{layout.fatSectors} * kFatEntriesPerSector, kFreeSect);
  std::fill_n(fat.begin(), layout.fatSectors, kFatSect);
  std::fill_n(fat.begin() + layout.fatSectors, layout.difatSectors, kDifSect);
  Chain(fat, layout.dirStart, layout.dirSectors);
  Chain(fat, layout.miniFatStart, layout.miniFatSectors);
  Chain(fat, layout.miniStreamStart, layout.miniStreamSectors);
  for (const DirEntry& entry : entries) {
    // Mini streams are left out, as their start is a mini sector number; BuildMiniFat links those.
    if (entry.type == 2 && !entry.mini && entry.size > 0) {
      Chain(fat, entry.start, CeilDiv(entry.size, CompoundFileWriter::kSectorSize));
    }
  }
  return fat;
}

std::vector<std::uint32_t> BuildMiniFat(const std::vector<DirEntry>& entries,
                                        const Layout& layout) {
  std::vector<std::uint32_t> miniFat(std::size_t{layout.miniFatSectors} * kFatEntriesPerSector,
                                     kFreeSect);
  for (const DirEntry& entry : entries) {
    if (entry.type == 2 && entry.mini && entry.size > 0) {
      Chain(miniFat, entry.start, CeilDiv(entry.size, CompoundFileWriter::kMiniSectorSize));
    }
  }
  return miniFat;
}

// Collects small writes into large ones.
class BufferedSink {
 public:
  explicit BufferedSink(const CompoundFileWriter::Sink& sink) : sink_(sink) {
    buffer_.reserve(kWriteBuffer);
  }

  HResult Put(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
      // There is room for at least one byte here, since a full buffer is flushed at once; the loop
      // therefore always advances.
      const std::size_t n = std::min(size, kWriteBuffer - buffer_.size());
      buffer_.insert(buffer_.end(), bytes, bytes + n);
      bytes += n;
      size -= n;
      if (buffer_.size() == kWriteBuffer) {
        const HResult hr = Flush();
        if (hr != kStgOk) return hr;
      }
    }
    return kStgOk;
  }

  HResult Zeros(std::uint64_t count) {
    static const std::uint8_t kZeros[4096] = {};
    while (count > 0) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof kZeros));
      const HResult hr = Put(kZeros, n);
      if (hr != kStgOk) return hr;
      count -= n;
    }
    return kStgOk;
  }

  // Must be called once after the last Put: there is no destructor that writes the rest. The
  // buffer is emptied even when the sink fails, so those bytes cannot be sent again.
  HResult Flush() {
    if (buffer_.empty()) return kStgOk;
    const HResult hr = sink_(buffer_.data(), buffer_.size());
    buffer_.clear();
    return hr;
  }

 private:
  const CompoundFileWriter::Sink& sink_;
  std::vector<std::uint8_t> buffer_;
};

HResult PutTable(BufferedSink& out, const std::vector<std::uint32_t>& table, std::size_t first,
                 std::size_t count) {
  std::uint8_t bytes[4];
  for (std::size_t i = first; i < first + count; ++i) {
    Put32(bytes, table[i]);
    const HResult hr = out.Put(bytes, 4);
    if (hr != kStgOk) return hr;
  }
  return kStgOk;
}

HResult WriteHeader(BufferedSink& out, const Layout& layout) {
  CompoundFileWriter::Header fields;
  fields.directorySectors = layout.dirSectors;
  fields.directoryStart = layout.dirStart;
  fields.miniFatStart = layout.miniFatSectors ? layout.miniFatStart : kEndOfChain;
  fields.miniFatSectors = layout.miniFatSectors;
  // The DIFAT sectors come directly after the FAT, so the first one's number equals the count of
  // FAT sectors.
  fields.difatStart = layout.difatSectors ? layout.fatSectors : kEndOfChain;
  fields.difatSectors = layout.difatSectors;
  fields.fatSectors.resize(layout.fatSectors);
  // The FAT lies at the front of the file, which makes its sector numbers 0, 1, 2 and so on.
  std::iota(fields.fatSectors.begin(), fields.fatSectors.end(), 0u);
  std::uint8_t header[CompoundFileWriter::kHeaderSize];
  CompoundFileWriter::EncodeHeader(fields, header);
  const HResult hr = out.Put(header, sizeof header);
  if (hr != kStgOk) return hr;
  // Fills the header up to a whole sector, because sector 0 begins one sector size into the file.
  return out.Zeros(CompoundFileWriter::kSectorSize - sizeof header);
}

HResult WriteDifat(BufferedSink& out, const Layout& layout) {
  // Goes on where the header's 109 entries stop. With 1200 FAT sectors there are two DIFAT
  // sectors, numbered 1200 and 1201: the first lists 109 to 1131 and links to 1201, the second
  // lists 1132 to 1199, is filled up with kFreeSect and ends the chain.
  std::uint32_t nextFat = kHeaderDifatEntries;
  std::uint8_t bytes[4];
  for (std::uint32_t s = 0; s < layout.difatSectors; ++s) {
    for (std::uint32_t i = 0; i < kDifatEntriesPerSector; ++i) {
      Put32(bytes, nextFat < layout.fatSectors ? nextFat++ : kFreeSect);
      const HResult hr = out.Put(bytes, 4);
      if (hr != kStgOk) return hr;
    }
    Put32(bytes, s + 1 < layout.difatSectors ? layout.fatSectors + s + 1 : kEndOfChain);
    const HResult hr = out.Put(bytes, 4);
    if (hr != kStgOk) return hr;
  }
  return kStgOk;
}

}  // namespace

// Offsets left unset stay zero from the memset. The header buffer must hold kHeaderSize bytes.
void CompoundFileWriter::EncodeHeader(const Header& fields, std::uint8_t* header) {
  static constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memset(header, 0, kHeaderSize);
  std::memcpy(header, kSignature, sizeof kSignature);
  Put16(header + 0x18, 0x003E);
  Put16(header + 0x1A, 0x0004);
  Put16(header + 0x1C, 0xFFFE);
  Put16(header + 0x1E, 12);
  Put16(header + 0x20, 6);
  Put32(header + 0x28, fields.directorySectors);
  // The full count is stored even when it exceeds the 109 sectors listed below; the others are
  // found through difatStart.
  Put32(header + 0x2C, static_cast<std::uint32_t>(fields.fatSectors.size()));
  Put32(header + 0x30, fields.directoryStart);
  Put32(header + 0x38, static_cast<std::uint32_t>(kMiniStreamCutoff));
  Put32(header + 0x3C, fields.miniFatStart);
  Put32(header + 0x40, fields.miniFatSectors);
  Put32(header + 0x44, fields.difatStart);
  Put32(header + 0x48, fields.difatSectors);
  for (std::uint32_t i = 0; i < kHeaderDifatEntries; ++i) {
    Put32(header + 0x4C + 4 * i, i < fields.fatSectors.size() ? fields.fatSectors[i] : kFreeSect);
  }
}

void CompoundFileWriter::EncodeEntry(const DirectoryEntry* entry, std::uint8_t* p) {
  std::memset(p, 0, kDirEntrySize);
  // A null entry stands for an unused slot: type 0 and no links. WriteDirectory uses it to fill
  // the last directory sector.
  if (!entry) {
    Put32(p + 0x44, kNoStream);
    Put32(p + 0x48, kNoStream);
    Put32(p + 0x4C, kNoStream);
    return;
  }
  // The name may have at most 31 units, since it shares the 64 bytes before the length field with
  // its terminating zero. That zero comes from the memset but is counted in the length: "Root
  // Entry" has 10 units and stores 22.
  for (std::size_t i = 0; i < entry->name.size(); ++i) Put16(p + 2 * i, entry->name[i]);
  Put16(p + 0x40, static_cast<std::uint16_t>((entry->name.size() + 1) * 2));
  p[0x42] = entry->type;
  p[0x43] = entry->color;
  Put32(p + 0x44, entry->left);
  Put32(p + 0x48, entry->right);
  Put32(p + 0x4C, entry->child);
  // For streams the class id and state bits stay zero, whatever the entry holds.
  if (entry->type != 2) {
    const auto clsid = entry->clsid.ToBytes();
    std::memcpy(p + 0x50, clsid.data(), clsid.size());
    Put32(p + 0x60, entry->stateBits);
  }
  Put32(p + 0x74, entry->start);
  Put64(p + 0x78, entry->size);
}

HResult CompoundFileWriter::BuildDirectory(const StorageNode& root,
                                           std::vector<DirectoryEntry>& out) {
  if (!root.IsStorage()) return kStgInvalidParameter;
  // Sets names, links, colours, sizes and tags; start sectors are not assigned, as that is
  // PlanLayout's work for whole-file writes.
  return DirectoryBuilder<NodeTree>().Build(root, out);
}

namespace {

HResult WriteDirectory(BufferedSink& out, const std::vector<DirEntry>& entries,
                       const Layout& layout) {
  std::uint8_t bytes[kDirEntrySize];
  // Goes by whole sectors: five entries at 32 to a sector still fill 32 slots.
  const std::size_t slots = std::size_t{layout.dirSectors} * kDirEntriesPerSector;
  for (std::size_t i = 0; i < slots; ++i) {
    CompoundFileWriter::EncodeEntry(i < entries.size() ? &entries[i] : nullptr, bytes);
    const HResult hr = out.Put(bytes, sizeof bytes);
    if (hr != kStgOk) return hr;
  }
  return kStgOk;
}

// Copies one stream in pieces and pads it to a multiple of unit, so that the next stream begins on
// the boundary PlanLayout gave it: 100 bytes with a unit of 64 are followed by 28 zeros. An
// element without a read function fails unless it is empty.
HResult WriteStreamData(BufferedSink& out, const DirEntry& entry, std::uint64_t unit,
                        std::vector<std::uint8_t>& chunk) {
  std::uint64_t offset = 0;
  while (offset < entry.size) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), entry.size - offset));
    if (!entry.element->read || !entry.element->read(offset, chunk.data(), n)) return kStgReadFault;
    const HResult hr = out.Put(chunk.data(), n);
    if (hr != kStgOk) return hr;
    offset += n;
  }
  return out.Zeros(CeilDiv(entry.size, unit) * unit - entry.size);
}

}  // namespace

// Plans the directory and layout in full first, so a bad name, a duplicate or an oversized tree is
// reported before the sink gets a byte. After that the parts go out strictly front to back, since
// the sink takes no positions; an error midway leaves it with part of a file.
HResult CompoundFileWriter::Write(const Element& root, const Sink& sink) {
  if (root.kind != Kind::kStorage) return kStgInvalidParameter;
  std::vector<DirEntry> entries;
  HResult hr = DirectoryBuilder<ElementTree>().Build(root, entries);
  if (hr != kStgOk) return hr;
  Layout layout;
  hr = PlanLayout(entries, layout);
  if (hr != kStgOk) return hr;

  const std::vector<std::uint32_t> fat = BuildFat(entries, layout);
  const std::vector<std::uint32_t> miniFat = BuildMiniFat(entries, layout);
  BufferedSink out(sink);
  // As large as the largest stream needs: a new file's empty tree touches no fresh pages.
  std::uint64_t largest = 0;
  for (const DirEntry& entry : entries) {
    if (entry.type == 2) largest = std::max(largest, entry.size);
  }
  // Not empty as soon as one stream has data, which WriteStreamData needs: with an empty chunk its
  // loop would read 0 bytes and never advance.
  std::vector<std::uint8_t> chunk(
      static_cast<std::size_t>(std::min<std::uint64_t>(kWriteBuffer, largest)));
  if ((hr = WriteHeader(out, layout)) != kStgOk) return hr;
  if ((hr = PutTable(out, fat, 0, fat.size())) != kStgOk) return hr;
  if ((hr = WriteDifat(out, layout)) != kStgOk) return hr;
  if ((hr = WriteDirectory(out, entries, layout)) != kStgOk) return hr;
  if ((hr = PutTable(out, miniFat, 0, miniFat.size())) != kStgOk) return hr;
  // Small streams packed one after another make up the mini stream, so this pass must be finished
  // before the large streams start.
  for (const DirEntry& entry : entries) {
    if (entry.type == 2 && entry.mini &&
        (hr = WriteStreamData(out, entry, kMiniSectorSize, chunk)) != kStgOk) {
      return hr;
    }
  }
  const std::uint64_t miniBytes = layout.miniSectors * kMiniSectorSize;
  // Brings the mini stream up to a whole sector: 65 mini sectors are 4160 bytes in two 4096-byte
  // sectors, so 4032 zeros follow.
  if ((hr = out.Zeros(std::uint64_t{layout.miniStreamSectors} * kSectorSize - miniBytes)) != kStgOk)
    return hr;
  for (const DirEntry& entry : entries) {
    if (entry.type == 2 && !entry.mini &&
        (hr = WriteStreamData(out, entry, kSectorSize, chunk)) != kStgOk) {
      return hr;
    }
  }
  // Sends what is left in the buffer; a small file reaches the sink only here.
  return out.Flush();
}

}  // namespace fw
