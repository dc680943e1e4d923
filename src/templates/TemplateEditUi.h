// What the template manager's editing needs of the windows above it: the template properties
// dialog and the program's two message boxes. The application fills it at start-up; the manager
// itself stays free of windows.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fw {
class XmlDocument;
}

// The values the properties dialog starts with.
struct TemplatePropertiesFields {
  std::wstring name;  // at most 50 characters
  std::wstring description;
  std::wstring keywords;
  std::wstring group;
};

struct TemplateEditUi {
  // Shows the properties dialog modally over the document with the fields and the catalogue's
  // groups (UTF-8); true when it ended with OK, the edited metadata then in the document.
  std::function<bool(fw::XmlDocument& document, const TemplatePropertiesFields& fields,
                     const std::set<std::string>& groups)>
      editProperties;
  // The program's message box (text, fw::kMb* flags); answers the button.
  std::function<int(const std::wstring& text, unsigned flags)> showMessage;
  // The enhanced message box: the text, the further texts in order, the flags.
  std::function<void(const std::wstring& text, const std::vector<std::wstring>& further,
                     unsigned flags)>
      showEnhanced;
};
