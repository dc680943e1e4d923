// Walks of the row tree: the formset pre-save that derives nesting, order and keys from the
// rows' geometry, the briefing numbering and the XML output paths of a page's values.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/Log.h"
#include "model/drawing/Layer.h"

namespace {

// The source line the lasso-views record reports.
constexpr int kLassoViewsLogLine = 14774;

int TypeOf(const kShape& row) { return row.Qry_PropertyInt(formItem::kPropFormRowType); }

bool IsDynamic(const kShape& row) { return TypeOf(row) == fiFormRow::kTypeDynamic; }

// The y axis points up, so top minus bottom is the height. Both sides are converted before
// multiplying, which keeps the product of large sides from overflowing.
double AreaOf(const LRect& rect) {
  return static_cast<double>(rect.right - rect.left) * static_cast<double>(rect.top - rect.bottom);
}

SPoint CentreOf(const LRect& rect) {
  // Half the extent is added to the near edge instead of halving the sum of both edges, which
  // could overflow for large coordinates.
  return SPoint{rect.left + (rect.right - rect.left) / 2,
                rect.bottom + (rect.top - rect.bottom) / 2};
}

bool Holds(const LRect& rect, const SPoint& point) {
  // Edges count as inside, so a centre lying exactly on a border still belongs to the rectangle.
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom &&
         point.y <= rect.top;
}

// A row with its bounds, read once per pre-save call because the nesting test compares the
// rectangles many times. The row pointer is borrowed from the caller's list.
struct Placed {
  fiFormRow* row;
  LRect rect;
};

}  // namespace

// Finds this row's direct children by geometry, puts them in reading order, gives them keys and
// repeats the work in each child. The row's own key must be set beforehand, since the children's
// keys extend it. A child's area is strictly smaller than its parent's, so the recursion ends.
void fiFormRow::Exec_FormsetPreSave(kLayer& layer, const std::vector<kShape*>& rows,
                                    kBroadcastResources* payload) {
  if (Qry_Property(kPropName).empty()) SetProperty(kPropName, L"unnamed");
  if (Qry_IsViewBodyRow()) {
    if (payload != nullptr && payload->document != nullptr) {
      CDravelinDoc::From(payload->document)->SetPropertyInt(docprop::kFsLassoViews, 1);
    }
    if (Log::GetLogger().IsEnabled(Log::kInf, __FILE__)) {
      Log::Write(Log::kInf, "fiFormRow::Exec_FormsetPreSave", __FILE__, kLassoViewsLogLine,
                 "Setting DOCPROP_FORMSET_LASSO_VIEWS_SUPPORTED property to true");
    }
  }

  const LRect own = Qry_BoundRect();
  const double ownArea = AreaOf(own);
  std::vector<Placed> others;
  for (kShape* shape : rows) {
    auto* row = dynamic_cast<fiFormRow*>(shape);
    if (row != nullptr && row != this) others.push_back({row, row->Qry_BoundRect()});
  }

  std::vector<Placed> children;
  for (const Placed& candidate : others) {
    const SPoint centre = CentreOf(candidate.rect);
    const double area = AreaOf(candidate.rect);
    // The centre decides, so a child may stick out over the edge. Rows of equal area never nest,
    // which prevents two identical rectangles from becoming each other's parent.
    if (!Holds(own, centre) || !(ownArea > area)) continue;
    // Rows of area 100, 40 and 10 around one centre form a chain: for the largest, the row of 40
    // lies between it and the row of 10, so the smallest becomes a child of the middle one.
    const bool nearer = std::any_of(others.begin(), others.end(), [&](const Placed& between) {
      if (between.row == candidate.row) return false;
      const double betweenArea = AreaOf(between.rect);
      return Holds(between.rect, centre) && betweenArea > area && betweenArea < ownArea;
    });
    if (!nearer) children.push_back(candidate);
  }
  std::stable_sort(children.begin(), children.end(), [](const Placed& a, const Placed& b) {
    // Higher rows come first, and rows at the same height run from left to right.
    if (a.rect.top != b.rect.top) return a.rect.top > b.rect.top;
    return a.rect.left < b.rect.left;
  });

  const std::wstring key = Qry_Property(kPropRowKey);
  for (std::size_t i = 0; i < children.size(); ++i) {
    fiFormRow* child = children[i].row;
    // Moving a child and then descending puts its whole subtree behind it before the next sibling
    // moves, so the layer ends up with parents ahead of their descendants.
    layer.MoveShapeToEnd(child->Qry_Id());
    const std::wstring index = std::to_wstring(i);
    // Indexes start at 0: the children of row "2" become "2.0" and "2.1", while those of a row
    // without a key become "0" and "1".
    child->SetProperty(kPropRowKey, key.empty() ? index : key + L"." + index);
    child->Exec_FormsetPreSave(layer, rows, payload);
  }
}

