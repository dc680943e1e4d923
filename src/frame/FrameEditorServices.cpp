// The editor core's services over the case frames, Qt's clipboard, cursor and input state, and
// the settings library's progress dialog.
#include "frame/FrameEditorServices.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QMimeData>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/AppCommon.h"
#include "app/AppDocument.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "editor/CommandDlg.h"
#include "editor/EditPointDlg.h"
#include "frame/FrameCommon.h"
#include "model/shape/PointEditor.h"
#include "frame/FrameMessages.h"
#include "fw/ui/Application.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/OwnedPayload.h"
#include "model/shape/ShapePath.h"
#include "fw/ui/ScreenInfo.h"
#include "settings/ui/ProgressDlg.h"

namespace {

// Bits per pixel when there is no screen to ask, as in a run without windows.
constexpr int kNoScreenBitsPerPixel = 24;

// The progress dialog of a long action: range 1 to the command count, step 1, no Cancel.
class DialogProgressRun final : public ProgressRun {
 public:
  explicit DialogProgressRun(int count) {
    dialog_.SetRange(kFirst, std::max(kFirst, count));
    dialog_.SetStep(1);
    dialog_.SetShowCancel(false);
    if (dialog_.Create()) dialog_.SetPos(kFirst);
  }

  void Step() override {
    if (!dialog_.HasWindow()) return;
    const int previous = dialog_.StepIt();
    // A step past the end starts the bar over; the position keeps it full.
    dialog_.SetPos(kFirst + previous);
  }

 private:
  static constexpr int kFirst = 1;
  CProgressDlg dialog_;
};

QClipboard* SystemClipboard() {
  return qGuiApp != nullptr ? QGuiApplication::clipboard() : nullptr;
}

// The MIME type under which an image that Qt holds only as its image object is offered.
constexpr const char* kPngMimeType = "image/png";

// The PNG file of the image; empty when it cannot be encoded.
QByteArray EncodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    return {};
  return bytes;
}

// One subscription to the clipboard's changes. Disconnecting after the application (and its
// clipboard) went is harmless.
class ClipboardWatch {
 public:
  explicit ClipboardWatch(QMetaObject::Connection connection)
      : connection_(std::move(connection)) {}
  ~ClipboardWatch() { QObject::disconnect(connection_); }
  ClipboardWatch(const ClipboardWatch&) = delete;
  ClipboardWatch& operator=(const ClipboardWatch&) = delete;

 private:
  QMetaObject::Connection connection_;
};

ClipboardItem ItemOf(const QString& format, const QByteArray& bytes) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  return ClipboardItem{format.toStdWString(), GlobalBlock(first, first + bytes.size())};
}

}  // namespace

FrameEditorServices::~FrameEditorServices() {
  if (qGuiApp == nullptr) return;
  for (; waitCursors_ > 0; --waitCursors_) QGuiApplication::restoreOverrideCursor();
}

void FrameEditorServices::Install() {
  if (dynamic_cast<FrameEditorServices*>(&EditorServices::Get()) == nullptr)
    EditorServices::Install(std::make_shared<FrameEditorServices>());
  // The point position dialog edits points, over the main frame.
  kEditPointDlg::Install([]() -> fw::ui::Window* { return MainFrame(); });
}

void FrameEditorServices::Uninstall() {
  if (dynamic_cast<FrameEditorServices*>(&EditorServices::Get()) != nullptr)
    EditorServices::Install(nullptr);
  PointEditor::SetHandler(nullptr);
}

CFrameCommon* FrameEditorServices::MainFrame() {
  const std::vector<CFrameCommon*> frames = CFrameCommon::Frames();
  if (frames.empty()) return nullptr;
  // A dialog up over a frame leaves that frame the active one.
  for (const QWidget* window = qApp != nullptr ? QApplication::activeWindow() : nullptr;
       window != nullptr;
       window = window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr) {
    const auto found = std::find_if(frames.begin(), frames.end(), [window](CFrameCommon* frame) {
      return frame->Widget() == window;
    });
    if (found != frames.end()) return *found;
  }
  return frames.front();
}

void FrameEditorServices::ActionDone(kDrawing* /*drawing*/, const LRect* extents) {
  if (CFrameCommon* frame = MainFrame())
    frame->SendMessage(frame_msg::kRefreshSelection, 0, fw::ui::PassBorrowed(extents));
}

void FrameEditorServices::MarkModified(kCaseDocument* handle) {
  CDravelinDoc* document = CDravelinDoc::From(handle);
  if (document == nullptr) return;
  document->SetModifiedFlag(true);
  document->m_bEditHistoryDirty = true;
}

std::unique_ptr<ProgressRun> FrameEditorServices::BeginProgress(int count) {
  return std::make_unique<DialogProgressRun>(count);
}

