// The roads of a case save: the first save moves the pending file into place; a save under a
// new name does the same and gives the case a new identity; a save into the case's own file
// writes into its transacted root storage and commits, or, after many new attachments, writes a
// whole case into the pending file and replaces the case file with it. The mail copy writes a
// whole case elsewhere and leaves the document as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "document/save/DocSave.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Guid.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kPathResolutionError = L"Pending docfile path resolution error";
constexpr std::uint32_t kReadMode = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr std::uint32_t kReadWriteMode = fw::kStgmShareExclusive | fw::kStgmReadWrite;  // 0x12
constexpr std::uint16_t kPropDocStatus = 36;
// More new attachments than this (and than a third of the case's) rewrite the whole case file.
constexpr std::size_t kRewriteAttachmentCount = 20;

// The sub-storages of the storage's "Attachments"; 0 when it is missing or does not open.
std::size_t AttachmentStorageCount(fw::Storage& storage) {
  if (!CDravelinDoc::HasStg(storage, kAttachmentsStorage)) return 0;
  std::wstring error;
  std::unique_ptr<fw::Storage> attachments =
      CDravelinDoc::OpenStorage(&storage, kAttachmentsStorage, error, kReadMode);
  if (!attachments) return 0;
  std::vector<std::wstring> names;
  CDravelinDoc::EnumSubStorageNames(*attachments, names);
  return names.size();
}

// Lets go of the written pending file and moves it to the path; a failed move opens it again as
// the pending storage.
bool MovePendingFileTo(CDravelinDoc& doc, const std::wstring& path, std::wstring& error) {
  std::wstring pendingPath;
  if (!doc.PendingDocfileDetach(pendingPath, error)) return false;
  if (CDravelinDoc::DocfileMove(pendingPath, path, error)) return true;
  std::wstring reopenError;
  static_cast<void>(CDravelinDoc::PendingDocfileReopen(doc, pendingPath, reopenError));
  return false;
}

}  // namespace

bool document::DocSave::IsSameFile(const std::wstring& first, const std::wstring& second) {
  const fs::path a = fw::ToPosixPath(first);
  const fs::path b = fw::ToPosixPath(second);
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code ec;
  const bool same = fs::equivalent(a, b, ec);
  return !ec && same;
}

bool document::DocSave::IsReadOnlyFile(const std::wstring& path) {
  struct stat status {};
  const fs::path file = fw::ToPosixPath(path);
  if (::stat(file.c_str(), &status) != 0) return false;
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

bool document::DocSave::OnSaveDocToStorage(const std::wstring& path, std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveDocToStorage",
       L"Document filepath: " << fw::ShownPath(path));
  // A case that lost its pending file (a failed reopen) gets a new one rather than failing.
  if (!state_.m_pPendingStg && !doc_.PreparePendingFile(error)) return false;
  if (!state_.m_pRootStg) return OnSaveDocToStg_FirstSave(path, error);
  // A file deleted meanwhile is made anew under its name.
  if (!IsSameFile(path, state_.m_strPathName) || !FileUtil::FileExists(state_.m_strPathName)) {
    return OnSaveDocToStg_NewName(path, error);
  }
  return OnSaveDocToStg_SameName(error);
}

bool document::DocSave::PendingDocfileWrite(std::wstring& error) {
  if (!state_.m_pPendingStg) {
    static_cast<void>(doc_.PreparePendingFile(error));
    if (!state_.m_pPendingStg) return false;
  }
  fw::Storage& pending = *state_.m_pPendingStg;
  if (!CDravelinDoc::StoreWorkbookToContents(doc_, pending, error)) return false;
  // The case file made from the pending file keeps the history.
  if (!CDravelinDoc::StoreEditHistory(pending, state_.m_editHistory, error)) return false;

  bool masterCopied = false;
  if (state_.m_pRootStg) {
    // A master that does not copy is written from the installed formset below.
    std::wstring copyError;
    masterCopied =
        CDravelinDoc::HasStg(*state_.m_pRootStg, kFormsetMasterStorage) &&
        CDravelinDoc::CopyStg(*state_.m_pRootStg, pending, kFormsetMasterStorage, copyError);
    if (!CDravelinDoc::CopyAttachments(doc_, *state_.m_pRootStg, pending, true, error))
      return false;
  }
  if (!CDravelinDoc::AttachmentWorkbooksStore(doc_, pending, error)) return false;
  if (!masterCopied || doc_.DravelinUpgradeRequired()) {
    if (!CDravelinDoc::StoreFormsetMaster(doc_, pending, error)) return false;
  }
  // Written out now: a direct file that writes itself only when let go would hide a failure
  // from the move or replace that follows.
  if (const fw::HResult hr = pending.Commit(); hr != fw::kStgOk) {
    error = fw::StringTable::LoadFormat(ids::strings::kStorageFileSaveFailed,
                                        {CDravelinDoc::StorageName(pending)});
    KLOG(Log::kErr, "CDravelinDoc::PendingDocfileWrite",
         L"Pending docfile commit failed: " << error << L" (" << hr << L")");
    return false;
  }
  return true;
}

