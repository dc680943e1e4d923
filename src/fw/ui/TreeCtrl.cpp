// The tree control over QTreeWidget; the highlight is drawn by the item delegate.
#include "fw/ui/TreeCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "fw/core/Text.h"
#include "fw/ui/QtColour.h"

namespace fw::ui {

// State shared by the control and its delegate, which reads the highlight from here at each paint.
// The QPointer turns null if Qt destroys the tree first, which is why the methods test it before
// use.
struct TreeCtrl::Impl {
  QPointer<QTreeWidget> tree;
  unsigned controlId = 0;
  Item highlighted = 0;
  // Both colours are 0, black, until SetHighlightColours is called.
  std::uint32_t fill = 0;
  std::uint32_t text = 0;
};

namespace {

// A handle is the item's address as a number, and 0 stands for a null pointer both ways. Check a
// caller's handle with Holds before using the pointer, since the item may be gone.
QTreeWidgetItem* ItemOf(TreeCtrl::Item item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
TreeCtrl::Item HandleOf(QTreeWidgetItem* item) { return reinterpret_cast<TreeCtrl::Item>(item); }

// Whether the item is one of the tree's (a stale handle is not).
bool Holds(const QTreeWidget& tree, TreeCtrl::Item item) {
  // Walks the tree and compares addresses, so the handle itself is never dereferenced. The cost
  // grows with the number of items.
  if (item == 0) return false;
  std::vector<QTreeWidgetItem*> open;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) open.push_back(tree.topLevelItem(i));
  while (!open.empty()) {
    QTreeWidgetItem* next = open.back();
    open.pop_back();
    if (HandleOf(next) == item) return true;
    for (int i = 0; i < next->childCount(); ++i) open.push_back(next->child(i));
  }
  return false;
}

QRect TextRectOf(const QTreeWidget& tree, QTreeWidgetItem* item) {
  const QModelIndex index = tree.indexFromItem(item);
  if (!index.isValid()) return {};
  // Asks the style where it would put the text in this row, in viewport coordinates. The style
  // reserves room for text only when HasDisplay is set.
  QStyleOptionViewItem option;
  option.initFrom(&tree);
  option.rect = tree.visualRect(index);
  option.text = item->text(0);
  option.features |= QStyleOptionViewItem::HasDisplay;
  return tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree);
}

class HighlightDelegate final : public QStyledItemDelegate {
 public:
  HighlightDelegate(const TreeCtrl::Impl& impl, QObject* parent)
      : QStyledItemDelegate(parent), impl_(impl) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QTreeWidget* tree = impl_.tree;
    QTreeWidgetItem* item = tree != nullptr ? tree->itemFromIndex(index) : nullptr;
    // The overlay below is drawn only while the highlighted item's own row is being painted; other
    // rows get the default drawing and nothing more.
    if (item == nullptr || HandleOf(item) != impl_.highlighted) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem opt(option);
    // The option is const, so the colour goes into a copy. The Text role colours unselected rows;
    // a selected row is drawn with HighlightedText.
    opt.palette.setColor(QPalette::Text, FromColourRef(impl_.text));
    QStyledItemDelegate::paint(painter, opt, index);
    // Over it, the selected item's text in its own colours.
    QTreeWidgetItem* selected = tree->currentItem();
    if (selected == nullptr) return;
    // A text rectangle of 60 by 18 becomes 58 by 16. A selected item that is not shown gives an
    // empty box and no overlay.
    const QRect box = TextRectOf(*tree, selected).adjusted(1, 1, -1, -1);
    if (box.isEmpty()) return;
    // The view uses the same painter for the rows that follow, so pen and font must be put back.
    painter->save();
    painter->fillRect(box, FromColourRef(impl_.fill));
    painter->setPen(FromColourRef(impl_.text));
    painter->setFont(opt.font);
    const QString text =
        QFontMetrics(opt.font).elidedText(selected->text(0), Qt::ElideRight, box.width());
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
  }

