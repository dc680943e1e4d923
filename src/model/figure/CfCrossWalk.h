// A pedestrian crosswalk: a band `width` across an axis line S -> E, built around the axis's
// middle C. Side A lies to the left of the axis (C moved by +width/2 along the axis's normal),
// side B to the right; each side reaches a back extent toward S and a forward extent toward E
// from the middle cross line. The outline P0..P5 is derived:
//   P0 = A back, P1 = B back, P2 = B, P3 = B forward, P4 = A forward, P5 = A,
// with edge A running P0 -> P4 and edge B P1 -> P3. Four styles: 0 filled, 1 filled with bars,
// 2 bars only, 3 hatched. Fitted to a street, its side edges end slanted at the street's
// borders (end angles in whole degrees; all 0 means square ends).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/figure/ClosedFigure.h"
#include "model/figure/Line.h"
#include "model/geom/Rect.h"
#include "resources/CursorIds.h"

class outlineFigure;

class cfCrossWalk : public closedFigure {
  FW_DECLARE_SERIAL(cfCrossWalk)

 public:
  static constexpr int kCursorId = olLn::kCursorId;
  static constexpr int kSchema = 3;
  static constexpr int kStyleCount = 4;
  static constexpr std::int32_t kNewExtent = 5;
  // Handle kinds beyond the axis's start (2) and end (3): a side middle, an outline corner.
  static constexpr int kSideHandle = 4;
  static constexpr int kCornerHandle = 5;
  // The arrow handles' cursor.
  static constexpr int kArrowCursorId = ids::cursors::kCross;
  // The owning shape's snap-to-street flag.
  static constexpr int kSnapFlagWord = 5;
  static constexpr std::uint32_t kSnapFlag = 16;
  // The drag tracker's integer that carries the smallest width a side drag may give; the shape
  // passes it to MoveHandle as extra1.
  static constexpr int kMinWidthSlot = 1;

  // A street border as the fitting sees it: the figure the crossings are taken on and the line
  // figure the border's sideways points are taken from.
  struct Border {
    const outlineFigure* outline = nullptr;
    const outlineFigure* line = nullptr;
  };

  // Everything zero (the archive's factory).
  cfCrossWalk() = default;
  // Style 0, extents 5, square ends, no street; the outline is built.
  cfCrossWalk(const olLn& axis, std::int32_t width);
  // Style, axis, width and extents; the end angles and the street are not copied.
  cfCrossWalk(const cfCrossWalk& other);
  cfCrossWalk& operator=(const cfCrossWalk&) = delete;
  ~cfCrossWalk() override = default;

  [[nodiscard]] int Style() const { return style_; }
  // 0 -> 1 -> 2 -> 3 -> 0; any other value becomes 0.
  void StepStyle();
  [[nodiscard]] const olLn& Axis() const { return axis_; }
  [[nodiscard]] const olLn& EdgeA() const { return edgeA_; }
  [[nodiscard]] const olLn& EdgeB() const { return edgeB_; }
  [[nodiscard]] std::int32_t BandWidth() const { return width_; }
  [[nodiscard]] const std::array<std::int32_t, 4>& Extents() const { return extents_; }
  [[nodiscard]] const std::array<std::int16_t, 4>& EndAngles() const { return endAngles_; }
  [[nodiscard]] const std::array<SPoint, 6>& Outline() const { return outline_; }
  [[nodiscard]] std::int32_t StreetId() const { return streetId_; }

  // The outline and the two edges from the axis, the width and the extents.
  void RebuildOutline();
  void SetGeometry(std::int32_t width, const std::array<std::int32_t, 4>& extents,
                   const olLn& axis);
  // Cuts the axis to the part both sides cover; the outline is not rebuilt.
  void TrimAxisToEdges();
  // Fits the crosswalk to the first street of the layer under its middle.
  void FitToLayer(kLayer* layer);
  // Centres the crosswalk on the street and clips its sides between the street's borders.
  void FitToStreet(kShape& street);
  // The crossings P1, P2 of the line with the two borders and the end angles (whole degrees,
  // 0 to 359) that make the line's ends meet them. False unless the line crosses both.
  [[nodiscard]] bool ClipLineBetween(const olLn& line, const Border& border1, const Border& border2,
                                     SPoint& p1, SPoint& p2, std::int16_t& angle1,
                                     std::int16_t& angle2) const;

  // Schema byte 3, the axis record, the street id (schema 2 on), width, the four extents and
  // the style as 32-bit integers, the four end angles as 16-bit integers (schema 3 on); older
  // records load square ends. A newer schema is refused. Loading rebuilds the outline.
  void Serialize(fw::Archive& archive) override;
  // While the box drag runs, the pointer is kept on 15-degree steps (Ctrl) or snapped to the
  // axes through the previous point.
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  // "Width: " and the band's width.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  // Inside the outline, or inside the hexagon P0, S, P1, P3, E, P4.
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // The axis's end handles, then arrows at P4, P3 (forward), P0, P1 (back), P5 and P2 (out).
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  // S: kind 2 index 0; E: kind 3 index 1; P0, P1, P3, P4: corners; P2, P5: sides.
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  // Width and extents follow the matrix; a mirroring matrix swaps the two sides' extents.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  // About the middle C.
  void Rotate(double angle) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The band in its style, then its edges.
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraPlain(SDC& dc) override;
  // End handles keep 15-degree steps (Ctrl) or snap to the axes through the other end; every
  // drag sets the tracker's smallest width to one foot of the drawing scale.
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  // extra1 is the smallest width a side drag may give.
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  // The axis runs from the anchor to the point; every extent is half its length.
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;

  [[nodiscard]] std::unique_ptr<cfRect> Qry_OrientedRect() const override;
  [[nodiscard]] double Qry_Rotation() const override;
  // Twice the largest of half the axis, the forward extents.
  [[nodiscard]] std::int32_t Qry_Width() const override;
  [[nodiscard]] SPoint Qry_CenterPoint() const override { return axis_.Qry_MidPoint(); }
  // "_width_=%d;_rotation_=%f" with the band's width plus the addition; C locale.
  [[nodiscard]] std::wstring Qry_DimensionText(int unused, std::uint16_t addition) const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override { return L"crwalk"; }
  // With the shape's snap flag, a drag of the axis ends refits the crosswalk to the layer's
  // streets; otherwise the outline is rebuilt.
  void Exec_AfterHandleMove(kShape& owner, kLayer* layer, int handleKind) override;
  void Exec_FitToLayer(kLayer& layer) override;
  // A snapped crosswalk refits itself after a rotation command; 0.
  int Exec_AfterCommand(const kCmd& command, kLayer* layer, kShape& owner) override;

 private:
  // The core rectangle of the drawing and the bars along the axis.
  void RiraCore(SDC& dc, std::int32_t penWidth) const;
  void RiraBars(SDC& dc, bool penColourFill) const;
  void RiraHatch(SDC& dc, std::int32_t penWidth) const;
  void RiraEdges(SDC& dc);
  [[nodiscard]] kRect CoreRect(std::int32_t penWidth) const;

  std::int32_t style_ = 0;
  olLn axis_;
  olLn edgeA_;
  olLn edgeB_;
  std::int32_t width_ = 0;
  std::array<std::int32_t, 4> extents_{};
  std::array<std::int16_t, 4> endAngles_{};
  std::array<SPoint, 6> outline_{};
  std::int32_t streetId_ = 0;
};
