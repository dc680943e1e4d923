// The offset arc: an outline that follows a base arc (or straight piece) at the sideways offset
// -w, crosses over through two reverse curves of radius T = |2 w ratio| (truncated) meeting at
// the crossing point, and runs on at +w to the end: the shape of a lane shift. Base, offset,
// ratio and position (where the crossing lies, as a fraction of the base's length) are the data;
// the drawn path is derived from them as a chain of four arcs (or one copy of the base when the
// offset is 0 or the curves cannot be placed), and the chain answers the outline queries.
//
// Rebuild runs after every change of the data and after reading; it first normalises: an offset
// under 10 in magnitude becomes 0, a base whose chord is shorter than 2 T gets its offset reduced
// until T is half the chord (and cleared when that leaves it under 10), the position keeps T / L
// away from both ends, and a base whose radius + T is too large is straightened. Last the
// position is kept away from the ends once more, with the base as it now is and the T its offset
// now gives (midway when that T passes half the length), so that one rebuild settles the data
// and a second changes nothing. Offset and the flips move the derived points along without a
// rebuild; a flip (and a mirroring transform) also turns the offset's sign, so the next rebuild
// keeps the path where the mirror put it.
//
// Handles: the base's, then the crossing (kind 9, shown with an offset) and the two shift handles
// (kinds 7 and 8, on the path a quarter of the way in from each end). Dragging handle 7 keeps the
// path's end in place, dragging 8 keeps its start; a drag that would make the curves' radius
// exceed a third of the chord is ignored.
//
// Stored form: schema byte 1 (not examined when read), the base's own record (with its schema
// byte), then offset, ratio and position as doubles. The chain and the handle points are not
// stored. Division guards log once and go on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/figure/Arc.h"
#include "model/figure/OutlineFigure.h"
#include "model/figure/PolyArc.h"
#include "resources/CursorIds.h"

class olOffsetArc : public outlineFigure {
  FW_DECLARE_SERIAL(olOffsetArc)

 public:
  static constexpr int kSchema = 1;
  static constexpr double kDefaultRatio = 1.33;
  static constexpr double kDefaultPosition = 0.5;
  // Offsets strictly between -kMinOffset and kMinOffset become 0.
  static constexpr double kMinOffset = 10.0;
  // Handle kinds of the two shift handles and the crossing.
  static constexpr int kFirstShiftHandle = 7;
  static constexpr int kSecondShiftHandle = 8;
  static constexpr int kCrossingHandle = 9;
  // Cursors and handle values of the arrow handles.
  static constexpr int kShiftCursorId = ids::cursors::kOffsetShift;
  static constexpr int kCrossingCursorId = ids::cursors::kOffsetCrossing;
  static constexpr std::uint32_t kShiftHandleValue = 2;
  static constexpr std::uint32_t kCrossingHandleValue = 3;

  // An all-zero straight base, no path (not rebuilt); the archive's factory uses the defaults.
  olOffsetArc() : olOffsetArc(0.0, kDefaultRatio, kDefaultPosition) {}
  olOffsetArc(double offset, double ratio, double position);
  // Copies the base and rebuilds.
  olOffsetArc(const olArc& base, double offset, double ratio, double position);
  olOffsetArc(const olOffsetArc&) = delete;
  olOffsetArc& operator=(const olOffsetArc&) = delete;
  ~olOffsetArc() override;

  // The data.
  [[nodiscard]] const olArc& Qry_BaseArc() const { return base_; }
  [[nodiscard]] double Qry_Offset() const { return offset_; }
  [[nodiscard]] double Qry_Ratio() const { return ratio_; }
  [[nodiscard]] double Qry_Position() const { return position_; }
  // What Rebuild derived.
  [[nodiscard]] const olPolyArc& Qry_Chain() const { return chain_; }
  [[nodiscard]] std::int32_t Qry_CurveRadius() const { return curveRadius_; }
  [[nodiscard]] SPoint Qry_CrossingPoint() const { return crossing_; }
  [[nodiscard]] double Qry_CrossingAngle() const { return crossingAngle_; }
  // The base's start at -offset and its end at +offset.
  [[nodiscard]] SPoint Qry_StartHandlePoint() const { return startHandle_; }
  [[nodiscard]] SPoint Qry_EndHandlePoint() const { return endHandle_; }
  // Handle 7 (which 0) or 8 (which 1) and the base's tangent angle there.
  [[nodiscard]] SPoint Qry_ShiftHandlePoint(int which) const;
  [[nodiscard]] double Qry_ShiftHandleAngle(int which) const;

