// Form rows in the case XML: the row element names, the row writer and schema writer, the row
// reader that fills rows and inserts further occurrences of repeating rows, the leaf row reader
// and the clearing of the load marks before a form is read again.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "forms/CaseXmlItems.h"
#include "forms/FormItem.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/RowKey.h"
#include "model/shape/ShapePathCollector.h"
#include "settings/Globals.h"

namespace {

constexpr std::wstring_view kRootName = L"AllForm";
constexpr wchar_t kFormEntry[] = L"Form Entry";
constexpr wchar_t kFormLines[] = L"Form Lines";
constexpr std::int32_t kRepeatingRow = 10;
constexpr int kRowRemoved = 3;
constexpr int kRowInserted = 5;

// Whether the shape's row key is the key, without copying the one it keeps.
bool HasKey(const kShape& shape, const CRowKey& key) {
  if (const std::shared_ptr<CRowKey>& kept = shape.GetRowKey()) return *kept == key;
  return CRowKey(shape.Qry_Property(kShape::kPropRowKey)) == key;
}

bool IsRepeating(const kShape& row) {
  return row.Qry_StoredPropertyInt(formItem::kPropFormRowType) == kRepeatingRow;
}

bool HasLoadMark(const kShape& row) {
  return (row.GetStateFlags() & formItem::kStateXmlLoadMark) != 0;
}

void SetLoadMark(kShape& row, bool on) {
  const std::uint32_t state = row.GetStateFlags();
  row.SetStateFlags(on ? state | formItem::kStateXmlLoadMark
                       : state & ~formItem::kStateXmlLoadMark);
}

// The child rows of a row with their element names and their plain names, kept together while
// the reader works. Occurrences of a row that is not a repeating one share its saved key, so
// their element names are alike and only their plain names still match an element.
struct ChildRows {
  std::vector<kShape*> rows;
  std::vector<const std::wstring*> plain;
  // The element name where it differs from the plain name, else empty.
  std::vector<std::wstring> names;

  void Rebuild(const formItem& parent, const std::vector<kShape*>& all) {
    rows.clear();
    parent.Qry_ChildRows(all, rows);
    // As Qry_ImplicitXmlRowName over the rows, with each plain name made once.
    plain.clear();
    spare_.clear();
    uses_.clear();
    for (kShape* row : rows) {
      plain.push_back(&PlainName(*row));
      ++uses_[*plain.back()];
    }
    names.assign(rows.size(), std::wstring());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool clash = !plain[i]->empty() && !IsRepeating(*rows[i]) && uses_[*plain[i]] > 1;
      if (clash) names[i] = *plain[i] + rows[i]->Qry_Property(formItem::kPropSavedRowKey);
    }
  }
  // As Rebuild after the added shapes went into the list as one block before the rows in
  // `after`, while no other row changed its key or name: the block's child rows join the rows.
  // False when a joined name makes a listed row's element name differ; Rebuild then.
  [[nodiscard]] bool Join(const formItem& parent, const std::vector<kShape*>& added,
                          const std::unordered_set<const kShape*>& after) {
    std::vector<kShape*> more;
    for (kShape* shape : added) {
      if (shape->IsKindOf(fiFormRow::StaticClass())) more.push_back(shape);
    }
    std::vector<kShape*> joined;
    parent.Qry_ChildRows(more, joined);
    std::size_t end = rows.size();
    while (end > 0 && after.contains(rows[end - 1])) --end;
    for (kShape* row : joined) {
      const std::wstring& name = PlainName(*row);
      const int uses = ++uses_[name];
      // A second use of the name qualifies the first where it is not a repeating row.
      if (!name.empty() && uses == 2) return false;
      const bool clash = !name.empty() && !IsRepeating(*row) && uses > 1;
      const auto at = static_cast<std::ptrdiff_t>(end);
      rows.insert(rows.begin() + at, row);
      plain.insert(plain.begin() + at, &name);
      names.insert(names.begin() + at,
                   clash ? name + row->Qry_Property(formItem::kPropSavedRowKey) : std::wstring());
      ++end;
    }
    return true;
  }
  // Whether the row at the index has the element name or the plain name (letter case ignored).
  [[nodiscard]] bool Named(std::size_t i, const std::wstring& tag) const {
    return (!names[i].empty() && fw::EqualsNoCase(names[i], tag)) ||
           fw::EqualsNoCase(*plain[i], tag);
  }
  // The first row of the name without the load mark.
  [[nodiscard]] formItem* FirstUnmarked(const std::wstring& tag) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!HasLoadMark(*rows[i]) && Named(i, tag)) return AsFormItem(rows[i]);
    }
    return nullptr;
  }
  // The last row of the name, marked or not.
  [[nodiscard]] formItem* Last(const std::wstring& tag) const {
    for (std::size_t i = rows.size(); i-- > 0;) {
      if (Named(i, tag)) return AsFormItem(rows[i]);
    }
    return nullptr;
  }

 private:
  // The row's Qry_ImplicitXmlName. One made from a saved name is kept: the read changes no saved
  // name, while a qualified one may change with the layout.
  const std::wstring& PlainName(const kShape& row) {
    if (const auto found = known_.find(&row); found != known_.end()) return found->second;
    const formItem& item = *AsFormItem(&row);
    std::wstring name = item.Qry_ImplicitXmlName();
    if ((row.GetStateFlags() & formItem::kStateHelperRow) == 0 &&
        !row.Qry_StoredProperty(formItem::kPropSavedName).empty()) {
      return known_.emplace(&row, std::move(name)).first->second;
    }
    spare_.push_back(std::move(name));
    return spare_.back();
  }

  std::unordered_map<const kShape*, std::wstring> known_;
  std::deque<std::wstring> spare_;
  std::unordered_map<std::wstring_view, int> uses_;
};

