// A menu from the locale resource library: a bar of popups whose items carry command ids.
// Choosing an item runs its command on the window the menu belongs to; the items' enabled and
// checked states come from the commands' update handlers each time a popup opens.
// Stored as XML: <menu><popup text="&amp;File"><item id="57601" text="&amp;Open...&#9;Ctrl+O"/>
// <separator/><popup text="...">...</popup></popup></menu>. A popup of the bar also serves as a
// context menu (TrackPopup).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/draw/Point.h"
#include "fw/ui/CommandState.h"

class QMenu;
class QMenuBar;

namespace fw::ui {

class Window;

class Menu {
 public:
  // The menu of the resource library; null (and logged) when it is missing or malformed.
  [[nodiscard]] static std::unique_ptr<Menu> Load(unsigned resourceId);
  // The menu of the XML bytes; null, with the reason in error, when they are malformed.
  [[nodiscard]] static std::unique_ptr<Menu> FromXml(const std::vector<std::uint8_t>& bytes,
                                                     std::string* error = nullptr);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // Routes the items to the window and shows the bar in it (Window::SetMenu calls this).
  void AttachTo(Window& window);
  [[nodiscard]] QMenuBar* Bar() const;
  [[nodiscard]] int PopupCount() const;
  [[nodiscard]] QMenu* Popup(int index) const;
  // Asks the update handlers of every item now.
  void UpdateItems();
  // The current state of the item with the command id; no value when the menu has none.
  [[nodiscard]] std::optional<CommandState> ItemState(unsigned id) const;
  // Enables or disables the item with the command id for good: the update handlers' answer no
  // longer changes it.
  void SetItemEnabled(unsigned id, bool enabled);

  // An item added to a context menu for one showing.
  struct ExtraItem {
    bool separatorBefore = false;
    unsigned commandId = 0;
    std::wstring text;
  };
  // Shows the popup of the index at the screen point as a context menu (synchronous): extra
  // items are appended to it for this showing, the items' states come from the owner's update
  // handlers, and the chosen item's command goes to the owner window (SendMessage kCommand).
  // Answers the chosen command id, 0 when none.
  unsigned TrackPopup(int index, Window& owner, fw::Point screen,
                      const std::vector<ExtraItem>& extra = {});
  // Tests: replaces the menu loop; the hook gets the QMenu about to be shown and the point and
  // answers the command id to choose (0 none). An empty function: the real menu.
  static void SetPopupHook(std::function<unsigned(QMenu&, fw::Point)> hook);

 private:
  Menu();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
