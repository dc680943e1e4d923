// The print dialog of a case's print job: the platform's print dialog (printer, copies, paper,
// orientation and paper source) with a tab of the job's pages, where single pages are ticked
// for printing, and a "Create PDF" button (English user interface only) that hands the ticked
// pages to the view's PDF command instead. The set-up form (the print set-up command) is the
// same dialog without the tab.
//
// The dialog opens with the application's printer and, on OK, puts the chosen printer and its
// set-up into Printer() and back into the application's printer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fw/core/MessageQueue.h"
#include "print/PrintJob.h"

class kPrintContext;

class CPrintDialogCustom : public print::PrintDialog {
 public:
  // Controls of the page tab, by the commands they give.
  static constexpr unsigned kIdOk = 1;      // "Print"
  static constexpr unsigned kIdCancel = 2;  // the dialog's Cancel
  static constexpr unsigned kIdAll = 1056;
  static constexpr unsigned kIdSelection = 1057;  // "Selected Pages"
  static constexpr unsigned kIdPageList = 1793;
  static constexpr unsigned kIdCreatePdf = 1795;
  static constexpr unsigned kIdSelectAll = 1796;
  static constexpr unsigned kIdSelectNone = 1797;

  // A print dialog for the job of the context, or (setupOnly, context null) the set-up dialog.
  CPrintDialogCustom(kPrintContext* context, bool setupOnly);
  ~CPrintDialogCustom() override;
  CPrintDialogCustom(const CPrintDialogCustom&) = delete;
  CPrintDialogCustom& operator=(const CPrintDialogCustom&) = delete;

  // Builds the dialog (when not built) and runs it; true for OK ("Print").
  bool DoModal() override;
  void SetPageRange(int minPage, int maxPage) override;
  print::PrinterHandles& Printer() override { return handles_; }

  // Runs in place of the dialog's own event loop while set: it gets the built dialog, drives
  // it as the user would and ends it (Click(kIdOk), Click(kIdCancel)); what it leaves undone
  // counts as cancelled. Null restores the event loop.
  using ModalRunner = std::function<void(CPrintDialogCustom&)>;
  static void SetModalRunner(ModalRunner runner);

  // Builds the platform dialog over the application's printer, then the page tab.
  void OnInitDialog();
  // The commands of the page tab's controls.
  void OnCommand(unsigned id);
  // OK: the selection is stored, the mode becomes 1 and the dialog closes accepted.
  void OnOK();
  // "Print" and "Create PDF" are enabled when the list is disabled or an item is ticked.
  void UpdatePrintButtons();
  // "Select All" and "Select None" follow the list's enabled state.
  void UpdateSelectButtons();
  // The ticked pages into the context's selection (empty for all) and the pages' exclusion
  // flags.
  void StoreSelection();

  // ---- The controls, as the user sees them ----
  // Presses a button or radio button as the user does (nothing when it is missing or
  // disabled).
  void Click(unsigned id);
  [[nodiscard]] bool HasControl(unsigned id) const;
  [[nodiscard]] bool IsControlEnabled(unsigned id) const;
  [[nodiscard]] bool IsChecked(unsigned id) const;
  [[nodiscard]] std::wstring ControlText(unsigned id) const;
  // The page list's items: caption, page id and tick; ticking one as the user does.
  [[nodiscard]] int ItemCount() const;
  [[nodiscard]] std::wstring ItemText(int index) const;
  [[nodiscard]] std::int32_t ItemData(int index) const;
  [[nodiscard]] bool IsItemTicked(int index) const;
  void TickItem(int index, bool ticked);
  // The dialog's window (the platform dialog's widget); null before it is built.
  [[nodiscard]] fw::WindowHandle Handle() const;

 private:
  class Widgets;
  [[nodiscard]] bool IsLasso() const;
  void TickAll(bool ticked);
  void TakePrinter();
  // The steps of OnInitDialog: the platform dialog, then the page tab's controls, its list of
  // pages, their commands, and the tab in the dialog.
  void BuildPlatformDialog();
  void BuildPageTab();
  void FillPageList();
  void ConnectPageTab();
  void ShowPageTab();

  kPrintContext* context_;
  bool setupOnly_;
  int minPage_ = 1;
  int maxPage_ = 1;
  print::PrinterHandles handles_;
  std::unique_ptr<Widgets> widgets_;
};