// Numbers the items of this row and then its child rows. An occurrence of -1 means the row is not
// counted, and kExcludedOccurrence blanks the briefing and index throughout the subtree.
void fiFormRow::PrepareBriefingRows(const std::vector<kShape*>& rows,
                                    const std::vector<kShape*>& items, int occurrence,
                                    int parentOccurrence) {
  const bool dynamic = IsDynamic(*this);
  std::wstring number = dynamic && occurrence >= 0 && occurrence < kExcludedOccurrence
                            ? std::to_wstring(occurrence)
                            : std::wstring();
  std::vector<kShape*> own;
  Qry_RowItems(items, own);
  for (kShape* shape : own) {
    formItem* item = AsFormItem(shape);
    if (item == nullptr) continue;
    std::wstring briefing;
    if (item->Qry_PropertyInt(kPropSavedBriefing) != 0 && occurrence != kExcludedOccurrence) {
      briefing = item->Qry_Property(kPropSavedBriefing);
    }
    if (!number.empty()) {
      item->RebaseLegacyName(number);
    } else if (parentOccurrence >= 0 && TypeOf(*this) == kTypeStatic &&
               parentOccurrence != kExcludedOccurrence) {
      number = std::to_wstring(parentOccurrence);
      item->RebaseLegacyName(number);
    }
    item->SetProperty(kPropBriefingOutput, briefing);
    item->SetProperty(kPropRowItemIndex, number);
  }

  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  // A static row passes on -1, so a dynamic row's number reaches just one level of static rows.
  const int parentNumber = dynamic ? std::max(occurrence, -1) : -1;
  int count = -1;
  std::wstring previousKey;
  for (kShape* shape : children) {
    auto* child = dynamic_cast<fiFormRow*>(shape);
    if (child == nullptr) continue;
    const bool empty = child->Qry_RowTreeIsEmpty(rows, items);
    const bool childDynamic = IsDynamic(*child);
    if (!childDynamic) count = -1;
    const std::wstring savedKey = child->Qry_Property(kPropSavedRowKey);
    // Only a further occurrence of the same definition drops out; the first one of the next
    // definition stays even when empty.
    const bool emptyFurther = childDynamic && empty && count >= 0 && savedKey == previousKey;
    if (occurrence != kExcludedOccurrence && !emptyFurther) {
      // Saved keys A, A, B number as 0, 1, 0. An excluded row leaves count alone, so filled,
      // empty, filled under one key gives 0, excluded, 1 without a gap.
      if (childDynamic) count = savedKey != previousKey ? 0 : count + 1;
      child->PrepareBriefingRows(rows, items, count, parentNumber);
    } else {
      child->PrepareBriefingRows(rows, items, kExcludedOccurrence, kExcludedOccurrence);
    }
    previousKey = savedKey;
  }
}

// Builds paths from the top down. The caller must have set this row's own path first, because
// items and child rows are rebased on it. Of the occurrence, just the excluded value matters here.
void fiFormRow::PrepareXmlOutputPaths(const std::vector<kShape*>& rows,
                                      const std::vector<kShape*>& items, int occurrence) {
  std::vector<kShape*> children;
  Qry_ChildRows(rows, children);
  // Item paths are set in rows without child rows; a row with children goes on to those instead.
  if (children.empty()) {
    std::vector<kShape*> own;
    Qry_RowItems(items, own);
    for (kShape* shape : own) {
      formItem* item = AsFormItem(shape);
      if (item == nullptr) continue;
      if (item->Qry_HasXmlOutput() && occurrence != kExcludedOccurrence) {
        // A dynamic row's own path carries its occurrence selector already.
        item->RebaseXmlPath(*this);
      } else {
        // Emptied so that a path from an earlier run does not remain on an item that has no output
        // now.
        item->SetProperty(kPropXmlPath, L"");
      }
    }
    return;
  }

  int count = -1;
  std::wstring previousKey;
  for (kShape* shape : children) {
    auto* child = dynamic_cast<fiFormRow*>(shape);
    if (child == nullptr) continue;
    const bool childDynamic = IsDynamic(*child);
    if (!childDynamic) {
      count = -1;
      // A static row ends the run, so a dynamic row after it starts again at 0 even under the same
      // saved key.
      previousKey.clear();
    }
    const bool further =
        childDynamic && count >= 0 && child->Qry_Property(kPropSavedRowKey) == previousKey;
    if (occurrence == kExcludedOccurrence || (further && child->Qry_RowTreeIsEmpty(rows, items))) {
      child->SetProperty(kPropXmlPath, L"");
      // The descent continues for a dropped row so that the paths below it are emptied too.
      child->PrepareXmlOutputPaths(rows, items, kExcludedOccurrence);
      continue;
    }
    std::wstring suffix;
    if (childDynamic) {
      const std::wstring savedKey = child->Qry_Property(kPropSavedRowKey);
      // The selector counts the kept occurrences of one definition: keys A, A, B give 0, 1, 0.
      count = count == -1 || savedKey == previousKey ? count + 1 : 0;
      suffix = std::to_wstring(count);
      previousKey = savedKey;
    }
    child->RebaseXmlPath(*this, suffix);
    // The row's path property serves the descendants as their base during the descent and is
    // replaced afterwards. It is therefore read here and overwritten last; doing that earlier
    // would rebase them on the wrong path.
    const std::wstring path = child->Qry_Property(kPropXmlPath);
    child->PrepareXmlOutputPaths(rows, items, count);
    const bool withGuid = child->Qry_Flag(kRowFlagWord, kRowGuidInXml) != 0 && !path.empty();
    // What finally stays on the row is the path for its identifier, such as "/a/b/RowGuid" for
    // "/a/b", or nothing when the flag is off.
    child->SetProperty(kPropXmlPath, withGuid ? path + L"/RowGuid" : std::wstring());
  }
}
