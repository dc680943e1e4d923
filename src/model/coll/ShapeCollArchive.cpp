// The shape collection's archive records: the members record, the compressed collection record
// and the inflation of a held block.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "model/shape/Shape.h"
#include "model/coll/ShapeColl.h"

namespace {

constexpr int kMembersSchema = 1;
constexpr int kCollectionSchema = 2;
// The smallest raw member bytes: an empty list's count (16 bits) and the last id (32 bits).
constexpr std::uint32_t kMinRawSize = 6;
// Members reserved ahead of reading whatever count the archive claims.
constexpr std::uint64_t kMaxReserve = 65536;

[[noreturn]] void Fail(fw::ArchiveException::Cause cause, const std::wstring& message) {
  KLOG(Log::kErr, "kShapeColl::Serialize", message);
  throw fw::ArchiveException(cause, message);
}

// The refusal of a newer schema is logged like every other fault of the collection record.
void RefuseNewerSchema(int schema, int newest, const wchar_t* record) {
  try {
    fw::RefuseNewerSchema(schema, newest, std::wstring(L"kShapeColl ") + record);
  } catch (const fw::ArchiveException& error) {
    Fail(error.GetCause(), error.ErrorMessage());
  }
}

std::vector<std::uint8_t> AllocateBytes(std::size_t size) {
  try {
    return std::vector<std::uint8_t>(size);
  } catch (const std::bad_alloc&) {
    Fail(fw::ArchiveException::kGeneric,
         L"kShapeColl: no memory for " + std::to_wstring(size) + L" bytes of a compressed block");
  }
}

std::wstring DamagedBlockText(std::uint32_t stored, std::uint32_t raw) {
  return L"kShapeColl: the compressed collection block (" + std::to_wstring(stored) +
         L" bytes) does not inflate to its " + std::to_wstring(raw) + L" member bytes";
}

// Inflates a held block as the archive reads it, so no buffer of the raw size is needed. The
// block must be one zlib stream (header and checksum) of exactly the raw size: reading fails on
// damaged data or data that ends early, and Finish checks the end, the length and the checksum.
class InflatingStream : public fw::ArchiveStream {
 public:
  InflatingStream(std::span<const std::uint8_t> block, std::uint32_t rawSize)
      : rawSize_(rawSize),
        rawLeft_(rawSize),
        storedSize_(static_cast<std::uint32_t>(block.size())) {
    if (inflateInit(&stream_) != Z_OK) {
      Fail(fw::ArchiveException::kGeneric, L"kShapeColl: the inflater cannot be started");
    }
    stream_.next_in = const_cast<Bytef*>(block.data());
    stream_.avail_in = static_cast<uInt>(block.size());
  }
  ~InflatingStream() override { inflateEnd(&stream_); }
  InflatingStream(const InflatingStream&) = delete;
  InflatingStream& operator=(const InflatingStream&) = delete;

  std::size_t Read(void* buffer, std::size_t size) override {
    if (rawLeft_ == 0 || size == 0) return 0;
    const auto want = static_cast<uInt>(std::min<std::uint64_t>(size, rawLeft_));
    stream_.next_out = static_cast<Bytef*>(buffer);
    stream_.avail_out = want;
    const int rc = inflate(&stream_, Z_NO_FLUSH);
    const uInt got = want - stream_.avail_out;
    rawLeft_ -= got;
    // The stream may end (its checksum checked) only with the last raw byte.
    if ((rc != Z_OK && rc != Z_STREAM_END) || got == 0 || (rc == Z_STREAM_END && rawLeft_ != 0)) {
      Damaged();
    }
    ended_ = rc == Z_STREAM_END;
    return got;
  }
  [[nodiscard]] bool Write(const void* /*data*/, std::size_t /*size*/) override { return false; }
  [[nodiscard]] std::optional<std::uint64_t> Remaining() const override { return rawLeft_; }

  // Inflates what the reader left and fails unless the stream ends, checksum and all, after
  // exactly the raw size.
  void Finish() {
    std::array<std::uint8_t, 4096> scratch;
    while (rawLeft_ != 0) static_cast<void>(Read(scratch.data(), scratch.size()));
    if (ended_) return;
    // Inflate stops when the raw bytes are out; the end of the stream and its checksum follow.
    stream_.next_out = scratch.data();
    stream_.avail_out = 1;
    if (inflate(&stream_, Z_FINISH) != Z_STREAM_END || stream_.avail_out != 1) Damaged();
    ended_ = true;
  }
  [[nodiscard]] bool IsDamaged() const { return damaged_; }

