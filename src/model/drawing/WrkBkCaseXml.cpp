// The form pages of a case in the implicit case XML: "FormGroupList" with one element per run of
// pages of one form group, each page as "AllForm" or as its row regions, and the reading of such
// a list into a new case by cloning the formset's pages.
#include <memory>
#include <string>
#include <vector>

#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "foundation/TextRoutines.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "fw/core/StringTable.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

// Writes a case's form pages as "FormGroupList" and builds pages from such a list. Storing walks
// the form scenes in order, opens a group element whenever the group number changes, and lets each
// page write itself as row regions or as one "AllForm". Loading clones the formset's pages for
// each group element, then hands every page element to the first unfilled clone of the same name.
// Both directions derive element names through GroupName and PageName, so a change there affects
// the reading of lists already written. The shared context carries the workbook and, through
// PageScope, the current page; both are cleared afterwards.
constexpr const wchar_t* kFormEntry = L"Form Entry";
constexpr const wchar_t* kFormRowsLayer = L"Form Rows";
constexpr const wchar_t* kAllForm = L"AllForm";
constexpr std::uint16_t kPropGroupGuid = 114;
constexpr std::uint32_t kFlagIgnoreGroup = 0x80;

void Pulse() {
  if (kGlobals* globals = kGlobalOptions::Current()) globals->PulseProgress();
}

// Gives -1 for no page and 0 for a page without a readable number, so neighbouring pages without
// numbers fall into one group, while -1 can mark the end of the pages.
int SceneNumber(const kDrawing* page) {
  if (page == nullptr) return -1;
  return fw::ParseIntPadded(page->Qry_Property(kDrawing::kPropFormGroupId)).value_or(0);
}

// An element name from a formset name: XML-safe, "_" before a leading "-" or ".", and the
// fallback's when nothing is left, so that every element written is well-formed.
std::wstring SafeName(std::wstring_view name) {
  std::wstring out = GlobalUtil::ToXmlName(name);
  if (!out.empty() && (out.front() == L'-' || out.front() == L'.')) out.insert(0, 1, L'_');
  return out;
}

// A page's group element: its FormGroupName, else (none given) its name in formset.
std::wstring GroupName(const kDrawing& page, const std::wstring& formName) {
  // The name is made XML-safe before the test for empty, so a name of which nothing is left falls
  // through to the next choice too.
  std::wstring name = SafeName(page.Qry_Property(kDrawing::kPropFormGroupName));
  if (name.empty()) name = SafeName(formName);
  return name.empty() ? std::wstring(L"FormGroup") : name;
}

// A page's element: its name in formset, else its own name.
std::wstring PageName(const kDrawing& page) {
  std::wstring name = SafeName(page.Qry_Property(kWrkBk::kPropNameInFormset));
  if (name.empty()) name = SafeName(page.GetName());
  return name.empty() ? std::wstring(L"FormPage") : name;
}

// The context gives its parent resources out as const while the item functions take them as
// mutable; the cast is kept in this one place.
kParentResources* Parents(kBroadcastResources& context) {
  return const_cast<kParentResources*>(context.ParentResources());
}

// Sets the context's drawing with its parent resources for one page, and clears both after.
class PageScope {
 public:
  // The drawing is set before the refresh so that the parent resources are rebuilt for this page.
  // The context is held by reference and must outlive the scope.
  PageScope(kBroadcastResources& context, kDrawing& page) : context_(context) {
    context_.drawing = &page;
    context_.RefreshParentResources();
  }
  // Runs on early returns too, so the context doesn't keep a pointer to a page after its work is
  // done.
  ~PageScope() {
    context_.drawing = nullptr;
    context_.RefreshParentResources();
  }
  PageScope(const PageScope&) = delete;
  PageScope& operator=(const PageScope&) = delete;

 private:
  kBroadcastResources& context_;
};

// The bands of a row-region page in writing order.
std::vector<kFormRowHelper*> RegionsInOrder(kDrawing& page) {
  // The row helpers are ensured before any band is asked for. The returned pointers are borrowed
  // from the page's form helper, so fetch the list again after rows have been rebuilt, as
  // LoadRegions does for each element.
  kFormHelper& helper = page.GetFormHelper();
  helper.EnsureRowHelpers();
  std::vector<kFormRowHelper*> out;
  for (kFormRowHelper* band :
       {helper.Qry_PageHeader(), helper.Qry_InitialHeader(), helper.Qry_RowHeader()}) {
    if (band != nullptr) out.push_back(band);
  }
  for (const auto& row : helper.RowHelpers()) out.push_back(row.get());
  for (kFormRowHelper* band : {helper.Qry_RowFooter(), helper.Qry_PageFooter()}) {
    if (band != nullptr) out.push_back(band);
  }
  return out;
}

