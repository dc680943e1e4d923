// The backstage page framework: activation, target selection, layout, sub-dialogs.
#include "frame/backstage/BackstagePage.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <atomic>
#include <cerrno>

#include "foundation/Log.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/DocManager.h"
#include "fw/ui/RibbonImageManager.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"

namespace {

namespace msg = fw::ui::msg;

// The file prompt's flag: the chosen file must exist.
constexpr unsigned kFileMustExist = 0x1000;

std::atomic<bool> g_noDocManagerLogged{false};

void PaintWhite(fw::ui::Window& window) {
  window.SetPaintHandler([](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    dc.FillSolidRect({0, 0, buffer.width, buffer.height}, fw::MakeColor(255, 255, 255));
  });
}

}  // namespace

// ---- Page base ----

CBackstagePageBase::CBackstagePageBase(unsigned templateId) : Dialog(templateId) {
  PaintWhite(*this);
}

CBackstagePageBase::CBackstagePageBase(std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : Dialog(std::move(dialogTemplate)) {
  PaintWhite(*this);
}

CBackstagePageBase::~CBackstagePageBase() = default;

void CBackstagePageBase::SetFrame(BackstageFrame* frame) { frame_ = frame; }

void CBackstagePageBase::CloseBackstage() {
  if (view_ != nullptr)
    view_->BackstageWindow().SendMessage(msg::kCommand, msg::MakeWParam(kIdCancel, 0), 0);
}

bool CBackstagePageBase::OnSetActive() { return true; }

// ---- Sub-dialogs ----

CBackstagePageSubDialog::CBackstagePageSubDialog(unsigned templateId) : Dialog(templateId) {
  PaintWhite(*this);
}

CBackstagePageSubDialog::CBackstagePageSubDialog(
    std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : Dialog(std::move(dialogTemplate)) {
  PaintWhite(*this);
}

CBackstagePageSubDialog::~CBackstagePageSubDialog() = default;

bool CBackstagePageSubDialog::CreateSubDialog(fw::ui::Window& page) {
  if (page.Widget() == nullptr || !Create(page.Widget())) return false;
  // A child of the page, sized by the page's layout rather than by its template.
  QWidget* widget = Widget();
  widget->setParent(page.Widget(), Qt::Widget);
  widget->setMinimumSize(0, 0);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  widget->setVisible(!Template()->HasStyle(L"hidden"));
  return true;
}

// ---- Target page ----

CBackstagePageHasTargetsBase::CBackstagePageHasTargetsBase(unsigned templateId)
    : CBackstagePageBase(templateId) {}

CBackstagePageHasTargetsBase::CBackstagePageHasTargetsBase(
    std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : CBackstagePageBase(std::move(dialogTemplate)) {}

CBackstagePageHasTargetsBase::~CBackstagePageHasTargetsBase() {
  CBackstagePageHasTargetsBase::ClearTargets();
}

bool CBackstagePageHasTargetsBase::OnInitDialog() {
  const bool focus = CBackstagePageBase::OnInitDialog();
  targets_.BindToDialogItem(*this, kTargetListId);
  return focus;
}

std::intptr_t CBackstagePageHasTargetsBase::WindowProc(unsigned message, std::uintptr_t wParam,
                                                       std::intptr_t lParam) {
  if (message == msg::kSize) {
    LayoutControls(static_cast<int>(wParam), msg::LowWord(static_cast<std::uintptr_t>(lParam)),
                   msg::HighWord(static_cast<std::uintptr_t>(lParam)));
    return 0;
  }
  if (message == msg::kCommand && msg::LowWord(wParam) == kTargetListId &&
      msg::HighWord(wParam) == CBackstageListBox::kSelChange) {
    OnTargetSelChange();
    return 1;
  }
  return CBackstagePageBase::WindowProc(message, wParam, lParam);
}

void CBackstagePageHasTargetsBase::DestroyWindow() {
  if (HasWindow()) OnDestroy();
  CBackstagePageBase::DestroyWindow();
}

void CBackstagePageHasTargetsBase::OnDestroy() { ClearTargets(); }

bool CBackstagePageHasTargetsBase::InitializePage(
    const std::wstring& title, const std::wstring& subtitle,
    std::span<const CBackstageListBoxItem* const> items) {
  if (!title_.CreateLabel(this, title, 0, 0, -1)) return false;
  if (!subtitle_.CreateLabel(this, subtitle, 0, 0, -1)) return false;
  QWidget* divider = divider_.Widget();
  if (divider == nullptr || Widget() == nullptr) return false;
  divider->setParent(Widget());
  divider->setFocusPolicy(Qt::NoFocus);
  divider->setGeometry(0, 0, 1, 0);
  divider->show();
  hasDivider_ = true;
  for (const CBackstageListBoxItem* item : items)
    if (item != nullptr) targets_.AddItem(*item, -1);
  targets_.SetCurSel(0);
  OnTargetSelChange();
  return true;
}

void CBackstagePageHasTargetsBase::InitializeSubDialog(CBackstagePageSubDialog& subDialog) {
  if (subDialog.HasWindow()) return;
  if (!subDialog.CreateSubDialog(*this)) {
    KLOG(Log::kErr, "CBackstagePageHasTargetsBase::InitializeSubDialog",
         "Failed to create dialog! Error: " << errno << ")");
    return;
  }
  subDialogs_.push_back(&subDialog);
}

bool CBackstagePageHasTargetsBase::OnSetActive() {
  if (BackstageFrame* frame = Frame()) frame->FrameWindow().SendMessage(kStoreAllDiagrams, 0, 0);
  if (!PopulateTargets()) return CBackstagePageBase::OnSetActive();
  targets_.SetCurSel(0);
  OnTargetSelChange();
  return true;
}

bool CBackstagePageHasTargetsBase::PopulateTargets() { return false; }

bool CBackstagePageHasTargetsBase::ClearTargets() {
  if (targets_.GetCount() == 0) return false;
  for (int row = 0; row < targets_.GetCount(); ++row) {
    CBackstageListBoxItem* item = targets_.GetItem(row);
    if (item == nullptr || item->target == nullptr) continue;
    delete item->target;
    item->target = nullptr;
  }
  targets_.RemoveAll();
  return true;
}

void CBackstagePageHasTargetsBase::OnTargetChanged(CBackstageListBoxItem*) {}

void CBackstagePageHasTargetsBase::OnTargetSelChange() {
  CBackstageListBoxItem* item = targets_.GetSelectedItem();
  if (item == nullptr) return;
  OnTargetChanged(item);
  RecalcLayout();
}

void CBackstagePageHasTargetsBase::RecalcLayout() {
  const QWidget* widget = Widget();
  if (widget == nullptr) return;
  LayoutControls(0, widget->width(), widget->height());
}

void CBackstagePageHasTargetsBase::LayoutControls(int, int, int) {
  if (!targets_.HasWindow()) return;
  const QRect list = targets_.Widget()->geometry();
  const int left = list.x();
  const int top = list.y();
  const int right = list.x() + list.width();
  if (title_.HasWindow()) {
    QWidget* label = title_.Widget();
    label->move(left, left / 2);
    // The label's spacing below the text may reach the list, which must stay whole.
    label->stackUnder(targets_.Widget());
  }
  if (hasDivider_)
    divider_.Widget()->setGeometry(right, top, divider_.Widget()->width(), list.height());
  if (subtitle_.HasWindow()) {
    QWidget* label = subtitle_.Widget();
    label->move(right + kSubTitleGap, top);
    PositionSubDialogs(right + kSubTitleGap, label->y() + label->height() + kSubDialogTop);
    return;
  }
  PositionSubDialogs(right + kSubTitleGap, kSubDialogTop);
}

void CBackstagePageHasTargetsBase::PositionSubDialogs(int x, int y) {
  const QWidget* widget = Widget();
  if (widget == nullptr) return;
  for (CBackstagePageSubDialog* dialog : subDialogs_)
    if (dialog->HasWindow()) dialog->Move(x, y, widget->width() - x, widget->height() - y);
}

void CBackstagePageHasTargetsBase::ShowSubDialog(CBackstagePageSubDialog* dialog) {
  for (CBackstagePageSubDialog* each : subDialogs_) {
    if (!each->HasWindow()) continue;
    if (each == dialog) {
      each->Show();
      each->SetFocus();
    } else {
      each->Hide();
    }
  }
}

bool CBackstagePageHasTargetsBase::PromptFileName(std::wstring& text, bool open) {
  fw::ui::DocManager* manager = fw::ui::DocManager::Installed();
  if (manager == nullptr) {
    // WAITS(document manager): a run without windows has no file prompt.
    Log::NotAvailableOnce(g_noDocManagerLogged, "CBackstagePageHasTargetsBase::PromptFileName",
                          "Document manager");
    return false;
  }
  return manager->DoPromptFileName(text,
                                   open ? ids::strings::kOpenTitle : ids::strings::kSaveAsTitle,
                                   kFileMustExist, open, nullptr);
}

// ---- Simple command sub-dialog ----

CBackstagePageSimpleCommandSubDialog::CBackstagePageSimpleCommandSubDialog()
    : CBackstagePageSubDialog(kTemplateId) {}

CBackstagePageSimpleCommandSubDialog::CBackstagePageSimpleCommandSubDialog(
    std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : CBackstagePageSubDialog(std::move(dialogTemplate)) {}

bool CBackstagePageSimpleCommandSubDialog::OnInitDialog() {
  const bool focus = CBackstagePageSubDialog::OnInitDialog();
  // Static texts grey on white; other controls keep their own colours.
  for (QLabel* label : Widget()->findChildren<QLabel*>()) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(127, 127, 127));
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
  }
  return focus;
}

std::intptr_t CBackstagePageSimpleCommandSubDialog::WindowProc(unsigned message,
                                                               std::uintptr_t wParam,
                                                               std::intptr_t lParam) {
  if (message == msg::kCommand && msg::LowWord(wParam) == kCommandButtonId) {
    if (fw::ui::Window* main = fw::ui::Window::FromWidget(fw::ui::Window::MainWidget()))
      main->SendMessage(msg::kCommand, msg::MakeWParam(command_, 0), 0);
    return 1;
  }
  return CBackstagePageSubDialog::WindowProc(message, wParam, lParam);
}

void CBackstagePageSimpleCommandSubDialog::SetCommandIcon(const fw::ui::RibbonImageManager* images,
                                                          unsigned id) {
  constexpr int kIconSize = 32;
  if (images == nullptr) return;
  const QImage image = images->GetImage(id, kIconSize, fw::ui::RibbonImageManager::kStateNormal);
  auto* button = qobject_cast<QAbstractButton*>(Item(kCommandButtonId));
  if (image.isNull() || button == nullptr) return;
  button->setIcon(QIcon(QPixmap::fromImage(image)));
  button->setIconSize(QSize(kIconSize, kIconSize));
}

void CBackstagePageSimpleCommandSubDialog::SetDescription(const std::wstring& text) {
  SetItemText(kDescriptionId, text);
}

// ---- Page icons ----

void backstage::RegisterPageIcons(fw::ui::RibbonImageManager& images,
                                  std::initializer_list<BackstageIconPair> icons) {
  for (const BackstageIconPair& icon : icons) {
    const bool normal = images.SetVectorIcon(icon.normal, icon.id, kPageIconSize,
                                             fw::ui::RibbonImageManager::kStateNormal);
    const bool disabled = images.SetVectorIcon(icon.disabled, icon.id, kPageIconSize,
                                               fw::ui::RibbonImageManager::kStateDisabled);
    if (!normal || !disabled)
      KLOG(Log::kWrn, "backstage::RegisterPageIcons", "Icon " << icon.id << " not registered");
  }
}

std::shared_ptr<const fw::ImageBuffer> backstage::PageIcon(const fw::ui::RibbonImageManager& images,
                                                           unsigned id) {
  const QImage image = images.GetImage(id, kPageIconSize, fw::ui::RibbonImageManager::kStateNormal);
  if (image.isNull()) return nullptr;
  return std::make_shared<const fw::ImageBuffer>(fw::ui::ToImageBuffer(image));
}
