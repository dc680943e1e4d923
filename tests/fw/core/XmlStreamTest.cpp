// Tests of the streaming XML classes: fw::XmlStreamWriter appends elements to a file that
// replaces its target only when closed; fw::XmlStreamReader walks a file forward without
// loading it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlStreamReader.h"
#include "fw/core/XmlStreamWriter.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace fw_core_xml_stream_test {
namespace {

// Drives the stream writer and the stream reader against files in a temporary tree and compares
// bytes, return values and error texts. The writer tests follow the order its calls need: open a
// file, add an element, give it attributes or data while it is still the newest one, step into or
// out of it, and finish by closing or by destruction. The reader tests move one cursor forward, so
// the order of expectations matters: each starts where the call before it left the reader. Files
// are read back in binary, which keeps \r\n visible to the comparisons.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(fw::WideToUtf8(path)), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// ---- Writer ----

TEST(XmlStreamWriter, WritesNestedElementsAndReplacesTheTargetOnClose) {
  test::TempTree tree;
  // The target has content beforehand, so the check before Close can tell that nothing has reached
  // it yet.
  const std::wstring path = tree.WriteFile("case.xml", "previous");
  fw::XmlStreamWriter writer;
  ASSERT_TRUE(writer.Open(path));
  ASSERT_TRUE(writer.AddElem(L"CASE"));
  ASSERT_TRUE(writer.SetAttrib(L"xmlns:xsi", L"http://www.w3.org/2001/XMLSchema-instance"));
  ASSERT_TRUE(writer.SetAttrib(L"b", L"1"));
  ASSERT_TRUE(writer.SetAttrib(L"a", 2));
  ASSERT_TRUE(writer.SetAttrib(L"b", L"\"q\" & <t>"));  // replaced in place
  ASSERT_TRUE(writer.IntoElem());
  EXPECT_FALSE(writer.SetAttrib(L"late", L"x"));  // the start tag is written
  ASSERT_TRUE(writer.AddSubDoc(L"<Metadata><Guid>g</Guid></Metadata>"));
  // An XML parser turns a literal \r\n into \n, so the \r has to be written as &#13; to survive.
  // The \n stays literal, and loading the file below gives both characters back.
  ASSERT_TRUE(writer.AddElem(L"Text", L"a < b\r\n"));
  ASSERT_TRUE(writer.AddElem(L"Svg"));
  // The last argument asks for a CDATA section. Such a section cannot hold ]]>, so the writer ends
  // it after ]] and opens another one for the >.
  ASSERT_TRUE(writer.SetData(L"<svg/>]]>", true));
  ASSERT_TRUE(writer.AddElem(L"List"));
  ASSERT_TRUE(writer.IntoElem());
  ASSERT_TRUE(writer.AddElem(L"Item", L"1"));
  // Given no data and no children, this one comes out in the short form <Item/>.
  ASSERT_TRUE(writer.AddElem(L"Item"));
  ASSERT_TRUE(writer.OutOfElem());
  EXPECT_FALSE(writer.SetData(L"x"));  // a finished element cannot change
  EXPECT_FALSE(writer.AddElem(L"bad name"));
  // Once an element has text, the writer puts no line breaks around its children, because they
  // would become part of the content: the result is <Mixed>text first<Inner/></Mixed> on one line.
  ASSERT_TRUE(writer.AddElem(L"Mixed", L"text first"));
  ASSERT_TRUE(writer.IntoElem());
  ASSERT_TRUE(writer.AddElem(L"Inner"));
  // Close ends the open elements.
  EXPECT_EQ(ReadBytes(path), "previous");
  // Inner is still the newest element here, with Mixed and CASE open around it, so Close has to
  // write <Inner/>, </Mixed> and </CASE> before the target is replaced.
  ASSERT_TRUE(writer.Close());

  EXPECT_EQ(ReadBytes(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<CASE xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "b=\"&quot;q&quot; &amp; &lt;t&gt;\" a=\"2\">\r\n"
            "<Metadata>\r\n<Guid>g</Guid>\r\n</Metadata>\r\n"
            "<Text>a &lt; b&#13;\n</Text>\r\n"
            "<Svg><![CDATA[<svg/>]]]]><![CDATA[>]]></Svg>\r\n"
            "<List>\r\n<Item>1</Item>\r\n<Item/>\r\n</List>\r\n"
            "<Mixed>text first<Inner/></Mixed>\r\n"
            "</CASE>\r\n");
  EXPECT_TRUE(test::XmlLintAccepts(fw::WideToUtf8(path)));
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  ASSERT_TRUE(doc.FindElem(L"/CASE/Text"));
  EXPECT_EQ(doc.GetData(), L"a < b\r\n");
  ASSERT_TRUE(doc.FindElem(L"/CASE/Svg"));
  EXPECT_EQ(doc.GetData(), L"<svg/>]]>");
  // Counts the directory's entries: the target alone may remain, with no working file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.Root()),
                          std::filesystem::directory_iterator()),
            1);
}

