// The form layout element: construction, the record, its segment and the rules that keep it on
// its line, transforms, the keyboard nudge, dragging along the line and the formset broadcasts.
#include "shapes/formlayout/FlElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/geom/Matrix.h"
#include "model/shape/DragTracker.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/formlayout/FlLine.h"
#include "shapes/formlayout/FormLayout.h"

// Loads and stores an element that sits on a layout line, and fills in its name and GUID when a
// broadcast asks for them. Serialize keeps one fixed order for both directions: schema, flag word,
// shape record, element part, with older records upgraded just before the last. The two broadcasts
// write only where the stored property is empty, so a name or GUID that is already there is kept.
FW_IMPLEMENT_SERIAL(flElement, kShape, 1)

namespace {

// Flag word 1's bit that older elements may carry and schema 3 clears.
constexpr std::uint32_t kFlagOldRowMark = 0x4000000;

struct RowName {
  std::int32_t type;
  std::int32_t affinity;
  const wchar_t* name;
};

// Type and affinity must both match. The pair (0, 30) gives "CH", while (20, 20) is not listed and
// ends up as "unnamed".
constexpr std::array<RowName, 8> kRowNames{{
    {0, 0, L"row"},
    {0, 10, L"PH"},
    {0, 20, L"IH"},
    {0, 30, L"CH"},
    {0, 40, L"TF"},
    {0, 50, L"PF"},
    {10, 0, L"IC"},
    {20, 0, L"X"},
}};

}  // namespace

flElement::flElement() = default;

flElement::flElement(std::int32_t lineId, const olLn& segment, double position, double length)
    : kNetElement(lineId, segment, position, length) {}

flElement::~flElement() = default;

// ---- Record ----

void flElement::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"flElement");
  SerializeFlagWord(archive, schema);
  kShape::Serialize(archive);
  if (!archive.IsStoring()) {
    // This upgrade waits until the shape record is loaded, because it changes a property and a
    // flag word of the shape itself.
    if (schema < 3) {
      // A flag word of 0x7 becomes 0x5, and its 0x2 lives on as the property value 20.
      if ((flags_ & kFlagObsoleteAutoAdd) != 0) {
        SetPropertyInt(kPropFormRowAutoAdd, 20);
        flags_ &= ~kFlagObsoleteAutoAdd;
      }
      SetFlag(1, kFlagOldRowMark, false);
    }
  }
  SerializeElementPart(archive);
}

std::wstring flElement::Qry_DimensionText() const {
  // The prefix takes 9 characters and a 32-bit number at most 11, so 48 leaves ample room for the
  // terminator.
  wchar_t text[48];
  std::swprintf(text, 48, L"_length_=%d", RoundToInt(Qry_Length()));
  return text;
}

bool flElement::Qry_NudgeTenfold(const event_keyboard& event) const {
  // Control held together with Shift rules the larger step out.
  return event.ShiftDown() && !event.ControlDown();
}

// ---- Broadcasts ----

std::wstring flElement::DefaultRowName(int type, int affinity) {
  for (const RowName& row : kRowNames) {
    if (row.type == type && row.affinity == affinity) return row.name;
  }
  return L"unnamed";
}

int flElement::Ntfy_broadcast(const std::wstring& name, const std::wstring& /*text*/,
                              kBroadcastResources* /*payload*/) {
  if (name == L"FORMSET_PRESAV") {
    if (Qry_StoredProperty(kPropName).empty()) {
      SetProperty(kPropName, DefaultRowName(Qry_StoredPropertyInt(kPropFormRowType),
                                            Qry_StoredPropertyInt(kPropFormRowAffinity)));
    }
  } else if (name == L"ASSIGN_GUIDS") {
    if (Qry_StoredProperty(kPropFormItemGuid).empty())
      SetProperty(kPropFormItemGuid, CreateGuidString());
  }
  // The result is 0 for every name, known or not, and the base class is not called.
  return 0;
}
