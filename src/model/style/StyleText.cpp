// The text node: construction, setters, copying, scaling and its archive record.
#include "model/style/StyleText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/style/StyleDraw.h"

// Stores a text with its font, colours, alignments and margin, and moves them between archives and
// nodes. IncludeBits records which attributes were set explicitly, and CopyInto passes on only
// those, besides the text, margin and constraints that it copies regardless. LayoutCache holds
// line breaks derived from these values, so changes that affect the layout end in FreeLayout. The
// archive helpers at the top read and write fields in one fixed order, with branches for older
// formats.
FW_IMPLEMENT_SERIAL(ksText, kBaseStyle, 1)

namespace {

// The character set codes of the font record.
constexpr std::uint8_t kAnsiCharSet = 0;
constexpr std::uint8_t kDefaultCharSet = 1;
// The face name field of the stored font: 32 characters, UTF-16 in format 2, ANSI before.
constexpr std::size_t kFaceChars = fw::LogFont::kFaceNameSize;

// A name that fills all 32 characters has no terminator, so the search is bounded by the field
// size.
std::wstring FaceNameOf(const fw::LogFont& font) {
  const wchar_t* begin = font.faceName;
  return std::wstring(begin, std::find(begin, begin + kFaceChars, L'\0'));
}

// Both branches must list the fields in the same order, since the archive holds no field names to
// match them by.
void SerializeFontNumbers(fw::Archive& archive, fw::LogFont& font) {
  if (archive.IsStoring()) {
    archive << font.height << font.width << font.escapement << font.orientation << font.weight;
    archive << font.italic << font.underline << font.strikeOut << font.charSet << font.outPrecision
            << font.clipPrecision << font.quality << font.pitchAndFamily;
    return;
  }
  archive >> font.height >> font.width >> font.escapement >> font.orientation >> font.weight;
  archive >> font.italic >> font.underline >> font.strikeOut >> font.charSet >> font.outPrecision >>
      font.clipPrecision >> font.quality >> font.pitchAndFamily;
}

void WriteFont(fw::Archive& archive, fw::LogFont font) {
  SerializeFontNumbers(archive, font);
  std::u16string face = fw::WideToUtf16(FaceNameOf(font));
  // The name is padded with zeros or cut to exactly 32 units, and the last one is forced to zero,
  // so at most 31 units of a name survive. ReadFont relies on the fixed length.
  face.resize(kFaceChars, u'\0');
  face.back() = u'\0';
  for (char16_t unit : face) archive << static_cast<std::uint16_t>(unit);
}

// Format 2: UTF-16 face name; formats 0 and 1: ANSI face name.
fw::LogFont ReadFont(fw::Archive& archive, std::uint8_t format) {
  fw::LogFont font;
  SerializeFontNumbers(archive, font);
  std::wstring face;
  if (format == ksText::kFontFormat) {
    std::u16string units(kFaceChars, u'\0');
    for (char16_t& unit : units) unit = static_cast<char16_t>(archive.Read<std::uint16_t>());
    // All 32 units are consumed before the name is cut at its first zero, so the archive stays
    // aligned with the next field. Without a zero the whole field is kept.
    units.resize(units.find(u'\0') == std::u16string::npos ? units.size() : units.find(u'\0'));
    face = fw::Utf16ToWide(units);
  } else {
    std::string bytes(kFaceChars, '\0');
    archive.ReadBytes(bytes.data(), bytes.size());
    // When no zero is found, find gives npos, the largest size value, and min then picks the full
    // length.
    bytes.resize(std::min(bytes.find('\0'), bytes.size()));
    face = fw::Cp1252ToWide(bytes);
  }
  SetLogFontFaceName(font, face);
  return font;
}

// Colours of schemas 1 and 2 are a bare Color.
void ReadColor(fw::Archive& archive, int schema, viColor& color) {
  if (schema >= 3) {
    color.Serialize(archive);
  } else {
    color = viColor(archive.Read<std::int32_t>(), 0);
  }
}

}  // namespace

ksText::ksText() { InitDefaultLogFont(Font); }

// Sets no IncludeBits, so a later CopyInto does not pass on this font or these alignments; CopyTo
// hands them to GetOrAddText instead.
ksText::ksText(const fw::LogFont& font, int alignHorz, int alignVert)
    : Font(font),
      AlignHorz(static_cast<std::uint8_t>(alignHorz)),
      AlignVert(static_cast<std::uint8_t>(alignVert)) {}

// Defaults come first because CopyInto skips attributes whose bit is clear in the source; these
// keep the default here whatever the source field holds.
ksText::ksText(const ksText& source) : ksText() { source.CopyInto(*this); }

ksText::~ksText() = default;

// --- Archive ---

