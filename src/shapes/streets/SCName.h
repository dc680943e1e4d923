// The street's name label: a text box kept beside the street's profile at a fraction of its
// length and a signed sideways distance (positive to the left of the profile's direction). The
// text is the text of the style's text node.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/draw/Size.h"
#include "model/figure/CfRect.h"
#include "shapes/streets/StComp.h"

class kDrawing;
class outlineFigure;

class kSCName : public kStComp {
  FW_DECLARE_SERIAL(kSCName)

 public:
  static constexpr int kSchema = 1;
  static constexpr std::uint32_t kPropDlgId = 1163;
  static constexpr double kNewAlongFraction = 0.3;
  // The font of a new label: 12 points on paper, the default character set.
  static constexpr std::int32_t kNewFontHeight = -240;
  static constexpr std::uint8_t kNewFontCharSet = 1;

  // What a name needs of the street that holds it.
  struct StreetFrame {
    const outlineFigure* profile = nullptr;
    std::int32_t laneWidth = 0;
    std::int32_t totalRegionWidth = 0;
  };
  // Answers the frame of a shape when it is a street; the street installs it. Answers the hook
  // it replaces.
  using StreetFrameFn = bool (*)(kShape& shape, StreetFrame& frame);
  static StreetFrameFn SetStreetFrameHook(StreetFrameFn hook);
  [[nodiscard]] static bool Qry_StreetFrame(kShape& shape, StreetFrame& frame);

  // Fraction 0.3, offset 0, an empty box.
  kSCName();
  // A new label of the street at the path: no line, a solid white fill, a text node after the
  // drawing's text style (its own font when it sets one, else the shapes' face at 12 points)
  // with its background cleared and background and alignments marked as its own; beside the
  // street at half a lane when the path leads to one.
  kSCName(const std::wstring& text, kDrawing* drawing, const ShapeIdPath& streetPath);
  ~kSCName() override;

  // Schema byte, the shape record, the box, the fraction, the offset.
  void Serialize(fw::Archive& archive) override;
  // The box, the fraction and the offset.
  void SerializeState(fw::Archive& archive) override;

  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::wstring Qry_Text() const override;
  [[nodiscard]] std::uint32_t Qry_PropDlgId() const override { return kPropDlgId; }

  void Transform(const kMatrix& matrix) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The style chain, the offset and the box.
  void Scale(double factor) override;

  // The text into the box; the box takes the measured size when the text's size changed.
  void Rira(SDC& dc) override;
  void RiraActive(SDC& dc) override;
  void RiraSelected(SDC& dc, int mode) override;

  // The shape's handling, then the name settles beside its street where it was dropped.
  void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine) override;

  [[nodiscard]] LRect Qry_BoundRect() const override;
  // With text: the measured text box; without: the box's outer rectangle.
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] bool Qry_HitOutline(const SPoint& point, double tolerance) const override;
  [[nodiscard]] double Qry_Distance(const SPoint& point) const override;

  // The fraction clamped (beyond either end by twice the box's height at most), the box moved
  // beside the profile, then drawn in so that no corner lies farther than the distance.
  void Place(const outlineFigure& profile, double distance);
  // Fraction and offset taken from the point's nearest point on the profile; no clamping.
  void PlaceAt(const outlineFigure& profile, const SPoint& point);
  // Where a dropped name goes: placed at its centre, then kept within the street's half width
  // plus half a lane.
  void SettleBeside(const StreetFrame& street);
  // The axis-aligned rectangle that the text occupies on the context: its measured size, framed
  // by room for the margins of the text's layout (when it has margins) and 2 units more.
  [[nodiscard]] LRect Qry_TextBox(SDC& dc) const;

  [[nodiscard]] double Qry_AlongFraction() const { return alongFraction_; }
  void SetAlongFraction(double fraction) { alongFraction_ = fraction; }
  [[nodiscard]] double Qry_SideOffset() const { return sideOffset_; }
  void SetSideOffset(double offset) { sideOffset_ = offset; }
  [[nodiscard]] const cfRect& Qry_Box() const { return textBox_; }
  [[nodiscard]] cfRect& Box() { return textBox_; }

 private:
  // The box's centre to the profile's point at the fraction, moved sideways by the offset.
  void MoveToFraction(const outlineFigure& profile);
  // The text's size on the context ("X" for an empty text).
  [[nodiscard]] fw::Size MeasureText(SDC& dc) const;

  double alongFraction_ = kNewAlongFraction;
  double sideOffset_ = 0.0;
  cfRect textBox_;
  // Measured at the last drawing; not stored.
  std::int32_t lastTextWidth_ = 0;
  std::int32_t lastTextHeight_ = 0;
};
