// A tree control: items with texts under parents, at most one selected (caret) item. Items are
// handles that stay valid until their item or the control is deleted. One item may be kept
// highlighted: after it is drawn, the selected item's text rectangle, shrunk by a pixel on every
// side, is filled in the highlight colour and the selected item's text drawn over it in the
// highlight's text colour, also while the tree has no focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

namespace fw::ui {

class TreeCtrl : public Window {
 public:
  using Item = std::uintptr_t;  // 0: none (as a parent: the root level)

  // A child of the parent with the control id (0 for none).
  explicit TreeCtrl(Window* parent, unsigned controlId = 0);
  ~TreeCtrl() override;

  [[nodiscard]] unsigned ControlId() const;
  // Appends an item at the end of the parent's children; 0 for a parent that is no item.
  Item InsertItem(const std::wstring& text, Item parent = 0);
  void DeleteAllItems();
  [[nodiscard]] std::vector<Item> Children(Item parent) const;
  [[nodiscard]] std::wstring Text(Item item) const;
  void SetItemText(Item item, const std::wstring& text);
  void Expand(Item item);
  void Collapse(Item item);
  [[nodiscard]] bool IsExpanded(Item item) const;
  // The height of one item row in pixels.
  [[nodiscard]] int ItemHeight() const;
  // The item at a client point; 0 for none.
  [[nodiscard]] Item ItemAt(fw::Point client) const;
  // The colour of every item's text (0x00BBGGRR).
  void SetTextColour(std::uint32_t colour);
  // Off: the control does not repaint until redrawing is on again (then it repaints).
  void SetRedraw(bool on);
  // The selected (caret) item, 0 when none; selecting 0 clears the selection.
  [[nodiscard]] Item Selected() const;
  void Select(Item item);
  // The item's text rectangle in the control's client coordinates; empty when it is not shown.
  [[nodiscard]] fw::Rect TextRect(Item item) const;

  // The highlighted item (0: none) and its colours (0x00BBGGRR).
  void SetHighlightedItem(Item item);
  [[nodiscard]] Item HighlightedItem() const;
  void SetHighlightColours(std::uint32_t fill, std::uint32_t text);

  // A mouse press at the item (0: none) before the control handles it; true takes the press
  // from the control. Right presses too (right set).
  std::function<bool(Item item, bool right)> onPress;
  // The selected item changed (also when the program selected it).
  std::function<void()> onSelChanged;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
