// A plain-text reader of rich text (RTF): the characters of the document without its control
// words, groups of fonts, colours, styles and other skipped destinations. Paragraph and line
// marks become line feeds, tabs stay tabs. Escaped bytes ("\'hh") and raw bytes of byte input
// are read in the document's code page ("\ansicpgN", Windows-1252 by default); "\uN" gives the
// character and skips the "\ucN" following characters (1 by default).
//
// Rich text comes from documents and files: every read is bounded and any input is accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RtfText {

// Longest input read, in characters (bytes for byte input); the rest is left out.
inline constexpr std::size_t kMaxInput = 16u * 1024u * 1024u;
// Deepest group nesting kept apart; deeper groups share the state of the deepest.
inline constexpr std::size_t kMaxDepth = 512;

// Whether the text begins with "{\rtf", ignoring case.
[[nodiscard]] bool HasRtfHeader(std::wstring_view text);
[[nodiscard]] bool HasRtfHeader(std::string_view bytes);

// The plain text of a text that begins with the rich-text header; any other text as it is.
// Characters outside ASCII in the rich text are taken as they stand.
[[nodiscard]] std::wstring ToPlainText(std::wstring_view text);
// The plain text of a file's bytes: rich text when they begin with the header, else text in
// Windows-1252.
[[nodiscard]] std::wstring BytesToPlainText(std::string_view bytes);

// The text split at CR LF, CR and LF; a break at the very end opens no further line.
[[nodiscard]] std::vector<std::wstring> SplitLines(std::wstring_view text);

// Bytes in a Windows code page (1252 when the system does not know the page); bytes that do not
// decode become U+FFFD.
[[nodiscard]] std::wstring DecodeCodePage(std::string_view bytes, int codePage);

// Formatted rich text: paragraphs of runs, each run one character format.
// A document read from rich text keeps its text exactly as the plain reader gives it: the plain
// text of the document (`PlainText`) equals `ToPlainText` of the same rich text.

// Longest face name kept; the rest is left out.
inline constexpr std::size_t kMaxFaceName = 255;
// Size of text without a "\fsN": 12 points.
inline constexpr int kDefaultHalfPoints = 24;

struct CharFormat {
  std::wstring face;  // empty: the reader's default face
  int halfPoints = kDefaultHalfPoints;
  std::optional<std::uint32_t> color;  // 0xRRGGBB; none: the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const CharFormat&) const = default;
};

// A piece of text in one format; "\n" in it is a line break within the paragraph. Tabs are the
// only other control characters a document read holds.
struct Run {
  CharFormat format;
  std::wstring text;
  bool operator==(const Run&) const = default;
};

enum class Align { kLeft, kCenter, kRight, kJustify };

struct Paragraph {
  Align align = Align::kLeft;
  int leftIndent = 0;  // twips
  int rightIndent = 0;
  int firstIndent = 0;    // relative to the left indent
  std::vector<Run> runs;  // no empty runs, no two neighbours of one format
  bool operator==(const Paragraph&) const = default;
};

struct Document {
  std::vector<Paragraph> paragraphs;  // at least one
  bool operator==(const Document&) const = default;
  // The paragraphs' text joined by line feeds.
  [[nodiscard]] std::wstring PlainText() const;
};

// The document of a text that begins with the rich-text header; any other text is plain text,
// one paragraph a line, in the default format.
[[nodiscard]] Document Read(std::wstring_view text);
// The same of a file's bytes (plain text in Windows-1252).
[[nodiscard]] Document ReadBytes(std::string_view bytes);

// The document as RTF 1.5 in ASCII: characters outside ASCII as "\uN?". Read gives the same
// document back.
[[nodiscard]] std::string Write(const Document& document);

}  // namespace RtfText
