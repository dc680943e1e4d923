// Closing a document: its frames and views close, both files are let go (the pending file is
// deleted), and closing the last document ends the program.
#include <atomic>

#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "foundation/Log.h"

namespace {

constexpr unsigned kMsgRelabelClose = 1902;

}  // namespace

void CDravelinDoc::OnCloseDocument() {
  KLOG(Log::kInf, "CDravelinDoc::OnCloseDocument", "Closing document");
  // The frames' close below must not delete the document while this runs.
  const bool autoDelete = m_bAutoDelete;
  m_bAutoDelete = false;

  if (GetDocType() == kTypeSvgTemplate) {
    // WAITS(template catalogue): an SVG template with a legacy template file of its name beside
    // it is deleted (CanEditTemplateFile, HasLegacyTemplates); nothing is deleted until then.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "CDravelinDoc::OnCloseDocument", "template catalogue");
  }

  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host != nullptr) host->CloseFrames(*this);

  SavedDocfileRelease();
  if (m_pPendingStg) {
    std::wstring error;
    PendingDocfileDiscard(error);
  }

  if (autoDelete) {
    const int count = Qry_OpenDocumentCount();
    if (count == 1) {
      if (host != nullptr) host->PostQuit(0);
    } else if (count == 0) {
      KLOG(Log::kWrn, "CDravelinDoc::OnCloseDocument",
           "Unexpected document count during document close: " << count);
    } else if (host != nullptr && host->HasFirstViewFrame(*this)) {
      host->PostCloseFirstViewFrame(*this);
    }
    if (CDravelinDocTemplate* docTemplate = GetDocTemplate()) {
      // Nothing of this document may be touched after this.
      docTemplate->RemoveDocument(this);
    } else {
      // Owned elsewhere: it stays, and closes the same way again.
      m_bAutoDelete = true;
    }
  } else {
    m_bAutoDelete = autoDelete;
  }

  if (host != nullptr) host->BroadcastToDocumentFrames(kMsgRelabelClose);
}
