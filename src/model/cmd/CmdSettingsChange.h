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
  // Sent to the property bar of the window's parent after a refresh.
  static constexpr unsigned kMsgRefreshPropertyBar = 1725;
  static constexpr int kPropertyBarWindowId = 4157;

  kCmdSettingsChange(kDrawing* drawing, const ShapeIdPath& path, unsigned labelId,
                     std::shared_ptr<SettingsRecord> before);

  // The first Do only refreshes; a later Do brings the changed settings back.
  int Do(kEventContext& context) override;
  // Brings the settings from before the change back.
  void Undo(kEventContext& context) override;

  [[nodiscard]] const std::shared_ptr<SettingsRecord>& Qry_UndoSettings() const { return undo_; }
  [[nodiscard]] const std::shared_ptr<SettingsRecord>& Qry_RedoSettings() const { return redo_; }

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