bool FrameEditorServices::SetClipboard(std::vector<ClipboardItem> items) {
  QClipboard* clipboard = SystemClipboard();
  if (clipboard == nullptr) return false;
  if (items.empty()) {
    clipboard->clear();
    return true;
  }
  auto data = std::make_unique<QMimeData>();
  for (const ClipboardItem& item : items) {
    data->setData(QString::fromStdWString(item.format),
                  QByteArray(reinterpret_cast<const char*>(item.data.data()),
                             static_cast<qsizetype>(item.data.size())));
  }
  const QMimeData* offered = data.get();
  clipboard->setMimeData(data.release());  // the clipboard owns it
  // A platform that could not take the clipboard's ownership shows the other owner's data.
  return clipboard->mimeData() == offered;
}

int FrameEditorServices::Qry_ScreenBitsPerPixel() const {
  const int bits = fw::ui::ScreenInfo::BitsPerPixel();
  return bits > 0 ? bits : kNoScreenBitsPerPixel;
}

void FrameEditorServices::MessageBeep() {
  if (qApp != nullptr) QApplication::beep();
}

std::vector<ClipboardItem> FrameEditorServices::Qry_Clipboard() const {
  std::vector<ClipboardItem> items;
  const QClipboard* clipboard = SystemClipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  if (data == nullptr) return items;
  bool hasPng = false;
  for (const QString& format : data->formats()) {
    const QByteArray bytes = data->data(format);
    if (format == QLatin1String(kPngMimeType) && !bytes.isEmpty()) hasPng = true;
    items.push_back(ItemOf(format, bytes));
  }
  // Qt's image object has no bytes of its own.
  if (!hasPng && data->hasImage()) {
    const QByteArray png = EncodePng(qvariant_cast<QImage>(data->imageData()));
    if (!png.isEmpty()) items.push_back(ItemOf(QString::fromLatin1(kPngMimeType), png));
  }
  return items;
}

std::shared_ptr<void> FrameEditorServices::OnClipboardChanged(std::function<void()> notice) {
  QClipboard* clipboard = SystemClipboard();
  if (clipboard == nullptr) return nullptr;
  return std::make_shared<ClipboardWatch>(
      QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, std::move(notice)));
}

bool FrameEditorServices::Qry_KeyDown(int virtualKey) const {
  if (qGuiApp == nullptr) return false;
  switch (virtualKey) {
    case kKeyLeftButton:
      return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    case kKeyControl:
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    case kKeyAlt:
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    case kKeyShift:
      return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    default:
      return false;
  }
}

void FrameEditorServices::ShowWaitCursor(bool on) {
  if (qGuiApp == nullptr) return;
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitCursors_;
  } else if (waitCursors_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --waitCursors_;
  }
}

void FrameEditorServices::EditorSettingsChanged() {
  // Posted, so that the frames read the settings after the change that is running now. Each
  // frame passes the change on to its own editors; no window under it is told directly.
  for (CFrameCommon* frame : CFrameCommon::Frames())
    frame->PostMessage(frame_msg::kEditorSettingsChanged);
}

bool FrameEditorServices::PromptCommand(const std::wstring& prompt, std::wstring& command) {
  kCommandDlg dialog(MainFrame());
  dialog.m_strPrompt = prompt;
  if (dialog.DoModal() != fw::ui::Dialog::kIdOk) return false;
  command = dialog.m_strCommand;
  return true;
}

void FrameEditorServices::DisplayMessageId(unsigned id, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) {
    app->DisplayMessageId(id, flags);
    return;
  }
  EditorServices::DisplayMessageId(id, flags);
}

void FrameEditorServices::DisplayMessageText(const std::wstring& text, unsigned flags) {
  if (CAppCommon* app = CAppCommon::Current()) {
    (void)app->DisplayMessageText(text, flags);
    return;
  }
  EditorServices::DisplayMessageText(text, flags);
}

bool FrameEditorServices::PostToActiveView(unsigned message, const kShapePath& record) {
  const auto* app = dynamic_cast<const CDravelinApp*>(CAppCommon::Current());
  const app::AppView* view = app != nullptr ? app->ActiveDocView() : nullptr;
  fw::ui::MessageTarget* window = view != nullptr ? view->ViewWindow() : nullptr;
  fw::ui::Application* loop = fw::ui::Application::Instance();
  if (window == nullptr || loop == nullptr) return false;
  const std::intptr_t copy = fw::ui::PassOwned(std::make_unique<kShapePath>(record));
  if (loop->PostMessage(window, message, 0, copy)) return true;
  fw::ui::TakeOwned<kShapePath>(copy).reset();
  return false;
}
