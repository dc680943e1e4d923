// The sixteen custom colours of the colour dialog, shared by every colour picker of the process:
// the colours the dialog edits, the copy last written to the settings, and whether they still
// have to be read from the settings.
#pragma once

#include <array>
#include <cstdint>

struct CPCustomColors {
  static constexpr int kCount = 16;
  std::array<std::uint32_t, kCount> current{};
  std::array<std::uint32_t, kCount> saved{};
  bool needsLoading = true;

  // The process's one set.
  static CPCustomColors& Shared();
  // Reads all sixteen from [ColorPicker] ("CustomColor0" to "CustomColor15", white when unset
  // or empty) into both arrays and clears needsLoading.
  void Load();
  // Writes each colour that differs from its saved copy (white as an empty value) and copies it.
  void SaveChanged();
};
