// The case document's way to the template catalogue: the hooks of the document library answered
// by the application's template database manager.
#pragma once

#include <memory>

class CTemplateDatabaseManager;

namespace app {

// Installs the hooks over the manager. They do not keep it: once it is gone they answer as
// without a catalogue (no folders, nothing stored, no legacy counterparts looked for).
void InstallTemplateCatalogueHooks(const std::shared_ptr<CTemplateDatabaseManager>& manager);

}  // namespace app
