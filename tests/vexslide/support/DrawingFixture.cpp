// The drawing report test bench.
#include "vexslide/support/DrawingFixture.h"

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/support/ReportRecords.h"
#include "vexslide/support/TestImages.h"

namespace test {

// Keeps one store, one application and one open document per test, and turns the finished document
// back into values a test can compare. The constructor makes the two folders and prepares the
// store; the Add helpers then save records into it, while Open writes a package to disk and holds
// the parsed result in doc_. Pictures and BookmarkText dereference doc_, so they need an earlier
// Open. Boxes stream as left,top widthxheight, for example "10,20 500x250".
std::ostream& operator<<(std::ostream& out, const DrawingBox& box) {
  return out << box.left << "," << box.top << " " << box.width << "x" << box.height;
}

DrawingFixture::DrawingFixture() : app_(vex::Application::Create()) {
  (void)temp_.MakeDir("templates");
  (void)temp_.MakeDir("case");
  ResetStore();
}

void DrawingFixture::ResetStore() {
  // Assigning a fresh store drops every saved record, and the delimiter and template path with
  // them, so both have to be set again here.
  store_ = vex::FormItemInfoCls();
  store_.SetDelimiter(kDrawingDelimiter);
  store_.SetTemplatePath(temp_.Path("templates"));
}

DrawingFixture::~DrawingFixture() = default;

void DrawingFixture::AddItem(const DrawingItem& item) {
  AddReportFormItem(store_, item.name, item.value, item.type, item.links, item.slide);
}

std::int16_t DrawingFixture::AddDiagram(const std::wstring& width, const std::wstring& height,
                                        const std::vector<std::wstring>& links,
                                        const std::wstring& path, const std::wstring& diagramClass,
                                        const std::wstring& id) {
  // Without an id the record is named after the count before saving, so the first is "D0" and the
  // number matches the returned index as long as each save succeeds.
  store_.SetDiagramID(id.empty() ? L"D" + std::to_wstring(store_.DiagramItems().size()) : id);
  store_.SetDiagramWidth(width);
  store_.SetDiagramHeight(height);
  store_.SetDiagramPath(path);
  store_.SetDiagramWhr(L"1");
  store_.SetDiagramClass(diagramClass);
  store_.SetDiagramHostform(L"Form");
  store_.SetDiagramLinkCount(std::to_wstring(links.size()));
  for (std::size_t i = 0; i < links.size(); ++i) {
    // The store numbers links from 1, so links[0] becomes link 1.
    store_.SetDiagramLink(static_cast<std::int16_t>(i + 1), links[i]);
  }
  // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions returning
  // void.
  EXPECT_TRUE(store_.SaveDiagramItem());
  return static_cast<std::int16_t>(store_.DiagramItems().size() - 1);
}

void DrawingFixture::AddCustomImage(const std::wstring& id, const std::wstring& width,
                                    const std::wstring& height, const std::wstring& path) {
  store_.SetCustomImageID(id);
  store_.SetCustomImageWidth(width);
  store_.SetCustomImageHeight(height);
  store_.SetCustomImagePath(path);
  store_.SetCustomImageName(id);
  store_.SetCustomImageGuid(L"{" + id + L"}");
  ASSERT_TRUE(store_.SaveCustomImageItem());
}

void DrawingFixture::AddTableCell(const std::wstring& slide, const std::wstring& name,
                                  const std::wstring& row, const std::wstring& col,
                                  const std::wstring& value) {
  AddReportTableCell(store_, name, row, col, value, slide);
}

vex::word::Document& DrawingFixture::Open(const DocxFixture& package) {
  const std::wstring path = temp_.Path("case/report.docx");
  package.Write(path);
  // Replaces the previous document, so references from an earlier Open and shape pointers taken
  // from that document must not be used afterwards.
  doc_ = vex::word::Document::Open(*app_, path);
  return *doc_;
}

void DrawingFixture::WritePageTemplate(std::string_view placeholder, std::string_view text,
                                       double left, double top, double width, double height) {
  DocxFixture page;
  // The bookmark covers no text, which makes "SinglePage" a bare position between the opening
  // paragraph and the text box.
  page.Body(Para("Drawing page") + BookmarkPara("SinglePage", 1, "") +
            TextBoxPara(placeholder, 1, left, top, width, height, text));
  page.Write(temp_.Path("templates/drawing.docx"));
}

std::wstring DrawingFixture::Picture(std::string_view name, int width, int height) {
  return PictureFile(temp_, "case/" + std::string(name), width, height, "gray50");
}

std::vector<vex::word::Shape*> DrawingFixture::Pictures() { return PicturesOf(*doc_); }

std::wstring PictureFile(const TempTree& temp, const std::string& name, int width, int height,
                         std::string_view colour) {
  const std::wstring path = temp.Path(name);
  // A failed conversion yields an empty path instead of a test failure, so callers have to check
  // the result before placing the picture.
  if (!MakeTestImage(fw::ToPosixPath(path), width, height, colour)) return {};
  return path;
}

std::vector<vex::word::Shape*> PicturesOf(vex::word::Document& doc) {
  std::vector<vex::word::Shape*> pictures;
  // Shapes are numbered from 1, hence the inclusive upper bound.
  for (int i = 1; i <= doc.GetShapes().Count(); ++i) {
    vex::word::Shape& shape = doc.GetShapes().Item(i);
    if (shape.Type() == vex::word::Shape::kTypePicture) pictures.push_back(&shape);
  }
  return pictures;
}

DrawingBox BoxOf(const vex::word::Shape& shape) {
  return {shape.Left(), shape.Top(), shape.Width(), shape.Height()};
}

std::wstring DrawingFixture::BookmarkText(std::string_view name) {
  const std::wstring wide = fw::Utf8ToWide(name);
  // Checked before Item so that a deleted bookmark reads differently from one that still exists
  // but is empty, which gives "".
  if (!doc_->GetBookmarks().Exists(wide)) return L"<gone>";
  return doc_->GetBookmarks().Item(wide).Range().Text();
}

}  // namespace test
