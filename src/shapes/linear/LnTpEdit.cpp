// The measuring tape's attribute words: the print switch and the dimension word.
#include <cstdint>
#include <string>
#include <utility>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventShapeAttrib.h"
#include "resources/StringIds.h"
#include "shapes/linear/LinearEdit.h"
#include "shapes/linear/LnTp.h"

int kLnTp::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const std::wstring word = fw::ToUpper(event.command);
  if (word == L"SETDIMENSION") return kLnWrap::Exec_shapeAttrib(event, machine);
  // The line's other words do not apply to a tape.
  if (word != L"PRINTFLAG") return kShape::Exec_shapeAttrib(event, machine);

  auto snapshot = SerializeToMemory(*this);
  if (!snapshot) return 0;
  SetNotPrinted(static_cast<std::uint8_t>(event.number1) == 0);
  linear_edit::InvalidateRect(event.Qry_Context(), event.Qry_Dc(),
                              Qry_ExtentRect(event.Qry_Dc(), 0));
  QueueMorphShape(machine, std::move(snapshot), ids::strings::kChangePrintStatusLabel);
  return 1;
}
