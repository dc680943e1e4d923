// Tests of the formatted rich-text reader and writer: hand-written documents give the expected
// paragraphs and runs, written documents read back the same, a file LibreOffice wrote reads with
// its text and faces, and the document's plain text is the plain reader's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/RtfText.h"
#include "TestTreePaths.h"
#include "fw/core/Text.h"

namespace foundation_rtf_document_test {
namespace {

using RtfText::Align;
using RtfText::CharFormat;
using RtfText::Document;
using RtfText::Paragraph;
using Run = RtfText::Run;

// Expected documents are put together from small builders and compared whole with what
// RtfText::Read returns, so one wrong run, indent or alignment fails a case. The format builders
// take a format and return a changed copy, which lets them nest; Face takes none and therefore
// stands innermost. Written documents go the other way, through Write and back through ReadBytes.
// Along the way the plain text of a document is held against that of the separate plain reader, so
// the two readers have to agree.
CharFormat Face(std::wstring face) {
  CharFormat f;
  f.face = std::move(face);
  return f;
}
CharFormat Bold(CharFormat f = {}) {
  f.bold = true;
  return f;
}
CharFormat Italic(CharFormat f = {}) {
  f.italic = true;
  return f;
}
CharFormat Underline(CharFormat f = {}) {
  f.underline = true;
  return f;
}
CharFormat Colour(std::uint32_t rgb, CharFormat f = {}) {
  f.color = rgb;
  return f;
}
CharFormat Size(int halfPoints, CharFormat f = {}) {
  f.halfPoints = halfPoints;
  return f;
}

// Only runs and alignment are set here; a paragraph with indents is built first and has them
// assigned afterwards.
Paragraph P(std::vector<Run> runs, Align align = Align::kLeft) {
  Paragraph p;
  p.align = align;
  p.runs = std::move(runs);
  return p;
}

Document D(std::vector<Paragraph> paragraphs) { return Document{std::move(paragraphs)}; }

struct Case {
  const char* what;
  std::wstring rtf;
  Document expected;
};

TEST(RtfDocument, ReadsFormattedDocuments) {
  // The values mirror \li720, \ri360 and \fi-180 in the alignment case. They are twips, 1440 to
  // the inch, and the negative first indent makes the first line start left of the others.
  Paragraph indented = P({{{}, L"x"}}, Align::kRight);
  indented.leftIndent = 720;
  indented.rightIndent = 360;
  indented.firstIndent = -180;
  const Case cases[] = {
      {"plain rich text", LR"({\rtf1\ansi a b})", D({P({{{}, L"a b"}})})},
      {"bold, italic and underline runs and their ends",
       LR"({\rtf1 n\b b\b0\i i\i0\ul u\ulnone n{\b\i\ul all}\ul0 e})",
       D({P({{{}, L"n"},
             {Bold(), L"b"},
             {Italic(), L"i"},
             {Underline(), L"u"},
             {{}, L"n"},
             {Bold(Italic(Underline())), L"all"},
             {{}, L"e"}})})},
      {"two faces and the default face",
       LR"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman{\*\panose 0202}Times New Roman;}})"
       LR"(t\f0 a\plain t})",
       D({P({{Face(L"Times New Roman"), L"t"},
             {Face(L"Arial"), L"a"},
             {Face(L"Times New Roman"), L"t"}})})},
      {"font table without entry groups",
       LR"({\rtf1{\fonttbl\f0\fnil Courier New;\f1 Symbol;}\f1 s})",
       D({P({{Face(L"Symbol"), L"s"}})})},
      {"colour table with the automatic first entry",
       LR"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}a\cf1 r\cf2 n\cf0 a\cf9 z})",
       D({P({{{}, L"a"}, {Colour(0xFF0000), L"r"}, {Colour(0x000080), L"n"}, {{}, L"az"}})})},
      {"sizes in half points", LR"({\rtf1\fs20 s\fs48 L\fs0 m})",
       D({P({{Size(20), L"s"}, {Size(48), L"L"}, {Size(2), L"m"}})})},
      {"unicode with its skip count", LR"({\rtf1\uc1\u945?\u-3913?\uc0\u946 x})",
       D({P({{{}, L"\u03B1\uF0B7\u03B2x"}})})},
      {"code page 1252 byte", LR"({\rtf1\ansi\ansicpg1252 caf\'e9})", D({P({{{}, L"caf\u00E9"}})})},
      {"nested and skipped groups",
       LR"({\rtf1 a{\b b{\*\unknown hidden}{\i c}}{\info{\title T}}d})",
       D({P({{{}, L"a"}, {Bold(), L"b"}, {Bold(Italic()), L"c"}, {{}, L"d"}})})},
      {"capital header", LR"({\RTF1 \b x})", D({P({{Bold(), L"x"}})})},
      {"a blank before the header is plain text", LR"( {\rtf1 \b x})",
       D({P({{{}, LR"( {\rtf1 \b x})"}})})},
      {"plain text, one paragraph a line", L"a\r\nb\rc\n",
       D({P({{{}, L"a"}}), P({{{}, L"b"}}), P({{{}, L"c"}}), P({})})},
      {"paragraphs, alignment and indents",
       LR"({\rtf1\pard\qc c\par\pard\qr\li720\ri360\fi-180 x\par\pard\qj j\par})",
       D({P({{{}, L"c"}}, Align::kCenter), indented, P({{{}, L"j"}}, Align::kJustify),
          P({}, Align::kJustify)})},
      {"line breaks and tabs stay in the paragraph", LR"({\rtf1 a\line b\tab c})",
       D({P({{{}, L"a\nb\tc"}})})},
      {"empty document", LR"({\rtf1})", D({P({})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Document read = RtfText::Read(c.rtf);
    // The whole document is compared, so text split into more runs than needed fails even when it
    // would look the same.
    EXPECT_EQ(read, c.expected);
    // Plain text keeps its own line breaks; rich text gives the plain reader's text.
    if (RtfText::HasRtfHeader(c.rtf)) EXPECT_EQ(read.PlainText(), RtfText::ToPlainText(c.rtf));
  }
}

TEST(RtfDocument, WrittenDocumentReadsBackTheSame) {
  Paragraph indented = P({{Size(36, Face(L"Arial")), L"big"}}, Align::kCenter);
  indented.leftIndent = 1440;
  indented.firstIndent = -360;
  // The list holds what is hard to write: an empty document, a character beyond 16 bits, braces
  // and a backslash that need escaping, a tab and a line break inside a run, a face name with the
  // semicolon that normally ends a font table entry, and a colour number used without a colour
  // table.
  const Document documents[] = {
      D({P({})}),
      D({P({{{}, L"plain"}})}),
      D({P({{{}, L"a"}, {Bold(Face(L"Arial")), L"b"}, {Italic(Colour(0x102030)), L"c"}}), indented,
         P({}, Align::kRight), P({{Underline(Face(L"Times New Roman")), L"u"}})}),
      D({P({{{}, L"\u03B1\u03B2 \u0627\u0644 caf\u00E9 \U0001F600 {\\} \t\n after"}})}),
      D({P({{Face(L"Semi;colon \u00C9"), L"x"}, {Colour(0), L"black"}})}),
      RtfText::Read(LR"({\rtf1{\fonttbl{\f0 A;}}\f0\cf1 x\fs30\par\qc y})"),
  };
  for (const Document& document : documents) {
    const std::string written = RtfText::Write(document);
    SCOPED_TRACE(written);
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // the comparison.
    for (const char c : written) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80);
    EXPECT_EQ(RtfText::ReadBytes(written), document);
    // The text was just shown to be pure ASCII, so widening it changes no character and both
    // readers see the same input.
    EXPECT_EQ(RtfText::ToPlainText(fw::Utf8ToWide(written)), document.PlainText());
  }
}

TEST(RtfDocument, WritesRtfOneFiveHeaderAndTables) {
  const std::string written =
      RtfText::Write(D({P({{Bold(Colour(0xFF8000, Face(L"Arial"))), L"\u00E9"}})}));
  EXPECT_EQ(written,
            "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f1\\fnil Arial;}}"
            "{\\colortbl;\\red255\\green128\\blue0;}\n"
            "\\pard\\plain\\f1\\fs24\\cf1\\b \\u233?}");
}

TEST(RtfDocument, ReadsFileLibreOfficeWrote) {
  const std::filesystem::path path =
      std::filesystem::path(PYR_SOURCE_TREE) / "tests/fixtures/rtf/libreoffice-narrative.rtf";
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep the line from being parsed as the
  // declaration of a function.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened gives an empty string, and the test stops here instead of
  // indexing paragraphs that do not exist.
  ASSERT_FALSE(bytes.empty());
  const Document document = RtfText::ReadBytes(bytes);
  ASSERT_GE(document.paragraphs.size(), 2u);
  EXPECT_EQ(document.paragraphs[0].runs.front().text.substr(0, 4), L"The ");
  std::wstring first;
  std::vector<std::wstring> faces;
  for (const RtfText::Run& run : document.paragraphs[0].runs) {
    // Text is split into runs wherever the format changes, so the sentence can only be compared
    // after joining them.
    first += run.text;
    faces.push_back(run.format.face);
    if (run.text == L"stop") EXPECT_TRUE(run.format.bold);
    if (run.text == L"now") EXPECT_TRUE(run.format.italic);
  }
  EXPECT_EQ(first, L"The driver said stop now, caf\u00E9 \u03B1\u03B2.");
  EXPECT_EQ(faces.front(), L"DejaVu Serif");
  EXPECT_NE(std::find(faces.begin(), faces.end(), L"DejaVu Sans"), faces.end());
  EXPECT_EQ(document.PlainText(), RtfText::BytesToPlainText(bytes));
  // The line feed in front shows that the second sentence starts a line of its own.
  EXPECT_NE(document.PlainText().find(L"\nSecond line."), std::wstring::npos);
}

// Each input drives one quantity far up: 100000 open groups, a face name of 5000 characters,
// 200000 colour entries, and numbers too large for their field. The reader has to come back with
// the remaining text intact.
TEST(RtfDocument, HostileInputStaysBounded) {
  const std::wstring deep(100000, L'{');
  const std::wstring longFace =
      LR"({\rtf1{\fonttbl{\f0 )" + std::wstring(5000, L'x') + LR"(;}}\f0 a})";
  const std::wstring manyColours = LR"({\rtf1{\colortbl)" + std::wstring(200000, L';') + LR"(}a})";
  EXPECT_EQ(RtfText::Read(L"{\\rtf1" + deep + L"x").PlainText(), L"x");
  // The name is cut to the limit rather than dropped, and the text after the font table is still
  // read.
  EXPECT_EQ(RtfText::Read(longFace).paragraphs[0].runs[0].format.face.size(),
            RtfText::kMaxFaceName);
  EXPECT_EQ(RtfText::Read(manyColours).PlainText(), L"a");
  // The oversized size, the out-of-range escape and the broken hex escape do not split the text:
  // what is left shares one format and forms one run.
  EXPECT_EQ(RtfText::Read(LR"({\rtf1\fs99999999999 a\u-99999 \'zz})").paragraphs[0].runs.size(),
            1u);
}

}  // namespace
}  // namespace foundation_rtf_document_test
