// The chain of straight segments and circular arcs: the geometry of lines, curbs and stripes
// drawn point by point. Every segment is an owned olArc (direction 0 for a straight one) and
// segment i ends where segment i+1 starts; the vertices are V0 = start of segment 0, Vk = start
// of segment k and Vn = end of the last. The chain answers the outline contract by walking its
// segments, is drawn by clicks or freehand, offers the vertex edits of the linear shapes (split,
// merge, mirror) and keeps a trace that is refined once per zoom level.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/figure/Arc.h"
#include "model/figure/OutlineFigure.h"
#include "model/figure/Tracer.h"
#include "resources/CursorIds.h"

class olPolyArc : public outlineFigure {
  FW_DECLARE_SERIAL(olPolyArc)

 public:
  using Segments = std::vector<std::unique_ptr<olArc>>;

  // The tool's cursor.
  static constexpr int kCursorId = ids::cursors::kPolyArc;
  // The newest stored layout.
  static constexpr int kSchema = 1;
  // Offset pieces whose ends are at least this far apart are joined by an arc.
  static constexpr double kConnectingArcGap = 1000.0;
  // Freehand drawing adds a vertex only beyond this many arc steps from the last one.
  static constexpr double kFreehandSteps = 5.0;
  // Device pixels within which a dragged end closes the chain.
  static constexpr int kCloseSnapPixels = 4;

  // An empty chain.
  olPolyArc() = default;
  // One straight segment between each pair of consecutive points; traced coarsely.
  explicit olPolyArc(const SPointArray& points);
  // Clones of the other's segments; the trace is copied.
  olPolyArc(const olPolyArc& other);
  // One segment, the figure's clone; nothing when it cannot be cloned into an arc.
  explicit olPolyArc(const outlineFigure& figure);
  olPolyArc& operator=(const olPolyArc&) = delete;
  ~olPolyArc() override;

  // All segments replaced by one clone of the figure; nothing changes when it cannot be made.
  void AssignFigure(const outlineFigure& figure);
  // Takes the source's segments in order, leaving it empty; an empty source leaves the chain as
  // it was. Traced coarsely either way.
  void TakeSegments(Segments& source);
  // Clones of the other's segments when it has any; traced coarsely either way.
  void AssignChain(const olPolyArc& other);
  void DeleteSegments();
  // Throws std::invalid_argument on an empty chain.
  [[nodiscard]] olArc& LastSegment();
  [[nodiscard]] const olArc& LastSegment() const;
  [[nodiscard]] int Qry_SegmentCount() const { return static_cast<int>(segments_.size()); }
  // Throws std::invalid_argument for an index outside the chain.
  [[nodiscard]] const olArc& Qry_Segment(int index) const;
  [[nodiscard]] olArc& Segment(int index);
  // Appends a segment the chain then owns (no repair, no trace).
  void AppendSegment(std::unique_ptr<olArc> segment);
  // Vertex k of 0 ... n.
  [[nodiscard]] SPoint Qry_Vertex(int k) const;

  // Moves one end of every joint whose ends differ: a straight segment moves before an arc, of
  // two arcs the one of larger radius (the previous one when equal).
  void RepairJoints();
  // The coarse trace of the chain (stale, coarse step).
  void Retrace() { trace.TracePolyArc(*this); }

  // Vertex edits of the linear shapes.
  [[nodiscard]] bool Qry_HasVertexAt(const SPoint& point) const;
  // Splits the first segment whose middle is the point; false when none.
  bool SplitSegmentAt(const SPoint& point);
  // Joins the two segments at an inner vertex; false at the first and last vertex or elsewhere.
  bool RemoveVertexAt(const SPoint& point);
  // Extends the chain by its mirror image about the vertical through its end.
  void MirrorExtend();
  // Moves the mirror partner of a moved handle (even, non-zero segment counts only); the answer
  // of the partner's move, false when nothing moved.
  bool MoveMirroredHandle(const SPoint& point, int kind, int index, double angle,
                          std::int32_t& extra1, std::int32_t& extra2);

  // kFigure
  void Serialize(fw::Archive& archive) override;
  // SVG: one "path" of the members; nothing for an empty chain.
  void SvgWrite(SvgWriter& writer) override;
  void SvgPathWrite(SvgWriter& writer, double start, double end) const override;
  // Clicks place corners, a held button draws freehand; right click or Enter finishes, Escape
  // drops the last corner.
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  void WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                         int handleIndex) const override;
  void WriteHandleText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  // The dragged handle's index is the tracker's first handle integer.
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;

  // outlineFigure
  [[nodiscard]] std::wstring Qry_DimensionText(const kScale& scale, int option) const override;
  [[nodiscard]] std::wstring Qry_SegmentTag() const override { return L"polyarc"; }
  [[nodiscard]] SPoint Qry_StartPoint() const override;
  [[nodiscard]] SPoint Qry_EndPoint() const override;
  [[nodiscard]] SPoint Qry_MidPoint() const override;
  [[nodiscard]] double Qry_Length() const override;
  [[nodiscard]] bool Qry_IsStraight() const override;
  [[nodiscard]] SPoint Qry_PointAtLength(double distance) const override;
  [[nodiscard]] SPoint Qry_OffsetPoint(const SPoint& point, double offset) const override;
  [[nodiscard]] SPoint Qry_PointTangentAt(double distance, double sideOffset,
                                          double* angle) const override;
  [[nodiscard]] SPoint Qry_NearestPoint(const SPoint& point) const override;
  [[nodiscard]] double Qry_DistanceFromStart(const SPoint& point) const override;
  void TraceRange(SPointArray& points, double step, double from, double to) const override;
  [[nodiscard]] std::unique_ptr<outlineFigure> NewOffset(int distance) const override;
  void AppendSegments(OutlineList& list, bool reversed) const override;
  [[nodiscard]] std::unique_ptr<outlineFigure> NewTrimmed(double trimStart,
                                                          double trimEnd) const override;
  bool IntersectWith(const outlineFigure& other, kIntersectColl& result,
                     bool swapped) const override;
  bool IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const override;
  bool IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const override;
  bool IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                      bool swapped) const override;
  [[nodiscard]] std::wstring Qry_ClassTag() const override { return L"polyarc"; }
  [[nodiscard]] const outlineFigure* Qry_Base() const override;
  void RiraTrimmed(SDC& dc, double trimStart, double trimEnd) override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  void AssignFrom(const outlineFigure& other) override;
  bool EditPointAt(const SPoint& point) override;

  // The chain's trace: coarse after edits, refreshed at the drawing context's step.
  kTracer trace;

 private:
  // Runs the intersection with each segment in turn, the length walked before it given to the
  // collection as the chain's base; true when any segment met.
  bool IntersectEachSegment(kIntersectColl& result, bool swapped,
                            const std::function<bool(const olArc&)>& intersect) const;
  // The segment whose nearest point is closest to the point (the first of equals); -1 when
  // the chain is empty.
  [[nodiscard]] int NearestSegment(const SPoint& point) const;
  // The trimmed copy of a chain of several segments; null when nothing remains.
  [[nodiscard]] std::unique_ptr<olPolyArc> TrimmedChain(double trimStart, double trimEnd) const;
  // Traces every segment at the step unless the trace is fresh at that step or finer.
  void RefreshTrace(double step);

  Segments segments_;
};
