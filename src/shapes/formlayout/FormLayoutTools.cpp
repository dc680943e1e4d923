// The form layout's tools: "ADDLINE" (a new line at an angle, between the lines it crosses) and
// "ADDTAG" (a new tag of a library symbol on a vertical line), their acceptance while dragged,
// their previews and their drops.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "model/SymbolHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/figure/Intersect.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysDrawing.h"
#include "shapes/formlayout/FlInline.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"
#include "shapes/network/NetTools.h"
#include "shapes/linear/LnSymb.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"

using net_tools::DropTolerance;
using net_tools::ScaleOf;

namespace {

// The length of a new line that crosses no line when the setting does not read.
constexpr std::int32_t kFallbackLineLength = 28880;

// The first vertical line whose defined segment passes the point within the drop tolerance (at
// least half its width + 1).
const kNetLine* TagTarget(const kFormLayout& layout, const SPoint& point, double tolerance) {
  std::vector<kNetLine*> lines;
  layout.CollectNetLines(lines);
  return net_tools::LineAt(lines, point, tolerance, true);
}

}  // namespace

// Acceptance, preview and drop all take their line from here, so they share one placement rule.
// The setting gives a full length and PlaceLine wants half of it: the fallback of 28880 yields
// 14440 to each side.
kFormLayout::NewLinePlace kFormLayout::PlaceNewLine(const SPoint& point, double angle,
                                                    const kScale& scale, double snap) const {
  const auto& length = setting::kNewLineLength;
  const std::int32_t half = scale.ReadLengthSetting(length.section, length.key, length.defaultValue,
                                                    kFallbackLineLength) /
                            2;
  std::vector<kNetLine*> lines;
  CollectNetLines(lines);
  const net_tools::LinePlace placed =
      net_tools::PlaceLine(lines, Qry_BoundRect(), point, angle, half, snap);
  NewLinePlace place;
  place.start = placed.start;
  place.end = placed.end;
  // PlaceLine works on kNetLine, and static_cast makes no run-time check, so this relies on the
  // net lines collected from a form layout being flLine objects.
  place.startLine = static_cast<flLine*>(placed.startLine);
  place.endLine = static_cast<flLine*>(placed.endLine);
  return place;
}

// ---- Acceptance and preview ----

bool kFormLayout::Qry_AttribTarget(const event_shapeAttrib& event, int argument) const {
  const SPoint& point = event.Qry_LogicalPoint();
  if (event.command == L"ADDLINE") {
    // The line is placed as a drop would place it, and the resulting probe, not the mouse point,
    // decides acceptance.
    const NewLinePlace place = PlaceNewLine(point, net_tools::AngleOf(event.key),
                                            ScaleOf(event, nullptr), DropTolerance(event));
    flLine probe(place.start, place.end);
    // A layout weight of 0 or 1 is raised to 2 so that even a hairline has some thickness in the
    // extent compared below; a weight of 20 stays 20.
    probe.GetStyle().SetLineWeight(std::max(2, Qry_LineWeight()));
    const LRect extent = probe.Qry_OutlineRect();
    const LRect lines = coll_.NetworkExtent();
    return net_tools::Overlaps(extent, lines);
  }
  // A hit on the layout's outline is enough here. Whether a line lies within reach is settled by
  // TagTarget in the preview and the drop, and both handle a miss.
  return event.command == L"ADDTAG" && Qry_HitOutline(point, argument);
}

