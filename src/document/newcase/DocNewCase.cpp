// A new case: an empty case with one default diagram for the case wizard, or a case assembled
// from the scenes of formset and workbook files named by a new-case request, with the formset's
// printer set-up.
#include <memory>
#include <string>
#include <vector>

#include "document/DocLoaders.h"
#include "document/newcase/DocNewCase.h"
#include "document/Formsets.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/PrtSettings.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/ResourcePath.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SettingKeysFormsets.h"
#include "settings/SettingKeysPrint.h"
#include "shapes/streets/StrtLayer.h"

namespace {

// "DocPrintSettings": the case's printer set-up as one "|"-separated text.
constexpr std::uint16_t kPropPrintSettings = 27;
// Scene types a legacy diagram may replace.
constexpr int kSceneTypeFirstDiagram = 2;
constexpr int kSceneTypeLastDiagram = 4;
constexpr const wchar_t* kBasicDiagramFormset = L"Basic Diagram.tvfs";
constexpr const wchar_t* kDiagramPageGroup = L"Diagram Page";
constexpr const wchar_t* kDiagramPageOrder = L"9999";

std::wstring FormsFolderFile(const std::wstring& name) {
  const kGlobals* globals = kGlobals::Current();
  const std::wstring folder = globals ? globals->formsFolder : std::wstring();
  return folder + L"/" + name;
}

// The form groups of the formset's workbook, each with the formset's full path.
struct WorkbookFormset {
  std::wstring path;
  kFormGroup group;
};

std::vector<WorkbookFormset> Qry_WorkbookFormsets(CDravelinDoc& formset) {
  std::vector<WorkbookFormset> list;
  const kWrkBk* workbook = formset.Workbook();
  if (workbook == nullptr) return list;
  const std::wstring path = FormsFolderFile(formset.GetProperty(docprop::kFsMasterFile));
  for (kFormGroup& group : workbook->Qry_FormGroups()) list.push_back({path, std::move(group)});
  return list;
}

void AddNewCaseHistoryEntry(EditHistory& history) {
  CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", GlobalUtil::GetUserNameStr(),
                                    GlobalUtil::GetComputerNameStr(), history);
}

bool CompoundSaving() { return setting::kSaveCompound.Get() != 0; }

std::wstring FormsetExtensionWithoutDot() {
  const kGlobals* globals = kGlobals::Current();
  std::wstring extension = globals ? globals->formsetExtension : std::wstring(L".tvfs");
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);
  return extension;
}

// The last scene whose type is a diagram's, searched from the end.
kDrawing* LastDiagramScene(kWrkBk& workbook) {
  const auto members = workbook.Scenes().Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    auto* scene = dynamic_cast<kDrawing*>(it->get());
    if (scene == nullptr) continue;
    const int type = scene->Qry_SceneKind();
    if (type >= kSceneTypeFirstDiagram && type <= kSceneTypeLastDiagram) return scene;
  }
  return nullptr;
}

// The first diagram of a diagram workbook takes the place of the case's last diagram scene,
// which keeps its name and its form-group properties.
void ReplaceDiagramScene(kWrkBk& target, kWrkBk& source, std::int16_t rotation) {
  kDrawing* diagram = source.Qry_SceneAt(0);
  kDrawing* scene = LastDiagramScene(target);
  if (diagram == nullptr || scene == nullptr) return;
  diagram->InitAfterCreate(scene->GetName(), rotation);
  const std::wstring groupId = scene->Qry_Property(kDrawing::kPropFormGroupId);
  const std::wstring groupName = scene->Qry_Property(kDrawing::kPropFormGroupName);
  scene->Assign(*diagram);
  scene->SetProperty(kDrawing::kPropFormGroupId, groupId);
  scene->SetProperty(kDrawing::kPropFormGroupName, groupName);
  static_cast<void>(scene->Layers());
  // The street layer's curb returns, with "legacyIsect" "true".
  if (auto* streets = dynamic_cast<kStrtLayer*>(scene->FindLayerByName(L"Streets"))) {
    streets->BuildCurbReturns(scene->Qry_Scale(), {{L"legacyIsect", L"true"}});
  }
}

// Keeps the scenes of the form group (ignoring case); a diagram page sorts last.
void KeepFormGroup(kWrkBk& workbook, const std::wstring& formName) {
  std::vector<std::int32_t> others;
  for (const auto& member : workbook.Scenes().Members()) {
    if (!fw::EqualsNoCase(member->Qry_Property(kDrawing::kPropFormGroupName), formName)) {
      others.push_back(member->Qry_Id());
    }
  }
  for (const std::int32_t id : others) workbook.Scenes().Remove(id);
  if (!fw::EqualsNoCase(formName, kDiagramPageGroup)) return;
  for (const auto& member : workbook.Scenes().Members()) {
    member->SetProperty(kWrkBk::kPropFormOrderPrio, kDiagramPageOrder);
  }
}

}  // namespace

