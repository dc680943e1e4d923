// The polygon: a closed outline of straight edges and circular arcs, each edge an owned olArc
// (direction 0 for a straight one), edge i ending where edge i + 1 starts and the last edge
// ending at the start of the first. Vertex Vi is the start of edge i. Besides its edges it keeps
// an oriented rectangle for rotation, sizing handles and the dimension text, and a trace of the
// outline that containment and drawing use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/figure/Arc.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Tracer.h"
#include "model/geom/Rect.h"
#include "resources/CursorIds.h"

class olPolyArc;

class cfPolyg : public closedFigure {
  FW_DECLARE_SERIAL(cfPolyg)

 public:
  using Segments = std::vector<std::unique_ptr<olArc>>;

  static constexpr int kCursorId = ids::cursors::kPolygon;
  // The stored layout written; 1 and 2 are read as well.
  static constexpr int kSchema = 3;
  // Containment traces a stale outline at this step when none was used before.
  static constexpr double kDefaultTraceStep = 10.0;
  // Device pixels within which the finishing corner closes onto the first one.
  static constexpr double kClosePixels = 5.0;
  // Freehand drawing adds a corner only beyond this many arc steps from the last one.
  static constexpr double kFreehandSteps = 5.0;

  cfPolyg() = default;
  // Straight edges C0->C1, C1->C2, C2->C3 and C3->C0 unless C3 equals C0.
  explicit cfPolyg(const Quad& corners);
  cfPolyg(const cfPolyg& other);
  cfPolyg& operator=(const cfPolyg&) = delete;
  // Takes the edges over, leaving the source empty; an empty source gives no edges.
  explicit cfPolyg(Segments&& edges);
  // Clones of the chain's segments, closed by a straight edge when its ends differ.
  explicit cfPolyg(const olPolyArc& chain);
  ~cfPolyg() override;

  // One straight edge from each point to the next and a closing one when the last point differs
  // from the first; one point gives no edges. Null for an empty list.
  [[nodiscard]] static std::unique_ptr<cfPolyg> FromPoints(const SPointArray& points);

  [[nodiscard]] int Qry_SegmentCount() const { return static_cast<int>(segments_.size()); }
  // Throws std::invalid_argument for an index outside the polygon.
  [[nodiscard]] const olArc& Qry_Segment(int index) const;
  [[nodiscard]] const kRect& Rect() const { return rect_; }
  [[nodiscard]] const kTracer& Trace() const { return trace_; }

  // Takes the source's edges in order, leaving it empty; an empty source keeps the own edges.
  // Either way the rect becomes the box of the edges and the polygon is traced.
  void TakeSegments(Segments& edges);
  void DeleteSegments();
  // Throws std::invalid_argument on an empty polygon.
  [[nodiscard]] olArc& LastSegment();
  // Moves one end of every joint whose ends differ: a straight edge moves before an arc, of two
  // arcs the one of larger radius (the previous one when equal).
  void RepairJoints();
  // The edge starts in order, a start equal to the last one taken skipped.
  void CollectVertices(SPointArray& out) const;
  // Appends every edge's tessellation at the step.
  void Tessellate(SPointArray& out, double step) const;
  // The point dialog on the edge end at the point; the neighbouring edge follows. False, with
  // nothing changed, when no end lies there or the dialog was cancelled.
  bool EditPointAt(const SPoint& point);
  // Removes the vertex at the point, the previous edge reaching to the removed edge's end. False
  // for a triangle (or less) or no edge starting there.
  bool RemoveVertexAt(const SPoint& point);
  // The outline opened at the edge whose middle is nearest the point: a chain of the edges after
  // it, then of those before it. Null for fewer than 2 edges.
  [[nodiscard]] std::unique_ptr<olPolyArc> OpenAt(const SPoint& point) const;
  // Moves the mirror partner of a moved handle of an outline with an odd number of edges (3 and
  // more), or keeps the apex on the axis.
  void MoveMirrored(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                    std::int32_t& extra2);
  // The enclosed area: the shoelace sum over the vertices plus the circular segments of the arc
  // edges (square logical units).
  [[nodiscard]] double Qry_Area() const;

  // Schema byte 3, the edges, the rect; schema 1 stored no rect, schema 2 an orientation line.
  void Serialize(fw::Archive& archive) override;
  // SVG: "path" of the edges, without a fill attribute; nothing without edges.
  void SvgWrite(SvgWriter& writer) override;
  // The corner-by-corner drawing tool.
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  void XmlExchange(XmlExchangeContext& context, int argument, bool store) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  // A mid-point handle (kind 4) of an edge writes that edge's size text.
  void WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                         int handleIndex) const override;
  // The last edge's size text (the edge being drawn).
  void WriteHandleText(std::wostream& out, const kScale& scale) const override;
  // Against the traced outline; a stale trace is redone first at its last step (or the default).
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // A square handle at every edge start and a diamond at every edge middle.
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] SPoint Qry_Center() const override { return rect_.centre; }
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  // The first edge with a handle at the point: 2 its start, 3 its end, 4 its middle.
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  // Shifts the edges, the rect and the trace (which stays fresh).
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The filled trace at the context's step (one edge: its polyline).
  void Rira(SDC& dc) override;
  // The outline as a polyline.
  void RiraSelected(SDC& dc) override;
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;

  [[nodiscard]] std::unique_ptr<cfRect> Qry_OrientedRect() const override;
  // Null: the polygon is one already.
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_AsPolygon() const override;
  [[nodiscard]] double Qry_Rotation() const override { return rect_.rotation; }
  [[nodiscard]] std::int32_t Qry_Width() const override { return rect_.width; }
  [[nodiscard]] std::int32_t Qry_Height() const override { return rect_.height; }
  [[nodiscard]] SPoint Qry_CenterPoint() const override { return rect_.centre; }
  // The middle of the rect's third and fourth corners, the distance further from the centre.
  [[nodiscard]] SPoint Qry_SideHandlePoint(double distance) const override;
  // "_area_=%.1f;_rotation_=%f"; C locale.
  [[nodiscard]] std::wstring Qry_DimensionText(int unused, std::uint16_t addition) const override;
  [[nodiscard]] std::wstring Qry_TypeTag() const override { return L"polyg"; }
  // Kinds 2, 3 and 4 refit the rect at its rotation.
  void Exec_AfterHandleMove(kShape& owner, kLayer* layer, int handleKind) override;

 private:
  // The rect as the box of the edges, rotation 0.
  void FitBox();
  // The smallest rect at the angle about the pivot enclosing the edges.
  [[nodiscard]] kRect RefitAt(double angle, const SPoint& pivot) const;
  // The coarse trace (stale).
  void Retrace() { trace_.TracePolygon(*this); }
  void AppendStraight(const SPoint& from, const SPoint& to);
  [[nodiscard]] olArc& Edge(int index) { return *segments_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] SPoint Vertex(int index) const {
    return segments_[static_cast<std::size_t>(index)]->Qry_StartPoint();
  }

  kRect rect_;
  Segments segments_;
  // Containment retraces a stale outline, so the trace is a cache.
  mutable kTracer trace_;
};
