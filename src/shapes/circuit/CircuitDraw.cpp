// The circuit's drawing tool: the corners clicked one by one, the rubber-band wire following the
// pointer with its snapping, Escape, and finishing or cancelling.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"

#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"

namespace {

// Each mouse event first bends the rubber band to the pointer and snaps it, then a switch on the
// event kind fixes a corner, closes the outline or ends the tool. Between events the state lives
// in the style's tracker, whose active flag is set by the first click, and in the wire order: the
// last collected wire is the rubber band, the first is the one to close onto. Snapping works on
// model segments, and RefreshGeometry must follow to bring the drawn ones up to date.
// WriteSizeText reads the same last two wires while the tracker exists.
constexpr std::int32_t kCursorPriority = 5;

// Compares exactly, in the model frame; a wire of zero length counts as both horizontal and
// vertical.
bool Horizontal(const ceWire& wire) {
  return wire.Qry_Model().Qry_StartPoint().y == wire.Qry_Model().Qry_EndPoint().y;
}
bool Vertical(const ceWire& wire) {
  return wire.Qry_Model().Qry_StartPoint().x == wire.Qry_Model().Qry_EndPoint().x;
}

// Changes a copy of the model and sets it back; Ntfy_toolMouse refreshes the geometry afterwards.
void SetEnd(ceWire& wire, const SPoint& end) {
  olLn model = wire.Qry_Model();
  model.SetEnd(end);
  wire.SetModel(model);
}

}  // namespace

