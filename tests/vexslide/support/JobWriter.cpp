// Job files written the way the main program writes them.
#include "vexslide/support/JobWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace test {

// Builds a job file on disk one key at a time, with nothing buffered in the object but the path.
// The constructor leaves a file holding just the byte-order mark; the item writers then turn their
// structs into section and key names and pass every value through Set. Each writer returns the
// object, so calls can be chained. The count keys take the number of the latest item written, not
// a running total.
JobWriter::JobWriter(std::wstring path) : path_(std::move(path)) {
  std::ofstream out(fw::ToPosixPath(path_), std::ios::binary | std::ios::trunc);
  out.write("\xFF\xFE", 2);
  EXPECT_TRUE(out.good()) << "cannot create the job file";
}

JobWriter& JobWriter::Set(std::wstring_view section, std::wstring_view key,
                          std::wstring_view value) {
  // A failed write marks the test as failed but does not stop the chain, so later keys are still
  // attempted.
  EXPECT_TRUE(fw::IniFile::WriteString(path_, section, key, value));
  return *this;
}

namespace {

std::wstring Numbered(std::wstring_view word, int n) {
  return std::wstring(word) + std::to_wstring(n);
}

}  // namespace

JobWriter& JobWriter::FormItem(int n, const JobFormItem& item) {
  const std::wstring section = Numbered(L"FormItem", n);
  Set(section, L"Name", item.name)
      .Set(section, L"Type", item.type)
      .Set(section, L"Value", item.value)
      .Set(section, L"Label", item.label);
  // An item without links gets no count key at all; with links {A, B} the count is 2 and the keys
  // LinkReference1 and LinkReference2 hold A and B.
  if (!item.links.empty()) {
    Set(section, L"LinkReferenceCount", std::to_wstring(item.links.size()));
    for (std::size_t k = 0; k < item.links.size(); ++k) {
      Set(section, Numbered(L"LinkReference", static_cast<int>(k + 1)), item.links[k]);
    }
  }
  // Overwrites the previous count: writing item 3 and then item 2 would leave 2.
  return Set(L"FormText", L"ItemCount", std::to_wstring(n));
}

JobWriter& JobWriter::MediaItem(std::wstring_view section, const JobPicture& item, bool withSize) {
  // For a video the width and height in the struct are ignored.
  if (withSize) {
    Set(section, L"width", std::to_wstring(item.width))
        .Set(section, L"height", std::to_wstring(item.height));
  }
  Set(section, L"path", item.path)
      .Set(section, L"name", item.name)
      .Set(section, L"guid", item.guid)
      .Set(section, L"descrip", item.descrip)
      .Set(section, L"classificationMetaitem", item.classificationMetaitem);
  if (!item.metaItems.empty()) {
    Set(section, L"ItemCount", std::to_wstring(item.metaItems.size()));
    for (std::size_t k = 0; k < item.metaItems.size(); ++k) {
      // Keys count from 1, and the same j ties the four keys of one meta item together.
      const int j = static_cast<int>(k + 1);
      const JobMetaItem& meta = item.metaItems[k];
      Set(section, Numbered(L"MetaItem", j), meta.name)
          .Set(section, Numbered(L"Type", j), meta.type)
          .Set(section, Numbered(L"Label", j), meta.label)
          .Set(section, Numbered(L"Text", j), meta.text);
    }
  }
  return *this;
}

JobWriter& JobWriter::Photo(int n, const JobPicture& photo) {
  MediaItem(Numbered(L"Photo", n), photo, true);
  return Set(L"counts", L"photos", std::to_wstring(n));
}

JobWriter& JobWriter::Video(int n, const JobPicture& video) {
  MediaItem(Numbered(L"Video", n), video, false);
  return Set(L"counts", L"videos", std::to_wstring(n));
}

JobWriter& JobWriter::Diagram(int n, const JobDiagram& diagram) {
  const std::wstring section = Numbered(L"Diagram", n);
  // This default stands when the height is zero or negative, which also avoids dividing by zero.
  char whr[32] = "1.0";
  if (diagram.height > 0) {
    // Both sides are converted first, because integer division would lose the fraction: 400 x 300
    // gives "1.333333".
    std::snprintf(whr, sizeof whr, "%.6f",
                  static_cast<double>(diagram.width) / static_cast<double>(diagram.height));
  }
  Set(section, L"path", diagram.path)
      .Set(section, L"width", std::to_wstring(diagram.width))
      .Set(section, L"height", std::to_wstring(diagram.height))
      .Set(section, L"whr", fw::Utf8ToWide(whr))
      .Set(section, L"hostform", diagram.hostform);
  if (!diagram.classification.empty()) Set(section, L"classification", diagram.classification);
  // Written even when there are no links, as "0", unlike the link count of a form item.
  Set(section, L"linkcount", std::to_wstring(diagram.links.size()));
  for (std::size_t k = 0; k < diagram.links.size(); ++k) {
    const JobDiagramLink& link = diagram.links[k];
    // A target P1 with the box 10, 20, 30, 40 becomes "P1,10,20,30,40".
    Set(section, Numbered(L"link", static_cast<int>(k + 1)),
        link.target + L"," + std::to_wstring(link.left) + L"," + std::to_wstring(link.top) + L"," +
            std::to_wstring(link.right) + L"," + std::to_wstring(link.bottom));
  }
  return Set(L"counts", L"diagrams", std::to_wstring(n));
}

std::string Utf16LeByIconv(std::string_view utf8) {
  const std::string iconv = FindTool("iconv");
  if (iconv.empty()) return {};
  const TempTree temp;
  // The text reaches iconv as a file named on its command line.
  const std::wstring text = temp.WriteFile("utf8.txt", utf8);
  const ToolResult result =
      RunTool({iconv, "-f", "UTF-8", "-t", "UTF-16LE", fw::ToPosixPath(text).string()});
  if (result.status != 0) return {};
  // Naming the byte order in "UTF-16LE" makes iconv leave out the mark, so it is added here; "A"
  // gives the bytes FF FE 41 00.
  return "\xFF\xFE" + result.out;
}

}  // namespace test
