// EXIF blocks parsed by libexif, and the position texts of the GPS directory.
#include "shapes/picture/ExifText.h"

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libexif/exif-utils.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/ISImageEx.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

// Parses a picture's EXIF block with libexif and turns its GPS entries into display texts. Both
// factories feed a loader and pass it to one shared step, which yields a reader owning the parsed
// data, or null when nothing was collected. The reader's getters find an entry by tag and
// directory and decode it by its stored format and the block's byte order. The position function
// builds on those getters: latitude is read first, and without it the other texts stay empty.
constexpr int kLatitudeRefTag = 1;
constexpr int kLatitudeTag = 2;
constexpr int kLongitudeRefTag = 3;
constexpr int kLongitudeTag = 4;
constexpr int kAltitudeTag = 6;
constexpr int kTimeStampTag = 7;
constexpr int kDirectionTag = 17;

// Room for the reader's text of a tag: six characters for each stored byte (a byte prints as
// "0x%02x, ", a rational's eight bytes as at most "4294967295.00, ").
constexpr std::size_t kTextPerByte = 6;
// Carries entries of few bytes: a two-byte value gets 2 * 6 + 64 = 76 characters, enough for a
// descriptive word in place of a number.
constexpr std::size_t kTextSlack = 64;

// libexif counts references, so the loader is released by dropping its reference and not by delete
// or free.
struct LoaderDeleter {
  void operator()(ExifLoader* loader) const { exif_loader_unref(loader); }
};
using LoaderPtr = std::unique_ptr<ExifLoader, LoaderDeleter>;

// The EXIF block a loader collected, parsed as stored: libexif's fixing up of mandatory tags
// would invent entries the file does not hold. Null when the loader found none.
ExifData* ParseCollected(ExifLoader* loader) {
  const unsigned char* block = nullptr;
  unsigned int size = 0;
  // The block still belongs to the loader. The parsed data copies what it needs from it, so the
  // result may outlive the loader.
  exif_loader_get_buf(loader, &block, &size);
  if (block == nullptr || size == 0) return nullptr;
  ExifData* data = exif_data_new();
  if (data == nullptr) return nullptr;
  // Must come before the load, because the fixing up runs at the end of loading.
  exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  // Loading reports no result. A malformed block still gives a data object, only with fewer
  // entries or none, and lookups then find nothing.
  exif_data_load_data(data, block, size);
  return data;
}

// The text as the thread's 8-bit text: UTF-8 when it is valid, else Windows-1252.
std::wstring EightBitToWide(const std::string& text) {
  // The strict test goes first because it can fail, while single-byte text has no such check. The
  // bytes C2 B0 are a degree sign in UTF-8; a lone B0 is invalid there and becomes the degree sign
  // through Windows-1252.
  if (std::optional<std::wstring> wide = fw::Utf8ToWideStrict(text)) return *wide;
  return fw::Cp1252ToWide(text);
}

// n / d with integer division when d > 1, else n.
std::uint32_t WholeQuotient(const ExifReader::Rational& value) {
  // A denominator of 0 is handled like 1, which avoids dividing by zero: 1234/10 gives 123, and
  // 7/0 gives 7.
  return value.denominator > 1 ? value.numerator / value.denominator : value.numerator;
}

// n / d when d > 1, else n, keeping the fraction.
double Quotient(const ExifReader::Rational& value) {
  return value.denominator > 1 ? static_cast<double>(value.numerator) / value.denominator
                               : static_cast<double>(value.numerator);
}

std::wstring Fixed3(double value) {
  char buffer[64];
  // to_chars ignores the locale, so the decimal separator is a point everywhere: 36.25 becomes
  // "36.250".
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (result.ec != std::errc()) return L"0.000";
  return std::wstring(buffer, result.ptr);
}

// A string of the table; the fallback while no resource library is installed.
std::wstring LoadOr(unsigned id, const wchar_t* fallback) {
  std::wstring text = fw::StringTable::Load(id);
  return text.empty() ? std::wstring(fallback) : text;
}

std::wstring DegreeSign() { return LoadOr(ids::strings::kDegreeSign, L"\u00B0"); }

}  // namespace

// Defined here so that the header needs no libexif types. It owns the parsed block, and the
// entries and the thumbnail handed out by the reader's methods point into it.
struct ExifReader::Data {
  struct Deleter {
    void operator()(ExifData* data) const { exif_data_unref(data); }
  };
  std::unique_ptr<ExifData, Deleter> exif;

