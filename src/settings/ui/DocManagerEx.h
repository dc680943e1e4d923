// The application's document manager: decides how every open and save prompt of case documents
// looks (file types, starting folder, the backstage's one-shot folder choices, the recent-folder
// list) and cleans up when all documents close.
#pragma once

#include <functional>
#include <string>

#include "fw/ui/DocManager.h"

class kGlobals;

class CDocManagerEx : public fw::ui::DocManager {
 public:
  // What the manager asks of the program's other parts; an unset entry is not available.
  struct Services {
    // The document type of the main frame's active case document; unset: no main frame.
    std::function<int()> activeDocumentType;
    // The path of the main frame's active case document; empty for a new case or none.
    std::function<std::wstring()> activeCasePath;
    // The save dialog of SVG diagram templates; unset: PromptSvgTemplateSavePath.
    std::function<bool(std::wstring& name)> saveSvgTemplate;
    // Offers a folder to the recent-folder list; false when the list does not take it.
    std::function<bool(const std::wstring& folder)> addRecentFolder;
    // Whether the form designer is enabled.
    std::function<bool()> formDesignerEnabled;
    // Releases the formsets the globals loaded; unset: the globals' formsets release them.
    std::function<void()> clearFormsets;
    // Whether the Ctrl key is down; unset: the keyboard's state.
    std::function<bool()> ctrlDown;
  };

  // The document type of SVG diagram templates opened for editing.
  static constexpr int kSvgTemplateDocType = 8;

  CDocManagerEx(kGlobals& globals, Services services);
  // The save dialog of SVG diagram templates, given by the window layers above once they exist.
  void SetSaveSvgTemplate(std::function<bool(std::wstring& name)> prompt) {
    services_.saveSvgTemplate = std::move(prompt);
  }

  void CloseAllDocuments(bool ending) override;
  bool DoPromptFileName(std::wstring& name, unsigned titleId, unsigned flags, bool open,
                        fw::ui::DocTemplate* docTemplate) override;

 private:
  [[nodiscard]] bool CtrlDown() const;
  void ClearFormsets();
  void OfferRecentFolder(const std::wstring& path);

  kGlobals& globals_;
  Services services_;
};
