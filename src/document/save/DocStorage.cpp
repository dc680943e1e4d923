// Storage operations of a case file: the "Contents" stream, the formset master, copying,
// testing and listing sub-storages, opening and creating them with uniform reports, and the
// probe that opens a case file only when its header is readable.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/save/DocStorage.h"
#include "document/ProductInfo.h"
#include "foundation/DiskFile.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"

namespace {

// Every open here is share-exclusive, so an element already held open can refuse a second open.
// HasStg allows for that, and GetStgRoot lets its stream go before handing out the root.
constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr std::uint32_t kReadWriteExclusive = fw::kStgmShareExclusive | fw::kStgmReadWrite;
// Used for the formset master stream alone. The workbook's contents stream is opened first and
// created only when that fails, so it is rewritten in place.
constexpr std::uint32_t kCreateReadWriteExclusive = fw::kStgmCreate | kReadWriteExclusive;

// Adds the storage's name in brackets. When the name cannot be read, StorageName answers an empty
// text and the report ends in " ()".
std::wstring InStorage(const std::wstring& text, const fw::Storage& storage) {
  return text + L" (" + CDravelinDoc::StorageName(storage) + L")";
}

// The element in its parent, with the file when the parent is a storage inside it.
std::wstring ElementIn(const std::wstring& name, const fw::Storage& parent) {
  // For a parent "Attachments" inside the file /cases/a.dat, the element X reads "X in Attachments
  // of /cases/a.dat". For a root parent the "of" part is dropped.
  std::wstring where = name + L" in " + CDravelinDoc::StorageName(parent);
  const std::wstring file = parent.FilePath();
  if (!parent.IsRoot() && !file.empty()) where += L" of " + file;
  return where;
}

// The failure report of a sub-storage open or creation: logged, its visible text answered.
std::wstring ReportStorageFailure(const char* scope, const wchar_t* activity,
                                  const std::wstring& object, fw::HResult hr) {
  kResult result = KRESULT(0, scope);
  result.AddMessage(ids::strings::kStorageActivityFailed, true)
      .ReplaceArg(activity, 1)
      .ReplaceArg(object, 2);
  // The storage error is added before the log call, so the log entry carries the result code along
  // with the activity and the object.
  result.AddStorageError(hr, object, activity);
  result.Log(Log::kErr);
  return result.GetMessageText();
}

}  // namespace

// Reads the document through an archive over the stream. Success needs a version above zero; an
// exception is turned into -1, so it shares the report given for an unreadable header, and its own
// text goes to the log only.
bool document::DocStorage::LoadWorkbookFromContents(CDravelinDoc& doc, fw::Storage& storage,
                                                    std::wstring& error) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk) {
    error = InStorage(L"Unable to open the workbook contents stream", storage);
    return false;
  }
  int version = 0;
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kLoad);
    archive.SetDocument(&doc);
    version = doc.SerializeContents(archive);
  } catch (const fw::Exception& e) {
    KLOG(Log::kErr, "CDravelinDoc::LoadWorkbookFromContents", e.ErrorMessage());
    version = -1;
  }
  // A header that is not the family's reads nothing: that is no loaded document either.
  if (version <= 0) {
    error = InStorage(L"Failed to read from the workbook contents stream", storage);
    return false;
  }
  return true;
}

// Writes into the open storage without committing it. The callers do that: a pending file is
// committed once all its parts are written, and a save in place commits or reverts the root.
bool document::DocStorage::StoreWorkbookToContents(CDravelinDoc& doc, fw::Storage& storage,
                                                   std::wstring& error) {
  std::unique_ptr<fw::Stream> stream;
  // An existing stream is reused and overwritten, so its old length survives the writing. If it
  // held 500 bytes and the new archive takes 300, the cut to the current position drops the last
  // 200.
  if (storage.OpenStream(kContentsStream, kReadWriteExclusive, stream) != fw::kStgOk &&
      storage.CreateStream(kContentsStream, kReadWriteExclusive, stream) != fw::kStgOk) {
    error = InStorage(L"Unable to open or create the workbook contents stream", storage);
    return false;
  }
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kStore);
    archive.SetDocument(&doc);
    doc.SerializeContents(archive);
    // Closed inside the try, so that a failure while finishing the archive is caught too, and
    // before the stream's position is taken as the new length.
    archive.Close();
  } catch (const fw::Exception& e) {
    KLOG(Log::kErr, "CDravelinDoc::StoreWorkbookToContents", e.ErrorMessage());
    return false;
  }
  // A shorter archive than the one before leaves no old bytes behind it.
  if (stream->SetSize(stream->Position()) != fw::kStgOk) return false;
  return true;
}

