// Running one action's commands and the editor's post-action work.
#include "model/cmd/CmdMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/FreeSub.h"
#include "foundation/Log.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/geom/RectOps.h"
#include "model/style/StyleText.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysPrint.h"

namespace {

// An action collects commands along a path of ids, and Run executes them in order, rolling back
// what ran when one fails. Unless the drawing's kind rules it out, layout work follows: refresh,
// measure, re-centre an oversized drawing, resolve dependencies and set the text zoom. Re-centring
// is undone and redone by snapshots of the whole drawing, with the commands undone separately. The
// view rects taken at the start of Run and Undo let those restores show the same part of the
// drawing again.
std::int32_t Clamp32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// The sums are made in 64 bits and then clamped: 2000000000 moved by 1000000000 gives 2147483647
// instead of wrapping to a negative value.
LRect ShiftRect(const LRect& rect, std::int64_t dx, std::int64_t dy) {
  return LRect{Clamp32(rect.left + dx), Clamp32(rect.top + dy), Clamp32(rect.right + dx),
               Clamp32(rect.bottom + dy)};
}

// The largest logical coordinate the application draws.
std::int64_t MaxCoordinate() {
  // A positive value in the current options takes precedence over the setting.
  if (const kGlobals* globals = kGlobalOptions::Current();
      globals != nullptr && globals->coordinateMax > 0) {
    return globals->coordinateMax;
  }
  return setting::kCoordinateMax.Get();
}

// Carries the window's view through a re-centring and rescaling of the drawing: a rect in a
// scratch layer that is moved and scaled with the drawing's layers.
class ViewMarker : public kShape {
 public:
  explicit ViewMarker(const LRect& rect) : rect_(rect) {}
  void Offset(std::int32_t dx, std::int32_t dy) override { rect_ = ShiftRect(rect_, dx, dy); }
  void Scale(double factor) override {
    // Halves round away from zero: 5 scaled by 0.5 gives 3, and -5 gives -3.
    const auto scaled = [factor](std::int32_t v) { return Clamp32(std::llround(v * factor)); };
    rect_ = LRect{scaled(rect_.left), scaled(rect_.top), scaled(rect_.right), scaled(rect_.bottom)};
  }
  [[nodiscard]] LRect Qry_BoundRect() const override { return rect_; }

 private:
  LRect rect_;
};

}  // namespace

kCmdMachine::kCmdMachine(kDrawing* drawing) : drawing_(drawing) {}

kCmdMachine::~kCmdMachine() = default;

void kCmdMachine::PushPath(std::int32_t id) { path_.push_back(id); }

void kCmdMachine::PopPath() {
  if (!path_.empty()) path_.pop_back();
}

// Deferred commands stay out of the main list, so they are neither counted as progress nor rolled
// back.
void kCmdMachine::AddCmd(std::unique_ptr<kCmd> command) {
  if (!command) return;
  if (command->IsDeferred() != 0) {
    deferred_.push_back(std::move(command));
  } else {
    commands_.push_back(std::move(command));
  }
}

kLayer* kCmdMachine::Qry_Layer() const {
  // The first id on the path names the layer; deeper ids do not matter here.
  if (path_.empty() || drawing_ == nullptr) return nullptr;
  return drawing_->FindLayerById(path_[0]);
}

std::wstring kCmdMachine::Qry_Label() const {
  return commands_.empty() ? std::wstring() : commands_.front()->Qry_Label();
}

LRect kCmdMachine::CaptureViewRect(kEventContext& context) const {
  // The empty rect means that there is no view to restore; later code tests for it before setting
  // a view.
  if (context.window == nullptr || context.dc == nullptr) return {};
  const fw::Rect client = context.window->Qry_ClientRect();
  SDC& dc = *context.dc;
  return LRect{dc.DPtoLPX(client.left), dc.DPtoLPY(client.top), dc.DPtoLPX(client.right),
               dc.DPtoLPY(client.bottom)};
}

void kCmdMachine::StoreExtents(kEventContext& context) {
  if (drawing_ != nullptr) extents_ = drawing_->Qry_ExtentRect(context.dc, 0);
}

void kCmdMachine::NotifyDone(kEventContext& /*context*/, bool withExtents) {
  EditorServices::Get().ActionDone(drawing_, withExtents ? &extents_ : nullptr);
}

