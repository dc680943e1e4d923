// The diagram editor's settings document on real profiles: the whole document of a fresh profile
// against its golden text and jq's reading of it, the map and geocoding services, the user
// settings, the visual settings put into a caller's document, and the service keys kept in the
// per-user secret file, out of the profile and the log.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/Log.h"
#include "fw/core/IniFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "settings/ConfigMgr.h"
#include "settings/EditorSymbolHooks.h"
#include "settings/KVSettings.h"
#include "settings/SecretSettings.h"
#include "settings/SettingKeysMaps.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace settings_editor_settings_json_test {
namespace {

// The JSON text without the blanks and line breaks between its tokens.
std::string Compact(std::string_view pretty) {
  // The flag tracks whether the scan is inside a string literal, since blanks there are data: "10
  // ft" keeps its blank while the indentation around it goes. Outside strings just ' ' and '\n'
  // are dropped, so a tab or carriage return in the expected text would survive and break the
  // comparison.
  std::string out;
  bool inString = false;
  for (std::size_t i = 0; i < pretty.size(); ++i) {
    const char c = pretty[i];
    if (inString) {
      out += c;
      if (c == '\\') {
        // An escape is copied together with the character after it, so the quote in \" does not
        // end the string. With "2 \"quoted\" in" the scan stays in the string up to the last
        // quote. The text must be well-formed JSON, because a backslash as the final character
        // would make this read past the end.
        out += pretty[++i];
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\n') {
      out += c;
    }
  }
  return out;
}

// Writes the value with no blanks between tokens and the members in stored order, which is the
// form Compact gives the expected text. Comparing the two as strings therefore checks member order
// and number format as well as the values.
std::string ToText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return buffer.GetString();
}

// A file that cannot be opened gives an empty string, not an error. A check that some text is
// absent would then pass on its own, so callers also need a check that finds text or reads the
// file by other means.
std::string FileText(const std::wstring& path) {
  std::ifstream in(fw::ToPosixPath(path));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Indentation and line breaks are free here because the test runs the text through Compact first.
// The order of the members and the spelling of the numbers are not: 0.75 written as 0.750 would no
// longer match.
constexpr std::string_view kFreshProfileJson = R"({
  "userSettings": {
    "laneWidth": "10 ft",
    "shoulderWidth": "4 ft",
    "curbReturnSetback_paved": "5 ft",
    "curbReturnSetback_gravel": "5 ft",
    "curbReturnSetback_dirt": "5 ft",
    "stripeGapLength": "4 ft",
    "stripeDashLength": "8 ft",
    "interiorStripeSetback": "4 ft",
    "stripeWidth": "4 in",
    "strokeWidth": "1 in",
    "dirOfTravel": "normal",
    "uom": "feetAndInches",
    "dimInactiveLayer": true,
    "outlineOnly": false,
    "showCurbReturnApex": false,
    "includeAttachments": true,
    "includeFieldMeasurements": false,
    "exportOptions": {
      "resolutionPixels": 72,
      "resolutionUnit": "inch",
      "width": 1200,
      "height": 1200,
      "margin": 10,
      "format": "image/png",
      "imageQuality": 0.75
    },
    "excludedSymbolCollections": [],
    "excludedSymbolRegions": []
  },
  "gisConfiguration": {
    "geoCodeScheme": {"schemeId": ""},
    "mapSchemes": [{"schemeId": "ESRI Base Layer", "displayName": "ESRI Base Layer"}]
  },
  "minMapHeight": 200,
  "minMapWidth": 200
})";

