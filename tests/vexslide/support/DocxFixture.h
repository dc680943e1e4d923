// Hand-written word-processor packages for tests: the body, headers and footers given as
// WordprocessingML text, wrapped in a complete package (content types, relationships, styles,
// settings). The snippet helpers write the markup a word processor would: paragraphs,
// bookmarks, tables with a column bookmark, floating text boxes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/ooxml/Package.h"

namespace vex {
class Application;
namespace word {
class Document;
}
}  // namespace vex

namespace test {

class DocxFixture {
 public:
  // The body's block content (w:p and w:tbl elements); the closing section is added.
  DocxFixture& Body(std::string xml);
  // A primary header or footer holding these paragraphs.
  DocxFixture& Header(std::string xml);
  DocxFixture& Footer(std::string xml);
  // An extra style element (w:style) in the styles part.
  DocxFixture& Style(std::string xml);
  // A media part "word/media/<name>" with a relationship "rIdImg<n>" from the main part.
  DocxFixture& Image(std::string name, std::string bytes);

  // The package bytes, and the package written to path.
  [[nodiscard]] std::string Bytes() const;
  void Write(std::wstring_view path) const;

 private:
  [[nodiscard]] vex::ooxml::Package Build() const;

  std::string body_;
  std::string header_;
  std::string footer_;
  std::vector<std::string> styles_;
  std::vector<std::pair<std::string, std::string>> images_;
};

// <w:r> of the text, its spaces kept (empty text: no run, "").
std::string Run(std::string_view text);
// <w:p> with one run of text (empty text: no run).
std::string Para(std::string_view text);
// A paragraph holding before, then a bookmark (id) over text, then after.
std::string BookmarkPara(std::string_view name, int id, std::string_view text,
                         std::string_view before = {}, std::string_view after = {});
// A table of rows x columns with single borders; cell texts row by row (missing ones empty).
// With a columnBookmark the first cell's paragraph starts the bookmark over all columns
// (w:colFirst 0, w:colLast columns - 1) and the last cell's paragraph ends it.
std::string TablePara(int rows, int columns, const std::vector<std::string>& texts = {},
                      std::string_view columnBookmark = {}, int bookmarkId = 0);
// A paragraph anchoring a floating text box (wps) named name with drawing id, its box in
// points from the page's corner and its text (one paragraph per line of text, "\n"
// separated; empty: one empty paragraph). withFallback wraps it in an
// mc:AlternateContent choice with an empty VML fallback, as word processors save it.
std::string TextBoxPara(std::string_view name, int id, double left, double top, double width,
                        double height, std::string_view text, bool withFallback = false);
// The package held in bytes (a saved document or fixture), to read or edit its parts.
[[nodiscard]] vex::ooxml::Package PackageOf(std::string_view bytes);
// The document held in bytes (a saved document or fixture), opened.
[[nodiscard]] std::unique_ptr<vex::word::Document> OpenBytes(vex::Application& app,
                                                             std::string_view bytes);
// XML-escaped text.
std::string XmlText(std::string_view text);
// True when the system's python3 can import lxml and python-docx, the outside readers of saved
// documents (the report dump and the package checker import both).
[[nodiscard]] bool HasPythonDocx();
inline constexpr const char* kPythonDocxMissing = "python3-lxml or python3-docx is not installed";

}  // namespace test