 private:
  [[noreturn]] void Damaged() {
    damaged_ = true;
    Fail(fw::ArchiveException::kGeneric, DamagedBlockText(storedSize_, rawSize_));
  }

  z_stream stream_{};
  std::uint32_t rawSize_;
  std::uint32_t rawLeft_;
  std::uint32_t storedSize_;
  bool ended_ = false;
  bool damaged_ = false;
};

}  // namespace

void kShapeColl::SerializeList(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive.WriteCount(members_.size());
    for (const auto& member : members_) archive.WriteObject(member.get());
    archive << lastId_;
  } else {
    ReadList(archive, members_, lastId_);
  }
}

void kShapeColl::ReadList(fw::Archive& archive, Members_t& into, std::uint32_t& lastId) {
  // Each member is at least a 16-bit object tag.
  const std::uint64_t count = archive.ReadCount(2);
  into.reserve(into.size() + static_cast<std::size_t>(std::min(count, kMaxReserve)));
  for (std::uint64_t i = 0; i < count; ++i) {
    auto member = archive.ReadObjectAs<kShape>();
    if (!member) Fail(fw::ArchiveException::kBadIndex, L"kShapeColl: a member of the list is null");
    into.push_back(std::move(member));
  }
  archive >> lastId;
}

void kShapeColl::SerializeMembers(fw::Archive& archive) {
  if (archive.IsStoring()) {
    EnsureInflated();
    SerializeByte(archive, kMembersSchema);
    SerializeList(archive);
    return;
  }
  RefuseNewerSchema(SerializeByte(archive, kMembersSchema), kMembersSchema, L"members");
  ReleaseBlock();
  DeleteAll();
  ReadList(archive, members_, lastId_);
}

std::unique_ptr<GlobalBlock> kShapeColl::StoreToMemory() {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    SerializeMembers(archive);
    archive.Close();
  }
  return std::make_unique<GlobalBlock>(stream.TakeData());
}

void kShapeColl::LoadFromMemory(const GlobalBlock* block) {
  if (block == nullptr) return;
  fw::SpanArchiveStream stream(*block);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetSharedMemory(true);
  SerializeMembers(archive);
}

void kShapeColl::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    StoreCompressed(archive);
  } else {
    LoadCompressed(archive);
  }
}

void kShapeColl::StoreCompressed(fw::Archive& archive) {
  SerializeByte(archive, kCollectionSchema);
  if (block_ && storedSize_ != 0) {
    archive << rawSize_ << storedSize_;
    archive.WriteBytes(block_->data(), storedSize_);
    return;
  }
  fw::MemoryArchiveStream rawStream;
  try {
    fw::Archive raw(rawStream, fw::Archive::Mode::kStore);
    raw.SetDocument(archive.GetDocument());
    SerializeList(raw);
    raw.Close();
  } catch (const std::bad_alloc&) {
    // Never an empty record in place of members that could not be serialised.
    Fail(fw::ArchiveException::kGeneric, L"kShapeColl: no memory to serialise the members");
  }
  const std::vector<std::uint8_t>& rawBytes = rawStream.Data();
  if (rawBytes.size() > kMaxBlockSize) {
    Fail(fw::ArchiveException::kGeneric, L"kShapeColl: the members take " +
                                             std::to_wstring(rawBytes.size()) +
                                             L" bytes, more than a collection record holds");
  }
  const auto rawSize = static_cast<std::uint32_t>(rawBytes.size());
  std::vector<std::uint8_t> packed;
  uLongf packedSize = rawSize / 100 + rawSize + 12;
  try {
    packed.resize(packedSize);
  } catch (const std::bad_alloc&) {
    packedSize = 0;  // stored inline below
  }
  if (packedSize != 0 &&
      compress(packed.data(), &packedSize, rawBytes.data(), rawBytes.size()) == Z_OK &&
      packedSize < rawSize) {
    archive << rawSize << static_cast<std::uint32_t>(packedSize);
    archive.WriteBytes(packed.data(), packedSize);
    return;
  }
  archive << rawSize << rawSize;
  SerializeList(archive);
}

