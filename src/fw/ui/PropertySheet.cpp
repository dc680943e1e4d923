// The sheet: a tab widget above the button row, each tab holding a page dialog made on demand.
#include "fw/ui/PropertySheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

#include "fw/ui/WindowMessages.h"

namespace fw::ui {
namespace {

constexpr int kMargin = 7;         // dialog units around the tabs and the buttons
constexpr int kButtonWidth = 50;   // dialog units
constexpr int kButtonHeight = 14;  // dialog units
constexpr int kButtonGap = 6;      // dialog units between buttons
constexpr int kDefaultPageWidth = 212;
constexpr int kDefaultPageHeight = 140;

DialogTemplate::Control Button(unsigned id, const wchar_t* text, std::vector<std::wstring> styles) {
  DialogTemplate::Control control;
  control.className = L"button";
  control.id = id;
  control.width = kButtonWidth;
  control.height = kButtonHeight;
  control.text = text;
  control.styles = std::move(styles);
  return control;
}

DialogTemplate SheetTemplate(std::wstring caption) {
  DialogTemplate tmpl;
  tmpl.caption = std::move(caption);
  tmpl.width = kDefaultPageWidth + 2 * kMargin;
  tmpl.height = kDefaultPageHeight + 3 * kMargin + kButtonHeight;
  tmpl.controls.push_back(Button(Dialog::kIdOk, L"OK", {L"default", L"tabstop"}));
  tmpl.controls.push_back(Button(Dialog::kIdCancel, L"Cancel", {L"tabstop"}));
  tmpl.controls.push_back(Button(PropertySheet::kIdApply, L"&Apply", {L"tabstop", L"hidden"}));
  tmpl.controls.push_back(Button(PropertySheet::kIdHelp, L"Help", {L"tabstop", L"hidden"}));
  return tmpl;
}

// Escape and Enter pressed in a page act on the sheet, not on the page's own dialog.
class PageKeys final : public QObject {
 public:
  explicit PageKeys(Dialog& sheet) : sheet_(sheet) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      Command(Dialog::kIdCancel);
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
      if (focused != nullptr && focused->isEnabled()) {
        focused->click();
      } else if (QWidget* ok = sheet_.Item(Dialog::kIdOk);
                 ok != nullptr && ok->isEnabled() && !ok->isHidden()) {
        Command(Dialog::kIdOk);
      }
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Command(unsigned id) {
    sheet_.SendMessage(msg::kCommand, msg::MakeWParam(id, msg::kButtonClicked), 0);
  }
  Dialog& sheet_;
};

}  // namespace

struct PropertySheet::Impl {
  struct Page {
    Dialog* dialog = nullptr;
    PageHooks hooks;
    bool made = false;
  };
  std::vector<Page> pages;
  int active = 0;
  QPointer<QTabWidget> tabs;
  std::unique_ptr<PageKeys> keys;
  bool switching = false;  // the tab index is being set by the sheet itself

  // Moves the page's dialog out of the sheet and destroys its controls.
  static void Detach(Page& page) {
    if (!page.made) return;
    page.made = false;
    page.dialog->DestroyWindow();
    page.dialog->Widget()->setParent(nullptr);
  }

  void DetachAll() {
    for (Page& page : pages) Detach(page);
    delete tabs.data();
  }

  void SetTab(int index) {
    switching = true;
    tabs->setCurrentIndex(index);
    switching = false;
  }
};

PropertySheet::PropertySheet(std::wstring caption, Window* parent)
    : Dialog(SheetTemplate(std::move(caption)), parent), impl_(std::make_unique<Impl>()) {
  impl_->keys = std::make_unique<PageKeys>(*this);
}

PropertySheet::~PropertySheet() { impl_->DetachAll(); }

void PropertySheet::AddPage(Dialog& page, PageHooks hooks) {
  impl_->pages.push_back({&page, std::move(hooks), false});
  if (impl_->tabs) {
    impl_->tabs->addTab(new QWidget(), QString::fromStdWString(PageTitle(GetPageCount() - 1)));
  }
}

bool PropertySheet::RemovePage(Dialog& page) {
  auto& pages = impl_->pages;
  int index = 0;
  while (index < GetPageCount() && pages[index].dialog != &page) ++index;
  if (index == GetPageCount()) return false;
  Impl::Detach(pages[index]);
  pages.erase(pages.begin() + index);
  const bool wasActive = index == impl_->active;
  if (index < impl_->active || impl_->active >= GetPageCount()) --impl_->active;
  if (impl_->active < 0 && !pages.empty()) impl_->active = 0;
  if (impl_->tabs) {
    impl_->switching = true;
    QWidget* holder = impl_->tabs->widget(index);
    impl_->tabs->removeTab(index);
    delete holder;
    impl_->switching = false;
    if (wasActive && !pages.empty()) {
      impl_->SetTab(impl_->active);
      SetActivePage(impl_->active);
    }
  }
  return true;
}

int PropertySheet::GetPageCount() const { return static_cast<int>(impl_->pages.size()); }

Dialog* PropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return impl_->pages[index].dialog;
}

