// The XmlContent export: its options, the root, Metadata and latent data, the forms and their
// drawing views, and the result with the listed item errors. The attachments' sections are in
// DocXmlAttachments.cpp.
#include "document/xml/DocXmlContent.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "document/DocProperties.h"
#include "document/ProductInfo.h"
#include "document/xml/XmlContentOptions.h"
#include "document/xml/XmlContentAttachments.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "foundation/TextRoutines.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/core/XmlEscape.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDrawing.h"

namespace {

// Builds one XML text from a case and reports what went wrong on the way. The StoreToXml that
// gives a result wraps the one with an error map, which lays down root, metadata, latent data,
// forms, drawing views and attachments in that order in one shared document. FormWriter handles a
// single form page and notes which pages hold drawing views, so these can follow once the pages
// are done. Because writers move the document's position, it is set back to the root's children
// before each form and attachment section. Item errors gather in the shared map and do not stop
// the run.
constexpr const char* kScope = "CDravelinDoc::StoreToXml";
constexpr const wchar_t* kEntryLayer = L"Form Entry";
// The items' XML paths begin with the root: the writers take no prefix.
const std::wstring kNoPrefix;
constexpr std::uint16_t kPropSceneNumber = 78;
// Flag word 1 of a form whose items refuse input: it takes no part in the export.
constexpr std::uint32_t kFlagNoInput = 0x10000000;

// The formset master's string, empty without globals.
std::wstring FormsetString(CDravelinDoc& doc, std::uint16_t id) {
  kGlobals* globals = kGlobals::Current();
  return globals != nullptr ? globals->Formsets().Qry_FormsetString(doc, id) : std::wstring();
}

std::shared_ptr<CDravelinDoc> FormsetMaster(CDravelinDoc& doc) {
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  return CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(doc, false));
}

// Local and UTC texts of one reading of the clock; empty when a text does not fit.
void Timestamps(std::wstring& local, std::wstring& gmt) {
  // Both texts come from this one value: at two hours ahead of UTC, 14:05:00 local pairs with
  // 12:05:00Z. The local text carries no offset.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  std::array<char, 128> buffer{};
  if (localtime_r(&now, &parts) != nullptr &&
      std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M:%S", &parts) > 0) {
    local = fw::Utf8ToWide(buffer.data());
  }
  if (gmtime_r(&now, &parts) != nullptr &&
      std::strftime(buffer.data(), buffer.size(), "%Y-%m-%dT%H:%M:%SZ", &parts) > 0) {
    gmt = fw::Utf8ToWide(buffer.data());
  }
}

// The form items of the layer in layer order, copied so that writers may change the layer.
std::vector<kShape*> LayerItems(kLayer& layer) {
  std::vector<kShape*> items;
  for (const auto& member : layer.Manager().Members()) {
    if (member != nullptr && member->IsKindOf("formItem")) items.push_back(member.get());
  }
  return items;
}

// Writes one form page of the case.
class FormWriter {
 public:
  // Keeps references and a raw pointer only, so document, workbook, XML, instance list and error
  // map must outlive the writer. One writer serves all forms of an export, which gives them the
  // same instance list.
  FormWriter(CDravelinDoc& doc, kWrkBk& workbook, fw::XmlDocument& xml,
             kXmlInstanceHandle* instances, document::DocXmlContent::ErrorMap& errors)
      : doc_(doc), workbook_(workbook), xml_(xml), instances_(instances), errors_(errors) {}

  // The form's items, or its dynamic rows; its id joins diagramScenes when it shows diagrams.
  void WriteForm(kDrawing& form, std::vector<std::int32_t>& diagramScenes) {
    kLayer* entry = form.FindLayerByName(kEntryLayer);
    if (entry == nullptr || form.Qry_Flag(1, kFlagNoInput) != 0) return;
    const std::wstring sceneNumber = std::to_wstring(form.Qry_PropertyInt(kPropSceneNumber));
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = &workbook_;
    resources.drawing = &form;
    std::vector<std::int32_t> temporary;
    // The ids collected here are needed for the deletion at the end; a new early return in between
    // would leave the temporary items in the form.
    form_items::CreateTempFormItems(form, resources, temporary);
    // A form with dynamic rows stores its temporary items first and then its rows; the entry layer
    // is not walked, so such a form does not enter diagramScenes.
    if (form.Form_QryRowsLayerWithoutLayout() != nullptr) {
      form_items::StoreTempFormItems(form, temporary, xml_, &doc_, kNoPrefix, instances_,
                                     sceneNumber, nullptr, &errors_);
      WriteRows(form, sceneNumber);
    } else {
      // The paths are rebased before the items below are stored, as storing writes to those paths.
      form.Form_RebaseRowXmlPaths(&resources);
      for (kShape* item : LayerItems(*entry)) {
        if (item->IsKindOf("fiDrView")) {
          // Drawing views are put off to a later pass. The form's id is added once however many
          // views it has, or WriteViews would store them all again for each.
          const std::int32_t id = form.Qry_Id();
          if (std::find(diagramScenes.begin(), diagramScenes.end(), id) == diagramScenes.end()) {
            diagramScenes.push_back(id);
          }
          continue;
        }
        if (form_items::Qry_AcceptsInput(*item)) Store(*item, form, sceneNumber);
      }
    }
    form_items::DeleteTempFormItems(temporary, form);
  }

