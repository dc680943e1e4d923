/*
 * Numbers the form groups of a workbook and later rebuilds its scene list from an edited list of
 * those groups. The link between the two steps is the group number stored as a property on each
 * scene: CaseManageGroups makes sure it is there, and ApplyCaseGroups collects scenes by it. The
 * rebuild runs in two passes, first the kept groups and then the added ones, which find their
 * place through the scene ids gathered so far.
 */
#include "frame/CaseManage.h"

#include <algorithm>
#include <cwctype>

#include "model/drawing/Drawing.h"

namespace {

// Both slash kinds count as separators; a path without one is returned whole.
std::wstring FileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The sizes are compared first because std::equal takes only the start of the second text and
// would read past a shorter one.
bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

}  // namespace

std::vector<kActiveFormGroup> CaseManageGroups(kWrkBk& workbook) {
  for (const auto& member : workbook.Scenes().Members()) {
    if (member->Qry_PropertyInt(kDrawing::kPropFormGroupId) != 0) continue;
    const int number = workbook.Qry_NextSceneNbr();
    member->SetProperty(kDrawing::kPropFormGroupId, std::to_wstring(number));
    // A member that is no drawing gets a number but no group name.
    if (const auto* drawing = dynamic_cast<const kDrawing*>(member.get()))
      member->SetProperty(kDrawing::kPropFormGroupName, drawing->GetName());
  }
  return workbook.Qry_ActiveFormGroups();
}

void ApplyCaseGroups(kWrkBk& workbook, std::vector<kActiveFormGroup>& groups,
                     const std::wstring& formsetFile, const kGroupScenes& groupScenes) {
  std::vector<std::unique_ptr<kShape>> working;
  // All scenes leave the workbook here. Those that no group claims are still in this local vector
  // at the end and are destroyed with it.
  workbook.Scenes().DetachAll(working);
  kShapeColl& scenes = workbook.Scenes();
  for (kActiveFormGroup& group : groups) {
    group.ids.clear();
    if (group.id == 0) continue;
    for (auto& scene : working) {
      // Scenes already moved out leave null slots, so a number listed twice finds its scenes only
      // the first time.
      if (!scene || scene->Qry_PropertyInt(kDrawing::kPropFormGroupId) != group.id) continue;
      // The id must be read before the scene is moved away; it is recorded only when the insertion
      // hands nothing back.
      const std::int32_t id = scene->GetId();
      if (scenes.InsertKeepingId(std::move(scene), 0) == nullptr) group.ids.push_back(id);
    }
  }
  // Added groups wait until the kept ones are in place. Going forward, an added group can also
  // serve as the neighbour of a later one.
  for (std::size_t at = 0; at < groups.size(); ++at) {
    kActiveFormGroup& group = groups[at];
    if (group.id != 0 || !SameNoCase(FileNameOf(group.extra), formsetFile) || !groupScenes)
      continue;
    std::shared_ptr<kWrkBk> copies = groupScenes(group.groupName);
    if (!copies || copies->Scenes().Members().empty()) continue;
    // After the last scene of the nearest earlier group with scenes, else before the first.
    std::int32_t before = 0;
    bool found = false;
    for (std::size_t earlier = at; earlier-- > 0 && !found;) {
      if (groups[earlier].ids.empty()) continue;
      found = true;
      const auto& members = scenes.Members();
      const std::int32_t last = groups[earlier].ids.back();
      for (std::size_t n = 0; n < members.size(); ++n) {
        // When that scene is the last of the list, the target stays 0 and the appended copies are
        // already in the right place.
        if (members[n]->GetId() == last && n + 1 < members.size()) before = members[n + 1]->GetId();
      }
    }
    if (!found && !scenes.Members().empty()) before = scenes.Members().front()->GetId();
    // Copies are appended at the end, so everything from this index on is new: with 5 scenes
    // before and 2 copies, indexes 5 and 6.
    const std::size_t first = scenes.Members().size();
    workbook.AppendScenesFrom(*copies);
    const int number = workbook.Qry_NextSceneNbr();
    group.id = number;
    for (std::size_t n = first; n < scenes.Members().size(); ++n) {
      kShape& scene = *scenes.Members()[n];
      scene.SetProperty(kDrawing::kPropFormGroupName, group.groupName);
      scene.SetProperty(kDrawing::kPropFormGroupId, std::to_wstring(number));
      group.ids.push_back(scene.GetId());
    }
    if (before != 0 && at + 1 < groups.size()) {
      // Moving each copy in turn before the same scene keeps their order: A, then B, before X
      // gives A, B, X.
      for (std::int32_t id : group.ids) scenes.MoveBefore(id, before);
    }
  }
  if (scenes.Members().empty()) workbook.AppendScene(kDrawing::CreateDefaultDiagram());
}