int kCircuit::Ntfy_toolMouse(event_mouse& event) {
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  const bool active = (tracker->State & ksRiraTracker::kActive) != 0;
  kEventContext* context = event.Qry_Context();
  const SDC* dc = event.Qry_Dc();
  const int weight = (Style.FlagBits & kStyle::kFlagNoLine) != 0 ? 0 : Style.LineWeightLu;
  // The snap distance is 4.5 pixels, or 18 in touch mode, cut to whole units and never below the
  // line weight. At 15 units per pixel it is 67, or 270 for touch, and h is 33 or 135.
  auto t = static_cast<std::int32_t>((Qry_TouchScreenMode() != 0 ? 4 : 1) *
                                     (dc != nullptr ? dc->luPerPixel : 1.0) * 3 * 1.5);
  if (t < weight) t = weight;
  const std::int32_t h = t / 2;
  const bool ctrl = (event.keyFlags & key_flags::kControl) != 0;
  const bool shift = (event.keyFlags & key_flags::kShift) != 0;
  // Button presses and releases snap as moves do, but show no marker.
  const bool quiet = event.kind == event_mouse::kLeftDown || event.kind == event_mouse::kLeftUp;
  const auto marker = [&](const SPoint& at) {
    if (!quiet && context != nullptr) context->ShowSnapMarker(at);
  };

  std::vector<ceWire*> wires;
  coll_.CollectWires(wires);
  // Drops the rubber band while at least one other wire remains; that wire then becomes the last
  // one and follows the pointer below.
  if (active && wires.size() >= 2 && event.kind == event_mouse::kCancel) {
    if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    coll_.Remove(wires.back()->GetId());
    // The list still points at the removed wire, so it is collected afresh before further use.
    wires.clear();
    coll_.CollectWires(wires);
  }
  bool closed = false;
  SPoint p = event.point;
  if (active && !wires.empty() &&
      (event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftDown ||
       event.kind == event_mouse::kLeftUp || event.kind == event_mouse::kCancel)) {
    // Called before the wire changes, so that the area it is about to leave is repainted too.
    if (context != nullptr) context->InvalidateExtentOf(*this, 0);
    ceWire& last = *wires.back();
    const ceWire& first = *wires.front();
    const std::size_t n = wires.size();
    if (!ctrl) {
      p = SPoint::SnapTo15Degrees(p, last.Qry_Model().Qry_StartPoint());
      event.point = p;
    }
    if (!shift) {
      // The end is set first because the tests below ask for the direction the last wire has with
      // the new point.
      SetEnd(last, p);
      bool done = false;
      const SPoint fs = first.Qry_Model().Qry_StartPoint();
      // Closing needs three wires and a last wire perpendicular to the first. With a horizontal
      // first wire starting at (0, 0) and the pointer at (3, 5), the corner becomes (3, 0): the
      // last wire stays vertical, and the release moves the first wire's start there.
      if (n > 2 && p.Distance(fs) < t) {
        if (Horizontal(first) && Vertical(last)) {
          p = SPoint(p.x, fs.y);
          closed = true;
        } else if (Vertical(first) && Horizontal(last)) {
          p = SPoint(fs.x, p.y);
          closed = true;
        }
        if (closed) {
          event.point = p;
          marker(p);
        }
      }
      if (!closed && n >= 4) {
        const ceWire& a = *wires[n - 4];
        const ceWire& b = *wires[n - 3];
        const ceWire& c = *wires[n - 2];
        const SPoint bs = b.Qry_Model().Qry_StartPoint();
        const SPoint midA = a.Qry_Model().Qry_MidPoint();
        const SPoint midC = c.Qry_Model().Qry_MidPoint();
        olLn copy = a.Qry_Model();
        bool made = false;
        // Mirrors b across the middle of c. With a from (0, 0) to (0, 100), b on to (50, 150) and
        // c up to (50, 250), the midpoints lie at 50 and 200, so the copy of a moves up by 300 and
        // the last wire ends at (0, 300).
        if (std::abs(p.x - bs.x) < h && Vertical(c) && Vertical(a)) {
          copy.Offset(0, 2 * (midC.y - midA.y));
          made = true;
        } else if (std::abs(p.y - bs.y) < h && Horizontal(c) && Horizontal(a)) {
          copy.Offset(2 * (midC.x - midA.x), 0);
          made = true;
        }
        if (made) {
          SetEnd(last, copy.Qry_StartPoint());
          RefreshGeometry();
          marker(last.Qry_Model().Qry_EndPoint());
          done = true;
        }
      }
      // The length test leaves a wire that has only just been started free of this alignment.
      if (!closed && !done && n >= 3 && last.Qry_Model().Qry_Length() > t) {
        const SPoint ls = last.Qry_Model().Qry_StartPoint();
        bool aligned = false;
        if (Horizontal(last) && Horizontal(first) && std::abs(p.x - fs.x) < h) {
          p = SPoint(fs.x, ls.y);
          aligned = true;
        } else if (Vertical(last) && Vertical(first) && std::abs(p.y - fs.y) < h) {
          p = SPoint(ls.x, fs.y);
          aligned = true;
        }
        if (aligned) {
          event.point = p;
          marker(p);
        }
      }
      if (!done) {
        if (last.Qry_Model().Qry_EndPoint() != p) SetEnd(last, p);
        RefreshGeometry();
      }
    }
  }

  switch (event.kind) {
    case event_mouse::kMove:
      if (active && context != nullptr) context->InvalidateLogicalRect(Qry_ExtentRect(nullptr, 1));
      break;
    case event_mouse::kLeftDown: {
      // A press at the closing point adds no wire; the release finishes the outline.
      if (closed) break;
      tracker->CurrentPoint = p;
      if (!active) {
        tracker->StartPoint = p;
        tracker->State |= ksRiraTracker::kActive;
        if (EditorWindow* window = event.Qry_Window()) window->SetCapture();
      }
      // Starts at the last wire's end and not at p, because the mirrored corner above moves that
      // end but leaves p alone. The first click makes a wire of zero length.
      const SPoint from = wires.empty() ? p : wires.back()->Qry_Model().Qry_EndPoint();
      auto wire = std::make_unique<ceWire>(from, p);
      wire->InheritStyle(&Style);
      coll_.AddTail(std::move(wire));
      RefreshGeometry();
      break;
    }
    case event_mouse::kLeftUp:
      if (active && closed) {
        ceWire& first = *wires.front();
        olLn model = first.Qry_Model();
        // The first wire's start is moved onto the last wire's end, so the outline meets exactly.
        model.SetStart(wires.back()->Qry_Model().Qry_EndPoint());
        first.SetModel(model);
        RefreshGeometry();
        EndDrawing(event);
        return 2;
      }
      break;
    case event_mouse::kRightUp:
    case event_mouse::kEnter:
      EndDrawing(event);
      // The last wire is the unfixed rubber band. Three wires leave two fixed ones and finish;
      // with two or fewer the tool cancels.
      if (wires.size() > 2) {
        coll_.Remove(wires.back()->GetId());
        RefreshGeometry();
        return 2;
      }
      return 1;
    default:
      break;
  }
  // Reads the state again instead of using active, since the first click has set the flag in the
  // meantime.
  if (context != nullptr)
    context->OfferCursor(
        (tracker->State & ksRiraTracker::kActive) != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor(),
        kCursorPriority);
  return 0;
}

void kCircuit::EndDrawing(const event_mouse& event) {
  if (EditorWindow* window = event.Qry_Window()) window->ReleaseCapture();
  SetProperty(kPropLastWallLen, L"");
}

void kCircuit::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  if (const kShape* child = Qry_SelectedChild()) {
    child->WriteSizeText(out, scale, options);
    return;
  }
  if (Style.Qry_RiraTracker() != nullptr) {
    std::vector<ceWire*> wires;
    coll_.CollectWires(wires);
    if (wires.size() < 2) return;
    const olLn& last = wires.back()->Qry_Model();
    const olLn& before = wires[wires.size() - 2]->Qry_Model();
    // Measured from the corner where the last wire starts, towards the previous wire's start and
    // the last wire's end.
    const double angle =
        AngleBetween(last.Qry_StartPoint(), before.Qry_StartPoint(), last.Qry_EndPoint());
    if (angle == 0.0) return;
    out << fw::StringTable::Load(ids::strings::kAngleBetweenWallsLabel) << RadiansToDegrees(angle)
        << fw::StringTable::Load(ids::strings::kDegreeSign);
    return;
  }
  if (scale != nullptr) rect_.WriteSizeText(out, *scale);
}
