// The garage door (leaf mode 4): a closed panel in the opening and, when showOverhead is 1, the
// dashed outline of the raised overhead door (a rectangle with both diagonals) elemDepth deep on
// the side of the wall that faces the wall element's reference point. It never swings and offers
// no handle; ELEMSIZE, ELEMSIZEDEPTH and SHOWOVERHEADDOOR edit it. Drawing closes it: both open
// words become 0.
#pragma once

#include <memory>

#include "model/figure/CfRect.h"
#include "shapes/structures/Door.h"

class seGarageDoor : public seDoor {
  FW_DECLARE_SERIAL(seGarageDoor)

 public:
  seGarageDoor();
  // The door's copy: wall id 0, no anchor, no wall colour.
  explicit seGarageDoor(const seGarageDoor& source);
  seGarageDoor& operator=(const seGarageDoor&) = delete;
  ~seGarageDoor() override;

  // The overhead outline: centred on the shortened opening's middle, moved across the wall by
  // elemDepth / 2 + T toward the reference point's side, as long as the shortened opening and
  // elemDepth high; turned about A' by leafPos1. False unless leaf mode 4.
  virtual bool Qry_OverheadRect(cfRect& rect) const;

  // ---- seDoor ----

  // The closed panel hinged at A' without offset, turned by leafPos1; false unless leaf mode 4.
  bool Qry_LeafRect(cfRect& rect) const override;

  // ---- kShape ----

  // ELEMSIZE as the door; ELEMSIZEDEPTH sets elemDepth; SHOWOVERHEADDOOR toggles showOverhead.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Rira(SDC& dc) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // No handles.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

 private:
  [[nodiscard]] LRect OutlineBox(std::int32_t grow) const;
};
