// Points, flag words, property lists and objects created by the names read from XML.
#include "model/xml/ShapeXml.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePropertyNames.h"

namespace {

// The element name of a property id.
std::wstring PropertyElementName(std::uint16_t id) {
  const ShapePropertyName* entry = ShapePropertyNames::FindById(id);
  if (entry != nullptr && !entry->name.empty()) return std::wstring(entry->name);
  // Sixteen characters are enough for the fallback name. A 16-bit id has at most five digits, so
  // id 7 gives "Prop0007" and id 65535 gives "Prop65535", nine characters and the terminator.
  wchar_t text[16];
  std::swprintf(text, std::size(text), L"Prop%04d", static_cast<int>(id));
  return text;
}

}  // namespace

void XmlExchangePoint(XmlExchangeContext& context, bool store, std::wstring_view name,
                      SPoint& point) {
  if (!XmlEnterElement(context, store, name)) {
    // Reading overwrites the point even when its element is missing, so a caller cannot preset a
    // default. A failed store leaves the point as it was.
    if (!store) point = SPoint(0, 0);
    return;
  }
  XmlExchangeValue(context, store, L"X", XmlNumberFormat::kSigned, point.x);
  XmlExchangeValue(context, store, L"Y", XmlNumberFormat::kSigned, point.y);
  XmlLeaveElement(context);
}

void XmlExchangeFlags(XmlExchangeContext& context, bool store, std::wstring_view key,
                      std::uint32_t& flags) {
  // The exchange takes signed 32-bit integers, so the word travels as its bit pattern. 0x80000000
  // becomes -2147483648 here, is written as "2147483648" by the unsigned format, and wraps back to
  // the same bits on reading.
  auto value = static_cast<std::int32_t>(flags);
  XmlExchangeValue(context, store, key, XmlNumberFormat::kUnsigned, value);
  flags = static_cast<std::uint32_t>(value);
}

void XmlExchangePropertyList(XmlExchangeContext& context, bool store, std::wstring_view name,
                             kShape& shape) {
  if (store) {
    const kShape::PropertyMap& properties = shape.GetProperties();
    if (properties.empty()) return;
    // The pointers refer to texts inside the property map, so the map must not change before the
    // write loop has ended.
    std::vector<std::pair<std::wstring, const std::wstring*>> entries;
    entries.reserve(properties.size());
    for (const auto& [id, text] : properties) entries.emplace_back(PropertyElementName(id), &text);
    // The order is that of the names as text, not of the ids: "Prop10000" comes before "Prop9999".
    // Ids that share a name keep the map's order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!XmlEnterElement(context, true, name)) return;
    for (const auto& [element, text] : entries) context.Document().AddElem(element, *text);
    XmlLeaveElement(context);
    return;
  }
  if (!XmlEnterElement(context, false, name)) return;
  fw::XmlDocument& document = context.Document();
  document.ResetMainPos();
  // The loop walks the children in document order, starting before the first one because of the
  // reset.
  while (document.FindElem()) {
    const ShapePropertyName* entry = ShapePropertyNames::FindByName(document.GetTagName());
    if (entry != nullptr) shape.SetProperty(entry->id, document.GetData());
  }
  XmlLeaveElement(context);
}

std::unique_ptr<fw::Serializable> XmlCreateNamed(XmlExchangeContext& context,
                                                 const fw::RuntimeClass& base) {
  fw::XmlDocument& document = context.Document();
  document.ResetMainPos();
  if (!document.FindElem()) return nullptr;
  const fw::RuntimeClass* cls = fw::FindRuntimeClass(fw::WideToUtf8(document.GetTagName()));
  // The null tests must come before IsDerivedFrom, and a class without a create function cannot be
  // instantiated. The new object has not read anything yet; the caller reads its content from the
  // element that is now current.
  if (cls == nullptr || cls->create == nullptr || !cls->IsDerivedFrom(base)) return nullptr;
  return std::unique_ptr<fw::Serializable>(cls->create());
}
