// The backstage: a window covering its owner with a column of entries on the left (commands,
// tabs and separators) and the active tab's page on the right. Executing a command closes the
// backstage and sends the command to the owner; activating a tab shows its page. While open it
// watches the owner's close, activation, move, key and wheel messages through its hook.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/draw/Rect.h"
#include "fw/ui/Window.h"

namespace fw::ui {

struct BackstageEntry {
  enum class Kind { kCommand, kTab, kSeparator };
  // Control flag: the state is set by hand, never from the owner's update handlers.
  static constexpr unsigned kFlagManualUpdate = 8;

  Kind kind = Kind::kCommand;
  unsigned id = 0;
  std::wstring caption;
  std::wstring tooltip;
  unsigned flags = 0;
  bool enabled = true;
  // Tabs: the page shown on the right (not owned), what runs before it shows, and how the
  // page hides its key tips.
  Window* page = nullptr;
  std::function<void()> onActivate;
  // The page's own activation, after onActivate: false refuses it, and the tab shown before
  // stays active. onKillActive runs when the page stops being shown (another tab becomes
  // active, or the backstage closes).
  std::function<bool()> onSetActive;
  std::function<void()> onKillActive;
  std::function<void()> hideKeyTips;
};

class Backstage : public Window {
 public:
  // Results of the hook: the message goes on; the message is consumed; the message goes on
  // to the window without further hooks.
  static constexpr int kHookGoOn = 0;
  static constexpr int kHookConsumed = 1;
  static constexpr int kHookToWindow = 2;
  // Key-tip state without key tips.
  static constexpr int kNoKeyTips = -1;

  static constexpr int kColumnWidth = 150;
  static constexpr int kEntryHeight = 36;
  static constexpr int kSeparatorHeight = 13;
  static constexpr int kColumnTop = 8;

  // A backstage over the owner's window, hidden until opened.
  explicit Backstage(Window& owner);
  ~Backstage() override;

  // ---- Entries; captions and tooltips from the string id's "description\ncaption" ----
  BackstageEntry& AddCommand(unsigned id, unsigned flags = 0);
  // The page (not owned) becomes a hidden child of the backstage until the backstage goes; a
  // page destroyed first leaves its tab without a page.
  BackstageEntry& AddTab(unsigned id, Window* page, unsigned flags = 0);
  BackstageEntry& AddSeparator();
  [[nodiscard]] int GetCount() const;
  [[nodiscard]] BackstageEntry* GetEntry(int index) const;
  // The first entry of the id, or null.
  [[nodiscard]] BackstageEntry* FindEntry(unsigned id) const;
  [[nodiscard]] int IndexOf(const BackstageEntry* entry) const;
  // The entry under a point of the window; null over no entry or a separator.
  [[nodiscard]] BackstageEntry* HitTest(int x, int y) const;
  // Where the entry lies in the window.
  [[nodiscard]] fw::Rect EntryRect(int index) const;
  // Enables the entries without kFlagManualUpdate as the owner's update handlers say.
  void UpdateEntries();

  // ---- Highlight and active tab ----
  [[nodiscard]] BackstageEntry* GetHighlighted() const;
  void SetHighlighted(BackstageEntry* entry);
  [[nodiscard]] BackstageEntry* GetActiveTab() const;
  // Shows the tab's page (its activation runs first) and hides the one shown before.
  void SetActiveTab(BackstageEntry* tab);
  // The tab every opening shows when it is enabled; null for none (the tab shown last stays).
  void SetDefaultItem(BackstageEntry* tab);
  [[nodiscard]] BackstageEntry* GetDefaultItem() const;
  // Closes the backstage and sends the command to the owner; nothing for a disabled entry or
  // one that is not a command.
  void ExecuteEntry(BackstageEntry& entry);

  // ---- Opening, tracking, closing ----
  // Covers the owner, activates the shown tab, takes the focus and starts tracking.
  void Open(bool keyboard = false);
  [[nodiscard]] bool IsOpen() const;
  // Tracking on: refreshes the entries and highlights the first one when asked; off: closes.
  virtual bool SetTrackingMode(bool mode, bool selectFirst, bool keyboard);
  [[nodiscard]] bool IsKeyboardMode() const;
  // Hides the window and its pages and sends it the destroy message; the entries stay.
  void Close();
  // Lays the window over its owner and the page beside the column.
  void RecalcLayout();

  // ---- Key tips ----
  [[nodiscard]] int KeyTipState() const;
  void SetKeyTipState(int state);
  // The active tab's page hides its key tips.
  void HidePageKeyTips();

  // The owner's messages while open; the default closes on close and Escape and lays out
  // after a move.
  virtual int OnHookMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  [[nodiscard]] Window& Owner() const;

 protected:
  // Mouse: hover highlights, a press on a tab activates it, a release on the highlighted
  // command executes it; IDCANCEL closes.
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  BackstageEntry& Add(BackstageEntry entry);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
