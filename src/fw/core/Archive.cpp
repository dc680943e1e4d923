// The binary archive: buffering, numbers, texts, counts and object records.
#include "fw/core/Archive.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "fw/core/ArchiveException.h"
#include "fw/core/Serializable.h"
#include "fw/core/Text.h"

namespace fw {
namespace {

// Tags of the object records.
constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
// Indexes from 0x7FFF up do not fit beside the 16-bit tags: this tag announces a 32-bit index, in
// which kBigClassTag marks a class.
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// The highest index the 32-bit forms can carry.
constexpr std::uint32_t kMaxIndex = 0x7FFFFFFEu;

[[noreturn]] void Fail(ArchiveException::Cause cause, const std::wstring& text) {
  throw ArchiveException(cause, text);
}

}  // namespace

// ---- streams ----

std::size_t MemoryArchiveStream::Read(void* buffer, std::size_t size) {
  // readPos_ never passes data_.size(), so the subtraction cannot wrap; at the end count is 0 and
  // the caller sees the end of the data.
  const std::size_t count = std::min(size, data_.size() - readPos_);
  if (count > 0) std::memcpy(buffer, data_.data() + readPos_, count);
  readPos_ += count;
  return count;
}

bool MemoryArchiveStream::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  data_.insert(data_.end(), bytes, bytes + size);
  return true;
}

std::optional<std::uint64_t> MemoryArchiveStream::Remaining() const {
  return data_.size() - readPos_;
}

std::size_t SpanArchiveStream::Read(void* buffer, std::size_t size) {
  const std::size_t count = std::min(size, data_.size() - readPos_);
  if (count > 0) std::memcpy(buffer, data_.data() + readPos_, count);
  readPos_ += count;
  return count;
}

// An archive storing over this stream fails with kGeneric at its first flush of buffered bytes,
// because Flush turns the false into an exception.
bool SpanArchiveStream::Write(const void* /*data*/, std::size_t /*size*/) { return false; }

std::optional<std::uint64_t> SpanArchiveStream::Remaining() const {
  return data_.size() - readPos_;
}

// ---- buffering ----

Archive::Archive(ArchiveStream& stream, Mode mode) : stream_(&stream), mode_(mode) {
  // The stream is asked once, here; FillBuffer then counts the number down by what it reads.
  if (mode_ == Mode::kLoad) streamLeft_ = stream.Remaining();
}

Archive::~Archive() {
  try {
    Close();
  } catch (const ArchiveException&) {
    // Destructors must not throw; callers that care call Close themselves.
  }
}

void Archive::RequireOpen() const {
  if (stream_ == nullptr) Fail(ArchiveException::kGeneric, L"Archive is closed");
}

// Reached when the buffer holds fewer than size bytes or the archive is storing. Each round copies
// what is buffered and refills only an empty buffer: with 10 bytes unread, a request for 5000 can
// copy 10, then 4096, then 894. If the data ends midway, the bytes already copied stay in the
// caller's buffer.
void Archive::ReadBytesSlow(void* buffer, std::size_t size) {
  if (!IsLoading()) {
    Fail(ArchiveException::kWriteOnly, L"Tried to read from an archive opened for storing");
  }
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    FillBuffer(1);
    const std::size_t count = std::min(size, end_ - pos_);
    std::memcpy(out, buffer_.data() + pos_, count);
    pos_ += count;
    out += count;
    size -= count;
  }
}

// Fills the buffer to the brim before flushing it: at pos_ 4000, a write of 200 bytes stores 96,
// flushes 4096 and leaves 104 buffered.
void Archive::WriteBytesSlow(const void* data, std::size_t size) {
  if (!IsStoring()) {
    Fail(ArchiveException::kReadOnly, L"Tried to write into an archive opened for loading");
  }
  const auto* in = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    ReserveBuffer(1);
    const std::size_t count = std::min(size, kBufferSize - pos_);
    std::memcpy(buffer_.data() + pos_, in, count);
    pos_ += count;
    in += count;
    size -= count;
  }
}

