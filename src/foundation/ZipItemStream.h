// The data of the one zip item being extracted: read in blocks, decrypted, copied or inflated
// straight into the caller's buffer, never past the item's declared size, CRC-32 kept running.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/ZipDecrypter.h"

struct ZipDirectoryEntry;
class ZipSource;

class ZipItemStream {
 public:
  // Largest block read from the archive at once.
  static constexpr std::size_t kInputSize = 16384;

  struct ReadResult {
    std::size_t delivered = 0;
    // The item's data is complete (and matched its CRC-32 and size).
    bool complete = false;
    // A failure code, or kZipOk.
    std::uint32_t failure = 0;
  };

  ZipItemStream();
  ~ZipItemStream();
  ZipItemStream(const ZipItemStream&) = delete;
  ZipItemStream& operator=(const ZipItemStream&) = delete;

  // Checks the item's local header and prepares reading its data. kZipOk, kZipBadLocalHeader,
  // kZipTooLarge, or kZipReadFailed (data outside the file, no decoder).
  [[nodiscard]] std::uint32_t Begin(const ZipSource& source, const ZipDirectoryEntry& entry,
                                    std::uint64_t prefix, std::string_view password);
  // Fills the buffer with the next bytes of the item.
  [[nodiscard]] ReadResult Read(void* buffer, std::size_t size);

 private:
  [[nodiscard]] std::uint32_t Refill();
  [[nodiscard]] std::uint32_t SkipEncryptionHeader();
  [[nodiscard]] std::uint32_t ReadStoredDirect(std::uint8_t* out, std::size_t room,
                                               std::size_t& produced);
  [[nodiscard]] std::uint32_t Decode(std::uint8_t* out, std::size_t room, std::size_t& produced);
  [[nodiscard]] std::uint32_t CheckComplete() const;

  const ZipSource* source_ = nullptr;
  std::unique_ptr<std::uint8_t[]> input_;
  z_stream zip_{};
  bool inflateReady_ = false;
  bool deflated_ = false;
  bool streamEnded_ = false;
  std::uint64_t position_ = 0;     // next compressed byte in the file
  std::uint64_t remainingIn_ = 0;  // compressed bytes not yet read
  std::uint64_t remainingOut_ = 0;
  std::uint32_t crc_ = 0;
  std::uint32_t expectedCrc_ = 0;
  std::optional<ZipDecrypter> decrypter_;
  std::size_t headerLeft_ = 0;
  std::uint8_t checkByte_ = 0;
};
