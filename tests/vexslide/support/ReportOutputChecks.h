// The outside checks of a saved word-processor document shared by the report and page template
// tests: what python-docx reads of it (ReportOutputDump.py), every XML part through xmllint and
// the package through check_document.py.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/support/DeckChecks.h"
#include "vexslide/support/DocxFixture.h"
#include "TestTreePaths.h"

namespace test {

// One line of ReportOutputDump.py: its kind and fields, with "\n", "\t" and "\f" escapes undone.
struct DumpLine {
  std::string kind;
  std::vector<std::string> fields;
};

struct DocxDump {
  int status = -1;
  std::vector<DumpLine> lines;

  // The lines of one kind.
  [[nodiscard]] std::vector<std::vector<std::string>> Of(std::string_view kind) const {
    std::vector<std::vector<std::string>> found;
    for (const DumpLine& line : lines) {
      if (line.kind == kind) found.push_back(line.fields);
    }
    return found;
  }
  // Field `field` of every line of that kind.
  [[nodiscard]] std::vector<std::string> Column(std::string_view kind, std::size_t field) const {
    std::vector<std::string> values;
    for (const auto& fields : Of(kind))
      values.push_back(field < fields.size() ? fields[field] : "");
    return values;
  }
};

inline std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'f' ? '\f' : next;
  }
  return out;
}

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(Unescape(std::string_view(line).substr(start, tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

[[nodiscard]] inline DocxDump DumpWithPythonDocx(const std::wstring& path) {
  const ToolResult result =
      RunTool({PYR_PYTHON3, PYR_SOURCE_TREE "/tests/vexslide/report/ReportOutputDump.py",
               fw::ToPosixPath(path).string()});
  DocxDump dump;
  dump.status = result.status;
  std::size_t start = 0;
  while (start < result.out.size()) {
    std::size_t end = result.out.find('\n', start);
    if (end == std::string::npos) end = result.out.size();
    std::vector<std::string> fields = SplitTabs(result.out.substr(start, end - start));
    DumpLine line{fields.front(), {}};
    line.fields.assign(fields.begin() + 1, fields.end());
    dump.lines.push_back(std::move(line));
    start = end + 1;
  }
  return dump;
}

// One line per problem xmllint or check_document.py reports; empty when there are none.
[[nodiscard]] inline std::string DocumentProblems(const std::wstring& path, const TempTree& temp) {
  return PackageProblems(path, temp, "check_document.py", "document-parts");
}

}  // namespace test
