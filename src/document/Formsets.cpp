// The globals' formsets and the answers about a case's formset.
#include "document/Formsets.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "document/DocLoaders.h"
#include "document/DravelinDoc.h"
#include "document/FormsetTables.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFormsets.h"

namespace {

// A POSIX path of a file in the folder.
std::wstring FolderJoin(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || folder.back() == L'/') return folder + name;
  return folder + L"/" + name;
}

constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;

// The result points into the vector and is valid only until the list changes, so callers copy the
// shared pointer or use it at once. Case is ignored, null entries are skipped and the first match
// wins.
const std::shared_ptr<CDravelinDoc>* FindByFileName(
    const std::vector<std::shared_ptr<CDravelinDoc>>& list, const std::wstring& name) {
  for (const auto& doc : list) {
    if (doc && fw::EqualsNoCase(doc->GetProperty(docprop::kFsMasterFile), name)) return &doc;
  }
  return nullptr;
}

std::unique_ptr<kDrawing> CloneScene(const kDrawing& scene) {
  std::unique_ptr<kShape> copy = scene.Clone(nullptr);
  auto* drawing = dynamic_cast<kDrawing*>(copy.get());
  if (drawing == nullptr) return nullptr;
  // Ownership is given up only after the cast has succeeded. With a failed cast the copy still
  // belongs to the first pointer and is freed on return.
  copy.release();
  return std::unique_ptr<kDrawing>(drawing);
}

}  // namespace

void kFormsets::ClearFormsets() {
  installed_.clear();
  embedded_.clear();
}

void kFormsets::LoadFormsets() {
  ClearFormsets();
  LoadInstalled();
}

// Refills the installed list only; the masters read from cases stay. With no folder or no readable
// formset the list remains empty, and as the callers load whenever it is empty, the next one scans
// the folder again.
void kFormsets::LoadInstalled() {
  installed_.clear();
  const std::wstring folder = globals_.formsFolder;
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(fw::ToPosixPath(folder), ec)) return;
  std::vector<std::filesystem::path> files;
  // The error code overloads keep a folder problem from throwing. An error while advancing ends
  // the walk, and the files found up to then are still loaded.
  for (std::filesystem::directory_iterator it(fw::ToPosixPath(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (IsFormsetFilePath(fw::FromPosixPath(it->path().filename())) && it->is_regular_file(ec)) {
      files.push_back(it->path());
    }
  }
  // Name order, so that every run lists them alike.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::wstring error;
    std::unique_ptr<CDravelinDoc> formset = LoadFormsetFromFile(
        fw::FromPosixPath(file), error, kFormsetLocalization | kFormsetCustomLogo);
    // A file that does not load is left out without stopping the others, so the count can be lower
    // than the number of formset files.
    if (formset) installed_.push_back(std::move(formset));
  }
}

int kFormsets::Qry_FormsetCount() {
  if (installed_.empty()) LoadInstalled();
  return static_cast<int>(installed_.size());
}

std::wstring kFormsets::Qry_FsMasterFile(kCaseDocument& handle) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  return doc.GetProperty(docprop::kFsMasterFile);
}

