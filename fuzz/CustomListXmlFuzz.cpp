// Fuzz target of the custom list reader: the bytes as a UTF-8 list file. Every list read is
// written again and must read back to the same texts; the lists are merged into a collection
// and described as JSON. A text that yields no list must say why.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/CustomListMgr.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/coll/CustomLists.h"

namespace {

bool SameTexts(const kCustomList& a, const kCustomList& b) {
  if (a.id != b.id || a.code != b.code || a.name != b.name || a.description != b.description) {
    return false;
  }
  if (a.Items().Count() != b.Items().Count()) return false;
  for (int i = 0; i < a.Items().Count(); ++i) {
    const kCustomListItem& x = *a.Items().At(i);
    const kCustomListItem& y = *b.Items().At(i);
    if (x.itemId != y.itemId || x.itemCode != y.itemCode || x.itemName != y.itemName ||
        x.itemDescription != y.itemDescription) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The program's texts are not loaded here: each text stands as its id, so a reason is never empty.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fw::StringTable::SetProvider(
      [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text =
      fw::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  std::wstring error;
  const std::shared_ptr<kCustomListColl> lists =
      CustomListMgr::ImportCustomListFromXml(text, error);
  if (!lists) __builtin_trap();
  if (lists->Count() == 0 && error.empty()) __builtin_trap();
  std::shared_ptr<kCustomListColl> merged;
  for (int l = 0; l < lists->Count(); ++l) {
    const kCustomList& list = *lists->At(l);
    if (list.Items().Count() == 0) __builtin_trap();
    std::wstring againError;
    const std::shared_ptr<kCustomListColl> again = CustomListMgr::ImportCustomListFromXml(
        CustomListMgr::ExportCustomListToXml(list), againError);
    if (!again || again->Count() != 1 || !SameTexts(list, *again->At(0))) __builtin_trap();
    static_cast<void>(CustomListMgr::MergeCustomLists(merged, again));
  }
  const std::wstring json = CustomListMgr::CustomListsToJson(merged.get());
  if (merged && (json.empty() || json.front() != L'[' || json.back() != L']')) __builtin_trap();
  return 0;
}
