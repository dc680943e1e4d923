// The unit post-pass: the converter table, the in-place walk over the finished document and the
// length, stroke width and rectangle radius conversions.
#include "plotvane/SvgUnitConverter.h"

#include <atomic>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "plotvane/Number.h"

namespace plotvane {
namespace {

// Being transparent, together with std::equal_to<> in the map, this lets find take a
// std::string_view directly. Without either one, each attribute looked up during the walk would
// need a temporary std::string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The converters of one attribute name (prefix + name, UTF-8): the one for any element and the
// ones for named elements, which come first. Keyed by the name alone, so that the walk looks a
// converter up from the document's own names without building a key. Names compare exactly.
struct NameEntry {
  // Stays null when the name is listed for named elements only, and that null reaches the walk as
  // "keep this attribute".
  SvgAttributeConverter anyElement = nullptr;
  // Searched linearly. Insert keeps each element name at most once, so the first match is the only
  // one.
  std::vector<std::pair<std::string, SvgAttributeConverter>> byElement;

  [[nodiscard]] SvgAttributeConverter For(std::string_view element) const {
    for (const auto& [name, converter] : byElement) {
      if (name == element) return converter;
    }
    return anyElement;
  }
};

using ConverterMap = std::unordered_map<std::string, NameEntry, KeyHash, std::equal_to<>>;

// The mutex guards entries: exclusive for filling, clearing and registering, shared for lookups
// and for a whole Convert walk. The built flag is atomic because BuildSvgAttributeConverters tests
// it before taking the lock.
struct ConverterTable {
  std::shared_mutex mutex;
  ConverterMap entries;
  std::atomic<bool> built{false};
};

// A function-local static is constructed on first use, and the language makes that safe when
// several threads arrive together.
ConverterTable& Table() {
  static ConverterTable table;
  return table;
}

// The caller must hold the table's mutex exclusively. An entry for "*" and entries for named
// elements sit side by side under one name, so inserting one kind never overwrites the other.
void Insert(ConverterMap& entries, std::wstring_view element, std::wstring_view prefix,
            std::wstring_view name, SvgAttributeConverter converter) {
  // Prefix and name are joined with nothing between them: "s" and "profile" give "sprofile", the
  // attribute name as it stands in the document.
  std::string key = fw::WideToUtf8(prefix);
  key += fw::WideToUtf8(name);
  NameEntry& entry = entries[std::move(key)];
  if (element == L"*") {
    entry.anyElement = converter;
    return;
  }
  const std::string elementName = fw::WideToUtf8(element);
  for (auto& [known, existing] : entry.byElement) {
    if (known == elementName) {
      existing = converter;
      return;
    }
  }
  entry.byElement.emplace_back(elementName, converter);
}

void InsertAll(ConverterMap& entries, std::wstring_view element, std::wstring_view prefix,
               std::initializer_list<std::wstring_view> names, SvgAttributeConverter converter) {
  for (const std::wstring_view name : names) Insert(entries, element, prefix, name, converter);
}

// The order of rows for different elements does not matter, since NameEntry::For prefers a named
// element over "*". For the same element and name, a later row would replace an earlier one.
void FillTable(ConverterMap& entries) {
  InsertAll(entries, L"*", L"",
            {L"cx", L"cy", L"r", L"rx", L"ry", L"x", L"y", L"x1", L"y1", L"x2", L"y2", L"width",
             L"height", L"font-size"},
            ConvertLengthValue);
  InsertAll(entries, L"rect", L"", {L"rx", L"ry"}, ConvertRectRadiusValue);
  // These copy rows are needed although they change nothing: without them, width and height of
  // image and svg would fall through to the "*" length row and be scaled.
  InsertAll(entries, L"image", L"", {L"width", L"height"}, CopyAttributeValue);
  InsertAll(entries, L"svg", L"", {L"width", L"height"}, CopyAttributeValue);
  // Only the root's: the walk copies a deeper svg element's view box.
  Insert(entries, L"svg", L"", L"viewBox", ConvertViewBoxValue);
  Insert(entries, L"*", L"", L"stroke-width", ConvertStrokeWidthValue);
  Insert(entries, L"*", L"", L"stroke-dasharray", ConvertNumberListValue);
  Insert(entries, L"*", L"", L"transform", ConvertTransformValue);
  Insert(entries, L"path", L"", L"d", ConvertPathDataValue);
  Insert(entries, L"wall", L"", L"d", ConvertPathDataValue);
  // Listed for completeness: the walk removes it from every element.
  Insert(entries, L"*", L"", L"textLength", CopyAttributeValue);
  InsertAll(
      entries, L"*", L"s",
      {L"profile", L"border1", L"border2", L"pathConstraint", L"pathHandle", L"travelDirBorder"},
      ConvertPathDataValue);
  InsertAll(
      entries, L"*", L"s",
      {L"ptApex", L"ptSetback", L"ptHandle", L"ptPin", L"ptRef", L"ptAxisRef", L"ptStreetAxis",
       L"ptEvent1", L"ptEvent2", L"ptZero", L"txtRectangle", L"transitionMidPoint"},
      ConvertNumberListValue);
  InsertAll(entries, L"*", L"n",
            {L"arcOffsetStart",  L"arcOffsetStop",    L"axisStopOffset", L"apexOffset",
             L"setbackOffset",   L"setbackPref",      L"dashLength",     L"depth",
             L"dividerWidth",    L"dragToCx",         L"dragToCy",       L"newWidth",
             L"gapLength",       L"height",           L"initDash",       L"initGap",
             L"laneWidth",       L"length",           L"lenStation",     L"lenZeroHead",
             L"lenZeroTail",     L"station",          L"offset",         L"distance1",
             L"distance2",       L"edgeToHandle",     L"edgeToPin",      L"setback",
             L"stopOffset",      L"stopOffsetStart",  L"stopOffsetStop", L"streetWidth",
             L"width",           L"extentPos",        L"extentNeg",      L"terminatorWidth",
             L"txtPosnAxisNorm", L"transitionRadius", L"distFromStart",  L"normalOffset",
             L"repeatOffset"},
            ConvertLengthValue);
}

// element|name, else *|name.
SvgAttributeConverter Lookup(const ConverterMap& entries, std::string_view element,
                             std::string_view name) {
  const auto found = entries.find(name);
  // A listed name can still give null: "viewBox" on an element other than svg finds the entry, but
  // its anyElement is unset.
  return found != entries.end() ? found->second.For(element) : nullptr;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsCBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

// Only the first argument is folded, so the second must already be lower case.
bool EqualsIgnoringCase(std::wstring_view text, std::wstring_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) != lower[i]) return false;
  }
  return true;
}

