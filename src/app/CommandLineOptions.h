// The command line's option table (visible and hidden); the action words are the batch action
// table's. The descriptions themselves are in app/CommandLineTables.h, for the sources that
// parse or print them.
#pragma once

#include <memory>

class CommandLineOptions {
 public:
  struct Tables;

  CommandLineOptions();
  ~CommandLineOptions();

  [[nodiscard]] const Tables& Descriptions() const { return *tables_; }

 private:
  std::unique_ptr<Tables> tables_;
};
