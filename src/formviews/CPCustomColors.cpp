// Reading and writing the shared custom colours.
#include "formviews/CPCustomColors.h"

#include <string>

#include "settings/SettingKeys.h"

namespace {
// Moves the shared custom colours between the settings and two arrays: loading fills both alike,
// saving writes just the slots where the two differ.
constexpr std::uint32_t kWhite = 0xFFFFFF;
}

CPCustomColors& CPCustomColors::Shared() {
  static CPCustomColors colors;
  return colors;
}

void CPCustomColors::Load() {
  for (int i = 0; i < kCount; ++i) {
    const auto value = static_cast<std::uint32_t>(setting::kCustomColor.Get(std::to_wstring(i)));
    current[static_cast<std::size_t>(i)] = value;
    saved[static_cast<std::size_t>(i)] = value;
  }
  needsLoading = false;
}

void CPCustomColors::SaveChanged() {
  for (int i = 0; i < kCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // The saved copy updated at the end of the loop makes a second call with no edits in between
    // write nothing.
    if (current[at] == saved[at]) continue;
    const std::wstring name = std::to_wstring(i);
    if (current[at] == kWhite)
      static_cast<void>(setting::kCustomColorText.Set(name, L""));
    else
      static_cast<void>(setting::kCustomColor.Set(name, static_cast<int>(current[at])));
    saved[at] = current[at];
  }
}
