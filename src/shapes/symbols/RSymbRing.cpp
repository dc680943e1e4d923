// The placed symbol's ring: its neighbours through the symbol library and the flip that takes a
// neighbour over in place.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/SymbolHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/style/ViColor.h"
#include "resources/StringIds.h"
#include "shapes/symbols/RSymb.h"
#include "shapes/symbols/RSymbRing.h"

namespace {

// Step is 1 for the next member and -1 for the previous one. Without the library's hook the gap is
// logged once per run and the answer is null, which FlipInRing treats like a ring with no
// neighbour. The caller owns the returned shape.
std::unique_ptr<kShape> AskRing(const kShape& shape, const kScale& scale, int step) {
  if (!SymbolHooks::Get().ringMembers) {
    static std::atomic<bool> once{false};
    // WAITS(symbol rings): the symbol library's ring answers the member beside the symbol's
    // own entry.
    Log::NotAvailableOnce(once, "kRSymb::Qry_RingNext", "the symbol rings");
    return nullptr;
  }
  return shape.Qry_RingMembers(scale, step);
}

bool IsView(const std::wstring& view, std::initializer_list<std::wstring_view> names) {
  for (const std::wstring_view name : names) {
    if (fw::EqualsNoCase(view, name)) return true;
  }
  return false;
}

// Degrees of "RotateExtra" as radians; 0 when not set.
double RotateExtra(const kShape& shape) {
  const std::wstring text = shape.Qry_Property(kRSymb::kPropRotateExtra);
  if (text.empty()) return 0.0;
  return DegreesToRadians(std::wcstod(text.c_str(), nullptr));
}

// The integer after "key=" in a dimension text; 0 without the key.
std::int32_t DimensionField(const std::wstring& text, std::wstring_view key) {
  // The key counts only at the start of the text or right after a semicolon, so a longer name that
  // merely ends in it is passed over. In "_length_=400;_width_=200" the search for "_width_="
  // stops at index 13, behind a semicolon, and wcstol reads 200.
  const std::wstring prefix = std::wstring(key) + L"=";
  std::size_t at = 0;
  while ((at = text.find(prefix, at)) != std::wstring::npos) {
    if (at == 0 || text[at - 1] == L';') {
      return static_cast<std::int32_t>(std::wcstol(text.c_str() + at + prefix.size(), nullptr, 10));
    }
    // Searching resumes behind the rejected match; from the same index find would return it
    // forever.
    at += prefix.size();
  }
  return 0;
}

std::wstring MetresText(const kScale& scale, std::int32_t lu) {
  wchar_t buffer[64];
  std::swprintf(buffer, std::size(buffer), L"%.4f m", scale.LuToMetres(lu));
  return buffer;
}

std::wstring ColourText(const viColor& colour) {
  return std::to_wstring(colour.Color) + L"|" + std::to_wstring(colour.Brightness);
}

// "colour|brightness"; false when the text holds no "|".
bool ParseColour(std::wstring_view text, viColor& colour) {
  const std::size_t bar = text.find(L'|');
  // Only an empty text is refused. Without a bar, substr takes the whole text as the colour and
  // the brightness stays 0, so "5" reads as colour 5, brightness 0, and "5|20" as colour 5,
  // brightness 20.
  if (text.empty()) return false;
  const std::wstring color(text.substr(0, bar));
  colour.Color = static_cast<std::int32_t>(std::wcstol(color.c_str(), nullptr, 10));
  colour.Brightness = 0;
  if (bar != std::wstring_view::npos) {
    const std::wstring brightness(text.substr(bar + 1));
    colour.Brightness = static_cast<std::int16_t>(std::wcstol(brightness.c_str(), nullptr, 10));
  }
  return true;
}

// TakeRingMember acts on the three answers differently: kNoAnswer leaves the "unit_fill" that came
// with the new symbol, kEncoded overwrites it, and kUnreadable empties it so that no fill is
// applied from it.
enum class FillText { kNoAnswer, kEncoded, kUnreadable };

// The fill as "colour|brightness,pattern[,colour|brightness]".
FillText EncodeFill(const kStyle& style, std::wstring& out) {
  viColor colour;
  if (!style.Qry_FillColor(colour)) return FillText::kNoAnswer;
  std::uint16_t pattern = 0;
  (void)style.Qry_FillPattern(pattern);
  // Solid fills and patterns above 101 are described by the style alone. Other patterns need both
  // end colours read from the fill object; below 2, or without such an object, they are
  // unreadable.
  if (pattern == ksFill::kSolid || pattern > 101) {
    out = ColourText(colour) + L"," + std::to_wstring(pattern);
    viColor second;
    if (pattern > 101 && style.Qry_PatternColor(second)) out += L"," + ColourText(second);
    return FillText::kEncoded;
  }
  const ksFill* fill = style.Qry_Fill();
  if (fill == nullptr || pattern < 2) return FillText::kUnreadable;
  viColor first;
  viColor last;
  bool read = false;
  if (pattern == ksFill::kBlendLinear || pattern == ksFill::kBlendFocusLine) {
    double position = 0.0;
    std::uint16_t kind = 0;
    read = fill->Qry_BlendColors(first, last, position, kind);
  } else {
    double x = 0.0;
    double y = 0.0;
    read = fill->Qry_GradientStops(first, last, x, y);
  }
  if (!read) return FillText::kUnreadable;
  out = ColourText(first) + L"," + std::to_wstring(pattern) + L"," + ColourText(last);
  return FillText::kEncoded;
}

// There is at least one part even for an empty text, which is why ApplyFillText may read parts[0]
// unchecked. Empty fields are kept: "7|0,,3|0" gives "7|0", "" and "3|0". The views point into the
// given text, which must outlive them.
std::vector<std::wstring_view> SplitAtCommas(std::wstring_view text) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(L',', start);
    parts.push_back(text.substr(start, comma == std::wstring_view::npos ? comma : comma - start));
    if (comma == std::wstring_view::npos) return parts;
    start = comma + 1;
  }
}

