// The shape base's named broadcasts, form-row notices, overflow copies and saved properties.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "model/cmd/BroadcastResources.h"
#include "foundation/FreeSub.h"
#include "foundation/TextRoutines.h"
#include "fw/core/CNumber.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePathCollector.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleText.h"
#include "model/xml/XmlExchange.h"

namespace {

// Row-change kinds of the form.
constexpr int kRowMovedOut = 3;
constexpr int kRowInserted = 5;
constexpr int kRowExpanded = 6;
constexpr int kRowCollapsed = 7;
constexpr int kRowGrown = 8;

// Paper heights (twips) never shrink below this.
constexpr std::int32_t kMinPaperTextHeight = 80;

// The length test comes first so that the comparison always covers the whole prefix: "DynRow12"
// matches, "DYNRO" does not.
bool NameIsDynamicRow(const std::wstring& name) {
  constexpr std::wstring_view kPrefix = L"DYNROW";
  return name.size() >= kPrefix.size() &&
         fw::EqualsNoCase(std::wstring_view(name).substr(0, kPrefix.size()), kPrefix);
}

// The sign of the height is kept, and each sign has its own floor: -100 scaled by 0.5 gives 50,
// which is raised to 80 and returned as -80, while a positive height may go down to 1.
std::int32_t ScaledTextHeight(std::int32_t height, double factor) {
  if (height < 0) {
    const std::int32_t scaled = RoundToInt(-static_cast<double>(height) * factor);
    return -std::max(scaled, kMinPaperTextHeight);
  }
  std::int32_t scaled = RoundToInt(height * factor);
  // Rounding could leave a small positive height where it was: 3 scaled by 1.1 comes back as 3 and
  // is stepped up to 4, so an enlargement always shows.
  if (factor > 1.0 && scaled <= height) scaled = height + 1;
  return std::max(scaled, 1);
}

// Form rows register their class with the forms library.
bool IsFormRow(const kShape& shape) { return shape.IsKindOf("fiFormRow"); }

}  // namespace

// Names are matched exactly, including case, and the result is 0 on every path, so a caller cannot
// tell from it whether a branch acted. The payload may be null; its extension gets just the names
// that no earlier branch matched.
int kShape::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                           kBroadcastResources* payload) {
  if (name == L"SYMB_COLOR_INHERIT") {
    if (ksFill* fill = Style.Qry_Fill()) {
      // An empty payload stands in when the caller gave none, because the fill is handed an object
      // here and not a pointer.
      kBroadcastResources unused(nullptr, nullptr);
      fill->Ntfy_broadcast(name, text, payload != nullptr ? *payload : unused);
    }
  } else if (name == L"TEXTBKCOLOR_UNINHERIT") {
    ksText* node = Style.Qry_Text();
    // A text style that already includes its own background colour keeps it.
    if (node == nullptr || (node->IncludeBits & ksText::kIncludeBkColor) != 0) return 0;
    // The text is a small document whose first element holds the colour's children.
    fw::XmlDocument document;
    if (!document.SetDoc(text) || !document.FindElem() || !document.IntoElem()) return 0;
    viColor color;
    XmlExchangeContext context(document);
    color.ExchangeXml(context, false);
    node->SetTextBkColor(color);
    if (payload != nullptr) payload->changed = 1;
  } else if (name == L"TxtSize") {
    const double factor = fw::LeadingDecimalSaturated(text);
    if (factor == 0.0) return 0;
    if (ksText* node = Style.Qry_Text()) {
      node->Font.height = ScaledTextHeight(node->Font.height, factor);
    }
    // Sent for every non-zero factor, also when the style has no text node and no height was
    // changed.
    Ntfy_changed();
  } else if (name == L"FIX_TEXT_HEIGHT") {
    if (payload != nullptr && payload->drawing != nullptr) {
      FixTextHeight(payload->drawing->Qry_Scale());
    }
  } else if (name == L"FORMSET_PRESAV") {
    // Both row properties are emptied on whatever shape gets the broadcast; the GUID is dropped
    // only for a dynamic row.
    SetProperty(kPropRowKey, L"");
    SetProperty(kPropCollapsedBy, L"");
    if (NameIsDynamicRow(Qry_Property(kPropName))) SetProperty(kPropGuid, L"");
  } else if (name == L"GUIDS_PRE_REPLACE" || name == L"GUIDS_NOW_REPLACE") {
    if (NameIsDynamicRow(Qry_Property(kPropName))) {
      ReplaceGuidThroughMap(name == L"GUIDS_PRE_REPLACE", payload);
    }
  } else if (payload != nullptr && payload->extension != nullptr) {
    // A command of the sender's own (the rendering library's).
    payload->extension->Ntfy_broadcast(*this, name, text, *payload);
  }
  return 0;
}

