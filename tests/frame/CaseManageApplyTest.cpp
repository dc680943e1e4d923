// The case manager's rebuild of a workbook's scenes from the edited form groups: numbering of
// scenes without a group, kept groups reordered with all their scenes, removed groups' scenes
// gone, added groups copied in under one new number after the group before them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/CaseManage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"

namespace frame_case_manage_apply_test {
namespace {

// Group 0 stands for a scene without a group: neither property is set then, and groupName is not
// used. Any other number is stored with its name, and by these two properties the rebuild can tell
// which scenes belong together.
std::unique_ptr<kDrawing> Scene(const std::wstring& name, int group,
                                const std::wstring& groupName) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  if (group != 0) {
    scene->SetPropertyInt(kDrawing::kPropFormGroupId, group);
    scene->SetProperty(kDrawing::kPropFormGroupName, groupName);
  }
  return scene;
}

// a1 a2 in group 1 "A", b1 in group 2 "B".
void Fill(kWrkBk& workbook) {
  workbook.AppendScene(Scene(L"a1", 1, L"A"));
  workbook.AppendScene(Scene(L"a2", 1, L"A"));
  workbook.AppendScene(Scene(L"b1", 2, L"B"));
  // One above the highest number in use, so that a group added later cannot take the number 1 or 2
  // of a group already here.
  workbook.SetPropertyInt(kWrkBk::kPropNextFormGroup, 3);
}

// Two kinds of line are made here: a kept group has its number and no path, an added group has
// number 0 and the path of its formset file.
kActiveFormGroup Group(int id, const std::wstring& name, const std::wstring& path = {}) {
  kActiveFormGroup group;
  group.id = id;
  group.groupName = name;
  group.extra = path;
  return group;
}

class CaseManageApplyTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(CaseManageApplyTest, ScenesWithoutAGroupAreNumberedAndListedOnce) {
  kWrkBk workbook;
  Fill(workbook);
  workbook.AppendScene(Scene(L"sketch", 0, L""));
  const std::vector<kActiveFormGroup> groups = CaseManageGroups(workbook);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].id, 1);
  EXPECT_EQ(groups[1].id, 2);
  // Only the lower bound is checked: the sketch must get a number that neither group 1 nor group 2
  // uses. Its line takes the scene's own name.
  EXPECT_GT(groups[2].id, 2);
  EXPECT_EQ(groups[2].groupName, L"sketch");
}

TEST_F(CaseManageApplyTest, TheGroupsRebuildTheScenes) {
  const std::wstring formset = L"/forms/Crash.tvfs";
  struct Case {
    const char* name;
    std::vector<kActiveFormGroup> groups;
    std::vector<std::wstring> scenes;
  };
  // The formset asked for is Crash.tvfs. An added path is matched by its file name, ignoring
  // folder and case: /other/CRASH.TVFS gives c1, while /forms/Other.tvfs gives nothing.
  const Case cases[] = {
      {"unchanged", {Group(1, L"A"), Group(2, L"B")}, {L"a1", L"a2", L"b1"}},
      {"a group moved up takes all its scenes",
       {Group(2, L"B"), Group(1, L"A")},
       {L"b1", L"a1", L"a2"}},
      {"a removed group loses its scenes", {Group(2, L"B")}, {L"b1"}},
      {"an added group goes after the group before it",
       {Group(1, L"A"), Group(0, L"C", formset), Group(2, L"B")},
       {L"a1", L"a2", L"c1", L"b1"}},
      {"an added first group goes before all",
       {Group(0, L"C", formset), Group(1, L"A"), Group(2, L"B")},
       {L"c1", L"a1", L"a2", L"b1"}},
      {"an added last group stays at the end",
       {Group(2, L"B"), Group(0, L"C", L"/other/CRASH.TVFS")},
       {L"b1", L"c1"}},
      {"an added group of another formset is skipped",
       {Group(1, L"A"), Group(0, L"C", L"/forms/Other.tvfs")},
       {L"a1", L"a2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    Fill(workbook);
    // A copy, because ApplyCaseGroups writes the new number and the scene ids into the groups it
    // is given, and the case table is const.
    std::vector<kActiveFormGroup> groups = c.groups;
    // Hands over the scenes to copy in for a group name. The copy comes with group number 9, which
    // belongs to no group of the workbook.
    ApplyCaseGroups(workbook, groups, L"Crash.tvfs", [](const std::wstring& group) {
      auto copies = std::make_shared<kWrkBk>();
      if (group == L"C") copies->AppendScene(Scene(L"c1", 9, L"C"));
      return copies;
    });
    EXPECT_EQ(workbook.Qry_SceneNames(), c.scenes);
    for (const kActiveFormGroup& group : groups) {
      // Kept groups have no new number to check, and a group that got no scenes has no ids, on
      // which front() would be undefined.
      if (group.groupName != L"C" || group.ids.empty()) continue;
      // One new number above every number before.
      EXPECT_GT(group.id, 2);
      kShape* scene = nullptr;
      ASSERT_TRUE(workbook.Scenes().Lookup(group.ids.front(), scene));
      // The number must be the same in the group and on its copied scene, or the next reading of
      // the workbook would not bring them together.
      EXPECT_EQ(scene->Qry_PropertyInt(kDrawing::kPropFormGroupId), group.id);
    }
  }
}

TEST_F(CaseManageApplyTest, NoGroupLeftGivesOneDefaultDiagram) {
  kWrkBk workbook;
  Fill(workbook);
  std::vector<kActiveFormGroup> groups;
  // No group asks for copies here, so an empty function can be passed.
  ApplyCaseGroups(workbook, groups, L"Crash.tvfs", nullptr);
  EXPECT_EQ(workbook.Scenes().Members().size(), 1u);
}

}  // namespace
}  // namespace frame_case_manage_apply_test
