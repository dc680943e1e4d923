// The row operations of a form page: occurrences inserted from the formset template, cloned with
// their values, deleted with their scenes, moved among their siblings, collapsed and expanded,
// reset; the preparation of new shapes and the row queries around them.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormRowOutputIndex.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/RowKey.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

constexpr wchar_t kFormEntry[] = L"Form Entry";
constexpr wchar_t kFormLines[] = L"Form Lines";
// Kinds of row change for Form_RowRepositionAll, which gets them with the key of the changed row
// and a height.
constexpr int kRowInserted = 5;
constexpr int kRowExpanded = 6;
constexpr int kRowCollapsed = 7;
constexpr unsigned kMsgCloseSvgEditor = 1888;
// As a step of Exec_MoveRow this sends the row to the last place, and negated to the first. Steps
// of 1 and -1 move it by one place, and other values do nothing.
constexpr int kMoveToEnd = 0x7FFF;

using Shapes = std::vector<std::unique_ptr<kShape>>;
using Scenes = std::vector<std::unique_ptr<kDrawing>>;

// Vertical coordinates grow upwards, so a row from top 1000 to bottom 800 is 200 high, and rows
// further down the page have smaller values.
std::int32_t HeightOf(const kShape& row) {
  const LRect rect = RowFigureRect(row);
  return rect.top - rect.bottom;
}

// A page that is not null also proves that resources is not null. The callers rely on this when
// they read other fields of resources after testing the page alone.
kDrawing* PageOf(kParentResources* resources) {
  return resources != nullptr ? resources->drawing : nullptr;
}

kLayer* EntryOf(kParentResources* resources) {
  kDrawing* page = PageOf(resources);
  return page != nullptr ? page->FindLayerByName(kFormEntry) : nullptr;
}

// The occurrences of the definition (saved key) under the parent key, in layer order.
std::vector<kShape*> OccurrencesOf(kLayer& entry, const CRowKey& parent, const CRowKey& saved) {
  std::vector<kShape*> rows;
  entry.Qry_FormRows(rows);
  std::vector<kShape*> occurrences;
  FilterFormRowsByKey(parent, saved, rows, occurrences);
  return occurrences;
}

// The copies joined to the page: lines take the "Form Lines" layer's style and go on it, entry
// shapes go into "Form Entry" in key order. Answers the entry shapes.
std::vector<kShape*> AddCopies(kDrawing& page, kLayer& entry, Shapes lines, Shapes items,
                               const CRowKey& key) {
  // The vectors are taken by value: without a line layer the line copies are destroyed on return,
  // while the entry shapes still join the page.
  if (kLayer* lineLayer = page.FindLayerByName(kFormLines)) {
    for (auto& line : lines) lineLayer->AddShape(std::move(line), 0);
  }
  std::vector<kShape*> added;
  added.reserve(items.size());
  // The raw pointers are gathered before the vector gives its shapes away. Moving a unique_ptr
  // leaves the shape at its address, so they can be answered afterwards.
  for (const auto& shape : items) added.push_back(shape.get());
  entry.InsertRowShapes(std::move(items), key);
  return added;
}

// The copied scenes join the workbook with the page's form group.
void AddScenes(kParentResources* resources, Scenes scenes) {
  if (resources == nullptr || resources->workbook == nullptr || resources->drawing == nullptr) {
    return;
  }
  for (auto& scene : scenes) {
    scene->SetProperty(kDrawing::kPropFormGroupName,
                       resources->drawing->Qry_Property(kDrawing::kPropFormGroupName));
    scene->SetProperty(kDrawing::kPropFormGroupId,
                       resources->drawing->Qry_Property(kDrawing::kPropFormGroupId));
    resources->workbook->AppendScene(std::move(scene));
  }
}

fiFormRow* RowWithKey(kLayer& entry, const CRowKey& key) {
  return dynamic_cast<fiFormRow*>(entry.FindFormRow(key));
}

void SendToFrame(kParentResources* resources, unsigned message, std::uintptr_t wParam,
                 std::intptr_t lParam) {
  CDravelinDocHost* host = CDravelinDocHost::Get();
  if (host != nullptr && resources != nullptr && resources->document != nullptr) {
    host->SendToFirstViewFrame(CDravelinDoc::From(*resources->document), message, wParam, lParam);
  }
}

}  // namespace

