// The editor pages' favourite symbols over the symbol library's favourites dictionary, the one
// owner of the user's favourites file. A page is sent the symbol paths as
// {"favorites":[{"id":<path>},...]} and completes the rest from its own index; the list a page
// reports back ("onFavoritesChange") names each favourite by its path in "id".
#pragma once

#include <string>

class CSymbolFilterDictionary;
class CSymbolMgr;

namespace svg {

// The dictionary's paths in its order as the pages' favourites text.
[[nodiscard]] std::wstring SymbolFavoritesJson(const CSymbolFilterDictionary& favorites);

// Makes the library's favourites the paths of the page's list (a JSON array of objects, each
// with a non-empty string "id"; other members are the page's own) and saves the dictionary when
// that changed it; the catalogue's instances follow. A record that is not such a list changes
// nothing and is logged. False for that and for a save that failed (logged; the dictionary
// stays modified, so a later change or the end of the run saves again).
bool StoreSymbolFavorites(CSymbolMgr& symbols, const std::wstring& record);

}  // namespace svg
