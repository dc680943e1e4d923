// The settings store: every INI setting is read and written through it. Values found in the
// profile with a non-empty text, and values written in this run, are cached.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/fwd.h>

#include "fw/core/Object.h"
#include "settings/Setting.h"

class kCaseDocument;

// A length-unit name with its unit kind (2 foot, 3 metre, 4 inch, 5 centimetre, 6 point).
class kWorldUnit : public fw::Object {
 public:
  kWorldUnit(std::wstring unitName, int unitKind) : name(std::move(unitName)), kind(unitKind) {}
  std::wstring name;
  int kind;
};

// Profile access without the cache, on the application's current profile.
int IniReadInt(std::wstring_view section, std::wstring_view key, int defaultValue);
// Values longer than 4095 characters come back cut to 4095; an empty value gives the default.
std::wstring IniReadString(std::wstring_view section, std::wstring_view key,
                           std::wstring_view defaultValue);
[[nodiscard]] bool IniWriteInt(std::wstring_view section, std::wstring_view key, int value);
[[nodiscard]] bool IniWriteString(std::wstring_view section, std::wstring_view key,
                                  std::wstring_view value);
// A duration stored as six characters DDHHMM (days, hours, minutes), read uncached, in whole
// seconds; a text of any other length gives the default.
[[nodiscard]] std::chrono::seconds IniReadTimeSpan(std::wstring_view section, std::wstring_view key,
                                                   std::chrono::seconds defaultDuration);

// Through the program's one settings store when there is one, else the profile directly.
int SettingsGetInt(std::wstring_view section, std::wstring_view key, int defaultValue);
std::wstring SettingsGetString(std::wstring_view section, std::wstring_view key,
                               std::wstring_view defaultValue);
bool SettingsWriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value);

class CKVSettings {
 public:
  // Cache entries keyed by CacheKey(section, key).
  using CacheMap = std::map<std::wstring, std::wstring>;

  CKVSettings();
  virtual ~CKVSettings();
  CKVSettings(const CKVSettings&) = delete;
  CKVSettings& operator=(const CKVSettings&) = delete;

  // The program's one settings store (the last one created and not yet destroyed), or null.
  static CKVSettings* Instance();
  // Letter case of section and key does not matter; section and key stay apart.
  static std::wstring CacheKey(std::wstring_view section, std::wstring_view key);

  int GetInt(std::wstring_view section, std::wstring_view key, int defaultValue);
  std::wstring GetString(std::wstring_view section, std::wstring_view key,
                         std::wstring_view defaultValue);
  std::wstring GetStdString(std::wstring_view section, std::wstring_view key,
                            std::wstring_view defaultValue);
  bool WriteInt(std::wstring_view section, std::wstring_view key, int value);
  bool WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // A descriptor's setting in this store.
  int Get(const setting::IntSetting& s) { return GetInt(s.section, s.key, s.defaultValue); }
  std::wstring Get(const setting::TextSetting& s) {
    return GetString(s.section, s.key, s.defaultValue);
  }
  bool Set(const setting::IntSetting& s, int value) { return WriteInt(s.section, s.key, value); }

  std::shared_ptr<CacheMap> CopyCache() const;
  void MergeCache(const CacheMap& entries);

  void InitUnitNames();
  const std::vector<std::shared_ptr<kWorldUnit>>& UnitNames() const { return unitNames_; }
  const std::vector<std::wstring>& PointNames() const { return pointNames_; }

  // Typed accessors: each names its own section, key and default.
  // The largest text box of the text layout in inches (at least 1.5 each way).
  void GetTextBoxSize(double& width, double& height);
  // A length setting in inches (a text without a unit is in inches); false, with the output
  // left alone, when the text is not a length.
  [[nodiscard]] bool GetLengthInches(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view defaultText, double& inches);
  // The caption of a built-in form field.
  [[nodiscard]] std::wstring GetFormLabel(std::wstring_view labelKey);
  // "meters", "metersAndHundredths", "feetAndInches", "feetAndTenths", or empty.
  [[nodiscard]] std::wstring GetLinearUnitName();
  // Turns the old unit type into the measurement system and its linear unit, once.
  void UpgradeMeasurementSystem();
  [[nodiscard]] bool IsGeoCodeSchemeSet();
  [[nodiscard]] bool GetHideCaseWizard() const { return false; }
  // Image export page: width, height and margin in pixels, resolution in pixels per inch.
  void GetExportPageSize(int& width, int& height, int& margin, int& resolution);
  // Sets the quality index for the three known resolutions; leaves it alone otherwise.
  void GetExportQualityIndex(int& index);

  // Copies the custom settings of the case's installed formset master into the profile, once
  // per formset version unless a setting is forced, then refreshes the globals. Masters read
  // from the case itself and sections of folders, paths, programs and keys are left out.
  void ApplyFormsetSettings(kCaseDocument& doc, bool reportErrors);

  // The settings of the diagram editor page as one JSON text.
  using JsonAllocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;
  [[nodiscard]] std::wstring GetEditorSettingsJson();
  // Sets "userSettings" of the document to the visual settings alone.
  void AddVisualUserSettings(rapidjson::Document& document);
  // The JSON builders; the first two answer whether they filled the value.
  bool BuildUserSettings(rapidjson::Value& value, JsonAllocator& allocator);
  bool BuildGisConfiguration(rapidjson::Value& value, JsonAllocator& allocator);
  void BuildExportOptions(rapidjson::Value& value, JsonAllocator& allocator);

 private:
  CacheMap cache_;
  std::vector<std::shared_ptr<kWorldUnit>> unitNames_;
  std::vector<std::wstring> pointNames_;
};
