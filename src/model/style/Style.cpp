// The chain head: line weight, the shape's fill and line flags, copying and the merge with a
// parent style.
#include "model/style/Style.h"

#include <algorithm>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "model/style/StyleText.h"

namespace {

// Keeps the line weight and the no-fill and no-line flags at the head of a style chain, while
// colours and patterns live in the nodes behind it. The setters keep the head's flags in step and
// pass colours on through kBaseStyle. IncludeBits mark the weight and fill as the style's own;
// Inherit takes the parent's weight and no-fill flag only where the mark is missing, and ClearLine
// and ClearFill remove the marks. Weights are clamped when set or scaled, so -5 is stored as 0 and
// 70000 as 65535.
std::uint16_t ToLineWeight(long long value) {
  return static_cast<std::uint16_t>(std::clamp<long long>(value, 0, 0xFFFF));
}

void SetBit(std::uint8_t& bits, std::uint8_t bit, bool on) {
  bits = static_cast<std::uint8_t>(on ? (bits | bit) : (bits & ~bit));
}

}  // namespace

void kStyle::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kHeadSchema, L"kStyle");
  if (archive.IsStoring()) {
    archive << LineWeightLu;
    kBaseStyle::Serialize(archive);
    return;
  }
  archive >> LineWeightLu;
  kBaseStyle::Serialize(archive);
  viColor line;
  // This must follow the base record, which overwrites FlagBits and brings in the line node that
  // the query reads.
  if (schema < 2 && Qry_LineColor(line) && line.Color == viColor::kNone) FlagBits |= kFlagNoLine;
}

kBaseStyle* kStyle::SetLineWeight(std::int32_t weight) {
  IncludeBits |= kIncludeLineWeight;
  LineWeightLu = ToLineWeight(weight);
  return this;
}

kBaseStyle* kStyle::SetLineColor(const viColor& color) {
  // Any real colour clears the flag again, so a line that was switched off comes back with its
  // stored weight.
  SetBit(FlagBits, kFlagNoLine, color.Color == viColor::kNone);
  return kBaseStyle::SetLineColor(color);
}

kBaseStyle* kStyle::SetLineColorRgb(std::int32_t color, std::int16_t brightness) {
  SetBit(FlagBits, kFlagNoLine, color == viColor::kNone);
  return kBaseStyle::SetLineColorRgb(color, brightness);
}

void kStyle::MarkFill(bool noFill) {
  SetBit(FlagBits, kFlagNoFill, noFill);
  IncludeBits |= kIncludeFill;
}

kBaseStyle* kStyle::SetNoFill() {
  kBaseStyle::SetNoFill();
  MarkFill(true);
  return this;
}

kBaseStyle* kStyle::SetFillColor(const viColor& color, std::uint16_t pattern) {
  // The test comes before the base call, so neither the none colour nor pattern 0 reaches the fill
  // node as a colour.
  if (color.Color == viColor::kNone || pattern == 0) return SetNoFill();
  kBaseStyle::SetFillColor(color, pattern);
  MarkFill(false);
  return this;
}

kBaseStyle* kStyle::SetFillRgb(std::int32_t color, std::uint16_t pattern, std::int16_t brightness) {
  if (color == viColor::kNone || pattern == 0) return SetNoFill();
  kBaseStyle::SetFillRgb(color, pattern, brightness);
  MarkFill(false);
  return this;
}

void kStyle::Scale(double factor) {
  // An inherited weight is left alone. An own weight of 50000 scaled by 2 gives 100000 and is
  // stored as 65535.
  if ((IncludeBits & kIncludeLineWeight) != 0 && LineWeightLu != 0) {
    LineWeightLu = ToLineWeight(RoundToInt(LineWeightLu * factor));
  }
  kBaseStyle::Scale(factor);
}

void kStyle::ApplyToDC(SDCStyleScope& scope) const {
  if ((IncludeBits & kIncludeLineWeight) != 0) {
    SDCExtLogPen& pen = scope.PenRequest();
    pen.pen.width.x = LineWeightLu;
    pen.dashUnit = static_cast<std::int16_t>(LineWeightLu);
  }
  kBaseStyle::ApplyToDC(scope);
}