class EditorSettingsJsonTest : public ::testing::Test {
 protected:
  // The map services' names as the locale library gives them.
  void SetUp() override {
    // These texts turn up as "displayName" in the map schemes, while "schemeId" does not come from
    // here. The custom layer shows the difference: its id is "ESRI Custom" and its display name
    // "ESRI Custom Layer". An id outside the table yields no text.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 8954:
          return L"Bing";
        case 8955:
          return L"Google";
        case 8956:
          return L"ESRI Base Layer";
        case 8957:
          return L"ESRI Custom Layer";
        case 8958:
          return L"NearMap";
        default:
          return std::nullopt;
      }
    });
  }
  void TearDown() override {
    // The string provider and the profile path are static state that outlives the fixture, so both
    // are cleared to keep one test's settings from reaching the next.
    fw::StringTable::SetProvider({});
    fw::Profile::SetPath(L"");
  }

  // A fresh store and en-US globals over a profile of this content, with a user data folder
  // of their own.
  CKVSettings& UseProfile(const std::string& ini) {
    // The profile has to be written and selected before the new store reads from it. Each call
    // rewrites the same app.ini but counts up to a new data folder, data1, then data2, so that
    // service keys moved into a secret file by one case are not found by the next. The returned
    // reference ends with the next call, because emplace destroys the store it belongs to.
    profile_ = tree_.WriteFile("app.ini", ini);
    fw::Profile::SetPath(profile_);
    config_.emplace();
    config_->Globals().uiLocaleName = L"en-US";
    config_->Globals().userDataFolder = tree_.Path("data" + std::to_string(++profiles_));
    return config_->Settings();
  }
  rapidjson::Document Parsed(CKVSettings& settings) {
    rapidjson::Document document;
    // The temporary UTF-8 string lives until the end of this statement, which is enough because
    // Parse copies the strings it keeps. The check below is an EXPECT since an ASSERT cannot be
    // used in a function that returns a value.
    document.Parse(fw::WideToUtf8(settings.GetEditorSettingsJson()).c_str());
    EXPECT_FALSE(document.HasParseError());
    return document;
  }

  // Declared first and so destroyed last: the store in config_ is gone before the tree that holds
  // its files.
  test::TempTree tree_;
  std::wstring profile_;
  int profiles_ = 0;
  std::optional<CConfigMgr> config_;
};

TEST_F(EditorSettingsJsonTest, FreshProfileGivesGoldenDocumentThatJqReadsAlike) {
  const std::string json = fw::WideToUtf8(UseProfile("").GetEditorSettingsJson());
  // An exact string comparison, so an added, missing or reordered member fails here even where a
  // JSON reader would see no difference.
  EXPECT_EQ(json, Compact(kFreshProfileJson));

  PYR_REQUIRE_TOOL(jq, "jq");
  const std::string file = fw::WideToUtf8(tree_.WriteFile("settings.json", json));
  // The filter "." passes the document through unchanged and -c prints it on one line. jq ends its
  // output with a line break, hence the "\n" added to the expected text.
  const test::ToolResult read = test::RunTool({jq, "-c", ".", file});
  ASSERT_EQ(read.status, 0);
  EXPECT_EQ(read.out, json + "\n");  // jq keeps the member order
}

