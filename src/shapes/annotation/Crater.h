// The blast crater: an elliptical outline, two dimension lines across it and a depth line from
// its centre, each line with an optional label placed beside it and pushed off it until clear.
//
// Invariant: the three lines follow from the ellipse, the angles and the depth (Rebuild); the
// label boxes and the handle points are caches that every change drops and the next draw (or
// handle build) fills again. The angles are measured counter-clockwise (y up) in the ellipse's
// own frame, before its rotation, so no transform changes them.
//
// Stored form (class schema 1): schema byte 1 (the value read is not used), the shape record,
// the ellipse's record, dimAngle1, dimAngle2, depthAngle, depth (64-bit floats), the dimension
// and depth line colours (32-bit, -1 no line), the three labels as archive texts. The lines are
// rebuilt after loading. The undo snapshot holds the ellipse, the angles and the depth.
//
// Files: Crater.cpp (model, record, lines, extent, hits, queries, the label length limit),
// CraterDraw.cpp (label boxes and drawing), CraterEdit.cpp (commands, typing, the label popup,
// the placement drag, handles, drags and transforms).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/CfEllip.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"
#include "resources/CursorIds.h"
#include "resources/MenuIds.h"

class kDrawing;

class kCrater : public kShape {
  FW_DECLARE_SERIAL(kCrater)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kContextMenu = ids::menus::kCrater;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  static constexpr int kLabelCount = 3;
  // Label indexes.
  static constexpr int kLabelDim1 = 0;
  static constexpr int kLabelDim2 = 1;
  static constexpr int kLabelDepth = 2;
  // Default angles (165, 75 and 270 degrees).
  static constexpr double kDefaultDimAngle1 = 2.8797932657906435;
  static constexpr double kDefaultDimAngle2 = 1.3089969389957472;
  static constexpr double kDefaultDepthAngle = 4.71238898038469;
  // The label length limit without a property-bar value.
  static constexpr int kDefaultMaxLabelLength = 10;
  // Drag tracker kinds beyond the ellipse's own handle kinds.
  static constexpr int kDragMove = 1;
  static constexpr int kDragRotate = 14;
  static constexpr int kDragLine = 17;
  // Handle indexes.
  static constexpr int kHandleFrame = 0;
  static constexpr int kHandleRotate = 1;
  static constexpr int kHandleDim1 = 2;
  static constexpr int kHandleDim2 = 3;
  static constexpr int kHandleDepth = 4;
  // The first of the twelve resize cursors, one per 15 degrees.
  static constexpr std::uint32_t kFirstAngleCursor = ids::cursors::kCraterAngle0;
  static constexpr int kAngleCursorCount = 12;

  // A zero ellipse at the origin, depth 0, then Init.
  kCrater();
  // The ellipse of the rectangle (left, top, right, bottom; y up) and the depth, then Init.
  kCrater(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
          double depth);
  // Attributes, ellipse, angles, depth, texts and line colours of the other; then Rebuild.
  kCrater(const kCrater& other);
  kCrater& operator=(const kCrater&) = delete;
  ~kCrater() override;

  // The tool's crater: the square of side 1000 at the origin, depth 2500, label "*" in the
  // "CraterToolText" colour and the drawing's effective font, bold at 20 points.
  [[nodiscard]] static std::unique_ptr<kShape> NewForTool(kDrawing* drawing);

  // The label length limit of the process, read from the property-bar description the first
  // time (thread-safe); 10 without a value there.
  [[nodiscard]] static int MaxLabelLength();
  // The limit a property-bar description gives: the "maxlength" of the first item of the class
  // labelled "kcrater" with a non-zero value; 10 without one.
  [[nodiscard]] static int MaxLabelLengthOf(std::wstring_view propBarXml);
  // The resize cursor for a direction (radians, y up).
  [[nodiscard]] static std::uint32_t CursorForAngle(double angle);

  // ---- Fields ----

