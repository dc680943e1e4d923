// The property sheet command of a whole shape.
#include "model/cmd/CmdEditShape.h"

#include "model/cmd/EditSample.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"

// The first Do serializes the target, runs the property sheet on a sample drawing and copies the
// accepted attributes from the sample to the target. Whether after_ is filled selects the route:
// empty opens the sheet, filled loads the snapshot. Undo loads before_. Both snapshots hold the
// serialized shape, so the figure travels with its attributes.
kCmdEditShape::kCmdEditShape(kDrawing* drawing, const ShapeIdPath& path, std::wstring title,
                             std::vector<unsigned> pageIds, std::wstring_view label)
    : kCmd(drawing, path, kDefaultLabelId, label),
      title_(std::move(title)),
      pageIds_(std::move(pageIds)) {}

kCmdEditShape::~kCmdEditShape() = default;

int kCmdEditShape::Do(kEventContext& context) {
  kShape* target = Qry_Target();
  if (target == nullptr) return 0;
  if (!after_) return RunDialog(context, *target);
  InvalidateShapeArea(context, *target);
  target->Ntfy_changed();
  Load(context, *target, *after_);
  return 1;
}

void kCmdEditShape::Undo(kEventContext& context) {
  kShape* target = Qry_Target();
  if (target == nullptr) return;
  target->Ntfy_changed();
  // With after_ filled here, the next Do loads it instead of opening the sheet.
  if (!after_) after_ = kShape::SerializeToMemory(*target);
  if (before_) Load(context, *target, *before_);
}

int kCmdEditShape::RunDialog(kEventContext& context, kShape& target) {
  before_ = kShape::SerializeToMemory(target);
  if (!before_) return 0;
  target.Ntfy_changed();
  if (Qry_Drawing() == nullptr) return 0;
  kDrawing& drawing = *Qry_Drawing();
  EditSample sample = BuildEditSample(drawing, Qry_Path(), target);
  if (!sample.drawing) return 0;

  PropertySheetRequest request = SheetRequest(sample, title_, pageIds_, target, context, true);
  if (EditorServices::Get().RunPropertySheet(request) == 0) {
    // Dropping the snapshot leaves a later Undo with nothing to load.
    before_.reset();
    return 0;
  }

  InvalidateShapeArea(context, target);
  // The sample is a separate drawing with its own path, so the edited shape is looked up there.
  // When it is not found, the target keeps its attributes.
  kShape* edited =
      sample.drawing->Qry_ShapeByIdPath(sample.path, 0, static_cast<int>(sample.path.size()));
  if (edited != nullptr) {
    target.CopyAttributes(*edited);
    // Text made up of spaces is removed, but not from the drawing or a layer. A text of three
    // spaces gives npos and goes; " a " finds the letter at index 1 and stays.
    const bool container = &target == &drawing || &target == static_cast<kShape*>(Qry_Layer());
    if (const ksText* text = target.GetStyle().Qry_Text();
        !container && text != nullptr &&
        text->TheText.find_first_not_of(L' ') == std::wstring::npos) {
      target.GetStyle().RemoveText();
    }
    // The figure (a changed corner radius) goes in before the after snapshot, so that redo
    // brings it back too.
    kCfWrap* figureTarget = target.Qry_AsCfWrap();
    kCfWrap* figureSample = edited->Qry_AsCfWrap();
    if (figureTarget != nullptr && figureSample != nullptr && figureSample->Figure() != nullptr) {
      figureTarget->SetFigureCopy(*figureSample->Figure());
    }
  }
  // Recalculated before the second repaint, so that it covers the new extent; the repaint before
  // the copy covered the old one.
  target.Recalc();
  InvalidateShapeArea(context, target);
  after_ = kShape::SerializeToMemory(target);
  return 1;
}

void kCmdEditShape::Load(kEventContext& context, kShape& target,
                         const GlobalBlock& snapshot) const {
  InvalidateShapeArea(context, target);
  target.SerializeFromMemory(&snapshot);
  target.Recalc();
  InvalidateShapeArea(context, target);
}
