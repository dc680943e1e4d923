// What the case document asks of the template catalogue, which lives above it. The application
// installs the answers at start-up (app::InstallTemplateCatalogueHooks); until then there are no
// template folders, no template is stored, no file has a legacy counterpart and none may be
// changed.
#pragma once

#include <functional>
#include <map>
#include <string>

struct TemplateCatalogueHooks {
  // The template folders of the latest folder run, folder to group name, both UTF-8.
  std::function<std::map<std::string, std::string>()> templateFolders;
  // Puts the saved SVG template into the catalogue and deletes its legacy template files; true
  // when its row was written.
  std::function<bool(const std::wstring& path)> storeTemplateFile;
  // Whether a legacy template file of the path's name lies beside it.
  std::function<bool(const std::wstring& path)> hasLegacyCounterpart;
  // Whether the template file may be changed (reachable, its folder writable); reason holds
  // the message when not.
  std::function<bool(const std::wstring& path, std::wstring& reason)> canEditTemplateFile;

  static TemplateCatalogueHooks& Get();
};
