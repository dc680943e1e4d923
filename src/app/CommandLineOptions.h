// The command line's option table (visible and hidden); the action words are the batch action
// table's.
#pragma once

#include <boost/program_options/options_description.hpp>

class CommandLineOptions {
 public:
  CommandLineOptions();

  // "Command line options": what the help prints and what option style parses.
  [[nodiscard]] const boost::program_options::options_description& Visible() const {
    return visible_;
  }
  // Visible and hidden together: what word style parses.
  [[nodiscard]] const boost::program_options::options_description& Combined() const {
    return combined_;
  }

 private:
  boost::program_options::options_description visible_;
  boost::program_options::options_description hidden_;
  boost::program_options::options_description combined_;
};
