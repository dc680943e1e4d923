// The street's keys: F5 gives the name the next text of the document's "STREET" list, Delete
// hides a selected stripe or removes a selected region, and any other key is the shape's while
// no component is selected.
#include <cstddef>
#include <memory>
#include <string>

#include "model/DocumentHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/LayerCommandIds.h"
#include "resources/StringIds.h"
#include "shapes/streets/SCStrp.h"
#include "shapes/streets/StComp.h"
#include "shapes/streets/StreetEdit.h"
#include "shapes/streets/Strt.h"
#include "shapes/streets/StrtCommandSteps.h"

namespace strt_keys {
namespace {

using layer_cmd::kKeyDelete;
using layer_cmd::kKeyF5;

// The document's list of street names.
constexpr const wchar_t* kStreetList = L"STREET";

// The next name of the document's list through the running SETNAME; 0 without a list entry.
int NextListName(kStrt& street, event_keyboard& event, kCmdMachine& machine) {
  const SDC* dc = event.Qry_Dc();
  const auto next = DocumentHooks::Get().nextClassText;
  if (next == nullptr || dc == nullptr || dc->document == nullptr) return 0;
  std::wstring text =
      next(static_cast<kCaseDocument*>(dc->document), kStreetList, street.Qry_Text());
  if (text.empty()) return 0;
  event_shapeAttrib setName(event.Qry_Context(), L"SETNAME", L"", std::move(text), L"", 0, 0,
                            nullptr);
  return street.Exec_shapeAttrib(setName, machine);
}

// Delete with a component selected: a stripe becomes invisible from its start, a region goes.
int DeleteComponent(kStrt& street, kStComp& selected, event_keyboard& event, kCmdMachine& machine) {
  if (auto* stripe = dynamic_cast<kSCStrp*>(&selected)) {
    SDC* dc = event.Qry_Dc();
    if (dc == nullptr) return 0;
    const SPoint start = stripe->BaseLine().Qry_StartPoint();
    return strt_steps::RecordChange(
        street, event, machine, {}, ids::strings::kSetStripePatternLabel, false,
        [&] {
          stripe->SetPatternAt(L"INVISIBLE", start, *dc);
          return true;
        },
        strt_steps::kNoLayout);
  }
  if (auto* region = dynamic_cast<kSCRgn*>(&selected)) {
    const SPoint start = region->Qry_Outline().Qry_StartPoint();
    return strt_steps::RecordChangeLabelled(
        street, event, machine, 0, [&] { return street.Components().RemoveRegionAt(start); });
  }
  return 0;
}

}  // namespace
}  // namespace strt_keys

using namespace strt_keys;

int kStrt::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return kShape::Ntfy_keyboard(event, machine);
  if (event.keyCode == kKeyF5) return NextListName(*this, event, machine);
  kStComp* selected = Qry_SelectedComponent();
  if (selected != nullptr) {
    return event.keyCode == kKeyDelete ? DeleteComponent(*this, *selected, event, machine) : 0;
  }
  const std::size_t before = machine.Commands().size();
  const int result = kShape::Ntfy_keyboard(event, machine);
  if (machine.Commands().size() > before) street_edit::AddRecalcStreets(machine);
  return result;
}
