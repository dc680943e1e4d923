// The rendering library's read-only document over one legacy document's workbook.
#include "plotvane/StradelDoc.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/ContentFile.h"
#include "document/DravelinDoc.h"
#include "foundation/ContentFileStream.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Diagnostics.h"
#include "fw/core/Exception.h"
#include "fw/core/FileReplace.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/StringTable.h"

namespace plotvane {

// Holds one workbook with its header, attachments, properties and custom lists, and moves them
// between that state and an archive. LoadFromFile checks the header on a separate probe and then
// runs Serialize over the file, while LoadWorkbookFromContents reads a storage stream through
// ReadContents, which follows its own version rules. Both paths read the header first, because
// header_ decides which later sections are expected, and both end in SerializeProperties.
// WriteToFile runs Serialize in the storing direction into memory before touching the target file.
// The document type is worked out from the scenes when no property holds it.
FW_IMPLEMENT_SERIAL(CStradelDoc, fw::Serializable, 1)

namespace {

constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;
constexpr int kNewestReadable = 163;
constexpr int kSceneKindSymbol = 9;

// The leading decimal digits of the text; 0 without any.
int LeadingInt(const std::wstring& text) {
  long long value = 0;
  for (const wchar_t c : text) {
    // The limit is tested before the digit is added, so the largest result is 100000000 * 10 + 9 =
    // 1000000009, which still fits a 32-bit int. "22a" gives 22, while "-3" and " 7" give 0
    // because the first character is not a digit.
    if (c < L'0' || c > L'9' || value > 100000000) break;
    value = value * 10 + (c - L'0');
  }
  return static_cast<int>(value);
}

// Shared by LoadFromFile and ReadContents, so a file and a storage stream are held to the same
// newest version and capability mask.
CDravelinDocHdr::ReadLimits LibraryLimits() {
  CDravelinDocHdr::ReadLimits limits;
  limits.capabilityMask = CAppGlobals::Get().capabilityMask;
  limits.maxVersion = kNewestReadable;
  limits.newCaseRequests = false;
  limits.log = false;
  return limits;
}

CDravelinDocHdr::ReadabilityTexts LibraryTexts() {
  CDravelinDocHdr::ReadabilityTexts texts;
  texts.laterVersion = LoadString(kStrLaterVersion);
  texts.notOfTheFamily = LoadString(kStrNotOfTheFamily);
  texts.empty = LoadString(kStrEmpty);
  texts.lacksCapabilities = LoadString(kStrNeedsCapabilities);
  texts.formatError = LoadString(kStrFormatError);
  texts.unnamed = LoadString(kStrTheDiagram);
  return texts;
}

std::wstring ReadabilityMessage(int code, const std::wstring& name, const CDravelinDocHdr& header) {
  const CAppGlobals& g = CAppGlobals::Get();
  return CDravelinDocHdr::FormatReadabilityMessage(code, name, header, g.appName, g.appVersion,
                                                   LibraryTexts());
}

// The first version whose archives end with a property section, by saving product.
int PropertySectionThreshold(const std::wstring& productName) {
  // Names are compared without regard to case. A "Visquel" archive of version 106 is read with the
  // section and one of version 105 without it; a product not named here needs version 110.
  if (fw::EqualsNoCase(productName, L"Stradel Rira")) return 8;
  if (fw::EqualsNoCase(productName, L"Visquel")) return 106;
  return 110;
}

// The drive and folder part of a path (both separators count); empty without one.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The diagnostic line of a failed archive read, as plain text.
void WriteSerializeFailure(const std::wstring& error) {
  std::wstring line = L"     Error: failed to serialize symbol: " + error;
  if (!error.empty()) line += L" - " + error;
  line += L'\n';
  std::fputs(fw::WideToUtf8(line).c_str(), stderr);
}

}  // namespace

CStradelDoc::CStradelDoc() = default;

CStradelDoc::CStradelDoc(std::unique_ptr<kWrkBk> workbook) : workbook_(std::move(workbook)) {}

// Defined here, where WrkBk.h is included: destroying the unique_ptr member needs the complete
// kWrkBk type, which the class header merely forward-declares.
CStradelDoc::~CStradelDoc() = default;

std::shared_ptr<CStradelDoc> CStradelDoc::Create() {
  const fw::RuntimeClass& cls = CStradelDoc::StaticClass();
  if (cls.create == nullptr) return nullptr;
  return std::shared_ptr<CStradelDoc>(static_cast<CStradelDoc*>(cls.create()));
}

void CStradelDoc::DeleteContents() {
  // header_ is left in place, so after OnNewDocument on a document that was loaded earlier,
  // StoreArchive still takes product, version and text from that header.
  workbook_.reset();
  storedValue_ = 0;
  properties_.Clear();
}

bool CStradelDoc::OnNewDocument() {
  DeleteContents();
  return NewWorkbook();
}

bool CStradelDoc::NewWorkbook() {
  workbook_ = std::make_unique<kWrkBk>();
  // Without a default drawing the workbook simply has no scenes and the result is still true;
  // Qry_DocType then answers kTypeOther.
  if (auto drawing = kDrawing::CreateDefaultDiagram()) workbook_->AppendScene(std::move(drawing));
  return true;
}

kWrkBk* CStradelDoc::GetWorkbook() {
  if (!workbook_) workbook_ = std::make_unique<kWrkBk>();
  return workbook_.get();
}

std::wstring CStradelDoc::GetProperty(std::uint16_t id) const {
  // A property that was never set and one set to an empty text look the same to the caller.
  const std::wstring* text = properties_.Find(id);
  return text == nullptr ? std::wstring() : *text;
}

void CStradelDoc::SetProperty(std::uint16_t id, std::wstring text) {
  // Id 0 is ignored without a report.
  if (id != 0) properties_.Set(id, text);
}

int CStradelDoc::GetDocType() {
  // A stored type wins over anything the scenes say. A worked-out type is cached unless it is 0,
  // since 0 also stands for "nothing stored"; a document of type 0 is therefore examined again on
  // each call.
  if (const int stored = LeadingInt(GetProperty(kPropDocType)); stored != 0) return stored;
  const int worked = Qry_DocType(pathName_);
  if (worked != 0) SetDocType(worked);
  return worked;
}

void CStradelDoc::SetDocType(int type) { SetProperty(kPropDocType, std::to_wstring(type)); }

int CStradelDoc::Qry_DocType(const std::wstring& path) {
  if (const int stored = LeadingInt(GetProperty(kPropDocType)); stored != 0) return stored;
  // GetWorkbook makes an empty workbook when there is none, so this query can change the document;
  // the scene count of 0 then ends it with kTypeOther.
  kWrkBk* workbook = GetWorkbook();
  if (workbook->Scenes().GetCount() == 0) return kTypeOther;
  // The order of the tests decides mixed cases: a workbook with both a "Formset Master" scene and
  // form scenes is 1, not 7. The tests from here on look at the first diagram scene alone.
  if (workbook->FindSceneByName(L"Formset Master") != nullptr) return kTypeFormset;
  if (workbook->Qry_FormSceneCount() > 0) return kTypeCaseWithForms;
  const kDrawing* first = workbook->Qry_DiagramSceneAt(0);
  if (first == nullptr) return kTypeOther;
  if (first->Qry_SceneKind() == kSceneKindSymbol) return kTypeSymbol;
  if (first->Qry_Property(kDrawing::kPropIconLabel).empty()) return kTypeOther;
  // An icon label marks a candidate template. Version 126 settles it as type 6 at once; version
  // 125, or a document without a header, needs a path and an icon file in that path's folder, and
  // is otherwise type 0.
  if (header_ && header_->Version() > 125) return kTypeDiagramTemplate;
  if (path.empty()) return kTypeOther;
  return CDravelinDoc::FolderHoldsIconFile(FolderOf(path)) ? kTypeDiagramTemplate : kTypeOther;
}

void CStradelDoc::Serialize(fw::Archive& archive) {
  if (archive.IsLoading()) {
    ReadArchive(archive);
  } else {
    StoreArchive(archive);
  }
}

void CStradelDoc::ReadArchive(fw::Archive& archive) {
  DeleteContents();
  // The header must be in place before the sections are read: SerializeProperties uses its version
  // and product name to decide whether to read anything. A version of 0 is raised as an exception,
  // which LoadArchiveGuarded turns into false.
  header_ = std::make_unique<CDravelinDocHdr>();
  const int version = header_->Read(archive);
  if (version == 0) throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"");
  workbook_ = archive.ReadObjectAs<kWrkBk>();
  // What follows the workbook depends on the version: 12 and 108 have attachments, 107 has a
  // second workbook, 14 has neither. The second workbook is read and dropped just to bring the
  // archive to the property section, so leaving out that read would misalign everything after it.
  if (version > 107 || (version >= 11 && version <= 13)) {
    attachments_.Serialize(archive);
  } else if (version == 107) {
    (void)archive.ReadObjectAs<kWrkBk>();
  } else {
    attachments_.RemoveAll();
  }
  SerializeProperties(archive);
  // Runs after the properties are read, so that a type stored in the archive is kept. The
  // archive's path is used because pathName_ is not set by loading.
  if (LeadingInt(GetProperty(kPropDocType)) == 0) {
    const int type = Qry_DocType(archive.FilePath());
    if (type != 0) SetDocType(type);
  }
}

