// RtfText: a bounded plain-text reader of rich text.
#include "foundation/RtfText.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "fw/core/Text.h"

namespace {

constexpr int kDefaultCodePage = 1252;
// Longer words are cut but read to their end. No known word has 32 letters, so a cut word matches
// none.
constexpr std::size_t kMaxWordLetters = 32;
// Ten digits fit a 64-bit number; ControlWord then clamps the value to the int range.
constexpr std::size_t kMaxParamDigits = 10;

// Destinations whose text is not part of the document's plain text.
constexpr std::wstring_view kSkippedDestinations[] = {
    // clang-format off
    L"stylesheet", L"info", L"pict", L"object", L"objdata", L"header",
    L"headerl", L"headerr", L"headerf", L"footer", L"footerl", L"footerr", L"footerf", L"footnote",
    L"fldinst", L"listtable", L"listoverridetable", L"rsidtbl", L"revtbl", L"filetbl",
    L"generator", L"themedata", L"colorschememapping", L"latentstyles", L"datastore", L"xmlnstbl",
    L"pntext", L"listtext", L"shp", L"nonshppict", L"userprops", L"docvar", L"bkmkstart",
    L"bkmkend", L"template", L"private", L"pgdsctbl",
    // clang-format on
};

// Control words that stand for one character.
struct WordChar {
  std::wstring_view word;
  wchar_t character;
};
constexpr std::array<WordChar, 14> kWordChars = {{{L"par", L'\n'},
                                                  {L"line", L'\n'},
                                                  {L"sect", L'\n'},
                                                  {L"page", L'\n'},
                                                  {L"tab", L'\t'},
                                                  {L"emdash", L'\u2014'},
                                                  {L"endash", L'\u2013'},
                                                  {L"emspace", L'\u2003'},
                                                  {L"enspace", L'\u2002'},
                                                  {L"bullet", L'\u2022'},
                                                  {L"lquote", L'\u2018'},
                                                  {L"rquote", L'\u2019'},
                                                  {L"ldblquote", L'\u201C'},
                                                  {L"rdblquote", L'\u201D'}}};

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool IsSkippedDestination(std::wstring_view word) {
  return std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
         std::end(kSkippedDestinations);
}

template <typename Text>
bool StartsWithHeader(const Text& text) {
  static constexpr std::string_view kHeader = "{\\rtf";
  if (text.size() < kHeader.size()) return false;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    // Converted to unsigned first, so that a byte above 0x7F counts as 128 to 255 and not as a
    // sign-extended value.
    const auto c = static_cast<std::uint32_t>(
        static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]));
    const auto lower = (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (lower != static_cast<std::uint32_t>(kHeader[i])) return false;
  }
  return true;
}

constexpr std::size_t kMaxColors = 65536;
// 3276 half-points are 1638 points.
constexpr int kMaxHalfPoints = 3276;

bool IsUnderlineWord(std::wstring_view word) {
  return word == L"ul" || word == L"uld" || word == L"uldb" || word == L"ulw" || word == L"ulth" ||
         word == L"uldash" || word == L"ulwave";
}

