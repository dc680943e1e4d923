// The status bar at the bottom of a frame: a row of panes named by indicator ids. Pane 0 of
// id 0 stretches and shows messages; the lock-key indicators show their string (the string of
// the indicator's id) while the key's lock is on and nothing while it is off.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

namespace fw::ui {

class StatusBar : public Window {
 public:
  static constexpr unsigned kDefaultId = 0xE801;
  static constexpr unsigned kMessagePane = 0;
  static constexpr unsigned kIndicatorCaps = 0xE701;
  static constexpr unsigned kIndicatorNum = 0xE702;
  static constexpr unsigned kIndicatorScroll = 0xE703;

  static constexpr int kHeight = 22;
  static constexpr int kPaneGap = 2;
  static constexpr int kPanePadding = 8;

  // Answers whether the lock of the indicator's key is on.
  using LockKeyReader = std::function<bool(unsigned indicator)>;

  // A hidden bar in the parent window, without panes until created.
  explicit StatusBar(Window& parent);
  ~StatusBar() override;

  // One pane per indicator id, in order; shows the bar. False when created already or
  // without indicators.
  bool Create(const std::vector<unsigned>& indicators, unsigned id = kDefaultId);
  [[nodiscard]] unsigned GetDlgCtrlId() const;

  [[nodiscard]] int GetPaneCount() const;
  // The indicator id of the pane; 0 for an index out of range.
  [[nodiscard]] unsigned GetItemId(int index) const;
  // The index of the pane of the indicator id, or -1.
  [[nodiscard]] int CommandToIndex(unsigned id) const;
  // False for an index out of range.
  bool SetPaneText(int index, const std::wstring& text);
  [[nodiscard]] std::wstring GetPaneText(int index) const;
  // Where the pane lies in the bar; empty for an index out of range.
  [[nodiscard]] fw::Rect GetItemRect(int index) const;

  // Refreshes the lock-key indicators from the reader.
  void UpdateIndicators();
  // Where the state of the lock keys comes from; null restores the keyboard's own state.
  static void SetLockKeyReader(LockKeyReader reader);

  // Puts a shown bar along the bottom of the area and answers what is left above it; a
  // hidden bar takes nothing.
  fw::Rect RecalcLayout(const fw::Rect& area);
  // Raises the bar above its sibling windows.
  void BringToTop();

 private:
  void LayoutPanes();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
