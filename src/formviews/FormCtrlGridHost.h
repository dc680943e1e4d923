// The pop-up window of a code-list combo (dialog 1361): the list above a "See More" link, a
// top-level window over everything, white, laid out right to left when the user interface is.
// The link's click posts kComboFullList to the combo. Placement below the combo's box is a pure
// function so that it can be checked on its own.
#pragma once

#include <memory>
#include <optional>

#include "formviews/FormCtrlGrid.h"
#include "formviews/LinkBtn.h"
#include "fw/draw/Rect.h"
#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"

// Where the list goes (screen pixels) for the combo's box.
struct GridPlacement {
  fw::Rect box;                    // the edit box on screen
  std::optional<fw::Rect> button;  // the drop-down button on screen, when there is one
  int listWidth = 0;               // 0: no width asked
  int listHeight = 0;              // 0: no height asked
  fw::Rect frame;                  // the main frame on screen, or the screen without one
  bool rightToLeft = false;
  int scrollBarWidth = 0;  // the desktop's vertical scroll-bar width
};
// The list's rectangle: the box widened over the button and shifted half a scroll-bar width
// towards the box (mirrored right to left), moved down by the box's height minus 1; with a
// height its bottom is top + height but not below the frame's bottom minus half a scroll-bar
// width (nor above the top); the left edge not left of the frame's (right to left: the right edge
// not right of it), with a width the far edge at least width away and at most at the frame's other
// edge.
[[nodiscard]] fw::Rect PlaceGridList(const GridPlacement& placement);

class kFormCtrlGridHost : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kComboList;
  static constexpr unsigned kListId = ids::controls::kList;
  static constexpr unsigned kLinkId = ids::controls::kLink;

  // For the combo (not owned): the list's chosen rows and the link's kComboFullList go to it.
  explicit kFormCtrlGridHost(fw::ui::Window* combo);
  ~kFormCtrlGridHost() override;

  // Makes the pop-up (no parent) with the list in the display mode, its notifications, current
  // and suggested rows, and the link shown when seeMore is set; false when it cannot be made
  // (there is no list then).
  bool CreateHost(int displayMode, bool notify, int currentRow, int suggestedRow, bool seeMore);
  // The list and the link while the pop-up exists; null otherwise.
  [[nodiscard]] kFormCtrlGrid* Grid() const;
  [[nodiscard]] CLinkBtn* Link() const;
  [[nodiscard]] bool SeeMore() const { return seeMore_; }
  // The link's height in pixels (taken below the list when the link shows).
  [[nodiscard]] int LinkHeight() const;
  // Moves and sizes the pop-up (screen pixels); the link keeps its height at the bottom and the
  // list fills the rest.
  void MoveTo(const fw::Rect& screen);
  // Places the pop-up by PlaceGridList and answers the rectangle.
  fw::Rect Place(const GridPlacement& placement);
  // The frame a list of the window is kept inside: the main window's frame on screen, or the
  // available screen when there is none.
  [[nodiscard]] static fw::Rect PlacementFrame();
  // Shows the pop-up without taking the focus, and hides it.
  void Open();
  void Close();
  [[nodiscard]] bool IsOpen() const;
  void DestroyWindow() override;

 protected:
  bool OnInitDialog() override;

 private:
  void Layout();

  fw::ui::Window* combo_ = nullptr;
  std::unique_ptr<kFormCtrlGrid> grid_;
  std::unique_ptr<CLinkBtn> link_;
  int displayMode_ = 2;
  int currentRow_ = -1;
  int suggestedRow_ = -1;
  bool notify_ = false;
  bool seeMore_ = false;
};
