// The owner-drawn list of the backstage pages: rows of four kinds (large, medium, small,
// separator) with texts, an icon or a shared image, a value and the page's target object;
// selected and hovered rows take their own colours, separators never do. The list owns heap
// copies of the items it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Color.h"
#include "fw/draw/Font.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/draw/Point.h"
#include "fw/draw/Rect.h"
#include "fw/draw/Size.h"
#include "fw/ui/Window.h"

class QObject;

namespace fw {
class DeviceContext;
}
namespace fw::ui {
class Dialog;
}

// A row of the list. Plain object; the kinds differ in height and drawing.
class CBackstageListBoxItem {
 public:
  enum Kind : std::int32_t { kLarge = 1, kMedium = 2, kSmall = 3, kSeparator = 4 };
  enum RiraType : int { kNormal = 0, kSelected = 1, kHovered = 2 };
  // Which text RiraText draws.
  enum Text : int { kTitle = 0, kSecondLine = 1 };

  // The page's object behind a row; the page deletes it (ClearTargets), the list never does.
  class Target {
   public:
    virtual ~Target() = default;
  };

  // What a row draws with.
  struct RiraContext {
    fw::DeviceContext& dc;
    fw::Rect rect;
    std::shared_ptr<const fw::Font> titleFont;
    std::shared_ptr<const fw::Font> textFont;
    int drawType = kNormal;
  };

  // Row colours.
  static constexpr fw::ColorRef kTextColor = fw::MakeColor(38, 38, 38);
  static constexpr fw::ColorRef kNormalBack = fw::MakeColor(255, 255, 255);
  static constexpr fw::ColorRef kSelectedBack = fw::MakeColor(194, 213, 242);
  static constexpr fw::ColorRef kHoveredBack = fw::MakeColor(213, 225, 242);
  static constexpr fw::ColorRef kSeparatorLine = fw::MakeColor(225, 225, 225);
  // Size of a shared image.
  static constexpr int kImageSize = 32;

  virtual ~CBackstageListBoxItem();

  [[nodiscard]] virtual int GetHeight() const;
  virtual void Rira(RiraContext& context);
  virtual void RiraBackground(RiraContext& context);
  // Draws the image or the icon at x (centred on the row when centre is set, else at y);
  // size: the drawn size. False when there is nothing to draw.
  virtual bool RiraIcon(RiraContext& context, bool centre, int x, int y, fw::Size& size);
  virtual bool RiraText(RiraContext& context, int which, const fw::Rect& rect, unsigned format);
  // The icon of the icon id, loaded once; null without one.
  virtual std::shared_ptr<const fw::ImageBuffer> GetIcon();
  virtual void ReleaseIcon();
  // Colours of a draw type; an unknown type is logged and leaves text and back as they were.
  virtual void _GetColorsForRiraType(int drawType, fw::ColorRef& text, fw::ColorRef& back);

  std::int32_t kind = 0;
  std::uint16_t iconId = 0;
  std::int64_t value = 0;
  Target* target = nullptr;
  std::wstring title;
  std::wstring secondLine;
  std::wstring hint;
  bool hovered = false;
  // The loaded icon (large rows may be given one).
  std::shared_ptr<const fw::ImageBuffer> icon;
  // The page's image for the row, shared with the page; drawn instead of the icon.
  std::shared_ptr<const fw::ImageBuffer> image;

 protected:
  CBackstageListBoxItem() = default;
  CBackstageListBoxItem(const CBackstageListBoxItem&) = default;
  CBackstageListBoxItem& operator=(const CBackstageListBoxItem&) = default;
};

class CBackstageListBoxItemLarge : public CBackstageListBoxItem {
 public:
  CBackstageListBoxItemLarge(std::uint16_t iconId, std::wstring title, Target* target,
                             std::int64_t value, std::wstring hint,
                             std::shared_ptr<const fw::ImageBuffer> icon = {},
                             std::shared_ptr<const fw::ImageBuffer> image = {});
  [[nodiscard]] int GetHeight() const override { return 55; }
  void Rira(RiraContext& context) override;
};

class CBackstageListBoxItemMedium : public CBackstageListBoxItem {
 public:
  CBackstageListBoxItemMedium(std::uint16_t iconId, std::wstring title, std::wstring secondLine,
                              Target* target, std::int64_t value, std::wstring hint,
                              std::shared_ptr<const fw::ImageBuffer> image = {});
  [[nodiscard]] int GetHeight() const override { return 42; }
  void Rira(RiraContext& context) override;
};

