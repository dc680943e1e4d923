// The articulated symbol's drawing (one silhouette of merged parts, parts on top, the text in
// its placeholder), the style it hands its parts, and its type queries.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/Text.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "shapes/artic/Artic.h"
#include "shapes/linear/LnWrap.h"

namespace {

// Draws the symbol from its display parts, passes inherited style down to its definition parts and
// answers what kind of symbol it is. Rira first fits the gradient frame, then paints the parts
// with lines and again with fills alone, so the second pass covers the lines between touching
// parts and leaves one outline. Parts flagged for the top and the text follow, in that order.
// InheritStyle works on the definition parts and ends in Rebuild, so that the display parts pick
// up the change.
constexpr double kOutlinePixels = 3.0;
constexpr double kHalfDegree = 0.0087266465;

}  // namespace

void kArtic::Rira(SDC& dc) {
  kRect gradient;
  // Set before the parts are drawn, so that one blend runs across the whole symbol instead of
  // starting again in its parts.
  if (Qry_AnnotFrame(gradient)) {
    if (ksFill* fill = Style.Qry_Fill()) {
      fill->GradientFrame = gradient;
      fill->GradientFrame.BuildCorners();
    }
  }
  // Without merging the parts are painted once, and their lines stay visible where they touch.
  if ((Flags & kFlagNoMergePnt) != 0) {
    SDCStyleScope scope(dc, Style);
    displayParts_.RiraAll(dc);
  } else {
    // The fill pass hides the inner part of a line, so the line must be wide enough for something
    // to remain outside. At 2.5 units per pixel the least is 7.5, rounded up to 8; a weight of 5
    // is then drawn as 8.
    const auto least = static_cast<std::int32_t>(std::ceil(kOutlinePixels * dc.luPerPixel));
    if (DimensionWeight() >= least) {
      SDCStyleScope scope(dc, Style);
      displayParts_.RiraAll(dc);
      RiraFillPass(dc);
    } else {
      // The widening is done on a copy, so the symbol's own line weight stays as it was.
      kStyle wide;
      Style.CopyTo(wide);
      wide.SetLineWeight(least);
      SDCStyleScope scope(dc, wide);
      displayParts_.RiraAll(dc);
      RiraFillPass(dc);
    }
    // The fill pass has covered the lines of these parts as well, so they are drawn once more in
    // the full style.
    for (const auto& part : displayParts_.Members()) {
      if ((part->GetFlags() & kFlagPaintTop) == 0) continue;
      SDCStyleScope scope(dc, Style);
      part->Rira(dc);
    }
  }
  ksText* text = Style.Qry_Text();
  if (text == nullptr || text->TheText.empty()) return;
  LRect frame;
  double rotation = 0.0;
  bool constrain = false;
  if (!Qry_TextFrame(frame, rotation, constrain)) return;
  SDCStyleScope scope(dc, Style);
  text->RiraText(dc, frame, NormalizeAngle(rotation, kHalfDegree), constrain,
                 static_cast<std::int32_t>(dc.textBkColor));
}

// Paints the parts again with lines switched off, and must run after the pass that draws them.
void kArtic::RiraFillPass(SDC& dc) {
  kStyle fillsOnly;
  fillsOnly.FlagBits |= kStyle::kFlagNoLine;
  fillsOnly.SetLineColor(viColor(viColor::kNone, 0));
  fillsOnly.SetLinePattern(0);
  SDCStyleScope scope(dc, fillsOnly);
  displayParts_.RiraAll(dc);
}

void kArtic::InheritStyle(const kStyle* parent) {
  // With no parent nothing is inherited and no rebuild is made.
  if (parent == nullptr) return;
  kStyle temp;
  parent->CopyTo(temp);
  // The symbol's own choices, where its include bits mark them, replace the parent's before the
  // parts see the style.
  if ((Style.IncludeBits & kStyle::kIncludeLineWeight) != 0) temp.SetLineWeight(Style.LineWeightLu);
  if ((Style.IncludeBits & kStyle::kIncludeFill) != 0) {
    temp.IncludeBits |= kStyle::kIncludeFill;
    if ((Style.FlagBits & kStyle::kFlagNoFill) != 0) temp.FlagBits |= kStyle::kFlagNoFill;
  }
  // Copied last, so what it writes wins over the parent's values and those set above.
  if (const kBaseStyle* own = Style.FirstPersistentNext()) own->CopyTo(temp);
  Style.Inherit(*parent);
  for (const auto& part : parts_.Members()) part->InheritStyle(&temp);
  Rebuild();
}

// The first match decides: a symbol with a leader is a callout even if it also has a text frame.
std::wstring kArtic::Qry_TypeTag() const {
  if (Qry_LeaderDefPart() != nullptr) return L"callout";
  if (fw::EqualsNoCase(Qry_Property(kPropClass), L"efp")) return L"efp";
  LRect frame;
  double rotation = 0.0;
  bool constrain = false;
  return Qry_TextFrame(frame, rotation, constrain) ? L"text" : L"";
}

int kArtic::Qry_TermStyle() const {
  const kLnWrap* leader = Qry_LeaderDefPart();
  return leader != nullptr ? leader->Qry_TermStyle() : 0;
}

// Gives the rectangle a gradient is laid out in, or false if the fill is missing or is no blend.
bool kArtic::Qry_AnnotFrame(kRect& out) const {
  const ksFill* fill = Style.Qry_Fill();
  if (fill == nullptr) return false;
  const int kind = fill->Pattern;
  const bool radial = kind == ksFill::kBlendRadial || kind == ksFill::kBlendRadial2;
  const bool linear = kind >= ksFill::kBlendLinear && kind <= ksFill::kBlendCustom;
  if (!radial && !linear) return false;
  kRect rect = Frame();
  // A symbol without extent in both directions has no usable frame, so the bounds of its display
  // parts serve instead.
  if (std::int64_t{extent_.right} - extent_.left <= 0 &&
      std::int64_t{extent_.top} - extent_.bottom <= 0) {
    rect.SetFromRect(Qry_BoundRect());
  }
  if (radial) {
    if (rect.width <= 0 || rect.height <= 0) return false;
    out = kRect(rect.centre, rect.width, rect.height, rect.rotation);
    return true;
  }
  const double theta = fill->Qry_FillRotation();
  if (theta == 0.0) {
    out = kRect(rect.centre, rect.width, rect.height, rect.rotation);
    return true;
  }
  // The upright box around the rect's sides turned by -theta.
  kRect sides(SPoint(0, 0), rect.width, rect.height, NormalizeAngle(-theta, kHalfDegree));
  LRect box{sides.corners[0].x, sides.corners[0].y, sides.corners[0].x, sides.corners[0].y};
  for (const SPoint& p : sides.corners) UniteRects(box, LRect{p.x, p.y, p.x, p.y});
  out = kRect(rect.centre, box.right - box.left, box.top - box.bottom,
              NormalizeAngle(theta + rect.rotation, kHalfDegree));
  return true;
}

void kArtic::Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                            std::vector<std::uint64_t>& optionCodes) const {
  // The base class fills the lists first, and the symbol's own entries are added behind.
  kShape::Qry_PropBarIds(profile, ids, optionCodes);
  ids.push_back(kPropStretchLimits);
  optionCodes.push_back(PropBarOption(kFlagWordMain, kFlagNoMergePnt));
  optionCodes.push_back(PropBarOption(kFlagWordMain, kFlagCanSelectComponents));
}