int kFormLayout::Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& /*machine*/) {
  // The cast is unchecked, so event.data must be null or point to an event_OLEDrag. A result of 1
  // means that feedback was set; 0 leaves the drag's feedback as it was.
  auto* drag = static_cast<event_OLEDrag*>(event.data);
  if (drag == nullptr) return 0;
  const SPoint& point = event.Qry_LogicalPoint();
  const kScale& scale = ScaleOf(event, nullptr);
  if (event.command == L"ADDLINE") {
    const NewLinePlace place =
        PlaceNewLine(point, net_tools::AngleOf(event.key), scale, DropTolerance(event));
    // The preview is a free-standing kLnWrap owned by the drag, so the layout itself stays
    // unchanged while the mouse moves.
    auto line = std::make_unique<kLnWrap>(place.start, place.end, SPoint(0, 0));
    line->GetStyle().SetLineWeight(Qry_LineWeight());
    drag->feedback = std::move(line);
    return 1;
  }
  if (event.command != L"ADDTAG") return 0;
  const kNetLine* target = TagTarget(*this, point, DropTolerance(event));
  if (target == nullptr) return 0;
  const double length = net_tools::LengthOf(event.key, scale, 0.5);
  const olLn& defined = target->Qry_Defined();
  // The marks span the tag's length centred on the mouse, held to the ends of the defined segment.
  // On a segment of 1000 with a length of 300 and m = 100, a lies at max(0, -50) = 0 and b at
  // min(1000, 250) = 250.
  const double m = defined.Qry_StartPoint().Distance(point);
  const SPoint a = defined.Qry_PointAtLength(std::max(0.0, m - length / 2));
  const SPoint b = defined.Qry_PointAtLength(std::min(defined.Qry_Length(), m + length / 2));
  drag->feedback = net_tools::StretchMarks(a, b, DropTolerance(event));
  return 1;
}

// ---- Drops ----

int kFormLayout::Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) {
  if (event.kind != event_OLEDrag::kDrop) return 0;
  // The first text selects the tool and with it the meaning of the rest: ADDLINE reads an angle
  // from texts[1], ADDTAG a length from texts[1] and its symbol from texts[4].
  const std::wstring& word = event.texts[0];
  if (word != L"ADDLINE" && word != L"ADDTAG") return 0;
  const kScale& scale = ScaleOf(event, &machine);
  // Taken before AddDropped changes the layout, because the undo step needs the earlier state.
  // When no tag can be placed it is simply discarded.
  auto snapshot = SerializeToMemory(*this);

  std::unique_ptr<kShape> added;
  unsigned label = ids::strings::kAddLineLabel;
  if (word == L"ADDLINE") {
    const NewLinePlace place =
        PlaceNewLine(event.point, net_tools::AngleOf(event.texts[1]), scale, DropTolerance(event));
    added = std::make_unique<flLine>(place.start, place.end);
  } else {
    label = ids::strings::kAddTagLabel;
    added = NewTagAt(event, scale);
    // Nothing placed: the layout is unchanged and no undo step is added.
    if (!added) return 1;
  }
  AddDropped(std::move(added), event, machine, std::move(snapshot), label);
  return 1;
}

// Builds the tag without touching the layout; the caller inserts it. Null means that no line is
// within reach or that the symbol could not be made.
std::unique_ptr<flInline> kFormLayout::NewTagAt(const event_OLEDrag& event,
                                                const kScale& scale) const {
  const kNetLine* line = TagTarget(*this, event.point, DropTolerance(event));
  if (line == nullptr) return nullptr;
  const double length = net_tools::LengthOf(event.texts[1], scale, 0.1);
  const olLn& defined = line->Qry_Defined();
  // The position is a fraction of the defined segment: a drop 250 from the start of a 1000 long
  // segment gives 0.25. Without a tag length, or on a segment of no length, it stays at the
  // middle, which also avoids a division by zero.
  double position = 0.5;
  if (length > 0.0 && defined.Qry_Length() > 0.0)
    position = defined.Qry_StartPoint().Distance(event.point) / defined.Qry_Length();
  std::unique_ptr<kLnSymb> symbol = net_tools::SymbolLine(event.texts[4], scale);
  if (symbol == nullptr) return nullptr;
  auto tag = std::make_unique<flInline>();
  // The tag gets the length of the symbol's own outline; the length read from the event merely
  // decides how the position is found.
  tag->Place(line->GetId(), line->Qry_Effective(), position, symbol->Outline().Qry_Length());
  // The tag has to copy the style before DeleteNext changes the symbol's.
  symbol->GetStyle().CopyTo(tag->GetStyle());
  symbol->GetStyle().DeleteNext();
  tag->CopyProperties(*symbol);
  // As its next load would: an undo and redo of the drop give back the same bytes.
  tag->ConvertOldRowType();
  // This must stay the last use of symbol: the move leaves the pointer null, and the style,
  // properties and outline length are read from it above.
  tag->SetSymbol(std::move(symbol));
  return tag;
}