// Whether the shape reads no qualified name, row index or dependent while the rows are read: a
// plain text, list, check box or row with a saved name, no formula, link, table, group or
// classification target. Anything else may look names up before the read ends.
bool ReadsNoNames(const kShape& shape) {
  const fw::RuntimeClass* cls = shape.GetRuntimeClass();
  if (cls != &fiText::StaticClass() && cls != &fiCombo::StaticClass() &&
      cls != &fiCBox::StaticClass() && cls != &fiFormRow::StaticClass()) {
    return AsFormItem(&shape) == nullptr;
  }
  if ((shape.GetStateFlags() & formItem::kStateHelperRow) != 0 ||
      fw::TrimmedView(shape.Qry_StoredProperty(formItem::kPropSavedName)).empty()) {
    return false;
  }
  for (const std::uint16_t id :
       {formItem::kPropFormula, formItem::kPropLinkItem, formItem::kPropLinkIntermed,
        formItem::kPropEditTable, fiCombo::kPropEditTableXref, formItem::kPropGroup,
        fiCombo::kPropClassTargetRow}) {
    if (!shape.Qry_StoredProperty(id).empty()) return false;
  }
  return true;
}

// The shapes of every layer of a page by their row keys, for an insertion that touches only the
// shapes at or after the new key, the rows holding it and those collapsed by some row: the
// shapes Form_RowRepositionAll would change. Kept valid by the reader while nothing else changes
// the page's shapes or keys.
class RowShapeIndex {
 public:
  [[nodiscard]] const kDrawing* Page() const { return page_; }

  void Build(kDrawing& page, const kLayer& entry) {
    page_ = &page;
    byKey_.clear();
    collapsed_.clear();
    for (const auto& member : page.Layers().Members()) {
      kLayer* layer = member->Qry_AsLayer();
      if (layer == nullptr) continue;
      for (const auto& shape : layer->Manager().Members()) Add(*shape, layer->Manager());
    }
    entry_ = &entry.Manager();
    std::vector<kShape*> keyed;
    for (const auto& shape : entry.Manager().Members()) keyed.push_back(shape.get());
    sorted_ = InKeyOrder(keyed);
  }

