// The straight segment: a start and an end point (they may coincide; every operation tolerates
// that). The outline of straight linear shapes, walls and measurement lines, and the edge the
// closed figures test their sides with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/figure/OutlineFigure.h"
#include "resources/CursorIds.h"

class olLn : public outlineFigure {
  FW_DECLARE_SERIAL(olLn)

 public:
  // The line tool's cursor.
  static constexpr int kCursorId = ids::cursors::kLine;
  // The newest stored layout.
  static constexpr int kSchema = 1;

  olLn() = default;
  olLn(const SPoint& start, const SPoint& end) : start_(start), end_(end) {}
  ~olLn() override = default;

  // The end moved toward the start by the distance; exactly 0.0 gives the end.
  [[nodiscard]] virtual SPoint Qry_PointAtLengthFromEnd(double distance) const;
  // One square handle for the start (which 1) or the end (which 2), offset by (dx, dy), or with
  // the flag at the other end; anchored at the named end.
  virtual void BuildEndHandle(SDC& dc, HandleList& handles, int which, bool flag, std::int32_t dx,
                              std::int32_t dy) const;

  // NewOffset with a fractional distance.
  [[nodiscard]] std::unique_ptr<olLn> NewOffsetBy(double distance) const;
  // Applies "_length_": the segment scaled along itself about its box centre to the value
  // (bounded by 11430000, the scale's smallest length and 4). False for other keys, a current
  // length under 1 or no change.
  static bool ApplyDimensionText(olLn& line, const kScale& scale, std::wstring_view key, int value);
  // The length procedure behind it, shared with the arc: the figure scaled along the direction
  // of its ends about its box centre from the current length to the bounded value.
  static bool ScaleLengthTo(outlineFigure& figure, const kScale& scale, int current, int value);
  // The segment as a band of the context's pen width (plain when the width is 0).
  void RiraAsBand(SDC& dc) const;
  // The corners of the segment as a band of the width with its ends cut at the angles (whole
  // degrees, 0 square): start on the positive (left) side, start on the negative side, end on
  // the negative side, end on the positive side.
  [[nodiscard]] std::array<SPoint, 4> Qry_MiteredBand(std::int32_t width, int startAngle,
                                                      int endAngle) const;
  // The band with its ends cut at the angles (whole degrees); false without a pen width.
  bool RiraAsMiteredBand(SDC& dc, int startAngle, int endAngle) const;

  // kFigure
  void Serialize(fw::Archive& archive) override;
  // XML: "olLn" holding "olLnCore"; SVG: "line", and the part between two lengths.
  void XmlExchange(XmlExchangeContext& context, int argument, bool store) override;
  void SvgWrite(SvgWriter& writer) override;
  void SvgPathWrite(SvgWriter& writer, double start, double end) const override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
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
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;

  // outlineFigure
  [[nodiscard]] std::wstring Qry_SegmentTag() const override { return L"line"; }
  [[nodiscard]] std::wstring Qry_ClassTag() const override { return L"line"; }
  [[nodiscard]] SPoint Qry_StartPoint() const override { return start_; }
  [[nodiscard]] SPoint Qry_EndPoint() const override { return end_; }
  [[nodiscard]] SPoint Qry_MidPoint() const override;
  [[nodiscard]] double Qry_Length() const override;
  [[nodiscard]] bool Qry_IsStraight() const override { return true; }
  // The start moved toward the end by the distance (past the end or backward when the
  // distance says so); exactly 0.0 gives the start.
  [[nodiscard]] SPoint Qry_PointAtLength(double distance) const override;
  // The point moved by offset times the unit normal (-dy, dx) of the line; the point itself
  // for a line without length or an offset strictly between -1 and 1.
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
  void RiraTrimmed(SDC& dc, double trimStart, double trimEnd) override;
  void SetStart(const SPoint& point) override { start_ = point; }
  void SetEnd(const SPoint& point) override { end_ = point; }
  void AssignFrom(const outlineFigure& other) override;
  bool EditPointAt(const SPoint& point) override;

 private:
  SPoint start_;
  SPoint end_;
};