bool document::DocSave::PendingDocfileDetach(std::wstring& path, std::wstring& error) {
  if (!state_.m_pPendingStg) return false;
  const std::wstring name = CDravelinDoc::StorageName(*state_.m_pPendingStg);
  if (name.empty()) {
    error = kPathResolutionError;
    return false;
  }
  state_.m_pPendingStg.reset();
  path = name;
  return true;
}

void document::DocSave::PendingDocfileDiscard(std::wstring& error) {
  std::wstring path;
  if (PendingDocfileDetach(path, error) && !path.empty())
    static_cast<void>(FileUtil::Remove(path, true));
}

bool document::DocSave::OnSaveDocToStg_FirstSave(const std::wstring& path, std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveDocToStg_FirstSave",
       L"Saving filepath: " << fw::ShownPath(path));
  if (!PendingDocfileWrite(error) || !MovePendingFileTo(doc_, path, error)) return false;
  if (!CDravelinDoc::SavedDocfileOpen(doc_, path, error)) return false;
  std::wstring prepareError;
  static_cast<void>(doc_.PreparePendingFile(prepareError));
  state_.m_pendingAttachmentDeletes.clear();
  return true;
}

bool document::DocSave::OnSaveDocToStg_NewName(const std::wstring& path, std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveDocToStg_NewName",
       L"Document filepath: " << fw::ShownPath(path));
  if (!state_.m_pPendingStg && !doc_.PreparePendingFile(error)) return false;
  if (!PendingDocfileWrite(error) || !MovePendingFileTo(doc_, path, error)) return false;

  std::unique_ptr<fw::Storage> previous = std::move(state_.m_pRootStg);
  if (!CDravelinDoc::SavedDocfileOpen(doc_, path, error)) {
    state_.m_pRootStg = std::move(previous);
    return false;
  }
  if (previous) {
    static_cast<void>(previous->Revert());
    previous.reset();
  }

  // WAITS(scripting): the document's script manager is deleted here so that the script is
  // prepared anew for the case under its new name.
  static std::atomic<bool> scriptLogged{false};
  Log::NotAvailableOnce(scriptLogged, "CDravelinDoc::OnSaveDocToStg_NewName", "scripting");
  state_.m_dwFlags &= ~(CDravelinDoc::kFlagScriptPrepared | CDravelinDoc::kFlagScriptStale);
  state_.m_pendingAttachmentDeletes.clear();
  std::wstring prepareError;
  static_cast<void>(doc_.PreparePendingFile(prepareError));

  // Set before the new identity is committed, so that the file holds it too.
  if (doc_.GetPropertyInt(kPropDocStatus) == 1) doc_.SetPropertyInt(kPropDocStatus, 2);

  if (state_.m_pRootStg) {
    CDravelinDoc::GuidMap map;
    std::wstring guidError;
    CDravelinDocHost* host = CDravelinDocHost::Get();
    if (doc_.GuidsReplace(map, guidError)) {
      if (host != nullptr) host->GuidsReplaced(doc_, map);
    } else {
      // The save stands; the new file carries the identity of the case it came from.
      KLOG(Log::kWrn, "CDravelinDoc::OnSaveDocToStg_NewName",
           L"New identity not stored: " << guidError);
      if (host != nullptr) {
        host->DisplayMessage(fw::StringTable::LoadFormat(ids::strings::kNewFileKeptIdentity,
                                                         {fw::ShownPath(path), guidError}),
                             fw::kMbIconWarning);
      }
    }
  }
  return true;
}