// ---- The template ----

kDrawing* fiFormRow::Qry_TemplatePage(kParentResources* resources, kWrkBk** workbookOut) {
  kDrawing* page = PageOf(resources);
  kGlobals* globals = kGlobals::Current();
  if (page == nullptr || resources->document == nullptr || globals == nullptr) return nullptr;
  const std::shared_ptr<CDravelinDoc> master =
      CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(*resources->document, false));
  kWrkBk* workbook = master != nullptr ? master->GetWorkbook() : nullptr;
  if (workbook == nullptr) return nullptr;
  // The workbook is written before the page is looked up, so it can be set although the result is
  // null. On the earlier returns the caller's value stays as it was. Callers must test the page.
  if (workbookOut != nullptr) *workbookOut = workbook;
  return workbook->FindSceneByName(page->Qry_Property(kPropNameInFormset));
}

std::int32_t fiFormRow::MakeOccurrenceShapes(kParentResources* resources, const CRowKey& newKey,
                                             std::int32_t top, Shapes& lines, Shapes& items,
                                             Scenes* scenes) {
  // The saved row key finds the row's definition on the template page, while newKey is the place
  // the copies are to take. The answer is the height of the copies, or 0 without a template page
  // or definition; callers take anything below 1 as nothing to insert.
  kDrawing* templatePage = Qry_TemplatePage(resources);
  const CRowKey definition(Qry_Property(kPropSavedRowKey));
  if (templatePage == nullptr || definition.IsEmpty()) return 0;
  kWrkBk* workbook = resources != nullptr ? resources->workbook : nullptr;
  return templatePage->Form_CloneRowItems(definition, newKey, top, workbook, lines, items, scenes);
}

// ---- Insertion ----

fiFormRow* fiFormRow::Exec_InsertRow(kParentResources* resources) {
  // The new occurrence is built with this row's own key and top edge, so it takes the place where
  // this row stood.
  kDrawing* page = PageOf(resources);
  kLayer* entry = EntryOf(resources);
  const CRowKey key = RowKeyOf(*this);
  if (page == nullptr || entry == nullptr || key.IsEmpty()) return nullptr;
  Shapes lines;
  Shapes items;
  Scenes scenes;
  const std::int32_t height =
      MakeOccurrenceShapes(resources, key, RowFigureRect(*this).top, lines, items, &scenes);
  // Up to here nothing has been repositioned and no copy has joined the page, so a failed copy can
  // simply return and the vectors destroy what was made.
  if (height < 1 || items.empty()) return nullptr;
  // Room is made before the copies join, since they were already built at their final top. Joined
  // earlier, they would be among the shapes that the repositioning works on.
  page->Form_RowRepositionAll(kRowInserted, key, height, nullptr);
  const std::vector<kShape*> added =
      AddCopies(*page, *entry, std::move(lines), std::move(items), key);
  fiFormRow* row = RowWithKey(*entry, key);
  PrepareNewRowShapes(added, resources);
  AddScenes(resources, std::move(scenes));
  return row;
}

fiFormRow* fiFormRow::Exec_InsertRowAtBottom(kParentResources* resources) {
  // Appends behind the last occurrence of the same definition and parent, whichever occurrence the
  // call is made on.
  kDrawing* page = PageOf(resources);
  kLayer* entry = EntryOf(resources);
  const CRowKey key = RowKeyOf(*this);
  const CRowKey definition(Qry_Property(kPropSavedRowKey));
  if (page == nullptr || entry == nullptr || key.IsEmpty() || definition.IsEmpty()) return nullptr;
  const std::vector<kShape*> occurrences = OccurrencesOf(*entry, key.Parent(), definition);
  if (occurrences.empty()) return nullptr;
  const kShape& last = *occurrences.back();
  CRowKey newKey = RowKeyOf(last);
  // The key is tested before its last level is read, because back() on an empty list is undefined.
  if (newKey.IsEmpty()) return nullptr;
  // A last row with the indexes {4, 2} gives the new row {4, 3}, which starts at that row's bottom
  // edge.
  newKey.SetAt(CRowKey::kLastLevel, newKey.Indexes().back() + 1);
  Shapes lines;
  Shapes items;
  Scenes scenes;
  const std::int32_t height =
      MakeOccurrenceShapes(resources, newKey, RowFigureRect(last).bottom, lines, items, &scenes);
  if (height < 1 || items.empty()) return nullptr;
  page->Form_RowRepositionAll(kRowInserted, newKey, height, nullptr);
  const std::vector<kShape*> added =
      AddCopies(*page, *entry, std::move(lines), std::move(items), newKey);
  fiFormRow* row = RowWithKey(*entry, newKey);
  PrepareNewRowShapes(added, resources);
  AddScenes(resources, std::move(scenes));
  return row;
}

