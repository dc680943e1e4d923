// The property sheet command of a style chain.
#include "model/cmd/CmdEditStyle.h"

#include "model/cmd/EditSample.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/ClosedFigure.h"
#include "model/shape/CfWrap.h"
#include "model/shape/Shape.h"
#include "model/style/StyleText.h"

namespace {

// The first Do saves the target's style chain, runs the property sheet on a sample drawing and
// copies the accepted attributes to the target. A filled after_ makes a later Do reload the edited
// style, and Undo loads before_. The style snapshots do not carry the figure, so clones of it are
// kept beside them and Load puts both back. Text that is empty or made up of spaces is dropped
// from a shape after the sheet.
bool IsBlank(const std::wstring& text) {
  return text.find_first_not_of(L' ') == std::wstring::npos;
}

}  // namespace

kCmdEditStyle::kCmdEditStyle(kDrawing* drawing, const ShapeIdPath& path, std::wstring title,
                             std::vector<unsigned> pageIds, std::wstring_view label)
    : kCmd(drawing, path, kDefaultLabelId, label),
      title_(std::move(title)),
      pageIds_(std::move(pageIds)) {}

kCmdEditStyle::~kCmdEditStyle() = default;

int kCmdEditStyle::Do(kEventContext& context) {
  kShape* target = Qry_Target();
  // RunDialog dereferences the drawing without a check of its own, so it is tested here.
  if (target == nullptr || Qry_Drawing() == nullptr) return 0;
  if (!after_) return RunDialog(context, *target);
  InvalidateShapeArea(context, *target);
  target->Ntfy_changed();
  Load(context, *target, *after_, figureAfter_.get());
  return 1;
}

void kCmdEditStyle::Undo(kEventContext& context) {
  kShape* target = Qry_Target();
  if (target == nullptr) return;
  target->Ntfy_changed();
  // Keeps the current style for redo before before_ overwrites it.
  if (!after_) after_ = StyleToMemory(target->GetStyle());
  if (before_) Load(context, *target, *before_, figureBefore_.get());
}

int kCmdEditStyle::RunDialog(kEventContext& context, kShape& target) {
  kDrawing& drawing = *Qry_Drawing();
  before_ = StyleToMemory(target.GetStyle());
  if (!before_) return 0;
  target.Ntfy_changed();
  EditSample sample = BuildEditSample(drawing, Qry_Path(), target);
  if (!sample.drawing) return 0;

  PropertySheetRequest request = SheetRequest(sample, title_, pageIds_, target, context, false);
  if (EditorServices::Get().RunPropertySheet(request) == 0) {
    InvalidateShapeArea(context, target);
    // Without before_, an Undo after a cancelled sheet changes nothing.
    before_.reset();
    return 0;
  }

  InvalidateShapeArea(context, target);
  kShape* edited =
      sample.drawing->Qry_ShapeByIdPath(sample.path, 0, static_cast<int>(sample.path.size()));
  if (edited != nullptr) {
    target.CopyAttributes(*edited);
    // The drawing and its layers keep a blank text in their style; it is removed from other
    // shapes.
    const bool container = &target == &drawing || &target == static_cast<kShape*>(Qry_Layer());
    if (!container) {
      if (const ksText* text = target.GetStyle().Qry_Text();
          text != nullptr && IsBlank(text->TheText))
        target.GetStyle().RemoveText();
    }
  }
  target.Recalc();
  InvalidateShapeArea(context, target);
  after_ = StyleToMemory(target.GetStyle());
  kCfWrap* figureTarget = target.Qry_AsCfWrap();
  // The sample shape may not have been found, in which case the figure stays as it is.
  kCfWrap* figureSample = edited != nullptr ? edited->Qry_AsCfWrap() : nullptr;
  if (figureTarget != nullptr && figureSample != nullptr && figureTarget->Figure() != nullptr &&
      figureSample->Figure() != nullptr) {
    // The old figure has to be cloned before SetFigureCopy replaces it. The second clone comes
    // from the target, so redo gets the figure as the target holds it.
    figureBefore_ = figureTarget->Figure()->Clone();
    figureTarget->SetFigureCopy(*figureSample->Figure());
    figureAfter_ = figureTarget->Figure()->Clone();
    // The first Recalc ran with the old figure, so the new one needs another, and a repaint of its
    // area.
    target.Recalc();
    InvalidateShapeArea(context, target);
  }
  return 1;
}

void kCmdEditStyle::Load(kEventContext& context, kShape& target, const GlobalBlock& snapshot,
                         const kFigure* figure) const {
  InvalidateShapeArea(context, target);
  StyleFromMemory(target.GetStyle(), snapshot);
  // A null figure makes the cast give null, so a command that kept no figure restores the style
  // alone.
  if (auto* closed = dynamic_cast<const closedFigure*>(figure)) {
    if (kCfWrap* wrap = target.Qry_AsCfWrap()) wrap->SetFigureCopy(*closed);
  }
  target.Recalc();
  InvalidateShapeArea(context, target);
}
