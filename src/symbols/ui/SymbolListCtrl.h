// The symbol list of the symbol dialog: an icon view of the symbols listed under the tree's
// selected item, each with its icon from the dictionary's shared image list and its name. Each
// item keeps the index in Items of the symbol it shows, so a tooltip, a drag or a double click
// acts on that symbol whatever items were left out. Icons are read once per run: a symbol's
// ImageIndex is -1 until its icon is in the image list. After each fill the owner hears
// kMsgIncrementListed with 1 when a listed symbol is of type "increment".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolDictionary.h"

class CSymbolMgr;
class CSymbolTreeCtrl;
class kWrkBk;
namespace fw {
class Font;
class Storage;
}  // namespace fw

class CSymbolListCtrl : public fw::ui::Window {
 public:
  static constexpr unsigned kMsgIncrementListed = 1844;
  // The icon grid's cells and the tooltip's name box.
  static constexpr int kCellWidth = 85;
  static constexpr int kCellHeight = 68;
  static constexpr int kNameBoxWidth = 97;
  static constexpr std::uint32_t kSelectionColour = 0x00F2E1D5;  // RGB(213, 225, 242)

  struct ListItem {
    std::wstring text;
    int image = 0;
    std::size_t symbol = 0;  // index in Items
  };

  CSymbolListCtrl(fw::ui::Window* parent, CSymbolMgr& mgr, unsigned controlId = 0);
  ~CSymbolListCtrl() override;
  CSymbolListCtrl(const CSymbolListCtrl&) = delete;
  CSymbolListCtrl& operator=(const CSymbolListCtrl&) = delete;

  // Refills the list for the tree's selected item; 0.
  int Populate(const CSymbolTreeCtrl& tree, const ItemSymbolMap& map);
  virtual int EnumObjects(const CSymbolTreeCtrl& tree, const ItemSymbolMap& map);

  [[nodiscard]] const std::vector<ListItem>& ListItems() const { return items_; }
  // The list item's symbol; empty for an index out of range.
  [[nodiscard]] SymbolInstancePtr SymbolOfItem(int item) const;
  [[nodiscard]] SymbolInstancePtr GetSelectedSymbol() const;
  [[nodiscard]] int Selection() const { return selected_; }
  void SetSelection(int item);
  // Takes the selected item out of the list (its symbol stays in Items).
  void DeleteSelectedItem();
  // The tooltip of the item under the client point (hidden over none or an empty text).
  void ShowToolTip(fw::Point client);
  // The item under a client point; -1 for none.
  [[nodiscard]] int ItemAt(fw::Point client) const;
  [[nodiscard]] fw::Rect ItemRect(int item) const;

  // The icon's index in the shared image list, or -1 (logged) when no source gives one.
  int GetSymbolBitmapFromFile(fw::Storage* storage, const SymbolInstancePtr& instance);
  // The first drawing's icon picture of the workbook into the image list; -1 (logged) without.
  int AddWorkbookIcon(const kWrkBk& workbook, const SymbolInstancePtr& instance);

  // The font of the names (the stock GUI font until one is set).
  void SetFont(std::shared_ptr<const fw::Font> font);

  // The name when it does not fit its box, ": " and the description (a leading digit names a
  // common tip of "SymbolTipCommon"); in developer mode the instance's dump after them.
  [[nodiscard]] std::wstring BuildToolTipText(int item) const;

  // A double click on an item; a press that moved far enough on one starts a drag.
  std::function<void(int item)> onDoubleClick;
  // A left press (item -1 for none).
  std::function<void(int item)> onClick;
  std::function<void(int item)> onDragStart;

  std::vector<SymbolInstancePtr> Items;

 private:
  void Paint(fw::DeviceContext& dc);
  [[nodiscard]] int Columns() const;

  CSymbolMgr& mgr_;
  std::vector<ListItem> items_;
  int selected_ = -1;
  int tipItem_ = -1;
  std::shared_ptr<const fw::Font> font_;
  int pressed_ = -1;
  fw::Point pressPoint_{};
};
