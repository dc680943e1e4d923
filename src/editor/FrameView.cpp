// The frame's view base.
#include "editor/FrameView.h"

#include <utility>

// Starts a view hidden and routes the release message to the virtual ReleaseContent, so a derived
// view only overrides that method.
CFrameView::CFrameView(fw::ui::Window& frame, unsigned paneId, std::wstring name)
    : fw::ui::Window(&frame), paneId_(paneId), name_(std::move(name)) {
  Hide();
  SetMessageHandler(kMsgReleaseContent, [this](std::uintptr_t, std::intptr_t) {
    ReleaseContent();
    return 0;
  });
}

CFrameView::~CFrameView() = default;

CaseViewFrame::~CaseViewFrame() = default;

const std::wstring& CaseViewFrame::ActiveParentId() const {
  // Static, because a reference to it is returned.
  static const std::wstring kNone;
  return kNone;
}
