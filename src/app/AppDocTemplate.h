// The case template as the document manager sees it: the filter of the file prompts and the
// closing of every open case.
#pragma once

#include <string>

#include "fw/ui/DocTemplate.h"

class CDravelinDocTemplate;

namespace app {

class AppDocTemplate : public fw::ui::DocTemplate {
 public:
  explicit AppDocTemplate(CDravelinDocTemplate& docTemplate) : docTemplate_(docTemplate) {}

  // The template's filter name without its pattern ("Pyrelta Case").
  [[nodiscard]] std::wstring FilterName() const override;
  // The template's extension with its dot (".qtv").
  [[nodiscard]] std::wstring FilterExtension() const override;
  void CloseAllDocuments(bool ending) override;

  // Closes every document of the template through its own close, in the order they were opened.
  static void CloseAllDocuments(CDravelinDocTemplate& docTemplate);

 private:
  CDravelinDocTemplate& docTemplate_;
};

}  // namespace app
