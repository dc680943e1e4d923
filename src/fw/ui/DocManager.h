// The document manager: the document templates in registration order, closing all their
// documents, and the open and save prompts of documents, which the application's manager gives
// its own look. One manager is installed for the whole program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/ui/DocTemplate.h"

namespace fw::ui {

class DocManager {
 public:
  virtual ~DocManager() = default;

  void AddDocTemplate(std::shared_ptr<DocTemplate> docTemplate);
  [[nodiscard]] const std::vector<std::shared_ptr<DocTemplate>>& Templates() const {
    return templates_;
  }

  // Closes the documents of every template.
  virtual void CloseAllDocuments(bool ending);
  // Asks for a file to open or save. name: in the proposed name, out the chosen path; titleId:
  // string id of the prompt's title; docTemplate: the template whose filter comes first, or
  // null for all. True when the user confirmed.
  virtual bool DoPromptFileName(std::wstring& name, unsigned titleId, unsigned flags, bool open,
                                DocTemplate* docTemplate) = 0;

  static void Install(std::unique_ptr<DocManager> manager);
  [[nodiscard]] static DocManager* Installed();

 private:
  std::vector<std::shared_ptr<DocTemplate>> templates_;
};

}  // namespace fw::ui
