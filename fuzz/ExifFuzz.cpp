// Fuzz target of the EXIF reader: the input is an image file's bytes (or a bare EXIF block).
// The position texts are read as the picture's properties read them, then every tag of the GPS
// directory and the main tags a picture uses are read as text, number and rationals, and the
// thumbnail's bytes are walked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shapes/picture/ExifText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::wstring latitude, longitude, altitude, time, direction;
  (void)ReadExifPosition(bytes, latitude, longitude, altitude, time, direction);

  const std::unique_ptr<ExifReader> reader = ExifReader::FromBytes(bytes);
  if (!reader) return 0;
  for (int tag = 0; tag <= 31; ++tag) {
    (void)ReadExifText(*reader, tag, ExifReader::kGpsDirectory);
    std::int64_t value = 0;
    (void)reader->Integer(tag, ExifReader::kGpsDirectory, value);
    (void)reader->Rationals(tag, ExifReader::kGpsDirectory);
  }
  for (const int tag :
       {0x010F, 0x0110, 0x0112, 0x0132, 0x9003, 0xA002, 0xA003, 0x0201, -1, 0x10000}) {
    (void)reader->String(tag, ExifReader::kImageDirectories);
    std::int64_t value = 0;
    (void)reader->Integer(tag, ExifReader::kImageDirectories, value);
    (void)reader->Rationals(tag, ExifReader::kImageDirectories);
  }
  (void)FormatExifCoordinate(*reader, 1, 2);
  const std::span<const std::uint8_t> thumbnail = reader->Thumbnail();
  unsigned sum = 0;
  for (const std::uint8_t b : thumbnail) sum += b;
  return sum == 0x7FFFFFFF ? -1 : 0;
}
