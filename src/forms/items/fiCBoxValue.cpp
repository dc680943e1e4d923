// Changes of the check box: ticks from the entry window's editor, formula values, the formula
// notification, the sample answer and the state mirrored from a linked check box.
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/SampleRandom.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/formula/FtFormula.h"
#include "forms/items/fiCBox.h"
#include "foundation/GlobalBlock.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/CmdMorphShape.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

namespace {

// Sets the ticked flag from four sources: the editor's NVALUE command, a formula result, a sample
// draw and a linked check box. Only the editor's path records undo commands; the others set the
// flag directly. For a group, the dependents are refreshed through its leader, so that its members
// act as one question. Mirroring a linked box sets the flag without refreshing dependents.
constexpr wchar_t kFormEntry[] = L"Form Entry";

kLayer* FormEntryLayer(const kParentResources* resources) {
  return resources != nullptr && resources->drawing != nullptr
             ? resources->drawing->FindLayerByName(kFormEntry)
             : nullptr;
}

fiCBox* AsCheckBox(kShape* shape) {
  return shape != nullptr && shape->IsKindOf(fiCBox::StaticClass()) ? static_cast<fiCBox*>(shape)
                                                                    : nullptr;
}

}  // namespace

// ---- Ticks from the editor ----

int fiCBox::Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) {
  // A linked box takes its state from ResolvePrintField, so the command is turned away before
  // anything is recorded.
  if (!Qry_Property(kPropLinkItem).empty()) return 0;
  if (event.command != L"NVALUE") return formItem::Exec_shapeAttrib(event, machine);
  if (kEventContext* context = event.Qry_Context()) {
    context->InvalidateLogicalRect(Qry_ExtentRect(context->dc, 0));
  }
  const bool on = event.number1 != 0;
  // Setting the state the box already has counts as handled but leaves no undo step, for example
  // number 1 on a ticked box.
  if (on == Qry_Checked()) return 1;
  const ShapeIdPath& path = machine.Qry_Path();
  // The snapshot must be taken before the flag changes, since it holds the state that undo brings
  // back.
  machine.AddCmd(std::make_unique<kCmdMorphShape>(
      machine.Qry_Drawing(), path, SerializeToMemory(*this), std::wstring_view{}, kStrSelectItem));
  const std::wstring group = Qry_Property(kPropGroup);
  kLayer* layer = machine.Qry_Layer();
  if (on && !group.empty() && layer != nullptr) {
    // The old tick is looked up and cleared before this box is ticked; in the other order the
    // search could return this box itself.
    if (fiCBox* previous = FindCheckedInGroup(group, *layer);
        previous != nullptr && !path.empty()) {
      // Both boxes lie in the same layer, so their paths differ only in the last id: {3, 12}
      // becomes {3, 15} for a previous box with id 15.
      ShapeIdPath previousPath = path;
      previousPath.back() = previous->Qry_Id();
      machine.AddCmd(std::make_unique<kCmdMorphShape>(machine.Qry_Drawing(), previousPath,
                                                      SerializeToMemory(*previous),
                                                      std::wstring_view{}, kStrSetProfile));
      previous->SetFlag(kItemFlagWord, kCBoxChecked, false);
    }
  }
  SetFlag(kItemFlagWord, kCBoxChecked, on);
  if (kParentResources* resources = event.Qry_Resources()) {
    formItem* refreshed = this;
    // A group's dependents are refreshed from its leader, whichever member was ticked. When the
    // group's first member is not a check box there is no leader and no refresh.
    if (!group.empty()) refreshed = layer != nullptr ? FindGroupLeader(group, *layer) : nullptr;
    if (refreshed != nullptr) refreshed->RefreshDependents(resources);
  }
  if ((StateFlags & kStateHelperRow) != 0 || !Qry_Property(kPropRowKey).empty()) {
    machine.AddCmd(std::make_unique<kCmdRecalcFormRows>(machine.Qry_Drawing(), path, 1));
  }
  return 1;
}

// ---- Formulas ----

