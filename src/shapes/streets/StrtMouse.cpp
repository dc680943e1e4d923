// The street under the mouse: the street tool's stroke, the placement of the new street, the
// choice of a component by clicking and the right button's menu.
#include <cstdint>
#include <vector>

#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Arc.h"
#include "model/figure/PolyArc.h"
#include "model/scale/Scale.h"
#include "model/shape/HandleCache.h"
#include "model/shape/RiraTracker.h"
#include "model/style/Style.h"
#include "model/style/ViColor.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/streets/SCInt.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/Strt.h"

namespace strt_mouse {
namespace {

constexpr std::int32_t kCursorPriority = 5;
// Ends closer than this (logical units) draw no rubber band.
constexpr double kBandDistance = 10.0;
// The stripe width's fallback (logical units) when the setting is not a length.
constexpr std::int32_t kStripeWidthFallback = 5;
constexpr int kSolidFill = 1;
constexpr int kSelectionMode = 0;

bool EndsApart(const outlineFigure& profile) {
  return profile.Qry_StartPoint().Distance(profile.Qry_EndPoint()) > kBandDistance;
}

// The event's point for the mouse events that carry one.
const event_mouse* MouseOf(const kEvent& event) { return dynamic_cast<const event_mouse*>(&event); }

}  // namespace
}  // namespace strt_mouse

using namespace strt_mouse;

// ---- Creation ----

int kStrt::Ntfy_toolMouse(event_mouse& event) {
  if (event.kind == event_mouse::kCancel) return kFigure::kMouseStop;
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return kFigure::kMouseStop;
  SDC* dc = event.Qry_Dc();
  int answer = kFigure::kMouseGoOn;
  if (tracker->State != 0) {
    const auto band = [this](SDC& on) { RiraSelected(on, kSelectionMode); };
    // The band drawn last is drawn again, which takes it off the window.
    if (EndsApart(profile_)) linear_edit::RiraRubberBand(dc, band);
    event.SnapToAxis(tracker->StartPoint);
    answer = profile_.Ntfy_mouse(event, *tracker);
    LayoutComponents();
    if (answer == kFigure::kMouseGoOn && EndsApart(profile_)) {
      linear_edit::RiraRubberBand(dc, band);
    }
  } else {
    answer = profile_.Ntfy_mouse(event, *tracker);
  }
  if (answer != kFigure::kMouseGoOn) {
    Style.RemoveRiraTracker();
    if (answer == kFigure::kMouseDone) LayoutComponents();
    return answer;
  }
  if (kEventContext* context = event.Qry_Context()) {
    context->OfferCursor(tracker->State == 0 ? Qry_ShapeCursor() : Qry_ShapeCursorAlt(),
                         kCursorPriority);
  }
  return answer;
}

void kStrt::Ntfy_toolActivate(kEvent& event) {
  const event_mouse* mouse = MouseOf(event);
  if (mouse == nullptr || Qry_SelectedComponent() != nullptr) return;
  if (mouse->kind != event_mouse::kMove && mouse->kind != event_mouse::kLeftUp) return;
  kSCName* name = components_.Qry_Name();
  SDC* dc = event.Qry_Dc();
  if (name == nullptr || !name->Qry_HitOutline(mouse->point, street_edit::HitTolerance(dc))) {
    return;
  }
  FreeHandles();
  components_.Select(*name);
  linear_edit::InvalidateRect(event.Qry_Context(), dc, Qry_ExtentRect(dc, 0));
}

void kStrt::Ntfy_toolLeave() {
  FreeHandles();
  kEventContext none;
  components_.DeselectAll(none);
}

int kStrt::Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert) {
  LayoutComponents();
  if (kShape::Exec_placeDrag(event, machine, insert) == 0) return 0;
  // The command holds the street now; it is added when the command runs.
  kDrawing* drawing = machine.Qry_Drawing();
  const ShapeIdPath& path = machine.Qry_Path();
  kLayer* layer =
      drawing != nullptr && !path.empty() ? drawing->FindLayerById(path.front()) : nullptr;
  if (layer != nullptr && !layer->IsKindOf("kStrtLayer")) {
    const kScale scale = linear_edit::ScaleOf(event, machine);
    const auto& width = setting::kStripeWidth;
    Style.SetLineWeight(scale.ReadLengthSetting(width.section, width.key, width.defaultValue,
                                                kStripeWidthFallback));
    Style.SetFillRgb(viColor::kWhite, kSolidFill, 0);
  }
  street_edit::AddRecalcStreets(machine);
  return 1;
}

// ---- Clicks ----

