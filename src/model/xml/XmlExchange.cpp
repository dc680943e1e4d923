// Numbers, texts, colours and fonts exchanged as XML elements.
#include "model/xml/XmlExchange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>

#include "fw/core/CNumber.h"
#include "fw/core/LogFont.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/style/ViColor.h"

namespace {

constexpr std::wstring_view kTransparent = L"TRANSPARENT";
// Hex digits read after "#".
constexpr std::size_t kMaxHexDigits = 31;
// Written as the font's "Version" element.
constexpr int kFontVersion = 2;

// The element's text, or none when it is missing.
bool ReadData(XmlExchangeContext& context, std::wstring_view key, std::wstring& text) {
  // The text is left untouched on failure, so each caller supplies its own value for a missing
  // element.
  if (!context.FindFirst(key)) return false;
  text = context.Document().GetData();
  return true;
}

std::int32_t ReadInteger(XmlExchangeContext& context, std::wstring_view key) {
  std::wstring text;
  if (!ReadData(context, key, text)) return 0;
  // Wrapping lets unsigned texts pass through a signed result: "4294967295" reads as -1, which has
  // the same 32 bits.
  return fw::LeadingIntWrapping(text);
}

template <typename T>
void ExchangeInteger(XmlExchangeContext& context, bool store, std::wstring_view key,
                     XmlNumberFormat format, T& value) {
  if (store) {
    // The value widens to 64 bits with its sign and is cut to 32 bits by the formatter, so -1 in
    // the unsigned format is written as "4294967295".
    context.Document().AddElem(key, FormatXmlNumber(format, value));
    return;
  }
  // Narrowing keeps the low bits and does not saturate: "300" read into an 8-bit field gives 44.
  value = static_cast<T>(ReadInteger(context, key));
}

wchar_t HexDigit(unsigned value) { return L"0123456789ABCDEF"[value & 0xF]; }

// The value cut to a whole number of the 32-bit form: NaN as 0, the rest saturated (an
// unsigned form takes negative numbers as their two's complement, as integers do).
std::int64_t WholeNumber(double value, bool isUnsigned) {
  // NaN has to be handled first, because clamp would pass it through and converting it to an
  // integer is undefined.
  if (std::isnan(value)) return 0;
  // The lower bound is the signed minimum for both forms. For the unsigned form -1.0 stays -1 and
  // the formatter turns it into 4294967295. Above, 3e9 is kept when unsigned but becomes
  // 2147483647 when signed. The cast drops the fraction, so 2.9 gives 2.
  const double low = std::numeric_limits<std::int32_t>::min();
  const double high = isUnsigned ? std::numeric_limits<std::uint32_t>::max()
                                 : std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int64_t>(std::clamp(value, low, high));
}

}  // namespace

bool XmlExchangeContext::FindFirst(std::wstring_view name) const {
  // Without the reset the search would continue after the element read last, and elements in
  // another order would be missed. Among elements of the same name the first one is used.
  document_.ResetMainPos();
  return document_.FindElem(name);
}

bool XmlEnterElement(XmlExchangeContext& context, bool store, std::wstring_view name) {
  fw::XmlDocument& document = context.Document();
  if (store) {
    if (!document.AddElem(name)) return false;
  } else if (!context.FindFirst(name)) {
    return false;
  }
  // On true the current level is inside the element, and the caller must call XmlLeaveElement
  // once. On false from a missing element it must not, or it would leave its own level.
  return document.IntoElem();
}

void XmlLeaveElement(XmlExchangeContext& context) { context.Document().OutOfElem(); }

bool XmlIncludes(XmlExchangeContext& context, bool store, std::uint8_t& bits, std::uint8_t bit,
                 std::wstring_view name) {
  // Storing only tests the bit. The element itself is written by the exchange the caller makes
  // after a true result.
  if (store) return (bits & bit) != 0;
  if (!context.FindFirst(name)) return false;
  // Reading adds the bit but does not clear it when the element is missing, so stale bits would
  // survive unless the caller starts from cleared ones.
  bits |= bit;
  return true;
}

std::wstring FormatXmlNumber(XmlNumberFormat format, std::int64_t value) {
  switch (format) {
    case XmlNumberFormat::kUnsigned:
      return std::to_wstring(static_cast<std::uint32_t>(value));
    case XmlNumberFormat::kSigned:
      return std::to_wstring(static_cast<std::int32_t>(value));
    case XmlNumberFormat::kDecimal:
      // A whole number still gets six decimals here: 5 is written as "5.000000".
      return fw::FormatFixed(static_cast<double>(value), 6);
  }
  return {};
}

void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, double& value) {
  if (store) {
    // The format matters only when storing. A value of 2.75 is written as "2.750000" in the
    // decimal format and as "2" in the signed one.
    const std::wstring text =
        format == XmlNumberFormat::kDecimal
            ? fw::FormatFixed(value, 6)
            : FormatXmlNumber(format, WholeNumber(value, format == XmlNumberFormat::kUnsigned));
    context.Document().AddElem(key, text);
    return;
  }
  std::wstring text;
  // The text is parsed as a decimal number whatever the format, so a fraction in the document is
  // kept even for a field that is stored as a whole number.
  value = ReadData(context, key, text) ? fw::LeadingDecimalSaturated(text) : 0.0;
}

// A non-const reference accepts no converted argument, so each integer field type has an overload
// of its own. The four integer overloads share one template and differ only in the final
// narrowing.
void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::uint8_t& value) {
  ExchangeInteger(context, store, key, format, value);
}

void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::uint16_t& value) {
  ExchangeInteger(context, store, key, format, value);
}

