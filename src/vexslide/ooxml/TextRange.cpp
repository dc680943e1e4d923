// The text of a shape's text frame.
#include "vexslide/ooxml/TextRange.h"

#include <algorithm>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/DeckXml.h"
#include "vexslide/ooxml/Font.h"
#include "vexslide/ooxml/ParagraphFormat.h"
#include "vexslide/ooxml/VexError.h"

namespace vex {

namespace {

std::vector<std::wstring_view> SplitParagraphs(std::wstring_view text) {
  std::vector<std::wstring_view> paragraphs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r' && text[i] != L'\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

}  // namespace

TextRange::TextRange(ooxml::TextHost host) : host_(std::move(host)) {}

TextRange::TextRange(ooxml::TextHost host, int start, int length)
    : host_(std::move(host)), start_(start), length_(length), whole_(false) {}

std::wstring TextRange::Text() const {
  std::wstring text;
  bool first = true;
  for (pugi::xml_node paragraph : host_.Body().children("a:p")) {
    if (!first) text += L'\r';
    first = false;
    for (pugi::xml_node part : paragraph.children()) {
      const std::string_view name = part.name();
      if (name == "a:r" || name == "a:fld") {
        text += fw::Utf8ToWide(part.child("a:t").text().get());
      } else if (name == "a:br") {
        text += L'\v';
      }
    }
  }
  if (whole_) return text;
  const auto size = static_cast<int>(text.size());
  const int start = std::min(std::max(start_, 0), size);
  const int end = std::min(std::max(start_ + length_, start), size);
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void TextRange::SetText(std::wstring_view text) {
  if (!whole_) {
    throw VexError(kErrNotAvailable, L"Setting part of a text is not available yet.");
  }
  pugi::xml_node body = host_.MakeBody();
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

  for (std::wstring_view line : SplitParagraphs(text)) {
    pugi::xml_node paragraph =
        insertAt ? body.insert_child_before("a:p", insertAt) : body.append_child("a:p");
    if (paragraphProps) paragraph.append_copy(paragraphProps);
    std::size_t start = 0;
    while (true) {
      const std::size_t end = line.find(L'\v', start);
      const std::wstring_view segment =
          line.substr(start, end == std::wstring_view::npos ? end : end - start);
      if (!segment.empty()) {
        pugi::xml_node run = paragraph.append_child("a:r");
        if (runProps) run.append_copy(runProps);
        pugi::xml_node t = run.append_child("a:t");
        t.text() = fw::WideToUtf8(ooxml::XmlSafe(segment, false)).c_str();
      }
      if (end == std::wstring_view::npos) break;
      pugi::xml_node lineBreak = paragraph.append_child("a:br");
      if (runProps) lineBreak.append_copy(runProps);
      start = end + 1;
    }
    if (endProps) paragraph.append_copy(endProps);
  }
}

int TextRange::Start() const { return whole_ ? 0 : std::max(start_, 0); }

int TextRange::Length() const { return static_cast<int>(Text().size()); }

vex::Font TextRange::Font() { return vex::Font(*this); }

vex::ParagraphFormat TextRange::ParagraphFormat() { return vex::ParagraphFormat(*this); }

}  // namespace vex
