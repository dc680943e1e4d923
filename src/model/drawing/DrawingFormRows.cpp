// Further occurrences of a form row: copies of a row's shapes under a new row key, their
// insertion into a layer in row-key order, the copy of a template row placed at a new top, and
// the page's row changes (every shape repositioned, a row's shapes removed, a row collapsed).
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"
#include "model/shape/ShapePathCollector.h"
#include "fw/core/RuntimeClass.h"

namespace {

constexpr const wchar_t* kFormEntryLayer = L"Form Entry";
constexpr const wchar_t* kFormLinesLayer = L"Form Lines";
constexpr const char* kFormRowClass = "fiFormRow";
constexpr std::uint16_t kPropRowHeightExpanded = 1905;
// The row type that the ".0" child must have before Form_CollapseRow opens it as a placeholder.
constexpr std::int32_t kPlaceholderRow = 20;
// Row-change kinds of kShape::Form_RowReposition.
constexpr int kRowRemoved = 3;
constexpr int kRowExpanded = 6;
constexpr int kRowCollapsed = 7;

// The copy's row key: the new key, followed by the saved key's indexes from the new key's length
// on when the member lies under the source.
std::wstring CopiedRowKey(const CRowKey& saved, const CRowKey& source, const CRowKey& newKey) {
  // With source 2.1 and new key 2.4, a member saved as 2.1.3 becomes 2.4.3: the new key is written
  // first, then the saved indexes from position 2 on. This fits only when the new key has as many
  // indexes as the source.
  std::wstring text = newKey.ToString();
  if (saved == source) return text;
  const auto& indexes = saved.Indexes();
  for (std::size_t at = newKey.Indexes().size(); at < indexes.size(); ++at) {
    if (!text.empty()) text += L'.';
    text += std::to_wstring(indexes[at]);
  }
  return text;
}

// A copy, under a new GUID name, of the scene that the drawing's first diagram view named as the
// member shows, when the workbook holds that scene; null when none.
std::unique_ptr<kDrawing> CopyLinkedScene(const kShape& member, kWrkBk& workbook,
                                          kDrawing& drawing) {
  const std::wstring name = member.Qry_Property(kShape::kPropName);
  std::vector<kShape*> views;
  drawing.Qry_FormDiagramViews(views);
  // A view whose name does not match, whose link names no scene in the workbook, or whose copy is
  // not a drawing is passed over and the next one is tried.
  for (kShape* view : views) {
    if (!fw::EqualsNoCase(view->Qry_Property(kShape::kPropName), name)) continue;
    const kDrawing* scene = workbook.FindSceneByName(view->Qry_Property(kWrkBk::kPropLinkScene));
    if (scene == nullptr) continue;
    std::unique_ptr<kShape> copy = scene->Clone(nullptr);
    if (dynamic_cast<kDrawing*>(copy.get()) == nullptr) continue;
    // Clone hands back a kShape owner. The type is checked before release, so a copy of the wrong
    // type is still freed by its first owner.
    std::unique_ptr<kDrawing> sceneCopy(static_cast<kDrawing*>(copy.release()));
    sceneCopy->SetName(CreateGuidString());
    return sceneCopy;
  }
  return nullptr;
}

}  // namespace

// Matches members by their shadow row key, so both the row itself and everything below it are
// copied. The layer is not changed: copies are appended to out in member order and belong to the
// caller, who inserts them later.
void kLayer::CloneRowShapes(const CRowKey& source, const CRowKey& newKey, const SPoint& offset,
                            kWrkBk* workbook, kDrawing* drawing,
                            std::vector<std::unique_ptr<kShape>>& out,
                            std::vector<std::unique_ptr<kDrawing>>* scenes) const {
  for (const auto& member : manager_.Members()) {
    const CRowKey saved(member->Qry_Property(kPropRowKeyShadow));
    if (!(saved == source || saved.LiesUnder(source))) continue;
    std::unique_ptr<kShape> copy = member->Clone(nullptr);
    if (!copy) continue;
    copy->SetProperty(kPropRowKey, CopiedRowKey(saved, source, newKey));
    // A copied row gets a GUID of its own, so that it can be told apart from the row it came from.
    if (copy->IsKindOf("fiFormRow")) copy->SetProperty(kPropGuid, CreateGuidString());
    if (copy->IsKindOf("fiDrView")) {
      // The link is cleared first, so a copied view never keeps showing the source row's scene. It
      // gets a new link only when the caller collects scenes, the view has no intermediate link,
      // and a scene could be copied.
      copy->SetProperty(kWrkBk::kPropLinkScene, L"");
      if (scenes != nullptr && workbook != nullptr && drawing != nullptr &&
          copy->Qry_Property(form_items::kPropLinkIntermed).empty()) {
        if (std::unique_ptr<kDrawing> scene = CopyLinkedScene(*member, *workbook, *drawing)) {
          // The name is read before the move, since the pointer is empty afterwards. The caller
          // receives the scene and has to place it where the link can find it.
          copy->SetProperty(kWrkBk::kPropLinkScene, scene->GetName());
          scenes->push_back(std::move(scene));
        }
      }
    }
    copy->Offset(offset.x, offset.y);
    out.push_back(std::move(copy));
  }
}

