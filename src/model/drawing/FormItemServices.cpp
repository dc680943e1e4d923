// The installed form item services and the model's calls through them.
#include "model/drawing/FormItemServices.h"

#include <atomic>

#include "foundation/Log.h"
#include "model/shape/Shape.h"
#include "fw/core/Object.h"
#include "model/drawing/NavEntry.h"

namespace {

// Calls of the model about form items pass from the free functions of form_items through this one
// process-wide pointer to the installed kFormItemServices. Each of them fetches the pointer
// through Services and, without services, gives a neutral answer: false, null, empty text, the
// name as given, or success. The kFormItemServices bodies defined below give the same neutral
// answers when an installed object reaches them, so a changed fallback must be changed in both
// places. Install has to run before the first call that needs a real result. The pointer is
// constant-initialised, so it is already null before any static constructor runs.
std::atomic<kFormItemServices*> g_installed{nullptr};

// The installed services; null, logged once per call site, without them.
kFormItemServices* Services(std::atomic<bool>& logged, const char* scope) {
  // One load serves the whole call: the forwarders test and use the returned copy and do not read
  // g_installed again, so an Install in between cannot turn a tested pointer into null.
  kFormItemServices* services = g_installed.load();
  // The flag belongs to the calling function, the scope is only text for the log. Without
  // services, 500 calls of GetValue and one of Validate use two flags and so give two log entries,
  // not 501.
  if (services == nullptr) Log::NotAvailableOnce(logged, scope, "form items");
  return services;
}

}  // namespace

// Logs nothing when no services are installed, unlike Services, so it suits a plain test for their
// presence; the caller has to check for null itself.
kFormItemServices* kFormItemServices::Get() { return g_installed.load(); }

// Only the pointer is kept. The object is neither copied nor deleted here, so it must outlive
// every call made through it, and a replaced one still belongs to whoever made it. Null takes the
// services out again. A call that has already loaded the old pointer finishes on the old object.
void kFormItemServices::Install(kFormItemServices* services) { g_installed.store(services); }

namespace form_items {

// Without services every item counts as not shown; the && stops before the null pointer is used.
bool Qry_IsShown(const kShape& item) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_IsShown");
  return services != nullptr && services->Qry_IsShown(item);
}

// The control belongs to the caller. Null is a regular answer, at least when no services are
// installed, so test it before use.
std::unique_ptr<fw::Object> CreateEntryControl(kShape& item, kLayer& layer,
                                               kParentResources* resources) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::CreateEntryControl");
  return services != nullptr ? services->CreateEntryControl(item, layer, resources) : nullptr;
}

// True with an empty error is the answer without services, so a missing installation does not stop
// the caller as a failed formula would.
bool PrepareFormula(kShape& item, kParentResources& resources, std::wstring& error) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::PrepareFormula");
  if (services == nullptr) {
    // Empties the text here because no service gets the chance to; otherwise a message left from
    // an earlier item would stand beside the answer true.
    error.clear();
    return true;
  }
  return services->PrepareFormula(item, resources, error);
}

// Without services the call does nothing and the caller gets no sign of it; only the log tells.
// The same holds for the other forwarders that return void.
void NotifyFormula(kShape& item, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::NotifyFormula")) {
    services->NotifyFormula(item, resources);
  }
}

void ApplyEnableRule(kShape& item, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::ApplyEnableRule")) {
    services->ApplyEnableRule(item, resources);
  }
}

// The ruleset is handed on by reference and stays as it is when no services are installed.
void RegisterRuleDependents(kShape& item, kParentResources& resources, fw::XmlDocument& ruleset) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::RegisterRuleDependents")) {
    services->RegisterRuleDependents(item, resources, ruleset);
  }
}

// Without services no pattern matches, not even the exact name of the item.
bool Qry_NameMatches(const kShape& item, std::wstring_view pattern) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_NameMatches");
  return services != nullptr && services->Qry_NameMatches(item, pattern);
}