class CBackstageListBoxItemSmall : public CBackstageListBoxItem {
 public:
  CBackstageListBoxItemSmall(std::uint16_t iconId, std::wstring title, std::int64_t value,
                             Target* target, std::wstring hint,
                             std::shared_ptr<const fw::ImageBuffer> image = {});
  [[nodiscard]] int GetHeight() const override { return 26; }
  void Rira(RiraContext& context) override;
};

class CBackstageListBoxItemSeparator : public CBackstageListBoxItem {
 public:
  CBackstageListBoxItemSeparator();
  [[nodiscard]] int GetHeight() const override { return 13; }
  void Rira(RiraContext& context) override;
};

class CBackstageListBoxItemFactory {
 public:
  // A heap copy of the same kind; null (logged) for an unknown kind.
  static std::unique_ptr<CBackstageListBoxItem> CreateHeapCopy(const CBackstageListBoxItem& item);
};

class CBackstageListBox : public fw::ui::Window {
 public:
  // The list's answer to a failed insertion.
  static constexpr int kErr = -1;
  // Selection-change notification code carried in the high word of the parent's command.
  static constexpr unsigned kSelChange = 1;
  static constexpr fw::ColorRef kEmptyTextColor = fw::MakeColor(127, 127, 127);

  // The list object; its window comes with Create or with binding to a dialog's control.
  CBackstageListBox();
  ~CBackstageListBox() override;

  // A child window of the parent at the rectangle; its notifications go to the parent.
  virtual bool Create(fw::ui::Window* parent, const fw::Rect& rect, unsigned controlId);
  // Takes the place of the dialog's list-box control (data exchange binding).
  bool BindToDialogItem(fw::ui::Dialog& dialog, unsigned controlId);
  [[nodiscard]] bool HasWindow() const { return hasWindow_; }
  [[nodiscard]] unsigned ControlId() const { return controlId_; }

  virtual bool AddItem(const CBackstageListBoxItem& item, int position);
  virtual CBackstageListBoxItem* GetItem(int position) const;
  virtual CBackstageListBoxItem* GetSelectedItem() const;
  virtual bool RemoveItem(int position);
  virtual void RemoveAll();

  // ---- The list box underneath ----
  [[nodiscard]] int GetCount() const { return static_cast<int>(rows_.size()); }
  // Inserts a row carrying the item (null: a row without item) at the position (-1 appends);
  // the row's index, or kErr for a position past the end.
  int InsertRow(int position, std::unique_ptr<CBackstageListBoxItem> item);
  [[nodiscard]] int GetCurSel() const { return selection_; }
  // Selects the row (-1: none) without notifying; kErr for a position past the end.
  int SetCurSel(int position);
  // The row's rectangle in client coordinates; empty for no row.
  [[nodiscard]] fw::Rect GetItemRect(int position) const;
  // The row under the point, or -1 when the point lies on no row.
  [[nodiscard]] int HitTest(fw::Point point) const;

  void SetEmptyText(const std::wstring& text);
  [[nodiscard]] const std::wstring& EmptyText() const { return emptyText_; }
  [[nodiscard]] const std::shared_ptr<const fw::Font>& TitleFont() const { return titleFont_; }
  [[nodiscard]] const std::shared_ptr<const fw::Font>& TextFont() const { return textFont_; }

  // Paints the client area (width x height) into the context: white, then the rows or the
  // empty text.
  void PaintList(fw::DeviceContext& dc, int width, int height);

 protected:
  virtual void RiraItem(fw::DeviceContext& dc, int row);
  [[nodiscard]] virtual int MeasureItem(int row) const;
  // Reflected notification to the parent; a nested one (from any list) is not handled.
  virtual bool OnChildNotify(unsigned code);

 private:
  friend class BackstageListEvents;
  void _InternalInitializeFonts();
  std::intptr_t OnMouseMove(std::intptr_t lParam);
  void OnMouseLeave();
  std::intptr_t OnLButtonDown(std::intptr_t lParam);
  bool SetHover(CBackstageListBoxItem* item, bool on, int row);
  bool ClearHover(CBackstageListBoxItem* item, int row);
  void ClearHoverExcept(int row);
  void RepaintRow(int row);

  std::vector<std::unique_ptr<CBackstageListBoxItem>> rows_;
  int selection_ = -1;
  unsigned controlId_ = 0;
  fw::ui::Window* notify_ = nullptr;
  bool hasWindow_ = false;
  bool tracking_ = false;
  std::wstring emptyText_;
  std::shared_ptr<const fw::Font> titleFont_;
  std::shared_ptr<const fw::Font> textFont_;
  std::unique_ptr<QObject> events_;
};
