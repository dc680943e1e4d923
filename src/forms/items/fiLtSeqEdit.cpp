// The light-sequence box's edits: the signal type and lamp shape drops with their hover
// feedback, and in the form entry window the colour clicks, the context menu, the remove and
// align commands and the Delete key. Each change records one step holding the item from before.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>
#include <utility>

#include "forms/items/fiLtSeq.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/figure/CfCirc.h"
#include "model/figure/CfRect.h"
#include "model/shape/TouchScreen.h"

namespace {

// Turns drops, clicks, commands and keys into changes of the lamps, layout and alignment. Each
// edit first serializes the item, then changes the fields, and hands the serialized state to the
// command machine as a step; if serializing fails, it returns 0 with nothing changed. The shapes
// are derived data, so an edit also rebuilds or clears them. Hovering changes no field: it places
// a highlight in the drag event.
constexpr std::wstring_view kWordLayout = L"TRSIG_LAYOUT";
constexpr std::wstring_view kWordBallType = L"TRSIG_BALLTYPE";
// The highlight's line: 3 pixels widened by half, four times that in touch mode.
constexpr double kHighlightPixels = 3.0 * 1.5;
constexpr double kTouchFactor = 4.0;

bool InEntryWindow(const kEvent& event) {
  const SDC* dc = event.Qry_Dc();
  // An event without a device context counts as outside the entry window, so the handlers below
  // pass it to the base class.
  return dc != nullptr && dc->formDisplay != 0;
}

// The nearest integer, halves going towards zero.
std::int32_t RoundHalfToZero(double value) {
  // Taking half off before rounding up sends exact halves down: 2.5 becomes 2, 2.6 becomes 3 and,
  // with the sign put back, -2.5 becomes -2.
  const double magnitude = std::ceil(std::fabs(value) - 0.5);
  return static_cast<std::int32_t>(value < 0 ? -magnitude : magnitude);
}

std::int32_t HighlightWeight(const SDC* dc) {
  const double perPixel = dc != nullptr ? dc->luPerPixel : 1.0;
  // The pixel width is turned into logical units: at 10 units per pixel the line is 45 wide, or
  // 180 in touch mode. Without a device context one unit per pixel is assumed.
  return RoundHalfToZero(perPixel * kHighlightPixels *
                         (Qry_TouchScreenMode() != 0 ? kTouchFactor : 1.0));
}

// A digit's value; 0 for anything else.
int DigitAt(const std::wstring& text, std::size_t index) {
  // An index past the end also gives 0, so callers can ask for a digit that a short value lacks.
  if (index >= text.size() || text[index] < L'0' || text[index] > L'9') return 0;
  return text[index] - L'0';
}

void AddStep(kCmdMachine& machine, std::unique_ptr<GlobalBlock> snapshot, std::uint32_t labelId) {
  machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), machine.Qry_Path(),
                                                  std::move(snapshot),
                                                  fw::StringTable::Load(labelId), 0));
}

}  // namespace

int fiLtSeq::LampAt(const Geometry& geometry, const SPoint& point) {
  // The halving is in integers, the same as the radius of the drawn ball. An arrow is hit by this
  // circle too, not by its outline.
  const double reach = geometry.diameter / 2;
  for (std::size_t i = 0; i < geometry.centres.size(); ++i) {
    const double dx = static_cast<double>(point.x) - geometry.centres[i].x;
    const double dy = static_cast<double>(point.y) - geometry.centres[i].y;
    if (std::hypot(dx, dy) < reach) return static_cast<int>(i);
  }
  return -1;
}

// ---- Drops and hover ----

