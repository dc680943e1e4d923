// The Boost.Program_options descriptions of the command line's option table, for the sources
// that parse or print it; other code includes app/CommandLineOptions.h alone.
#pragma once

#include <boost/program_options/options_description.hpp>

#include "app/CommandLineOptions.h"

struct CommandLineOptions::Tables {
  Tables() : visible("Command line options"), hidden("Hidden options") {}

  // "Command line options": what the help prints and what option style parses.
  boost::program_options::options_description visible;
  boost::program_options::options_description hidden;
  // Visible and hidden together: what word style parses.
  boost::program_options::options_description combined;
};
