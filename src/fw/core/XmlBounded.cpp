// Bounded parsing of pugixml documents, through the checks of the XML document class.
#include "fw/core/XmlBounded.h"

#include "fw/core/XmlDocumentImpl.h"

namespace fw {

bool ParseBoundedXml(pugi::xml_document& doc, std::string_view bytes, const XmlLimits& limits,
                     std::string& message) {
  return xmldoc::Parse(doc, bytes.data(), bytes.size(), false, limits, message);
}

bool ParseBoundedUtf8Xml(pugi::xml_document& doc, std::string_view bytes, const XmlLimits& limits,
                         std::string& message) {
  return xmldoc::Parse(doc, bytes.data(), bytes.size(), true, limits, message);
}

}  // namespace fw
