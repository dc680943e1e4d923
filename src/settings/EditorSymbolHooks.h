// What the SVG editor's settings ask of the symbol library, which lives above the settings: the
// ids of the collections and regions the user excluded, in the library's order. The library
// installs them with its model hooks (symbols/SymbolModelHooks.h); without them none is excluded.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct EditorSymbolHooks {
  std::function<std::vector<std::wstring>()> excludedCollectionIds;
  std::function<std::vector<std::wstring>()> excludedRegionIds;

  static EditorSymbolHooks& Get();
};
