// Extraction of one zip item: block reads, decryption, raw inflate and the CRC-32 check.
#include "foundation/ZipItemStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/ZipDirectoryEntry.h"
#include "foundation/ZipLocalHeader.h"
#include "foundation/ZipResult.h"
#include "foundation/ZipSource.h"

// Delivers one item's content over any number of Read calls, after a Begin that succeeded. Begin
// fixes the item's byte range in the source and resets the counters, the CRC and the decoder. Read
// then loops: when the input window in zip_ is empty it is refilled, and decrypted if needed,
// otherwise its bytes are copied or inflated into the caller's buffer. Plain stored items bypass
// that window. The size and CRC are judged once the output is used up or the deflate stream ends.
ZipItemStream::ZipItemStream() = default;

ZipItemStream::~ZipItemStream() {
  // inflateEnd is due only if inflateInit2 has succeeded at some time, which is what the flag
  // records.
  if (inflateReady_) inflateEnd(&zip_);
}

std::uint32_t ZipItemStream::Begin(const ZipSource& source, const ZipDirectoryEntry& entry,
                                   std::uint64_t prefix, std::string_view password) {
  ZipLocalHeader local;
  if (const std::uint32_t code = local.Read(source, entry, prefix)) return code;
  if (local.dataStart + entry.compressedSize > source.Size()) return kZipReadFailed;

  source_ = &source;
  position_ = local.dataStart;
  remainingIn_ = entry.compressedSize;
  remainingOut_ = entry.uncompressedSize;
  crc_ = 0;
  expectedCrc_ = entry.crc;
  streamEnded_ = false;
  decrypter_.reset();
  headerLeft_ = 0;
  if (entry.flags & ZipDirectoryEntry::kEncrypted) {
    // The compressed size includes the encryption header. This check also means the first refill
    // always holds the whole header.
    if (remainingIn_ < ZipDecrypter::kHeaderSize) return kZipReadFailed;
    decrypter_.emplace(password);
    headerLeft_ = ZipDecrypter::kHeaderSize;
    // The last header byte repeats a byte known beforehand: the top byte of the CRC, or the high
    // byte of the DOS time when a data descriptor is used. A CRC of 0xCBF43926 gives 0xCB, and a
    // time word of 0x6BC0 gives 0x6B.
    checkByte_ = static_cast<std::uint8_t>((entry.flags & ZipDirectoryEntry::kDataDescriptor)
                                               ? entry.dosDateTime >> 8
                                               : entry.crc >> 24);
  }

  if (!input_) input_ = std::make_unique<std::uint8_t[]>(kInputSize);
  zip_.next_in = input_.get();
  zip_.avail_in = 0;
  deflated_ = entry.method == ZipDirectoryEntry::kDeflated;
  if (deflated_) {
    // Negative window bits select raw deflate data without a zlib header. Later items reset the
    // existing decoder and keep its memory.
    const int rc = inflateReady_ ? inflateReset(&zip_) : inflateInit2(&zip_, -MAX_WBITS);
    inflateReady_ = inflateReady_ || rc == Z_OK;
    if (rc != Z_OK) return kZipReadFailed;
  }
  return kZipOk;
}

