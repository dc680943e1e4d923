// The drawing's effective style queries: the attribute in effect along an id path, the merged
// text style, and the summary of a selection for the attribute bar.
#include <cstdint>
#include <string>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"

namespace {

constexpr std::uint16_t kDefaultFillPattern = 1;
constexpr std::int32_t kBoldWeight = 700;

// The font of a new text style: the default label font in the default character set.
fw::LogFont NewTextFont() {
  fw::LogFont font;
  InitDefaultLogFont(font);
  return font;
}

// Walks the levels of the path from the addressed one out to the drawing; the first style whose
// query answers gives the value. inherited is 0 only when the addressed level answers. False,
// with value unchanged, when no level answers.
template <typename T, typename Query>
bool Effective(kDrawing& drawing, const ShapeIdPath& path, int& inherited, T& value, Query query) {
  inherited = 0;
  for (int n = static_cast<int>(path.size()); n >= 0; --n) {
    const kShape* level = drawing.Qry_ChildByIdPath(path, 0, n);
    T answer{};
    if (level != nullptr && query(level->GetStyle(), answer)) {
      value = answer;
      return true;
    }
    inherited = 1;
  }
  return false;
}

bool LineWidthOf(const kStyle& style, std::uint16_t& width) {
  if ((style.IncludeBits & kStyle::kIncludeLineWeight) == 0) return false;
  width = style.LineWeightLu;
  return true;
}

// The font of the style's text node when the node marks it set.
bool FontOf(const kStyle& style, fw::LogFont& font) {
  const ksText* text = style.Qry_Text();
  if (text == nullptr || (text->IncludeBits & ksText::kIncludeFont) == 0) return false;
  font = text->Font;
  return true;
}

bool TextColorOf(const kStyle& style, viColor& color) {
  const ksText* text = style.Qry_Text();
  if (text == nullptr || (text->IncludeBits & ksText::kIncludeTextColor) == 0) return false;
  color = text->TextColor;
  return true;
}

// Takes every attribute the node marks and the result does not have yet.
void MergeMarked(const ksText& node, ksText& out) {
  const std::uint8_t wanted = node.IncludeBits & static_cast<std::uint8_t>(~out.IncludeBits);
  if ((wanted & ksText::kIncludeTextColor) != 0) out.SetTextColor(node.TextColor);
  if ((wanted & ksText::kIncludeBkColor) != 0) out.SetTextBkColor(node.BkColor);
  if ((wanted & ksText::kIncludeAlignHorz) != 0) out.SetAlignHorz(node.AlignHorz);
  if ((wanted & ksText::kIncludeAlignVert) != 0) out.SetAlignVert(node.AlignVert);
  if ((wanted & ksText::kIncludeFont) != 0) out.SetFont(node.Font);
  if ((wanted & ksText::kIncludeAll) != 0) out.FreeLayout();
}

// One shape's values for the selection summary.
struct ShapeValues {
  viColor lineColor;
  std::uint16_t lineWidth = 0;
  std::uint16_t linePattern = 0;
  viColor fillColor;
  fw::LogFont font;
  viColor textColor;
  bool ownTextColor = false;
};

}  // namespace

viColor kDrawing::Qry_EffectiveLineColor(const ShapeIdPath& path, int& inherited) {
  viColor color(viColor::kBlack, 0);
  Effective(*this, path, inherited, color,
            [](const kStyle& style, viColor& line) { return style.Qry_LineColor(line); });
  return color;
}

std::uint16_t kDrawing::Qry_EffectiveLinePattern(const ShapeIdPath& path, int& inherited) {
  std::uint16_t pattern = 0;
  Effective(*this, path, inherited, pattern,
            [](const kStyle& style, std::uint16_t& line) { return style.Qry_LinePattern(line); });
  return pattern;
}

std::uint16_t kDrawing::Qry_EffectiveLineWidth(const ShapeIdPath& path, int& inherited) {
  std::uint16_t width = 0;
  Effective(*this, path, inherited, width, LineWidthOf);
  return width;
}

viColor kDrawing::Qry_EffectiveFillColor(const ShapeIdPath& path, int& inherited) {
  viColor color(viColor::kWhite, 0);
  const bool found =
      Effective(*this, path, inherited, color,
                [](const kStyle& style, viColor& fill) { return style.Qry_FillColor(fill); });
  // A colour from an outer level is marked; the default is not.
  if (found && inherited != 0) color.Flags |= viColor::kFlagFollowsSymbol;
  return color;
}

std::uint16_t kDrawing::Qry_EffectiveFillPattern(const ShapeIdPath& path, int& inherited) {
  std::uint16_t pattern = kDefaultFillPattern;
  Effective(*this, path, inherited, pattern,
            [](const kStyle& style, std::uint16_t& fill) { return style.Qry_FillPattern(fill); });
  return pattern;
}

fw::LogFont kDrawing::Qry_EffectiveFont(const ShapeIdPath& path, int& inherited) {
  fw::LogFont font = NewTextFont();
  Effective(*this, path, inherited, font, FontOf);
  return font;
}

bool kDrawing::Qry_EffectiveFont(const ShapeIdPath& path, fw::LogFont& out) {
  int inherited = 0;
  out = Qry_EffectiveFont(path, inherited);
  return true;
}