void fiLtSeq::ApplySignalType(const std::wstring& value) {
  // The layout letter is case-sensitive, and anything but H or D, an empty value included, means a
  // column. "H4g2" gives a row of four white balls whose second lamp then turns green.
  const wchar_t kind = value.empty() ? L'\0' : value[0];
  layout = kind == L'H' ? kLayoutRow : kind == L'D' ? kLayoutCluster : kLayoutColumn;
  // A missing or unreadable count reads as 0 and becomes one lamp; 8 and 9 become seven.
  const int count = std::clamp(DigitAt(value, 1), kMinLamps, kMaxLamps);
  // Replaces the earlier lamps entirely, so their arrows and colours do not survive a new signal
  // type.
  lamps.assign(static_cast<std::size_t>(count), MakeLamp(kBall, kWhite));
  if (value.size() < 4) return;
  const int position = DigitAt(value, 3) - 1;
  // Lamp numbers start at 1 in the value. A 0, a non-digit or a number above the count leaves
  // every lamp white.
  if (position < 0 || position >= count) return;
  const wchar_t letter = static_cast<wchar_t>(std::towupper(value[2]));
  // The letter is looked up in the same table that supplies the drawn letters, in either case. An
  // unknown letter leaves the lamp white.
  for (int code = 0; code < kColourCount; ++code) {
    if (Qry_LampLetter(static_cast<std::uint8_t>(code)) != letter) continue;
    lamps[static_cast<std::size_t>(position)] = MakeLamp(kBall, static_cast<std::uint8_t>(code));
    return;
  }
}

void fiLtSeq::RecordChange(kCmdMachine& machine, kEventContext* context,
                           std::unique_ptr<GlobalBlock> snapshot, std::uint32_t labelId) {
  // The edits that come here leave the item's rectangle alone and the housing stays inside it, so
  // this one area covers both the old and the new picture.
  if (context != nullptr) context->InvalidateLogicalRect(Qry_BoundRect());
  // Needed explicitly: the rectangle is unchanged, so EnsureVisuals would keep the old shapes.
  Rebuild();
  AddStep(machine, std::move(snapshot), labelId);
}

int fiLtSeq::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return 0;
  const std::wstring& word = event.texts[0];
  const std::wstring& value = event.texts[2];
  const bool setLayout = fw::EqualsNoCase(word, kWordLayout);
  if (!setLayout && !fw::EqualsNoCase(word, kWordBallType)) return 0;
  // Must come before any field is touched, since the step has to hold the earlier state.
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  if (setLayout) {
    ApplySignalType(value);
  } else if (const int index = LampAt(Qry_Layout(), event.point); index >= 0) {
    std::uint16_t& lamp = lamps[static_cast<std::size_t>(index)];
    const long shape = std::wcstol(value.c_str(), nullptr, 10);
    // The colour byte is kept and the shape byte replaced: "4" dropped on a yellow ball turns
    // 0x0002 into 0x0402. Text that does not start with a number reads as 0, a ball.
    lamp = MakeLamp(static_cast<std::uint8_t>(shape), ColourOf(lamp));
  }
  RecordChange(machine, event.Qry_Context(), std::move(snapshot),
               setLayout ? kStrSetSignalType : kStrSetLightType);
  return 1;
}

bool fiLtSeq::Qry_AttribTarget(const event_shapeAttrib& event, int /*argument*/) const {
  if (event.command != kWordLayout && event.command != kWordBallType) return false;
  return figure_ && figure_->Qry_ContainsPoint(event.Qry_LogicalPoint());
}

int fiLtSeq::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  std::unique_ptr<kCfWrap> highlight;
  if (event.command == kWordLayout) {
    highlight = std::make_unique<kCfWrap>(std::make_unique<cfRect>(Qry_BoundRect()));
  } else if (event.command == kWordBallType) {
    const Geometry geometry = Qry_Layout();
    if (const int index = LampAt(geometry, event.Qry_LogicalPoint()); index >= 0) {
      highlight = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(
          geometry.centres[static_cast<std::size_t>(index)], geometry.diameter / 2));
    }
  }
  // The layer hands the drag it shows the feedback of as the event's data.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (!highlight || drag == nullptr) return 0;
  highlight->GetStyle().SetLineWeight(HighlightWeight(event.Qry_Dc()));
  drag->feedback = std::move(highlight);
  return 1;
}

// ---- Form entry window ----

