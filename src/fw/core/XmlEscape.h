// Escaping, character cleaning and name checks shared by the XML writers. Texts are UTF-8;
// invalid byte sequences become U+FFFD and characters XML 1.0 cannot carry (control
// characters other than tab, line feed and carriage return; U+FFFE, U+FFFF) are left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fw::xml {

// Element text: & < > escaped, carriage returns as &#13; so they survive a reload.
void AppendText(std::string& out, std::string_view text);
// Attribute value for double quotes: & < > " escaped, tab, line feed and carriage return as
// character references.
void AppendAttribValue(std::string& out, std::string_view value);
// A CDATA section; "]]>" inside is split over two sections.
void AppendCData(std::string& out, std::string_view text);
// A comment; "--" and a trailing "-" are broken up so the comment stays well-formed.
void AppendComment(std::string& out, std::string_view text);
// ` name="value"`.
void AppendAttrib(std::string& out, std::string_view name, std::string_view value);

// True for an XML 1.0 Name (valid UTF-8, name characters only).
bool IsValidName(std::string_view name);
// The same for wide text, as its UTF-8 form.
bool IsValidName(std::wstring_view name);
// The length of a NUL-terminated name that IsValidName accepts, measured while it is checked;
// 0 for any other.
std::size_t NameLength(const char* name);

// `<tag name="..." msg="..."/>`: the result text that describes a failure.
std::string ResultElement(std::string_view tag, std::string_view name, std::string_view msg);

}  // namespace fw::xml