void kCmdMachine::MarkModified(kEventContext& context) {
  EditorServices::Get().MarkModified(context.document);
}

bool kCmdMachine::RunCommands(kEventContext& context) {
  std::unique_ptr<ProgressRun> progress;
  // A large action repaints once, the area of all its shapes.
  std::optional<kEventContext::InvalidationBatch> batch;
  // Progress, locked window updates and batched repaints start above the threshold, not at it.
  if (commands_.size() > kProgressThreshold) {
    progress = EditorServices::Get().BeginProgress(static_cast<int>(commands_.size()));
    if (context.window != nullptr) context.window->LockUpdates(true);
    batch.emplace(context);
  }
  std::size_t done = 0;
  bool ok = true;
  for (; done < commands_.size(); ++done) {
    // The failing command is not counted in done. If the third of five fails, done is 2, the log
    // says command 3 of 5, and the second and first are rolled back in that order.
    if (commands_[done]->Do(context) == 0) {
      ok = false;
      break;
    }
    if (progress) progress->Step();
  }
  if (!ok) {
    // What already ran is taken back, last first, so a failed action leaves no trace.
    KLOG(Log::kWrn, "kCmdMachine::Run",
         "command " << done + 1 << " of " << commands_.size() << " failed; action undone");
    while (done > 0) commands_[--done]->Rollback(context);
  }
  // The batch ends while the window is still locked; updates are released after it.
  batch.reset();
  if (progress) {
    if (context.window != nullptr) context.window->LockUpdates(false);
    progress.reset();
  }
  return ok;
}

void kCmdMachine::RunFirstDeferred(kEventContext& context) {
  if (!deferred_.empty()) deferred_.front()->Do(context);
}

int kCmdMachine::Run(kEventContext& context) {
  if (drawing_ == nullptr) return 0;
  const int kind = drawing_->Qry_SceneKind();
  if (kind == kDrawing::kKindForm) {
    // A form may run on a deferred command alone; other drawings need at least one ordinary
    // command.
    if (commands_.empty() && deferred_.empty()) return 0;
    runViewRect_ = CaptureViewRect(context);
    const bool ok = RunCommands(context);
    RunFirstDeferred(context);
    if (ok) {
      ApplyTextZoom(context);
      MarkModified(context);
      NotifyDone(context, false);
    }
    return ok ? 1 : 0;
  }
  // Undo leaves this snapshot when the action had re-centred the drawing. Redo then loads the
  // whole drawing and skips the commands. The move empties redoSnapshot_, so a later Run takes the
  // command route unless another Undo fills it again.
  if (redoSnapshot_) {
    const std::unique_ptr<GlobalBlock> snapshot = std::move(redoSnapshot_);
    RestoreDrawing(context, *snapshot, undoViewRect_);
    undoViewRect_ = {};
    ApplyTextZoom(context);
    if (context.window != nullptr) context.window->UpdateWindow();
    StoreExtents(context);
    NotifyDone(context, true);
    return 1;
  }
  if (commands_.empty()) return 0;
  runViewRect_ = CaptureViewRect(context);
  const bool ok = RunCommands(context);
  RunFirstDeferred(context);
  // A drawing of the kind without layout skips the layout and the modified mark, but its extents
  // are still reported.
  if (ok && kind != kDrawing::kKindNoLayout) {
    PostActionLayout(context);
    MarkModified(context);
  }
  if (ok) NotifyDone(context, true);
  return ok ? 1 : 0;
}

void kCmdMachine::PostActionLayout(kEventContext& context) {
  event_cmd refresh(&context, kDrawing::kCmdRefresh);
  // The refresh precedes the measuring, because the extents decide whether to re-centre and are
  // passed on to the dependencies.
  drawing_->Exec_EditorCommand(refresh);
  if (context.window != nullptr) static_cast<void>(context.window->Qry_FramePrinterDC());
  StoreExtents(context);
  // Each edge is compared with half the largest coordinate. With a maximum of 100000 the limit is
  // 50000, so a right edge at 50001 starts the re-centring.
  const std::int64_t limit = MaxCoordinate() / 2;
  const bool outside = std::llabs(extents_.left) > limit || std::llabs(extents_.top) > limit ||
                       std::llabs(extents_.right) > limit || std::llabs(extents_.bottom) > limit;
  if (outside) Recentre(context, limit);
  ResolveDependencies(context);
  ApplyTextZoom(context);
  UpdateTextHeightProperty(context);
}

