// The outline wrapper: an outline figure that owns exactly one other outline figure (a segment,
// an arc, an offset arc or a chain) and answers every geometric question with that figure's
// answer, so that its owner can change the kind of its outline without replacing a member.
//
// Contract: the wrapped figure is never null. The default wrapper holds the segment (0, 0) to
// (100, 100); SetFigure ignores null; a load that meets another class or a null reference
// throws fw::ArchiveException and the wrapper keeps the figure it held.
//
// Own answers: the run-time class (never that of the wrapped figure), the record, the edge moves
// and RiraSelected of the figure base (through the forwarded bounds, Offset and RiraPlain), and
// the outline base's dimension text ("_length_" and "_rotation_" only). XmlExchange and SvgWrite
// stay the figure base's. Everything else is forwarded unchanged; Clone therefore answers a copy
// of the wrapped figure, not a wrapper.
//
// Stored form: no schema byte of its own; the wrapped figure as one object record (class with its
// schema, then the figure's record).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/figure/OutlineFigure.h"

class olWrap : public outlineFigure {
  FW_DECLARE_SERIAL(olWrap)

 public:
  // The class schema of the record's class entry.
  static constexpr int kSchema = 1;

  // Wraps a new segment from (0, 0) to (100, 100).
  olWrap();
  // Takes the figure over; a null figure leaves the default segment.
  explicit olWrap(std::unique_ptr<outlineFigure> figure);
  // Wraps a clone of the other's figure (the default segment when the clone fails).
  olWrap(const olWrap& other);
  olWrap& operator=(const olWrap&) = delete;
  ~olWrap() override;

  // The wrapped figure, still the wrapper's.
  [[nodiscard]] outlineFigure& Qry_Figure() { return *figure_; }
  [[nodiscard]] const outlineFigure& Qry_Figure() const { return *figure_; }
  // The figure replaces the wrapped one, which is deleted; null is ignored.
  void SetFigure(std::unique_ptr<outlineFigure> figure);

  // Storing writes the figure's object record. Loading reads one into a temporary and takes it
  // only when it is an outline figure; another class or a null reference throws
  // fw::ArchiveException and the held figure stays.
  void Serialize(fw::Archive& archive) override;
  // XML: "Geometry" holding the wrapped figure's element; SVG: the wrapped figure.
  void XmlExchange(XmlExchangeContext& context, int argument, bool store) override;
  void SvgWrite(SvgWriter& writer) override;

  // ---- kFigure, forwarded ----
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  void WriteTrackingText(std::wostream& out, const kScale& scale, int handleKind,
                         int handleIndex) const override;
  void WriteHandleText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  void BuildHandles2(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_BoundRect2() const override;
  [[nodiscard]] SPoint Qry_Center() const override;
  // A copy of the wrapped figure (of its class, not a wrapper).
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] std::unique_ptr<kShape> NewShapeWrapper() const override;
  [[nodiscard]] int Qry_Cursor() const override;
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  bool Qry_HandleRole2(const SPoint& point, int& kind, int& index) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void MoveCenterTo(const SPoint& point) override;
  void Rotate(double angle) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraPlain(SDC& dc) override;
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  void Ntfy_dragEnd() override;
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;

  // ---- outlineFigure, forwarded ----
  [[nodiscard]] std::wstring Qry_SegmentTag() const override;
  [[nodiscard]] const outlineFigure* Qry_ReservedFigure() const override;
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
  [[nodiscard]] bool Qry_HasOffset() const override;
  bool Qry_OffsetTransitions(double& startOffset, double& startPosition, double& endOffset,
                             double& endPosition) const override;
  bool IntersectWith(const outlineFigure& other, kIntersectColl& result,
                     bool swapped) const override;
  bool IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const override;
  bool IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const override;
  bool IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                      bool swapped) const override;
  [[nodiscard]] std::wstring Qry_ClassTag() const override;
  using outlineFigure::Qry_Base;
  [[nodiscard]] const outlineFigure* Qry_Base() const override;
  void RiraTrimmed(SDC& dc, double trimStart, double trimEnd) override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  void AssignFrom(const outlineFigure& other) override;
  bool EditPointAt(const SPoint& point) override;
  void ClearOffsetBelow(double value) override;
  void SvgPathWrite(SvgWriter& writer, double start, double end) const override;

 private:
  std::unique_ptr<outlineFigure> figure_;
};
