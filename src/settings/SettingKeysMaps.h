// Profile settings of one area. Maps and geocoding services. settings/SettingKeys.h lists them with
// all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [MapSettings]
inline constexpr IntSetting kGeoCodeSchemeSet{L"MapSettings", L"GeoCodeSchemeIDSet", 1};
inline constexpr TextSetting kGeoCodeSchemeId{L"MapSettings", L"GeoCodeSchemeID", L""};
// 1: a diagram opened in a case without a location asks for the case location.
inline constexpr IntSetting kMapPromptCaseLocation{L"MapSettings", L"MapPromptDravelinLocation", 0};
inline constexpr TextSetting kGeoCodeUrlEsri{L"MapSettings", L"GeoCodeURLESRI", L""};
inline constexpr IntSetting kMinMapHeight{L"MapSettings", L"MinMapHeight", 200};
inline constexpr IntSetting kMinMapWidth{L"MapSettings", L"MinMapWidth", 200};
// Map services, each on when not 0.
inline constexpr IntSetting kMapServiceBing{L"MapSettings", L"MapServiceBing", 0};
inline constexpr IntSetting kMapServiceGoogle{L"MapSettings", L"MapServiceGoogle", 0};
inline constexpr IntSetting kMapServiceNearMap{L"MapSettings", L"MapServiceNearMap", 0};
inline constexpr IntSetting kMapServiceEsri{L"MapSettings", L"MapServiceESRI", 1};
inline constexpr IntSetting kMapServiceEsriCustom{L"MapSettings", L"MapServiceESRICustom", 0};
// Not 0: the United States region, else Australia.
inline constexpr IntSetting kNearMapRegion{L"MapSettings", L"NearMapRegion", 1};
inline constexpr IntSetting kMaxEsriZoom{L"MapSettings", L"MaxEsriZoom", 19};
inline constexpr TextSetting kCustomLayerUrlEsri1{L"MapSettings", L"CustomLayerURLESRI1", L""};
inline constexpr TextSetting kCustomLayerUrlEsri2{L"MapSettings", L"CustomLayerURLESRI2", L""};
// Service keys live in the per-user secret file (SecretSettings.h); a key found here is moved
// there on its first read.
inline constexpr TextSetting kGeoCodeApiKeyBing{L"MapSettings", L"GeoCodeAPIKeyBing", L""};
inline constexpr TextSetting kGeoCodeApiKeyGoogle{L"MapSettings", L"GeoCodeAPIKeyGoogle", L""};
inline constexpr TextSetting kMapApiKeyBing{L"MapSettings", L"MapAPIKeyBing", L""};
inline constexpr TextSetting kMapApiKeyGoogle{L"MapSettings", L"MapAPIKeyGoogle", L""};
inline constexpr TextSetting kMapApiKeyNearMap{L"MapSettings", L"MapAPIKeyNearMap", L""};
// The embedded browser's proxy: "System" (the system's settings), "Disabled", or an address.
inline constexpr TextSetting kProxyServer{L"MapSettings", L"ProxyServer", L"System"};

}  // namespace setting
