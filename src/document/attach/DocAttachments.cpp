// The attachments of a case file: the ".Directory" list, loading and storing the attachment
// workbooks, copying the "Attachments" storage between files, the string and object streams,
// the look-up of an attachment's storage and streams, and the video file extensions.
//
// An attachment whose "WorkBk" does not read is skipped on loading and remembered by storage
// name: saves carry its storage and its directory entry over unchanged, and it is never taken
// for an unlisted storage.
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "document/attach/DocAttachments.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/SharedMemFile.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/Archive.h"
#include "fw/core/Exception.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Serializable.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdHistory.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/BM.h"
#include "resources/StringIds.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/MarqueeBar.h"
#include "settings/ProgressSink.h"
#include "settings/ResourcePath.h"

namespace {

constexpr std::uint32_t kModeRead = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr std::uint32_t kModeReadWrite = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kModeCreate = fw::kStgmCreate | kModeReadWrite;
constexpr unsigned kStoreProgressDelayMs = 500;

// One "Attachment" element of the directory.
struct DirectoryEntry {
  std::wstring name;
  std::wstring type;
  std::wstring id;
  std::wstring cmdIndc;
  std::wstring order;
};

// The "Attachment" children of the root element; false when the text is no XML.
bool ParseDirectory(const std::wstring& text, std::vector<DirectoryEntry>& out) {
  out.clear();
  pugi::xml_document xml;
  if (!xml.load_string(fw::WideToUtf8(text).c_str())) return false;
  for (const pugi::xml_node node : xml.document_element().children("Attachment")) {
    const auto attribute = [&](const char* name) {
      return fw::Utf8ToWide(node.attribute(name).value());
    };
    out.push_back({attribute("Name"), attribute("Type"), attribute("ID"), attribute("CmdIndc"),
                   attribute("Order")});
  }
  return true;
}

std::wstring WriteDirectory(const std::vector<DirectoryEntry>& entries) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("AttachmentList");
  for (const DirectoryEntry& entry : entries) {
    pugi::xml_node node = root.append_child("Attachment");
    node.append_attribute("Name").set_value(fw::WideToUtf8(entry.name).c_str());
    node.append_attribute("Type").set_value(fw::WideToUtf8(entry.type).c_str());
    node.append_attribute("ID").set_value(fw::WideToUtf8(entry.id).c_str());
    node.append_attribute("CmdIndc").set_value(fw::WideToUtf8(entry.cmdIndc).c_str());
    node.append_attribute("Order").set_value(fw::WideToUtf8(entry.order).c_str());
  }
  std::ostringstream text;
  xml.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  return fw::Utf8ToWide(text.str());
}

const DirectoryEntry* FindEntry(const std::vector<DirectoryEntry>& entries,
                                const std::wstring& name) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const DirectoryEntry& entry) {
    return fw::EqualsNoCase(entry.name, name);
  });
  return found == entries.end() ? nullptr : &*found;
}

// The edit counts of the workbook's drawings, each followed by ";".
std::wstring EditCounters(kWrkBk& workbook) {
  std::wstring text;
  for (const auto& member : workbook.Scenes().Members()) {
    if (auto* drawing = dynamic_cast<kDrawing*>(member.get())) {
      text += std::to_wstring(drawing->History().Qry_ChangeCounter()) + L";";
    }
  }
  return text;
}

// The extension of the attached file's path, without its dot; empty when the path does not
// split.
std::wstring FileType(const kWrkBk& workbook) {
  kResourcePath path;
  return path.SetPath(workbook.Qry_Property(kWrkBk::kPropFile)) ? path.extension : std::wstring();
}

kBM* IconBitmap(kDrawing* drawing) {
  return drawing == nullptr ? nullptr : dynamic_cast<kBM*>(drawing->Qry_AttachedShape());
}

// The class id of the element as GUID text (lower case, without braces); none when the element
// does not open.
std::optional<std::wstring> ClassIdText(fw::Storage& parent, const std::wstring& name) {
  std::unique_ptr<fw::Storage> storage;
  fw::StorageStat stat;
  if (parent.OpenStorage(name, kModeRead, storage) != fw::kStgOk || !storage ||
      storage->Stat(stat) != fw::kStgOk) {
    return std::nullopt;
  }
  return stat.clsid.ToText(false);
}

