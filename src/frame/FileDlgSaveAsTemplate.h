// The save dialog of a diagram saved as an SVG template: the file dialog with the template
// folders as places and the template's label, group (a known one, or one added with "Add
// Group"), description and keywords. Confirming writes them into the SVG document's
// metadata, saves the document into the chosen file, which must lie in one of the template
// folders, and registers it in the template catalogue.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "fw/core/XmlDocument.h"
#include "fw/ui/FileCommonDlg.h"

class CTemplateDatabaseManager;

class FileDlgSaveAsTemplate : public fw::ui::IFileCommonDlg::FileDialog {
 public:
  // Custom controls.
  static constexpr unsigned kGroupLabel = 300;
  static constexpr unsigned kGroupGroup = 302;
  static constexpr unsigned kGroupNewGroup = 40997;
  static constexpr unsigned kGroupDescription = 304;
  static constexpr unsigned kGroupKeywords = 306;
  static constexpr unsigned kEditLabel = 1400;
  static constexpr unsigned kComboGroup = 1402;
  static constexpr unsigned kEditNewGroup = 510;
  static constexpr unsigned kButtonAddGroup = 308;
  static constexpr unsigned kEditDescription = 1404;
  static constexpr unsigned kEditKeywords = 1406;
  // The first item id of the catalogue's groups.
  static constexpr unsigned kFirstGroupItem = 100;

  // folders: template folder to its name; it must outlive the dialog. The SVG text is copied.
  // The manager (may be null: no groups, nothing registered) gives the groups and takes the
  // saved template.
  FileDlgSaveAsTemplate(const std::map<std::wstring, std::wstring>& folders,
                        const std::wstring& svg, CTemplateDatabaseManager* manager);

  // The file type, title, default extension and strict types of a template save.
  void PrepareTemplateSave();

  // Filled when the user confirms.
  std::wstring label;
  std::wstring group;
  std::wstring description;
  std::wstring keywords;
  std::wstring filePath;
  std::wstring folder;

  [[nodiscard]] const std::map<unsigned, std::wstring>& Groups() const { return groups_; }
  [[nodiscard]] const fw::XmlDocument& Document() const { return svg_; }
  // The process-wide counter of added groups (200 at start; it only grows).
  [[nodiscard]] static unsigned GroupCounter();

  // The events, public for the caller's own runs.
  bool OnFileOk() override;
  void OnButtonClicked(unsigned control) override;

  // The chosen path's confirmation with a path given (the dialog's own OnFileOk reads it from
  // the dialog).
  bool ConfirmPath(const std::wstring& path);

 private:
  void AddGroup();
  bool SaveAndRegister();

  const std::map<std::wstring, std::wstring>& folders_;
  fw::XmlDocument svg_;
  CTemplateDatabaseManager* manager_;
  std::map<unsigned, std::wstring> groups_;
};

// Writes the template metadata into the SVG document: "/svg/metadata/template" with the
// attributes sgroup, sname, sdescription and skeywords; a missing "metadata" or "template"
// becomes the first child of its parent. False when the document has no "svg" root.
bool WriteTemplateMetadata(fw::XmlDocument& svg, const std::wstring& group,
                           const std::wstring& label, const std::wstring& description,
                           const std::wstring& keywords);

// The document manager's save prompt of the diagram template being edited: the active case
// frame's document's first diagram, the application's template folders and catalogue. True with
// the saved template's path.
[[nodiscard]] bool PromptSaveAsTemplate(std::wstring& path);
