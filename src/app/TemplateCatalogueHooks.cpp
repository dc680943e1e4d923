// The template catalogue hooks of the case document, filled from the template database manager.
#include "app/TemplateCatalogueHooks.h"

#include "document/TemplateCatalogueHooks.h"
#include "templates/TemplateDatabaseManager.h"

void app::InstallTemplateCatalogueHooks(const std::shared_ptr<CTemplateDatabaseManager>& manager) {
  TemplateCatalogueHooks& hooks = TemplateCatalogueHooks::Get();
  const std::weak_ptr<CTemplateDatabaseManager> weak = manager;
  hooks.templateFolders = [weak] {
    const std::shared_ptr<CTemplateDatabaseManager> live = weak.lock();
    return live ? live->GetTemplateFolders() : std::map<std::string, std::string>();
  };
  // A saved template replaces its legacy files.
  hooks.storeTemplateFile = [weak](const std::wstring& path) {
    const std::shared_ptr<CTemplateDatabaseManager> live = weak.lock();
    return live && live->StoreTemplateFile(path, false);
  };
  hooks.hasLegacyCounterpart = [](const std::wstring& path) { return HasLegacyCounterpart(path); };
  hooks.canEditTemplateFile = [](const std::wstring& path, std::wstring& reason) {
    return CanEditTemplateFile(path, reason);
  };
}
