// The forms library's start-up: the item classes and the model's form-item services.
#include "forms/FormsInstall.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "forms/FeItem.h"
#include "forms/FormClasses.h"
#include "forms/FormItem.h"
#include "forms/TempFormItems.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocHost.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/PosixPath.h"
#include "forms/XmlInstance.h"
#include "forms/formula/BracketSelector.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/drawing/Layer.h"
#include "model/drawing/NavEntry.h"
#include "model/shape/RowKey.h"

namespace {

// The form-item operations the model calls, answered by the item itself.
class FormItemServices final : public kFormItemServices {
 public:
  // A shape that AsFormItem does not recognise counts as not shown; the null test has to stay in
  // front of the call on the item.
  bool Qry_IsShown(const kShape& item) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr && form->Qry_IsShown();
  }

  // Ownership of the control passes to the caller. Null comes back for a shape that is no form
  // item, and also whenever the item itself returns none, so a caller has to test the result.
  std::unique_ptr<fw::Object> CreateEntryControl(kShape& item, kLayer& layer,
                                                 kParentResources* resources) override {
    formItem* form = AsFormItem(&item);
    if (form == nullptr) return nullptr;
    return form->CreateEntryControl(layer, resources);
  }

  // For a shape that is no form item this returns true and leaves error as it was, the opposite
  // default to Qry_IsShown. A caller walking mixed shapes is therefore not stopped by the ones
  // without a formula.
  bool PrepareFormula(kShape& item, kParentResources& resources, std::wstring& error) override {
    formItem* form = AsFormItem(&item);
    return form == nullptr || form->PrepareFormula(&resources, error);
  }

  void NotifyFormula(kShape& item, kParentResources& resources) override {
    if (formItem* form = AsFormItem(&item)) form->NotifyFormula(&resources);
  }

  void ApplyEnableRule(kShape& item, kParentResources& resources) override {
    if (formItem* form = AsFormItem(&item)) form->ApplyEnableRule(&resources);
  }

  // The ruleset is a position inside a document, passed by non-const reference. When this runs
  // from within ForEachRuleset, that loop goes on from the document's current element, so an item
  // that moves the main position changes which "Ruleset" is found next.
  void RegisterRuleDependents(kShape& item, kParentResources& resources,
                              fw::XmlDocument& ruleset) override {
    if (formItem* form = AsFormItem(&item)) form->RegisterRuleDependents(&resources, ruleset);
  }

  // The plain shape goes straight to a static function of formItem without AsFormItem, so the
  // answer for a shape that is no form item is decided there and not by a default here.
  bool Qry_NameMatches(const kShape& item, std::wstring_view pattern) override {
    return formItem::Qry_NameMatches(item, pattern);
  }

  // An empty string stands both for a shape that is no form item and for an item whose value is
  // empty; the caller cannot tell the two apart from the result.
  std::wstring GetValue(kShape& item, kParentResources* values) override {
    formItem* form = AsFormItem(&item);
    return form != nullptr ? form->GetValue(values) : std::wstring();
  }

  std::wstring Qry_ValueText(kShape& item, kParentResources& resources) override {
    formItem* form = AsFormItem(&item);
    return form != nullptr ? form->Qry_ValueText(&resources, L"") : std::wstring();
  }

  int CheckFormulaReferences(kShape& item, kWrkBk& workbook,
                             std::vector<std::wstring>& issues) override {
    const formItem* form = AsFormItem(&item);
    // Both cases return 1 and add nothing to issues: a shape that is no form item, and an item
    // that has no compiled formula. The order of the two tests matters, since the second one
    // already goes through form.
    if (form == nullptr || form->CompiledFormula() == nullptr) return 1;
    return form->CompiledFormula()->CheckReferences(workbook, issues);
  }

