// First step of command-line handling: the command line as one text, URL-protocol launches and
// their cleansing, the option style, and whether the run needs the user interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CommandLinePreprocess {
 public:
  struct Result {
    std::wstring commandLine;  // the process's command line, or the cleansed URL request
    std::wstring firstArg;     // first argument (URL: first token of the request)
    std::wstring scheme;       // the URL scheme found, for a URL launch
    bool invokedByProtocol = false;
    bool optionStyle = false;      // the first argument begins with "--"
    bool commandLineMode = false;  // clear the globals' guiEnabled: no user interface
  };

  // args: the process's argument vector, program path first. A first argument that begins with a
  // scheme is a URL as the desktop hands it over: it is percent-decoded once before anything else.
  [[nodiscard]] static Result Run(const std::vector<std::wstring>& args);
  // The same result without logging: start-up needs it before the log exists.
  [[nodiscard]] static Result Classify(const std::vector<std::wstring>& args);

  // The argument vector as one command line, quoted the Windows way.
  [[nodiscard]] static std::wstring Join(const std::vector<std::wstring>& args);
  // The Windows splitter: blanks separate, double quotes group, backslashes escape quotes.
  [[nodiscard]] static std::vector<std::wstring> Split(std::wstring_view commandLine);
};
