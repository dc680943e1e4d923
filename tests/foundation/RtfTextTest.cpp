// Tests of the rich-text reader: text and paragraphs, code-page bytes, "\uN" escapes with their
// skip counts, nested and skipped groups, byte input, malformed and hostile input, and the
// splitting of texts into lines.
#include "foundation/RtfText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace foundation_rtf_text_test {
namespace {

using Lines = std::vector<std::wstring>;

// Small rich-text sources are turned into plain text and compared with the exact characters
// expected. This helper chains ToPlainText and SplitLines for the cases where line structure
// matters; the others compare the raw text, where \par shows as a line feed. The tables cover
// ordinary input first, then broken and oversized input, for which the reader has to return the
// text it could make out.
Lines LinesOf(std::wstring_view rtf) { return RtfText::SplitLines(RtfText::ToPlainText(rtf)); }

TEST(RtfText, ReadsRichTextToLines) {
  struct Case {
    const char* what;
    std::wstring rtf;
    Lines lines;
  };
  // In the binary case \bin4 takes the next four braces as data, so only the fifth closes the
  // picture group and "b" is text again. In the delimiter case the first blank ends \b and the
  // second one is kept, giving " x". A \par at the end adds no empty line, since SplitLines gives
  // none after a final break.
  const Case cases[] = {
      {"paragraphs and tabs, header groups skipped",
       LR"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue0;})"
       LR"({\stylesheet{\s0 Normal;}}\pard\f0\fs20 [Colors]\par R\tab Red\tab warm\par})",
       {L"[Colors]", L"R\tRed\twarm"}},
      {"nested groups keep their text", LR"({\rtf1 a{\b b{\i c}}d\par e})", {L"abcd", L"e"}},
      {"ignorable and known destinations",
       LR"({\rtf1{\*\generator Msftedit 5.41;}{\info{\title T}{\author A}}{\*\unknown u}x})",
       {L"x"}},
      {"a field shows its result, not its instruction",
       LR"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}.})",
       {L"see link."}},
      {"skipped group ends with its brace",
       LR"({\rtf1{\fonttbl{\f0 A;}{\f1 B;}}y{\i z}})",
       {L"yz"}},
      {"source line breaks are not text", L"{\\rtf1 a\r\nb\nc\\par\r\nd}", {L"abc", L"d"}},
      {"escaped braces, backslash and spaces",
       LR"({\rtf1 \{a\}\\b\~c\_d})",
       {L"{a}\\b\u00A0c\u2011d"}},
      {"line break and special characters",
       LR"({\rtf1 a\line b\emdash\ldblquote q\rdblquote})",
       {L"a", L"b\u2014\u201Cq\u201D"}},
      {"control word delimiter space is eaten, a second one is text",
       LR"({\rtf1\b  x\b0 y})",
       {L" xy"}},
      {"text after the document's last brace is ignored", LR"({\rtf1 a}b)", {L"a"}},
      {"binary data is not read as text", LR"({\rtf1 a{\pict\bin4 }}}}}b})", {L"ab"}},
      {"capital header is rich text", LR"({\RTF1 x\par})", {L"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LinesOf(c.rtf), c.lines);
  }
}

TEST(RtfText, ReadsCodePageBytes) {
  struct Case {
    const char* what;
    std::wstring rtf;
    std::wstring text;
  };
  const Case cases[] = {
      {"Windows-1252 by default", LR"({\rtf1\ansi caf\'e9 \'80\'96})", L"caf\u00E9 \u20AC\u2013"},
      {"declared 1252", LR"({\rtf1\ansi\ansicpg1252 \'c4\'e4})", L"\u00C4\u00E4"},
      {"Cyrillic page", LR"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8})", L"\u041F\u0440\u0438"},
      {"double-byte page joins its bytes", LR"({\rtf1\ansi\ansicpg932 \'82\'a0})", L"\u3042"},
      {"unknown page reads as 1252", LR"({\rtf1\ansicpg99999 \'41\'e9})", L"A\u00E9"},
      {"upper-case hex digits", LR"({\rtf1 \'C9\'E9})", L"\u00C9\u00E9"},
      {"broken escape shows nothing", LR"({\rtf1 a\'zzb\'4})", L"azzb4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RtfText::ToPlainText(c.rtf), c.text);
  }
}

TEST(RtfText, ReadsUnicodeEscapesAndSkipsTheirFallbacks) {
  struct Case {
    const char* what;
    std::wstring rtf;
    std::wstring text;
  };
  const Case cases[] = {
      {"one fallback character by default", LR"({\rtf1 \u8364?x})", L"\u20ACx"},
      {"a fallback byte counts as one", LR"({\rtf1 \u8364\'80x})", L"\u20ACx"},
      {"uc2 skips two", LR"({\rtf1\uc2 \u1055\'cf\'cfa})", L"\u041Fa"},
      {"uc0 skips nothing", LR"({\rtf1\uc0 \u1055 a})", L"\u041Fa"},
      {"uc is kept per group", LR"({\rtf1{\uc2 \u1055??}\u1055?b})", L"\u041F\u041Fb"},
      {"a closing brace ends the skip", LR"({\rtf1{\u8364}x})", L"\u20ACx"},
      {"negative values count from 65536", LR"({\rtf1 \u-3?})", L"\uFFFD"},
      {"surrogate halves are joined", LR"({\rtf1 \u-10179?\u-8704?})", L"\U0001F600"},
      {"a lone half becomes a replacement", LR"({\rtf1 \u-10179?a})", L"\uFFFDa"},
      {"without a number nothing is written", LR"({\rtf1 \u x})", L"x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RtfText::ToPlainText(c.rtf), c.text);
  }
}

TEST(RtfText, ByteInputReadsRawBytesInTheCodePage) {
  // The bytes CF and F0 stand in the input unescaped and still go through the declared page,
  // giving the same letters as their \'cf\'f0 form.
  EXPECT_EQ(RtfText::BytesToPlainText("{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\\par}"),
            L"\u041F\u0440\n");
  // With no page declared a raw byte is read as Windows-1252, as an escaped one is.
  EXPECT_EQ(RtfText::BytesToPlainText("{\\rtf1 caf\xe9}"), L"caf\u00E9");
  // Plain files are Windows-1252 text, braces and backslashes included.
  EXPECT_EQ(RtfText::BytesToPlainText("[T]\r\nA\t\x80 {\\b}"), L"[T]\r\nA\t\u20AC {\\b}");
}

TEST(RtfText, TextWithoutTheHeaderStaysAsItIs) {
  // A blank in front or a header cut short makes the whole input plain text, and it comes back
  // unchanged, control words included.
  for (const std::wstring text : {L" {\\rtf1 x}", L"{\\rt x}", L"[A]\n\u4E00\t\u00E9", L""}) {
    EXPECT_EQ(RtfText::ToPlainText(text), text);
  }
  // The header is matched without regard to letter case, and there is one overload for wide text
  // and one for bytes.
  EXPECT_TRUE(RtfText::HasRtfHeader(std::wstring_view(L"{\\rTf1")));
  EXPECT_FALSE(RtfText::HasRtfHeader(std::string_view("{\\rt")));
}

TEST(RtfText, MalformedInputEndsWithoutHarm) {
  struct Case {
    const char* what;
    std::wstring rtf;
    std::wstring text;
  };
  const Case cases[] = {
      {"unclosed groups", LR"({\rtf1 {{{a)", L"a"},
      {"trailing backslash", L"{\\rtf1 a\\", L"a"},
      {"escape cut off", L"{\\rtf1 a\\'", L"a"},
      {"unicode cut off", L"{\\rtf1 a\\u", L"a"},
      {"huge numbers", LR"({\rtf1 \u99999999999999999999?\uc99999999999 \u65 bc})", L"\uFFFDA"},
      {"bin count past the end", LR"({\rtf1 a\bin999999 bc})", L"a"},
      {"over-long control word", L"{\\rtf1 \\" + std::wstring(5000, L'p') + L"ar x}", L"x"},
      {"control characters",
       L"{\\rtf1 a\x01\x02\x1f"
       L"b}",
       L"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RtfText::ToPlainText(c.rtf), c.text);
  }
}

TEST(RtfText, DeepNestingIsBounded) {
  const std::size_t depth = RtfText::kMaxDepth * 50;
  const std::wstring rtf =
      L"{\\rtf1 a" + std::wstring(depth, L'{') + L"b" + std::wstring(depth, L'}') + L"c}";
  // Braces past the depth limit still have to be counted. If the extra opening ones were ignored,
  // their closing partners would end the document early and "c" would be lost as text after the
  // last brace.
  EXPECT_EQ(RtfText::ToPlainText(rtf), L"abc");
  // Skipping survives past the bound and ends with the group that began it.
  const std::wstring skipped = L"{\\rtf1 a{\\fonttbl" + std::wstring(depth, L'{') + L"x" +
                               std::wstring(depth, L'}') + L"}c}";
  EXPECT_EQ(RtfText::ToPlainText(skipped), L"ac");
}

TEST(RtfText, InputPastTheLimitIsLeftOut) {
  std::string bytes = "{\\rtf1 ";
  bytes.append(RtfText::kMaxInput, 'a');
  bytes += "tail}";
  const std::wstring text = RtfText::BytesToPlainText(bytes);
  // The limit applies to the whole input, and the header "{\rtf1 " already uses 7 bytes of it, so
  // kMaxInput - 7 letters remain.
  EXPECT_EQ(text.size(), RtfText::kMaxInput - 7);
  // The only "t" outside the header is in "tail", which starts beyond the limit.
  EXPECT_EQ(text.find(L't'), std::wstring::npos);
}

TEST(RtfText, SplitsLinesAtEveryKindOfBreak) {
  // CR LF counts as one break, and the break at the very end opens no further line. The
  // parentheses around the list keep its commas from splitting the macro's arguments.
  EXPECT_EQ(RtfText::SplitLines(L"a\r\nb\rc\nd\n"), (Lines{L"a", L"b", L"c", L"d"}));
  // The first line feed ends "a", the second ends an empty line and the CR LF ends another, so two
  // empty lines stand before "b".
  EXPECT_EQ(RtfText::SplitLines(L"a\n\n\r\nb"), (Lines{L"a", L"", L"", L"b"}));
  EXPECT_EQ(RtfText::SplitLines(L"\tx \r"), (Lines{L"\tx "}));
  // An empty text gives no lines at all, not one empty line.
  EXPECT_TRUE(RtfText::SplitLines(L"").empty());
}

}  // namespace
}  // namespace foundation_rtf_text_test