bool document::DocSave::OnSaveDocToStg_SameName(std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveDocToStg_SameName", L"Saving document");
  if (!state_.m_pPendingStg && !doc_.PreparePendingFile(error)) return false;
  if (IsReadOnlyFile(state_.m_strPathName)) {
    error = fw::StringTable::LoadFormat(ids::strings::kFileIsReadOnly,
                                        {fw::ShownPath(state_.m_strPathName)});
    return false;
  }
  if (!state_.m_pRootStg) {
    error = fw::StringTable::LoadFormat(ids::strings::kStorageFileSaveFailed,
                                        {fw::ShownPath(state_.m_strPathName)});
    return false;
  }

  const std::size_t pendingCount = AttachmentStorageCount(*state_.m_pPendingStg);
  const std::size_t caseCount = AttachmentStorageCount(*state_.m_pRootStg);
  const std::wstring target = state_.m_strPathName;

  if (pendingCount > kRewriteAttachmentCount && pendingCount > caseCount / 3) {
    if (!PendingDocfileWrite(error)) return false;
    std::wstring pendingPath;
    if (!PendingDocfileDetach(pendingPath, error)) return false;
    doc_.SavedDocfileRelease();
    if (CDravelinDoc::DocfileReplace(pendingPath, target, error)) {
      if (!CDravelinDoc::SavedDocfileOpen(doc_, target, error)) return false;
      std::wstring prepareError;
      static_cast<void>(doc_.PreparePendingFile(prepareError));
      state_.m_pendingAttachmentDeletes.clear();
      return true;
    }
    std::wstring recoveryError;
    static_cast<void>(CDravelinDoc::SavedDocfileOpen(doc_, target, recoveryError));
    static_cast<void>(CDravelinDoc::PendingDocfileReopen(doc_, pendingPath, recoveryError));
    return false;
  }

  // In place: nothing reaches the disk before the commit.
  fw::Storage& root = *state_.m_pRootStg;
  bool written = CDravelinDoc::StoreWorkbookToContents(doc_, root, error);
  if (written && pendingCount >= 1) {
    written = CDravelinDoc::CopyAttachments(doc_, *state_.m_pPendingStg, root, false, error);
  }
  if (written) written = CDravelinDoc::AttachmentWorkbooksStore(doc_, root, error);
  if (!written) {
    static_cast<void>(root.Revert());
    return false;
  }
  if (!CDravelinDoc::HasStg(root, kFormsetMasterStorage) || doc_.DravelinUpgradeRequired()) {
    std::wstring masterError;
    static_cast<void>(CDravelinDoc::StoreFormsetMaster(doc_, root, masterError));
  }

  if (!state_.m_pendingAttachmentDeletes.empty() &&
      CDravelinDoc::HasStg(root, kAttachmentsStorage)) {
    std::wstring openError;
    std::unique_ptr<fw::Storage> attachments =
        CDravelinDoc::OpenStorage(&root, kAttachmentsStorage, openError, kReadWriteMode);
    if (attachments) {
      // An attachment the case still holds is never destroyed, as the copies leave it in.
      std::set<std::wstring> held;
      for (int i = 0; i < state_.m_attachments.Count(); ++i) {
        held.insert(fw::ToLower(state_.m_attachments.At(i)->Qry_Property(kWrkBk::kPropGuid)));
      }
      for (const std::wstring& text : state_.m_pendingAttachmentDeletes) {
        if (held.contains(fw::ToLower(text))) continue;
        const std::optional<fw::Guid> guid = fw::Guid::Parse(text);
        std::wstring name;
        if (!guid || !CDravelinDoc::FindAttachmentStorage(*guid, *attachments, name)) continue;
        state_.m_bStorageElementsDestroyed = true;
        static_cast<void>(attachments->DestroyElement(name));
      }
    }
  }

  if (CDravelinDoc::CommitDocRootStg(doc_) == fw::kStgOk) {
    state_.m_pendingAttachmentDeletes.clear();
    std::wstring prepareError;
    static_cast<void>(doc_.PreparePendingFile(prepareError));
    return true;
  }
  // The commit's report is in the last error.
  if (&error != &state_.m_strLastError && !state_.m_strLastError.empty())
    error = state_.m_strLastError;
  static_cast<void>(root.Revert());
  KLOG(Log::kErr, "CDravelinDoc::OnSaveDocToStg_SameName",
       L"Error saving document (CommitDocRootStg): " << error);
  return false;
}

bool document::DocSave::OnSaveDocForMailSend(const std::wstring& path) {
  KLOG(Log::kInf, "CDravelinDoc::OnSaveDocForMailSend",
       L"Document filepath: " << fw::ShownPath(path));
  state_.m_strLastError.clear();
  std::unique_ptr<fw::Storage> aside = std::move(state_.m_pPendingStg);

  bool result = doc_.PreparePendingFile(state_.m_strLastError);
  if (result) {
    if (aside) {
      // The attachments added since the last save.
      std::wstring copyError;
      static_cast<void>(
          CDravelinDoc::CopyAttachments(doc_, *aside, *state_.m_pPendingStg, true, copyError));
    }
    result = PendingDocfileWrite(state_.m_strLastError);
    if (result) {
      const std::wstring copyPath = CDravelinDoc::StorageName(*state_.m_pPendingStg);
      if (copyPath.empty()) {
        state_.m_strLastError = kPathResolutionError;
        result = false;
      } else {
        state_.m_pPendingStg.reset();
        result = CDravelinDoc::DocfileMove(copyPath, path, state_.m_strLastError);
        // A copy that did not move is not left behind.
        if (!result) static_cast<void>(FileUtil::Remove(copyPath, true));
      }
    }
  }
  if (state_.m_pPendingStg) {
    std::wstring discardError;
    PendingDocfileDiscard(discardError);
    state_.m_pPendingStg.reset();
  }
  state_.m_pPendingStg = std::move(aside);

  if (!result && !state_.m_strLastError.empty()) {
    if (CDravelinDocHost* host = CDravelinDocHost::Get()) {
      host->DisplayMessage(state_.m_strLastError, fw::kMbIconError);
    }
  }
  return result;
}
