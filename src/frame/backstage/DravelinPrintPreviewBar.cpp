// The print preview's toolbar.
#include "frame/backstage/DravelinPrintPreviewBar.h"

#include <QWidget>

#include "fw/draw/DeviceContext.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/WindowMessages.h"
#include "settings/Globals.h"

namespace {

// The buttons' default texts, as the framework's preview toolbar gives them.
const wchar_t* DefaultText(unsigned id) {
  // Captions Create gives the buttons before a state source has answered; an unlisted id gets an
  // empty text.
  switch (id) {
    case CDravelinPrintPreviewBar::kCmdClose:
      return L"&Close";
    case CDravelinPrintPreviewBar::kCmdNumPage:
      return L"&Two Page";
    case CDravelinPrintPreviewBar::kCmdNext:
      return L"&Next Page";
    case CDravelinPrintPreviewBar::kCmdPrev:
      return L"Pre&v Page";
    case CDravelinPrintPreviewBar::kCmdPrint:
      return L"&Print...";
    case CDravelinPrintPreviewBar::kCmdZoomIn:
      return L"Zoom &In";
    case CDravelinPrintPreviewBar::kCmdZoomOut:
      return L"Zoom &Out";
    default:
      return L"";
  }
}

}  // namespace

CDravelinPrintPreviewBar::CDravelinPrintPreviewBar(fw::ui::Window* parent) : Window(parent) {
  // Only the white ground is painted here; the buttons draw themselves on top of it.
  SetPaintHandler([](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    dc.FillSolidRect({0, 0, buffer.width, buffer.height}, fw::MakeColor(255, 255, 255));
  });
}

CDravelinPrintPreviewBar::~CDravelinPrintPreviewBar() = default;

bool CDravelinPrintPreviewBar::Create(fw::ui::Window* commandTarget, fw::ui::Window* stateSource) {
  // Checked before anything is stored or made, so a failed call leaves the bar as it was.
  if (Parent() == nullptr || Widget() == nullptr) return false;
  stateSource_ = stateSource;
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    buttons_[i] = std::make_unique<CDravelinPrintPreviewButton>(this, kCommands[i]);
    buttons_[i]->SetText(DefaultText(kCommands[i]));
    buttons_[i]->SetCommandTarget(commandTarget);
  }
  // Runs after the loop because it looks the buttons up by id, and before Show so that the bar
  // appears already arranged.
  OnInitDialog();
  Widget()->setFixedHeight(kBarHeight);
  Show();
  return true;
}

void CDravelinPrintPreviewBar::OnInitDialog() {
  for (const unsigned id : {kCmdClose, kCmdPrint})
    if (CDravelinPrintPreviewButton* button = Button(id)) button->Hide();
  for (const auto& button : buttons_)
    if (button && button->ControlId() != kCmdClose && button->ControlId() != kCmdPrint)
      button->Show();
  // The direction must be set before Layout, which reads it back from the widget.
  if (const kGlobals* globals = kGlobalOptions::Current();
      globals != nullptr && globals->layoutRTL != 0)
    Widget()->setLayoutDirection(Qt::RightToLeft);
  Layout();
}

CDravelinPrintPreviewButton* CDravelinPrintPreviewBar::Button(unsigned commandId) const {
  for (const auto& button : buttons_)
    if (button && button->ControlId() == commandId) return button.get();
  return nullptr;
}

// Hidden buttons take no slot, so the row has no gaps. In a bar 600 wide the first two buttons
// start at 6 and 96 from left to right, or at 510 and 420 from right to left.
void CDravelinPrintPreviewBar::Layout() {
  const QWidget* widget = Widget();
  const bool rightToLeft = widget != nullptr && widget->layoutDirection() == Qt::RightToLeft;
  const int width = widget != nullptr ? widget->width() : 0;
  int x = kSpacing;
  for (const auto& button : buttons_) {
    // isHidden tells of the button's own state. isVisible would be false for all of them while the
    // bar itself is not shown yet, as in the first layout.
    if (!button || button->Widget()->isHidden()) continue;
    const int left = rightToLeft ? width - x - kButtonWidth : x;
    button->Move(left, kSpacing, kButtonWidth, kButtonHeight);
    x += kButtonWidth + kSpacing;
  }
}

void CDravelinPrintPreviewBar::OnIdleUpdateCmdUI() {
  if (stateSource_ == nullptr) return;
  for (const auto& button : buttons_) {
    if (!button) continue;
    const fw::ui::CommandState state = stateSource_->QueryCommandState(
        button->ControlId(), fw::ui::CommandState::Element::kButton);
    // An empty text means the source has no caption to give, so the present one stays.
    if (!state.text.empty() && state.text != button->GetText()) button->SetText(state.text);
    if (state.enabled != button->IsEnabled()) button->Enable(state.enabled);
    button->Invalidate();
  }
}

std::intptr_t CDravelinPrintPreviewBar::WindowProc(unsigned message, std::uintptr_t wParam,
                                                   std::intptr_t lParam) {
  if (message == kIdleUpdateCmdUI) {
    OnIdleUpdateCmdUI();
    return 0;
  }
  // Right-to-left positions are counted from the right edge, so a new width moves the buttons.
  if (message == fw::ui::msg::kSize) {
    Layout();
    return 0;
  }
  return Window::WindowProc(message, wParam, lParam);
}
