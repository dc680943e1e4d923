// The labels of the backstage pages: owner-drawn texts on white that size themselves to their
// text; the title in a large light face, the subtitle in blue.
#pragma once

#include <memory>
#include <string>

#include "fw/draw/Color.h"
#include "fw/draw/Font.h"
#include "fw/draw/Rect.h"
#include "fw/draw/Size.h"
#include "fw/ui/Window.h"

namespace fw {
class DeviceContext;
}

class CBackstageLabelBase : public fw::ui::Window {
 public:
  enum Kind : int { kTitle = 0, kSubTitle = 1 };
  struct KindStyle {
    const wchar_t* face;
    int cellHeight;
    fw::ColorRef textColor;
  };
  // ClearType quality of the label fonts.
  static constexpr std::uint8_t kClearTypeQuality = 5;

  ~CBackstageLabelBase() override;

  [[nodiscard]] static KindStyle GetKindStyle(int kind);

  // A visible child of the parent at (x, y), sized to the text; false when the font or the
  // window cannot be made.
  virtual bool CreateLabel(fw::ui::Window* parent, const std::wstring& text, int x, int y,
                           int controlId);
  // The framework's creation: only the rectangle's left and top count.
  bool Create(const std::wstring& text, unsigned style, const fw::Rect& rect,
              fw::ui::Window* parent, int controlId);
  // Resizes the label to the text without moving it, then shows the text.
  virtual void SetText(const std::wstring& text);
  [[nodiscard]] virtual fw::Size MeasureText(const std::wstring& text) const;
  // Selects the label font and measures the text on one line: size (width + 1, height + 16);
  // with draw set the text is drawn in that size at the origin, vertically centred.
  virtual bool RiraLabelText(fw::DeviceContext& dc, const std::wstring& text, fw::Size& size,
                             bool draw) const;
  virtual bool CreateLabelFont();

  [[nodiscard]] int LabelKind() const { return kind_; }
  [[nodiscard]] bool HasWindow() const { return hasWindow_; }
  [[nodiscard]] int ControlId() const { return controlId_; }
  [[nodiscard]] const std::shared_ptr<const fw::Font>& LabelFont() const { return font_; }
  // Paints the label into the context (white, then the text in the kind's colour).
  void RiraItem(fw::DeviceContext& dc, int width, int height);

 protected:
  explicit CBackstageLabelBase(int kind);

 private:
  int kind_;
  int controlId_ = 0;
  bool hasWindow_ = false;
  std::shared_ptr<const fw::Font> font_;
};

class CBackstageTitleLabel : public CBackstageLabelBase {
 public:
  CBackstageTitleLabel() : CBackstageLabelBase(kTitle) {}
};

class CBackstageSubTitleLabel : public CBackstageLabelBase {
 public:
  CBackstageSubTitleLabel() : CBackstageLabelBase(kSubTitle) {}
};