TEST_F(EditorSettingsJsonTest, GisConfigurationFollowsMapSettings) {
  struct Case {
    const char* name;
    const char* ini;
    const char* gis;  // the "gisConfiguration" member, pretty
  };
  // Expected texts rest on the defaults as much as on the keys given. The ESRI base layer is
  // listed unless MapServiceESRI turns it off, the NearMap region is "us" unless NearMapRegion is
  // 0, and the custom layer's zoom limit is 19 when MaxEsriZoom is absent but 0 when it is not a
  // number. A geocoding scheme is matched without regard to case, yet "schemeId" repeats the
  // profile's spelling: "bing" picks the Bing key and stays "bing".
  const Case cases[] = {
      {"geocoding not configured", "[MapSettings]\nGeoCodeSchemeIDSet=0\nMapServiceBing=1\n",
       "null"},
      {"Bing in lower case with its geocoding key",
       "[MapSettings]\nGeoCodeSchemeID=bing\nGeoCodeAPIKeyBing=gk\nGeoCodeAPIKeyGoogle=no\n",
       R"({"geoCodeScheme": {"schemeId": "bing", "options": {"key": "gk"}},
           "mapSchemes": [{"schemeId": "ESRI Base Layer", "displayName": "ESRI Base Layer"}]})"},
      {"Google geocoding", "[MapSettings]\nGeoCodeSchemeID=GOOGLE\nGeoCodeAPIKeyGoogle=gg\n",
       R"({"geoCodeScheme": {"schemeId": "GOOGLE", "options": {"key": "gg"}},
           "mapSchemes": [{"schemeId": "ESRI Base Layer", "displayName": "ESRI Base Layer"}]})"},
      {"ESRI geocoding with its address",
       "[MapSettings]\nGeoCodeSchemeID=Esri\nGeoCodeURLESRI=https://geo.example/find\n"
       "MapServiceESRI=0\n",
       R"({"geoCodeScheme": {"schemeId": "Esri",
                             "options": {"serverUrl": "https://geo.example/find"}},
           "mapSchemes": []})"},
      {"unknown scheme alone", "[MapSettings]\nGeoCodeSchemeID=Other\nGeoCodeAPIKeyBing=gk\n",
       R"({"geoCodeScheme": {"schemeId": "Other"},
           "mapSchemes": [{"schemeId": "ESRI Base Layer", "displayName": "ESRI Base Layer"}]})"},
      {"every service in table order",
       "[MapSettings]\nMapServiceESRICustom=1\nMapServiceNearMap=1\nMapServiceGoogle=1\n"
       "MapServiceBing=1\nMapAPIKeyBing=mb\nMapAPIKeyGoogle=mg\nMapAPIKeyNearMap=mn\n"
       "MaxEsriZoom=17\nCustomLayerURLESRI1=https://a.example\nCustomLayerURLESRI2=https://"
       "b.example\n",
       R"({"geoCodeScheme": {"schemeId": ""},
           "mapSchemes": [
             {"schemeId": "Bing", "displayName": "Bing", "options": {"key": "mb"}},
             {"schemeId": "Google", "displayName": "Google", "options": {"key": "mg"}},
             {"schemeId": "NearMap", "displayName": "NearMap",
              "options": {"key": "mn", "region": "us"}},
             {"schemeId": "ESRI Base Layer", "displayName": "ESRI Base Layer"},
             {"schemeId": "ESRI Custom", "displayName": "ESRI Custom Layer",
              "options": {"maxZoomLevel": 17,
                          "layerUrls": ["https://a.example", "https://b.example"]}}]})"},
      {"NearMap in Australia without a key",
       "[MapSettings]\nMapServiceNearMap=1\nNearMapRegion=0\nMapServiceESRI=0\n",
       R"({"geoCodeScheme": {"schemeId": ""},
           "mapSchemes": [{"schemeId": "NearMap", "displayName": "NearMap",
                           "options": {"key": "", "region": "au"}}]})"},
      {"custom layer with only its second address",
       "[MapSettings]\nMapServiceESRI=0\nMapServiceESRICustom=1\n"
       "CustomLayerURLESRI2=https://b.example\n",
       R"({"geoCodeScheme": {"schemeId": ""},
           "mapSchemes": [{"schemeId": "ESRI Custom", "displayName": "ESRI Custom Layer",
                           "options": {"maxZoomLevel": 19, "layerUrls": ["https://b.example"]}}]})"},
      {"custom layer without addresses",
       "[MapSettings]\nMapServiceESRI=0\nMapServiceESRICustom=1\nMaxEsriZoom=x\n",
       R"({"geoCodeScheme": {"schemeId": ""},
           "mapSchemes": [{"schemeId": "ESRI Custom", "displayName": "ESRI Custom Layer",
                           "options": {"maxZoomLevel": 0, "layerUrls": []}}]})"},
      {"a service setting that is not a number is off",
       "[MapSettings]\nMapServiceESRI=on\nMapServiceBing=yes\n",
       R"({"geoCodeScheme": {"schemeId": ""}, "mapSchemes": []})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new data folder matters here: one case stores the NearMap key "mn", and the following
    // one expects an empty key for the same service.
    rapidjson::Document document = Parsed(UseProfile(c.ini));
    ASSERT_TRUE(document.HasMember("gisConfiguration"));
    EXPECT_EQ(ToText(document["gisConfiguration"]), Compact(c.gis));
    // A null configuration also takes the two minimum sizes out of the document, so the three
    // members are checked as a unit. This happens in the first case, where GeoCodeSchemeIDSet=0
    // outweighs the enabled Bing service.
    const bool configured = !document["gisConfiguration"].IsNull();
    EXPECT_EQ(document.HasMember("minMapHeight"), configured);
    EXPECT_EQ(document.HasMember("minMapWidth"), configured);
  }
}

