// The guard against formula cycles while values are computed.
#include "forms/formula/FormulaCycle.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "forms/FormItem.h"
#include "foundation/Log.h"

namespace formula {

namespace {

// The items now being evaluated on this thread, innermost last. Another thread evaluating the same
// item has its own list and is not taken for a cycle.
thread_local std::vector<const formItem*> evaluating;

}  // namespace

EvaluationMark::EvaluationMark(const formItem& item) { evaluating.push_back(&item); }

// Removes the last entry without looking at it, so marks must end in the reverse order of their
// making, as local variables do.
EvaluationMark::~EvaluationMark() { evaluating.pop_back(); }

bool IsBeingEvaluated(const formItem& item) {
  return std::find(evaluating.begin(), evaluating.end(), &item) != evaluating.end();
}

void LogCycleOnce(const formItem& item, bool evaluatingValue) {
  static std::atomic<bool> evaluationLogged{false};
  static std::atomic<bool> registrationLogged{false};
  std::atomic<bool>& logged = evaluatingValue ? evaluationLogged : registrationLogged;
  // The exchange lets one caller through even when several threads meet a cycle at once.
  if (logged.exchange(true)) return;
  KLOG(Log::kWrn, "ftRef",
       "formula cycle cut at item "
           << item.Qry_Property(formItem::kPropName)
           << (evaluatingValue ? " while evaluating" : " while registering"));
}

}  // namespace formula
