// The symbol panel of the legacy drawing editor, one per drawing layer: the catalogue tree (with
// the favourites branch on the Symbols layer), the icon list of the selected group, and the row
// with the drawing's next label number. The panel rebuilds tree, list and item map as a set for
// the symbol bar's search text and swaps them in only when the build finished. From the list a
// symbol is dragged onto the drawing (a plain symbol's document under the command format, a
// command symbol's record under the symbol-drag format) or a command symbol double-clicked.
//
// Selections of the tree are acted on by kMsgProcessSelection, posted by the tree's selection
// change and by clicks: on the Symbols layer a click on a top-level group unfolds it and hides
// the list, a click below writes the node's name in parentheses after the group's and folds the
// group up again. The panel reaches its editor through CSymbolDialogEditor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw/ui/EditControl.h"
#include "fw/ui/Window.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolDictionary.h"
#include "symbols/ui/SymbolListCtrl.h"
#include "symbols/ui/SymbolTreeCtrl.h"

class CSymbolBar;
class CSymbolConfig;
class CSymbolMgr;
class kDrawing;
namespace fw {
class Font;
}
namespace fw::ui {
class DataObject;
}

// What the panel needs of the editor it serves.
class CSymbolDialogEditor {
 public:
  virtual ~CSymbolDialogEditor();
  // The editor window's drawing; null when it shows none.
  [[nodiscard]] virtual kDrawing* SymbolDrawing() = 0;
  // Runs an editor command (its first text argument given) on the drawing as the editor's
  // commands run, then shows the cursor the editor's context holds.
  virtual void ExecSymbolCommand(int commandId, const std::wstring& text) = 0;
  // Closes the drawing's in-place editor and the street layer's pending stripe tool, before the
  // panel acts on a click.
  virtual void EndSymbolEditing() = 0;
};

// The next-label number's edit: it reports its text when it loses the focus or on Enter.
class CNextLabelEdit : public fw::ui::EditControl {
 public:
  CNextLabelEdit(fw::ui::Window* parent, unsigned controlId);
  std::function<void()> onCommit;

 protected:
  bool PreTranslateKeyDown(unsigned virtualKey, unsigned modifiers) override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
};

// The up-down arrows of the next-label row: the upper arrow gives delta -1, the lower +1.
class CNextLabelSpin : public fw::ui::Window {
 public:
  explicit CNextLabelSpin(fw::ui::Window* parent);
  std::function<void(int delta)> onDelta;
  // The delta of a press at the client point.
  [[nodiscard]] int DeltaAt(fw::Point client) const;

 private:
  void Paint(fw::DeviceContext& dc);
};

// A caption drawn over the panel's white background.
class CTransparentStatic : public fw::ui::Window {
 public:
  explicit CTransparentStatic(fw::ui::Window* parent);
  void SetCaption(const std::wstring& text);
  [[nodiscard]] const std::wstring& Caption() const { return caption_; }

 private:
  std::wstring caption_;
};

class CSymbolDialog : public fw::ui::Window {
 public:
  // Control ids.
  static constexpr unsigned kTreeId = ids::controls::kSymbolTree;
  static constexpr unsigned kListId = ids::controls::kSymbolList;
  static constexpr unsigned kNextLabelEditId = ids::controls::kNextLabelEdit;
  static constexpr unsigned kNextLabelCaptionId = ids::controls::kNextLabelCaption;
  static constexpr unsigned kNextLabelSpinId = ids::controls::kNextLabelSpin;
  // Messages.
  static constexpr unsigned kMsgSelectRoot = 1741;
  static constexpr unsigned kMsgSelectStructures = 1742;
  static constexpr unsigned kMsgSelecting = CSymbolTreeCtrl::kMsgSelecting;
  static constexpr unsigned kMsgIncrementListed = CSymbolListCtrl::kMsgIncrementListed;
  static constexpr unsigned kMsgSearchProgress = CSymbolTreeCtrl::kMsgSearchProgress;
  static constexpr unsigned kMsgRightClick = CSymbolTreeCtrl::kMsgRightClick;
  static constexpr unsigned kMsgProcessSelection = 1848;
  static constexpr unsigned kMsgSearchChanged = 1849;
  static constexpr unsigned kMsgRefreshRequest = 1850;
  static constexpr unsigned kMsgLayerActivate = 1869;
  // Commands.
  static constexpr unsigned kCmdAddToFavorites = ids::commands::kAddToFavorites;
  static constexpr unsigned kCmdRemoveFromFavorites = ids::commands::kRemoveFromFavorites;
  // Drawing properties: the kind and the next label number.
  static constexpr std::uint16_t kPropKind = 82;
  static constexpr std::uint16_t kPropNextLabel = 1018;
  // Editor commands of double clicks.
  static constexpr int kCmdLinePaint = ids::commands::kSymbolPaint;
  static constexpr int kCmdSymbolPaint = ids::commands::kToolStructure;
  static constexpr int kCmdPathPaint = ids::commands::kToolArea;
  // View modes.
  static constexpr int kViewCatalogue = 0;
  static constexpr int kViewFavorites = 1;
  static constexpr int kViewSearch = 2;

