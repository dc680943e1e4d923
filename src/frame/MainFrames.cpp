// The running program's case frames.
#include "attribedit/ShapeDialogs.h"
#include "frame/MainFrames.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "editor/TextEntryModal.h"
#include "editor/ViewDgmEditor.h"
#include "formviews/ViewEvidence.h"
// Rich text.
#include "formviews/FormRichEditView.h"
#include "formviews/ViewFormEntry.h"
#include "formviews/FormEditors.h"
#include "foundation/Log.h"
#include "frame/FrameCommon.h"
#include "frame/FrameEditorServices.h"
#include "frame/FrameMessages.h"
#include "frame/FramePropertiesBar.h"
#include "frame/FrameSymbolBar.h"
#include "frame/PrintDialogCustom.h"
#include "fw/ui/Application.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"
#include "settings/GlobalLocale.h"

namespace {

constexpr int kEditorKinds[] = {editor_kind::kFormEntry, editor_kind::kLegacyDrawing,
                                editor_kind::kRichText, editor_kind::kAttachment};

// Every view of the frame: the four editor views and the SVG editors.
template <typename Visit>
void ForEachView(CFrameCommon& frame, Visit visit) {
  // A frame may lack a view of some kind; it is skipped, so visitors always get a real view.
  for (const int kind : kEditorKinds) {
    if (CFrameView* view = frame.View(kind)) visit(*view);
  }
  if (CFrameSvgEditors* editors = frame.SvgEditors())
    editors->ForEachEditor([&visit](CFrameSvgEditor& editor) { visit(editor); });
}

}  // namespace

// The session manager's question before a logout: a modified case stops it.
struct MainFrames::Session {
  // Receiver of the session manager's signal. Destroying it ends the connection, so the handler
  // can't run on a MainFrames that is gone.
  QObject context;
};

void MainFrames::Install() {
  app::SetCaseFramesFactory([](CAppCommon& app) { return std::make_unique<MainFrames>(app); });
}

// Installs process-wide hooks and factories before any frame exists, so that the first frame is
// already built with the real views and bars. The destructor takes back those that refer to this
// object or to the frame parts, so only one MainFrames should stand at a time.
MainFrames::MainFrames(CAppCommon& app) : app_(app) {
  fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
    return kGlobalLocale::FindResource(kind, name);
  });
  CFrameCommon::SetExitHandler([this] {
    if (fw::ui::Application* framework = app_.Framework()) framework->Quit(0);
  });
  // The editor core reaches the system clipboard, progress bars and the frames through these.
  FrameEditorServices::Install();
  // The property sheet and the text dialogs of the editing commands.
  InstallShapeDialogs();
  // Shapes ask for a text typed in place through the popup.
  kTextEntryModal::InstallPopup();
  // Form items make the form entry window's editors.
  InstallFormEditors();
  // Print jobs and the print set-up run the print dialog.
  print::SetPrintDialogFactory([](kPrintContext* context, bool setupOnly) {
    return std::unique_ptr<print::PrintDialog>(
        std::make_unique<CPrintDialogCustom>(context, setupOnly));
  });
  // The editor views built so far take the place of their stand-ins.
  FrameParts::RegisterView(editor_kind::kLegacyDrawing, [](CFrameCommon& frame, unsigned paneId) {
    return std::make_unique<CViewDgmEditor>(frame, &frame, paneId);
  });
  FrameParts::RegisterView(editor_kind::kFormEntry, [](CFrameCommon& frame, unsigned paneId) {
    return std::make_unique<CViewFormEntry>(frame, &frame, paneId);
  });
  FrameParts::RegisterView(editor_kind::kAttachment, [](CFrameCommon& frame, unsigned paneId) {
    return std::make_unique<CViewEvidence>(frame, &frame, paneId);
  });
  // Rich text.
  FrameParts::RegisterView(editor_kind::kRichText, [](CFrameCommon& frame, unsigned paneId) {
    return std::make_unique<CFormRichEditView>(frame, &frame, paneId);
  });
  // symbol bar
  FrameSymbolBar::Register(true);
  // The attribute editing's properties bar.
  FramePropertiesBar::Register(true);
  // Without a GUI application object the cast gives null and no logout question is connected.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    session_ = std::make_unique<Session>();
    QObject::connect(gui, &QGuiApplication::commitDataRequest, &session_->context,
                     [this](QSessionManager& manager) {
                       for (const auto& frame : frames_) {
                         // An answer of 0 refuses the logout, and the first refusal ends the
                         // round: later frames aren't asked.
                         if (frame->OnQueryEndSession() == 0) {
                           manager.cancel();
                           return;
                         }
                       }
                     });
  }
}

