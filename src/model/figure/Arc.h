// The circular arc: two end points, a centre, an integer radius and a direction (0 straight,
// 1 clockwise, 2 counter-clockwise from start to end, y up; 3 is kept as read and not drawn).
// Direction 2 lies on the right of the chord (start toward end), direction 1 on the left. The
// radius is |start - centre| rounded whenever the arc is built from a centre; lengths and turns
// use the stored radius. Straightening sets centre (0, 0), radius 0 and direction 0 and keeps
// the ends. An arc is edited by its ends and middle or by its chord, ordinate (height of its
// middle over the chord) and radius.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/SPoint.h"
#include "model/figure/OutlineFigure.h"

class olArc : public outlineFigure {
  FW_DECLARE_SERIAL(olArc)

 public:
  static constexpr std::uint8_t kStraight = 0;
  static constexpr std::uint8_t kClockwise = 1;
  static constexpr std::uint8_t kCounterClockwise = 2;
  // Kept as read from storage and never drawn.
  static constexpr std::uint8_t kUndrawn = 3;
  // The newest stored layout.
  static constexpr int kSchema = 2;
  // Tessellate steps no finer than the length over this many points.
  static constexpr double kMaxTessellationPoints = 1.0e6;

  // A straight arc at the origin.
  olArc() = default;
  // From a centre: the radius is |start - centre| rounded when the direction is not 0, else 0.
  olArc(const SPoint& start, const SPoint& end, std::uint8_t direction, const SPoint& centre);
  // Through three points: start and end, then bent through the point.
  olArc(const SPoint& start, const SPoint& end, const SPoint& through);

  // Stored fields read directly by the intersection routines and the drawing context.
  [[nodiscard]] const SPoint& Qry_Centre() const { return centre_; }
  [[nodiscard]] std::int32_t Qry_Radius() const { return radius_; }
  [[nodiscard]] std::uint8_t Qry_Direction() const { return direction_; }
  // Measured, traced and intersected along the chord: straight, or any other direction with
  // radius 0.
  [[nodiscard]] bool Qry_IsFlat() const { return direction_ == kStraight || radius_ == 0; }
  // An offset by the distance would pass the centre and turn the arc inside out: more than the
  // radius toward the centre (positive on a counter-clockwise arc, negative on a clockwise one).
  [[nodiscard]] bool Qry_OffsetTurnsInsideOut(int distance) const;

  // Appends the start (unless the list ends with it), a point every step of arc length (never
  // under one logical unit nor finer than a millionth of the length; none for a straight arc or
  // direction 3) and the end (unless equal to the last point); answers the list's count. Radius 0
  // on a curved arc traces as its chord: its two ends.
  int Tessellate(SPointArray& points, double step) const;
  // Bends the arc so that its middle is the point projected onto the chord's bisector;
  // straightens for points on the chord line, radii under 10 or over 214748364.7 and nearly
  // flat turns.
  void BendThrough(const SPoint& point);
  // Sets the height of the middle over the chord: 0 straightens, positive bends a straight arc
  // to the left (direction 1) and keeps a curved one on its side, negative moves it across.
  void SetOrdinate(double ordinate);
  // Sets the radius keeping the ends; -1 makes a half circle. False, with nothing changed, when
  // no circle of that radius fits and it is not within a tenth of the half chord.
  bool SetRadius(std::int32_t radius);
  [[nodiscard]] double Qry_Ordinate() const;
  // Ordinate over chord length; 0 when the ends coincide.
  [[nodiscard]] double Qry_OrdinateRatio() const;
  // More than a half circle.
  [[nodiscard]] bool Qry_IsMajor() const;
  void Straighten();
  // Moves both ends and keeps centre, radius and direction as they are (no refit).
  void SetEndPoints(const SPoint& start, const SPoint& end);
  // Applies one dimension key ("_length_", "_chord_", "_ordinate_", "_radius_") with the value.
  static bool ApplyDimensionText(olArc& arc, const kScale& scale, std::wstring_view key, int value);

  // kFigure
  void Serialize(fw::Archive& archive) override;
  // XML: "olArc" holding "olArcCore"; SVG: "line" when straight, else "path".
  void XmlExchange(XmlExchangeContext& context, int argument, bool store) override;
  void SvgWrite(SvgWriter& writer) override;
  void SvgPathWrite(SvgWriter& writer, double start, double end) const override;
  // "L%d,%d" when straight, else "A%d,%d 0 %d,%d %d,%d"; with the move "M%d,%d " first.
  [[nodiscard]] std::wstring GetSvgPathData(bool withMove) const;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  [[nodiscard]] int Qry_Cursor() const override;
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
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
  void Ntfy_trackPoint(ksDragTracker& tracker, event_mouse& event) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;

  // outlineFigure
  [[nodiscard]] std::wstring Qry_DimensionText(const kScale& scale, int option) const override;
  [[nodiscard]] std::wstring Qry_SegmentTag() const override;
  [[nodiscard]] SPoint Qry_StartPoint() const override { return start_; }
  [[nodiscard]] SPoint Qry_EndPoint() const override { return end_; }
  [[nodiscard]] SPoint Qry_MidPoint() const override;
  [[nodiscard]] double Qry_Length() const override;
  [[nodiscard]] bool Qry_IsStraight() const override { return direction_ == kStraight; }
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
  [[nodiscard]] std::wstring Qry_ClassTag() const override;
  void RiraTrimmed(SDC& dc, double trimStart, double trimEnd) override;
  void SetStart(const SPoint& point) override;
  void SetEnd(const SPoint& point) override;
  void AssignFrom(const outlineFigure& other) override;
  bool EditPointAt(const SPoint& point) override;

 private:
  // After an end moved: straightens when the ends meet, else bends to the ratio of the chord.
  void RefitOrdinate(double ratio);

  SPoint start_;
  SPoint end_;
  SPoint centre_;
  std::int32_t radius_ = 0;
  std::uint8_t direction_ = kStraight;
};
