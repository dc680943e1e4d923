// The item ids of a menu resource of the source tree (resources/en-US/menus/<id>.xml) in
// document order, sub-menus included; with kListed a separator stands as "-". Null when the file
// does not load or holds no menu element.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/XmlDocument.h"

#include "TestTreePaths.h"

namespace test {

enum class MenuSeparators { kLeftOut, kListed };

inline void CollectMenuItemIds(fw::XmlDocument& menu, MenuSeparators separators,
                               std::vector<std::wstring>& ids) {
  while (menu.FindElem()) {
    const std::wstring tag = menu.GetTagName();
    if (tag == L"item") ids.push_back(menu.GetAttrib(L"id"));
    if (tag == L"separator" && separators == MenuSeparators::kListed) ids.push_back(L"-");
    if (tag == L"popup") {
      menu.IntoElem();
      CollectMenuItemIds(menu, separators, ids);
      menu.OutOfElem();
    }
  }
}

inline std::optional<std::vector<std::wstring>> MenuItemIds(unsigned id,
                                                            MenuSeparators separators) {
  const std::filesystem::path file = std::filesystem::path(PYR_SOURCE_TREE) / "resources" /
                                     "en-US" / "menus" / (std::to_string(id) + ".xml");
  fw::XmlDocument menu;
  if (!menu.Load(file.wstring()) || !menu.FindElem(L"menu") || !menu.IntoElem()) {
    return std::nullopt;
  }
  std::vector<std::wstring> ids;
  CollectMenuItemIds(menu, separators, ids);
  return ids;
}

}  // namespace test
