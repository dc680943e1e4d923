// Descriptors of profile settings (section, key, default) with their typed accessors over the
// settings store. The descriptors themselves are written once, in settings/SettingKeys<Area>.h.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace setting {

// An integer setting. A value that is not a number reads as its leading digits, as the store
// reads every integer.
struct IntSetting {
  std::wstring_view section;
  std::wstring_view key;
  int defaultValue;

  // Through the program's settings store when there is one, else the profile directly.
  [[nodiscard]] int Get() const;
  // The same with a default known only at run time.
  [[nodiscard]] int Get(int runTimeDefault) const;
  // Through the store (which logs a failure) or the profile; false when not written.
  bool Set(int value) const;
  // The profile file directly, past the store's cache.
  [[nodiscard]] int ReadProfile() const;
};

// A text setting; an empty value reads as the default.
struct TextSetting {
  std::wstring_view section;
  std::wstring_view key;
  std::wstring_view defaultValue;

  [[nodiscard]] std::wstring Get() const;
  bool Set(std::wstring_view value) const;
  // The profile file directly, past the store's cache.
  [[nodiscard]] std::wstring ReadProfile() const;
  bool WriteProfile(std::wstring_view value) const;
};

// A duration stored as DDHHMM, read from the profile file directly.
struct TimeSpanSetting {
  std::wstring_view section;
  std::wstring_view key;
  std::chrono::seconds defaultValue;

  [[nodiscard]] std::chrono::seconds Get() const;
};

// Integer settings of one section whose keys are a fixed prefix followed by a run-time name.
struct IntSettingFamily {
  std::wstring_view section;
  std::wstring_view keyPrefix;
  int defaultValue;

  [[nodiscard]] std::wstring Key(std::wstring_view name) const;
  [[nodiscard]] int Get(std::wstring_view name) const;
  // The same with a default known only at run time.
  [[nodiscard]] int Get(std::wstring_view name, int runTimeDefault) const;
  bool Set(std::wstring_view name, int value) const;
};

// Text settings of one section whose keys are a fixed prefix followed by a run-time name.
struct TextSettingFamily {
  std::wstring_view section;
  std::wstring_view keyPrefix;
  std::wstring_view defaultValue;

  [[nodiscard]] std::wstring Key(std::wstring_view name) const;
  [[nodiscard]] std::wstring Get(std::wstring_view name) const;
  bool Set(std::wstring_view name, std::wstring_view value) const;
  // The profile file directly, past the store's cache.
  [[nodiscard]] std::wstring ReadProfile(std::wstring_view name) const;
};

// An integer setting of every section whose name is a fixed prefix followed by a part known
// only at run time. A section without the prefix (any case) reads nothing: the default.
struct IntSectionSetting {
  std::wstring_view sectionPrefix;
  std::wstring_view key;
  int defaultValue;

  [[nodiscard]] int Get(std::wstring_view section) const;
  // The same with a default known only at run time.
  [[nodiscard]] int Get(std::wstring_view section, int runTimeDefault) const;
};

// A text setting of the sections with a fixed prefix; an empty value reads as the default.
struct TextSectionSetting {
  std::wstring_view sectionPrefix;
  std::wstring_view key;
  std::wstring_view defaultValue;

  [[nodiscard]] std::wstring Get(std::wstring_view section) const;
  [[nodiscard]] std::wstring Get(std::wstring_view section, std::wstring_view runTimeDefault) const;
};

}  // namespace setting
