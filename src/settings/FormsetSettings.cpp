// A formset's own settings: the XML text of its master's custom-settings property names profile
// sections, keys and values, copied into the profile once per formset version (a forced setting
// every time). Only installed formsets may change the profile, and never in the sections that
// hold folders, paths, addresses, programs or keys.
#include <pugixml.hpp>

#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFormsets.h"

namespace {

constexpr const char* kScope = "CKVSettings::ApplyFormsetSettings";
// Document properties of the formset master.
constexpr std::uint16_t kPropVersion = 3;
constexpr std::uint16_t kPropCustomSettings = 9;
// Sections that get the formset master's file name as a suffix.
constexpr std::wstring_view kImageConversionPrefix = L"ImageConversion_";

// Sections no formset may write: folders, paths, addresses, programs and secrets (compared
// ignoring case and the blanks the profile ignores).
constexpr std::wstring_view kProtectedSections[] = {
    L"Folders",     L"Symbolics", L"ToolXml", L"CEFSettings",
    L"MapSettings", L"Explorer",  L"Logo",    L"Save",
};
// Single keys that name a path elsewhere: the user-interface locale names the folder its
// library is loaded from.
constexpr std::pair<std::wstring_view, std::wstring_view> kProtectedKeys[] = {
    {L"User", L"Locale"},
};

bool IsProtected(std::wstring_view section, std::wstring_view key) {
  const std::wstring s = fw::Trim(section);
  const std::wstring k = fw::Trim(key);
  for (std::wstring_view name : kProtectedSections) {
    if (fw::EqualsNoCase(s, name)) return true;
  }
  for (const auto& [protectedSection, protectedKey] : kProtectedKeys) {
    if (fw::EqualsNoCase(s, protectedSection) && fw::EqualsNoCase(k, protectedKey)) return true;
  }
  return false;
}

bool IsForced(const pugi::xml_node& setting) {
  const std::wstring force = fw::Utf8ToWide(setting.attribute("force").value());
  return std::wcstol(force.c_str(), nullptr, 10) == 1 || fw::EqualsNoCase(force, L"true");
}

std::wstring Name(const pugi::xml_node& element) {
  return fw::Utf8ToWide(element.attribute("name").value());
}

}  // namespace

void CKVSettings::ApplyFormsetSettings(kCaseDocument& doc, bool reportErrors) {
  kGlobals* globals = kGlobals::Current();
  if (!globals) return;
  kFormsetServices& formsets = globals->Formsets();
  const std::wstring text = formsets.Qry_FormsetString(doc, kPropCustomSettings);
  const int version = static_cast<int>(
      std::wcstol(formsets.Qry_FormsetString(doc, kPropVersion).c_str(), nullptr, 10));
  const std::wstring masterFile = fw::ToLower(formsets.Qry_FsMasterFile(doc));
  if (masterFile.empty() || text.empty() || version == 0) return;
  const std::wstring versionKey = setting::kFormsetVersionApplied.Key(masterFile);

  const std::shared_ptr<kCaseDocument> master = formsets.Qry_FormsetMaster(doc, false);
  if (!master || !formsets.IsInstalledFormset(*master)) {
    KLOG(Log::kWrn, kScope,
         "custom settings of formset " << masterFile
                                       << " not applied: its master is not an installed formset");
    return;
  }

  pugi::xml_document xml;
  const std::string utf8 = fw::WideToUtf8(text);
  if (const pugi::xml_parse_result parsed =
          xml.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
      !parsed) {
    KLOG(Log::kErr, kScope,
         "custom settings of formset " << masterFile << " do not parse: " << parsed.description());
    if (reportErrors) {
      fw::MessageBox::Show(
          fw::StringTable::LoadFormat(ids::strings::kXmlDocumentParseError, {L"Custom Settings"}),
          fw::kMbOk | fw::kMbIconError);
    }
    return;
  }

  const setting::IntSettingFamily& applied = setting::kFormsetVersionApplied;
  for (const pugi::xml_node& section : xml.document_element().children("section")) {
    const std::wstring sectionName = Name(section);
    for (const pugi::xml_node& entry : section.children("setting")) {
      const std::wstring key = Name(entry);
      if (sectionName.empty() || key.empty()) continue;
      if (IsProtected(sectionName, key)) {
        KLOG(Log::kWrn, kScope,
             "formset " << masterFile << " may not set [" << sectionName << L"] " << key);
        continue;
      }
      if (!IsForced(entry) &&
          GetInt(applied.section, versionKey, applied.defaultValue) == version) {
        continue;
      }
      std::wstring target = sectionName;
      if (sectionName.starts_with(kImageConversionPrefix)) target += L"_" + masterFile;
      WriteString(target, key, fw::Utf8ToWide(entry.text().get()));
    }
  }
  if (GetInt(applied.section, versionKey, applied.defaultValue) != version) {
    WriteInt(applied.section, versionKey, version);
  }
  globals->RefreshIniSettings();
}
