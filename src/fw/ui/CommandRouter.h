// Command ids routed to handlers, with update handlers that give a command its enabled and
// checked state. A range of ids (the tool ids, say) can share one handler.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "fw/ui/CommandState.h"

namespace fw::ui {

class CommandRouter {
 public:
  using Handler = std::function<void(unsigned id)>;
  using UpdateHandler = std::function<void(unsigned id, CommandState& state)>;
  // The extended form: answers whether it handled the command; false lets the routing go on.
  using HandlerEx = std::function<bool(unsigned id)>;

  void On(unsigned id, Handler handler) { OnRange(id, id, std::move(handler)); }
  void OnRange(unsigned first, unsigned last, Handler handler);
  // An extended handler does not by itself enable its command (it may decline it); its update
  // comes from an update handler or from further along the route.
  void OnEx(unsigned id, HandlerEx handler) { OnRangeEx(id, id, std::move(handler)); }
  void OnRangeEx(unsigned first, unsigned last, HandlerEx handler);
  void OnUpdate(unsigned id, UpdateHandler handler) { OnUpdateRange(id, id, std::move(handler)); }
  void OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler);

  // Runs the handler of the id; false when there is none or an extended one declined.
  [[nodiscard]] bool Execute(unsigned id) const;
  [[nodiscard]] bool HasHandler(unsigned id) const;
  // Runs the update handler of the id on the state; false when there is none.
  [[nodiscard]] bool Update(unsigned id, CommandState& state) const;

 private:
  template <typename T>
  struct Range {
    unsigned first;
    unsigned last;
    T handler;
  };
  template <typename T>
  static const T* Find(const std::vector<Range<T>>& ranges, unsigned id);

  // Later registrations win over earlier ones, so they are searched first.
  struct Entry {
    HandlerEx run;
    bool extended = false;
  };
  std::vector<Range<Entry>> handlers_;
  std::vector<Range<UpdateHandler>> updates_;
};

}  // namespace fw::ui
