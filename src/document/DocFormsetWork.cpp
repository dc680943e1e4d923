// The formset's forms at work in a case: forms a button inserts after the form on screen, the
// supplemental print pages filled from an XML body, and the formset's script folder, workbook
// stylesheet and script scenes.
#include <atomic>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/TextRoutines.h"
#include "foundation/XmlReader.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

constexpr unsigned kMsgInsertDrawing = 1818;
constexpr std::uint32_t kFlagHidden = kWrkBk::kFlagNoNavigation;      // flag word 1
constexpr std::uint32_t kFlagGroupHead = kWrkBk::kFlagShowInManager;  // flag word 2
constexpr int kFlagWordOwn = 2;
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kImageMetadata = L"Image Metadata";
constexpr const wchar_t* kAttachmentMetadata = L"Attachment Metadata";
constexpr std::uint16_t kPropAttachmentName = 17;
constexpr std::uint16_t kPropSceneLabel = 9;

std::wstring Trimmed(std::wstring_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::iswspace(text[first]) != 0) ++first;
  while (last > first && std::iswspace(text[last - 1]) != 0) --last;
  return std::wstring(text.substr(first, last - first));
}

// The names of the list up to the first one that is empty once trimmed.
std::vector<std::wstring> FormNames(const std::wstring& list) {
  std::vector<std::wstring> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = list.find(L',', start);
    const std::size_t end = comma == std::wstring::npos ? list.size() : comma;
    std::wstring name = Trimmed(std::wstring_view(list).substr(start, end - start));
    if (name.empty()) break;
    names.push_back(std::move(name));
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  return names;
}

// A copy of the formset master's form that the caller owns; null without one.
std::unique_ptr<kDrawing> OwnedFormsetForm(CDravelinDoc& doc, const std::wstring& name) {
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  const std::shared_ptr<kDrawing> form = kFormsetForms::Of(*globals).Qry_FormsetForm(doc, name);
  if (!form) return nullptr;
  std::unique_ptr<kShape> copy = form->Clone(nullptr);
  if (dynamic_cast<kDrawing*>(copy.get()) == nullptr) return nullptr;
  std::unique_ptr<kDrawing> owned(static_cast<kDrawing*>(copy.release()));
  // A drawing's clone leaves its form group; the formset's copy carries the head's group name.
  owned->SetProperty(kDrawing::kPropFormGroupName,
                     form->Qry_Property(kDrawing::kPropFormGroupName));
  return owned;
}

bool HoldsScene(const kWrkBk& workbook, const kDrawing* scene) {
  for (const kDrawing* member : workbook.Qry_FormScenes()) {
    if (member == scene) return true;
  }
  return false;
}

std::shared_ptr<CDravelinDoc> MasterOf(CDravelinDoc& doc) {
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  return CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(doc, false));
}

// The master's FsMasterFile when it is a plain file name; empty otherwise (a case names it).
std::wstring PlainMasterFile(CDravelinDoc& master, const char* scope) {
  const std::wstring file = master.GetProperty(docprop::kFsMasterFile);
  if (file.empty()) return {};
  if (!FileUtil::IsPlainFileName(file)) {
    KLOG(Log::kWrn, scope, L"Not a file name, no formset folder used: " << file);
    return {};
  }
  return file;
}

std::wstring WithoutExtension(std::wstring name) {
  if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) name.resize(dot);
  return name;
}

}  // namespace

// ---- Forms inserted while working ----

