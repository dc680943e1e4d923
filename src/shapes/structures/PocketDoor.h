// The pocket door (leaf mode 6): one panel that slides into a pocket inside the wall. The
// opening is split into halves along the wall; activeLeaf 1 (left) puts the panel in the start
// half sliding toward the end by leafPos1 percent, 2 (right) puts it in the end half sliding
// toward the start by -leafPos2 percent; the other half is the pocket. FLIPDOOR swaps the halves
// keeping the percentage. The data and ELEMSIZE are the door's, the tooltip the French door's.
//
// STYLENEXT opens the panel in steps of 10 percent, after 100 turns it into a closed door of the
// other hand and so on back to a closed left door: 22 states.
//
// Stored form: the door's with activeLeaf (one byte) after leafMode. Schema 1 reads leafMode
// only (activeLeaf stays 0, and the first drawing makes it 1); schema 2 and later both bytes; the
// leaf words as the door reads them.
//
// Not stored: the panels' last slide offsets; a copy keeps them.
#pragma once

#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "shapes/structures/Door.h"

class sePocketDoor : public seDoor {
  FW_DECLARE_SERIAL(sePocketDoor)

 public:
  sePocketDoor();
  // The door's copy with the slide offsets: wall id 0, no anchor, no wall colour.
  explicit sePocketDoor(const sePocketDoor& source);
  sePocketDoor& operator=(const sePocketDoor&) = delete;
  ~sePocketDoor() override;

  // ---- Panel and pocket ----

  // The opening (not shortened) halved: panel 1 the start half, panel 2 the end half; another
  // number gives the whole opening.
  void Qry_PanelLine(olLn& line, int panel) const;
  // The pocket: the half not taken by activeLeaf's panel, T high with the flag, else the element
  // rectangle's height (2 T when that has no width); extra width a. False unless leaf mode 6.
  virtual bool Qry_PocketRect(cfRect& rect, bool thickness, double extra) const;
  // The panel's rectangle moved by its slide, the offset kept; false for another panel number.
  virtual bool Qry_PanelRect(cfRect& rect, int panel) const;
  [[nodiscard]] SPoint Qry_SlideOffset(int panel) const {
    return panel == 2 ? slideOffset2_ : slideOffset1_;
  }
  // One STYLENEXT step of the three words.
  static void Step(std::int32_t& activeLeaf, std::int32_t& leafPos1, std::int32_t& leafPos2);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // ELEMSIZE as the door; STYLENEXT and FLIPDOOR.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Rira(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  // The sliding door's: no angle or Ctrl snapping.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  // Element rectangle joined with both panel positions.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  mutable SPoint slideOffset1_;
  mutable SPoint slideOffset2_;
};
