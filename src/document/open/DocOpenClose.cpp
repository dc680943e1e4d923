// Closing a document: its frames and views close, both files are let go (the pending file is
// deleted), and closing the last document ends the program.
#include <filesystem>
#include <system_error>

#include "document/open/DocOpen.h"
#include "document/DravelinDocTemplate.h"
#include "document/TemplateCatalogueHooks.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"

namespace {

constexpr unsigned kMsgRelabelClose = 1902;

}  // namespace

void document::DocOpen::DeleteTemplateBesideLegacyFile() {
  // An SVG template not saved since a legacy template of its name appeared beside it goes; the
  // legacy file stays. Saving a template deletes such legacy files.
  const std::wstring& path = state_.m_strPathName;
  const TemplateCatalogueHooks& hooks = TemplateCatalogueHooks::Get();
  if (!hooks.canEditTemplateFile || !hooks.hasLegacyCounterpart) return;
  std::wstring reason;
  if (!hooks.canEditTemplateFile(path, reason) || !reason.empty()) return;
  if (!FileUtil::FileExists(path) || !hooks.hasLegacyCounterpart(path)) return;
  std::error_code ec;
  std::filesystem::remove(fw::ToPosixPath(path), ec);
  if (ec) {
    KLOG(Log::kWrn, "CDravelinDoc::OnCloseDocument",
         "Could not delete the template beside its legacy file: " << fw::ShownPath(path));
  }
}

void document::DocOpen::OnCloseDocument() {
  KLOG(Log::kInf, "CDravelinDoc::OnCloseDocument", "Closing document");
  // The frames' close below must not delete the document while &doc_ runs.
  const bool autoDelete = state_.m_bAutoDelete;
  state_.m_bAutoDelete = false;

  if (doc_.GetDocType() == CDravelinDoc::kTypeSvgTemplate) DeleteTemplateBesideLegacyFile();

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
