// The French door (leaf mode 3): two leaves of half the opening each, leaf 1 hinged at the start
// jamb and opened by leafPos1, leaf 2 hinged at the end jamb and opened by leafPos2, meeting in
// the middle M of the shortened opening when closed. activeLeaf names the leaf whose handle was
// grabbed last. The data, the stored form, copies and ELEMSIZE are the door's; the plain leaf
// never shows (leaf mode 3).
//
// Leaf 1 runs A' -> M with its hinge at A' offset by +T/2 (leafPos1 > 0) or -T/2 (< 0); leaf 2
// runs M -> B' with its hinge at B' offset by -T/2 (leafPos2 > 0) or +T/2 (< 0).
//
// STYLENEXT steps the pair (0, 0), (45, -45), (90, -90), (135, -135), (-135, 135), (-90, 90),
// (-45, 45) and back; an uneven pair is first evened (leafPos2 = -leafPos1), a value off the
// cycle closes both leaves.
#pragma once

#include <memory>
#include <string>

#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "shapes/structures/Door.h"

class seFrenchDoor : public seDoor {
  FW_DECLARE_SERIAL(seFrenchDoor)

 public:
  seFrenchDoor();
  // The door's copy: wall id 0, no anchor, no wall colour.
  explicit seFrenchDoor(const seFrenchDoor& source);
  seFrenchDoor& operator=(const seFrenchDoor&) = delete;
  ~seFrenchDoor() override;

  // ---- Leaves (leaf 1 or 2) ----

  // The door's forms answer for the whole shortened opening.
  using seDoor::Qry_HingeLine;
  using seDoor::Qry_LeafLine;
  using seDoor::Qry_SwingArc;

  // The half line of the leaf and its hinge; for another leaf number the whole shortened opening
  // and A'.
  void Qry_HingeLine(olLn& line, SPoint& hinge, int leaf) const;
  // The half line turned about its hinge by the leaf's angle.
  void Qry_LeafLine(olLn& line, int leaf) const;
  // The plain door's swing arc for one leaf; false under 15 degrees or for another leaf number.
  bool Qry_SwingArc(olArc& arc, int h, int leaf) const;
  // The leaf's rectangle turned about its hinge; false for another leaf number.
  virtual bool Qry_LeafRectOf(cfRect& rect, int leaf) const;
  // The pair after one STYLENEXT step.
  static void StepPair(std::int32_t& leafPos1, std::int32_t& leafPos2);

  // ---- kShape ----

  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Rira(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  // Element rectangle joined with both leaves and their arcs made with h; each arc box grown by
  // grow.
  [[nodiscard]] LRect LeavesBox(int h, std::int32_t grow) const;
};
