// Inserting a new shape, with the numbering of area tags.
#include "model/cmd/CmdAddShape.h"

#include <string>

#include "fw/core/Text.h"
#include "model/cmd/CmdDrag.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/LabelText.h"
#include "model/shape/StreetHooks.h"
#include "model/shape/StructureHooks.h"

namespace {

// Inserts a shape, takes it out and puts it back, passing ownership between the command and the
// container: shape_ holds the shape while it is out and is null while it is in. The first Do lets
// the container choose the id and numbers area tags; Undo records the neighbour id that a later Do
// needs to restore the place. The inserted_ flag tells these two kinds of Do apart, and Rollback
// clears it after a failed first run so that the next Do starts afresh.
bool IsAreaTag(const kShape& shape) {
  // Both properties are compared in upper case, so "Tag" with "area" matches too.
  return fw::ToUpper(shape.Qry_Property(kShape::kPropClass)) == L"TAG" &&
         fw::ToUpper(shape.Qry_Property(kShape::kPropSubclass)) == L"AREA";
}

}  // namespace

kCmdAddShape::kCmdAddShape(kDrawing* drawing, const ShapeIdPath& path,
                           std::unique_ptr<kShape> shape, int selectAfter, int deselectFirst,
                           std::wstring_view label, unsigned labelId)
    : kCmd(drawing, path, labelId, label),
      shape_(std::move(shape)),
      selectAfter_(selectAfter),
      deselectFirst_(deselectFirst) {}

kCmdAddShape::~kCmdAddShape() = default;

int kCmdAddShape::Do(kEventContext& context) {
  kLayer* container = Qry_Container();
  // Checked before anything changes, so on failure the command still holds its shape.
  if (!shape_ || container == nullptr) return 0;
  kDrawing* drawing = Qry_Drawing();
  // Taken before the moves below empty shape_; the steps after the insertion work through this
  // pointer.
  kShape* shape = shape_.get();
  if (inserted_ == 0) {
    if (deselectFirst_ != 0) container->Manager().DeselectAll(context);
    if (drawing != nullptr) shape->InheritStyle(&drawing->GetStyle());
    // The id counter and the area counter are read before the insertion, which changes them; Undo
    // and Rollback need the earlier values.
    lastIdBefore_ = container->Manager().Qry_LastId();
    if (drawing != nullptr) areaCounterBefore_ = drawing->Qry_Property(kPropAreaCounter);
    firstRun_ = true;
    // A street goes in through the layer's street insert, a structure at the back, under the
    // other shapes.
    const std::int32_t id = StreetHooks::IsStreet(*shape)
                                ? container->InsertStreet(std::move(shape_), selectAfter_)
                            : StructureHooks::IsStructure(*shape)
                                ? container->AddShapeFirst(std::move(shape_), selectAfter_)
                                : container->AddShape(std::move(shape_), selectAfter_);
    // From here on the path names the new shape, which Undo, Qry_Target and the label call below
    // rely on.
    Path().back() = id;
    if (drawing != nullptr && IsAreaTag(*shape)) {
      const std::int32_t stored = drawing->Qry_PropertyInt(kPropAreaCounter);
      // A missing or non-positive counter starts at 1. With 7 stored, the tag gets 7 and the
      // drawing 8; Undo writes 7 back and a redo writes 8 again.
      const int number = stored > 0 ? stored : 1;
      EnsureLabelText(*shape, drawing, Qry_Path(), std::to_wstring(number));
      drawing->SetPropertyInt(kPropAreaCounter, number + 1);
      areaNumber_ = number;
      nextAreaCounter_ = number + 1;
    }
    NotifyShape(context, *shape, Notice::kFirstInsert);
    inserted_ = 1;
  } else {
    std::unique_ptr<kShape> refused = container->InsertShapeAt(std::move(shape_), nextId_);
    if (refused) {
      // A refused shape comes back to the command, so it is not lost and a later Do can try again.
      shape_ = std::move(refused);
      return 0;
    }
    // Rolling back a redo is then a plain Undo, without the counters saved at the first insertion.
    firstRun_ = false;
    NotifyShape(context, *shape, Notice::kPutBack);
    Path().back() = shape->GetId();
    if (drawing != nullptr && nextAreaCounter_ != -1) {
      drawing->SetPropertyInt(kPropAreaCounter, nextAreaCounter_);
    }
  }
  InvalidateShapeArea(context, *shape);
  shape->Ntfy_changed();
  return 1;
}

void kCmdAddShape::Undo(kEventContext& context) {
  kLayer* container = Qry_Container();
  if (container == nullptr) return;
  shape_.reset();
  std::int32_t next = 0;
  std::unique_ptr<kShape> shape = container->RemoveShapeAt(Qry_Path().back(), next);
  if (!shape) return;
  nextId_ = next;
  // Nothing was numbered after the shape: the container's id counter goes back with it, so an
  // undone add leaves the container's record as it was (a redo raises it to the shape's id).
  const auto id = static_cast<std::uint32_t>(shape->GetId());
  // With 11 before the insertion and 12 given to the shape, a counter still at 12 returns to 11;
  // if 13 has been handed out since, it stays.
  if (container->Manager().Qry_LastId() == id && lastIdBefore_ < id) {
    container->Manager().SetLastId(lastIdBefore_);
  }
  InvalidateShapeArea(context, *shape);
  NotifyShape(context, *shape, Notice::kRemoved);
  shape_ = std::move(shape);
  if (areaNumber_ != -1) {
    if (kDrawing* drawing = Qry_Drawing()) drawing->SetPropertyInt(kPropAreaCounter, areaNumber_);
  }
}

void kCmdAddShape::Rollback(kEventContext& context) {
  Undo(context);
  if (!firstRun_) return;
  if (kLayer* container = Qry_Container()) container->Manager().SetLastId(lastIdBefore_);
  // Undo writes the tag's number, which is 1 even where the property was empty; the saved text
  // restores exactly what was there.
  if (kDrawing* drawing = Qry_Drawing()) drawing->SetProperty(kPropAreaCounter, areaCounterBefore_);
  inserted_ = 0;
  firstRun_ = false;
}

// Answers only; the bit is cleared when the drag merges.
int kCmdAddShape::CanMerge(kCmd& next) {
  auto* drag = dynamic_cast<kCmdDrag*>(&next);
  if (drag == nullptr) return 0;
  kShape* mine = Qry_Target();
  // Only a drag of this very shape qualifies; both paths must resolve to the same object.
  if (mine == nullptr || mine != drag->Qry_Target()) return 0;
  return (mine->GetStateFlags() & kStateJustPlaced) != 0 ? 1 : 0;
}

void kCmdAddShape::Merge(kCmd& next) {
  if (CanMerge(next) == 0) return;
  // With the bit cleared, CanMerge refuses the next drag, so a later move remains a step of its
  // own.
  if (kShape* shape = Qry_Target())
    shape->SetStateFlags(shape->GetStateFlags() & ~kStateJustPlaced);
}