TEST_F(EditorSettingsJsonTest, MinimumMapSizeComesFromMapSettings) {
  rapidjson::Document document =
      Parsed(UseProfile("[MapSettings]\nMinMapHeight=350\nMinMapWidth=420\n"));
  // Comparing as JSON text shows that the sizes are numbers; a string would come out as "350" with
  // its quotes.
  EXPECT_EQ(ToText(document["minMapHeight"]), "350");
  EXPECT_EQ(ToText(document["minMapWidth"]), "420");
}

TEST_F(EditorSettingsJsonTest, UserSettingsFollowTheProfile) {
  struct Case {
    const char* ini;
    const char* member;
    const char* value;  // as JSON text
  };
  // Flags do not share one rule: ShowApexMarks=3 counts as true, while AutoVehicleRotation gives
  // "notNormal" for 1 and "normal" for 2. Export sizes without a unit are taken as they are, and
  // sizes in inches are multiplied by PPI: at 100, 4 in becomes 400 and 0.5 in becomes 50.
  // "resolutionPixels" stays 72 in both cases.
  const Case cases[] = {
      {"[StreetDefaults]\nAutoVehicleRotation=1\n", "dirOfTravel", R"("notNormal")"},
      {"[StreetDefaults]\nAutoVehicleRotation=0\n", "dirOfTravel", R"("normal")"},
      {"[StreetDefaults]\nAutoVehicleRotation=2\n", "dirOfTravel", R"("normal")"},
      {"[StreetDefaults]\nTravelLaneWidth=3.5 m\n", "laneWidth", R"("3.5 m")"},
      {"[StreetDefaults]\nBreakLineSetback=2 ft\n", "interiorStripeSetback", R"("2 ft")"},
      {"[StreetDefaults]\ncurbReturnSetback_dirt=7 ft\n", "curbReturnSetback_dirt", R"("7 ft")"},
      {"[Visual]\nStrokeWidth=2 \"quoted\" in\n", "strokeWidth", R"("2 \"quoted\" in")"},
      {"[Visual]\nGrayInactiveLayers=0\n", "dimInactiveLayer", "false"},
      {"[Visual]\nSymbolFillWhite=1\n", "outlineOnly", "true"},
      {"[Visual]\nShowApexMarks=3\n", "showCurbReturnApex", "true"},
      {"[PrintMeasurements]\nInclFmMarkers=1\n", "includeFieldMeasurements", "true"},
      {"[User]\nMeasurementSystem=1\n[WorldSettings]\nUomMetricLinear=1\n", "uom",
       R"("metersAndHundredths")"},
      {"[Export]\nWidth=800\nHeight=600\nMargin=4\n", "exportOptions",
       R"({"resolutionPixels": 72, "resolutionUnit": "inch", "width": 800, "height": 600,
           "margin": 4, "format": "image/png", "imageQuality": 0.75})"},
      {"[Export]\nPPI=100\nWidth=4 in\nHeight=3 in\nMargin=0.5 in\n", "exportOptions",
       R"({"resolutionPixels": 72, "resolutionUnit": "inch", "width": 400, "height": 300,
           "margin": 50, "format": "image/png", "imageQuality": 0.75})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    rapidjson::Document document = Parsed(UseProfile(c.ini));
    const rapidjson::Value& user = document["userSettings"];
    // This stops the case before the lookup below, since rapidjson's operator[] asserts on a
    // missing member instead of returning an error.
    ASSERT_TRUE(user.HasMember(c.member));
    EXPECT_EQ(ToText(user[c.member]), Compact(c.value));
  }
}