// An empty result has two readings, an item with an empty value or no services at all; the caller
// cannot tell them apart from the text.
std::wstring GetValue(kShape& item, kParentResources* values) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::GetValue");
  return services != nullptr ? services->GetValue(item, values) : std::wstring();
}

std::wstring Qry_ValueText(kShape& item, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_ValueText");
  return services != nullptr ? services->Qry_ValueText(item, resources) : std::wstring();
}

// Without services the answer is 1 and issues keeps what it held before, so entries from an
// earlier item remain in a list that is used again. The log names this call
// formulaTerm::CheckReferences.
int CheckFormulaReferences(kShape& item, kWrkBk& workbook, std::vector<std::wstring>& issues) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formulaTerm::CheckReferences");
  return services != nullptr ? services->CheckFormulaReferences(item, workbook, issues) : 1;
}

// Ownership of the new item passes to the caller; without services there is no item and the
// pointer is null.
std::unique_ptr<kShape> NewTextItem(const kRect& rect, std::wstring_view name) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "fiText");
  return services != nullptr ? services->NewTextItem(rect, name) : nullptr;
}

std::unique_ptr<kShape> NewFormRow(std::wstring_view name) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "fiFormRow");
  return services != nullptr ? services->NewFormRow(name) : nullptr;
}

void QualifyRowTree(kShape& row, const std::vector<kShape*>& rows,
                    const std::vector<kShape*>& items, int occurrence) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "fiFormRow::QualifyRowTree")) {
    services->QualifyRowTree(row, rows, items, occurrence);
  }
}

// False without services means that the row tree counts as not empty, so a caller that drops empty
// rows keeps this one.
bool Qry_RowTreeIsEmpty(kShape& row, const std::vector<kShape*>& rows,
                        const std::vector<kShape*>& items, const kFormRowOutputIndex* index) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_RowTreeIsEmpty");
  return services != nullptr && services->Qry_RowTreeIsEmpty(row, rows, items, index);
}

// The result goes into out, which is not cleared here. Without services a vector used for several
// rows still holds the rows of the previous call, so clear it first where that matters.
void Qry_ChildRows(kShape& row, const std::vector<kShape*>& rows, std::vector<kShape*>& out,
                   const kFormRowOutputIndex* index) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::Qry_ChildRows")) {
    services->Qry_ChildRows(row, rows, out, index);
  }
}

// Without services the reader is not moved and rows and items get nothing, so code that reads on
// afterwards still stands before the content of this row.
void LoadRowItemsFromImplicitXml(kShape& row, CXmlReader& reader, kWrkBk* templateWorkbook,
                                 kDrawing* templatePage, kParentResources* resources,
                                 std::vector<kShape*>& rows, std::vector<kShape*>& items) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::LoadRowItemsFromImplicitXml")) {
    services->LoadRowItemsFromImplicitXml(row, reader, templateWorkbook, templatePage, resources,
                                          rows, items);
  }
}

void PrepareXmlOutputPaths(kShape& row, const std::vector<kShape*>& rows,
                           const std::vector<kShape*>& items, int occurrence) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "fiFormRow::PrepareXmlOutputPaths")) {
    services->PrepareXmlOutputPaths(row, rows, items, occurrence);
  }
}

void PrepareBriefingRows(kShape& row, const std::vector<kShape*>& rows,
                         const std::vector<kShape*>& items, int occurrence, int parentOccurrence) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "fiFormRow::PrepareBriefingRows")) {
    services->PrepareBriefingRows(row, rows, items, occurrence, parentOccurrence);
  }
}

// The payload pointer is passed on untested and may be null as far as this forwarder is concerned.
void Exec_FormsetPreSave(kShape& row, kLayer& layer, const std::vector<kShape*>& rows,
                         kBroadcastResources* payload) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "fiFormRow::Exec_FormsetPreSave")) {
    services->Exec_FormsetPreSave(row, layer, rows, payload);
  }
}

}  // namespace form_items

// The walks of the row tree.