bool Contains(const std::vector<std::wstring>& names, const std::wstring& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::wstring& each) { return fw::EqualsNoCase(each, name); });
}

// Lets the marquee of the enclosing scope process its messages.
void PulseMarquee() {
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PulseProgress();
}

// The delayed percentage dialog of the store; shows nothing without a window layer.
class StoreProgress {
 public:
  StoreProgress()
      : dialog_(ProgressSink::StartPercentDialog(ids::strings::kSavingAttachments,
                                                 kStoreProgressDelayMs)) {}
  ~StoreProgress() {
    if (dialog_) dialog_->DestroyWindow();
  }
  StoreProgress(const StoreProgress&) = delete;
  StoreProgress& operator=(const StoreProgress&) = delete;

  void Step(int position, int range) {
    if (dialog_) dialog_->Report(position, range);
  }

 private:
  std::unique_ptr<ProgressSink::PercentDialog> dialog_;
};

std::wstring StreamErrorText(const wchar_t* what, std::wstring_view stream,
                             const fw::Storage& storage) {
  return std::wstring(what) + std::wstring(stream) + L" in parent storage " +
         CDravelinDoc::StorageName(storage);
}

}  // namespace

// ---- Streams ----

bool document::DocAttachments::WriteStringStream(fw::Storage& storage, std::wstring_view streamName,
                                                 const std::wstring& text, std::wstring& error) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.CreateStream(streamName, kModeCreate, stream) != fw::kStgOk || !stream) {
    return false;
  }
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kStore);
    archive.WriteString(text);
    archive.Close();
  } catch (const fw::Exception&) {
    error = StreamErrorText(L"An error occurred writing to stream ", streamName, storage);
    return false;
  }
  return true;
}

bool document::DocAttachments::ReadStringStream(fw::Storage& storage, std::wstring_view streamName,
                                                std::wstring& text, std::wstring& error) {
  text.clear();
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(streamName, kModeRead, stream) != fw::kStgOk || !stream) return false;
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kLoad);
    text = archive.ReadString();
    archive.Close();
  } catch (const fw::Exception&) {
    text.clear();
    error = StreamErrorText(L"An error occurred loading stream ", streamName, storage);
    return false;
  }
  return true;
}

bool document::DocAttachments::WriteStoredObject(CDravelinDoc& doc, fw::Storage& storage,
                                                 std::wstring_view streamName,
                                                 const fw::Serializable& object,
                                                 std::wstring& /*error*/) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.CreateStream(streamName, kModeCreate, stream) != fw::kStgOk || !stream) {
    return false;
  }
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kStore);
    archive.SetDocument(&doc);
    archive.WriteObject(&object);
    archive.Close();
  } catch (const fw::Exception&) {
    return false;
  }
  return true;
}

// ---- Loading ----

