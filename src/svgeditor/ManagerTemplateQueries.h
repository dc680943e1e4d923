// The template routes' queries over the template database manager, which must outlive it.
#pragma once

#include "svgeditor/TemplateQueries.h"

class CTemplateDatabaseManager;

namespace svg {

class ManagerTemplateQueries final : public TemplateQueries {
 public:
  explicit ManagerTemplateQueries(CTemplateDatabaseManager& manager) : manager_(manager) {}

  std::string GetTemplateGroups() override;
  std::string GetTemplatesInGroup(const std::string& group) override;
  std::string GetTemplatesByLocation(double latitude, double longitude) override;
  std::string GetSearchTemplates(const std::string& text, const std::string& group,
                                 int rowLimit) override;
  std::wstring GetTemplateSvg(const std::string& templateId) override;

 private:
  CTemplateDatabaseManager& manager_;
};

}  // namespace svg
