// A source of image file bytes for the imaging kit: a whole file read into memory, or a block
// of the caller's that must outlive the source. Keeps what the kit learned on its last read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ImageKitSource {
 public:
  // Resolution as a decoder found it: unit 0 none, 1 per inch, 2 per centimetre.
  struct Resolution {
    double x = 0.0;
    double y = 0.0;
    unsigned unit = 0;
  };

  // Largest file taken as a source.
  static constexpr std::uint64_t kMaxFileBytes = 1ull << 30;

  ImageKitSource() = default;
  // A source over the caller's block.
  ImageKitSource(const void* data, std::size_t size);

  // Reads the whole file: 0, 2 when it cannot be opened, 3 on a read error or a short read,
  // 1 when it is larger than kMaxFileBytes.
  [[nodiscard]] unsigned OpenFile(const std::wstring& path);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  bool IsOpen() const { return open_; }

  void RememberResolution(const Resolution& resolution) {
    resolution_ = resolution;
    hasResolution_ = true;
  }
  bool HasResolution() const { return hasResolution_; }
  const Resolution& GetResolution() const { return resolution_; }

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> bytes_;
  bool open_ = false;
  Resolution resolution_;
  bool hasResolution_ = false;
};
