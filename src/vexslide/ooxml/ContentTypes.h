// The package's "[Content_Types].xml": default content types by extension and overrides by part.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "vexslide/ooxml/Package.h"

namespace vex::ooxml {

class ContentTypes {
 public:
  // kErrDamagedFile when the XML does not parse or is no Types document.
  static ContentTypes Parse(std::string_view xml);
  std::string Serialize() const;

  // The part's type: its override, else the default of its extension (both case-insensitive);
  // empty when neither. Part names without a leading slash.
  std::string TypeOf(std::string_view partName) const;
  void SetDefault(std::string_view extension, std::string_view type);
  void SetOverride(std::string_view partName, std::string_view type);
  void RemoveOverride(std::string_view partName);
  bool HasDefault(std::string_view extension) const;

 private:
  // Extensions and part names compare case-insensitively.
  std::map<std::string, std::string, Package::NameLess> defaults_;   // extension -> type
  std::map<std::string, std::string, Package::NameLess> overrides_;  // part name -> type
};

}  // namespace vex::ooxml
