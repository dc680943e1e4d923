// The shared steps of the print book: formset form copies, page insertion, the script page
// preparation and the supplemental pages filled from XML bodies (photos, attachment index,
// evidence logs).
#include "print/PrintBookSteps.h"

#include <atomic>
#include <memory>
#include <string>

#include "document/CustomListMgr.h"
#include "document/DravelinDoc.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/JsonUtil.h"
#include "fw/core/StringTable.h"
#include "fw/core/XmlDocument.h"
#include "print/FmPrintXml.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "foundation/Log.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/RectOps.h"
#include "print/PrintPageMapping.h"
#include "fw/core/XmlDocument.h"
#include "model/coll/CustomLists.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace print {

namespace {

// Holds a page id; 0 means the page has no anchor but itself, see OverflowAnchor.
constexpr std::uint16_t kPropOverflowAnchor = 1020;
// State bit of the "Photo Page" form: its evidence links link to their pictures in a PDF.
constexpr std::uint32_t kFlagPhotoPage = 0x2000;
// Written on supplemental pages as their navigation label and read from a scene to caption its
// measurements.
constexpr std::uint16_t kPropFormNavLabel = 1015;
constexpr int kFieldMeasurementTimeoutMs = 30000;

}  // namespace

// AddContainerizedPrintForm sets this flag on a page once its row output has been prepared.
bool IsReplacedByOutput(const kDrawing& page) {
  return page.Qry_Flag(kShape::kFlagWordMain, kFlagReplacedByOutput) != 0;
}

std::unique_ptr<kDrawing> ClonePage(const kDrawing& page) {
  std::unique_ptr<kShape> copy = page.Clone(nullptr);
  // The type is checked while copy still owns the clone, so a clone that is no drawing is deleted
  // on return. Only after the check does ownership pass to the result.
  if (dynamic_cast<kDrawing*>(copy.get()) == nullptr) return nullptr;
  return std::unique_ptr<kDrawing>(static_cast<kDrawing*>(copy.release()));
}

// Null stands for several cases alike: no current globals, an empty name, a form the services do
// not have, or a clone that failed.
std::unique_ptr<kDrawing> FreshFormsetForm(CDravelinDoc& document, const std::wstring& name) {
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr || name.empty()) return nullptr;
  // The services hand out a shared copy; the book owns its pages, so it takes a clone.
  const std::shared_ptr<kDrawing> form =
      kFormsetForms::Of(*globals).Qry_FormsetForm(document, name);
  return form ? ClonePage(*form) : nullptr;
}

std::int32_t InsertPageAfter(kWrkBk& book, std::unique_ptr<kDrawing> page, std::int32_t anchor) {
  // The name is made unique before the page enters the book; afterwards the lookup could find the
  // page itself. The page must not be null.
  if (book.FindSceneByName(page->GetName()) != nullptr) {
    page->SetName(book.MakeUniqueSceneName(page->GetName()));
  }
  return book.Scenes().AddAfter(std::move(page), anchor);
}

// A page with id 12 and a stored anchor of 7 answers 7; with no stored anchor it answers 12.
std::int32_t OverflowAnchor(const kDrawing& page) {
  const std::int32_t anchor = page.Qry_PropertyInt(kPropOverflowAnchor);
  return anchor != 0 ? anchor : page.Qry_Id();
}

void PrepareScriptPage(Composition& composition, kDrawing& /*page*/) {
  composition.printDocument.m_dwFlags |= CDravelinDoc::kFlagScriptStale;
  static std::atomic<bool> logged{false};
  // WAITS(scripting): the script page prepares itself.
  Log::NotAvailableOnce(logged, "kWrkBk::Qry_PrintBook", "script page preparation");
}

namespace {

constexpr int kKindCustomList = 13;
constexpr const char* kContainerScope = "kWrkBk::AddContainerizedPrintForm";

// An item element of a body: the item's class in "datatype" and the value in a child element.
void AddItem(fw::XmlDocument& xml, const wchar_t* name, const wchar_t* datatype,
             const wchar_t* valueElement, const std::wstring& value) {
  // The value element's name varies with the datatype: text items use "value", evidence links use
  // "imageGuid".
  xml.AddElem(name);
  xml.SetAttrib(L"datatype", datatype);
  xml.IntoElem();
  xml.AddElem(valueElement, value);
  xml.OutOfElem();
}

void AddText(fw::XmlDocument& xml, const wchar_t* name, const std::wstring& value) {
  AddItem(xml, name, L"fiText", L"value", value);
}

// The case's custom lists: its own collection, else those its custom-list attachments hold,
// read into `lists`. Null when there are none.
const kCustomListColl* CaseCustomLists(CDravelinDoc& document,
                                       std::shared_ptr<kCustomListColl>& lists) {
  // Attachments are consulted only when the document's own collection is missing or empty; the two
  // sources are never mixed. The result is borrowed, either from the document or from `lists`, so
  // the caller must keep `lists` alive while using it.
  if (const kCustomListColl* own = document.CustomLists(); own != nullptr && own->Count() > 0)
    return own;
  std::vector<std::wstring> guids;
  document.Attachments().Qry_PropertyValues(kKindCustomList, guids);
  for (const std::wstring& guid : guids) {
    std::wstring text;
    std::wstring error;
    if (!document.ReadAttachmentStreamText(guid, L"Contents", text, error)) {
      KLOG(Log::kWrn, "kWrkBk::AddEvidenceLogPrintForms",
           L"The custom list " << guid << L" does not read: " << error);
      // One unreadable attachment costs only its own lists; the loop goes on with the others.
      continue;
    }
    const std::shared_ptr<kCustomListColl> read =
        CustomListMgr::ImportCustomListFromXml(text, error);
    // Failed or empty imports are not merged, so `lists` can still be null after the loop, which
    // is the answer for "none".
    if (read && read->Count() > 0) static_cast<void>(CustomListMgr::MergeCustomLists(lists, read));
  }
  return lists.get();
}

}  // namespace