// Works in two passes over all the shapes sharing one map: the collecting pass enters a fresh GUID
// under each current one, and the second pass looks its own up. The passes must not be mixed,
// since a shape that already took its new GUID would no longer be found under the old one.
void kShape::ReplaceGuidThroughMap(bool collect, kBroadcastResources* payload) {
  if (payload == nullptr || payload->map1 == nullptr) return;
  const std::wstring guid = Qry_Property(kPropGuid);
  if (guid.empty()) return;
  kBroadcastResources::TextMap& replacements = *payload->map1;
  if (collect) {
    std::wstring fresh = CreateGuidString();
    if (!fresh.empty()) replacements[guid] = std::move(fresh);
    return;
  }
  // A GUID without an entry, or with an empty one, stays as it is.
  const auto found = replacements.find(guid);
  if (found != replacements.end() && !found->second.empty()) SetProperty(kPropGuid, found->second);
}

// Adapts one shape to a change of the row "changed". Both keys are compared as they were before
// the change, so moving, hiding and resizing come first and the renumbering of the shape's own key
// comes last.
void kShape::Form_RowReposition(int kind, const CRowKey& changed, int /*unused*/,
                                std::int32_t delta, kShapeColl* /*container*/,
                                ShapePathCollector* collector) {
  if (!RowKey) RebuildRowKey();
  if (RowKey->IsEmpty() || changed.IsEmpty()) return;
  const int prefix = CRowKey::ComparePrefix(changed, *RowKey);
  if (prefix == CRowKey::kPrefixGreater) {
    // A key before the changed one at their first difference neither moves nor is renumbered;
    // only the key of the row that collapsed it may be.
    ShiftCollapsedBy(kind, changed);
    return;
  }
  // Held for the duration: a property change below re-parses the same object.
  const std::shared_ptr<CRowKey> held = RowKey;
  CRowKey& key = *held;

  bool inRow = false;
  int relation = CRowKey::kRelOther;
  if (prefix == CRowKey::kPrefixEqual) {
    relation = CRowKey::Relation(changed, key);
    inRow = relation == CRowKey::kRelEqual || relation == CRowKey::kRelKUnderT;
  }
  const bool afterRow = prefix == CRowKey::kPrefixLess;

  bool collected = false;
  switch (kind) {
    case kRowMovedOut:
      // Down is the negative y direction: a removed row of height 200 lifts the shapes after it by
      // +200, and an inserted one lowers them by -200.
      if (afterRow) Offset(0, delta);
      collected = inRow;
      break;
    case kRowInserted:
      if (afterRow || inRow) Offset(0, -delta);
      break;
    case kRowExpanded:
      if (afterRow) {
        // Only shapes hidden by this very row reappear; those marked with another collapsed row
        // keep their mark.
        Offset(0, -delta);
      } else if (inRow && Qry_Property(kPropCollapsedBy) == changed.ToString()) {
        // A nested row that is collapsed itself keeps its own shapes hidden.
        const bool stillCollapsed =
            IsFormRow(*this) && !(key == changed) && Qry_RowHeightExpanded();
        SetProperty(kPropCollapsedBy, stillCollapsed ? key.ToString() : std::wstring());
      }
      break;
    case kRowCollapsed:
      if (afterRow) {
        Offset(0, delta);
      } else if (inRow) {
        const std::wstring collapsedBy = Qry_Property(kPropCollapsedBy);
        // A shape already hidden by another row keeps that mark. A form row that had collapsed
        // itself is re-marked with the outer row, and the expanding branch above gives it back its
        // own key.
        if (collapsedBy.empty() || (IsFormRow(*this) && collapsedBy == key.ToString())) {
          SetProperty(kPropCollapsedBy, changed.ToString());
        }
      }
      break;
    case kRowGrown:
      if (afterRow) Offset(0, -delta);
      break;
    default:
      break;
  }

  if (prefix == CRowKey::kPrefixEqual && IsFormRow(*this)) ResizeRowFigure(kind, relation, delta);

  if (collected) {
    // A shape that leaves with its row is only reported, by container and shape id; its keys are
    // not renumbered.
    if (collector != nullptr) {
      collector->Add({static_cast<std::uint32_t>(collector->Qry_ContainerId()),
                      static_cast<std::uint32_t>(Id)});
    }
    return;
  }

  if (key.ShiftForRowChange(kind, changed)) {
    // The key was renumbered in place; only its text is stored.
    Properties[kPropRowKey] = key.ToString();
  }
  ShiftCollapsedBy(kind, changed);
}

