// The sliding door (leaf mode 5): two panels of half the opening each on the two faces of the
// wall, panel 1 over the start half sliding toward the end by leafPos1 percent (0 to 100) of its
// width, panel 2 over the end half sliding toward the start by -leafPos2 percent (leafPos2 0 to
// -100). The panels' side is chosen from the opening's rotation at the last drawing in steps of
// a table rather than exactly across the wall. The data, stored form and ELEMSIZE are the door's;
// the selection feedback, hit test and tooltip are the French door's with panels for leaves.
//
// STYLENEXT runs (0, 0), (10, 0), ..., (100, 0), (0, -10), ..., (0, -100) and back: 21 states,
// one panel open at a time; a value off the cycle closes both.
//
// Not stored: the panels' last slide offsets (also their handles' offsets) and the rotation of
// the last drawing (0 before the first); a copy keeps them.
#pragma once

#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "shapes/structures/Door.h"

class seSlidingDoor : public seDoor {
  FW_DECLARE_SERIAL(seSlidingDoor)

 public:
  seSlidingDoor();
  // The door's copy with the slide offsets and the remembered rotation: wall id 0, no anchor,
  // no wall colour.
  explicit seSlidingDoor(const seSlidingDoor& source);
  seSlidingDoor& operator=(const seSlidingDoor&) = delete;
  ~seSlidingDoor() override;

  // ---- Panels (1 or 2) ----

  // The shortened opening moved to the panel's face and halved; another panel number gives the
  // whole shortened opening.
  void Qry_PanelLine(olLn& line, int panel) const;
  // The panel's rectangle moved by its slide, the offset kept; false for another panel number.
  virtual bool Qry_PanelRect(cfRect& rect, int panel) const;
  [[nodiscard]] virtual double Qry_CachedRotation() const { return cachedRotation_; }
  [[nodiscard]] SPoint Qry_SlideOffset(int panel) const {
    return panel == 2 ? slideOffset2_ : slideOffset1_;
  }
  // The side offset of panel 1 for the whole degrees h of the rotation and H = T / 2.
  static SPoint SideOffset(int h, std::int32_t half);
  // The pair after one STYLENEXT step.
  static void StepPair(std::int32_t& leafPos1, std::int32_t& leafPos2);

  // ---- kShape ----

  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Rira(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  // No angle or Ctrl snapping.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  mutable SPoint slideOffset1_;
  mutable SPoint slideOffset2_;
  double cachedRotation_ = 0.0;
};
