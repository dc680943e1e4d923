// One use of a prepared statement: reset with its bindings cleared at the start (a failed reset
// is an error), and reset again at the end whatever happened, so that a step that failed does
// not make the statement's next use fail at its reset.
#pragma once

#include <SQLiteCpp/Statement.h>

namespace tdb {

class StatementUse {
 public:
  explicit StatementUse(SQLite::Statement& statement) : statement_(statement) {
    statement_.reset();
    statement_.clearBindings();
  }
  ~StatementUse() { (void)statement_.tryReset(); }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  SQLite::Statement& statement_;
};

}  // namespace tdb
