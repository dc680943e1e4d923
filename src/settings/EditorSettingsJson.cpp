// The settings of the diagram editor page as one JSON document: street and stripe defaults,
// display switches, the image export options and the map and geocoding services. Members keep
// the order they are added in.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/EditorSymbolHooks.h"
#include "settings/KVSettings.h"
#include "settings/SecretSettings.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysMaps.h"
#include "settings/SettingKeysPrint.h"

namespace {

using Allocator = CKVSettings::JsonAllocator;

rapidjson::Value Text(std::wstring_view text, Allocator& allocator) {
  const std::string utf8 = fw::WideToUtf8(text);
  rapidjson::Value value;
  value.SetString(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()), allocator);
  return value;
}

// The ids the library gives as a JSON array; an empty one without the library.
rapidjson::Value IdList(const std::function<std::vector<std::wstring>()>& ids,
                        Allocator& allocator) {
  rapidjson::Value list(rapidjson::kArrayType);
  if (!ids) return list;
  for (const std::wstring& id : ids()) list.PushBack(Text(id, allocator), allocator);
  return list;
}

// Sets the member at the path: every part before the last "/" names an object inside the one
// before, made when missing. The object must be one already.
void SetMember(rapidjson::Value& object, std::string_view path, rapidjson::Value value,
               Allocator& allocator) {
  rapidjson::Value* target = &object;
  for (auto slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
    const std::string_view part = path.substr(0, slash);
    path.remove_prefix(slash + 1);
    auto it = target->FindMember(rapidjson::Value(
        rapidjson::StringRef(part.data(), static_cast<rapidjson::SizeType>(part.size()))));
    // Against the const end: C++20 finds rapidjson's own == of two plain iterators ambiguous.
    if (it == std::as_const(*target).MemberEnd()) {
      target->AddMember(
          rapidjson::Value(part.data(), static_cast<rapidjson::SizeType>(part.size()), allocator),
          rapidjson::Value(rapidjson::kObjectType), allocator);
      target = &(target->MemberEnd() - 1)->value;
      continue;
    }
    if (!it->value.IsObject()) it->value.SetObject();
    target = &it->value;
  }
  rapidjson::Value name(path.data(), static_cast<rapidjson::SizeType>(path.size()), allocator);
  if (auto it = target->FindMember(name); it != std::as_const(*target).MemberEnd()) {
    it->value = std::move(value);
  } else {
    target->AddMember(name, value, allocator);
  }
}

struct MapService {
  const setting::IntSetting* enabled;
  const char* schemeId;
  unsigned displayName;
  const setting::TextSetting* key;  // the service's key, or none
  bool withRegion;
  bool withZoom;
};

// In the order the page lists them.
constexpr MapService kMapServices[] = {
    {&setting::kMapServiceBing, "Bing", ids::strings::kMapServiceBing, &setting::kMapApiKeyBing,
     false, false},
    {&setting::kMapServiceGoogle, "Google", ids::strings::kMapServiceGoogle,
     &setting::kMapApiKeyGoogle, false, false},
    {&setting::kMapServiceNearMap, "NearMap", ids::strings::kMapServiceNearMap,
     &setting::kMapApiKeyNearMap, true, false},
    {&setting::kMapServiceEsri, "ESRI Base Layer", ids::strings::kMapServiceEsriBase, nullptr,
     false, false},
    {&setting::kMapServiceEsriCustom, "ESRI Custom", ids::strings::kMapServiceEsriCustom, nullptr,
     false, true},
};

}  // namespace

EditorSymbolHooks& EditorSymbolHooks::Get() {
  static EditorSymbolHooks hooks;
  return hooks;
}

std::wstring CKVSettings::GetEditorSettingsJson() {
  rapidjson::Document document(rapidjson::kObjectType);
  Allocator& allocator = document.GetAllocator();
  rapidjson::Value user;
  rapidjson::Value gis;
  BuildUserSettings(user, allocator);
  document.AddMember("userSettings", user, allocator);
  const bool withMaps = BuildGisConfiguration(gis, allocator);
  document.AddMember("gisConfiguration", gis, allocator);
  if (withMaps) {
    document.AddMember("minMapHeight", Get(setting::kMinMapHeight), allocator);
    document.AddMember("minMapWidth", Get(setting::kMinMapWidth), allocator);
  }
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return fw::Utf8ToWide(std::string_view(buffer.GetString(), buffer.GetSize()));
}

void CKVSettings::AddVisualUserSettings(rapidjson::Document& document) {
  Allocator& allocator = document.GetAllocator();
  rapidjson::Value user(rapidjson::kObjectType);
  user.AddMember("strokeWidth", Text(Get(setting::kStrokeWidth), allocator), allocator);
  user.AddMember("dimInactiveLayer", Get(setting::kGrayInactiveLayers) != 0, allocator);
  user.AddMember("uom", Text(GetLinearUnitName(), allocator), allocator);
  if (!document.IsObject()) document.SetObject();
  SetMember(document, "userSettings", std::move(user), allocator);
}

