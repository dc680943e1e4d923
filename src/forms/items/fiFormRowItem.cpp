// The row as a form item: how it draws (design rectangle, question highlight, classification
// border), its command menu, broadcasts, property bar, checks, recalculation and classification.
#include <string>
#include <vector>

#include "forms/formula/FtFormula.h"
#include "forms/items/fiFormRow.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/GlobalUtil.h"
#include "model/cmd/ParentResources.h"
#include "foundation/TextRoutines.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/scale/Scale.h"
#include "model/shape/RowKey.h"
#include "model/style/ViColor.h"

namespace {

// Draws the row in two layers, offers its commands and keeps its classification. Rira draws the
// frame or the question highlight, while RiraUnderlay draws a border from what SetClassification
// stores: the classification text and the line colour in Style. The menu and the duplicate name
// check rely on the stored occurrence numbers, so these must be up to date when either runs.
// Validation and recalculation work through a resources pointer and look up the form entry layer
// by name.
constexpr wchar_t kError[] = L"Error";
constexpr wchar_t kWarning[] = L"Warning";
constexpr wchar_t kFormEntry[] = L"Form Entry";

// The rectangle drawn with a plain figure wrapper in the colour, pattern 0 and width; the
// default style when colour is null.
void DrawRect(SDC& dc, const LRect& rect, const viColor* colour, std::int32_t width) {
  // The wrapper is a local object, so the style set on it does not touch the row's own Style. With
  // a null colour the width is ignored too.
  kCfWrap shown(UprightRectOver(rect));
  if (colour != nullptr) {
    shown.GetStyle().SetLineColor(*colour);
    shown.GetStyle().SetLinePattern(0);
    shown.GetStyle().SetLineWeight(width);
  }
  shown.kCfWrap::Rira(dc);
}

}  // namespace

// ---- Drawing ----

void fiFormRow::Rira(SDC& dc) {
  const LRect bounds = Qry_BoundRect();
  // In the editor the row shows as a plain frame, and the early return keeps the question
  // highlight out of it.
  if (dc.editorDisplay != 0) {
    DrawRect(dc, bounds, nullptr, 0);
    return;
  }
  if ((StateFlags & kStateQuestionHighlight) == 0) return;
  const viColor colour(kHighlightColour, 0);
  // The width follows the scale ratio and the cast drops the fraction, so 2.9 becomes 2.
  DrawRect(dc, bounds, &colour, static_cast<std::int32_t>(kHighlightWidth * dc.scale.ratio));
}

void fiFormRow::RiraUnderlay(SDC& dc) {
  if (dc.editorDisplay != 0) return;
  const std::wstring insets = Qry_Property(kPropRowClassRect);
  // Both the insets and a classification text are needed; one without the other gives no border.
  if (insets.empty() || Qry_Property(kPropClassification).empty()) return;
  LRect rect = Qry_BoundRect();
  std::int32_t width = dc.scale.LuToRealRounded(kClassBorderWidth);
  std::size_t start = 0;
  // The fields are, in order, the left, top, right and bottom insets and the border width. A
  // shorter list leaves the rest alone: for "0.1,0.2" the second field ends at 7, start becomes 8,
  // which is past the size, and right, bottom and width stay unchanged.
  for (std::size_t i = 0; i < 5 && start <= insets.size(); ++i) {
    std::size_t end = insets.find(L',', start);
    if (end == std::wstring::npos) end = insets.size();
    const std::wstring_view field = std::wstring_view(insets).substr(start, end - start);
    start = end + 1;
    std::int32_t lu = 0;
    // A field that does not parse still uses up its position, so the fields after it keep their
    // meaning.
    if (!dc.scale.ParseLengthText(field, kScale::kRealInch, lu)) continue;
    switch (i) {
      case 0:
        rect.left += lu;
        break;
      case 1:
        // Here y grows upwards, so a positive inset lowers the top and raises the bottom.
        rect.top -= lu;
        break;
      case 2:
        rect.right -= lu;
        break;
      case 3:
        rect.bottom += lu;
        break;
      default:
        // The cast keeps the low 16 bits, so the width stays within 0 to 65535.
        width = static_cast<std::uint16_t>(lu);
        break;
    }
  }
  // Each edge moves in by half the width, so that a line centred on it stays within the inset
  // rectangle: width 6 moves the edges by 3.
  const std::int32_t half = width >> 1;
  rect.left += half;
  rect.bottom += half;
  rect.right -= half;
  rect.top -= half;
  viColor colour;
  // SetClassification puts the colour into Style; a style without a line colour falls back to
  // viColor(0, 0).
  if (!Style.Qry_LineColor(colour)) colour = viColor(0, 0);
  DrawRect(dc, rect, &colour, width);
}

