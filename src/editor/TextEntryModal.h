// The in-place text entry popup (template 1301): a frameless window of one spell-checking edit
// centred on a screen point. It holds the mouse while it is up: a left click outside it takes
// the edited text and ends it with OK, as Enter does; Escape ends it with Cancel. When another
// window takes the mouse, the popup ends with the edited text as a click outside does (taking
// the mouse back would lock every other window out). The caller reads the text after OK.
//
// InstallPopup makes it the editor core's text entry popup (TextEntryPopup).
#pragma once

#include <memory>
#include <string>

#include "fw/draw/Point.h"
#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

class CSpellEditCtrl;

class kTextEntryModal : public fw::ui::Dialog {
 public:
  static constexpr unsigned kEditId = ids::controls::kTextEntryEdit;

  explicit kTextEntryModal(fw::ui::Window* parent = nullptr);
  ~kTextEntryModal() override;

  // The text shown at first and read back after OK.
  std::wstring m_strText;
  // The screen point the popup is centred on.
  fw::Point m_ptCentre{0, 0};
  // The most characters the edit takes; 0 for no limit.
  int m_nLimit = 0;

  [[nodiscard]] CSpellEditCtrl* Edit() const { return edit_.get(); }

  // Installs the popup as the editor core's text entry, replacing any other.
  static void InstallPopup();
  // Removes it when it is the installed one.
  static void UninstallPopup();

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  // Takes the edited text, lets the mouse go and ends with OK.
  void EndWithText();

  std::unique_ptr<CSpellEditCtrl> edit_;
  // Set while the popup lets the mouse go itself.
  bool ending_ = false;
};
