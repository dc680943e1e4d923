// Stream handles.
#include "fw/core/Stream.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "fw/core/CompoundFile.h"
#include "fw/core/StorageNode.h"

namespace fw {

// Reads and writes one storage node's content at a position that belongs to this handle, while the
// node and its file are shared. Public operations that return a result pass through Usable, which
// refuses a removed node and a write the mode does not allow. Changes then run in a fixed order:
// MakeWritable, the change to node_->content, and MarkChanged on the file. The constructor sets
// the node's open flag and the destructor clears it.
Stream::Stream(std::shared_ptr<CompoundFile> file, std::shared_ptr<StorageNode> node,
               const StorageMode& mode)
    : file_(std::move(file)), node_(std::move(node)), mode_(mode) {
  node_->open = true;
}

Stream::~Stream() { node_->open = false; }

HResult Stream::Usable(bool write) const {
  if (node_->removed) return kStgReverted;
  if (write && !mode_.CanWrite()) return kStgAccessDenied;
  return kStgOk;
}

// The content as bytes of this stream's own, ready for a write reaching end.
HResult Stream::MakeWritable(std::uint64_t end) { return file_->WritableContent(*node_, end); }

HResult Stream::ReadBytes(void* buffer, std::size_t size, std::size_t* read) {
  if (read) *read = 0;
  const HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  if (!mode_.CanRead()) return kStgAccessDenied;
  const std::uint64_t total = node_->StreamSize();
  if (position_ >= total || size == 0) return kStgOk;
  // The minimum is taken in 64 bits before narrowing, so it fits size_t: at position 950 of 1000
  // bytes, a request for 100 reads 50.
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, total - position_));
  if (!node_->content->ReadAt(position_, buffer, n)) return kStgReadFault;
  position_ += n;
  if (read) *read = n;
  return kStgOk;
}

HResult Stream::WriteBytes(const void* data, std::size_t size) {
  HResult hr = Usable(true);
  if (hr != kStgOk || size == 0) return hr;
  // Tested before the addition, because the unsigned sum would wrap round to a small end.
  if (position_ > std::numeric_limits<std::uint64_t>::max() - size) return kStgMediumFull;
  const std::uint64_t end = position_ + size;
  if ((hr = MakeWritable(end)) != kStgOk) return hr;
  if ((hr = node_->content->WriteAt(position_, data, size)) != kStgOk) return hr;
  // The position moves only after the write succeeded, so a failed write leaves it where it was.
  position_ = end;
  file_->MarkChanged();
  return kStgOk;
}

HResult Stream::Seek(std::int64_t move, Origin origin, std::uint64_t* position) {
  const HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  std::int64_t base = 0;
  switch (origin) {
    case Origin::kBegin:
      base = 0;
      break;
    case Origin::kCurrent:
      base = static_cast<std::int64_t>(position_);
      break;
    case Origin::kEnd:
      base = static_cast<std::int64_t>(node_->StreamSize());
      break;
    default:
      return kStgInvalidFunction;
  }
  // The upper bound is tested by subtraction because a signed overflow is undefined. From base 10
  // a move of -11 is refused, while a target past the stream's end is accepted.
  if ((move < 0 && base + move < 0) ||
      (move > 0 && base > std::numeric_limits<std::int64_t>::max() - move)) {
    return kStgInvalidFunction;
  }
  position_ = static_cast<std::uint64_t>(base + move);
  if (position) *position = position_;
  return kStgOk;
}

HResult Stream::SetSize(std::uint64_t size) {
  HResult hr = Usable(true);
  if (hr != kStgOk) return hr;
  // An unchanged size returns before MakeWritable and MarkChanged. SetSize leaves position_ alone,
  // so after a shrink it can lie past the end, where reads give 0 bytes.
  if (size == node_->StreamSize()) return kStgOk;
  if ((hr = MakeWritable(size)) != kStgOk) return hr;
  if ((hr = node_->content->Resize(size)) != kStgOk) return hr;
  file_->MarkChanged();
  return kStgOk;
}

HResult Stream::Stat(StorageStat& out) const {
  const HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  out = StorageStat();
  out.name = node_->Name();
  out.type = ElementType::kStream;
  out.size = node_->StreamSize();
  out.mode = mode_.Flags();
  return kStgOk;
}

std::uint64_t Stream::Size() const { return node_->removed ? 0 : node_->StreamSize(); }

std::wstring Stream::Name() const { return node_->Name(); }

// A failure and the end of the stream both give 0 here; ReadBytes tells them apart.
std::size_t Stream::Read(void* buffer, std::size_t size) {
  std::size_t read = 0;
  return ReadBytes(buffer, size, &read) == kStgOk ? read : 0;
}

bool Stream::Write(const void* data, std::size_t size) { return WriteBytes(data, size) == kStgOk; }

std::optional<std::uint64_t> Stream::Remaining() const {
  const std::uint64_t size = Size();
  // The comparison keeps the unsigned difference from wrapping when the position is past the end.
  return position_ < size ? size - position_ : 0;
}

}  // namespace fw