void CStradelDoc::StoreArchive(fw::Archive& archive) {
  // The product and text of the header read, else the library's own; the mask the library
  // reads back.
  const CAppGlobals& g = CAppGlobals::Get();
  const std::wstring product = header_ ? header_->ProductName() : g.appName;
  const std::wstring version = header_ ? header_->ProductVersion() : g.appVersion;
  // Bits the library does not have are dropped: a header mask of binary 0111 with a library mask
  // of 0101 is written as 0101. Without a header the mask is 0.
  const std::uint32_t mask = header_ ? (header_->CapabilityMask() & g.capabilityMask) : 0;
  CDravelinDocHdr header(CDravelinDocHdr::kVersionWritten, product.empty() ? g.appName : product,
                         version, mask);
  if (header_) header.SetText(header_->Text());
  header.Write(archive);
  // GetWorkbook supplies an empty workbook if needed, so a workbook object is always in the
  // archive where ReadArchive expects one.
  archive.WriteObject(GetWorkbook());
  attachments_.Serialize(archive);
  SerializeProperties(archive);
}

bool CStradelDoc::LoadFromFile(ContentFile& file, std::wstring& message) {
  const std::wstring path = file.GetFilePath();
  bool loaded = false;
  try {
    file.SeekToBegin();
    CDravelinDocHdr probe;
    // The check fills a local probe, not header_, so a file refused here leaves the present
    // contents of the document as they were.
    const int code = CDravelinDocHdr::CheckFileReadable(probe, file, path, LibraryLimits());
    if (code != CDravelinDocHdr::kReadable) {
      message = ReadabilityMessage(code, path, probe);
      return false;
    }
    // The check has already read from the file, and ReadArchive reads the header again from the
    // first byte. From here the old contents are dropped, so a failure can leave the document
    // partly filled.
    file.SeekToBegin();
    loaded = LoadArchiveGuarded(file);
  } catch (const fw::Exception& e) {
    // The file itself failed while its header was read.
    WriteSerializeFailure(e.ErrorMessage());
  }
  if (!loaded) {
    const std::wstring name = path.empty() ? std::wstring(L"the diagram or file") : path;
    // The name is put in last, so a path that itself contains "%1" is not altered by the first
    // replacement.
    message = fw::ReplaceAll(
        fw::ReplaceAll(LoadString(kStrCorrupted), L"%1", CAppGlobals::Get().appName), L"%2", name);
  }
  return loaded;
}

