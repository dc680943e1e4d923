// The report list over a QTreeWidget without root decoration or header: the owner's row colours
// through an item delegate, the hot row from mouse tracking of the viewport.
#include "fw/ui/ListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "fw/ui/QtColour.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/VirtualKeys.h"

namespace fw::ui {

// Builds a report list on a QTreeWidget whose top-level items are the rows. ListView's methods
// work on the tree and on an Impl that the tree widget and the row delegate share: the widget
// records mouse state there, and the delegate reads it at each paint along with the owner's draw
// hook. User events come in through the widget's overrides and Qt's signals and go out through the
// handlers kept in Impl, where an unset one is skipped. The ListView owns Impl; the widget has a
// bare pointer to it, which the destructor clears.
class ListViewWidget;

struct ListView::Impl {
  ListViewWidget* tree = nullptr;
  unsigned controlId = 0;
  // Counts the columns the owner added. The tree keeps at least one, so 0 here goes with a single
  // empty tree column of width 0.
  int columns = 0;
  // The row under the mouse, -1 for none.
  int hotRow = -1;
  // True only while the tree handles a mouse press, so that a selection made by the press can be
  // told from one made by the program.
  bool clicking = false;
  bool oneClick = false;
  bool hotUnderline = false;
  bool gridLines = false;
  DrawHook drawHook;
  SelectionHandler onSelect;
  ActivateHandler onActivate;
  ClickHandler onClick;
  RowChangeHandler onRowChange;
  KeyHandler onKey;
};

// Adds what the tree's signals do not give: the release of a mouse button anywhere in the list,
// keys offered to the owner first, and the hot row.
class ListViewWidget final : public QTreeWidget {
 public:
  explicit ListViewWidget(QWidget* parent) : QTreeWidget(parent) {}
  // Set by ListView's constructor and cleared by its destructor; the overrides test it because Qt
  // can call them outside that span.
  ListView::Impl* impl = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The selection signal fires inside the base call, so the flag has to be set around it.
    if (impl != nullptr) impl->clicking = true;
    QTreeWidget::mousePressEvent(event);
    if (impl != nullptr) impl->clicking = false;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTreeWidget::mouseReleaseEvent(event);
    // The tree goes first, so selection and activation are reported before this click. A release
    // below the last row reports -1.
    if (impl != nullptr && impl->onClick) impl->onClick(indexAt(event->position().toPoint()).row());
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (impl != nullptr && impl->onKey) {
      // A key that maps to 0 or that the handler declines goes on to the tree's own navigation.
      const unsigned key = VirtualKeys::FromQtKey(event->key());
      if (key != 0 && impl->onKey(key)) {
        event->accept();
        return;
      }
    }
    QTreeWidget::keyPressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    SetHot(indexAt(event->position().toPoint()).row());
    QTreeWidget::mouseMoveEvent(event);
  }
  bool viewportEvent(QEvent* event) override {
    // Without this the last row would stay hot after the mouse has left, since no further move
    // arrives.
    if (event->type() == QEvent::Leave) SetHot(-1);
    return QTreeWidget::viewportEvent(event);
  }

 private:
  // The window is gone (its widget is being deleted) when impl is null.
  void SetHot(int row) {
    // Moves within one row stop here and cost no repaint.
    if (impl == nullptr || row == impl->hotRow) return;
    impl->hotRow = row;
    viewport()->update();
  }
};

namespace {

// Paints cell by cell and asks the draw hook anew for each, so a row of three columns calls the
// hook three times per paint.
class RowDelegate final : public QStyledItemDelegate {
 public:
  RowDelegate(const ListView& list, const ListView::Impl& impl, QObject* parent)
      : QStyledItemDelegate(parent), list_(list), impl_(impl) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const int row = index.row();
    if (impl_.hotUnderline && row == impl_.hotRow) opt.font.setUnderline(true);
    if (impl_.drawHook) {
      const ListView::RowColours colours = list_.ColoursOf(row);
      // With a hook the style must not paint its own highlight or focus frame over the row; how a
      // selected row looks is then up to the hook.
      opt.state &= ~QStyle::State_Selected;
      opt.state &= ~QStyle::State_HasFocus;
      // Filled before the style draws, so that the text lands on top.
      if (colours.background) painter->fillRect(opt.rect, FromColourRef(*colours.background));
      if (colours.text) {
        // Both roles get the colour, for active and inactive windows alike.
        opt.palette.setColor(QPalette::Text, FromColourRef(*colours.text));
        opt.palette.setColor(QPalette::HighlightedText, FromColourRef(*colours.text));
      }
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // Drawn last, along the bottom and right edges, so that a row background does not cover the
    // lines.
    if (impl_.gridLines) {
      const QRect& cell = option.rect;
      painter->save();
      painter->setPen(option.palette.color(QPalette::Midlight));
      painter->drawLine(cell.bottomLeft(), cell.bottomRight());
      painter->drawLine(cell.topRight(), cell.bottomRight());
      painter->restore();
    }
  }

