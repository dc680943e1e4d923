// Position texts read from a photo's EXIF GPS tags, through libexif.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A parsed EXIF block of an image file's bytes.
class ExifReader {
 public:
  // Directory selector of the GPS tags.
  static constexpr int kGpsDirectory = 16;

  // Null when the bytes hold no EXIF block.
  [[nodiscard]] static std::unique_ptr<ExifReader> FromBytes(std::span<const std::uint8_t> bytes);
  [[nodiscard]] static std::unique_ptr<ExifReader> FromFile(const std::wstring& path);
  ~ExifReader();
  ExifReader(const ExifReader&) = delete;
  ExifReader& operator=(const ExifReader&) = delete;

  // The tag's value as the reader writes it, bounded by the tag's size; empty when missing.
  [[nodiscard]] std::string String(int tag, int directory) const;
  // The tag as an integer; false when missing.
  [[nodiscard]] bool Integer(int tag, int directory, std::int64_t& value) const;
  // The embedded thumbnail's bytes; empty without one.
  [[nodiscard]] std::span<const std::uint8_t> Thumbnail() const;

 private:
  struct Data;
  explicit ExifReader(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

// The tag's text; empty when missing.
[[nodiscard]] std::wstring ReadExifText(const ExifReader& reader, int tag, int directory);
// "N 47° 36.250" from a reference tag and a tag of three rationals; empty without a reference.
[[nodiscard]] std::wstring FormatExifCoordinate(const ExifReader& reader, int referenceTag,
                                                int valueTag);
// Latitude, longitude, altitude, time and direction of the bytes; 0, or the image object's
// code when the bytes cannot be read.
[[nodiscard]] unsigned ReadExifPosition(std::span<const std::uint8_t> bytes, std::wstring& latitude,
                                        std::wstring& longitude, std::wstring& altitude,
                                        std::wstring& time, std::wstring& direction);