bool document::DocAttachments::AttachmentWorkbooksLoad(CDravelinDoc& doc, fw::Storage& root,
                                                       bool loadImages, std::wstring& error) {
  doc.m_attachments.RemoveAll();
  doc.m_unreadAttachments.clear();
  // A file without attachments (a formset, say) may have no storage for them.
  if (!CDravelinDoc::HasStg(root, kAttachmentsStorage)) return true;
  std::unique_ptr<fw::Storage> attachments =
      CDravelinDoc::OpenStorage(&root, kAttachmentsStorage, error, kModeRead);
  if (!attachments) return true;
  std::wstring text;
  if (!ReadStringStream(*attachments, kDirectoryStream, text, error)) text.clear();
  const ScopedMarqueeBar marquee(ids::strings::kLoadingAttachments);
  if (text.empty()) return true;

  std::vector<DirectoryEntry> entries;
  if (!ParseDirectory(text, entries)) {
    // Taken as no directory: nothing is loaded and nothing is scheduled for deletion.
    KLOG(Log::kWrn, "CDravelinDoc::AttachmentWorkbooksLoad",
         "the attachment directory of " << fw::ShownPath(doc.m_strPathName)
                                        << " is no XML; nothing loaded");
    return true;
  }
  // Storage names compare without regard to case, as the storage does.
  std::set<std::wstring> listed;
  std::set<std::wstring> listedGuids;
  for (const DirectoryEntry& entry : entries) {
    listed.insert(fw::ToLower(entry.name));
    listedGuids.insert(fw::ToLower(entry.id));
  }

  std::vector<std::wstring> storages;
  CDravelinDoc::EnumSubStorageNames(*attachments, storages);
  if (entries.size() < storages.size()) {
    KLOG(Log::kInf, "CDravelinDoc::AttachmentWorkbooksLoad",
         "Attachment problems found in dravelin: " << fw::ShownPath(doc.m_strPathName));
    for (const std::wstring& name : storages) {
      if (!listed.contains(fw::ToLower(name))) continue;
      if (const std::optional<std::wstring> guid = ClassIdText(*attachments, name)) {
        listedGuids.insert(fw::ToLower(*guid));
      }
    }
    for (const std::wstring& name : storages) {
      if (listed.contains(fw::ToLower(name))) continue;
      const std::optional<std::wstring> guid = ClassIdText(*attachments, name);
      if (!guid) continue;
      KLOG(Log::kInf, "CDravelinDoc::AttachmentWorkbooksLoad", "Attachment name: " << name);
      // Deletions go by class id: a stray twin of a listed attachment must not take the
      // attachment with it.
      if (listedGuids.contains(fw::ToLower(*guid))) continue;
      doc.m_pendingAttachmentDeletes.push_back(*guid);
    }
  }

  kResult unread = KRESULT(1, "CDravelinDoc::AttachmentWorkbooksLoad");
  for (const DirectoryEntry& entry : entries) {
    PulseMarquee();
    std::wstring stepError;
    std::unique_ptr<fw::Storage> storage =
        CDravelinDoc::OpenStorage(attachments.get(), entry.name, stepError, kModeRead);
    std::unique_ptr<fw::Serializable> object;
    if (storage) CDravelinDoc::ReadStoredObject(*storage, kWorkBkStream, object, stepError);
    if (!object || !object->IsKindOf(kWrkBk::StaticClass())) {
      // Not read, whether its storage did not open or its workbook did not read: carried along.
      doc.m_unreadAttachments.push_back(entry.name);
      unread.AddMessage(ids::strings::kAttachmentNotRead, true).ReplaceArg(entry.name, 1);
      if (!stepError.empty()) unread.AddMessageText(stepError, false);
      continue;
    }
    auto* workbook = static_cast<kWrkBk*>(object.release());
    doc.m_attachments.InsertAt(std::unique_ptr<kWrkBk>(workbook), doc.m_attachments.Count());
    kBM* icon = IconBitmap(workbook->Qry_SceneAt(0));
    if (loadImages && icon != nullptr && !icon->StorageRef().empty() &&
        !icon->Qry_Property(kBM::kPropStreamName).empty()) {
      // The icon's bytes are in the stream its property 11201 names.
      std::unique_ptr<fw::Stream> stream;
      std::wstring copyError;
      if (storage->OpenStream(icon->Qry_Property(kBM::kPropStreamName), kModeRead, stream) !=
              fw::kStgOk ||
          !stream) {
        KLOG(Log::kWrn, "CDravelinDoc::AttachmentWorkbooksLoad",
             "no icon stream in attachment " << entry.name);
      } else {
        StorageStreamFile source(*stream);
        if (!FileContent::CopyFileContents(source, icon->MemFile(), &copyError))
          KLOG(Log::kWrn, "CDravelinDoc::AttachmentWorkbooksLoad",
               "the icon of attachment " << entry.name << " does not read: " << copyError);
        icon->MemFile().SeekToBegin();
      }
    }
  }
  if (!doc.m_unreadAttachments.empty()) {
    unread.SetCode(0);
    unread.Log(Log::kWrn);
    error = unread.GetMessageText();
  }
  return true;
}

// ---- Storing ----

