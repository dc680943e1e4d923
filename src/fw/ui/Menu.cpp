// Menus built from their XML resource over QMenuBar and QMenu.
#include "fw/ui/Menu.h"

#include <QAction>
#include <QByteArray>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QXmlStreamReader>
#include <map>

#include "fw/core/Diagnostics.h"
#include "fw/core/Text.h"
#include "fw/ui/Resources.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

// Turns menu XML into a QMenuBar whose actions carry their command ids as data, and keeps those
// actions in step with the commands' states. FromXml builds the bar through Builder and then
// connects it: opening a popup of the bar runs Update, and triggering an item sends kCommand to
// the attached window. Until AttachTo has set that window, both do nothing. TrackPopup lends a
// popup to another owner by setting tracking, which Update prefers to the window and which
// silences the triggered handler.
constexpr int kMaxDepth = 8;
constexpr int kMaxItems = 4000;
constexpr qint64 kMaxBytes = 1024 * 1024;

// Returns a reference to the one stored hook, so SetPopupHook can assign through it; an empty
// function means the real menu is run.
std::function<unsigned(QMenu&, fw::Point)>& PopupHook() {
  static std::function<unsigned(QMenu&, fw::Point)> hook;
  return hook;
}

struct Builder {
  QXmlStreamReader reader;
  int items = 0;
  QString error;

  // Keeps the first error, the one nearest the cause, and returns false so that a caller can fail
  // and leave in one statement.
  bool Fail(const QString& text) {
    if (error.isEmpty()) error = text;
    return false;
  }

  // Accepts 1 to 65535. A missing, non-numeric or larger value such as 65536 gives 0, which
  // ReadItems rejects; TrackPopup uses 0 for no choice, so no item may carry it.
  unsigned Id() {
    bool ok = false;
    const unsigned id = reader.attributes().value(QLatin1String("id")).toUInt(&ok);
    return ok && id > 0 && id <= 0xFFFF ? id : 0;
  }

  // Reads the children of the current <menu> or <popup> element into the menu.
  bool ReadItems(QWidget* menu, int depth) {
    // The bar's children are read at depth 0 and each popup adds one, so popups may nest 8 deep
    // and the ninth fails. This bounds the recursion.
    if (depth > kMaxDepth) return Fail(QStringLiteral("menus nested too deeply"));
    while (reader.readNextStartElement()) {
      // The count runs over the whole menu, with popups and separators included: element 4000
      // passes, the next fails.
      if (++items > kMaxItems) return Fail(QStringLiteral("too many items"));
      const auto name = reader.name();
      const QString text = reader.attributes().value(QLatin1String("text")).toString();
      if (name == u"popup") {
        auto* popup = new QMenu(text, menu);
        if (auto* bar = qobject_cast<QMenuBar*>(menu))
          bar->addMenu(popup);
        else
          static_cast<QMenu*>(menu)->addMenu(popup);
        if (!ReadItems(popup, depth + 1)) return false;
      } else if (name == u"item") {
        const unsigned id = Id();
        if (id == 0) return Fail(QStringLiteral("item without a valid id"));
        auto* action = new QAction(text, menu);
        action->setData(id);
        // Must be checkable for a check mark to show. Qt toggles the mark when the item is chosen;
        // the next Update sets it back to the command's state.
        action->setCheckable(true);
        action->setChecked(reader.attributes().value(QLatin1String("checked")) == u"1");
        action->setEnabled(reader.attributes().value(QLatin1String("grayed")) != u"1");
        menu->addAction(action);
        // Moves on to the item's end tag. Without it the next readNextStartElement would stop at
        // that tag and end the loop as if the parent were finished.
        reader.skipCurrentElement();
      } else if (name == u"separator") {
        // A separator directly in the bar is accepted but adds nothing.
        if (auto* popup = qobject_cast<QMenu*>(menu)) popup->addSeparator();
        reader.skipCurrentElement();
      } else {
        return Fail(QStringLiteral("unknown element ") + name.toString());
      }
    }
    // The loop ends both at the parent's end tag and at a parse error; only hasError tells them
    // apart.
    return !reader.hasError() || Fail(reader.errorString());
  }
};

