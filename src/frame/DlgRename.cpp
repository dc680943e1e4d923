// The navigator's rename dialog: the limit and place as it opens, the cleaning on OK.
#include "frame/DlgRename.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "app/AppCommon.h"
#include "foundation/FileUtil.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/ui/DataExchange.h"
#include "resources/StringIds.h"

namespace {

// Goes through the application object when there is one; otherwise the plain message box shows the
// text. Both return the button pressed.
int ShowText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) return app->DisplayMessageText(text, flags);
  return fw::MessageBox::Show(text, flags);
}

}  // namespace

CDlgRename::CDlgRename(std::optional<fw::Rect> anchor, std::uint16_t limit, std::wstring text,
                       fw::ui::Window* parent)
    : fw::ui::Dialog(kTemplateId, parent), name(std::move(text)), anchor_(anchor), limit_(limit) {}

// Mirrored, the dialog's right edge ends kMirrorGap before the anchor: left 500 and width 300 give
// x = 500 - 300 - 12 = 188. Otherwise it starts exactly at the anchor's right edge.
fw::Point CDlgRename::PlaceBeside(const fw::Rect& anchor, int width, bool mirrored) {
  return {mirrored ? anchor.left - width - kMirrorGap : anchor.right, anchor.top};
}

bool CDlgRename::OnInitDialog() {
  const bool focus = fw::ui::Dialog::OnInitDialog();
  // Zero must not reach setMaxLength, where it would block all typing.
  if (limit_ != 0) {
    if (auto* edit = qobject_cast<QLineEdit*>(Item(kEditId))) edit->setMaxLength(limit_);
  }
  if (anchor_ && Widget() != nullptr) {
    QWidget* window = Widget()->window();
    const bool mirrored = QApplication::layoutDirection() == Qt::RightToLeft;
    const fw::Point at = PlaceBeside(*anchor_, window->frameGeometry().width(), mirrored);
    window->move(at.x, at.y);
  }
  return focus;
}

void CDlgRename::DoDataExchange(fw::ui::DataExchange& exchange) { exchange.Text(kEditId, name); }

void CDlgRename::OnOK() {
  const std::wstring typed = GetItemText(kEditId);
  // The cleaning changes its argument in place, so it works on a copy and the typed text remains
  // for the comparison below.
  std::wstring cleaned = typed;
  if (!FileUtil::MakeValidFileName(cleaned)) {
    if (CAppCommon* app = CAppCommon::Current())
      app->DisplayMessageId(ids::strings::kNavNameInvalid, fw::kMbIconError);
    else
      fw::MessageBox::Show(fw::StringTable::Load(ids::strings::kNavNameInvalid), fw::kMbIconError);
    return;
  }
  if (cleaned != typed) {
    const std::wstring question =
        fw::StringTable::LoadFormat(ids::strings::kNavNameSuggested, {cleaned});
    // Any answer but Yes keeps the dialog open with the typed text. On Yes the edit takes the
    // cleaned name before the base OnOK, because name is exchanged with the edit.
    if (ShowText(question, fw::kMbYesNo | fw::kMbIconQuestion) != fw::kIdYes) return;
    SetItemText(kEditId, cleaned);
  }
  fw::ui::Dialog::OnOK();
}
