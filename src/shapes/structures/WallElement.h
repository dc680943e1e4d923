// The opening of a wall, the base of the doors and windows: it sits in the wall with the line id
// at a fractional position of the wall's length (from the working line's start to the opening's
// centre) and has a width along the wall. It keeps a copy of its wall's working line and line
// colour (refreshed by the line network's attach step) so that its subclasses draw without
// looking the wall up, and the centre of the structure's walls as its reference point.
//
// The opening's segment runs along the line copy from L x position - width / 2 to
// L x position + width / 2 (L the line copy's length).
//
// Stored form: schema byte 1 (the loaded value is ignored); the shape record; line id (signed
// 32-bit); the line copy; position and width (64-bit doubles). Subclasses store their own fields
// after it.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/shape/Shape.h"
#include "model/style/ViColor.h"

class scStructure;
class seWall;

class seWallElement : public kShape {
  FW_DECLARE_SERIAL(seWallElement)

 public:
  static constexpr int kSchema = 1;
  // The drag tracker role that moves the opening along its wall.
  static constexpr int kDragAlong = 1;

  // Line id 0, position 0, width 0, points 0, colour none.
  seWallElement();
  // The door and window classes' construction.
  seWallElement(std::int32_t lineId, const olLn& line, double position, double width);
  seWallElement(const seWallElement&) = delete;
  seWallElement& operator=(const seWallElement&) = delete;
  ~seWallElement() override;

  // ---- Fields ----

  [[nodiscard]] std::int32_t Qry_LineId() const { return lineId_; }
  void SetLineId(std::int32_t id) { lineId_ = id; }
  [[nodiscard]] double Qry_Position() const { return position_; }
  [[nodiscard]] double Qry_Width() const { return width_; }
  void SetWidth(double width) { width_ = width; }
  [[nodiscard]] const olLn& Qry_LineCopy() const { return lineCopy_; }
  void SetLineCopy(const olLn& line) { lineCopy_ = line; }
  [[nodiscard]] const SPoint& Qry_ReferencePoint() const { return referencePoint_; }
  [[nodiscard]] const viColor& Qry_Color() const { return color_; }

  // ---- Operations ----

  // The wall's line colour and working line become the colour and the line copy.
  void TakeWall(const seWall& wall);
  // The fraction clamped to [m, 1 - m], m = width / 2 / L (0 for a line copy of length 0); 0.5
  // when the opening is wider than the line.
  void SetPosition(double fraction);
  // The rect along the segment, centred on its midpoint, widened on every side by n device
  // pixels of the context: width 2 n p + width, height 2 n p + the own line weight (rounded up).
  [[nodiscard]] cfRect Qry_OpeningRect(SDC& dc, int n) const;
  // The opening's segment along the line copy.
  [[nodiscard]] olLn Qry_Segment() const;
  // L x position - width / 2 and L x position + width / 2 for a line of length L.
  [[nodiscard]] std::pair<double, double> Qry_SpanAlongWall(double length) const;
  // The own style's line weight, 0 while the style draws no line.
  [[nodiscard]] int Qry_EffectiveLineWeight() const;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // Line copy, position, width.
  void SerializeState(fw::Archive& archive) override;
  // The width becomes the length of the transformed vector (width, 0); the line copy turns.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // The base's tracker, then the grab offset: half the segment's length less the distance from
  // its start to the point.
  ksDragTracker* Ntfy_dragBegin(event_mouse& event) override;
  // Removes the drag tracker.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  // The position from the point's distance along the line copy plus the grab offset.
  void DragOffset(const SPoint& point) override;

  // ---- Added operations ----

  virtual void SetReferencePoint(const SPoint& point);

 protected:
  // The copy constructor of the subclasses: line id, line copy, position and width.
  void CopyPlacement(const seWallElement& other);

 private:
  std::int32_t lineId_ = 0;
  double position_ = 0.0;
  double width_ = 0.0;
  olLn lineCopy_;
  SPoint referencePoint_;
  viColor color_{viColor::kNone, 0};
};
