// The editor services in use and their recorders.
#include "model/cmd/EditorServices.h"

#include "model/DocumentHooks.h"
#include "model/cmd/HeadlessEditorServices.h"

#include <mutex>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include <utility>

// Gives the window and service interfaces their default answers for a program without windows, and
// keeps two process-wide slots: the services in use and the runner of the shape dialogs. Each slot
// is a function-local static with its own mutex, and installing swaps the new value in and hands
// the old one back. The two slots are independent, so replacing the services leaves the dialog
// runner in place. The headless services at the end keep their clipboard in memory.
EditorWindow::~EditorWindow() = default;

// Form messages mean something only to the form entry window, which answers them itself.
void EditorWindow::PostFormMessage(unsigned /*message*/, std::uintptr_t /*wParam*/,
                                   std::intptr_t /*lParam*/) {}
// Only windows inside a frame (the form entry window) have one to post to.
void EditorWindow::PostTextToFrame(unsigned /*message*/, std::uintptr_t /*wParam*/,
                                   const std::wstring& /*text*/) {}
void EditorWindow::SendTextToFrame(unsigned /*message*/, std::uintptr_t /*wParam*/,
                                   const std::wstring& /*text*/) {}
void EditorWindow::PostToFrame(unsigned /*message*/) {}
void EditorWindow::PostKeyDown(int /*virtualKey*/) {}
std::intptr_t EditorWindow::SendButtonMessage(unsigned /*message*/, std::uintptr_t /*wParam*/,
                                              const kShapePath& /*record*/,
                                              std::unique_ptr<std::wstring> /*text*/) {
  return 0;
}
bool EditorWindow::SendToParentDescendant(unsigned /*controlId*/, unsigned /*message*/) {
  return false;
}
ProgressRun::~ProgressRun() = default;
EditorServices::~EditorServices() = default;

// The notice is dropped here, and the null token tells the caller that no call will come.
std::shared_ptr<void> EditorServices::OnClipboardChanged(std::function<void()> /*notice*/) {
  return nullptr;
}

bool EditorServices::PromptCommand(const std::wstring& /*prompt*/, std::wstring& /*command*/) {
  return false;
}

void EditorServices::DisplayMessageId(unsigned id, unsigned /*flags*/) {
  KLOG(Log::kMbx, "EditorServices::DisplayMessageId",
       fw::WideToUtf8(fw::StringTable::Load(id)) << " (" << id << ")");
}

void EditorServices::DisplayMessageText(const std::wstring& text, unsigned /*flags*/) {
  KLOG(Log::kMbx, "EditorServices::DisplayMessageText", fw::WideToUtf8(text));
}

bool EditorServices::PostToActiveView(unsigned /*message*/, const kShapePath& /*record*/) {
  return false;
}

ShapeDialogRunner::~ShapeDialogRunner() = default;

namespace {

struct InstalledDialogs {
  std::mutex mutex;
  std::shared_ptr<ShapeDialogRunner> runner;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
InstalledDialogs& TheDialogs() {
  static InstalledDialogs dialogs;
  return dialogs;
}

// Answers a shared copy and releases the mutex on return. A modal dialog therefore runs without
// the lock, may open another dialog or install a runner, and keeps its own runner alive until it
// ends.
std::shared_ptr<ShapeDialogRunner> DialogRunner() {
  InstalledDialogs& dialogs = TheDialogs();
  std::lock_guard lock(dialogs.mutex);
  return dialogs.runner;
}

}  // namespace

int EditorServices::RunPropertySheet(const PropertySheetRequest& request) {
  const std::shared_ptr<ShapeDialogRunner> runner = DialogRunner();
  // A missing runner gives the same 0 as Cancel, so callers cannot tell the two apart.
  return runner ? runner->RunPropertySheet(request) : 0;
}

int EditorServices::RunTextDialog(const TextDialogRequest& request) {
  const std::shared_ptr<ShapeDialogRunner> runner = DialogRunner();
  return runner ? runner->RunTextDialog(request) : 0;
}

std::shared_ptr<ShapeDialogRunner> EditorServices::InstallShapeDialogs(
    std::shared_ptr<ShapeDialogRunner> runner) {
  InstalledDialogs& dialogs = TheDialogs();
  std::lock_guard lock(dialogs.mutex);
  // After the swap the parameter holds the previous runner, which leaves with the return value, so
  // it is not destroyed while the mutex is held.
  std::swap(dialogs.runner, runner);
  return runner;
}

namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<EditorServices> services;
};

Installed& TheInstalled() {
  static Installed installed;
  return installed;
}

}  // namespace

// Creates the headless services on first use. The reference does not keep the services alive:
// after an Install they last only as long as someone holds the pointer it answered.
EditorServices& EditorServices::Get() {
  Installed& installed = TheInstalled();
  std::lock_guard lock(installed.mutex);
  if (!installed.services) installed.services = std::make_shared<HeadlessEditorServices>();
  return *installed.services;
}

// Answers null when nothing was installed and Get has not run yet. Passing that null back later is
// fine, as it installs new headless services.
std::shared_ptr<EditorServices> EditorServices::Install(std::shared_ptr<EditorServices> services) {
  Installed& installed = TheInstalled();
  std::lock_guard lock(installed.mutex);
  if (!services) services = std::make_shared<HeadlessEditorServices>();
  std::swap(installed.services, services);
  return services;
}

void HeadlessEditorServices::ActionDone(kDrawing* /*drawing*/, const LRect* /*extents*/) {}

// Does nothing for a null document or while no markModified hook is set.
void HeadlessEditorServices::MarkModified(kCaseDocument* document) {
  if (document != nullptr && DocumentHooks::Get().markModified != nullptr)
    DocumentHooks::Get().markModified(document);
}

// The count is ignored, but a real object is answered so that callers can call Step without a null
// check.
std::unique_ptr<ProgressRun> HeadlessEditorServices::BeginProgress(int /*count*/) {
  class Silent : public ProgressRun {
   public:
    void Step() override {}
  };
  return std::make_unique<Silent>();
}

// The old items are replaced as a whole, and an empty list clears them. Storing in memory has no
// failure to report, hence the constant true.
bool HeadlessEditorServices::SetClipboard(std::vector<ClipboardItem> items) {
  std::lock_guard lock(mutex_);
  clipboard_ = std::move(items);
  return true;
}

// Answers a copy made under the lock, so a later SetClipboard does not alter what the caller
// holds.
std::vector<ClipboardItem> HeadlessEditorServices::Qry_Clipboard() const {
  std::lock_guard lock(mutex_);
  return clipboard_;
}