// Answers the open root, or null with the reason in the log only, as there is no error parameter.
// The checks run from cheap to costly: a regular file, a storage file, a root that opens, a
// contents stream, a readable header.
std::unique_ptr<fw::Storage> document::DocStorage::GetStgRoot(const std::wstring& path) {
  constexpr const char* kScope = "CDravelinDoc::GetStgRoot";
  std::error_code ec;
  // With the error code passed, a path that cannot be examined counts as no regular file instead
  // of throwing.
  if (!std::filesystem::is_regular_file(fw::ToPosixPath(path), ec)) {
    KLOG(Log::kErr, kScope, L"File does not exist: " << fw::ShownPath(path));
    return nullptr;
  }
  if (fw::Storage::IsStorageFile(path) != fw::kStgOk) {
    KLOG(Log::kWrn, kScope, L"File is not a storage file: " << fw::ShownPath(path));
    return nullptr;
  }
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Open(path, kReadWriteExclusive, root) != fw::kStgOk) {
    KLOG(Log::kErr, kScope, L"Error opening storage file: " << fw::ShownPath(path));
    return nullptr;
  }
  std::unique_ptr<fw::Stream> stream;
  if (root->OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk) {
    // The root is released on each failure path, so that a refused file does not stay open.
    root.reset();
    KLOG(Log::kErr, kScope, L"Storage file is missing stream: " << kContentsStream);
    KLOG(Log::kErr, kScope, L"Error Message: ");
    return nullptr;
  }
  CDravelinDocHdr header(0);
  int code = CDravelinDocHdr::kNotOfTheFamily;
  {
    // The inner block ends the file wrapper before the stream it refers to is let go below.
    StorageStreamFile file(*stream);
    code = product::CheckFileReadable(header, file, path);
  }
  const std::wstring message = product::ReadabilityMessage(code, path, header);
  // The root is handed out with its contents stream closed; otherwise a following
  // LoadWorkbookFromContents would ask for a stream still held exclusively.
  stream.reset();
  if (code == CDravelinDocHdr::kReadable) return root;
  root.reset();
  KLOG(Log::kErr, kScope, L"Storage file is not a readable DravelinDoc: " << fw::ShownPath(path));
  KLOG(Log::kErr, kScope, L"Error Message: " << message);
  return nullptr;
}

// Copies the formset file named by the document's property into the contents stream of the master
// sub-storage. A failure ends the writing of a pending file, whereas a save in place goes on
// without it.
bool document::DocStorage::StoreFormsetMaster(CDravelinDoc& doc, fw::Storage& storage,
                                              std::wstring& error) {
  const std::wstring name = doc.GetProperty(docprop::kFsMasterFile);
  DiskFile source;
  bool found = false;
  if (!name.empty()) {
    // Only a file of the formsets folder: the name comes from the case.
    if (!FileUtil::IsPlainFileName(name)) {
      KLOG(Log::kErr, "CDravelinDoc::StoreFormsetMaster",
           L"Formset master name is not a file name in the formsets folder: " << name);
    } else if (const kGlobals* globals = kGlobals::Current()) {
      found = source.Open(FileUtil::Combine(globals->formsFolder, name), fw::File::Access::Read,
                          fw::File::Share::DenyWrite);
    }
  }
  try {
    // The length is asked only of a file that did open. An empty file, or one whose length cannot
    // be read, counts as not found.
    found = found && source.GetLength() > 0;
  } catch (const fw::Exception&) {
    found = false;
  }
  // Decided before the storage is touched, so a missing formset file leaves a master already
  // stored as it was.
  if (!found) {
    error = L"Failure occurred loading the formset file (" + name + L")";
    return false;
  }
  std::unique_ptr<fw::Storage> master =
      HasStg(storage, kFormsetMasterStorage)
          ? OpenStorage(&storage, kFormsetMasterStorage, error, kReadWriteExclusive)
          : CreateStg(&storage, kFormsetMasterStorage, error);
  if (!master) {
    // The open or creation has already put its report into the error; this adds which storage the
    // master was meant for.
    error += L" (formset master in " + StorageName(storage) + L")";
    return false;
  }
  std::unique_ptr<fw::Stream> stream;
  if (master->CreateStream(kContentsStream, kCreateReadWriteExclusive, stream) != fw::kStgOk) {
    error = InStorage(L"Unable to create the formset master stream", storage);
    return false;
  }
  StorageStreamFile target(*stream);
  std::wstring copyError;
  if (!FileContent::CopyFileContents(source, target, &copyError)) {
    error = L"Formset master copy failed (" + copyError + L")";
    return false;
  }
  return true;
}