bool document::DocNewCase::OnNewDocument() {
  KLOG(Log::kInf, "CDravelinDoc::OnNewDocument", "Creating a new document");
  // The framework's part: an empty, unnamed and unchanged document.
  doc_.DeleteContents();
  state_.m_strPathName.clear();
  doc_.SetModifiedFlag(false);
  CKVSettings* settings = CKVSettings::Instance();
  const bool hideWizard = settings != nullptr && settings->GetHideCaseWizard();
  if (!doc_.IsEmbedded() && !hideWizard) return NewEmptyCase();
  return InitDravelinDocWithFormset(setting::kDefaultFormsetName.Get());
}

bool document::DocNewCase::NewEmptyCase() {
  state_.m_pWorkbook = std::make_unique<kWrkBk>();
  if (std::unique_ptr<kDrawing> diagram = kDrawing::CreateDefaultDiagram()) {
    state_.m_pWorkbook->AppendScene(std::move(diagram));
  }
  state_.m_attachments.RemoveAll();
  if (CompoundSaving()) {
    std::wstring error;
    if (!doc_.PreparePendingFile(error)) {
      KLOG(Log::kErr, "CDravelinDoc::NewEmptyCase", error);
      return false;
    }
    AddNewCaseHistoryEntry(state_.m_editHistory);
    state_.m_bEditHistoryDirty = true;
  }
  return true;
}

bool document::DocNewCase::InitDravelinDocWithFormset(const std::wstring& name) {
  KLOG(Log::kInf, "CDravelinDoc::InitDravelinDocWithFormset", L"Formset name: " << name);
  kGlobals* globals = kGlobals::Current();
  auto* formsets = globals ? dynamic_cast<kFormsets*>(&globals->Formsets()) : nullptr;
  // The formset of the name; when none has it, the last one looked at.
  std::shared_ptr<CDravelinDoc> formset;
  bool matched = false;
  if (formsets != nullptr) {
    if (formsets->Installed().empty()) formsets->LoadInstalled();
    for (const auto& candidate : formsets->Installed()) {
      if (!candidate) continue;
      formset = candidate;
      if (candidate->GetProperty(docprop::kFsMasterFile) == name) {
        matched = true;
        break;
      }
    }
  }
  const std::wstring workbookFormset = setting::kWorkbookFormset.Get();

  CNewCaseRequest request;
  if ((matched && fw::EqualsNoCase(name, kBasicDiagramFormset)) || doc_.IsEmbedded()) {
    request.mode = L"NewEmptyDiagram";
    request.entries.push_back(FormsFolderFile(workbookFormset));
  } else if (formset) {
    request.mode = L"NewCase";
    const std::vector<WorkbookFormset> groups = Qry_WorkbookFormsets(*formset);
    for (const WorkbookFormset& entry : groups) {
      if (entry.group.occursMin > 0 || entry.group.occursDefault > 0) {
        request.entries.push_back(entry.path + L"|" + entry.group.groupName);
      }
    }
    if (request.entries.empty()) {
      for (const WorkbookFormset& entry : groups) {
        if (entry.group.showInManager != 0) {
          request.entries.push_back(entry.path + L"|" + entry.group.groupName);
        }
      }
    }
  }

  doc_.DeleteContents();
  if (!InitFromRequest(request)) return false;
  doc_.SetModifiedFlag(false);
  return true;
}

bool document::DocNewCase::InitFromRequest(const CNewCaseRequest& request) {
  std::wstring formsetFileName;
  std::wstring formsetPrintSettings;
  std::unique_ptr<kWrkBk> workbook =
      BuildWorkbookFromRequest(request, formsetFileName, formsetPrintSettings);
  bool result = false;
  if (workbook) {
    if (!formsetFileName.empty()) ApplyFormsetPrintSettings(formsetFileName, formsetPrintSettings);
    state_.m_pWorkbook = std::move(workbook);
    if (!request.openedByFrame || !formsetFileName.empty())
      doc_.SetProperty(docprop::kFsMasterFile, formsetFileName);
    if (CKVSettings* settings = CKVSettings::Instance()) settings->ApplyFormsetSettings(doc_, true);
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    state_.m_pWorkbook->RefreshFormRows(&doc_);
    state_.m_pWorkbook->RefreshSceneNamesAndLabels(&doc_);
    state_.m_pWorkbook->ResolveDiagramDependencies(&doc_);
    if (!request.openedByFrame) {
      kBroadcastResources resources(nullptr, &doc_);
      resources.document = &doc_;
      state_.m_pWorkbook->Ntfy_broadcast(L"PREPARE_FIRSTUSE", L"", resources);
    }
    result = true;
  }
  state_.m_attachments.RemoveAll();
  if (!doc_.IsEmbedded() && result && CompoundSaving()) {
    std::wstring error;
    if (doc_.PreparePendingFile(error)) {
      AddNewCaseHistoryEntry(state_.m_editHistory);
      state_.m_bEditHistoryDirty = true;
    } else {
      KLOG(Log::kErr, "CDravelinDoc::InitFromRequest", error);
      result = false;
    }
  }
  return result;
}

