// The ellipse figure: a rectangle frame that gives its centre, axes and rotation, and a trace
// of outline points that drawing refines. A trace reset from the frame holds the frame's
// corners and asks for a new trace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/ClosedFigure.h"
#include "model/figure/Tracer.h"
#include "resources/CursorIds.h"

class cfEllip : public closedFigure {
  FW_DECLARE_SERIAL(cfEllip)

 public:
  static constexpr int kCursorId = ids::cursors::kEllipse;
  static constexpr int kSchema = 1;
  // The step of a trace that was never refined for drawing.
  static constexpr double kCoarseStep = kTracer::kCoarseStep;
  // Sample points of the box of a rotated ellipse.
  static constexpr int kBoxSamples = 64;
  // Fewest points of a trace.
  static constexpr int kMinTracePoints = 8;

  // A frame of size 0 at (0, 0) and an empty trace that asks for a new one.
  cfEllip() = default;
  // The frame takes the rect's centre, size and rotation; the trace is reset from it.
  explicit cfEllip(const kRect& rect);
  // The frame of a rectangle-family figure; the trace is reset from it.
  explicit cfEllip(const closedFigure& other);
  cfEllip(const cfEllip& other);
  cfEllip& operator=(const cfEllip&) = delete;
  ~cfEllip() override = default;

  [[nodiscard]] const cfRect& Frame() const { return frame_; }
  [[nodiscard]] const kTracer& Trace() const { return trace_; }
  [[nodiscard]] const SPointArray& TracePoints() const { return trace_.points; }
  [[nodiscard]] bool IsTraceStale() const { return trace_.stale != 0; }
  [[nodiscard]] double TraceStep() const { return trace_.step; }

  // The foci; the first lies on the positive side of the major axis. Both are the centre when
  // width and height are equal.
  void Qry_Foci(SPoint& first, SPoint& second) const;
  // The list replaced by points about `step` apart (at least eight).
  void TracePoints(SPointArray& points, double step) const;
  // The list replaced by `count` points from the end of the x axis, not closed.
  void SamplePoints(SPointArray& points, int count) const;
  // The point of parameter angle t.
  [[nodiscard]] SPoint PointAtAngle(double t) const;

  // Schema byte 1, the frame's record, the trace step (64-bit; the coarse step when the
  // conversion context's ellipseWithoutTracer is set); loading resets the trace.
  void Serialize(fw::Archive& archive) override;
  // SVG: "ellipse".
  void SvgWrite(SvgWriter& writer) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  // "Radius: " and the radius for equal axes, else the frame's width " x " height.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  // Half the difference between the major axis and the focal distance sum.
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  void BuildHandles(SDC& dc, HandleList& handles) const override;
  // The frame's corner box for an ellipse along the axes, else the box of 64 samples.
  [[nodiscard]] LRect Qry_BoundRect() const override;
  // The frame's corner box.
  [[nodiscard]] LRect Qry_BoundRect2() const override { return frame_.Qry_BoundRect(); }
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  bool Qry_HandleRole(const SPoint& point, int& kind, int& index, double& angle) const override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The trace refreshed at the context's arc step, then the context's ellipse.
  void Rira(SDC& dc) override;
  void MoveHandle(const SPoint& point, int kind, int index, double angle, std::int32_t& extra1,
                  std::int32_t& extra2) override;
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;

  [[nodiscard]] std::unique_ptr<cfRect> Qry_OrientedRect() const override;
  [[nodiscard]] std::unique_ptr<cfSq> Qry_AsSquare() const override;
  [[nodiscard]] std::unique_ptr<cfEllip> Qry_AsCircle() const override;
  [[nodiscard]] std::unique_ptr<cfEllip> Qry_AsEllipse() const override;
  [[nodiscard]] std::unique_ptr<cfEllip> Qry_AsCircumscribedEllipse() const override;
  // An ellipse, or under a shear a polygon of 39 sample points.
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_TransformedCopy(
      const kMatrix& matrix) const override;
  [[nodiscard]] SPoint Qry_CenterPoint() const override { return frame_.Qry_CenterPoint(); }
  [[nodiscard]] std::int32_t Qry_Width() const override { return frame_.Qry_Width(); }
  [[nodiscard]] std::int32_t Qry_Height() const override { return frame_.Qry_Height(); }
  [[nodiscard]] double Qry_Rotation() const override { return frame_.Qry_Rotation(); }
  [[nodiscard]] std::wstring Qry_TypeTag() const override { return L"ellip"; }
  void SetRotation(double angle) override;

 private:
  friend class kTracer;
  void ResetTraceFromFrame();

  cfRect frame_;
  kTracer trace_;
};
