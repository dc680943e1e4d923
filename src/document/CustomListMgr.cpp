// The custom lists as list files and JSON.
#include "document/CustomListMgr.h"

#include <atomic>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"

namespace {

void NotYet(const char* scope) {
  static std::atomic<bool> logged{false};
  // WAITS(custom list files): the list files are read, written, merged and described as JSON.
  Log::NotAvailableOnce(logged, scope, "Custom list files:");
}

}  // namespace

bool CustomListMgr::ValidateCustomListFile(const std::wstring&, std::wstring& error) {
  NotYet("CustomListMgr::ValidateCustomListFile");
  error = L"Custom list files cannot be read yet";
  return false;
}

std::wstring CustomListMgr::ExportCustomListToXml(const kCustomList&) {
  NotYet("CustomListMgr::ExportCustomListToXml");
  return {};
}

std::shared_ptr<kCustomListColl> CustomListMgr::ImportCustomListFromXml(const std::wstring&,
                                                                        std::wstring& error) {
  NotYet("CustomListMgr::ImportCustomListFromXml");
  error = L"Custom list files cannot be read yet";
  return std::make_shared<kCustomListColl>();
}

int CustomListMgr::MergeCustomLists(std::shared_ptr<kCustomListColl>&,
                                    const std::shared_ptr<kCustomListColl>&) {
  NotYet("CustomListMgr::MergeCustomLists");
  return 1;
}

void CustomListMgr::UpdateList(kCustomListColl&, const kCustomList&) {
  NotYet("CustomListMgr::UpdateList");
}

void CustomListMgr::ExportCustomListsToJson(std::wstring& out, const CDravelinDoc*) {
  NotYet("CustomListMgr::ExportCustomListsToJson");
  out.clear();
}
