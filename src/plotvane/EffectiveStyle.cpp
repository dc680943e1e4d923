// Inherited line, fill and text attributes resolved along drawing, layer and parent chain.
#include "plotvane/EffectiveStyle.h"

#include <algorithm>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "foundation/TextRoutines.h"
#include "fw/core/LogFont.h"
#include "model/ConversionContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/Shape.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"

namespace plotvane {

namespace {

// Mask bits of the walk.
constexpr std::uint32_t kAllAttributes = 0x1FFF;
// A set bit means the attribute is still open, and it is cleared once an element supplies the
// value. kAllAttributes also holds the bits 0x0010 to 0x0080, which no test here reads, so the
// mask never reaches 0 and cannot serve as an end condition.
constexpr std::uint32_t kLineColor = 0x0001;
constexpr std::uint32_t kLineWidth = 0x0002;
constexpr std::uint32_t kLinePattern = 0x0004;
constexpr std::uint32_t kFill = 0x0008;
constexpr std::uint32_t kTextColor = 0x0100;
constexpr std::uint32_t kBkColor = 0x0200;
constexpr std::uint32_t kAlignHorz = 0x0400;
constexpr std::uint32_t kAlignVert = 0x0800;
constexpr std::uint32_t kFont = 0x1000;

constexpr std::int32_t kDefaultLineWidth = 63;
constexpr std::uint16_t kSolidPattern = 1;

// Drawing, layer, chain entries: outermost first. Absent elements stay as null.
std::vector<const kShape*> VisitList(const kParentResources& parents) {
  // The walk reads this list from the back, so the innermost entry must stay last. Null entries of
  // the chain are kept for the same reason: dropping a null last entry would make its parent look
  // like the shape itself.
  std::vector<const kShape*> list;
  list.reserve(parents.parents.size() + 2);
  // Pushed without a null test, so the list has at least one entry and the reader has to skip
  // nulls.
  list.push_back(parents.drawing);
  if (parents.layer != nullptr) list.push_back(parents.layer);
  list.insert(list.end(), parents.parents.begin(), parents.parents.end());
  return list;
}

// Runs before the walk, so an attribute that no element sets still ends with a defined value.
void SetDefaults(kBaseStyle& line, ksFill& fill, ksText& text) {
  line.SetLineColorRgb(viColor::kBlack, 0);
  line.SetLinePattern(0);
  line.SetLineWeight(kDefaultLineWidth);
  fill.SetFillRgb(viColor::kWhite, kSolidPattern, 0);
  text.EnsureText(DefaultTextFont(), ksText::kAlignCentre, ksText::kAlignMiddle,
                  viColor(viColor::kBlack, 0), viColor(viColor::kWhite, 0), 0);
}

// Takes the attributes the element sets that are still open in the mask.
void TakeFrom(const kShape& element, std::uint32_t& mask, kBaseStyle& line, ksFill& fill,
              ksText& text) {
  // Elements come innermost first, and the first to set an attribute closes its bit. If the shape
  // has line weight 20 and the layer 40, the shape stores 20 and clears 0x0002, and the layer's 40
  // is then skipped.
  const kStyle& head = element.GetStyle();
  viColor color;
  if ((mask & kLineColor) != 0 && head.Qry_LineColor(color)) {
    line.SetLineColor(color);
    mask &= ~kLineColor;
  }
  // The include bit decides, not the value, so a weight of 0 with the bit set is taken and stops
  // the search.
  if ((mask & kLineWidth) != 0 && (head.IncludeBits & kStyle::kIncludeLineWeight) != 0) {
    line.SetLineWeight(head.LineWeightLu);
    mask &= ~kLineWidth;
  }
  std::uint16_t pattern = 0;
  if ((mask & kLinePattern) != 0 && head.Qry_LinePattern(pattern)) {
    line.SetLinePattern(pattern);
    mask &= ~kLinePattern;
  }
  if ((mask & kFill) != 0 && head.Qry_FillColor(color)) {
    // "No fill" is an answer too: it closes the bit below, so an outer element's fill cannot show
    // through.
    if (color.Color == viColor::kNone) {
      fill.SetNoFill();
    } else {
      fill.SetFillColor(color, kSolidPattern);
    }
    mask &= ~kFill;
  }
  const ksText* node = head.Qry_Text();
  // Leaving here loses nothing, since line and fill were handled above and the rest needs a text
  // node.
  if (node == nullptr) return;
  // Copies one text attribute if it is open and the node includes it, marks it as included in the
  // result and closes it. Each attribute is settled separately, so the font may come from the
  // shape and the text colour from the layer.
  const auto take = [&](std::uint32_t bit, std::uint8_t include, auto apply) {
    if ((mask & bit) == 0 || (node->IncludeBits & include) == 0) return;
    apply();
    text.IncludeBits |= include;
    mask &= ~bit;
  };
  take(kTextColor, ksText::kIncludeTextColor, [&] { text.TextColor = node->TextColor; });
  take(kBkColor, ksText::kIncludeBkColor, [&] { text.BkColor = node->BkColor; });
  take(kAlignHorz, ksText::kIncludeAlignHorz, [&] { text.AlignHorz = node->AlignHorz; });
  take(kAlignVert, ksText::kIncludeAlignVert, [&] { text.AlignVert = node->AlignVert; });
  take(kFont, ksText::kIncludeFont, [&] { text.Font = node->Font; });
}

}  // namespace

void GetEffectiveStyle(const kParentResources& parents, kBaseStyle& line, ksFill& fill,
                       ksText& text) {
  SetDefaults(line, fill, text);
  const std::vector<const kShape*> list = VisitList(parents);
  std::uint32_t mask = kAllAttributes;
  // Testing before decrementing lets the unsigned index stop at 0: three entries are visited as 2,
  // 1, 0.
  for (std::size_t i = list.size(); i-- > 0;) {
    const kShape* element = list[i];
    if (element == nullptr) continue;
    TakeFrom(*element, mask, line, fill, text);
    // Only the last list entry passes. With an empty chain that is the layer, or the drawing when
    // there is no layer.
    if (i + 1 != list.size()) continue;
    // The shape itself: its own text, margin and layout mode, whatever the mask says.
    if (const ksText* own = element->GetStyle().Qry_Text()) {
      text.Constraints = own->Constraints;
      if (text.TheText != own->TheText) text.TheText = own->TheText;
      text.MarginPts = own->MarginPts;
    }
  }
  // The fields above were set directly, past the setters that drop a cached layout.
  text.FreeLayout();
}

std::uint16_t GetEffectiveLineWidth(const kParentResources& parents) {
  // Same order as the walk above, but it stops at the first width found and builds no styles.
  for (auto it = parents.parents.rbegin(); it != parents.parents.rend(); ++it) {
    if (*it == nullptr) continue;
    const kStyle& head = (*it)->GetStyle();
    if ((head.IncludeBits & kStyle::kIncludeLineWeight) != 0) return head.LineWeightLu;
  }
  if (parents.layer != nullptr) {
    const kStyle& head = parents.layer->GetStyle();
    if ((head.IncludeBits & kStyle::kIncludeLineWeight) != 0) return head.LineWeightLu;
  }
  // Without a drawing the result is 0, not the default of 63 that GetEffectiveStyle would leave.
  if (parents.drawing == nullptr) return 0;
  // 0 when the drawing's line is none.
  return static_cast<std::uint16_t>(parents.drawing->GetStyle().Qry_LineWeight());
}

fw::LogFont DefaultTextFont() {
  fw::LogFont font;
  font.height = -240;
  font.charSet = 1;
  // The face is read from the conversion record current at the time of the call, so the result can
  // differ between records.
  SetLogFontFaceName(font, kConversionContext::Current().defaultFontFace);
  return font;
}

std::wstring GetLayerName(const kParentResources& parents) {
  return parents.layer != nullptr ? parents.layer->GetName() : std::wstring();
}

}  // namespace plotvane
