// The frame's properties bar part: the attribute editing's docked bar filling the part, served
// with the document, drawing and editor window the frame shows.
#pragma once

#include <memory>

#include "frame/FrameParts.h"

class CFrameCommon;
class CPropertiesBar;

class FramePropertiesBar final : public CFramePropertiesBar {
 public:
  explicit FramePropertiesBar(CFrameCommon& frame);
  ~FramePropertiesBar() override;

  void SetTarget(CDravelinDoc* doc, std::int32_t drawingId, fw::ui::Window* editWindow) override;
  void ClearTarget() override;
  void SetAttachmentTarget(CDravelinDoc* doc, const std::wstring& attachmentId,
                           fw::ui::Window* imageWindow) override;
  // Message 1736: the panel is built anew for the current selection.
  void RebuildControls() override;
  // The selection is brought up to date (the frame then sends 1726 to the panel).
  void RefreshSelection() override;
  void Refresh() override;
  [[nodiscard]] int BarHeight() const override;
  fw::ui::Window* AttributePanel() override;
  [[nodiscard]] CPropertiesBar& Bar() const { return *bar_; }

  // Makes the frames' properties bars from now on (off: the stand-in again).
  static void Register(bool on);

 private:
  std::unique_ptr<CPropertiesBar> bar_;
};