 private:
  const ListView& list_;
  const ListView::Impl& impl_;
};

// The Window base takes its widget before impl_ exists, so the tree is made without one and linked
// to it in the constructor's body.
std::unique_ptr<QWidget> MakeTree(Window* parent) {
  return std::make_unique<ListViewWidget>(parent ? parent->Widget() : nullptr);
}

}  // namespace

ListView::ListView(Window* parent, unsigned controlId)
    : Window(MakeTree(parent), parent), impl_(std::make_unique<Impl>()) {
  // The cast holds because MakeTree made this very class.
  auto* tree = static_cast<ListViewWidget*>(Widget());
  impl_->tree = tree;
  impl_->controlId = controlId;
  tree->impl = impl_.get();
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setAllColumnsShowFocus(true);
  tree->setFrameShape(QFrame::NoFrame);
  // Until the first AddColumn the tree shows one column of width 0, which that call then takes
  // over.
  tree->setColumnCount(1);
  // A stretched last column would not keep the width the owner gave it.
  tree->header()->setStretchLastSection(false);
  tree->header()->setMinimumSectionSize(0);
  tree->setColumnWidth(0, 0);
  // Without tracking, Qt sends moves only while a button is held, and the hot row would not follow
  // the mouse.
  tree->viewport()->setMouseTracking(true);
  tree->setMouseTracking(true);
  // The selection keeps its colour without the focus.
  QPalette palette = tree->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  tree->setPalette(palette);
  tree->setItemDelegate(new RowDelegate(*this, *impl_, tree));

  // A selection lists an index for each column, so the test for column 0 gives one call per row.
  // Going from row 1 to row 4 calls onRowChange(1), onRowChange(4) and then onSelect(4).
  QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree,
                   [this](const QItemSelection& selected, const QItemSelection& deselected) {
                     if (impl_->onRowChange) {
                       for (const QModelIndex& index : deselected.indexes())
                         if (index.column() == 0) impl_->onRowChange(index.row());
                       for (const QModelIndex& index : selected.indexes())
                         if (index.column() == 0) impl_->onRowChange(index.row());
                     }
                     // Clearing the selection ends here: the rows were reported as changed, but
                     // onSelect hears nothing.
                     if (selected.indexes().isEmpty() || !impl_->onSelect) return;
                     const int row = selected.indexes().first().row();
                     // The second value is true during a mouse press or while the tree has the
                     // focus. SetSelection therefore passes false only when neither holds.
                     impl_->onSelect(row, impl_->clicking || impl_->tree->hasFocus());
                   });
  // A changed cell text, such as one set by SetText, reports its row.
  QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* item, int) {
    if (impl_->onRowChange) impl_->onRowChange(impl_->tree->indexOfTopLevelItem(item));
  });
  // This and the double click below read oneClick when the event comes, so switching the mode
  // needs no new connections.
  QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this](QTreeWidgetItem* item, int) {
    if (impl_->oneClick && impl_->onActivate)
      impl_->onActivate(impl_->tree->indexOfTopLevelItem(item));
  });
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item, int) {
    if (!impl_->oneClick && impl_->onActivate)
      impl_->onActivate(impl_->tree->indexOfTopLevelItem(item));
  });
}