bool kDrawing::Qry_EffectiveTextStyle(const ShapeIdPath& path, ksText& out) {
  // A new text style: nothing marked, the default font, both alignments 0.
  out.IncludeBits = 0;
  out.Font = NewTextFont();
  out.AlignHorz = ksText::kAlignLeft;
  out.AlignVert = ksText::kAlignTop;
  out.TextColor = viColor(viColor::kBlack, 0);
  out.BkColor = viColor(viColor::kNone, 0);
  out.MarginPts = ksText::kDefaultMarginPts;
  out.Constraints = ksText::kDefaultConstraints;
  out.TheText.clear();
  out.FreeLayout();
  const int length = static_cast<int>(path.size());
  for (int n = length; n >= 0; --n) {
    const kShape* level = Qry_ChildByIdPath(path, 0, n);
    const ksText* node = level != nullptr ? level->GetStyle().Qry_Text() : nullptr;
    if (node == nullptr) continue;
    MergeMarked(*node, out);
    if (n == length) {
      // The addressed shape's own layout settings and text.
      out.Constraints = node->Constraints;
      out.MarginPts = node->MarginPts;
      out.SetText(node->TheText);
      out.FreeLayout();
    }
  }
  return true;
}

std::wstring kDrawing::Qry_TextAtPath(const ShapeIdPath& path) {
  const kShape* shape = Qry_ChildByIdPath(path, 0, static_cast<int>(path.size()));
  return shape != nullptr ? shape->Qry_Text() : std::wstring();
}

std::wstring kDrawing::Qry_PropertyAtPath(const ShapeIdPath& path, std::uint16_t id) {
  const kShape* shape = Qry_ChildByIdPath(path, 0, static_cast<int>(path.size()));
  return shape != nullptr ? shape->Qry_Property(id) : std::wstring();
}

void kDrawing::Qry_SelectionAttributes(const std::vector<ShapeIdPath>& selection,
                                       SelectionAttributes& out) {
  using Bits = SelectionAttributes;
  out.sameMask = Bits::kAll;
  out.ownMask = Bits::kAll;
  if (selection.empty() || selection.front().empty()) return;
  const ShapeIdPath layerPath{selection.front().front()};
  if (FindLayerById(layerPath.front()) == nullptr) return;

  // The layer's values are the defaults of its shapes.
  ShapeValues defaults;
  int inherited = 0;
  defaults.lineColor = Qry_EffectiveLineColor(layerPath, inherited);
  defaults.lineWidth = Qry_EffectiveLineWidth(layerPath, inherited);
  defaults.linePattern = Qry_EffectiveLinePattern(layerPath, inherited);
  defaults.fillColor = Qry_EffectiveFillColor(layerPath, inherited);
  defaults.font = Qry_EffectiveFont(layerPath, inherited);
  ksText merged;
  Qry_EffectiveTextStyle(layerPath, merged);
  defaults.textColor = (merged.IncludeBits & ksText::kIncludeTextColor) != 0
                           ? merged.TextColor
                           : viColor(viColor::kBlack, 0);

  bool first = true;
  for (const ShapeIdPath& path : selection) {
    if (path.size() < 2) continue;
    const kShape* shape = Qry_ChildByIdPath(path, 0, static_cast<int>(path.size()));
    if (shape == nullptr) continue;
    const kStyle& style = shape->GetStyle();
    ShapeValues values = defaults;
    auto own = [&out](bool set, std::uint32_t bits) {
      if (set) out.ownMask &= ~bits;
    };
    own(style.Qry_LineColor(values.lineColor), Bits::kLineColor);
    own(LineWidthOf(style, values.lineWidth), Bits::kLineWidth);
    own(style.Qry_LinePattern(values.linePattern), Bits::kLinePattern);
    own(style.Qry_FillColor(values.fillColor), Bits::kFillColor);
    own(FontOf(style, values.font),
        Bits::kFontHeight | Bits::kBold | Bits::kItalic | Bits::kUnderline);
    values.ownTextColor = TextColorOf(style, values.textColor);
    own(values.ownTextColor, Bits::kTextColor);

    const bool bold = values.font.weight == kBoldWeight;
    const std::uint8_t italic = values.font.italic;
    const std::uint8_t underline = values.font.underline;
    if (first) {
      first = false;
      out.lineColor = values.lineColor;
      out.lineWidth = values.lineWidth;
      out.linePattern = values.linePattern;
      out.fillColor = values.fillColor;
      out.fontHeight = values.font.height;
      out.bold = bold;
      out.italic = italic;
      out.underline = underline;
      out.textColor = values.textColor;
      continue;
    }
    auto same = [&out](bool equal, std::uint32_t bit) {
      if (!equal) out.sameMask &= ~bit;
    };
    same(values.lineColor.Color == out.lineColor.Color, Bits::kLineColor);
    same(values.lineWidth == out.lineWidth, Bits::kLineWidth);
    same(values.linePattern == out.linePattern, Bits::kLinePattern);
    same(values.fillColor.Color == out.fillColor.Color, Bits::kFillColor);
    same(values.font.height == out.fontHeight, Bits::kFontHeight);
    same(bold == out.bold, Bits::kBold);
    same(italic == out.italic, Bits::kItalic);
    same(underline == out.underline, Bits::kUnderline);
    same(values.ownTextColor ? values.textColor.Color == out.textColor.Color
                             : values.textColor == out.textColor,
         Bits::kTextColor);
  }
}
