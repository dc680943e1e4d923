#include "shapes/picture/DocPropList.h"
#include "shapes/picture/Pending.h"

std::wstring GetDocPropListXml(const DocPropertyMap&) { PendingPicture("x"); }
void ListDocPropValues(const DocPropertyMap&, const std::wstring&, std::vector<std::wstring>&) {
  PendingPicture("x");
}
std::wstring NextDocPropListValue(const DocPropertyMap&, const std::wstring&, const std::wstring&) {
  PendingPicture("x");
}
