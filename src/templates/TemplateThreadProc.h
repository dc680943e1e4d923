// The background refresh of the template database: one work object with a single slot and a
// worker thread of its own, whose run takes a counted reference to the application's manager and
// runs its folder run (CTemplateDatabaseManager::ProcessTemplateFolders).
//
// Contract:
//  - The work object is null until InitTemplateWork and after a failed creation (logged as
//    "CreateThreadpoolWork failed." under "CTemplateThreadProc::InitTemplateWork") or
//    CloseTemplateWork; every operation on a null work object does nothing.
//  - At most one run is queued or running at a time. A wait with cancelPending drops a queued run
//    that has not started and waits for a running one, which always completes; without
//    cancelPending it waits until nothing is queued or running. SubmitTemplateWork is that wait
//    with cancelPending followed by one queued run, so a new submission replaces a pending one.
//  - Called on the worker thread itself (from inside a run), a wait does not wait for the run it
//    is part of: it only drops a queued run.
//  - A run logs "TemplateWorkCallback <thread id> is starting." and "... is finished." at
//    information severity under "TemplateWorkCallback" (the id is the kernel's thread id) and
//    reports nothing else; the manager logs what goes wrong in its folder run. A run whose
//    source gives no manager does nothing between the two records; an exception out of the run
//    is logged and ends only that run.
//  - CloseTemplateWork (and the destructor) drops a queued run, waits for a running one and ends
//    the worker thread.
//  - The operations are called from one thread at a time (the user-interface thread); the runs
//    go on concurrently with it.
#pragma once

#include <functional>
#include <memory>

class CTemplateDatabaseManager;

class CTemplateThreadProc {
 public:
  // The application's manager at the time of a run; null when it has none.
  using ManagerSource = std::function<std::shared_ptr<CTemplateDatabaseManager>()>;
  // What one run does with the manager: its folder run, unless a test says otherwise.
  using ManagerJob = std::function<void(CTemplateDatabaseManager&)>;

  CTemplateThreadProc();
  ~CTemplateThreadProc();
  CTemplateThreadProc(const CTemplateThreadProc&) = delete;
  CTemplateThreadProc& operator=(const CTemplateThreadProc&) = delete;

  // Creates the work object and its worker thread (an existing one is closed first).
  void InitTemplateWork(ManagerSource managers, ManagerJob job = ProcessFolders);
  // When not null: waits with cancelPending, then queues one run.
  void SubmitTemplateWork();
  // When not null: the wait of the user-interface refreshers (see the contract).
  void Wait(bool cancelPending);
  // When not null: drops a queued run, waits for a running one and frees the work object.
  void CloseTemplateWork();
  [[nodiscard]] bool IsNull() const { return work_ == nullptr; }

  // One run: the two log records around the job on the manager the source gives.
  static void TemplateWorkCallback(const ManagerSource& managers, const ManagerJob& job);
  // The production job: CTemplateDatabaseManager::ProcessTemplateFolders.
  static void ProcessFolders(CTemplateDatabaseManager& manager);

  // Test hook: the next InitTemplateWork fails as a thread that cannot be started does.
  static void FailNextInitForTesting();

 private:
  class Work;
  std::unique_ptr<Work> work_;
};