bool document::DocAttachments::AttachmentWorkbooksStore(CDravelinDoc& doc, fw::Storage& root,
                                                        std::wstring& error) {
  std::unique_ptr<fw::Storage> attachments =
      CDravelinDoc::HasStg(root, kAttachmentsStorage)
          ? CDravelinDoc::OpenStorage(&root, kAttachmentsStorage, error, kModeReadWrite)
          : CDravelinDoc::CreateStg(&root, kAttachmentsStorage, error);
  if (!attachments) return false;

  std::vector<DirectoryEntry> oldEntries;
  std::wstring oldText;
  std::wstring readError;
  if (ReadStringStream(*attachments, kDirectoryStream, oldText, readError) && !oldText.empty()) {
    ParseDirectory(oldText, oldEntries);
  }

  std::vector<DirectoryEntry> entries;
  StoreProgress progress;
  const int count = doc.m_attachments.Count();
  for (int i = 0; i < count; ++i) {
    progress.Step(i + 1, count);
    kWrkBk& workbook = *doc.m_attachments.At(i);
    kDrawing* first = workbook.Qry_SceneAt(0);
    if (first != nullptr && first->Qry_AttachedShape() != nullptr &&
        first->Qry_PropertyInt(kDrawing::kPropIconRevision) !=
            static_cast<std::int64_t>(first->History().Qry_ChangeCounter())) {
      // A stale icon is made anew from the drawing's picture; without one the old icon stays.
      (void)first->MakeIconFromImage(&doc);
    }
    DirectoryEntry entry{L"", FileType(workbook), workbook.Qry_Property(kWrkBk::kPropGuid),
                         EditCounters(workbook), workbook.Qry_Property(kWrkBk::kPropOrder)};
    const std::optional<fw::Guid> guid = fw::Guid::Parse(entry.id);
    if (!guid || !FindAttachmentStorage(*guid, *attachments, entry.name)) continue;

    const DirectoryEntry* old = FindEntry(oldEntries, entry.name);
    if (old != nullptr && old->cmdIndc == entry.cmdIndc && old->order == entry.order) {
      entries.push_back(std::move(entry));
      continue;
    }
    std::wstring openError;
    std::unique_ptr<fw::Storage> storage =
        CDravelinDoc::OpenStorage(attachments.get(), entry.name, openError, kModeReadWrite);
    if (!storage) {
      // Nothing written: the entry must not claim the new counts, or the next save would
      // take the stale workbook for current.
      if (old != nullptr) {
        entries.push_back(*old);
      } else {
        entry.cmdIndc.clear();
        entries.push_back(std::move(entry));
      }
      continue;
    }
    if (kBM* icon = IconBitmap(first)) {
      icon->StoreToStorage(*storage, entry.id, kThumbnailStream);
    }
    if (!WriteStoredObject(doc, *storage, kWorkBkStream, workbook, error)) {
      if (error.empty()) {
        error = StreamErrorText(L"An error occurred writing to stream ", kWorkBkStream, *storage);
      }
      return false;
    }
    entries.push_back(std::move(entry));
  }

  // Attachments that did not read keep their entries as they were.
  for (const std::wstring& name : doc.m_unreadAttachments) {
    if (FindEntry(entries, name) != nullptr) continue;
    const DirectoryEntry* old = FindEntry(oldEntries, name);
    if (old != nullptr && CDravelinDoc::HasStg(*attachments, name)) entries.push_back(*old);
  }
  return WriteStringStream(*attachments, kDirectoryStream, WriteDirectory(entries), error);
}

// ---- Copying ----

bool document::DocAttachments::CopyAttachments(CDravelinDoc& doc, fw::Storage& source,
                                               fw::Storage& destination, bool copyDirectory,
                                               std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::CopyAttachments", "Copying attachments");
  if (!CDravelinDoc::HasStg(source, kAttachmentsStorage)) return true;
  std::unique_ptr<fw::Storage> from =
      CDravelinDoc::OpenStorage(&source, kAttachmentsStorage, error, kModeRead);
  if (!from) return false;
  std::unique_ptr<fw::Storage> to =
      CDravelinDoc::HasStg(destination, kAttachmentsStorage)
          ? CDravelinDoc::OpenStorage(&destination, kAttachmentsStorage, error, kModeReadWrite)
          : CDravelinDoc::CreateStg(&destination, kAttachmentsStorage, error);
  if (!to) return false;

  if (copyDirectory) {
    std::wstring text;
    if (ReadStringStream(*from, kDirectoryStream, text, error) && !text.empty()) {
      WriteStringStream(*to, kDirectoryStream, text, error);
    }
  }
  std::vector<std::wstring> names;
  CDravelinDoc::EnumSubStorageNames(*from, names);
  const ScopedMarqueeBar marquee(ids::strings::kSavingAttachments);
  // A storage classed by the GUID of an attachment of the case is never left out, even when an
  // unlisted twin put that GUID on the list.
  std::set<std::wstring> kept;
  for (int i = 0; i < doc.m_attachments.Count(); ++i) {
    kept.insert(fw::ToLower(doc.m_attachments.At(i)->Qry_Property(kWrkBk::kPropGuid)));
  }
  std::vector<std::wstring> pending;
  for (const std::wstring& guid : doc.m_pendingAttachmentDeletes) {
    if (!kept.contains(fw::ToLower(guid))) pending.push_back(fw::ToLower(guid));
  }

  bool copied = true;
  for (const std::wstring& name : names) {
    if (!copied) break;
    PulseMarquee();
    // An attachment that did not read is kept whatever its class id.
    if (!pending.empty() && !Contains(doc.m_unreadAttachments, name)) {
      const std::optional<std::wstring> guid = ClassIdText(*from, name);
      if (guid && Contains(pending, fw::ToLower(*guid))) continue;
    }
    copied = CDravelinDoc::CopyStg(*from, *to, name, error);
  }
  return copied;
}