void kStyle::CopyTo(kBaseStyle& target) const {
  target.DeleteNext();
  target.IncludeBits = 0;
  target.FlagBits = 0;
  if ((IncludeBits & kIncludeLineWeight) != 0) {
    target.SetLineWeight(LineWeightLu);
  } else if (auto* head = dynamic_cast<kStyle*>(&target)) {
    // An unmarked weight is copied as a bare value; going through SetLineWeight would mark it as
    // the target's own and stop it from following a parent.
    head->LineWeightLu = LineWeightLu;
  }
  if ((IncludeBits & kIncludeFill) != 0) {
    // The mark and the flag are copied directly, so they survive even when the chain has no fill
    // node to replay them.
    target.IncludeBits |= kIncludeFill;
    if ((FlagBits & kFlagNoFill) != 0) target.FlagBits |= kFlagNoFill;
  }
  kBaseStyle::CopyTo(target);
}

int kStyle::Qry_LineWeight() const { return (FlagBits & kFlagNoLine) != 0 ? 0 : LineWeightLu; }

void kStyle::ClearLine(const kStyle& parent) {
  RemoveNodeOfClass(ksLn::StaticClass());
  // With the mark gone, a later Inherit takes the weight from its parent again.
  IncludeBits &= static_cast<std::uint8_t>(~kIncludeLineWeight);
  LineWeightLu = parent.LineWeightLu;
}

void kStyle::ClearFill(const kStyle& parent) {
  RemoveNodeOfClass(ksFill::StaticClass());
  FlagBits |= parent.FlagBits & kFlagNoFill;
  IncludeBits &= static_cast<std::uint8_t>(~kIncludeFill);
}

void kStyle::InheritText(const kStyle& parent) {
  ksText* own = Qry_Text();
  const ksText* from = parent.Qry_Text();
  if (own == nullptr || from == nullptr || own == from) return;
  // The layout is released before the font and alignments it was made for can change.
  own->FreeLayout();
  // The bits are only read, so inherited values stay unmarked and the next merge can replace them.
  const std::uint8_t set = own->IncludeBits;
  if ((set & ksText::kIncludeFont) == 0) own->Font = from->Font;
  if ((set & ksText::kIncludeTextColor) == 0) own->TextColor = from->TextColor;
  if ((set & ksText::kIncludeBkColor) == 0) own->BkColor = from->BkColor;
  if ((set & ksText::kIncludeAlignHorz) == 0) own->AlignHorz = from->AlignHorz;
  if ((set & ksText::kIncludeAlignVert) == 0) own->AlignVert = from->AlignVert;
}

void kStyle::Inherit(const kStyle& parent) {
  if ((IncludeBits & kIncludeLineWeight) == 0) LineWeightLu = parent.LineWeightLu;
  viColor line;
  // A line colour in the own chain decides the flag, even against the parent; without one the
  // parent's flag is taken over, set or clear.
  if (Qry_LineColor(line)) {
    SetBit(FlagBits, kFlagNoLine, line.Color == viColor::kNone);
  } else {
    SetBit(FlagBits, kFlagNoLine, (parent.FlagBits & kFlagNoLine) != 0);
  }
  if ((IncludeBits & kIncludeFill) == 0) FlagBits |= parent.FlagBits & kFlagNoFill;
  InheritText(parent);
  viColor parentFill;
  const bool parentHasFill = parent.Qry_FillColor(parentFill);
  if (ksFill* fill = Qry_Fill(); fill != nullptr && parentHasFill) {
    fill->ApplyInheritColor(parentFill);
  }
  if ((FlagBits & kFlagFillFollowsParent) == 0 || !parentHasFill) return;
  viColor ownFill;
  std::uint16_t pattern = 0;
  // Only the colour comes from the parent; the own pattern stays. If that colour is none or the
  // pattern is 0, SetFillRgb turns this into no fill.
  if (Qry_FillColor(ownFill) && Qry_FillPattern(pattern)) SetFillRgb(parentFill.Color, pattern, 0);
}
