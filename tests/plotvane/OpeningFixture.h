// A structure for the opening writers' tests: walls and openings added by hand (no join pass
// runs) under a layer of a drawing at the standard imperial scale (762 units a foot), with the
// library's record current; and the written markup read back as a tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/XmlDocument.h"
#include "model/ConversionContext.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/Line.h"
#include "model/scale/Scale.h"
#include "model/style/Style.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "shapes/structures/WallElement.h"
#include "shapes/structures/WallWindow.h"
#include "SvgTree.h"
#include "SvgWriterFixture.h"

namespace test {

using OpeningTree = SvgTree;

// The words of a door as a test sets them.
struct DoorWords {
  std::int32_t leafMode = 0;
  std::int32_t leafPos1 = 0;
  std::int32_t leafPos2 = 0;
  std::int32_t thickness = 40;
  std::int32_t elemDepth = 0;
  std::int32_t showOverhead = 1;
  std::int32_t activeLeaf = 1;
};

struct OpeningPlan {
  OpeningPlan() { plotvane::PrepareLibraryOnce(); }

  seWall& AddWall(SPoint start, SPoint end, std::uint16_t weight = 40) {
    auto wall = std::make_unique<seWall>(start, end);
    wall->GetStyle().SetLineWeight(weight);
    seWall& added = *wall;
    structure.Qry_Walls().AddTail(std::move(wall));
    return added;
  }
  // A door of the class on the wall: centred at the position, the width long, line weight lw.
  template <typename Door = seDoor>
  Door& AddDoor(const seWall& wall, double position, double width, const DoorWords& words,
                std::uint16_t lw = 12) {
    auto door = std::make_unique<Door>();
    door->SetLineId(wall.Qry_Id());
    door->SetLineCopy(wall.Qry_WorkingLine());
    door->SetWidth(width);
    door->SetPosition(position);
    door->SetLeafMode(words.leafMode);
    door->SetLeafPos1(words.leafPos1);
    door->SetLeafPos2(words.leafPos2);
    door->SetLeafThickness(words.thickness);
    door->SetElemDepth(words.elemDepth);
    door->SetShowOverhead(words.showOverhead);
    door->SetActiveLeaf(words.activeLeaf);
    door->GetStyle().SetLineWeight(lw);
    Door& added = *door;
    structure.Qry_Walls().AddTail(std::move(door));
    return added;
  }
  seWin& AddWindow(const seWall& wall, double position, double width, std::uint16_t lw = 12) {
    auto window = std::make_unique<seWin>(wall.Qry_Id(), wall.Qry_WorkingLine(), position, width);
    window->GetStyle().SetLineWeight(lw);
    seWin& added = *window;
    structure.Qry_Walls().AddTail(std::move(window));
    return added;
  }

  // The chain of a member written by the structure's member pass (or directly on the layer).
  kParentResources Parents(kShape& shape, bool inStructure = true) {
    kParentResources parents;
    parents.drawing = &drawing;
    parents.layer = &layer;
    if (inStructure) parents.parents.push_back(&structure);
    parents.parents.push_back(&shape);
    return parents;
  }
  // The opening as written inside the structure; the extents it grew from empty.
  std::wstring Write(kShape& opening, LRect* extents = nullptr, bool withDrawing = true,
                     bool inStructure = true) {
    SvgWriter writer;
    kParentResources parents = Parents(opening, inStructure);
    if (!withDrawing) parents.drawing = nullptr;
    LRect grown;
    plotvane::RenderSvg(opening, writer.context, parents, grown);
    if (extents != nullptr) *extents = grown;
    return writer.Current();
  }

  kConversionContext::Scope scope{plotvane::CAppGlobals::Get().conversion};
  kDrawing drawing{L"Plan", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762)};
  kLayer layer{L"Walls"};
  scStructure structure;
};

}  // namespace test