 private:
  const TreeCtrl::Impl& impl_;
};

// Hands mouse presses on the viewport to the control's onPress first.
class PressFilter final : public QObject {
 public:
  PressFilter(TreeCtrl& owner, QTreeWidget& tree) : QObject(&tree), owner_(owner), tree_(tree) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !owner_.onPress) {
      return QObject::eventFilter(watched, event);
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton && press->button() != Qt::RightButton) return false;
    // The filter sits on the viewport, so the press position is already in the coordinates itemAt
    // expects. Empty space gives a null item and thus handle 0.
    QTreeWidgetItem* item = tree_.itemAt(press->position().toPoint());
    // True stops the event before the tree sees it, so the press changes no selection. The second
    // press of a double click arrives as a different event type and is not offered to onPress.
    return owner_.onPress(HandleOf(item), press->button() == Qt::RightButton);
  }

 private:
  TreeCtrl& owner_;
  QTreeWidget& tree_;
};

// The widget has to exist before the Window base is constructed, so it is made here; the
// constructor's cast to QTreeWidget relies on that type.
std::unique_ptr<QWidget> MakeTree(Window* parent) {
  return std::make_unique<QTreeWidget>(parent ? parent->Widget() : nullptr);
}

}  // namespace

TreeCtrl::TreeCtrl(Window* parent, unsigned controlId)
    : Window(MakeTree(parent), parent), impl_(std::make_unique<Impl>()) {
  auto* tree = static_cast<QTreeWidget*>(Widget());
  impl_->tree = tree;
  impl_->controlId = controlId;
  tree->setHeaderHidden(true);
  tree->setColumnCount(1);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  // Neither setItemDelegate nor installEventFilter takes ownership, so the delegate and the filter
  // have the tree as parent and are deleted with it.
  tree->setItemDelegate(new HighlightDelegate(*impl_, tree));
  tree->viewport()->installEventFilter(new PressFilter(*this, *tree));
  QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                   [this](QTreeWidgetItem*, QTreeWidgetItem*) {
                     // The callback is looked up at each change, so it can be set or replaced
                     // after construction.
                     if (onSelChanged) onSelChanged();
                   });
}

TreeCtrl::~TreeCtrl() = default;

unsigned TreeCtrl::ControlId() const { return impl_->controlId; }

TreeCtrl::Item TreeCtrl::InsertItem(const std::wstring& text, Item parent) {
  QTreeWidget* tree = impl_->tree;
  // The parent is checked before the item is allocated, so a refused insert leaves nothing to
  // free. Once added, the item belongs to the tree.
  if (tree == nullptr || (parent != 0 && !Holds(*tree, parent))) return 0;
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdWString(text)});
  if (parent == 0) {
    tree->addTopLevelItem(item);
  } else {
    ItemOf(parent)->addChild(item);
  }
  return HandleOf(item);
}

void TreeCtrl::DeleteAllItems() {
  // Clearing deletes the items, and a later one could get the same address and appear highlighted,
  // so the handle is dropped first.
  impl_->highlighted = 0;
  if (impl_->tree) impl_->tree->clear();
}

std::vector<TreeCtrl::Item> TreeCtrl::Children(Item parent) const {
  std::vector<Item> children;
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr) return children;
  // An unknown parent gives an empty list, just as an item without children does.
  if (parent == 0) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      children.push_back(HandleOf(tree->topLevelItem(i)));
  } else if (Holds(*tree, parent)) {
    for (int i = 0; i < ItemOf(parent)->childCount(); ++i)
      children.push_back(HandleOf(ItemOf(parent)->child(i)));
  }
  return children;
}

std::wstring TreeCtrl::Text(Item item) const {
  if (impl_->tree == nullptr || !Holds(*impl_->tree, item)) return {};
  return ItemOf(item)->text(0).toStdWString();
}

