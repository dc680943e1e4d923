// The street stripe's writer: its group of painted lines, its entry with the pattern lists of
// both lines, its metric keys and the preparation of a turn bay's axis line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StrpPtrn.h"
#include "shapes/streets/Strt.h"

namespace plotvane {

namespace {

// The line's child of the stripe entry: its path data and its patterns.
void WriteLineEntry(const olStrp& line, std::wstring_view name, fw::XmlDocument& components) {
  // The patterns become children of the line's element. OutOfElem then makes that element current
  // again, so the next line entry is added beside it and not inside it.
  components.AddElem(name);
  std::wstring profile;
  AppendSvgPathData(line.Qry_Figure(), profile);
  SetTrimmedStringAttrib(components, L"profile", profile);
  components.IntoElem();
  olStrpWriter::WritePatternsSvg(line, components);
  components.OutOfElem();
}

}  // namespace

// The order of the steps matters for odd weights: 5 gives a half of 2 and a width of 6, where
// tripling first would give 7. A weight of 1 gives 0.
std::int16_t kSCStrpWriter::StripeWidth(const kSCStrp& stripe) {
  // 16-bit, as the stripe keeps its width: the half truncated, then tripled.
  const auto half = static_cast<std::int16_t>(stripe.Qry_EffectiveLineWeight() / 2);
  return static_cast<std::int16_t>(3 * half);
}

// Style and key are set before IntoElem because they belong to the group, not to its lines. A
// shifted stripe also draws its base line, after the main one. The group is current again on
// return, and kStrtWriter::RenderSvg relies on that to set the agent on it.
void kSCStrpWriter::RenderStripeSvg(kSCStrp& stripe, SvgWriteContext& context,
                                    kParentResources& parents, std::wstring_view /*role*/) {
  fw::XmlDocument& markup = context.Markup();
  SvgAddElement(context, L"g", {}, {});
  context.WriteShapeStyle(stripe, parents);
  context.SetMetadataInt(L"key", stripe.Qry_Id());
  markup.IntoElem();
  olStrpWriter::RenderStripe(stripe.MainLine(), context, parents, L"visibleCore",
                             StripeWidth(stripe));
  if (stripe.Qry_HasShift()) plotvane::RenderSvg(stripe.BaseLine(), context, parents, {});
  markup.OutOfElem();
}

void kSCStrpWriter::WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const {
  kStCompWriter::WriteComponentXml(component, components);
  const auto* stripe = dynamic_cast<const kSCStrp*>(&component);
  if (stripe == nullptr) return;
  components.IntoElem();
  WriteLineEntry(stripe->MainLine(), L"primary", components);
  if (stripe->Qry_HasShift()) WriteLineEntry(stripe->BaseLine(), L"axis", components);
  components.OutOfElem();
  // Written after OutOfElem, so the offset metadata lands on the stripe's own entry and not among
  // its line children.
  if (stripe->Qry_HasShift()) WriteOffsetMetadata(stripe->MainLine().Qry_Figure(), components);
}

// The count key includes every pattern, but a code above kDoubleDash gets no pattern key and never
// reaches PatternName: three patterns with one such code give "n3" and two pattern keys. Repeated
// codes give repeated keys.
void kSCStrpWriter::AddMetricKeys(const kStComp& component, const kStrt& /*owner*/,
                                  std::wstring_view ownerType,
                                  std::vector<std::wstring>& keys) const {
  const auto* stripe = dynamic_cast<const kSCStrp*>(&component);
  if (stripe == nullptr) return;
  const std::wstring type = L"/*/" + std::wstring(ownerType);
  if (stripe->Qry_HasShift()) keys.push_back(type + L"/turnbay");
  const kSPArray& patterns = stripe->MainLine().Qry_Patterns();
  keys.push_back(type + L"/stripe/basepatterns/n" + std::to_wstring(patterns.Size()));
  for (std::size_t i = 0; i < patterns.Size(); ++i) {
    const std::uint16_t code = patterns.At(i).pattern;
    if (code > kStrpPtrn::kDoubleDash) continue;
    keys.push_back(type + L"/pattern/" + olStrpWriter::PatternName(code));
  }
}

// Acts on a shifted stripe whose base line has exactly one pattern, and that one paintable. The
// size is tested before At(0) is read. The change is made on a copy and handed back through
// ReplacePatterns; a second broadcast finds paintable 0 and returns.
void kSCStrpWriter::Ntfy_broadcast(kShape& shape, const std::wstring& name,
                                   const std::wstring& text, kBroadcastResources& payload) const {
  kStCompWriter::Ntfy_broadcast(shape, name, text, payload);
  if (name != L"SVG_PRECONVERT_PREPARE") return;
  auto* stripe = dynamic_cast<kSCStrp*>(&shape);
  if (stripe == nullptr || !stripe->Qry_HasShift()) return;
  olStrp& axis = stripe->BaseLine();
  if (axis.Qry_Patterns().Size() != 1 || axis.Qry_Patterns().At(0).paintable == 0) return;
  kSPArray patterns = axis.Qry_Patterns();
  patterns.At(0).paintable = 0;
  axis.ReplacePatterns(patterns);
}

}  // namespace plotvane