void kFormItemServices::PrepareXmlOutputPaths(kShape& /*row*/, const std::vector<kShape*>& /*rows*/,
                                              const std::vector<kShape*>& /*items*/,
                                              int /*occurrence*/) {
  // This flag is separate from the one in the form_items function with the same scope text. The
  // same entry can therefore appear twice in one run: once while nothing is installed, and once
  // when an installed object reaches this body.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiFormRow::PrepareXmlOutputPaths", "form items");
}

void kFormItemServices::PrepareBriefingRows(kShape& /*row*/, const std::vector<kShape*>& /*rows*/,
                                            const std::vector<kShape*>& /*items*/,
                                            int /*occurrence*/, int /*parentOccurrence*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiFormRow::PrepareBriefingRows", "form items");
}

void kFormItemServices::Exec_FormsetPreSave(kShape& /*row*/, kLayer& /*layer*/,
                                            const std::vector<kShape*>& /*rows*/,
                                            kBroadcastResources* /*payload*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiFormRow::Exec_FormsetPreSave", "form items");
}

namespace form_items {}  // namespace form_items

// Banded rows.

bool kFormItemServices::Qry_AcceptsInput(const kShape& /*item*/) { return false; }

// Writes nothing and, like the other bodies from here to Validate, logs nothing, so an installed
// object that ends up here leaves no trace. The document and the errors map stay as they were.
void kFormItemServices::StoreToXmlPath(kShape& /*item*/, fw::XmlDocument& /*xml*/,
                                       kCaseDocument* /*document*/, kDrawing* /*page*/,
                                       const std::wstring& /*prefix*/,
                                       kXmlInstanceHandle* /*instances*/,
                                       const std::wstring& /*instanceKey*/,
                                       std::map<std::wstring, std::wstring>* /*errors*/) {}

void kFormItemServices::StoreDataToXml(kShape& /*item*/, fw::XmlDocument& /*xml*/,
                                       kCaseDocument* /*document*/, kDrawing* /*page*/,
                                       std::map<std::wstring, std::wstring>* /*errors*/) {}

void kFormItemServices::LoadFromXmlPath(kShape& /*item*/, fw::XmlDocument& /*xml*/,
                                        kParentResources* /*resources*/,
                                        const std::wstring& /*prefix*/) {}

// Answers an empty shared pointer, the same as the forwarder without services, so callers need a
// single null test for both cases.
std::shared_ptr<kXmlInstanceHandle> kFormItemServices::NewXmlInstanceList() { return nullptr; }

void kFormItemServices::SetItemText(kShape& /*item*/, const std::wstring& /*text*/) {}

void kFormItemServices::ClearValue(kShape& /*item*/) {}

// Accepts every item: the answer is 1 whatever the item holds, and form_items::Validate gives the
// same without services.
int kFormItemServices::Validate(kShape& /*item*/, kParentResources* /*resources*/,
                                std::wstring& message) {
  // The message is an output, so it is emptied even though nothing was checked; otherwise the text
  // of the item validated before would seem to belong to this one.
  message.clear();
  return 1;
}

// Draws nothing and leaves the free rectangle and the index alone, so the row takes up no space on
// the output page. The step is not looked at: each step answers 1.
int kFormItemServices::OutputRow(kShape& /*row*/, int /*step*/, SDC& /*dc*/, kDrawing& /*source*/,
                                 kDrawing& /*output*/, LRect& /*free*/, const LRect& /*page*/,
                                 const std::vector<kShape*>& /*rows*/,
                                 const std::vector<kShape*>& /*items*/,
                                 const std::vector<kShape*>& /*entries*/,
                                 const std::vector<kShape*>& /*lines*/,
                                 kFormRowOutputIndex* /*index*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiFormRow::Form_OutputRow", "row output");
  return 1;
}

kDrawing* kFormItemServices::Qry_RowViewScene(kShape& /*row*/,
                                              const std::vector<kShape*>& /*items*/,
                                              kDrawing& /*page*/, kWrkBk& /*workbook*/) {
  static std::atomic<bool> logged{false};
  // Logged under fiDrView::Qry_LinkedScene, while kFormItemServices::Qry_LinkedScene logs as
  // formItem::Qry_LinkedScene; the prefix tells the two apart in the log.
  Log::NotAvailableOnce(logged, "fiDrView::Qry_LinkedScene", "row output");
  return nullptr;
}

