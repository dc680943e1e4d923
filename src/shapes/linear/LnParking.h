// The parking-stall row: a linear shape whose outline is the curb line of a row of stalls. Stall
// lines stand on the outline every stall width, all of the stall length and all at the stall
// angle to the outline's direction at their foot (pi/2 stands square on its left side). Style 0
// draws the stalls side by side, style 1 end to end (both as full stall lines), style 2 end to
// end with T marks at the far ends. A round handle at the far end of the stall standing at the
// outline's middle turns all stalls.
//
// Invariant: the stall lines are derived: they are laid out again from the outline and the four
// stall parameters after loading, construction, cloning and every geometric change. A row
// whose stall width is 0 or less, whose outline is shorter than one stall width, or whose
// layout would hold more than 10000 stall lines has none.
//
// Stored form (class schema 1): version byte 1 (read and ignored); the linear shape's record;
// stall width (i32); stall length (i32); stall angle (double); stall style (u8). The state
// snapshot is the whole record.
//
// The SVG writer (plotvane's kLnParkingWriter: the "parkingstalls" group and its tee separators,
// RenderSvg and AppendTeeSeparatorPaths) reads the fields below.
//
// Files: LnParking.cpp (model, record, layout, geometry, bounds, hits, texts), LnParkingDraw.cpp
// (drawing, handles), LnParkingEdit.cpp (commands, mouse, drags, the drawing tool's row).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/figure/Line.h"
#include "shapes/linear/LnWrap.h"

class kScale;

class kLnParking : public kLnWrap {
  FW_DECLARE_SERIAL(kLnParking)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kVersion = 1;
  // Stall styles: side by side, end to end, end to end with T marks.
  static constexpr std::int32_t kStyleSideBySide = 0;
  static constexpr std::int32_t kStyleEndToEnd = 1;
  static constexpr std::int32_t kStyleTee = 2;
  static constexpr std::uint32_t kContextMenu = 2536;
  static constexpr std::uint32_t kPropertyDialog = 1159;
  // The drag tracker's kind of the stall rotation (the whole row's is kLnWrap's 1).
  static constexpr int kDragRotate = 14;
  // The angle rules' tolerance (half a degree).
  static constexpr double kAngleTolerance = 0.0087266465;

  // A default linear shape, no stall lines, style 0, width, length and angle 0 (the archive's
  // factory).
  kLnParking();
  // The outline from start to end about the centre (not curved: the segment); stall parameters
  // as the factory's, no stall lines until they are set and laid out.
  kLnParking(const SPoint& start, const SPoint& end, const SPoint& centre);
  // The other's linear part, stall width, length, angle and style; the stalls laid out anew.
  kLnParking(const kLnParking& other);
  // The parking tool's row from start to end: stall width and length from the settings
  // "ParkingStallWidth" and "ParkingStallLength" of [StreetDefaults] (1020 and 2160 when they
  // are no lengths), square stalls of style 0, the line weight "StripeWidth" (5 when it is no
  // length); laid out.
  [[nodiscard]] static std::unique_ptr<kLnParking> NewForTool(const kScale& scale,
                                                              const SPoint& start,
                                                              const SPoint& end);
  kLnParking& operator=(const kLnParking&) = delete;
  ~kLnParking() override;

  // ---- Fields ----

  [[nodiscard]] std::int32_t StallStyle() const { return stallStyle_; }
  [[nodiscard]] std::int32_t StallWidth() const { return stallWidth_; }
  [[nodiscard]] std::int32_t StallLength() const { return stallLength_; }
  [[nodiscard]] double StallAngle() const { return stallAngle_; }
  [[nodiscard]] const std::vector<olLn>& StallLines() const { return stallLines_; }

  // The setters change the parameter only; LayoutStalls brings the stall lines up to date.
  void SetStallStyle(std::int32_t style) { stallStyle_ = style; }
  void SetStallWidth(std::int32_t width) { stallWidth_ = width; }
  void SetStallLength(std::int32_t length) { stallLength_ = length; }
  void SetStallAngle(double radians) { stallAngle_ = radians; }

  // ---- Layout ----

  // The stall lines again: with the outline's length L (rounded, halves toward zero) and the
  // width W > 0, N = L div W + 1 lines at 0, W, ... (N - 1) W along the outline; none when
  // N <= 1.
  void LayoutStalls();
  // The far end of a stall whose foot is the outline's point at the distance along it: the point
  // (foot.x + length, foot.y), rounded, turned about the foot by the normalised tangent angle
  // there plus the stall angle.
  [[nodiscard]] SPoint Qry_StallFarPoint(const SPoint& foot, double tangent) const;
  // The round handle's point: the far end of a stall standing at the outline's mid point.
  [[nodiscard]] SPoint Qry_RotationPoint() const;
  // One foot, six inches: the scale's divisor times the real units per foot (per half foot),
  // rounded, halves toward zero.
  [[nodiscard]] static std::int32_t Qry_OneFoot(const kScale& scale);
  [[nodiscard]] static std::int32_t Qry_SixInches(const kScale& scale);
  // The size text's stall rotation: the angle's deviation from square in whole degrees; -1 when
  // the angle gives no rotation text (0 degrees).
  [[nodiscard]] static int Qry_RotationDeviation(double radians);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The whole record, so that every snapshot holds the whole row.
  void SerializeState(fw::Archive& archive) override;
  // NEXTSTALLSTYLE, STALLLENGTHCHANGE and STALLWIDTHCHANGE; other words go to kLnWrap.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Properties opens the line page; other commands go to kShape (not to kLnWrap's profiles).
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // The right button hands menu 2536 to the event context; other events go to kLnWrap.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // kLnWrap's creation stroke, the rubber band drawn as the selected row, the stalls laid out
  // after every step.
  int Ntfy_toolMouse(event_mouse& event) override;
  // A transform that mirrors the row turns the stall angle by pi; stall width and length follow
  // the transform's scaling.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // Mirrored through Transform, so the stalls stay on their side of the curb.
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // The outline's texts as kLnWrap's, then ", Stall Rotation: n°" unless the angle is 0.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  // The outline's bound rect grown by the far end of every stall line.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // The bound rect.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // The outline's handles, then the round rotation handle.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // The rotation handle starts a rotation drag about the outline's mid point; the outline's
  // handles their own drags.
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override;

 private:
  // The stall marks of the style: full lines, or T marks of half width c.
  void RiraStallMarks(SDC& dc) const;

  std::int32_t stallStyle_ = kStyleSideBySide;
  std::int32_t stallWidth_ = 0;
  std::int32_t stallLength_ = 0;
  double stallAngle_ = 0.0;
  std::vector<olLn> stallLines_;
};
