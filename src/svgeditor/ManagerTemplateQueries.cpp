#include "svgeditor/ManagerTemplateQueries.h"

#include "templates/TemplateDatabaseManager.h"

namespace svg {

std::string ManagerTemplateQueries::GetTemplateGroups() { return manager_.GetTemplateGroups(); }

std::string ManagerTemplateQueries::GetTemplatesInGroup(const std::string& group) {
  return manager_.GetTemplatesInGroup(group);
}

std::string ManagerTemplateQueries::GetTemplatesByLocation(double latitude, double longitude) {
  return manager_.GetTemplatesByLocation(latitude, longitude);
}

std::string ManagerTemplateQueries::GetSearchTemplates(const std::string& text,
                                                       const std::string& group, int rowLimit) {
  return manager_.GetSearchTemplates(text, group, rowLimit);
}

std::wstring ManagerTemplateQueries::GetTemplateSvg(const std::string& templateId) {
  return manager_.GetTemplateSvg(templateId);
}

}  // namespace svg