// Looks for the master in a fixed order: the document itself if it is a formset, the installed
// formsets, the masters already read from cases, and last the copy stored in this case. With
// reload both lists are skipped and the stored copy is read. The result is null when the case
// names no formset or keeps no readable copy.
std::shared_ptr<kCaseDocument> kFormsets::Qry_FormsetMaster(kCaseDocument& handle, bool reload) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  // A formset is its own master; the holder does not own it.
  if (doc.GetDocType() == CDravelinDoc::kTypeFormset)
    return std::shared_ptr<CDravelinDoc>(std::shared_ptr<void>(), &doc);
  const std::wstring name = Qry_FsMasterFile(doc);
  if (name.empty()) return nullptr;
  if (installed_.empty()) LoadInstalled();
  // Both lists are searched by file name alone, so cases that name the same formset share one
  // master document. Callers that want to change a form therefore need a copy, as Qry_FormsetForm
  // gives.
  if (!reload) {
    if (const auto* found = FindByFileName(installed_, name)) return *found;
    if (const auto* found = FindByFileName(embedded_, name)) return *found;
  }
  fw::Storage* root = doc.RootStorage();
  if (root == nullptr) return nullptr;
  std::wstring error;
  std::unique_ptr<fw::Storage> storage =
      CDravelinDoc::OpenStorage(root, kFormsetMasterStorage, error, kReadExclusive);
  if (!storage) return nullptr;
  // Declared after the storage, the stream is destroyed before it on every way out, so the child
  // never outlives its parent.
  std::unique_ptr<fw::Stream> stream;
  if (storage->OpenStream(kContentsStream, kReadExclusive, stream) != fw::kStgOk) return nullptr;
  auto master = std::make_shared<CDravelinDoc>();
  master->SetEmbedded(true);
  StorageStreamFile contents(*stream);
  if (!master->LoadFromFile(contents, error)) {
    KLOG(Log::kErr, "kGlobals::Qry_FormsetMaster",
         L"The formset master kept in " << fw::ShownPath(doc.GetPathName()) << L" does not read: "
                                        << error);
    return nullptr;
  }
  // The master takes the name the case uses, since FindByFileName searches by this property. It
  // joins the list only after a complete load, so a failed one leaves no half-read document
  // behind.
  master->SetProperty(docprop::kFsMasterFile, name);
  embedded_.push_back(master);
  return master;
}

std::shared_ptr<CDravelinDoc> kFormsets::Qry_FormsetMaster(CDravelinDoc& doc, bool reload) {
  // The cast selects the overload for the base type; without it this function would call itself
  // without end.
  return CDravelinDoc::From(Qry_FormsetMaster(static_cast<kCaseDocument&>(doc), reload));
}

bool kFormsets::IsInstalledFormset(const kCaseDocument& handle) {
  const CDravelinDoc& master = CDravelinDoc::From(handle);
  // Compares addresses, not names: a master read from a case is not an installed formset even if
  // its file name is the same. The folder is not scanned here, so the answer is false for
  // everything before the first load.
  return std::any_of(installed_.begin(), installed_.end(),
                     [&](const auto& doc) { return doc.get() == &master; });
}

std::wstring kFormsets::Qry_FormsetString(kCaseDocument& handle, std::uint16_t id) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  const std::shared_ptr<CDravelinDoc> master = Qry_FormsetMaster(doc, false);
  return master ? master->GetProperty(id) : std::wstring();
}

std::wstring kFormsets::Qry_FormsetSetting(kCaseDocument& handle, const std::wstring& name) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  const std::wstring text = Qry_FormsetString(doc, docprop::kFsCustSettings);
  if (text.empty()) return {};
  pugi::xml_document xml;
  const std::string utf8 = fw::WideToUtf8(text);
  if (!xml.load_buffer(utf8.data(), utf8.size())) return {};
  // A "setting" directly under the root whose "name" is the name, compared exactly.
  const std::string wanted = fw::WideToUtf8(name);
  // With <setting name="Units">metric</setting> under the root, "Units" gives "metric" and "units"
  // gives nothing. The first of several equal names wins. An empty result can mean no master,
  // unreadable XML, no such setting or an empty one.
  for (const pugi::xml_node setting : xml.document_element().children("setting")) {
    if (wanted == setting.attribute("name").value()) return fw::Utf8ToWide(setting.child_value());
  }
  return {};
}

std::shared_ptr<kDrawing> kFormsets::Qry_FormsetForm(kCaseDocument& handle,
                                                     const std::wstring& name) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  const std::shared_ptr<CDravelinDoc> master = Qry_FormsetMaster(doc, false);
  kWrkBk* workbook = master ? master->Workbook() : nullptr;
  const kDrawing* source = workbook ? workbook->FindSceneByName(name) : nullptr;
  if (source == nullptr) return nullptr;
  // The master is shared, so the caller gets a clone that it can change freely.
  std::shared_ptr<kDrawing> copy = CloneScene(*source);
  if (!copy) return nullptr;
  if (copy->Qry_IsForm() &&
      copy->Qry_Flag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager) != 0) {
    copy->SetProperty(kDrawing::kPropFormGroupName,
                      source->Qry_Property(kDrawing::kPropFormGroupName));
  }
  // Keeps the form's name in the master with the copy, so that the link to its source does not
  // depend on the copy's own name.
  copy->SetProperty(kWrkBk::kPropNameInFormset, source->GetName());
  return copy;
}