bool IsGradientRange(std::uint16_t pattern) { return pattern >= 5 && pattern <= 22; }

// The fill of "unit_fill" applied to the style.
void ApplyFillText(kStyle& style, const std::wstring& text) {
  const std::vector<std::wstring_view> parts = SplitAtCommas(text);
  viColor first;
  if (!ParseColour(parts[0], first)) return;
  std::uint16_t pattern = ksFill::kSolid;
  if (parts.size() > 1 && !parts[1].empty()) {
    pattern = static_cast<std::uint16_t>(std::wcstol(std::wstring(parts[1]).c_str(), nullptr, 10));
  }
  viColor second;
  const bool hasSecond = parts.size() > 2 && ParseColour(parts[2], second);
  std::uint16_t current = 0;
  ksFill* fill = style.Qry_Fill();
  // When the present and the requested pattern both lie in 5 to 22, only the two end colours are
  // replaced and the pattern number from the text is not applied, so the existing gradient stays
  // in use. Other combinations go through SetFillRgb below.
  if (fill != nullptr && style.Qry_FillPattern(current) && IsGradientRange(pattern) &&
      IsGradientRange(current)) {
    const viColor last = hasSecond ? second : first;
    if (fill->Pattern == ksFill::kBlendLinear || fill->Pattern == ksFill::kBlendFocusLine) {
      viColor a;
      viColor b;
      double position = 0.0;
      std::uint16_t kind = 0;
      if (fill->Qry_BlendColors(a, b, position, kind)) fill->SetColors(first, last, position, kind);
    } else {
      fill->ColorAt(ksFill::kKeyBorder) = first;
      fill->ColorAt(ksFill::kKeyFocus) = last;
    }
    return;
  }
  style.SetFillRgb(first.Color, pattern, first.Brightness);
  if (pattern > 101 && hasSecond && second.Color != viColor::kNone) {
    style.SetPatternColor(second.Color, second.Brightness);
  }
}

}  // namespace

std::unique_ptr<kShape> kRSymb::Qry_RingNext(const kScale& targetScale) const {
  return AskRing(*this, targetScale, 1);
}

std::unique_ptr<kShape> kRSymb::Qry_RingPrev(const kScale& targetScale) const {
  return AskRing(*this, targetScale, -1);
}

