// The deferred rejoining of a street layer's streets.
#include "shapes/streets/CmdRecalcStreets.h"

#include <utility>

#include "model/cmd/EventContext.h"
#include "model/coll/ShapeColl.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "shapes/streets/CrbRet.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtLayer.h"

namespace {

// Rebuilds a street layer's curb returns so that the same step serves the action, its undo and its
// redo. The constructor saves the id counters, and the first Do copies the curb returns before and
// after rebuilding. Later runs put missing copies back, rebuild, and then lower the counters. The
// option map below is built on first use and goes to each rebuild.
const kStrtLayer::OptionsMap& LegacyOptions() {
  static const kStrtLayer::OptionsMap options{{L"legacyIsect", L"true"}};
  return options;
}

void KeepCopies(const kStrtLayer& layer, std::vector<std::unique_ptr<kShape>>& kept) {
  for (const kCrbRet* curbReturn : layer.Qry_CurbReturns()) {
    bool known = false;
    // An id already kept is skipped, so the second call of the first run adds just the curb
    // returns that the rebuild made.
    for (const auto& copy : kept) known |= copy->GetId() == curbReturn->GetId();
    if (known) continue;
    std::unique_ptr<kShape> copy = curbReturn->Clone(nullptr);
    if (!copy) continue;
    // The id must match the source's, because both the duplicate test above and the search in Do
    // go by it.
    copy->SetId(curbReturn->GetId());
    kept.push_back(std::move(copy));
  }
}

// Sets the collection's id counter back to the value when nothing it holds has a larger id.
void LowerLastId(kShapeColl& members, std::uint32_t lastId) {
  // With the counter at 12 and a saved value of 9, a member with id 10 leaves the counter at 12;
  // if the largest id is 9 or less, it drops to 9.
  if (members.HoldsBlock() || members.Qry_LastId() <= lastId) return;
  for (const auto& member : members.Members()) {
    if (member->GetId() > 0 && static_cast<std::uint32_t>(member->GetId()) > lastId) return;
  }
  members.SetLastId(lastId);
}

}  // namespace

kCmdRecalcStreets::kCmdRecalcStreets(kDrawing* drawing, const ShapeIdPath& path)
    : kCmd(drawing, path, 0, std::wstring_view{}) {
  // Made while its action is queued: the counters are those from before the action.
  auto* layer = path.empty() ? nullptr : dynamic_cast<kStrtLayer*>(Qry_Layer());
  // Returning here leaves countersKept_ false, so later runs do not touch the counters.
  if (layer == nullptr || layer->Manager().HoldsBlock()) return;
  countersKept_ = true;
  layerLastId_ = layer->Manager().Qry_LastId();
  for (const kStrt* street : layer->Qry_Streets()) {
    if (street->Components().HoldsBlock()) continue;
    componentLastIds_[street->GetId()] = street->Components().Qry_LastId();
  }
}

kCmdRecalcStreets::~kCmdRecalcStreets() = default;

int kCmdRecalcStreets::Do(kEventContext& context) {
  if (Qry_Path().empty()) return 0;
  auto* layer = dynamic_cast<kStrtLayer*>(Qry_Layer());
  if (layer == nullptr) return 0;
  if (Qry_Path().size() > 1) {
    if (kShape* target = Qry_Target(); target != nullptr && target != layer) {
      target->Ntfy_changed();
    }
  }
  const kDrawing* drawing = Qry_Drawing();
  const kScale scale = context.dc != nullptr ? context.dc->scale
                       : drawing != nullptr  ? drawing->Qry_Scale()
                                             : kScale();
  context.InvalidateExtentOf(*layer, 0);
  if (!ran_) {
    KeepCopies(*layer, kept_);
  } else {
    for (const auto& copy : kept_) {
      if (layer->Manager().Contains(copy->GetId())) continue;
      std::unique_ptr<kShape> back = copy->Clone(nullptr);
      if (!back) continue;
      back->SetId(copy->GetId());
      // This has to come before the rebuild, which can match existing curb returns but gives new
      // ones fresh ids.
      static_cast<void>(layer->InsertShapeAt(std::move(back), 0));
    }
  }
  layer->BuildCurbReturns(scale, LegacyOptions());
  if (ran_ && countersKept_) {
    // An undo leaves nothing numbered past the counters from before the action; a redo does.
    LowerLastId(layer->Manager(), layerLastId_);
    for (kStrt* street : layer->Qry_Streets()) {
      // A street without a saved counter, such as one added by the action, is passed over.
      const auto before = componentLastIds_.find(street->GetId());
      if (before != componentLastIds_.end()) LowerLastId(street->Components(), before->second);
    }
  }
  if (!ran_) KeepCopies(*layer, kept_);
  ran_ = true;
  context.InvalidateExtentOf(*layer, 1);
  return 1;
}

void kCmdRecalcStreets::Undo(kEventContext& context) { static_cast<void>(Do(context)); }