void fiCBox::Recalc(kParentResources* resources) {
  const ftFormula* formula = CompiledFormula();
  kLayer* layer = FormEntryLayer(resources);
  // The layer is required even for a box without a group.
  if (formula == nullptr || layer == nullptr) return;
  const std::wstring value = Qry_ValueText(resources, L"");
  // A formula with a target passes its value on and leaves this box's own tick as it is.
  if (!formula->modifier.empty()) {
    ApplyTargetValue(resources, value, formula->modifier);
    return;
  }
  const std::wstring group = Qry_Property(kPropGroup);
  std::vector<fiCBox*> members;
  if (group.empty()) {
    members.push_back(this);
  } else {
    for (kShape* member : Qry_GroupMembers(group, *layer)) {
      if (fiCBox* box = AsCheckBox(member)) members.push_back(box);
    }
  }
  // A multi-valued result is a document with one child of its root per value.
  std::vector<std::wstring> values;
  fw::XmlDocument result;
  // Text that does not parse as a document with a root element is compared whole. A document with
  // children A and C ticks the members whose CboxSelValue is A or C and clears a member B. The
  // comparison is case-sensitive, unlike the one used when loading case XML.
  const bool multiple = result.SetDoc(value) && result.FindElem();
  if (multiple) {
    while (result.FindChildElem()) values.push_back(result.GetChildData());
  }
  bool changed = false;
  for (fiCBox* member : members) {
    const std::wstring selected = member->Qry_Property(kPropCboxSelValue);
    const bool on = multiple ? std::find(values.begin(), values.end(), selected) != values.end()
                             : selected == value;
    // Members already in the right state are skipped, so a recalculation without effect repaints
    // and refreshes nothing.
    if (on == member->Qry_Checked()) continue;
    member->SetFlag(kItemFlagWord, kCBoxChecked, on);
    changed = true;
    resources->InvalidateShape(*this);
  }
  // In a group only the leader's own recalculation refreshes the dependents; another member's
  // formula can change ticks without doing so.
  if (changed && (group.empty() || FindGroupLeader(group, *layer) == this)) {
    RefreshDependents(resources);
  }
}

void fiCBox::NotifyFormula(kParentResources* resources) {
  formItem::NotifyFormula(resources);
  const std::wstring group = Qry_Property(kPropGroup);
  kLayer* layer = FormEntryLayer(resources);
  if (group.empty() || layer == nullptr) return;
  fiCBox* leader = FindGroupLeader(group, *layer);
  if (leader != nullptr && leader != this) {
    // Copied after the base has run, so the leader's rule is the one that stays. An ungrouped box
    // and the leader keep their own.
    SetProperty(kPropValidationRule, leader->Qry_Property(kPropValidationRule));
  }
}

// ---- Sample answer ----

void fiCBox::MakeSampleValue(const std::wstring& /*tag*/, kParentResources* resources) {
  const std::wstring group = Qry_Property(kPropGroup);
  kLayer* layer = FormEntryLayer(resources);
  // An existing answer is kept, and only the leader draws, so a group gets at most one sample
  // tick. A box without a group gets none.
  if (group.empty() || layer == nullptr || FindCheckedInGroup(group, *layer) != nullptr ||
      FindGroupLeader(group, *layer) != this) {
    return;
  }
  const std::vector<kShape*> members = Qry_GroupMembers(group, *layer);
  // The leader is itself a member, so the list is not empty and size - 1 cannot wrap. Both bounds
  // are inclusive: three members give an index from 0 to 2.
  std::uniform_int_distribution<std::size_t> pick(0, members.size() - 1);
  // When the draw hits a shape that is not a check box, the group stays unanswered.
  if (fiCBox* box = AsCheckBox(members[pick(SampleRandom())])) {
    box->SetFlag(kItemFlagWord, kCBoxChecked, true);
    RefreshDependents(resources);
  }
}

// ---- Mirroring a linked check box ----

void fiCBox::ResolvePrintField(SDC& /*dc*/, kParentResources* resources) {
  const std::wstring link = Qry_Property(kPropLinkItem);
  if (link.empty() || resources == nullptr) return;
  // This route keeps no stamp, so the linked item is resolved again on each call.
  if (!fw::Trim(Qry_Property(kPropLinkIntermed)).empty()) {
    if (resources->drawing == nullptr || resources->document == nullptr) return;
    kLayer* layer = nullptr;
    formItem* item = nullptr;
    if (ResolveThroughIntermediary(*resources->drawing,
                                   CDravelinDoc::From(resources->document)->Attachments(), layer,
                                   item)) {
      if (fiCBox* box = AsCheckBox(item)) SetFlag(kItemFlagWord, kCBoxChecked, box->Qry_Checked());
    }
    return;
  }
  kDrawing* scene = FindSceneByNameNear(Qry_Property(kPropLinkScene), resources);
  if (scene == nullptr) return;
  const std::int32_t stamp = Qry_LinkStamp(*scene);
  // An unchanged stamp means the state was already taken over, so the lookup is skipped.
  if (stamp == linkCacheRevision) return;
  formItem* found = Qry_CachedLinkedItem(*scene, link);
  if (fiCBox* box = AsCheckBox(found)) SetFlag(kItemFlagWord, kCBoxChecked, box->Qry_Checked());
  // The stamp is kept even when nothing was found, with id -1, so a failed search is not repeated
  // until the stamp changes. The tick then stays as it was.
  linkCacheRevision = stamp;
  linkCacheId = found != nullptr ? found->Qry_Id() : -1;
}