void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::int16_t& value) {
  ExchangeInteger(context, store, key, format, value);
}

void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::int32_t& value) {
  ExchangeInteger(context, store, key, format, value);
}

void XmlExchangeText(XmlExchangeContext& context, bool store, std::wstring_view name,
                     std::wstring& text) {
  if (store) {
    context.Document().AddElem(name, text);
    return;
  }
  if (!ReadData(context, name, text)) text.clear();
}

void XmlExchangeColorText(XmlExchangeContext& context, bool store, std::wstring_view name,
                          std::int32_t& color) {
  if (store) {
    std::wstring text;
    if (color == viColor::kNone) {
      text = kTransparent;
    } else {
      const auto rgb = static_cast<std::uint32_t>(color);
      text = L"#";
      // The channels are taken from the low byte upwards, red first, so the value 0x00112233 gives
      // "#332211".
      for (const unsigned shift : {0U, 8U, 16U}) {
        const unsigned channel = (rgb >> shift) & 0xFF;
        text += HexDigit(channel >> 4);
        text += HexDigit(channel);
      }
    }
    context.Document().AddElem(name, text);
    return;
  }
  std::wstring text;
  if (!ReadData(context, name, text)) {
    // Black is set explicitly because a missing element must not leave the former colour, unlike a
    // text that is present but not recognised.
    color = viColor::kBlack;
    return;
  }
  const std::wstring_view view = text;
  // Only the start of the text is compared, so "Transparent;" also gives none. The length test
  // rejects texts shorter than the word.
  if (view.size() >= kTransparent.size() &&
      fw::EqualsNoCase(view.substr(0, kTransparent.size()), kTransparent)) {
    color = viColor::kNone;
  } else if (!view.empty() && view.front() == L'#') {
    // The digits form one number whose low 24 bits are used. "#FF8000" gives red 0xFF, green 0x80
    // and blue 0, packed with red lowest as 0x000080FF. Three-digit forms are not expanded: "#F00"
    // is the number 0xF00, which is green 0x0F.
    const unsigned long long value = fw::LeadingHexSaturated(view.substr(1, kMaxHexDigits));
    const auto red = static_cast<std::int32_t>((value >> 16) & 0xFF);
    const auto green = static_cast<std::int32_t>((value >> 8) & 0xFF);
    const auto blue = static_cast<std::int32_t>(value & 0xFF);
    color = red | (green << 8) | (blue << 16);
  }
}

void XmlExchangeColorElement(XmlExchangeContext& context, bool store, std::wstring_view name,
                             viColor& color) {
  if (!XmlEnterElement(context, store, name)) {
    if (!store) color = viColor(0, 0);
    return;
  }
  // The colour's own fields are exchanged inside the element, so their names cannot collide with
  // elements of the surrounding level.
  color.ExchangeXml(context, store);
  XmlLeaveElement(context);
}

bool XmlExchangeLogFont(XmlExchangeContext& context, bool store, fw::LogFont& font) {
  if (!XmlEnterElement(context, store, L"Font")) return false;
  // A local takes the version. Reading overwrites it and does not use it, so every version is read
  // in the same way.
  std::int32_t version = kFontVersion;
  constexpr auto kSigned = XmlNumberFormat::kSigned;
  constexpr auto kUnsigned = XmlNumberFormat::kUnsigned;
  XmlExchangeValue(context, store, L"Version", kUnsigned, version);
  // Once the element is present, reading replaces every field exchanged below, and a missing child
  // gives 0 instead of keeping the font's former value.
  XmlExchangeValue(context, store, L"Height", kSigned, font.height);
  XmlExchangeValue(context, store, L"Width", kSigned, font.width);
  XmlExchangeValue(context, store, L"Escapement", kSigned, font.escapement);
  XmlExchangeValue(context, store, L"Orientation", kSigned, font.orientation);
  XmlExchangeValue(context, store, L"Weight", kSigned, font.weight);
  XmlExchangeValue(context, store, L"Italic", kUnsigned, font.italic);
  XmlExchangeValue(context, store, L"Underline", kUnsigned, font.underline);
  XmlExchangeValue(context, store, L"StrikeOut", kUnsigned, font.strikeOut);
  XmlExchangeValue(context, store, L"CharSet", kUnsigned, font.charSet);
  XmlExchangeValue(context, store, L"OutPrecision", kUnsigned, font.outPrecision);
  XmlExchangeValue(context, store, L"ClipPrecision", kUnsigned, font.clipPrecision);
  XmlExchangeValue(context, store, L"Quality", kUnsigned, font.quality);
  XmlExchangeValue(context, store, L"PitchAndFamily", kUnsigned, font.pitchAndFamily);
  // The length is bounded by the array size, so a name that fills the array without a terminator
  // is not read past its end.
  std::wstring face(font.faceName, wcsnlen(font.faceName, fw::LogFont::kFaceNameSize));
  XmlExchangeText(context, store, L"FaceName", face);
  if (!store) {
    const std::size_t kept = std::min<std::size_t>(face.size(), fw::LogFont::kFaceNameSize - 1);
    // Clearing the whole array first removes the rest of a longer former name. As at most
    // kFaceNameSize - 1 characters are copied, the last place stays zero and ends the text.
    std::fill(std::begin(font.faceName), std::end(font.faceName), L'\0');
    std::copy_n(face.begin(), kept, font.faceName);
  }
  // This restores the level the caller was on. It is reached only after the element was entered,
  // so entering and leaving stay paired.
  XmlLeaveElement(context);
  return true;
}
