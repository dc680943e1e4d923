// Undoable changes of the application settings.
#include "model/cmd/CmdSettingsChange.h"

#include "model/cmd/EditorServices.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "resources/ControlIds.h"
#include "settings/SettingKeysDisplay.h"

namespace {

// The idle refresh the editor view's windows take.
constexpr unsigned kMsgIdleRefresh = 1725;

}  // namespace

// Holds the settings from before a change that is already in effect, and trades them with the live
// cache on each undo and redo. Do and Undo both end in Refresh, which brings globals, window and
// layer dimming in line with the cache.
kCmdSettingsChange::kCmdSettingsChange(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                                       std::shared_ptr<SettingsRecord> before)
    : kCmd(drawing, path, labelId, {}), undo_(std::move(before)) {}

int kCmdSettingsChange::Do(kEventContext& context) {
  // Empty until the first undo, so the first Do only refreshes.
  if (redo_) Swap(redo_);
  Refresh(context);
  return 1;
}

void kCmdSettingsChange::Undo(kEventContext& context) {
  Swap(undo_);
  Refresh(context);
}

void kCmdSettingsChange::Swap(const std::shared_ptr<SettingsRecord>& other) {
  CKVSettings* settings = CKVSettings::Instance();
  if (settings == nullptr || !other) return;
  // Copied before the merge, which changes the cache. If a setting went from 1 to 2, Undo copies 2
  // and merges 1; the next Do copies 1 and merges 2.
  std::shared_ptr<SettingsRecord> left = settings->CopyCache();
  settings->MergeCache(*other);
  // The parameter refers to undo_ or redo_ itself, so the merge must be finished before these are
  // replaced. Both get the settings just left, ready for whichever direction comes next.
  undo_ = left;
  redo_ = left;
}

void kCmdSettingsChange::Refresh(kEventContext& context) {
  if (kGlobals* globals = kGlobalOptions::Current()) globals->RefreshIniSettings();
  RefreshWindow(context);
  RefreshLayerDimming(context);
  if (kDrawing* drawing = Qry_Drawing()) drawing->DeselectAllLayers(context);
}

void kCmdSettingsChange::RefreshWindow(kEventContext& context) {
  if (context.window == nullptr) return;
  context.window->InvalidateAll();
  // The idle refresh of the editor view's grid beside the window.
  static_cast<void>(context.window->SendToParentDescendant(ids::controls::kGrid, kMsgIdleRefresh));
}

void kCmdSettingsChange::RefreshLayerDimming(kEventContext& context) {
  if (context.dc == nullptr) return;
  // A read-only context gets 0 whatever the setting says, so its inactive layers are not grayed.
  const std::int32_t gray = context.readOnly ? 0 : (setting::kGrayInactiveLayers.Get() != 0);
  if (gray == context.dc->grayInactiveLayers) return;
  context.dc->grayInactiveLayers = gray;
  if (context.window != nullptr) context.window->InvalidateAll();
}
