// The one-line XML writer of the built-in image job.
#include "vexslide/framer/JobXml.h"

#include "vexslide/ooxml/VexError.h"

namespace vex {

// Builds XML by appending to one string, while a stack of open element names lets Close write the
// matching end tag and Text refuse an unfinished document. Texts and attribute values go through
// this escaping, which reads each input character once, so the "&" of an entity it has just
// written is not escaped again. Element and attribute names are written as given.
std::wstring XmlEscape(std::wstring_view text) {
  std::wstring escaped;
  escaped.reserve(text.size());
  for (const wchar_t c : text) {
    switch (c) {
      case L'&':
        escaped += L"&amp;";
        break;
      case L'<':
        escaped += L"&lt;";
        break;
      case L'>':
        escaped += L"&gt;";
        break;
      case L'\'':
        escaped += L"&apos;";
        break;
      case L'"':
        escaped += L"&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

JobXml::JobXml() : text_(L"<?xml version=\"1.0\" encoding=\"utf-8\"?>") {}

void JobXml::Comment(std::wstring_view text) {
  // XML forbids "--" inside a comment, and escaping could not help, as entities are not recognised
  // there.
  if (text.find(L"--") != std::wstring_view::npos) {
    throw VexError(kErrBadArgument, L"An XML comment cannot hold \"--\"");
  }
  text_ += L"<!--";
  text_ += text;
  text_ += L"-->";
}

void JobXml::Open(std::wstring_view name, std::initializer_list<Attribute> attributes) {
  text_ += L'<';
  text_ += name;
  for (const Attribute& attribute : attributes) {
    text_ += L' ';
    text_ += attribute.first;
    text_ += L"=\"";
    text_ += XmlEscape(attribute.second);
    text_ += L'"';
  }
  text_ += L'>';
  // Keeps its own copy of the name, since the caller's view may be gone by the time of Close.
  open_.emplace_back(name);
}

void JobXml::Close() {
  if (open_.empty()) throw VexError(kErrBadArgument, L"No XML element is open");
  text_ += L"</";
  text_ += open_.back();
  text_ += L'>';
  open_.pop_back();
}

void JobXml::Element(std::wstring_view name, std::wstring_view text) {
  // Escapes exactly once; text that is already escaped must go to EscapedElement instead.
  EscapedElement(name, XmlEscape(text));
}

void JobXml::EscapedElement(std::wstring_view name, std::wstring_view escapedText) {
  text_ += L'<';
  text_ += name;
  text_ += L'>';
  text_ += escapedText;
  text_ += L"</";
  text_ += name;
  text_ += L'>';
}

void JobXml::Empty(std::wstring_view name) {
  text_ += L'<';
  text_ += name;
  text_ += L" />";
}

void JobXml::Blank() { text_ += L' '; }

std::wstring JobXml::Text() const {
  if (!open_.empty()) {
    // Names the innermost element still open.
    throw VexError(kErrBadArgument, L"The XML element " + open_.back() + L" is not closed");
  }
  return text_;
}

}  // namespace vex