// Copies one sub-storage under the same name. An existing destination is opened and not emptied
// first, and nothing is committed here.
bool document::DocStorage::CopyStg(fw::Storage& source, fw::Storage& destination,
                                   const std::wstring& name, std::wstring& error) {
  // The source is only read, so a case opened read-only can still be copied from.
  std::unique_ptr<fw::Storage> from = OpenStorage(&source, name, error, kReadExclusive);
  if (!from) return false;
  const bool exists = HasStg(destination, name);
  const wchar_t* activity = exists ? L"OpenStg" : L"CreateStg";
  std::unique_ptr<fw::Storage> to =
      exists ? OpenStorage(&destination, name, error, kReadWriteExclusive)
             : CreateStg(&destination, name, error);
  if (!to) return false;
  const fw::HResult hr = from->CopyTo(*to);
  if (hr != fw::kStgOk) {
    const std::wstring object = StorageName(source) + L" : " + name;
    kResult result = KRESULT(0, "CDravelinDoc::CopyStg");
    result.AddMessage(ids::strings::kStorageFileOpenFailed, true).ReplaceArg(object, 1);
    result.AddStorageError(hr, object, activity);
    result.Log(Log::kErr);
    error = result.GetMessageText();
    return false;
  }
  return true;
}

// Probes by opening, directly on the storage and not through the OpenStorage below, because that
// one logs an error for what may be a plain absence. The probe is released on return, so the
// caller can open the element next.
bool document::DocStorage::HasStg(fw::Storage& storage, const std::wstring& name) {
  std::unique_ptr<fw::Storage> probe;
  const fw::HResult hr = storage.OpenStorage(name, kReadExclusive, probe);
  if (hr == fw::kStgOk) return true;
  // Only these two codes settle that the element is absent. Any other failure, such as a refused
  // second open of "Attachments", is decided by the listing.
  if (hr == fw::kStgFileNotFound || hr == fw::kStgInvalidName) return false;
  // Open elsewhere, for instance: the listing still knows it.
  std::vector<std::wstring> names;
  EnumSubStorageNames(storage, names);
  for (const std::wstring& each : names)
    if (each == name) return true;
  return false;
}

void document::DocStorage::EnumSubStorageNames(fw::Storage& storage,
                                               std::vector<std::wstring>& names) {
  std::vector<fw::StorageStat> elements;
  // Names are appended to what the list already holds. A failed listing adds none, so callers such
  // as HasStg take it as no sub-storages.
  if (storage.EnumElements(elements) != fw::kStgOk) return;
  for (const fw::StorageStat& element : elements)
    if (!element.name.empty() && element.type == fw::ElementType::kStorage)
      names.push_back(element.name);
}

std::unique_ptr<fw::Storage> document::DocStorage::OpenStorage(fw::Storage* parent,
                                                               const std::wstring& name,
                                                               std::wstring& error,
                                                               std::uint32_t mode) {
  // A null parent answers null and leaves the error text untouched; only a refused open is
  // reported.
  if (!parent) return nullptr;
  std::unique_ptr<fw::Storage> out;
  const fw::HResult hr = parent->OpenStorage(name, mode, out);
  if (hr == fw::kStgOk) return out;
  error = ReportStorageFailure("CDravelinDoc::OpenStorage", L"StgOpenStorage",
                               ElementIn(name, *parent), hr);
  return nullptr;
}

std::unique_ptr<fw::Storage> document::DocStorage::CreateStg(fw::Storage* parent,
                                                             const std::wstring& name,
                                                             std::wstring& error) {
  if (!parent) return nullptr;
  std::unique_ptr<fw::Storage> out;
  // The mode carries no create flag, so this is meant for names not yet present;
  // StoreFormsetMaster and CopyStg ask HasStg first.
  const fw::HResult hr = parent->CreateStorage(name, kReadWriteExclusive, out);
  if (hr == fw::kStgOk) return out;
  error = ReportStorageFailure("CDravelinDoc::CreateStg", L"CreateStorage",
                               ElementIn(name, *parent), hr);
  return nullptr;
}

std::wstring document::DocStorage::StorageName(const fw::Storage& storage) {
  fw::StorageStat stat;
  // An empty name means that it could not be read. For a pending file the name serves as the path
  // to move, so the save code checks for empty before letting the storage go.
  if (storage.Stat(stat) != fw::kStgOk) return {};
  return stat.name;
}
