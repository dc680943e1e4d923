// Tests of the rich-text converter: loading texts and files (rich, plain, capitals, a blank
// before the header, long texts, missing files), plain text with every character, and the three
// setters of the selection's format.
#include "foundation/RichTextConverter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace foundation_rich_text_converter_test {
namespace {

// Each test feeds a CRichTextConverter and reads the outcome back as plain text, as the format of
// one character or as a whole document. The table cases get a fresh converter each, while the
// later steps reuse one that already holds text, which shows whether a load replaced, cleared or
// kept the old content. Error reports are counted with a LogCapture made just before the call that
// has to fail.
TEST(RichTextConverter, LoadsTextsAsRichOrPlain) {
  struct Case {
    const char* what;
    std::wstring text;
    std::wstring plain;
  };
  const Case cases[] = {
      {"rich text", LR"({\rtf1 {\b bold} text\par next})", L"bold text\nnext"},
      {"capital header", LR"({\RTF1 x})", L"x"},
      {"a blank before the header shows the control words", LR"( {\rtf1 x})", LR"( {\rtf1 x})"},
      {"plain text outside any code page", L"\u0391\u03B8\u03AE\u03BD\u03B1 \u0627\u0644\u0639",
       L"\u0391\u03B8\u03AE\u03BD\u03B1 \u0627\u0644\u0639"},
      {"unicode escapes stay characters", LR"({\rtf1 \u1488?\u1489?})", L"\u05D0\u05D1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRichTextConverter converter;
    converter.SetText(c.text);
    EXPECT_EQ(converter.GetPlainText(), c.plain);
  }

  // A long rich text arrives whole.
  std::wstring longText = L"{\\rtf1 ";
  for (int i = 0; i < 20000; ++i) longText += L"word" + std::to_wstring(i) + L" ";
  CRichTextConverter converter;
  converter.SetText(longText + L"end}");
  // The last 13 characters are "word19999" (9), a blank (1) and "end" (3), so a text cut anywhere
  // before its closing brace fails here.
  EXPECT_EQ(converter.GetPlainText().substr(converter.GetPlainText().size() - 13),
            L"word19999 end");

  test::LogCapture capture;
  // The converter still holds the long text, so the empty result shows that an empty text clears
  // the content even though it is logged as an error.
  converter.SetText(L"");
  EXPECT_EQ(converter.GetPlainText(), L"");
  EXPECT_EQ(capture.Count(Log::kErr, "CFormRichEditCtrl::SetText",
                          "Error putting text into CFormRichEditCtrl"),
            1);
}

TEST(RichTextConverter, ReadsFilesAndKeepsContentForMissingOnes) {
  test::TempTree tree;
  const std::wstring rtf = tree.Path("narrative.rtf");
  const std::wstring table = tree.Path("table.txt");
  const std::string rtfBytes = R"({\rtf1 caf\'e9 {\i it}})";
  const std::string tableBytes = "[Colors]\r\nR\tRed\r\n";
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // converter opens it. Binary mode keeps the bytes as given, so the sizes compared below hold on
  // every platform.
  std::ofstream(fw::ToPosixPath(rtf), std::ios::binary) << rtfBytes;
  std::ofstream(fw::ToPosixPath(table), std::ios::binary) << tableBytes;
  CRichTextConverter converter;
  // The result counts bytes of the file, not characters shown: the table file below gives 17 for a
  // text of 15 characters, as each of its two CR LF pairs becomes one line feed.
  EXPECT_EQ(converter.ReadRtfTextFromFile(rtf), static_cast<int>(rtfBytes.size()));
  EXPECT_EQ(converter.GetPlainText(), L"caf\u00E9 it");
  EXPECT_TRUE(converter.FormatAt(5).italic);
  // A plain file read as rich text shows its text unchanged.
  EXPECT_EQ(converter.ReadRtfTextFromFile(table), static_cast<int>(tableBytes.size()));
  EXPECT_EQ(converter.GetPlainText(), L"[Colors]\nR\tRed\n");

  test::LogCapture capture;
  const std::wstring missing = tree.Path("missing.rtf");
  EXPECT_EQ(converter.ReadRtfTextFromFile(missing), 0);
  EXPECT_EQ(converter.GetPlainText(), L"[Colors]\nR\tRed\n");
  EXPECT_EQ(capture.Count(Log::kErr, "CFormRichEditCtrl::ReadRtfTextFromFile",
                          "Error: File specified does not exist: " + fw::WideToUtf8(missing)),
            1);
}

TEST(RichTextConverter, SettersChangeOneAttributeOfTheSelection) {
  CRichTextConverter converter;
  converter.SetText(
      LR"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue255;}\f0\fs20\cf1\b\i\ul abcdef})");
  // The end is exclusive: the selection covers "c" and "d", and the characters at 1 and 4 serve as
  // untouched neighbours.
  converter.SetSelection(2, 4);
  ASSERT_TRUE(converter.SetSelectionPointSize(12));
  RtfText::CharFormat inside = converter.FormatAt(2);
  EXPECT_EQ(inside.halfPoints * 10, 240);  // twips
  EXPECT_EQ(inside.face, L"Arial");
  EXPECT_EQ(inside.color, 0x0000FFu);
  EXPECT_TRUE(inside.bold && inside.italic && inside.underline);
  EXPECT_EQ(converter.FormatAt(1).halfPoints, 20);
  EXPECT_EQ(converter.FormatAt(4).halfPoints, 20);

  // The name is cut after 31 characters, which falls inside the word "Beyond".
  converter.SetSelectionFaceName(L"An Extremely Long Face Name Beyond The Field");
  EXPECT_EQ(converter.FormatAt(3).face, L"An Extremely Long Face Name Bey");
  ASSERT_TRUE(converter.SetSelectionColor(0x112233));
  inside = converter.FormatAt(3);
  EXPECT_EQ(inside.color, 0x112233u);
  EXPECT_EQ(inside.halfPoints, 24);
  EXPECT_EQ(converter.FormatAt(0).color, 0x0000FFu);
  EXPECT_EQ(converter.GetPlainText(), L"abcdef");
  // Written and read back, the content keeps its three runs.
  CRichTextConverter copy;
  copy.SetText(fw::Utf8ToWide(converter.GetRtf()));
  EXPECT_EQ(copy.Document(), converter.Document());
  // The runs are "ab", "cd" and "ef": only the middle one had its size, face and colour changed.
  EXPECT_EQ(copy.Document().paragraphs[0].runs.size(), 3u);

  // At the insertion point the setters change the format typed there, not the text.
  converter.SetSelection(6, 6);
  EXPECT_TRUE(converter.SetSelectionPointSize(30));
  EXPECT_EQ(converter.InsertionFormat().halfPoints, 60);
  EXPECT_EQ(converter.FormatAt(5).halfPoints, 20);
  // Sizes of 0 and 2000 points are refused, which callers learn only from the result.
  EXPECT_FALSE(converter.SetSelectionPointSize(0));
  EXPECT_FALSE(converter.SetSelectionPointSize(2000));
}

}  // namespace
}  // namespace foundation_rich_text_converter_test