void TreeCtrl::SetItemText(Item item, const std::wstring& text) {
  if (impl_->tree != nullptr && Holds(*impl_->tree, item))
    ItemOf(item)->setText(0, QString::fromStdWString(text));
}

void TreeCtrl::Collapse(Item item) {
  if (impl_->tree != nullptr && Holds(*impl_->tree, item)) ItemOf(item)->setExpanded(false);
}

bool TreeCtrl::IsExpanded(Item item) const {
  return impl_->tree != nullptr && Holds(*impl_->tree, item) && ItemOf(item)->isExpanded();
}

int TreeCtrl::ItemHeight() const {
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr) return 0;
  if (tree->topLevelItemCount() > 0) {
    // The first top-level row stands for all rows. Without a visible one the height is estimated
    // from the font: 13 pixels give 15, raised to 16, while 17 give 19.
    const int height = tree->visualItemRect(tree->topLevelItem(0)).height();
    if (height > 0) return height;
  }
  return std::max(tree->fontMetrics().height() + 2, 16);
}

TreeCtrl::Item TreeCtrl::ItemAt(fw::Point client) const {
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr) return 0;
  // The viewport lies inside the frame: if it starts at (1, 1), client point (10, 5) is (9, 4)
  // there. TextRect maps the other way.
  const QPoint at = tree->viewport()->mapFrom(tree, QPoint(client.x, client.y));
  return HandleOf(tree->itemAt(at));
}

void TreeCtrl::SetTextColour(std::uint32_t colour) {
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr) return;
  QPalette palette = tree->palette();
  palette.setColor(QPalette::Text, FromColourRef(colour));
  tree->setPalette(palette);
}

void TreeCtrl::SetRedraw(bool on) {
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr) return;
  // A plain switch, not a counter: a single call with true ends any number of calls with false.
  tree->setUpdatesEnabled(on);
  if (on) tree->viewport()->update();
}

void TreeCtrl::Expand(Item item) {
  if (impl_->tree != nullptr && Holds(*impl_->tree, item)) ItemOf(item)->setExpanded(true);
}

TreeCtrl::Item TreeCtrl::Selected() const {
  return impl_->tree != nullptr ? HandleOf(impl_->tree->currentItem()) : 0;
}

void TreeCtrl::Select(Item item) {
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr) return;
  if (item == 0) {
    // Qt keeps the current item and the selection apart, so both are cleared. A handle the tree
    // does not hold leaves them unchanged.
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
  } else if (Holds(*tree, item)) {
    tree->setCurrentItem(ItemOf(item));
  }
}

fw::Rect TreeCtrl::TextRect(Item item) const {
  QTreeWidget* tree = impl_->tree;
  if (tree == nullptr || !Holds(*tree, item)) return {};
  const QRect box = TextRectOf(*tree, ItemOf(item));
  if (box.isEmpty()) return {};
  // In the control's client coordinates: the viewport sits inside the frame.
  const QPoint at = tree->viewport()->mapTo(tree, box.topLeft());
  // Right and bottom lie one past the last pixel: a box at (20, 4) of 50 by 16 gives 20, 4, 70,
  // 20.
  return fw::Rect{at.x(), at.y(), at.x() + box.width(), at.y() + box.height()};
}

void TreeCtrl::SetHighlightedItem(Item item) {
  // The handle is not checked; one that matches no item simply highlights nothing. The whole
  // viewport is repainted because the old row, the new row and the selected item's box may all
  // change.
  impl_->highlighted = item;
  if (impl_->tree) impl_->tree->viewport()->update();
}

TreeCtrl::Item TreeCtrl::HighlightedItem() const { return impl_->highlighted; }

void TreeCtrl::SetHighlightColours(std::uint32_t fill, std::uint32_t text) {
  impl_->fill = fill;
  impl_->text = text;
  if (impl_->tree) impl_->tree->viewport()->update();
}

}  // namespace fw::ui