fiFormRow* fiFormRow::Exec_DuplicateRow(kParentResources* resources) {
  // The copy gets the key after this row's and starts at its bottom edge. It is first built from
  // the template like an inserted row; the values then follow through a temporary XML file that
  // this row writes and the new row reads.
  kDrawing* page = PageOf(resources);
  kLayer* entry = EntryOf(resources);
  CRowKey newKey = RowKeyOf(*this);
  if (page == nullptr || entry == nullptr || newKey.IsEmpty()) return nullptr;
  newKey.SetAt(CRowKey::kLastLevel, newKey.Indexes().back() + 1);
  Shapes lines;
  Shapes items;
  const std::int32_t height =
      MakeOccurrenceShapes(resources, newKey, RowFigureRect(*this).bottom, lines, items, nullptr);
  if (height < 1 || items.empty()) return nullptr;
  page->Form_RowRepositionAll(kRowInserted, newKey, height, nullptr);
  const std::vector<kShape*> added =
      AddCopies(*page, *entry, std::move(lines), std::move(items), newKey);
  PrepareNewRowShapes(added, resources);
  entry->LayoutFormRows();
  fiFormRow* row = RowWithKey(*entry, newKey);

  kWrkBk* templateWorkbook = nullptr;
  kDrawing* templatePage = Qry_TemplatePage(resources, &templateWorkbook);
  if (row != nullptr && templatePage != nullptr) {
    std::vector<kShape*> rows;
    std::vector<kShape*> others;
    // The lists are read after the copies have joined the layer, so they hold the shapes of the
    // new row as well as those of this one.
    entry->Qry_FormRowsAndItems(rows, others);
    std::wstring path;
    bool written = false;
    {
      // The inner block ends the writer's life before the reader opens the same path.
      CXmlWriter writer;
      if (writer.Open(path)) {
        std::vector<kShape*> siblings;
        if (formItem* parent = Qry_ParentRow(*entry)) {
          parent->Qry_ChildRows(rows, siblings);
        }
        StoreRowItemsToImplicitXml(writer, resources, rows, siblings, others);
        written = writer.Doc().Close();
      }
    }
    if (written) {
      CXmlReader reader;
      if (reader.Open(path) && reader.Doc().FindElem()) {
        reader.Doc().IntoElem();
        row->LoadRowItemsFromImplicitXml(reader, templateWorkbook, templatePage, resources, rows,
                                         others);
        reader.Doc().OutOfElem();
      }
    }
    // The temporary copy goes whatever the read made of it.
    if (!path.empty()) {
      // This overload reports a failure in the error code instead of throwing, so a file that
      // cannot be removed does not stop the duplication.
      std::error_code ignored;
      std::filesystem::remove(fw::ToPosixPath(path), ignored);
    }
    std::vector<kShape*> after;
    entry->Qry_FormRowsAndItems(rows, after);
    // The clearing has to follow the load, which could otherwise fill these items again. It takes
    // items under the new key that carry kRowCloneEmpty, and it runs even when the write or the
    // read has failed.
    for (kShape* shape : after) {
      formItem* item = AsFormItem(shape);
      if (item != nullptr && RowKeyOf(*item).LiesUnder(newKey) &&
          (item->ItemFlags() & kRowCloneEmpty) != 0) {
        item->ClearValue();
      }
    }
  }
  return row;
}

// ---- Deletion ----

