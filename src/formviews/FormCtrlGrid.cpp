// The combo's list: filling by display mode, the current and suggested rows' colours, and the
// selection posted to the combo.
#include "formviews/FormCtrlGrid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"
#include "settings/EditTable.h"

namespace msg = fw::ui::msg;

namespace {

std::wstring SuggestLabel() {
  return fw::StringTable::Load(static_cast<unsigned>(ids::strings::kComboSuggestLabel));
}

}  // namespace

kFormCtrlGrid::kFormCtrlGrid(fw::ui::Window* parent, unsigned controlId)
    : fw::ui::ListView(parent, controlId) {
  // The hook reads both row members each time a row is drawn, so the setters only need to store
  // and invalidate. A row that is both current and suggested gets the current row's colours.
  SetDrawHook([this](int row, RowColours& colours) {
    if (row == currentRow_) {
      colours.background = HighlightColour();
      colours.text = kCurrentTextColour;
    } else if (row == suggestedRow_) {
      colours.text = kSuggestedTextColour;
    }
  });
  SetSelectionHandler([this](int row, bool byUser) { OnRowSelected(row, byUser); });
}

kFormCtrlGrid::~kFormCtrlGrid() = default;

void kFormCtrlGrid::SetCurrentRow(int row) {
  currentRow_ = row;
  Invalidate();
}

void kFormCtrlGrid::SetSuggestedRow(int row) {
  suggestedRow_ = row;
  Invalidate();
}

// The row becomes current even while notifications are off or no combo is set; only the message
// depends on those.
void kFormCtrlGrid::OnRowSelected(int row, bool byUser) {
  currentRow_ = row;
  Invalidate();
  if (notify_ && combo_ != nullptr)
    combo_->PostMessage(msg::kComboRowChosen, static_cast<std::uintptr_t>(row), byUser ? 1 : 0);
}

// Set the display mode and the suggested row before filling. SetSuggestedRow afterwards changes
// the text colour but adds neither the label nor the second column.
kFormCtrlGrid::Size kFormCtrlGrid::Fill(const kEditTable& table) {
  DeleteAllColumns();
  // An unknown mode is replaced for this fill only; DisplayMode() still answers the value that was
  // set.
  const int mode = displayMode_ >= 1 && displayMode_ <= 4 ? displayMode_ : 2;
  // A suggested row adds the second column in modes 1 and 2 too. Mode 2 puts the label there; mode
  // 1 leaves it empty, only a scroll bar wide.
  const bool twoColumns = mode == 3 || mode == 4 || suggestedRow_ >= 0;
  const int columns = twoColumns ? 2 : 1;
  for (int c = 0; c < columns; ++c) AddColumn(0);

  const std::wstring label = SuggestLabel();
  // Codes and texts are paired by index, so the shorter list decides: 5 codes and 3 texts give 3
  // rows.
  const std::size_t rows = std::min(table.codes.size(), table.items.size());
  std::vector<int> widest(static_cast<std::size_t>(columns), 0);
  for (std::size_t i = 0; i < rows; ++i) {
    const std::wstring& code = table.codes[i];
    const std::wstring& text = table.items[i];
    const bool suggested = static_cast<int>(i) == suggestedRow_;
    std::wstring first;
    std::wstring second;
    switch (mode) {
      case 1:
        first = code;
        break;
      case 3:
        first = code;
        second = suggested ? text + L"  " + label : text;
        break;
      case 4:
        first = suggested ? text + L"  " + label : text;
        second = code;
        break;
      default:
        first = text;
        if (suggested && twoColumns) second = label;
        break;
    }
    const int row = AddRow(first);
    widest[0] = std::max(widest[0], TextWidth(first));
    if (twoColumns) {
      SetText(row, 1, second);
      widest[1] = std::max(widest[1], TextWidth(second));
    }
  }

  const int scrollBar = VerticalScrollBarWidth();
  Size size;
  for (int c = 0; c < columns; ++c) {
    const int width = widest[static_cast<std::size_t>(c)] + scrollBar;
    SetColumnWidth(c, width);
    size.width += width;
  }
  // With a 16 pixel scroll bar and widest texts of 80 and 40, the columns are 96 and 56 wide and
  // the list 168.
  size.width += scrollBar;
  if (RowCount() > 0) {
    const fw::Rect last = RowRect(RowCount() - 1);
    // The extra half row is spare room below the last one: a bottom of 100 with rows 20 high gives
    // 110.
    size.height = last.bottom + last.Height() / 2;
  }
  return size;
}
