// The running commit of a case document's root storage: its worker thread, whether it ended and
// its exit code. Kept out of DravelinDoc.h so that the document's users go without <thread>.
#pragma once

#include <atomic>
#include <thread>

#include "document/DocState.h"
#include "fw/core/StorageError.h"

struct document::DocState::CommitThread {
  std::thread thread;
  std::atomic<bool> done{false};
  fw::HResult exitCode = 0;
};
