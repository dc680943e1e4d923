// A scroll bar control over QScrollBar, set and read as the classic control is (range, page,
// position, the position of a thumb being dragged), that reports the user's actions to its
// notify target as msg::kHScroll / msg::kVScroll with a kSb... code. Its position changes only
// when set: an action is reported, and the target moves the bar.
#pragma once

#include <optional>

#include "fw/ui/Window.h"

namespace fw::ui {

struct ScrollInfo {
  static constexpr unsigned kRange = 0x1, kPage = 0x2, kPos = 0x4, kDisableNoScroll = 0x8,
                            kTrackPos = 0x10, kAll = 0x17;
  // The fields set or read.
  unsigned mask = 0;
  int min = 0;
  int max = 0;
  unsigned page = 0;
  int pos = 0;
  int trackPos = 0;
};

class ScrollBar : public Window {
 public:
  ScrollBar(Window* parent, bool vertical, unsigned controlId);

  [[nodiscard]] bool Vertical() const;
  [[nodiscard]] unsigned ControlId() const;
  // Sets the fields the mask names. Positions run from min to max - page + 1 (max without a
  // page); the page is at most max - min + 1 and the position is kept in its range. A bar with
  // nothing to scroll after a change of range or page is disabled with kDisableNoScroll, else
  // hidden, and shown or enabled again once it has something to scroll.
  void SetScrollInfo(const ScrollInfo& info, bool redraw = true);
  // All fields (mask kAll); trackPos is the thumb position while the user drags it, else pos.
  [[nodiscard]] ScrollInfo GetScrollInfo() const;
  // The window the bar's notifications go to (null: the parent, the default).
  void SetNotifyTarget(Window* target);

  // The width of a vertical bar and the height of a horizontal one in the style's pixels.
  [[nodiscard]] static int SystemScrollBarWidth();
  [[nodiscard]] static int SystemScrollBarHeight();

 private:
  class Events;
  void Notify(unsigned code, int pos);

  bool vertical_;
  unsigned controlId_;
  Window* notifyTarget_ = nullptr;
  int min_ = 0;
  int max_ = 0;
  unsigned page_ = 0;
  int pos_ = 0;
  bool hiddenByInfo_ = false;
  bool disabledByInfo_ = false;
  // An arrow or page action since the mouse went down; the thumb's position at its release.
  bool actionPressed_ = false;
  std::optional<int> tracking_;
};

}  // namespace fw::ui
