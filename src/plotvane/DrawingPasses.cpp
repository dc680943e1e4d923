// The two passes of a drawing's conversion: the prepare pass that arranges the layers for the
// writers, and the write pass (root writer, then the unit post-pass). Also the drawing's layer
// operations the prepare pass uses and the move of measurement shapes between layers.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/RuntimeClass.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/Conversion.h"
#include "plotvane/DrawingWriters.h"
#include "plotvane/StreetLayerWriters.h"
#include "plotvane/SvgUnitConverter.h"
#include "shapes/streets/StrtLayer.h"

namespace plotvane {

namespace {

// Classes of the street and measurement code, told by their registered names so that the
// steps that need them work once the classes exist.
constexpr char kStreetClass[] = "kStrt";
constexpr char kStationLineClass[] = "kStationLn";
constexpr char kTriangulationClass[] = "kTriangNet";

bool IsMeasurementShape(const kShape& shape) {
  return shape.IsKindOf(kStationLineClass) || shape.IsKindOf(kTriangulationClass);
}

std::vector<std::int32_t> MemberIds(const kLayer& layer) {
  std::vector<std::int32_t> ids;
  ids.reserve(layer.Manager().Members().size());
  for (const auto& member : layer.Manager().Members()) ids.push_back(member->GetId());
  return ids;
}

// Moves the member to the end of the target (a new id, the target's style).
void MoveToEnd(kLayer& from, std::int32_t id, kLayer& to) {
  if (std::unique_ptr<kShape> shape = from.RemoveShape(id)) {
    static_cast<void>(to.AddShape(std::move(shape), 0));
  }
}

// Members after the first street and before the last one that are drawn above streets go,
// in their order, directly behind the last street.
void RaiseShapesOverStreets(kLayer& streets) {
  const auto& members = streets.Manager().Members();
  std::int32_t first = 0;
  std::int32_t last = 0;
  for (const auto& member : members) {
    if (!member->IsKindOf(kStreetClass)) continue;
    if (first == 0) first = member->GetId();
    last = member->GetId();
  }
  if (first == 0 || first == last) return;
  std::vector<std::int32_t> raised;
  bool between = false;
  for (const auto& member : members) {
    const std::int32_t id = member->GetId();
    if (id == last) break;
    if (between && Qry_RaiseOverStreets(*member)) raised.push_back(id);
    if (id == first) between = true;
  }
  std::int32_t after = last;
  for (const std::int32_t id : raised) {
    streets.Manager().MoveAfter(id, after);
    after = id;
  }
}

}  // namespace

kLayer* AddLayerAtFront(kDrawing& drawing, const std::wstring& name) {
  std::unique_ptr<kLayer> layer = name == L"Streets" ? NewStreetLayer(name, drawing.Qry_Scale())
                                                     : std::make_unique<kLayer>(name);
  kLayer* added = layer.get();
  added->InheritStyle(&drawing.GetStyle());
  static_cast<void>(drawing.Layers().AddHead(std::move(layer)));
  return added;
}

int DeleteLayerByName(kDrawing& drawing, std::wstring_view name) {
  return drawing.DeleteLayer(name);
}

void MoveMeasurementShapesFrom(kLayer& layer, kLayer& other) {
  std::vector<std::int32_t> ids;
  for (const char* cls : {kStationLineClass, kTriangulationClass}) {
    for (const auto& member : other.Manager().Members()) {
      if (member->IsKindOf(cls)) ids.push_back(member->GetId());
    }
  }
  for (const std::int32_t id : ids) MoveToEnd(other, id, layer);
}

void PrepareSvgRender(kDrawing& drawing, kBroadcastResources& payload, SvgOptions& options) {
  const CAppGlobals& globals = CAppGlobals::Get();

  // 1. The standard scale: inch to foot, 1:20 (the ratio compared exactly), the library's
  // units per foot.
  const kScale standard(kScale::kPaperInch, kScale::kRealFoot, 20.0,
                        static_cast<std::int16_t>(globals.imperialDivisor));
  if (!(drawing.Qry_Scale() == standard)) drawing.SetScale(standard);

  // 2. The street layer: made at the front when missing, else its streets ordered, their lane
  // widths and curb returns built with the library's fixed lengths and the conversion's options.
  if (kLayer* streets = drawing.FindLayerByName(L"Streets"); streets == nullptr) {
    AddLayerAtFront(drawing, L"Streets");
  } else {
    RaiseShapesOverStreets(*streets);
    if (streets->IsKindOf(kStrtLayer::StaticClass())) {
      ApplyTravelLaneWidth(*streets, drawing.Qry_Scale());
      BuildCurbReturns(*streets, drawing.Qry_Scale(),
                       std::map<std::wstring, std::wstring>(options.begin(), options.end()));
    }
  }

  // 3. A diagram gets its map layer in front of everything.
  if (drawing.Qry_SceneKind() == kDrawing::kKindNoLayout && !drawing.HasLayer(L"Map")) {
    AddLayerAtFront(drawing, L"Map");
  }

  // 4.
  kLayer* map = drawing.FindLayerByName(L"Map");
  kLayer* symbols = drawing.FindLayerByName(L"Symbols");
  kLayer* measurements = drawing.FindLayerByName(L"Field Measurements");
  kLayer* labels = drawing.FindLayerByName(L"Labels");
  kLayer* streets = drawing.FindLayerByName(L"Streets");

  // 5. The map's members go under everything of the street layer, keeping their order.
  if (map != nullptr && streets != nullptr) {
    const std::vector<std::int32_t> ids = MemberIds(*map);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
      if (std::unique_ptr<kShape> shape = map->RemoveShape(*id)) {
        static_cast<void>(streets->AddShapeFirst(std::move(shape), 0));
      }
    }
  }

