// The frame's symbol bar part: the symbol library's bar filling the docked pane, with the frame
// as the main window it asks for the active drawing and tells of layer tab changes.
#pragma once

#include <memory>

#include "frame/FrameParts.h"

class CSymbolBar;
class CFrameCommon;

class FrameSymbolBar final : public CFrameSymbolBar {
 public:
  explicit FrameSymbolBar(CFrameCommon& frame);
  ~FrameSymbolBar() override;

  [[nodiscard]] int LayerTabSelection() const override;
  void SetEditorAttached(bool attached) override;
  fw::ui::Window* EditorBar() override;

  // Makes the frames' symbol bars from now on (null: the stand-in again).
  static void Register(bool on);

 private:
  std::unique_ptr<CSymbolBar> bar_;
};
