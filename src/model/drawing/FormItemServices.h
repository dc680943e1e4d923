// What the model asks of the form items (formItem and its families), which live above it: the
// forms library installs the one implementation at start-up (kFormItemServices::Install). The
// free functions below are the model's way in: without installed services they answer the
// neutral value (not shown, no editor, a formula that compiles, nothing done, no match, a name
// unchanged) and log once that form items are not available.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelForward.h"

class kCaseDocument;
class CXmlReader;
class CXmlWriter;
class kDrawing;
class kFormRowOutputIndex;
class kXmlInstanceHandle;
class kWrkBk;
struct LRect;
struct NavEntry;
namespace fw {
class Object;
class XmlDocument;
}  // namespace fw

class kFormItemServices {
 public:
  virtual ~kFormItemServices() = default;
  // formItem::Qry_IsShown.
  [[nodiscard]] virtual bool Qry_IsShown(const kShape& item) = 0;
  // formItem::CreateEntryControl: the page's "Form Entry" layer, the parent resources (may be
  // null); a new in-place editor (an feItem, which derives from fw::Object) or null.
  [[nodiscard]] virtual std::unique_ptr<fw::Object> CreateEntryControl(
      kShape& item, kLayer& layer, kParentResources* resources) = 0;
  // formItem::PrepareFormula; false with the compiler's message when the formula does not
  // compile.
  virtual bool PrepareFormula(kShape& item, kParentResources& resources, std::wstring& error) = 0;
  // formItem::NotifyFormula.
  virtual void NotifyFormula(kShape& item, kParentResources& resources) = 0;
  // formItem::ApplyEnableRule.
  virtual void ApplyEnableRule(kShape& item, kParentResources& resources) = 0;
  // formItem::RegisterRuleDependents: the rules document's main element is one ruleset.
  virtual void RegisterRuleDependents(kShape& item, kParentResources& resources,
                                      fw::XmlDocument& ruleset) = 0;
  // formItem::Qry_NameMatches: the item's Name against a pattern in which "[*]" matches any one
  // bracketed selector.
  [[nodiscard]] virtual bool Qry_NameMatches(const kShape& item, std::wstring_view pattern) = 0;
  // formItem::GetValue in the value context (may be null).
  [[nodiscard]] virtual std::wstring GetValue(kShape& item, kParentResources* values) = 0;
  // formItem::Qry_ValueText without a modifier.
  [[nodiscard]] virtual std::wstring Qry_ValueText(kShape& item, kParentResources& resources) = 0;
  // The reference check of the item's compiled formula (1 without one); one issue text per
  // failing reference.
  virtual int CheckFormulaReferences(kShape& item, kWrkBk& workbook,
                                     std::vector<std::wstring>& issues) = 0;
  // A new text item over the rectangle, with the name.
  [[nodiscard]] virtual std::unique_ptr<kShape> NewTextItem(const kRect& rect,
                                                            std::wstring_view name) = 0;
  // A form row (fiFormRow) with the name as its Name, in no layer.
  [[nodiscard]] virtual std::unique_ptr<kShape> NewFormRow(std::wstring_view name) = 0;
  // fiFormRow::QualifyRowTree of the row (no resources).
  virtual void QualifyRowTree(kShape& row, const std::vector<kShape*>& rows,
                              const std::vector<kShape*>& items, int occurrence) = 0;
  // formItem::Qry_RowTreeIsEmpty of the row over the layer's rows and items; index, when given,
  // holds the lookups of a run over the same lists.
  [[nodiscard]] virtual bool Qry_RowTreeIsEmpty(kShape& row, const std::vector<kShape*>& rows,
                                                const std::vector<kShape*>& items,
                                                const kFormRowOutputIndex* index) = 0;
  // formItem::Qry_ChildRows: the rows keyed as the row plus one index, appended to out; index as
  // above.
  virtual void Qry_ChildRows(kShape& row, const std::vector<kShape*>& rows,
                             std::vector<kShape*>& out, const kFormRowOutputIndex* index) = 0;
  // formItem::LoadRowItemsFromImplicitXml of the row.
  virtual void LoadRowItemsFromImplicitXml(kShape& row, CXmlReader& reader,
                                           kWrkBk* templateWorkbook, kDrawing* templatePage,
                                           kParentResources* resources, std::vector<kShape*>& rows,
                                           std::vector<kShape*>& items) = 0;
  // The walks of the row tree from the row (fiFormRow), each over the layer's rows and items.
  // These answer nothing done unless overridden (logged once).
  // fiFormRow::PrepareXmlOutputPaths.
  virtual void PrepareXmlOutputPaths(kShape& row, const std::vector<kShape*>& rows,
                                     const std::vector<kShape*>& items, int occurrence);
  // fiFormRow::PrepareBriefingRows.
  virtual void PrepareBriefingRows(kShape& row, const std::vector<kShape*>& rows,
                                   const std::vector<kShape*>& items, int occurrence,
                                   int parentOccurrence);
  // fiFormRow::Exec_FormsetPreSave over the layer's rows.
  virtual void Exec_FormsetPreSave(kShape& row, kLayer& layer, const std::vector<kShape*>& rows,
                                   kBroadcastResources* payload);