// Places the shapes before the first member whose key compares greater. With members keyed 1, 2
// and 4, shapes for key 3 go before 4. Members without a key are passed over. This relies on the
// layer already being in row-key order.
void kLayer::InsertRowShapes(std::vector<std::unique_ptr<kShape>> shapes, const CRowKey& key) {
  // Stays 0 when no member's key compares greater, and is then passed on as 0.
  std::int32_t beforeId = 0;
  for (const auto& member : manager_.Members()) {
    // The parsed key the member keeps; its property is read only when it keeps none.
    const std::shared_ptr<CRowKey>& kept = member->GetRowKey();
    const CRowKey parsed = kept ? CRowKey() : CRowKey(member->Qry_Property(kPropRowKey));
    const CRowKey& memberKey = kept ? *kept : parsed;
    if (!memberKey.IsEmpty() && CRowKey::ComparePrefix(memberKey, key) == CRowKey::kPrefixGreater) {
      beforeId = member->Qry_Id();
      break;
    }
  }
  InsertRowShapesBefore(std::move(shapes), beforeId);
}

void kLayer::InsertRowShapesBefore(std::vector<std::unique_ptr<kShape>> shapes,
                                   std::int32_t beforeId) {
  // Styles are linked to the layer before the shapes are handed over, because the vector is moved
  // from in the next step. Null entries are tolerated here.
  for (auto& shape : shapes) {
    if (shape) shape->InheritStyle(&Style);
  }
  manager_.AddAllBefore(std::move(shapes), beforeId);
}

// Returns the height of the template row, or 0 when a key is empty or the row is not found, in
// which case nothing is appended. The entry layer is required because it holds the row's figure;
// the lines layer is optional.
std::int32_t kDrawing::Form_OffsetRowItems(const CRowKey& templateKey, const CRowKey& newKey,
                                           std::int32_t top, kWrkBk* workbook,
                                           std::vector<std::unique_ptr<kShape>>& lines,
                                           std::vector<std::unique_ptr<kShape>>& entries,
                                           std::vector<std::unique_ptr<kDrawing>>* scenes) {
  if (templateKey.IsEmpty() || newKey.IsEmpty()) return 0;
  kLayer* entryLayer = FindLayerByName(kFormEntryLayer);
  kShape* row = entryLayer != nullptr ? entryLayer->FindFormRow(templateKey) : nullptr;
  if (row == nullptr) return 0;
  const LRect rect = RowFigureRect(*row);
  // Shapes move vertically only. A template row with its top at 500 that is wanted at 200 gives an
  // offset of -300, applied alike to its lines and entries so that they stay aligned.
  const SPoint offset(0, top - rect.top);
  if (kLayer* lineLayer = FindLayerByName(kFormLinesLayer)) {
    lineLayer->CloneRowShapes(templateKey, newKey, offset, workbook, this, lines, scenes);
  }
  entryLayer->CloneRowShapes(templateKey, newKey, offset, workbook, this, entries, scenes);
  return rect.top - rect.bottom;
}

std::int32_t kDrawing::Form_CloneRowItems(const CRowKey& source, const CRowKey& newKey,
                                          std::int32_t top, kWrkBk* workbook,
                                          std::vector<std::unique_ptr<kShape>>& lines,
                                          std::vector<std::unique_ptr<kShape>>& entries,
                                          std::vector<std::unique_ptr<kDrawing>>* scenes) {
  // The caller's list may already hold shapes from earlier rows, so the search below starts at the
  // first one added by this call.
  const std::size_t first = entries.size();
  if (Form_OffsetRowItems(source, newKey, top, workbook, lines, entries, scenes) == 0) return 0;
  const std::wstring sourceText = source.ToString();
  for (std::size_t i = first; i < entries.size(); ++i) {
    kShape& copy = *entries[i];
    // The row among the copies is found by its shadow key, which must still be the source's,
    // because cloning writes the new key to kPropRowKey. The height returned is the copy's own.
    // When no such row turns up the result is 0, although the copies remain in both lists.
    if (copy.IsKindOf(kFormRowClass) && copy.Qry_Property(kPropRowKeyShadow) == sourceText) {
      const LRect rect = RowFigureRect(copy);
      return rect.top - rect.bottom;
    }
  }
  return 0;
}

