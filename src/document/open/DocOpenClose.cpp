// Closing a document: its frames and views close, both files are let go (the pending file is
// deleted), and closing the last document ends the program.
#include <atomic>

#include "document/open/DocOpen.h"
#include "document/DravelinDocTemplate.h"
#include "foundation/Log.h"

namespace {

constexpr unsigned kMsgRelabelClose = 1902;

}  // namespace

void document::DocOpen::OnCloseDocument() {
  KLOG(Log::kInf, "CDravelinDoc::OnCloseDocument", "Closing document");
  // The frames' close below must not delete the document while &doc_ runs.
  const bool autoDelete = state_.m_bAutoDelete;
  state_.m_bAutoDelete = false;

  if (doc_.GetDocType() == CDravelinDoc::kTypeSvgTemplate) {
    // WAITS(template catalogue): an SVG template with a legacy template file of its name beside
    // it is deleted (CanEditTemplateFile, HasLegacyTemplates); nothing is deleted until then.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, "CDravelinDoc::OnCloseDocument", "template catalogue");
  }

  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host != nullptr) host->CloseFrames(doc_);

  doc_.SavedDocfileRelease();
  if (state_.m_pPendingStg) {
    std::wstring error;
    doc_.PendingDocfileDiscard(error);
  }

  if (autoDelete) {
    const int count = CDravelinDoc::Qry_OpenDocumentCount();
    if (count == 1) {
      if (host != nullptr) host->PostQuit(0);
    } else if (count == 0) {
      KLOG(Log::kWrn, "CDravelinDoc::OnCloseDocument",
           "Unexpected document count during document close: " << count);
    } else if (host != nullptr && host->HasFirstViewFrame(doc_)) {
      host->PostCloseFirstViewFrame(doc_);
    }
    if (CDravelinDocTemplate* docTemplate = doc_.GetDocTemplate()) {
      // Nothing of &doc_ document may be touched after &doc_.
      docTemplate->RemoveDocument(&doc_);
    } else {
      // Owned elsewhere: it stays, and closes the same way again.
      state_.m_bAutoDelete = true;
    }
  } else {
    state_.m_bAutoDelete = autoDelete;
  }

  if (host != nullptr) host->BroadcastToDocumentFrames(kMsgRelabelClose);
}