  // 6. Field measurements: what is no measurement shape goes to the symbols; the measurement
  // shapes of every other layer come here.
  if (measurements != nullptr) {
    if (symbols != nullptr) {
      for (const std::int32_t id : MemberIds(*measurements)) {
        kShape* member = nullptr;
        if (!measurements->Manager().Lookup(id, member) || IsMeasurementShape(*member)) continue;
        MoveToEnd(*measurements, id, *symbols);
      }
    }
    for (const auto& member : drawing.Layers().Members()) {
      kLayer* layer = member->Qry_AsLayer();
      if (layer != nullptr && layer != measurements)
        MoveMeasurementShapesFrom(*measurements, *layer);
    }
  }

  // 7. People and vehicles: their layer is the symbols layer.
  if (symbols == nullptr) {
    const int kind = drawing.Qry_SceneKind();
    const wchar_t* source = nullptr;
    if (kind == 2) {
      SetOptionBool(options, kOptEnsureMinStrokeWidth, false);
      source = L"Person";
    } else if (kind == 5) {
      source = L"Vehicle";
    }
    if (source != nullptr) {
      symbols = drawing.FindLayerByName(source);
      if (symbols != nullptr) symbols->SetName(L"Symbols");
    }
  }

  // 8. Labels join the symbols.
  if (labels != nullptr && symbols != nullptr) {
    for (const std::int32_t id : MemberIds(*labels)) MoveToEnd(*labels, id, *symbols);
    static_cast<void>(DeleteLayerByName(drawing, L"Labels"));
  }

  // 9. Every shape hears that a conversion is about to start.
  if (payload.extension == nullptr) PrepareBroadcastPayload(payload);
  drawing.Ntfy_broadcast(L"SVG_PRECONVERT_PREPARE", L"", &payload);
}

void RenderSvgDocument(kDrawing& drawing, SvgWriteContext& context, kParentResources& parents) {
  RenderSvgRoot(drawing, context, parents);
  SvgUnitConverter(context.Markup()).Convert();
}

}  // namespace plotvane