bool CStradelDoc::LoadArchiveGuarded(ContentFile& file) {
  ContentFileStream stream(file);
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  archive.SetDocument(this);
  // Set before Serialize because ReadArchive hands this path to Qry_DocType for the icon file
  // search.
  archive.SetFilePath(file.GetFilePath());
  try {
    Serialize(archive);
    archive.Close();
    return true;
  } catch (const fw::Exception& e) {
    WriteSerializeFailure(e.ErrorMessage());
    return false;
  }
}

bool CStradelDoc::LoadWorkbookFromContents(fw::Storage& storage, const std::wstring& displayName,
                                           std::wstring& message) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(L"Contents", kReadExclusive, stream) != fw::kStgOk) {
    message = L"Unable to open the workbook contents stream (" + GetStorageName(storage) + L")";
    return false;
  }
  bool read = false;
  try {
    fw::Archive archive(*stream, fw::Archive::Mode::kLoad);
    archive.SetDocument(this);
    read = ReadContents(archive, displayName, message);
    // Also reached when ReadContents refuses the header; its message then stays as it was set
    // there. An exception from reading or closing replaces the message with the general one.
    archive.Close();
  } catch (const fw::Exception&) {
    message =
        L"Failed to read from the workbook contents stream (" + GetStorageName(storage) + L")";
    return false;
  }
  return read;
}