  // Names in the selector queries. These answer the name unchanged unless overridden (logged
  // once).
  // formItem::ResolveRelativeName of the item: the absolute name of a reference relative to the
  // item's name scope.
  [[nodiscard]] virtual std::wstring ResolveRelativeName(const kShape& item,
                                                         const std::wstring& reference);
  // SubstituteRowIndex: the name with the text of its first "[...]" replaced by the index when
  // it differs.
  [[nodiscard]] virtual std::wstring SubstituteRowIndex(std::wstring_view name,
                                                        std::wstring_view index);

  // The rows of a form that shows a diagram. These answer nothing done unless overridden
  // (logged once).
  // formItem::Qry_ParentRow of the item on the layer; null without one.
  [[nodiscard]] virtual kShape* Qry_ParentRow(kShape& item, kLayer& layer);
  // formItem::Qry_OwningFormRow of the item on the layer; null without one.
  [[nodiscard]] virtual kShape* Qry_OwningFormRow(kShape& item, kLayer& layer);
  // The row's implicit XML (formItem::StoreRowItemsToImplicitXml over the layer's rows and
  // items) as text; empty when it could not be written.
  [[nodiscard]] virtual std::wstring RowImplicitXml(kShape& row, kLayer& layer,
                                                    kParentResources* resources);
  // The case XML straight into a writer. These write and read nothing unless overridden
  // (logged once). The row (a temporary root row) writes its element over the lists given.
  virtual void StoreRowItemsToImplicitXml(kShape& row, CXmlWriter& writer,
                                          kParentResources* resources,
                                          const std::vector<kShape*>& rows,
                                          const std::vector<kShape*>& items);
  // formItem::DravelinStoreToImplicitXml and DravelinLoadFromImplicitXml of one item (the
  // reader stands on the item's element); the element name it writes (empty: none).
  virtual void StoreItemToImplicitXml(kShape& item, CXmlWriter& writer,
                                      kParentResources* resources);
  virtual void LoadItemFromImplicitXml(kShape& item, CXmlReader& reader,
                                       kParentResources* resources);
  [[nodiscard]] virtual std::wstring ItemImplicitXmlName(const kShape& item);
  // The row loads its rows and values from the reader (positioned inside the row's element)
  // through the master form's definition of the resources' drawing; nothing without a master
  // form.
  virtual void LoadRowFromMasterXml(kShape& row, CXmlReader& reader, kParentResources& resources);
  // fiFormRow::Exec_DeleteRow: the row occurrence goes with its items and linked scenes.
  virtual void DeleteRow(kShape& row, kParentResources& resources);
  // formItem::DeleteExtraViewRows: the view-body row occurrences under the row whose order is
  // not 0 go.
  virtual void DeleteExtraViewRows(kShape& row, kParentResources& resources);
  // fiFormRow::ClearRowValues: the values of the row's items are cleared.
  virtual void ClearRowValues(kShape& row, kParentResources& resources);
  // The frame's form-update bracket (1898) around a rebuild of the resources' drawing.
  virtual void NotifyFormRebuild(kParentResources& resources, bool after);

