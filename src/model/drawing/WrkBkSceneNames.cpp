// The workbook's pass over the names and labels of a case's scenes: GUID names, the labels of
// the diagrams the forms show and the numbered labels of repeated forms.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/TextRoutines.h"
#include "model/DocumentHooks.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"

namespace {

// Brings the names and labels of a case document's scenes up to date in three passes. The first
// gives new GUID names to scenes without the GUID flag and broadcasts the renames. The second
// collects the occurrence ids of every form group, which has to be complete before the third pass,
// because a page's number depends on the size of its group and its place in it. The third labels
// the linked diagrams, the pages and their navigation texts. One flag gathers the changes of all
// passes, so the document is marked modified at most once.
constexpr std::uint16_t kPropFormNavLabel = 1015;

// The group names in first-seen order, each with its occurrence ids in first-seen order.
using GroupList = std::vector<std::pair<std::wstring, std::vector<std::int32_t>>>;

// The pointer leads into the list and holds only until the list grows; null means the name is not
// there yet.
std::vector<std::int32_t>* FindGroup(GroupList& groups, const std::wstring& name) {
  for (auto& group : groups) {
    if (group.first == name) return &group.second;
  }
  return nullptr;
}

void EraseAll(std::wstring& text, std::wstring_view what) {
  // Searches from the start again after each removal, so matches formed by joining go too:
  // removing " #" from "a", two spaces and "##" leaves "a". The searched text must not be empty,
  // or the loop would not end.
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what))
    text.erase(at, what.size());
}

// The label of a page of a known group: the pattern numbered by the occurrence's place D when
// the group has more than one occurrence, without any "#" left.
std::wstring GroupLabel(const kDrawing& page, const std::vector<std::int32_t>& group,
                        std::int32_t groupId) {
  std::wstring label = page.Qry_Property(kPropFormNavLabel);
  if (label.empty()) label = page.Qry_Property(kWrkBk::kPropNameInFormset);
  if (label.empty()) label = page.GetName();
  if (group.size() > 1) {
    // With ids {4, 7, 9} and groupId 7 the reverse search stops one step in, and rend minus that
    // position is 2, the place counted from 1.
    const auto last = std::find(group.rbegin(), group.rend(), groupId);
    const std::wstring place = std::to_wstring(group.rend() - last);
    // Every "#" takes the number: "Page #" at place 2 becomes "Page 2".
    if (label.find(L'#') != std::wstring::npos) {
      std::wstring numbered;
      for (const wchar_t ch : label) {
        if (ch == L'#') {
          numbered += place;
        } else {
          numbered += ch;
        }
      }
      label = std::move(numbered);
    } else if (page.Qry_Property(kWrkBk::kPropParentForm).empty()) {
      // A pattern without "#" gets the number at its end, but only on a page without a parent
      // form.
      label += L" " + place;
    }
  }
  // The pair with the space goes first; otherwise "Page #" would leave a trailing space.
  EraseAll(label, L" #");
  EraseAll(label, L"#");
  return label;
}

}  // namespace

void kWrkBk::RefreshSceneNamesAndLabels(kCaseDocument* document) {
  if (document == nullptr || DocumentHooks::Get().docType == nullptr ||
      DocumentHooks::Get().docType(document) != kDocTypeCase) {
    return;
  }
  bool changed = false;
  for (const std::int32_t id : Qry_SceneIds()) {
    kDrawing* scene = FindSceneById(id);
    if (scene == nullptr ||
        scene->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName) != 0) {
      continue;
    }
    const std::wstring fresh = CreateGuidString();
    // Without a new GUID the scene keeps its old name and nothing is broadcast.
    if (fresh.empty()) continue;
    // Copied before SetName, because the message needs both names as "old=new".
    const std::wstring old = scene->GetName();
    scene->SetName(fresh);
    kBroadcastResources context(nullptr, nullptr);
    Ntfy_broadcast(L"SCNMCHANGE", old + L"=" + fresh, context);
    changed = true;
  }

  const std::vector<kDrawing*> pages = Qry_FormScenes();
  GroupList groups;
  for (const kDrawing* page : pages) {
    const std::wstring name = page->Qry_Property(kDrawing::kPropFormGroupName);
    const std::int32_t groupId = page->Qry_PropertyInt(kDrawing::kPropFormGroupId);
    if (name.empty() || groupId == 0) continue;
    std::vector<std::int32_t>* group = FindGroup(groups, name);
    if (group == nullptr) {
      // Growing the list can move its elements, so the pointer is taken from the new last entry
      // afterwards.
      groups.emplace_back(name, std::vector<std::int32_t>{});
      group = &groups.back().second;
    }
    // Several pages of one occurrence count once: ids 4, 4, 7 give {4, 7}, a group of two.
    if (std::find(group->begin(), group->end(), groupId) == group->end()) group->push_back(groupId);
  }

  for (kDrawing* page : pages) {
    kParentResources resources;
    resources.document = document;
    resources.workbook = this;
    resources.drawing = page;
    resources.layer = page->FindLayerByName(L"Form Entry");
    for (kShape* view : page->Qry_FormDiagramViewList()) {
      kDrawing* scene = form_items::Qry_LinkedScene(*view, &resources, false);
      if (scene == nullptr) continue;
      const std::wstring label = form_items::Qry_SceneDisplayName(*view, &resources);
      // Writing only real differences keeps a pass without changes from marking the document
      // modified.
      if (scene->Qry_Property(kDrawing::kPropLabel) != label) {
        scene->SetProperty(kDrawing::kPropLabel, label);
        changed = true;
      }
    }
    const std::wstring name = page->Qry_Property(kDrawing::kPropFormGroupName);
    const std::int32_t groupId = page->Qry_PropertyInt(kDrawing::kPropFormGroupId);
    const std::vector<std::int32_t>* group =
        name.empty() || groupId == 0 ? nullptr : FindGroup(groups, name);
    // Pages outside a group keep their own label; their diagrams were already labelled above.
    if (group == nullptr) continue;
    const std::wstring label = GroupLabel(*page, *group, groupId);
    if (page->Qry_Property(kDrawing::kPropLabel) != label) {
      page->SetProperty(kDrawing::kPropLabel, label);
      changed = true;
    }
    kLayer* lines = page->FindLayerByName(L"Form Lines");
    kShape* navLabel = lines != nullptr ? lines->FindShapeByTag(L"NAVLABEL") : nullptr;
    if (navLabel != nullptr && navLabel->Qry_Text() != label) {
      if (ksText* text = navLabel->GetStyle().Qry_Text()) {
        text->SetText(label);
        changed = true;
      }
    }
  }
  if (changed && DocumentHooks::Get().markModified != nullptr)
    DocumentHooks::Get().markModified(document);
}