  // The id of the first entry member whose key is greater than the key where the two differ,
  // as kLayer::InsertRowShapes finds it, after the insertion at the key moved the shapes: 0 when
  // none, -1 when the entry layer's keyed members may not be in key order.
  [[nodiscard]] std::int32_t FirstAfter(const CRowKey& key) const {
    if (!sorted_) return -1;
    // No shape lies under the key now: the first greater key is greater where they differ.
    for (auto at = byKey_.upper_bound(key.Indexes()); at != byKey_.end(); ++at) {
      for (const Entry& entry : at->second) {
        if (entry.container == entry_) return entry.shape->Qry_Id();
      }
    }
    return 0;
  }

  // Whether the shapes with a key are in key order; an insertion of such a block before the
  // first greater key keeps the layer in key order.
  [[nodiscard]] static bool InKeyOrder(const std::vector<kShape*>& shapes) {
    const std::vector<std::int32_t>* previous = nullptr;
    for (const kShape* shape : shapes) {
      const std::shared_ptr<CRowKey>& key = shape->GetRowKey();
      if (!key) {
        if (!shape->Qry_StoredProperty(kShape::kPropRowKey).empty()) return false;
        continue;
      }
      if (key->IsEmpty()) continue;
      if (previous != nullptr && key->Indexes() < *previous) return false;
      previous = &key->Indexes();
    }
    return true;
  }
  void Unsorted() { sorted_ = false; }

  void Add(kShape& shape, kShapeColl& container) {
    const CRowKey key = RowKeyOf(shape);
    if (key.IsEmpty()) return;
    byKey_[key.Indexes()].push_back({&shape, &container});
    if (!shape.Qry_StoredProperty(kShape::kPropCollapsedBy).empty()) {
      collapsed_.push_back({&shape, &container});
    }
  }

  // As Form_RowRepositionAll(kRowInserted, key, height) over the indexed shapes.
  void RowInserted(const CRowKey& key, std::int32_t height) {
    const auto& indexes = key.Indexes();
    const auto apply = [&](const Entry& entry) {
      entry.shape->Form_RowReposition(kRowInserted, key, 0, height, entry.container, nullptr);
    };
    // Shapes before the key only shift the key of the row collapsing them.
    for (const Entry& entry : collapsed_) {
      const CRowKey shapeKey = RowKeyOf(*entry.shape);
      if (CRowKey::ComparePrefix(key, shapeKey) == CRowKey::kPrefixGreater) apply(entry);
    }
    // The rows holding the key grow; their keys stay.
    for (std::size_t size = 1; size < indexes.size(); ++size) {
      const auto found = byKey_.find(std::vector<std::int32_t>(
          indexes.begin(), indexes.begin() + static_cast<std::ptrdiff_t>(size)));
      if (found == byKey_.end()) continue;
      for (const Entry& entry : found->second) apply(entry);
    }
    // Shapes at or after the key move down and may be renumbered.
    std::vector<Entry> moved;
    for (auto at = byKey_.lower_bound(indexes); at != byKey_.end(); at = byKey_.erase(at)) {
      for (const Entry& entry : at->second) {
        apply(entry);
        moved.push_back(entry);
      }
    }
    for (const Entry& entry : moved) byKey_[RowKeyOf(*entry.shape).Indexes()].push_back(entry);
  }

 private:
  struct Entry {
    kShape* shape;
    kShapeColl* container;
  };
  kDrawing* page_ = nullptr;
  const kShapeColl* entry_ = nullptr;
  bool sorted_ = false;  // the entry layer's keyed members are in key order
  std::map<std::vector<std::int32_t>, std::vector<Entry>> byKey_;
  std::vector<Entry> collapsed_;
};

