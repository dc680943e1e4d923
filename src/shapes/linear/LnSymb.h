// The symbol line: a linear shape whose look is a pattern of member shapes laid along its
// outline: figure repeaters (kMultiFigWrap), shape repeaters (kMultiShapeWrap) and parallel
// shadow lines (kLnShadow). An optional fill polygon closes the band between the first
// fill-edge member on the left of the line and the first one on its right, painted with the
// line's fill colour. Fences, rails, guard rails and the library's dimension symbols are symbol
// lines.
//
// Invariant: the fill polygon, the bound rect and the members' layout are those of the last
// Rebuild; the label and extent caches are zero after every change of geometry or style. The
// width snapshot (the members as they were before the first width change) lives only between
// consecutive width changes; every other change of the members frees it.
//
// Stored form (class schema 1): schema byte 1; the linear shape's record; the members as
// kShapeColl::StoreToMemory writes them (schema byte 1, count, the members as object records
// with their class names, the last id as u32). The state snapshot is the outline's record and
// the members. A record whose members do not read fails the load with the archive error.
//
// Files: LnSymb.cpp (model, record, rebuild, width, side flips, geometry, bounds, hits),
// LnSymbDraw.cpp (drawing, label, extent), LnSymbEdit.cpp (width command, menu commands, keys,
// ungroup, alternate symbols, the layer's symbol-line builder).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/GlobalBlock.h"
#include "model/coll/ShapeColl.h"
#include "resources/CommandIds.h"
#include "shapes/linear/LnWrap.h"

class cfPolyg;
class kCmdMachine;
class kLayer;
class kScale;

class kLnSymb : public kLnWrap {
  FW_DECLARE_SERIAL(kLnSymb)

 public:
  static constexpr int kClassSchema = 1;
  static constexpr std::uint8_t kVersion = 1;
  static constexpr std::uint32_t kContextMenu = 2537;
  // The smallest length a width or size clamp allows: the scale's divisor over the steps of its
  // real unit (24 a foot, 200 a metre, 32 an inch, 20 a centimetre, else 2).
  [[nodiscard]] static std::int32_t SmallestClampedLength(const kScale& scale);
  // A member that bounds the fill band: flag word 1, this bit.
  static constexpr std::uint32_t kFlagFillEdge = 0x2000000;
  // The width command's clamp (logical units).
  static constexpr std::int32_t kLargestWidth = 11430000;
  static constexpr std::int32_t kSmallestWidth = 4;
  // The side extents' reference lines: figure members, shape members.
  static constexpr std::int32_t kFigureReferenceLength = 1000;
  static constexpr std::int32_t kShapeReferenceLength = 100;
  // Alternate-symbol commands (next, previous) and the label tolerance.
  static constexpr int kCmdNextSymbol = ids::commands::kNextAlternateSymbol;
  static constexpr int kCmdPreviousSymbol = ids::commands::kPreviousAlternateSymbol;
  static constexpr double kAngleTolerance = 0.0087266465;

  // A default linear shape, no members, no fill polygon, zero caches (the archive's factory).
  kLnSymb();
  // The other's linear part and attributes, clones of its members with their ids, its extent
  // cache; rebuilt.
  kLnSymb(const kLnSymb& other);
  kLnSymb& operator=(const kLnSymb&) = delete;
  ~kLnSymb() override;

  // ---- Fields ----

  [[nodiscard]] const kShapeColl& Members() const { return members_; }
  [[nodiscard]] kShapeColl& Members() { return members_; }
  // Appends the member (a new id); the caller rebuilds.
  void AddMember(std::unique_ptr<kShape> member);
  [[nodiscard]] const cfPolyg* FillPolygon() const { return fill_.get(); }
  [[nodiscard]] bool HasWidthSnapshot() const { return widthSnapshot_ != nullptr; }
  [[nodiscard]] const LRect& Qry_LabelCache() const { return labelRect_; }
  [[nodiscard]] const LRect& Qry_ExtentCache() const { return extent_; }

  // ---- Operations ----

