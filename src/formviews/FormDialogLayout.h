// What the modal form dialogs share: moving a control by an offset, the right-to-left layout of
// a right-to-left interface, and sizing a dialog around its form-entry window so that the page
// fits.
#pragma once

#include <optional>

namespace fw::ui {
class Dialog;
}
class kWndFormEntry;
struct LRect;
class kScale;

namespace form_dialog {

// Moves the control by dx and dy in client pixels, its left and top edges kept at 0 or more;
// nothing when the dialog has no such control.
void MoveControlBy(fw::ui::Dialog& dialog, unsigned controlId, int dx, int dy);

// A right-to-left interface language lays the dialog out from the right.
void ApplyInterfaceDirection(fw::ui::Dialog& dialog);

// The page's width and height in inches (its bounding rectangle through its drawing scale).
struct PageInches {
  double width = 0.0;
  double height = 0.0;
};
[[nodiscard]] PageInches PageSizeInches(const LRect& bounds, const kScale& scale);

// The form window below the client area's top, down to the OK button's top minus half its
// height, in client pixels (x, y, width, height).
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
[[nodiscard]] Area FormArea(const fw::ui::Dialog& dialog);

// When the width is positive and the height plus 0.05 is positive: the form window becomes
// the scroll bars plus the page at the screen's pixels per inch (the height with 0.05 inch
// more, at most maxHeight pixels when given), the dialog grows or shrinks by the same amounts,
// OK and Cancel move with it, the dialog is centred on its owner, and the form window is told to
// zoom to width and to activate its first editor. False when the page gives no size.
bool FitToPage(fw::ui::Dialog& dialog, kWndFormEntry& form, const PageInches& page,
               std::optional<int> maxDialogHeight = std::nullopt);

}  // namespace form_dialog