// The layout of occurrences inserted by the outermost row read of a thread. On a page whose
// shapes read no names (ReadsNoNames) nothing between two insertions depends on the layout, so
// the rows are laid out once when that read ends; otherwise after every insertion. On such a
// page the insertions also move the shapes through an index of them.
struct InsertBatch {
  int depth = 0;
  const kLayer* scanned = nullptr;  // the layer whose shapes were looked at
  bool plain = false;               // they read no names
  kLayer* pending = nullptr;        // the layer to lay out when the read ends
  int layouts = 0;                  // layouts made between insertions
  // A row inserted through the index, about to be read, with the rows and items inserted with
  // it: no other shape has a key under its key.
  const kShape* fresh = nullptr;
  std::vector<kShape*> freshRows;
  std::vector<kShape*> freshItems;
  const kDrawing* indexable = nullptr;  // a page whose shapes all read no names
  RowShapeIndex index;                  // the shapes of that page, when built
};
thread_local InsertBatch batch;

// Whether every shape of the page reads no names; looked at once per page and read.
bool PageReadsNoNames(kDrawing& page) {
  if (batch.indexable == &page) return true;
  for (const auto& member : page.Layers().Members()) {
    const kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    for (const auto& shape : layer->Manager().Members()) {
      if (!ReadsNoNames(*shape)) return false;
    }
  }
  batch.indexable = &page;
  return true;
}

// A further occurrence of the row after it, copied from the template page's row of its saved
// key: placed below it, later rows moved down, lines and entry shapes added. Answers the new
// entry shapes (none when nothing was inserted).
std::vector<kShape*> InsertOccurrenceAfter(formItem& row, kDrawing& form, kLayer& entry,
                                           kWrkBk* templateWorkbook, kDrawing* templatePage) {
  if (templatePage == nullptr) return {};
  const std::wstring savedKey = row.Qry_Property(formItem::kPropSavedRowKey);
  kShape* templateRow =
      templatePage->FindFormEntryItem(fiFormRow::StaticClass(), formItem::kPropRowKey, savedKey);
  if (templateRow == nullptr) return {};
  CRowKey newKey = RowKeyOf(row);
  if (newKey.IsEmpty()) return {};
  newKey.SetAt(CRowKey::kLastLevel, newKey.Indexes().back() + 1);

  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> entries;
  const std::int32_t height =
      templatePage->Form_OffsetRowItems(CRowKey(savedKey), newKey, RowFigureRect(row).bottom,
                                        templateWorkbook, lines, entries, nullptr);
  if (height <= 0 || entries.empty()) return {};

  // On a page whose shapes read no names only the insertions change shapes and keys while the
  // rows are read, so the index of its shapes stays valid between them.
  const bool indexed =
      PageReadsNoNames(form) && std::all_of(entries.begin(), entries.end(),
                                            [](const auto& shape) { return ReadsNoNames(*shape); });
  if (!indexed) {
    batch.indexable = nullptr;
    batch.index = RowShapeIndex();
    form.Form_RowRepositionAll(kRowInserted, newKey, height, nullptr);
  } else {
    if (batch.index.Page() != &form) batch.index.Build(form, entry);
    batch.index.RowInserted(newKey, height);
  }
  if (kLayer* lineLayer = form.FindLayerByName(kFormLines)) {
    for (auto& line : lines) {
      kShape* shape = line.get();
      lineLayer->AddShape(std::move(line), 0);
      if (indexed) batch.index.Add(*shape, lineLayer->Manager());
    }
  }
  std::vector<kShape*> added;
  added.reserve(entries.size());
  for (const auto& shape : entries) added.push_back(shape.get());
  const std::int32_t beforeId = indexed ? batch.index.FirstAfter(newKey) : -1;
  if (beforeId < 0) {
    entry.InsertRowShapes(std::move(entries), newKey);
  } else {
    entry.InsertRowShapesBefore(std::move(entries), beforeId);
  }
  if (indexed) {
    for (kShape* shape : added) batch.index.Add(*shape, entry.Manager());
    if (!RowShapeIndex::InKeyOrder(added)) batch.index.Unsorted();
  }
  return added;
}

