// The ellipse figure: a rectangle frame that gives its centre, axes and rotation, and a trace
// of outline points that drawing refines. A trace reset from the frame holds the frame's
// corners and asks for a new trace.
#pragma once

#include <cstdint>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/ClosedFigure.h"

class cfEllip : public closedFigure {
  FW_DECLARE_DYNAMIC(cfEllip)

 public:
  // The step of a trace that was never refined for drawing.
  static constexpr double kCoarseStep = 2147483647.0;

  // A frame of size 0 at (0, 0) and an empty trace that asks for a new one.
  cfEllip() = default;
  // The frame takes the rect's centre, size and rotation; the trace is reset from it.
  explicit cfEllip(const kRect& rect);
  ~cfEllip() override = default;

  [[nodiscard]] const cfRect& Frame() const { return frame_; }
  [[nodiscard]] const SPointArray& TracePoints() const { return tracePoints_; }
  [[nodiscard]] bool IsTraceStale() const { return traceStale_; }
  [[nodiscard]] double TraceStep() const { return traceStep_; }

  [[nodiscard]] SPoint Qry_CenterPoint() const override { return frame_.Qry_CenterPoint(); }
  [[nodiscard]] std::int32_t Qry_Width() const override { return frame_.Qry_Width(); }
  [[nodiscard]] std::int32_t Qry_Height() const override { return frame_.Qry_Height(); }
  [[nodiscard]] double Qry_Rotation() const override { return frame_.Qry_Rotation(); }
  // The frame's corner box.
  [[nodiscard]] LRect Qry_BoundRect2() const override { return frame_.Qry_BoundRect(); }

 private:
  void ResetTraceFromFrame();

  cfRect frame_;
  SPointArray tracePoints_;
  bool traceStale_ = true;
  double traceStep_ = kCoarseStep;
};
