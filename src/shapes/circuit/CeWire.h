// A wire of a circuit: a network line (network/NetLine.h) living only in its circuit's
// collection. The model segment (the defined one) is in the circuit's own unturned frame and is
// what edits change; the drawn segment (the effective one) is the model segment turned by the
// circuit's angle about the centre of the network (set by the junction pass), and is what is
// drawn, hit-tested and what elements attach to.
//
// Flag word 7: 0x4 the start, 0x8 the end of the model segment lies on another wire's body;
// properties 101 and 102 hold that wire's id ("%d"). All four are set only by the junction pass.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shapes/network/NetLine.h"

class ceColl;
class kScale;

class ceWire : public kNetLine {
  FW_DECLARE_SERIAL(ceWire)

 public:
  static constexpr int kFlagWord = 7;
  static constexpr std::uint32_t kFlagStartOnWire = 0x4;
  static constexpr std::uint32_t kFlagEndOnWire = 0x8;
  static constexpr std::uint16_t kPropStartWire = 101;
  static constexpr std::uint16_t kPropEndWire = 102;

  // Both segments (0, 0)-(0, 0) (the archive's factory).
  ceWire();
  // Both segments from start to end, flag word 0.
  ceWire(const SPoint& start, const SPoint& end);
  ~ceWire() override;

  // ---- Fields (the circuit's names of the two segments) ----

  [[nodiscard]] const olLn& Qry_Model() const { return defined_; }
  [[nodiscard]] const olLn& Qry_Drawn() const { return effective_; }
  void SetModel(const olLn& line) { defined_ = line; }
  void SetDrawn(const olLn& line) { effective_ = line; }
  [[nodiscard]] std::uint32_t Qry_WireFlags() const { return flags_; }

  // The pieces of the drawn segment left visible between the wire's elements.
  void Qry_VisiblePieces(const ceColl& coll, std::vector<olLn>& out) const;

  // ---- Drawing ----

  // The visible pieces in the wire's style, then a black dot at each end that lies on another
  // wire: two points of real length plus the larger of the two wires' half widths.
  void RiraWithJunctions(SDC& dc, const ceColl& coll);
  // Two points of real length in logical units at the scale (halves rounded toward zero).
  [[nodiscard]] static std::int32_t JunctionRadius(const kScale& scale);

  // ---- kShape ----

  // The nudge (10 steps whenever Shift is held): a kCmdOffset and a deferred kCmdRecalcCircuit.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 protected:
  [[nodiscard]] const wchar_t* Qry_RecordName() const override { return L"ceWire"; }
  [[nodiscard]] int Qry_FlagWordId() const override { return kFlagWord; }
  // A dragged end snaps by the other wire's drawn segment.
  [[nodiscard]] const olLn& Qry_SnapProbe() const override { return effective_; }
};
