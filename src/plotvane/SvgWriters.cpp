// The writer table, the dispatch functions, the library's broadcast extension and the
// collections' member passes.
#include "plotvane/SvgWriters.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "model/coll/ShapeColl.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Figure.h"
#include "model/figure/OutlineFigure.h"
#include "model/shape/Shape.h"
#include "plotvane/ClosedShapeWriters.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/FigureWriters.h"
#include "plotvane/LinearWriters.h"
#include "plotvane/RSymbWriters.h"
#include "plotvane/LinkSymbWriters.h"
// Articulated symbols.
#include "plotvane/ArticWriters.h"
#include "plotvane/StreetLayerWriters.h"
#include "plotvane/StreetShapeWriters.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/StripeWriters.h"
#include "plotvane/StructureWriters.h"
// Counter tops.
#include "plotvane/CounterTopWriters.h"
#include "plotvane/FmWriters.h"
#include "plotvane/SymbolLineWriters.h"

namespace plotvane {

namespace {

// Tests for four zeros, not for zero area: a point at (5, 5) is not empty, while a rectangle of
// four zeros cannot be told from "nothing yet".
bool IsEmptyRect(const LRect& rect) { return rect == LRect{}; }

// The answer for a class chain nothing is registered on (a table that was never filled).
const kShapeWriter& BaseShapeWriter() {
  // Static, so the reference stays valid after the return; it is built on first use, and
  // concurrent first calls wait for it.
  static const kShapeWriter writer;
  return writer;
}

const kFigureWriter& BaseFigureWriter() {
  static const kFigureWriter writer;
  return writer;
}

// Lets the model pass a broadcast on through the kBroadcastExtension interface without knowing the
// writers. It has no state, so one object can serve all payloads.
class SvgBroadcastExtension final : public kBroadcastExtension {
 public:
  void Ntfy_broadcast(kShape& shape, const std::wstring& name, const std::wstring& text,
                      kBroadcastResources& payload) const override {
    // The lookup uses the class of the shape that received the broadcast, so shapes of different
    // classes reach their own writers under one payload.
    kSvgWriterTable::Library().Find(shape).Ntfy_broadcast(shape, name, text, payload);
  }
};

}  // namespace

struct kSvgWriterTable::Impl {
  // Guards both maps; mutable because the const lookup has to lock it too.
  mutable std::shared_mutex mutex;
  // Keys are descriptor addresses, so a class needs one RuntimeClass object that outlives the
  // table. The map owns the writers.
  std::unordered_map<const fw::RuntimeClass*, std::unique_ptr<kShapeWriter>> shapes;
  std::unordered_map<const fw::RuntimeClass*, std::unique_ptr<kFigureWriter>> figures;