// Only removal and insertion renumber rows, so the other kinds leave the stored key of the
// collapsing row alone.
void kShape::ShiftCollapsedBy(int kind, const CRowKey& changed) {
  if (kind != kRowMovedOut && kind != kRowInserted) return;
  const std::wstring_view collapsedBy = Qry_StoredProperty(kPropCollapsedBy);
  if (collapsedBy.empty()) return;
  CRowKey collapsedKey(collapsedBy);
  if (collapsedKey.ShiftForRowChange(kind, changed)) {
    SetProperty(kPropCollapsedBy, collapsedKey.ToString());
  }
}

// Removal and insertion resize just the rows that contain the changed one; expanding, collapsing
// and growing also resize the row itself. With a delta of 300, a grown row whose bottom was at
// 1000 ends at 700.
void kShape::ResizeRowFigure(int kind, int relation, std::int32_t delta) {
  // A row grows or shrinks at its bottom; its top edge stays.
  const bool contains = relation == CRowKey::kRelTUnderK;
  const bool isOrContains = contains || relation == CRowKey::kRelEqual;
  std::int32_t move = 0;
  if (kind == kRowMovedOut && contains) move = delta;
  if (kind == kRowInserted && contains) move = -delta;
  if (kind == kRowExpanded && isOrContains) move = -delta;
  if (kind == kRowCollapsed && isOrContains) move = delta;
  if (kind == kRowGrown && isOrContains) move = -delta;
  kCfWrap* wrapper = Qry_AsCfWrap();
  if (move == 0 || wrapper == nullptr || wrapper->Figure() == nullptr) return;
  LRect box = wrapper->Figure()->Qry_BoundRect();
  box.bottom += move;
  // The figure is replaced by a new rectangle over the adjusted bounds, whatever its form was
  // before.
  wrapper->SetFigureCopy(cfRect(box));
}

// The copy is shifted before the layer takes ownership of it. Without a target layer it is
// destroyed on return.
void kShape::Form_OverflowCopy(CloneContext* cloneContext, std::int32_t dx, std::int32_t dy,
                               int /*unused*/, kLayer* target) {
  std::unique_ptr<kShape> copy = Clone(cloneContext);
  if (!copy) return;
  copy->Offset(dx, dy);
  if (target != nullptr) target->AddShape(std::move(copy), 0);
}

void kShape::Exec_SaveOriginalProps() { SetProperty(kPropRowKeyShadow, Qry_Property(kPropRowKey)); }
