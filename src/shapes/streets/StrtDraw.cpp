// The street's drawing: the surface under the components, the components in order, the active
// and selection outlines, and the extent cache the drawing leaves.
#include <algorithm>
#include <cstdint>

#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/figure/Tracer.h"
#include "model/geom/RectOps.h"
#include "model/style/Style.h"
#include "model/style/StyleFill.h"
#include "model/style/ViColor.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/Strt.h"

namespace {

// The fill is the street's own and paints something.
bool Fills(const kStyle& style) {
  if ((style.FlagBits & kStyle::kFlagNoFill) != 0) return false;
  const ksFill* fill = style.Qry_Fill();
  return fill != nullptr && fill->Pattern != ksFill::kNoFill;
}

// The surface between the two edge stripes: the first one's outline from its start, then the
// last one's from its end, both traced at the context's step.
void TraceSurface(const olStrp& first, const olStrp& last, SDC& dc, kTracer& surface) {
  const double step = kTracer::StepOf(dc);
  surface.points.RemoveAll();
  first.TraceRange(surface.points, step, 0.0, first.Qry_Length());
  SPointArray back;
  last.TraceRange(back, step, 0.0, last.Qry_Length());
  for (int i = back.GetSize() - 1; i >= 0; --i) surface.points.Add(back[i]);
  surface.step = step;
  surface.stale = 0;
}

// The first and the last stripe in collection order; either may be null, and both are the same
// stripe when there is one.
void EdgeStripesOf(const kStCompColl& components, kSCStrp*& first, kSCStrp*& last) {
  first = nullptr;
  last = nullptr;
  for (const auto& member : components.Members()) {
    auto* stripe = dynamic_cast<kSCStrp*>(member.get());
    if (stripe == nullptr) continue;
    if (first == nullptr) first = stripe;
    last = stripe;
  }
}

// Both edge stripes' selection outlines; one stripe draws once.
void RiraEdgeOutlines(const kStCompColl& components, SDC& dc, int mode) {
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  EdgeStripesOf(components, first, last);
  if (first != nullptr) first->RiraSelected(dc, mode);
  if (last != nullptr && last != first) last->RiraSelected(dc, mode);
}

}  // namespace

void kStrt::Rira(SDC& dc) {
  SDCStyleScope scope(dc, Style);
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (Fills(Style) && EdgeStripes(first, last)) {
    kTracer surface;
    TraceSurface(first->MainLine(), last->MainLine(), dc, surface);
    if (surface.points.GetSize() > 0) {
      kStyle noLine;
      noLine.SetLineColorRgb(viColor::kNone, 0);
      const SDCStyleScope fillScope(dc, noLine);
      dc.RiraPolygon(surface.points.GetData(), surface.points.GetSize());
    }
  }
  for (const auto& member : components_.Members()) member->Rira(dc);
  LRect extent;
  components_.Qry_ExtentRect(extent, &dc, 0);
  const LRect profile = profile_.Qry_BoundRect();
  if (IsRectZero(extent)) {
    extent = profile;
  } else if (!IsRectZero(profile)) {
    UniteRects(extent, profile);
  }
  extentCache_ = extent;
}

void kStrt::RiraActive(SDC& dc) {
  if (kStComp* selected = Qry_SelectedComponent()) {
    selected->RiraActive(dc);
    return;
  }
  RiraEdgeOutlines(components_, dc, 0);
  profile_.RiraActive(dc);
  startCap_.RiraActive(dc);
  endCap_.RiraActive(dc);
}

void kStrt::RiraSelected(SDC& dc, int mode) {
  if (Qry_StyleHit(SPoint(), 0, 0)) {
    RiraEdgeOutlines(components_, dc, mode);
    return;
  }
  if (kStComp* selected = Qry_SelectedComponent()) {
    if (selected->Qry_IsTracking()) selected->RiraSelected(dc, mode);
    return;
  }
  if (Style.Qry_DragTracker() == nullptr) return;
  RiraEdgeOutlines(components_, dc, mode);
  profile_.RiraPlain(dc);
}