  // The drawing views of the form.
  void WriteViews(kDrawing& form) {
    kLayer* entry = form.FindLayerByName(kEntryLayer);
    if (entry == nullptr) return;
    const std::wstring sceneNumber = std::to_wstring(form.Qry_PropertyInt(kPropSceneNumber));
    for (kShape* item : LayerItems(*entry)) {
      if (item->IsKindOf("fiDrView") && form_items::Qry_AcceptsInput(*item)) {
        Store(*item, form, sceneNumber);
      }
    }
  }

 private:
  void Store(kShape& item, kDrawing& form, const std::wstring& sceneNumber) {
    form_items::StoreToXmlPath(item, xml_, &doc_, &form, kNoPrefix, instances_, sceneNumber,
                               &errors_);
  }

  // Page header, initial header, row header, the rows (empty ones left out while rows can still
  // be added; numbered in writing order), row footer, page footer.
  void WriteRows(kDrawing& form, const std::wstring& sceneNumber) {
    kFormHelper& helper = form.GetFormHelper();
    // Helpers are built on demand, and only while the list is empty, so existing ones are kept.
    if (helper.Qry_HasFormRows() && helper.RowHelpers().empty()) helper.BuildRowHelpers();
    const auto band = [&](kFormRowHelper* row) {
      if (row != nullptr) StoreRow(form, *row, row->rowIndex, sceneNumber);
    };
    band(helper.Qry_PageHeader());
    band(helper.Qry_InitialHeader());
    band(helper.Qry_RowHeader());
    const bool canAdd = helper.Qry_CanAddRow();
    kParentResources resources;
    resources.document = &doc_;
    resources.workbook = &workbook_;
    resources.drawing = &form;
    std::int32_t written = 0;
    std::vector<kFormRowHelper*> rows;
    // The pointers are copied so that the loop does not depend on the helper's list staying
    // unchanged; the helper still owns the rows.
    for (const auto& row : helper.RowHelpers()) rows.push_back(row.get());
    for (kFormRowHelper* row : rows) {
      // With rows A, blank, C and adding allowed, A gets index 0 and C index 1; when no row can be
      // added, the blank one is stored as 1 and C as 2.
      if (canAdd && row->Qry_RowIsEmpty(form, &resources) != 0) continue;
      StoreRow(form, *row, written++, sceneNumber);
    }
    band(helper.Qry_RowFooter());
    band(helper.Qry_PageFooter());
  }

  void StoreRow(kDrawing& form, kFormRowHelper& row, std::int32_t index,
                const std::wstring& sceneNumber) {
    row.StoreToXml(form, xml_, L"", &doc_, kNoPrefix, index, instances_, 0, sceneNumber, &errors_);
  }

  CDravelinDoc& doc_;
  kWrkBk& workbook_;
  fw::XmlDocument& xml_;
  kXmlInstanceHandle* instances_;
  document::DocXmlContent::ErrorMap& errors_;
};

// The position at the start of the root's children.
void ToRootChildren(fw::XmlDocument& xml) {
  // Goes back to the top and steps into the root, wherever the last writer stopped; without a root
  // the position stays at the top.
  xml.ResetPos();
  if (xml.FindElem()) xml.IntoElem();
}

}  // namespace

std::wstring document::DocXmlContent::BuildMetadataXml() {
  fw::XmlDocument xml;
  static_cast<void>(xml.AddElem(L"Metadata"));
  static_cast<void>(xml.IntoElem());
  std::wstring caseName;
  if (!state_.m_strPathName.empty()) caseName = FileUtil::GetFileName(state_.m_strPathName);
  if (caseName.empty()) caseName = state_.m_strTitle;
  static_cast<void>(xml.AddElem(L"CaseName", caseName));
  std::wstring guid = doc_.GetProperty(docprop::kDocDravelinId);
  // Done once per case: the new GUID is stored in the document, so later exports repeat it.
  if (guid.empty()) {
    guid = CreateGuidString();
    doc_.SetProperty(docprop::kDocDravelinId, guid);
    doc_.SetModifiedFlag(true);
  }
  static_cast<void>(xml.AddElem(L"DravelinGuid", guid));
  static_cast<void>(xml.AddElem(L"CreatedByProduct", product::Name()));
  static_cast<void>(xml.AddElem(L"CreatedByVersion", product::Version()));
  kGlobals* globals = kGlobals::Current();
  const std::wstring formset =
      globals != nullptr ? globals->Formsets().Qry_FsMasterFile(doc_) : std::wstring();
  static_cast<void>(xml.AddElem(L"FormsetName", formset));
  const std::shared_ptr<CDravelinDoc> master = FormsetMaster(doc_);
  // The guid attribute lands on the FormsetName element just added, so this must follow it
  // directly. Without a master, both the attribute and FormsetVersion are missing.
  if (master != nullptr) {
    static_cast<void>(xml.SetAttrib(L"guid", master->GetProperty(docprop::kFsGuid)));
    static_cast<void>(xml.AddElem(L"FormsetVersion", master->GetProperty(docprop::kFsVersion)));
  }
  std::wstring local;
  std::wstring gmt;
  Timestamps(local, gmt);
  static_cast<void>(xml.AddElem(L"CreatedTimestampLocal", local));
  static_cast<void>(xml.AddElem(L"CreatedTimestampGmt", gmt));
  return xml.GetDoc();
}

