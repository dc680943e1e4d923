// Lookup of command and update handlers by id or id range.
#include "fw/ui/CommandRouter.h"

#include <algorithm>

namespace fw::ui {

namespace {
// Keeps command handlers and update handlers in two lists of id ranges and picks, for an id, the
// latest range that covers it and has a callable handler. Plain handlers are wrapped into the
// bool-returning form so that Execute has one path for both kinds. Find returns a pointer into a
// vector, which a registration can invalidate, so Execute and Update copy the function before
// calling it.
bool Present(const CommandRouter::UpdateHandler& handler) { return static_cast<bool>(handler); }
template <typename T>
bool Present(const T& entry) {
  return static_cast<bool>(entry.run);
}
}  // namespace

template <typename T>
const T* CommandRouter::Find(const std::vector<Range<T>>& ranges, unsigned id) {
  // With 100-199 registered first and 150-150 after it, id 150 gets the second handler and 151 the
  // first. An empty handler is passed over and hides nothing.
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    if (id >= it->first && id <= it->last && Present(it->handler)) return &it->handler;
  return nullptr;
}

void CommandRouter::OnRange(unsigned first, unsigned last, Handler handler) {
  // An empty function must stop here: once wrapped in the lambda it would look callable to Present
  // and throw when run.
  if (!handler) return;
  HandlerEx run = [plain = std::move(handler)](unsigned id) {
    plain(id);
    return true;
  };
  handlers_.push_back({std::min(first, last), std::max(first, last), {std::move(run), false}});
}

void CommandRouter::OnRangeEx(unsigned first, unsigned last, HandlerEx handler) {
  handlers_.push_back({std::min(first, last), std::max(first, last), {std::move(handler), true}});
}

void CommandRouter::OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler) {
  updates_.push_back({std::min(first, last), std::max(first, last), std::move(handler)});
}

bool CommandRouter::Execute(unsigned id) const {
  const Entry* entry = Find(handlers_, id);
  if (entry == nullptr) return false;
  // A copy: the handler may register or replace handlers while it runs.
  const HandlerEx call = entry->run;
  return call(id);
}

bool CommandRouter::HasHandler(unsigned id) const {
  const Entry* entry = Find(handlers_, id);
  // Only the winning entry counts, so an extended handler registered later hides a plain one for
  // the same id.
  return entry != nullptr && !entry->extended;
}

bool CommandRouter::Update(unsigned id, CommandState& state) const {
  const UpdateHandler* handler = Find(updates_, id);
  if (handler == nullptr) return false;
  const UpdateHandler call = *handler;
  call(id, state);
  return true;
}

}  // namespace fw::ui
