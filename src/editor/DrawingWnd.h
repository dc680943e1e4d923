// A read-only preview of a drawing on a dialog: a child window that paints the attached drawing
// fitted into its client area. It takes no input. The owner sets the members directly and
// repaints; the window never deletes the drawing.
#pragma once

#include <cstdint>
#include <memory>

#include "fw/draw/Color.h"
#include "fw/ui/Window.h"
#include "foundation/SPoint.h"

class kDrawing;

namespace fw {
class Brush;
class DeviceContext;
struct Rect;
}  // namespace fw

class kDrawingWnd : public fw::ui::Window {
 public:
  explicit kDrawingWnd(fw::ui::Window* parent = nullptr);
  ~kDrawingWnd() override;

  kDrawing* drawing = nullptr;  // not owned
  double textScale = 1.0;
  // 1: mapped at the current zoom around centrePoint instead of fitted.
  std::int32_t fixedCentre = 0;
  // 0: the background is left as it is.
  std::int32_t eraseBackground = 1;
  // 1: fitted with the drawing context's zoom mode 1 instead of a margin fit.
  std::int32_t fitMode = 0;
  std::int32_t sdcOption = 0;
  SPoint centrePoint{};
  fw::ColorRef backgroundColor = 0xFFFFFF;
  std::int32_t margin = 10;  // pixels kept free around a margin fit
  // 1: the drawing's extent comes from an off-screen paint first.
  std::int32_t measureByPainting = 1;

  // Paints the client rectangle of the given size.
  void Paint(fw::DeviceContext& dc, const fw::Rect& client);
  // The brush the background is erased with: the stock white brush for white, else a solid
  // brush of the colour (white when it cannot be made).
  [[nodiscard]] std::shared_ptr<const fw::Brush> BackgroundBrush() const;
};