TEST_F(EditorSettingsJsonTest, ExcludedSymbolIdsComeFromTheLibrary) {
  EditorSymbolHooks& hooks = EditorSymbolHooks::Get();
  // The repeated id shows that the list is passed on as given, without merging duplicates.
  hooks.excludedCollectionIds = [] { return std::vector<std::wstring>{L"Fire", L"Fire"}; };
  hooks.excludedRegionIds = [] { return std::vector<std::wstring>{L"Gr\u00fcn \"A\""}; };
  rapidjson::Document document = Parsed(UseProfile(""));
  // The hooks belong to a single shared object, so they are emptied as soon as the document is
  // built; later tests would otherwise see these ids, and the fresh profile's golden text expects
  // empty lists.
  hooks = {};
  const rapidjson::Value& user = document["userSettings"];
  EXPECT_EQ(ToText(user["excludedSymbolCollections"]), R"(["Fire","Fire"])");
  EXPECT_EQ(ToText(user["excludedSymbolRegions"]), "[\"Gr\xc3\xbcn \\\"A\\\"\"]");
}

TEST_F(EditorSettingsJsonTest, VisualUserSettingsReplaceTheCallersMember) {
  // One store serves the three cases because the call changes the caller's document and the
  // profile stays the same. SymbolFillWhite=1 is set although no expected text shows it:
  // "outlineOnly" is not among the three visual members.
  CKVSettings& settings =
      UseProfile("[Visual]\nStrokeWidth=3 in\nGrayInactiveLayers=0\nSymbolFillWhite=1\n");
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  };
  // The member is replaced whole, not merged: "laneWidth" disappears in the first case, while
  // "userSettings" keeps its place between "a" and "b". In the last case the array's elements are
  // lost when the document turns into an object.
  const Case cases[] = {
      {"members beside it stay", R"({"a": 1, "userSettings": {"laneWidth": "9 ft"}, "b": [2]})",
       R"({"a": 1, "userSettings": {"strokeWidth": "3 in", "dimInactiveLayer": false,
           "uom": "feetAndInches"}, "b": [2]})"},
      {"added when missing", R"({"a": 1})",
       R"({"a": 1, "userSettings": {"strokeWidth": "3 in", "dimInactiveLayer": false,
           "uom": "feetAndInches"}})"},
      {"a document that is no object becomes one", "[1, 2]",
       R"({"userSettings": {"strokeWidth": "3 in", "dimInactiveLayer": false,
           "uom": "feetAndInches"}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rapidjson::Document document;
    document.Parse(c.before);
    ASSERT_FALSE(document.HasParseError());
    settings.AddVisualUserSettings(document);
    EXPECT_EQ(ToText(document), Compact(c.after));
  }
}

