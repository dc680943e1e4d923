// The wall of a floor plan: a straight thick line of the line network. The base line is the
// stored, unrotated geometry every join test runs on; the working line is what is drawn and what
// openings copy (equal to the base line unless the structure is rotated). Its thickness is the
// style's effective line weight. The join pass keeps the end bits in the extra flag word (flag
// word 11: 0x1 start joined, 0x2 end joined) and the corner extensions in properties 34, 35, 37
// and 38 (decimal texts in logical units, "N" the left side, "O" the right side of the direction
// start to end); the outline lengthens the side lines by them.
//
// Stored form: schema byte 2; flag-word presence byte (1 and the 32-bit word when non-zero, else
// 0; schema 1 has neither and loads with word 0); the shape record; a same byte (1 when the
// working line equals the base line); the base line; the working line only when same is 0.
//
// Files: Wall.cpp (model, record, geometry, queries), WallDraw.cpp (drawing, the attribute
// command), WallDrag.cpp (handle grab and dragging inside a structure).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/Line.h"
#include "model/shape/Shape.h"

class scStructure;

class seWall : public kShape {
  FW_DECLARE_SERIAL(seWall)

 public:
  static constexpr int kSchema = 2;
  // The extra flag word's number and the join pass's bits.
  static constexpr int kFlagWord = 11;
  static constexpr std::uint32_t kFlagStartJoined = 0x1;
  static constexpr std::uint32_t kFlagEndJoined = 0x2;
  // Corner extension properties (and the two plain ones the property bar offers with them).
  static constexpr std::uint16_t kPropExtStart = 33;
  static constexpr std::uint16_t kPropExtStartN = 34;
  static constexpr std::uint16_t kPropExtStartO = 35;
  static constexpr std::uint16_t kPropExtStop = 36;
  static constexpr std::uint16_t kPropExtStopN = 37;
  static constexpr std::uint16_t kPropExtStopO = 38;
  // The empty property page.
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker roles: the whole wall, its start handle, its end handle.
  static constexpr int kDragWhole = 1;
  static constexpr int kDragStart = 2;
  static constexpr int kDragEnd = 3;

  // Both lines at (0, 0) (the archive's factory).
  seWall();
  // Base and working line from start to end; flag word 0.
  seWall(const SPoint& start, const SPoint& end);
  seWall(const seWall&) = delete;
  seWall& operator=(const seWall&) = delete;
  ~seWall() override;

  // ---- Fields ----

  [[nodiscard]] const olLn& Qry_BaseLine() const { return base_; }
  [[nodiscard]] const olLn& Qry_WorkingLine() const { return working_; }
  void SetBaseLine(const olLn& line);
  void SetWorkingLine(const olLn& line);
  [[nodiscard]] std::uint32_t Qry_ExtraFlags() const { return extFlags_; }
  void SetExtraFlags(std::uint32_t flags) { extFlags_ = flags; }
  // The style's line weight, 0 while the style draws no line.
  [[nodiscard]] int Qry_Thickness() const;

  // ---- Geometry ----

  // The base line offset by half the thickness (integer halving) to the left (first) and to the
  // right (second); both equal the base line when the half thickness is 0.
  void Qry_SideLines(olLn& left, olLn& right) const;
  // The four corners of the band of the working line: left start, left end, right end, right
  // start, each side lengthened at its ends by the corner extension properties.
  [[nodiscard]] std::array<SPoint, 4> Qry_Outline() const;
  // The rectangle along the working line, as long as the line and as high as the thickness
  // (both rounded up), centred on the line's midpoint.
  [[nodiscard]] cfRect Qry_Rect() const;
  // The distance from the point to the base segment less half the thickness is 0 or less.
  [[nodiscard]] bool Qry_TouchesBaseLine(const SPoint& point) const;

  // ---- Dragging (WallDrag.cpp) ----

  // The drag step inside the structure (null: no structure; the frame is unrotated and no other
  // wall is looked at): the whole wall by the offset since the drag began (axis-parallel walls
  // along their normal only unless Alt is held), or a handle to the point (snapped onto a
  // touched wall's centre line). Only the base line changes.
  void DragOffsetIn(const SPoint& point, scStructure* parent, bool alt);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The line pair only.
  void SerializeState(fw::Archive& archive) override;
  // The base handling, then "LINEWIDTH" clamped to 1 in ... 10 ft of real length; ignored while
  // the parent structure is dragged.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  // The style's line weight first, then both lines.
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // Only inside a structure with a drag tracker attached.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  // DragOffsetIn without a structure.
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // The working line's handles.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  // Properties 33 to 38 and the two end bits; none of the base's.
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

 private:
  // Draws the band filled with the colour, then the patterned centre line in the second colour
  // when the style has a line pattern; the outline pen is the given width.
  void RiraBand(SDC& dc, std::int32_t color, std::int32_t outlineWeight, std::int32_t fillColor,
                std::int32_t centreColor) const;

  olLn base_;
  olLn working_;
  std::uint32_t extFlags_ = 0;
};