class BatchScope {
 public:
  BatchScope() { ++batch.depth; }
  ~BatchScope() {
    if (--batch.depth > 0) return;
    kLayer* pending = batch.pending;
    batch = InsertBatch{};
    if (pending != nullptr) pending->LayoutFormRows();
  }
  BatchScope(const BatchScope&) = delete;
  BatchScope& operator=(const BatchScope&) = delete;
};

// Whether the layout after inserting the shapes may wait for the end of the read.
bool LayoutMayWait(kLayer& entry, const std::vector<kShape*>& added) {
  if (batch.scanned != &entry) {
    batch.scanned = &entry;
    batch.plain = std::all_of(entry.Manager().Members().begin(), entry.Manager().Members().end(),
                              [](const auto& member) { return ReadsNoNames(*member); });
  }
  if (batch.plain) {
    batch.plain = std::all_of(added.begin(), added.end(),
                              [](const kShape* shape) { return ReadsNoNames(*shape); });
  }
  return batch.plain;
}

// Under the reader's recalculation option: the new shapes prepared, the rows laid out again (or
// once at the end of the read) and the new items' formulas compiled, notified and recalculated.
void PrepareInserted(const std::vector<kShape*>& shapes, kLayer& entry,
                     kParentResources* resources) {
  fiFormRow::PrepareNewRowShapes(shapes, resources);
  // Rows it collapsed changed other shapes than the index knows to have a collapsing row.
  const bool collapsed = std::any_of(shapes.begin(), shapes.end(), [](const kShape* shape) {
    return shape->IsKindOf(fiFormRow::StaticClass()) &&
           (shape->Qry_PropertyInt(formItem::kPropFormRowType) == fiFormRow::kTypeExpansion ||
            shape->Qry_Flag(kShape::kFlagWordMain, formItem::kHideInFrmEditor) != 0);
  });
  if (collapsed) batch.index = RowShapeIndex();
  // A read of another page's rows within this one lays out the rows it left waiting first.
  if (batch.pending != nullptr && batch.pending != &entry) {
    batch.pending->LayoutFormRows();
    batch.pending = nullptr;
    ++batch.layouts;
  }
  if (LayoutMayWait(entry, shapes)) {
    batch.pending = &entry;
  } else {
    entry.LayoutFormRows();
    batch.pending = nullptr;
    ++batch.layouts;
  }
  for (kShape* shape : shapes) {
    formItem* item = AsFormItem(shape);
    if (item == nullptr) continue;
    std::wstring error;
    static_cast<void>(item->PrepareFormula(resources, error));
    item->NotifyFormula(resources);
    item->Recalc(resources);
  }
}

// The rows and items of the entry layer, as Qry_FormRowsAndItems lists them, after the added
// shapes went into it as one block: the block's rows and items join the lists where the layer
// has them. Lists made again when the block is not found as one.
// Answers whether it was found as one, with the members after it.
bool JoinInserted(const kLayer& entry, const std::vector<kShape*>& added,
                  std::vector<kShape*>& rows, std::vector<kShape*>& items,
                  std::unordered_set<const kShape*>& after) {
  const auto& members = entry.Manager().Members();
  // The members after the block, from the end of the layer.
  std::size_t at = members.size();
  while (at > 0 && members[at - 1].get() != added.back()) {
    after.insert(members[at - 1].get());
    --at;
  }
  bool block = at >= added.size();
  for (std::size_t i = 0; block && i < added.size(); ++i) {
    block = members[at - added.size() + i].get() == added[i];
  }
  if (!block) {
    entry.Qry_FormRowsAndItems(rows, items);
    return false;
  }
  const fw::RuntimeClass* rowClass = &fiFormRow::StaticClass();
  const fw::RuntimeClass* itemClass = &formItem::StaticClass();
  std::vector<kShape*> newRows;
  std::vector<kShape*> newItems;
  for (kShape* shape : added) {
    if (shape->IsKindOf(*rowClass)) {
      newRows.push_back(shape);
    } else if (shape->IsKindOf(*itemClass)) {
      newItems.push_back(shape);
    }
  }
  const auto join = [&](std::vector<kShape*>& list, const std::vector<kShape*>& more) {
    std::size_t end = list.size();
    while (end > 0 && after.contains(list[end - 1])) --end;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(end), more.begin(), more.end());
  };
  join(rows, newRows);
  join(items, newItems);
  return true;
}

}  // namespace