void kCmdMachine::ResolveDependencies(kEventContext& context) {
  if (context.document == nullptr || context.workbook == nullptr) return;
  kParentResources resources;
  resources.document = context.document;
  resources.workbook = context.workbook;
  resources.drawing = drawing_;
  drawing_->ResolveDependencies(resources, extents_);
}

void kCmdMachine::Recentre(kEventContext& context, std::int64_t limit) {
  drawing_->Ntfy_changed();
  // Taken after the commands ran but before the drawing moves. Undo returns to this state first,
  // so that the commands meet the coordinates they left.
  recentreSnapshot_ = kShape::SerializeToMemory(*drawing_);
  const SPoint centre = RectCenter(extents_);
  // Extents from 60000 to 100000 have their centre at 80000; dx is then -80000 and they end at
  // -20000 to 20000.
  const std::int64_t dx = -static_cast<std::int64_t>(centre.x);
  const std::int64_t dy = -static_cast<std::int64_t>(centre.y);
  const std::int64_t width = static_cast<std::int64_t>(extents_.right) - extents_.left;
  // Logical y grows upwards, so the height is top minus bottom.
  const std::int64_t height = static_cast<std::int64_t>(extents_.top) - extents_.bottom;
  drawing_->Offset(Clamp32(dx), Clamp32(dy));
  extents_ = ShiftRect(extents_, dx, dy);
  const LRect view = ShiftRect(runViewRect_, dx, dy);

  // The marker joins the drawing after the shift, so its rect is shifted by hand; the scaling
  // below then reaches it along with the other layers.
  auto scratch = std::make_unique<kLayer>(kTempLayerName);
  scratch->AddShape(std::make_unique<ViewMarker>(view), 0);
  kLayer* marker = drawing_->AddLayer(std::move(scratch));

  // Centring alone is enough up to a span of twice the limit. Beyond that the larger side is
  // brought to 90 percent of it: limit 50000 and width 200000 give a factor of 0.45, which turns a
  // divisor of 20 into 9.
  if (width > 2 * limit || height > 2 * limit) {
    const double factor =
        0.9 * 2.0 * static_cast<double>(limit) / static_cast<double>(std::max(width, height));
    kScale scale = drawing_->Qry_Scale();
    const std::int64_t value = RoundToInt(scale.divisor * factor);
    // The divisor must stay at least 1 and fit in 16 bits.
    scale.divisor = static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 1, INT16_MAX));
    drawing_->SetScale(scale);
    if (context.dc != nullptr) {
      context.dc->scale = scale;
      context.dc->zoom = 1.0;
    }
  }
  // Read before DeleteLayer takes the scratch layer away.
  const LRect fitted = marker != nullptr ? marker->Qry_BoundRect() : LRect{};
  if (static_cast<std::int64_t>(fitted.right) - fitted.left > 0 &&
      static_cast<std::int64_t>(fitted.top) - fitted.bottom > 0 && context.dc != nullptr &&
      context.window != nullptr) {
    context.dc->SetViewRect(context.window->Qry_ClientRect(), fitted, 0);
  }
  drawing_->DeleteLayer(kTempLayerName);
  if (context.window != nullptr) context.window->InvalidateAll();
  // Measured again, since the shifted extents do not reflect a change of scale.
  StoreExtents(context);
}

void kCmdMachine::UpdateTextHeightProperty(kEventContext& context) {
  if (drawing_->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagKeepTextHeight) == 0) return;
  bool hasText = false;
  for (const auto& entry : commands_) {
    kCmd& command = *entry;
    if (dynamic_cast<kCmdDelete*>(&command) != nullptr) continue;
    if (kShape* shape = command.Qry_Target()) hasText = !shape->Qry_Text().empty();
  }
  const ksText* text = drawing_->GetStyle().Qry_Text();
  // The property is derived from a font that the style includes and whose height is negative;
  // other styles leave it alone.
  if (text == nullptr || (text->IncludeBits & ksText::kIncludeFont) == 0 ||
      text->Font.height >= 0) {
    return;
  }
  const double zoom = context.dc != nullptr ? context.dc->fontScale : 1.0;
  const kScale scale = context.dc != nullptr ? context.dc->scale : drawing_->Qry_Scale();
  // The sign is dropped before the zoom is applied: a height of -240 at a font scale of 1.5 gives
  // 360.
  const std::int64_t twips = RoundToInt(std::fabs(text->Font.height) * zoom);
  drawing_->SetPropertyInt(kDrawing::kPropTextHeight, scale.LuToRealRounded(Clamp32(twips)));
  if (hasText) drawing_->ApplyFixedTextHeight();
}

