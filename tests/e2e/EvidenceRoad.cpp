// Attachments shown in the attachment view of the running program, in embrix's own start-up and
// event loop, as tests/e2e/evidence_road.sh runs it on a virtual X display: the program starts on
// a case file, a photo and a PDF are handed to the frame as dropped files are (message 1775), the
// frame's attachment switch shows the photo (the properties bar serves its picture; its image pane
// is grabbed from the screen into a PNG once it has painted), then the PDF, whose Open command
// hands the extracted file to the desktop's opener. Then the photo again, with a green box drawn
// over the middle of its left half: Save Modified writes it as PNG through the save prompt (the PNG
// type chosen, the name typed, Enter), and Save Original writes the photo's bytes the same way.
//
// Usage: evidence_road <case path> <photo> <pdf> <screenshot.png> <opened file> <modified.png>
//                      <original.jpg>
//          prints "photo shown <GUID> media 1 pane <x> <y> <width> <height>" (the image pane's
//          rectangle in the screenshot), "pdf shown <GUID> media 4 image pane hidden", once
//          the opener wrote <opened file> "opened", then "modified saved" and "original saved"
// A step that does not come within its time, a message box, or an unexpected state ends the run
// with status 3.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "RoadDriver.h"
#include "RoadFrame.h"
#include "app/AppCommon.h"
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "frame/FrameCommon.h"
#include "frame/FrameMessages.h"
#include "frame/FrameParts.h"
#include "frame/FramePropertiesBar.h"
#include "attribedit/PropertiesBar.h"
#include "frame/MainFrames.h"
#include "formviews/ViewEvidence.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "shapes/picture/Image.h"

