// The command button: a grey raised box with a text over a rectangle figure, its text drawn bold
// while the button is active. It cannot be turned.
#pragma once

#include <memory>

#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"

class kCmdBtn : public kCfWrap {
  FW_DECLARE_SERIAL(kCmdBtn)

 public:
  static constexpr int kSchema = 1;
  // The face of a button, and of an active one.
  static constexpr std::int32_t kFaceColor = 0xC0C0C0;
  static constexpr std::int32_t kActiveFaceColor = 0xFFFFFF;
  // The font record made for a text without a font of its own.
  static constexpr std::int32_t kFontHeight = -240;
  static constexpr std::uint8_t kFontCharSet = 1;

  // No figure, flags 0 (the archive's factory).
  kCmdBtn() = default;
  // A rectangle figure, no line, the grey face.
  explicit kCmdBtn(const kRect& rect);

  // Schema 1, then the wrapper's record.
  void Serialize(fw::Archive& archive) override;
  // The raised frame around the bounding box, then the wrapper's drawing.
  void Rira(SDC& dc) override;
  // The wrapper's drawing with a bold text on the grey face; afterwards the face is white and
  // the text's own font has normal weight.
  void RiraActive(SDC& dc) override;
  // A new button over this one's bounding box.
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] int Qry_CanRotate() const override { return 0; }
  void Rotate(double radians) override;
  void RotateAbout(double radians, const SPoint& pivot) override;

 private:
  // Gives the text (if any) its own font of that weight and drops its layout.
  void SetTextWeight(std::int32_t weight);
};