// ---- Names and members of rows ----

std::wstring formItem::Qry_ImplicitXmlRowName(const std::vector<kShape*>& siblings) const {
  std::wstring name = Qry_ImplicitXmlName();
  if (name.empty() || IsRepeating(*this)) return name;
  for (kShape* sibling : siblings) {
    const formItem* other = AsFormItem(sibling);
    if (other == nullptr || other == this || other->Qry_ImplicitXmlName() != name) continue;
    return name + Qry_Property(kPropSavedRowKey);
  }
  return name;
}

std::wstring formItem::Qry_XsdRowName(const std::vector<kShape*>& siblings) const {
  return Qry_ImplicitXmlRowName(siblings);
}

void formItem::Qry_ChildRows(const std::vector<kShape*>& rows, std::vector<kShape*>& out) const {
  const CRowKey key = RowKeyOf(*this);
  const auto& own = key.Indexes();
  for (kShape* row : rows) {
    // The parsed key the row keeps; its property is read only when it keeps none.
    const std::shared_ptr<CRowKey>& kept = row->GetRowKey();
    const CRowKey parsed = kept ? CRowKey() : RowKeyOf(*row);
    const auto& indexes = (kept ? *kept : parsed).Indexes();
    if (indexes.size() == own.size() + 1 && std::equal(own.begin(), own.end(), indexes.begin())) {
      out.push_back(row);
    }
  }
}

void formItem::Qry_RowItems(const std::vector<kShape*>& items, std::vector<kShape*>& out) const {
  const CRowKey key = RowKeyOf(*this);
  for (kShape* item : items) {
    if (HasKey(*item, key)) out.push_back(item);
  }
}

// ---- Writer ----

void formItem::StoreRowItemsToImplicitXml(CXmlWriter& writer, kParentResources* resources,
                                          const std::vector<kShape*>& rows,
                                          const std::vector<kShape*>& siblings,
                                          const std::vector<kShape*>& items) {
  const std::wstring name = Qry_ImplicitXmlRowName(siblings);
  if (name.empty()) return;
  fw::XmlStreamWriter& doc = writer.Doc();
  doc.AddElem(name);
  if (name != kRootName) StoreIdentityAttributes(writer);
  doc.IntoElem();
  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  if (children.empty()) {
    std::vector<kShape*> own;
    Qry_RowItems(items, own);
    const kGlobals* globals = kGlobals::Current();
    for (kShape* shape : own) {
      if (globals != nullptr) globals->StepCallback();
      AsFormItem(shape)->DravelinStoreToImplicitXml(writer, resources);
    }
  } else {
    for (kShape* child : children) {
      AsFormItem(child)->StoreRowItemsToImplicitXml(writer, resources, rows, children, items);
    }
  }
  doc.OutOfElem();
}

// ---- Schema ----

