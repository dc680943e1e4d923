// The symbol-drag record: its fields laid out in the fixed block, written and read as UTF-16LE.
#include "model/cmd/SymbolDragRecord.h"

#include <array>
#include <string>
#include <utility>

#include "fw/core/Text.h"

namespace {

// Converts the record to and from its fixed block by walking one table that gives each field's
// member, name, offset and length. Writing cuts texts to fit and relies on the zeroed block for
// terminators; reading checks each field and stops at the first bad one. Offsets and lengths count
// UTF-16 units, so byte positions are twice as large.
struct Field {
  std::wstring SymbolDragRecord::*text;
  const wchar_t* name;
  std::size_t at;      // in characters
  std::size_t length;  // in characters, the terminator included
};

// Each offset is the previous offset plus the previous length, as in 292 + 32 = 324. Changing a
// length moves every later field, and with them the format both sides of a drag must share.
constexpr std::array<Field, 7> kFields = {{
    {&SymbolDragRecord::cmd, L"cmd", 0, 292},
    {&SymbolDragRecord::subCmd, L"subCmd", 292, 32},
    {&SymbolDragRecord::dragCursor, L"dragCursor", 324, 32},
    {&SymbolDragRecord::s1, L"s1", 356, 512},
    {&SymbolDragRecord::s2, L"s2", 868, 128},
    {&SymbolDragRecord::symbSetPath, L"symbSetPath", 996, 260},
    {&SymbolDragRecord::layerName, L"layerName", 1256, 128},
}};
static_assert(kFields.back().at + kFields.back().length == SymbolDragRecord::kChars);
static_assert(SymbolDragRecord::kBytes == 2 * SymbolDragRecord::kChars);

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char16_t UnitAt(const std::uint8_t* data, std::size_t index) {
  // The low byte comes first whatever the host's byte order: bytes 41 00 give 0x0041.
  return static_cast<char16_t>(data[2 * index] | (data[2 * index + 1] << 8));
}

bool Refuse(std::wstring* error, std::wstring reason) {
  if (error != nullptr) *error = std::move(reason);
  return false;
}

// The field's text up to its terminator; false when it has none or holds a lone surrogate.
bool ReadField(const std::uint8_t* data, const Field& field, std::wstring& text,
               std::wstring* error) {
  std::u16string units;
  std::size_t i = 0;
  for (; i < field.length; ++i) {
    const char16_t unit = UnitAt(data, field.at + i);
    if (unit == 0) break;
    units.push_back(unit);
  }
  // The loop ran out without meeting a NUL. A field of 32 therefore holds at most 31 units of
  // text.
  if (i == field.length) {
    return Refuse(error, std::wstring(L"Symbol drag record: field ") + field.name +
                             L" has no terminator within its " + std::to_wstring(field.length) +
                             L" characters");
  }
  for (std::size_t k = 0; k < units.size(); ++k) {
    // A proper pair is stepped over as a whole. A high half at the very end has no partner and
    // falls through to the refusal.
    if (IsHigh(units[k]) && k + 1 < units.size() && IsLow(units[k + 1])) {
      ++k;
    } else if (IsHigh(units[k]) || IsLow(units[k])) {
      return Refuse(error, std::wstring(L"Symbol drag record: field ") + field.name +
                               L" holds a lone surrogate at character " + std::to_wstring(k));
    }
  }
  text = fw::Utf16ToWide(units);
  return true;
}

}  // namespace

std::vector<std::uint8_t> SymbolDragRecord::Write() const {
  std::vector<std::uint8_t> block(kBytes, 0);
  for (const Field& field : kFields) {
    std::u16string units = fw::WideToUtf16(this->*field.text);
    if (units.size() > field.length - 1) {
      units.resize(field.length - 1);
      // The cut may have split a pair: if the 31st unit kept of a 32-unit field is a high half, it
      // goes too and 30 remain. Without this, Read would refuse the block.
      if (IsHigh(units.back())) units.pop_back();
    }
    // No terminator is written, as the unit after the text is still zero from the block's
    // construction.
    for (std::size_t i = 0; i < units.size(); ++i) {
      block[2 * (field.at + i)] = static_cast<std::uint8_t>(units[i] & 0xFF);
      block[2 * (field.at + i) + 1] = static_cast<std::uint8_t>(units[i] >> 8);
    }
  }
  return block;
}

std::optional<SymbolDragRecord> SymbolDragRecord::Read(const std::uint8_t* data, std::size_t size,
                                                       std::wstring* error) {
  if (data == nullptr || size < kBytes) {
    Refuse(error, L"Symbol drag record: " + std::to_wstring(data == nullptr ? 0 : size) +
                      L" bytes where " + std::to_wstring(kBytes) + L" are needed");
    return std::nullopt;
  }
  SymbolDragRecord record;
  for (const Field& field : kFields) {
    // A single bad field discards the whole record, so a caller never receives one that is partly
    // filled.
    if (!ReadField(data, field, record.*field.text, error)) return std::nullopt;
  }
  return record;
}
