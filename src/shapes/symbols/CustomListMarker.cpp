// The custom-list marker: its record, its drawing beside the marked rectangle and the commands
// it takes.
#include "shapes/symbols/CustomListMarker.h"

#include <cstdint>
#include <memory>
#include <string>

#include "fw/core/Archive.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/ViColor.h"

// Repositions the callout's note box beside the marked rectangle each time it is drawn, lets the
// callout draw itself and then adds the frame lines. Drawing is thus not read-only: Rira changes
// the leader and may change the style's line colour. Several interaction overrides are empty or
// constant to switch the base behaviour off; attribute commands other than SETTEXT still reach
// kCallout, while accepted clicks go straight to kShape.
FW_IMPLEMENT_SERIAL(kCustomListMarker, kCallout, kCustomListMarker::kClassSchema)

namespace {

// The double click that would edit the text in place.
constexpr int kDoubleClick = 3;

}  // namespace

// The link pointers are copied, not the objects behind them; neither marker deletes them.
kCustomListMarker::kCustomListMarker(const kCustomListMarker& other)
    : kCallout(other),
      markerText_(other.markerText_),
      links_(other.links_),
      markerValue_(other.markerValue_),
      markedRect_(other.markedRect_) {}

void kCustomListMarker::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kMarkerSchema;
    archive.WriteString(markerText_);
    archive << markedRect_.left << markedRect_.right << markedRect_.top << markedRect_.bottom
            << markerValue_;
  } else {
    (void)archive.ReadByte();
    markerText_ = archive.ReadString();
    archive >> markedRect_.left >> markedRect_.right >> markedRect_.top >> markedRect_.bottom >>
        markerValue_;
    // The record holds no links, so those of an object loaded over must be dropped.
    links_.clear();
  }
  kCallout::Serialize(archive);
}

int kCustomListMarker::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  if (event.command == L"SETTEXT") return 0;
  return kCallout::Exec_shapeAttrib(event, machine);
}

int kCustomListMarker::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (event.kind == kDoubleClick || event.kind == event_mouse::kRightUp) return 0;
  return kShape::Ntfy_mouseClick(event, machine);
}

void kCustomListMarker::Ntfy_selected(kEvent& /*event*/) {}

void kCustomListMarker::Rira(SDC& dc) {
  // This test comes before any change, so an unplaced marker keeps its leader and style.
  if (markedRect_.left == 0 || markedRect_.right == 0) return;
  // The box must be up to date here, since its size determines both the spacing and the position.
  UpdateNoteBox(dc);
  LRect box = NoteBox().Qry_BoundRect();
  // With a box 300 wide and 100 high beside a rectangle whose right is 500 and top 800, e is 10
  // and noteAt is (670, 850): the box then spans 520 to 820 and stands on 800. Heights below 10
  // give e = 0.
  const std::int32_t e = (box.top - box.bottom) / 10;
  const SPoint noteAt(markedRect_.right + (box.right - box.left) / 2 + 2 * e,
                      markedRect_.top + (box.top - box.bottom) / 2);
  SetLeader(Leader().Qry_StartPoint(), noteAt);
  dc.SetDimLevel(SDC::kDimNone);
  viColor lineColor;
  const bool colorSet = Style.Qry_LineColor(lineColor);
  // No length: the callout draws its box, text and arrow only.
  SetLeader(noteAt, noteAt);
  kCallout::Rira(dc);
  // The leader has moved since the first measurement, so the frame needs the box's new place.
  box = NoteBox().Qry_BoundRect();
  // A colour explicitly set to none becomes black before the scope applies the style, so that the
  // frame is visible.
  if (colorSet && lineColor.Color == viColor::kNone) Style.SetLineColorRgb(0, 0);
  const SDCStyleScope scope(dc, Style);
  dc.MoveTo(box.left - e, box.bottom);
  dc.LineTo(box.left - e, box.top);
  dc.LineTo(box.right + e, box.top);
  dc.LineTo(box.right + e, box.bottom);
  dc.LineTo(box.left - e, box.bottom);
  // The inner bars stand on the box's own edges, e inside the outer frame.
  dc.MoveTo(box.left, box.bottom);
  dc.LineTo(box.left, box.top);
  dc.MoveTo(box.right, box.top);
  dc.LineTo(box.right, box.bottom);
}

void kCustomListMarker::DragOffset(const SPoint& /*point*/) {}

bool kCustomListMarker::Qry_CmdEnabled(std::uint32_t /*commandId*/, std::wstring* /*text*/) const {
  return false;
}

void kCustomListMarker::CollectHandles(SDC& /*dc*/) {}

std::unique_ptr<kShape> kCustomListMarker::Clone(CloneContext* /*context*/) const {
  return std::make_unique<kCustomListMarker>(*this);
}
