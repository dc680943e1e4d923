// The page shown when a page fails to load: a small HTML document naming the address and the
// error. The address and the error text are HTML-escaped (& < > " '), so that an address holding
// markup shows as text and runs nothing.
#pragma once

#include <string>

namespace fw::ui::browser {

class ErrorPage {
 public:
  // The UTF-8 HTML text: "Failed to load URL <address> with error <text> (<code>)."
  [[nodiscard]] static std::string Html(const std::wstring& address, const std::wstring& errorText,
                                        int errorCode);
  // The text with & < > " ' replaced by their character references.
  [[nodiscard]] static std::wstring Escape(const std::wstring& text);
};

}  // namespace fw::ui::browser
