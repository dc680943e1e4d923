// The document's own archive: the "Contents" stream of a case file, and the single-file archive
// of older documents of the product family. Layout: header, the workbook as a class-tagged
// object, what older versions kept there (custom lists 155 to 157, attachments below 115, or in
// single-file archives from 108 and in 11 to 13), then the property block:
//   value flag (8 bits), the archive value (32 bits) when the flag is 1, properties flag (8 bits),
//   the property map when that flag is 1.
// Which headers carry a property block depends on the product that saved them.
#include <atomic>
#include <cstring>

#include "document/contents/DocContents.h"
#include "document/ProductInfo.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/FileReplace.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "fw/core/Serializable.h"
#include "fw/core/StringTable.h"
#include "fw/core/Storage.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"

namespace {

constexpr std::uint32_t kMaskKvds = 3;
constexpr std::uint32_t kMaskVqes = 7;

// The first version whose archives end with a property block, by saving product.
int PropertyBlockThreshold(const std::wstring& productName) {
  if (productName == L"Stradel Rira") return 8;
  if (productName == L"Visquel") return 106;
  return 110;
}

}  // namespace

int document::DocContents::SerializeContents(fw::Archive& archive) {
  if (archive.IsStoring()) {
    const CDravelinDocHdr header =
        product::Header(product::CapabilityMask(), doc_.Qry_TemplateMetadata());
    header.Write(archive);
    state_.m_pHeader = std::make_unique<CDravelinDocHdr>(header);
    if (CDravelinDocHost* host = CDravelinDocHost::Get()) host->Busy();
    archive.WriteObject(doc_.GetWorkbook());
    const std::wstring version = product::Version();
    if (doc_.GetProperty(docprop::kDocVerCreated).empty())
      doc_.SetProperty(docprop::kDocVerCreated, version);
    doc_.SetProperty(docprop::kDocVerLastSave, version);
    // The lasso views come from the case's formset master (0 without one).
    std::shared_ptr<CDravelinDoc> master;
    if (kGlobals* globals = kGlobals::Current())
      master = CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(doc_, false));
    doc_.SetPropertyInt(docprop::kFsLassoViews,
                        master ? master->GetPropertyInt(docprop::kFsLassoViews) : 0);
    SerializePropertyBlock(archive);
    return CDravelinDocHdr::kVersionWritten;
  }

  // The workbook's shapes may be pictures.
  RegisterShapeClasses();
  doc_.DeleteContents();
  doc_.NewHeader();
  const int version = state_.m_pHeader->Read(archive);
  if (version == 0) return 0;
  state_.m_pWorkbook = archive.ReadObjectAs<kWrkBk>();
  if (version >= 155 && version <= 157) {
    // The collection in its own layout, not class-tagged.
    auto lists = std::make_shared<kCustomListColl>();
    lists->Serialize(archive);
    // The open road attaches each list once the pending file exists (DocOpen).
    state_.m_pCustomLists = std::move(lists);
  }
  if (version < 115) state_.m_attachments.Serialize(archive);
  SerializePropertyBlock(archive);
  return version;
}

void document::DocContents::SerializePropertyBlock(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<std::uint8_t>(state_.m_dwArchiveValue != 0 ? 1 : 0);
    if (state_.m_dwArchiveValue != 0) archive << state_.m_dwArchiveValue;
    archive << static_cast<std::uint8_t>(state_.m_properties.IsEmpty() ? 0 : 1);
    if (!state_.m_properties.IsEmpty()) state_.m_properties.Serialize(archive);
    return;
  }
  state_.m_dwArchiveValue = 0;
  state_.m_properties.Clear();
  if (!state_.m_pHeader) return;
  if (state_.m_pHeader->Version() < PropertyBlockThreshold(state_.m_pHeader->ProductName())) return;
  if (archive.Read<std::uint8_t>() != 0) state_.m_dwArchiveValue = archive.Read<std::uint32_t>();
  if (archive.Read<std::uint8_t>() != 0) state_.m_properties.Serialize(archive);
}

void document::DocContents::Serialize(fw::Archive& archive, const std::wstring& archivePath) {
  if (archive.IsLoading()) {
    LoadArchive(archive, archivePath);
    return;
  }
  if (fw::EqualsNoCase(FileUtil::GetExtension(archivePath, true), L"xml")) {
    StoreXml(archive);
    return;
  }
  StoreArchive(archive, archivePath);
}

void document::DocContents::StoreXml(fw::Archive& archive) {
  std::wstring text;
  const kResult result = doc_.StoreToXml(text, std::wstring());
  if (result.Code() == 0 || text.empty()) {
    // Nothing of a failed export reaches the file: the archive fails and the old file stays.
    state_.m_strLastError = result.GetMessageText();
    throw fw::ArchiveException(fw::ArchiveException::kGeneric, state_.m_strLastError);
  }
  // UTF-16 XML needs its byte-order mark to be read as such.
  static constexpr std::uint8_t kByteOrderMark[] = {0xFF, 0xFE};
  archive.WriteBytes(kByteOrderMark, sizeof kByteOrderMark);
  const std::string bytes = fw::WideToUtf16LeBytes(text);
  archive.WriteBytes(bytes.data(), bytes.size());
}

