// Fuzz target of the formset tables: the first byte chooses the reader, the rest is its text:
// 0 a formset's tables file (plain text or RTF, read as the tables of the case's formset are,
// comments allowed), 1 the same without comments, 2 a table's XML. Every table read is then
// looked up as form items look it up: each row by index, each code, the sub-table of each
// group. A row's code is found at or before the row, and its group's sub-table holds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Log.h"
#include "foundation/RtfText.h"
#include "fw/core/Text.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"

namespace {

void LookUp(const kEditTable& table) {
  const int rows = static_cast<int>(table.codes.size());
  for (int row = 0; row < rows && row < 256; ++row) {
    std::wstring code;
    std::wstring item;
    if (!table.Qry_Row(row, code, item)) continue;
    const int found = table.FindCode(code);
    if (found < 0 || found > row || table.codes[static_cast<std::size_t>(found)] != code) {
      std::abort();
    }
    (void)table.Qry_ItemByCode(code);
    (void)table.Qry_GroupByCode(code);
    const std::wstring& group = table.groups[static_cast<std::size_t>(row)];
    const std::shared_ptr<kEditTable> sub = table.Qry_SubTable(group);
    if (!sub || sub->FindCode(code) < 0) std::abort();
  }
  kEditTable copy;
  copy.CopyFrom(table);
  if (copy.codes != table.codes && !copy.codes.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool ready = [] {
    Log::GetLogger().SetSeverityMask(0);
    return true;
  }();
  (void)ready;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const int reader = data[0] % 3;
  if (reader == 2) {
    kEditTable table(L"Fuzz");
    (void)table.LoadFromXml(fw::Utf8ToWide(bytes));
    LookUp(table);
    return 0;
  }
  kEditTableMap tables;
  ReadEditTableText(RtfText::SplitLines(RtfText::BytesToPlainText(bytes)), reader == 0, tables);
  for (const auto& [name, table] : tables) {
    if (table) LookUp(*table);
  }
  return 0;
}
