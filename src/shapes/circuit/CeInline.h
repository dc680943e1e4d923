// The inline element of a circuit: a switch, a detector, any symbol placed on a wire. It is drawn
// by the symbol line it owns (a kLnSymb from the symbol library, may be absent) laid along the
// element's stretch of the wire; the stretch runs end to start while flag word 8 mask 0x1 (front
// to back) is set.
//
// Commands 33354 (Front to Back) and 33355 (Flip) flip the symbol at once and record no undo
// step (the document is marked modified).
//
// Stored form: schema byte 1 (read and ignored); the element's record (CeElement.h); the symbol
// as an object reference (null for none).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "resources/CommandIds.h"
#include "shapes/circuit/CeElement.h"
#include "shapes/network/NetSymbolElement.h"

class ceInline : public kNetSymbolElement<ceInline, ceElement> {
  FW_DECLARE_SERIAL(ceInline)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  static constexpr std::uint32_t kCmdFrontToBack = ids::commands::kFlip;
  static constexpr std::uint32_t kCmdFlip = ids::commands::kFlip2;

  ceInline();
  ceInline(const ceInline&) = delete;
  ceInline& operator=(const ceInline&) = delete;
  ~ceInline() override;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }

 protected:
  // The stretch, end to start while front to back.
  [[nodiscard]] olLn Qry_SymbolOutline() const override;

 private:
  // Flips the symbol about the midpoint of its line laid flat (horizontally or vertically).
  void FlipSymbol(kEvent& event, bool horizontal);
};