  // Null until installed.
  static kFormItemServices* Get();
  // Not owned; null uninstalls.
  static void Install(kFormItemServices* services);

  // Banded rows. These answer the neutral value unless overridden.
  // Whether the item takes part in the case XML (formItem::Qry_HasXmlOutput).
  [[nodiscard]] virtual bool Qry_AcceptsInput(const kShape& item);
  // formItem::StoreToXmlPath without a value context.
  virtual void StoreToXmlPath(kShape& item, fw::XmlDocument& xml, kCaseDocument* document,
                              kDrawing* page, const std::wstring& prefix,
                              kXmlInstanceHandle* instances, const std::wstring& instanceKey,
                              std::map<std::wstring, std::wstring>* errors);
  // formItem::StoreDataToXml into the XML's main element.
  virtual void StoreDataToXml(kShape& item, fw::XmlDocument& xml, kCaseDocument* document,
                              kDrawing* page, std::map<std::wstring, std::wstring>* errors);
  // formItem::LoadFromXmlPath.
  virtual void LoadFromXmlPath(kShape& item, fw::XmlDocument& xml, kParentResources* resources,
                               const std::wstring& prefix);
  // A new, empty XML instance list.
  [[nodiscard]] virtual std::shared_ptr<kXmlInstanceHandle> NewXmlInstanceList();
  // formItem::SetItemText.
  virtual void SetItemText(kShape& item, const std::wstring& text);
  // formItem::ClearValue.
  virtual void ClearValue(kShape& item);
  // formItem::Validate: 0 with the message when the item's value fails its check. Answers 1
  // (valid, no message) unless overridden.
  virtual int Validate(kShape& item, kParentResources* resources, std::wstring& message);

  // Row output to pages. These answer the neutral value, logged once, unless overridden.
  // fiFormRow::Form_OutputRow of the row: 1 when placed (the answer without a row output, so
  // that a page loop ends), 0 when the row waits for the next page.
  // index, when given, holds the lookups of the page loop's run over the same lists.
  virtual int OutputRow(kShape& row, int step, SDC& dc, kDrawing& source, kDrawing& output,
                        LRect& free, const LRect& page, const std::vector<kShape*>& rows,
                        const std::vector<kShape*>& items, const std::vector<kShape*>& entries,
                        const std::vector<kShape*>& lines, kFormRowOutputIndex* index);
  // The scene that the row's auto-growing diagram view (fiDrView keyed as the row, RowTextAuto)
  // shows, resolved for the page in the workbook; null without one.
  [[nodiscard]] virtual kDrawing* Qry_RowViewScene(kShape& row, const std::vector<kShape*>& items,
                                                   kDrawing& page, kWrkBk& workbook);

  // The navigator and the scene labels. These answer nothing unless overridden (logged once).
  // formItem::CollectLinkedViews: the lines of the scene the item shows, appended to entries;
  // that scene's id leaves remainingIds.
  virtual void CollectLinkedViews(kShape& item, kParentResources* resources,
                                  std::vector<NavEntry>& entries,
                                  std::vector<std::int32_t>& remainingIds);
  // fiDrView::Qry_SceneDisplayName: the label of the scene the view shows; empty for another
  // item.
  [[nodiscard]] virtual std::wstring Qry_SceneDisplayName(kShape& item,
                                                          kParentResources* resources);
  // formItem::Qry_LinkedScene: the scene the item shows; null when none (or not a form item).
  [[nodiscard]] virtual kDrawing* Qry_LinkedScene(kShape& item, kParentResources* resources,
                                                  bool forExport);
  // formItem::Qry_InViewBodyRow: the item's owning row on the "Form Entry" layer of the
  // resources' drawing is a view-body row.
  [[nodiscard]] virtual bool Qry_InViewBodyRow(kShape& item, kParentResources* resources);
  // -- formset localisation: the case XML export's temporary items (forms/TempFormItems.h) --
  virtual bool CreateTempFormItems(kDrawing& drawing, kParentResources& resources,
                                   std::vector<std::int32_t>& ids);
  virtual void StoreTempFormItems(kDrawing& drawing, const std::vector<std::int32_t>& ids,
                                  fw::XmlDocument& xml, kCaseDocument* document,
                                  const std::wstring& prefix, kXmlInstanceHandle* instances,
                                  const std::wstring& instanceKey, kParentResources* values,
                                  std::map<std::wstring, std::wstring>* errors);
  virtual void DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& drawing);
};