  using kLnWrap::SetOutline;
  // The outline becomes a clone of the figure (nothing changes when it cannot be cloned);
  // Rebuild.
  void SetOutline(const outlineFigure& outline);
  // How far the pattern reaches to the left (above, >= 0) and to the right (below, <= 0) of a
  // straight line.
  void Qry_SideExtents(std::int32_t& above, std::int32_t& below) const;
  // The pattern's width across the line: the highest member top less the lowest bottom; false
  // when no member has an extent.
  [[nodiscard]] bool Qry_PatternWidth(std::int32_t& width) const;
  // Scales the pattern across the line to the width (clamped to the scale's smallest length and
  // kLargestWidth). A pattern of one shadow line takes the width as its line weight. When the
  // current width equals the line weight the factor has no divisor: the pattern is only rebuilt.
  void SetWidth(std::int32_t width, const kScale& scale);
  // The pattern changes sides of the line; the width snapshot is freed.
  void FlipSides();
  // The members laid along the outline again, the fill polygon and bound rect derived, the
  // label and extent caches zeroed.
  void Rebuild() override;

  // ---- Drawing and label (LnSymbDraw.cpp) ----

  // The label rect (y up) and angle, clear of the members on the label's side; false without a
  // text node or with an empty text.
  [[nodiscard]] bool Qry_LabelRect(SDC& dc, LRect& rect, double& angle) const;

  // ---- The layer's symbol line (LnSymbEdit.cpp) ----

  // The symbol line of a "Symbol" staging layer: the first linear member with bit 0x1 of flag
  // word 4 is the path; linear members with bit 0x4 of flag word 4 become shadow lines at their
  // distance from it, figure shapes figure repeaters and other shapes shape repeaters, each at
  // its distance along and beside the path, the repeat spacing from the member's property 28
  // ("Spacing", a length; none: one copy). Null when the layer has no such path.
  [[nodiscard]] static std::unique_ptr<kShape> BuildFromLayer(const kLayer& layer,
                                                              const kScale& scale);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The outline and the members; loading rebuilds and frees the width snapshot.
  void SerializeState(fw::Archive& archive) override;
  // "SETDIMENSION" with "_width_"; other words go to kLnWrap.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Properties, Ungroup, the alternate symbols; other commands go to kLnWrap, then rebuild.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // F3 flips the pattern's sides; F4 and F5 step to the previous and next alternate symbol.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  // The creation stroke; its end (2) rebuilds.
  int Ntfy_toolMouse(event_mouse& event) override;
  // A mirror keeps the pattern on its geometric side.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void Ntfy_changed() override;
  // Members inherit this line's style; rebuilt.
  void Recalc() override;
  // Members follow the parent style but wear this line's weight, line flags and own nodes.
  void InheritStyle(const kStyle* parent) override;
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // The outline's dimension text, then "_width_=<pattern width>" when the pattern has one.
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  [[nodiscard]] LRect Qry_BoundRect() const override { return bound_; }
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;

 private:
  // One member's top and bottom across the reference line (the width's measure); false when the
  // member gives none.
  bool MemberExtent(const kShape& member, std::int32_t& top, std::int32_t& bottom) const;
  // Ungroup and the alternate symbols (LnSymbEdit.cpp).
  int Ungroup(kCmdMachine& machine);
  int StepSymbol(kEvent& event, kCmdMachine& machine, int step);
  int FlipSidesCommand(kEvent& event, kCmdMachine& machine);
  int SetWidthCommand(event_shapeAttrib& event, kCmdMachine& machine);
  // The members' drawn extent with the outline's (and the label's when asked).
  [[nodiscard]] LRect ComputeExtent(SDC* dc, bool withLabel) const;
  void FreeWidthSnapshot() { widthSnapshot_.reset(); }

  kShapeColl members_;
  std::unique_ptr<cfPolyg> fill_;
  LRect bound_;
  mutable LRect labelRect_;
  mutable double labelAngle_ = 0.0;
  std::unique_ptr<GlobalBlock> widthSnapshot_;
  mutable LRect extent_;
};