// Null when the id is no longer in the layer; callers skip such ids.
kShape* EntryItem(kLayer& entry, std::uint32_t id) {
  kShape* shape = nullptr;
  if (!entry.Manager().Lookup(static_cast<std::int32_t>(id), shape)) return nullptr;
  return shape;
}

// Reads a row-region page element (entered) into the page: region elements go to the bands in
// order, content rows beyond the page's rows are added first; items are found by element name.
void LoadRegions(kDrawing& page, CXmlReader& reader, kBroadcastResources& context) {
  kLayer* entry = page.FindLayerByName(kFormEntry);
  if (entry == nullptr) return;
  fw::XmlDocument& doc = reader.Doc();
  std::size_t contentSeen = 0;
  std::vector<kFormRowHelper*> used;
  while (doc.FindElem()) {
    const std::wstring name = doc.GetTagName();
    kFormHelper& helper = page.GetFormHelper();
    helper.EnsureRowHelpers();
    kFormRowHelper* band = nullptr;
    // Content elements are matched by position, as they share one name. With two rows and three
    // content elements, the third finds contentSeen 2 against size 2, adds a row if the page
    // allows it, rebuilds the helpers and takes row index 2. If no row can be added, band stays
    // null and the element is logged and skipped.
    if (name == kFormHelper::kBandContent) {
      if (contentSeen >= helper.RowHelpers().size() && helper.Qry_CanAddRow()) {
        helper.AddRow(context.document);
        helper.BuildRowHelpers();
      }
      if (contentSeen < helper.RowHelpers().size()) band = helper.RowHelpers()[contentSeen].get();
      ++contentSeen;
    } else {
      // Other bands are found by the name of their row shape, the same text
      // DravelinStoreToImplicitXml writes as the element name. This comparison is case-sensitive,
      // unlike the one for items below.
      for (kFormRowHelper* candidate : RegionsInOrder(page)) {
        const kShape* anchor = candidate->Qry_RowShape(page);
        if (anchor != nullptr && anchor->Qry_Property(kShape::kPropName) == name) {
          band = candidate;
          break;
        }
      }
    }
    if (band == nullptr) {
      KLOG(Log::kErr, "kDrawing::Form_LoadEntryValuesFromXml",
           "No row region for the element " << fw::WideToUtf8(name));
      continue;
    }
    // A copy, so the loop over the items does not depend on the band's own list staying unchanged
    // while values are loaded.
    const std::vector<std::uint32_t> ids = band->entryIds;
    doc.IntoElem();
    while (doc.FindElem()) {
      const std::wstring itemName = doc.GetTagName();
      for (const std::uint32_t id : ids) {
        kShape* item = EntryItem(*entry, id);
        // The first item with the element's name takes the value, and the search stops there; an
        // element without an item is passed over silently.
        if (item == nullptr ||
            !fw::EqualsNoCase(form_items::ItemImplicitXmlName(*item), itemName)) {
          continue;
        }
        form_items::LoadItemFromImplicitXml(*item, reader, Parents(context));
        break;
      }
    }
    doc.OutOfElem();
  }
}

}  // namespace

// Writes one band as an element named after its row shape, with the band's entry items as
// children. Nothing is written when the entry layer, the row shape or its name is missing.
void kFormRowHelper::DravelinStoreToImplicitXml(kDrawing& page, CXmlWriter& writer,
                                                kBroadcastResources& context) const {
  kLayer* entry = page.FindLayerByName(kFormEntry);
  const kShape* anchor = Qry_RowShape(page);
  if (entry == nullptr || anchor == nullptr) return;
  const std::wstring name = anchor->Qry_Property(kShape::kPropName);
  if (name.empty()) return;
  fw::XmlStreamWriter& doc = writer.Doc();
  if (!doc.AddElem(name) || !doc.IntoElem()) return;
  for (const std::uint32_t id : entryIds) {
    kShape* item = EntryItem(*entry, id);
    if (item == nullptr) continue;
    // An item without a saved name borrows its shape name for this one write and gets the empty
    // text back afterwards, so that storing doesn't change the page.
    const bool unnamed = item->Qry_Property(form_items::kPropSavedName).empty();
    if (unnamed)
      item->SetProperty(form_items::kPropSavedName, item->Qry_Property(kShape::kPropName));
    form_items::StoreItemToImplicitXml(*item, writer, Parents(context));
    if (unnamed) item->SetProperty(form_items::kPropSavedName, L"");
  }
  doc.OutOfElem();
}