// count must not exceed kBufferSize: with a full buffer the loop would ask the stream for zero
// bytes and take the answer 0 for the end of the data.
void Archive::FillBuffer(std::size_t count) {
  RequireOpen();
  if (end_ - pos_ >= count) return;
  // Keep the unread bytes and read behind them.
  const std::size_t unread = end_ - pos_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, unread);
  pos_ = 0;
  end_ = unread;
  while (end_ < count) {
    const std::size_t got = stream_->Read(buffer_.data() + end_, kBufferSize - end_);
    if (got == 0) Fail(ArchiveException::kEndOfFile, L"Unexpected end of archive data");
    end_ += got;
    // Clamped, so a stream that delivers more than it announced leaves 0 here instead of wrapping
    // to a huge remainder.
    if (streamLeft_) *streamLeft_ -= std::min<std::uint64_t>(*streamLeft_, got);
  }
}

void Archive::ReserveBuffer(std::size_t count) {
  RequireOpen();
  if (kBufferSize - pos_ < count) Flush();
}

void Archive::Flush() {
  RequireOpen();
  // While loading, pos_ is the read position, not a count of bytes to write, so a flush must leave
  // it alone.
  if (!IsStoring() || pos_ == 0) return;
  const std::size_t count = pos_;
  // Reset before the write: when the stream refuses the bytes, they are dropped, and the Close in
  // the destructor does not send them a second time.
  pos_ = 0;
  if (!stream_->Write(buffer_.data(), count)) {
    Fail(ArchiveException::kGeneric, L"Could not write archive data");
  }
}

void Archive::Close() {
  if (stream_ == nullptr) return;
  try {
    if (IsStoring()) Flush();
  } catch (...) {
    // The stream is let go even when the flush failed, so a second Close, such as the
    // destructor's, returns at once.
    stream_ = nullptr;
    throw;
  }
  stream_ = nullptr;
  // Buffered bytes go too, so later reads fail like any read of a closed archive.
  pos_ = 0;
  end_ = 0;
}

void Archive::RequireAvailable(std::uint64_t count) const {
  const auto rest = Remaining();
  // An unknown remainder passes; the read that follows then finds the end of the data by itself.
  if (rest && *rest < count) {
    Fail(ArchiveException::kEndOfFile,
         L"Archive data ends before " + std::to_wstring(count) + L" more bytes");
  }
}

// ---- floating point ----

Archive& Archive::operator<<(float value) { return PutLe(std::bit_cast<std::uint32_t>(value)); }
Archive& Archive::operator<<(double value) { return PutLe(std::bit_cast<std::uint64_t>(value)); }

Archive& Archive::operator>>(float& value) {
  value = std::bit_cast<float>(Read<std::uint32_t>());
  return *this;
}

Archive& Archive::operator>>(double& value) {
  value = std::bit_cast<double>(Read<std::uint64_t>());
  return *this;
}

// ---- texts ----

void Archive::WriteString(std::wstring_view text) {
  const std::string bytes = WideToUtf16LeBytes(text);
  // The stored length counts UTF-16 units, so a character outside the 16-bit range counts as two.
  const std::uint64_t n = bytes.size() / 2;
  *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFE};
  // Each width stops short of its escape values: 0xFF leads to 16 bits, 0xFFFF to 32, and 0xFFFE
  // is kept for the UTF-16 marker. A text of 300 units starts FF FE FF, then FF 2C 01, then its
  // 600 bytes.
  if (n < 0xFF) {
    *this << static_cast<std::uint8_t>(n);
  } else if (n < 0xFFFE) {
    *this << std::uint8_t{0xFF} << static_cast<std::uint16_t>(n);
  } else if (n < 0xFFFFFFFFu) {
    *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFF} << static_cast<std::uint32_t>(n);
  } else {
    *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFF} << std::uint32_t{0xFFFFFFFFu} << n;
  }
  WriteBytes(bytes.data(), bytes.size());
}

