// The French, garage, sliding and pocket doors drawn in the bottom wall of their structures,
// closed and open, and selected with their handles, rendered into an image compared with a
// reviewed golden; a red scheme leaves the French door's swings black.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/style/Style.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/Structure.h"
#include "shapes/structures/Wall.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

#include "DoorKindsTestKit.h"

namespace shapes_structures_door_kinds_draw_test {
namespace {

namespace fs = std::filesystem;

constexpr int kCellWidth = 480;
constexpr int kCellHeight = 320;
constexpr int kWidth = 4 * kCellWidth;
constexpr int kHeight = 3 * kCellHeight;

fs::path GoldenPath() {
  return fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / "doorkinds.png";
}

// 96 logical units per foot: leaves 2 in = 16 thick.
kScale InchScale() { return kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 96); }

// A 420 by 260 room with 24 thick black walls at the cell's corner, the door in its bottom
// wall, 200 wide in the middle, set up by the step.
template <typename Door>
std::unique_ptr<scStructure> Room(int column, int row, std::int32_t leafMode,
                                  const std::function<void(Door&)>& setUp, Door** made) {
  const std::int32_t x = column * kCellWidth + 30;
  const std::int32_t y = (2 - row) * kCellHeight + 30;
  const SPoint corners[] = {{x, y}, {x + 420, y}, {x + 420, y + 260}, {x, y + 260}};
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int i = 0; i < 4; ++i) {
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
    wall->GetStyle().SetLineColorRgb(0x000000, 0);
    wall->GetStyle().SetLineWeight(24);
    shapes.push_back(std::move(wall));
  }
  auto door = std::make_unique<Door>();
  door->SetLineCopy(olLn(corners[0], corners[1]));
  door->SetWidth(200.0);
  door->SetPosition(0.5);
  door->SetLeafMode(leafMode);
  door->SetLeafThickness(16);
  // As thick as its wall, as the structure keeps its openings.
  door->GetStyle().SetLineWeight(24);
  setUp(*door);
  *made = door.get();
  shapes.push_back(std::move(door));
  auto room = std::make_unique<scStructure>(shapes);
  // The walls got their ids in order: the door belongs to the first.
  (*made)->SetLineId(room->Qry_Walls().Members().front()->Qry_Id());
  room->Recalculate();
  return room;
}

TEST(DoorKindsDraw, ImageMatchesTheReviewedGolden) {
  RegisterShapeClasses();
  test::TempTree tree;
  std::vector<std::unique_ptr<scStructure>> rooms;
  std::vector<kShape*> selected;
  for (int row = 0; row < 3; ++row) {
    const bool open = row > 0;
    seFrenchDoor* french = nullptr;
    rooms.push_back(Room<seFrenchDoor>(
        0, row, seDoor::kFrench,
        [&](seFrenchDoor& door) {
          if (!open) return;
          door.SetLeafPos1(90);
          door.SetLeafPos2(-90);
          door.SetProperty(seDoor::kPropScheme, L"ColorRed");
        },
        &french));
    seGarageDoor* garage = nullptr;
    rooms.push_back(Room<seGarageDoor>(
        1, row, seDoor::kGarage,
        [&](seGarageDoor& door) {
          door.SetElemDepth(150);
          door.SetShowOverhead(open ? 1 : 0);
        },
        &garage));
    seSlidingDoor* sliding = nullptr;
    rooms.push_back(Room<seSlidingDoor>(
        2, row, seDoor::kSliding,
        [&](seSlidingDoor& door) {
          if (open) door.SetLeafPos1(60);
        },
        &sliding));
    sePocketDoor* pocket = nullptr;
    rooms.push_back(Room<sePocketDoor>(
        3, row, seDoor::kPocket,
        [&](sePocketDoor& door) {
          door.SetActiveLeaf(row == 2 ? 2 : 1);
          if (open && row == 1) door.SetLeafPos1(70);
          if (row == 2) door.SetLeafPos2(-40);
        },
        &pocket));
    if (row == 2) selected = {french, garage, sliding, pocket};
  }
  fw::ImageBuffer image(kWidth, kHeight);
  {
    auto device = fw::DeviceContext::ForImage(image, 96);
    SDC sdc(*device, InchScale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, kHeight);
    sdc.SaveMapping();
    for (const auto& room : rooms) room->Rira(sdc);
    // The bottom row selected: each room shows its door's handles.
    std::vector<scStructure*> selecting;
    for (std::size_t i = 0; i < selected.size(); ++i) {
      scStructure& room = *rooms[rooms.size() - selected.size() + i];
      room.Qry_Walls().Select(*selected[i]);
      room.EnsureHandles(sdc);
      selecting.push_back(&room);
    }
    // Handles are drawn in device pixels.
    sdc.ResetMapping();
    for (scStructure* room : selecting) room->RiraHandles(sdc);
    device->Flush();
  }
  EXPECT_TRUE(test::ImageMatchesGolden(image, GoldenPath(), tree.Root() / "doorkinds.png",
                                       kWidth * kHeight / 1000));
}

}  // namespace
}  // namespace shapes_structures_door_kinds_draw_test