  // Derives the path from the data (see the top comment).
  void Rebuild();
  // The path becomes one copy of the base; T 0; the crossing at the position on the base.
  void RebuildPlain();
  // The offset, T, the position and a too large base radius made consistent, so that a second
  // pass changes none of them.
  void NormaliseJog();
  // The crossing point of the two curves whose centres lie on the centre lines at the sideways
  // distance d (the first curve's line first); the base's point at the position for a straight
  // base.
  [[nodiscard]] SPoint Qry_JogApex(const olArc& firstCentres, const olArc& secondCentres,
                                   double d) const;
  // The arrow handle at the crossing point.
  void BuildPositionHandle(SDC& dc, HandleList& handles) const;
  // Appends a clone of each of the chain's segments.
  void AppendChainCopies(OutlineList& list) const;

  // kFigure
  void Serialize(fw::Archive& archive) override;
  // SVG: the arc it computes.
  void SvgWrite(SvgWriter& writer) override;
  void SvgPathWrite(SvgWriter& writer, double start, double end) const override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override { return 0; }
  [[nodiscard]] int Qry_Cursor() const override { return olPolyArc::kCursorId; }
  // "Offset: " and |2 offset| in the scale's real units; nothing without an offset.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  void BuildHandles2(SDC& dc, HandleList& handles) const override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  // 9 at the crossing point, else the base's answer, else 7 or 8; index 0.
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  bool Qry_HandleRole2(const SPoint& point, int& kind, int& index) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  void Rira(SDC& dc) override;
  // The path, then the base.
  void RiraActive(SDC& dc) override;
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;

  // outlineFigure
  [[nodiscard]] std::wstring Qry_DimensionText(const kScale& scale, int option) const override;
  [[nodiscard]] std::wstring Qry_SegmentTag() const override { return L"offsetarc"; }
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
  // Null (offset arcs are not trimmed), unless the conversion context's offsetArcTrimsChain
  // makes it the chain's trimmed copy.
  [[nodiscard]] std::unique_ptr<outlineFigure> NewTrimmed(double trimStart,
                                                          double trimEnd) const override;
  [[nodiscard]] bool Qry_HasOffset() const override { return offset_ != 0.0; }
  bool IntersectWith(const outlineFigure& other, kIntersectColl& result,
                     bool swapped) const override;
  bool IntersectWithArc(const olArc& arc, kIntersectColl& result, bool swapped) const override;
  bool IntersectWithLine(const olLn& line, kIntersectColl& result, bool swapped) const override;
  bool IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                      bool swapped) const override;
  void RiraTrimmed(SDC& dc, double trimStart, double trimEnd) override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  // An arc becomes the base; an offset arc gives its data; any other outline gives a base from
  // its start to its end bent through its middle. Then Rebuild.
  void AssignFrom(const outlineFigure& other) override;
  bool EditPointAt(const SPoint& /*point*/) override { return false; }
  // An offset smaller in magnitude than the value becomes 0 (and the path is rebuilt).
  void ClearOffsetBelow(double value) override;

 private:
  // The position kept g (a fraction of the base's length) away from both ends; midway when g
  // passes one half.
  void ClampPosition(double g);
  // Drags of the shift handles: the new offset from the pointer, or nothing past the limit.
  void MoveShiftHandle(const SPoint& point, bool first);
  // The point and the base angles mirrored by a flip.
  void MirrorDerived(bool horizontal, std::int32_t axis);

  olArc base_;
  double offset_ = 0.0;
  double ratio_ = kDefaultRatio;
  double position_ = kDefaultPosition;
  olPolyArc chain_;
  SPoint startHandle_;
  SPoint endHandle_;
  SPoint shiftHandle1_;
  SPoint shiftHandle2_;
  double shiftAngle1_ = 0.0;
  double shiftAngle2_ = 0.0;
  double crossingAngle_ = 0.0;
  std::int32_t curveRadius_ = 0;
  SPoint crossing_;
};
