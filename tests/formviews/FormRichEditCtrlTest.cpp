// Tests of the rich-text edit control: documents shown in Qt's text document read back the same,
// texts and files load as the converter loads them, and the setters change one attribute of the
// selection or of the typing format.
#include "formviews/FormRichEditCtrl.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextEdit>

#include <fstream>
#include <string>

#include "FormEntryHost.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace formviews_form_rich_edit_ctrl_test {
namespace {

class FormRichEditCtrlTest : public ::testing::Test, private test::FormEntryApp {
 protected:
  // The FormEntryApp base is constructed before this member and destroyed after it, so what the
  // base sets up is in place for the control's whole life. The null pointer means the control has
  // no parent window.
  CFormRichEditCtrl ctrl_{nullptr, fw::Rect{0, 0, 400, 300}, 1};
};

TEST_F(FormRichEditCtrlTest, DocumentsReadBackTheSame) {
  // The last text has no markup and must load as plain text. In the one before it, 55357 and 56832
  // are the halves 0xD83D and 0xDE00 of a surrogate pair, which together make the single character
  // U+1F600.
  const std::wstring texts[] = {
      LR"({\rtf1 plain})",
      LR"({\rtf1{\fonttbl{\f0 DejaVu Sans;}{\f1 DejaVu Serif;}}{\colortbl;\red200\green10\blue20;})"
      LR"(\f0\fs20 a{\b b}{\i\cf1 c}{\ul\f1\fs36 d}\par\pard\qc\li720\ri360\fi-360 centre\line x)"
      LR"(\par\qr\par\qj j})",
      LR"({\rtf1 \u945?\u946? caf\'e9 \u55357?\u56832?})",
      L"plain\r\ntext",
  };
  // One control takes every text in turn, so content or formats left over from the text before
  // would show as a difference.
  for (const std::wstring& text : texts) {
    SCOPED_TRACE(fw::WideToUtf8(text));
    ctrl_.SetText(text);
    const RtfText::Document expected = RtfText::Read(text);
    EXPECT_EQ(ctrl_.GetDocument(), expected);
    EXPECT_EQ(ctrl_.GetPlainText(), expected.PlainText());
    EXPECT_EQ(RtfText::ReadBytes(ctrl_.GetRtf()), expected);
    // Loading a text leaves nothing to undo, even after earlier loads.
    EXPECT_FALSE(ctrl_.CanUndo());
  }
}

TEST_F(FormRichEditCtrlTest, LoadsTextsAndFiles) {
  // A blank before the brace is enough to make this plain text, so the markup comes back
  // literally. The next text shows that the upper-case RTF1 is still taken as markup.
  ctrl_.SetText(LR"( {\rtf1 x})");
  EXPECT_EQ(ctrl_.GetPlainText(), LR"( {\rtf1 x})");
  ctrl_.SetText(LR"({\RTF1 \b x})");
  EXPECT_EQ(ctrl_.GetPlainText(), L"x");
  EXPECT_TRUE(ctrl_.FormatAt(0).bold);

  test::TempTree tree;
  const std::wstring path = tree.Path("n.rtf");
  const std::string bytes = R"({\rtf1 from {\i file}})";
  std::ofstream(fw::ToPosixPath(path), std::ios::binary) << bytes;
  // A successful read answers the number of bytes in the file, not the number of characters shown.
  EXPECT_EQ(ctrl_.ReadRtfTextFromFile(path), static_cast<int>(bytes.size()));
  EXPECT_EQ(ctrl_.GetPlainText(), L"from file");

  test::LogCapture capture;
  const std::wstring missing = tree.Path("gone.rtf");
  // A failed read answers 0 and leaves the shown text alone. The capture has to exist before this
  // call to count its one log line.
  EXPECT_EQ(ctrl_.ReadRtfTextFromFile(missing), 0);
  EXPECT_EQ(ctrl_.GetPlainText(), L"from file");
  EXPECT_EQ(capture.Count(Log::kErr, "CFormRichEditCtrl::ReadRtfTextFromFile",
                          "Error: File specified does not exist: " + fw::WideToUtf8(missing)),
            1);
}

TEST_F(FormRichEditCtrlTest, SettersChangeOneAttribute) {
  ctrl_.SetText(
      LR"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}{\colortbl;\red0\green0\blue255;}\f0\fs20\cf1\b\i\ul abcdef})");
  // The selection covers c and d, at positions 2 and 3. Positions 1 and 4 are the neighbours that
  // must keep their 20 half-points.
  ctrl_.SetSel(2, 4);
  ASSERT_TRUE(ctrl_.SetSelectionPointSize(12));
  RtfText::CharFormat inside = ctrl_.FormatAt(2);
  EXPECT_EQ(inside.halfPoints * 10, 240);  // twips
  EXPECT_EQ(inside.face, L"DejaVu Sans");
  EXPECT_EQ(inside.color, 0x0000FFu);
  EXPECT_TRUE(inside.bold && inside.italic && inside.underline);
  EXPECT_EQ(ctrl_.FormatAt(1).halfPoints, 20);
  EXPECT_EQ(ctrl_.FormatAt(4).halfPoints, 20);

  ctrl_.SetSelectionFaceName(L"An Extremely Long Face Name Beyond The Field");
  // The name has 44 characters and is cut to the first 31.
  EXPECT_EQ(ctrl_.FormatAt(3).face, L"An Extremely Long Face Name Bey");
  ASSERT_TRUE(ctrl_.SetSelectionColor(0x112233));
  EXPECT_EQ(ctrl_.FormatAt(3).color, 0x112233u);
  // The size set earlier, 12 points or 24 half-points, survives the changes of face and colour.
  EXPECT_EQ(ctrl_.FormatAt(3).halfPoints, 24);
  EXPECT_EQ(ctrl_.FormatAt(0).color, 0x0000FFu);
  EXPECT_FALSE(ctrl_.SetSelectionPointSize(0));

  // At the caret the size is that of the text typed next.
  ctrl_.SetSel(6, 6);
  ASSERT_TRUE(ctrl_.SetSelectionPointSize(30));
  ctrl_.TextEdit()->insertPlainText(QStringLiteral("g"));
  EXPECT_EQ(ctrl_.GetPlainText(), L"abcdefg");
  EXPECT_EQ(ctrl_.FormatAt(6).halfPoints, 60);
  EXPECT_EQ(ctrl_.FormatAt(5).halfPoints, 20);
}

}  // namespace
}  // namespace formviews_form_rich_edit_ctrl_test
