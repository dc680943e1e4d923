// Typed accessors of the setting descriptors over the settings store and the profile.
#include "settings/Setting.h"

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "settings/KVSettings.h"

namespace setting {

// Turns each descriptor into a call on the settings store or on the profile, passing its section,
// key and default. Get and Set mostly go through the Settings functions, while the ReadProfile and
// WriteProfile methods and time spans use the Ini functions. Families first build the key from
// prefix and name; section settings first check the section name. The descriptors hold no value
// themselves, so every call asks again.
int IntSetting::Get() const { return SettingsGetInt(section, key, defaultValue); }

int IntSetting::Get(int runTimeDefault) const {
  return SettingsGetInt(section, key, runTimeDefault);
}

bool IntSetting::Set(int value) const {
  // Stored as decimal text, whatever way the default is written in code: 0xF0F0F0 is saved as
  // 15790320.
  return SettingsWriteString(section, key, std::to_wstring(value));
}

int IntSetting::ReadProfile() const { return IniReadInt(section, key, defaultValue); }

std::wstring TextSetting::Get() const { return SettingsGetString(section, key, defaultValue); }

bool TextSetting::Set(std::wstring_view value) const {
  return SettingsWriteString(section, key, value);
}

std::wstring TextSetting::ReadProfile() const { return IniReadString(section, key, defaultValue); }

bool TextSetting::WriteProfile(std::wstring_view value) const {
  return IniWriteString(section, key, value);
}

std::chrono::seconds TimeSpanSetting::Get() const {
  // The default is already in seconds, unlike the DDHHMM text in the profile: seconds(300) is five
  // minutes.
  return IniReadTimeSpan(section, key, defaultValue);
}

std::wstring IntSettingFamily::Key(std::wstring_view name) const {
  // Joined with no separator, so the prefix must bring its own: "ZoomCmd_" and "a" give
  // "ZoomCmd_a". With an empty prefix the name is the whole key.
  return std::wstring(keyPrefix) + std::wstring(name);
}

int IntSettingFamily::Get(std::wstring_view name) const {
  return SettingsGetInt(section, Key(name), defaultValue);
}

int IntSettingFamily::Get(std::wstring_view name, int runTimeDefault) const {
  // The descriptor's own default plays no part in this overload.
  return SettingsGetInt(section, Key(name), runTimeDefault);
}

bool IntSettingFamily::Set(std::wstring_view name, int value) const {
  return SettingsWriteString(section, Key(name), std::to_wstring(value));
}

std::wstring TextSettingFamily::Key(std::wstring_view name) const {
  return std::wstring(keyPrefix) + std::wstring(name);
}

std::wstring TextSettingFamily::Get(std::wstring_view name) const {
  return SettingsGetString(section, Key(name), defaultValue);
}

bool TextSettingFamily::Set(std::wstring_view name, std::wstring_view value) const {
  return SettingsWriteString(section, Key(name), value);
}

std::wstring TextSettingFamily::ReadProfile(std::wstring_view name) const {
  return IniReadString(section, Key(name), defaultValue);
}

namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() && fw::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// False, logged, for a section the descriptor does not describe.
bool CheckSection(std::wstring_view section, std::wstring_view prefix, std::wstring_view key) {
  // With the prefix "ImageConversion_", "imageconversion_Xml_a" passes, while "Image" is too short
  // and is refused.
  if (StartsWithNoCase(section, prefix)) return true;
  KLOG(Log::kErr, "setting::SectionSetting",
       "Section " << fw::WideToUtf8(section) << " is not one of " << fw::WideToUtf8(prefix)
                  << "* for " << fw::WideToUtf8(key));
  return false;
}

}  // namespace

// Goes through the other overload, so the section check is made there for both.
int IntSectionSetting::Get(std::wstring_view section) const { return Get(section, defaultValue); }

int IntSectionSetting::Get(std::wstring_view section, int runTimeDefault) const {
  if (!CheckSection(section, sectionPrefix, key)) return runTimeDefault;
  return SettingsGetInt(section, key, runTimeDefault);
}

std::wstring TextSectionSetting::Get(std::wstring_view section) const {
  return Get(section, defaultValue);
}

std::wstring TextSectionSetting::Get(std::wstring_view section,
                                     std::wstring_view runTimeDefault) const {
  // A refused section yields the caller's default without asking the store, so a mistaken name
  // shows up only in the log.
  if (!CheckSection(section, sectionPrefix, key)) return std::wstring(runTimeDefault);
  return SettingsGetString(section, key, runTimeDefault);
}

}  // namespace setting
