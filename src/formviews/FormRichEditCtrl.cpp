// CFormRichEditCtrl: our rich-text document mapped onto Qt's text document and back.
#include "formviews/FormRichEditCtrl.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

#include "foundation/RichTextConverter.h"

namespace {

// Largest size in points that SetSelectionPointSize accepts.
constexpr int kMaxPoints = 1638;
// Indents are kept in twips; Qt's document counts pixels at 96 per inch.
constexpr double kTwipsPerPixel = 15.0;

// Passes the length explicitly, because a view need not end in a null character.
QString ToQString(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The buffer has one element for each UTF-16 unit, which is the most that can be needed. Where
// wchar_t has 32 bits, a surrogate pair becomes one character, so the string is cut to the count
// that toWCharArray returns.
std::wstring FromQString(const QString& text) {
  std::wstring out(static_cast<std::size_t>(text.size()), L'\0');
  out.resize(static_cast<std::size_t>(text.toWCharArray(out.data())));
  return out;
}

// Sizes are kept in half points, so 21 becomes 10.5 points. An empty face or a missing colour sets
// no property at all, which leaves Qt's default in force and lets the way back tell "none" from a
// real value.
QTextCharFormat ToQt(const RtfText::CharFormat& format) {
  QTextCharFormat qt;
  if (!format.face.empty()) qt.setFontFamilies(QStringList{ToQString(format.face)});
  qt.setFontPointSize(format.halfPoints / 2.0);
  qt.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  qt.setFontItalic(format.italic);
  qt.setFontUnderline(format.underline);
  if (format.color) {
    const std::uint32_t rgb = *format.color;
    qt.setForeground(QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                            static_cast<int>(rgb & 0xFF)));
  }
  return qt;
}

// Reverses ToQt. A size of 0 or less means that Qt has no point size, and the default of
// CharFormat stays. Weights from DemiBold up count as bold, so a weight of 600 comes back as plain
// bold.
RtfText::CharFormat FromQt(const QTextCharFormat& qt) {
  RtfText::CharFormat format;
  const QStringList families = qt.fontFamilies().toStringList();
  if (!families.isEmpty()) format.face = FromQString(families.front());
  const double points = qt.fontPointSize();
  if (points > 0) format.halfPoints = static_cast<int>(std::lround(points * 2));
  format.bold = qt.fontWeight() >= QFont::DemiBold;
  format.italic = qt.fontItalic();
  format.underline = qt.fontUnderline();
  // Without this test, text with no colour of its own would come back with an explicit one, since
  // foreground() returns a brush even when the property is not set.
  if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush) {
    const QColor c = qt.foreground().color();
    format.color = static_cast<std::uint32_t>(c.red() << 16 | c.green() << 8 | c.blue());
  }
  return format;
}

QTextBlockFormat ToQt(const RtfText::Paragraph& paragraph) {
  QTextBlockFormat qt;
  switch (paragraph.align) {
    case RtfText::Align::kLeft:
      qt.setAlignment(Qt::AlignLeft);
      break;
    case RtfText::Align::kCenter:
      qt.setAlignment(Qt::AlignHCenter);
      break;
    case RtfText::Align::kRight:
      qt.setAlignment(Qt::AlignRight);
      break;
    case RtfText::Align::kJustify:
      qt.setAlignment(Qt::AlignJustify);
      break;
  }
  // Twips become fractional pixels: 720 gives 48, and 100 gives about 6.67. The fraction must be
  // kept, as the way back multiplies by 15 and rounds, which restores 100.
  qt.setLeftMargin(paragraph.leftIndent / kTwipsPerPixel);
  qt.setRightMargin(paragraph.rightIndent / kTwipsPerPixel);
  qt.setTextIndent(paragraph.firstIndent / kTwipsPerPixel);
  return qt;
}

void FromQt(const QTextBlockFormat& qt, RtfText::Paragraph& paragraph) {
  // Drops the vertical bits before the tests. An alignment with no horizontal bit falls through to
  // left.
  const Qt::Alignment align = qt.alignment() & Qt::AlignHorizontal_Mask;
  paragraph.align = (align & Qt::AlignJustify) == Qt::AlignJustify ? RtfText::Align::kJustify
                    : (align & Qt::AlignHCenter) != 0              ? RtfText::Align::kCenter
                    : (align & Qt::AlignRight) != 0                ? RtfText::Align::kRight
                                                                   : RtfText::Align::kLeft;
  paragraph.leftIndent = static_cast<int>(std::lround(qt.leftMargin() * kTwipsPerPixel));
  paragraph.rightIndent = static_cast<int>(std::lround(qt.rightMargin() * kTwipsPerPixel));
  paragraph.firstIndent = static_cast<int>(std::lround(qt.textIndent() * kTwipsPerPixel));
}

}  // namespace

CFormRichEditCtrl::CFormRichEditCtrl(fw::ui::Window* parent, const fw::Rect& rect,
                                     unsigned controlId)
    : fw::ui::RichEditControl(parent, rect, controlId) {}

// Replaces the whole content with what the converter makes of the text.
void CFormRichEditCtrl::SetText(std::wstring_view text) {
  CRichTextConverter converter;
  converter.SetText(text);
  SetDocument(converter.Document());
}