  // Made hidden as a child of the bar; the first tree is built at once.
  CSymbolDialog(CSymbolBar* bar, CSymbolDialogEditor* editor, CSymbolMgr& mgr, int drawingKind,
                std::wstring layerName);
  ~CSymbolDialog() override;

  // ---- Trees ----
  void UpdateSymbolTree();
  int PopulateFavorites(CSymbolTreeCtrl& tree, ItemSymbolMap& map);
  void OnSearchTextChanged();
  void DisplaySelectedItem();
  void RefreshTree();
  void OnProcessTreeSelection();
  void OnTreeSelChanged();
  void OnTreeClick();
  void OnTreeContextMenu(bool selectionChanged);
  void OnListClick();
  void OnSelectRoot();
  void OnSelectStructures();
  void OnAddToFavorites();
  void OnRemoveFromFavorites();
  // 1846: whether a key press waits for the bar or one of its children.
  void OnQueryKeyPending(bool* cancelled);

  // ---- Layout and the next-label row ----
  void RecalcLayout();
  [[nodiscard]] int GetNextLabelNumber() const;
  [[nodiscard]] std::wstring FormatNextLabelNumber() const;
  void SyncNextLabelNumber();
  void EndEditorEditing();
  // The edit's text was committed (focus left it or Enter).
  void OnNextLabelChanged();
  void OnNextLabelSpin(int delta);
  void OnLayerActivate(bool hide);
  void OnRefreshRequest();

  // ---- Placing ----
  void OnListSymbolDrag();
  void OnLButtonDblClkList();
  // The drag's data for the instance: the document under the command format for a plain symbol,
  // the record under the symbol-drag format for a command symbol; false (logged) when the symbol
  // gives none. cursorName: the layer's "DragCursor".
  bool MakeDragData(const SymbolInstancePtr& instance, fw::ui::DataObject& data,
                    std::wstring& cursorName);
  // The double click's command id and text for the instance; false when none applies.
  bool DoubleClickCommand(const SymbolInstancePtr& instance, int& commandId, std::wstring& text);

  [[nodiscard]] CSymbolTreeCtrl& Tree() { return *TreeCtrl; }
  [[nodiscard]] CSymbolListCtrl& List() { return *ListCtrl; }
  [[nodiscard]] CNextLabelEdit& NextLabelEdit() { return *nextLabelEdit_; }
  [[nodiscard]] CNextLabelSpin& NextLabelSpin() { return *nextLabelSpin_; }
  [[nodiscard]] CTransparentStatic& NextLabelCaption() { return *nextLabelCaption_; }

  CSymbolBar* ParentBar;
  CSymbolDialogEditor* EditorWnd;
  std::wstring LayerName;
  std::wstring LayerCaption;
  int DrawingKind;
  std::shared_ptr<CSymbolConfig> Options;
  int ViewMode = kViewCatalogue;
  std::shared_ptr<CSymbolTreeCtrl> TreeCtrl;
  std::shared_ptr<CSymbolListCtrl> ListCtrl;
  std::shared_ptr<ItemSymbolMap> ItemMap;
  std::wstring ActiveSearchText;
  std::uint32_t FilterFlags = 0;
  CSymbolTreeCtrl::Item LastTopItem = 0;
  // The list's font: light, 8 points at the screen's resolution.
  std::shared_ptr<const fw::Font> DialogFont;
  std::wstring CurrentNodePath;
  bool Hidden = true;
  bool ListHidden = false;
  bool ShowNextLabelRow = false;
  bool SelectionPending = true;
  bool KeepExpanded = false;
  bool SuppressSelChange = false;
  bool Initialized = false;
  bool ClickSelect = false;
  bool ClickRefresh = false;
  bool RefreshPending = false;
  int UpdateDepth = 0;
  int ShownLabelNumber = 0;

 private:
  void OnInitDialog();
  std::shared_ptr<CSymbolTreeCtrl> NewTree();
  std::shared_ptr<CSymbolListCtrl> NewList();
  void StoreNextLabel(int number);
  void SelectQuietly(CSymbolTreeCtrl::Item item);
  [[nodiscard]] CSymbolTreeCtrl::Item RootItem() const;
  [[nodiscard]] std::wstring NodePathOf(CSymbolTreeCtrl::Item item) const;
  void Paint(fw::DeviceContext& dc);

  CSymbolMgr& mgr_;
  std::unique_ptr<CTransparentStatic> nextLabelCaption_;
  std::unique_ptr<CNextLabelEdit> nextLabelEdit_;
  std::unique_ptr<CNextLabelSpin> nextLabelSpin_;
  // The separator lines' heights, from the last layout.
  int treeBottom_ = 0;
};