// Inner spaces stay, so "Times New Roman" survives whole.
std::wstring TrimSpaces(std::wstring text) {
  const std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The reader over one rich text. In byte mode each unit is a byte and units above 0x7F are
// bytes of the code page; otherwise they are characters.
class Reader {
 public:
  // One paragraph exists from the start, because Put writes to the last paragraph without asking.
  // The text is held as a view and must outlive the reader.
  Reader(std::wstring_view text, bool bytes) : text_(text), bytes_(bytes) {
    doc_.paragraphs.emplace_back();
  }

  // Moves the document out, so a reader serves for one run.
  RtfText::Document RunDocument() {
    Run();
    return std::move(doc_);
  }

  // Walks the text once and builds two results together: the plain text in out_ and the formatted
  // document in doc_.
  std::wstring Run() {
    while (pos_ < text_.size()) {
      const wchar_t c = text_[pos_++];
      if (c == L'{') {
        OpenGroup();
      } else if (c == L'}') {
        // Text behind the end of the outermost group is not read; a closing brace without an open
        // group ends the reading too.
        if (!CloseGroup()) break;
      } else if (c == L'\\') {
        ControlWord();
      } else if (c == L'\r' || c == L'\n' || (c < 0x20 && c != L'\t')) {
        // Line breaks of the source and control characters carry nothing.
      } else if (bytes_ && c > 0x7F) {
        Byte(static_cast<char>(c));
      } else {
        Char(c);
      }
    }
    // Bytes or half a surrogate pair still waiting at the end would otherwise be lost.
    FlushBytes();
    FlushSurrogate();
    return out_;
  }

 private:
  // Where text goes at the moment: into the document, into a font's name, or nowhere while colours
  // are read.
  enum class Dest { kText, kFonts, kColors };

  // The state one pair of braces can change. OpenGroup copies it and CloseGroup drops the copy, so
  // a format set inside braces ends with them and skip passes on to inner groups.
  struct Group {
    bool skip = false;
    int unicodeSkip = 1;
    Dest dest = Dest::kText;
    int font = -1;  // -1: the document's default font
    int halfPoints = RtfText::kDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    RtfText::Align align = RtfText::Align::kLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
  };

  // Outside all groups outside_ takes the part of the group, so the callers need no test for an
  // empty stack.
  Group& Top() { return groups_.empty() ? outside_ : groups_.back(); }
  bool Skipping() { return Top().skip; }

  void OpenGroup() {
    FlushBytes();
    pendingSkip_ = 0;
    ignorable_ = false;
    // Beyond the depth limit groups are just counted. Their content then works on the state of the
    // deepest real group.
    if (groups_.size() >= RtfText::kMaxDepth) {
      ++overflow_;
      return;
    }
    const Group inner = Top();
    groups_.push_back(inner);
  }

  // False when the outermost group closed: the document ends there.
  bool CloseGroup() {
    // Done while the group is still on the stack, so that the bytes get its format.
    FlushBytes();
    // Saves a font entry whose name was not ended by a semicolon.
    if (Top().dest == Dest::kFonts && !Top().skip) CommitFont();
    pendingSkip_ = 0;
    ignorable_ = false;
    // Counted groups are the innermost ones, so they are closed first; this keeps the stack in
    // step with the braces.
    if (overflow_ > 0) {
      --overflow_;
      return true;
    }
    if (!groups_.empty()) groups_.pop_back();
    return !groups_.empty();
  }

  // One unit of the text after a "\u" counts against its skip count.
  bool ConsumedBySkip() {
    if (pendingSkip_ <= 0) return false;
    --pendingSkip_;
    return true;
  }

  void ControlWord() {
    // A backslash at the very end of the text is dropped.
    if (pos_ >= text_.size()) return;
    const wchar_t first = text_[pos_];
    if (!IsLetter(first)) {
      ++pos_;
      ControlSymbol(first);
      return;
    }
    std::wstring word;
    while (pos_ < text_.size() && IsLetter(text_[pos_])) {
      if (word.size() < kMaxWordLetters) word += text_[pos_];
      ++pos_;
    }
    bool hasParam = false;
    bool negative = false;
    std::int64_t param = 0;
    // A minus is a sign just when a digit follows; in "\b-x" it stays in the text.
    if (pos_ < text_.size() && text_[pos_] == L'-' && pos_ + 1 < text_.size() &&
        IsDigit(text_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    std::size_t digits = 0;
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      // Digits past the tenth are read but not added, so they do not show up as text.
      if (digits++ < kMaxParamDigits) param = param * 10 + (text_[pos_] - L'0');
      hasParam = true;
      ++pos_;
    }
    if (negative) param = -param;
    // Keeps the later cast to int in range.
    param = std::clamp<std::int64_t>(param, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    // One space ends the control word and belongs to it; further spaces are text.
    if (pos_ < text_.size() && text_[pos_] == L' ') ++pos_;
    Word(word, hasParam, static_cast<int>(param));
  }

  void Word(const std::wstring& word, bool hasParam, int param) {
    // The mark of "\*" holds for the next word alone, so it is taken and cleared at once.
    const bool ignorable = ignorable_;
    ignorable_ = false;
    // Bytes collected before this word must be decoded with the code page and format that held
    // before it.
    FlushBytes();
    if (word == L"bin") {
      // Binary data: the parameter's count of units follows and is never text.
      FlushBytes();
      // Handled ahead of the skip test, so binary data in a skipped group is jumped over as well
      // and its braces are not counted. The jump stops at the end of the text.
      const std::size_t count = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
      pos_ += std::min(count, text_.size() - pos_);
      return;
    }
    // Needs a second group, so that the outermost one cannot turn into a table and swallow the
    // document.
    if (groups_.size() >= 2 && !ignorable && (word == L"fonttbl" || word == L"colortbl")) {
      Top().dest = word == L"fonttbl" ? Dest::kFonts : Dest::kColors;
      return;
    }
    // Skips known destinations and whatever is marked with "\*". The flag goes with the group, so
    // reading resumes behind its closing brace.
    if (groups_.size() >= 2 && (ignorable || IsSkippedDestination(word))) {
      Top().skip = true;
      return;
    }
    if (word == L"ansicpg") {
      FlushBytes();
      // A missing, zero or negative number selects the default page.
      codePage_ = hasParam && param > 0 ? param : kDefaultCodePage;
      return;
    }
    if (word == L"uc") {
      // Treated before ConsumedBySkip, so the word itself does not count as a replacement unit.
      // Negative counts become 0.
      Top().unicodeSkip = hasParam ? std::max(param, 0) : 1;
      return;
    }
    if (ConsumedBySkip() || Skipping()) return;
    // Table words come first: inside the font table "\f" opens an entry, elsewhere it selects a
    // font.
    if (TableWord(word, hasParam, param) || FormatWord(word, hasParam, param)) return;
    if (word == L"par" || word == L"sect" || word == L"page") {
      EndParagraph();
      return;
    }
    if (word == L"u") {
      if (!hasParam) return;
      FlushBytes();
      // A signed 16-bit unit; anything else is no character.
      Unicode(param < -32768 || param > 65535 ? 0xFFFD : (param < 0 ? param + 65536 : param));
      pendingSkip_ = Top().unicodeSkip;
      return;
    }
    // "\line" gives a line feed inside the run and so stays in its paragraph. Words found nowhere
    // have no effect.
    for (const WordChar& entry : kWordChars) {
      if (entry.word == word) {
        Char(entry.character);
        return;
      }
    }
  }

  void ControlSymbol(wchar_t symbol) {
    if (symbol == L'*') {
      // Does not count as a replacement unit; Word evaluates the mark.
      ignorable_ = true;
      return;
    }
    if (symbol == L'\'') {
      // Two hex digits make a byte: "\'e9" is 14 * 16 + 9 = 233. If one is missing or wrong, what
      // follows the quote is read as ordinary text.
      const int high = pos_ < text_.size() ? HexValue(text_[pos_]) : -1;
      const int low = pos_ + 1 < text_.size() ? HexValue(text_[pos_ + 1]) : -1;
      if (high < 0 || low < 0) return;
      // The digits are passed before the skip test, otherwise a skipped byte would leave them
      // behind as text.
      pos_ += 2;
      if (ConsumedBySkip() || Skipping()) return;
      Byte(static_cast<char>(high * 16 + low));
      return;
    }
    if (symbol == L'\r' || symbol == L'\n') {
      if (ConsumedBySkip() || Skipping()) return;
      // A backslash before a line break means the same as "\par".
      EndParagraph();
      return;
    }
    // Char asks ConsumedBySkip again, but the count is 0 once this line is passed, so a symbol is
    // not counted twice.
    if (ConsumedBySkip() || Skipping()) return;
    switch (symbol) {
      case L'\\':
      case L'{':
      case L'}':
        Char(symbol);
        break;
      case L'~':
        Char(L'\u00A0');
        break;
      case L'_':
        Char(L'\u2011');
        break;
      default:
        break;  // optional hyphen, index marks and unknown symbols show nothing
    }
  }

  void Byte(char byte) {
    if (ConsumedBySkip() || Skipping()) return;
    FlushSurrogate();
    // Bytes are collected and not decoded one by one, because in multi-byte code pages several of
    // them form one character.
    pendingBytes_ += byte;
  }

  void Char(wchar_t c) {
    if (ConsumedBySkip() || Skipping()) return;
    // Waiting bytes and surrogates come earlier in the text, so they must be written before this
    // character.
    FlushBytes();
    FlushSurrogate();
    // A plain semicolon ends a table entry. One written as "\'3b" arrives through Byte and Put and
    // stays part of the name; AppendEscaped relies on that.
    if (c == L';' && Top().dest == Dest::kFonts) {
      CommitFont();
      return;
    }
    if (c == L';' && Top().dest == Dest::kColors) {
      CommitColor();
      return;
    }
    Put(std::wstring_view(&c, 1));
  }

  // Text of the document, or of the table being read.
  void Put(std::wstring_view text) {
    const auto control = [](wchar_t c) { return c < 0x20 && c != L'\t' && c != L'\n'; };
    if (std::any_of(text.begin(), text.end(), control)) {
      // Control characters of escapes carry nothing, as those of the source do not.
      std::wstring clean(text);
      std::erase_if(clean, control);
      // The cleaned text holds no control characters, so this call goes one level deep at most.
      if (!clean.empty()) Put(clean);
      return;
    }
    switch (Top().dest) {
      case Dest::kFonts:
        // Face names are one line of text.
        for (const wchar_t c : text) {
          // Characters beyond kMaxFaceName are dropped.
          if (c >= 0x20 && fontName_.size() < RtfText::kMaxFaceName) fontName_ += c;
        }
        return;
      case Dest::kColors:
        return;
      case Dest::kText:
        break;
    }
    out_ += text;
    RtfText::Paragraph& paragraph = doc_.paragraphs.back();
    // Taken anew with each piece of text, so the paragraph ends up with the format valid at its
    // last text or at its end.
    TakeParagraphFormat(paragraph);
    RtfText::CharFormat format = CurrentFormat();
    // Text of unchanged format extends the last run, so neighbouring runs differ in format.
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format) {
      paragraph.runs.back().text += text;
    } else {
      paragraph.runs.push_back({std::move(format), std::wstring(text)});
    }
  }

  void EndParagraph() {
    FlushBytes();
    FlushSurrogate();
    // Inside the font and colour tables a paragraph end means nothing.
    if (Top().dest != Dest::kText) return;
    out_ += L'\n';
    TakeParagraphFormat(doc_.paragraphs.back());
    doc_.paragraphs.emplace_back();
    // The new paragraph gets its format at once, since it may stay without text.
    TakeParagraphFormat(doc_.paragraphs.back());
  }

  void TakeParagraphFormat(RtfText::Paragraph& paragraph) {
    const Group& g = Top();
    paragraph.align = g.align;
    paragraph.leftIndent = g.leftIndent;
    paragraph.rightIndent = g.rightIndent;
    paragraph.firstIndent = g.firstIndent;
  }

  RtfText::CharFormat CurrentFormat() {
    const Group& g = Top();
    RtfText::CharFormat format;
    // Font -1 stands for the "\deff" font. A number missing from the table leaves the face empty.
    if (const auto face = fonts_.find(g.font < 0 ? defaultFont_ : g.font); face != fonts_.end()) {
      format.face = face->second;
    }
    format.halfPoints = g.halfPoints;
    // An index outside the table leaves the run without a colour.
    if (g.color >= 0 && static_cast<std::size_t>(g.color) < colors_.size()) {
      format.color = colors_[static_cast<std::size_t>(g.color)];
    }
    format.bold = g.bold;
    format.italic = g.italic;
    format.underline = g.underline;
    return format;
  }

  void CommitFont() {
    // Both the semicolon and the closing brace lead here; the flag makes the second call do
    // nothing.
    if (!fontOpen_) return;
    fontOpen_ = false;
    // A number defined twice keeps the later name.
    fonts_[fontNumber_] = TrimSpaces(std::move(fontName_));
    fontName_.clear();
  }

  void CommitColor() {
    if (colors_.size() < kMaxColors) {
      // An entry with no component word, as the usual first ";", means the default colour.
      // "\red255\green0\blue0;" gives 0xFF0000. Past the limit entries are dropped, but the
      // components are still reset for the next one.
      colors_.push_back(colorSet_ ? std::optional<std::uint32_t>(red_ << 16 | green_ << 8 | blue_)
                                  : std::nullopt);
    }
    colorSet_ = false;
    red_ = green_ = blue_ = 0;
  }

  // Words of the font and colour tables.
  bool TableWord(const std::wstring& word, bool hasParam, int param) {
    const Dest dest = Top().dest;
    if (dest == Dest::kFonts && word == L"f") {
      CommitFont();
      fontOpen_ = true;
      fontNumber_ = hasParam ? param : 0;
      return true;
    }
    if (dest == Dest::kColors) {
      const std::uint32_t value = static_cast<std::uint32_t>(std::clamp(param, 0, 255));
      if (word == L"red") red_ = value;
      if (word == L"green") green_ = value;
      if (word == L"blue") blue_ = value;
      colorSet_ = colorSet_ || word == L"red" || word == L"green" || word == L"blue";
    }
    // Escaped characters of face names are read as in text.
    return dest != Dest::kText && word != L"u";
  }

  // Words of the character and paragraph formats.
  bool FormatWord(const std::wstring& word, bool hasParam, int param) {
    Group& g = Top();
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !hasParam || param != 0;
    if (word == L"deff") {
      // Belongs to the document, not to the group, so it outlasts the closing brace.
      defaultFont_ = hasParam ? param : 0;
    } else if (word == L"f") {
      g.font = hasParam ? param : 0;
    } else if (word == L"fs") {
      // A height below 1 point becomes 1 point, one above the limit the limit.
      g.halfPoints = hasParam ? std::clamp(param, 2, kMaxHalfPoints) : RtfText::kDefaultHalfPoints;
    } else if (word == L"cf") {
      g.color = hasParam ? param : 0;
    } else if (word == L"b") {
      g.bold = on;
    } else if (word == L"i") {
      g.italic = on;
    } else if (IsUnderlineWord(word)) {
      g.underline = on;
    } else if (word == L"ulnone") {
      g.underline = false;
    } else if (word == L"plain") {
      // Resets the character format alone; "\pard" does the same for the paragraph format, and
      // neither touches the other.
      g.font = -1;
      g.halfPoints = RtfText::kDefaultHalfPoints;
      g.color = 0;
      g.bold = g.italic = g.underline = false;
    } else if (word == L"pard") {
      g.align = RtfText::Align::kLeft;
      g.leftIndent = g.rightIndent = g.firstIndent = 0;
    } else if (word == L"ql" || word == L"qc" || word == L"qr" || word == L"qj") {
      g.align = word == L"qc"   ? RtfText::Align::kCenter
                : word == L"qr" ? RtfText::Align::kRight
                : word == L"qj" ? RtfText::Align::kJustify
                                : RtfText::Align::kLeft;
    } else if (word == L"li") {
      g.leftIndent = hasParam ? param : 0;
    } else if (word == L"ri") {
      g.rightIndent = hasParam ? param : 0;
    } else if (word == L"fi") {
      g.firstIndent = hasParam ? param : 0;
    } else {
      return false;
    }
    return true;
  }

  // A UTF-16 unit of "\u": surrogate halves are joined, lone ones become U+FFFD.
  void Unicode(int unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // A pair makes one character: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      if (highSurrogate_ != 0) {
        const auto joined =
            static_cast<wchar_t>(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate_ = 0;
        Put(std::wstring_view(&joined, 1));
      } else {
        Put(L"\uFFFD");
      }
      return;
    }
    // A high half still waiting was not followed by its partner and becomes U+FFFD ahead of this
    // unit.
    FlushSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // Kept until the next unit shows whether the pair is complete.
      highSurrogate_ = unit;
      return;
    }
    const wchar_t c = unit == 0 ? L'\uFFFD' : static_cast<wchar_t>(unit);
    Put(std::wstring_view(&c, 1));
  }

  void FlushSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    Put(L"\uFFFD");
  }

  void FlushBytes() {
    if (pendingBytes_.empty()) return;
    FlushSurrogate();
    const std::wstring decoded = RtfText::DecodeCodePage(pendingBytes_, codePage_);
    pendingBytes_.clear();
    Put(decoded);
  }

  std::wstring_view text_;
  bool bytes_;
  std::size_t pos_ = 0;
  std::vector<Group> groups_;
  // State for words and text outside all braces; the first group opened inherits it.
  Group outside_;
  // Open groups beyond the depth limit, which have no entry in groups_.
  std::size_t overflow_ = 0;
  bool ignorable_ = false;
  int pendingSkip_ = 0;
  int codePage_ = kDefaultCodePage;
  int highSurrogate_ = 0;
  // Undecoded bytes, waiting for the next character, control word or brace.
  std::string pendingBytes_;
  std::wstring out_;
  RtfText::Document doc_;
  // Face names by font number. Numbers may have gaps, hence a map.
  std::map<int, std::wstring> fonts_;
  int defaultFont_ = 0;
  int fontNumber_ = 0;
  bool fontOpen_ = false;
  std::wstring fontName_;
  std::vector<std::optional<std::uint32_t>> colors_;
  std::uint32_t red_ = 0;
  std::uint32_t green_ = 0;
  std::uint32_t blue_ = 0;
  bool colorSet_ = false;
};