// Gathers the command items of all nested levels, depth first. Actions that open a submenu are
// replaced by their contents, and separators and actions without an id are left out.
void CollectActions(QWidget* menu, std::vector<QAction*>& actions) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu())
      CollectActions(sub, actions);
    else if (!action->isSeparator() && action->data().isValid())
      actions.push_back(action);
  }
}

}  // namespace

struct Menu::Impl {
  // Becomes null when the widget that took the bar over deletes it, so the methods test it before
  // use.
  QPointer<QMenuBar> bar;
  Window* window = nullptr;
  // The owner of the context menu being shown: its states and commands go there.
  Window* tracking = nullptr;
  // Items enabled or disabled by SetItemEnabled, whatever the update handlers answer.
  std::map<unsigned, bool> fixedEnabled;

  std::vector<QAction*> Actions() const {
    std::vector<QAction*> actions;
    if (bar) CollectActions(bar, actions);
    return actions;
  }
  void Update(QWidget* menu) const {
    Window* window = tracking != nullptr ? tracking : this->window;
    if (window == nullptr) return;
    std::vector<QAction*> actions;
    CollectActions(menu, actions);
    // Walks a separate list, so deleting an action here does not disturb the loop.
    for (QAction* action : actions) {
      const CommandState state =
          window->QueryCommandState(action->data().toUInt(), CommandState::Element::kMenuItem);
      // The item is deleted, not hidden: later updates and ItemState no longer find it.
      if (state.remove) {
        for (QObject* holder : action->associatedObjects()) {
          if (auto* widget = qobject_cast<QWidget*>(holder)) widget->removeAction(action);
        }
        delete action;
        continue;
      }
      const auto fixed = fixedEnabled.find(action->data().toUInt());
      action->setEnabled(fixed != fixedEnabled.end() ? fixed->second : state.enabled);
      action->setChecked(state.checked);
    }
  }
};

Menu::Menu() : impl_(std::make_unique<Impl>()) {}

Menu::~Menu() {
  // A bar that its window took over is deleted here unless the window's widget took it along.
  delete impl_->bar.data();
}

std::unique_ptr<Menu> Menu::FromXml(const std::vector<std::uint8_t>& bytes, std::string* error) {
  if (static_cast<qint64>(bytes.size()) > kMaxBytes) {
    if (error) *error = "menu resource too large";
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique.
  std::unique_ptr<Menu> menu(new Menu());
  menu->impl_->bar = new QMenuBar();
  Builder builder;
  builder.reader.addData(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())));
  const bool ok = builder.reader.readNextStartElement() && builder.reader.name() == u"menu"
                      ? builder.ReadItems(menu->impl_->bar, 0)
                      : builder.Fail(QStringLiteral("root element is not <menu>"));
  if (!ok) {
    if (error) *error = builder.error.toStdString();
    return nullptr;
  }
  // Only the bar's own popups are connected. Update descends into submenus, so opening a top popup
  // refreshes everything below it. The raw impl pointer stays valid because ~Menu deletes the bar
  // with its popups before impl_ goes.
  for (QAction* popup : menu->impl_->bar->actions()) {
    if (QMenu* sub = popup->menu())
      QObject::connect(sub, &QMenu::aboutToShow,
                       [impl = menu->impl_.get(), sub] { impl->Update(sub); });
  }
  for (QAction* action : menu->impl_->Actions()) {
    QObject::connect(action, &QAction::triggered, [impl = menu->impl_.get(), action] {
      // While a context menu is shown, TrackPopup itself sends the chosen command to the owner;
      // sending here too would run it twice.
      if (impl->window != nullptr && impl->tracking == nullptr)
        impl->window->SendMessage(msg::kCommand, msg::MakeWParam(action->data().toUInt(), 0), 0);
    });
  }
  return menu;
}

std::unique_ptr<Menu> Menu::Load(unsigned resourceId) {
  const auto bytes = Resources::Find(L"menus", resourceId);
  if (!bytes) {
    Diagnostics::Write(Diagnostics::kError, "Menu::Load", __FILE__, __LINE__,
                       L"No menu " + std::to_wstring(resourceId));
    return nullptr;
  }
  std::string error;
  auto menu = FromXml(*bytes, &error);
  if (!menu) {
    Diagnostics::Write(Diagnostics::kError, "Menu::Load", __FILE__, __LINE__,
                       L"Menu " + std::to_wstring(resourceId) + L": " + Utf8ToWide(error));
  }
  return menu;
}

