// The case's custom lists as list files: the "ImportList" XML of one list written and read, a
// list file checked before it is attached, the lists of an incoming collection merged into the
// case's, and the case's lists as the JSON the diagram editor reads.
#pragma once

#include <memory>
#include <string>

#include "model/coll/CustomLists.h"

class CDravelinDoc;

namespace CustomListMgr {

// Loads the file and checks its structure; true when it may be attached, else the reason.
[[nodiscard]] bool ValidateCustomListFile(const std::wstring& path, std::wstring& error);
// The list's "ImportList" document.
[[nodiscard]] std::wstring ExportCustomListToXml(const kCustomList& list);
// Every list of the text; always a new collection, empty (with the reason) when nothing reads.
[[nodiscard]] std::shared_ptr<kCustomListColl> ImportCustomListFromXml(const std::wstring& xml,
                                                                       std::wstring& error);
// The incoming lists merged into the case's collection, which an empty pointer lets adopt
// them; answers 1.
int MergeCustomLists(std::shared_ptr<kCustomListColl>& caseLists,
                     const std::shared_ptr<kCustomListColl>& incoming);
// Every list of the case's collection with the incoming list's id takes its texts and items.
void UpdateList(kCustomListColl& caseLists, const kCustomList& incoming);
// The lists of the document (none: no lists) as one compact JSON array.
void ExportCustomListsToJson(std::wstring& out, const CDravelinDoc* document);
// The collection (none: the empty text) as that array.
[[nodiscard]] std::wstring CustomListsToJson(const kCustomListColl* lists);

}  // namespace CustomListMgr