void kCmdMachine::RestoreDrawing(kEventContext& context, const GlobalBlock& block,
                                 const LRect& viewRect) {
  // The name is kept across the load so that the same layer can be made active again afterwards.
  const std::wstring active = drawing_->Qry_ActiveLayerName();
  drawing_->SerializeFromMemory(&block);
  if (context.dc != nullptr) {
    // The device context takes over the restored scale before the view rect, which is in logical
    // units, is applied.
    context.dc->scale = drawing_->Qry_Scale();
    context.dc->zoom = 1.0;
    if (!IsRectEmpty(viewRect) && context.window != nullptr) {
      context.dc->SetViewRect(context.window->Qry_ClientRect(), viewRect, 0);
    }
  }
  if (!active.empty()) drawing_->ActivateLayer(active, nullptr);
  if (context.window != nullptr) context.window->InvalidateAll();
}

void kCmdMachine::UndoCommands(kEventContext& context) {
  std::optional<kEventContext::InvalidationBatch> batch;
  if (commands_.size() > kProgressThreshold) batch.emplace(context);
  // Last first, since a later command may build on what an earlier one changed.
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) (*it)->Undo(context);
}

void kCmdMachine::Undo(kEventContext& context) {
  if (drawing_ == nullptr) return;
  // Taken before anything changes; a redo by snapshot shows this view again.
  undoViewRect_ = CaptureViewRect(context);
  if (drawing_->Qry_IsForm()) {
    UndoCommands(context);
    ApplyTextZoom(context);
    NotifyDone(context, false);
    return;
  }
  // The re-centred drawing is saved for redo, then the state from before the re-centring is
  // loaded. That state still contains the commands' changes, so they are undone next.
  // recentreSnapshot_ is kept, so another undo after a redo can use it.
  if (recentreSnapshot_) {
    drawing_->Ntfy_changed();
    redoSnapshot_ = kShape::SerializeToMemory(*drawing_);
    RestoreDrawing(context, *recentreSnapshot_, runViewRect_);
    ApplyTextZoom(context);
    if (context.window != nullptr) context.window->UpdateWindow();
  }
  UndoCommands(context);
  RunFirstDeferred(context);
  event_cmd refresh(&context, kDrawing::kCmdRefresh);
  drawing_->Exec_EditorCommand(refresh);
  ApplyTextZoom(context);
  StoreExtents(context);
  ResolveDependencies(context);
  NotifyDone(context, true);
}

void kCmdMachine::ApplyTextZoom(kEventContext& context) {
  SDC* dc = context.dc;
  if (dc == nullptr) return;
  // With the setting off, both scales stay as they are.
  if (setting::kTextZoom.Get() == 0) return;
  if (context.drawing != nullptr && context.drawing->Qry_IsForm()) {
    dc->fontScale = 1.0;
    dc->secondScale = 1.0;
    return;
  }
  if (setting::kFitToPage.Get() != 0) {
    fw::DeviceContext* printer =
        context.window != nullptr ? context.window->Qry_FramePrinterDC() : nullptr;
    const double factor =
        context.drawing != nullptr ? context.drawing->Qry_TextZoomFactor(printer) : 1.0;
    // The window is repainted just when the factor differs, so repeated calls after an action cost
    // no extra drawing.
    if (factor != dc->fontScale) {
      dc->fontScale = factor;
      dc->secondScale = factor;
      if (context.window != nullptr) context.window->InvalidateAll();
    }
    return;
  }
  // Without fit to page the scales return to 1, which matters after the setting was switched off.
  if (dc->fontScale != 1.0) {
    dc->fontScale = 1.0;
    dc->secondScale = 1.0;
    if (context.window != nullptr) context.window->InvalidateAll();
  }
}
