// The circuit's inline element: the symbol it draws with, the record, drawing, hit tests, the
// flips and copying.
#include "shapes/circuit/CeInline.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "foundation/FreeSub.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/dc/SDC.h"
#include "model/dc/SDCStyleScope.h"
#include "model/style/Style.h"
#include "shapes/circuit/CeWire.h"
#include "shapes/linear/LnSymb.h"

// Handles an inline element's direction along its wire, its record and its two flip commands.
// Front to Back toggles a flag that reverses the symbol's outline and also mirrors the symbol,
// while Flip only mirrors it. Both go through FlipSymbol, which works on a flat outline and then
// refreshes the symbol.
FW_IMPLEMENT_SERIAL(ceInline, ceElement, 1)

ceInline::ceInline() = default;

ceInline::~ceInline() = default;

// ---- Geometry ----

olLn ceInline::Qry_SymbolOutline() const {
  const olLn segment = Qry_Segment();
  // Swapping the ends reverses the direction without moving the stretch: (10, 0)-(50, 0) becomes
  // (50, 0)-(10, 0).
  if ((Qry_ElementFlags() & kFlagFrontToBack) != 0)
    return olLn(segment.Qry_EndPoint(), segment.Qry_StartPoint());
  return segment;
}

// ---- Record ----

void ceInline::Serialize(fw::Archive& archive) {
  SerializeWithSymbol(archive, kSchema, L"ceInline");
}

// ---- Geometry edits ----

// ---- Drawing ----

// ---- Queries ----

// ---- Commands ----

void ceInline::FlipSymbol(kEvent& event, bool horizontal) {
  kEventContext* context = event.Qry_Context();
  // Invalidated before and after the change, so that both the old and the new extent are
  // repainted.
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  if (symbol_ != nullptr) {
    const int length = RoundToInt(symbol_->Outline().Qry_Length());
    // On a flat line the mirror axis is a plain x or y value: length 100 gives the midpoint (50,
    // 0).
    const olLn flat(SPoint(0, 0), SPoint(length, 0));
    symbol_->SetOutline(flat);
    const SPoint mid = flat.Qry_MidPoint();
    if (horizontal) {
      symbol_->FlipHorizontalAbout(mid.x);
    } else {
      symbol_->FlipVerticalAbout(mid.y);
    }
    // Must come last, as the symbol still has the flat outline at the origin here.
    RefreshSymbol();
  }
  if (context != nullptr) context->InvalidateExtentOf(*this, 0);
  EditorServices::Get().MarkModified(context != nullptr ? context->document : nullptr);
}

int ceInline::Ntfy_event(kEvent& event, kCmdMachine& /*machine*/) {
  const auto* command = dynamic_cast<const event_cmd*>(&event);
  if (command == nullptr) return 0;
  switch (static_cast<std::uint32_t>(command->commandId)) {
    case kCmdFrontToBack:
      // Toggled first, so Qry_SymbolOutline already gives the new direction when FlipSymbol
      // refreshes the symbol.
      SetElementFlags(Qry_ElementFlags() ^ kFlagFrontToBack);
      FlipSymbol(event, true);
      return 1;
    case kCmdFlip:
      FlipSymbol(event, false);
      return 1;
    default:
      return 0;
  }
}
