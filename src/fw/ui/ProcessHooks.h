// The process-wide hooks that the window layer fills in for the libraries below it, in one
// table: name, installer, remover. A run with a user interface installs every row at start-up
// and removes them at exit; a run without one installs none, and each hook of fw/core then
// gives its answer for "no user interface".
#pragma once

#include <span>
#include <string>

namespace fw::ui {

class ProcessHooks {
 public:
  struct Row {
    const char* name;
    void (*install)();
    void (*remove)();
    // What the hook of fw/core answers now, as text for the log.
    std::string (*answer)();
  };

  [[nodiscard]] static std::span<const Row> Rows();
  // Installs every row and logs each with its answer.
  static void InstallAll();
  static void RemoveAll();
  // Logs what every hook answers (in a run without a user interface: the defaults).
  static void LogAnswers(const char* scope);
};

}  // namespace fw::ui
