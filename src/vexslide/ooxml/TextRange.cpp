// The text of a text frame: a shape's or a table cell's.
#include "vexslide/ooxml/TextRange.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/TextRuns.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

// Replaces the whole text, the first paragraph's and the first run's properties kept for all;
// the number of characters now.
int ReplaceWhole(pugi::xml_node body, std::wstring_view text) {
  // The properties kept: the first paragraph's, its end properties and the first run's.
  pugi::xml_document kept;
  pugi::xml_node firstParagraph = body.child("a:p");
  pugi::xml_node paragraphProps = kept.append_copy(firstParagraph.child("a:pPr"));
  pugi::xml_node endProps = kept.append_copy(firstParagraph.child("a:endParaRPr"));
  pugi::xml_node runProps;
  for (pugi::xml_node paragraph : body.children("a:p")) {
    if (pugi::xml_node props = paragraph.child("a:r").child("a:rPr")) {
      runProps = kept.append_copy(props);
      break;
    }
  }
  if (!runProps && endProps) {
    runProps = kept.append_copy(endProps);
    runProps.set_name("a:rPr");
  }
  while (pugi::xml_node old = body.child("a:p")) body.remove_child(old);
  pugi::xml_node insertAt = body.child("a:extLst");
  pugi::xml_node paragraph =
      insertAt ? body.insert_child_before("a:p", insertAt) : body.append_child("a:p");
  if (paragraphProps) paragraph.append_copy(paragraphProps);
  if (endProps) paragraph.append_copy(endProps);
  // Each paragraph the text starts copies the first one's properties and end properties.
  ooxml::TextRuns(body).Insert(0, text, runProps);
  return ooxml::TextRuns(body).Size();
}

// Lower case one character at a time, so positions stay those of the text.
std::wstring LowerEach(std::wstring_view text) {
  std::wstring lower(text);
  for (wchar_t& c : lower) {
    const std::wstring one = fw::ToLower(std::wstring_view(&c, 1));
    if (one.size() == 1) c = one[0];
  }
  return lower;
}

// Letters, digits and the like: what a whole word may not touch.
bool IsWordChar(wchar_t c) {
  if (c < 0x80) return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_';
  if (c == 0xA0 || (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7) return false;
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)) return false;
  return std::iswspace(static_cast<wint_t>(c)) == 0;
}

bool IsWholeWord(std::wstring_view text, std::size_t at, std::size_t length) {
  const bool startFree = at == 0 || !IsWordChar(text[at - 1]);
  const bool endFree = at + length >= text.size() || !IsWordChar(text[at + length]);
  return startFree && endFree;
}

// Drops the links of copied run properties: their relationships belong to another part.
void DropLinks(pugi::xml_node root) {
  std::vector<pugi::xml_node> links;
  ooxml::ForEachElement(root, [&](pugi::xml_node element) {
    const std::string_view name = element.name();
    if (name == "a:hlinkClick" || name == "a:hlinkMouseOver") links.push_back(element);
  });
  for (pugi::xml_node link : links) link.parent().remove_child(link);
}

}  // namespace

TextRange::TextRange(ooxml::TextHost host) : host_(std::move(host)) {}

TextRange::TextRange(ooxml::TextHost host, int start, int length)
    : host_(std::move(host)), start_(start), length_(length), whole_(false) {}

std::pair<int, int> TextRange::Bounds(int size) const {
  if (whole_) return {0, size};
  const int start = std::clamp(start_, 0, size);
  const auto end = std::clamp(static_cast<long long>(start_) + length_,
                              static_cast<long long>(start), static_cast<long long>(size));
  return {start, static_cast<int>(end)};
}

std::wstring TextRange::Text() const {
  std::wstring text = ooxml::TextRuns(host_.Body()).Text();
  if (whole_) return text;
  const auto [start, end] = Bounds(static_cast<int>(text.size()));
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void TextRange::SetText(std::wstring_view text) { Put(text); }

int TextRange::Put(std::wstring_view text) {
  if (!whole_) {
    ooxml::TextRuns runs(host_.MakeBody());
    const auto [start, end] = Bounds(runs.Size());
    pugi::xml_document kept;
    pugi::xml_node props;
    if (const pugi::xml_node found = runs.PropsFor(start, end).props) {
      props = kept.append_copy(found);
      props.set_name("a:rPr");
    }
    runs.Erase(start, end);
    return runs.Insert(start, text, props);
  }
  return ReplaceWhole(host_.MakeBody(), text);
}

int TextRange::Start() const { return Bounds(ooxml::TextRuns(host_.Body()).Size()).first; }

int TextRange::Length() const {
  const auto [start, end] = Bounds(ooxml::TextRuns(host_.Body()).Size());
  return end - start;
}

void TextRange::Delete() {
  const pugi::xml_node body = host_.Body();
  if (!body) return;
  ooxml::TextRuns runs(body);
  const std::wstring text = runs.Text();
  auto [start, end] = Bounds(static_cast<int>(text.size()));
  if (start >= end) return;
  const wchar_t before = start > 0 ? text[static_cast<std::size_t>(start - 1)] : L'\0';
  if (end == static_cast<int>(text.size()) && (before == L'\r' || before == L'\v')) --start;
  runs.Erase(start, end);
}

TextRange TextRange::Find(std::wstring_view findWhat, int after, bool matchCase,
                          bool wholeWords) const {
  if (findWhat.empty()) throw VexError(kErrBadArgument, L"There is no text to find.");
  if (after < 0) throw VexError(kErrBadArgument, L"A search cannot start before the text.");
  const std::wstring text = ooxml::TextRuns(host_.Body()).Text();
  const auto [start, end] = Bounds(static_cast<int>(text.size()));
  const std::wstring haystack = matchCase ? text : LowerEach(text);
  const std::wstring needle = matchCase ? std::wstring(findWhat) : LowerEach(findWhat);
  const auto last = static_cast<std::size_t>(end);
  for (std::size_t at = static_cast<std::size_t>(start) + static_cast<std::size_t>(after);
       at + needle.size() <= last; ++at) {
    at = haystack.find(needle, at);
    if (at == std::wstring::npos || at + needle.size() > last) break;
    if (!wholeWords || IsWholeWord(text, at, needle.size())) {
      return TextRange(host_, static_cast<int>(at), static_cast<int>(needle.size()));
    }
  }
  throw VexError(kErrNoSuchItem, L"The text \"" + std::wstring(findWhat) + L"\" was not found.");
}

TextRange TextRange::Replace(std::wstring_view findWhat, std::wstring_view replaceWhat, int after,
                             bool matchCase, bool wholeWords) {
  TextRange found = Find(findWhat, after, matchCase, wholeWords);
  const int start = found.Start();
  const int length = found.Put(replaceWhat);
  return TextRange(host_, start, length);
}

void TextRange::PasteFrom(const TextRange& source) {
  pugi::xml_document copies;
  const pugi::xml_node pieces = copies.append_child("pieces");
  const ooxml::TextRuns from(source.Host().Body());
  const auto [sourceStart, sourceEnd] = source.Bounds(from.Size());
  from.CopyOut(sourceStart, sourceEnd, pieces);
  if (source.Host().owner.root() != host_.owner.root()) DropLinks(pieces);
  ooxml::TextRuns runs(host_.MakeBody());
  const auto [start, end] = Bounds(runs.Size());
  runs.Erase(start, end);
  runs.InsertCopies(start, pieces);
}

vex::Font TextRange::Font() { return vex::Font(*this); }

vex::ParagraphFormat TextRange::ParagraphFormat() { return vex::ParagraphFormat(*this); }

}  // namespace vex
