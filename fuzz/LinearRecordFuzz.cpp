// Fuzz target of the linear shapes' records: the linear shape's (the outline wrapper around any
// outline, the terminator and every older schema) and the callout's (leader, note and arrow). A
// loaded shape answers its geometric questions, is cloned, scaled and moved; what it stores must
// load again and store the same record again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ObjectRecord.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/Callout.h"
#include "shapes/linear/LnWrap.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  RegisterShapeClasses();
  return 0;
}

namespace {

// The same bytes as a callout's record.
void FuzzCallout(std::span<const std::uint8_t> bytes) {
  kCallout callout;
  if (!fuzz::LoadRecord(callout, bytes)) return;
  (void)callout.Qry_BoundRect();
  (void)callout.Qry_ExtentRect(nullptr, 0);
  (void)callout.Qry_Distance(SPoint(0, 0));
  (void)callout.Qry_HitOutline(SPoint(10, 10), 2.0);
  kCallout again;
  fuzz::StoresBack(callout, again);
  const std::unique_ptr<kShape> copy = callout.Clone(nullptr);
  if (!copy) __builtin_trap();
  copy->Offset(-37, 91);
  copy->Scale(0.5);
  copy->RotateAbout(0.75, SPoint(5, 5));
  (void)copy->Qry_BoundRect();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzCallout(std::span(data, size));
  kLnWrap line;
  if (!fuzz::LoadRecord(line, std::span(data, size))) {
    // A refused record still leaves an outline to ask.
    (void)line.Outline().Qry_Length();
    return 0;
  }
  (void)line.Qry_BoundRect();
  (void)line.Qry_ExtentRect(nullptr, 0);
  (void)line.Qry_Distance(SPoint(0, 0));
  (void)line.Qry_HitOutline(SPoint(10, 10), 2.0);
  (void)line.Qry_ContextMenuId();
  (void)line.Qry_DimensionText();
  LRect label;
  double angle = 0.0;
  line.Qry_LabelRectForExtent(120, 40, 3, label, angle);

  const std::vector<std::uint8_t> stored = fuzz::StoreRecord(line);
  kLnWrap again;
  if (!fuzz::LoadRecord(again, stored)) __builtin_trap();
  // Every outline, an offset arc with its data settled by the first read and a chain of offset
  // arcs with its transitions laid over its segments, stores what it read.
  if (fuzz::StoreRecord(again) != stored) __builtin_trap();

  const std::unique_ptr<kShape> copy = line.Clone(nullptr);
  if (!copy || copy->Qry_AsLnWrap() == nullptr) __builtin_trap();
  // The clone's heads are built afresh: as many as the line's own once rebuilt (a size the load
  // limited to 0 still had heads built from it the first time).
  line.Rebuild();
  if (copy->Qry_AsLnWrap()->Terminator().Qry_Figures().size() !=
      line.Terminator().Qry_Figures().size()) {
    __builtin_trap();
  }
  copy->Offset(-37, 91);
  copy->Scale(0.5);
  copy->RotateAbout(0.75, SPoint(5, 5));
  (void)copy->Qry_BoundRect();
  return 0;
}
