// "Zoom to Fit" as an undoable step: Do remembers the zoom and the view's centre and asks the
// window to fit the drawing; Undo puts that zoom and centre back.
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"
#include "model/cmd/Cmd.h"
#include "resources/CommandIds.h"

class kCmdZoom : public kCmd {
 public:
  // The window command that fits the drawing into the view; also the label's string id.
  static constexpr std::uint32_t kZoomToFit = ids::commands::kZoomToFit;

  kCmdZoom(kDrawing* drawing, const ShapeIdPath& path);

  // Saves the context's zoom and the client area's centre in logical units, then posts the
  // command to the window.
  int Do(kEventContext& context) override;
  // The saved zoom (one above SDC::kMaxZoom counts as 1), the view centred on the saved point,
  // the whole window repainted.
  void Undo(kEventContext& context) override;

  [[nodiscard]] double Qry_SavedZoom() const { return savedZoom_; }
  [[nodiscard]] const SPoint& Qry_SavedCentre() const { return savedCentre_; }

 private:
  std::uint32_t commandId_ = kZoomToFit;
  double savedZoom_ = 1.0;
  SPoint savedCentre_;
};