// The leading number in the C locale (blanks skipped, 0 without a number); none for a zero
// and for a number too large to be finite, which pass unchanged.
bool ReadLength(std::wstring_view text, double& number) {
  number = fw::LeadingDecimalSaturated(text);
  return number != 0.0 && std::isfinite(number);
}

// The number text, with the value's "px" (any case, trailing blanks ignored) as written.
std::wstring WithPixelSuffix(std::wstring number, std::wstring_view value) {
  // Trailing blanks are skipped only to find the suffix and are not written back: for "127 PX "
  // the result is the new number followed directly by "PX".
  std::size_t end = value.size();
  while (end > 0 && IsCBlank(value[end - 1])) --end;
  if (end >= 2 && EqualsIgnoringCase(value.substr(end - 2, 2), L"px")) {
    number += value.substr(end - 2, 2);
  }
  return number;
}

// The nearest whole number, an exact half toward zero.
double NearestHalfTowardZero(double value) {
  // 2.5 truncates to 2 and drops exactly 0.5, so it stays 2, while 2.6 becomes 3. Negative values
  // mirror this: -2.5 gives -2.
  double whole = std::trunc(value);
  const double dropped = value - whole;
  if (dropped > 0.5) whole += 1.0;
  if (dropped < -0.5) whole -= 1.0;
  return whole;
}

}  // namespace

void BuildSvgAttributeConverters() {
  ConverterTable& table = Table();
  if (table.built.load(std::memory_order_acquire)) return;
  std::unique_lock lock(table.mutex);
  // Another thread may have filled the table while this one waited for the lock, so the flag is
  // read again.
  if (table.built.load(std::memory_order_relaxed)) return;
  FillTable(table.entries);
  // Set only after the filling is done. The release store pairs with the acquire load above, so a
  // thread that sees true also sees the finished entries.
  table.built.store(true, std::memory_order_release);
}

