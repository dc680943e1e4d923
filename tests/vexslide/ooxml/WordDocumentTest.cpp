// The word-processor document: opening and refusing what is no document, names, saving and
// the blank package, the parts read as stories and the ids handed out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "fw/core/Text.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "vexslide/ooxml/Application.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordBlank.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordParts.h"
#include "vexslide/support/DocxFixture.h"
#include "vexslide/support/FailureOf.h"
#include "vexslide/support/FileBytes.h"
#include "TestTreePaths.h"

namespace vexslide_ooxml_word_document_test {
namespace {

using test::DocxFixture;
using test::FailureOf;
using test::Para;
using vex::ooxml::Package;
using vex::word::Document;

// Gives each test a temporary folder and one application. Documents are locals of the tests, so
// they are gone before the application is. `Reopen` reads saved bytes as a bare package, which
// lets a test check the parts without going through the document class.
class WordDocumentTest : public ::testing::Test {
 protected:
  std::unique_ptr<Document> Open(const std::wstring& path) { return Document::Open(*app_, path); }
  std::wstring Write(std::string_view name, const std::string& bytes) {
    return tree_.WriteFile(name, bytes);
  }
  static Package Reopen(const std::string& bytes) { return test::PackageOf(bytes); }

  test::TempTree tree_;
  std::unique_ptr<vex::Application> app_ = vex::Application::Create();
};

// A package holding the given parts.
std::string PackageOf(const std::vector<std::pair<std::string, std::string>>& parts) {
  // Works the other way round from `test::PackageOf`, which turns bytes into a package. The caller
  // supplies every part, `[Content_Types].xml` included, so a package can be left incomplete on
  // purpose.
  Package package;
  for (const auto& [name, bytes] : parts) package.Put(name, bytes);
  return package.SaveToMemory();
}

// The fixture package with one part replaced.
std::string FixtureWith(std::string_view part, std::string bytes) {
  // The header is there so that `word/header1.xml` already exists and belongs to the document.
  // Everything but the replaced part stays valid, so a refusal can only be due to that part.
  const std::string base = DocxFixture().Body(Para("x")).Header(Para("h")).Bytes();
  Package package = test::PackageOf(base);
  package.Put(part, std::move(bytes));
  return package.SaveToMemory();
}

constexpr std::string_view kTypes =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";
// Begins with a space because it is pasted straight after an element name, as in `<w:hdr`.
constexpr std::string_view kW =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

TEST_F(WordDocumentTest, RefusesWhatIsNoDocument) {
  // The first bytes of a compound file, as a binary .doc begins.
  std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  // Padded with zeros so that the file is not just its eight leading bytes.
  ole.resize(4096, '\0');
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each entry breaks one thing. The `w:hdr` main part does have a body, so only its root name is
  // wrong, and in the last case the main part is fine and a footer root in the header alone must
  // refuse the whole document.
  const Case cases[] = {
      {"binary .doc", ole},
      {"zip without main part", PackageOf({{"[Content_Types].xml", std::string(kTypes)}})},
      {"main part without body",
       FixtureWith("word/document.xml", "<w:document" + std::string(kW) + "><w:p/></w:document>")},
      {"main part of another kind",
       FixtureWith("word/document.xml", "<w:hdr" + std::string(kW) + "><w:body/></w:hdr>")},
      {"main part that does not parse", FixtureWith("word/document.xml", "<w:document")},
      {"header of another kind",
       FixtureWith("word/header1.xml", "<w:ftr" + std::string(kW) + "><w:p/></w:ftr>")},
  };
  for (const Case& c : cases) {
    // Even the binary file is saved with the `.docx` extension, so it must be refused for its
    // content and not for its name.
    const std::wstring path = Write(std::string(c.name) + ".docx", c.bytes);
    EXPECT_EQ(FailureOf([&] { (void)Open(path); }), vex::kErrDamagedFile) << c.name;
  }
  // A path with no file reports its own failure, distinct from a damaged file.
  EXPECT_EQ(FailureOf([&] { (void)Open(tree_.Path("missing.docx")); }), vex::kErrFileNotFound);
}

TEST_F(WordDocumentTest, NamesCarryTheExtensionAndUntitledOnesCount) {
  const std::wstring path = tree_.Path("Report.docx");
  DocxFixture().Body(Para("x")).Write(path);
  auto opened = Open(path);
  EXPECT_EQ(opened->Name(), L"Report.docx");
  EXPECT_EQ(opened->FullName(), path);

  auto first = Document::CreateBlank(*app_);
  auto second = Document::CreateBlank(*app_);
  ASSERT_TRUE(first->Name().starts_with(L"Document"));
  // Skips the eight letters of "Document" and reads the number after them. The first number isn't
  // assumed to be 1; only the step to the next one is checked, so "Document3" must be followed by
  // "Document4".
  const int a = std::stoi(first->Name().substr(8));
  EXPECT_EQ(second->Name(), L"Document" + std::to_wstring(a + 1));
  EXPECT_EQ(first->FullName(), L"");
  // A blank document has no path yet, so a plain save has nowhere to write. It fails as a bad
  // argument, just as an empty path does.
  EXPECT_EQ(FailureOf([&] { first->Save(); }), vex::kErrBadArgument);
  EXPECT_EQ(FailureOf([&] { first->SaveAs(L""); }), vex::kErrBadArgument);

  const std::wstring saved = tree_.Path("Saved.docx");
  first->SaveAs(saved);
  // A successful `SaveAs` gives the document the new path, and its name changes from the counted
  // one to the file's.
  EXPECT_EQ(first->Name(), L"Saved.docx");
  EXPECT_EQ(first->FullName(), saved);
  EXPECT_TRUE(std::filesystem::exists(tree_.Root() / "Saved.docx"));
}

TEST_F(WordDocumentTest, FailedSaveAsKeepsTheOldFileAndName) {
  const std::wstring path = tree_.Path("Report.docx");
  DocxFixture().Body(Para("x")).Write(path);
  const std::string before = test::ReadAll(tree_.Root() / "Report.docx");
  auto doc = Open(path);
  // A folder with the target's name can't be replaced by a file. The second attempt fails for
  // another reason, a parent folder that doesn't exist, and both must give the same failure.
  tree_.MakeDir("blocked.docx");
  EXPECT_EQ(FailureOf([&] { doc->SaveAs(tree_.Path("blocked.docx")); }), vex::kErrWriteFailed);
  EXPECT_EQ(FailureOf([&] { doc->SaveAs(tree_.Path("no/such/folder/x.docx")); }),
            vex::kErrWriteFailed);
  // Name and path may change only once the write has succeeded; otherwise a later `Save` would go
  // to a file that was never written.
  EXPECT_EQ(doc->Name(), L"Report.docx");
  EXPECT_EQ(doc->FullName(), path);
  EXPECT_EQ(test::ReadAll(tree_.Root() / "Report.docx"), before);
}

TEST_F(WordDocumentTest, SavedBytesReopenWithUntouchedPartsUnchanged) {
  const DocxFixture fixture = DocxFixture()
                                  .Body(Para("body") + test::BookmarkPara("B", 3, "text"))
                                  .Header(Para("head"))
                                  .Footer(Para("foot"))
                                  .Image("image1.png", std::string("\x89PNG\r\n\x1a\n1234", 12));
  const std::string original = fixture.Bytes();
  const std::wstring path = Write("in.docx", original);
  auto doc = Open(path);
  const std::string saved = doc->SaveToMemory();
  const Package before = Reopen(original);
  const Package after = Reopen(saved);
  // Saving without a change neither adds nor drops a part.
  EXPECT_EQ(after.Names(), before.Names());
  // Only parts that the test expects to be copied through are compared byte for byte; the main
  // part, header and footer are not held to that.
  for (const char* part : {"word/styles.xml", "word/settings.xml", "word/media/image1.png"}) {
    EXPECT_EQ(after.Bytes(part), before.Bytes(part)) << part;
  }
  const std::wstring copy = tree_.Path("copy.docx");
  doc->SaveAs(copy);
  auto again = Open(copy);
  // Main text, header and footer make three stories, so the copy has kept its links to both of the
  // others.
  EXPECT_EQ(again->Internals().stories.size(), 3u);
  EXPECT_EQ(test::ReadAll(tree_.Root() / "copy.docx").empty(), false);
}

TEST_F(WordDocumentTest, BlankDocumentOpensInPythonDocx) {
  const std::string python = PYR_PYTHON3;
  PYR_REQUIRE(test::HasPythonDocx(), "python3-docx is not installed");
  auto doc = Document::CreateBlank(*app_);
  const std::wstring path = tree_.Path("blank.docx");
  doc->SaveAs(path);
  // With `-c`, `sys.argv[1]` is the first argument after the script text, here the path in UTF-8.
  const test::ToolResult result =
      test::RunTool({python, "-c",
                     "import docx,sys\nd=docx.Document(sys.argv[1])\n"
                     "print(len(d.paragraphs), d.sections[0].page_width, d.sections[0].page_height,"
                     " 'Heading 1' in [s.name for s in d.styles])",
                     fw::WideToUtf8(path)});
  EXPECT_EQ(result.status, 0);
  // python-docx gives lengths in EMU, 635 to a twentieth of a point: 11906 times 635 is 7560310
  // and 16838 times 635 is 10692130, an A4 page. The 1 is the single empty paragraph, and `True`
  // says that the "Heading 1" style is there.
  EXPECT_EQ(result.out, "1 7560310 10692130 True\n");
}

TEST_F(WordDocumentTest, ReadsStoriesUnwrapsDrawingsAndHandsOutFreshIds) {
  const std::string bytes = DocxFixture()
                                .Body(test::BookmarkPara("B", 3, "text") +
                                      test::TextBoxPara("Box", 7, 10, 10, 100, 50, "inside", true))
                                .Header(Para("head"))
                                .Footer(test::BookmarkPara("F", 9, "foot"))
                                .Bytes();
  auto doc = Document::FromMemory(
      *app_, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  Document::Impl& impl = doc->Internals();
  ASSERT_EQ(impl.stories.size(), 3u);
  // The main text is story 0, followed by the header and then the footer.
  EXPECT_EQ(impl.stories[1].kind, vex::word::Story::Kind::kHeader);
  EXPECT_EQ(impl.stories[2].kind, vex::word::Story::Kind::kFooter);
  EXPECT_EQ(impl.stories[2].part, "word/footer1.xml");
  // Any node inside a story leads back to that story's index in the list.
  EXPECT_EQ(impl.StoryOf(impl.stories[2].Root().first_child()), 2u);

  int choices = 0;
  int boxes = 0;
  // The box was saved with a fallback. Loading must take the wrapper away and keep a single copy
  // of the content; two copies would make the box's text and bookmarks appear twice.
  vex::ooxml::ForEachElement(impl.Main().Root(), [&](pugi::xml_node node) {
    choices += std::string_view(node.name()) == "mc:AlternateContent";
    boxes += std::string_view(node.name()) == "w:txbxContent";
  });
  EXPECT_EQ(choices, 0);
  EXPECT_EQ(boxes, 1);

  // Ids are unique across stories: the main text has 3 and the footer 9, so the next is 10. The
  // second call gives 11 though nothing with id 10 has been written yet.
  EXPECT_EQ(impl.NextBookmarkId(), 10);
  EXPECT_EQ(impl.NextBookmarkId(), 11);
  // Drawing ids are counted apart from bookmark ids; the box holds 7.
  EXPECT_EQ(impl.NextDrawingId(), 8);
  EXPECT_EQ(impl.NewPartName("word/", "header", ".xml"), "word/header2.xml");
  // A retired name still blocks its number, and case doesn't matter: "Image4.PNG" makes the next
  // `.png` number 5, although the package has no images at all. Numbers run per extension, so the
  // first `.jpeg` is still 1.
  impl.retired.insert("word/media/Image4.PNG");
  EXPECT_EQ(impl.NewPartName("word/media/", "image", ".png"), "word/media/image5.png");
  EXPECT_EQ(impl.NewPartName("word/media/", "image", ".jpeg"), "word/media/image1.jpeg");
}

TEST_F(WordDocumentTest, AuxPartIsMadeOnceWithItsRelationshipAndType) {
  auto doc = Document::CreateBlank(*app_);
  Document::Impl& impl = doc->Internals();
  const std::string empty = "<w:numbering" + std::string(kW) + "/>";
  const std::string_view type =
      "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
  pugi::xml_document& made =
      impl.AuxPart(vex::word::kRelNumbering, "word/numbering.xml", type, empty);
  // Leaves a mark in the new part. If the second call built it afresh from `empty`, this element
  // would be lost.
  made.document_element().append_child("w:num");
  pugi::xml_document& again =
      impl.AuxPart(vex::word::kRelNumbering, "word/numbering.xml", type, empty);
  // The same object comes back, so a reference from an earlier call stays good and changes made
  // through either one end up in one part.
  EXPECT_EQ(&made, &again);
  // Styles exist: the part is read, not replaced.
  pugi::xml_document& styles = impl.AuxPart(vex::word::kRelStyles, "word/other.xml", "x", empty);
  EXPECT_STREQ(styles.document_element().name(), "w:styles");

  // A new part has to show up in three places to be found again: the part itself, the main part's
  // relationships and the content types.
  const Package saved = Reopen(doc->SaveToMemory());
  EXPECT_NE(saved.Bytes("word/numbering.xml").find("<w:num"), std::string::npos);
  EXPECT_NE(saved.Bytes("word/_rels/document.xml.rels").find("numbering.xml"), std::string::npos);
  EXPECT_NE(saved.Bytes("[Content_Types].xml").find("/word/numbering.xml"), std::string::npos);
  EXPECT_FALSE(saved.Has("word/other.xml"));
}

}  // namespace
}  // namespace vexslide_ooxml_word_document_test
