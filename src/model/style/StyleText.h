// The text node of a style chain: a shape's text with its font, colours, alignment, margin rule
// and line-breaking mode, and the cache of its last layout.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/LogFont.h"
#include "model/style/BaseStyle.h"
#include "model/geom/LRect.h"
#include "model/style/ViColor.h"

class ksText : public kBaseStyle {
  FW_DECLARE_SERIAL(ksText)

 public:
  // IncludeBits.
  static constexpr std::uint8_t kIncludeTextColor = 1;
  static constexpr std::uint8_t kIncludeBkColor = 2;
  static constexpr std::uint8_t kIncludeAlignHorz = 4;
  static constexpr std::uint8_t kIncludeAlignVert = 8;
  static constexpr std::uint8_t kIncludeFont = 0x10;
  static constexpr std::uint8_t kIncludeAll = 0x1F;

  // Alignment codes.
  static constexpr std::uint8_t kAlignLeft = 0;
  static constexpr std::uint8_t kAlignCentre = 1;
  static constexpr std::uint8_t kAlignRight = 2;
  static constexpr std::uint8_t kAlignTop = 0;
  static constexpr std::uint8_t kAlignMiddle = 1;
  static constexpr std::uint8_t kAlignBottom = 2;

  static constexpr int kSchema = 4;
  // The font layout written: numbers and a UTF-16 face name (0 and 1: an ANSI face name).
  static constexpr std::uint8_t kFontFormat = 2;
  static constexpr std::int16_t kDefaultMarginPts = 3;
  static constexpr std::uint8_t kDefaultConstraints = 2;
  // The string whose extent tells whether the font of a cached layout is still the same.
  static constexpr const wchar_t* kReferenceString = L"AEIOUW12345aeiouwl ";

  // The last layout of the text.
  struct TextLayoutCache {
    std::int32_t width = 0;  // of the rect the layout was made for
    std::uint8_t mode = 0;   // the Constraints used
    std::int32_t extentCx = 0;
    std::int32_t extentCy = 0;
    std::int32_t referenceCx = 0;  // extent of kReferenceString in the font used
    std::int32_t referenceCy = 0;
    std::array<SPoint, 4> corners;  // of the text block as last drawn
    std::vector<std::wstring> lines;
    std::int32_t fontHeight = 0;  // the context's absolute font height, logical units
  };

  // Empty text, the default font, left/top, black text on no background, margin 3,
  // constraints 2, nothing set.
  ksText();
  // The same defaults with the given font and alignments.
  ksText(const fw::LogFont& font, int alignHorz, int alignVert);
  // The defaults, then CopyInto from the source (the text list is not copied).
  ksText(const ksText& source);
  ksText& operator=(const ksText&) = delete;
  ~ksText() override;

  // Schema 4: font format, font, text, text list, colours, alignments, margin, constraints,
  // base record. Reading drops the cache.
  void Serialize(fw::Archive& archive) override;
  // "StyleText": Version 4, BaseStyle, Font (bit 0x10), TextColor (bit 1), BkColor (bit 2),
  // AlignHorz (bit 4), AlignVert (bit 8), MarginPts, Constraints, TheText. Reading drops the
  // cache.
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  // Positive (logical-unit) font heights scale; paper heights stay. Drops the cache.
  void Scale(double factor) override;
  void ApplyToDC(SDCStyleScope& scope) const override;
  [[nodiscard]] ksText* Qry_Text() override;
  [[nodiscard]] const ksText* Qry_Text() const override;
  // Drops the cache and the handle cache behind this node, then passes.
  void Ntfy_changed() override;
  // Finds or adds the target's text node and copies into it, then passes.
  void CopyTo(kBaseStyle& target) const override;

  // Setters; each drops the cache where the layout depends on the value.
  void SetText(const std::wstring& text);
  void SetFont(const fw::LogFont& font);
  void SetTextColor(const viColor& color);
  void SetTextBkColor(const viColor& color);
  void SetAlignHorz(std::uint8_t align);
  void SetAlignVert(std::uint8_t align);
  void FreeLayout();
  // Copies the set attributes, then always Constraints, the text and MarginPts, into the
  // target. Answers MarginPts.
  std::int16_t CopyInto(ksText& target) const;

  // The margin rule applied in place: heightOfA is the height of "A" in the current font.
  void ApplyMargins(LRect& rect, std::int32_t heightOfA) const;
  // The cache when a layout for that rect width and reference extent can reuse its lines.
  [[nodiscard]] const TextLayoutCache* FindCachedLayout(std::int32_t width,
                                                        std::int32_t referenceCx,
                                                        std::int32_t referenceCy) const;

  // Drawing: these need the drawing context.
  // The bounding rect of the laid-out text; the rect is inset in place.
  void Qry_TextRect(LRect& out, LRect& rect, double angle, SDC& context,
                    const kBaseStyle& chain) const;
  // Lays the text out (or reuses the cache) and draws it; the rect is inset in place.
  void LayoutText(SDC& context, LRect& rect, double angle);
  // Draws the text with a font shrunk until it fits the rect.
  void RiraText(SDC& context, const LRect& rect, double angle, bool keepSmaller,
                std::int32_t textBkColor);

  std::wstring TheText;
  std::vector<std::wstring> TextList;
  fw::LogFont Font;
  viColor TextColor{viColor::kBlack, 0};
  viColor BkColor{viColor::kNone, 0};
  std::uint8_t AlignHorz = kAlignLeft;
  std::uint8_t AlignVert = kAlignTop;
  // > 0 fixed margins, < 0 that percent of the height of "A", 0 none.
  std::int16_t MarginPts = kDefaultMarginPts;
  // The line-breaking mode.
  std::uint8_t Constraints = kDefaultConstraints;
  std::unique_ptr<TextLayoutCache> LayoutCache;
};

// The default label font: 12 points on paper, the default character set and the shapes' face.
void InitDefaultLogFont(fw::LogFont& font);
// A length in twips as points for display: "12" for 240, "12.5" for 250 (sign dropped).
[[nodiscard]] std::wstring FormatTwipsAsPoints(std::int32_t twips);
