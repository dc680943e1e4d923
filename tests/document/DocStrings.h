// The case document's texts as the locale library gives them, for tests that check messages.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "fw/core/StringTable.h"

namespace test {

inline void InstallDocumentStrings() {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    static const std::map<unsigned, std::wstring> texts = {
        {221, L"Warning: This document is read-only.  Any modifications you make cannot be saved!"},
        {5889, L"The attachment %1 could not be read. It is kept in the case unchanged."},
        {5890, L"%1 is not available yet."},
        {6795, L"Activity (%1) failed in storage object: %2"},
        {7917, L"Storage file open failed: %1"},
        {7918, L"Storage file save failed: %1"},
        {8472, L"READ ONLY"},
    };
    const auto it = texts.find(id);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  });
}

}  // namespace test
