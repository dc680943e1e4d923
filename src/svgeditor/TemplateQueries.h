// The template catalogue's queries that the pages' template routes answer from: the listings as
// JSON texts and one template's SVG. ManagerTemplateQueries gives those of the application's
// template database manager; tests give their own.
#pragma once

#include <string>

namespace svg {

class TemplateQueries {
 public:
  virtual ~TemplateQueries() = default;

  // The JSON listing of the template groups.
  [[nodiscard]] virtual std::string GetTemplateGroups() = 0;
  // The templates of the group; an empty group lists every template.
  [[nodiscard]] virtual std::string GetTemplatesInGroup(const std::string& group) = 0;
  [[nodiscard]] virtual std::string GetTemplatesByLocation(double latitude, double longitude) = 0;
  [[nodiscard]] virtual std::string GetSearchTemplates(const std::string& text,
                                                       const std::string& group, int rowLimit) = 0;
  // The SVG text of the template with the id (decimal text).
  [[nodiscard]] virtual std::wstring GetTemplateSvg(const std::string& templateId) = 0;
};

}  // namespace svg
