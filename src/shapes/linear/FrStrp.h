// The free stripe: a road marking standing on its own in a diagram, a stripe outline (a line, arc,
// offset arc or multiple arc painted in pattern stretches) owned by value. The shape adds the
// editing: the profile (the kind of base outline), cycling, splitting and joining patterns, dash
// and gap lengths, arc dimensions, pattern boundary drags, segment split and merge on a multiple
// arc and the property bar's hover previews.
//
// The painted width is the style's line weight; the effective weight is 0 while the style draws
// no line. Street stripes and the stripe-pattern tool use free stripes as carriers of previews.
//
// Invariant: the stripe exists from construction on and owns its base outline; every change of
// the base rebuilds the stripe.
//
// Stored form: version byte 1 (any value is read), the shape record, the stripe's record. The
// state snapshot of undo is the stripe's record alone. The SVG writer is the rendering library's.
//
// Files: FrStrp.cpp (model, record, geometry, bounds, hits, queries), FrStrpEdit.cpp (attribute
// words, edit words, menu commands, the right button, hover previews), FrStrpMouse.cpp (the
// creation stroke, handle and boundary drags).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/shape/Shape.h"
#include "shapes/streets/OlStrp.h"

class kFrStrp : public kShape {
  FW_DECLARE_SERIAL(kFrStrp)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint8_t kVersion = 1;
  static constexpr std::uint32_t kContextMenu = 2529;
  static constexpr std::uint32_t kPropertyDialog = 1163;
  // Drag tracker kinds: the whole stripe, a pattern boundary.
  static constexpr int kDragMove = 1;
  static constexpr int kDragBoundary = olStrp::kBoundaryHandle;

  // A stripe over the empty segment at (0, 0) (the archive's factory).
  kFrStrp();
  // Takes the outline over as the stripe's base; null leaves the empty segment.
  explicit kFrStrp(std::unique_ptr<outlineFigure> base);
  // A copy of the stripe (its base cloned, its patterns copied).
  explicit kFrStrp(const olStrp& stripe);
  // A copy of the other's stripe and its attributes.
  kFrStrp(const kFrStrp& other);
  kFrStrp& operator=(const kFrStrp&) = delete;
  ~kFrStrp() override;

  // ---- Fields ----

  [[nodiscard]] olStrp& Stripe() { return stripe_; }
  [[nodiscard]] const olStrp& Stripe() const { return stripe_; }
  // The stripe's base outline (an olLn, olArc, olOffsetArc or olPolyArc).
  [[nodiscard]] outlineFigure& Base() { return stripe_.Qry_Figure(); }
  [[nodiscard]] const outlineFigure& Base() const { return stripe_.Qry_Figure(); }
  // The style's line weight, 0 while it draws no line.
  [[nodiscard]] std::int32_t Qry_EffectiveLineWeight() const;
  // The base becomes the figure (the old one is deleted) and the stripe is rebuilt; null changes
  // nothing.
  void SetBase(std::unique_ptr<outlineFigure> base);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The stripe's record; loading rebuilds it.
  void SerializeState(fw::Archive& archive) override;
  void SvgWrite(SvgWriter& writer) override;
  // NEXTPATTERN, SETNPATTERNS and SETDIMENSION; other words go to kShape.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // SETPROFILE and SETPATTERN dropped on the stripe; other edits go to kShape.
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // Properties, the profiles, Split Segment and Merge Segments; other commands go to kShape.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // The right button: menu 2529 with Split Segment or Merge Segments for a handle under it.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // The creation stroke: the stripe draws its base with the draw tracker.
  int Ntfy_toolMouse(event_mouse& event) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  // While a pattern boundary is dragged only that boundary is marked.
  void RiraSelected(SDC& dc, int mode) override;
  // A boundary drop reorders the patterns; then the stripe ends its drag.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  // An arc base's dimension text, ";" and the pattern text; else the pattern text.
  [[nodiscard]] std::wstring Qry_DimensionText() const override;
  // The arc's segment tag, "arc_oa" for an offset arc, else empty.
  [[nodiscard]] std::wstring Qry_TypeTag() const override;
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  [[nodiscard]] std::uint32_t Qry_ToolMessage() const override;
  // SETPATTERN and SETPROFILE within the distance given.
  [[nodiscard]] bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const override;
  // The preview of SETPATTERN or SETPROFILE at the event's point, put in the drag's feedback.
  int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine) override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // The stripe's handles and one split handle per pattern boundary.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] int Qry_AcceptsTurnPartner() const override { return 0; }
  [[nodiscard]] std::uint32_t Qry_ShapeCursor() const override;

 private:
  olStrp stripe_;
};
