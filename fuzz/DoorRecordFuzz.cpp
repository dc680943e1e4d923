// Fuzz target of the door and window records (the wall element's record and the door's words of
// every schema; the window's schema byte and the wall element's record). A loaded door answers its
// leaf, box, hit and text questions, a window its box, hit and size-text questions; each is copied,
// moved, turned, transformed and scaled; what it stores must load again and store the same record
// again, and its state snapshot must give that record back after a drag-like change.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "model/figure/Arc.h"
#include "model/figure/CfRect.h"
#include "model/geom/Matrix.h"
#include "model/scale/Scale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/structures/Door.h"
#include "shapes/structures/FrenchDoor.h"
#include "shapes/structures/GarageDoor.h"
#include "shapes/structures/PocketDoor.h"
#include "shapes/structures/SlidingDoor.h"
#include "shapes/structures/WallWindow.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

void Ask(seDoor& door) {
  (void)door.Qry_BoundRect();
  (void)door.Qry_ExtentRect(nullptr, 0);
  (void)door.Qry_Distance(SPoint(0, 0));
  (void)door.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)door.Qry_TooltipText(nullptr, 0);
  olLn line;
  SPoint hinge;
  door.Qry_HingeLine(line, hinge);
  door.Qry_LeafLine(line);
  cfRect leaf;
  (void)door.Qry_LeafRect(leaf);
  olArc arc;
  (void)door.Qry_SwingArc(arc, door.Qry_LeafThickness());
}

// The door kinds share the plain door's record; each class is read the same way.
template <typename Door>
void FuzzDoor(std::span<const std::uint8_t> bytes) {
  Door door;
  if (!fuzz::LoadRecord(door, bytes)) return;
  Ask(door);

  Door again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(door, again);

  // The snapshot gives back every word a drag changes, the hinge side included.
  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(again);
  again.SetLeafMode(seDoor::kHingeEnd);
  again.SetLeafPos1(again.Qry_LeafPos1() ^ 0x55);
  again.SetLeafPos2(-7);
  again.SetActiveLeaf(2);
  again.SetPosition(0.3);
  again.RestoreState(snapshot.get());
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();

  const std::unique_ptr<kShape> copy = door.Clone(nullptr);
  if (!copy) __builtin_trap();
  door.ApplyDefaultThickness(kScale{});
  door.Offset(-37, 91);
  door.RotateAbout(0.75, SPoint(5, 5));
  door.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  door.Scale(0.5);
  Ask(door);
  (void)copy->Qry_BoundRect();
}

void Ask(seWin& window) {
  (void)window.Qry_BoundRect();
  (void)window.Qry_Rect();
  (void)window.Qry_Distance(SPoint(0, 0));
  (void)window.Qry_HitOutline(SPoint(10, 10), 2.0);
  std::wostringstream size;
  const kScale scale;
  window.WriteSizeText(size, &scale, 0);
}

// The window reads any schema byte and stores 1.
void FuzzWindow(std::span<const std::uint8_t> bytes) {
  seWin window;
  if (!fuzz::LoadRecord(window, bytes)) return;
  Ask(window);

  seWin again;
  const std::vector<std::uint8_t> stored = fuzz::StoresBack(window, again);

  const std::unique_ptr<GlobalBlock> snapshot = kShape::CaptureState(again);
  again.SetPosition(0.3);
  again.Offset(12, -5);
  again.RestoreState(snapshot.get());
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();

  const std::unique_ptr<kShape> copy = window.Clone(nullptr);
  if (!copy) __builtin_trap();
  window.Offset(-37, 91);
  window.RotateAbout(0.75, SPoint(5, 5));
  window.Transform(kMatrix::MirrorAboutAxis(SPoint(100, 0), SPoint(100, 50), true));
  window.Scale(0.5);
  Ask(window);
  (void)copy->Qry_BoundRect();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzDoor<seDoor>(std::span(data, size));
  FuzzDoor<seFrenchDoor>(std::span(data, size));
  FuzzDoor<seGarageDoor>(std::span(data, size));
  FuzzDoor<seSlidingDoor>(std::span(data, size));
  FuzzDoor<sePocketDoor>(std::span(data, size));
  FuzzWindow(std::span(data, size));
  return 0;
}
