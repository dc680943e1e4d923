// An edit table: a named list of rows (code, item, group) that form items offer as choices.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Result.h"
#include "fw/core/Object.h"

class kEditTable : public fw::Object {
 public:
  // Largest XML text LoadFromXml accepts, in characters.
  static constexpr std::size_t kMaxXmlChars = 16u * 1024u * 1024u;

  kEditTable() = default;
  explicit kEditTable(std::wstring tableName) : name(std::move(tableName)) {}

  // Replaces the rows by the "ITEM" children of the root element of a complete XML text: the
  // "CODE" attribute is the code, the element's text the item, the group is empty. Code 1 on
  // success; code 0 with a visible message (and an empty table) when the text is not
  // well-formed XML or is longer than kMaxXmlChars.
  [[nodiscard]] kResult LoadFromXml(const std::wstring& xml);

  // Index of the first row whose code equals the text (letter case counting); -1 when none.
  [[nodiscard]] int FindCode(const std::wstring& code) const;
  // Group, or item, of the first row with that code; empty when there is none.
  [[nodiscard]] std::wstring Qry_GroupByCode(const std::wstring& code) const;
  [[nodiscard]] std::wstring Qry_ItemByCode(const std::wstring& code) const;
  // Code and item of a row. Leaves both untouched and gives false when the index is out of
  // range or the columns differ in length.
  bool Qry_Row(int index, std::wstring& code, std::wstring& item) const;

  // Becomes a copy of the other table (name and rows); stays empty, under the other's name,
  // when the other's columns differ in length.
  kEditTable& CopyFrom(const kEditTable& other);
  // A new table "<name>##<key>" of the rows whose group equals the key (letter case
  // counting), owned by the caller; none when no row matches.
  [[nodiscard]] std::shared_ptr<kEditTable> Qry_SubTable(const std::wstring& key) const;

  std::wstring name;
  std::vector<std::wstring> codes;   // column 1
  std::vector<std::wstring> items;   // column 2: display texts
  std::vector<std::wstring> groups;  // column 3: subset keys

 private:
  [[nodiscard]] bool ColumnsMatch() const;
  void Clear();
};