MainFrames::~MainFrames() {
  FrameEditorServices::Uninstall();
  kTextEntryModal::UninstallPopup();
  print::SetPrintDialogFactory(nullptr);
  FrameParts::RegisterView(editor_kind::kLegacyDrawing, nullptr);
  FrameParts::RegisterView(editor_kind::kFormEntry, nullptr);
  FrameParts::RegisterView(editor_kind::kAttachment, nullptr);
  FrameParts::RegisterView(editor_kind::kRichText, nullptr);
  FrameSymbolBar::Register(false);
  FramePropertiesBar::Register(false);
  session_.reset();
  CFrameCommon::SetExitHandler(nullptr);
  // These frames already had OnDestroy called in Bury; they only need deleting.
  closed_.clear();
  // Frames go before the documents they show.
  while (!frames_.empty()) {
    // Taken from the back, so the main frame at the front goes last. Each frame gets OnDestroy
    // while its object is still whole, before the pop deletes it.
    frames_.back()->OnDestroy();
    frames_.pop_back();
  }
  // Removed last, so that the frames can still look up resources while they are torn down.
  fw::ui::Resources::SetProvider(nullptr);
}

// Compares addresses, so the document must be the very object the frame shows, not an equal one.
CFrameCommon* MainFrames::FrameOf(const CDravelinDoc& doc) const {
  for (const auto& frame : frames_) {
    if (frame->GetActiveDocument() == &doc) return frame.get();
  }
  return nullptr;
}

CFrameCommon* MainFrames::ActiveFrame() const {
  const QWidget* active = QApplication::activeWindow();
  for (const auto& frame : frames_) {
    if (active != nullptr && frame->Widget() == active) return frame.get();
  }
  // When a dialog or another program's window is active, no frame matches and the main frame
  // stands in. Callers that need a truly active frame must check for that themselves.
  return frames_.empty() ? nullptr : frames_.front().get();
}

void MainFrames::CreateFrame(CDravelinDoc& doc, bool makeVisible) {
  auto frame = std::make_unique<kMainFrm>();
  if (!frame->LoadFrame(&doc)) {
    KLOG(Log::kErr, "MainFrames::CreateFrame", L"No frame for the case " << doc.GetTitle());
    // A frame that failed to load never enters the list, so it is wound down here before the
    // pointer deletes it.
    frame->OnDestroy();
    return;
  }
  frames_.push_back(std::move(frame));
  // Frames made while the program starts show when its splash screen goes.
  if (makeVisible && shown_) frames_.back()->ActivateFrame(kShowNormal);
}

bool MainFrames::HasMainWindow() { return MainFrame() != nullptr; }

bool MainFrames::MainWindowIsMainFrame() { return MainFrame() != nullptr; }

std::intptr_t MainFrames::SendToMainFrame(unsigned message) {
  fw::ui::MainWindow* frame = MainFrame();
  // With no frame the result is 0, which a caller can't tell from a handler that answered 0.
  return frame != nullptr ? frame->SendMessage(message) : 0;
}

bool MainFrames::WizardCancelled() {
  const CFrameCommon* frame = ActiveFrame();
  return frame != nullptr && frame->StartupWizardCancelled();
}

CDravelinDoc* MainFrames::ActiveDocument() {
  const CFrameCommon* frame = ActiveFrame();
  return frame != nullptr ? frame->GetActiveCaseDocument() : nullptr;
}

bool MainFrames::HasActiveFrame() { return ActiveFrame() != nullptr; }

void MainFrames::SendToActiveFrameDescendants(unsigned message) {
  if (CFrameCommon* frame = ActiveFrame())
    ForEachView(*frame, [message](CFrameView& view) { view.SendMessage(message); });
}

std::intptr_t MainFrames::SendToActiveFrame(unsigned message) {
  CFrameCommon* frame = ActiveFrame();
  return frame != nullptr ? frame->SendMessage(message) : 0;
}

void MainFrames::ActivateFrame(CDravelinDoc& doc, bool makeVisible) {
  CFrameCommon* frame = FrameOf(doc);
  if (frame != nullptr && makeVisible) frame->ActivateFrame(kShowNormal);
}

bool MainFrames::HandOverDroppedFile(const std::wstring& path) {
  CFrameCommon* frame = ActiveFrame();
  // ActiveFrame may have fallen back to the main frame, so the active window is compared again: a
  // file is taken only by a frame that is visible and really in front.
  if (frame == nullptr || !frame->IsVisible() || QApplication::activeWindow() != frame->Widget())
    return false;
  // The path is only lent for the duration of the call, so this has to be a sent message and not a
  // posted one.
  frame->SendMessage(frame_msg::kAddAttachmentFile, 0, fw::ui::PassBorrowed(&path));
  return true;
}

fw::ui::MainWindow* MainFrames::MainFrame() {
  return frames_.empty() ? nullptr : frames_.front().get();
}

bool MainFrames::ImportCustomListXml(const std::wstring& path) {
  // Filled by the frame's import and dropped here; callers learn only whether the import
  // succeeded.
  std::wstring next;
  return !frames_.empty() && frames_.front()->ImportCustomListXml(path, next);
}

void MainFrames::ShowFrames() {
  // Set before the loop, so a frame created from now on shows itself in CreateFrame.
  shown_ = true;
  for (const auto& frame : frames_) {
    if (!frame->IsVisible()) frame->ActivateFrame(kShowNormal);
  }
}

