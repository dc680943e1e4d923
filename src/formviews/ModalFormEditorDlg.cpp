// The modal form editor: the page attached to a form-entry window that fills the dialog, its
// values loaded from and stored into the exchange XML.
#include "formviews/ModalFormEditorDlg.h"

#include <QWidget>
#include <utility>

#include "document/DravelinDoc.h"
#include "formviews/FormDialogLayout.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdHistory.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/DialogIds.h"

// Edits one named page of a document, with the exchange XML carrying its values in and out.
// OnInitDialog finds the page, fills it from the XML and attaches it to the form window, and OnOK
// writes it back. A change counter noted at opening lets OnCancel tell whether to ask. The
// document and the XML are held as plain pointers, so both must outlive the dialog.
CModalFormEditorDlg::CModalFormEditorDlg(void* documentCell, CDravelinDoc* document,
                                         std::wstring pageName, fw::XmlDocument* exchange,
                                         fw::ui::Window* parent)
    : fw::ui::Dialog(ids::dialogs::kModalFormEditor, parent),
      documentCell_(documentCell),
      document_(document),
      pageName_(std::move(pageName)),
      exchange_(exchange),
      form_(std::make_unique<kWndFormEntry>(this)) {}

CModalFormEditorDlg::~CModalFormEditorDlg() { form_.reset(); }

bool CModalFormEditorDlg::OnInitDialog() {
  fw::ui::Dialog::OnInitDialog();
  form_dialog::ApplyInterfaceDirection(*this);
  const form_dialog::Area area = form_dialog::FormArea(*this);
  if (!form_->Create(fw::Rect{area.x, area.y, area.x + area.width, area.y + area.height},
                     kFormWindowId)) {
    EndDialog(-1);
    return false;
  }
  form_->Show();

  kWrkBk* workbook = document_ != nullptr ? document_->GetWorkbook() : nullptr;
  page_ = workbook != nullptr ? workbook->FindSceneByName(pageName_) : nullptr;
  // When no page is found the dialog still opens, with these default inches and no form attached.
  form_dialog::PageInches inches;
  if (page_ != nullptr) {
    inches = form_dialog::PageSizeInches(page_->Qry_BoundRect(), page_->Qry_Scale());
    editCounter_ = page_->History().Qry_ChangeCounter();
    // Direction 0 loads the page from the XML. It comes before AttachForm, so the form window is
    // given a page that already holds the values.
    if (exchange_ != nullptr) page_->Form_ExchangeData(*exchange_, 0);
    form_->AttachForm(document_, std::wstring(), page_->Qry_Id(), true, documentCell_);
  }
  form_dialog::FitToPage(*this, *form_, inches);
  SetText(pageName_);
  return false;
}

void CModalFormEditorDlg::OnOK() {
  if (exchange_ != nullptr) {
    // Cleared even without a page, so OK then leaves the caller an empty XML.
    exchange_->Clear();
    if (page_ != nullptr) page_->Form_ExchangeData(*exchange_, 1);
  }
  EndDialog(kIdOk);
}

void CModalFormEditorDlg::OnCancel() {
  if (page_ != nullptr && page_->History().Qry_ChangeCounter() != editCounter_ &&
      fw::MessageBox::Show(kCancelQuestion, fw::kMbIconQuestion | fw::kMbYesNo) != fw::kIdYes) {
    return;
  }
  EndDialog(kIdCancel);
}
