// The template manager's log records: a text under the scope "CTemplateDatabaseManager::" and the
// operation, in a result whose location names the manager's source file.
#pragma once

#include <string>

namespace templates {

// Nothing for an empty text.
void LogManagerText(int severity, const char* operation, int line, const std::string& text);

}  // namespace templates
