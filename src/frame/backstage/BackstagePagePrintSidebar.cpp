// The Print page's sidebar.
#include "frame/backstage/BackstagePagePrintSidebar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>
#include <cerrno>
#include <memory>

#include "foundation/Log.h"
#include "frame/backstage/BackstagePage.h"
#include "frame/backstage/BackstagePagePrint.h"
#include "frame/backstage/DravelinPrintPreviewView.h"
#include "fw/draw/DeviceContext.h"
#include "fw/core/StringTable.h"
#include "fw/ui/WindowMessages.h"
#include "resources/StringIds.h"

namespace {
namespace msg = fw::ui::msg;
}  // namespace

// Drives the Print page's side strip, whose single button either prints or creates a PDF.
// CreateSidebar makes the window inside the page, and initialisation rebuilds the button from an
// icon label and a caption label. SetPrinterMode then rewrites that caption and stores the mode
// that OnPrint reads when the button is clicked. A click works only once SetPage has supplied the
// page and the page holds a preview.
CBackstagePagePrintSidebarDlg::CBackstagePagePrintSidebarDlg() : Dialog(kTemplateId) {}

CBackstagePagePrintSidebarDlg::CBackstagePagePrintSidebarDlg(
    std::optional<fw::ui::DialogTemplate> dialogTemplate)
    : Dialog(std::move(dialogTemplate)) {}

bool CBackstagePagePrintSidebarDlg::CreateSidebar(fw::ui::Window& page) {
  // Set before the window is created, so that even the first paint is white.
  SetPaintHandler([](fw::DeviceContext& dc, const fw::ui::PaintBuffer& buffer) {
    dc.FillSolidRect({0, 0, buffer.width, buffer.height}, fw::MakeColor(255, 255, 255));
  });
  if (page.Widget() == nullptr || !Create(page.Widget())) return false;
  QWidget* widget = Widget();
  // Changing the parent with these flags makes the dialog an embedded child instead of a top-level
  // window. Qt hides a widget when its parent is set, hence the show() after it.
  widget->setParent(page.Widget(), Qt::Widget);
  widget->show();
  return true;
}

bool CBackstagePagePrintSidebarDlg::OnInitDialog() {
  const bool focus = Dialog::OnInitDialog();
  // A failed data exchange is only logged; the button is still built and the dialog still opens.
  if (!UpdateData(false))
    KLOG(Log::kWrn, "CBackstagePagePrintSidebarDlg::OnInitDialog",
         "UpdateData failed during CDialogBar init! Error: " << EINVAL);
  backstage::RegisterPageIcons(images_, {{kPrintImage, kPrintIconNormal, kPrintIconDisabled}});
  const QImage image =
      images_.GetImage(kPrintImage, kIconSize, fw::ui::RibbonImageManager::kStateNormal);
  if (auto* button = qobject_cast<QAbstractButton*>(Item(kPrintButtonId))) {
    // The icon above the text: both drawn by labels the clicks pass through.
    const QString text = button->text();
    // Kept before the button's own text is cleared, because SetPrinterMode(true) puts this caption
    // back.
    printCaption_ = text.toStdWString();
    button->setText(QString());
    button->setAccessibleName(text);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(2);
    auto* icon = new QLabel(button);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignCenter);
    if (!image.isNull()) icon->setPixmap(QPixmap::fromImage(image));
    auto* caption = new QLabel(text, button);
    // SetPrinterMode and ButtonCaption find the label by this object name, so the three places
    // must agree.
    caption->setObjectName(QStringLiteral("caption"));
    caption->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {icon, caption}) {
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      layout->addWidget(label);
    }
  }
  return focus;
}

std::intptr_t CBackstagePagePrintSidebarDlg::WindowProc(unsigned message, std::uintptr_t wParam,
                                                        std::intptr_t lParam) {
  // Only the control id in the low word is compared, so the notification code in the high word
  // plays no part.
  if (message == msg::kCommand && msg::LowWord(wParam) == kPrintButtonId) {
    OnPrint();
    return 1;
  }
  return Dialog::WindowProc(message, wParam, lParam);
}

// Call it after OnInitDialog, which fills printCaption_ and creates the caption label.
void CBackstagePagePrintSidebarDlg::SetPrinterMode(bool hasPrinter) {
  hasPrinter_ = hasPrinter;
  const std::wstring caption =
      hasPrinter ? printCaption_ : fw::StringTable::Load(ids::strings::kPrintDialogCreatePdf);
  if (auto* button = qobject_cast<QAbstractButton*>(Item(kPrintButtonId))) {
    button->setAccessibleName(QString::fromStdWString(caption));
    if (auto* label = button->findChild<QLabel*>(QStringLiteral("caption")))
      label->setText(QString::fromStdWString(caption));
  }
  if (auto* note = qobject_cast<QLabel*>(Item(kNoPrinterNoteId))) {
    note->setText(
        QString::fromStdWString(fw::StringTable::Load(ids::strings::kInstallPrinterFirst)));
    note->setVisible(!hasPrinter);
  }
}

// Reads the label, since the button's own text is empty; gives an empty string before the label
// exists.
std::wstring CBackstagePagePrintSidebarDlg::ButtonCaption() const {
  const auto* button = qobject_cast<const QAbstractButton*>(Item(kPrintButtonId));
  const auto* label =
      button != nullptr ? button->findChild<QLabel*>(QStringLiteral("caption")) : nullptr;
  return label != nullptr ? label->text().toStdWString() : std::wstring();
}

void CBackstagePagePrintSidebarDlg::OnPrint() {
  if (page_ == nullptr) return;
  // Held here: closing the backstage lets the page go of it.
  const std::shared_ptr<CDravelinPrintPreviewView> preview = page_->PreviewView();
  // Without a preview the click does nothing and the backstage stays open.
  if (!preview) return;
  preview->OnPreviewClose();
  preview->DestroyWindow();
  page_->CloseBackstage();
  page_->ReleasePreviewView();
  // Sent last, when the preview is gone and the backstage closed; the page still remembers which
  // view it previewed.
  page_->SendPrintCommand(hasPrinter_ ? kCmdFilePrint : CBackstagePagePrint::kCmdCreatePdf);
}