namespace strt_mouse {
namespace {

// The first component of the class hit within the tolerance, in collection order.
template <class T>
kStComp* FirstHit(const kStCompColl& components, const SPoint& point, double tolerance) {
  for (const auto& member : components.Members()) {
    auto* component = dynamic_cast<T*>(member.get());
    if (component != nullptr && component->Qry_HitOutline(point, tolerance)) return component;
  }
  return nullptr;
}

kSCStrp* FirstStripeHit(const kStCompColl& components, const SPoint& point, double tolerance) {
  std::vector<kSCStrp*> stripes;
  components.CollectStripes(stripes);
  for (kSCStrp* stripe : stripes) {
    if (stripe->Qry_HitOutline(point, tolerance)) return stripe;
  }
  return nullptr;
}

// The item the profile offers on the handle at the anchor: split off a point that is no joint
// of a chain or the middle of an arc, merge at an inner joint; 0 for none.
std::uint32_t ProfileItemAt(const outlineFigure& profile, const SPoint& anchor) {
  const bool atEnd = anchor == profile.Qry_StartPoint() || anchor == profile.Qry_EndPoint();
  if (const auto* chain = dynamic_cast<const olPolyArc*>(&profile)) {
    if (!chain->Qry_HasVertexAt(anchor)) return linear_edit::kCmdSplitSegment;
    if (chain->Qry_SegmentCount() >= 2 && !atEnd) return linear_edit::kCmdMergeSegments;
    return 0;
  }
  if (dynamic_cast<const olArc*>(&profile) != nullptr && !atEnd) {
    return linear_edit::kCmdSplitSegment;
  }
  return 0;
}

}  // namespace
}  // namespace strt_mouse

int kStrt::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  SDC* dc = event.Qry_Dc();
  kEventContext* context = event.Qry_Context();
  kEventContext none;
  kEventContext& selection = context != nullptr ? *context : none;
  const double tolerance = street_edit::HitTolerance(dc);
  const SPoint& point = event.point;
  const auto choose = [&](kStComp& component) {
    FreeHandles();
    components_.DeselectAll(selection);
    components_.Select(component);
  };

  if (kStComp* selected = Qry_SelectedComponent()) {
    SPoint anchor;
    // A press on the component's handle belongs to the handle's drag.
    if (const ksHandleCache* cache = std::as_const(*selected).GetStyle().Qry_HandleCache();
        cache != nullptr && cache->Qry_HandleAt(point, anchor)) {
      return 1;
    }
    kSCName* name = components_.Qry_Name();
    if (name != nullptr && name != selected && name->Qry_HitOutline(point, tolerance)) {
      choose(*name);
    } else if (selected->Qry_HitOutline(point, tolerance)) {
      if (dynamic_cast<kSCRgn*>(selected) == nullptr &&
          dynamic_cast<kSCInt*>(selected) == nullptr) {
        return 1;
      }
      // A stripe on the region's border is reached by a second click.
      if (kSCStrp* stripe = FirstStripeHit(components_, point, tolerance)) choose(*stripe);
    } else {
      FreeHandles();
      components_.DeselectAll(selection);
    }
    linear_edit::InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
    return 1;
  }

  if (event.kind == event_mouse::kLeftUp) {
    kStComp* found = nullptr;
    kSCName* name = components_.Qry_Name();
    if (name != nullptr && name->Qry_HitOutline(point, tolerance)) found = name;
    if (found == nullptr) found = FirstHit<kSCInt>(components_, point, tolerance);
    if (found == nullptr) found = FirstStripeHit(components_, point, tolerance);
    if (found == nullptr) found = FirstHit<kSCRgn>(components_, point, 0.0);
    if (found == nullptr) return 0;
    choose(*found);
    linear_edit::InvalidateRect(context, dc, Qry_ExtentRect(dc, 0));
    return 1;
  }

  if (event.kind == event_mouse::kRightUp) {
    if (context == nullptr) return 0;
    context->popupMenu = kContextMenu;
    context->popupItems.clear();
    context->popupPoint = point;
    const ksHandleCache* cache = Style.Qry_HandleCache();
    if (cache == nullptr && dc != nullptr) cache = Style.EnsureHandleCache(*this, *dc);
    SPoint anchor;
    if (cache == nullptr || !cache->Qry_HandleAt(point, anchor)) return 1;
    if (const std::uint32_t item = ProfileItemAt(profile_.Qry_Figure(), anchor); item != 0) {
      context->popupItems.push_back({item, item, true});
      // Split and merge find the handle by its exact point.
      context->popupPoint = anchor;
    }
    return 1;
  }

  return kShape::Ntfy_mouseClick(event, machine);
}
