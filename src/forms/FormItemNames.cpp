// Names of form items (qualified row names, relative parts, saved design-time values), their
// rows, the row menu and classification.
#include <algorithm>
#include <string>

#include "forms/FormItem.h"
#include "forms/formula/ValueFormat.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/CNumber.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/RowKey.h"
#include "model/style/StyleText.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "settings/Globals.h"

namespace {

// The kPropFormRowType value of a row that can own items and repeat. The upward search in
// Qry_OwningFormRow stops at it, and Qry_RowOccursAvailable refuses rows of other types.
constexpr std::int32_t kOwningRowType = 10;

// Removes the whole run of ch at the end, so "a//" trimmed by "/" gives "a"; a text made of ch
// alone becomes empty.
std::wstring TrimTrailing(std::wstring text, wchar_t ch) {
  while (!text.empty() && text.back() == ch) text.pop_back();
  return text;
}

// The form row of that key on the layer, or null.
formItem* RowOfKey(kLayer& layer, const CRowKey& key) {
  // The rows are collected again on each call, so a walk up the parents repeats the search at
  // every level it visits.
  std::vector<kShape*> rows;
  layer.Qry_FormRows(rows);
  return AsFormItem(FindFormRowByKey(key, rows));
}

}  // namespace

std::wstring formItem::GetToolTipText() const {
  const std::wstring tip = Qry_Property(kPropToolTip);
  if (!tip.empty()) return tip;
  return fw::StringTable::LoadFormat(kStrIsRequired, {Qry_DisplayLabel()});
}

// Falls back from the label to the name and then to a text built from Qry_Name(), so the result is
// not empty even for an item with neither.
std::wstring formItem::Qry_DisplayLabel() const {
  std::wstring label = Qry_Property(kPropLabel);
  if (label.empty()) label = Qry_Property(kPropName);
  if (label.empty()) label = L"(unlabeled " + Qry_Name() + L")";
  return label;
}

// Cuts at the last colon, so "a:b:c" gives "a:b" and a name without a colon gives an empty
// qualifier.
std::wstring formItem::Qry_NameQualifier() const {
  const std::wstring name = Qry_Property(kPropName);
  const std::size_t colon = name.rfind(L':');
  return colon == std::wstring::npos ? std::wstring() : name.substr(0, colon);
}

// ---- Names of row instances ----

void formItem::QualifyNameProperty(std::uint16_t id, const kShape& other) {
  // The qualified text is rebuilt from the saved design-time value at id + kSavedOffset, not from
  // the current property, so calling this again does not pile one qualifier on another.
  std::wstring_view saved =
      fw::TrimmedView(Qry_StoredProperty(static_cast<std::uint16_t>(id + kSavedOffset)));
  // A "!" means the text already names its scene, in the form CheckLink builds, so a row name in
  // front would change what it refers to.
  if (saved.find(L'!') != std::wstring_view::npos) {
    SetProperty(id, saved);
    return;
  }
  // A leading "-" or ":" marks a relative reference, which ResolveRelativeName turns into a name.
  // For kPropName itself nothing is written and the current name stays.
  if (!saved.empty() && (saved.front() == L'-' || saved.front() == L':')) {
    if (id != kPropName) SetProperty(id, ResolveRelativeName(std::wstring(saved)));
    return;
  }
  // An item needs a name even if none was saved, while the other properties are left untouched
  // when their saved value is empty.
  if (id == kPropName && saved.empty()) saved = L"unnamed";
  if (saved.empty()) return;
  std::wstring_view rowName = other.Qry_StoredProperty(kPropName);
  if (rowName.empty()) {
    SetProperty(id, saved);
    return;
  }
  while (!rowName.empty() && rowName.back() == L':') rowName.remove_suffix(1);
  // One buffer for every name the layout qualifies; the stored text is replaced only when it
  // differs.
  static thread_local std::wstring name;
  // Trailing colons of the row name were dropped above, so one colon separates the parts: row
  // "Row[1]:" and saved "Amount" give "Row[1]:Amount".
  name.assign(rowName).append(1, L':').append(saved);
  SetProperty(id, name);
}

// Here other is the row the item takes its identity from. Names are requalified from this item's
// saved values, the legacy name gets just a new selector, and the class code and classification
// are copied as stored.
void formItem::CopyIdentityFrom(const kShape& other, const std::wstring& selector) {
  QualifyNameProperty(kPropName, other);
  QualifyNameProperty(kPropLinkIntermed, other);
  RebaseLegacyName(selector);
  SetProperty(kPropClassCode, other.Qry_StoredProperty(kPropClassCode));
  SetProperty(kPropClassification, other.Qry_StoredProperty(kPropClassification));
}