ZipItemStream::ReadResult ZipItemStream::Read(void* buffer, std::size_t size) {
  ReadResult result;
  auto* out = static_cast<std::uint8_t*>(buffer);
  // Capping at remainingOut_ keeps output within the declared size. A null buffer gives no room:
  // nothing is delivered, and an item with bytes remaining is reported as neither complete nor
  // failed.
  std::size_t room =
      out ? static_cast<std::size_t>(std::min<std::uint64_t>(size, remainingOut_)) : 0;
  while (room > 0 && !streamEnded_) {
    std::size_t produced = 0;
    std::uint32_t code = kZipOk;
    // Each turn does one step. A refill produces nothing, so the bookkeeping below then adds zero
    // and the CRC stays unchanged.
    if (zip_.avail_in == 0 && !deflated_ && !decrypter_) {
      code = ReadStoredDirect(out, room, produced);
    } else if (zip_.avail_in == 0) {
      code = Refill();
      if (code == kZipOk && headerLeft_ > 0) code = SkipEncryptionHeader();
    } else {
      code = Decode(out, room, produced);
    }
    if (code != kZipOk) {
      result.failure = code;
      return result;
    }
    crc_ = crc32(crc_, out, static_cast<uInt>(produced));
    out += produced;
    room -= produced;
    remainingOut_ -= produced;
    result.delivered += produced;
  }
  // An empty item has nothing remaining from the start, so it skips the loop and completes on its
  // first Read.
  if (streamEnded_ || remainingOut_ == 0) {
    result.failure = CheckComplete();
    result.complete = result.failure == kZipOk;
  }
  return result;
}

std::uint32_t ZipItemStream::Refill() {
  if (remainingIn_ == 0) return kZipReadFailed;  // the data ended before the item did
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remainingIn_, kInputSize));
  if (!source_->ReadFully(position_, input_.get(), n)) return kZipReadFailed;
  position_ += n;
  remainingIn_ -= n;
  // The encryption header is decrypted with the data, because its bytes must stir the keys before
  // the first data byte.
  if (decrypter_) decrypter_->Decrypt(input_.get(), n);
  zip_.next_in = input_.get();
  zip_.avail_in = static_cast<uInt>(n);
  return kZipOk;
}

std::uint32_t ZipItemStream::SkipEncryptionHeader() {
  const std::size_t skip = std::min<std::size_t>(headerLeft_, zip_.avail_in);
  headerLeft_ -= skip;
  zip_.next_in += skip;
  zip_.avail_in -= static_cast<uInt>(skip);
  // next_in has just moved past the header, so the byte before it is the header's last one,
  // already decrypted.
  if (headerLeft_ == 0 && zip_.next_in[-1] != checkByte_) return kZipBadPassword;
  return kZipOk;
}

std::uint32_t ZipItemStream::ReadStoredDirect(std::uint8_t* out, std::size_t room,
                                              std::size_t& produced) {
  if (remainingIn_ == 0) return kZipReadFailed;
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(remainingIn_, room));
  if (!source_->ReadFully(position_, out, n)) return kZipReadFailed;
  position_ += n;
  remainingIn_ -= n;
  produced = n;
  return kZipOk;
}

std::uint32_t ZipItemStream::Decode(std::uint8_t* out, std::size_t room, std::size_t& produced) {
  if (!deflated_) {
    produced = std::min<std::size_t>(room, zip_.avail_in);
    std::memcpy(out, zip_.next_in, produced);
    zip_.next_in += produced;
    zip_.avail_in -= static_cast<uInt>(produced);
    return kZipOk;
  }
  zip_.next_out = out;
  // avail_out is narrower than size_t on 64-bit builds. Room beyond the cap is served by further
  // turns of the loop in Read.
  zip_.avail_out = static_cast<uInt>(std::min<std::size_t>(room, UINT_MAX));
  const uInt inBefore = zip_.avail_in;
  const int rc = inflate(&zip_, Z_SYNC_FLUSH);
  produced = static_cast<std::size_t>(zip_.next_out - out);
  if (rc == Z_STREAM_END) {
    // Stops the loop in Read even if room is left. An item that ends short of its declared size
    // then fails in CheckComplete.
    streamEnded_ = true;
    return kZipOk;
  }
  // No progress with input and room at hand cannot end: count it as damaged data.
  if ((rc != Z_OK && rc != Z_BUF_ERROR) || (produced == 0 && zip_.avail_in == inBefore)) {
    return kZipReadFailed;
  }
  return kZipOk;
}

std::uint32_t ZipItemStream::CheckComplete() const {
  return crc_ == expectedCrc_ && remainingOut_ == 0 ? kZipOk : kZipDataMismatch;
}
