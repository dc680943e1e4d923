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

class kLnSymb;

class ceInline : public ceElement {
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

  // ---- Fields ----

  [[nodiscard]] kLnSymb* Qry_Symbol() const { return symbol_.get(); }
  // Takes the symbol (null: none) and lays it along the stretch.
  void SetSymbol(std::unique_ptr<kLnSymb> symbol);

  // ---- Geometry ----

  // The rotated rectangle of the stretch: as long as the length and as high as the line weight
  // (both rounded up).
  [[nodiscard]] cfRect Qry_TagRect() const;
  // The symbol takes a copy of the stretch (reversed front to back) and rebuilds.
  void RefreshSymbol();

  // ---- ceElement ----

  kNetElement& SetPosition(double fraction) override;
  kNetElement& SetLength(double length) override;
  kNetElement& AttachToLine(const kNetLine& line) override;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // "LINECOLOR": the fill takes the new line colour too.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }

 private:
  // Flips the symbol about the midpoint of its line laid flat (horizontally or vertically).
  void FlipSymbol(kEvent& event, bool horizontal);
  // The quadrilateral around the symbol's line at the margin (its side extents added).
  [[nodiscard]] std::array<SPoint, 4> SymbolQuad(double margin) const;

  std::unique_ptr<kLnSymb> symbol_;
  mutable std::array<SPoint, 4> outline_{};
  mutable olLn outlineSegment_;
};