void Menu::AttachTo(Window& window) {
  impl_->window = &window;
  QWidget* widget = window.Widget();
  // A main window has its own place for the bar, another widget needs a layout to hold it. With
  // neither, the items are routed to the window but the bar is not placed in it.
  if (auto* frame = qobject_cast<QMainWindow*>(widget)) {
    frame->setMenuBar(impl_->bar);  // the frame now owns the bar as its child
  } else if (widget != nullptr && widget->layout() != nullptr) {
    widget->layout()->setMenuBar(impl_->bar);
  }
}

QMenuBar* Menu::Bar() const { return impl_->bar; }

int Menu::PopupCount() const {
  int count = 0;
  if (!impl_->bar) return 0;
  for (QAction* action : impl_->bar->actions()) count += action->menu() ? 1 : 0;
  return count;
}

QMenu* Menu::Popup(int index) const {
  if (!impl_->bar) return nullptr;
  for (QAction* action : impl_->bar->actions()) {
    if (!action->menu()) continue;
    // Counts only actions that open a menu: in a bar of item, popup A, popup B, index 1 gives B. A
    // negative index never reaches 0 and gives null.
    if (index-- == 0) return action->menu();
  }
  return nullptr;
}

unsigned Menu::TrackPopup(int index, Window& owner, fw::Point screen,
                          const std::vector<ExtraItem>& extra) {
  QMenu* popup = Popup(index);
  if (popup == nullptr) return 0;
  // Guarded pointers, because Update deletes an extra item whose command asks for removal;
  // deleting the null pointer afterwards is harmless.
  std::vector<QPointer<QAction>> added;
  for (const ExtraItem& item : extra) {
    if (item.separatorBefore) added.emplace_back(popup->addSeparator());
    // An extra with id 0 adds at most its separator.
    if (item.commandId == 0) continue;
    QAction* action = popup->addAction(QString::fromStdWString(item.text));
    action->setData(item.commandId);
    action->setCheckable(true);
    added.emplace_back(action);
  }
  // Saved and restored rather than cleared, since exec runs a nested event loop in which another
  // popup may be tracked.
  Window* const outer = impl_->tracking;
  impl_->tracking = &owner;
  // Needed although aboutToShow also updates: a hook may never show the popup.
  impl_->Update(popup);
  unsigned chosen = 0;
  if (const auto hook = PopupHook()) {
    chosen = hook(*popup, screen);
  } else if (QAction* action = popup->exec(QPoint(screen.x, screen.y))) {
    chosen = action->data().toUInt();
  }
  // Tracking is restored and the extras are deleted before the command goes out, so a handler that
  // opens this menu again does not meet them.
  impl_->tracking = outer;
  for (const QPointer<QAction>& action : added) delete action.data();
  if (chosen != 0) owner.SendMessage(msg::kCommand, msg::MakeWParam(chosen, 0), 0);
  return chosen;
}

void Menu::SetPopupHook(std::function<unsigned(QMenu&, fw::Point)> hook) {
  PopupHook() = std::move(hook);
}

void Menu::UpdateItems() {
  if (impl_->bar) impl_->Update(impl_->bar);
}

void Menu::SetItemEnabled(unsigned id, bool enabled) {
  // Recorded before the search, so the setting also holds for an id that is added later as an
  // extra item.
  impl_->fixedEnabled[id] = enabled;
  for (QAction* action : impl_->Actions()) {
    if (action->data().toUInt() == id) action->setEnabled(enabled);
  }
}

// Reads the first action with the id as it stands, without asking the update handlers, so the
// answer is as fresh as the last update.
std::optional<CommandState> Menu::ItemState(unsigned id) const {
  for (QAction* action : impl_->Actions()) {
    if (action->data().toUInt() == id) {
      CommandState state;
      state.enabled = action->isEnabled();
      state.checked = action->isChecked();
      state.element = CommandState::Element::kMenuItem;
      return state;
    }
  }
  return std::nullopt;
}

}  // namespace fw::ui