void kShapeColl::LoadCompressed(fw::Archive& archive) {
  const int schema = SerializeByte(archive, kCollectionSchema);
  ReleaseBlock();
  DeleteAll();
  RefuseNewerSchema(schema, kCollectionSchema, L"collection");
  if (schema < kCollectionSchema) {
    SerializeList(archive);
    return;
  }
  const auto raw = archive.Read<std::uint32_t>();
  const auto stored = archive.Read<std::uint32_t>();
  if (stored == 0) return;
  if (stored == raw) {
    SerializeList(archive);
    return;
  }
  if (stored > kMaxBlockSize || raw > kMaxBlockSize || raw < kMinRawSize) {
    Fail(fw::ArchiveException::kGeneric, L"kShapeColl: implausible compressed block sizes (raw " +
                                             std::to_wstring(raw) + L", stored " +
                                             std::to_wstring(stored) + L")");
  }
  archive.RequireAvailable(stored);
  auto block = std::make_unique<std::vector<std::uint8_t>>(AllocateBytes(stored));
  archive.ReadBytes(block->data(), stored);
  // One inflate checks the block and reads its members; they stay aside, with the block for a
  // save, until EnsureInflated. Members that cannot be read leave the block alone, checked.
  auto staged = std::make_unique<Members_t>();
  std::uint32_t stagedLastId = 0;
  {
    InflatingStream inflating(*block, raw);
    try {
      fw::Archive members(inflating, fw::Archive::Mode::kLoad);
      ReadList(members, *staged, stagedLastId);
    } catch (const fw::ArchiveException&) {
      if (inflating.IsDamaged()) throw;
      staged.reset();
    } catch (const std::bad_alloc&) {
      staged.reset();
    }
    inflating.Finish();
  }
  block_ = std::move(block);
  storedSize_ = stored;
  rawSize_ = raw;
  staged_ = std::move(staged);
  stagedLastId_ = stagedLastId;
}

void kShapeColl::ReadHeldBlock(Members_t& into, std::uint32_t& lastId) const {
  if (!block_ || storedSize_ == 0 || rawSize_ == 0) return;
  InflatingStream stream(*block_, rawSize_);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  ReadList(archive, into, lastId);
}

std::uint32_t kShapeColl::HeldLastId() const {
  if (!block_ || storedSize_ == 0 || rawSize_ < kMinRawSize) return lastId_;
  if (staged_) return stagedLastId_;
  try {
    InflatingStream stream(*block_, rawSize_);
    std::array<std::uint8_t, 4096> chunk;
    std::array<std::uint8_t, 4> tail{};
    std::size_t got = 0;
    while ((got = stream.Read(chunk.data(), chunk.size())) != 0) {
      // The last four raw bytes, whichever chunks they fall in.
      for (std::size_t i = got >= 4 ? got - 4 : 0; i < got; ++i) {
        std::rotate(tail.begin(), tail.begin() + 1, tail.end());
        tail[3] = chunk[i];
      }
    }
    return static_cast<std::uint32_t>(tail[0]) | (static_cast<std::uint32_t>(tail[1]) << 8) |
           (static_cast<std::uint32_t>(tail[2]) << 16) |
           (static_cast<std::uint32_t>(tail[3]) << 24);
  } catch (const fw::ArchiveException&) {
    return lastId_;  // logged where it failed
  }
}

void kShapeColl::EnsureInflated() {
  if (!block_ || storedSize_ == 0 || rawSize_ == 0) return;
  Members_t loaded;
  std::uint32_t lastId = 0;
  if (staged_) {
    loaded.swap(*staged_);
    lastId = stagedLastId_;
  } else {
    ReadHeldBlock(loaded, lastId);
  }
  if (members_.empty()) {
    members_.swap(loaded);
  } else {
    members_.reserve(members_.size() + loaded.size());
    for (auto& member : loaded) members_.push_back(std::move(member));
  }
  lastId_ = lastId;
  ReleaseBlock();
}

void kShapeColl::ReleaseBlock() {
  block_.reset();
  staged_.reset();
  stagedLastId_ = 0;
  storedSize_ = 0;
  rawSize_ = 0;
}