// Writes one page element into the writer's current element. A page with a rows layer without
// layout is written band by band, any other page as "AllForm"; the loader tells the two apart by
// looking for "AllForm" first.
void kDrawing::StoreFormPageToImplicitXml(CXmlWriter& writer, kBroadcastResources& context) {
  PageScope scope(context, *this);
  fw::XmlStreamWriter& doc = writer.Doc();
  if (!doc.AddElem(PageName(*this)) || !doc.IntoElem()) return;
  if (Form_QryRowsLayerWithoutLayout() != nullptr) {
    kFormHelper& helper = GetFormHelper();
    helper.EnsureRowHelpers();
    const bool canAdd = helper.Qry_CanAddRow();
    for (kFormRowHelper* band : RegionsInOrder(*this)) {
      // Content rows have indexes from 0 up to, but not including, kIndexRowFooter; headers and
      // footers lie outside that range and are written even when empty.
      const bool content = band->rowIndex >= 0 && band->rowIndex < kFormRowHelper::kIndexRowFooter;
      if (content) {
        Pulse();
        // Loading places content rows by position, so an empty row is left out only where rows can
        // be added. Of three rows with an empty second one, such a page writes two, which load
        // into rows 0 and 1. On a fixed page all three are written, so that the third returns to
        // its own place.
        if (canAdd && band->Qry_RowIsEmpty(*this, Parents(context)) == 1) continue;
      }
      band->DravelinStoreToImplicitXml(*this, writer, context);
    }
  } else if (kLayer* entry = FindLayerByName(kFormEntry)) {
    context.currentLayer = entry;
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    entry->Qry_FormRowsAndItems(rows, items);
    // The root row exists only for this write: it supplies the enclosing "AllForm" element and is
    // freed at the end of the block without joining the page.
    if (std::unique_ptr<kShape> root = form_items::NewFormRow(kAllForm)) {
      root->SetProperty(form_items::kPropSavedName, kAllForm);
      form_items::StoreRowItemsToImplicitXml(*root, writer, Parents(context), rows, items);
    }
    context.currentLayer = nullptr;
  }
  doc.OutOfElem();
}

// Expects the reader to stand on the "AllForm" element, as both callers in these files arrange
// with FindElem. The rows are recalculated after the values are in, and also when the page has no
// entry layer.
void kDrawing::Form_LoadEntryValuesFromXml(CXmlReader& reader, kWrkBk* formsetWorkbook,
                                           kDrawing* formsetPage, kBroadcastResources& context) {
  PageScope scope(context, *this);
  if (kLayer* entry = FindLayerByName(kFormEntry)) {
    entry->LoadFormValuesFromXml(reader, formsetWorkbook, formsetPage, Parents(context));
  }
  Form_RecalcRows();
}

void kWrkBk::StoreFormGroupsToImplicitXml(CXmlWriter& writer, kBroadcastResources& context) {
  context.workbook = this;
  fw::XmlStreamWriter& doc = writer.Doc();
  doc.AddElem(L"FormGroupList");
  doc.IntoElem();
  int current = -1;
  // Ids are collected instead of pointers, and each page is looked up when its turn comes; an id
  // without a page is skipped.
  const std::vector<std::int32_t> ids = Qry_FormSceneIds();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Pulse();
    kDrawing* page = FindSceneById(ids[i]);
    if (page == nullptr) continue;
    const int number = SceneNumber(page);
    // A group is a run of neighbouring pages with equal numbers. Numbers 3, 3, 5 give two groups:
    // the first page opens one, the second joins it, and the third opens another. A number that
    // returns after a different one, as in 3, 5, 3, opens a new element.
    if (number != current) {
      current = number;
      const std::wstring formName = page->Qry_Property(kPropNameInFormset);
      doc.AddElem(GroupName(*page, formName.empty() ? page->GetName() : formName));
      doc.SetAttrib(L"guid", page->Qry_Property(kPropGroupGuid));
      doc.SetAttrib(L"aeIgnore", page->Qry_Flag(kDrawing::kFlagWordDrawing, kFlagIgnoreGroup) != 0
                                     ? L"yes"
                                     : L"no");
      doc.IntoElem();
      doc.AddElem(L"FormList");
      doc.IntoElem();
    }
    page->StoreFormPageToImplicitXml(writer, context);
    // Looks one page ahead to close the group in time; after the last page the value is -1, which
    // differs from any real group number and closes the last group.
    const int next = i + 1 < ids.size() ? SceneNumber(FindSceneById(ids[i + 1])) : -1;
    if (next != current) {
      // Two levels are left, "FormList" and the group element, matching the two entered when the
      // group was opened.
      doc.OutOfElem();
      doc.OutOfElem();
    }
  }
  doc.OutOfElem();
  context.workbook = nullptr;
}

