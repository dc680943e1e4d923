// Stream handles.
#include "fw/core/Stream.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "fw/core/CompoundFile.h"
#include "fw/core/MemoryContent.h"
#include "fw/core/StorageNode.h"

namespace fw {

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

// The content as bytes of this stream's own, copied first when it is shared or read in place.
HResult Stream::MakeWritable() {
  if (node_->content && node_->content.use_count() == 1 &&
      dynamic_cast<MemoryContent*>(node_->content.get())) {
    return kStgOk;
  }
  std::vector<std::uint8_t> bytes;
  if (node_->content) {
    const std::uint64_t size = node_->content->Size();
    if (size > std::numeric_limits<std::size_t>::max()) return kStgInsufficientMemory;
    bytes.resize(static_cast<std::size_t>(size));
    if (!node_->content->ReadAt(0, bytes.data(), bytes.size())) return kStgReadFault;
  }
  node_->content = std::make_shared<MemoryContent>(std::move(bytes));
  return kStgOk;
}

HResult Stream::ReadBytes(void* buffer, std::size_t size, std::size_t* read) {
  if (read) *read = 0;
  const HResult hr = Usable(false);
  if (hr != kStgOk) return hr;
  if (!mode_.CanRead()) return kStgAccessDenied;
  const std::uint64_t total = node_->StreamSize();
  if (position_ >= total || size == 0) return kStgOk;
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, total - position_));
  if (!node_->content->ReadAt(position_, buffer, n)) return kStgReadFault;
  position_ += n;
  if (read) *read = n;
  return kStgOk;
}

HResult Stream::WriteBytes(const void* data, std::size_t size) {
  HResult hr = Usable(true);
  if (hr != kStgOk || size == 0) return hr;
  if (position_ > std::numeric_limits<std::size_t>::max() - size) return kStgMediumFull;
  if ((hr = MakeWritable()) != kStgOk) return hr;
  auto& bytes = static_cast<MemoryContent&>(*node_->content).Bytes();
  const std::size_t end = static_cast<std::size_t>(position_) + size;
  try {
    if (bytes.size() < end) bytes.resize(end);
  } catch (const std::bad_alloc&) {
    return kStgInsufficientMemory;
  }
  std::copy_n(static_cast<const std::uint8_t*>(data), size,
              bytes.begin() + static_cast<std::ptrdiff_t>(position_));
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
  if (size == node_->StreamSize()) return kStgOk;
  if (size > std::numeric_limits<std::size_t>::max()) return kStgMediumFull;
  if ((hr = MakeWritable()) != kStgOk) return hr;
  try {
    static_cast<MemoryContent&>(*node_->content).Bytes().resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return kStgInsufficientMemory;
  }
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

std::size_t Stream::Read(void* buffer, std::size_t size) {
  std::size_t read = 0;
  return ReadBytes(buffer, size, &read) == kStgOk ? read : 0;
}

bool Stream::Write(const void* data, std::size_t size) { return WriteBytes(data, size) == kStgOk; }

std::optional<std::uint64_t> Stream::Remaining() const {
  const std::uint64_t size = Size();
  return position_ < size ? size - position_ : 0;
}

}  // namespace fw
