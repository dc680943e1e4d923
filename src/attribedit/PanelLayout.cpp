// The property bar's layout rules.
#include "attribedit/PanelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

namespace {

// Works out where the property bar's items go and which of them fit. LayoutControl places one item
// at the current position and returns its advance, leaving it to the caller to move on. FitRows
// measures rows through it, widens a text field where there is room and removes items where there
// is not. Measuring and building share the layout position, so the measuring methods set it back
// to the start when done.
constexpr std::uint32_t kFillColorId = ids::controls::kColorChooser;
constexpr std::uint32_t kSquareIds[] = {ids::commands::kFlip, ids::commands::kFlip2,
                                        ids::commands::kNextAlternateSymbol};
constexpr std::uint32_t kSpinnerFieldIds[] = {4056, 4058, 4060, 4062, 4064, 4066, 4068,
                                              4070, 4072, 4075, 4076, 4078, 4079};
constexpr const wchar_t* kSpinnerKeys[] = {
    L"text_height",  L"line_width",        L"struct_length", L"struct_half_length",
    L"struct_depth", L"overheadDoor_show", L"door_flip"};
constexpr const wchar_t* kGrowingKeys[] = {L"text_content", L"text_contentCombo", L"dim_text"};

// With a key as the value, the wide-string entries are compared by content, not by address.
template <typename Range, typename Value>
bool Contains(const Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

void Offset(fw::Rect& rect, int dx, int dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace

// The prefix covers dim_text too, so a field can both grow and have a spinner.
bool kPanelLayout::HasSpinner(const cDef& item) {
  if (item.key.starts_with(L"dim_")) return true;
  if (std::any_of(std::begin(kSpinnerKeys), std::end(kSpinnerKeys),
                  [&item](const wchar_t* key) { return item.key == key; }))
    return true;
  return Contains(kSpinnerFieldIds, item.controlId);
}

// The result includes one closing pixel: a 50-pixel control with a 16-pixel spinner at x 0 gives
// 67, which is where the spinner ends.
int kPanelLayout::LayoutControl(cDef& item, kItemRects& rects, bool building) const {
  const int x0 = layoutX;
  const int y = layoutY;
  rects = kItemRects{};
  int a = x0 + (item.prefix > 0 ? metrics_.DuX(item.prefix) : 0);
  const int s = a;

  if (!item.promptText.empty()) {
    fw::Rect& prompt = rects.prompt;
    prompt.top = metrics_.DuY(2);
    prompt.bottom = metrics_.DuY(15);
    // Building measures the real text; otherwise the width is estimated at 4 dialog units a
    // character, so 5 characters count as 20 units.
    prompt.right = building ? metrics_.TextWidth(item.promptText) + 2
                            : metrics_.DuX(4 * static_cast<int>(item.promptText.size()));
    // The first prompt of a row is at least 30 units wide, so short prompts still leave the
    // controls below one another. Later prompts get a gap of 3 units instead.
    if (x0 == 0) {
      prompt.right = std::max(prompt.right, metrics_.DuX(30));
      Offset(prompt, a, y);
      if (item.controlId == kFillColorId) prompt.right -= 3;
      a = s + (prompt.right - prompt.left);
    } else {
      Offset(prompt, a, y);
      a = s + (prompt.right - prompt.left) + metrics_.DuX(3);
    }
  }

  int extent = 0;
  if (building && !item.innerText.empty()) {
    extent = metrics_.TextWidth(item.innerText);
    // Written into the item, so the 22 units stay its width after this call; the text's extent is
    // added only in this one.
    item.width = 22;
  }

  if (item.width != 0) {
    fw::Rect& control = rects.control;
    control.top = metrics_.DuY(2);
    control.bottom = metrics_.DuY(15);
    // A negative width is in pixels, a positive one in dialog units.
    const int magnitude = std::abs(static_cast<int>(item.width));
    if (item.width < 0) {
      control.right = magnitude;
      if (Contains(kSquareIds, item.controlId)) {
        const int height = control.bottom - control.top;
        // Makes the control square and keeps it centred on the row: top 4, bottom 30 and a width
        // of 32 give top 1 and bottom 33. The top stops at the row's edge.
        if (height < magnitude) control.top = std::max(0, control.top - (magnitude - height) / 2);
        control.bottom = control.top + magnitude;
      }
    } else {
      control.right = metrics_.DuX(magnitude) + extent;
    }
    Offset(control, a, y);
    a += item.width < 0 ? magnitude : control.right - control.left;
  }

  // Tested before HasSpinner, because this key has its own slot: 13 units wide, after a gap of 4.
  if (item.key == L"struct_elemLength") {
    a += metrics_.DuX(4);
    rects.spinner = fw::Rect{a, y + metrics_.DuY(2), a + metrics_.DuX(13), y + metrics_.DuY(15)};
    a += rects.spinner.right - rects.spinner.left;
  } else if (HasSpinner(item)) {
    const int width = metrics_.ScrollBarWidth() * (metrics_.TouchMode() ? 3 : 1);
    rects.spinner = rects.control;
    rects.spinner.left = rects.control.right + 1;
    rects.spinner.right = rects.spinner.left + width;
    a += width;
  }
  return a - x0 + 1;
}

int kPanelLayout::MeasureRow(std::vector<cDef>& items, int row) {
  layoutX = 0;
  layoutRow = 0;
  layoutY = 0;
  int width = 0;
  for (cDef& item : items) {
    if (item.row != row || item.key == L"newline") continue;
    kItemRects rects;
    const int advance = LayoutControl(item, rects, false);
    width += advance;
    // The position must advance as in building, since LayoutControl treats x 0 as the start of a
    // row.
    layoutX += advance;
  }
  layoutX = 0;
  return width;
}

void kPanelLayout::FitRows(std::vector<cDef>& items, int clientWidth) {
  int lastRow = 0;
  for (const cDef& item : items) lastRow = std::max<int>(lastRow, item.row);
  for (int row = 0; row <= lastRow; ++row) {
    int width = MeasureRow(items, row);
    if (width < clientWidth) {
      const auto grows = std::find_if(items.begin(), items.end(), [row](const cDef& item) {
        return item.row == row && Contains(kGrowingKeys, item.key);
      });
      if (grows != items.end()) {
        const int current = grows->width < 0 ? -grows->width : metrics_.DuX(grows->width);
        // The gain is limited to the field's present width, even when more room is free.
        const int gain = std::min(current, clientWidth - width);
        const int base = std::max(1, metrics_.SystemBaseUnitX());
        // Turns pixels back into dialog units: with a base unit of 8, a gain of 60 pixels adds 30
        // units.
        grows->width = static_cast<std::int16_t>(grows->width +
                                                 static_cast<int>(std::lround(gain * 4.0 / base)));
      }
      continue;
    }
    int priority = 0;
    for (const cDef& item : items)
      if (item.row == row) priority = std::max<int>(priority, item.priority);
    // Higher numbers go first, a whole level at a time, until the row fits. With priorities 0, 1
    // and 3, level 3 goes before level 1, and items of priority 0 stay even if the row is still
    // too wide.
    while (width > clientWidth && priority > 0) {
      std::erase_if(items, [row, priority](const cDef& item) {
        return item.row == row && item.priority == priority;
      });
      --priority;
      if (priority > 0) width = MeasureRow(items, row);
    }
  }
  layoutX = 0;
  layoutRow = 0;
  layoutY = 0;
}

void kPanelLayout::NewRow() {
  layoutX = 0;
  ++layoutRow;
  // Computed from the row number, not added to the last y, so rounding to pixels does not build
  // up. The gap counts once: row 2 starts at two row heights plus one gap.
  layoutY = metrics_.DuY(layoutRow * kRowHeightDu + kRowGapDu);
}