TEST_F(EditorSettingsJsonTest, ServiceKeysMoveToTheSecretFileAndStayOutOfProfileAndLog) {
  const test::LogCapture log;
  CKVSettings& settings = UseProfile(
      "[MapSettings]\nGeoCodeSchemeID=Google\nGeoCodeAPIKeyGoogle=geo-Secret-4711\n"
      "MapServiceBing=1\nMapAPIKeyBing=map-Secret-0815\n");
  // Both passes must give the same keys, although the first finds them in the profile and the
  // second has just the secret file to read from.
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call == 0 ? "first read moves the keys" : "second read finds them moved");
    const std::string json = fw::WideToUtf8(settings.GetEditorSettingsJson());
    rapidjson::Document document;
    document.Parse(json.c_str());
    ASSERT_FALSE(document.HasParseError());
    const rapidjson::Value& gis = document["gisConfiguration"];
    EXPECT_STREQ(gis["geoCodeScheme"]["options"]["key"].GetString(), "geo-Secret-4711");
    // Index 0 is Bing because the services are listed in a fixed order with Bing ahead of the ESRI
    // base layer, which is on by default.
    EXPECT_STREQ(gis["mapSchemes"][0]["options"]["key"].GetString(), "map-Secret-0815");

    const std::string profile = FileText(profile_);
    // No key name in this profile contains "Secret", so a hit could come just from one of the two
    // values.
    EXPECT_EQ(profile.find("Secret"), std::string::npos) << profile;
    const std::wstring secrets = SecretSettings::FilePath();
    const std::string secretText = FileText(secrets);
    EXPECT_NE(secretText.find("geo-Secret-4711"), std::string::npos);
    EXPECT_NE(secretText.find("map-Secret-0815"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(fw::ToPosixPath(secrets).c_str(), &st), 0);
    // The mask cuts off the file type bits and leaves the permissions: read and write for the
    // owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  // One record for each of the two keys. The count also proves that the second pass moved nothing
  // again.
  EXPECT_EQ(log.Count(Log::kInf, "SecretSettings", "moved to"), 2);  // without the values
  for (const std::string& line : test::ReadLogLines()) {
    // The hyphen is needed: the records above carry the scope "SecretSettings", which a search for
    // "Secret" would match, while both values contain "Secret-".
    EXPECT_EQ(line.find("Secret-"), std::string::npos) << line;
    EXPECT_EQ(line.find("userSettings"), std::string::npos) << line;
  }
}

TEST_F(EditorSettingsJsonTest, SecretFileIsWrittenForTheOwnerAlone) {
  UseProfile("");
  const setting::TextSetting& key = setting::kMapApiKeyNearMap;
  EXPECT_EQ(SecretSettings::Get(key), L"");
  ASSERT_TRUE(SecretSettings::Set(key, L"first"));  // creates the data folder and the file
  EXPECT_EQ(SecretSettings::Get(key), L"first");

  const std::string path = fw::ToPosixPath(SecretSettings::FilePath()).native();
  // The mode is widened on purpose, so that the next Set has to bring an existing file back to
  // 0600 and not merely create a new one that way. Setting a second key must also leave the first
  // one readable.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_TRUE(SecretSettings::Set(setting::kMapApiKeyGoogle, L"second"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(SecretSettings::Get(key), L"first");
  EXPECT_EQ(SecretSettings::Get(setting::kMapApiKeyGoogle), L"second");

  // A value written into the profile later replaces the kept one.
  ASSERT_TRUE(fw::IniFile::WriteString(profile_, key.section, key.key, L"third"));
  // Reading is what moves the value: Get takes "third" from the profile, stores it over "first"
  // and empties the profile entry. The check of the profile must therefore come after this line.
  EXPECT_EQ(SecretSettings::Get(key), L"third");
  EXPECT_EQ(fw::IniFile::Find(profile_, key.section, key.key), L"");
}

TEST_F(EditorSettingsJsonTest, KeyStaysInProfileWhenThereIsNoUserDataFolder) {
  UseProfile("[MapSettings]\nMapAPIKeyBing=kept\n");
  // Cleared after UseProfile, which sets a folder on each call. Without a folder there is no
  // secret file path, so Get answers from the profile and leaves the entry there, and Set reports
  // failure because it has nowhere to write.
  config_->Globals().userDataFolder.clear();
  EXPECT_EQ(SecretSettings::FilePath(), L"");
  EXPECT_EQ(SecretSettings::Get(setting::kMapApiKeyBing), L"kept");
  const setting::TextSetting& key = setting::kMapApiKeyBing;
  EXPECT_EQ(fw::IniFile::Find(profile_, key.section, key.key), L"kept");
  EXPECT_FALSE(SecretSettings::Set(setting::kMapApiKeyBing, L"other"));
}

}  // namespace
}  // namespace settings_editor_settings_json_test
