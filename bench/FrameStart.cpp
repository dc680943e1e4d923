// The frame start-up benchmark: the program's main frame for a new case held in memory (one form
// and one diagram) with the English resource library, shown; the program ends as soon as the
// frame has painted itself. Compared with bare_frame by bench/frame_start.sh.
#include <QWidget>
#include <cstdio>
#include <memory>

#include "QuitWhenPainted.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "frame/FrameCommon.h"
#include "fw/ui/Application.h"
#include "support/FramePrograms.h"

int main(int argc, char** argv) {
  fw::ui::Application app(argc, argv, true);
  test::EnglishProgram program;
  if (!program.Loaded()) return 1;

  CDravelinDocTemplate docTemplate;
  CDravelinDocTemplate::SetCurrent(&docTemplate);
  CDravelinDoc* doc = &test::MakeInMemoryCase(docTemplate, {{L"Form 1", 1}, {L"Scene", 3}},
                                              CDravelinDoc::kTypeCase, L"Case 1");

  int status = 0;
  {
    kMainFrm frame;
    if (!frame.LoadFrame(doc)) {
      std::fprintf(stderr, "the frame was not created\n");
      status = 1;
    } else {
      new bench::QuitWhenPainted(*frame.Widget(), [&app] { app.Quit(0); });
      frame.ActivateFrame(1);
      status = app.Run();
    }
    frame.OnDestroy();
  }
  while (docTemplate.GetDocumentCount() > 0)
    docTemplate.RemoveDocument(docTemplate.Documents().back().get());
  CDravelinDocTemplate::SetCurrent(nullptr);
  return status;
}
