// Typed accessors of the setting descriptors over the settings store and the profile.
#include "settings/Setting.h"

#include "settings/KVSettings.h"

namespace setting {

int IntSetting::Get() const { return SettingsGetInt(section, key, defaultValue); }

int IntSetting::Get(int runTimeDefault) const {
  return SettingsGetInt(section, key, runTimeDefault);
}

bool IntSetting::Set(int value) const {
  return SettingsWriteString(section, key, std::to_wstring(value));
}

std::wstring TextSetting::Get() const { return SettingsGetString(section, key, defaultValue); }

bool TextSetting::Set(std::wstring_view value) const {
  return SettingsWriteString(section, key, value);
}

std::wstring TextSetting::ReadProfile() const { return IniReadString(section, key, defaultValue); }

bool TextSetting::WriteProfile(std::wstring_view value) const {
  return IniWriteString(section, key, value);
}

std::chrono::seconds TimeSpanSetting::Get() const {
  return IniReadTimeSpan(section, key, defaultValue);
}

std::wstring IntSettingFamily::Key(std::wstring_view name) const {
  return std::wstring(keyPrefix) + std::wstring(name);
}

int IntSettingFamily::Get(std::wstring_view name) const {
  return SettingsGetInt(section, Key(name), defaultValue);
}

int IntSettingFamily::Get(std::wstring_view name, int runTimeDefault) const {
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

}  // namespace setting
