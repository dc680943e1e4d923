// The property bar's tool message window: the current tool's message text, with an optional
// image in its top-right corner, over a patterned background.
#pragma once

#include <memory>
#include <string>

#include "foundation/ISImageEx.h"
#include "fw/core/LogFont.h"
#include "fw/draw/Color.h"
#include "fw/draw/Font.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

namespace fw {
class DeviceContext;
class ImageBuffer;
}  // namespace fw

class kToolMsgsWnd : public fw::ui::Window {
 public:
  static constexpr int kDefaultPoints = 8;
  // The background's tile: its dark pixels take the first colour, its light ones the second.
  static constexpr unsigned kPatternBitmap = 103;
  static constexpr fw::ColorRef kPatternTextColor = 0xFFFFFF;
  static constexpr fw::ColorRef kPatternBackColor = 0x00FFFF;
  // The background without a tile.
  static constexpr fw::ColorRef kPlainBackColor = fw::MakeColor(192, 192, 192);
  // Distance of the text from the window's edges.
  static constexpr int kTextInset = 2;

  // A window whose font has the size in points; a child of the parent when there is one. Laid
  // out right to left when the user interface is.
  explicit kToolMsgsWnd(int points = kDefaultPoints, fw::ui::Window* parent = nullptr);
  ~kToolMsgsWnd() override;

  // The font of a size in points on a screen of dpiY pixels per inch.
  [[nodiscard]] static fw::LogFont MakeFontDescription(int points, int dpiY);

  void SetMessage(const std::wstring& text);
  [[nodiscard]] const std::wstring& GetMessage() const { return text_; }
  // Drawn in the corner while it holds a picture.
  [[nodiscard]] CISImageEx& GetImage() { return image_; }
  [[nodiscard]] const std::shared_ptr<const fw::Font>& GetMessageFont() const { return font_; }
  [[nodiscard]] bool IsRightToLeft() const { return rightToLeft_; }

  // Fills the rectangle with the background; the context's colours are kept.
  void RiraBackground(fw::DeviceContext& dc, const fw::Rect& rect);
  // Draws the text and the image inside the window's client area.
  void Rira(fw::DeviceContext& dc);

 private:
  // The tile in the context's text and background colours, or null without the bitmap.
  [[nodiscard]] std::shared_ptr<const fw::ImageBuffer> PatternTile(
      const fw::DeviceContext& dc) const;
  void RiraText(fw::DeviceContext& dc, const fw::Rect& area);

  std::wstring text_;
  std::shared_ptr<const fw::Font> font_;
  CISImageEx image_;
  bool rightToLeft_ = false;
};
