// Hand-written word-processor packages for tests.
#include "vexslide/support/DocxFixture.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <sstream>

#include "fw/core/XmlEscape.h"
#include "support/OutsideTool.h"
#include "vexslide/ooxml/Package.h"
#include "vexslide/ooxml/WordDocument.h"
#include "TestTreePaths.h"

namespace test {

namespace {

// Begins with a space so that it can follow an element name directly. Every story root carries all
// these prefixes, so content fragments can use any of them without declaring it. A prefix named in
// mc:Ignorable must itself be declared, as wps is here.
constexpr std::string_view kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml" mc:Ignorable="wps")";

constexpr std::string_view kDecl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr std::string_view kRelBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// One point is 12700 EMU, so 72 points give 914400. Rounding goes to the nearest whole unit
// because the file format takes integers here.
std::int64_t Emu(double points) { return std::llround(points * 12700.0); }

// The type is only the last word of the relationship address, such as "header". Id and target go
// in unescaped, so they must not hold characters that XML reserves.
std::string Rel(std::string_view id, std::string_view type, std::string_view target) {
  return "<Relationship Id=\"" + std::string(id) + "\" Type=\"" + std::string(kRelBase) +
         std::string(type) + "\" Target=\"" + std::string(target) + "\"/>";
}

// Wraps content in a root element of the w namespace: "hdr" gives a w:hdr element. The content is
// inserted as it is and must already be well-formed XML.
std::string Story(std::string_view root, const std::string& content) {
  return std::string(kDecl) + "<w:" + std::string(root) + std::string(kNamespaces) + ">" + content +
         "</w:" + std::string(root) + ">";
}

}  // namespace

// Escapes for attribute values, and the result serves for element text as well, so the fragment
// helpers below use it for both names and texts.
std::string XmlText(std::string_view text) {
  std::string out;
  fw::xml::AppendAttribValue(out, text);
  return out;
}

// The cast only views the characters as bytes, which the package reader expects; nothing is copied
// at this point.
vex::ooxml::Package PackageOf(std::string_view bytes) {
  return vex::ooxml::Package::FromMemory(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::unique_ptr<vex::word::Document> OpenBytes(vex::Application& app, std::string_view bytes) {
  return vex::word::Document::FromMemory(
      app, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()));
}

// Both modules must import; if either is missing, the interpreter exits with an error and the
// answer is false.
bool HasPythonDocx() { return RunTool({PYR_PYTHON3, "-c", "import lxml, docx"}).status == 0; }

// Replaces any earlier body. The XML becomes the content of w:body as it stands, and Build adds
// the section properties after it. Like the other setters it returns the fixture, so calls can be
// chained.
DocxFixture& DocxFixture::Body(std::string xml) {
  body_ = std::move(xml);
  return *this;
}
// An empty text means that the document has no header at all, not an empty one; the footer works
// the same way.
DocxFixture& DocxFixture::Header(std::string xml) {
  header_ = std::move(xml);
  return *this;
}
DocxFixture& DocxFixture::Footer(std::string xml) {
  footer_ = std::move(xml);
  return *this;
}
// Adds to the earlier styles instead of replacing them. Each text must be a complete w:style
// element.
DocxFixture& DocxFixture::Style(std::string xml) {
  styles_.push_back(std::move(xml));
  return *this;
}
// The order of the calls matters: the first image gets the relationship id rIdImg1, the second
// rIdImg2, and the body has to refer to them by these ids. The name should end in .png or .jpeg,
// the image extensions for which Build declares a content type.
DocxFixture& DocxFixture::Image(std::string name, std::string bytes) {
  images_.emplace_back(std::move(name), std::move(bytes));
  return *this;
}

// Puts the package together from the fields without changing them, so it can be called again with
// the same result. Content types, relationships and section references have to agree on which
// parts exist, which is why each of them tests the same header and footer fields.
vex::ooxml::Package DocxFixture::Build() const {
  vex::ooxml::Package package;
  std::string types =
      std::string(kDecl) +
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Default Extension="png" ContentType="image/png"/>)"
      R"(<Default Extension="jpeg" ContentType="image/jpeg"/>)"
      R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
      R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
      R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)";
  if (!header_.empty()) {
    types +=
        R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)";
  }
  if (!footer_.empty()) {
    types +=
        R"(<Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/>)";
  }
  types += "</Types>";
  package.Put("[Content_Types].xml", types);
  package.Put(
      "_rels/.rels",
      std::string(kDecl) +
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
          Rel("rId1", "officeDocument", "word/document.xml") + "</Relationships>");

  // Relationship ids count only within their own part, so rId1 here doesn't clash with the rId1 of
  // the package's root relationships.
  std::string rels =
      std::string(kDecl) +
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
      Rel("rId1", "styles", "styles.xml") + Rel("rId2", "settings", "settings.xml");
  // Collected first and written at the start of w:sectPr, because the schema wants header and
  // footer references ahead of page size and margins.
  std::string sectionRefs;
  if (!header_.empty()) {
    rels += Rel("rIdHeader", "header", "header1.xml");
    // The id must equal the one in the relationship above, or the reference leads nowhere.
    sectionRefs += R"(<w:headerReference w:type="default" r:id="rIdHeader"/>)";
    package.Put("word/header1.xml", Story("hdr", header_));
  }
  if (!footer_.empty()) {
    rels += Rel("rIdFooter", "footer", "footer1.xml");
    sectionRefs += R"(<w:footerReference w:type="default" r:id="rIdFooter"/>)";
    package.Put("word/footer1.xml", Story("ftr", footer_));
  }
  for (std::size_t i = 0; i < images_.size(); ++i) {
    // The target is relative to the folder of document.xml, so media/a.png here means the part
    // word/media/a.png.
    rels += Rel("rIdImg" + std::to_string(i + 1), "image", "media/" + images_[i].first);
    package.Put("word/media/" + images_[i].first, images_[i].second);
  }
  rels += "</Relationships>";
  package.Put("word/_rels/document.xml.rels", rels);

  // Page sizes and margins are in twentieths of a point: 11906 x 16838 is A4, and 1440 is one
  // inch. The section has to be the last child of w:body, so it goes after the body's content.
  const std::string section =
      "<w:sectPr>" + sectionRefs +
      R"(<w:pgSz w:w="11906" w:h="16838"/>)"
      R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" w:footer="708" w:gutter="0"/>)"
      "</w:sectPr>";
  package.Put("word/document.xml", std::string(kDecl) + "<w:document" + std::string(kNamespaces) +
                                       "><w:body>" + body_ + section + "</w:body></w:document>");

  // The font size is in half points, so 24 means 12 points. The cell margins are in twentieths of
  // a point, so 108 means 5.4 points on the left and right.
  std::string styles =
      std::string(kDecl) +
      R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif"/>)"
      R"(<w:sz w:val="24"/></w:rPr></w:rPrDefault></w:docDefaults>)"
      R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
      R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
      R"(<w:tblPr><w:tblCellMar><w:left w:w="108" w:type="dxa"/><w:right w:w="108" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>)";
  for (const std::string& style : styles_) styles += style;
  styles += "</w:styles>";
  package.Put("word/styles.xml", styles);
  package.Put(
      "word/settings.xml",
      std::string(kDecl) +
          R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)");
  return package;
}