std::unique_ptr<kWrkBk> document::DocNewCase::BuildWorkbookFromRequest(
    const CNewCaseRequest& request, std::wstring& formsetFileName,
    std::wstring& formsetPrintSettings) {
  auto workbook = std::make_unique<kWrkBk>();
  const std::wstring formsetExtension = FormsetExtensionWithoutDot();
  for (std::size_t i = 0; i < request.entries.size(); ++i) {
    const bool firstEntry = i == 0;
    const std::wstring& entry = request.entries[i];
    const std::wstring sceneNumber = std::to_wstring(workbook->Qry_NextSceneNbr());
    const std::size_t bar = entry.find(L'|');
    const std::wstring path = entry.substr(0, bar);
    std::wstring formName = bar == std::wstring::npos ? std::wstring() : entry.substr(bar + 1);

    kResourcePath parts;
    if (!parts.SetPath(path)) continue;
    if (firstEntry) formsetFileName = parts.name;

    std::unique_ptr<kWrkBk> loaded;
    {
      std::unique_ptr<CDravelinDoc> document = LoadDrawingDocFromFile(path, true);
      if (!document) continue;
      if (firstEntry) formsetPrintSettings = document->GetProperty(kPropPrintSettings);
      // The formset's texts and navigation labels in the user's language.
      if (document->GetDocType() == CDravelinDoc::kTypeFormset)
        document->LoadFormsetLocalization(CDravelinDoc::kLocalizeFile |
                                          CDravelinDoc::kLocalizeCustomStrings);
      loaded = document->TakeWorkbook();
    }
    if (!loaded) continue;

    if (formName.empty()) {
      for (const kDrawing* form : loaded->Qry_FormScenes()) {
        formName = form->Qry_Property(kDrawing::kPropFormGroupName);
        if (!formName.empty()) break;
      }
    }
    if (!formName.empty()) KeepFormGroup(*loaded, formName);
    if (loaded->Scenes().GetCount() == 0) continue;

    if (parts.extension != formsetExtension) {
      ReplaceDiagramScene(*workbook, *loaded, request.rotation);
      continue;
    }
    const std::size_t before = workbook->Scenes().GetCount();
    workbook->AppendScenesFrom(*loaded);
    const auto members = workbook->Scenes().Members();
    for (std::size_t n = before; n < members.size(); ++n) {
      auto* scene = dynamic_cast<kDrawing*>(members[n].get());
      if (scene == nullptr) continue;
      scene->SetProperty(kDrawing::kPropFormGroupName, formName);
      scene->SetProperty(kDrawing::kPropFormGroupId, sceneNumber);
      scene->InitAfterCreate(scene->GetName(), 0);
    }
  }
  if (workbook->Scenes().GetCount() == 0) return nullptr;
  return workbook;
}

void document::DocNewCase::ApplyFormsetPrintSettings(const std::wstring& formsetFileName,
                                                     const std::wstring& formsetPrintSettings) {
  const kGlobals* globals = kGlobals::Current();
  const std::wstring defaults = globals ? globals->standardPrintSetup : std::wstring();
  doc_.SetProperty(kPropPrintSettings, defaults);
  if (formsetFileName.empty()) return;

  kPrtSettingsEx user;
  const bool userParsed =
      user.FromString(setting::kFormsetPrintSetup.Get(fw::ToLower(formsetFileName)));
  kPrtSettingsEx formset;
  const bool formsetParsed = formset.FromString(formsetPrintSettings);

  kPrtSettingsEx chosen;
  bool present = false;
  if (userParsed) {
    chosen = user;
    present = true;
  } else if (!defaults.empty()) {
    present = chosen.FromString(defaults);
  }
  if (formsetParsed) {
    if (present) {
      chosen.orientation = formset.orientation;
      chosen.paperSize = formset.paperSize;
    } else {
      chosen = formset;
      chosen.printerName.clear();
    }
  } else if (present) {
    chosen.orientation = 1;
    chosen.paperSize = 1;
  }
  if (formsetParsed || present) doc_.SetProperty(kPropPrintSettings, chosen.ToString());
}