void formItem::StoreRowXsd(fw::XmlDocument& xsd, kLayer& layer, const std::vector<kShape*>& rows,
                           const std::vector<kShape*>& siblings,
                           const std::vector<kShape*>& items) {
  const std::wstring name = Qry_XsdRowName(siblings);
  if (name.empty()) return;
  const bool repeating = IsRepeating(*this);
  if (repeating) {
    // Occurrences share one element; the first declares it.
    for (kShape* sibling : siblings) {
      if (sibling == this) break;
      const formItem* other = AsFormItem(sibling);
      if (other != nullptr && IsRepeating(*other) && other->Qry_XsdRowName(siblings) == name) {
        return;
      }
    }
  }
  xsd.AddElem(L"xs:element");
  xsd.SetAttrib(L"name", name);
  if (repeating) {
    const std::int32_t most = Qry_PropertyInt(kPropRowOccursMax);
    xsd.SetAttrib(L"minOccurs", L"1");
    xsd.SetAttrib(L"maxOccurs", most > 0 ? std::to_wstring(most) : std::wstring(L"unbounded"));
  }
  xsd.IntoElem();
  const std::wstring description = Qry_Property(kPropDescription);
  if (fw::EqualsNoCase(Qry_Property(kPropName), L"row") && !description.empty()) {
    xsd.AddElem(L"xs:annotation");
    xsd.IntoElem();
    xsd.AddElem(L"xs:documentation", description);
    xsd.OutOfElem();
  }
  xsd.AddElem(L"xs:complexType");
  xsd.IntoElem();
  xsd.AddElem(L"xs:sequence");
  xsd.IntoElem();
  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  if (children.empty()) {
    std::vector<kShape*> own;
    Qry_RowItems(items, own);
    for (kShape* shape : own) AsFormItem(shape)->StoreXsdElement(xsd, layer);
  } else {
    for (kShape* child : children) {
      AsFormItem(child)->StoreRowXsd(xsd, layer, rows, children, items);
    }
  }
  xsd.OutOfElem();
  if (name != kRootName) caseXml::AddXsdIdentityAttributes(xsd);
  xsd.OutOfElem();
  xsd.OutOfElem();
}

// ---- Reader ----

void formItem::LoadRowItemsFromImplicitXml(CXmlReader& reader, kWrkBk* templateWorkbook,
                                           kDrawing* templatePage, kParentResources* resources,
                                           std::vector<kShape*>& rows,
                                           std::vector<kShape*>& items) {
  const BatchScope scope;
  // A row just inserted finds its child rows and items among the shapes inserted with it.
  const bool fresh = batch.fresh == this;
  batch.fresh = nullptr;
  ChildRows children;
  children.Rebuild(*this, fresh ? batch.freshRows : rows);
  if (children.rows.empty()) {
    fiFormRow::DravelinLoadFromImplicitXml(reader, resources, RowKeyOf(*this),
                                           fresh ? batch.freshItems : items);
    return;
  }
  kDrawing* form = resources != nullptr ? resources->drawing : nullptr;
  kLayer* entry = form != nullptr ? form->FindLayerByName(kFormEntry) : nullptr;
  fw::XmlDocument& doc = reader.Doc();

  const auto readInto = [&](formItem& row) {
    doc.IntoElem();
    row.LoadRowItemsFromImplicitXml(reader, templateWorkbook, templatePage, resources, rows, items);
    doc.OutOfElem();
    SetLoadMark(row, true);
  };

  while (doc.FindElem()) {
    const std::wstring tag = doc.GetTagName();
    if (formItem* row = children.FirstUnmarked(tag)) {
      readInto(*row);
      continue;
    }
    formItem* last = entry != nullptr ? children.Last(tag) : nullptr;
    if (last == nullptr) continue;
    const std::vector<kShape*> added =
        InsertOccurrenceAfter(*last, *form, *entry, templateWorkbook, templatePage);
    if (added.empty()) continue;
    // Moved through the index: the page reads no names, and nothing but the insertion changed
    // its rows' keys and names unless a layout ran.
    const bool indexed = batch.index.Page() == form;
    const int layouts = batch.layouts;
    if ((reader.options & CXmlReader::kRecalcInsertedRows) != 0) {
      PrepareInserted(added, *entry, resources);
    }
    std::unordered_set<const kShape*> after;
    const bool joined = JoinInserted(*entry, added, rows, items, after);
    if (!(indexed && joined && layouts == batch.layouts && children.Join(*this, added, after))) {
      children.Rebuild(*this, rows);
    }
    formItem* row = children.FirstUnmarked(tag);
    if (row == nullptr) continue;
    if (indexed && joined && std::find(added.begin(), added.end(), row) != added.end()) {
      batch.fresh = row;
      batch.freshRows.clear();
      batch.freshItems.clear();
      for (kShape* shape : added) {
        if (shape->IsKindOf(fiFormRow::StaticClass())) {
          batch.freshRows.push_back(shape);
        } else if (shape->IsKindOf(formItem::StaticClass())) {
          batch.freshItems.push_back(shape);
        }
      }
    }
    readInto(*row);
  }
}