std::wstring Archive::ReadString() {
  bool unicode = false;
  std::uint64_t length = Read<std::uint8_t>();
  if (length == 0xFF) {
    std::uint16_t word = Read<std::uint16_t>();
    // In the 8-bit form this word is already the 16-bit length. After the marker, the length
    // starts over with one byte, and word is replaced only if that byte is 0xFF again, so the
    // shared code below serves both forms.
    if (word == 0xFFFE) {
      unicode = true;
      length = Read<std::uint8_t>();
      if (length == 0xFF) word = Read<std::uint16_t>();
    }
    if (length == 0xFF) {
      length = word;
      if (word == 0xFFFF) {
        length = Read<std::uint32_t>();
        if (length == 0xFFFFFFFFu) length = Read<std::uint64_t>();
      }
    }
  }
  // Checked before the doubling below, which therefore cannot overflow, and before any memory is
  // taken for the text.
  if (length > kMaxStringChars) {
    Fail(ArchiveException::kGeneric, L"Archive text of " + std::to_wstring(length) +
                                         L" characters is longer than any the model stores");
  }
  if (length == 0) return {};
  const std::uint64_t bytes = unicode ? length * 2 : length;
  // Comes before the resize, so a damaged length cannot make the archive allocate for bytes that a
  // stream of known size does not have.
  RequireAvailable(bytes);
  textBytes_.resize(static_cast<std::size_t>(bytes));
  ReadBytes(textBytes_.data(), textBytes_.size());
  return unicode ? Utf16LeBytesToWide(textBytes_) : Cp1252ToWide(textBytes_);
}

// ---- counts ----

void Archive::WriteCount(std::uint64_t count) {
  // 0xFFFF itself is the escape, so it already takes the longer form. A count of 70000 is stored
  // as FF FF 70 11 01 00.
  if (count < 0xFFFF) {
    *this << static_cast<std::uint16_t>(count);
    return;
  }
  *this << std::uint16_t{0xFFFF};
  if (count < 0xFFFFFFFFu) {
    *this << static_cast<std::uint32_t>(count);
    return;
  }
  *this << std::uint32_t{0xFFFFFFFFu} << count;
}

std::uint64_t Archive::ReadCount(std::uint64_t minBytesEach) {
  std::uint64_t count = Read<std::uint16_t>();
  if (count == 0xFFFF) {
    count = Read<std::uint32_t>();
    if (count == 0xFFFFFFFFu) count = Read<std::uint64_t>();
  }
  if (count > 0 && minBytesEach > 0) {
    const auto rest = Remaining();
    // Dividing avoids the overflow that count * minBytesEach could have. With 4000 bytes left and
    // 8 per item, at most 500 items fit, so a count of 1000 is refused. A minBytesEach of 0 turns
    // the check off.
    if (rest && count > *rest / minBytesEach) {
      Fail(ArchiveException::kEndOfFile,
           L"Archive count " + std::to_wstring(count) + L" exceeds the data that remains");
    }
  }
  return count;
}

// ---- object records ----

std::uint32_t Archive::NextIndex() {
  // The limit keeps the top bit of every index free for kBigClassTag.
  if (nextIndex_ > kMaxIndex) Fail(ArchiveException::kBadIndex, L"Too many objects in one archive");
  return nextIndex_++;
}

std::size_t Archive::StoredIndex::SlotOf(const void* address) const {
  // Fibonacci hashing of the address; the table size is a power of two.
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
  // Needs a table that is not empty: Find returns before this for an empty one, and Add grows it
  // first.
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
  // Probes the following slots, wrapping at the end. The loop ends because Add keeps at least half
  // of the slots empty.
  while (slots_[slot].address != nullptr && slots_[slot].address != address) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::uint32_t Archive::StoredIndex::Find(const void* address) const {
  if (slots_.empty()) return 0;
  // For an address not stored, SlotOf gives an empty slot, whose index is 0; real indexes start at
  // 1, so 0 is unambiguous.
  return slots_[SlotOf(address)].index;
}

void Archive::StoredIndex::Add(const void* address, std::uint32_t index) {
  // At most half full.
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    // The first entry makes 64 slots and the 33rd doubles them to 128. Entries must be placed
    // anew, since their slots depend on the table size.
    slots_.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
    for (const Slot& entry : old) {
      if (entry.address != nullptr) slots_[SlotOf(entry.address)] = entry;
    }
  }
  Slot& slot = slots_[SlotOf(address)];
  if (slot.address == nullptr) ++used_;
  slot = Slot{address, index};
}

