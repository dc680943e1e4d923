// Start-up problems a user must learn about also when there is no window to show them in: the
// record goes to the log and the text to standard error.
#pragma once

#include <string>

namespace StartupProblem {

// Logs the text at the severity under the scope and writes "Pyrelta: <text>" on stderr.
void Report(int severity, const char* scope, const std::string& text);

// A stored path as the user's system writes it, for the texts above.
std::string Shown(const std::wstring& path);

// Writes "Pyrelta: <text>" on stderr only, for a problem whose log records are written already.
void Say(const std::string& text);

}  // namespace StartupProblem
