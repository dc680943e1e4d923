// The counter top: a chain of straight sections hanging from an origin, each with its own length,
// depth and direction, outlined as one closed polygon of the chain's two sides, mitred where
// sections meet, whose corners can be square, cut at an angle or rounded with a setback.
//
// Contract:
//  - The outline, the centre lines and the left and right side lines are derived: Rebuild makes
//    them again after every change of the origin, the sections or the corners that is not a
//    plain offset. After a rebuild the three line lists have one line per section.
//  - Corner keys: the left side's vertex i is key i, the right side's vertex i is 0x10000 + i
//    (vertex i is the start of line i, vertex n the end of the last line). A value's low 16 bits
//    are the setback, the bits above the style: 0 round, anything else an angled cut (written as
//    1). A vertex without an entry is square. A setback above 65535 is stored as 65535.
//  - Stored form: schema byte 2 (read and ignored); the shape record; the origin (a stored
//    point); the sections as an object array of kCtrSeg; the corner entries (count, then key and
//    value as 32 bits each) in ascending key order, so a store is reproducible. Loading clears
//    the counter top after the origin and rebuilds after the corners. The state snapshot is the
//    origin, the sections and the corners alone, with the same clearing and rebuild.
//  - Moves and rotations end as kCmdOffset and kCmdRotate and carry along the shapes standing on
//    the counter top (kDrawing::Qry_ShapesLyingOn) that move with their host, are no counter
//    tops and are not selected; the first move of a Ctrl-drag copy carries nothing.
//
// Files: CtrTop.cpp (sections, model, record, outline, geometry, drawing, hits), CtrTopEdit.cpp
// (menu, corner tools, properties), CtrTopDrag.cpp (handles, drags, size text).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/figure/CfPolyg.h"
#include "model/figure/Line.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

// One section: the length of its centre line, the depth across it and its direction (radians,
// counter-clockwise from +x, y up).
class kCtrSeg : public fw::Serializable {
  FW_DECLARE_SERIAL(kCtrSeg)

 public:
  static constexpr int kSchema = 1;

  kCtrSeg() = default;
  kCtrSeg(double length, double depth, double angle) : length(length), depth(depth), angle(angle) {}
  ~kCtrSeg() override;

  // Schema byte 1 (read and ignored), then length, depth and angle as doubles.
  void Serialize(fw::Archive& archive) override;
  // The end of the centre line starting at the point: an angle within half a degree of an axis
  // puts the end exactly on that axis.
  [[nodiscard]] SPoint EndPoint(const SPoint& start) const;

  double length = 0.0;
  double depth = 0.0;
  double angle = 0.0;
};

class kCtrTop : public kShape {
  FW_DECLARE_SERIAL(kCtrTop)

 public:
  static constexpr int kSchema = 2;
  static constexpr std::uint32_t kContextMenu = 2520;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // The right side's keys.
  static constexpr std::uint32_t kRightSide = 0x10000;
  static constexpr std::uint32_t kSetbackMask = 0xFFFF;
  static constexpr std::uint32_t kStyleRound = 0;
  static constexpr std::uint32_t kStyleAngle = 1;
  // Drag tracker kinds.
  static constexpr int kDragMove = 1;
  static constexpr int kDragRotate = 14;
  static constexpr int kDragHandle = 17;
  // Handle roles (the high half of a handle id; the low half is the section).
  static constexpr int kRoleStart = 1;
  static constexpr int kRoleEnd = 2;
  static constexpr int kRoleTurn = 3;
  static constexpr int kRoleDepthLeft = 8;
  static constexpr int kRoleDepthRight = 9;
  // Lengths and depths a handle drag leaves at least.
  static constexpr double kMinSize = 25.0;

  using Sections = std::vector<std::unique_ptr<kCtrSeg>>;
  using Corners = std::map<std::uint32_t, std::uint32_t>;
  using Lines = std::vector<olLn>;

  struct NearCorner {
    SPoint point;
    double distance = 0.0;
    std::uint32_t key = 0;
    bool found = false;
  };

  struct RotationHandle {
    SPoint handle;
    SPoint pivot;
  };

  // No sections, no corners, origin (0, 0).
  kCtrTop();
  // The attributes, the origin, copies of the sections and the corners; rebuilt.
  kCtrTop(const kCtrTop& other);
  kCtrTop& operator=(const kCtrTop&) = delete;
  ~kCtrTop() override;

  // ---- Counter top ----

  [[nodiscard]] const SPoint& Qry_Origin() const { return origin_; }
  void SetOrigin(const SPoint& origin) { origin_ = origin; }
  [[nodiscard]] const Sections& Qry_Sections() const { return sections_; }
  [[nodiscard]] Sections& SectionsForEdit() { return sections_; }
  [[nodiscard]] const Corners& Qry_Corners() const { return corners_; }
  [[nodiscard]] Corners& CornersForEdit() { return corners_; }
  [[nodiscard]] const cfPolyg& Qry_Outline() const { return outline_; }
  [[nodiscard]] const Lines& Qry_CentreLines() const { return centreLines_; }
  [[nodiscard]] const Lines& Qry_LeftLines() const { return leftLines_; }
  [[nodiscard]] const Lines& Qry_RightLines() const { return rightLines_; }
  // Appends a section (not rebuilt).
  void AddSection(double length, double depth, double angle);
  // The corner entry of the key; a setback above 65535 is stored as 65535 (not rebuilt).
  void SetCorner(std::uint32_t key, std::uint32_t style, std::int64_t setback);
  // The style's line weight, 0 while the style draws no line.
  [[nodiscard]] std::int32_t Qry_EffectiveLineWeight() const;

  // The derived lines and the outline made again.
  void Rebuild();
  // Deletes the sections, the corners and the derived lines.
  void Clear();
  void ClearLines();
  // The outline vertex nearest to the point, left side first; nothing without sections.
  [[nodiscard]] NearCorner NearestCorner(const SPoint& point) const;
  // The rotation handle's point and the pivot of a rotation.
  [[nodiscard]] RotationHandle RotationHandlePoint(const SDC& dc) const;

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  void SerializeState(fw::Archive& archive) override;
  // The corner words dropped (kind 2); other events do nothing.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // A right click opens the context menu 2520 at the point.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // The corner words: hit, or near a vertex when the counter top has a corner entry.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // The corner words' hover circle at the nearest vertex.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  // Shapes standing on a counter top move and turn with it.
  [[nodiscard]] int Qry_TurnsWithClass() const override { return 1; }

 private:
  void SerializeBody(fw::Archive& archive);
  // The commands that carry the shapes standing on the counter top along.
  void CarryAlong(kCmdMachine& machine, bool rotate, std::int32_t dx, std::int32_t dy, double angle,
                  const SPoint& pivot);

  SPoint origin_;
  Sections sections_;
  Corners corners_;
  cfPolyg outline_;
  Lines centreLines_;
  Lines leftLines_;
  Lines rightLines_;
};
