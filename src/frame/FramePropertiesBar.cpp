/*
 * Adapts the frame's properties bar interface to a CPropertiesBar that fills the window; the
 * overrides pass their calls on to it. A target is a drawing or an attachment, and both take the
 * editing context from the shown window when that is a kDrawingIntWnd. Register installs or
 * removes the maker through which FrameParts builds this bar.
 */
#include "frame/FramePropertiesBar.h"

#include "attribedit/PropBarMessages.h"
#include "attribedit/PropertiesBar.h"
#include "editor/DrawingIntWnd.h"
#include "frame/FrameCommon.h"
#include "fw/ui/WindowMessages.h"

FramePropertiesBar::FramePropertiesBar(CFrameCommon& frame)
    : CFramePropertiesBar(&frame), bar_(std::make_unique<CPropertiesBar>(this)) {
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    const fw::Rect client = ClientRect();
    bar_->Move(0, 0, client.Width(), client.Height());
    return std::intptr_t{0};
  });
  bar_->Show();
}

FramePropertiesBar::~FramePropertiesBar() = default;

void FramePropertiesBar::SetTarget(CDravelinDoc* doc, std::int32_t drawingId,
                                   fw::ui::Window* editWindow) {
  // A null window or one of another class makes the cast give null; the bar then gets the window
  // without a context.
  auto* editor = dynamic_cast<kDrawingIntWnd*>(editWindow);
  bar_->SetContext(doc, drawingId, editor != nullptr ? &editor->Context() : nullptr, editWindow);
}

void FramePropertiesBar::SetAttachmentTarget(CDravelinDoc* doc, const std::wstring& attachmentId,
                                             fw::ui::Window* imageWindow) {
  auto* image = dynamic_cast<kDrawingIntWnd*>(imageWindow);
  bar_->SetAttachmentContext(doc, attachmentId, image != nullptr ? &image->Context() : nullptr,
                             imageWindow);
}

void FramePropertiesBar::ClearTarget() {
  bar_->SetContext(nullptr, CPropertiesBar::kNoDrawing, nullptr, nullptr);
}

// Goes to the bar as a message, while RefreshSelection and Refresh call it directly.
void FramePropertiesBar::RebuildControls() { bar_->SendMessage(propbar_msg::kRebuild, 0, 0); }

void FramePropertiesBar::RefreshSelection() { bar_->SyncSelection(); }

void FramePropertiesBar::Refresh() { bar_->Refresh(); }

int FramePropertiesBar::BarHeight() const { return bar_->BarHeight(); }

fw::ui::Window* FramePropertiesBar::AttributePanel() { return bar_->Panel(); }

void FramePropertiesBar::Register(bool on) {
  if (!on) {
    FrameParts::RegisterPropertiesBar(nullptr);
    return;
  }
  // The maker captures nothing, so it can outlive this call; frames that already have a bar keep
  // it.
  FrameParts::RegisterPropertiesBar(
      [](CFrameCommon& frame) -> std::unique_ptr<CFramePropertiesBar> {
        return std::make_unique<FramePropertiesBar>(frame);
      });
}