// The navigator and the scene labels.

void kFormItemServices::CollectLinkedViews(kShape& /*item*/, kParentResources* /*resources*/,
                                           std::vector<NavEntry>& /*entries*/,
                                           std::vector<std::int32_t>& /*remainingIds*/) {
  // Neither list is touched: entries gains nothing, and each id in remainingIds is still there
  // afterwards. With ids 4, 7 and 9 passed in, the caller still has 4, 7 and 9 to deal with.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::CollectLinkedViews", "form items");
}

std::wstring kFormItemServices::Qry_SceneDisplayName(kShape& /*item*/,
                                                     kParentResources* /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiDrView::Qry_SceneDisplayName", "form items");
  return {};
}

// The answer is null with and without forExport, as the flag is not looked at.
kDrawing* kFormItemServices::Qry_LinkedScene(kShape& /*item*/, kParentResources* /*resources*/,
                                             bool /*forExport*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::Qry_LinkedScene", "form items");
  return nullptr;
}

bool kFormItemServices::Qry_InViewBodyRow(kShape& /*item*/, kParentResources* /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::Qry_InViewBodyRow", "form items");
  return false;
}

namespace form_items {

void CollectLinkedViews(kShape& item, kParentResources* resources, std::vector<NavEntry>& entries,
                        std::vector<std::int32_t>& remainingIds) {
  static std::atomic<bool> logged{false};
  // Without services both lists keep their content, so remainingIds still names every id the
  // caller put in.
  if (kFormItemServices* services = Services(logged, "formItem::CollectLinkedViews"))
    services->CollectLinkedViews(item, resources, entries, remainingIds);
}

// Empty text can mean that no services are installed, so a caller that shows the name needs its
// own wording for that case.
std::wstring Qry_SceneDisplayName(kShape& item, kParentResources* resources) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "fiDrView::Qry_SceneDisplayName");
  return services != nullptr ? services->Qry_SceneDisplayName(item, resources) : std::wstring();
}

kDrawing* Qry_LinkedScene(kShape& item, kParentResources* resources, bool forExport) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_LinkedScene");
  return services != nullptr ? services->Qry_LinkedScene(item, resources, forExport) : nullptr;
}

// Without services no item counts as lying in such a row.
bool Qry_InViewBodyRow(kShape& item, kParentResources* resources) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_InViewBodyRow");
  return services != nullptr && services->Qry_InViewBodyRow(item, resources);
}

}  // namespace form_items

// Names in the selector queries.

std::wstring kFormItemServices::ResolveRelativeName(const kShape& /*item*/,
                                                    const std::wstring& reference) {
  // The reference comes back unchanged. A name that is already complete stays usable, while a
  // relative one stays relative and the item's row has no influence on it.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::ResolveRelativeName", "form items");
  return reference;
}