// Everything to be carried over is read before CopyAttributes overwrites this symbol. Then come
// members, matrix, inherited styles and frame, and only after that position, turn and size, which
// are measured on the new frame. Undo and repainting are left to the caller; FlipInRing takes its
// snapshot first.
void kRSymb::TakeRingMember(const kRSymb& next, const kScale& scale, const kStyle* drawingStyle,
                            const kStyle* layerStyle) {
  const SPoint centre = Qry_Center();
  const std::wstring dimensions = Qry_DimensionText();
  // Each symbol's own extra turn is taken out or put in, so that only the remaining rotation
  // carries over: at 90 degrees with an extra turn of 30, a neighbour without one is turned by 60.
  double turn = frame_.Rect().rotation - RotateExtra(*this) + RotateExtra(next);
  if (RadiansToDegrees(std::abs(turn)) == 0) turn = 0.0;
  const std::wstring className = Qry_Property(kPropClass);
  const bool vehicle = IsVehicle();
  const bool keepsArea =
      !vehicle && (fw::EqualsNoCase(className, L"ers") || fw::EqualsNoCase(className, L"milu"));

  // What a vehicle carries over: its length, and its width and fill in the new one's
  // "unit_width" and "unit_fill".
  std::wstring lengthText;
  bool setUnitWidth = false;
  std::wstring unitWidth;
  FillText fillAction = FillText::kNoAnswer;
  std::wstring unitFill;
  if (vehicle) {
    const std::wstring view = Qry_Property(kPropSubclass);
    lengthText = MetresText(scale, DimensionField(dimensions, L"_length_"));
    if (IsView(view, {L"top", L"over", L"bottom"})) {
      setUnitWidth = true;
      unitWidth = MetresText(scale, DimensionField(dimensions, L"_width_"));
    } else if (IsView(view, {L"side"})) {
      setUnitWidth = true;
      // In a side view the frame does not supply the width; it comes from the stored "unit_width",
      // or else from a neighbouring top view. If neither answers, the width stays empty and is
      // still written to the new symbol.
      unitWidth = Qry_Property(kPropUnitWidth);
      if (unitWidth.empty()) {
        // The top view beside this one, measured as this symbol, gives length and width.
        std::unique_ptr<kShape> beside = Qry_RingNext(scale);
        auto* top = dynamic_cast<kRSymb*>(beside.get());
        if (top != nullptr && IsView(top->Qry_Property(kPropSubclass), {L"top"})) {
          top->CopyAttributes(*this);
          top->RecalcFrame();
          const std::wstring topDimensions = top->Qry_DimensionText();
          lengthText = MetresText(scale, DimensionField(topDimensions, L"_length_"));
          unitWidth = MetresText(scale, DimensionField(topDimensions, L"_width_"));
        }
      }
    }
    if (IsView(view, {L"top", L"side"})) {
      // Top and side views take the fill from the style; the other views pass their stored text on
      // unchanged. A colour can thus survive a flip from top to bottom and back, since the bottom
      // view holds it in "unit_fill" without applying it.
      fillAction = EncodeFill(Style, unitFill);
    } else if (const std::wstring own = Qry_Property(kPropUnitFill); !own.empty()) {
      fillAction = FillText::kEncoded;
      unitFill = own;
    }
  }
  const double area =
      keepsArea ? static_cast<double>(frame_.Rect().width) * frame_.Rect().height : 0.0;

  // The label (unless it is the symbol's own text) and the ring stay this symbol's.
  kStyle aside;
  if (const ksText* label = Style.Qry_Text();
      label != nullptr && LabelText() != Qry_Property(kPropSymbolText)) {
    aside.AddTextCopy(*label);
  }
  const std::wstring ring = Qry_Property(kPropRing);
  CopyAttributes(next);
  // A neighbour with its own symbol text also sets the label place. Otherwise the label put aside
  // replaces whatever text CopyAttributes left in the style.
  if (!next.Qry_Property(kPropSymbolText).empty()) {
    textPosition_ = next.textPosition_;
  } else if (const ksText* label = aside.Qry_Text()) {
    Style.RemoveText();
    Style.AddTextCopy(*label);
  }
  if (!ring.empty()) SetProperty(kPropRing, ring);
  if (setUnitWidth) SetProperty(kPropUnitWidth, unitWidth);
  if (fillAction == FillText::kEncoded) SetProperty(kPropUnitFill, unitFill);
  if (fillAction == FillText::kUnreadable) SetProperty(kPropUnitFill, L"");

  DeepCopyMembers(next.members_);
  // The neighbour's own placement is worked into the copied members, then this symbol's matrix is
  // reset to the identity. Leaving the old matrix would place the new members by the old transform
  // as well.
  if (next.matrix_.Rows() == 3 && next.matrix_.Cols() == 3) {
    for (const auto& member : members_.Members()) member->Transform(next.matrix_);
  }
  matrix_.SetTranslation(0, 0);
  Ntfy_changed();
  if (drawingStyle != nullptr) Style.Inherit(*drawingStyle);
  InheritStyle(layerStyle);
  RecalcFrame();

  MoveCenterTo(centre);
  if (turn != 0.0) RotateAbout(turn, centre);

  if (vehicle) {
    std::int32_t length = 0;
    // The snapshot returned by SetDimension is dropped, as the caller's covers the whole flip. A
    // length that does not parse or is not positive leaves the size the new symbol came with.
    if (scale.ParseLengthText(lengthText, length) && length > 0) {
      (void)SetDimension(L"_length_", length, scale);
    }
    const std::wstring view = Qry_Property(kPropSubclass);
    std::int32_t width = 0;
    if (IsView(view, {L"top", L"over", L"bottom"}) &&
        scale.ParseLengthText(Qry_Property(kPropUnitWidth), width) && width > 0) {
      (void)SetDimension(L"_width_", width, scale);
    }
    if (const std::wstring fill = Qry_Property(kPropUnitFill);
        IsView(view, {L"top", L"side"}) && !fill.empty()) {
      ApplyFillText(Style, fill);
      RecalcFrame();
    }
  } else if (keepsArea && area > 0.0) {
    // The same area in the new proportions; a new frame without area keeps its size.
    const double w = frame_.Rect().width;
    const double h = frame_.Rect().height;
    if (w * h > 0.0) {
      // The target keeps the new proportions: an old area of 40000 and a new frame of 100 by 25
      // give k = 4 and a size of 400 by 100.
      const double k = std::sqrt(area / (w * h));
      // SetSize measures the current frame, so the second pass corrects what the first left over;
      // it returns at once when both sides already fit.
      for (int pass = 0; pass < 2; ++pass) {
        SetSize(RoundToInt(w * k), RoundToInt(area / (w * k)), scale);
      }
    }
  }
}

