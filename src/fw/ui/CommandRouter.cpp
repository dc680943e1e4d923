// Lookup of command and update handlers by id or id range.
#include "fw/ui/CommandRouter.h"

#include <algorithm>

namespace fw::ui {

template <typename T>
const T* CommandRouter::Find(const std::vector<Range<T>>& ranges, unsigned id) {
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    if (id >= it->first && id <= it->last && it->handler) return &it->handler;
  return nullptr;
}

void CommandRouter::OnRange(unsigned first, unsigned last, Handler handler) {
  handlers_.push_back({std::min(first, last), std::max(first, last), std::move(handler)});
}

void CommandRouter::OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler) {
  updates_.push_back({std::min(first, last), std::max(first, last), std::move(handler)});
}

bool CommandRouter::Execute(unsigned id) const {
  const Handler* handler = Find(handlers_, id);
  if (handler == nullptr) return false;
  // A copy: the handler may register or replace handlers while it runs.
  const Handler call = *handler;
  call(id);
  return true;
}

bool CommandRouter::HasHandler(unsigned id) const { return Find(handlers_, id) != nullptr; }

bool CommandRouter::Update(unsigned id, CommandState& state) const {
  const UpdateHandler* handler = Find(updates_, id);
  if (handler == nullptr) return false;
  const UpdateHandler call = *handler;
  call(id, state);
  return true;
}

}  // namespace fw::ui
