// A context menu built at run time: items with command ids and texts, disabled items, separators
// and sub-menus. Tracking shows it at a screen point and waits; the chosen item's command goes
// to the owner window as kCommand (as a menu choice, high word 0).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fw/draw/Point.h"

namespace fw::ui {

class Window;

class PopupMenu {
 public:
  struct Item {
    unsigned commandId = 0;
    std::wstring text;
    bool enabled = true;
    bool separator = false;
    std::vector<Item> subItems;  // a sub-menu when not empty
  };

  void AppendItem(unsigned commandId, const std::wstring& text, bool enabled = true);
  void AppendSeparator();
  // A sub-menu of the items.
  void AppendSubMenu(const std::wstring& text, std::vector<Item> items);
  [[nodiscard]] const std::vector<Item>& Items() const { return items_; }

  // Shows the menu at the screen point until the user chooses or leaves it; a chosen enabled
  // item with a command id other than 0 is sent to the owner. Answers that id, 0 for none.
  unsigned Track(Window& owner, fw::Point screen) const;
  // The same without sending: the caller runs the command itself once the menu has ended.
  [[nodiscard]] unsigned Choose(fw::Point screen) const;

  // Tests and batch runs: replaces the menu loop. The hook gets the menu and the point and
  // answers the command id chosen (0 none); only enabled items are sent. Empty: the real menu.
  using TrackHook = std::function<unsigned(const PopupMenu& menu, fw::Point screen)>;
  static void SetTrackHook(TrackHook hook);

  // The item with the command id, searched through the sub-menus; null when there is none.
  [[nodiscard]] const Item* Find(unsigned commandId) const;

 private:
  std::vector<Item> items_;
};

}  // namespace fw::ui