void ksText::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"ksText");
  if (archive.IsStoring()) {
    archive << kFontFormat;
    WriteFont(archive, Font);
    archive.WriteString(TheText);
    archive << static_cast<std::uint32_t>(TextList.size());
    for (const std::wstring& text : TextList) archive.WriteString(text);
    TextColor.Serialize(archive);
    BkColor.Serialize(archive);
    archive << AlignHorz << AlignVert << MarginPts << Constraints;
    kBaseStyle::Serialize(archive);
    return;
  }
  const auto format = archive.Read<std::uint8_t>();
  // Checked before ReadFont, which would take an unknown format for one with an ANSI face name.
  if (format > kFontFormat) {
    throw fw::ArchiveException(fw::ArchiveException::kBadSchema,
                               L"ksText: unknown font format " + std::to_wstring(format));
  }
  Font = ReadFont(archive, format);
  TheText = archive.ReadString();
  // Cleared outside the schema test, so reading a schema below 4, which has no list, leaves none
  // of the old entries behind.
  TextList.clear();
  if (schema >= 4) {
    // Each text takes at least one byte.
    const auto count = archive.Read<std::uint32_t>();
    // The count is tested against the bytes left before the loop starts adding strings on its
    // word.
    archive.RequireAvailable(count);
    for (std::uint32_t i = 0; i < count; ++i) TextList.push_back(archive.ReadString());
  }
  ReadColor(archive, schema, TextColor);
  ReadColor(archive, schema, BkColor);
  archive >> AlignHorz >> AlignVert >> MarginPts;
  Constraints = schema >= 2 ? archive.Read<std::uint8_t>() : kDefaultConstraints;
  kBaseStyle::Serialize(archive);
  // On reading, character set 0 is replaced by 1; writing stores the value unchanged.
  if (Font.charSet == kAnsiCharSet) Font.charSet = kDefaultCharSet;
  FreeLayout();
}

// --- Chain operations ---

void ksText::Scale(double factor) {
  // A height of 200 scaled by 1.5 becomes 300, while -240 is left alone. The absolute value keeps
  // the result from turning negative, which would make it a paper height; it is taken in 64 bits
  // because the lowest 32-bit value has no positive counterpart.
  if (Font.height > 0) {
    const long long scaled = std::llabs(static_cast<long long>(RoundToInt(Font.height * factor)));
    Font.height = static_cast<std::int32_t>(
        std::min<long long>(scaled, std::numeric_limits<std::int32_t>::max()));
  }
  FreeLayout();
  kBaseStyle::Scale(factor);
}

void ksText::ApplyToDC(SDCStyleScope& scope) const {
  ApplyTextToDC(*this, scope);
  kBaseStyle::ApplyToDC(scope);
}

ksText* ksText::Qry_Text() { return this; }

const ksText* ksText::Qry_Text() const { return this; }

void ksText::Ntfy_changed() {
  FreeLayout();
  kBaseStyle::Ntfy_changed();
}

void ksText::CopyTo(kBaseStyle& target) const {
  // The font and alignments are passed along for the case where the target has to create its text
  // node. The answer may be null or this very node; both skip the copy, but the base part still
  // runs.
  ksText* text = target.GetOrAddText(Font, AlignHorz, AlignVert);
  if (text != nullptr && text != this) CopyInto(*text);
  kBaseStyle::CopyTo(target);
}

// --- Setters ---

void ksText::SetText(const std::wstring& text) {
  // Setting the same text again keeps the cached layout.
  if (text == TheText) return;
  TheText = text;
  FreeLayout();
}

void ksText::SetFont(const fw::LogFont& font) {
  IncludeBits |= kIncludeFont;
  Font = font;
  FreeLayout();
}

// The cache holds no colours, so neither colour setter needs to drop it.
void ksText::SetTextColor(const viColor& color) {
  IncludeBits |= kIncludeTextColor;
  TextColor = color;
}

void ksText::SetTextBkColor(const viColor& color) {
  IncludeBits |= kIncludeBkColor;
  BkColor = color;
}

void ksText::SetAlignHorz(std::uint8_t align) {
  IncludeBits |= kIncludeAlignHorz;
  AlignHorz = align;
  FreeLayout();
}

void ksText::SetAlignVert(std::uint8_t align) {
  IncludeBits |= kIncludeAlignVert;
  AlignVert = align;
  FreeLayout();
}

void ksText::FreeLayout() { LayoutCache.reset(); }

// Bits are only added to the target: an attribute unmarked here keeps both its value and its bit
// there. The text is assigned directly rather than through SetText, hence the explicit FreeLayout.
// TextList stays as it is in the target.
std::int16_t ksText::CopyInto(ksText& target) const {
  if ((IncludeBits & kIncludeFont) != 0) target.SetFont(Font);
  if ((IncludeBits & kIncludeTextColor) != 0) target.SetTextColor(TextColor);
  if ((IncludeBits & kIncludeBkColor) != 0) target.SetTextBkColor(BkColor);
  if ((IncludeBits & kIncludeAlignHorz) != 0) target.SetAlignHorz(AlignHorz);
  if ((IncludeBits & kIncludeAlignVert) != 0) target.SetAlignVert(AlignVert);
  target.Constraints = Constraints;
  target.TheText = TheText;
  target.FreeLayout();
  target.MarginPts = MarginPts;
  return MarginPts;
}
