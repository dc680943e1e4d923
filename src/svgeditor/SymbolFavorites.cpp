// The pages' favourite symbols in and out of the symbol library's favourites dictionary.
#include "svgeditor/SymbolFavorites.h"

#include <set>
#include <vector>

#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolFilterDictionary.h"
#include "symbols/SymbolMgr.h"

namespace svg {

namespace {

constexpr const char* kScope = "CSvgEditorHostView::SetSymbolFavorites";
// How much of a refused record the log shows.
constexpr std::size_t kShownRecord = 200;

// The paths of the page's list; false when it is not a list of favourites with their ids.
bool ReadPaths(const std::wstring& record, std::set<std::wstring, std::less<>>& paths) {
  JsonDocument json;
  if (!JsonUtil::Parse(record, json) || !json.IsArray()) return false;
  for (const JsonValue& element : json.GetArray()) {
    if (!element.IsObject()) return false;
    const auto id = element.FindMember(L"id");
    if (id == element.MemberEnd() || !id->value.IsString() || id->value.GetStringLength() == 0)
      return false;
    paths.emplace(id->value.GetString(), id->value.GetStringLength());
  }
  return true;
}

void MarkInCatalogue(CSymbolMgr& symbols, const std::wstring& path, bool favorite) {
  // The page's index may hold symbols the catalogue does not; those have no instance to mark.
  if (!symbols.dictionary.catalogue.contains(path)) return;
  if (favorite) {
    static_cast<void>(symbols.dictionary.AddFavorite(path));
  } else {
    static_cast<void>(symbols.dictionary.RemoveFavorite(path));
  }
}

}  // namespace

std::wstring SymbolFavoritesJson(const CSymbolFilterDictionary& favorites) {
  JsonDocument json;
  json.SetObject();
  JsonAllocator& alloc = json.GetAllocator();
  JsonValue list(rapidjson::kArrayType);
  for (const std::wstring& path : favorites.Entries()) {
    JsonValue item(rapidjson::kObjectType);
    item.AddMember(L"id",
                   JsonValue(path.c_str(), static_cast<rapidjson::SizeType>(path.size()), alloc),
                   alloc);
    list.PushBack(item, alloc);
  }
  json.AddMember(L"favorites", list, alloc);
  return JsonUtil::ToString(json);
}

bool StoreSymbolFavorites(CSymbolMgr& symbols, const std::wstring& record) {
  std::set<std::wstring, std::less<>> paths;
  if (!ReadPaths(record, paths)) {
    KLOG(Log::kErr, kScope,
         L"The page's favourites are not a list of symbols with their ids; nothing changed: "
             << record.substr(0, kShownRecord));
    return false;
  }
  if (!symbols.context) return false;
  CSymbolFilterDictionary& favorites = symbols.context->Favorites;
  std::vector<std::wstring> gone;
  for (const std::wstring& path : favorites.Entries())
    if (!paths.contains(path)) gone.push_back(path);
  for (const std::wstring& path : gone) {
    favorites.Remove(path);
    MarkInCatalogue(symbols, path, false);
  }
  for (const std::wstring& path : paths) {
    if (favorites.Contains(path)) continue;
    favorites.Add(path);
    MarkInCatalogue(symbols, path, true);
  }
  if (!favorites.IsModified()) return true;
  if (!favorites.Save()) {
    KLOG(Log::kErr, kScope, "The symbol favourites were not saved; they stay changed");
    return false;
  }
  return true;
}

}  // namespace svg
