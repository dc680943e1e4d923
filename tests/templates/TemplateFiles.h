// Template files and an open access layer for the tests: SVG diagrams written into a temporary
// tree, the database folder beside them, and the paths in the stored (UTF-8) form.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fw/core/Text.h"
#include "support/TempTree.h"
#include "templates/TemplateDatabaseAccess.h"

namespace templates_test {

// A diagram the editor page would write, without metadata.
inline const std::string kPlainSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\" width=\"100\" "
    "height=\"50\"><g><g data-dojo-attach-point=\"viewport\"><path d=\"M 10 40 C 30 0 70 80 90 "
    "10\" stroke=\"black\" fill=\"none\"/></g></g></svg>";

// A diagram with the template element's attributes as given (a text of attributes) and,
// unless location is null, a location element with those attributes.
inline std::string TemplateSvg(const std::string& templateAttributes,
                               const char* location = nullptr) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" diagramVersion=\"1\"><metadata><template " +
      templateAttributes + "/>";
  if (location != nullptr) svg += std::string("<location ") + location + "/>";
  return svg + "</metadata><g><g data-dojo-attach-point=\"viewport\"/></g></svg>";
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TemplateTree {
 public:
  TemplateTree() = default;

  // Writes the file (folders made) and answers its path.
  std::string Write(const std::string& relative, const std::string& content) const {
    return fw::WideToFileName(tree_.WriteFile(relative, content));
  }
  [[nodiscard]] std::string PathOf(const std::string& relative) const {
    return fw::WideToFileName(tree_.Path(relative));
  }
  [[nodiscard]] std::string DbFolder() const { return PathOf("System/Templates/DB"); }
  [[nodiscard]] std::filesystem::path DbFile() const {
    return tree_.Root() / "System/Templates/DB/svgTemplates.db";
  }

  CTemplateDatabaseAccess& Open() {
    std::string error;
    access_.OpenDatabase(DbFolder(), error);
    EXPECT_EQ(error, "");
    return access_;
  }
  CTemplateDatabaseAccess& Access() { return access_; }

 private:
  test::TempTree tree_;
  CTemplateDatabaseAccess access_;
};

}  // namespace templates_test
