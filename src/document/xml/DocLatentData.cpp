// The latent data of a case and the MGRS conversion through GeographicLib.
#include "document/xml/DocLatentData.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <array>
#include <cstdio>
#include <exception>
#include <map>

#include "document/DocProperties.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace {

// Collects the marked form item values of a case into one small XML text and derives the case's
// coordinate and location properties from it. UpdateLatentData asks BuildLatentDataXml for a fresh
// text, passes its MGRS value through ConvertMgrs, fills empty elements from the result and writes
// the changed text back to the document. Both start by testing the document type and do nothing
// for anything but a case. The table of codes and element names decides which items count and
// which elements appear.
constexpr std::uint16_t kPropLatentData = 1122;
// The conversion buffer's size: a reference must leave room for its terminator.
constexpr std::size_t kMgrsBuffer = 64;

struct LatentElement {
  int code;
  const wchar_t* name;
};
// In the order the text holds them.
constexpr std::array<LatentElement, 6> kElements{{{5, L"IncidentDate"},
                                                  {15, L"Location"},
                                                  {10, L"MGRS"},
                                                  {20, L"Latitude"},
                                                  {25, L"Longitude"},
                                                  {30, L"CompletionDate"}}};

bool IsLatentCode(int code) {
  for (const LatentElement& element : kElements) {
    if (element.code == code) return true;
  }
  return false;
}

// Formats with six decimals, so 7.5 becomes 7.500000; exactly 360 is written as 0.000000, the same
// direction.
std::wstring Degrees(double value) {
  if (value == 360.0) value = 0.0;
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%f", value);
  return fw::Utf8ToWide(text.data());
}

}  // namespace

bool document::DocLatentData::ConvertMgrs(const std::wstring& mgrs, std::wstring& latitude,
                                          std::wstring& longitude) {
  // Emptied first, so a refused or failed reference leaves two empty texts, which the caller then
  // uses as its fill.
  latitude.clear();
  longitude.clear();
  // The length is taken before trimming, so surrounding blanks count: 63 characters go on, 64 are
  // refused.
  if (mgrs.size() >= kMgrsBuffer) {
    KLOG(Log::kWrn, "CDravelinDoc::UpdateLatentData",
         L"MGRS text of " << mgrs.size() << L" characters not converted");
    return false;
  }
  try {
    int zone = 0;
    bool north = false;
    double x = 0;
    double y = 0;
    int precision = 0;
    GeographicLib::MGRS::Reverse(fw::WideToUtf8(fw::Trim(mgrs)), zone, north, x, y, precision);
    double lat = 0;
    double lon = 0;
    GeographicLib::UTMUPS::Reverse(zone, north, x, y, lat, lon);
    latitude = Degrees(lat);
    longitude = Degrees(lon);
    return true;
  } catch (const std::exception& e) {
    KLOG(Log::kInf, "CDravelinDoc::UpdateLatentData",
         L"MGRS text not converted: " << fw::Utf8ToWide(e.what()));
    return false;
  }
}

std::wstring document::DocLatentData::BuildLatentDataXml() {
  if (doc_.GetDocType() != CDravelinDoc::kTypeCase) return {};
  std::map<int, std::wstring> values;
  if (kWrkBk* workbook = doc_.Workbook()) {
    for (const std::int32_t id : workbook->Qry_FormSceneIds()) {
      kDrawing* form = workbook->FindSceneById(id);
      if (form == nullptr) continue;
      kParentResources resources;
      resources.document = &doc_;
      resources.workbook = workbook;
      resources.drawing = form;
      for (const auto& layer : form->Layers().Members()) {
        auto* items = dynamic_cast<kLayer*>(layer.get());
        if (items == nullptr) continue;
        for (const auto& item : items->Manager().Members()) {
          if (item == nullptr || !item->IsKindOf("formItem")) continue;
          const int code = item->Qry_PropertyInt(kPropLatentData);
          // Items are visited form by form and layer by layer, and a later item with the same code
          // replaces the earlier value, even with an empty one.
          if (IsLatentCode(code)) values[code] = form_items::GetValue(*item, &resources);
        }
      }
    }
  }
  fw::XmlDocument xml;
  static_cast<void>(xml.AddElem(L"LatentData"));
  static_cast<void>(xml.IntoElem());
  // Each element of the table is written, empty when no item supplied a value, because the update
  // can only fill elements that it finds.
  for (const LatentElement& element : kElements) {
    static_cast<void>(xml.AddElem(element.name, values[element.code]));
  }
  return xml.GetDoc();
}

void document::DocLatentData::UpdateLatentData() {
  if (doc_.GetDocType() != CDravelinDoc::kTypeCase) return;
  const std::wstring text = BuildLatentDataXml();
  if (text.empty()) return;
  fw::XmlDocument xml;
  if (!xml.SetDoc(text)) return;
  std::wstring mgrs;
  if (xml.FindElem(L"//MGRS")) mgrs = xml.GetData();
  std::wstring mgrsLatitude;
  std::wstring mgrsLongitude;
  if (!mgrs.empty()) static_cast<void>(ConvertMgrs(mgrs, mgrsLatitude, mgrsLongitude));

  // Settles one coordinate. An empty element takes the fill, and the property takes it too when
  // unset; a filled element only reaches an unset property. With fill 48.500000, an empty element
  // and a property already at 47.100000, the text gets 48.500000 and the property stays.
  const auto coordinate = [&](const wchar_t* path, std::uint16_t id, const std::wstring& fill) {
    xml.ResetPos();
    if (!xml.FindElem(path)) return;
    const std::wstring value = xml.GetData();
    const bool unset = doc_.GetProperty(id).empty();
    if (value.empty()) {
      static_cast<void>(xml.SetData(fill));
      if (unset) doc_.SetProperty(id, fill);
    } else if (unset) {
      doc_.SetProperty(id, value);
    }
  };
  coordinate(L"//Latitude", docprop::kDocLatitude, mgrsLatitude);
  coordinate(L"//Longitude", docprop::kDocLongitude, mgrsLongitude);
  xml.ResetPos();
  if (xml.FindElem(L"//Location")) {
    const std::wstring location = xml.GetData();
    if (location.empty()) {
      // The reference goes in as the form holds it, not as converted degrees, so a location
      // appears even when the conversion failed; with both empty the property is emptied.
      doc_.SetProperty(docprop::kDocLocation, mgrs);
      static_cast<void>(xml.SetData(mgrs));
    } else {
      doc_.SetProperty(docprop::kDocLocation, location);
    }
  }
  doc_.SetProperty(docprop::kDocTextLatentDataXml, xml.GetDoc());
}
