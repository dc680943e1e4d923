// What the form items' case XML elements and schema types share: the item element with its
// class and identity, the reading of an element's children with the log of unexpected ones, the
// schema pieces, and the parsing of markup that comes from outside (never with a document type
// declaration).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CXmlWriter;
class formItem;
class ksText;
struct kParentResources;
namespace fw {
class XmlDocument;
}

namespace caseXml {

// The item's element named `name` at the writer's level with "datatype" (the class name); the
// identity attributes follow unless withIdentity is false (the caller writes them itself).
void AddItemElement(CXmlWriter& writer, const formItem& item, const std::wstring& name,
                    bool withIdentity = true);

// Logs "Unexpected node found: <tag> expected <expected>" at error severity under the scope.
void LogUnexpected(std::string_view scope, const std::wstring& tag, std::wstring_view expected);
// Enters the element the document stands on, takes the data of the last child named `child`
// (empty without one), logs every other child under the scope and leaves the element again.
std::wstring ReadLastChild(fw::XmlDocument& doc, std::wstring_view child, std::string_view scope,
                           std::wstring_view expected);

// Text and rich-text boxes: the element with "value" (the item's value), and its reading: the
// last "value" child (none empties the item) with lone line feeds made CR LF goes into the text
// node when it differs (the layout is dropped); the dependents are refreshed then, or always with
// refreshAlways. Nothing is read into an item without a text node.
void WriteTextItem(CXmlWriter& writer, formItem& item, kParentResources* resources,
                   bool modifiedNavLabel);
void ReadTextItem(fw::XmlDocument& doc, formItem& item, ksText* node, kParentResources* resources,
                  std::string_view scope, bool refreshAlways);

// Schema pieces at the schema document's current level; each leaves the level as it found it.
// The item's "xs:element": named as the writer names its element, with the type; none for an
// empty name.
void AddXsdItemElement(fw::XmlDocument& xsd, const formItem& item, std::wstring_view type);
// An "xs:attribute" of type "xs:string" with one facet ("fixed", "default" or "use") and value.
void AddXsdAttribute(fw::XmlDocument& xsd, std::wstring_view name, std::wstring_view facet,
                     std::wstring_view value);
// An "xs:element" of type "xs:string"; empty occurrence texts are left out.
void AddXsdStringElement(fw::XmlDocument& xsd, std::wstring_view name,
                         std::wstring_view minOccurs = {}, std::wstring_view maxOccurs = {});
// The optional "guid" and "aeIgnore" attributes every item element may carry.
void AddXsdIdentityAttributes(fw::XmlDocument& xsd);
// "xs:complexType" of the class: the child elements (always written, once) in an "xs:sequence",
// "datatype" with its facet ("fixed" or "default") as the class name, the optional attributes
// named, then the identity attributes.
void StoreXsdValueType(fw::XmlDocument& xsd, std::wstring_view type,
                       const std::vector<std::wstring_view>& children,
                       std::wstring_view datatypeFacet,
                       const std::vector<std::wstring_view>& optionalAttributes = {});

// The named types of the item classes that have one, in the schema's order: fiText, fiRichText,
// fiCombo, fiCBox, fiBtn, fiEvidLink, fiDrView, fiHighlightRgn.
void StoreXsdItemTypes(fw::XmlDocument& xsd);

// Parses markup from outside input; false when it is not one well-formed document or holds a
// document type declaration.
bool ParseOutsideMarkup(fw::XmlDocument& doc, std::wstring_view text);

}  // namespace caseXml