// Bytes of any other code page through the C library's converter; no value when it does not
// know the page.
std::optional<std::wstring> DecodeWithIconv(std::string_view bytes, int codePage) {
  const std::string name = codePage == 65001 ? "UTF-8" : "CP" + std::to_string(codePage);
  // The fixed byte order keeps a byte order mark out of the output and matches the assembly of the
  // four bytes below.
  iconv_t converter = iconv_open("UTF-32LE", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::wstring out;
  // iconv takes a pointer to non-const input, so it works on a copy.
  std::string input(bytes);
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::array<char, 4096> buffer{};
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t rc = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    const std::size_t produced = buffer.size() - outLeft;
    // Evaluated before the error test, because iconv may have converted characters before it
    // stopped.
    for (std::size_t i = 0; i + 3 < produced; i += 4) {
      const std::uint32_t value =
          static_cast<std::uint8_t>(buffer[i]) | static_cast<std::uint8_t>(buffer[i + 1]) << 8 |
          static_cast<std::uint8_t>(buffer[i + 2]) << 16 |
          static_cast<std::uint32_t>(static_cast<std::uint8_t>(buffer[i + 3])) << 24;
      out += static_cast<wchar_t>(value);
    }
    if (rc == static_cast<std::size_t>(-1)) {
      // A full buffer is no fault: it was emptied above, and the loop goes on with the rest of the
      // input.
      if (errno == E2BIG) continue;
      // A byte that does not decode, or a sequence cut off at the end.
      out += L'\uFFFD';
      // Stepping over one byte guarantees progress, and decoding tries again from the next one.
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return out;
}

// A text without the header: one paragraph a line in the default format, without control
// characters but tabs.
RtfText::Document PlainDocument(std::wstring_view text) {
  RtfText::Document document;
  document.paragraphs.emplace_back();
  std::size_t start = 0;
  // Runs one step past the end so that the last line is stored as well.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != L'\r' && text[i] != L'\n') continue;
    std::wstring line(text.substr(start, i - start));
    std::erase_if(line, [](wchar_t c) { return c < 0x20 && c != L'\t'; });
    if (!line.empty()) document.paragraphs.back().runs.push_back({{}, std::move(line)});
    if (i == text.size()) break;
    // A carriage return with its line feed is one break. "a\r\nb\n" gives three paragraphs: "a",
    // "b" and an empty one.
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    document.paragraphs.emplace_back();
    start = i + 1;
  }
  return document;
}

// Text in rich text: ASCII as it is, the rest as "\uN?" of its UTF-16 units. In a face name a
// semicolon would end the entry and is written as a code-page byte.
void AppendEscaped(std::string& out, std::wstring_view text, bool face) {
  const auto unit = [&out](std::uint32_t u) {
    out += "\\u" +
           std::to_string(u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u)) + "?";
  };
  for (const wchar_t wc : text) {
    const auto c = static_cast<std::uint32_t>(wc);
    if (c == L'\\' || c == L'{' || c == L'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == L';' && face) {
      out += "\\'3b";
    } else if (c == L'\t') {
      // The space ends the control word and is swallowed on reading, here and after "\line".
      out += "\\tab ";
    } else if (c == L'\n') {
      out += "\\line ";
    } else if (c < 0x20) {
      // Control characters are no text of a document.
    } else if (c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c > 0xFFFF && c <= 0x10FFFF) {
      // Characters above 0xFFFF are split into two UTF-16 units, the reverse of what Unicode
      // joins.
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
}

}  // namespace

namespace RtfText {

bool HasRtfHeader(std::wstring_view text) { return StartsWithHeader(text); }
bool HasRtfHeader(std::string_view bytes) { return StartsWithHeader(bytes); }

std::wstring ToPlainText(std::wstring_view text) {
  // Input beyond the limit is cut off before anything else looks at it.
  text = text.substr(0, std::min(text.size(), kMaxInput));
  // Without the header the text comes back with its line breaks and control characters, whereas
  // Read splits it into paragraphs and drops them.
  if (!HasRtfHeader(text)) return std::wstring(text);
  return Reader(text, false).Run();
}

std::wstring BytesToPlainText(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.size(), kMaxInput));
  if (!HasRtfHeader(bytes)) return fw::Cp1252ToWide(bytes);
  // Each byte becomes one unit of the same value, which the reader's byte mode expects. The cast
  // through unsigned char keeps bytes above 0x7F from turning negative.
  std::wstring units(bytes.size(), L'\0');
  std::transform(bytes.begin(), bytes.end(), units.begin(),
                 [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
  return Reader(units, true).Run();
}

std::wstring Document::PlainText() const {
  std::wstring text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    // Stands between paragraphs and not behind the last one. Selections and layout positions count
    // by this rule.
    if (i > 0) text += L'\n';
    for (const Run& run : paragraphs[i].runs) text += run.text;
  }
  return text;
}

Document Read(std::wstring_view text) {
  text = text.substr(0, std::min(text.size(), kMaxInput));
  if (!HasRtfHeader(text)) return PlainDocument(text);
  return Reader(text, false).RunDocument();
}

Document ReadBytes(std::string_view bytes) {
  bytes = bytes.substr(0, std::min(bytes.size(), kMaxInput));
  if (!HasRtfHeader(bytes)) return PlainDocument(fw::Cp1252ToWide(bytes));
  std::wstring units(bytes.size(), L'\0');
  std::transform(bytes.begin(), bytes.end(), units.begin(),
                 [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
  return Reader(units, true).RunDocument();
}

std::string Write(const Document& document) {
  // A first pass collects faces and colours once each, because both tables must stand ahead of the
  // text that refers to them.
  std::vector<std::wstring> faces;
  std::vector<std::uint32_t> colors;
  for (const Paragraph& paragraph : document.paragraphs) {
    for (const Run& run : paragraph.runs) {
      if (!run.format.face.empty() &&
          std::find(faces.begin(), faces.end(), run.format.face) == faces.end()) {
        faces.push_back(run.format.face);
      }
      if (run.format.color &&
          std::find(colors.begin(), colors.end(), *run.format.color) == colors.end()) {
        colors.push_back(*run.format.color);
      }
    }
  }
  // Faces are numbered from 1: font 0, the default, stays undefined so that a run without a
  // face reads back without one.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0";
  if (!faces.empty()) {
    out += "{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
      out += "{\\f" + std::to_string(i + 1) + "\\fnil ";
      AppendEscaped(out, faces[i], true);
      out += ";}";
    }
    out += "}";
  }
  if (!colors.empty()) {
    // The semicolon right after the word is entry 0, the default colour, so real colours are
    // numbered from 1.
    out += "{\\colortbl;";
    for (const std::uint32_t color : colors) {
      out += "\\red" + std::to_string(color >> 16 & 0xFF) + "\\green" +
             std::to_string(color >> 8 & 0xFF) + "\\blue" + std::to_string(color & 0xFF) + ";";
    }
    out += "}";
  }
  out += "\n";
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    const Paragraph& paragraph = document.paragraphs[i];
    // Written between paragraphs, so n paragraphs give n - 1 marks and read back as n. "\pard"
    // then clears what the previous paragraph set.
    if (i > 0) out += "\\par\n";
    out += "\\pard";
    switch (paragraph.align) {
      case Align::kLeft:
        break;
      case Align::kCenter:
        out += "\\qc";
        break;
      case Align::kRight:
        out += "\\qr";
        break;
      case Align::kJustify:
        out += "\\qj";
        break;
    }
    if (paragraph.leftIndent != 0) out += "\\li" + std::to_string(paragraph.leftIndent);
    if (paragraph.rightIndent != 0) out += "\\ri" + std::to_string(paragraph.rightIndent);
    if (paragraph.firstIndent != 0) out += "\\fi" + std::to_string(paragraph.firstIndent);
    for (const Run& run : paragraph.runs) {
      const CharFormat& f = run.format;
      // Each run starts from the plain format, so just the attributes it has need to be written.
      out += "\\plain";
      if (!f.face.empty()) {
        const auto face = std::find(faces.begin(), faces.end(), f.face) - faces.begin();
        out += "\\f" + std::to_string(face + 1);
      }
      out += "\\fs" + std::to_string(f.halfPoints);
      if (f.color) {
        const auto color = std::find(colors.begin(), colors.end(), *f.color) - colors.begin();
        out += "\\cf" + std::to_string(color + 1);
      }
      if (f.bold) out += "\\b";
      if (f.italic) out += "\\i";
      if (f.underline) out += "\\ul";
      // Ends the last control word. A space that begins the run's text is then kept on reading.
      out += ' ';
      AppendEscaped(out, run.text, false);
    }
  }
  out += "}";
  return out;
}

std::vector<std::wstring> SplitLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // A break at the end adds no empty line: "a\n" gives one line, "a\n\nb" gives three, an empty
  // text none.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == L'\r' && start < text.size() && text[start] == L'\n') ++start;
  }
  return lines;
}

std::wstring DecodeCodePage(std::string_view bytes, int codePage) {
  if (codePage != kDefaultCodePage) {
    // If the converter does not know the page, the bytes are read as Windows-1252 instead.
    if (auto decoded = DecodeWithIconv(bytes, codePage)) return *decoded;
  }
  return fw::Cp1252ToWide(bytes);
}

}  // namespace RtfText