// Ignores the index and gives the name back as it came: the name "Qty[1]" with the index "3" stays
// "Qty[1]". The result is a new string, as a view does not own its text.
std::wstring kFormItemServices::SubstituteRowIndex(std::wstring_view name,
                                                   std::wstring_view /*index*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "SubstituteRowIndex", "form items");
  return std::wstring(name);
}

namespace form_items {

// The fallback copies the reference into the result, so the answer does not depend on how long the
// caller's string lives.
std::wstring ResolveRelativeName(const kShape& item, const std::wstring& reference) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::ResolveRelativeName");
  return services != nullptr ? services->ResolveRelativeName(item, reference) : reference;
}

std::wstring SubstituteRowIndex(std::wstring_view name, std::wstring_view index) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "SubstituteRowIndex");
  // The fallback has to build a string from the view by hand, because std::wstring_view does not
  // convert to std::wstring implicitly.
  return services != nullptr ? services->SubstituteRowIndex(name, index) : std::wstring(name);
}

bool Qry_AcceptsInput(const kShape& item) {
  static std::atomic<bool> logged{false};
  // The log text differs from the function's name: look for formItem::Qry_HasXmlOutput when this
  // call is the one that found no services.
  kFormItemServices* services = Services(logged, "formItem::Qry_HasXmlOutput");
  return services != nullptr && services->Qry_AcceptsInput(item);
}

// Without services nothing is written to xml and nothing is added to errors, so an errors map
// without entries does not prove that the value was stored.
void StoreToXmlPath(kShape& item, fw::XmlDocument& xml, kCaseDocument* document, kDrawing* page,
                    const std::wstring& prefix, kXmlInstanceHandle* instances,
                    const std::wstring& instanceKey, std::map<std::wstring, std::wstring>* errors) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::StoreToXmlPath")) {
    services->StoreToXmlPath(item, xml, document, page, prefix, instances, instanceKey, errors);
  }
}

void StoreDataToXml(kShape& item, fw::XmlDocument& xml, kCaseDocument* document, kDrawing* page,
                    std::map<std::wstring, std::wstring>* errors) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::StoreDataToXml")) {
    services->StoreDataToXml(item, xml, document, page, errors);
  }
}

// Without services the item keeps the value it had; it is not emptied first.
void LoadFromXmlPath(kShape& item, fw::XmlDocument& xml, kParentResources* resources,
                     const std::wstring& prefix) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::LoadFromXmlPath")) {
    services->LoadFromXmlPath(item, xml, resources, prefix);
  }
}

// The list is shared by its owners, while StoreToXmlPath takes it as a plain pointer; the caller
// must hold the shared pointer until that call is over.
std::shared_ptr<kXmlInstanceHandle> NewXmlInstanceList() {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "kXmlInstanceList");
  return services != nullptr ? services->NewXmlInstanceList() : nullptr;
}

void SetItemText(kShape& item, const std::wstring& text) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::SetItemText")) {
    services->SetItemText(item, text);
  }
}

void ClearValue(kShape& item) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::ClearValue")) {
    services->ClearValue(item);
  }
}

// Missing services count as a passed check with an empty message, so a form can go on without
// them.
int Validate(kShape& item, kParentResources* resources, std::wstring& message) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Validate");
  if (services == nullptr) {
    // Needed here as well as in kFormItemServices::Validate, since that body is not reached when
    // no object is installed.
    message.clear();
    return 1;
  }
  return services->Validate(item, resources, message);
}

int OutputRow(kShape& row, int step, SDC& dc, kDrawing& source, kDrawing& output, LRect& free,
              const LRect& page, const std::vector<kShape*>& rows,
              const std::vector<kShape*>& items, const std::vector<kShape*>& entries,
              const std::vector<kShape*>& lines, kFormRowOutputIndex* index) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "fiFormRow::Form_OutputRow");
  // The same answer as kFormItemServices::OutputRow gives; dc, output, free and index are not
  // touched on this path.
  if (services == nullptr) return 1;
  return services->OutputRow(row, step, dc, source, output, free, page, rows, items, entries, lines,
                             index);
}

// The log entry carries the scope fiDrView::Qry_LinkedScene, the same as in
// kFormItemServices::Qry_RowViewScene.
kDrawing* Qry_RowViewScene(kShape& row, const std::vector<kShape*>& items, kDrawing& page,
                           kWrkBk& workbook) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "fiDrView::Qry_LinkedScene");
  return services != nullptr ? services->Qry_RowViewScene(row, items, page, workbook) : nullptr;
}

}  // namespace form_items

// The rows of a form that shows a diagram.

kShape* kFormItemServices::Qry_ParentRow(kShape& /*item*/, kLayer& /*layer*/) {
  // The answer is null for every item, so code that climbs from row to row ends at once.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::Qry_ParentRow", "form items");
  return nullptr;
}

kShape* kFormItemServices::Qry_OwningFormRow(kShape& /*item*/, kLayer& /*layer*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::Qry_OwningFormRow", "form items");
  return nullptr;
}

std::wstring kFormItemServices::RowImplicitXml(kShape& /*row*/, kLayer& /*layer*/,
                                               kParentResources* /*resources*/) {
  static std::atomic<bool> logged{false};
  // RowImplicitXml and StoreRowItemsToImplicitXml log the same scope text, each with its own flag,
  // so an entry with this text does not show which of the two was called.
  Log::NotAvailableOnce(logged, "formItem::StoreRowItemsToImplicitXml", "form items");
  return {};
}