  // -- formset localisation: the case XML export's temporary items --
  bool CreateTempFormItems(kDrawing& drawing, kParentResources& resources,
                           std::vector<std::int32_t>& ids) override {
    // The leading "::" selects the free function. Without it the name would find this method,
    // whose parameters are the same, and the call would recurse without end. DeleteTempFormItems
    // and SubstituteRowIndex depend on it in the same way.
    return ::CreateTempFormItems(drawing, resources, ids);
  }
  // The model passes the document and the instance list as its own base types; the two From calls
  // turn them into the types the forms library works with before the free function takes over.
  void StoreTempFormItems(kDrawing& drawing, const std::vector<std::int32_t>& ids,
                          fw::XmlDocument& xml, kCaseDocument* document, const std::wstring& prefix,
                          kXmlInstanceHandle* instances, const std::wstring& instanceKey,
                          kParentResources* values,
                          std::map<std::wstring, std::wstring>* errors) override {
    ::StoreTempFormItems(drawing, ids, xml, CDravelinDoc::From(document), prefix,
                         kXmlInstanceList::From(instances), instanceKey, values, errors);
  }
  void DeleteTempFormItems(std::vector<std::int32_t>& ids, kDrawing& drawing) override {
    ::DeleteTempFormItems(ids, drawing);
  }

  // The item is handed over as a kShape that the caller owns; it is not put on any layer here.
  std::unique_ptr<kShape> NewTextItem(const kRect& rect, std::wstring_view name) override {
    return std::make_unique<fiText>(rect, name);
  }

  std::unique_ptr<kShape> NewFormRow(std::wstring_view name) override {
    // The interface passes no geometry for a row, so it starts from an all-zero rectangle, unlike
    // NewTextItem, which takes its rectangle from the caller.
    return std::make_unique<fiFormRow>(kRect(SPoint{0, 0}, 0, 0, 0.0), name);
  }

  void QualifyRowTree(kShape& row, const std::vector<kShape*>& rows,
                      const std::vector<kShape*>& items, int occurrence) override {
    // This operation is called on fiFormRow, so the cast goes to that class instead of through
    // AsFormItem. Any other shape, other kinds of form item included, is passed over silently.
    if (auto* form = dynamic_cast<fiFormRow*>(&row)) {
      form->QualifyRowTree(nullptr, rows, items, occurrence);
    }
  }

  // A shape that is no form item is reported as not empty. With an index the answer comes from it
  // alone and rows and items are not looked at; without one the two lists are handed to the item.
  bool Qry_RowTreeIsEmpty(kShape& row, const std::vector<kShape*>& rows,
                          const std::vector<kShape*>& items,
                          const kFormRowOutputIndex* index) override {
    const formItem* form = AsFormItem(&row);
    if (form == nullptr) return false;
    return index != nullptr ? form->Qry_RowTreeIsEmpty(*index)
                            : form->Qry_RowTreeIsEmpty(rows, items);
  }

  void Qry_ChildRows(kShape& row, const std::vector<kShape*>& rows, std::vector<kShape*>& out,
                     const kFormRowOutputIndex* index) override {
    const formItem* form = AsFormItem(&row);
    if (form == nullptr) return;
    if (index == nullptr) {
      form->Qry_ChildRows(rows, out);
      return;
    }
    // The index is looked up by the row's key, so the rows list plays no part on this path.
    const std::vector<kShape*>& children = index->ChildRows(RowKeyOf(*form));
    // The children are appended and out is not cleared: if it already holds 2 rows and the index
    // lists 3 children, it ends with 5. A caller that wants just this row's children has to pass
    // an empty vector.
    out.insert(out.end(), children.begin(), children.end());
  }

  void LoadRowItemsFromImplicitXml(kShape& row, CXmlReader& reader, kWrkBk* templateWorkbook,
                                   kDrawing* templatePage, kParentResources* resources,
                                   std::vector<kShape*>& rows,
                                   std::vector<kShape*>& items) override {
    if (formItem* form = AsFormItem(&row)) {
      form->LoadRowItemsFromImplicitXml(reader, templateWorkbook, templatePage, resources, rows,
                                        items);
    }
  }

  void PrepareXmlOutputPaths(kShape& row, const std::vector<kShape*>& rows,
                             const std::vector<kShape*>& items, int occurrence) override {
    if (auto* form = dynamic_cast<fiFormRow*>(&row)) {
      form->PrepareXmlOutputPaths(rows, items, occurrence);
    }
  }

  void PrepareBriefingRows(kShape& row, const std::vector<kShape*>& rows,
                           const std::vector<kShape*>& items, int occurrence,
                           int parentOccurrence) override {
    if (auto* form = dynamic_cast<fiFormRow*>(&row)) {
      form->PrepareBriefingRows(rows, items, occurrence, parentOccurrence);
    }
  }

