// The curb return: the curved corner piece that joins the border of one street to the border of
// another where the two borders cross. It is described by the crossing point (the apex), one
// tangent point on each border and the lengths along each border's outline of the apex (corner
// length) and of the tangent point; its curve is a circular arc about the fitted centre when the
// two borders' normals at the tangent points meet at equal distances (within a quarter of the
// line weight), otherwise the quadratic Bezier tangent A, apex, tangent B.
//
// Contract:
//  - Orientation: after every construction, update and load the apex lies strictly left of the
//    directed chord tangent A -> tangent B (y up); otherwise the two ends are swapped whole
//    (tangent point, the three lengths, street and border id). An apex on the chord is left as
//    it is, so a record stores back byte for byte.
//  - The streets and borders are referred to by id only. The operations that need them take the
//    layer that holds the streets (a street layer) or the border outlines as arguments; a
//    missing street or border is skipped, never an error.
//  - The trace is a cache: every change of geometry marks it dirty and drawing rebuilds it. The
//    arc flag, the centre and the style kind are not stored; the centre is the apex until
//    ResolveBorders (or ComputeCentre) fits it again.
//  - Setback words "INCSETBACK" and "DECSETBACK" step both setbacks by "CurbReturnIncrement",
//    never below "CurbReturnMinSetback", keep the whole shape for undo and ask for the deferred
//    rejoining of the streets; a drag of an end handle moves that tangent point along its border.
//  - Break lines come as new kBrkLn records placed on the asking street's profile, owned by the
//    caller; ids A and B name the curb returns (or the edge stripe) at their two ends.
//
// Stored form: schema byte 1; the shape record; apex, tangent A, tangent B (points); corner
// length A, corner length B, tangent length A, tangent length B, setback A, setback B (f64);
// street A, border A, street B, border B (i32). The state snapshot is the geometry block alone.
//
// Files: CrbRet.cpp (model, record, geometry, layer queries, break lines), CrbRetEdit.cpp
// (commands, events, handles and drags), CrbRetDraw.cpp (curve, drawing, hits, texts).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/Tracer.h"
#include "model/geom/LRect.h"
#include "model/shape/Shape.h"

class kBrkLn;
class kLayer;
class kSCStrp;
class kScale;
class kStrt;
class outlineFigure;

class kCrbRet : public kShape {
  FW_DECLARE_SERIAL(kCrbRet)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kContextMenu = 2521;
  static constexpr std::uint32_t kPropertyDialog = 1156;
  // Property of the surface kind (street A's), decimal text.
  static constexpr std::uint16_t kPropSurfaceKind = 5901;
  static constexpr std::int32_t kStyleKindNormal = 1;
  // Both streets unpaved: the traced curve is roughened.
  static constexpr std::int32_t kStyleKindUnpaved = 7;
  // Drag tracker kinds of the two end handles.
  static constexpr int kDragTangentA = 10;
  static constexpr int kDragTangentB = 11;
  // Sides.
  static constexpr int kSideA = 0;
  static constexpr int kSideB = 1;
  // The normals of the centre fit reach at least this far.
  static constexpr double kMinNormalReach = 100000.0;
  // What the trace holds.
  static constexpr std::int32_t kTraceBezier = 1;
  static constexpr std::int32_t kTraceArc = 2;

  // One end: the border it leaves and the lengths along that border's outline from its start.
  struct End {
    SPoint tangent;
    double cornerLength = 0.0;
    double tangentLength = 0.0;
    double setback = 0.0;
    std::int32_t street = 0;
    std::int32_t border = 0;
  };

  // A point at a distance from the apex toward a tangent point and its length along the border.
  struct ApexPoint {
    SPoint point;
    double length = 0.0;
  };

