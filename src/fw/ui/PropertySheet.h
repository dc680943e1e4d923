// A modal sheet of pages over dialogs: one tab per page, titled by the page template's caption;
// a page's dialog is made inside the sheet the first time it is shown. OK and Cancel close the
// sheet; Apply and Help exist but stay hidden. Pages are told when they become active, asked
// before they are left and before the sheet closes with OK.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

namespace fw::ui {

class PropertySheet : public Dialog {
 public:
  static constexpr unsigned kIdApply = ids::controls::kApply;
  static constexpr unsigned kIdHelp = 9;

  // What the sheet asks a page; every hook is optional.
  struct PageHooks {
    // The page became the active one; false sends the sheet back to the page before.
    std::function<bool()> onSetActive;
    // The page is about to be left (another tab, OK); false keeps it.
    std::function<bool()> onKillActive;
    // OK: asked of every page whose dialog was made, in page order, before the sheet closes.
    std::function<void()> onOK;
  };

  explicit PropertySheet(std::wstring caption, Window* parent = nullptr);
  ~PropertySheet() override;

  // The sheet does not own the page; it must outlive the sheet's window or be removed first.
  void AddPage(Dialog& page, PageHooks hooks = {});
  // Takes the page out: its dialog, when made, is destroyed. False when it is not a page.
  bool RemovePage(Dialog& page);
  [[nodiscard]] int GetPageCount() const;
  [[nodiscard]] Dialog* GetPage(int index) const;
  // The page shown (or shown first when the sheet opens); -1 without pages.
  [[nodiscard]] int GetActiveIndex() const;
  // Shows the page; before the sheet opens, chooses the page it opens on.
  bool SetActivePage(int index);
  // The page's tab title: its template's caption.
  [[nodiscard]] std::wstring PageTitle(int index) const;

  // Runs the sheet; OK (1) or Cancel (2), -1 when it cannot be made. Page dialogs are
  // destroyed when it ends.
  int DoModal();

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw::ui