void fiFormRow::Exec_DeleteRow(kParentResources* resources) {
  kDrawing* page = PageOf(resources);
  if (page == nullptr) return;
  // Asked while the row still stands on the page. For a view body row no scene ids are gathered,
  // so its linked scenes stay in the workbook.
  const bool viewBody = Qry_IsViewBodyRow();
  Shapes lines;
  Shapes items;
  page->Form_RemoveRowShapes(*this, lines, items);
  lines.clear();
  // Ids are gathered while the views still exist, since the scene names are read from them. The
  // scenes themselves go after the views that link to them.
  std::vector<std::int32_t> sceneIds;
  if (!viewBody && resources->workbook != nullptr) {
    for (const auto& shape : items) {
      if (!shape->IsKindOf(fiDrView::StaticClass())) continue;
      const std::wstring name = shape->Qry_Property(kPropLinkScene);
      if (name.empty()) continue;
      if (kDrawing* scene = resources->workbook->FindSceneByName(name)) {
        sceneIds.push_back(scene->Qry_Id());
      }
    }
  }
  // This row is among the removed shapes: nothing of it may be used after this point.
  kWrkBk* workbook = resources->workbook;
  items.clear();
  for (const std::int32_t id : sceneIds) {
    // Remove hands over the scene, which lives until the end of this block, so the message goes
    // out while the object still exists. An id that yields no scene sends no message.
    if (std::unique_ptr<kShape> scene = workbook->Scenes().Remove(id)) {
      SendToFrame(resources, kMsgCloseSvgEditor, 0, id);
    }
  }
}

// ---- Moving ----

void fiFormRow::Exec_MoveRow(kParentResources* resources, int step) {
  // The row's shapes are taken off the page, given the key and position of the target place, and
  // put back. Target and new top are worked out first, from the layout with the row still in it.
  kDrawing* page = PageOf(resources);
  kLayer* entry = EntryOf(resources);
  const CRowKey key = RowKeyOf(*this);
  const CRowKey definition(Qry_Property(kPropSavedRowKey));
  if (page == nullptr || entry == nullptr || key.IsEmpty()) return;
  const std::vector<kShape*> occurrences = OccurrencesOf(*entry, key.Parent(), definition);
  const auto found = std::find(occurrences.begin(), occurrences.end(), this);
  // An empty list ends here too, so front() and the subtraction below have at least one element to
  // work on.
  if (found == occurrences.end()) return;
  const auto at = static_cast<std::size_t>(found - occurrences.begin());
  const std::size_t last = occurrences.size() - 1;
  const std::int32_t top0 = RowFigureRect(*occurrences.front()).top;
  // The moved row is left out of the sum because the others close up once it is gone. With heights
  // 100, 50 and 30 from top 1000, moving the first row down by one gives 1000 - 50 = 950, and
  // moving it to the end gives 1000 - 80 = 920.
  const auto heightsUpTo = [&](std::size_t end) {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i <= end; ++i) {
      if (i != at) sum += HeightOf(*occurrences[i]);
    }
    return sum;
  };
  CRowKey target;
  std::int32_t newTop = 0;
  // A row that is already first is accepted here as well; it goes back with its own key and an
  // offset of 0.
  if (step == -kMoveToEnd) {
    target = RowKeyOf(*occurrences.front());
    newTop = top0;
  } else if (step == 1 && at < last) {
    target = RowKeyOf(*occurrences[at + 1]);
    newTop = top0 - heightsUpTo(at + 1);
  } else if (step == kMoveToEnd && at < last) {
    target = RowKeyOf(*occurrences.back());
    newTop = top0 - heightsUpTo(last);
  } else if (step == -1 && at > 0) {
    target = RowKeyOf(*occurrences[at - 1]);
    // Going up, the row takes the top of the one before it as it stands, since the rows above that
    // do not change. In the example the third row goes from 850 to 900.
    newTop = RowFigureRect(*occurrences[at - 1]).top;
  } else {
    return;
  }
  // Both values are read before the removal, because the offset below is measured from the place
  // the row had until now.
  const std::int32_t height = HeightOf(*this);
  const std::int32_t oldTop = RowFigureRect(*this).top;

  Shapes lines;
  Shapes items;
  page->Form_RemoveRowShapes(*this, lines, items);
  if (items.empty()) return;
  page->Form_RowRepositionAll(kRowInserted, target, height, nullptr);
  const auto& prefix = target.Indexes();
  const auto rekey = [&](kShape& shape) {
    for (const std::uint16_t id : {kPropRowKey, kPropCollapsedBy}) {
      const std::wstring text = shape.Qry_Property(id);
      if (text.empty()) continue;
      CRowKey moved(text);
      // The target's levels replace the leading ones and deeper levels stay: with target {2, 3},
      // the key {2, 1, 0, 4} becomes {2, 3, 0, 4}. The collapsed-by key gets the same change, so
      // it keeps matching the row keys changed beside it.
      for (std::size_t i = 0; i < prefix.size(); ++i) {
        moved.SetAt(static_cast<int>(i), prefix[i]);
      }
      shape.SetProperty(id, moved.ToString());
    }
    shape.Offset(0, newTop - oldTop);
  };
  for (auto& shape : lines) rekey(*shape);
  for (auto& shape : items) rekey(*shape);
  if (kLayer* lineLayer = page->FindLayerByName(kFormLines)) {
    for (auto& line : lines) lineLayer->AddShape(std::move(line), 0);
  }
  entry->InsertRowShapes(std::move(items), target);
}