// The same writer goes on after each refusal, so a refused call must neither leave partial output
// behind nor spoil the state. The file that results holds just r and passes the lint check.
TEST(XmlStreamWriter, RefusesWhatWouldNotBeWellFormed) {
  test::TempTree tree;
  fw::XmlStreamWriter writer;
  EXPECT_FALSE(writer.AddElem(L"r"));  // not open
  // The parent folder does not exist, so Open fails and the result text carries a file_error
  // element.
  EXPECT_FALSE(writer.Open(tree.Path("missing/folder/out.xml")));
  EXPECT_NE(writer.GetResult().find(L"<file_error"), std::wstring::npos);
  ASSERT_TRUE(writer.Open(tree.Path("out.xml")));
  EXPECT_FALSE(writer.IntoElem());
  EXPECT_FALSE(writer.OutOfElem());
  ASSERT_TRUE(writer.AddElem(L"r"));
  // A document has exactly one root element, so a second one is refused at the top level, whether
  // added by name or as a fragment.
  EXPECT_FALSE(writer.AddElem(L"second"));
  EXPECT_FALSE(writer.AddSubDoc(L"<second/>"));
  ASSERT_TRUE(writer.IntoElem());
  // Here </a> arrives while b is still open; the fragment has to be checked as a whole before any
  // of it is written.
  EXPECT_FALSE(writer.AddSubDoc(L"<a><b></a>"));
  ASSERT_TRUE(writer.Close());
  EXPECT_FALSE(writer.Close());
  EXPECT_TRUE(test::XmlLintAccepts(fw::WideToUtf8(tree.Path("out.xml"))));
}

