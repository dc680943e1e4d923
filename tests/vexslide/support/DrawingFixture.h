// A drawing report test bench: a store with its template folder, an application, a run log and
// the report document opened from a hand-written package; records saved through the store's
// setters; the page template "drawing.docx" written into the template folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/RecordingCaption.h"
#include "vexslide/support/RecordingLog.h"

namespace test {

inline constexpr wchar_t kDrawingDelimiter[] = L"\u00B6";

// One form item: SlideID, Name, Value, Type and its link references.
struct DrawingItem {
  std::wstring slide = L"1";
  std::wstring name{};
  std::wstring value{};
  std::wstring type = L"fiText";
  std::vector<std::wstring> links{};
};

// Box of a shape in points.
struct DrawingBox {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  bool operator==(const DrawingBox&) const = default;
};
std::ostream& operator<<(std::ostream& out, const DrawingBox& box);

// A width x height picture of one colour made by GraphicsMagick at temp's name; its path, empty
// when gm failed.
[[nodiscard]] std::wstring PictureFile(const TempTree& temp, const std::string& name, int width,
                                       int height, std::string_view colour);
// The document's pictures in shape order.
[[nodiscard]] std::vector<vex::word::Shape*> PicturesOf(vex::word::Document& doc);
[[nodiscard]] DrawingBox BoxOf(const vex::word::Shape& shape);

class DrawingFixture : public ::testing::Test {
 protected:
  DrawingFixture();
  ~DrawingFixture() override;

  // An empty store with the delimiter and the template folder.
  void ResetStore();
  void AddItem(const DrawingItem& item);
  // The record's index.
  std::int16_t AddDiagram(const std::wstring& width, const std::wstring& height,
                          const std::vector<std::wstring>& links, const std::wstring& path,
                          const std::wstring& diagramClass = L"", const std::wstring& id = L"");
  void AddCustomImage(const std::wstring& id, const std::wstring& width, const std::wstring& height,
                      const std::wstring& path);
  void AddTableCell(const std::wstring& slide, const std::wstring& name, const std::wstring& row,
                    const std::wstring& col, const std::wstring& value);

  // The package written as case/report.docx and opened.
  vex::word::Document& Open(const DocxFixture& package);
  // drawing.docx in the template folder: a paragraph "Drawing page", the bookmark
  // "SinglePage" and a text box named placeholder (box and text given).
  void WritePageTemplate(std::string_view placeholder, std::string_view text = {}, double left = 10,
                         double top = 20, double width = 500, double height = 250);
  // A width x height picture made by GraphicsMagick under case/; empty when gm failed.
  std::wstring Picture(std::string_view name, int width, int height);

  // The document's pictures in shape order.
  std::vector<vex::word::Shape*> Pictures();
  static DrawingBox BoxOf(const vex::word::Shape& shape) { return test::BoxOf(shape); }
  // The bookmark's text; "<gone>" when there is no such bookmark.
  std::wstring BookmarkText(std::string_view name);

  TempTree temp_;
  std::unique_ptr<vex::Application> app_;
  vex::FormItemInfoCls store_;
  RecordingLog log_;
  RecordingCaption progress_;
  std::unique_ptr<vex::word::Document> doc_;
};

}  // namespace test
