// The docked symbol bar: the active drawing's layers as a stack of tab buttons (CSymbolBarTab),
// the search box below them while the Symbols layer shows, and the current layer's symbol panel
// (not owned) below that. The bar asks its main window for the active drawing (kMsgActiveDrawing
// answers a kDrawing*), reports a chosen tab with kMsgLayerTab (lParam the index) and brackets a
// tab rebuild with kMsgForwardLayerTab (lParam 0, then 1); the panel hears kMsgSearchChanged
// (posted) and reads SearchText.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/ImageBuffer.h"
#include "fw/ui/Window.h"

namespace Ribbon {
class SearchEdit;
}

// The layer tabs: one button per layer with its image and label.
class CSymbolBarTab : public fw::ui::Window {
 public:
  static constexpr int kTabHeight = 27;
  static constexpr int kImageWidth = 26;
  static constexpr int kImageHeight = 23;

  struct Tab {
    std::wstring label;
    int image = 0;
  };

  explicit CSymbolBarTab(fw::ui::Window* parent);
  ~CSymbolBarTab() override;

  void RemoveAllTabs();
  void AddTab(const std::wstring& label, int image);
  [[nodiscard]] const std::vector<Tab>& Tabs() const { return tabs_; }
  [[nodiscard]] int ActiveTab() const { return active_; }
  void SetActiveTab(int index);
  // Called with the index when the user clicks a tab.
  std::function<void(int)> onActivate;

  // The image of a layer name, by the table of special layer names (case ignored); 0 for others.
  [[nodiscard]] static int ImageOfLayer(const std::wstring& name);

 private:
  void Paint(fw::DeviceContext& dc);

  std::vector<Tab> tabs_;
  int active_ = -1;
  int hot_ = -1;
  std::vector<fw::ImageBuffer> images_;
};

class CSymbolBar : public fw::ui::Window {
 public:
  // To the main window.
  static constexpr unsigned kMsgLayerTab = 1854;
  static constexpr unsigned kMsgActiveDrawing = 1867;
  static constexpr unsigned kMsgForwardLayerTab = 1876;
  // To the panel.
  static constexpr unsigned kMsgSearchChanged = 1849;
  // To the bar.
  static constexpr unsigned kMsgReapplyTab = 1851;
  static constexpr unsigned kMsgChangeActiveTab = 0x3C0;
  static constexpr unsigned kMsgPopulate = 1868;

  CSymbolBar(fw::ui::Window* parent, fw::ui::Window* mainWindow);
  ~CSymbolBar() override;

  void SetLayer(const std::wstring& name);
  void PopulateLayerTab();
  void RecalcLayout();
  void OnChangeActiveTab();
  void OnSearchBoxChanged(const std::wstring& text);
  // Empties the search box (its change reaches the panel as typed text does).
  void ClearSearch();
  // The panel's layer name, read when the tabs are rebuilt; empty for none.
  void SetSymbolPanel(fw::ui::Window* panel, const std::wstring& layerName);

  [[nodiscard]] CSymbolBarTab& LayerTab() { return *layerTab_; }
  [[nodiscard]] Ribbon::SearchEdit& SearchBox() { return *searchBox_; }

  fw::ui::Window* SymbolPanel = nullptr;
  std::wstring SymbolPanelLayer;
  std::wstring SearchText;
  std::wstring CurrentLayerName;
  std::wstring CurrentLayerLabel;
  bool ChangingTab = false;
  bool Populating = false;
  bool AttachedToEditor = false;

 private:
  void Paint(fw::DeviceContext& dc);

  fw::ui::Window* mainWindow_;
  std::unique_ptr<CSymbolBarTab> layerTab_;
  std::unique_ptr<Ribbon::SearchEdit> searchBox_;
};