ListView::~ListView() {
  // impl_ is freed before the Window base is destroyed, so an event reaching the widget in between
  // must find null.
  if (impl_->tree) impl_->tree->impl = nullptr;
  // The widget goes with the window; its signals must not reach the handlers any more.
  if (impl_->tree) QObject::disconnect(impl_->tree, nullptr, nullptr, nullptr);
  // The selection model is a sender of its own; disconnecting the tree does not cover it.
  if (impl_->tree && impl_->tree->selectionModel())
    QObject::disconnect(impl_->tree->selectionModel(), nullptr, nullptr, nullptr);
}

unsigned ListView::ControlId() const { return impl_->controlId; }

// ---- Columns ----

int ListView::AddColumn(int width) {
  // The first call gives 0 and reuses the placeholder column; the second gives 1 and widens the
  // tree to two columns.
  const int index = impl_->columns++;
  impl_->tree->setColumnCount(std::max(1, impl_->columns));
  impl_->tree->setColumnWidth(index, std::max(0, width));
  // QTreeWidget titles a new column with its number; emptying that makes ColumnTitle answer an
  // empty text.
  impl_->tree->headerItem()->setText(index, QString());
  return index;
}

int ListView::AddColumn(int width, const std::wstring& title) {
  const int index = AddColumn(width);
  QTreeWidgetItem* header = impl_->tree->headerItem();
  // The constructor hides the header, so the title is not displayed but kept for ColumnTitle.
  header->setText(index, QString::fromStdWString(title));
  return index;
}

std::wstring ListView::ColumnTitle(int column) const {
  // Checked against the owner's count, so the placeholder column is out of range.
  if (column < 0 || column >= impl_->columns) return {};
  return impl_->tree->headerItem()->text(column).toStdWString();
}

void ListView::DeleteAllColumns() {
  // Rows go with their columns, and the tree returns to its first state of one empty column of
  // width 0.
  DeleteAllRows();
  impl_->columns = 0;
  impl_->tree->setColumnCount(1);
  impl_->tree->setColumnWidth(0, 0);
  impl_->tree->headerItem()->setText(0, QString());
}

int ListView::ColumnCount() const { return impl_->columns; }

void ListView::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= impl_->columns) return;
  impl_->tree->setColumnWidth(column, std::max(0, width));
}

int ListView::ColumnWidth(int column) const {
  if (column < 0 || column >= impl_->columns) return 0;
  return impl_->tree->columnWidth(column);
}

// ---- Rows ----

int ListView::AddRow(const std::wstring& text) {
  // Making the item with the tree as parent appends it, so it already has its row when setText
  // reports a change. The text goes to column 0 even when no column was added yet.
  auto* item = new QTreeWidgetItem(impl_->tree);
  item->setText(0, QString::fromStdWString(text));
  return impl_->tree->topLevelItemCount() - 1;
}

void ListView::DeleteAllRows() {
  // clear() drops the selection too; blocking the model keeps onRowChange from being called for
  // rows about to vanish.
  const QSignalBlocker block(impl_->tree->selectionModel());
  impl_->tree->clear();
  impl_->hotRow = -1;
}

void ListView::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // Taking the item passes it to the caller, so it is deleted here. Rows below move up by one.
  // Signals are not blocked, so deleting the selected row can reach the selection handlers.
  delete impl_->tree->takeTopLevelItem(row);
  // Row numbers have shifted, so the hot row is forgotten until the next mouse move.
  impl_->hotRow = -1;
}

int ListView::RowCount() const { return impl_->tree->topLevelItemCount(); }

void ListView::SetText(int row, int column, const std::wstring& text) {
  if (column < 0 || column >= impl_->columns) return;
  // topLevelItem answers null for a row out of range, so the row needs no check of its own.
  if (QTreeWidgetItem* item = impl_->tree->topLevelItem(row))
    item->setText(column, QString::fromStdWString(text));
}

std::wstring ListView::Text(int row, int column) const {
  if (column < 0 || column >= impl_->columns) return {};
  const QTreeWidgetItem* item = impl_->tree->topLevelItem(row);
  return item ? item->text(column).toStdWString() : std::wstring();
}

int ListView::TextWidth(const std::wstring& text) const {
  return impl_->tree->fontMetrics().horizontalAdvance(QString::fromStdWString(text));
}

// ---- Selection, geometry ----

int ListView::Selection() const {
  const QList<QTreeWidgetItem*> selected = impl_->tree->selectedItems();
  return selected.isEmpty() ? -1 : impl_->tree->indexOfTopLevelItem(selected.first());
}