  // All points and lengths 0, ids 0, no arc, style kind 1, an empty dirty trace (the archive's
  // factory).
  kCrbRet();
  // From a crossing of two borders: each end's street, border, corner length, tangent length
  // and setback (its tangent is ignored); the tangent points are the outlines' points at the
  // tangent lengths. Then the centre is fitted and the ends oriented; style kind 1.
  kCrbRet(const SPoint& apex, const End& a, const outlineFigure& borderA, const End& b,
          const outlineFigure& borderB);
  // Shape attributes, stored members, centre and style kind; no arc, an empty trace.
  kCrbRet(const kCrbRet& other);
  kCrbRet& operator=(const kCrbRet&) = delete;
  ~kCrbRet() override;

  // ---- Curb return ----

  [[nodiscard]] const SPoint& Qry_Apex() const { return apex_; }
  [[nodiscard]] const SPoint& Qry_Centre() const { return centre_; }
  [[nodiscard]] const End& Qry_End(int side) const { return ends_[side == kSideB ? 1 : 0]; }
  [[nodiscard]] bool Qry_IsArc() const { return isArc_ != 0; }
  [[nodiscard]] std::int32_t Qry_StyleKind() const { return styleKind_; }
  [[nodiscard]] const kTracer& Qry_Trace() const { return trace_; }
  // The style's line weight, 0 while the style draws no line.
  [[nodiscard]] std::int32_t Qry_EffectiveLineWeight() const;

  // Swaps the ends when the apex does not lie strictly left of the chord A -> B.
  void ApplyOrientation();
  // The centre where the borders' normals at the tangent points cross (the apex when they do
  // not), and the arc flag.
  void ComputeCentre(const outlineFigure& borderA, const outlineFigure& borderB);
  // The update of a matched crossing: apex, both ends' streets, borders, corner and tangent
  // lengths; tangent points from the outlines; setbacks |corner - tangent|; style kind 1; trace
  // dirty; centre fitted; ends oriented.
  void UpdateCrossing(const SPoint& apex, const End& a, const outlineFigure& borderA, const End& b,
                      const outlineFigure& borderB);
  // Two curb returns whose sides lie on the same border and overlap meet at one tangent length;
  // both tangent points move to the outline's point there. Nothing moves without the outline.
  void ShareTangentWith(int side, kCrbRet& other, int otherSide, const outlineFigure* border);
  // The side's tangent point becomes the border's nearest point to the point, its tangent length
  // that point's length and its setback |corner - tangent|; the trace becomes dirty.
  void MoveTangentTo(int side, const SPoint& point, const outlineFigure& border);

  // The border stripe with the id among the components of the layer's street with the id; null
  // when either is missing or is not a street or a stripe.
  [[nodiscard]] static const kSCStrp* FindBorder(const kLayer& layer, std::int32_t street,
                                                 std::int32_t border,
                                                 const kStrt** streetOut = nullptr);
  // With both streets and both borders in the layer, the centre is fitted again.
  void ResolveBorders(const kLayer& layer);
  // A street missing from the layer or not a street, or a border that is no stripe of it.
  [[nodiscard]] bool Qry_IsOrphan(const kLayer& layer) const;
  // Style from border A, street A or the layer (the first that sets its own line weight), street
  // A's style when both streets fill with the same colour, style kind 7 when neither street is
  // paved, property 5901 from street A. Nothing without street A.
  void RefreshFromStreets(const kLayer& layer);
  // The street's border is one of the sides and the length lies between that side's corner and
  // tangent length (inclusive, either order).
  [[nodiscard]] bool Qry_CoversBorderLength(std::int32_t street, std::int32_t border,
                                            double length) const;
  // "Curb Return Setbacks: " and the apex's distance to tangent A as a length of the scale,
  // then " & " and the distance to tangent B when its text differs.
  [[nodiscard]] std::wstring Qry_SetbackText(const kScale& scale) const;
  // The apex moved by the distance toward the side's tangent point and its border length (the
  // apex and the corner length when the corner and tangent lengths are equal).
  [[nodiscard]] ApexPoint Qry_PointFromApex(int side, double distance) const;
  [[nodiscard]] ApexPoint Qry_PointFromApexA(double distance) const {
    return Qry_PointFromApex(kSideA, distance);
  }
  [[nodiscard]] ApexPoint Qry_PointFromApexB(double distance) const {
    return Qry_PointFromApex(kSideB, distance);
  }
  // "curbreturn/profile/arc" when the setbacks differ by less than a quarter of the line weight,
  // else "curbreturn/profile/bezier".
  [[nodiscard]] std::wstring Qry_ProfileName() const;

