// The guard against formula cycles while values are computed: an item whose formula is being
// evaluated on this thread is marked, and a reference that reaches a marked item fails instead
// of evaluating it again.
#pragma once

class formItem;

namespace formula {

// Marks the item for the guard's lifetime.
class EvaluationMark {
 public:
  explicit EvaluationMark(const formItem& item);
  ~EvaluationMark();
  EvaluationMark(const EvaluationMark&) = delete;
  EvaluationMark& operator=(const EvaluationMark&) = delete;
};

[[nodiscard]] bool IsBeingEvaluated(const formItem& item);

// A warning naming the item the first time a cycle is cut, in evaluation or in registration.
void LogCycleOnce(const formItem& item, bool evaluating);

}  // namespace formula