namespace rsymb_ring {

int FlipInRing(kRSymb& symbol, kEvent& event, kCmdMachine& machine, bool next) {
  kDrawing* drawing = machine.Qry_Drawing();
  kScale scale;
  if (drawing != nullptr) {
    scale = drawing->Qry_Scale();
  } else if (const SDC* dc = event.Qry_Dc()) {
    scale = dc->scale;
  }
  const std::unique_ptr<kShape> answer =
      next ? symbol.Qry_RingNext(scale) : symbol.Qry_RingPrev(scale);
  const auto* member = dynamic_cast<const kRSymb*>(answer.get());
  if (member == nullptr) return 0;
  // The snapshot must hold the state before the change, and failing here leaves the symbol
  // untouched.
  std::unique_ptr<GlobalBlock> snapshot = kShape::SerializeToMemory(symbol);
  if (!snapshot) return 0;
  kEventContext* context = event.Qry_Context();
  // Invalidated before and after the change, since the old and the new outline can cover different
  // areas.
  if (context != nullptr) symbol.InvalidateWnd(*context);
  const bool vehicle = symbol.IsVehicle();
  const kLayer* layer = machine.Qry_Layer();
  symbol.TakeRingMember(*member, scale, drawing != nullptr ? &drawing->GetStyle() : nullptr,
                        layer != nullptr ? &layer->GetStyle() : nullptr);
  if (context != nullptr) symbol.InvalidateWnd(*context);
  QueueMorphShape(machine, std::move(snapshot),
                  vehicle ? ids::strings::kFlipOverLabel : ids::strings::kAlternateSymbolLabel);
  return 1;
}

}  // namespace rsymb_ring