  [[nodiscard]] const cfEllip& Ellipse() const { return ellipse_; }
  [[nodiscard]] double DimAngle1() const { return dimAngle1_; }
  [[nodiscard]] double DimAngle2() const { return dimAngle2_; }
  [[nodiscard]] double DepthAngle() const { return depthAngle_; }
  [[nodiscard]] double Depth() const { return depth_; }
  [[nodiscard]] const std::wstring& LabelText(int index) const { return labelTexts_.at(index); }
  [[nodiscard]] std::int32_t DimLineColour() const { return dimLineColour_; }
  [[nodiscard]] std::int32_t DepthLineColour() const { return depthLineColour_; }
  [[nodiscard]] const olLn* DimLine1() const { return dimLine1_.get(); }
  [[nodiscard]] const olLn* DimLine2() const { return dimLine2_.get(); }
  [[nodiscard]] const olLn* DepthLine() const { return depthLine_.get(); }
  // The box label k was drawn in at the last draw; none before a draw or after a change.
  [[nodiscard]] const std::optional<LRect>& LabelBox(int index) const {
    return labelBoxes_.at(index);
  }
  [[nodiscard]] const std::optional<SPoint>& RotationHandlePoint() const {
    return rotationHandlePoint_;
  }
  [[nodiscard]] const std::optional<SPoint>& DimHandlePoint1() const { return dimHandlePoint1_; }
  [[nodiscard]] const std::optional<SPoint>& DimHandlePoint2() const { return dimHandlePoint2_; }
  // The style's line width, or 0 when the style draws no line.
  [[nodiscard]] std::int32_t Qry_LineWidth() const;

  // Each setter ends in Rebuild.
  void SetAngles(double dimAngle1, double dimAngle2, double depthAngle);
  void SetDepth(double depth);
  // An index outside 0 to 2 changes nothing.
  void SetLabelText(int index, const std::wstring& text);
  void SetLineColours(std::int32_t dimLines, std::int32_t depthLine);

  // The caches dropped and the three lines built again from the ellipse, angles and depth
  // (none when the ellipse's width or height is not positive).
  void Rebuild();
  // Whether label k has a place on the context, and where (called inside a style scope of the
  // crater's own style); false without a text node or without the label's line.
  bool Qry_LabelBox(SDC& dc, int index, LRect& box) const;
  // The band half-width of the label push for the line width.
  [[nodiscard]] static std::int32_t BandHalfWidth(std::int32_t lineWidth);
  // The handle points for the context.
  void PlaceHandlePoints(SDC& dc);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The ellipse, the angles and the depth; Rebuild after reading.
  void SerializeState(fw::Archive& archive) override;
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  // The placement drag: the ellipse is drawn with the pointer, then depth = 3/4 of its height.
  int Ntfy_toolMouse(event_mouse& event) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void Ntfy_changed() override;
  void RiraSelected(SDC& dc, int mode) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  [[nodiscard]] LRect Qry_RiraRect(SDC* dc, int flag) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] SPoint Qry_Center() const override { return ellipse_.Qry_CenterPoint(); }
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::wstring Qry_IdentString(int kind) const override;
  [[nodiscard]] std::int32_t Qry_KindColor(int kind) const override;
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }

 private:
  // Colours from the settings, default angles, the label limit known; then Rebuild.
  void Init();
  // Draws label k when it has a text and a place; caches its box.
  void RiraLabel(SDC& dc, int index);

  cfEllip ellipse_;
  double dimAngle1_ = kDefaultDimAngle1;
  double dimAngle2_ = kDefaultDimAngle2;
  double depthAngle_ = kDefaultDepthAngle;
  double depth_ = 0.0;
  std::array<std::wstring, kLabelCount> labelTexts_;
  std::int32_t dimLineColour_ = 0xFFFF;
  std::int32_t depthLineColour_ = 0xFFFF;
  std::unique_ptr<olLn> dimLine1_;
  std::unique_ptr<olLn> dimLine2_;
  std::unique_ptr<olLn> depthLine_;
  mutable std::array<std::optional<LRect>, kLabelCount> labelBoxes_;
  std::optional<SPoint> rotationHandlePoint_;
  std::optional<SPoint> dimHandlePoint1_;
  std::optional<SPoint> dimHandlePoint2_;
};
