// A dialog's tree control with a check box on every item. Items are handles that stay valid
// until their item is deleted; once the control is gone the tree is empty. Changes made through
// this class never call back; a check box the user toggles calls the check handler after the item
// has its new state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QTreeWidget>

namespace fw::ui {

class CheckTree {
 public:
  using Item = std::uintptr_t;  // 0: none (as a parent: the root level)
  using CheckHandler = std::function<void(Item item)>;

  // Over the dialog's tree control; a control of another kind gives an empty tree.
  explicit CheckTree(QWidget* control);

  [[nodiscard]] bool IsValid() const { return tree_ != nullptr; }
  // Appends an item with a check box, unchecked, at the end of the parent's children.
  Item InsertItem(const std::wstring& text, std::intptr_t data, Item parent = 0);
  void DeleteAllItems();
  // The items of the root level (parent 0) or the parent's children, in display order.
  [[nodiscard]] std::vector<Item> Children(Item parent) const;
  [[nodiscard]] Item Parent(Item item) const;
  [[nodiscard]] std::wstring Text(Item item) const;
  [[nodiscard]] std::intptr_t Data(Item item) const;
  [[nodiscard]] bool IsChecked(Item item) const;
  void SetCheck(Item item, bool checked);
  void Expand(Item item);
  [[nodiscard]] bool IsExpanded(Item item) const;
  // Sorts the root level (parent 0) or the parent's children by text, ignoring case.
  void SortChildren(Item parent);
  void EnsureVisible(Item item);
  void SetCheckHandler(CheckHandler handler);

 private:
  QPointer<QTreeWidget> tree_;  // gone with its dialog's controls
  std::shared_ptr<CheckHandler> handler_;
};

}  // namespace fw::ui
