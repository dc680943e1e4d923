#include "shapes/picture/ExifText.h"
#include "shapes/picture/Pending.h"

struct ExifReader::Data {};
ExifReader::ExifReader(std::unique_ptr<Data> data) : data_(std::move(data)) {}
ExifReader::~ExifReader() = default;
std::unique_ptr<ExifReader> ExifReader::FromBytes(std::span<const std::uint8_t>) {
  PendingPicture("x");
}
std::unique_ptr<ExifReader> ExifReader::FromFile(const std::wstring&) { PendingPicture("x"); }
std::string ExifReader::String(int, int) const { PendingPicture("x"); }
bool ExifReader::Integer(int, int, std::int64_t&) const { PendingPicture("x"); }
std::span<const std::uint8_t> ExifReader::Thumbnail() const { PendingPicture("x"); }
std::wstring ReadExifText(const ExifReader&, int, int) { PendingPicture("x"); }
std::wstring FormatExifCoordinate(const ExifReader&, int, int) { PendingPicture("x"); }
unsigned ReadExifPosition(std::span<const std::uint8_t>, std::wstring&, std::wstring&,
                          std::wstring&, std::wstring&, std::wstring&) {
  PendingPicture("x");
}
