// The blank word-processor package.
#include "vexslide/ooxml/WordBlank.h"

#include <string_view>

#include "vexslide/ooxml/Package.h"

namespace vex::word {

namespace {

// Builds a minimal word-processor package in memory from constant XML texts. BlankDocumentBytes
// puts the declaration before each text through Part, stores the six parts under their package
// names and returns the saved bytes. The parts depend on each other by name: the content types
// list them, the root relationships lead to the document, and the document's relationships lead to
// styles and settings. A renamed or added part therefore has to be changed in all the places that
// mention it.
constexpr std::string_view kDecl =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// The Default for "xml" gives just a generic type, so the document, styles and settings parts each
// need an Override. PartName starts with a slash, unlike the names passed to Put. The relationship
// parts are covered by the "rels" Default.
constexpr std::string_view kContentTypes =
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"
    R"(</Types>)";

// The entry point of the package: a reader finds the main document through this relationship's
// type, not through its file name. The target is relative to the package root.
constexpr std::string_view kRootRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

// Targets here are relative to the folder of the document part, so "styles.xml" means
// word/styles.xml. The ids rId1 and rId2 are taken; a relationship added later needs another one.
constexpr std::string_view kDocumentRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"
    R"(</Relationships>)";

// The namespaces the layer writes, declared once on the root.
constexpr std::string_view kDocument =
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture")"
    R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="wps">)"
    R"(<w:body><w:p/>)"
    R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="708" w:footer="708" w:gutter="0"/>)"
    R"(<w:cols w:space="708"/></w:sectPr>)"
    R"(</w:body></w:document>)";

// Font sizes are in half-points and spacing in twentieths of a point: the default 24 is 12 pt,
// Heading1 has 16 pt with 12 pt before and 6 pt after, Heading2 14 pt with 10 pt before. Both
// headings are based on Normal, so they take their font from the document defaults, and their
// outline levels count from 0. Paragraphs refer to a style by its styleId, "Heading1", not by its
// name, "heading 1".
constexpr std::string_view kStyles =
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
    R"(<w:rFonts w:ascii="Liberation Serif" w:hAnsi="Liberation Serif" w:eastAsia="Liberation Serif" w:cs="Liberation Serif"/>)"
    R"(<w:sz w:val="24"/><w:szCs w:val="24"/><w:lang w:val="en-US"/></w:rPr></w:rPrDefault>)"
    R"(<w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading1"><w:name w:val="heading 1"/>)"
    R"(<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/>)"
    R"(<w:pPr><w:keepNext/><w:spacing w:before="240" w:after="120"/><w:outlineLvl w:val="0"/></w:pPr>)"
    R"(<w:rPr><w:b/><w:bCs/><w:sz w:val="32"/><w:szCs w:val="32"/></w:rPr></w:style>)"
    R"(<w:style w:type="paragraph" w:styleId="Heading2"><w:name w:val="heading 2"/>)"
    R"(<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/>)"
    R"(<w:pPr><w:keepNext/><w:spacing w:before="200" w:after="120"/><w:outlineLvl w:val="1"/></w:pPr>)"
    R"(<w:rPr><w:b/><w:bCs/><w:sz w:val="28"/><w:szCs w:val="28"/></w:rPr></w:style>)"
    R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
    R"(<w:uiPriority w:val="99"/><w:semiHidden/><w:unhideWhenUsed/>)"
    R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar>)"
    R"(<w:top w:w="0" w:type="dxa"/><w:left w:w="108" w:type="dxa"/>)"
    R"(<w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/>)"
    R"(</w:tblCellMar></w:tblPr></w:style>)"
    R"(</w:styles>)";

// The tab stop is in twentieths of a point: 708 is 35.4 pt, about 1.25 cm. The compatibilityMode
// entry tells a word processor which layout rules to use; without it the document may open in an
// older mode.
constexpr std::string_view kSettings =
    R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:defaultTabStop w:val="708"/><w:characterSpacingControl w:val="doNotCompress"/>)"
    R"(<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat>)"
    R"(</w:settings>)";

// The XML declaration has to be the very first thing in a part, so the constants start directly
// with their root element.
std::string Part(std::string_view xml) { return std::string(kDecl) + std::string(xml); }

}  // namespace

// Takes no input and reads no file, so the parts are the same on every call.
std::string BlankDocumentBytes() {
  ooxml::Package package;
  package.Put("[Content_Types].xml", Part(kContentTypes));
  package.Put("_rels/.rels", Part(kRootRels));
  package.Put("word/document.xml", Part(kDocument));
  package.Put("word/_rels/document.xml.rels", Part(kDocumentRels));
  package.Put("word/styles.xml", Part(kStyles));
  package.Put("word/settings.xml", Part(kSettings));
  return package.SaveToMemory();
}

}  // namespace vex::word