bool CKVSettings::BuildUserSettings(rapidjson::Value& value, Allocator& allocator) {
  const int rotation = Get(setting::kAutoVehicleRotation);
  const bool fieldMeasurements = Get(setting::kInclFmMarkers) != 0;
  const setting::TextSetting* const streetTexts[] = {
      &setting::kTravelLaneWidth,
      &setting::kShoulderWidth,
      &setting::kCurbReturnSetbackPaved,
      &setting::kCurbReturnSetbackGravel,
      &setting::kCurbReturnSetbackDirt,
      &setting::kStripeGapLength,
      &setting::kStripeDashLength,
      &setting::kBreakLineSetback,
      &setting::kStripeWidth,
  };
  constexpr const char* kStreetMembers[] = {
      "laneWidth",
      "shoulderWidth",
      "curbReturnSetback_paved",
      "curbReturnSetback_gravel",
      "curbReturnSetback_dirt",
      "stripeGapLength",
      "stripeDashLength",
      "interiorStripeSetback",
      "stripeWidth",
  };
  std::wstring streets[std::size(streetTexts)];
  for (std::size_t i = 0; i < std::size(streetTexts); ++i) streets[i] = Get(*streetTexts[i]);
  const std::wstring strokeWidth = Get(setting::kStrokeWidth);
  const std::wstring unitName = GetLinearUnitName();
  const bool dimInactive = Get(setting::kGrayInactiveLayers) != 0;
  const bool outlineOnly = Get(setting::kSymbolFillWhite) != 0;
  const bool apexMarks = Get(setting::kShowApexMarks) != 0;

  value.SetObject();
  for (std::size_t i = 0; i < std::size(streetTexts); ++i) {
    value.AddMember(rapidjson::StringRef(kStreetMembers[i]), Text(streets[i], allocator),
                    allocator);
  }
  value.AddMember("strokeWidth", Text(strokeWidth, allocator), allocator);
  value.AddMember("dirOfTravel", rapidjson::StringRef(rotation == 1 ? "notNormal" : "normal"),
                  allocator);
  value.AddMember("uom", Text(unitName, allocator), allocator);
  value.AddMember("dimInactiveLayer", dimInactive, allocator);
  value.AddMember("outlineOnly", outlineOnly, allocator);
  value.AddMember("showCurbReturnApex", apexMarks, allocator);
  value.AddMember("includeAttachments", true, allocator);
  value.AddMember("includeFieldMeasurements", fieldMeasurements, allocator);

  rapidjson::Value exportOptions;
  BuildExportOptions(exportOptions, allocator);
  value.AddMember("exportOptions", exportOptions, allocator);
  const EditorSymbolHooks& symbols = EditorSymbolHooks::Get();
  value.AddMember("excludedSymbolCollections", IdList(symbols.excludedCollectionIds, allocator),
                  allocator);
  value.AddMember("excludedSymbolRegions", IdList(symbols.excludedRegionIds, allocator), allocator);
  return true;
}

void CKVSettings::BuildExportOptions(rapidjson::Value& value, Allocator& allocator) {
  int width = 0;
  int height = 0;
  int margin = 0;
  int resolution = 0;
  GetExportPageSize(width, height, margin, resolution);
  value.SetObject();
  value.AddMember("resolutionPixels", 72, allocator);
  value.AddMember("resolutionUnit", "inch", allocator);
  value.AddMember("width", width, allocator);
  value.AddMember("height", height, allocator);
  value.AddMember("margin", margin, allocator);
  value.AddMember("format", "image/png", allocator);
  value.AddMember("imageQuality", 0.75, allocator);
}

bool CKVSettings::BuildGisConfiguration(rapidjson::Value& value, Allocator& allocator) {
  if (!IsGeoCodeSchemeSet()) return false;
  value.SetObject();
  const char* const nearMapRegion = Get(setting::kNearMapRegion) != 0 ? "us" : "au";
  const int maxEsriZoom = Get(setting::kMaxEsriZoom);

  const std::wstring schemeId = Get(setting::kGeoCodeSchemeId);
  SetMember(value, "geoCodeScheme/schemeId", Text(schemeId, allocator), allocator);
  if (fw::EqualsNoCase(schemeId, L"Bing")) {
    SetMember(value, "geoCodeScheme/options/key",
              Text(SecretSettings::Get(setting::kGeoCodeApiKeyBing), allocator), allocator);
  } else if (fw::EqualsNoCase(schemeId, L"Google")) {
    SetMember(value, "geoCodeScheme/options/key",
              Text(SecretSettings::Get(setting::kGeoCodeApiKeyGoogle), allocator), allocator);
  } else if (fw::EqualsNoCase(schemeId, L"ESRI")) {
    SetMember(value, "geoCodeScheme/options/serverUrl",
              Text(Get(setting::kGeoCodeUrlEsri), allocator), allocator);
  }

  rapidjson::Value schemes(rapidjson::kArrayType);
  for (const MapService& service : kMapServices) {
    if (Get(*service.enabled) == 0) continue;
    rapidjson::Value scheme(rapidjson::kObjectType);
    scheme.AddMember("schemeId", rapidjson::StringRef(service.schemeId), allocator);
    scheme.AddMember("displayName", Text(fw::StringTable::Load(service.displayName), allocator),
                     allocator);
    if (service.key) {
      SetMember(scheme, "options/key", Text(SecretSettings::Get(*service.key), allocator),
                allocator);
    }
    if (service.withRegion) {
      SetMember(scheme, "options/region", rapidjson::Value(rapidjson::StringRef(nearMapRegion)),
                allocator);
    }
    if (service.withZoom) {
      SetMember(scheme, "options/maxZoomLevel", rapidjson::Value(maxEsriZoom), allocator);
    }
    schemes.PushBack(scheme, allocator);
  }

  if (Get(setting::kMapServiceEsriCustom) != 0 && !schemes.Empty()) {
    rapidjson::Value urls(rapidjson::kArrayType);
    for (const setting::TextSetting* url :
         {&setting::kCustomLayerUrlEsri1, &setting::kCustomLayerUrlEsri2}) {
      const std::wstring text = Get(*url);
      if (!text.empty()) urls.PushBack(Text(text, allocator), allocator);
    }
    SetMember(schemes[schemes.Size() - 1], "options/layerUrls", std::move(urls), allocator);
  }
  value.AddMember("mapSchemes", schemes, allocator);
  return true;
}
