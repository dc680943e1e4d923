// The run-time context menu over QMenu.
#include "fw/ui/PopupMenu.h"

#include <QAction>
#include <QMenu>

#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {

namespace {

PopupMenu::TrackHook& Hook() {
  static PopupMenu::TrackHook hook;
  return hook;
}

void Fill(QMenu& menu, const std::vector<PopupMenu::Item>& items) {
  for (const PopupMenu::Item& item : items) {
    if (item.separator) {
      menu.addSeparator();
    } else if (!item.subItems.empty()) {
      QMenu* sub = menu.addMenu(QString::fromStdWString(item.text));
      sub->setEnabled(item.enabled);
      Fill(*sub, item.subItems);
    } else {
      QAction* action = menu.addAction(QString::fromStdWString(item.text));
      action->setData(item.commandId);
      action->setEnabled(item.enabled);
    }
  }
}

const PopupMenu::Item* FindIn(const std::vector<PopupMenu::Item>& items, unsigned id) {
  for (const PopupMenu::Item& item : items) {
    if (item.separator) continue;
    if (!item.subItems.empty()) {
      if (const PopupMenu::Item* found = FindIn(item.subItems, id)) return found;
    } else if (item.commandId == id) {
      return &item;
    }
  }
  return nullptr;
}

}  // namespace

void PopupMenu::AppendItem(unsigned commandId, const std::wstring& text, bool enabled) {
  items_.push_back(Item{commandId, text, enabled, false, {}});
}

void PopupMenu::AppendSeparator() { items_.push_back(Item{0, {}, true, true, {}}); }

void PopupMenu::AppendSubMenu(const std::wstring& text, std::vector<Item> items) {
  items_.push_back(Item{0, text, true, false, std::move(items)});
}

const PopupMenu::Item* PopupMenu::Find(unsigned commandId) const {
  return commandId == 0 ? nullptr : FindIn(items_, commandId);
}

unsigned PopupMenu::Choose(fw::Point screen) const {
  unsigned chosen = 0;
  if (Hook()) {
    chosen = Hook()(*this, screen);
  } else {
    // No parent: the menu is ours alone, whatever happens to the owner while it is open.
    QMenu menu;
    Fill(menu, items_);
    if (const QAction* action = menu.exec(QPoint(screen.x, screen.y)))
      chosen = action->data().toUInt();
  }
  const Item* item = Find(chosen);
  return item != nullptr && item->enabled ? chosen : 0;
}

unsigned PopupMenu::Track(Window& owner, fw::Point screen) const {
  const unsigned chosen = Choose(screen);
  if (chosen != 0) owner.SendMessage(msg::kCommand, msg::MakeWParam(chosen, 0), 0);
  return chosen;
}

void PopupMenu::SetTrackHook(TrackHook hook) { Hook() = std::move(hook); }

}  // namespace fw::ui
