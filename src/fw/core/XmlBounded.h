// pugixml documents for code that works on the tree itself (OOXML parts), parsed under the same
// bounds and checks as fw::XmlDocument: a size cap, one root element, XML names, no repeated
// attribute, the depth limit and, when the limits say so, no document type declaration.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "fw/core/XmlLimits.h"

namespace fw {

// Parses UTF-8 (or UTF-16/32 with a byte-order mark) into doc; false with the reason in message,
// doc empty.
[[nodiscard]] bool ParseBoundedXml(pugi::xml_document& doc, std::string_view bytes,
                                   const XmlLimits& limits, std::string& message);

// As ParseBoundedXml, but the bytes are always UTF-8: an encoding declaration or byte-order mark
// of another encoding is not followed.
[[nodiscard]] bool ParseBoundedUtf8Xml(pugi::xml_document& doc, std::string_view bytes,
                                       const XmlLimits& limits, std::string& message);

}  // namespace fw
