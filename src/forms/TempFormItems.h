// The temporary form items the case XML export adds to a form while it writes it: a "FormGuid"
// text item when the form has a FormGuidXml (1022), and the items its TempFormItems XML (504)
// defines ("Item" elements with "Property" and "Flag" children named by the property and flag
// tables, any case; unknown names skipped). They go on the "Form Entry" layer and are removed
// again by DeleteTempFormItems; a form without that layer gets none.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDravelinDoc;
class kDrawing;
struct kParentResources;
class kXmlInstanceList;
namespace fw {
class XmlDocument;
}

// True when items were made; their ids are appended to ids.
bool CreateTempFormItems(kDrawing& drawing, kParentResources& resources,
                         std::vector<std::int32_t>& ids);
// Each listed form item writes its value at its XmlPath; the export's arguments pass unchanged.
void StoreTempFormItems(kDrawing& drawing, const std::vector<std::int32_t>& ids,
                        fw::XmlDocument& xml, CDravelinDoc* document, const std::wstring& prefix,
                        kXmlInstanceList* instances, const std::wstring& instanceKey,
                        kParentResources* values, std::map<std::wstring, std::wstring>* errors);
// Removes and deletes the listed shapes, then empties the list.
void DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& drawing);