void document::DocContents::LoadArchive(fw::Archive& archive, const std::wstring& archivePath) {
  if (archive.FilePath().empty()) archive.SetFilePath(archivePath);
  RegisterShapeClasses();
  doc_.DeleteContents();
  doc_.NewHeader();
  const int version = state_.m_pHeader->Read(archive);
  if (version == 0)
    throw fw::ArchiveException(fw::ArchiveException::kGeneric, L"invalid document header");
  state_.m_pWorkbook = archive.ReadObjectAs<kWrkBk>();
  if (version >= 108 || (version >= 11 && version <= 13)) {
    state_.m_attachments.Serialize(archive);
  } else if (version == 107) {
    (void)archive.ReadObjectAs<kWrkBk>();
  } else {
    state_.m_attachments.RemoveAll();
  }
  SerializePropertyBlock(archive);

  if (doc_.GetPropertyInt(docprop::kDocType) == 0) {
    const int type = doc_.Qry_DocType(archivePath);
    if (type != 0) doc_.SetPropertyInt(docprop::kDocType, type);
  }
  kWrkBk* workbook = doc_.GetWorkbook();
  if (!workbook) return;
  if (IsFormsetFilePath(archivePath)) {
    const std::wstring name = FileUtil::GetFileName(archivePath);
    if (!name.empty()) doc_.SetProperty(docprop::kFsMasterFile, name);
    workbook->DetachSceneByName(L"Formset Master");
  }
  if (version < 126) {
    kBroadcastResources resources(nullptr, nullptr);
    workbook->Ntfy_broadcast(L"DOCUPGRADE_VER_126", std::to_wstring(doc_.GetDocType()), resources);
  }
}

void document::DocContents::StoreArchive(fw::Archive& archive, const std::wstring& archivePath) {
  const std::wstring extension = FileUtil::GetExtension(archivePath, true);
  std::uint32_t mask = product::CapabilityMask();
  if (fw::EqualsNoCase(extension, L"kvds")) mask = kMaskKvds;
  if (fw::EqualsNoCase(extension, L"vqes")) mask = kMaskVqes;
  const CDravelinDocHdr header = product::Header(mask, doc_.Qry_TemplateMetadata());
  header.Write(archive);
  state_.m_pHeader = std::make_unique<CDravelinDocHdr>(header);

  const bool formset = doc_.GetDocType() == CDravelinDoc::kTypeFormset;
  kWrkBk* workbook = doc_.GetWorkbook();
  if (formset) {
    doc_.AssignGuids();
    doc_.EnsureFsGuid();
    doc_.EnsureSceneGuids();
    doc_.SetPropertyInt(docprop::kFsLassoViews, 0);
    kBroadcastResources resources(nullptr, nullptr);
    resources.document = &doc_;
    workbook->Ntfy_broadcast(L"FORMSET_PRESAV", L"", resources);
  }
  archive.WriteObject(workbook);
  state_.m_attachments.Serialize(archive);
  if (formset) {
    kBroadcastResources resources(nullptr, nullptr);
    workbook->Ntfy_broadcast(L"FORMSET_POSTSAV", L"", resources);
  }
  const std::wstring version = product::Version();
  if (doc_.GetProperty(docprop::kDocVerCreated).empty())
    doc_.SetProperty(docprop::kDocVerCreated, version);
  doc_.SetProperty(docprop::kDocVerLastSave, version);
  SerializePropertyBlock(archive);
}

bool SerializeGuarded(fw::Serializable& object, fw::Archive& archive) {
  try {
    object.Serialize(archive);
    return true;
  } catch (const fw::Exception&) {
    return false;
  }
}

bool document::DocContents::StoreToArchiveFile(const std::wstring& path) {
  std::wstring error;
  return WriteArchiveFile(path, error);
}

bool document::DocContents::StoreToLegacyFile(const std::wstring& path, std::wstring& error) {
  KLOG(Log::kInf, "CDravelinDoc::StoreToLegacyFile", L"Document filepath: " << fw::ShownPath(path));
  std::wstring trimmed = path;
  while (!trimmed.empty() && trimmed.back() == L' ') trimmed.pop_back();
  return WriteArchiveFile(trimmed, error);
}

bool document::DocContents::WriteArchiveFile(const std::wstring& path, std::wstring& error) {
  // Written whole in memory first, then put in place at once, so that a failure leaves the old
  // file as it was.
  fw::MemoryArchiveStream bytes;
  try {
    fw::Archive archive(bytes, fw::Archive::Mode::kStore);
    archive.SetDocument(&doc_);
    archive.SetFilePath(path);
    Serialize(archive, path);
    archive.Close();
  } catch (const fw::Exception& e) {
    error = fw::StringTable::LoadFormat(ids::strings::kDocumentNotStored,
                                        {fw::ShownPath(path), e.ErrorMessage()});
    KLOG(Log::kErr, "CDravelinDoc::StoreToLegacyFile", error);
    return false;
  }
  const std::vector<std::uint8_t>& data = bytes.Data();
  const int err = fw::ReplaceFileContents(
      fw::ToPosixPath(path),
      std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  if (err != 0) {
    error = fw::StringTable::LoadFormat(ids::strings::kLegacyFileNotCreated, {fw::ShownPath(path)});
    KLOG(Log::kErr, "CDravelinDoc::StoreToLegacyFile",
         error << L": " << fw::Utf8ToWide(std::strerror(err)));
    return false;
  }
  return true;
}