void kFormItemServices::StoreRowItemsToImplicitXml(kShape& /*row*/, CXmlWriter& /*writer*/,
                                                   kParentResources* /*resources*/,
                                                   const std::vector<kShape*>& /*rows*/,
                                                   const std::vector<kShape*>& /*items*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::StoreRowItemsToImplicitXml", "form items");
}

// The writer is left alone, without even an empty element for the item, so the output goes on
// exactly where it stood.
void kFormItemServices::StoreItemToImplicitXml(kShape& /*item*/, CXmlWriter& /*writer*/,
                                               kParentResources* /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::DravelinStoreToImplicitXml", "form items");
}

void kFormItemServices::LoadItemFromImplicitXml(kShape& /*item*/, CXmlReader& /*reader*/,
                                                kParentResources* /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::DravelinLoadFromImplicitXml", "form items");
}

// Answers an empty name; a caller that uses it as an element name has to test for that, as XML
// does not allow an empty one.
std::wstring kFormItemServices::ItemImplicitXmlName(const kShape& /*item*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::Qry_ImplicitXmlName", "form items");
  return {};
}

void kFormItemServices::LoadRowFromMasterXml(kShape& /*row*/, CXmlReader& /*reader*/,
                                             kParentResources& /*resources*/) {
  static std::atomic<bool> logged{false};
  // The scope text is shared with form_items::LoadRowItemsFromImplicitXml, so the log alone does
  // not tell the two loads apart.
  Log::NotAvailableOnce(logged, "formItem::LoadRowItemsFromImplicitXml", "form items");
}

// The row stays where it is and no result says so. A loop that calls this until no row is left
// would not end.
void kFormItemServices::DeleteRow(kShape& /*row*/, kParentResources& /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiFormRow::Exec_DeleteRow", "form items");
}

void kFormItemServices::DeleteExtraViewRows(kShape& /*row*/, kParentResources& /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::DeleteExtraViewRows", "form items");
}

void kFormItemServices::ClearRowValues(kShape& /*row*/, kParentResources& /*resources*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "fiFormRow::ClearRowValues", "form items");
}

// The calls with after false and after true share one flag, so only the first of them is logged.
void kFormItemServices::NotifyFormRebuild(kParentResources& /*resources*/, bool /*after*/) {
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "formItem::NotifyFormRebuild", "form items");
}

namespace form_items {

// Null without services, so the result has to be tested even for an item known to lie in a row.
kShape* Qry_ParentRow(kShape& item, kLayer& layer) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_ParentRow");
  return services != nullptr ? services->Qry_ParentRow(item, layer) : nullptr;
}

kShape* Qry_OwningFormRow(kShape& item, kLayer& layer) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_OwningFormRow");
  return services != nullptr ? services->Qry_OwningFormRow(item, layer) : nullptr;
}

// Returns the XML as text, while StoreRowItemsToImplicitXml writes to a writer of the caller and
// takes the row and item lists ready made; this one gets the layer instead.
std::wstring RowImplicitXml(kShape& row, kLayer& layer, kParentResources* resources) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::StoreRowItemsToImplicitXml");
  return services != nullptr ? services->RowImplicitXml(row, layer, resources) : std::wstring();
}

void StoreRowItemsToImplicitXml(kShape& row, CXmlWriter& writer, kParentResources* resources,
                                const std::vector<kShape*>& rows,
                                const std::vector<kShape*>& items) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::StoreRowItemsToImplicitXml")) {
    services->StoreRowItemsToImplicitXml(row, writer, resources, rows, items);
  }
}

void StoreItemToImplicitXml(kShape& item, CXmlWriter& writer, kParentResources* resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::DravelinStoreToImplicitXml")) {
    services->StoreItemToImplicitXml(item, writer, resources);
  }
}

