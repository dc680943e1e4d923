// The picture shape's archive record: schema, the wrapper, type, bytes, settings and key.
#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "shapes/picture/Image.h"

namespace {

constexpr wchar_t kRecord[] = L"kImage";
// Bytes read at a time when the archive cannot say how many it holds.
constexpr std::size_t kReadChunk = 1u << 20;

void SkipBytes(fw::Archive& archive, std::uint64_t count) {
  std::uint8_t scratch[4096];
  while (count > 0) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof scratch));
    archive.ReadBytes(scratch, n);
    count -= n;
  }
}

// The count bytes of the record. The count must fit what the archive holds before anything is
// allocated; an archive that cannot say grows the block only as bytes arrive. Without memory
// for them the bytes are read and dropped (empty result).
GlobalBlock ReadPictureBytes(fw::Archive& archive, std::uint32_t count) {
  archive.RequireAvailable(count);
  GlobalBlock block;
  std::size_t done = 0;
  try {
    const std::size_t step = archive.Remaining() ? count : kReadChunk;
    while (done < count) {
      const std::size_t n = std::min<std::size_t>(step, count - done);
      block.resize(done + n);
      archive.ReadBytes(block.data() + done, n);
      done += n;
    }
  } catch (const std::bad_alloc&) {
    block = GlobalBlock{};
    SkipBytes(archive, count - done);
  }
  return block;
}

}  // namespace

void kImage::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, kRecord);
  if (archive.IsLoading()) fw::RefuseOlderSchema(schema, kOldestSchema, kRecord);
  kCfWrap::Serialize(archive);

  if (archive.IsStoring()) {
    const bool inlineBytes =
        HasBytes() && (storageKey_.empty() || archive.GetDocument() == nullptr);
    const std::uint64_t size = inlineBytes ? memFile_.GetLength() : 0;
    if (size > std::numeric_limits<std::uint32_t>::max()) {
      throw fw::ArchiveException(fw::ArchiveException::kGeneric,
                                 L"kImage: picture bytes too large for the record");
    }
    archive << static_cast<std::uint16_t>(imageType_ & 0xFFFF);
    archive << static_cast<std::uint32_t>(size);
    if (size > 0) archive.WriteBytes(memFile_.Data().data(), static_cast<std::size_t>(size));
    archive << brightness_ << contrast_ << midtones_ << visibility_;
    archive.WriteString(storageKey_);
    return;
  }

  Reset();
  if (schema <= 4) (void)archive.ReadString();
  imageType_ = archive.Read<std::uint16_t>();
  const auto count = archive.Read<std::uint32_t>();
  if (count > 0) memFile_.Attach(ReadPictureBytes(archive, count));
  if (schema >= 4) archive >> brightness_ >> contrast_ >> midtones_;
  if (schema >= 6) archive >> visibility_;
  if (schema >= 5) storageKey_ = archive.ReadString();
}
