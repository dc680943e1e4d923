// The commit of an open case's root storage on a worker thread, waited for on the calling
// thread while the marquee dialog is kept alive.
#include <chrono>
#include <exception>
#include <thread>

#include "document/save/DocStorage.h"
#include "document/save/DocCommitThread.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/Storage.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"

namespace {

constexpr fw::HResult kFail = 0x80004005;
constexpr fw::HResult kPointer = 0x80004003;
constexpr auto kPulseInterval = std::chrono::milliseconds(100);
// How often the end of the thread is looked for between pulses.
constexpr auto kPollInterval = std::chrono::milliseconds(1);

}  // namespace

fw::HResult document::DocStorage::CommitDocRootStg(CDravelinDoc& doc) {
  if (!doc.m_pCommitThread) {
    try {
      auto commit = std::make_unique<DocState::CommitThread>();
      DocState::CommitThread* running = commit.get();
      running->thread = std::thread([&doc, running] {
        try {
          running->exitCode = CommitDocThreadProc(&doc);
        } catch (...) {
          // Out of memory in a report, say: the commit counts as failed, the wait still ends.
          running->exitCode = kFail;
        }
        running->done.store(true, std::memory_order_release);
      });
      doc.m_pCommitThread = std::move(commit);
    } catch (const std::exception&) {
      KLOG(Log::kExc, "CDravelinDoc::CommitDocRootStg",
           "Failure initializing thread for CommitDocRootStg");
      return kFail;
    }
  }
  return WaitForCommitDocThread(doc);
}

fw::HResult document::DocStorage::WaitForCommitDocThread(CDravelinDoc& doc) {
  DocState::CommitThread* commit = doc.m_pCommitThread.get();
  if (commit == nullptr) return fw::kStgOk;
  kGlobals* globals = kGlobals::Current();
  {
    const ScopedMarqueeBar marquee(ids::strings::kSavingDravelin);
    auto nextPulse = std::chrono::steady_clock::now() + kPulseInterval;
    while (!commit->done.load(std::memory_order_acquire)) {
      std::this_thread::sleep_for(kPollInterval);
      if (std::chrono::steady_clock::now() < nextPulse) continue;
      nextPulse += kPulseInterval;
      if (globals != nullptr) globals->PulseProgress();
    }
  }
  if (commit->thread.joinable()) commit->thread.join();
  const fw::HResult exitCode = commit->exitCode;
  doc.m_pCommitThread.reset();
  return exitCode;
}

fw::HResult document::DocStorage::CommitDocThreadProc(CDravelinDoc* doc) {
  kResult result = KRESULT(1, "CommitDocThreadProc");
  if (doc == nullptr) {
    result.SetCode(0);
    result.AddMessageText(L"Invalid Dravelin pointer", false).Log(Log::kErr);
    return kPointer;
  }
  doc->m_strLastError.clear();
  fw::Storage* root = doc->m_pRootStg.get();
  if (root == nullptr) {
    // Nothing was saved: the user is told so.
    result.SetCode(0);
    result.AddMessage(ids::strings::kStorageFileSaveFailed, true).ReplaceArg(doc->GetPathName(), 1);
    result.AddMessageText(L"Invalid root storage", false).Log(Log::kErr);
    doc->m_strLastError = result.GetMessageText();
    return kFail;
  }

  const std::wstring path = StorageName(*root);
  // The storage layer writes only what changed and stays whole if the process dies, so there is
  // no separate consolidating kind of commit; a commit after elements were destroyed counts as
  // the consolidation.
  fw::HResult hr = fw::kStgFalse;
  if (doc->m_bStorageElementsDestroyed) {
    hr = root->Commit();
    if (hr == fw::kStgOk) {
      doc->m_bStorageElementsDestroyed = false;
    } else {
      KLOG(Log::kWrn, "CommitDocThreadProc",
           "DravelinDoc storage commit (STGC_CONSILIDATE) failed.  Trying STGC_DEFAULT...");
    }
  }
  if (hr != fw::kStgOk) {
    hr = root->Commit();
    if (hr != fw::kStgOk) {
      result.SetCode(0);
      result.AddMessage(ids::strings::kStorageFileSaveFailed, true).ReplaceArg(path, 1);
      result.AddStorageError(hr, path, L"Commit");
      result.AddMessageText(L"DravelinDoc storage commit(STGC_DEFAULT) failed", false);
      result.Log(Log::kErr);
    }
  }
  if (result.Code() == 0) doc->m_strLastError = result.GetMessageText();
  return hr;
}
