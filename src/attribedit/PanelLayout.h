// Where the items of a property bar panel go: each item's prompt, control and spinner rectangle
// along its row (dialog units of the panel's font, negative widths in pixels), the width of a
// row, and the fitting of rows into the panel (a narrow row widens its text item, a wide one
// drops items by priority).
#pragma once

#include <string>
#include <vector>

#include "attribedit/cDef.h"
#include "fw/draw/Rect.h"

// What the layout measures with: the panel's dialog units and font, the system's metrics.
class kPanelMetrics {
 public:
  virtual ~kPanelMetrics() = default;
  // Pixels of horizontal and vertical dialog units of the panel's font.
  [[nodiscard]] virtual int DuX(int units) const = 0;
  [[nodiscard]] virtual int DuY(int units) const = 0;
  // The text's width in the panel's font.
  [[nodiscard]] virtual int TextWidth(const std::wstring& text) const = 0;
  [[nodiscard]] virtual int ScrollBarWidth() const = 0;
  [[nodiscard]] virtual bool TouchMode() const = 0;
  // The system's horizontal dialog base unit.
  [[nodiscard]] virtual int SystemBaseUnitX() const = 0;
};

struct kItemRects {
  fw::Rect prompt;
  fw::Rect control;
  fw::Rect spinner;
};

class kPanelLayout {
 public:
  static constexpr int kRowHeightDu = 15;
  static constexpr int kRowGapDu = 4;

  explicit kPanelLayout(const kPanelMetrics& metrics) : metrics_(metrics) {}

  // The item's rectangles at the cursor; the advance in pixels. While building, prompts are as
  // wide as their text and an item with an inner text takes the width 22 for good.
  int LayoutControl(cDef& item, kItemRects& rects, bool building) const;
  // The width of the row's items (row breaks left out), each placed where the one before ended.
  int MeasureRow(std::vector<cDef>& items, int row);
  // Fits every row into the client width.
  void FitRows(std::vector<cDef>& items, int clientWidth);
  // The cursor onto the next row.
  void NewRow();

  // Keys whose control gets a spinner rectangle beside it.
  [[nodiscard]] static bool HasSpinner(const cDef& item);

  int layoutX = 0;
  int layoutRow = 0;
  int layoutY = 0;

 private:
  const kPanelMetrics& metrics_;
};
