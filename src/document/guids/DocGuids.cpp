// The GUIDs of a formset: missing ones filled for the formset, its forms and form items, and the
// GUID list written beside a saved formset file.
#include <ctime>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "document/guids/DocGuids.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "fw/core/PosixPath.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/ProgressSink.h"

namespace {

// A form drawing's GUID (shown as "Form GUID").
constexpr std::uint16_t kPropFormGuid = 114;
// Flag word 2 of a form drawing: case data ignore the form.
constexpr std::uint32_t kFlagFormIgnored = 0x80;
// A form item's label and GUID, and its flag of flag word 1: case data ignore the item.
constexpr std::uint16_t kPropLabel = 18;
constexpr std::uint16_t kPropItemGuid = 1121;
constexpr std::uint32_t kFlagItemIgnored = 0x40000000;
// Delay before the progress dialog may show.
constexpr unsigned kProgressDelayMs = 5;

constexpr std::wstring_view kFormsetTablesForm = L"Formset Tables";
constexpr std::wstring_view kListSuffix = L"_GUID_Report.txt";

// The saved formset file read into a document of its own; none when it does not load. A file
// the document holds (exclusively) is read through the document's root storage.
std::unique_ptr<CDravelinDoc> LoadSavedCopy(const std::wstring& path, fw::Storage* held) {
  constexpr const char* kScope = "CDravelinDoc::WriteFormsetGUIDText";
  std::unique_ptr<fw::Storage> opened;
  fw::Storage* root = held;
  if (root == nullptr || CDravelinDoc::StorageName(*root) != path) {
    const fw::HResult hr = fw::Storage::Open(path, fw::kStgmRead | fw::kStgmShareDenyWrite, opened);
    if (hr != fw::kStgOk) {
      KLOG(Log::kErr, kScope,
           L"Error loading " << fw::ShownPath(path) << L": storage status " << hr);
      return nullptr;
    }
    root = opened.get();
  }
  auto copy = std::make_unique<CDravelinDoc>();
  copy->SetEmbedded(true);
  std::wstring error;
  if (!CDravelinDoc::LoadWorkbookFromContents(*copy, *root, error)) {
    KLOG(Log::kErr, kScope, L"Error loading " << fw::ShownPath(path) << L": " << error);
    return nullptr;
  }
  return copy;
}

// The list beside the file: its path up to the last "." of its name, then the suffix.
std::wstring ListPath(const std::wstring& documentPath) {
  const std::size_t nameStart = documentPath.find_last_of(L'/');
  const std::size_t dot = documentPath.find_last_of(L'.');
  const bool dotInName =
      dot != std::wstring::npos && (nameStart == std::wstring::npos || dot > nameStart);
  return (dotInName ? documentPath.substr(0, dot) : documentPath) + std::wstring(kListSuffix);
}

// "This report was created on <date> at <time>" and an empty line; nothing when the text does
// not fit in 128 characters.
std::wstring DateLine() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t buffer[128];
  const std::size_t length =
      std::wcsftime(buffer, std::size(buffer), L"This report was created on %x at %X\n\n", &local);
  return std::wstring(buffer, length);
}

const wchar_t* YesNo(bool set) { return set ? L"YES" : L"NO"; }

// UTF-8 with every line feed written as carriage return and line feed.
std::string ToListBytes(const std::wstring& text) {
  std::wstring crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (const wchar_t ch : text) {
    if (ch == L'\n') crlf += L'\r';
    crlf += ch;
  }
  return fw::WideToUtf8(crlf);
}

// One line per form item of every layer of the form, layers and items in order: its type
// name, Name, Label, GUID and whether case data ignore it.
void AppendItemLines(kDrawing& form, std::wstring& text) {
  for (const auto& member : form.Layers().Members()) {
    const kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    for (const auto& item : layer->Manager().Members()) {
      if (!item->IsKindOf("formItem")) continue;
      text += item->Qry_Name() + L"\t" + item->Qry_Property(kShape::kPropName) + L"\t" +
              item->Qry_Property(kPropLabel) + L"\t" + item->Qry_Property(kPropItemGuid) + L"\t" +
              YesNo((item->GetFlags() & kFlagItemIgnored) != 0) + L"\n";
    }
  }
}

}  // namespace

void document::DocGuids::AssignGuids() {
  if (doc_.GetDocType() == CDravelinDoc::kTypeCase) return;
  kWrkBk* workbook = doc_.GetWorkbook();
  if (workbook == nullptr) return;
  // Form items without a GUID take a new one on the way down.
  kBroadcastResources resources(nullptr, nullptr);
  workbook->Ntfy_broadcast(L"ASSIGN_GUIDS", L"", resources);
}