int CFormRichEditCtrl::ReadRtfTextFromFile(std::wstring_view path) {
  // A missing or unreadable file leaves the content as it was.
  CRichTextConverter converter;
  // SetDocument runs below whatever the result, so the converter has to start with the current
  // content; an empty one would wipe the control after a failed read.
  converter.SetDocument(GetDocument());
  const int read = converter.ReadRtfTextFromFile(path);
  SetDocument(converter.Document());
  return read;
}

std::wstring CFormRichEditCtrl::GetPlainText() const { return GetDocument().PlainText(); }

// Rebuilds Qt's document paragraph by paragraph inside one edit block. With no paragraphs the loop
// does nothing and the cleared document remains, which still has one empty block.
void CFormRichEditCtrl::SetDocument(const RtfText::Document& document) {
  QTextDocument* qt = Document();
  qt->clear();
  QTextCursor cursor(qt);
  cursor.beginEditBlock();
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    const RtfText::Paragraph& paragraph = document.paragraphs[i];
    // The first run's format also becomes the block's character format, so an empty paragraph has
    // a defined font too, here the default one.
    const QTextCharFormat first =
        ToQt(paragraph.runs.empty() ? RtfText::CharFormat{} : paragraph.runs.front().format);
    // clear() leaves one empty block, and the first paragraph takes it over. Inserting a block for
    // it as well would put an empty line on top: three paragraphs need two inserts.
    if (i == 0) {
      cursor.setBlockFormat(ToQt(paragraph));
      cursor.setBlockCharFormat(first);
    } else {
      cursor.insertBlock(ToQt(paragraph), first);
    }
    for (const RtfText::Run& run : paragraph.runs) {
      QString text = ToQString(run.text);
      // insertText starts a new block at a newline, which would split the paragraph. A line
      // separator breaks the line inside it, and GetDocument turns it back.
      text.replace(QChar(u'\n'), QChar(QChar::LineSeparator));
      cursor.insertText(text, ToQt(run.format));
    }
  }
  cursor.endEditBlock();
  // Comes after the edit block has ended, so that undo can't take the user back to a half-built or
  // earlier content.
  qt->clearUndoRedoStacks();
  TextEdit()->moveCursor(QTextCursor::Start);
}

// Walks blocks as paragraphs and fragments as runs, converting with the same pairs of functions as
// SetDocument. A block without text gives a paragraph without runs.
RtfText::Document CFormRichEditCtrl::GetDocument() const {
  RtfText::Document document;
  for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
    RtfText::Paragraph& paragraph = document.paragraphs.emplace_back();
    FromQt(block.blockFormat(), paragraph);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || fragment.length() == 0) continue;
      std::wstring text = FromQString(fragment.text());
      std::replace(text.begin(), text.end(), L'\u2028', L'\n');
      RtfText::CharFormat format = FromQt(fragment.charFormat());
      // Qt can split text by properties that CharFormat doesn't hold. Comparing after the
      // conversion joins such pieces: neighbours with weights 600 and 700 and otherwise equal
      // formats become one bold run.
      if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
        paragraph.runs.back().text += text;
      } else {
        paragraph.runs.push_back({std::move(format), std::move(text)});
      }
    }
  }
  // Callers can rely on at least one paragraph.
  if (document.paragraphs.empty()) document.paragraphs.emplace_back();
  return document;
}

RtfText::CharFormat CFormRichEditCtrl::FormatAt(int position) const {
  QTextCursor cursor(Document());
  // characterCount includes the final paragraph separator, so the last cursor position is one
  // less. For "abc" it is 3: position 0 puts the cursor at 1 and reads "a", and position 9 is held
  // at 3 and reads "c".
  const int last = std::max(0, Document()->characterCount() - 1);
  // A cursor's format is that of the character before it.
  cursor.setPosition(std::clamp(position + 1, 0, last));
  return FromQt(cursor.charFormat());
}

// Merges a format that holds nothing but the family, so size, weight and colour of the selected
// text stay as they are. Names longer than 31 characters are cut.
void CFormRichEditCtrl::SetSelectionFaceName(std::wstring_view face) {
  QTextCharFormat change;
  change.setFontFamilies(
      QStringList{ToQString(face.substr(0, std::min<std::size_t>(face.size(), 31)))});
  TextEdit()->mergeCurrentCharFormat(change);
}

bool CFormRichEditCtrl::SetSelectionPointSize(int points) {
  // Sizes outside 1 to 1638 are refused before anything changes; 0 and 1639 both return false.
  if (points < 1 || points > kMaxPoints) return false;
  QTextCharFormat change;
  change.setFontPointSize(points);
  TextEdit()->mergeCurrentCharFormat(change);
  return true;
}

// Takes the colour as 0xRRGGBB, as CharFormat keeps it: 0xFF8000 is red 255, green 128, blue 0.
// Higher bits are ignored, so there is no failing input and the result is always true.
bool CFormRichEditCtrl::SetSelectionColor(std::uint32_t rgb) {
  QTextCharFormat change;
  change.setForeground(QColor(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                              static_cast<int>(rgb & 0xFF)));
  TextEdit()->mergeCurrentCharFormat(change);
  return true;
}
