// Single values read out of an XML document, the structure tests that tell SVG templates and
// SVG diagrams from other files, and the rewriting of element indices in a path.
#pragma once

#include <string>
#include <string_view>

#include "fw/core/XmlDocument.h"

namespace XmlUtil {

// The text of the element the path finds from the current position, or the default (when not
// empty) for an empty or missing element. With keepPosition the position is kept; without it a
// successful search leaves the document on the element found.
std::wstring ParseXmlString(fw::XmlDocument& doc, std::wstring_view path,
                            std::wstring_view defaultText, bool keepPosition);
// The element's text as a leading decimal integer (0 when it has none); the position is kept.
// An empty or missing element gives 0, or the default in the second form.
int ParseXmlInt(fw::XmlDocument& doc, std::wstring_view path);
int ParseXmlInt(fw::XmlDocument& doc, std::wstring_view path, int defaultValue);
// "true" or "1" (any case) give true, "false" or "0" false; anything else the default.
bool ParseXmlBool(fw::XmlDocument& doc, std::wstring_view path, bool defaultValue);

// A ".svg" file holding the element /svg/metadata/template.
bool IsXmlSVGTemplate(std::wstring_view path);
// A ".svg" file whose root svg has "diagramVersion" and whose first g holds a first g with
// data-dojo-attach-point "viewport" (any case). When the file cannot be opened the reason goes
// to error.
bool IsXmlSVGDiagram(std::wstring_view path, std::wstring& error);

// Zero-based element indices to one-based: "a[0]/b[2]" gives "a[1]/b[3]"; a "[" without its
// "]" drops the rest of that piece.
std::wstring IncrementXPathIndices(std::wstring_view path);

}  // namespace XmlUtil
