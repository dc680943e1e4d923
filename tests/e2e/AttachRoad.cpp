// Files added to a case through the frame, in embrix's own start-up and event loop under Qt's
// offscreen platform, as tests/e2e/attach_road.sh runs it: the program starts on a case file
// with a recording navigator in place of the case navigator, the files are handed to the frame
// as a dropped file is (message 1775, the path lent, a text for the new attachment's GUID), and
// the backstage's Save saves the case in place.
//
// Usage: attach_road attach <case path> <file>...
//          prints "attached <GUID> <file>" or "refused <file>" for each file, then
//          "navigator refreshed <n>" with the number of attachment refreshes the navigator had,
//          "saved <path>" once the case is saved
//        attach_road reopen <case path>
//          prints "attachment <GUID> kind <82> name <17> thumbnail <width>x<height>" for each
//          attachment of the reopened case, in list order ("thumbnail none" without one)
// A step that does not come within its time, a message box, or an unexpected state ends the run
// with status 3.
#include <QApplication>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RoadDriver.h"
#include "RoadFrame.h"
#include "app/AppCommon.h"
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/FrameParts.h"
#include "frame/FrameRibbon.h"
#include "frame/RibbonBar.h"
#include "frame/MainFrames.h"
#include "frame/backstage/BackstageView.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Ribbon.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/shape/BM.h"

namespace attach_road_test {
namespace {

using namespace road;

int g_refreshes = 0;

// Counts the attachment refreshes the frame asks of its navigator; the rest does nothing.
class RecordingNavigator final : public CFrameNavigator {
 public:
  explicit RecordingNavigator(fw::ui::Window& frame) : CFrameNavigator(&frame) {}
  void RefreshNavigator() override {}
  void RefreshFormsList() override {}
  void RefreshNavigatorAttachments(bool) override { ++g_refreshes; }
  void SyncSelection(bool) override {}
  void SelectAttachmentItem(const std::wstring&) override {}
  void RecalcLayout() override {}
};

bool SystemButtonShown() {
  fw::ui::RibbonControl* button = Frame()->Ribbon()->Bar()->SystemButton();
  return button != nullptr && button->Widget() != nullptr && button->Widget()->isVisible();
}

std::string Narrow(const std::wstring& text) { return fw::WideToUtf8(text); }

// The file handed to the frame as a dropped file is; the GUID it gives back, empty when refused.
std::wstring HandOver(const std::wstring& path) {
  std::wstring guid;
  Frame()->SendMessage(frame_msg::kAddAttachmentFile, fw::ui::PassBorrowedWParam(&guid),
                       fw::ui::PassBorrowed(&path));
  return guid;
}

std::vector<Step> AttachRoad(const QString& casePath, std::vector<std::wstring> files) {
  return {
      {"the case open", [casePath] { return CaseOpen(casePath); },
       [files] {
         for (const std::wstring& file : files) {
           const std::wstring guid = HandOver(file);
           if (guid.empty()) {
             std::printf("refused %s\n", Narrow(file).c_str());
           } else {
             std::printf("attached %s %s\n", Narrow(guid).c_str(), Narrow(file).c_str());
           }
         }
         std::printf("navigator refreshed %d\n", g_refreshes);
         Expect(Document()->IsModified(), "the attachments changed the case");
       }},
      {"the ribbon's system button", SystemButtonShown, OpenBackstage},
      {"the backstage", BackstageOpen, [] { ClickBackstageEntry(CBackstageView::kCmdSave); }},
      {"the saved case", [] { return Modal() == nullptr && !Document()->IsModified(); },
       [] {
         std::printf("saved %s\n", Narrow(Document()->GetPathName()).c_str());
         CloseFrame();
       }},
  };
}

std::vector<Step> ReopenRoad(const QString& casePath) {
  return {
      {"the case open", [casePath] { return CaseOpen(casePath); },
       [] {
         kAttachColl& attachments = Document()->Attachments();
         for (int i = 0; i < attachments.Count(); ++i) {
           kWrkBk* workbook = attachments.At(i);
           const kDrawing* page = workbook->Qry_SceneAt(0);
           const auto* thumbnail =
               page != nullptr ? dynamic_cast<const kBM*>(page->Qry_AttachedShape()) : nullptr;
           const std::string size =
               thumbnail != nullptr && !thumbnail->IsEmpty()
                   ? std::to_string(thumbnail->Width()) + "x" + std::to_string(thumbnail->Height())
                   : "none";
           std::printf("attachment %s kind %s name %s thumbnail %s\n",
                       Narrow(workbook->Qry_Property(60)).c_str(),
                       Narrow(workbook->Qry_Property(82)).c_str(),
                       Narrow(workbook->Qry_Property(17)).c_str(), size.c_str());
         }
         CloseFrame();
       }},
  };
}

}  // namespace
}  // namespace attach_road_test

int main(int argc, char** argv) {
  using namespace attach_road_test;
  road::ProgramName() = "attach_road";
  const std::string road = argc >= 3 ? argv[1] : "";
  if (!(road == "attach" && argc >= 4) && !(road == "reopen" && argc == 3)) {
    std::fprintf(stderr, "usage: attach_road attach <case> <file>... | reopen <case>\n");
    return 2;
  }
  const QString casePath = QString::fromLocal8Bit(argv[2]);
  std::vector<std::wstring> files;
  for (int i = 3; i < argc; ++i) files.push_back(fw::Utf8ToWide(argv[i]));
  // embrix started on the case file.
  int programArgc = 2;
  char* programArgv[] = {argv[0], argv[2], nullptr};
  MainFrames::Install();
  FrameParts::RegisterNavigator(
      [](CFrameCommon& frame) { return std::make_unique<RecordingNavigator>(frame); });
  CDravelinApp app;
  int status = 0;
  if (app.InitInstance(programArgc, programArgv)) {
    road::Driver driver(road == "attach" ? AttachRoad(casePath, files) : ReopenRoad(casePath),
                        road::Driver::kActThenWatch);
    status = app.Run();
  }
  const int exitStatus = app::cmdcode::ExitStatus(app.ExitInstance());
  std::fflush(stdout);
  return status != 0 ? status : exitStatus;
}