void document::DocGuids::EnsureFsGuid() {
  if (doc_.GetDocType() == CDravelinDoc::kTypeCase) return;
  if (state_.m_properties.Find(docprop::kFsGuid) != nullptr) return;
  doc_.SetProperty(docprop::kFsGuid, CreateGuidString());
}

void document::DocGuids::EnsureSceneGuids() {
  kWrkBk* workbook = doc_.GetWorkbook();
  if (workbook == nullptr) return;
  if (doc_.GetDocType() == CDravelinDoc::kTypeCase) return;
  for (const std::int32_t id : workbook->Qry_FormSceneIds()) {
    kDrawing* form = workbook->FindSceneById(id);
    if (form == nullptr) continue;
    if (form->Qry_Property(kPropFormGuid).empty()) {
      form->SetProperty(kPropFormGuid, CreateGuidString());
    }
  }
}

void document::DocGuids::WriteFormsetGUIDText() {
  if (doc_.GetDocType() != CDravelinDoc::kTypeFormset) return;
  const std::unique_ptr<CDravelinDoc> saved =
      LoadSavedCopy(state_.m_strPathName, doc_.RootStorage());
  if (!saved) return;
  kWrkBk* workbook = saved->Workbook();
  if (workbook == nullptr) return;

  std::vector<std::int32_t> formIds = workbook->Qry_FormSceneIds();
  for (std::size_t i = formIds.size(); i-- > 0;) {
    kDrawing* form = workbook->FindSceneById(formIds[i]);
    if (form == nullptr) continue;
    form->Form_RecalcRows();
    if (fw::EqualsNoCase(form->GetName(), kFormsetTablesForm)) {
      formIds.erase(formIds.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  fw::ReplacingFile file;
  if (file.Open(fw::ToPosixPath(ListPath(state_.m_strPathName))) != 0) return;

  std::wstring text = DateLine();
  text += L"Type\tName\tLabel\tGUID\tIgnore\n";
  const std::unique_ptr<ProgressSink::PercentDialog> progress =
      ProgressSink::StartPercentDialog(ids::strings::kProcessing, kProgressDelayMs);
  const int formCount = static_cast<int>(formIds.size());
  for (int n = 0; n < formCount; ++n) {
    if (progress) progress->Report(n, formCount);
    kDrawing* form = workbook->FindSceneById(formIds[static_cast<std::size_t>(n)]);
    if (form == nullptr) continue;
    text += L"Form\t" + form->GetName() + L"\t \t" + form->Qry_Property(kPropFormGuid) + L"\t" +
            YesNo((form->GetDrawingFlags() & kFlagFormIgnored) != 0) + L"\n";
    AppendItemLines(*form, text);
  }
  if (progress) progress->DestroyWindow();

  if (file.Write(ToListBytes(text)) != 0) return;
  if (const int err = file.Commit(); err != 0) {
    KLOG(Log::kWrn, "CDravelinDoc::WriteFormsetGUIDText",
         L"GUID list not written: " << fw::ShownPath(ListPath(state_.m_strPathName)) << L" (" << err
                                    << L")");
  }
}

bool document::DocGuids::GuidsReplace(CDravelinDoc::GuidMap& map, std::wstring& error) {
  error.clear();
  kBroadcastResources resources(nullptr, nullptr);
  resources.map1 = &map;
  const std::wstring oldId = doc_.GetProperty(docprop::kDocDravelinId);
  doc_.SetProperty(docprop::kDocDravelinId, CreateGuidString());
  kWrkBk* workbook = doc_.GetWorkbook();
  workbook->Ntfy_broadcast(L"GUIDS_PRE_REPLACE", L"", resources);
  workbook->Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", resources);

  if (state_.m_pRootStg == nullptr) {
    error = fw::StringTable::LoadFormat(ids::strings::kStorageFileSaveFailed,
                                        {fw::ShownPath(state_.m_strPathName)});
  } else if (CDravelinDoc::StoreWorkbookToContents(doc_, *state_.m_pRootStg, error)) {
    if (CDravelinDoc::CommitDocRootStg(doc_) == fw::kStgOk) return true;
    error = state_.m_strLastError;
    KLOG(Log::kErr, "CDravelinDoc::GuidsReplace",
         L"Error: Failed DravelinDoc storage commit: " << error);
  }

  // Put everything back: the file's uncommitted changes, the case GUID, the model's GUIDs.
  if (state_.m_pRootStg != nullptr) (void)state_.m_pRootStg->Revert();
  doc_.SetProperty(docprop::kDocDravelinId, oldId);
  if (!map.empty()) {
    CDravelinDoc::GuidMap reverse;
    for (const auto& [from, to] : map) reverse[to] = from;
    kBroadcastResources back(nullptr, nullptr);
    back.map1 = &reverse;
    workbook->Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", back);
  }
  return false;
}