// Collects clones of the group's scenes, in the order of the master's scene ids, in a new
// workbook. Group names are compared without case, so an empty group selects the scenes that have
// no group name. No match gives null and not an empty workbook.
std::shared_ptr<kWrkBk> kFormsets::Qry_FormGroupWorkbook(kCaseDocument& handle,
                                                         const std::wstring& group) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  auto result = std::make_shared<kWrkBk>();
  const std::shared_ptr<CDravelinDoc> master = Qry_FormsetMaster(doc, false);
  kWrkBk* workbook = master ? master->Workbook() : nullptr;
  if (workbook != nullptr) {
    for (const std::int32_t id : workbook->Qry_SceneIds()) {
      const kDrawing* scene = workbook->FindSceneById(id);
      if (scene == nullptr ||
          !fw::EqualsNoCase(scene->Qry_Property(kDrawing::kPropFormGroupName), group)) {
        continue;
      }
      if (std::unique_ptr<kDrawing> copy = CloneScene(*scene)) result->AppendScene(std::move(copy));
    }
  }
  if (result->Scenes().GetCount() == 0) return nullptr;
  return result;
}

// The name and path are filled only on success. The message is set only when the formset is
// installed but its transform is missing; a formset that is not installed gives false and a log
// entry.
bool kFormsets::Qry_FormsetForDiagramWorkbookImport(std::wstring& name, std::wstring& path,
                                                    std::wstring& message) {
  constexpr const char* kScope = "kGlobals::Qry_FormsetForDiagramWorkbookImport";
  name.clear();
  path.clear();
  CKVSettings* settings = CKVSettings::Instance();
  const std::wstring wanted = settings ? settings->Get(setting::kWorkbookFormset)
                                       : std::wstring(setting::kWorkbookFormset.defaultValue);
  if (installed_.empty()) LoadInstalled();
  if (const auto* formset = FindByFileName(installed_, wanted)) {
    // The stem comes from the formset found and not from the setting, because the match ignores
    // case while a file name may not. "Crash.tvfs" leads to "WorkbookToCrash.xsl" in the formset
    // folder.
    std::wstring stem = (*formset)->GetProperty(docprop::kFsMasterFile);
    if (const std::size_t dot = stem.find_last_of(L'.'); dot != std::wstring::npos) stem.erase(dot);
    const std::wstring transform = FolderJoin(globals_.formsFolder, L"WorkbookTo" + stem + L".xsl");
    if (FileUtil::FileExists(transform)) {
      name = wanted;
      path = transform;
      return true;
    }
    kResult result = KRESULT(0, kScope);
    result.AddMessage(ids::strings::kTransformFileMissing, true)
        .ReplaceArg(transform, 1)
        .ReplaceArg(wanted, 2);
    message = result.GetMessageText();
    result.Log(Log::kErr);
  }
  KLOG(Log::kErr, kScope, "Failed to locate formset for workbook conversion");
  return false;
}

std::wstring FormsetListName(const CDravelinDoc& formset) {
  std::wstring name = formset.GetProperty(docprop::kFsDescription);
  if (!fw::Trim(name).empty()) return name;
  name = formset.GetProperty(docprop::kFsMasterFile);
  // "Crash.tvfs" is listed as "Crash". The test for a dot at index 0 keeps a name like ".tvfs"
  // whole, since cutting it would leave an empty entry.
  if (const std::size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos && dot > 0)
    name.erase(dot);
  return name;
}

// Both services work on the globals they are given, so that object has to outlive them. The tables
// service asks for the formsets only when a lookup runs, so the order of the two calls does not
// matter.
void InstallFormsetServices(kGlobals& globals) {
  globals.SetFormsetServices(std::make_shared<kFormsets>(globals));
  globals.SetEditTableServices(std::make_shared<kFormsetTables>(globals));
}