void Archive::WriteClass(const RuntimeClass& cls) {
  // Classes are known by the address of their RuntimeClass. The full record is written once; later
  // uses store only the tag, such as 0x8001 for index 1.
  if (const std::uint32_t index = storedIndex_.Find(&cls); index != 0) {
    if (index < kBigObjectTag) {
      *this << static_cast<std::uint16_t>(kClassTag | index);
    } else {
      *this << kBigObjectTag << (kBigClassTag | index);
    }
    return;
  }
  if (cls.schema == RuntimeClass::kNotSerializable) {
    Fail(ArchiveException::kBadClass,
         L"Class " + Utf8ToWide(cls.name) + L" cannot be written into an archive");
  }
  const std::string_view name = cls.name;
  *this << kNewClassTag << cls.schema << static_cast<std::uint16_t>(name.size());
  WriteBytes(name.data(), name.size());
  // The index is taken once the name is written and before the object takes its own, the order in
  // which the reader assigns them.
  storedIndex_.Add(&cls, NextIndex());
}

void Archive::WriteObject(const Serializable* object) {
  if (object == nullptr) {
    *this << kNullTag;
    return;
  }
  // Objects are recognized by address alone, so each must stay alive until the archive is
  // finished; a new object at a freed address would be written as a reference to the old one.
  if (const std::uint32_t index = storedIndex_.Find(object); index != 0) {
    if (index < kBigObjectTag) {
      *this << static_cast<std::uint16_t>(index);
    } else {
      *this << kBigObjectTag << index;
    }
    return;
  }
  WriteClass(*object->GetRuntimeClass());
  // Registered before Serialize, so objects nested inside get higher indexes, as in ReadObject. In
  // a fresh archive the first class is 1, its first object 2, and a second object of that class,
  // if nothing is nested, 3.
  storedIndex_.Add(object, NextIndex());
  // Serialize is a writer here; the object itself does not change.
  const_cast<Serializable*>(object)->Serialize(*this);
}

const RuntimeClass* Archive::ReadNewClass() {
  const auto schema = Read<std::uint16_t>();
  const auto length = Read<std::uint16_t>();
  if (length == 0 || length > kMaxClassNameLength) {
    Fail(ArchiveException::kBadClass,
         L"Archive class name of " + std::to_wstring(length) + L" characters is not valid");
  }
  std::string name(length, '\0');
  ReadBytes(name.data(), name.size());
  for (const char c : name) {
    // Accepts printable ASCII without the space. Bytes above 0x7F fail whether char is signed
    // (negative) or unsigned.
    if (c < 0x21 || c > 0x7E) Fail(ArchiveException::kBadClass, L"Archive class name is not valid");
  }
  const RuntimeClass* cls = FindRuntimeClass(name);
  // A class without a create function cannot be built by ReadObject, so it is refused like an
  // unknown one.
  if (cls == nullptr || cls->create == nullptr) {
    Fail(ArchiveException::kBadClass, L"Unknown class in archive: " + Utf8ToWide(name));
  }
  // A versionable class also reads its older schemas; the others need an exact match.
  const bool readable = cls->versionable ? schema <= cls->schema : schema == cls->schema;
  if (!readable) {
    Fail(ArchiveException::kBadSchema, L"Class " + Utf8ToWide(name) + L" has schema " +
                                           std::to_wstring(schema) + L" in the archive; " +
                                           std::to_wstring(cls->schema) + L" is expected");
  }
  // loaded_ is looked up by index, so its size must equal the next index. The filler entry at 0
  // makes this true from the start.
  if (loaded_.size() != nextIndex_) Fail(ArchiveException::kBadIndex, L"Archive index out of step");
  NextIndex();
  loaded_.push_back(LoadedEntry{cls, false, schema});
  return cls;
}

