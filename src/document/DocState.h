// The state of one case document, kept in one place: CDravelinDoc holds it as its private base and
// hands it by reference to each of its concern objects (the sub-folders of src/document), so the
// open, save, storage, attachment, GUID and legacy roads all see the same workbook, storages,
// properties and flags. The names are the document's own; the fields CDravelinDoc's callers use
// are made public there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DocHdr.h"
#include "document/DocProperties.h"
#include "document/DravelinDocTypes.h"
#include "fw/core/Storage.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"

class CDravelinDocTemplate;

namespace document {

// The concerns that reach the private state of a document they are handed.
class DocAttachments;
class DocContents;
class DocOpen;
class DocSave;
class DocStorage;

struct DocState {
  // The running commit: its thread, whether it ended, and its exit code
  // (document/save/DocCommitThread.h).
  struct CommitThread;

  DocState();
  ~DocState();
  DocState(const DocState&) = delete;
  DocState& operator=(const DocState&) = delete;

  // Set when a value of a form was changed in the form entry window.
  bool formChanged = false;
  bool m_bEditHistoryDirty = false;
  // Whether closing the document deletes it (through its template).
  bool m_bAutoDelete = true;
  bool m_bStorageElementsDestroyed = false;
  std::wstring m_strLastError;
  std::uint32_t m_dwFlags = 0;
  std::uint32_t m_dwArchiveValue = 0;
  bool m_bMailSendInProgress = false;
  // Made from a mobile case XML: a check box reads the value "1" as its select value.
  bool m_bFromMobile = false;

  std::unique_ptr<kWrkBk> m_pWorkbook;
  std::unique_ptr<CommitThread> m_pCommitThread;
  CDravelinDocTypes::ValidationSource m_validationSource;
  kAttachColl m_attachments;
  // The custom lists an older "Contents" (versions 155 to 157) carried; null for other cases.
  std::shared_ptr<kCustomListColl> m_pCustomLists;
  // The case file (a transacted root storage) and the pending file the next save writes.
  std::unique_ptr<fw::Storage> m_pRootStg;
  std::unique_ptr<fw::Storage> m_pPendingStg;
  // GUIDs of removed attachments whose storages the next save leaves out.
  std::vector<std::wstring> m_pendingAttachmentDeletes;
  // Attachments whose "WorkBk" did not read, by storage name; saves carry them unchanged.
  std::vector<std::wstring> m_unreadAttachments;
  DocPropertyMap m_properties;
  bool m_bReadOnly = false;
  EditHistory m_editHistory;
  std::unique_ptr<CDravelinDocHdr> m_pHeader;
  std::wstring m_strTemplateMetadata;

  std::wstring m_strPathName;
  std::wstring m_strTitle;
  bool m_bModified = false;
  bool m_bEmbedded = false;
  bool m_bShellPreview = false;
  CDravelinDocTemplate* m_pDocTemplate = nullptr;
};

}  // namespace document
