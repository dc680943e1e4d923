// The free stripe's writer: the "freeStripe" group with its patterns and boundary handles as
// metadata, the axis as the selection line and the painted stripe.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/style/Style.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/linear/FrStrp.h"
#include "shapes/streets/OlStrp.h"
#include "shapes/streets/StrpPtrn.h"

namespace plotvane {

namespace {

const kFrStrp* AsFreeStripe(const kShape& shape) { return dynamic_cast<const kFrStrp*>(&shape); }

bool HasVisiblePattern(const olStrp& stripe) {
  const kSPArray& patterns = stripe.Qry_Patterns();
  for (std::size_t i = 0; i < patterns.Size(); ++i) {
    if (patterns.At(i).pattern != kStrpPtrn::kInvisible) return true;
  }
  return false;
}

// The shape once more at the end of the parent chain, taken off again on every way out.
class RepeatedEntry {
 public:
  RepeatedEntry(kParentResources& parents, kShape& shape) : parents_(parents) {
    parents_.parents.push_back(&shape);
  }
  ~RepeatedEntry() { parents_.parents.pop_back(); }
  RepeatedEntry(const RepeatedEntry&) = delete;
  RepeatedEntry& operator=(const RepeatedEntry&) = delete;

 private:
  kParentResources& parents_;
};

// The root element of a separate document as text.
std::wstring RootText(fw::XmlDocument& document) {
  document.ResetPos();
  document.FindElem();
  return document.GetSubDoc();
}

}  // namespace

void kFrStrpWriter::RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents,
                              LRect& extents) const {
  auto* freeStripe = dynamic_cast<kFrStrp*>(&shape);
  if (freeStripe == nullptr) return;
  olStrp& stripe = freeStripe->Stripe();
  if (!HasVisiblePattern(stripe)) return;
  GrowExtents(extents, shape.Qry_BoundRect());
  fw::XmlDocument& markup = context.Markup();
  SvgAddElementWithAgent(context, L"g", L"freeStripe");
  const RepeatedEntry entry(parents, shape);

  fw::XmlDocument patterns;
  olStrpWriter::WritePatternsSvg(stripe, patterns);
  context.SetMetadataXml(RootText(patterns));
  fw::XmlDocument handles;
  handles.AddElem(L"handles");
  handles.SetAttrib(L"type", L"array");
  handles.IntoElem();
  olStrpWriter::WriteHandlesSvg(stripe, handles, 0, L"primary");
  handles.OutOfElem();
  context.SetMetadataXml(RootText(handles));
  context.WriteShapeStyle(shape, parents);

  markup.IntoElem();
  olStrpWriter::WriteAxisSvg(stripe, context, parents, L"core");
  context.SetSelectionLineStyle();
  markup.SetAttrib(L"fill", L"none");
  markup.SetAttrib(L"stroke-linecap", L"butt");
  // 16-bit, as the stripe keeps its width: the half truncated, then tripled.
  const auto half = static_cast<std::int16_t>(freeStripe->Qry_EffectiveLineWeight() / 2);
  const auto width = static_cast<std::int16_t>(3 * half);
  olStrpWriter::RenderStripe(stripe, context, parents, L"visibleCore", width);
  markup.OutOfElem();
}

std::wstring kFrStrpWriter::Qry_SvgType(const kShape& /*shape*/) const { return L"freestripe"; }

void kFrStrpWriter::Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) const {
  kShapeWriter::Qry_MetricKeys(shape, keys);
  const kFrStrp* freeStripe = AsFreeStripe(shape);
  if (freeStripe == nullptr) return;
  const olStrp& stripe = freeStripe->Stripe();
  const std::wstring type = L"/*/" + Qry_SvgType(shape);
  keys.push_back(type + L"/profile/" + stripe.Qry_Base()->Qry_ClassTag());
  const kSPArray& patterns = stripe.Qry_Patterns();
  keys.push_back(type + L"/basepatterns/n" + std::to_wstring(patterns.Size()));
  for (std::size_t i = 0; i < patterns.Size(); ++i) {
    keys.push_back(type + L"/pattern/" + olStrpWriter::PatternName(patterns.At(i).pattern));
  }
}

}  // namespace plotvane
