// Editing a circuit wire inside its circuit: the keyboard nudge and the attribute word.
#include <cmath>
#include <memory>

#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdOffset.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "resources/StringIds.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/circuit/Circuit.h"
#include "shapes/circuit/CmdRecalcCircuit.h"

int ceWire::Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) {
  if (event.kind != event_keyboard::kKeyDown) return 0;
  SDC* dc = event.Qry_Dc();
  const double pixel = dc != nullptr ? std::ceil(dc->luPerPixel) : 1.0;
  auto step = static_cast<std::int32_t>(event.repeatCount * pixel);
  if (event.ShiftDown()) step *= 10;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  switch (event.keyCode) {
    case layer_cmd::kKeyLeft:
      dx = -step;
      break;
    case layer_cmd::kKeyUp:
      dy = step;
      break;
    case layer_cmd::kKeyRight:
      dx = step;
      break;
    case layer_cmd::kKeyDown:
      dy = -step;
      break;
    default:
      break;
  }
  machine.AddCmd(std::make_unique<kCmdOffset>(machine.Qry_Drawing(), machine.Qry_Path(), dx, dy,
                                              std::wstring_view{}, ids::strings::kMoveShapeLabel));
  machine.AddCmd(
      std::make_unique<kCmdRecalcCircuit>(machine.Qry_Drawing(), machine.Qry_Path(), model_));
  return 1;
}

int ceWire::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  const int handled = kShape::Exec_shapeAttrib(event, machine);
  if (fw::ToUpper(event.command) != L"LINEWIDTH") return handled;
  SDC* dc = event.Qry_Dc();
  kDrawing* drawing = machine.Qry_Drawing();
  if (dc != nullptr || drawing != nullptr) {
    const kScale& scale = dc != nullptr ? dc->scale : drawing->Qry_Scale();
    const std::int32_t minimum = scale.LuToRealRounded(20);
    const std::int32_t maximum = scale.LuToRealRounded(200);
    if (Style.LineWeightLu < minimum) {
      Style.SetLineWeight(minimum);
    } else if (Style.LineWeightLu > maximum) {
      Style.SetLineWeight(maximum);
    }
  }
  kCircuit* circuit = Qry_ParentCircuit(*this, machine);
  if (circuit == nullptr) return handled;
  if (kEventContext* context = event.Qry_Context())
    context->InvalidateLogicalRect(circuit->Qry_ExtentRect(dc, 0));
  kStyle layerStyle;
  if (drawing != nullptr && !machine.Qry_Path().empty()) {
    if (kLayer* layer = drawing->FindLayerById(machine.Qry_Path().front()))
      layer->GetStyle().CopyTo(layerStyle);
  }
  circuit->ApplyLineStyle(layerStyle);
  return handled;
}