// ---- Collapse and expand ----

void fiFormRow::Exec_ToggleExpanded(kParentResources* resources) {
  kDrawing* page = PageOf(resources);
  const CRowKey key = RowKeyOf(*this);
  if (page == nullptr || key.IsEmpty()) return;
  int kind = kRowCollapsed;
  // A stored height above 0 marks the row as collapsed and is also the height to give back. A row
  // 200 high stores 200 when it collapses; the next call expands it by 200 and clears the
  // property.
  const std::int32_t collapsed = Qry_PropertyInt(kPropRowHeightExpanded);
  if (collapsed > 0) {
    kind = kRowExpanded;
    page->Form_RowRepositionAll(kind, key, collapsed, nullptr);
    SetProperty(kPropRowHeightExpanded, L"");
  } else {
    // Measured before the repositioning, so that the stored value is the height of the expanded
    // row.
    const std::int32_t height = HeightOf(*this);
    page->Form_RowRepositionAll(kind, key, height, nullptr);
    SetPropertyInt(kPropRowHeightExpanded, height);
  }
  // The first child, whose key is this key with ".0" added, follows its row when it is an
  // expansion row. It gets the same kind of change with its own stored height, which this method
  // does not alter.
  kShape* child = page->FindFormEntryItem(StaticClass(), kPropRowKey, key.ToString() + L".0");
  if (child != nullptr && child->Qry_PropertyInt(kPropFormRowType) == kTypeExpansion) {
    page->Form_RowRepositionAll(kind, RowKeyOf(*child),
                                child->Qry_PropertyInt(kPropRowHeightExpanded), nullptr);
  }
}

// ---- New shapes ----

void fiFormRow::PrepareNewRowShapes(const std::vector<kShape*>& shapes,
                                    kParentResources* resources) {
  // Collapsing comes before the broadcast, so the shapes hear PREPARE_FIRSTUSE when the expansion
  // rows and hidden rows have already been collapsed.
  kDrawing* page = PageOf(resources);
  if (page != nullptr) {
    for (kShape* shape : shapes) {
      if (shape->IsKindOf(StaticClass()) && !shape->Qry_Property(kPropRowKey).empty() &&
          shape->Qry_PropertyInt(kPropFormRowType) == kTypeExpansion) {
        page->Form_CollapseRow(*shape, false);
      }
    }
    std::vector<kShape*> hidden;
    for (kShape* shape : shapes) {
      if (shape->IsKindOf(StaticClass()) && !shape->Qry_Property(kPropRowKey).empty() &&
          shape->Qry_Flag(kFlagWordMain, kHideInFrmEditor) != 0) {
        hidden.push_back(shape);
      }
    }
    // Longer keys go first, so a nested row {1, 2, 0} is collapsed before the row {1, 2} that
    // holds it. Rows of equal depth keep their given order.
    std::stable_sort(hidden.begin(), hidden.end(), [](const kShape* a, const kShape* b) {
      return RowKeyOf(*a).Indexes().size() > RowKeyOf(*b).Indexes().size();
    });
    for (kShape* row : hidden) page->Form_CollapseRow(*row, true);
  }
  if (resources == nullptr) return;
  // The payload lives on the stack for the length of these calls, so a receiver must not keep its
  // address.
  kBroadcastResources payload(*resources);
  payload.currentLayer = EntryOf(resources);
  for (kShape* shape : shapes) shape->Ntfy_broadcast(L"PREPARE_FIRSTUSE", std::wstring(), &payload);
}

