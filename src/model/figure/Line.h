// The straight segment figure: a start and an end point.
#pragma once

#include <string>

#include "model/figure/OutlineFigure.h"
#include "resources/ResourceIds.h"

class olLn : public outlineFigure {
  FW_DECLARE_DYNAMIC(olLn)

 public:
  // String ids of "Line" and of the line tool's instruction; the line tool's cursor.
  static constexpr int kNameId = ids::strings::kLineName;
  static constexpr int kToolMessageId = ids::strings::kLineToolMessage;
  static constexpr int kCursorId = 4290;

  olLn() = default;
  olLn(const SPoint& start, const SPoint& end) : start_(start), end_(end) {}
  ~olLn() override = default;

  [[nodiscard]] int Qry_NameId() const override { return kNameId; }
  [[nodiscard]] int Qry_ToolMessageId() const override { return kToolMessageId; }
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  [[nodiscard]] std::wstring Qry_SegmentTag() const override { return L"line"; }
  [[nodiscard]] std::wstring Qry_ClassTag() const override { return L"line"; }
  [[nodiscard]] SPoint Qry_StartPoint() const override { return start_; }
  [[nodiscard]] SPoint Qry_EndPoint() const override { return end_; }
  // The start moved toward the end by the distance (past the end or backward when the
  // distance says so); exactly 0.0 gives the start.
  [[nodiscard]] SPoint Qry_PointAtLength(double distance) const override;
  // The point moved by offset times the unit normal (-dy, dx) of the line; the point itself
  // for a line without length or an offset strictly between -1 and 1.
  [[nodiscard]] SPoint Qry_PointAtParam(const SPoint& point, double offset) const override;
  // Double dispatch: the other figure's IntersectWithLine with this segment and the order flag
  // inverted.
  int IntersectWith(const outlineFigure& other, kIntersectColl& result, int swapped) const override;
  int IntersectWith2(const outlineFigure& other, kIntersectColl& result,
                     int swapped) const override;

 private:
  SPoint start_;
  SPoint end_;
};