int PropertySheet::GetActiveIndex() const { return impl_->pages.empty() ? -1 : impl_->active; }

std::wstring PropertySheet::PageTitle(int index) const {
  const Dialog* page = GetPage(index);
  const DialogTemplate* tmpl = page != nullptr ? page->Template() : nullptr;
  return tmpl != nullptr ? tmpl->caption : std::wstring();
}

bool PropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return false;
  if (!impl_->tabs) {
    impl_->active = index;
    return true;
  }
  const int previous = impl_->active;
  Impl::Page* leaving =
      previous != index && previous < GetPageCount() && impl_->pages[previous].made
          ? &impl_->pages[previous]
          : nullptr;
  if (leaving != nullptr && leaving->hooks.onKillActive && !leaving->hooks.onKillActive()) {
    impl_->SetTab(previous);
    return false;
  }
  Impl::Page& page = impl_->pages[index];
  if (!page.made) {
    QWidget* holder = impl_->tabs->widget(index);
    QWidget* widget = page.dialog->Widget();
    widget->setParent(holder, Qt::Widget);
    if (!page.dialog->Create(holder)) {
      widget->setParent(nullptr);
      impl_->SetTab(previous);
      return false;
    }
    widget->move(0, 0);
    widget->show();
    widget->installEventFilter(impl_->keys.get());
    page.made = true;
  }
  impl_->SetTab(index);
  impl_->active = index;
  if (page.hooks.onSetActive && !page.hooks.onSetActive() && leaving != nullptr) {
    impl_->SetTab(previous);
    impl_->active = previous;
    return false;
  }
  return true;
}

int PropertySheet::DoModal() {
  const int result = Dialog::DoModal();
  impl_->DetachAll();
  return result;
}

bool PropertySheet::OnInitDialog() {
  QWidget* sheet = Widget();
  int width = 0;
  int height = 0;
  for (const Impl::Page& page : impl_->pages) {
    if (const DialogTemplate* tmpl = page.dialog->Template()) {
      width = std::max(width, tmpl->width);
      height = std::max(height, tmpl->height);
    }
  }
  if (width == 0 || height == 0) {
    width = kDefaultPageWidth;
    height = kDefaultPageHeight;
  }
  const Rect page = MapDialogRect(0, 0, width, height);
  const Rect margin = MapDialogRect(kMargin, kMargin, kButtonWidth, kButtonHeight);
  const int gap = MapDialogRect(kButtonGap, 0, 0, 0).x;

  auto* tabs = new QTabWidget(sheet);
  tabs->setObjectName(QStringLiteral("12320"));
  impl_->tabs = tabs;
  impl_->switching = true;
  for (int index = 0; index < GetPageCount(); ++index)
    tabs->addTab(new QWidget(), QString::fromStdWString(PageTitle(index)));
  impl_->switching = false;
  const int frame = 4;
  const int tabsHeight = page.height + tabs->tabBar()->sizeHint().height() + frame;
  tabs->setGeometry(margin.x, margin.y, page.width + frame, tabsHeight);
  tabs->show();

  const int sheetWidth = page.width + frame + 2 * margin.x;
  const int buttonTop = margin.y + tabsHeight + margin.y;
  sheet->setFixedSize(sheetWidth, buttonTop + margin.height + margin.y);
  // The buttons sit at the right in this order; hidden ones keep their places.
  int right = sheetWidth - margin.x;
  for (const unsigned id :
       {kIdHelp, kIdApply, static_cast<unsigned>(kIdCancel), static_cast<unsigned>(kIdOk)}) {
    if (QWidget* button = Item(id)) {
      if (!button->isHidden()) {
        button->setGeometry(right - margin.width, buttonTop, margin.width, margin.height);
        right -= margin.width + gap;
      }
    }
  }

  QObject::connect(tabs, &QTabWidget::currentChanged, [this](int index) {
    if (!impl_->switching && index >= 0) SetActivePage(index);
  });
  if (!impl_->pages.empty()) {
    const int start = std::min(impl_->active, GetPageCount() - 1);
    impl_->active = start;
    impl_->SetTab(start);
    if (!SetActivePage(start)) impl_->active = start;
  }
  return Dialog::OnInitDialog();
}

void PropertySheet::OnOK() {
  if (impl_->active < GetPageCount()) {
    Impl::Page& active = impl_->pages[impl_->active];
    if (active.made && active.hooks.onKillActive && !active.hooks.onKillActive()) return;
  }
  for (Impl::Page& page : impl_->pages) {
    if (page.made && page.hooks.onOK) page.hooks.onOK();
  }
  EndDialog(kIdOk);
}

}  // namespace fw::ui