  // ---- Break lines across a street (the caller owns them; null when nothing pairs) ----

  // Kind 1: the other curb return continues this one's corner pattern on the street; the line
  // joins the apexes moved by the distance toward their street-side tangent points.
  [[nodiscard]] std::unique_ptr<kBrkLn> MakeBreakLineWith(const kStrt& street, const kCrbRet& other,
                                                          double distance) const;
  // Kind 2: both have the street on a side with the same tangent direction and their tangent
  // lengths there differ by less than the tolerance; the line joins their points at the distance
  // from the apex on those sides.
  [[nodiscard]] std::unique_ptr<kBrkLn> MakeBreakLineBetween(const kStrt& street, double tolerance,
                                                             const kCrbRet& other,
                                                             double distance) const;
  // Kind 3: from the apex moved toward the street side's tangent point to the nearest point of
  // the other edge stripe (the order follows which of the two is this side's border).
  [[nodiscard]] std::unique_ptr<kBrkLn> MakeBreakLineAtCrossing(const kStrt& street,
                                                                const kSCStrp& first,
                                                                const kSCStrp& last,
                                                                double distance) const;

  // ---- Curve ----

  // The trace for drawing at the context's arc step (the arc flag recomputed).
  void BuildCurve(SDC& dc);
  // The same at a given step; roughened with half the pen width for style kind 7.
  void BuildCurveAt(double step, double penWidth);

  // ---- kShape ----

  void Serialize(fw::Archive& archive) override;
  // The geometry block.
  void SerializeState(fw::Archive& archive) override;
  void SvgWrite(SvgWriter& writer) override;
  // "INCSETBACK" and "DECSETBACK"; other words go to kShape.
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  // Properties (33350); other commands go to kShape.
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // A right click opens the context menu 2521 at the point.
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Tab goes to kShape; other keys are ignored.
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  // The Bezier of the three points (the arc flag cleared).
  void RiraSelected(SDC& dc, int mode) override;
  // The kShape drag end, then the deferred rejoining of the streets.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;
  // An end handle's drag first finds its border in the layer that holds the curb return; then
  // the kShape handling.
  void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine) override;
  // An end handle's drag moves its tangent point along its border; else kShape's move.
  void DragOffset(const SPoint& point) override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override { return kContextMenu; }
  [[nodiscard]] bool Qry_IsStreetPart() const override { return true; }
  // "Arc Radius: " and the radius as a length of the scale for an arc; else empty.
  [[nodiscard]] std::wstring Qry_TooltipText(const kScale* scale, int options) const override;
  // The apex and both tangent points.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // Square handles at the two tangent points.
  void CollectHandles(SDC& dc) override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  [[nodiscard]] int Qry_HandleGrab(const SPoint& point, SDC* dc) const override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropertyDialog; }

 private:
  [[nodiscard]] End& EndOf(int side) { return ends_[side == kSideB ? 1 : 0]; }
  // The side whose street is the id (A first), or -1.
  [[nodiscard]] int StreetSide(std::int32_t street) const;
  // The arc flag from the centre's distances to the tangent points.
  void UpdateArcFlag();
  void SerializeGeometry(fw::Archive& archive);
  // Both setbacks stepped, not below the minimum.
  void StepSetbacks(double step, double minimum);

  SPoint apex_;
  kTracer trace_;
  End ends_[2];
  std::int32_t isArc_ = 0;
  SPoint centre_;
  std::int32_t styleKind_ = kStyleKindNormal;
  // What the trace holds (not stored): 0 nothing yet, else kTraceBezier or kTraceArc.
  std::int32_t traced_ = 0;
};