// Replaces the text inside the last "[" and the "]" after it: "A[1]B[2]C" with selector "5"
// becomes "A[1]B[5]C". A name without such a pair, or with that selector already, is not written.
void formItem::RebaseLegacyName(const std::wstring& selector) {
  const std::wstring_view legacy = Qry_StoredProperty(kPropLegacyName);
  const std::size_t open = legacy.rfind(L'[');
  if (open == std::wstring_view::npos) return;
  const std::size_t close = legacy.find(L']', open + 1);
  if (close == std::wstring_view::npos) return;
  if (legacy.substr(open + 1, close - open - 1) == selector) return;
  std::wstring rebased(legacy.substr(0, open + 1));
  rebased.append(selector).append(legacy.substr(close));
  SetProperty(kPropLegacyName, rebased);
}

// Builds the full path from the row's path and the saved part: "/a/b/" and "c" give "/a/b/c". A
// saved path that starts with "/" is absolute and ignores the row. If either part is missing the
// path is cleared, so no half-built path remains.
void formItem::RebaseXmlPath(const kShape& other) {
  const std::wstring saved = Qry_Property(kPropSavedXmlPath);
  const std::wstring base = other.Qry_Property(kPropXmlPath);
  if (!saved.empty() && saved.front() == L'/') {
    SetProperty(kPropXmlPath, saved);
  } else if (saved.empty() || base.empty()) {
    SetProperty(kPropXmlPath, L"");
  } else {
    SetProperty(kPropXmlPath, TrimTrailing(base, L'/') + L"/" + saved);
  }
}

// Each "[*]" in the pattern is filled with the selector the name has at that place, and the result
// must then equal the name, case included. For name "R[2]:S[3]" the pattern "R[*]:S[*]" becomes
// "R[2]:S[*]", then "R[2]:S[3]", and matches.
bool formItem::Qry_NameMatches(const kShape& item, std::wstring_view pattern) {
  const std::wstring name = item.Qry_Property(kPropName);
  std::wstring text(pattern);
  for (std::size_t at = text.find(L"[*]"); at != std::wstring::npos; at = text.find(L"[*]")) {
    // The text up to and including "[" has to agree first; otherwise position at in the name would
    // not be the start of the matching selector.
    if (name.size() < at + 1 || name.compare(0, at + 1, text, 0, at + 1) != 0) return false;
    const std::size_t close = name.find(L']', at);
    if (close == std::wstring::npos) return false;
    text.replace(at, 3, name.substr(at, close - at + 1));
  }
  return name == text;
}

// ---- Rows ----

formItem* formItem::Qry_ParentRow(kLayer& layer) const {
  if (Qry_Property(kPropRowKey).empty()) return nullptr;
  return RowOfKey(layer, RowKeyOf(*this));
}

// Starts at the item's own key and goes up one parent at a time until a row of the owning type is
// found. A level without a row ends the search with null; it is not skipped.
formItem* formItem::Qry_OwningFormRow(kLayer& layer) const {
  for (CRowKey key = RowKeyOf(*this); !key.IsEmpty(); key = key.Parent()) {
    formItem* row = RowOfKey(layer, key);
    if (row == nullptr) return nullptr;
    if (row->Qry_PropertyInt(kPropFormRowType) == kOwningRowType) return row;
  }
  return nullptr;
}

bool formItem::Qry_RowOccursAvailable() const {
  if (Qry_PropertyInt(kPropFormRowType) != kOwningRowType) return false;
  // A maximum of zero or less means no limit. With a maximum of 3, a row count of 2 leaves room
  // and a count of 3 does not.
  const std::int32_t most = Qry_PropertyInt(kPropRowOccursMax);
  return most <= 0 || Qry_PropertyInt(kPropRowCount) < most;
}

bool formItem::Qry_IsViewBodyRow() const {
  constexpr std::uint16_t kPropFormRowSpecialUse = 1915;
  return Qry_PropertyInt(kPropFormRowSpecialUse) == 1 ||
         fw::EqualsNoCase(Qry_Property(kPropSavedName), L"ViewBody");
}

bool formItem::Qry_InViewBodyRow(kParentResources* resources) const {
  if (resources == nullptr || resources->drawing == nullptr) return false;
  kLayer* layer = resources->drawing->FindLayerByName(L"Form Entry");
  const formItem* row = layer != nullptr ? Qry_OwningFormRow(*layer) : nullptr;
  return row != nullptr && row->Qry_IsViewBodyRow();
}

// Same walk as Qry_OwningFormRow, but it stops at the first row whose saved design-time name
// equals name, ignoring case. The row at the item's own key is tried first.
formItem* formItem::Qry_AncestorRowByOrigName(kLayer& layer, const std::wstring& name) const {
  for (CRowKey key = RowKeyOf(*this); !key.IsEmpty(); key = key.Parent()) {
    formItem* row = RowOfKey(layer, key);
    if (row == nullptr) return nullptr;
    if (fw::EqualsNoCase(row->Qry_Property(kPropSavedName), name)) return row;
  }
  return nullptr;
}

