// A one-line XML writer for the built-in image job: declaration, comment, elements opened and
// closed in order, texts and attribute values escaped on the way in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vex {

// text with "&", "<", ">", "'" and '"' written as entities ("&" first).
[[nodiscard]] std::wstring XmlEscape(std::wstring_view text);

class JobXml {
 public:
  using Attribute = std::pair<std::wstring_view, std::wstring_view>;

  // Starts with the UTF-8 XML declaration.
  JobXml();

  // "<!--text-->"; text must not hold "--".
  void Comment(std::wstring_view text);
  // "<name a="v" ...>"; closed by the matching Close.
  void Open(std::wstring_view name, std::initializer_list<Attribute> attributes = {});
  // Closes the element opened last.
  void Close();
  // "<name>text</name>" with text escaped.
  void Element(std::wstring_view name, std::wstring_view text);
  // "<name>text</name>" with text already escaped by XmlEscape.
  void EscapedElement(std::wstring_view name, std::wstring_view escapedText);
  // "<name />".
  void Empty(std::wstring_view name);
  // One blank between two elements.
  void Blank();

  // The text written so far; every element must be closed.
  [[nodiscard]] std::wstring Text() const;

 private:
  std::wstring text_;
  std::vector<std::wstring> open_;
};

}  // namespace vex
