// Fuzz target of opening a whole case, the input being the case file's bytes (a compound file,
// read from memory): the readability of the header of "Contents", the workbook in "Contents",
// the attachments with their directory and workbooks, the edit history, and the formset master
// kept in "FormsetMaster", each read as opening the case reads it. A master that reads must be
// a document with a workbook.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/DocHdr.h"
#include "document/DravelinDoc.h"
#include "document/ProductInfo.h"
#include "forms/FormsInstall.h"
#include "foundation/Log.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Storage.h"

namespace {

constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;

// The readability of the header a stream of the storage begins with.
void CheckHeader(fw::Storage& storage) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(kContentsStream, kRead, stream) != fw::kStgOk) return;
  StorageStreamFile contents(*stream);
  CDravelinDocHdr header;
  try {
    const int code = product::CheckFileReadable(header, contents, L"/cases/fuzz.qtv");
    (void)product::ReadabilityMessage(code, L"/cases/fuzz.qtv", header);
  } catch (const std::exception&) {
  }
}

void LoadMaster(fw::Storage& root) {
  std::wstring error;
  std::unique_ptr<fw::Storage> storage =
      CDravelinDoc::OpenStorage(&root, kFormsetMasterStorage, error, kRead);
  if (!storage) return;
  CheckHeader(*storage);
  std::unique_ptr<fw::Stream> stream;
  if (storage->OpenStream(kContentsStream, kRead, stream) != fw::kStgOk) return;
  CDravelinDoc master;
  master.SetEmbedded(true);
  StorageStreamFile contents(*stream);
  if (master.LoadFromFile(contents, error) && master.GetWorkbook() == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    Log::GetLogger().SetSeverityMask(0);
    InstallFormItems();
    return true;
  }();
  (void)ready;
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::OpenMemory(std::vector<std::uint8_t>(data, data + size), kRead, root) !=
      fw::kStgOk) {
    return 0;
  }
  CheckHeader(*root);
  std::wstring error;
  CDravelinDoc doc;
  if (CDravelinDoc::LoadWorkbookFromContents(doc, *root, error)) {
    (void)CDravelinDoc::AttachmentWorkbooksLoad(doc, *root, true, error);
  }
  EditHistory history;
  (void)CDravelinDoc::LoadEditHistory(*root, history, error);
  LoadMaster(*root);
  return 0;
}
