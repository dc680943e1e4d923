// embrix: the main program. Runs the start-up sequence, the event loop while a case frame is
// open, and the exit sequence; the exit code is the command exception code, else 0. It links
// libplotvane.so, whose entry points the start-up finds in the process.
#include <memory>

#include "app/BrowserServices.h"
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "frame/FileDlgSaveAsTemplate.h"
#include "frame/FrameCommon.h"
#include "frame/FrameParts.h"
#include "frame/MainFrames.h"
#include "fw/ui/browser/BrowserRuntime.h"
#include "settings/ui/DocManagerEx.h"
#include "svgeditor/BrowserStartup.h"
#include "svgeditor/CefBrowserHandler.h"
#include "svgeditor/SvgEditorManager.h"

int main(int argc, char** argv) {
  // The browser's scheme and shared contexts, before the application makes the Qt application.
  (void)fw::ui::browser::BrowserRuntime::PrepareProcess();
  app::SetBrowserServicesFactory([] { return std::make_unique<svg::BrowserStartup>(); });
  // Each open case shows in its own main frame, with an SVG editor per diagram of its forms.
  MainFrames::Install();
  FrameParts::RegisterSvgEditors([](CFrameCommon& frame) {
    return std::make_unique<svg::CSvgEditorManager>(
        frame, []() -> svg::BrowserClient* { return svg::BrowserStartup::CurrentHandler(); });
  });
  CDravelinApp app;
  if (app.InitInstance(argc, argv)) {
    // A diagram template being edited is saved through the template save dialog.
    if (auto* documents = dynamic_cast<CDocManagerEx*>(fw::ui::DocManager::Installed()))
      documents->SetSaveSvgTemplate(PromptSaveAsTemplate);
    (void)app.Run();
  }
  return app::cmdcode::ExitStatus(app.ExitInstance());
}