std::wstring formItem::Qry_RowNumberText(formItem& item, kLayer& layer) {
  std::int32_t index = 0;
  std::int32_t count = 0;
  if (!item.Qry_Property(kPropRowKey).empty()) {
    const formItem* row = item.Qry_OwningFormRow(layer);
    if (row == nullptr) return {};
    // Inside a row the numbers come from the owning row, outside from the item's own occurrence
    // properties. Both indexes count from zero.
    index = row->Qry_PropertyInt(kPropRowIndex);
    count = row->Qry_PropertyInt(kPropRowCount);
  } else {
    index = item.Qry_PropertyInt(kPropOccurIndex);
    count = item.Qry_PropertyInt(kPropOccurCount);
  }
  if (index < 0) return {};
  std::wstring format = item.Qry_Property(kPropFormat);
  // A format without "#" gets one appended, so the number is shown even when the format is empty.
  if (format.find(L'#') == std::wstring::npos) format += L" #";
  std::wstring conversions;
  for (const wchar_t ch : format) {
    if (ch == L'#') {
      conversions += L"%d";
    } else {
      conversions += ch;
    }
  }
  // Index and count are passed in that order: "Row # of #" becomes "Row %d of %d" and, for index 1
  // and count 3, gets 2 and 3. The index is widened before 1 is added, so the largest index cannot
  // overflow.
  return FormatRowNumber(conversions, static_cast<long long>(index) + 1, count);
}

// Greys the commands that make no sense at this position. A single occurrence (index 0, count 1)
// cannot move either way or be deleted; inserting stays possible until a positive maximum is
// reached.
kItemMenu formItem::CreatePopupMenu() const {
  kItemMenu menu;
  menu.menuId = kRowMenu;
  const std::int32_t index = Qry_PropertyInt(kPropOccurIndex);
  const std::int32_t count = Qry_PropertyInt(kPropOccurCount);
  const std::int32_t most = Qry_PropertyInt(kPropOccurMax);
  if (index == 0) menu.greyed.insert({kCmdRowMoveUp, kCmdRowMoveToTop});
  if (count == 1) menu.greyed.insert(kCmdRowDelete);
  if (most > 0 && count >= most) menu.greyed.insert({kCmdRowInsert, kCmdRowInsertAtBottom});
  if (index + 1 == count) menu.greyed.insert({kCmdRowMoveDown, kCmdRowMoveToBottom});
  return menu;
}

// ---- Classification ----

void formItem::SetClassification(kParentResources* /*resources*/, const std::wstring& code,
                                 const std::wstring& text, std::int32_t /*colour*/) {
  // Just the code and the text are stored here; the resources and the colour have no effect.
  SetProperty(kPropClassCode, code);
  SetProperty(kPropClassification, text);
}

// Classifies the items of the row this item stands in, those of nested rows included. An item
// outside a row has no row key and changes nothing.
void formItem::ApplyRowClassification(kParentResources* resources, const std::wstring& table,
                                      const std::wstring& code, const std::wstring& text) {
  if (Qry_Property(kPropRowKey).empty() || resources == nullptr || resources->drawing == nullptr) {
    return;
  }
  // This value stays when the table is not found or the code has no group text; otherwise the
  // leading number of that text is the colour.
  std::int32_t colour = kNoClassColour;
  if (const std::shared_ptr<kEditTable> found = FindEditTable(resources, table)) {
    const std::wstring modifier = found->Qry_GroupByCode(code);
    if (!modifier.empty()) colour = fw::LeadingIntSaturated(modifier);
  }
  kLayer* layer = resources->drawing->FindLayerByName(L"Form Entry");
  if (layer == nullptr) return;
  const CRowKey mine = RowKeyOf(*this);
  for (const std::unique_ptr<kShape>& member : layer->Manager().Members()) {
    formItem* item = AsFormItem(member.get());
    if (item == nullptr) continue;
    const CRowKey key = RowKeyOf(*item);
    const std::vector<std::int32_t>& theirs = key.Indexes();
    const std::vector<std::int32_t>& own = mine.Indexes();
    // An item belongs to the row if its key begins with this one: for {2}, the keys {2} and {2,1}
    // match and {1} does not. The size test must come first, because std::equal would otherwise
    // read past the end of a shorter key.
    if (theirs.size() < own.size() || !std::equal(own.begin(), own.end(), theirs.begin())) {
      continue;
    }
    item->SetClassification(resources, code, text, colour);
  }
}

void formItem::PreparePrintField(SDC& dc) {
  if (Qry_Property(kPropLinkItem).empty()) return;
  // The shared pointer is held in a local so that the resources live until ResolvePrintField
  // returns.
  const std::shared_ptr<kParentResources> resources = dc.MakeParentResources();
  ResolvePrintField(dc, resources.get());
}