int fiLtSeq::CycleColours(event_mouse& event, kCmdMachine& machine) {
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  kEventContext* context = event.Qry_Context();
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  // The loop below tests the drawn shapes, so they have to exist and match the current rectangle
  // first. They are in lamp order, which lets one index serve both lists.
  EnsureVisuals();
  const double tolerance = context != nullptr ? context->Qry_HitTolerance() : 0.0;
  for (std::size_t i = 0; i < lampShapes_.size(); ++i) {
    // The loop goes on after a hit, so a click within tolerance of two lamps advances both.
    if (!lampShapes_[i]->Qry_HitOutline(event.point, tolerance)) continue;
    // White, green, yellow, red and back to white. A code outside the table also lands inside it:
    // 7 becomes (7 + 1) % 4 = 0, white.
    const int next = (ColourOf(lamps[i]) + 1) % kColourCount;
    lamps[i] = MakeLamp(ShapeOf(lamps[i]), static_cast<std::uint8_t>(next));
  }
  AddStep(machine, std::move(snapshot), kStrSetInteriorColor);
  if (context != nullptr) context->InvalidateLogicalRect(Qry_BoundRect());
  // The fills and letters depend on the colours, and the rectangle has not changed, so the shapes
  // must be remade here.
  Rebuild();
  return 1;
}

int fiLtSeq::Remove(kEvent& event, kCmdMachine& machine) {
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  if (kEventContext* context = event.Qry_Context()) context->InvalidateExtentOf(*this, 0);
  ClearVisuals();
  // Layout and alignment stay as they were; an empty lamp list is what marks the item as removed,
  // and Rira then draws the plain form item in the entry window.
  lamps.clear();
  AddStep(machine, std::move(snapshot), kStrDeleteShape);
  return 1;
}

int fiLtSeq::Align(kEvent& event, kCmdMachine& machine, std::uint8_t to, std::uint32_t labelId) {
  std::unique_ptr<GlobalBlock> snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  alignment = to;
  RecordChange(machine, event.Qry_Context(), std::move(snapshot), labelId);
  return 1;
}

int fiLtSeq::Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) {
  if (!InEntryWindow(event)) return kShape::Ntfy_mouseClick(event, machine);
  if (event.kind == kEntryLeftDown || event.kind == kEntryDoubleClick) {
    return CycleColours(event, machine);
  }
  if (event.kind == kEntryRightUp && !lamps.empty()) {
    if (kEventContext* context = event.Qry_Context()) {
      // A cluster shares the column's menu because its housing also moves sideways. The chosen
      // command is handled in Ntfy_event.
      context->popupMenu = layout == kLayoutRow ? kMenuRow : kMenuColumn;
      context->popupPoint = event.point;
    }
    return 1;
  }
  return kShape::Ntfy_mouseClick(event, machine);
}

int fiLtSeq::Ntfy_event(kEvent& event, kCmdMachine& machine) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr || !InEntryWindow(event)) return kCfWrap::Ntfy_event(event, machine);
  // Left and top are both stored as kAlignStart, right and bottom as kAlignEnd, so the layout must
  // be checked first: an Align Top on a column would otherwise move it left. A command that does
  // not suit the layout returns 0 and adds no step.
  const bool column = layout == kLayoutColumn || layout == kLayoutCluster;
  const bool row = layout == kLayoutRow;
  switch (static_cast<std::uint32_t>(command->commandId)) {
    case kCmdRemove:
      return Remove(event, machine);
    case kCmdAlignLeft:
      return column ? Align(event, machine, kAlignStart, kStrAlignLeft) : 0;
    case kCmdAlignRight:
      return column ? Align(event, machine, kAlignEnd, kStrAlignRight) : 0;
    case kCmdAlignTop:
      return row ? Align(event, machine, kAlignStart, kStrAlignTop) : 0;
    case kCmdAlignBottom:
      return row ? Align(event, machine, kAlignEnd, kStrAlignBottom) : 0;
    case kCmdCentre:
      return column || row ? Align(event, machine, kAlignCentre, kStrCentre) : 0;
    default:
      return kCfWrap::Ntfy_event(event, machine);
  }
}

int fiLtSeq::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (InEntryWindow(event) && event.kind == event_keyboard::kKeyDown &&
      event.keyCode == kKeyDelete) {
    return Remove(event, machine);
  }
  return formItem::Ntfy_keyboard(event, machine);
}
