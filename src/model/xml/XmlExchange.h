// Exchange of model values with an XML document. Every operation gets the context (the document,
// positioned on the level where its elements belong) and a store flag: storing appends elements
// at that level; reading looks each element up by name from the first element of the level, so
// element order and unknown elements do not matter. Numbers are C-locale decimal text; a missing
// numeric element reads as 0, a missing text element as empty text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {
class XmlDocument;
struct LogFont;
}  // namespace fw

class viColor;

class XmlExchangeContext {
 public:
  explicit XmlExchangeContext(fw::XmlDocument& document) : document_(document) {}

  [[nodiscard]] fw::XmlDocument& Document() const { return document_; }

  // Reading: moves to the first element of the current level named so; false when there is none.
  bool FindFirst(std::wstring_view name) const;

 private:
  fw::XmlDocument& document_;
};

// Storing: adds the element and enters it. Reading: finds the first element of the level so
// named and enters it; false (and no move) when it is missing.
bool XmlEnterElement(XmlExchangeContext& context, bool store, std::wstring_view name);
void XmlLeaveElement(XmlExchangeContext& context);

// Whether an optional attribute under an IncludeBits bit is exchanged: storing, when the bit is
// set; reading, when its element is present, and then the bit is set (the reader cleared it).
bool XmlIncludes(XmlExchangeContext& context, bool store, std::uint8_t& bits, std::uint8_t bit,
                 std::wstring_view name);

// How a number is written: "%u" (as the value's unsigned 32-bit pattern), "%d", or "%f".
enum class XmlNumberFormat { kUnsigned, kSigned, kDecimal };

// One numeric child element named by the key. Reading parses an integer (wrapping modulo 2^32,
// then narrowed to the field) or, for the double, a decimal number; malformed text reads as 0.
void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, double& value);
void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::uint8_t& value);
void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::uint16_t& value);
void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::int16_t& value);
void XmlExchangeValue(XmlExchangeContext& context, bool store, std::wstring_view key,
                      XmlNumberFormat format, std::int32_t& value);

// One child element holding a text.
void XmlExchangeText(XmlExchangeContext& context, bool store, std::wstring_view name,
                     std::wstring& text);

// A colour as text: "TRANSPARENT" for none, else "#RRGGBB" (not set is written as black).
// Reading: missing gives black; a text starting with "transparent" in any case gives none; "#"
// and hex digits give the colour; any other text keeps the colour.
void XmlExchangeColorText(XmlExchangeContext& context, bool store, std::wstring_view name,
                          std::int32_t& color);

// A colour element: Version, Color, Brightness, Flags. Reading a missing element gives
// colour 0, brightness 0, flags 0.
void XmlExchangeColorElement(XmlExchangeContext& context, bool store, std::wstring_view name,
                             viColor& color);

// The "Font" element. Reading answers whether it was present; a missing one leaves the font.
// The face name keeps at most 31 characters.
bool XmlExchangeLogFont(XmlExchangeContext& context, bool store, fw::LogFont& font);

// The text of a number as the exchange writes it.
[[nodiscard]] std::wstring FormatXmlNumber(XmlNumberFormat format, std::int64_t value);