// The reader stays at its position without services, so a caller that loops over elements must
// move it on by itself.
void LoadItemFromImplicitXml(kShape& item, CXmlReader& reader, kParentResources* resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::DravelinLoadFromImplicitXml")) {
    services->LoadItemFromImplicitXml(item, reader, resources);
  }
}

std::wstring ItemImplicitXmlName(const kShape& item) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "formItem::Qry_ImplicitXmlName");
  return services != nullptr ? services->ItemImplicitXmlName(item) : std::wstring();
}

// Takes the resources by reference, unlike LoadItemFromImplicitXml, so the caller must have them;
// there is no null form of this call.
void LoadRowFromMasterXml(kShape& row, CXmlReader& reader, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::LoadRowItemsFromImplicitXml")) {
    services->LoadRowFromMasterXml(row, reader, resources);
  }
}

// Without services the row is still there after the call, so do not treat it as gone.
void DeleteRow(kShape& row, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "fiFormRow::Exec_DeleteRow")) {
    services->DeleteRow(row, resources);
  }
}

void DeleteExtraViewRows(kShape& row, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::DeleteExtraViewRows")) {
    services->DeleteExtraViewRows(row, resources);
  }
}

void ClearRowValues(kShape& row, kParentResources& resources) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "fiFormRow::ClearRowValues")) {
    services->ClearRowValues(row, resources);
  }
}

void NotifyFormRebuild(kParentResources& resources, bool after) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "formItem::NotifyFormRebuild")) {
    services->NotifyFormRebuild(resources, after);
  }
}

}  // namespace form_items

// -- formset localisation: the case XML export's temporary items --
bool kFormItemServices::CreateTempFormItems(kDrawing& /*drawing*/, kParentResources& /*resources*/,
                                            std::vector<std::int32_t>& /*ids*/) {
  // False without a log entry, and ids is left as passed in; ids from an earlier run would still
  // be in it.
  return false;
}

void kFormItemServices::StoreTempFormItems(
    kDrawing& /*drawing*/, const std::vector<std::int32_t>& /*ids*/, fw::XmlDocument& /*xml*/,
    kCaseDocument* /*document*/, const std::wstring& /*prefix*/, kXmlInstanceHandle* /*instances*/,
    const std::wstring& /*instanceKey*/, kParentResources* /*values*/,
    std::map<std::wstring, std::wstring>* /*errors*/) {}

// Removes nothing from the drawing but still empties the list, so its ids cannot be used a second
// time by mistake.
void kFormItemServices::DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& /*drawing*/) {
  ids.clear();
}

namespace form_items {

// The ids list links three calls: CreateTempFormItems receives it to change, StoreTempFormItems
// only reads it, and DeleteTempFormItems empties it at the end. Pass the same list to all three,
// in this order.
bool CreateTempFormItems(kDrawing& drawing, kParentResources& resources,
                         std::vector<std::int32_t>& ids) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "CreateTempFormItems");
  return services != nullptr && services->CreateTempFormItems(drawing, resources, ids);
}

void StoreTempFormItems(kDrawing& drawing, const std::vector<std::int32_t>& ids,
                        fw::XmlDocument& xml, kCaseDocument* document, const std::wstring& prefix,
                        kXmlInstanceHandle* instances, const std::wstring& instanceKey,
                        kParentResources* values, std::map<std::wstring, std::wstring>* errors) {
  static std::atomic<bool> logged{false};
  if (kFormItemServices* services = Services(logged, "StoreTempFormItems")) {
    services->StoreTempFormItems(drawing, ids, xml, document, prefix, instances, instanceKey,
                                 values, errors);
  }
}

void DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& drawing) {
  static std::atomic<bool> logged{false};
  kFormItemServices* services = Services(logged, "DeleteTempFormItems");
  if (services != nullptr) {
    services->DeleteTempFormItems(ids, drawing);
  } else {
    // Does the same as kFormItemServices::DeleteTempFormItems, so that the caller ends with an
    // empty list without services too.
    ids.clear();
  }
}

}  // namespace form_items
