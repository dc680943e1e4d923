// One template file between reading it and writing its row: the attributes of its template and
// location elements, the path its row records and the complete SVG text. Texts are UTF-8.
#pragma once

#include <map>
#include <string>

struct TemplateFileMetadata {
  std::string templateId;  // the row's id as decimal text; empty for a file without a row
  std::map<std::string, std::string> templateAttributes;  // name to value, the first one read wins
  std::map<std::string, std::string> locationAttributes;  // empty without a location
  std::string sourceFile;
  std::string svgText;
};