  void Exec_FormsetPreSave(kShape& row, kLayer& layer, const std::vector<kShape*>& rows,
                           kBroadcastResources* payload) override {
    if (auto* form = dynamic_cast<fiFormRow*>(&row))
      form->Exec_FormsetPreSave(layer, rows, payload);
  }

  // Accepting input is taken to mean having XML output. An item without such output is reported as
  // not accepting input, whether or not it is shown.
  bool Qry_AcceptsInput(const kShape& item) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr && form->Qry_HasXmlOutput();
  }

  // The interface has no argument for the parameter before errors, so null is passed there. The
  // instances pointer is borrowed for the call; its owner is whoever holds the list made by
  // NewXmlInstanceList.
  void StoreToXmlPath(kShape& item, fw::XmlDocument& xml, kCaseDocument* document, kDrawing* page,
                      const std::wstring& prefix, kXmlInstanceHandle* instances,
                      const std::wstring& instanceKey,
                      std::map<std::wstring, std::wstring>* errors) override {
    if (formItem* form = AsFormItem(&item)) {
      form->StoreToXmlPath(xml, CDravelinDoc::From(document), page, prefix,
                           kXmlInstanceList::From(instances), instanceKey, nullptr, errors);
    }
  }

  void StoreDataToXml(kShape& item, fw::XmlDocument& xml, kCaseDocument* document, kDrawing* page,
                      std::map<std::wstring, std::wstring>* errors) override {
    if (formItem* form = AsFormItem(&item)) {
      form->StoreDataToXml(xml, CDravelinDoc::From(document), page, nullptr, errors);
    }
  }

  void LoadFromXmlPath(kShape& item, fw::XmlDocument& xml, kParentResources* resources,
                       const std::wstring& prefix) override {
    if (formItem* form = AsFormItem(&item)) form->LoadFromXmlPath(xml, resources, prefix);
  }

  // The concrete list is returned behind its base handle, and the other methods get it back from a
  // raw pointer through kXmlInstanceList::From. A raw pointer does not extend the lifetime, so the
  // caller must keep this shared pointer for as long as it passes the list to store calls.
  std::shared_ptr<kXmlInstanceHandle> NewXmlInstanceList() override {
    return std::make_shared<kXmlInstanceList>();
  }

  void SetItemText(kShape& item, const std::wstring& text) override {
    if (formItem* form = AsFormItem(&item)) form->SetItemText(text);
  }

  void ClearValue(kShape& item) override {
    if (formItem* form = AsFormItem(&item)) form->ClearValue();
  }

  int Validate(kShape& item, kParentResources* resources, std::wstring& message) override {
    formItem* form = AsFormItem(&item);
    if (form == nullptr) {
      // The message is cleared so that a string reused over several items does not still carry the
      // text of an earlier one next to this result of 1.
      message.clear();
      return 1;
    }
    return form->Validate(resources, message);
  }

  // A shape that is no form item gives the reference back unchanged, so the result can be used as
  // a name without a further test.
  std::wstring ResolveRelativeName(const kShape& item, const std::wstring& reference) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr ? form->ResolveRelativeName(reference) : reference;
  }

  std::wstring SubstituteRowIndex(std::wstring_view name, std::wstring_view index) override {
    return ::SubstituteRowIndex(name, index);
  }

  int OutputRow(kShape& row, int step, SDC& dc, kDrawing& source, kDrawing& output, LRect& free,
                const LRect& page, const std::vector<kShape*>& rows,
                const std::vector<kShape*>& items, const std::vector<kShape*>& entries,
                const std::vector<kShape*>& lines, kFormRowOutputIndex* index) override {
    auto* form = dynamic_cast<fiFormRow*>(&row);
    // A shape that is no fiFormRow returns 1 at once, whatever the step, with the free rectangle,
    // the output drawing and the index left as they were.
    if (form == nullptr) return 1;
    return form->Form_OutputRow(step, dc, source, output, free, page, rows, items, entries, lines,
                                index);
  }

  kDrawing* Qry_RowViewScene(kShape& row, const std::vector<kShape*>& items, kDrawing& page,
                             kWrkBk& workbook) override {
    auto* form = dynamic_cast<fiFormRow*>(&row);
    // Null covers two cases that end alike: the shape is no fiFormRow, or the row finds no
    // auto-grow view among the items.
    const fiDrView* view = form != nullptr ? form->Qry_AutoGrowView(items) : nullptr;
    if (view == nullptr) return nullptr;
    // The caller has just a page and a workbook, so a resources object is made up for this one
    // query with those two members set. It lives on the stack, so its address must not be kept
    // beyond the call. The false passed below is the forExport flag of Qry_LinkedScene.
    kParentResources resources;
    resources.workbook = &workbook;
    resources.drawing = &page;
    return view->Qry_LinkedScene(&resources, false);
  }

  void CollectLinkedViews(kShape& item, kParentResources* resources, std::vector<NavEntry>& entries,
                          std::vector<std::int32_t>& remainingIds) override {
    if (formItem* form = AsFormItem(&item))
      form->CollectLinkedViews(resources, entries, remainingIds);
  }

  // This one asks for fiDrView itself, so every other shape, form item or not, yields an empty
  // name.
  std::wstring Qry_SceneDisplayName(kShape& item, kParentResources* resources) override {
    auto* view = dynamic_cast<fiDrView*>(&item);
    return view != nullptr ? view->Qry_SceneDisplayName(resources) : std::wstring();
  }

  kDrawing* Qry_LinkedScene(kShape& item, kParentResources* resources, bool forExport) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr ? form->Qry_LinkedScene(resources, forExport) : nullptr;
  }

  bool Qry_InViewBodyRow(kShape& item, kParentResources* resources) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr && form->Qry_InViewBodyRow(resources);
  }

  kShape* Qry_ParentRow(kShape& item, kLayer& layer) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr ? form->Qry_ParentRow(layer) : nullptr;
  }

  kShape* Qry_OwningFormRow(kShape& item, kLayer& layer) override {
    const formItem* form = AsFormItem(&item);
    return form != nullptr ? form->Qry_OwningFormRow(layer) : nullptr;
  }

  // The row's XML is obtained by way of a file: the writer stores the row, the reader loads the
  // file again, and its whole text is returned. The result is empty when the shape is no form item
  // or when opening, closing or reading back fails.
  std::wstring RowImplicitXml(kShape& row, kLayer& layer, kParentResources* resources) override {
    formItem* form = AsFormItem(&row);
    if (form == nullptr) return {};
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    layer.Qry_FormRowsAndItems(rows, items);
    std::vector<kShape*> siblings;
    // Siblings are the child rows of this row's parent, chosen from the layer's rows. A row
    // without a parent keeps the list empty.
    if (const formItem* parent = form->Qry_ParentRow(layer)) parent->Qry_ChildRows(rows, siblings);
    // The path starts empty and is passed to the writer's Open; it is declared outside the block
    // because the reader and the removal still need it after the writer is gone.
    std::wstring path;
    bool written = false;
    {
      // The block ends the writer's life before the reader opens the same path.
      CXmlWriter writer;
      if (writer.Open(path)) {
        form->StoreRowItemsToImplicitXml(writer, resources, rows, siblings, items);
        // Only a successful close marks the file as written; otherwise the read is skipped and the
        // text stays empty.
        written = writer.Doc().Close();
      }
    }
    std::wstring text;
    CXmlReader reader;
    if (written && reader.Open(path)) text = reader.Doc().GetDoc();
    // This depends on the path and not on written, so a file left by a failed write or read is
    // removed too. The error_code overload keeps a failed removal from throwing, and the text
    // already read is still returned.
    if (!path.empty()) {
      std::error_code ignored;
      std::filesystem::remove(fw::ToPosixPath(path), ignored);
    }
    return text;
  }

  void StoreRowItemsToImplicitXml(kShape& row, CXmlWriter& writer, kParentResources* resources,
                                  const std::vector<kShape*>& rows,
                                  const std::vector<kShape*>& items) override {
    if (formItem* form = AsFormItem(&row)) {
      // The sibling list is passed empty here, whereas RowImplicitXml works it out from the parent
      // row.
      form->StoreRowItemsToImplicitXml(writer, resources, rows, {}, items);
    }
  }

  void StoreItemToImplicitXml(kShape& item, CXmlWriter& writer,
                              kParentResources* resources) override {
    if (formItem* form = AsFormItem(&item)) form->DravelinStoreToImplicitXml(writer, resources);
  }

  void LoadItemFromImplicitXml(kShape& item, CXmlReader& reader,
                               kParentResources* resources) override {
    if (formItem* form = AsFormItem(&item)) form->DravelinLoadFromImplicitXml(reader, resources);
  }

  std::wstring ItemImplicitXmlName(const kShape& item) override {
    const formItem* form = AsFormItem(const_cast<kShape*>(&item));
    return form != nullptr ? form->Qry_ImplicitXmlName() : std::wstring();
  }

  void LoadRowFromMasterXml(kShape& row, CXmlReader& reader, kParentResources& resources) override {
    formItem* form = AsFormItem(&row);
    kLayer* entry =
        resources.drawing != nullptr ? resources.drawing->FindLayerByName(L"Form Entry") : nullptr;
    // This test and the one for the template page come before anything is reset, so with no
    // drawing, no "Form Entry" layer or no template page the row keeps its present content.
    if (form == nullptr || entry == nullptr) return;
    kWrkBk* templateWorkbook = nullptr;
    // The call also gives back the template's workbook through its second argument; the loader
    // below needs both.
    kDrawing* templatePage = fiFormRow::Qry_TemplatePage(&resources, &templateWorkbook);
    if (templatePage == nullptr) return;
    // The reader adds the occurrences the XML lists; those of an earlier load go first, so
    // that a view taken out loses its body row.
    if (auto* row = dynamic_cast<fiFormRow*>(form)) row->ResetOccurrences(&resources);
    // The first view body is refilled when the XML lists a further view, else stays empty.
    std::vector<std::pair<std::size_t, formItem*>> below;
    // The rows below are collected after the occurrences were reset, so the list does not point at
    // rows that the reset took out.
    form->Qry_DescendantRowsByDepth(&resources, below);
    for (const auto& [depth, child] : below) {
      // The depth is not used; of all the rows below, only view body rows are emptied.
      if (child->Qry_IsViewBodyRow()) child->ClearViewBody(&resources);
    }
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    // Rows and items are likewise gathered only after the reset and the emptying, so that the
    // loader starts from what the layer holds now. The loader takes both lists by non-const
    // reference and may change them while it reads.
    entry->Qry_FormRowsAndItems(rows, items);
    form->LoadRowItemsFromImplicitXml(reader, templateWorkbook, templatePage, &resources, rows,
                                      items);
  }

  void DeleteRow(kShape& row, kParentResources& resources) override {
    if (auto* form = dynamic_cast<fiFormRow*>(&row)) form->Exec_DeleteRow(&resources);
  }

  // Any form item is accepted here, while DeleteRow and ClearRowValues act on fiFormRow alone.
  void DeleteExtraViewRows(kShape& row, kParentResources& resources) override {
    if (formItem* form = AsFormItem(&row)) form->DeleteExtraViewRows(&resources);
  }

  void ClearRowValues(kShape& row, kParentResources& resources) override {
    if (auto* form = dynamic_cast<fiFormRow*>(&row)) form->ClearRowValues(&resources);
  }

  // Meant to be called in pairs around a rebuild: after = false sends 0, after = true sends 1.
  // Without a host or a document nothing is sent, and the document has to be tested before it is
  // dereferenced below.
  void NotifyFormRebuild(kParentResources& resources, bool after) override {
    CDravelinDocHost* host = CDravelinDocHost::Get();
    if (host == nullptr || resources.document == nullptr) return;
    host->SendToFirstViewFrame(CDravelinDoc::From(*resources.document), kMsgFormRebuild,
                               after ? 1 : 0, 0);
  }

 private:
  // The frame's form-update bracket: wParam 0 before the rebuild, 1 after.
  static constexpr unsigned kMsgFormRebuild = 1898;
};

}  // namespace

void InstallFormItems() {
  RegisterFormClasses();
  // The model is given a bare pointer, so the object must outlive every call made through it; a
  // static local does, where an automatic one would dangle on return. It is constructed once, so a
  // repeated call installs the same object again. The class has no data members, so nothing
  // carries over from one operation to the next.
  static FormItemServices services;
  kFormItemServices::Install(&services);
}
