// Check-box trees over QTreeWidget: items carry their data in the user role of column 0.
#include "fw/ui/CheckTree.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace fw::ui {
namespace {

// Wraps a QTreeWidget and hands its items out as numbers: the item's pointer cast to an integer
// and cast back on each use, with no check that the item still exists. The widget is held in a
// QPointer, which turns null when Qt destroys it, so the methods that touch the tree test it first
// and then do nothing or answer 0, false or empty. Inserting, clearing, checking and sorting block
// the tree's signals, which keeps itemChanged, and with it the check handler, for changes made
// outside this class.
QTreeWidgetItem* ToItem(CheckTree::Item item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
CheckTree::Item ToHandle(QTreeWidgetItem* item) { return reinterpret_cast<CheckTree::Item>(item); }

// Sorts by text ignoring case.
class CheckItem final : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Qt's item sorting calls this operator, so SortChildren puts "apple" before "Banana", although
  // 'B' has the lower character code.
  bool operator<(const QTreeWidgetItem& other) const override {
    return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
  }
};

}  // namespace

CheckTree::CheckTree(QWidget* control)
    : tree_(qobject_cast<QTreeWidget*>(control)), handler_(std::make_shared<CheckHandler>()) {
  if (tree_ == nullptr) return;
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setDragDropMode(QAbstractItemView::NoDragDrop);
  // The connection lasts as long as the widget, which may outlive this object; the weak pointer
  // then fails to lock and the signal is ignored.
  std::weak_ptr<CheckHandler> weak = handler_;
  QObject::connect(tree_, &QTreeWidget::itemChanged, tree_,
                   [weak](QTreeWidgetItem* item, int column) {
                     const std::shared_ptr<CheckHandler> handler = weak.lock();
                     if (handler && *handler && column == 0) (*handler)(ToHandle(item));
                   });
}

CheckTree::Item CheckTree::InsertItem(const std::wstring& text, std::intptr_t data, Item parent) {
  if (tree_ == nullptr) return 0;
  const QSignalBlocker blocker(tree_);
  auto* item = new CheckItem(QStringList{QString::fromStdWString(text)});
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  // Qt draws a check box only once a check state is stored; the flag alone merely lets the user
  // toggle it.
  item->setCheckState(0, Qt::Unchecked);
  item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(data));
  // From here the parent item or the tree owns the new item and deletes it.
  if (parent != 0)
    ToItem(parent)->addChild(item);
  else
    tree_->addTopLevelItem(item);
  return ToHandle(item);
}

void CheckTree::DeleteAllItems() {
  if (tree_ == nullptr) return;
  const QSignalBlocker blocker(tree_);
  tree_->clear();
}

std::vector<CheckTree::Item> CheckTree::Children(Item parent) const {
  std::vector<Item> items;
  if (tree_ == nullptr) return items;
  // The invisible root item lets one loop serve the root level as well as any parent.
  QTreeWidgetItem* holder = parent != 0 ? ToItem(parent) : tree_->invisibleRootItem();
  for (int index = 0; index < holder->childCount(); ++index)
    items.push_back(ToHandle(holder->child(index)));
  return items;
}

CheckTree::Item CheckTree::Parent(Item item) const {
  // A root-level item has a null parent in Qt, which becomes 0, the same value that stands for the
  // root level in the other calls.
  return tree_ != nullptr && item != 0 ? ToHandle(ToItem(item)->parent()) : 0;
}

std::wstring CheckTree::Text(Item item) const {
  return tree_ != nullptr && item != 0 ? ToItem(item)->text(0).toStdWString() : std::wstring();
}

std::intptr_t CheckTree::Data(Item item) const {
  return tree_ != nullptr && item != 0
             ? static_cast<std::intptr_t>(ToItem(item)->data(0, Qt::UserRole).toLongLong())
             : 0;
}

bool CheckTree::IsChecked(Item item) const {
  // A partially checked item counts as not checked.
  return tree_ != nullptr && item != 0 && ToItem(item)->checkState(0) == Qt::Checked;
}

void CheckTree::SetCheck(Item item, bool checked) {
  if (tree_ == nullptr || item == 0) return;
  const QSignalBlocker blocker(tree_);
  ToItem(item)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  tree_->viewport()->update();
}

void CheckTree::Expand(Item item) {
  if (tree_ != nullptr && item != 0) ToItem(item)->setExpanded(true);
}

bool CheckTree::IsExpanded(Item item) const {
  return tree_ != nullptr && item != 0 && ToItem(item)->isExpanded();
}

void CheckTree::SortChildren(Item parent) {
  if (tree_ == nullptr) return;
  const QSignalBlocker blocker(tree_);
  if (parent != 0)
    ToItem(parent)->sortChildren(0, Qt::AscendingOrder);
  else
    tree_->sortItems(0, Qt::AscendingOrder);
}

void CheckTree::EnsureVisible(Item item) {
  if (tree_ != nullptr && item != 0) tree_->scrollToItem(ToItem(item));
}

// Replaces the function inside the shared cell, so the connection made in the constructor calls
// the new one without reconnecting; an empty handler stops the calls.
void CheckTree::SetCheckHandler(CheckHandler handler) { *handler_ = std::move(handler); }

}  // namespace fw::ui
