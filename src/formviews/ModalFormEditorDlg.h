// One named form page of a document in a modal dialog (template 2420), its values exchanged
// with an XML document the caller fills before and reads after OK. The page's name is the
// title. Cancel after an edit asks first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fw/ui/Dialog.h"
#include "resources/ControlIds.h"

class CDravelinDoc;
class kDrawing;
class kWndFormEntry;
namespace fw {
class XmlDocument;
}

class CModalFormEditorDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kFormWindowId = ids::controls::kFormWindow;
  static constexpr const wchar_t* kCancelQuestion =
      L"Changes will not be saved. Are you sure you want to cancel?";

  // The document cell goes to the form window on every attach; nothing is owned.
  CModalFormEditorDlg(void* documentCell, CDravelinDoc* document, std::wstring pageName,
                      fw::XmlDocument* exchange, fw::ui::Window* parent = nullptr);
  ~CModalFormEditorDlg() override;
  CModalFormEditorDlg(const CModalFormEditorDlg&) = delete;
  CModalFormEditorDlg& operator=(const CModalFormEditorDlg&) = delete;

  [[nodiscard]] kWndFormEntry& FormWindow() { return *form_; }
  // The page found by its name; null before the dialog ran or when the name finds none.
  [[nodiscard]] kDrawing* Page() const { return page_; }

 protected:
  // Makes the form window, loads the exchange XML into the page's items, attaches the page and
  // sizes the dialog to it. False (the dialog does not open) when the form window cannot be made.
  bool OnInitDialog() override;
  // The page's values go into the emptied exchange XML.
  void OnOK() override;
  void OnCancel() override;

 private:
  void* documentCell_;
  CDravelinDoc* document_;
  std::wstring pageName_;
  fw::XmlDocument* exchange_;
  std::unique_ptr<kWndFormEntry> form_;
  std::uint32_t editCounter_ = 0;
  kDrawing* page_ = nullptr;
};