void fiFormRow::DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources,
                                            const CRowKey& key, const std::vector<kShape*>& items) {
  std::vector<formItem*> own;
  for (kShape* shape : items) {
    if (HasKey(*shape, key)) own.push_back(AsFormItem(shape));
  }
  fw::XmlDocument& doc = reader.Doc();
  while (doc.FindElem()) {
    const std::wstring tag = doc.GetTagName();
    formItem* item = nullptr;
    for (formItem* candidate : own) {
      if (fw::EqualsNoCase(candidate->Qry_ImplicitXmlName(), tag)) {
        item = candidate;
        break;
      }
    }
    if (item == nullptr) continue;
    const std::wstring datatype = doc.GetAttrib(L"datatype");
    const std::wstring className = fw::Utf8ToWide(item->GetRuntimeClass()->name);
    if (datatype != className) {
      KLOG(Log::kWrn, "fiFormRow::DravelinLoadFromImplicitXml",
           L"Xml/Form datatype mismatch for: " << tag << L" Xml datatype is: " << datatype
                                               << L" and Form datatype is: " << className);
      continue;
    }
    item->DravelinLoadFromImplicitXml(reader, resources);
  }
}

// ---- Load marks ----

void formItem::Form_ClearLoadMarks(kParentResources* resources) {
  kDrawing* form = resources != nullptr ? resources->drawing : nullptr;
  kLayer* entry = form != nullptr ? form->FindLayerByName(kFormEntry) : nullptr;
  if (entry == nullptr) {
    SetLoadMark(*this, false);
    return;
  }
  // Occurrences after the first of their saved key were inserted; each goes with its shapes,
  // from the last, and the rows after it move up.
  for (;;) {
    std::vector<kShape*> rows;
    entry->Qry_FormRows(rows);
    const CRowKey own = RowKeyOf(*this);
    std::vector<kShape*> under;
    for (kShape* row : rows) {
      const CRowKey key = RowKeyOf(*row);
      if (key.LiesUnder(own)) under.push_back(row);
    }
    kShape* inserted = nullptr;
    for (std::size_t i = under.size(); i-- > 0 && inserted == nullptr;) {
      if (!IsRepeating(*under[i])) continue;
      const CRowKey key = RowKeyOf(*under[i]);
      const std::wstring saved = under[i]->Qry_Property(kPropSavedRowKey);
      for (std::size_t j = 0; j < i; ++j) {
        if (IsRepeating(*under[j]) && RowKeyOf(*under[j]).Parent() == key.Parent() &&
            under[j]->Qry_Property(kPropSavedRowKey) == saved) {
          inserted = under[i];
          break;
        }
      }
    }
    if (inserted == nullptr) break;
    const LRect rect = RowFigureRect(*inserted);
    const CRowKey key = RowKeyOf(*inserted);
    ShapePathCollector collected;
    form->Form_RowRepositionAll(kRowRemoved, key, rect.top - rect.bottom, &collected);
    for (const auto& path : collected.Paths()) {
      if (path.size() < 2) continue;
      kShape* layer = nullptr;
      if (form->Layers().Lookup(static_cast<std::int32_t>(path[0]), layer) && layer != nullptr &&
          layer->Qry_AsLayer() != nullptr) {
        static_cast<void>(layer->Qry_AsLayer()->RemoveShape(static_cast<std::int32_t>(path[1])));
      }
    }
  }
  SetLoadMark(*this, false);
  std::vector<kShape*> rows;
  entry->Qry_FormRows(rows);
  const CRowKey own = RowKeyOf(*this);
  for (kShape* row : rows) {
    const CRowKey key = RowKeyOf(*row);
    if (key.LiesUnder(own)) SetLoadMark(*row, false);
  }
}