// Builds the package afresh on each call, so setters called in between take effect.
std::string DocxFixture::Bytes() const { return Build().SaveToMemory(); }

void DocxFixture::Write(std::wstring_view path) const { Build().Save(path); }

// An empty text gives no run at all, so callers can join optional pieces without testing them. The
// space attribute keeps blanks at the start and end of the text, which a reader may otherwise
// drop.
std::string Run(std::string_view text) {
  if (text.empty()) return {};
  return R"(<w:r><w:t xml:space="preserve">)" + XmlText(text) + "</w:t></w:r>";
}

// An empty text still gives a paragraph, so a blank line keeps its place.
std::string Para(std::string_view text) {
  if (text.empty()) return "<w:p/>";
  return "<w:p>" + Run(text) + "</w:p>";
}

// The bookmark spans only text; before and after stay outside it. With "A", "B" and "C" as before,
// text and after, the paragraph reads ABC and the bookmark covers B. The id ties the end mark to
// its start, so each bookmark in a document needs its own. An empty text leaves both marks side by
// side.
std::string BookmarkPara(std::string_view name, int id, std::string_view text,
                         std::string_view before, std::string_view after) {
  const std::string ids = std::to_string(id);
  return "<w:p>" + Run(before) + R"(<w:bookmarkStart w:id=")" + ids + R"(" w:name=")" +
         XmlText(name) + R"("/>)" + Run(text) + R"(<w:bookmarkEnd w:id=")" + ids + R"("/>)" +
         Run(after) + "</w:p>";
}