void AddContainerizedPrintForm(Composition& composition, const std::wstring& formName,
                               const std::wstring& body, const std::wstring& navLabel) {
  composition.progress();
  KLOG(Log::kInf, kContainerScope, L"Will compose supplemental print page: " << formName);
  LRect rect;
  std::unique_ptr<kDrawing> page =
      composition.printDocument.ComposeSupplementalPrintPage(formName, body, rect);
  KLOG(Log::kInf, kContainerScope, L"compose complete: " << formName);
  // Nothing has been added to the book yet, so a failed or empty composition leaves it as it was.
  if (!page || IsRectEmpty(rect)) {
    KLOG(Log::kErr, kContainerScope, L"Failed to compose supplemental print page: " << formName);
    return;
  }
  if (formName == L"Photo Page") page->SetFlag(kDrawing::kFlagWordDrawing, kFlagPhotoPage, true);
  composition.progress();
  if (!navLabel.empty()) page->SetProperty(kPropFormNavLabel, navLabel);
  // The same form can be added repeatedly, as with one "Evidence Log" per custom list, so its name
  // may already be taken. It has to be changed before the insertion.
  if (composition.book.FindSceneByName(page->GetName()) != nullptr)
    page->SetName(composition.book.MakeUniqueSceneName(page->GetName()));
  // The book takes ownership in the next step and `page` becomes null; this pointer reaches the
  // page for the steps that follow.
  kDrawing* inserted = page.get();
  composition.book.InsertFormByOrderPriority(std::move(page));
  inserted->Form_RecalcRows();
  inserted->Ntfy_broadcast(L"PREPARE_FIRSTUSE", L"", &composition.broadcast);
  PrepareScriptPage(composition, *inserted);
  {
    // The mapping lives only in this block. Its context gets the print document, the book and the
    // page's id before the row output is prepared with it.
    PrintPageMapping mapping(*inserted, composition.printer);
    SDC& dc = mapping.Dc();
    dc.document = &composition.printDocument;
    dc.workbook = &composition.book;
    dc.sceneId = inserted->Qry_Id();
    inserted->Form_RowOutputPagesPrepare(dc, composition.book, composition.caseDocument,
                                         composition.progress);
  }
  // Set last, so IsReplacedByOutput answers true only after the output pages were prepared.
  inserted->SetFlag(kShape::kFlagWordMain, kFlagReplacedByOutput, true);
}

std::wstring FieldMeasurementRequest() {
  // Without settings the unit name is sent empty, while the other entries stay the same. The image
  // size is part of the request although AddFieldMeasurementPrintForm uses only the reply text.
  CKVSettings* settings = CKVSettings::Instance();
  const JsonEntryList entries = {
      {L"context", std::wstring(L"get field measurements")},
      {L"format", std::wstring(L"image/png")},
      {L"width", std::int32_t{300}},
      {L"height", std::int32_t{300}},
      {L"margin", std::int32_t{0}},
      {L"includePrefix", false},
      {L"includeFieldMeasurements", true},
      {L"uom", settings != nullptr ? settings->GetLinearUnitName() : std::wstring()},
  };
  return JsonUtil::EntriesToString(entries);
}

// Reads the same property that AddContainerizedPrintForm writes; an empty label falls back to the
// scene's caption.
std::wstring FieldMeasurementCaption(const kDrawing& scene) {
  const std::wstring label = scene.Qry_Property(kPropFormNavLabel);
  return label.empty() ? scene.Qry_Caption() : label;
}

int FieldMeasurementBody(const std::wstring& reply, const std::wstring& caption,
                         fw::XmlDocument& body) {
  JsonDocument json;
  const JsonValue* measurements = nullptr;
  // A reply that does not parse or lacks the object leaves the body untouched. A reply without
  // markers still leaves an empty "AllForm" in it, so callers must go by the count and not by the
  // body's text.
  if (!JsonUtil::Parse(reply, json) ||
      !JsonUtil::FindObject(json, L"fieldMeasurements", measurements)) {
    return 0;
  }
  body.AddElem(L"AllForm");
  // The section builders add at the current position, so the body has to stand inside "AllForm"
  // while they run.
  body.IntoElem();
  const int count = BuildFieldMeasurementBody(body, *measurements, caption);
  body.OutOfElem();
  return count;
}