  // Walks from the class itself towards its root and returns the first match: for a chain C, B, A
  // with writers on A and B, an object of class C gets the one of B. The pointer outlives the
  // lock, so it holds only until that registration is replaced.
  template <typename Writer>
  const Writer* Nearest(
      const std::unordered_map<const fw::RuntimeClass*, std::unique_ptr<Writer>>& writers,
      const fw::RuntimeClass* cls) const {
    std::shared_lock lock(mutex);
    for (; cls != nullptr; cls = cls->base) {
      const auto found = writers.find(cls);
      if (found != writers.end()) return found->second.get();
    }
    return nullptr;
  }
};

kSvgWriterTable::kSvgWriterTable() : impl_(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete; the unique_ptr could not destroy it from the header.
kSvgWriterTable::~kSvgWriterTable() = default;

kSvgWriterTable& kSvgWriterTable::Library() {
  // The static's initialisation runs once, and other threads wait until the table is filled.
  // Registration code must use the table it is given: calling Library() from there would re-enter
  // this initialisation, which C++ leaves undefined.
  static kSvgWriterTable* const table = [] {
    auto* filled = new kSvgWriterTable();  // lives for the process, also past static teardown
    RegisterSvgWriters(*filled);
    return filled;
  }();
  return *table;
}

void kSvgWriterTable::Register(const fw::RuntimeClass& cls, std::unique_ptr<kShapeWriter> writer) {
  std::unique_lock lock(impl_->mutex);
  // Assignment destroys a writer registered earlier for the class, so references that Find
  // returned for it become invalid; register before handing any out.
  impl_->shapes[&cls] = std::move(writer);
}

// Figures have their own map, so a shape lookup cannot return a figure writer. A pointer to a
// derived writer selects the overload by its base class.
void kSvgWriterTable::Register(const fw::RuntimeClass& cls, std::unique_ptr<kFigureWriter> writer) {
  std::unique_lock lock(impl_->mutex);
  impl_->figures[&cls] = std::move(writer);
}

// The lock covers the lookup, not the use of the writer. Several threads may therefore run the
// same writer at once, which is why its operations are const.
const kShapeWriter& kSvgWriterTable::Find(const kShape& shape) const {
  const kShapeWriter* writer = impl_->Nearest(impl_->shapes, shape.GetRuntimeClass());
  return writer != nullptr ? *writer : BaseShapeWriter();
}

const kFigureWriter& kSvgWriterTable::Find(const kFigure& figure) const {
  const kFigureWriter* writer = impl_->Nearest(impl_->figures, figure.GetRuntimeClass());
  return writer != nullptr ? *writer : BaseFigureWriter();
}

// Takes a class instead of an object, so a caller can ask for the writer of a class other than the
// shape's own, such as a base class.
const kShapeWriter& kSvgWriterTable::FindShapeWriter(const fw::RuntimeClass& cls) const {
  const kShapeWriter* writer = impl_->Nearest(impl_->shapes, &cls);
  return writer != nullptr ? *writer : BaseShapeWriter();
}

// The order of the calls matters only where two of them register the same class, as the later one
// wins; base and derived classes may come in any order because the lookup follows the class chain.
void RegisterSvgWriters(kSvgWriterTable& table) {
  table.Register(kShape::StaticClass(), std::make_unique<kShapeWriter>());
  table.Register(kFigure::StaticClass(), std::make_unique<kFigureWriter>());
  RegisterClosedFigureWriters(table);
  RegisterOutlineFigureWriters(table);
  RegisterOffsetArcWriters(table);
  RegisterCrossWalkWriter(table);
  RegisterClosedShapeWriters(table);
  RegisterLinearWriters(table);
  RegisterSymbolLineWriters(table);
  RegisterRSymbWriter(table);
  RegisterLinkSymbWriters(table);
  // Articulated symbols.
  RegisterArticWriters(table);
  RegisterStructureWriters(table);
  // Counter tops.
  RegisterCounterTopWriter(table);
  // Field measurements.
  RegisterFmWriters(table);
  RegisterStripeWriters(table);
  RegisterStreetComponentWriters(table);
  RegisterStreetWriters(table);
  RegisterDrawingWriters(table);
  RegisterStreetLayerWriter(table);
}

const kBroadcastExtension& SvgBroadcasts() {
  static const SvgBroadcastExtension extension;
  return extension;
}

// Stores a pointer to an object that lives until static teardown, so the payload has nothing to
// free. The payload's other fields are not touched.
void PrepareBroadcastPayload(kBroadcastResources& payload) { payload.extension = &SvgBroadcasts(); }

// ---- Dispatch ----

void RenderSvg(kShape& shape, SvgWriteContext& context, kParentResources& parents, LRect& extents) {
  // The lookup goes by run-time class, so a plain kShape reference reaches the derived class's
  // writer. The functions below follow the same pattern.
  kSvgWriterTable::Library().Find(shape).RenderSvg(shape, context, parents, extents);
}

std::wstring Qry_SvgType(const kShape& shape) {
  return kSvgWriterTable::Library().Find(shape).Qry_SvgType(shape);
}

int Qry_SvgVersion(const kShape& shape) {
  return kSvgWriterTable::Library().Find(shape).Qry_SvgVersion(shape);
}

// The result tells whether box and rotation hold an answer; check it before using them.
bool Qry_TextBox(const kShape& shape, const ksText& style, LRect& box, double& rotation) {
  return kSvgWriterTable::Library().Find(shape).Qry_TextBox(shape, style, box, rotation);
}

LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) {
  return kSvgWriterTable::Library().Find(shape).Qry_ExtentRect(shape, parents);
}

void Qry_MetricKeys(const kShape& shape, std::vector<std::wstring>& keys) {
  kSvgWriterTable::Library().Find(shape).Qry_MetricKeys(shape, keys);
}

bool Qry_RaiseOverStreets(const kShape& shape) {
  return kSvgWriterTable::Library().Find(shape).Qry_RaiseOverStreets(shape);
}

void RenderSvg(const kFigure& figure, SvgWriteContext& context, kParentResources& parents,
               std::wstring_view role) {
  kSvgWriterTable::Library().Find(figure).RenderSvg(figure, context, parents, role);
}

void AppendSvgPathData(const kFigure& figure, std::wstring& path) {
  kSvgWriterTable::Library().Find(figure).AppendSvgPathData(figure, path);
}

// The two distances go to the writer as given, with no clamping or ordering here.
void AppendSvgPathRange(const kFigure& figure, std::wstring& path, double from, double to) {
  kSvgWriterTable::Library().Find(figure).AppendSvgPathRange(figure, path, from, to);
}

std::wstring Qry_TypeTag(const kFigure& figure) {
  return kSvgWriterTable::Library().Find(figure).Qry_TypeTag(figure);
}

void WriteOffsetMetadata(const kFigure& figure, fw::XmlDocument& markup) {
  kSvgWriterTable::Library().Find(figure).WriteOffsetMetadata(figure, markup);
}

// ---- Extents and collections ----

void GrowExtents(LRect& extents, const LRect& rect) {
  // An empty start is replaced, not united: joining four zeros with 10, 10, 20, 20 would give 0,
  // 0, 20, 20 and drag the extents to the origin. The added rectangle itself is not tested.
  if (IsEmptyRect(extents)) {
    extents = rect;
  } else {
    UniteRects(extents, rect);
  }
}

void RenderMembersSvg(const kShapeColl& members, SvgWriteContext& context,
                      kParentResources& parents, LRect& extents) {
  kParentResources::ChainEntry entry(parents);
  for (const std::unique_ptr<kShape>& member : members.Members()) {
    // Set before the member is written, because writers resolve inherited values such as the text
    // style through the parent chain. Members are written in collection order, and SVG paints
    // later elements over earlier ones.
    entry.Set(member.get());
    RenderSvg(*member, context, parents, extents);
  }
}

LRect Qry_UnionExtentRect(const kShapeColl& members, kParentResources& parents) {
  kParentResources::ChainEntry entry(parents);
  LRect result;
  for (const std::unique_ptr<kShape>& member : members.Members()) {
    entry.Set(member.get());
    const LRect rect = Qry_ExtentRect(*member, parents);
    // Skipping empty members keeps a shape without extent from pulling the union to the origin.
    // The first member with a rectangle replaces the empty result, and later ones widen it.
    if (!IsEmptyRect(rect)) GrowExtents(result, rect);
  }
  return result;
}

// ---- The figure base: writes nothing ----

void kFigureWriter::RenderSvg(const kFigure& /*figure*/, SvgWriteContext& /*context*/,
                              kParentResources& /*parents*/, std::wstring_view /*role*/) const {}

void kFigureWriter::AppendSvgPathData(const kFigure& /*figure*/, std::wstring& /*path*/) const {}

void kFigureWriter::AppendSvgPathRange(const kFigure& /*figure*/, std::wstring& /*path*/,
                                       double /*from*/, double /*to*/) const {}

void kFigureWriter::WriteOffsetMetadata(const kFigure& /*figure*/,
                                        fw::XmlDocument& /*markup*/) const {}

// A closed figure with an empty tag falls back to "closedfigure", whereas an outline's class tag
// is returned as it is, even when empty. A figure that is neither gives an empty text.
std::wstring kFigureWriter::Qry_TypeTag(const kFigure& figure) const {
  if (const auto* closed = dynamic_cast<const closedFigure*>(&figure)) {
    std::wstring tag = closed->Qry_TypeTag();
    return tag.empty() ? std::wstring(L"closedfigure") : tag;
  }
  if (const auto* outline = dynamic_cast<const outlineFigure*>(&figure)) {
    return outline->Qry_ClassTag();
  }
  return {};
}

}  // namespace plotvane