// The texts fill the cells row by row. Cells past the end of the list stay empty, and texts beyond
// the last cell are ignored.
std::string TablePara(int rows, int columns, const std::vector<std::string>& texts,
                      std::string_view columnBookmark, int bookmarkId) {
  // Shares 9000 twentieths of a point among the columns by whole division: 4 columns get 2250
  // each, 7 get 1285. The number of columns must not be zero.
  const int width = 9000 / columns;
  std::string xml = R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/><w:tblBorders>)"
                    R"(<w:top w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                    R"(<w:left w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                    R"(<w:bottom w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                    R"(<w:right w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                    R"(<w:insideH w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                    R"(<w:insideV w:val="single" w:sz="4" w:space="0" w:color="auto"/>)"
                    R"(</w:tblBorders></w:tblPr><w:tblGrid>)";
  for (int c = 0; c < columns; ++c) xml += R"(<w:gridCol w:w=")" + std::to_string(width) + R"("/>)";
  xml += "</w:tblGrid>";
  const std::string ids = std::to_string(bookmarkId);
  for (int r = 0; r < rows; ++r) {
    xml += "<w:tr>";
    for (int c = 0; c < columns; ++c) {
      // In a table of 3 columns, row 1 and column 2, both counted from 0, take text 1 * 3 + 2 = 5.
      const std::size_t at = static_cast<std::size_t>(r * columns + c);
      const std::string text = at < texts.size() ? texts[at] : std::string();
      // Each cell gets a paragraph even without text, since the format requires one. It is put
      // together here and not by Para because the bookmark marks go inside it.
      std::string para = "<w:p>";
      // A column bookmark opens in the first cell and closes in the last. Its column range counts
      // from 0 and includes both ends, so 3 columns give 0 to 2. In a table of one cell both marks
      // enclose the same text.
      if (!columnBookmark.empty() && r == 0 && c == 0) {
        para += R"(<w:bookmarkStart w:id=")" + ids + R"(" w:name=")" + XmlText(columnBookmark) +
                R"(" w:colFirst="0" w:colLast=")" + std::to_string(columns - 1) + R"("/>)";
      }
      para += Run(text);
      if (!columnBookmark.empty() && r == rows - 1 && c == columns - 1) {
        para += R"(<w:bookmarkEnd w:id=")" + ids + R"("/>)";
      }
      para += "</w:p>";
      xml += R"(<w:tc><w:tcPr><w:tcW w:w=")" + std::to_string(width) +
             R"(" w:type="dxa"/></w:tcPr>)" + para + "</w:tc>";
    }
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

// Position and size are in points, measured from the page's edge and not from the margins. The box
// is anchored in a paragraph that holds nothing else.
std::string TextBoxPara(std::string_view name, int id, double left, double top, double width,
                        double height, std::string_view text, bool withFallback) {
  std::string paragraphs;
  std::stringstream lines{std::string(text)};
  std::string line;
  bool any = false;
  // Each line becomes a paragraph of its own: "a", an empty line and "b" give three, the middle
  // one empty. A line break at the very end adds none.
  while (std::getline(lines, line)) {
    paragraphs += Para(line);
    any = true;
  }
  // With an empty text the loop never runs, but the content of a text box needs at least one
  // paragraph.
  if (!any) paragraphs = "<w:p/>";
  const std::string ids = std::to_string(id);
  // The size appears twice, as the extent of the anchor and in the shape's own transform; both
  // come from the same width and height and must stay equal. The id also raises relativeHeight, so
  // of two overlapping boxes the one with the higher id lies in front.
  const std::string anchor =
      R"(<wp:anchor distT="0" distB="0" distL="114300" distR="114300" simplePos="0" relativeHeight=")" +
      std::to_string(251659264 + id) +
      R"(" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>)"
      R"(<wp:positionH relativeFrom="page"><wp:posOffset>)" +
      std::to_string(Emu(left)) +
      R"(</wp:posOffset></wp:positionH><wp:positionV relativeFrom="page"><wp:posOffset>)" +
      std::to_string(Emu(top)) + R"(</wp:posOffset></wp:positionV><wp:extent cx=")" +
      std::to_string(Emu(width)) + R"(" cy=")" + std::to_string(Emu(height)) +
      R"("/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapNone/><wp:docPr id=")" + ids +
      R"(" name=")" + XmlText(name) +
      R"("/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
      R"(<wps:wsp><wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx=")" +
      std::to_string(Emu(width)) + R"(" cy=")" + std::to_string(Emu(height)) +
      R"("/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/><a:ln w="6350"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln></wps:spPr>)"
      R"(<wps:txbx><w:txbxContent>)" +
      paragraphs +
      R"(</w:txbxContent></wps:txbx><wps:bodyPr rot="0" vert="horz" wrap="square" lIns="91440" tIns="45720" rIns="91440" bIns="45720" anchor="t"><a:noAutofit/></wps:bodyPr></wps:wsp>)"
      R"(</a:graphicData></a:graphic></wp:anchor>)";
  std::string run = "<w:r>";
  if (withFallback) {
    // A reader that knows the wps namespace takes the Choice with the real box. Others take the
    // Fallback, an empty rectangle that carries neither name nor text, so the text occurs only
    // once in the file.
    run +=
        R"(<mc:AlternateContent><mc:Choice Requires="wps"><w:drawing>)" + anchor +
        R"(</w:drawing></mc:Choice><mc:Fallback><w:pict><v:rect style="position:absolute"/></w:pict></mc:Fallback></mc:AlternateContent>)";
  } else {
    run += "<w:drawing>" + anchor + "</w:drawing>";
  }
  return "<w:p>" + run + "</w:r></w:p>";
}

}  // namespace test
