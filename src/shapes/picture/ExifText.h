// Position texts read from a photo's EXIF GPS tags, through libexif.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A parsed EXIF block of an image file's bytes.
class ExifReader {
 public:
  // Directory selector of the GPS tags.
  static constexpr int kGpsDirectory = 16;
  // Any other selector: the image's own directories (main, EXIF, interoperability).
  static constexpr int kImageDirectories = 0;

  struct Rational {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 0;
  };

  // Null when the bytes hold no EXIF block.
  [[nodiscard]] static std::unique_ptr<ExifReader> FromBytes(std::span<const std::uint8_t> bytes);
  [[nodiscard]] static std::unique_ptr<ExifReader> FromFile(const std::wstring& path);
  ~ExifReader();
  ExifReader(const ExifReader&) = delete;
  ExifReader& operator=(const ExifReader&) = delete;

  // The tag's value as the reader writes it, bounded by the tag's size; empty when missing.
  [[nodiscard]] std::string String(int tag, int directory) const;
  // The tag as an integer; false when missing or not of an integer format.
  [[nodiscard]] bool Integer(int tag, int directory, std::int64_t& value) const;
  // The tag's unsigned rationals as stored; empty when missing or of another format.
  [[nodiscard]] std::vector<Rational> Rationals(int tag, int directory) const;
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
// Latitude, longitude, altitude, time and direction of the bytes; every text empty without
// EXIF GPS tags. 0, or 5 for empty bytes.
[[nodiscard]] unsigned ReadExifPosition(std::span<const std::uint8_t> bytes, std::wstring& latitude,
                                        std::wstring& longitude, std::wstring& altitude,
                                        std::wstring& time, std::wstring& direction);
