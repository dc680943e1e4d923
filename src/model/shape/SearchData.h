// The record of a text search over shapes: what is searched for and the lines of the matches.
#pragma once

#include <string>
#include <vector>

class kSearchData {
 public:
  // The case file a case search reads (the one file of the request).
  std::wstring path;
  // Compared without regard to letter case.
  std::wstring searchText;
  // "prefix|name|text" for every match; the shapes append to it while the record is read-only
  // to them.
  mutable std::vector<std::wstring> results;
};
