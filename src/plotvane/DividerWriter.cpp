// The street divider's writer: its kind in its entry and in its metric key.
#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "plotvane/StreetWriters.h"
#include "plotvane/SvgWriteContext.h"
#include "shapes/streets/StComp.h"

namespace plotvane {

// Adds a street divider's kind to the output twice, as a number set after the base writer has
// written the component and as a word ending a metric key, while a component of another class gets
// neither.
void kSCDivWriter::WriteComponentXml(const kStComp& component, fw::XmlDocument& components) const {
  kSCRgnWriter::WriteComponentXml(component, components);
  const auto* divider = dynamic_cast<const kSCDiv*>(&component);
  if (divider == nullptr) return;
  SetIntAttrib(components, L"divider", divider->Qry_DividerKind());
}

void kSCDivWriter::AddMetricKeys(const kStComp& component, const kStrt& /*owner*/,
                                 std::wstring_view ownerType,
                                 std::vector<std::wstring>& keys) const {
  const auto* divider = dynamic_cast<const kSCDiv*>(&component);
  if (divider == nullptr) return;
  const std::wstring name = DividerKindName(divider->Qry_DividerKind());
  // A kind without a name adds no key, so unknown values never reach the list. Kind 0 does have a
  // name and still adds a key ending in "/divider/none".
  if (name.empty()) return;
  keys.push_back(L"/*/" + std::wstring(ownerType) + L"/divider/" + name);
}

std::wstring kSCDivWriter::DividerKindName(std::uint8_t kind) {
  switch (kind) {
    case 0:
      return L"none";
    case kSCDiv::kRaisedOrDepressed:
      return L"raiseddepressed";
    case kSCDiv::kTwoWayLeftTurn:
      return L"twowayleftturnlane";
    case kSCDiv::kPainted:
      return L"painted";
    default:
      return {};
  }
}

}  // namespace plotvane
