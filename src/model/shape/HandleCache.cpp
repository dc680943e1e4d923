// The handle cache node: the selection handles of a selected shape.
#include "model/shape/HandleCache.h"

#include <mutex>

#include "foundation/Log.h"
#include "model/shape/Shape.h"

FW_IMPLEMENT_DYNAMIC(ksHandleCache, kBaseStyle)

namespace {

void LogHandlesNotAvailable(std::once_flag& once, const char* where) {
  std::call_once(once, [where] { KLOG(Log::kWrn, where, "handle points not available"); });
}

}  // namespace

ksHandleCache::~ksHandleCache() = default;

ksHandleCache* ksHandleCache::Qry_HandleCache() { return this; }

const ksHandleCache* ksHandleCache::Qry_HandleCache() const { return this; }

void ksHandleCache::Rebuild(kShape& shape, SDC& context) {
  Handles.clear();
  shape.CollectHandles(context);
  // Thinning overlapping handles needs the handle points' squares and priorities.
  if (Handles.size() < 2) return;
  static std::once_flag once;
  // WAITS(figures): builds the handle points.
  LogHandlesNotAvailable(once, "ksHandleCache::Rebuild");
}

bool ksHandleCache::Qry_HandleAt(const SPoint& /*point*/, SPoint& /*anchor*/) const {
  if (Handles.empty()) return false;
  static std::once_flag once;
  LogHandlesNotAvailable(once, "ksHandleCache::Qry_HandleAt");
  return false;
}
