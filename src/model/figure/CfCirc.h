// The circle figure: a wrapper around a square whose side is the diameter. The square carries
// position, size, handles and the selection outline; the circle measures, hit tests, writes
// its texts, transforms and draws itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/SPoint.h"
#include "model/figure/CfRect.h"
#include "model/figure/ClosedFigure.h"
#include "resources/CursorIds.h"

class cfCirc : public cfWrap {
  FW_DECLARE_SERIAL(cfCirc)

 public:
  static constexpr int kCursorId = ids::cursors::kCircle;
  static constexpr int kSchema = 1;

  // Without a square until read.
  cfCirc() = default;
  cfCirc(const SPoint& centre, std::int32_t radius);
  ~cfCirc() override = default;

  // The square becomes the figure's centre with side Qry_Width, rotation 0.
  void SetFromFigure(const closedFigure& figure);
  // The list replaced by the circle traced at the angle step from its rightmost point; a step
  // giving fewer than two points gives that point only.
  void TracePoints(SPointArray& points, double step) const;
  [[nodiscard]] std::int32_t Qry_Radius() const;

  // Schema byte 1, then the square as an object record.
  void Serialize(fw::Archive& archive) override;
  // SVG: "circle".
  void SvgWrite(SvgWriter& writer) override;
  int Ntfy_mouse(event_mouse& event, ksRiraTracker& tracker) override;
  [[nodiscard]] int Qry_NameId() const override;
  [[nodiscard]] int Qry_ToolMessageId() const override;
  [[nodiscard]] int Qry_Cursor() const override { return kCursorId; }
  [[nodiscard]] std::wstring Qry_TypeTag() const override { return L"circ"; }
  // "Radius: " and the radius.
  void WriteSizeText(std::wostream& out, const kScale& scale) const override;
  void WriteHandleText(std::wostream& out, const kScale& scale) const override;
  [[nodiscard]] bool Qry_ContainsPoint(const SPoint& point) const override;
  [[nodiscard]] bool Qry_OnEdge(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;
  // A new circle around a copy of the square.
  [[nodiscard]] std::unique_ptr<kFigure> Clone() const override;
  // The square's transform; the circle keeps the square's centre and side, rotation 0.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Rotate(double angle) override;
  // Moves the centre about the pivot; the circle has no rotation of its own.
  void RotateAbout(double angle, const SPoint& centre) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The drawing context's circle.
  void Rira(SDC& dc) override;
  // Centre and rim point.
  void SetFromDrag(const SPoint& anchor, const SPoint& current) override;
  [[nodiscard]] std::unique_ptr<cfEllip> Qry_AsCircumscribedEllipse() const override;
  [[nodiscard]] std::unique_ptr<closedFigure> Qry_TransformedCopy(
      const kMatrix& matrix) const override;
  [[nodiscard]] bool Qry_IsUniform() const override { return true; }
  // "_radius_=%d" with the addition; C locale.
  [[nodiscard]] std::wstring Qry_DimensionText(int unused, std::uint16_t addition) const override;
  [[nodiscard]] bool Qry_CanRotate() const override { return false; }
  [[nodiscard]] bool Qry_HasRotationHandle() const override { return false; }

 private:
  [[nodiscard]] const cfSq* Square() const;
  [[nodiscard]] std::int32_t Side() const;
};
