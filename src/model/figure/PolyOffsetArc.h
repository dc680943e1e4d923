// The chain of offset arcs: a base chain the user edits whose first and last segments may each
// carry a sideways transition (an offset arc laid over the segment, moved sideways by the side
// offset), as a lane shift of a street stripe. The outline is derived from the base chain and
// the transitions: the first and last segments are replaced by the transitions' paths. Almost
// every outline query is answered by the outline.
//
// After every change the outline is rebuilt. A transition whose own offset is 0 has a side
// offset of 0; a chain of one segment has no end transition. Dragging the outline's start
// (kind 7) or end (kind 8) creates the transition there (on a one-segment chain the end drags
// the start transition); a transition's crossing is kind 9 with index 1 (start) or 2 (end).
//
// Stored form: schema byte 1 (not examined when read), the start and the end transition as
// nullable object records, the start offset (only with a start transition) and the end offset
// (only with an end transition) as doubles, then the base chain's own record. The outline is
// not stored; loading ends with a rebuild.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/figure/OffsetArc.h"
#include "model/figure/OutlineFigure.h"
#include "model/figure/PolyArc.h"
#include "resources/CursorIds.h"

class olPolyOffsetArc : public outlineFigure {
  FW_DECLARE_SERIAL(olPolyOffsetArc)

 public:
  static constexpr int kSchema = 1;
  // Positions of a new transition: from the start handle, from the end handle of a
  // one-segment chain, and at the end.
  static constexpr double kStartPosition = 0.66;
  static constexpr double kSingleEndPosition = 0.33;
  static constexpr double kEndPosition = 0.5;
  // Handle kinds: the outline's start and end, a transition's crossing.
  static constexpr int kStartHandle = 7;
  static constexpr int kEndHandle = 8;
  static constexpr int kCrossingHandle = 9;
  // Indexes of the crossing handles.
  static constexpr int kStartTransitionIndex = 1;
  static constexpr int kEndTransitionIndex = 2;
  // Cursor and handle value of the two end arrows.
  static constexpr int kEndCursorId = ids::cursors::kOffsetShift;
  static constexpr std::uint32_t kEndHandleValue = 3;

  // Empty chain and outline, no transitions.
  olPolyOffsetArc() = default;
  // Both chains segment by segment, each transition with its values, the side offsets.
  olPolyOffsetArc(const olPolyOffsetArc& other);
  olPolyOffsetArc& operator=(const olPolyOffsetArc&) = delete;
  ~olPolyOffsetArc() override;

  [[nodiscard]] const olPolyArc& Qry_Chain() const { return chain_; }
  [[nodiscard]] olPolyArc& Chain() { return chain_; }
  [[nodiscard]] const olPolyArc& Qry_Outline() const { return outline_; }
  // Null when absent.
  [[nodiscard]] const olOffsetArc* Qry_StartTransition() const { return startTransition_.get(); }
  [[nodiscard]] const olOffsetArc* Qry_EndTransition() const { return endTransition_.get(); }
  [[nodiscard]] double Qry_StartOffset() const { return startOffset_; }
  [[nodiscard]] double Qry_EndOffset() const { return endOffset_; }

  // The outline derived from the base chain and the transitions (see the top comment).
  void Rebuild();

  // kFigure
  void Serialize(fw::Archive& archive) override;
  // SVG: the chain it computes.
  void SvgWrite(SvgWriter& writer) override;
  void SvgPathWrite(SvgWriter& writer, double start, double end) const override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override { return 0; }
  [[nodiscard]] int Qry_Cursor() const override { return olPolyArc::kCursorId; }
  // "Offset 1: " and "  Offset 2: " with twice the side offsets when both are present,
  // "Offset: " with the one present, nothing without one.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // None: the arrows come from BuildHandles2.
  void BuildHandles(SDC& /*dc*/, HandleList& /*handles*/) const override {}
  // The start arrow, the start transition's handles, the end arrow, the end transition's.
  void BuildHandles2(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  // Grabbing an end handle may first lay a shifted transition over its segment again at
  // offset 0 (the next MoveHandle rebuilds).
  bool Qry_HandleRole2(const SPoint& point, int& kind, int& index) const override;
  void Transform(const kMatrix& matrix) override;
  // The side offsets and the transitions scale with the chain.
  void Scale(double factor) override;
  // Moves everything without a rebuild.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  void RiraPlain(SDC& dc) override;
  // The outline, then the base chain in its active form.
  void RiraActive(SDC& dc) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  // Transitions whose own offset is 0 are deleted with their side offsets.
  void Ntfy_dragEnd() override;

  // outlineFigure
  [[nodiscard]] std::wstring Qry_DimensionText(const kScale& scale, int option) const override;
  [[nodiscard]] std::wstring Qry_SegmentTag() const override { return {}; }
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
  // Null (the chain is not trimmed), unless the conversion context's offsetArcTrimsChain makes
  // it the outline's trimmed copy.
  [[nodiscard]] std::unique_ptr<outlineFigure> NewTrimmed(double trimStart,
                                                          double trimEnd) const override;
  [[nodiscard]] bool Qry_HasOffset() const override;
  // A transition on the one segment of a chain is reported on the side where it lies.
  bool Qry_OffsetTransitions(double& startOffset, double& startPosition, double& endOffset,
                             double& endPosition) const override;
  bool IntersectWith(const outlineFigure& other, kIntersectColl& result,
                     bool swapped) const override;
  bool IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const override;
  bool IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const override;
  bool IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                      bool swapped) const override;
  [[nodiscard]] std::wstring Qry_ClassTag() const override { return L"polyoffsetarc"; }
  // This while the outline is empty, else the outline's answer.
  [[nodiscard]] const outlineFigure* Qry_Base() const override;
  // Draws nothing.
  void RiraTrimmed(SDC& /*dc*/, double /*trimStart*/, double /*trimEnd*/) override {}
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  // A chain's segments become the base chain (a lone start transition moves to the end when a
  // one-segment chain grows and the outline starts at the base's start); any other outline
  // gives one arc through its start, middle and end. Then Rebuild.
  void AssignFrom(const outlineFigure& other) override;
  bool EditPointAt(const SPoint& /*point*/) override { return false; }
  // Transitions whose side offset is smaller in magnitude than the value are deleted.
  void ClearOffsetBelow(double value) override;

 private:
  // Lays the transition over the segment moved sideways by the side offset and appends clones
  // of its path's pieces.
  static void LayTransition(olOffsetArc& transition, double& sideOffset, const olArc& segment,
                            olPolyArc::Segments& pieces);
  // Under the conversion context's polyOffsetSideWithinShift: a side offset beyond the
  // transition's own offset becomes sign x that offset; true when it changed.
  static bool KeepSideWithinShift(const olOffsetArc& transition, double& sideOffset, double sign);
  // The side offset after a drag: the distance between the transition's base end and the
  // segment's end, negative when it lies on the segment's right.
  static double SideOffsetAt(const SPoint& baseEnd, const olArc& segment, const SPoint& end);
  // The transition made over the segment when missing.
  static olOffsetArc& EnsureTransition(std::unique_ptr<olOffsetArc>& transition,
                                       const olArc& segment, double position);

  olPolyArc chain_;
  olPolyArc outline_;
  std::unique_ptr<olOffsetArc> startTransition_;
  std::unique_ptr<olOffsetArc> endTransition_;
  double startOffset_ = 0.0;
  double endOffset_ = 0.0;
};
