// What the document manager needs of a document template: the filter of its file prompt and
// the closing of its documents.
#pragma once

#include <string>

namespace fw::ui {

class DocTemplate {
 public:
  virtual ~DocTemplate() = default;
  // The filter's display text ("Pyrelta Case") and extension with its dot (".qtv"); either may
  // be empty when the template offers no filter.
  [[nodiscard]] virtual std::wstring FilterName() const = 0;
  [[nodiscard]] virtual std::wstring FilterExtension() const = 0;
  virtual void CloseAllDocuments(bool ending) = 0;
};

}  // namespace fw::ui
