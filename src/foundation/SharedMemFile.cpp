// Memory files for clipboard data.
#include "foundation/SharedMemFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "fw/core/Exception.h"
#include "fw/core/File.h"

namespace {

// Keeps file contents in a memory block that grows as writes pass its end. Reads and writes
// advance one shared position, while Detach and Attach move the whole block and return that
// position to the start. A failed growth surfaces as a disk-full file exception.
[[noreturn]] void ThrowTooLarge() {
  throw fw::FileException(fw::File::kDiskFull, ENOMEM, L"", L"Memory file too large");
}

}  // namespace

std::size_t SharedMemFile::Read(void* buffer, std::size_t size) {
  // A position at or past the end, left by Seek or a shortening SetLength, reads as end of file;
  // the subtraction below then cannot wrap.
  if (position_ >= block_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(size, block_.size() - position_);
  std::memcpy(buffer, block_.data() + position_, count);
  position_ += count;
  return count;
}

void SharedMemFile::Write(const void* data, std::size_t size) {
  if (size == 0) return;
  // Tested by subtraction, since a wrapped sum would give a small end and skip the growth.
  if (position_ > std::numeric_limits<std::size_t>::max() - size) ThrowTooLarge();
  const std::size_t end = static_cast<std::size_t>(position_) + size;
  try {
    if (end > block_.size()) block_.resize(end);
  } catch (const std::bad_alloc&) {
    ThrowTooLarge();
  } catch (const std::length_error&) {
    ThrowTooLarge();
  }
  std::memcpy(block_.data() + position_, data, size);
  position_ = end;
}

void SharedMemFile::Seek(std::uint64_t position) { position_ = position; }

void SharedMemFile::SetLength(std::uint64_t length) {
  try {
    block_.resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    ThrowTooLarge();
  } catch (const std::length_error&) {
    ThrowTooLarge();
  }
}

GlobalBlock SharedMemFile::Detach() {
  GlobalBlock block = std::move(block_);
  block_.clear();
  position_ = 0;
  return block;
}

void SharedMemFile::Attach(GlobalBlock block) {
  block_ = std::move(block);
  position_ = 0;
}