bool CStradelDoc::ReadContents(fw::Archive& archive, const std::wstring& displayName,
                               std::wstring& message) {
  DeleteContents();
  header_ = std::make_unique<CDravelinDocHdr>();
  const int version = header_->Read(archive);
  // Version 0 (no header of the family) gives 4, a mask outside the library's 6, a later
  // version 3; version 1 is read without further checks.
  const int code = CDravelinDocHdr::Qry_Readability(*header_, LibraryLimits());
  if (code != CDravelinDocHdr::kReadable) {
    message = ReadabilityMessage(code, displayName, *header_);
    return false;
  }
  workbook_ = archive.ReadObjectAs<kWrkBk>();
  // Version 156 carries custom lists and no attachments, version 114 attachments and no lists,
  // version 130 neither. The lists are read into a new collection and moved in afterwards, so an
  // exception while reading them leaves customLists_ unchanged.
  if (version >= 155 && version <= 157) {
    auto lists = std::make_shared<kCustomListColl>();
    lists->Serialize(archive);
    customLists_ = std::move(lists);
  }
  if (version < 115) attachments_.Serialize(archive);
  SerializeProperties(archive);
  return true;
}

void CStradelDoc::SerializeProperties(fw::Archive& archive) {
  if (archive.IsStoring()) {
    // Each part is preceded by a byte telling whether it follows. A stored value of 5 with no
    // properties is written as 1, 5, 0; with neither, as 0, 0. The loading branch below must keep
    // the same order and widths.
    archive << static_cast<std::uint8_t>(storedValue_ != 0 ? 1 : 0);
    if (storedValue_ != 0) archive << storedValue_;
    archive << static_cast<std::uint8_t>(properties_.IsEmpty() ? 0 : 1);
    if (!properties_.IsEmpty()) properties_.Serialize(archive);
    return;
  }
  // Both are cleared before the early returns, so an archive too old for the section does not keep
  // values from a previous document.
  storedValue_ = 0;
  properties_.Clear();
  if (!header_) return;
  if (header_->Version() < PropertySectionThreshold(header_->ProductName())) return;
  if (archive.Read<std::uint8_t>() != 0) storedValue_ = archive.Read<std::int32_t>();
  if (archive.Read<std::uint8_t>() != 0) properties_.Serialize(archive);
}

bool CStradelDoc::WriteToFile(const std::wstring& path, std::wstring& message) {
  std::wstring trimmed = path;
  while (!trimmed.empty() && trimmed.back() == L' ') trimmed.pop_back();
  // Written whole in memory first and put in place at once: a failure leaves the old file.
  fw::MemoryArchiveStream bytes;
  try {
    fw::Archive archive(bytes, fw::Archive::Mode::kStore);
    archive.SetDocument(this);
    archive.SetFilePath(trimmed);
    Serialize(archive);
    // Closed inside the try block, before bytes is read below, so that a failure while closing is
    // reported and the target file is not touched.
    archive.Close();
  } catch (const fw::Exception&) {
    message = L"failed to write to archive for file " + trimmed;
    return false;
  }
  const std::vector<std::uint8_t>& data = bytes.Data();
  // An empty path, or one made of blanks alone, is refused here, after the archive has been built
  // in memory.
  if (trimmed.empty() ||
      fw::ReplaceFileContents(
          fw::ToPosixPath(trimmed),
          std::string_view(reinterpret_cast<const char*>(data.data()), data.size())) != 0) {
    message = L"unable to open file " + trimmed;
    return false;
  }
  return true;
}

std::wstring CStradelDoc::ToJson() {
  static std::atomic<bool> recorded{false};
  // WAITS(JSON description): the case described as JSON.
  if (!recorded.exchange(true)) {
    fw::Diagnostics::Write(fw::Diagnostics::kWarning, "CStradelDoc::ToJson", __FILE__, __LINE__,
                           L"the JSON description not available");
  }
  return {};
}

std::wstring GetStorageName(fw::Storage& storage) {
  fw::StorageStat stat;
  if (storage.Stat(stat) != fw::kStgOk) return {};
  return stat.name;
}

}  // namespace plotvane
