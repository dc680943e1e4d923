/*
 * Builds the load-error page as one wide string, passing both caller-supplied texts through Escape
 * before they join the markup, and converts the whole to UTF-8 last, which matches the charset the
 * page declares.
 */
#include "fw/ui/browser/ErrorPage.h"

#include <string>

#include "fw/core/Text.h"

namespace fw::ui::browser {

std::wstring ErrorPage::Escape(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  // Each character is looked at once, so inserted references are not escaped again: "<" becomes
  // "&lt;", never "&amp;lt;".
  for (const wchar_t c : text) {
    switch (c) {
      case L'&':
        out += L"&amp;";
        break;
      case L'<':
        out += L"&lt;";
        break;
      case L'>':
        out += L"&gt;";
        break;
      case L'"':
        out += L"&quot;";
        break;
      case L'\'':
        out += L"&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ErrorPage::Html(const std::wstring& address, const std::wstring& errorText,
                            int errorCode) {
  const std::wstring body =
      L"<html><head><meta charset=\"utf-8\"></head>"
      L"<body bgcolor=\"white\"><h2>Failed to load URL " +
      Escape(address) + L" with error " + Escape(errorText) + L" (" + std::to_wstring(errorCode) +
      L").</h2></body></html>";
  return fw::WideToUtf8(body);
}

}  // namespace fw::ui::browser
