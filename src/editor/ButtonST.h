// The owner-drawn button of dialogs, panes and form controls: flat or raised, an icon or bitmap
// beside or above its caption, colours that change on hover, check-box mode, a drop-down menu or
// a link, and its own tooltip. The XP-style kind draws its background through the desktop's
// theme when the application runs themed; the theme helper answers "not themed" here, so it
// draws as the plain button. A transparent label with its own colours goes with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

// Loads the desktop theme's drawing functions; none exist here, so the application is never
// themed and the drawing calls report failure.
class CThemeHelperST {
 public:
  static constexpr std::int32_t kEFail = static_cast<std::int32_t>(0x80004005);
  [[nodiscard]] bool IsAppThemed() const { return false; }
  [[nodiscard]] void* OpenThemeData(const std::wstring& /*themeClass*/) const { return nullptr; }
  [[nodiscard]] std::int32_t CloseThemeData(void* /*theme*/) const { return kEFail; }
  [[nodiscard]] std::int32_t RiraThemeParentBackground() const { return kEFail; }
  [[nodiscard]] std::int32_t RiraThemeBackground() const { return kEFail; }
};

namespace fw::ui {
class Menu;
}

// The grey copy of an icon's pixels (ARGB, alpha not premultiplied): every pixel whose colour
// is not black becomes the grey 0.299 R + 0.587 G + 0.114 B; alpha stays.
void GreyIconPixels(std::uint32_t* pixels, std::size_t count);

// The monochrome mask of a bitmap: one byte a pixel, row by row, 1 where the pixel is drawn and
// 0 where its colour (0x00BBGGRR, alpha ignored) is the transparent one.
[[nodiscard]] std::vector<std::uint8_t> MakeMonoMask(const fw::ImageBuffer& bitmap,
                                                     std::uint32_t transparent);

class CButtonST : public fw::ui::Window {
 public:
  // Alignment of the image to the caption.
  static constexpr int kAlignHoriz = 0;
  static constexpr int kAlignVert = 1;
  static constexpr int kAlignHorizRight = 2;
  // Button types (the low style bits): push, automatic check box (a toggle).
  static constexpr int kPushButton = 0;
  static constexpr int kAutoCheckBox = 3;

  CButtonST(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId, int buttonType,
            const std::wstring& caption);
  ~CButtonST() override;

  // The "in" icon (hover and press) and the "out" icon; kGreyOfIn makes the out icon a grey
  // copy of the in icon. Icons are icon resource ids of the locale library at a pixel size.
  static constexpr int kGreyOfIn = -2;
  void SetIcon(int iconIn, int iconOut, int width, int height);
  void SetIconResource(int iconId, int width, int height);
  // The "in" bitmap (hover and press) and the optional "out" bitmap, each drawn through the mask
  // of its transparent colour (0x00BBGGRR); they are drawn where no icon is set. A disabled
  // button draws its bitmap grey.
  void SetBitmaps(fw::ImageBuffer bitmapIn, std::uint32_t transparentIn,
                  fw::ImageBuffer bitmapOut = {}, std::uint32_t transparentOut = 0);
  // Drops the icons and the bitmaps with their masks.
  void FreeResources();
  // Resizes the window to the icon's size, or the bitmap's when there is no icon.
  void FitToImage();
  // The cursor over the button (a cursor id of fw::ui::Cursor); 0 for the default one.
  void SetBtnCursor(unsigned cursorId);
  // Draws the parent's pixels behind the button instead of its face colour.
  void SetTransparent(bool transparent);
  // The tooltip is made on first use, inactive; SetTipText makes it and activates it.
  void EnsureTip();
  [[nodiscard]] bool HasTip() const;
  [[nodiscard]] bool TipActive() const;
  // Lightens the hover background from the face colour.
  void OffsetColor();
  void SetTipText(const std::wstring& text);
  void SetAlign(int align);
  void SetFlat(bool flat);
  [[nodiscard]] bool IsFlat() const;
  void SetCheck(bool checked);
  [[nodiscard]] bool GetCheck() const;
  [[nodiscard]] bool IsCheckBox() const;
  [[nodiscard]] bool IsHovered() const;
  // The caption font's pixel height.
  void SetButtonFontHeight(int pixels);
  void SetDrawBorder(bool draw);
  [[nodiscard]] bool DrawsBorder() const;

  // The six colours (0x00BBGGRR): background and text for hover or press, normal, and focus.
  enum Colour {
    kColourBkIn,
    kColourFgIn,
    kColourBkOut,
    kColourFgOut,
    kColourBkFocus,
    kColourFgFocus,
    kColourCount
  };
  void SetColour(Colour which, std::uint32_t colour);
  [[nodiscard]] std::uint32_t GetColour(Colour which) const;
  // All six colours back to the desktop's button face and text (also when those change).
  void ResetColours();

  // A drop-down menu: a click shows its first popup below the button's bottom-left corner and
  // the chosen command goes to the owner as a command message. Owned by the button.
  void SetButtonMenu(std::unique_ptr<fw::ui::Menu> menu, fw::ui::Window* owner);
  [[nodiscard]] const fw::ui::Menu* ButtonMenu() const;
  // A link opened on click (http, https, mailto and file links only); at most 260 characters.
  void SetURL(const std::wstring& url);
  [[nodiscard]] const std::wstring& URL() const;

 protected:
  // The click's own handling: focus, toggle in check-box mode, the menu, the link. Kinds that
  // act on a click first call this afterwards.
  virtual void OnClicked();
  // The mouse entered the button (before the hover repaint).
  virtual void OnHoverStart() {}

  struct Impl;
  std::unique_ptr<Impl> impl_;

 private:
  friend class ButtonSTWidget;
};

class CXPStyleButtonST : public CButtonST {
 public:
  using CButtonST::CButtonST;
  // Without a helper or while the application is not themed the border shows and the button is
  // not flat.
  void SetThemeHelper(const CThemeHelperST* helper);

 private:
  const CThemeHelperST* theme_ = nullptr;
};

// Gives a button icon one or icon two (by the flag) of the locale resources at 16 by 16 pixels,
// left of its caption; nothing happens when the icon is not found.
void SetXtpButtonIcon(CButtonST& button, int iconOne, int iconTwo, bool useSecond);

// A label with its own text colour and background (-1: transparent).
class CStaticTrans : public fw::ui::Window {
 public:
  CStaticTrans(fw::ui::Window* parent, const fw::Rect& rect, const std::wstring& text);
  ~CStaticTrans() override;
  void SetTextColor(std::uint32_t colour);
  void SetBkColor(std::int64_t colour);
};