// ---- Queries ----

void fiFormRow::Qry_LinkedSceneIds(kParentResources* resources, std::vector<std::int32_t>& ids,
                                   bool forExport) const {
  // Ids are appended to the caller's list, one for each linked view in this row or beneath it. A
  // scene linked by two views is therefore listed twice.
  kDrawing* page = PageOf(resources);
  if (page == nullptr) return;
  const CRowKey key = RowKeyOf(*this);
  std::vector<kShape*> views;
  page->Qry_FormDiagramViews(views);
  for (kShape* shape : views) {
    const auto* view = dynamic_cast<const fiDrView*>(shape);
    if (view == nullptr) continue;
    const CRowKey viewKey = RowKeyOf(*view);
    if (!(viewKey == key) && !viewKey.LiesUnder(key)) continue;
    if (const kDrawing* scene = view->Qry_LinkedScene(resources, forExport))
      ids.push_back(scene->Qry_Id());
  }
}

void fiFormRow::ResetOccurrences(kParentResources* resources) {
  // Takes the load mark off this row and the rows below, and deletes the dynamic rows below whose
  // row index is not 0, so that the first occurrences remain.
  SetStateFlags(GetStateFlags() & ~kStateXmlLoadMark);
  std::vector<std::pair<std::size_t, formItem*>> below;
  Qry_DescendantRowsByDepth(resources, below);
  // The deepest rows come first, so deleting a row cannot leave a pointer to one of its child rows
  // further on in the list: {1, 0, 2} is dealt with before {1, 0}.
  for (const auto& [depth, row] : below) {
    row->SetStateFlags(row->GetStateFlags() & ~kStateXmlLoadMark);
    if (row->Qry_PropertyInt(kPropFormRowType) == kTypeDynamic &&
        row->Qry_PropertyInt(kPropRowIndex) != 0) {
      // The row is destroyed by this call, so nothing may read it afterwards in this pass.
      if (auto* occurrence = dynamic_cast<fiFormRow*>(row)) occurrence->Exec_DeleteRow(resources);
    }
  }
}

void formItem::DeleteExtraViewRows(kParentResources* resources) {
  std::vector<std::pair<std::size_t, formItem*>> below;
  Qry_DescendantRowsByDepth(resources, below);
  for (const auto& [depth, row] : below) {
    // Unlike ResetOccurrences this deletes view body rows alone and leaves the load marks. The
    // pointers depend on the same deepest-first order.
    if (row->Qry_PropertyInt(kPropFormRowType) != fiFormRow::kTypeDynamic ||
        !row->Qry_IsViewBodyRow() || row->Qry_PropertyInt(kPropRowIndex) == 0) {
      continue;
    }
    if (auto* occurrence = dynamic_cast<fiFormRow*>(row)) occurrence->Exec_DeleteRow(resources);
  }
}

void fiFormRow::ClearRowValues(kParentResources* resources) {
  // Clears the items of this row and of the rows beneath it, but leaves the rows and their
  // occurrences in place.
  kLayer* entry = EntryOf(resources);
  const CRowKey key = RowKeyOf(*this);
  if (entry == nullptr || key.IsEmpty()) return;
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  for (kShape* shape : items) {
    formItem* item = AsFormItem(shape);
    const CRowKey itemKey = item != nullptr ? RowKeyOf(*item) : CRowKey();
    if (item != nullptr && (itemKey == key || itemKey.LiesUnder(key))) item->ClearValue();
  }
}

std::int32_t fiFormRow::Qry_FirstShownItemId(kDrawing& page) const {
  kLayer* entry = page.FindLayerByName(kFormEntry);
  if (entry == nullptr) return 0;
  // The match is on exactly this key, so items of child rows do not count. The first one in layer
  // order wins, and 0 means that none is shown.
  const CRowKey key = RowKeyOf(*this);
  for (const auto& member : entry->Manager().Members()) {
    const formItem* item = AsFormItem(member.get());
    if (item != nullptr && RowKeyOf(*item) == key && item->Qry_IsShown()) return item->Qry_Id();
  }
  return 0;
}