  // The tag's entry in the selected directories; null when missing.
  ExifEntry* Find(int tag, int directory) const {
    // EXIF tags are 16-bit numbers, so anything outside that range is refused before the cast.
    if (tag < 0 || tag > 0xFFFF) return nullptr;
    const auto id = static_cast<ExifTag>(tag);
    // GPS tags have a numbering of their own that overlaps other directories: tag 1 is the
    // latitude reference here but the interoperability index there. The GPS directory is therefore
    // searched alone.
    if (directory == kGpsDirectory) return exif_content_get_entry(exif->ifd[EXIF_IFD_GPS], id);
    // The first directory holding the tag wins. The thumbnail's directory is left out, so its
    // entries cannot stand in for those of the main image.
    for (const ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_INTEROPERABILITY}) {
      if (ExifEntry* entry = exif_content_get_entry(exif->ifd[ifd], id)) return entry;
    }
    return nullptr;
  }

  // Values the entry's bytes hold in full, of at most the stated count.
  static std::size_t Components(const ExifEntry& entry) {
    const std::size_t size = exif_format_get_size(entry.format);
    // An unknown format has size 0, which must not reach the division below.
    if (size == 0 || entry.data == nullptr) return 0;
    // Guards against a count larger than the data: three rationals of 8 bytes stated over 20
    // stored bytes give min(3, 20 / 8) = 2.
    return std::min<std::size_t>(entry.components, entry.size / size);
  }

  // A reader of the block the loader collected; null without one.
  static std::unique_ptr<ExifReader> ReaderOf(ExifLoader* loader) {
    ExifData* exif = ParseCollected(loader);
    if (exif == nullptr) return nullptr;
    auto data = std::make_unique<Data>();
    data->exif.reset(exif);
    // The constructor is private, which rules out make_unique; this nested type has access to it.
    return std::unique_ptr<ExifReader>(new ExifReader(std::move(data)));
  }
};

ExifReader::ExifReader(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defaulted here, where Data is complete; the unique_ptr member could not delete it from the
// header.
ExifReader::~ExifReader() = default;

std::unique_ptr<ExifReader> ExifReader::FromBytes(std::span<const std::uint8_t> bytes) {
  LoaderPtr loader(exif_loader_new());
  if (!loader) return nullptr;
  // The loader copies what it keeps; it takes the bytes as writable but leaves them alone.
  auto* at = const_cast<unsigned char*>(bytes.data());
  std::size_t left = bytes.size();
  // The loader takes an unsigned int length, so larger input goes in pieces of at most 1 GiB.
  constexpr std::size_t kChunk = 1u << 30;
  while (left > 0) {
    const std::size_t chunk = std::min(left, kChunk);
    // A zero return means that the loader wants no more bytes, either because the block is
    // complete or because there is none. It is not treated as an error: what was collected decides
    // the result.
    if (!exif_loader_write(loader.get(), at, static_cast<unsigned int>(chunk))) break;
    at += chunk;
    left -= chunk;
  }
  return Data::ReaderOf(loader.get());
}

std::unique_ptr<ExifReader> ExifReader::FromFile(const std::wstring& path) {
  LoaderPtr loader(exif_loader_new());
  if (!loader) return nullptr;
  // A file that cannot be read leaves the loader empty, and the next step then returns null.
  exif_loader_write_file(loader.get(), fw::ToPosixPath(path).c_str());
  return Data::ReaderOf(loader.get());
}

std::string ExifReader::String(int tag, int directory) const {
  ExifEntry* entry = data_->Find(tag, directory);
  if (entry == nullptr || entry->data == nullptr || entry->size == 0) return {};
  // A 5-byte entry gets 5 * 6 + 64 = 94 characters. The buffer starts zero-filled, and the length
  // is then taken up to the first zero or the buffer's end.
  std::vector<char> text(std::size_t{entry->size} * kTextPerByte + kTextSlack, '\0');
  exif_entry_get_value(entry, text.data(), static_cast<unsigned int>(text.size()));
  return std::string(text.data(), strnlen(text.data(), text.size()));
}

bool ExifReader::Integer(int tag, int directory, std::int64_t& value) const {
  const ExifEntry* entry = data_->Find(tag, directory);
  // At least one complete value must be stored, because the reads below take the first value
  // without a further size check. Later values of the entry are ignored.
  if (entry == nullptr || Data::Components(*entry) == 0) return false;
  const ExifByteOrder order = exif_data_get_byte_order(data_->exif.get());
  switch (entry->format) {
    case EXIF_FORMAT_BYTE:
      value = entry->data[0];
      return true;
    case EXIF_FORMAT_SBYTE:
      value = static_cast<std::int8_t>(entry->data[0]);
      return true;
    case EXIF_FORMAT_SHORT:
      value = exif_get_short(entry->data, order);
      return true;
    case EXIF_FORMAT_SSHORT:
      value = exif_get_sshort(entry->data, order);
      return true;
    case EXIF_FORMAT_LONG:
      value = exif_get_long(entry->data, order);
      return true;
    case EXIF_FORMAT_SLONG:
      value = exif_get_slong(entry->data, order);
      return true;
    // Text, rationals, floating point and undefined data are refused, and value keeps what the
    // caller had in it.
    default:
      return false;
  }
}

std::vector<ExifReader::Rational> ExifReader::Rationals(int tag, int directory) const {
  std::vector<Rational> values;
  const ExifEntry* entry = data_->Find(tag, directory);
  // Signed rationals are refused too, since the result type holds unsigned parts only.
  if (entry == nullptr || entry->format != EXIF_FORMAT_RATIONAL) return values;
  const std::size_t count = Data::Components(*entry);
  const ExifByteOrder order = exif_data_get_byte_order(data_->exif.get());
  const std::size_t size = exif_format_get_size(EXIF_FORMAT_RATIONAL);
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const ExifRational r = exif_get_rational(entry->data + i * size, order);
    values.push_back(Rational{r.numerator, r.denominator});
  }
  return values;
}