TEST(XmlStreamWriter, DestructorCompletesTheFile) {
  test::TempTree tree;
  {
    // The inner block ends the writer's life before the file is read. No Close is called: r is
    // open and c is unfinished at that point, and both must be completed.
    fw::XmlStreamWriter writer;
    ASSERT_TRUE(writer.Open(tree.Path("out.xml")));
    ASSERT_TRUE(writer.AddElem(L"r"));
    ASSERT_TRUE(writer.IntoElem());
    ASSERT_TRUE(writer.AddElem(L"c"));
  }
  EXPECT_EQ(ReadBytes(tree.Path("out.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n<c/>\r\n</r>\r\n");
}

// ---- Reader ----

std::wstring WriteLargeFile(const test::TempTree& tree, int items) {
  // The id and the name of each diagram carry the same running index (id 0 goes with name d0), so
  // a test can check order and completeness. Footer gives the reader something to find after it
  // has left the list.
  std::string text =
      "<?xml version=\"1.0\"?>\n<Workbook "
      "version=\"2\">\n<Header><Title>T</Title></Header>\n<diagramList>\n";
  for (int i = 0; i < items; ++i) {
    text += "<diagram id=\"" + std::to_string(i) + "\"><name>d" + std::to_string(i) +
            "</name><diagramSvg><svg><g/></svg></diagramSvg></diagram>\n";
  }
  text += "</diagramList>\n<Footer note=\"end\"/>\n</Workbook>\n";
  return tree.WriteFile("large.xml", text);
}

TEST(XmlStreamReader, WalksALargeFileElementByElement) {
  test::TempTree tree;
  const std::wstring path = WriteLargeFile(tree, 20000);
  fw::XmlStreamReader reader;
  ASSERT_TRUE(reader.Open(path));
  ASSERT_TRUE(reader.FindElem(L"/Workbook/diagramList"));
  ASSERT_TRUE(reader.IntoElem());
  int count = 0;
  long long idSum = 0;
  // A plain name searches onward in the current level only, so the loop ends at the end of
  // diagramList and does not run on to Footer.
  while (reader.FindElem(L"diagram")) {
    idSum += std::stoll(reader.GetAttrib(L"id"));
    ASSERT_TRUE(reader.IntoElem());
    ASSERT_TRUE(reader.FindElem(L"name"));
    EXPECT_EQ(reader.GetData(), L"d" + std::to_wstring(count));
    // One item has its drawing read as a whole. In the others it stays unread, and OutOfElem has
    // to skip over it.
    if (count == 7) {
      ASSERT_TRUE(reader.FindElem(L"diagramSvg"));
      EXPECT_EQ(reader.GetSubDoc(), L"<diagramSvg><svg><g/></svg></diagramSvg>");
    }
    // Leaving the level makes the diagram itself current again, so the next search continues with
    // its following sibling.
    ASSERT_TRUE(reader.OutOfElem());
    EXPECT_EQ(reader.GetTagName(), L"diagram");
    ++count;
  }
  EXPECT_EQ(count, 20000);
  // The ids 0 to 19999 add up to 199990000; skipping one item and repeating another would keep the
  // count but change this sum.
  EXPECT_EQ(idSum, 20000LL * 19999 / 2);
  ASSERT_TRUE(reader.OutOfElem());
  ASSERT_TRUE(reader.FindElem(L"Footer"));
  // FindAttrib returns an optional, which keeps a missing attribute apart from an empty one.
  EXPECT_EQ(reader.FindAttrib(L"note"), L"end");
  EXPECT_FALSE(reader.FindAttrib(L"other").has_value());
  // Reaching the end of a level is an ordinary false and leaves no error text.
  EXPECT_FALSE(reader.FindElem());
  EXPECT_TRUE(reader.GetError().empty());
}

TEST(XmlStreamReader, PathsAndForwardOnlyRules) {
  test::TempTree tree;
  const std::wstring path = tree.WriteFile(
      "svg.xml",
      "<svg diagramVersion=\"1\"><metadata><template name=\"t\"/></metadata>"
      "<g><g data-dojo-attach-point=\"viewport\">text <b>bold</b> tail</g></g></svg>");
  fw::XmlStreamReader reader;
  ASSERT_TRUE(reader.Open(path));
  ASSERT_TRUE(reader.FindElem(L"/svg"));
  EXPECT_EQ(reader.GetAttrib(L"diagramVersion"), L"1");
  ASSERT_TRUE(reader.FindElem(L"/svg/metadata/template[@name='t']"));  // the root is still open
  // Leaves metadata, not the root, and goes on from there.
  ASSERT_TRUE(reader.FindElem(L"/svg/g/g"));
  EXPECT_EQ(reader.GetAttrib(L"data-dojo-attach-point"), L"viewport");
  // Joins the element's own text, "text " and " tail", hence the two spaces; the text of the child
  // b is left out.
  EXPECT_EQ(reader.GetData(), L"text  tail");
  EXPECT_EQ(reader.GetSubDoc(), L"");  // already read past
  EXPECT_FALSE(reader.IntoElem());
  EXPECT_FALSE(reader.FindElem(L"//g"));
  EXPECT_FALSE(reader.FindElem(L"/svg/metadata"));  // behind the cursor
  EXPECT_FALSE(reader.FindElem(L"/svg"));           // read past its start

  fw::XmlStreamReader relative;
  ASSERT_TRUE(relative.Open(path));
  ASSERT_TRUE(relative.FindElem(L"svg/g/g"));
  // GetSubDoc has to come before any read of the content, since it returns the whole element with
  // its markup.
  EXPECT_EQ(relative.GetSubDoc(),
            L"<g data-dojo-attach-point=\"viewport\">text <b>bold</b> tail</g>");

  fw::XmlStreamReader again;
  ASSERT_TRUE(again.Open(path));
  ASSERT_TRUE(again.FindElem(L"svg"));
  ASSERT_TRUE(again.IntoElem());
  // The failed search uses up the level, so g can no longer be found although the file contains
  // it.
  EXPECT_FALSE(again.FindElem(L"missing"));  // reads to the end of the level
  EXPECT_FALSE(again.FindElem(L"g"));
  ASSERT_TRUE(again.OutOfElem());
  EXPECT_EQ(again.GetTagName(), L"svg");
  EXPECT_FALSE(again.OutOfElem());
}

TEST(XmlStreamReader, EncodingsAndFailures) {
  test::TempTree tree;
  const std::wstring text = L"<r a=\"\x00E9\">\x4E2D</r>";
  fw::XmlStreamReader reader;
  // The bytes FF FE mark UTF-16 little endian, so the encoding is recognised without an XML
  // declaration.
  ASSERT_TRUE(reader.Open(tree.WriteFile("le.xml", "\xFF\xFE" + fw::WideToUtf16LeBytes(text))));
  ASSERT_TRUE(reader.FindElem(L"r"));
  EXPECT_EQ(reader.GetAttrib(L"a"), L"\x00E9");
  EXPECT_EQ(reader.GetData(), L"\x4E2D");

  EXPECT_FALSE(reader.Open(tree.Path("missing.xml")));
  EXPECT_EQ(reader.GetResult().rfind(L"<file_error", 0), 0u);
  // The failed Open has also dropped the document read before it.
  EXPECT_FALSE(reader.FindElem());

  // Malformed content shows when it is reached.
  ASSERT_TRUE(reader.Open(tree.WriteFile("bad.xml", "<r><ok/><a></b></r>")));
  ASSERT_TRUE(reader.FindElem(L"r"));
  ASSERT_TRUE(reader.IntoElem());
  ASSERT_TRUE(reader.FindElem(L"ok"));
  // The search runs into </b> while a is open. From then on the error stays, and neither FindElem
  // nor OutOfElem moves the reader.
  EXPECT_FALSE(reader.FindElem(L"b"));
  EXPECT_EQ(reader.GetResult().rfind(L"<parse_error", 0), 0u);
  EXPECT_FALSE(reader.FindElem());
  EXPECT_FALSE(reader.OutOfElem());

  fw::XmlLimits limits;
  limits.maxDepth = 4;
  limits.maxBytes = 32;
  fw::XmlStreamReader bounded(limits);
  // Five nested elements exceed maxDepth by one, while the file is just 32 bytes long and so
  // within maxBytes. The next file has the opposite shape: one level with 100 bytes of text.
  ASSERT_TRUE(bounded.Open(tree.WriteFile("deep.xml", "<a><a><a><a><a/></a></a></a></a>")));
  EXPECT_FALSE(bounded.FindElem(L"/a/a/a/a/a"));
  EXPECT_EQ(bounded.GetError(), L"Elements nested too deeply");
  ASSERT_TRUE(bounded.Open(tree.WriteFile("big.xml", "<a>" + std::string(100, 'x') + "</a>")));
  ASSERT_TRUE(bounded.FindElem(L"a"));
  // Text over the limit comes back empty with an error, not cut short.
  EXPECT_EQ(bounded.GetData(), L"");
  EXPECT_EQ(bounded.GetError(), L"Element is too large");
}

TEST(XmlStreamReader, ReadDataHandsOutPiecesAndAlwaysReadsToTheEnd) {
  test::TempTree tree;
  // A text larger than the byte limit, which GetData refuses, streams in pieces.
  fw::XmlLimits limits;
  limits.maxBytes = 1024;
  fw::XmlStreamReader reader(limits);
  const std::string big(300000, 'q');
  ASSERT_TRUE(reader.Open(tree.WriteFile("big.xml", "<r><a>" + big + "<i/>tail</a><b/></r>")));
  ASSERT_TRUE(reader.FindElem(L"/r/a"));
  std::string gathered;
  int pieces = 0;
  EXPECT_TRUE(reader.ReadData([&](std::string_view piece) {
    gathered += piece;
    ++pieces;
    return true;
  }));
  // The pieces join without a gap, and the text after the child i follows directly.
  EXPECT_EQ(gathered, big + "tail");
  EXPECT_GT(pieces, 1);
  EXPECT_TRUE(reader.FindElem(L"b"));
  // A piece that stops the read: false, and the reader stands after the element all the same.
  ASSERT_TRUE(reader.Open(tree.Path("big.xml")));
  ASSERT_TRUE(reader.FindElem(L"/r/a"));
  EXPECT_FALSE(reader.ReadData([](std::string_view) { return false; }));
  EXPECT_TRUE(reader.FindElem(L"b"));
  // A stop asked for by the callback does not count as a reader error.
  EXPECT_TRUE(reader.GetError().empty());
}

TEST(XmlStreamReader, DocumentTypeDeclarationsAreRefusedWhenAsked) {
  test::TempTree tree;
  const std::wstring laughs = tree.WriteFile(
      "laughs.xml", "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;</r>");
  fw::XmlLimits limits;
  limits.refuseDocumentType = true;
  fw::XmlStreamReader reader(limits);
  // Open still succeeds; the refusal comes when the search reaches the declaration, before r.
  ASSERT_TRUE(reader.Open(laughs));
  EXPECT_FALSE(reader.FindElem(L"r"));
  EXPECT_EQ(reader.GetError(), L"Document type declarations are not accepted");
}

}  // namespace
}  // namespace fw_core_xml_stream_test
