// A change of the application settings made from the editor. The settings are changed before
// the command is made; it holds a copy of the settings cache from before the change, and each
// undo or redo swaps the cache with the copy it holds.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "model/cmd/Cmd.h"

class kCmdSettingsChange : public kCmd {
 public:
  using SettingsRecord = std::map<std::wstring, std::wstring>;
  kCmdSettingsChange(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                     std::shared_ptr<SettingsRecord> before);

  // The first Do only refreshes; a later Do brings the changed settings back.
  int Do(kEventContext& context) override;
  // Brings the settings from before the change back.
  void Undo(kEventContext& context) override;

 private:
  // Takes the other state into the cache; both records become the state left.
  void Swap(const std::shared_ptr<SettingsRecord>& other);
  // The globals, the window, the dimming of inactive layers and the selections follow the
  // settings.
  void Refresh(kEventContext& context);
  void RefreshWindow(kEventContext& context);
  void RefreshLayerDimming(kEventContext& context);

  std::shared_ptr<SettingsRecord> undo_;
  std::shared_ptr<SettingsRecord> redo_;
};
