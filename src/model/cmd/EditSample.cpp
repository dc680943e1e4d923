// The sample drawing of the property sheet commands and the style chain's snapshots.
#include "model/cmd/EditSample.h"

#include <algorithm>
#include <cstring>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "resources/StringIds.h"

namespace {

constexpr unsigned kPageGrid = 1025;
constexpr double kSampleFeet = 25.0;
constexpr double kMetresPerFoot = 0.3048;

std::unique_ptr<kShape> SampleSquare(const kDrawing& drawing) {
  const std::int32_t side = SampleSquareSide(drawing);
  return std::make_unique<kCfWrap>(SPoint(0, 0), side, side);
}

// A layer of the target layer's name carrying its attributes.
std::unique_ptr<kLayer> CopyOfLayer(kLayer& layer) {
  auto copy = std::make_unique<kLayer>(layer.GetName());
  copy->CopyAttributes(layer);
  return copy;
}

// Walks from the shape's own class up through its bases, so a class derived from the named one
// matches too.
bool IsOfClass(const kShape& shape, const char* name) {
  for (const fw::RuntimeClass* c = shape.GetRuntimeClass(); c != nullptr; c = c->base) {
    if (std::strcmp(c->name, name) == 0) return true;
    // A root class that names itself as its base would otherwise keep the loop running forever.
    if (c->base == c) break;
  }
  return false;
}

}  // namespace

std::int32_t SampleSquareSide(const kDrawing& drawing) {
  const kScale& scale = drawing.Qry_Scale();
  // Drawing units per foot. With feet and a divisor of 48 the side is 48 * 25 = 1200; with metres
  // and a divisor of 100 it is 100 * 25 * 0.3048 = 762.
  const double unit = scale.realUnit == kScale::kRealFoot
                          ? 1.0
                          : kMetresPerFoot / kScale::MetresPerUnit(scale.realUnit);
  return RoundToInt(static_cast<double>(scale.divisor) * kSampleFeet * unit);
}

EditSample BuildEditSample(kDrawing& owner, const ShapeIdPath& path, kShape& target) {
  EditSample sample;
  auto drawing = std::make_unique<kDrawing>(L"Drawing1", owner.Qry_Scale());
  drawing->CopyAttributes(owner);
  // The empty path is caught here because the other branch reads path.front().
  if (&target == &owner || path.empty()) {
    kLayer* layer = drawing->AddLayer(L"Layer1");
    // Each early return leaves sample.drawing null, since the drawing is moved in only at the end.
    // The path may already hold a layer id by then, so success is judged by the drawing alone.
    if (layer == nullptr) return sample;
    layer->AddShape(SampleSquare(*drawing), 0);
    sample.path = {};
  } else {
    kLayer* ownLayer = owner.FindLayerById(path.front());
    if (ownLayer == nullptr) return sample;
    kLayer* layer = drawing->AddLayer(CopyOfLayer(*ownLayer));
    if (layer == nullptr) return sample;
    sample.path = {layer->Qry_Id()};
    // A path of one id that leads to the layer itself has no shape to clone, so the square takes
    // its place.
    if (path.size() == 1 && &target == ownLayer) {
      layer->AddShape(SampleSquare(*drawing), 0);
    } else {
      std::unique_ptr<kShape> clone = target.Clone(nullptr);
      if (!clone) return sample;
      // The clone takes its inherited style from the sample drawing, not from the owner's tree.
      clone->InheritStyle(&drawing->GetStyle());
      // The path takes the id that AddShape answers in the sample layer; the shape's id in the
      // owner is not used.
      sample.path.push_back(layer->AddShape(std::move(clone), 0));
    }
  }
  sample.drawing = std::move(drawing);
  return sample;
}

std::vector<unsigned> SheetPageIds(const std::vector<unsigned>& pageIds) {
  std::vector<unsigned> pages;
  // {5, 7} becomes {1025, 5, 7}, while {5, 1025} keeps its order and gains nothing.
  if (std::find(pageIds.begin(), pageIds.end(), kPageGrid) == pageIds.end()) {
    pages.push_back(kPageGrid);
  }
  pages.insert(pages.end(), pageIds.begin(), pageIds.end());
  return pages;
}

unsigned LinePageCaptionId(kShape& target) {
  if (target.Qry_AsCfWrap() != nullptr) return ids::strings::kBorderPageCaption;
  if (IsOfClass(target, "kStrt")) return ids::strings::kStripesPageCaption;
  if (IsOfClass(target, "kFrStrp")) return ids::strings::kStripeName;
  return ids::strings::kLineName;
}

PropertySheetRequest SheetRequest(const EditSample& sample, const std::wstring& title,
                                  const std::vector<unsigned>& pageIds, kShape& target,
                                  const kEventContext& context, bool themed) {
  PropertySheetRequest request;
  request.sample = sample.drawing.get();
  request.samplePath = sample.path;
  request.title = title;
  request.pageIds = SheetPageIds(pageIds);
  request.lineCaptionId = LinePageCaptionId(target);
  request.themed = themed;
  // Points at the live zoom of the drawing context, not at a copy, so the context must last as
  // long as the request is used.
  request.zoom = context.dc != nullptr ? &context.dc->zoom : nullptr;
  return request;
}

std::unique_ptr<GlobalBlock> StyleToMemory(kStyle& style) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    archive.SetSharedMemory(true);
    style.Serialize(archive);
    // The archive is closed and destroyed before the stream gives up its data, so no bytes are
    // still waiting in it.
    archive.Close();
  }
  return std::make_unique<GlobalBlock>(stream.TakeData());
}

void StyleFromMemory(kStyle& style, const GlobalBlock& block) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(block)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetSharedMemory(true);
  // The nodes behind the head are dropped first, so the chain read from the block replaces the old
  // one; the head object itself stays.
  style.DeleteNext();
  style.Serialize(archive);
}