// Entries added through RegisterSvgAttributeConverter are lost too. Resetting the flag makes the
// next build, including the one at the start of Convert, fill in the standard rows again.
void ClearSvgAttributeConverters() {
  ConverterTable& table = Table();
  std::unique_lock lock(table.mutex);
  table.entries.clear();
  table.built.store(false, std::memory_order_release);
}

// This does not mark the table as built. A converter meant to replace a standard row must be
// registered after the build, because FillTable overwrites an equal key.
void RegisterSvgAttributeConverter(std::wstring_view element, std::wstring_view prefix,
                                   std::wstring_view name, SvgAttributeConverter converter) {
  ConverterTable& table = Table();
  std::unique_lock lock(table.mutex);
  Insert(table.entries, element, prefix, name, converter);
}

// Does not build the table itself. The name must already include its type letter, as in "nwidth".
SvgAttributeConverter FindSvgAttributeConverter(std::wstring_view element, std::wstring_view name) {
  ConverterTable& table = Table();
  std::shared_lock lock(table.mutex);
  return Lookup(table.entries, fw::WideToUtf8(element), fw::WideToUtf8(name));
}

SvgUnitConverter::SvgUnitConverter(fw::XmlDocument& markup, double factor)
    : markup_(&markup), factor_(factor) {}

// Each call scales the values it finds, so a second call on the same document would apply the
// factor twice.
void SvgUnitConverter::Convert() {
  using Edit = fw::XmlDocument::AttribEdit;
  // Must come before the shared lock: building takes the same mutex exclusively, and one thread
  // cannot hold both.
  BuildSvgAttributeConverters();
  ConverterTable& table = Table();
  // Held for the whole walk, so a converter must not register entries or clear the table.
  std::shared_lock lock(table.mutex);
  markup_->RewriteAttributes([this, &table](std::string_view element, int depth,
                                            std::string_view name, std::string_view value,
                                            std::wstring& replacement) {
    // Tested before the empty value check, so an empty textLength is removed as well.
    if (name == "textLength") return Edit::kRemove;
    if (value.empty()) return Edit::kKeep;
    // A nested svg element (a framed picture) keeps its view box in its own units.
    if (depth > 0 && name == "viewBox" && element == "svg") return Edit::kKeep;
    // Uses Lookup rather than FindSvgAttributeConverter, which would lock the mutex again and
    // convert the names from wide text.
    const SvgAttributeConverter converter = Lookup(table.entries, element, name);
    if (converter == nullptr) return Edit::kKeep;
    replacement = converter(*this, fw::Utf8ToWide(value));
    return Edit::kReplace;
  });
}

std::wstring CopyAttributeValue(const SvgUnitConverter&, std::wstring_view value) {
  return std::wstring(value);
}

// With the default factor, "127px" is 127 / 63.5 = 2, written with "px" after it.
std::wstring ConvertLengthValue(const SvgUnitConverter& converter, std::wstring_view value) {
  double number = 0.0;
  if (!ReadLength(value, number)) return std::wstring(value);
  return WithPixelSuffix(FormatNumber(number * converter.Factor(), 2), value);
}

std::wstring ConvertStrokeWidthValue(const SvgUnitConverter& converter, std::wstring_view value) {
  double number = 0.0;
  if (!ReadLength(value, number)) return std::wstring(value);
  double width = number * converter.Factor();
  const double whole = NearestHalfTowardZero(width);
  // Snapping comes before the test against 1: a width of 63 gives about 0.992, which becomes 1 and
  // skips the tenths. A width of 16 gives about 0.252, is not near a whole number, and becomes
  // 0.3.
  if (std::fabs(width - whole) <= 0.01) width = whole;
  if (width < 1.0) width = NearestHalfTowardZero(10.0 * width) / 10.0;
  return WithPixelSuffix(FormatNumber(width, 2), value);
}

std::wstring ConvertRectRadiusValue(const SvgUnitConverter& converter, std::wstring_view value) {
  // Compares the whole unconverted value, so "1 px" takes the ordinary path. With the default
  // factor, that path would turn "1px" into about 0.02.
  if (EqualsIgnoringCase(value, L"1px")) return L"0.1px";
  return ConvertLengthValue(converter, value);
}

}  // namespace plotvane
