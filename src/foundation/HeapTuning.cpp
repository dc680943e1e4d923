// The C heap tuning of the program.
#include "foundation/HeapTuning.h"

#include <malloc.h>

#include <mutex>

#include "foundation/Log.h"

void KeepFreedHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeHeap)) != 1) {
      KLOG(Log::kWrn, "KeepFreedHeap", "the heap's trim threshold could not be set");
    }
  });
}