std::int32_t fiFormRow::Qry_LastEditableItemId(kDrawing& page) const {
  kLayer* entry = page.FindLayerByName(kFormEntry);
  if (entry == nullptr) return 0;
  const CRowKey key = RowKeyOf(*this);
  const auto members = entry->Manager().Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    const formItem* item = AsFormItem(it->get());
    if (item == nullptr || !(RowKeyOf(*item) == key) || !item->Qry_IsShown()) continue;
    // Read-only items and buttons are passed over, and the backward search goes on to the item
    // before them.
    if ((item->ItemFlags() & kReadOnly) != 0 || item->IsKindOf(fiBtn::StaticClass())) continue;
    return item->Qry_Id();
  }
  return 0;
}

// ---- Queries of any row item ----

bool formItem::Qry_RowTreeIsEmpty(const std::vector<kShape*>& rows,
                                  const std::vector<kShape*>& items) const {
  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  // Child rows decide alone when there are any; the row's own items are then not looked at. A row
  // with neither counts as empty, since all_of is true for an empty range.
  if (!children.empty()) {
    return std::all_of(children.begin(), children.end(), [&](kShape* child) {
      return AsFormItem(child)->Qry_RowTreeIsEmpty(rows, items);
    });
  }
  std::vector<kShape*> own;
  Qry_RowItems(items, own);
  return std::all_of(own.begin(), own.end(),
                     [](kShape* item) { return AsFormItem(item)->Qry_ValueIsEmpty(); });
}

bool formItem::Qry_RowTreeIsEmpty(const kFormRowOutputIndex& index) const {
  // The same rule as the overload above, with lookups in the index instead of searches through the
  // lists. The two have to be kept alike.
  const CRowKey key = RowKeyOf(*this);
  const std::vector<kShape*>& children = index.ChildRows(key);
  if (!children.empty()) {
    return std::all_of(children.begin(), children.end(),
                       [&](kShape* child) { return AsFormItem(child)->Qry_RowTreeIsEmpty(index); });
  }
  const std::vector<kShape*>& own = index.ItemsOf(key);
  return std::all_of(own.begin(), own.end(),
                     [](kShape* item) { return AsFormItem(item)->Qry_ValueIsEmpty(); });
}

void formItem::Qry_DescendantRowsByDepth(
    kParentResources* resources, std::vector<std::pair<std::size_t, formItem*>>& out) const {
  kLayer* entry = EntryOf(resources);
  const CRowKey key = RowKeyOf(*this);
  if (entry == nullptr || key.IsEmpty()) return;
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  for (kShape* row : rows) {
    const CRowKey rowKey = RowKeyOf(*row);
    if (rowKey.LiesUnder(key)) out.emplace_back(rowKey.Indexes().size(), AsFormItem(row));
  }
  // The order by falling depth is what lets callers delete rows while they go through the list.
  // The sort covers all of out, including entries that were there before.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
}

void formItem::ClearViewBody(kParentResources* resources) {
  kLayer* entry = EntryOf(resources);
  if (entry == nullptr) return;
  const CRowKey key = RowKeyOf(*this);
  for (const auto& member : entry->Manager().Members()) {
    formItem* item = AsFormItem(member.get());
    if (item == nullptr) continue;
    const CRowKey itemKey = RowKeyOf(*item);
    // For an item without a key this clears every item that has one; otherwise it clears the items
    // that lie under the key.
    if (key.IsEmpty() ? !itemKey.IsEmpty() : itemKey.LiesUnder(key)) item->ClearValue();
  }
  formItem* parent = Qry_ParentRow(*entry);
  // A stored height of 1 or more means that the parent is already collapsed, and it is left alone.
  // Otherwise it is collapsed and flagged as hidden in the editor and suppressed in print.
  if (parent != nullptr && parent->Qry_PropertyInt(fiFormRow::kPropRowHeightExpanded) < 1) {
    resources->drawing->Form_CollapseRow(*parent, false);
    parent->SetFlag(kFlagWordMain, kHideInFrmEditor | kSuppressPrint, true);
  }
  SetProperty(kPropViewKey, L"");
}