void AddFieldMeasurementPrintForm(Composition& composition, kDrawing& scene) {
  composition.progress();
  std::vector<std::uint8_t> image;
  std::wstring reply;
  std::wstring error;
  // The rasterizer gets the progress callback and a limit of 30000 ms. Any result but
  // kRasterizerOk ends the step with a log entry, and the book goes without this form.
  const RasterizerResult code =
      RasterizeDiagramImage(scene.Qry_SvgText(), image, FieldMeasurementRequest(), reply, error,
                            composition.progress, kFieldMeasurementTimeoutMs);
  if (code != kRasterizerOk) {
    KLOG(Log::kErr, "kWrkBk::AddFieldMeasurementPrintForm",
         "Failed to get supplemental data from rasterizer.");
    return;
  }
  const std::wstring caption = FieldMeasurementCaption(scene);
  fw::XmlDocument body;
  // No items means no page, so a diagram without measurements adds nothing to the book.
  if (FieldMeasurementBody(reply, caption, body) <= 0) return;
  // The caption serves twice: plain as the diagram label inside the form, and behind the localized
  // prefix as the page's navigation label.
  const std::wstring navLabel = fw::StringTable::Load(ids::strings::kFmPageLabelPrefix) + caption;
  AddContainerizedPrintForm(composition, L"FM Print", body.GetDoc(), navLabel);
}

std::wstring PhotoPageBody(const std::vector<std::wstring>& imageGuids) {
  fw::XmlDocument xml;
  xml.AddElem(L"AllForm");
  xml.IntoElem();
  xml.AddElem(L"ImageBody");
  xml.IntoElem();
  // Each guid gives one "Image" row in the order of the list; a guid listed twice gives two rows.
  for (const std::wstring& guid : imageGuids) {
    xml.AddElem(L"Image");
    xml.IntoElem();
    AddItem(xml, L"Viewport", L"fiEvidLink", L"imageGuid", guid);
    xml.OutOfElem();
  }
  // GetDoc returns the whole document wherever the position stands, so the open levels need no
  // closing steps.
  return xml.GetDoc();
}

std::wstring EvidenceLogBody(const kCustomList& list, const std::function<void()>& progress) {
  fw::XmlDocument xml;
  xml.AddElem(L"AllForm");
  xml.IntoElem();
  xml.AddElem(L"EvidenceLogBody");
  xml.IntoElem();
  xml.AddElem(L"EvidenceLog");
  xml.IntoElem();
  xml.AddElem(L"CH");
  xml.IntoElem();
  // The list's name goes into the header group, which is closed before the items so that they
  // become its siblings within "EvidenceLog".
  AddText(xml, L"HeaderName", list.name);
  xml.OutOfElem();
  const kCustomListItemColl& items = list.Items();
  for (int i = 0; i < items.Count(); ++i) {
    const kCustomListItem* item = items.At(i);
    // Empty slots are skipped without a row. A list with no items at all still gives a body, with
    // the header alone.
    if (item == nullptr) continue;
    progress();
    xml.AddElem(L"Item");
    xml.IntoElem();
    AddText(xml, L"Id", item->itemId);
    AddText(xml, L"Code", item->itemCode);
    AddText(xml, L"Name", item->itemName);
    AddText(xml, L"Description", item->itemDescription);
    xml.OutOfElem();
  }
  return xml.GetDoc();
}

void AddEvidenceLogPages(Composition& composition) {
  if (composition.caseDocument == nullptr) return;
  // Keeps lists read from attachments alive for the whole loop, because `lists` may point into it.
  std::shared_ptr<kCustomListColl> read;
  const kCustomListColl* lists = CaseCustomLists(*composition.caseDocument, read);
  if (lists == nullptr) return;
  // Every list becomes a form of its own, composed from its own body, rather than a section of one
  // shared form.
  for (int i = 0; i < lists->Count(); ++i) {
    const kCustomList* list = lists->At(i);
    if (list == nullptr) continue;
    composition.progress();
    AddContainerizedPrintForm(composition, L"Evidence Log",
                              EvidenceLogBody(*list, composition.progress), L"");
  }
}

void AddPhotoPages(Composition& composition) {
  if (composition.caseDocument == nullptr) return;
  std::vector<std::wstring> guids;
  composition.caseDocument->Attachments().Qry_PropertyValues(kAttachColl::kKindImage, guids);
  // All images go into one body and so into a single form; with no image there is no form at all.
  if (guids.empty()) return;
  AddContainerizedPrintForm(composition, L"Photo Page", PhotoPageBody(guids), L"");
}

void AddAttachmentIndexPage(Composition& composition) {
  if (composition.caseDocument == nullptr) return;
  fw::XmlDocument xml;
  // The collection writes the complete body itself; when it answers false, no index page is added.
  if (!composition.caseDocument->Attachments().WriteAttachmentIndex(xml)) return;
  AddContainerizedPrintForm(composition, L"Other Attachments", xml.GetDoc(), L"");
}

}  // namespace print
