// The drag-out record of a structure's wall, door or window.
#include "shapes/structures/StructureDragOut.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "foundation/FreeSub.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/EventContext.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallWindow.h"

namespace structure_drag {
namespace {

// Turns a wall, door or window into the record a dragged tool carries. HandOver asks RecordOf for
// the record, stops if it has no command, and otherwise stores the written record and the format
// name from ToolFormat in the event context. RecordOf picks the words by the element's dynamic
// type, with a direction as the value for walls and a formatted width for openings.
constexpr double kFullTurn = 6.28318531;
constexpr double kAngleTolerance = 0.0087266465;

// To the nearest integer, exact halves toward zero.
std::int32_t RoundHalfTowardZero(double value) {
  // Only an exact half needs care, because lround would move it away from zero: 2.5 gives 2 and
  // -2.5 gives -2, while 2.6 still gives 3.
  const double whole = std::trunc(value);
  if (std::fabs(value - whole) == 0.5) return static_cast<std::int32_t>(whole);
  return static_cast<std::int32_t>(std::lround(value));
}

std::wstring WidthText(const seWallElement& element, const kScale& scale) {
  return scale.FormatLuForUser(RoundHalfTowardZero(element.Qry_Width()));
}

// The tool name travels in dragCursor and the direction or width in subCmd; the other fields keep
// their defaults.
SymbolDragRecord Make(std::wstring cmd, std::wstring value, std::wstring tool) {
  SymbolDragRecord record;
  record.cmd = std::move(cmd);
  record.subCmd = std::move(value);
  record.dragCursor = std::move(tool);
  return record;
}

// The door's command, "DOORWAYADD" for a door without leaf.
std::wstring DoorWord(const seDoor& door, const wchar_t* word) {
  return door.Qry_LeafMode() == seDoor::kDoorway ? std::wstring(L"DOORWAYADD") : word;
}

}  // namespace

// Reduces a wall to an undirected angle, so both drawing directions give the same text. A base
// line at 30 degrees becomes 330, then 150; one at 210 becomes 150 directly. A shape that is no
// wall gives empty text.
std::wstring WallDirectionText(const kShape& wall) {
  const auto* asWall = dynamic_cast<const seWall*>(&wall);
  if (asWall == nullptr) return {};
  const olLn& base = asWall->Qry_BaseLine();
  double r = kFullTurn - AngleOfLine(base.Qry_StartPoint(), base.Qry_EndPoint());
  // Must precede the comparison with pi, which expects an angle within one turn.
  r = NormalizeAngle(r, kAngleTolerance);
  if (r > std::numbers::pi) r -= std::numbers::pi;
  int degrees = RadiansToDegrees(r);
  // Near-horizontal walls snap to 0 from both ends of the range, so 179 and 180 do not appear as
  // directions of their own.
  if (degrees <= 1 || degrees >= 179) degrees = 0;
  if (degrees >= 89 && degrees <= 91) degrees = 90;
  return std::to_wstring(degrees);
}

// The order of the casts matters: the special doors are also seDoor, so testing seDoor earlier
// would record them as standard doors.
SymbolDragRecord RecordOf(const kShape& element, const kScale& scale) {
  if (dynamic_cast<const seWall*>(&element) != nullptr) {
    return Make(L"ADDWALL", WallDirectionText(element), L"ADDWALL");
  }
  if (const auto* door = dynamic_cast<const seFrenchDoor*>(&element)) {
    return Make(DoorWord(*door, L"DOORFRENCHADD"), WidthText(*door, scale), L"ADDFRENCHDOOR");
  }
  if (const auto* door = dynamic_cast<const seGarageDoor*>(&element)) {
    return Make(DoorWord(*door, L"DOORGARAGEADD"), WidthText(*door, scale), L"ADDGARAGEDOOR");
  }
  if (const auto* door = dynamic_cast<const seSlidingDoor*>(&element)) {
    return Make(DoorWord(*door, L"DOORSLIDINGADD"), WidthText(*door, scale), L"ADDSLIDINGDOOR");
  }
  if (const auto* door = dynamic_cast<const sePocketDoor*>(&element)) {
    // The word stays empty when the active leaf is neither 1 nor 2. Value and tool are still
    // filled in, but HandOver refuses the record for its empty command.
    std::wstring word;
    if (door->Qry_LeafMode() == seDoor::kDoorway) {
      word = L"DOORWAYADD";
    } else if (door->Qry_ActiveLeaf() == 2) {
      word = L"DOORPOCKETRIGHTADD";
    } else if (door->Qry_ActiveLeaf() == 1) {
      word = L"DOORPOCKETLEFTADD";
    }
    return Make(std::move(word), WidthText(*door, scale), L"ADDPOCKETDOOR");
  }
  // Reached only by doors that matched none of the special kinds above.
  if (const auto* door = dynamic_cast<const seDoor*>(&element)) {
    return Make(DoorWord(*door, L"DOORSTDADD"), WidthText(*door, scale), L"ADDDOOR");
  }
  if (const auto* window = dynamic_cast<const seWin*>(&element)) {
    return Make(L"ADDWINDOW", WidthText(*window, scale), L"ADDWINDOW");
  }
  return {};
}

std::wstring ToolFormat() {
  const kGlobals* globals = kGlobalOptions::Current();
  const std::wstring command = globals != nullptr ? globals->clipboardFormats[2] : std::wstring();
  const std::wstring suffix = L"_Cmd";
  std::wstring prefix = L"Pyrelta";
  // The comparison is strict, so a name made of the suffix alone does not leave an empty prefix.
  // "Abc_Cmd" gives "application/x-Abc_SymbolDrag"; without globals, or with another ending, the
  // built-in prefix stays.
  if (command.size() > suffix.size() &&
      command.compare(command.size() - suffix.size(), suffix.size(), suffix) == 0) {
    prefix = command.substr(0, command.size() - suffix.size());
  }
  return L"application/x-" + prefix + L"_SymbolDrag";
}

bool HandOver(const kShape& element, const kScale& scale, kEventContext& context) {
  const SymbolDragRecord record = RecordOf(element, scale);
  // Checked before the context is touched, so on false it keeps whatever drag data and format it
  // had.
  if (record.cmd.empty()) return false;
  context.dragData = std::make_unique<GlobalBlock>(record.Write());
  context.dragFormat = ToolFormat();
  return true;
}

}  // namespace structure_drag