// ---- Menu ----

kItemMenu fiFormRow::CreatePopupMenu() const {
  kItemMenu menu;
  menu.menuId = kCommandMenu;
  const std::int32_t index = Qry_PropertyInt(kPropRowIndex);
  const std::int32_t count = Qry_PropertyInt(kPropRowCount);
  const std::int32_t most = Qry_PropertyInt(kPropRowOccursMax);
  if (index == 0) menu.greyed.insert({kCmdMoveUp, kCmdMoveToTop});
  if (count == 1) menu.greyed.insert(kCmdDelete);
  // A maximum of zero or less means no limit. With a maximum of 3, the adding commands are greyed
  // at count 3 but not at count 2.
  if (most > 0 && count >= most) menu.greyed.insert({kCmdInsert, kCmdInsertAtBottom, kCmdClone});
  if (index + 1 == count) menu.greyed.insert({kCmdMoveDown, kCmdMoveToBottom});
  if (Qry_IsViewBodyRow()) {
    // This overrides the count rule above: with the dependent view state even a sole row can be
    // deleted, without it no view body row can.
    if ((StateFlags & kStateDependentView) != 0) {
      menu.greyed.erase(kCmdDelete);
    } else {
      menu.greyed.insert(kCmdDelete);
    }
    for (const std::uint32_t command : {kCmdInsert, kCmdInsertAtBottom, kCmdClone}) {
      // Ungreyed first, so that a command is not listed as both greyed and removed.
      menu.greyed.erase(command);
      menu.removed.insert(command);
    }
  }
  return menu;
}

// ---- Broadcasts ----

int fiFormRow::Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                              kBroadcastResources* payload) {
  if (name == L"FORMSET_PRESAV") {
    // Unlike the replace broadcasts below, this one still goes on to the base class.
    SetProperty(kPropGuid, L"");
  } else if (name == L"GUIDS_PRE_REPLACE" || name == L"GUIDS_NOW_REPLACE") {
    // The flag tells the two replace phases apart. The base class does not see either broadcast.
    ReplaceGuidThroughMap(name == L"GUIDS_PRE_REPLACE", payload);
    return 0;
  }
  return formItem::Ntfy_broadcast(name, text, payload);
}

// ---- Properties ----

void fiFormRow::Qry_TextPropertyIds(std::vector<std::uint16_t>& /*ids*/) const {}

void fiFormRow::Qry_PropBarIds(const std::wstring& /*profile*/, std::vector<std::uint16_t>& ids,
                               std::vector<std::uint64_t>& optionCodes) const {
  ids.insert(ids.end(), {kPropFormItemGuid, kPropName, kPropLabel, kPropClass, kPropFormRowType,
                         kPropRowAffinity, 1301, kPropRowKey, kPropCollapsedByRowKey});
  // The occurrence settings are listed for dynamic rows only.
  if (Qry_PropertyInt(kPropFormRowType) == kTypeDynamic) {
    ids.insert(ids.end(), {kPropRowOccursMax, kPropRowPageBrkBefor, kPropRowIndex, kPropRowCount,
                           kPropFormRowAutoAdd});
  }
  ids.insert(ids.end(), {kPropRowRememberPath, kPropGuid, kPropFormula, kPropXmlPath,
                         kPropClassCode, kPropClassification, kPropFormRowSpecialUse});
  // Each code pairs a flag word with a flag in it, so main and row flags can share one list.
  optionCodes.insert(
      optionCodes.end(),
      {PropBarOption(kFlagWordMain, kHideInFrmEditor), PropBarOption(kFlagWordMain, kSuppressPrint),
       PropBarOption(kRowFlagWord, kRowGuidInXml), PropBarOption(kRowFlagWord, kRowSupPrint),
       PropBarOption(kFlagWordMain, kExcludeRowEmpty), PropBarOption(kFlagWordMain, kIgnoreItem)});
}