const RuntimeClass* Archive::ReadClassOrObjectTag(std::uint32_t& objectIndex,
                                                  std::uint16_t& schema) {
  const auto tag = Read<std::uint16_t>();
  // Tested first, because 0xFFFF also has the class bit set and would otherwise pass for a
  // reference to class 0x7FFF.
  if (tag == kNewClassTag) {
    const RuntimeClass* cls = ReadNewClass();
    schema = loaded_.back().schema;
    return cls;
  }
  std::uint32_t wide = 0;
  if (tag == kBigObjectTag) {
    wide = Read<std::uint32_t>();
  } else {
    // Widens the short tag to the 32-bit form by moving the class bit to the top: 0x8003 becomes
    // 0x80000003, while 0x0005 stays 5.
    wide = (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag & 0xFFFFu);
  }
  if ((wide & kBigClassTag) == 0) {
    objectIndex = wide;
    return nullptr;
  }
  const std::uint32_t index = wide & ~kBigClassTag;
  if (index == 0 || index >= loaded_.size() || loaded_[index].isObject) {
    Fail(ArchiveException::kBadIndex,
         L"Archive refers to an unknown class (index " + std::to_wstring(index) + L")");
  }
  schema = loaded_[index].schema;
  return loaded_[index].cls;
}

int Archive::ObjectSchema(const RuntimeClass& cls) const {
  // A base class asking about itself gets the schema of the derived object being read. A class
  // unrelated to that object gets its own.
  if (sharedMemory_ || objectClass_ == nullptr || !objectClass_->IsDerivedFrom(cls)) {
    return cls.schema;
  }
  return objectSchema_;
}

std::unique_ptr<Serializable> Archive::ReadObject(const RuntimeClass& expected) {
  std::uint32_t objectIndex = 0;
  std::uint16_t schema = 0;
  const RuntimeClass* cls = ReadClassOrObjectTag(objectIndex, schema);
  if (cls == nullptr) {
    if (objectIndex == kNullTag) return nullptr;
    // Both cases fail with kBadIndex; the split only tells an index that names no object from a
    // valid back-reference.
    if (objectIndex >= loaded_.size() || !loaded_[objectIndex].isObject) {
      Fail(ArchiveException::kBadIndex,
           L"Archive refers to an unknown object (index " + std::to_wstring(objectIndex) + L")");
    }
    Fail(ArchiveException::kBadIndex,
         L"Archive refers a second time to an object that has an owner");
  }
  if (!cls->IsDerivedFrom(expected)) {
    Fail(ArchiveException::kBadClass, L"Archive holds a " + Utf8ToWide(cls->name) + L" where a " +
                                          Utf8ToWide(expected.name) + L" is expected");
  }
  // Serialize may call ReadObject again, so the limit bounds the recursion that the data can
  // cause.
  if (depth_ >= kMaxObjectDepth) {
    Fail(ArchiveException::kGeneric, L"Archive objects are nested too deeply");
  }
  std::unique_ptr<Serializable> object(cls->create());
  // Index and entry come before Serialize, matching WriteObject; taken afterwards, the numbers of
  // all nested records would shift.
  NextIndex();
  loaded_.push_back(LoadedEntry{cls, true});
  ++depth_;
  // Kept so that, after a nested object is read, ObjectSchema answers for the outer object again.
  const RuntimeClass* outerClass = objectClass_;
  const std::uint16_t outerSchema = objectSchema_;
  objectClass_ = cls;
  objectSchema_ = schema;
  try {
    object->Serialize(*this);
  } catch (...) {
    // Restored on failure too, so a caller that catches the exception finds depth and schema as
    // they were before the call.
    --depth_;
    objectClass_ = outerClass;
    objectSchema_ = outerSchema;
    throw;
  }
  --depth_;
  objectClass_ = outerClass;
  objectSchema_ = outerSchema;
  return object;
}

}  // namespace fw