// Expects the reader on the list element and an empty error text, since a text already present
// stops the loop before the first group. Pages added before an error stay in the workbook, so the
// caller has to look at the error.
void kWrkBk::LoadFormGroupsFromImplicitXml(CXmlReader& reader, kWrkBk& formset,
                                           kBroadcastResources& context, std::wstring& error) {
  context.workbook = this;
  fw::XmlDocument& doc = reader.Doc();
  doc.IntoElem();
  while (error.empty() && doc.FindElem()) {
    const std::wstring group = doc.GetTagName();
    doc.IntoElem();
    // Taken once for the group and given to all its clones, so that they share one number and are
    // stored as one group again.
    const int number = Qry_NextSceneNbr();
    // The group's pages, cloned from the formset in its order and added at once.
    std::vector<kDrawing*> clones;
    for (int n = 0; kDrawing* source = formset.Qry_SceneAt(n); ++n) {
      Pulse();
      // The formset page's own name serves as fallback because the clones receive it as their name
      // in formset, which is the fallback used when storing.
      if (!source->Qry_IsForm() ||
          !fw::EqualsNoCase(GroupName(*source, source->GetName()), group)) {
        continue;
      }
      std::unique_ptr<kShape> shape = source->Clone(nullptr);
      // The type is checked while shape still owns the object, so a clone of another type is freed
      // by the continue; ownership moves to the new pointer only afterwards.
      auto* copy = dynamic_cast<kDrawing*>(shape.get());
      if (copy == nullptr) continue;
      std::unique_ptr<kDrawing> clone(static_cast<kDrawing*>(shape.release()));
      clone->SetProperty(kDrawing::kPropFormGroupName,
                         source->Qry_Property(kDrawing::kPropFormGroupName));
      clone->SetProperty(kDrawing::kPropFormGroupId, std::to_wstring(number));
      // Links the clone to its source: PageName builds the element name from it, and the formset
      // page is looked up by it below.
      clone->SetProperty(kPropNameInFormset, source->GetName());
      const std::wstring guid = CreateGuidString();
      clone->SetName(guid);
      std::wstring bare = guid;
      std::erase(bare, L'-');
      // The flag is set only for a text of 36 characters with exactly four hyphens, which leaves
      // 32 once they are removed.
      if (guid.size() == 36 && bare.size() == 32) {
        clone->SetFlag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName, true);
      }
      // The raw pointer is kept before the move; from the insertion on, the workbook owns the page
      // and the vector only borrows it.
      clones.push_back(clone.get());
      InsertFormAndPrepare(std::move(clone), context);
    }
    // Runs once, after all pages of the group are in and before values are loaded into them.
    if (!clones.empty()) RefreshFormRows(context.document);
    std::vector<bool> filled(clones.size(), false);
    // The clones are already in the workbook, so a group without a "FormList" still yields its
    // pages, just without loaded values.
    if (doc.FindElem(L"FormList")) {
      doc.IntoElem();
      while (doc.FindElem()) {
        const std::wstring pageName = doc.GetTagName();
        std::size_t match = clones.size();
        for (std::size_t i = 0; i < clones.size(); ++i) {
          // A clone is used once, so pages of the same name are filled in order: of two elements
          // "Report", the first goes to the first such clone and the second to the next.
          if (!filled[i] && fw::EqualsNoCase(PageName(*clones[i]), pageName)) {
            match = i;
            break;
          }
        }
        if (match == clones.size()) {
          KLOG(Log::kErr, "kWrkBk::LoadFormGroupsFromImplicitXml",
               "No form page left for the element " << fw::WideToUtf8(pageName));
          continue;
        }
        filled[match] = true;
        kDrawing& page = *clones[match];
        kDrawing* formsetPage = formset.FindSceneByName(page.Qry_Property(kPropNameInFormset));
        doc.IntoElem();
        if (doc.FindElem(kAllForm)) {
          if (formsetPage != nullptr) {
            page.Form_LoadEntryValuesFromXml(reader, &formset, formsetPage, context);
          }
        } else if (page.Form_QryRowsLayerWithoutLayout() != nullptr) {
          // The failed search for "AllForm" has moved the position, so it is reset for LoadRegions
          // to start at the first region.
          doc.ResetMainPos();
          PageScope scope(context, page);
          LoadRegions(page, reader, context);
          page.Form_RecalcRows();
        } else {
          doc.ResetMainPos();
          // An element without children is accepted as an empty page. Any child here means the
          // expected node is missing: the error ends the loop over the groups, though the
          // remaining page elements of this group are still read.
          if (doc.FindElem()) {
            error = fw::StringTable::LoadFormat(ids::strings::kCaseXmlMissingNode, {kAllForm});
          }
        }
        doc.OutOfElem();
      }
      doc.OutOfElem();
    }
    doc.OutOfElem();
  }
  doc.OutOfElem();
  context.workbook = nullptr;
}
