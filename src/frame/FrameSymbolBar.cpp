/*
 * Hosts the symbol library's bar as a child window stretched over its pane, resizing it on each
 * size message, and passes the frame's calls on to it.
 */
#include "frame/FrameSymbolBar.h"

#include "frame/FrameCommon.h"
#include "fw/ui/WindowMessages.h"
#include "symbols/ui/SymbolBar.h"

FrameSymbolBar::FrameSymbolBar(CFrameCommon& frame)
    : CFrameSymbolBar(&frame), bar_(std::make_unique<CSymbolBar>(this, &frame)) {
  SetMessageHandler(fw::ui::msg::kSize, [this](std::uintptr_t, std::intptr_t) {
    const fw::Rect client = ClientRect();
    bar_->Move(0, 0, client.Width(), client.Height());
    return std::intptr_t{0};
  });
}

FrameSymbolBar::~FrameSymbolBar() = default;

int FrameSymbolBar::LayerTabSelection() const { return bar_->LayerTab().ActiveTab(); }

void FrameSymbolBar::SetEditorAttached(bool attached) {
  bar_->AttachedToEditor = attached;
  bar_->Invalidate();
}

fw::ui::Window* FrameSymbolBar::EditorBar() { return bar_.get(); }

void FrameSymbolBar::Register(bool on) {
  if (!on) {
    FrameParts::RegisterSymbolBar(nullptr);
    return;
  }
  // The factory captures nothing, so it depends on no object's lifetime; a new bar is built for
  // whichever frame asks.
  FrameParts::RegisterSymbolBar([](CFrameCommon& frame) -> std::unique_ptr<CFrameSymbolBar> {
    return std::make_unique<FrameSymbolBar>(frame);
  });
}
