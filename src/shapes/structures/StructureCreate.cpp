// The structure tool: a new structure drawn corner by corner, the last wall following the mouse,
// with the 15-degree, closing, symmetry and alignment snaps; its instructions and size text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/FreeSub.h"
#include "fw/core/StringTable.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/figure/Line.h"
#include "model/shape/RiraTracker.h"
#include "model/shape/TouchScreen.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/structures/StructDimLine.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"

namespace structure_create {
namespace {

// Draws a new structure wall by wall. Ntfy_toolMouse treats the last wall as a rubber band: mouse
// events move its end, a left press fixes it and appends the next, and a closing release, a right
// release or Enter ends the drawing through FinishCreation. Whether drawing is under way is kept
// in the style's tracker. The closing_ flag is worked out anew while the band is snapped; it stops
// a press from adding a wall and lets a release close the ring. The toolLengthText_ field tells a
// length the user typed from one the tool wrote.
constexpr std::int32_t kCursorPriority = 5;
constexpr int kPickPixels = 3;
constexpr double kSnapFactor = 1.5;

enum Answer { kGoOn = 0, kCancel = 1, kFinished = 2 };

// The walls come in collection order, which the tool relies on: front() is the first wall drawn
// and back() the one following the mouse. The pointers are borrowed, so the list must be gathered
// again after a wall is removed.
std::vector<seWall*> WallsOf(scStructure& structure) {
  std::vector<seWall*> walls;
  for (const auto& member : structure.Qry_Walls().Members()) {
    if (auto* wall = dynamic_cast<seWall*>(member.get())) walls.push_back(wall);
  }
  return walls;
}

bool Horizontal(const seWall& wall) {
  return wall.Qry_BaseLine().Qry_StartPoint().y == wall.Qry_BaseLine().Qry_EndPoint().y;
}
bool Vertical(const seWall& wall) {
  return wall.Qry_BaseLine().Qry_StartPoint().x == wall.Qry_BaseLine().Qry_EndPoint().x;
}
SPoint Start(const seWall& wall) { return wall.Qry_BaseLine().Qry_StartPoint(); }
SPoint End(const seWall& wall) { return wall.Qry_BaseLine().Qry_EndPoint(); }
SPoint Mid(const seWall& wall) {
  return SPoint((Start(wall).x + End(wall).x) / 2, (Start(wall).y + End(wall).y) / 2);
}
void SetEnd(seWall& wall, const SPoint& end) { wall.SetBaseLine(olLn(Start(wall), end)); }

double Distance(const SPoint& a, const SPoint& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

void InvalidateExtent(const scStructure& structure, kEventContext* context) {
  if (context != nullptr) context->InvalidateExtentOf(structure, 0);
}

void ReleaseCapture(const event_mouse& event) {
  if (EditorWindow* window = event.Qry_Window()) window->ReleaseCapture();
}

}  // namespace
}  // namespace structure_create

using namespace structure_create;

std::uint32_t scStructure::Qry_ToolMessage() const {
  return Qry_TouchScreenMode() != 0 ? ids::strings::kStructureToolMessageTouch
                                    : ids::strings::kStructureToolMessage;
}

kStructDimLine* scStructure::OwnLengthDim(const seWall& wall, SDC& dc) {
  std::vector<kStructDimLine*> own;
  Qry_WallDims(wall, dc, false, true, own);
  if (own.empty()) return nullptr;
  if (own.size() == 1) return own.front();
  // The second, unless its middle lies strictly right of the wall's direction.
  const olLn& base = wall.Qry_BaseLine();
  const SPoint a = base.Qry_StartPoint();
  const SPoint b = base.Qry_EndPoint();
  const SPoint m = own[1]->Outline().Qry_MidPoint();
  // For a wall from (0,0) to (100,0), a middle at (50,-10) gives -1000 and picks the first line,
  // while (50,10) gives 1000 and picks the second. Zero, a middle on the wall's own line, also
  // picks the second.
  const double cross =
      static_cast<double>(b.x - a.x) * (m.y - a.y) - static_cast<double>(b.y - a.y) * (m.x - a.x);
  return cross < 0 ? own.front() : own[1];
}

void scStructure::SetLastWallLength(const seWall& wall, SDC* dc) {
  const std::vector<seWall*> walls = WallsOf(*this);
  // The first wall is measured straight between its end points, as is a wall with no device
  // context or no dimension line of its own.
  const bool first = !walls.empty() && walls.front() == &wall;
  if (!first && dc != nullptr) {
    if (const kStructDimLine* line = OwnLengthDim(wall, *dc)) {
      toolLengthText_ = line->Qry_LabelText();
      // The same text goes into the field and the property. ApplyTypedLength takes a later
      // difference between the two as a length typed by the user.
      SetProperty(kPropLastWallLen, toolLengthText_);
      return;
    }
  }
  const double length = Distance(Start(wall), End(wall));
  // Exact halves toward zero.
  const auto rounded = static_cast<std::int32_t>(std::ceil(length - 0.5));
  const kScale scale = dc != nullptr ? dc->scale : kScale{};
  toolLengthText_ = scale.FormatLuForUser(rounded);
  SetProperty(kPropLastWallLen, toolLengthText_);
}

void scStructure::ApplyTypedLength(seWall& previous, seWall& last, SDC& dc) {
  // Only a text other than the one the tool put there (a length the user typed) resizes.
  const std::wstring text = Qry_Property(kPropLastWallLen);
  if (text.empty() || text == toolLengthText_) return;
  // Remembered before the checks below, so a text that cannot be used is not tried again on every
  // mouse event.
  toolLengthText_ = text;
  BuildDimensionLines(dc, 0, 0);
  const kStructDimLine* line = OwnLengthDim(previous, dc);
  std::int32_t wanted = 0;
  if (line == nullptr || !dc.scale.ParseLengthText(text, wanted) || wanted <= 0) return;
  const double measured = line->Outline().Qry_Length();
  // Less than half a unit apart counts as already right, which avoids moving the corner for a
  // rounding difference.
  if (std::fabs(measured - wanted) < 0.5) return;
  olLn base = previous.Qry_BaseLine();
  const SPoint before = base.Qry_EndPoint();
  SPoint end = before;
  // The difference is applied rather than the wanted length itself, because the dimension line can
  // measure another stretch than the base line. With 120 measured and 100 wanted, the end moves 20
  // toward the start.
  end.MoveToward(base.Qry_StartPoint(), measured - wanted);
  previous.SetBaseLine(olLn(base.Qry_StartPoint(), end));
  // The rubber band is shifted as a whole, so it stays attached to the moved corner and keeps its
  // length and direction.
  last.Offset(end.x - before.x, end.y - before.y);
  Recalculate();
}

// Works in three stages: the step back, the snaps, then the action for the event's kind. The snaps
// overwrite event.point, so the last stage works with the snapped position. A missing tracker ends
// the tool at once with kCancel.
int scStructure::Ntfy_toolMouse(event_mouse& event) {
  ksRiraTracker* tracker = Style.EnsureRiraTracker();
  if (tracker == nullptr) return kCancel;
  kEventContext* context = event.Qry_Context();
  SDC* dc = event.Qry_Dc();
  const bool drawing = (tracker->State & ksRiraTracker::kActive) != 0;
  std::vector<seWall*> walls = WallsOf(*this);

  // Step back: the last wall goes and the one before follows the mouse.
  if (event.kind == event_mouse::kCancel && drawing && walls.size() >= 2) {
    InvalidateExtent(*this, context);
    std::unique_ptr<kShape> last = walls_.Remove(walls.back()->Qry_Id());
    last.reset();
    // The old list still holds the destroyed wall, so it is gathered again before the snaps use
    // it.
    walls = WallsOf(*this);
    // The length shown then belongs to the last fixed wall, not to the rubber band.
    if (walls.size() >= 2) SetLastWallLength(*walls[walls.size() - 2], dc);
  }

  const bool snapping = event.kind == event_mouse::kMove || event.kind == event_mouse::kLeftDown ||
                        event.kind == event_mouse::kLeftUp || event.kind == event_mouse::kCancel;
  if (snapping && drawing && !walls.empty()) {
    InvalidateExtent(*this, context);
    const bool showMarker =
        event.kind != event_mouse::kLeftDown && event.kind != event_mouse::kLeftUp;
    const double pixel = kEventContext::DeviceTolerance(dc, 1);
    auto sd = static_cast<std::int32_t>(pixel * kPickPixels * kSnapFactor);
    // A pixel size of 10 gives 10 * 3 * 1.5 = 45, and hs becomes 22. A line weight of 60 raises sd
    // to 60 and hs to 30, so thick walls snap from further away.
    sd = std::max(sd, static_cast<std::int32_t>(Style.Qry_LineWeight()));
    const std::int32_t hs = sd / 2;
    seWall& wn = *walls.back();
    const std::size_t n = walls.size();
    // Control switches off only the 15-degree snap; Shift, tested below, switches off closing,
    // symmetry and alignment.
    if ((event.keyFlags & key_flags::kControl) == 0) {
      event.point = SPoint::SnapTo15Degrees(event.point, Start(wn));
    }
    bool mirrored = false;
    // Cleared before each test, so a release closes the ring only if its own position still snaps
    // to the first corner.
    closing_ = false;
    if ((event.keyFlags & key_flags::kShift) == 0) {
      // The end is set before the tests, because Horizontal(wn) and Vertical(wn) have to judge the
      // wall as it would now run.
      SetEnd(wn, event.point);
      const seWall& w1 = *walls.front();
      bool snapped = false;
      if (n >= 3 && Distance(event.point, Start(w1)) < sd) {
        if (Horizontal(w1) && Vertical(wn)) {
          // Only one coordinate is taken over, which keeps the last wall upright. With a first
          // wall from (0,0) to (100,0) and the mouse at (5,8), the point becomes (5,0); the
          // release then moves the first wall's start there.
          event.point = SPoint(event.point.x, Start(w1).y);
          snapped = true;
        } else if (Vertical(w1) && Horizontal(wn)) {
          event.point = SPoint(Start(w1).x, event.point.y);
          snapped = true;
        }
        if (snapped) {
          closing_ = true;
          if (showMarker && context != nullptr) context->ShowSnapMarker(event.point);
        }
      }
      if (!snapped && n >= 4) {
        const seWall& back1 = *walls[n - 2];
        const seWall& back2 = *walls[n - 3];
        const seWall& back3 = *walls[n - 4];
        SPoint shift;
        bool copy = false;
        if (std::abs(event.point.x - Start(back2).x) < hs) {
          if (Vertical(back1) && Vertical(back3)) {
            // Say back3 runs from (0,0) to (0,30), back1 from (50,30) to (50,70), and the mouse is
            // near x = 0. The middles lie at y = 50 and y = 15, so the shift is 70 and the corner
            // is (0,70), the mirror image of (0,30) about y = 50.
            shift = SPoint(0, 2 * (Mid(back1).y - Mid(back3).y));
            copy = true;
          }
        } else if (std::abs(event.point.y - Start(back2).y) < hs && Horizontal(back1) &&
                   Horizontal(back3)) {
          shift = SPoint(2 * (Mid(back1).x - Mid(back3).x), 0);
          copy = true;
        }
        if (copy) {
          // The wall three back mirrored about the middle of the wall one back: its start is the
          // proposed corner.
          const SPoint corner(Start(back3).x + shift.x, Start(back3).y + shift.y);
          SetEnd(wn, corner);
          Recalculate();
          if (dc != nullptr) {
            // The lines measured with the copy in place, the copy's own left out.
            std::unique_ptr<kShape> copied = back3.Clone(nullptr);
            copied->Offset(shift.x, shift.y);
            const std::int32_t copyId = walls_.AddTail(std::move(copied));
            Recalculate();
            BuildDimensionLines(*dc, 0, 0);
            const std::wstring key = IdText(copyId);
            // The copy is only there for measuring and leaves the collection right after, so lines
            // naming its id must not stay behind.
            std::erase_if(dimLines_, [&key](const std::unique_ptr<kStructDimLine>& line) {
              return line->Qry_Property(kStructDimLine::kPropWallId) == key;
            });
            walls_.Remove(copyId);
          }
          if (showMarker && context != nullptr) context->ShowSnapMarker(End(wn));
          // The proposed corner is held only in the wall's end, not in event.point. This flag
          // keeps the code below from setting the end back to the mouse, and a press starts the
          // next wall from that end.
          mirrored = true;
        }
      }
      // A wall no longer than sd is left alone, so the alignment cannot take hold while a corner
      // has barely been left.
      if (!snapped && !mirrored && Distance(Start(wn), End(wn)) > sd) {
        bool aligned = false;
        if (Horizontal(wn) && Horizontal(w1) && std::abs(event.point.x - Start(w1).x) < hs) {
          // Lining the corner up with the first wall's start lets the next wall run straight back
          // to it at a right angle.
          event.point = SPoint(Start(w1).x, Start(wn).y);
          aligned = true;
        } else if (Vertical(wn) && Vertical(w1) && std::abs(event.point.y - Start(w1).y) < hs) {
          event.point = SPoint(Start(wn).x, Start(w1).y);
          aligned = true;
        }
        if (aligned && showMarker && context != nullptr) context->ShowSnapMarker(event.point);
      }
    }
    if (!mirrored) {
      if (!(event.point == End(wn))) SetEnd(wn, event.point);
      Recalculate();
      // A length typed into property 42 resizes the wall just finished to its own dimension
      // line's measure and moves the rubber band along.
      if (n >= 2 && dc != nullptr) ApplyTypedLength(*walls[n - 2], wn, *dc);
    }
  }

  switch (event.kind) {
    case event_mouse::kMove:
      if (drawing && context != nullptr) {
        // The extent was also invalidated before the snaps, so both the old and the new place of
        // the band are repainted.
        InvalidateExtent(*this, context);
        if (context->window != nullptr) context->window->UpdateWindow();
      }
      break;
    case event_mouse::kLeftDown: {
      // The press on the closing corner adds no wall; the release that follows finishes the
      // structure.
      if (closing_) break;
      tracker->CurrentPoint = event.point;
      if (!drawing) {
        tracker->StartPoint = event.point;
        tracker->State |= ksRiraTracker::kActive;
        // With the mouse captured, moves outside the window still reach the tool.
        if (EditorWindow* window = event.Qry_Window()) window->SetCapture();
      }
      SPoint start = event.point;
      if (!walls.empty()) {
        // The wall just fixed is published as the last length before a new band takes its place at
        // the end of the list.
        SetLastWallLength(*walls.back(), dc);
        start = End(*walls.back());
      }
      auto wall = std::make_unique<seWall>(start, event.point);
      wall->InheritStyle(&Style);
      walls_.AddTail(std::move(wall));
      Recalculate();
      break;
    }
    case event_mouse::kLeftUp:
      if (drawing && closing_ && !walls.empty()) {
        seWall& w1 = *walls.front();
        // Moving the first wall's start onto the last wall's end closes the ring exactly, whatever
        // gap the snap left.
        w1.SetBaseLine(olLn(End(*walls.back()), End(w1)));
        Recalculate();
        return FinishCreation(event, kFinished);
      }
      break;
    case event_mouse::kRightUp:
    case event_mouse::kEnter:
      ReleaseCapture(event);
      // Three walls are two fixed ones and the band. The band is dropped and the open structure
      // kept; with fewer walls the drawing is cancelled.
      if (walls.size() >= 3) {
        std::unique_ptr<kShape> band = walls_.Remove(walls.back()->Qry_Id());
        band.reset();
        Recalculate();
        return FinishCreation(event, kFinished);
      }
      InvalidateExtent(*this, context);
      return FinishCreation(event, kCancel);
    default:
      break;
  }

  if (context != nullptr && context->cursorPriority < kCursorPriority) {
    context->OfferCursor(
        (tracker->State & ksRiraTracker::kActive) != 0 ? Qry_ShapeCursorAlt() : Qry_ShapeCursor(),
        kCursorPriority);
  }
  return kGoOn;
}

// Clears the state used only while drawing, so that WriteSizeText no longer reports an angle, and
// passes the answer through for the caller to return.
int scStructure::FinishCreation(const event_mouse& event, int answer) {
  ReleaseCapture(event);
  SetProperty(kPropLastWallLen, L"");
  Style.RemoveRiraTracker();
  closing_ = false;
  return answer;
}

void scStructure::WriteSizeText(std::wostream& out, const kScale* scale, int options) const {
  if (kShape* focused = Qry_FocusedElement()) {
    focused->WriteSizeText(out, scale, options);
    return;
  }
  if (Style.Qry_RiraTracker() != nullptr) {
    // WallsOf needs a non-const structure, but the walls are only read here.
    auto& self = const_cast<scStructure&>(*this);
    const std::vector<seWall*> walls = WallsOf(self);
    if (walls.size() >= 2) {
      const seWall& wn = *walls.back();
      const seWall& before = *walls[walls.size() - 2];
      // The angle is taken at the corner the last two walls share. A zero angle falls through to
      // the frame's size text.
      const double x = AngleBetween(Start(wn), Start(before), End(wn));
      if (x != 0.0) {
        out << fw::StringTable::Load(ids::strings::kAngleBetweenWallsLabel) << RadiansToDegrees(x)
            << fw::StringTable::Load(ids::strings::kDegreeSign);
        return;
      }
    }
  }
  if (scale != nullptr) frame_.WriteSizeText(out, *scale);
}