void CDravelinDoc::DravelinAddForms(const std::wstring& names, std::int32_t afterId) {
  constexpr const char* kScope = "CDravelinDoc::DravelinAddForms";
  kWrkBk* workbook = GetWorkbook();
  if (workbook == nullptr || names.empty()) return;
  kDrawing* reference = workbook->FindSceneById(afterId);
  CDravelinDocHost* frame = GetFirstViewFrame();
  if (reference == nullptr || frame == nullptr) return;
  bool groupSettled = false;
  std::wstring groupName;
  std::int32_t groupNumber = 0;
  for (const std::wstring& name : FormNames(names)) {
    std::unique_ptr<kDrawing> copy = OwnedFormsetForm(*this, name);
    if (!copy) {
      kResult result = KRESULT(0, kScope);
      result.AddMessage(ids::strings::kFormNotLoadedFromFormset, true)
          .ReplaceArg(name, 1)
          .ReplaceArg(GetProperty(docprop::kFsMasterFile), 2);
      result.Log(Log::kErr);
      if (CDravelinDocHost* host = CDravelinDocHost::Get())
        host->DisplayMessage(result.GetMessageText(), fw::kMbIconError);
      continue;
    }
    copy->InitAfterCreate(copy->GetName(), 0);
    // The first form that loads settles the group of the whole call.
    if (!groupSettled) {
      groupSettled = true;
      if (copy->Qry_Flag(kFlagWordOwn, kFlagGroupHead) != 0) {
        groupName = copy->Qry_Property(kDrawing::kPropFormGroupName);
        if (groupName.empty()) groupName = copy->GetName();
        groupNumber = workbook->Qry_NextSceneNbr();
      } else {
        groupName = reference->Qry_Property(kDrawing::kPropFormGroupName);
        groupNumber = reference->Qry_PropertyInt(kDrawing::kPropFormGroupId);
      }
    }
    if (copy->Qry_Flag(kShape::kFlagWordMain, kFlagHidden) != 0)
      copy->SetFlag(kShape::kFlagWordMain, kFlagHidden, false);
    copy->SetProperty(kDrawing::kPropFormGroupName, groupName);
    copy->SetPropertyInt(kDrawing::kPropFormGroupId, groupNumber);
    kDrawing* inserted = copy.get();
    // The frame takes the drawing over with the message and frees what it refuses.
    static_cast<void>(frame->SendToFirstViewFrame(*this, kMsgInsertDrawing,
                                                  static_cast<std::uintptr_t>(reference->Qry_Id()),
                                                  reinterpret_cast<std::intptr_t>(copy.release())));
    if (!HoldsScene(*workbook, inserted)) {
      KLOG(Log::kErr, kScope, L"The frame did not insert the form " << name);
      return;
    }
    kBroadcastResources resources(nullptr, nullptr);
    resources.document = this;
    resources.workbook = workbook;
    inserted->Ntfy_broadcast(L"PREPARE_FIRSTUSE", L"", &resources);
    reference = inserted;
  }
}

// ---- Supplemental print pages ----

std::unique_ptr<kDrawing> CDravelinDoc::ComposeSupplementalPrintPage(const std::wstring& formName,
                                                                     const std::wstring& xml,
                                                                     LRect& rect) {
  constexpr const char* kScope = "CDravelinDoc::ComposeSupplementalPrintPage";
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  const std::shared_ptr<CDravelinDoc> master =
      CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(*this, false));
  kWrkBk* masterWorkbook = master ? master->GetWorkbook() : nullptr;
  if (masterWorkbook == nullptr) return nullptr;
  std::unique_ptr<kDrawing> copy = OwnedFormsetForm(*this, formName);
  kDrawing* masterForm = masterWorkbook->FindSceneByName(formName);
  if (!copy || masterForm == nullptr) {
    KLOG(Log::kErr, kScope, L"Failed to create print page for form: " << formName);
    return nullptr;
  }
  CXmlReader reader;
  if (!reader.OpenString(xml)) {
    KLOG(Log::kErr, kScope, "Failed to save implicit XML temp file: ");
    return nullptr;
  }
  kBroadcastResources resources(nullptr, nullptr);
  resources.document = this;
  resources.workbook = GetWorkbook();
  resources.drawing = copy.get();
  resources.RefreshParentResources();
  fw::XmlDocument& doc = reader.Doc();
  doc.ResetPos();
  if (doc.FindElem()) {
    if (kLayer* entry = copy->FindLayerByName(kFormEntryLayer)) {
      kParentResources parent;
      parent.document = this;
      parent.workbook = GetWorkbook();
      parent.drawing = copy.get();
      parent.layer = entry;
      entry->LoadFormValuesFromXml(reader, masterWorkbook, masterForm, &parent);
    }
  }
  rect = masterForm->Qry_BoundRect();
  return copy;
}

// ---- The formset's script and stylesheet ----