void kDrawing::Form_RowRepositionAll(int kind, const CRowKey& key, std::int32_t height,
                                     ShapePathCollector* collector) {
  for (const auto& member : Layers().Members()) {
    kLayer* layer = member->Qry_AsLayer();
    if (layer == nullptr) continue;
    // Set before the layer's shapes are visited, so that the paths they add start with this
    // layer's id. Form_RemoveRowShapes depends on that to find the layer again.
    if (collector != nullptr) collector->SetContainerId(layer->Qry_Id());
    for (const auto& shape : layer->Manager().Members()) {
      shape->Form_RowReposition(kind, key, 0, height, &layer->Manager(), collector);
    }
  }
}

void kDrawing::Form_RemoveRowShapes(kShape& row, std::vector<std::unique_ptr<kShape>>& lines,
                                    std::vector<std::unique_ptr<kShape>>& entries) {
  const CRowKey key(row.Qry_Property(kPropRowKey));
  if (key.IsEmpty()) return;
  const LRect rect = RowFigureRect(row);
  // Removal takes two passes: the reposition walks every layer and only records what belongs to
  // the row, then the loop below takes the shapes out. Removing them during the walk would change
  // the member lists being iterated.
  ShapePathCollector collected;
  Form_RowRepositionAll(kRowRemoved, key, rect.top - rect.bottom, &collected);
  kLayer* lineLayer = FindLayerByName(kFormLinesLayer);
  kLayer* entryLayer = FindLayerByName(kFormEntryLayer);
  for (const auto& path : collected.Paths()) {
    if (path.size() < 2) continue;
    // A path of {7, 31} means shape 31 on layer 7. Shapes found on a layer other than the lines or
    // entry layer are left in place. Ownership of each removed shape passes to the matching list.
    const auto layerId = static_cast<std::int32_t>(path[0]);
    const auto shapeId = static_cast<std::int32_t>(path[1]);
    if (lineLayer != nullptr && lineLayer->Qry_Id() == layerId) {
      if (std::unique_ptr<kShape> shape = lineLayer->RemoveShape(shapeId)) {
        lines.push_back(std::move(shape));
      }
    } else if (entryLayer != nullptr && entryLayer->Qry_Id() == layerId) {
      if (std::unique_ptr<kShape> shape = entryLayer->RemoveShape(shapeId)) {
        entries.push_back(std::move(shape));
      }
    }
  }
}

void kDrawing::Form_CollapseRow(kShape& row, bool showPlaceholder) {
  const std::wstring keyText = row.Qry_Property(kPropRowKey);
  if (keyText.empty()) return;
  const CRowKey key(keyText);
  const LRect rect = RowFigureRect(row);
  const std::int32_t height = rect.top - rect.bottom;
  // The height is measured and stored before the collapse, while the figure still has its full
  // size, so that the row can be opened to it again.
  row.SetPropertyInt(kPropRowHeightExpanded, height);
  Form_RowRepositionAll(kRowCollapsed, key, height, nullptr);
  if (!showPlaceholder) return;
  const fw::RuntimeClass* rowClass = fw::FindRuntimeClass(kFormRowClass);
  if (rowClass == nullptr) return;
  // The placeholder is the child with index 0: for row 3 its key is 3.0. Without such a child, or
  // with one of another row type, the row stays collapsed and nothing is shown in its place.
  kShape* child = FindFormEntryItem(*rowClass, kPropRowKey, keyText + L".0");
  if (child == nullptr || child->Qry_PropertyInt(form_items::kPropRowType) != kPlaceholderRow) {
    return;
  }
  // The second pass opens the placeholder by its own stored height, not by that of the row just
  // collapsed.
  Form_RowRepositionAll(kRowExpanded, CRowKey(child->Qry_Property(kPropRowKey)),
                        child->Qry_PropertyInt(kPropRowHeightExpanded), nullptr);
}