void ListView::SetSelection(int row) {
  QTreeWidgetItem* item = impl_->tree->topLevelItem(row);
  // A row out of range, such as -1, clears the selection.
  if (item == nullptr) {
    impl_->tree->clearSelection();
    return;
  }
  // The current item is where the arrow keys go on from and is separate from the selection.
  // Setting both also selects a row that was current but not selected.
  impl_->tree->setCurrentItem(item);
  item->setSelected(true);
}

fw::Rect ListView::RowRect(int row) const {
  QTreeWidgetItem* item = impl_->tree->topLevelItem(row);
  if (item == nullptr) return {};
  QRect rect = impl_->tree->visualItemRect(item);
  int width = 0;
  for (int c = 0; c < std::max(1, impl_->columns); ++c) width += impl_->tree->columnWidth(c);
  // The item's own rectangle need not span the row, so left and width are taken from the scroll
  // position and the columns. Columns of 100 and 50 scrolled by 30 run from -30 to 120. setLeft
  // keeps the right edge, so the width has to be set after it.
  rect.setLeft(-impl_->tree->horizontalScrollBar()->value());
  rect.setWidth(width);
  // From the viewport's coordinates to the widget's; RowAt goes the other way.
  rect.translate(impl_->tree->viewport()->mapTo(impl_->tree, QPoint(0, 0)));
  // Right and bottom lie one past the last pixel, unlike QRect's right() and bottom(), hence the
  // sums.
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void ListView::EnsureVisible(int row) {
  if (QTreeWidgetItem* item = impl_->tree->topLevelItem(row))
    impl_->tree->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

int ListView::RowAt(fw::Point client) const {
  const QPoint inViewport =
      impl_->tree->viewport()->mapFrom(impl_->tree, QPoint(client.x, client.y));
  // -1 when the point lies on no row.
  return impl_->tree->indexAt(inViewport).row();
}

void ListView::SetGridLines(bool on) {
  impl_->gridLines = on;
  impl_->tree->viewport()->update();
}

bool ListView::GridLines() const { return impl_->gridLines; }

int ListView::VerticalScrollBarWidth() { return ScrollBar::SystemScrollBarWidth(); }

std::uint32_t ListView::HighlightColour() {
  const QColor c = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // Red goes in the lowest byte: red 0x33, green 0x99 and blue 0xFF give 0x00FF9933.
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

// ---- Owner hooks ----

void ListView::SetDrawHook(DrawHook hook) {
  impl_->drawHook = std::move(hook);
  // Colours are asked for while painting, so a new hook shows only after a repaint. An empty hook
  // brings back the style's own selection.
  impl_->tree->viewport()->update();
}

ListView::RowColours ListView::ColoursOf(int row) const {
  RowColours colours;
  // Without a hook or with a row out of range the colours stay as constructed, and the hook is
  // never called with a bad row.
  if (impl_->drawHook && row >= 0 && row < RowCount()) impl_->drawHook(row, colours);
  return colours;
}

// Replaces the handler before it; an empty one ends the reports, as with the other handlers below.
void ListView::SetSelectionHandler(SelectionHandler handler) {
  impl_->onSelect = std::move(handler);
}

void ListView::SetActivateHandler(ActivateHandler handler) {
  impl_->onActivate = std::move(handler);
}

void ListView::SetClickHandler(ClickHandler handler) { impl_->onClick = std::move(handler); }

void ListView::SetRowChangeHandler(RowChangeHandler handler) {
  impl_->onRowChange = std::move(handler);
}

void ListView::SetKeyHandler(KeyHandler handler) { impl_->onKey = std::move(handler); }

void ListView::SetOneClickActivate(bool on) { impl_->oneClick = on; }
bool ListView::OneClickActivate() const { return impl_->oneClick; }

void ListView::SetHotUnderline(bool on) {
  impl_->hotUnderline = on;
  // Repaints at once, because a row may already be hot.
  impl_->tree->viewport()->update();
}

bool ListView::HotUnderline() const { return impl_->hotUnderline; }
// Followed whether or not the underline is on.
int ListView::HotRow() const { return impl_->hotRow; }

}  // namespace fw::ui
