// A line of a form layout: a straight line that divides the form page into row regions (a
// network line, network/NetLine.h). It lives only in its layout's collection. The defined segment
// is what the user drew or moved; the effective segment is what the layout's line network derived
// from it (reset to the defined one by the junction pass, both taken by a line that follows a
// moved neighbour). Tags, drawing and the form rows read the effective segment.
//
// Flag word 15: 0x1 the start, 0x2 the end of the defined segment lies on another line's body;
// both are set only by the junction pass.
//
// Files: FlLine.cpp (outline extensions, visible pieces, clone), FlLineEdit.cpp (keys and the
// drag feedback).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "shapes/network/NetLine.h"

class kFormLayout;

class flLine : public kNetLine {
  FW_DECLARE_SERIAL(flLine)

 public:
  static constexpr int kFlagWord = 15;
  static constexpr std::uint32_t kFlagStartOnLine = 0x1;
  static constexpr std::uint32_t kFlagEndOnLine = 0x2;
  // End extensions of the two sides ("N" left of start to end, "O" right).
  static constexpr std::uint16_t kPropExtStartN = 34;
  static constexpr std::uint16_t kPropExtStartO = 35;
  static constexpr std::uint16_t kPropExtStopN = 37;
  static constexpr std::uint16_t kPropExtStopO = 38;

  // Both segments (0, 0)-(0, 0) (the archive's factory).
  flLine();
  // Both segments from start to end, flag word 0.
  flLine(const SPoint& start, const SPoint& end);
  ~flLine() override;

  // The pieces of the effective segment left visible between the line's tags (sorted by
  // position); the whole segment without tags.
  void Qry_VisiblePieces(const kFormLayout& layout, std::vector<olLn>& out) const;

  // ---- kShape ----

  // The nudge: a kCmdOffset and a kCmdRecalcFormLayout; with Shift and Ctrl on a horizontal
  // line also everything below it.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 protected:
  [[nodiscard]] const wchar_t* Qry_RecordName() const override { return L"flLine"; }
  [[nodiscard]] int Qry_FlagWordId() const override { return kFlagWord; }
  // Each side lengthened at its ends by the extension properties.
  void LengthenSides(SPoint& n0, SPoint& n1, SPoint& o0, SPoint& o1) const override;
  // A dragged end snaps by the other line's defined segment.
  [[nodiscard]] const olLn& Qry_SnapProbe() const override { return defined_; }
  // The effective segment now and the one shown before the step.
  void RiraDragFeedback(SDC& dc, const std::array<SPoint, 4>& shownQuad,
                        const olLn& shownSegment) override;
};
