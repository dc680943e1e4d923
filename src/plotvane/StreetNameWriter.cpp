// The street name label's writer: its axis position in the street's metadata and its text box,
// snapped back to the stored text position within one foot.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "model/style/BaseStyle.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "plotvane/EffectiveStyle.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "plotvane/TextWriter.h"
#include "shapes/streets/SCName.h"

namespace plotvane {

namespace {

// The stored text position, "x,y" in logical units.
constexpr std::uint16_t kPropTextPosition = 73;

}  // namespace

// Splits at the first comma and trims both halves, so "120, 45" gives (120, 45). The (0, 0) for an
// incomplete text is no failure mark: SnapToStoredPosition compares it like any other stored
// point.
SPoint kSCNameWriter::StoredTextPosition(const std::wstring& text) {
  const std::size_t comma = text.find(L',');
  if (comma == std::wstring::npos) return SPoint(0, 0);
  const std::wstring x = fw::Trim(std::wstring_view(text).substr(0, comma));
  const std::wstring y = fw::Trim(std::wstring_view(text).substr(comma + 1));
  if (x.empty() || y.empty()) return SPoint(0, 0);
  return SPoint(fw::LeadingIntSaturated(x), fw::LeadingIntSaturated(y));
}

// The divisor is multiplied by the number of real units in a foot. A scale in feet with divisor 50
// gives 50; one in metres with divisor 100 gives 0.3048 * 100 = 30.48, so 30. A result of 0 turns
// snapping off, since no distance is less than 0.
std::int32_t kSCNameWriter::OneFoot(const kParentResources& parents) {
  if (parents.drawing == nullptr) return 0;
  const kScale& scale = parents.drawing->Qry_Scale();
  const double perFoot =
      scale.realUnit == kScale::kRealFoot
          ? 1.0
          : kScale::MetresPerUnit(kScale::kRealFoot) / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(scale.divisor * perFoot);
}

// The comparison is strict: with a distance of 50, a text written at (103, 204) moves to a stored
// (100, 200), 5 away, while one exactly 50 away stays. The document position is saved first and
// restored on both outcomes, so the caller still stands on the text box group.
bool kSCNameWriter::SnapToStoredPosition(fw::XmlDocument& markup, const SPoint& stored,
                                         std::int32_t distance) {
  markup.SavePos(L"streetNameText");
  bool moved = false;
  markup.ResetChildPos();
  if (markup.FindChildElem(L"text")) {
    const SPoint written(fw::LeadingIntSaturated(markup.GetChildAttrib(L"x")),
                         fw::LeadingIntSaturated(markup.GetChildAttrib(L"y")));
    if (stored.Distance(written) < distance) {
      markup.SetChildAttrib(L"x", FormatGeometryAttribute(L"text", L"x", stored.x));
      markup.SetChildAttrib(L"y", FormatGeometryAttribute(L"text", L"y", stored.y));
      moved = true;
    }
  }
  markup.RestorePos(L"streetNameText");
  return moved;
}

void kSCNameWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& extents) const {
  const auto* label = dynamic_cast<const kSCName*>(&shape);
  if (label == nullptr) return;
  // Both numbers go on the street group, so they must be set before IntoElem; a blank label still
  // leaves its position there.
  context.SetMetadataNumber(L"txtPosnAxisPct", label->Qry_AlongFraction(), 4);
  context.SetMetadataNumber(L"txtPosnAxisNorm", label->Qry_SideOffset(), 4);
  if (fw::Trim(shape.Qry_Text()).empty()) return;

  fw::XmlDocument& markup = context.Markup();
  markup.IntoElem();
  const LRect box = label->Qry_BoundRect();
  GrowExtents(extents, box);
  kBaseStyle line;
  ksFill fill;
  ksText text;
  GetEffectiveStyle(parents, line, fill, text);
  // Snapping and the removal of "font-size" work on the element that WriteTextBox leaves current,
  // so they run only when it reports a written box.
  if (context.WriteTextBox(shape, text, L"text", box, 0.0, 0, false, false, false, extents, L"")) {
    const std::wstring stored = shape.Qry_Property(kPropTextPosition);
    if (!stored.empty()) {
      SnapToStoredPosition(markup, StoredTextPosition(stored), OneFoot(parents));
    }
    // The label's own text node decides here, not the effective style. "font-size" goes only when
    // such a node exists without the font bit; a label with no node keeps it.
    const ksText* own = shape.GetStyle().Qry_Text();
    if (own != nullptr && (own->IncludeBits & ksText::kIncludeFont) == 0) {
      markup.RemoveAttrib(L"font-size");
    }
  }
  markup.OutOfElem();
}

void kSCNameWriter::AddMetricKeys(const kStComp& component, const kStrt& /*owner*/,
                                  std::wstring_view /*ownerType*/,
                                  std::vector<std::wstring>& keys) const {
  const ksText* node = component.GetStyle().Qry_Text();
  if (node != nullptr) ksTextWriter::CollectMetrics(*node, keys);
}

// ComponentsXml skips a component whose tag is empty, which keeps the label out of the components
// document.
std::wstring kSCNameWriter::Qry_ComponentTag(const kStComp& /*component*/) const { return {}; }

}  // namespace plotvane