CDravelinDocHost* CDravelinDoc::GetFirstViewFrame() {
  CDravelinDocHost* host = CDravelinDocHost::Get();
  return host != nullptr && host->HasFirstViewFrame(*this) ? host : nullptr;
}

std::wstring CDravelinDoc::Qry_FormsetBaseName() {
  const std::shared_ptr<CDravelinDoc> master = MasterOf(*this);
  if (!master) return {};
  std::wstring base =
      WithoutExtension(PlainMasterFile(*master, "CDravelinDoc::Qry_FormsetBaseName"));
  for (wchar_t& c : base) c = static_cast<wchar_t>(std::towlower(c));
  return base;
}

std::wstring CDravelinDoc::Qry_ScriptFolder() {
  const kGlobals* globals = kGlobals::Current();
  const std::wstring base = Qry_FormsetBaseName();
  if (globals == nullptr || base.empty() || globals->formsFolder.empty()) return {};
  std::wstring folder = globals->formsFolder;
  if (folder.back() != L'/' && folder.back() != L'\\') folder += L'/';
  return folder + base + L"/Script";
}

bool CDravelinDoc::EnsureScriptReady() {
  if (GetDocType() != kTypeCase || (m_dwFlags & kFlagScriptPrepared) != 0) return false;
  if (GetProperty(docprop::kDocDravelinId).empty())
    SetProperty(docprop::kDocDravelinId, CreateGuidString());
  const std::wstring folder = Qry_ScriptFolder();
  std::error_code ec;
  if (!folder.empty() && std::filesystem::is_directory(fw::ToPosixPath(folder), ec)) {
    static std::atomic<bool> logged{false};
    // WAITS(scripting): the formset's script manager runs the script folder.
    Log::NotAvailableOnce(logged, "CDravelinDoc::EnsureScriptReady", "Script manager:");
  }
  m_dwFlags |= kFlagScriptPrepared;
  return false;
}

std::wstring CDravelinDoc::Qry_WorkbookXslName() {
  const std::shared_ptr<CDravelinDoc> master = MasterOf(*this);
  if (!master) return {};
  const std::wstring file = PlainMasterFile(*master, "CDravelinDoc::Qry_WorkbookXslName");
  if (file.empty()) return {};
  return L"WorkbookTo" + WithoutExtension(file) + L".xsl";
}

void CDravelinDoc::Qry_ScriptScenes(const std::wstring& kind,
                                    std::vector<std::shared_ptr<kParentResources>>& out) {
  std::wstring lower = kind;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  kWrkBk* workbook = GetWorkbook();
  const auto record = [this, &out](kWrkBk* book, kDrawing* scene) {
    auto resources = std::make_shared<kParentResources>();
    resources->document = this;
    resources->workbook = book;
    resources->drawing = scene;
    out.push_back(std::move(resources));
  };
  if ((lower.empty() || lower == L"entry") && workbook != nullptr) {
    for (kDrawing* scene : workbook->Qry_FormScenes()) record(workbook, scene);
  }
  if (!lower.empty() && lower != L"meta") return;
  const struct {
    int kind;
    const wchar_t* scene;
  } kMetadataForms[] = {{kAttachColl::kKindImage, kImageMetadata},
                        {kAttachColl::kKindFile, kAttachmentMetadata}};
  for (const auto& form : kMetadataForms) {
    std::vector<std::wstring> guids;
    m_attachments.Qry_PropertyValues(form.kind, guids);
    for (const std::wstring& guid : guids) {
      kWrkBk* attachment = nullptr;
      if (!m_attachments.FindByProperty(kWrkBk::kPropGuid, guid, attachment) ||
          attachment == nullptr)
        continue;
      kDrawing* scene = attachment->FindSceneByName(form.scene);
      if (scene == nullptr) continue;
      scene->SetProperty(kWrkBk::kPropGuid, attachment->Qry_Property(kWrkBk::kPropGuid));
      scene->SetProperty(kWrkBk::kPropNameInFormset, form.scene);
      scene->SetProperty(kPropSceneLabel, attachment->Qry_Property(kPropAttachmentName));
      record(attachment, scene);
    }
  }
}