bool document::DocXmlContent::StoreToXml(std::wstring& text, const std::wstring& options,
                                         ErrorMap& errors) {
  text.clear();
  errors.clear();
  const XmlContentOptions flags = XmlContentOptions::Read(options);
  const std::wstring root = FormsetString(doc_, docprop::kFsXmlRoot);
  // The root becomes an element name, so it is checked before anything is built. The failure is
  // filed under an empty item name, as it belongs to no item.
  if (root.empty() || !fw::xml::IsValidName(root)) {
    errors[L""] = fw::StringTable::LoadFormat(ids::strings::kFormsetNoXmlRoot,
                                              {FormsetString(doc_, docprop::kFsDescription)});
    return false;
  }
  fw::XmlDocument xml;
  if (!xml.AddElem(root) || !xml.IntoElem()) return false;
  if (flags.metadata) static_cast<void>(xml.AddSubDoc(BuildMetadataXml()));
  if (flags.latentData) {
    // Taken from the property as last stored, not rebuilt, so the latent data must be refreshed
    // beforehand if forms have changed.
    const std::wstring latent = doc_.GetProperty(docprop::kDocTextLatentDataXml);
    if (!latent.empty()) static_cast<void>(xml.AddSubDoc(latent));
  }
  kWrkBk* workbook = doc_.GetWorkbook();
  if (flags.forms && workbook != nullptr) {
    const std::shared_ptr<kXmlInstanceHandle> instances = form_items::NewXmlInstanceList();
    FormWriter writer(doc_, *workbook, xml, instances.get(), errors);
    std::vector<std::int32_t> diagramScenes;
    for (const std::int32_t id : workbook->Qry_FormSceneIds()) {
      ToRootChildren(xml);
      if (kDrawing* form = workbook->FindSceneById(id)) writer.WriteForm(*form, diagramScenes);
    }
    // Depends on the forms section, which fills the list; with forms off no drawing view is
    // written either.
    if (flags.diagrams) {
      for (const std::int32_t id : diagramScenes) {
        ToRootChildren(xml);
        if (kDrawing* form = workbook->FindSceneById(id)) writer.WriteViews(*form);
      }
    }
  }
  XmlContentAttachments attachments(doc_, xml, options, errors);
  if (flags.attachedImages) {
    ToRootChildren(xml);
    attachments.WriteImages(flags.imageDelivery);
  }
  if (flags.attachedNonImages) {
    ToRootChildren(xml);
    attachments.WriteStreams();
  }
  text = xml.GetDoc();
  return !text.empty();
}

kResult document::DocXmlContent::StoreToXml(std::wstring& text, const std::wstring& options) {
  ErrorMap errors;
  const bool built = StoreToXml(text, options, errors);
  // The code depends on whether a text was built, not on item errors: an export with two failed
  // items still gives 1.
  kResult result(built ? 1 : 0, "DravelinDoc", kScope, __LINE__);
  if (!built) result.AddMessage(ids::strings::kXmlCreationFailed, true);
  if (!errors.empty()) {
    std::wstring listed = L"XML preparation error(s) occurred:\r\n\r\n";
    for (const auto& [item, error] : errors) {
      listed += L"Item: " + item + L"; Error: " + error + L"\r\n";
    }
    KLOG(Log::kWrn, kScope, listed);
    // The list joins the result only on failure; after success it is found in the log and, by
    // setting, in a message.
    if (result.Code() == 0) result.AddMessageText(listed, true);
    // Read once, at the first export with errors; a changed setting takes effect only in the next
    // run of the program.
    static const int shown = setting::kFormDesigner.Get();
    if (shown == 1) {
      if (CDravelinDocHost* host = CDravelinDocHost::Get()) {
        host->DisplayMessage(listed, fw::kMbIconError);
      }
    }
  }
  return result;
}