namespace evidence_road_test {
namespace {

using namespace road;

std::string Narrow(const std::wstring& text) { return fw::WideToUtf8(text); }

// The file handed to the frame as a dropped file is; the GUID it gives back.
std::wstring HandOver(const std::wstring& path) {
  std::wstring guid;
  Frame()->SendMessage(frame_msg::kAddAttachmentFile, fw::ui::PassBorrowedWParam(&guid),
                       fw::ui::PassBorrowed(&path));
  Expect(!guid.empty(), Narrow(path) + " attached");
  return guid;
}

// The frame's attachment view (its widget is named by its pane id).
CViewEvidence* View() {
  CFrameCommon* frame = Frame();
  if (frame == nullptr || frame->Widget() == nullptr) return nullptr;
  for (QWidget* child : frame->Widget()->findChildren<QWidget*>(QString::number(0xE903)))
    if (auto* view = dynamic_cast<CViewEvidence*>(fw::ui::Window::FromWidget(child))) return view;
  return nullptr;
}

bool Showing(const std::wstring& guid) {
  CViewEvidence* view = View();
  return view != nullptr && view->Widget()->isVisible() && view->ShownAttachment() == guid;
}

struct State {
  std::wstring photo;
  std::wstring pdf;
  int paints = 0;
};

// A green box over the middle of the photo's left half, on a layer above the photo's.
void DrawAnnotation() {
  kDrawing* picture = View()->PictureDrawing();
  Expect(picture != nullptr, "the photo's drawing");
  kLayer* image = picture->FindLayerByName(L"Image");
  Expect(image != nullptr && !image->Manager().Members().empty(), "the photo's layer");
  const LRect frame = image->Manager().Members().front()->Qry_BoundRect();
  const std::int32_t width = frame.right - frame.left;
  const std::int32_t height =
      frame.top > frame.bottom ? frame.top - frame.bottom : frame.bottom - frame.top;
  const SPoint centre(frame.left + width / 4, (frame.top + frame.bottom) / 2);
  auto box =
      std::make_unique<kCfWrap>(std::make_unique<cfRect>(centre, width / 5, height / 5, 0.0));
  box->GetStyle().SetLineColorRgb(0x20C020, 0);
  box->GetStyle().SetFillRgb(0x20C020, ksFill::kSolid, 0);
  kLayer* notes = picture->AddLayer(std::wstring(L"Notes"));
  Expect(notes != nullptr, "a layer for the annotation");
  notes->AddShape(std::move(box), 0);
  View()->ImagePane().Invalidate();
}

// The program's file prompt: the type whose pattern is given chosen (when one is), the name
// typed and Enter pressed.
void AnswerPrompt(const QString& path, const QString& pattern) {
  auto* prompt = qobject_cast<QFileDialog*>(Modal());
  Expect(prompt != nullptr, "the save prompt");
  if (!pattern.isEmpty()) {
    QString chosen;
    for (const QString& filter : prompt->nameFilters())
      if (filter.contains(pattern, Qt::CaseInsensitive)) chosen = filter;
    Expect(!chosen.isEmpty(), "the prompt offers " + Utf8(pattern));
    prompt->selectNameFilter(chosen);
  }
  auto* name = prompt->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  Expect(name != nullptr, "the prompt's file name box");
  name->setText(path);
  QTest::keyClick(name, Qt::Key_Return);
}

bool Written(const QString& path) { return Modal() == nullptr && QFileInfo(path).size() > 0; }

std::vector<Step> EvidenceRoad(const QString& casePath, const std::wstring& photo,
                               const std::wstring& pdf, const QString& shot, const QString& opened,
                               const QString& modified, const QString& original) {
  auto state = std::make_shared<State>();
  return {
      // The frame's first form is up: the start-up's own switches are over.
      {"the case's form shown",
       [casePath] {
         return CaseOpen(casePath) && Frame()->ActiveEditorKind() == 2 &&
                Frame()->Widget()->isVisible();
       },
       [state, photo, pdf] {
         state->photo = HandOver(photo);
         state->pdf = HandOver(pdf);
         Frame()->ActivateAttachmentView(state->photo);
       }},
      {"the photo in the view",
       [state] {
         // Shown, then a few ticks for the posted zoom to fit and the paint to reach the screen.
         return Showing(state->photo) && View()->ImagePane().Widget()->isVisible() &&
                ++state->paints > 5;
       },
       [state, shot] {
         CViewEvidence* view = View();
         Expect(view->MediaKind() == CViewEvidence::kMediaImage, "the photo's media kind");
         auto* bar = dynamic_cast<FramePropertiesBar*>(Frame()->PropertiesBar());
         Expect(bar != nullptr && bar->Bar().AlternativeMode() &&
                    bar->Bar().Qry_Drawing() == view->PictureDrawing() &&
                    bar->Bar().Qry_Drawing() != nullptr,
                "the properties bar serves the photo");
         QWidget* pane = view->ImagePane().Widget();
         QWidget* top = pane->window();
         const QPoint at = pane->mapTo(top, QPoint(0, 0));
         QScreen* screen = top->screen();
         const QPixmap grabbed = screen->grabWindow(0, top->geometry().x(), top->geometry().y(),
                                                    top->width(), top->height());
         Expect(!grabbed.isNull() && grabbed.save(shot), "the screenshot written");
         std::printf("photo shown %s media %d pane %d %d %d %d\n", Narrow(state->photo).c_str(),
                     view->MediaKind(), at.x(), at.y(), pane->width(), pane->height());
         Frame()->ActivateAttachmentView(state->pdf);
       }},
      {"the PDF in the view", [state] { return Showing(state->pdf); },
       [state] {
         CViewEvidence* view = View();
         Expect(view->MediaKind() == 4, "the PDF's media kind");
         Expect(!view->ImagePane().Widget()->isVisible(), "the image pane hidden");
         std::printf("pdf shown %s media %d image pane hidden\n", Narrow(state->pdf).c_str(),
                     view->MediaKind());
         Expect(view->QueryCommandState(CViewEvidence::kCmdOpenAttachment).enabled,
                "Open Attachment enabled");
         Expect(!view->QueryCommandState(CViewEvidence::kCmdSaveModified).enabled,
                "Save Modified disabled");
         Expect(Frame()->ExecuteCommand(CViewEvidence::kCmdOpenAttachment),
                "the frame runs Open Attachment");
       }},
      {"the opened file", [opened] { return QFileInfo(opened).size() > 0; },
       [state] {
         std::printf("opened\n");
         Frame()->ActivateAttachmentView(state->photo);
       }},
      {"the photo in the view again",
       [state] { return Showing(state->photo) && View()->ImagePane().Widget()->isVisible(); },
       [] {
         DrawAnnotation();
         Expect(View()->QueryCommandState(CViewEvidence::kCmdSaveModified).enabled,
                "Save Modified enabled");
         // The prompt is modal: the next step answers it while this runs.
         Expect(Frame()->ExecuteCommand(CViewEvidence::kCmdSaveModified),
                "the frame runs Save Modified");
       }},
      {"the prompt of the modified photo",
       [] { return qobject_cast<QFileDialog*>(Modal()) != nullptr; },
       [modified] { AnswerPrompt(modified, QStringLiteral("*.png")); }},
      {"the modified photo written", [modified] { return Written(modified); },
       [] {
         std::printf("modified saved\n");
         Expect(Frame()->ExecuteCommand(CViewEvidence::kCmdSaveOriginal),
                "the frame runs Save Original");
       }},
      {"the prompt of the original photo",
       [] { return qobject_cast<QFileDialog*>(Modal()) != nullptr; },
       [original] { AnswerPrompt(original, QString()); }},
      {"the original photo written", [original] { return Written(original); },
       [] {
         std::printf("original saved\n");
         Document()->SetModifiedFlag(false);
         CloseFrame();
       }},
  };
}

}  // namespace
}  // namespace evidence_road_test

int main(int argc, char** argv) {
  using namespace evidence_road_test;
  road::ProgramName() = "evidence_road";
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: evidence_road <case> <photo> <pdf> <screenshot> <opened> <modified.png> "
                 "<original.jpg>\n");
    return 2;
  }
  const QString casePath = QString::fromLocal8Bit(argv[1]);
  const std::wstring photo = fw::Utf8ToWide(argv[2]);
  const std::wstring pdf = fw::Utf8ToWide(argv[3]);
  const QString shot = QString::fromLocal8Bit(argv[4]);
  const QString opened = QString::fromLocal8Bit(argv[5]);
  const QString modified = QString::fromLocal8Bit(argv[6]);
  const QString original = QString::fromLocal8Bit(argv[7]);
  // embrix started on the case file.
  int programArgc = 2;
  char* programArgv[] = {argv[0], argv[1], nullptr};
  MainFrames::Install();
  CDravelinApp app;
  int status = 0;
  if (app.InitInstance(programArgc, programArgv)) {
    road::Driver driver(EvidenceRoad(casePath, photo, pdf, shot, opened, modified, original),
                        road::Driver::kWatchDuringAct);
    status = app.Run();
  }
  const int exitStatus = app::cmdcode::ExitStatus(app.ExitInstance());
  std::fflush(stdout);
  return status != 0 ? status : exitStatus;
}