void fiFormRow::StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* /*document*/, kDrawing* /*page*/,
                               kParentResources* /*values*/,
                               std::map<std::wstring, std::wstring>* /*errors*/) {
  xml.SetData(Qry_Property(kPropGuid));
}

// ---- Rows ----

formItem* fiFormRow::Qry_ParentRow(kLayer& layer) const {
  const CRowKey key(Qry_Property(kPropRowKey));
  // A key with fewer than two indexes belongs to a top level row, which has no parent to look for.
  if (key.Indexes().size() < 2) return nullptr;
  std::vector<kShape*> rows;
  layer.Qry_FormRows(rows);
  return AsFormItem(FindFormRowByKey(key.Parent(), rows));
}

// ---- Checks ----

void fiFormRow::ValidateProperties(kBroadcastResources* resources) {
  formItem::ValidateProperties(resources);
  if (resources == nullptr || resources->outputXml == nullptr) return;
  fw::XmlDocument& issues = *resources->outputXml;
  const std::wstring name = Qry_Property(kPropName);
  // Without a drawing or this layer the child row checks are skipped, but the hidden row warning
  // below still runs.
  if (kLayer* layer = resources->drawing != nullptr
                          ? resources->drawing->FindLayerByName(kFormEntry)
                          : nullptr) {
    std::vector<kShape*> rows;
    layer->Qry_FormRows(rows);
    std::vector<kShape*> children;
    Qry_ChildRows(rows, children);
    if (!children.empty() && Qry_PropertyInt(kPropRowAffinity) != 0) {
      AddPropertyIssue(issues, kError, kPropName, name,
                       L"Row \"" + name +
                           L"\" has an affinity value other than <b>None</b> but has children "
                           L"rows. Parent rows must use the <b>None</b> affinity setting");
    }
    std::vector<std::wstring> seen;
    for (kShape* child : children) {
      const std::wstring saved = child->Qry_Property(kPropSavedName);
      // Names are compared in their XML form and without regard to case, so two names that differ
      // as typed can still clash.
      const std::wstring safe = GlobalUtil::ToXmlName(saved);
      bool repeated = false;
      for (const std::wstring& other : seen) repeated = repeated || fw::EqualsNoCase(other, safe);
      if (!repeated) {
        seen.push_back(safe);
        continue;
      }
      // Later occurrences of a dynamic row repeat its saved name by design, so a repeat counts as
      // an error only for a static row or an occurrence at index 0.
      const bool furtherOccurrence = child->Qry_PropertyInt(kPropFormRowType) == kTypeDynamic &&
                                     child->Qry_PropertyInt(kPropRowIndex) != 0;
      if (!furtherOccurrence) {
        AddPropertyIssue(issues, kError, kPropName, saved,
                         L"Row name \"" + saved + L"\" is used for more than one child row.");
      }
    }
  }
  if ((Flags & kHideInFrmEditor) != 0) {
    AddPropertyIssue(issues, kWarning, kPropName, name,
                     L"Row \"" + name + L"\" is hidden in the form editor. Is this intended?");
  }
}

// ---- Recalculation and classification ----

void fiFormRow::Recalc(kParentResources* resources) {
  const ftFormula* formula = CompiledFormula();
  // The formula's modifier names the target that receives the value; without one there is nowhere
  // to write the result.
  if (formula == nullptr || formula->modifier.empty() || resources == nullptr ||
      resources->drawing == nullptr || resources->drawing->FindLayerByName(kFormEntry) == nullptr) {
    return;
  }
  // A copy, so the name stays valid even if evaluating the value changes the compiled formula.
  const std::wstring target = formula->modifier;
  ApplyTargetValue(resources, Qry_ValueText(resources, L""), target);
}

void fiFormRow::SetClassification(kParentResources* resources, const std::wstring& code,
                                  const std::wstring& text, std::int32_t colour) {
  SetProperty(kPropClassCode, code);
  SetProperty(kPropClassification, text);
  // Code and text are stored for every row, but the line style changes only where insets exist,
  // since RiraUnderlay draws no border without them.
  if (Qry_Property(kPropRowClassRect).empty()) return;
  Style.SetLineColor(viColor(colour == kNoClassColour ? viColor::kNone : colour, 0));
  Style.SetLinePattern(0);
  if (resources != nullptr) resources->InvalidateShape(*this);
}
