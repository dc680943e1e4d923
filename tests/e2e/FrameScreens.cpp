// Shows the main frame of a new case held in memory (one form and one diagram) on the display
// given by DISPLAY and saves pictures of the frame window into the folder named on the command
// line: frame-new-case.png without the message bar, then frame-msgbar-<kind>.png with the
// message bar showing a notice of each kind 3 (Try again), 4 (Remove map) and 5 (close button).
// Exit code 0 when every picture was saved and the bar showed what each kind asks.
#include <QApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/ScreenRun.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "frame/FrameCommon.h"
#include "frame/MsgBar.h"
#include "support/FramePrograms.h"
#include "fw/core/Profile.h"
#include "fw/ui/Application.h"
#include "fw/ui/Resources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace {

using namespace screens;

void Shoot(CFrameCommon& frame, const QString& name) {
  Settle(300);
  SavePicture(frame.Widget()->grab(), name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frame_screens <folder>\n");
    return 2;
  }
  fw::ui::Application app(argc, argv, true);
  g_folder = QString::fromLocal8Bit(argv[1]);
  test::EnglishProgram program;
  if (!program.Loaded()) return 1;

  CDravelinDocTemplate docTemplate;
  CDravelinDocTemplate::SetCurrent(&docTemplate);
  CDravelinDoc& doc = test::MakeInMemoryCase(docTemplate, {{L"Form 1", 1}, {L"Scene", 3}},
                                             CDravelinDoc::kTypeCase, L"Case 1");
  {
    kMainFrm frame;
    const bool loaded = frame.LoadFrame(&doc);
    Expect(loaded, "the frame was created");
    if (loaded) {
      frame.ActivateFrame(1);
      Expect(frame.IsVisible(), "the frame shows");
      Expect(frame.Widget()->windowTitle() == QStringLiteral("Case 1 - Pyrelta 8.0"),
             "the caption names the case");
      CMsgBar* bar = frame.MessageBar();
      Expect(bar != nullptr && !bar->IsVisible(), "the message bar is hidden on a new case");
      Shoot(frame, QStringLiteral("frame-new-case.png"));

      // Each kind's buttons: 3 Try again; 4 none while the profile's geocode scheme is the
      // default one (Remove map otherwise); other kinds the close button.
      const struct {
        int kind;
        const wchar_t* text;
        std::vector<unsigned> buttons;
      } notices[] = {
          {CMsgBar::kKindRetry, L"The map service did not answer.", {CMsgBar::kTryAgainCommand}},
          {CMsgBar::kKindRemove, L"The map of this diagram is no longer available.", {}},
          {5, L"The map service is busy; the map shows later.", {fw::ui::MessageBar::kCloseId}},
      };
      for (const auto& notice : notices) {
        if (bar == nullptr) break;
        bar->ShowMessage(notice.kind, notice.text);
        bar->Show();
        frame.RecalcLayout();
        Expect(bar->IsVisible() && bar->GetKind() == notice.kind, "the bar shows the kind");
        std::vector<unsigned> buttons;
        for (const auto& button : bar->GetButtons()) buttons.push_back(button.id);
        Expect(buttons == notice.buttons, "the bar has the kind's buttons");
        Shoot(frame, QStringLiteral("frame-msgbar-%1.png").arg(notice.kind));
      }
    }
    frame.OnDestroy();
  }
  while (docTemplate.GetDocumentCount() > 0)
    docTemplate.RemoveDocument(docTemplate.Documents().back().get());
  CDravelinDocTemplate::SetCurrent(nullptr);
  return g_failures == 0 ? 0 : 1;
}