namespace form_items {

// Settings of form items that the model reads (shape properties). Name (17) and row key (508,
// saved 34972) are the shape's own.
inline constexpr std::uint16_t kPropSavedName = 34481;
inline constexpr std::uint16_t kPropEvidenceTarget = 95;
inline constexpr std::uint16_t kPropRowType = 1901;
inline constexpr std::uint16_t kPropRowAffinity = 1908;
// A diagram view's link to an intermediate drawing (its LinkScene is kWrkBk::kPropLinkScene).
inline constexpr std::uint16_t kPropLinkIntermed = 93;
// The row type the affinity lookups look for.
inline constexpr int kRowTypeAnchor = 10;

// The calls of the installed services, with the neutral answers without them.

[[nodiscard]] bool Qry_IsShown(const kShape& item);
// Null without services.
[[nodiscard]] std::unique_ptr<fw::Object> CreateEntryControl(kShape& item, kLayer& layer,
                                                             kParentResources* resources);
// True (and no message) without services.
bool PrepareFormula(kShape& item, kParentResources& resources, std::wstring& error);
void NotifyFormula(kShape& item, kParentResources& resources);
void ApplyEnableRule(kShape& item, kParentResources& resources);
void RegisterRuleDependents(kShape& item, kParentResources& resources, fw::XmlDocument& ruleset);
[[nodiscard]] bool Qry_NameMatches(const kShape& item, std::wstring_view pattern);
// Empty without services.
[[nodiscard]] std::wstring GetValue(kShape& item, kParentResources* values);
[[nodiscard]] std::wstring Qry_ValueText(kShape& item, kParentResources& resources);
// 1 without services.
int CheckFormulaReferences(kShape& item, kWrkBk& workbook, std::vector<std::wstring>& issues);
// Null without services.
[[nodiscard]] std::unique_ptr<kShape> NewTextItem(const kRect& rect, std::wstring_view name);
[[nodiscard]] std::unique_ptr<kShape> NewFormRow(std::wstring_view name);
// Nothing without services.
void QualifyRowTree(kShape& row, const std::vector<kShape*>& rows,
                    const std::vector<kShape*>& items, int occurrence);
// False (not empty) without services. The index (may be null) holds the lookups of a run over
// the same lists.
[[nodiscard]] bool Qry_RowTreeIsEmpty(kShape& row, const std::vector<kShape*>& rows,
                                      const std::vector<kShape*>& items,
                                      const kFormRowOutputIndex* index = nullptr);
// Nothing without services.
void Qry_ChildRows(kShape& row, const std::vector<kShape*>& rows, std::vector<kShape*>& out,
                   const kFormRowOutputIndex* index = nullptr);
// Nothing without services.
void LoadRowItemsFromImplicitXml(kShape& row, CXmlReader& reader, kWrkBk* templateWorkbook,
                                 kDrawing* templatePage, kParentResources* resources,
                                 std::vector<kShape*>& rows, std::vector<kShape*>& items);
// Nothing without services.
void PrepareXmlOutputPaths(kShape& row, const std::vector<kShape*>& rows,
                           const std::vector<kShape*>& items, int occurrence);
void PrepareBriefingRows(kShape& row, const std::vector<kShape*>& rows,
                         const std::vector<kShape*>& items, int occurrence, int parentOccurrence);
void Exec_FormsetPreSave(kShape& row, kLayer& layer, const std::vector<kShape*>& rows,
                         kBroadcastResources* payload);

// The name unchanged without services.
[[nodiscard]] std::wstring ResolveRelativeName(const kShape& item, const std::wstring& reference);
[[nodiscard]] std::wstring SubstituteRowIndex(std::wstring_view name, std::wstring_view index);

// Banded rows: false, nothing done, null without services.
[[nodiscard]] bool Qry_AcceptsInput(const kShape& item);
void StoreToXmlPath(kShape& item, fw::XmlDocument& xml, kCaseDocument* document, kDrawing* page,
                    const std::wstring& prefix, kXmlInstanceHandle* instances,
                    const std::wstring& instanceKey, std::map<std::wstring, std::wstring>* errors);
void StoreDataToXml(kShape& item, fw::XmlDocument& xml, kCaseDocument* document, kDrawing* page,
                    std::map<std::wstring, std::wstring>* errors);
void LoadFromXmlPath(kShape& item, fw::XmlDocument& xml, kParentResources* resources,
                     const std::wstring& prefix);
[[nodiscard]] std::shared_ptr<kXmlInstanceHandle> NewXmlInstanceList();
void SetItemText(kShape& item, const std::wstring& text);
void ClearValue(kShape& item);
// 1 (valid) and no message without services.
int Validate(kShape& item, kParentResources* resources, std::wstring& message);
// 1 (placed) without services; index as in kFormItemServices::OutputRow.
int OutputRow(kShape& row, int step, SDC& dc, kDrawing& source, kDrawing& output, LRect& free,
              const LRect& page, const std::vector<kShape*>& rows,
              const std::vector<kShape*>& items, const std::vector<kShape*>& entries,
              const std::vector<kShape*>& lines, kFormRowOutputIndex* index = nullptr);
// Null without services.
[[nodiscard]] kDrawing* Qry_RowViewScene(kShape& row, const std::vector<kShape*>& items,
                                         kDrawing& page, kWrkBk& workbook);
// Nothing, and empty, without services.
void CollectLinkedViews(kShape& item, kParentResources* resources, std::vector<NavEntry>& entries,
                        std::vector<std::int32_t>& remainingIds);
[[nodiscard]] std::wstring Qry_SceneDisplayName(kShape& item, kParentResources* resources);
// Null without services.
[[nodiscard]] kDrawing* Qry_LinkedScene(kShape& item, kParentResources* resources, bool forExport);
// False without services.
[[nodiscard]] bool Qry_InViewBodyRow(kShape& item, kParentResources* resources);

// The rows of a form that shows a diagram: null, empty, nothing done without services.
[[nodiscard]] kShape* Qry_ParentRow(kShape& item, kLayer& layer);
[[nodiscard]] kShape* Qry_OwningFormRow(kShape& item, kLayer& layer);
[[nodiscard]] std::wstring RowImplicitXml(kShape& row, kLayer& layer, kParentResources* resources);
void StoreRowItemsToImplicitXml(kShape& row, CXmlWriter& writer, kParentResources* resources,
                                const std::vector<kShape*>& rows,
                                const std::vector<kShape*>& items);
void StoreItemToImplicitXml(kShape& item, CXmlWriter& writer, kParentResources* resources);
void LoadItemFromImplicitXml(kShape& item, CXmlReader& reader, kParentResources* resources);
[[nodiscard]] std::wstring ItemImplicitXmlName(const kShape& item);
void LoadRowFromMasterXml(kShape& row, CXmlReader& reader, kParentResources& resources);
void DeleteRow(kShape& row, kParentResources& resources);
void DeleteExtraViewRows(kShape& row, kParentResources& resources);
void ClearRowValues(kShape& row, kParentResources& resources);
void NotifyFormRebuild(kParentResources& resources, bool after);
// -- formset localisation --
bool CreateTempFormItems(kDrawing& drawing, kParentResources& resources,
                         std::vector<std::int32_t>& ids);
void StoreTempFormItems(kDrawing& drawing, const std::vector<std::int32_t>& ids,
                        fw::XmlDocument& xml, kCaseDocument* document, const std::wstring& prefix,
                        kXmlInstanceHandle* instances, const std::wstring& instanceKey,
                        kParentResources* values, std::map<std::wstring, std::wstring>* errors);
void DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& drawing);

}  // namespace form_items
