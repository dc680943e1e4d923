// The case manager's work on a case's workbook: the form groups it shows, and the scene list
// rebuilt from the groups the dialog hands back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/drawing/WrkBk.h"

// Gives every scene without a group number the next one (and its own name as group name), then
// answers one group per distinct number in order of first appearance.
std::vector<kActiveFormGroup> CaseManageGroups(kWrkBk& workbook);

// The scenes of one form group of the case's formset, copied into a workbook; null when the
// group has none.
using kGroupScenes = std::function<std::shared_ptr<kWrkBk>(const std::wstring& group)>;

// Rebuilds the workbook's scenes from the groups in their order: a kept group (number other than
// 0) brings all its scenes, a group the list no longer holds loses its scenes, an added group
// (number 0) whose formset file is the case's formset (compared without case) gets copies of its
// group's scenes under one new number, placed after the scenes of the nearest earlier group.
// An empty workbook gets one default diagram. Fills each group's scene ids.
void ApplyCaseGroups(kWrkBk& workbook, std::vector<kActiveFormGroup>& groups,
                     const std::wstring& formsetFile, const kGroupScenes& groupScenes);
