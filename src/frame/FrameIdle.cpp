// The main frame's idle refresh: it passes the refresh on to its windows and keeps the status
// bar, the properties bar and the keyboard focus in step with the editor that shows.
//
// The focus stays where the user types: in a line edit, a text edit (plain or rich), a combo
// box or a check box (the edit, rich edit, combo box and form check box and combo controls the
// rule was made for), and while a mouse button is down.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <atomic>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/RibbonBar.h"
#include "fw/core/StringTable.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysMaps.h"
#include "settings/KVSettings.h"

namespace {

// The layer of a form page that holds its form items.
constexpr const wchar_t* kFormEntryLayer = L"Form Entry";

// The message to every window below the frame, each once.
void SendToDescendants(fw::ui::Window& frame, unsigned message) {
  QWidget* root = frame.Widget();
  if (root == nullptr) return;
  std::vector<QPointer<QWidget>> widgets;
  for (QWidget* child : root->findChildren<QWidget*>()) widgets.emplace_back(child);
  std::set<fw::ui::Window*> sent;
  for (const QPointer<QWidget>& widget : widgets) {
    if (widget.isNull()) continue;  // gone while an earlier window handled the message
    fw::ui::Window* window = fw::ui::Window::FromWidget(widget.data());
    if (window == nullptr || window == &frame || !sent.insert(window).second) continue;
    window->SendMessage(message, 0, 0);
  }
}

// Whether the keyboard focus is in a control the user types into or ticks.
bool FocusInEntryControl() {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return false;
  return focus->inherits("QLineEdit") || focus->inherits("QTextEdit") ||
         focus->inherits("QPlainTextEdit") || focus->inherits("QComboBox") ||
         focus->inherits("QCheckBox");
}

// The drawing id a record's id text names; 0 when it names none.
std::int32_t IdOf(const std::wstring& text) {
  if (text.empty()) return 0;
  wchar_t* end = nullptr;
  const long id = std::wcstol(text.c_str(), &end, 10);
  return end != nullptr && *end == L'\0' ? static_cast<std::int32_t>(id) : 0;
}

}  // namespace

std::intptr_t CFrameCommon::OnIdleRefresh() {
  if (m_nActiveEditorKind != editor_kind::kNone) SendToDescendants(*this, frame_msg::kIdleRefresh);
  // The diagram editor's ribbon follows the page's command states and the view's own updates.
  if (m_nActiveEditorKind == editor_kind::kSvg && !IsBackstageOpen()) {
    if (kRibbonBar* bar = RibbonBar()) bar->UpdateControls();
  }

  CDravelinDoc* doc = GetActiveDocument();
  if (doc == nullptr && m_pLegacyEditorView) doc = m_pLegacyEditorView->Document();
  if (doc == nullptr) return 0;

  if (m_nActiveEditorKind == editor_kind::kNone && m_bStartupWizardCancelled == 0) {
    const CKVSettings* settings = CKVSettings::Instance();
    if (settings == nullptr || !settings->GetHideCaseWizard()) RunStartupBranch();
  }

  if (m_nActiveEditorKind == editor_kind::kSvg) PromptForCaseLocation(*doc);

  kWrkBk* workbook = doc->GetWorkbook();
  kDrawing* scene =
      workbook != nullptr ? workbook->FindSceneById(IdOf(m_strActiveObjectId)) : nullptr;
  switch (m_nActiveEditorKind) {
    case editor_kind::kFormEntry: {
      std::wstring tip;
      if (scene == nullptr || !scene->HasLayer(kFormEntryLayer) || !m_pFormEntryView ||
          !m_pFormEntryView->FocusedItemToolTip(tip))
        return 0;
      if (tip.empty()) tip = fw::StringTable::Load(ids::strings::kReady);
      if (!IsBackstageOpen() && m_wndStatusBar)
        m_wndStatusBar->SetPaneText(static_cast<int>(fw::ui::StatusBar::kMessagePane), tip);
      return 0;
    }
    case editor_kind::kLegacyDrawing:
      if (scene != nullptr) {
        (void)scene->Layers();  // a compressed shape collection is inflated first
        scene->RefreshActiveLayerEditor();
      }
      break;
    case editor_kind::kAttachment:
      break;
    default:
      return 0;
  }

  if (m_wndPropertiesBar && m_wndPropertiesBar->IsVisible()) m_wndPropertiesBar->Refresh();
  if (fw::ui::Window* editor = GetActiveEditorWindow()) {
    if (editor->IsEnabled() && editor->IsVisible() && !editor->HasFocus() &&
        !FocusInEntryControl() && QApplication::mouseButtons() == Qt::NoButton)
      editor->SetFocus();
    editor->SendMessage(frame_msg::kIdleRefresh, 0, 0);
  }
  return 0;
}

void CFrameCommon::PromptForCaseLocation(CDravelinDoc& doc) {
  constexpr std::uint16_t kPropCaseLocation = 40;
  if (setting::kMapPromptCaseLocation.Get() != 1 || !doc.GetProperty(kPropCaseLocation).empty() ||
      !m_pSvgEditorManager)
    return;
  CFrameSvgEditor* editor = m_pSvgEditorManager->Current();
  if (editor == nullptr || editor->BridgeState() != CFrameSvgEditor::kBridgeReady) return;
  editor->RequestLocationOnce();
}
