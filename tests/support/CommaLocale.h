// A German locale (decimal comma, Unicode white space) compiled into a temporary tree and made
// the process's: number readers that follow the process locale then read "7,5", not "7.5".
#pragma once

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "support/RunProgram.h"
#include "support/TempTree.h"

namespace test {

// Numbers (and, when asked, character classes) from the compiled locale; false when the
// system has no locale sources to compile it from.
inline bool UseDecimalCommaLocale(const TempTree& tree, bool characterClassesToo) {
  const std::string folder = tree.Root().string();
  if (RunProgram(
          {"/usr/bin/localedef", "-c", "-i", "de_DE", "-f", "UTF-8", folder + "/de_DE.UTF-8"},
          folder + "/localedef.out") < 0) {
    return false;
  }
  setenv("LOCPATH", folder.c_str(), 1);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) return false;
  if (characterClassesToo && std::setlocale(LC_CTYPE, "de_DE.UTF-8") == nullptr) return false;
  return std::wcstod(L"7.5", nullptr) == 7.0;  // the comma locale is in force
}

}  // namespace test
