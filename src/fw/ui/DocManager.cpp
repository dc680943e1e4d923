// The installed document manager and its template list.
#include "fw/ui/DocManager.h"

namespace fw::ui {
namespace {

// Holds the program's one manager in a function-local static; installing another destroys the
// previous one, and pointers got from Installed before are then invalid.
std::unique_ptr<DocManager>& Slot() {
  static std::unique_ptr<DocManager> manager;
  return manager;
}

}  // namespace

void DocManager::AddDocTemplate(std::shared_ptr<DocTemplate> docTemplate) {
  // Nulls are dropped here, so CloseAllDocuments can call through each entry without a check.
  if (docTemplate) templates_.push_back(std::move(docTemplate));
}

void DocManager::CloseAllDocuments(bool ending) {
  for (const auto& docTemplate : templates_) docTemplate->CloseAllDocuments(ending);
}

void DocManager::Install(std::unique_ptr<DocManager> manager) { Slot() = std::move(manager); }

DocManager* DocManager::Installed() { return Slot().get(); }

}  // namespace fw::ui
