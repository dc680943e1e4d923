// Searching one case file without opening it in a window: the file is loaded into a fresh
// document, its forms and attachments are searched, and the attachment bodies stay unread.
#include <memory>
#include <string>

#include "document/DocHdr.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Exception.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/shape/SearchData.h"
#include "resources/StringIds.h"

namespace {

// Searches one case file through this document and returns 1 when a search was run, 0 when the
// file was passed over or would not open. The probe picks the road: a file that is no storage goes
// through LoadFromFile, while a storage is opened for reading, has its header checked and then has
// its workbook and attachments loaded. Both roads end in SearchLoaded.
constexpr const char* kScope = "CDravelinDoc::Exec_SearchDravelin";
constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;

// Used twice: a denied probe still goes on to the open, and a denied open gets its own message.
bool IsDenied(fw::HResult hr) {
  return hr == fw::kStgAccessDenied || hr == fw::kStgShareViolation || hr == fw::kStgLockViolation;
}

void SearchLoaded(CDravelinDoc& doc, const kSearchData& search, const std::wstring& prefix) {
  if (kWrkBk* workbook = doc.Workbook()) {
    // With the prefix "A" the drawings are searched under "A|Forms" and the attachments under
    // plain "A".
    const std::wstring forms = prefix + L"|Forms";
    for (const auto& member : workbook->Scenes().Members()) {
      if (auto* drawing = dynamic_cast<kDrawing*>(member.get()))
        static_cast<void>(drawing->Qry_SearchCount(search, forms));
    }
  }
  static_cast<void>(doc.Attachments().Qry_SearchMatchCount(search, prefix));
}

}  // namespace

int CDravelinDoc::Exec_SearchDravelin(const kSearchData& search, std::wstring prefix,
                                      std::wstring& error) {
  const std::wstring& path = search.path;
  // A file held exclusively elsewhere cannot even be probed: it is taken as the case file it
  // is, so that its open says why.
  const fw::HResult probe = fw::Storage::IsStorageFile(path);
  if (probe != fw::kStgOk && !IsDenied(probe)) {
    if (!LoadFromFile(path, error)) return 0;
    SearchLoaded(*this, search, prefix);
    return 1;
  }
  std::unique_ptr<fw::Storage> root;
  const fw::HResult hr = fw::Storage::Open(path, kReadExclusive, root);
  if (hr != fw::kStgOk || !root) {
    kResult result = KRESULT(0, kScope);
    result.AddMessage(ids::strings::kStorageActivityFailed, true)
        .ReplaceArg(L"StgOpenStorage", 1)
        .ReplaceArg(path, 2);
    result.AddStorageError(hr, path, L"StgOpenStorage").Log(Log::kErr);
    error = result.GetMessageText();
    // The storage error is already logged in full here; only the text for the caller is replaced.
    if (IsDenied(hr))
      error = fw::StringTable::LoadFormat(ids::strings::kSearchAccessDenied, {path});
    return 0;
  }
  // Starting from this code, a case without a contents stream ends the same way as one whose
  // header throws while being read.
  int code = CDravelinDocHdr::kNotOfTheFamily;
  {
    // The inner block closes the exclusively opened stream before the workbook is loaded from the
    // same storage.
    std::unique_ptr<fw::Stream> stream;
    if (root->OpenStream(kContentsStream, kReadExclusive, stream) == fw::kStgOk && stream) {
      StorageStreamFile contents(*stream);
      CDravelinDocHdr header;
      try {
        code = product::CheckFileReadable(header, contents, path);
      } catch (const fw::Exception&) {
        code = CDravelinDocHdr::kNotOfTheFamily;
      }
    }
  }
  if (code != CDravelinDocHdr::kReadable) {
    // Returning 0 with an empty error marks a file that is skipped quietly, as against one that
    // failed to open.
    error.clear();
    return 0;
  }
  std::wstring loadError;
  if (LoadWorkbookFromContents(*this, *root, loadError)) {
    // Attachments are loaded here only when loading the workbook brought none. A failure in either
    // part is logged, and the search goes on with whatever was loaded.
    if (m_attachments.Count() == 0 && !AttachmentWorkbooksLoad(*this, *root, false, loadError))
      KLOG(Log::kWrn, kScope, L"Attachments not searched: " << loadError);
  } else {
    KLOG(Log::kWrn, kScope, L"Forms not searched: " << loadError);
  }
  SearchLoaded(*this, search, prefix);
  return 1;
}