bool MainFrames::HasVisibleView(CDravelinDoc& doc) {
  CFrameCommon* frame = FrameOf(doc);
  if (frame == nullptr) return false;
  bool visible = false;
  // Shown by the editor switch, whether or not the frame itself is on screen.
  ForEachView(*frame, [&visible](CFrameView& view) {
    // isHidden reports the widget's own state, while isVisible would also be false whenever the
    // frame around it is not shown.
    visible = visible || (view.Widget() != nullptr && !view.Widget()->isHidden());
  });
  return visible;
}

void MainFrames::SendToFrameDescendants(CDravelinDoc& doc, unsigned message) {
  if (CFrameCommon* frame = FrameOf(doc))
    ForEachView(*frame, [message](CFrameView& view) { view.SendMessage(message); });
}

void MainFrames::MakeMainFrame(CDravelinDoc& doc) {
  const auto found = std::find_if(frames_.begin(), frames_.end(), [&doc](const auto& frame) {
    return frame->GetActiveDocument() == &doc;
  });
  if (found == frames_.end() || found == frames_.begin()) return;
  // Moves the found frame to the front and keeps the order of the others: with A, B, C, D and C
  // found, the result is C, A, B, D.
  std::rotate(frames_.begin(), found, found + 1);
  // The main widget must follow the front of the list, since MainFrame returns that entry.
  fw::ui::Window::SetMainWidget(frames_.front()->Widget());
}

void MainFrames::CancelModalDialogs() {
  for (const auto& frame : frames_) frame->StopStartupDialogs();
  // Each cancelled dialog leaves its modal loop once control returns to it; the next one up
  // becomes the active modal widget at once.
  QWidget* last = nullptr;
  while (QWidget* modal = QApplication::activeModalWidget()) {
    // The same dialog coming up twice in a row means it did not close; stopping here avoids an
    // endless loop.
    if (modal == last) break;
    last = modal;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }
}

bool MainFrames::HasFirstViewFrame(CDravelinDoc& doc) { return FrameOf(doc) != nullptr; }

std::intptr_t MainFrames::SendToFirstViewFrame(CDravelinDoc& doc, unsigned message,
                                               std::uintptr_t wParam, std::intptr_t lParam) {
  CFrameCommon* frame = FrameOf(doc);
  return frame != nullptr ? frame->SendMessage(message, wParam, lParam) : 0;
}

void MainFrames::PostToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
  if (CFrameCommon* frame = FrameOf(doc)) frame->PostMessage(message, wParam, lParam);
}

void MainFrames::PostCloseFirstViewFrame(CDravelinDoc& doc) {
  // Posted, so the frame closes from the message loop and not inside the caller, which may still
  // be using the document.
  if (CFrameCommon* frame = FrameOf(doc)) frame->PostMessage(fw::ui::msg::kClose);
}

void MainFrames::CloseFrames(CDravelinDoc& doc) {
  const auto found = std::find_if(frames_.begin(), frames_.end(), [&doc](const auto& frame) {
    return frame->GetActiveDocument() == &doc;
  });
  if (found == frames_.end()) return;
  std::unique_ptr<kMainFrm> frame = std::move(*found);
  // Out of the list before it is torn down, so FrameOf and ActiveFrame no longer find it during
  // that time. If it was the front one, the next frame becomes the main frame.
  frames_.erase(found);
  Bury(std::move(frame));
}

void MainFrames::Bury(std::unique_ptr<kMainFrm> frame) {
  // The close may run inside the frame's own event: the object goes once that is over.
  frame->Hide();
  frame->OnDestroy();
  // The object outlives its case for a short while, so it must not keep pointing at a document
  // that may be deleted meanwhile.
  frame->SetActiveDocument(nullptr);
  closed_.push_back(std::move(frame));
  // A zero timer fires on a later pass of the event loop. The weak pointer expires together with
  // this object, so the callback then leaves the members alone.
  QTimer::singleShot(0, [this, alive = std::weak_ptr<int>(alive_)] {
    if (!alive.expired()) closed_.clear();
  });
}

void MainFrames::BroadcastToDocumentFrames(unsigned message) {
  // Works on a copy of the pointers, because a handler may open or close frames and so change the
  // list during the loop.
  std::vector<kMainFrm*> frames;
  for (const auto& frame : frames_) frames.push_back(frame.get());
  for (kMainFrm* frame : frames) frame->SendMessage(message);
}

void MainFrames::SendToViews(CDravelinDoc& doc, unsigned message) {
  if (CFrameCommon* frame = FrameOf(doc))
    ForEachView(*frame, [message](CFrameView& view) { view.SendMessage(message); });
}

void MainFrames::UpdateAllViews(CDravelinDoc& doc, int hint) {
  if (CFrameCommon* frame = FrameOf(doc))
    ForEachView(*frame, [hint](CFrameView& view) { view.OnUpdate(hint); });
}

bool MainFrames::StoreAllDiagrams(CDravelinDoc& doc, std::wstring& failed) {
  CFrameCommon* frame = FrameOf(doc);
  CFrameSvgEditors* editors = frame != nullptr ? frame->SvgEditors() : nullptr;
  // No frame or no SVG editors means nothing to store, which counts as success and leaves the
  // failed name untouched.
  return editors == nullptr || editors->StoreAllDiagrams(failed);
}
