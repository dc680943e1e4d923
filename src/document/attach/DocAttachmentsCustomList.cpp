// Custom lists of a case as attachments of kind 13: a list held in memory written to a list file
// and attached, and a list file attached in the place of the attachment that defined a list of
// the same name.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>
#include <memory>
#include <string>
#include <vector>

#include "document/CustomListMgr.h"
#include "document/attach/DocAttachments.h"
#include "foundation/FileUtil.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace {

constexpr std::int32_t kKindCustomList = 13;
constexpr char kAddScope[] = "CDravelinDoc::Attachments_AddCustomList";
constexpr char kImportScope[] = "CDravelinDoc::Attachments_ImportCustomListXml";

void ShowNotAttached(const std::wstring& reason) {
  const std::wstring text = fw::StringTable::Load(ids::strings::kCustomListAttachError) + L"\n" +
                            fw::StringTable::Load(ids::strings::kCustomListErrorInstruction) +
                            L"\n" + reason;
  KLOG(Log::kErr, kImportScope, text);
  fw::MessageBox::Show(text, fw::kMbIconError);
}

// The folder list files from memory are written to (made when missing), with its separator.
std::wstring ListFolder() {
  kGlobals* globals = kGlobalOptions::Current();
  std::wstring folder = globals != nullptr ? globals->GetTempFilesFolder() : std::wstring();
  std::error_code failed;
  if (folder.empty()) return {};
  std::filesystem::create_directories(fw::ToPosixPath(folder), failed);
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

// The collection index of the attachment with the GUID, else -1.
int IndexOfGuid(const kAttachColl& attachments, const std::wstring& guid) {
  for (int i = 0; i < attachments.Count(); ++i)
    if (attachments.At(i)->Qry_Property(kWrkBk::kPropGuid) == guid) return i;
  return -1;
}

}  // namespace

bool document::DocAttachments::Attachments_AddCustomList(const kCustomList& list,
                                                         std::wstring& guid,
                                                         const std::wstring& fileName) {
  guid.clear();
  const std::wstring xml = CustomListMgr::ExportCustomListToXml(list);
  fw::XmlDocument document;
  bool added = false;
  if (!xml.empty() && document.SetDoc(xml)) {
    // The name comes from case files: only a plain file name stays in the folder.
    std::wstring name = fileName;
    if (name.empty() || !FileUtil::IsPlainFileName(name)) {
      std::wstring stamp = GlobalUtil::GetUtcTimestamp();
      for (wchar_t& c : stamp)
        if (c == L':') c = L'.';
      const kGlobals* globals = kGlobalOptions::Current();
      name = L"tmp-" + (globals != nullptr ? globals->productName : std::wstring()) + L" " + stamp +
             L".xml";
    }
    const std::wstring path = ListFolder() + name;
    if (!document.Save(path)) {
      fw::MessageBox::Show(fw::StringTable::LoadFormat(ids::strings::kCustomListLegacySaveError,
                                                       {document.GetError()}),
                           fw::kMbOk);
    } else {
      added = Attachments_AddSingleItem(path, guid, -1, true);
    }
  }
  if (!added) KLOG(Log::kErr, kAddScope, "Invalid custom list present in legacy document");
  return added;
}

bool document::DocAttachments::Attachments_ImportCustomListXml(const std::wstring& path,
                                                               const std::wstring& currentGuid,
                                                               std::wstring& nextGuid) {
  nextGuid.clear();
  std::wstring error;
  try {
    fw::XmlDocument document;
    if (!document.Load(path)) {
      ShowNotAttached(document.GetError());
      return false;
    }
    const std::shared_ptr<kCustomListColl> incoming =
        CustomListMgr::ImportCustomListFromXml(document.GetDoc(), error);
    if (!incoming || incoming->Count() == 0) {
      ShowNotAttached(error);
      return false;
    }
    // The attachment that defines one of the incoming lists, first in the kind's order.
    std::vector<std::wstring> guids;
    state_.m_attachments.Qry_PropertyValues(kKindCustomList, guids);
    std::wstring replaced;
    for (const std::wstring& guid : guids) {
      std::wstring text;
      std::wstring readError;
      if (!ReadAttachmentStreamText(guid, L"Contents", text, readError)) continue;
      const std::shared_ptr<kCustomListColl> held =
          CustomListMgr::ImportCustomListFromXml(text, readError);
      bool shared = false;
      for (int i = 0; held && i < held->Count() && !shared; ++i)
        shared = incoming->HasListNamed(*held->At(i));
      if (shared) {
        replaced = guid;
        break;
      }
    }
    // The new file goes in first, in the replaced attachment's place; the old one is removed
    // only once it is there, so a failing attach keeps the case's list.
    const int position = replaced.empty() ? -1 : IndexOfGuid(state_.m_attachments, replaced);
    std::wstring added;
    if (!Attachments_AddSingleItem(path, added, position, true)) return false;
    if (!replaced.empty()) {
      std::wstring neighbour;
      Attachments_DeleteItem(replaced, neighbour);
    }
    nextGuid = replaced == currentGuid ? added : currentGuid;
    return true;
  } catch (const std::exception&) {
    ShowNotAttached(error);
    return false;
  }
}