// ---- Look-ups ----

bool document::DocAttachments::FindAttachmentStorage(const fw::Guid& guid, fw::Storage& attachments,
                                                     std::wstring& name) {
  name.clear();
  // No attachment carries the null class id, which every unclassed element has.
  if (guid.IsNull()) return false;
  std::vector<fw::StorageStat> elements;
  if (attachments.EnumElements(elements) != fw::kStgOk) return false;
  for (const fw::StorageStat& element : elements) {
    if (element.type == fw::ElementType::kStorage && element.clsid == guid) {
      name = element.name;
      return true;
    }
  }
  return false;
}

bool document::DocAttachments::Attachments_LoadStreamObject(const std::wstring& guid,
                                                            std::wstring_view streamName,
                                                            ContentFile& target,
                                                            std::wstring& error) {
  const fw::Guid id = fw::Guid::Parse(guid).value_or(fw::Guid{});
  // The storage classed by the GUID; else, for links written before wrapped files were linked by
  // their GUID, the storage the link names.
  bool located = false;
  for (const bool byName : {false, true}) {
    if (located) break;
    for (fw::Storage* root : {state_.m_pRootStg.get(), state_.m_pPendingStg.get()}) {
      if (root == nullptr || !CDravelinDoc::HasStg(*root, kAttachmentsStorage)) continue;
      std::unique_ptr<fw::Storage> attachments =
          CDravelinDoc::OpenStorage(root, kAttachmentsStorage, error, kModeRead);
      if (!attachments) continue;
      std::wstring name;
      if (byName) {
        if (guid.empty() || !CDravelinDoc::HasStg(*attachments, guid)) continue;
        name = guid;
      } else if (!FindAttachmentStorage(id, *attachments, name)) {
        continue;
      }
      std::unique_ptr<fw::Storage> storage =
          CDravelinDoc::OpenStorage(attachments.get(), name, error, kModeRead);
      if (!storage) continue;
      // Once a storage is found, one without the stream sends the look-up to no other.
      located = true;
      std::unique_ptr<fw::Stream> stream;
      if (storage->OpenStream(streamName, kModeRead, stream) == fw::kStgOk && stream) {
        StorageStreamFile source(*stream);
        return FileContent::CopyFileContents(source, target, &error);
      }
      error = L"Unable to open linked attachment stream for " + name;
    }
  }
  return false;
}

bool document::DocAttachments::ReadAttachmentStreamText(const std::wstring& guid,
                                                        std::wstring_view streamName,
                                                        std::wstring& text, std::wstring& error) {
  text.clear();
  SharedMemFile file;
  if (!Attachments_LoadStreamObject(guid, streamName, file, error)) return false;
  file.SeekToBegin();
  return FileContent::CopyFileContentsToString(file, text, &error);
}

// ---- Video files ----

const std::vector<std::wstring>& VideoFileExtensions() {
  static const std::vector<std::wstring> extensions{L".asf", L".avi",  L".mp4", L".m4v", L".mov",
                                                    L".mpg", L".mpeg", L".swf", L".wmv"};
  return extensions;
}

bool IsVideoFileExtension(std::wstring_view extension) {
  return FileUtil::IsExtensionInList(extension, VideoFileExtensions());
}