// The span points into the parsed data and is valid only while this reader lives.
std::span<const std::uint8_t> ExifReader::Thumbnail() const {
  const ExifData* exif = data_->exif.get();
  if (exif->data == nullptr || exif->size == 0) return {};
  return {exif->data, exif->size};
}

std::wstring ReadExifText(const ExifReader& reader, int tag, int directory) {
  const std::string text = reader.String(tag, directory);
  if (text.empty()) return {};
  return EightBitToWide(text);
}

std::wstring FormatExifCoordinate(const ExifReader& reader, int referenceTag, int valueTag) {
  const std::wstring reference = ReadExifText(reader, referenceTag, ExifReader::kGpsDirectory);
  if (reference.empty()) return {};
  const std::vector<ExifReader::Rational> value =
      reader.Rationals(valueTag, ExifReader::kGpsDirectory);
  // Degrees, minutes and seconds must all be there; a shorter entry gives no text.
  if (value.size() < 3) return {};
  // The fraction of the degrees goes into the minutes.
  const double degrees = Quotient(value[0]);
  const double whole = std::floor(degrees);
  // Degrees 95/2, minutes 15/1 and seconds 30/1 give whole 47, minutes 15 + 0.5 * 60 = 45 and,
  // with 30 / 60 added below, "47° 45.500" after the reference.
  const double minutes = Quotient(value[1]) + (degrees - whole) * 60.0;
  const double seconds = Quotient(value[2]);
  const auto shownDegrees = static_cast<long long>(whole);
  return reference + L" " + std::to_wstring(shownDegrees) + DegreeSign() + L" " +
         Fixed3(minutes + seconds / 60.0);
}

unsigned ReadExifPosition(std::span<const std::uint8_t> bytes, std::wstring& latitude,
                          std::wstring& longitude, std::wstring& altitude, std::wstring& time,
                          std::wstring& direction) {
  // All outputs are cleared before the first return, so no text of an earlier picture survives.
  latitude.clear();
  longitude.clear();
  altitude.clear();
  time.clear();
  direction.clear();
  if (bytes.empty()) return CISImageEx::kBadParam;
  const std::unique_ptr<ExifReader> reader = ExifReader::FromBytes(bytes);
  // Bytes without EXIF are a normal case: the code is success and the texts stay empty.
  if (!reader) return CISImageEx::kOk;
  latitude = FormatExifCoordinate(*reader, kLatitudeRefTag, kLatitudeTag);
  if (latitude.empty()) return CISImageEx::kOk;
  longitude = FormatExifCoordinate(*reader, kLongitudeRefTag, kLongitudeTag);
  const std::vector<ExifReader::Rational> height =
      reader->Rationals(kAltitudeTag, ExifReader::kGpsDirectory);
  // Only the whole part is shown, so 1234/10 reads "123 m".
  if (!height.empty()) {
    altitude =
        std::to_wstring(WholeQuotient(height[0])) + L" " + LoadOr(ids::strings::kMetreUnit, L"m");
  }
  time = ReadExifText(*reader, kTimeStampTag, ExifReader::kGpsDirectory);
  const std::vector<ExifReader::Rational> heading =
      reader->Rationals(kDirectionTag, ExifReader::kGpsDirectory);
  if (!heading.empty()) direction = std::to_wstring(WholeQuotient(heading[0])) + DegreeSign();
  return CISImageEx::kOk;
}
