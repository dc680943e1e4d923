// A form's rich-text item edited in embrix's own start-up and event loop, as
// tests/e2e/rich_text_road.sh runs it on a virtual display with a window manager and a default
// printer: input goes through the X server (xdotool) as a person gives it.
//
// Usage: rich_text_road setup <forms folder> <case path> [long]
//          writes the fixture formset "Narrative.tvfs" and a case made from it: the form
//          "Incident page" holding the rich-text item "Narrative" on its entry layer; with long
//          the item holds a formatted narrative longer than its box (a bold heading, then
//          numbered sentences)
//        rich_text_road edit <case path> <shots folder>
//          the form shows in the form entry view; a click into the item's viewport opens the
//          rich-text view on the item; the typed text shows there; the form opened again (as the
//          navigator opens it) holds the text as RTF in one undoable step and its item shows it;
//          the backstage's Save saves the case in place
//        rich_text_road reopen <case path> <shots folder>
//          the saved case's item holds the text; a click into its viewport shows it in the view
// Prints what it saw ("form entry <form>", "rich-text view <item>", "typed <text>", "stored
// <plain text>", "shown on the form", "saved <path>", "reopened <plain text>"); a step that does
// not come within its time, a message box, or an unexpected state ends the run with status 3.
#include "RoadDriver.h"
#include "RoadFrame.h"

#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "../support/FixtureFormset.h"
#include "../support/HeadlessDocuments.h"
#include "../support/SceneByCaption.h"
#include "app/AppCommon.h"
#include "app/CmdExceptionCodes.h"
#include "app/DravelinApp.h"
#include "document/DravelinDoc.h"
#include "formviews/FormRichEditView.h"
#include "formviews/ViewFormEntry.h"
#include "formviews/WndFormEntry.h"
#include "forms/FeItem.h"
#include "forms/items/fiRichText.h"
#include "foundation/RtfText.h"
#include "frame/FrameCommon.h"
#include "frame/FrameContext.h"
#include "frame/MainFrames.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdHistory.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace {

using namespace road;

constexpr wchar_t kFormsetFile[] = L"Narrative.tvfs";
constexpr wchar_t kFormGroup[] = L"Incident";
constexpr wchar_t kFormName[] = L"Incident page";
constexpr wchar_t kItemName[] = L"Narrative";
constexpr char kTyped[] = "Officer Lane arrived at the gate";

QString g_shots;

// The window as the display shows it.
void Shoot(const char* name) {
  QWidget* widget = Frame()->Widget()->window();
  QTest::qWait(300);
  const QString path = g_shots + QLatin1Char('/') + QLatin1String(name);
  QScreen* screen = widget->screen();
  if (screen == nullptr || !screen->grabWindow(widget->winId()).save(path, "PNG"))
    Die("cannot save " + Utf8(path));
}

void RunTool(const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable("xdotool");
  Expect(!path.isEmpty(), "xdotool on PATH");
  QProcess process;
  process.start(path, arguments);
  Expect(process.waitForStarted(), "xdotool starts");
  Expect(QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 20000),
         "xdotool ends");
  Expect(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
         "xdotool succeeds: " + process.readAllStandardError().toStdString());
}

// A click through the X server at the point of the widget.
void XClick(QWidget* widget, QPoint at) {
  const QPoint screen = widget->mapToGlobal(at);
  RunTool({"mousemove", QString::number(screen.x()), QString::number(screen.y()), "sleep", "0.2",
           "click", "1", "sleep", "0.2"});
}

kDrawing* Form() {
  kWrkBk* workbook = Document() != nullptr ? Document()->GetWorkbook() : nullptr;
  return workbook != nullptr ? test::SceneByCaption(*workbook, kFormName) : nullptr;
}

fiRichText* Item() {
  kDrawing* form = Form();
  kLayer* layer = form != nullptr ? form->FindLayerByName(L"Form Entry") : nullptr;
  if (layer == nullptr) return nullptr;
  for (const auto& shape : layer->Manager().Members())
    if (auto* item = dynamic_cast<fiRichText*>(shape.get())) return item;
  return nullptr;
}

std::wstring ItemPlainText() {
  fiRichText* item = Item();
  return item != nullptr ? RtfText::ToPlainText(item->Qry_Text()) : std::wstring();
}

bool ShowsKind(int kind) {
  CFrameCommon* frame = Frame();
  return frame != nullptr && frame->ActiveEditorKind() == kind &&
         frame->GetActiveView() == frame->View(kind) && frame->View(kind)->Widget()->isVisible();
}

CViewFormEntry& EntryView() {
  auto* view = dynamic_cast<CViewFormEntry*>(Frame()->View(editor_kind::kFormEntry));
  Expect(view != nullptr, "the form entry view is the program's");
  return *view;
}

CFormRichEditView& RichView() {
  auto* view = dynamic_cast<CFormRichEditView*>(Frame()->View(editor_kind::kRichText));
  Expect(view != nullptr, "the rich-text view (editor kind 32) is the program's");
  return *view;
}

// The form in the form entry view; the rich-text item's editor is there.
void ExpectFormEntry() {
  kWndFormEntry& window = EntryView().Form();
  Expect(window.Qry_FormDrawing() == Form(), "the form entry window holds the form");
  std::printf("form entry %s\n", fw::WideToUtf8(Form()->Qry_Caption()).c_str());
}

// A click into the middle of the rich-text item's viewport, through the X server.
void ClickIntoItem() {
  kWndFormEntry& window = EntryView().Form();
  const feItem* editor = nullptr;
  for (const auto& candidate : window.Editors())
    if (candidate->GetFormItem() == Item()) editor = candidate.get();
  Expect(editor != nullptr, "the form entry window has an editor for the rich-text item");
  const fw::Rect r = window.ToDeviceRect(editor->Rect()).Normalized();
  XClick(window.Widget(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// Dark pixels inside the item's rectangle as the display shows the form entry window: its text
// (the box's outline and the viewport's dotted frame are left out by a margin of 8 pixels).
int DarkPixelsInItem() {
  kWndFormEntry& window = EntryView().Form();
  const feItem* editor = nullptr;
  for (const auto& candidate : window.Editors())
    if (candidate->GetFormItem() == Item()) editor = candidate.get();
  Expect(editor != nullptr, "the form entry window has an editor for the rich-text item");
  const fw::Rect r = window.ToDeviceRect(editor->Rect()).Normalized();
  QWidget* widget = window.Widget();
  const QImage shot = widget->screen()->grabWindow(widget->winId()).toImage();
  int dark = 0;
  for (int y = r.top + 8; y < r.bottom - 8; ++y)
    for (int x = r.left + 8; x < r.right - 8; ++x)
      if (shot.valid(x, y) && qGray(shot.pixel(x, y)) < 96) ++dark;
  return dark;
}

// The view shows the item and its control takes the typing.
void ExpectRichView() {
  CFormRichEditView& view = RichView();
  Expect(view.ItemId() == Item()->GetId(), "the view loaded the item");
  Expect(view.FormId() == Form()->Qry_Id(), "the view loaded the item's form");
  std::printf("rich-text view %s\n", fw::WideToUtf8(kItemName).c_str());
}

std::vector<Step> OpenRoad(const QString& casePath) {
  return {
      {"the form in the form entry view",
       [casePath] { return CaseOpen(casePath) && ShowsKind(editor_kind::kFormEntry); },
       [] {
         ExpectFormEntry();
         ClickIntoItem();
       }},
      {"the rich-text view", [] { return ShowsKind(editor_kind::kRichText); }, [] {}},
  };
}

std::vector<Step> EditRoad(const QString& casePath) {
  std::vector<Step> steps = OpenRoad(casePath);
  auto actions = std::make_shared<std::size_t>(0);
  steps.back().act = [actions] {
    ExpectRichView();
    Expect(RichView().Control().GetPlainText().empty(), "the new item's view is empty");
    *actions = Form()->History().Qry_Count();
    QTextEdit* edit = RichView().Control().TextEdit();
    XClick(edit->viewport(), QPoint(40, 20));
    RunTool({"type", "--delay", "40", kTyped});
    Expect(QTest::qWaitFor(
               [] { return fw::WideToUtf8(RichView().Control().GetPlainText()) == kTyped; }, 10000),
           "the view shows the typed text, not \"" +
               fw::WideToUtf8(RichView().Control().GetPlainText()) + "\"");
    std::printf("typed %s\n", kTyped);
    Shoot("rich-text-view.png");
    // The navigator's choice of the form.
    Frame()->OpenDrawing(*Form());
  };
  steps.push_back(
      {"the form again", [] { return ShowsKind(editor_kind::kFormEntry); },
       [actions] {
         ExpectFormEntry();
         Expect(fw::WideToUtf8(ItemPlainText()) == kTyped,
                "the item holds the typed text, not \"" + fw::WideToUtf8(ItemPlainText()) + "\"");
         Expect(Item()->Qry_Text().rfind(L"{\\rtf1", 0) == 0, "the item holds RTF");
         Expect(Form()->History().Qry_Count() == *actions + 1,
                "the text came as one step of the form");
         std::printf("stored %s\n", fw::WideToUtf8(ItemPlainText()).c_str());
         // The item's picture on the form: made for the default printer.
         EntryView().Form().Invalidate();
         QTest::qWait(500);
         Expect(Item()->Qry_PropertyInt(fiRichText::kPropRichTextLength) ==
                    static_cast<std::int64_t>(std::string(kTyped).size()),
                "the item's text length is the typed text's");
         const int ink = DarkPixelsInItem();
         Expect(ink > 500,
                "the item shows its text on the form (" + std::to_string(ink) + " dark pixels)");
         std::printf("shown on the form (%d dark pixels)\n", ink);
         Shoot("rich-text-form.png");
         OpenBackstage();
       }});
  steps.push_back(
      {"the backstage", BackstageOpen, [] { ClickBackstageEntry(CBackstageView::kCmdSave); }});
  steps.push_back({"the saved case", [] { return Modal() == nullptr && !Document()->IsModified(); },
                   [] {
                     if (BackstageOpen()) Backstage()->Close();
                     std::printf("saved %s\n", fw::WideToUtf8(Document()->GetPathName()).c_str());
                     CloseFrame();
                   }});
  return steps;
}

std::vector<Step> ReopenRoad(const QString& casePath) {
  std::vector<Step> steps = OpenRoad(casePath);
  steps.back().act = [] {
    ExpectRichView();
    Expect(fw::WideToUtf8(RichView().Control().GetPlainText()) == kTyped,
           "the view shows the saved text, not \"" +
               fw::WideToUtf8(RichView().Control().GetPlainText()) + "\"");
    std::printf("reopened %s\n", fw::WideToUtf8(RichView().Control().GetPlainText()).c_str());
    Shoot("rich-text-reopened.png");
    CloseFrame();
  };
  return steps;
}

class SetupHost : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned /*flags*/) override {
    Die("message: " + fw::WideToUtf8(text));
  }
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
};

// A bold heading in DejaVu Serif, then forty sentences in DejaVu Sans, one paragraph each.
std::wstring LongNarrative() {
  std::wstring rtf =
      LR"({\rtf1\ansi{\fonttbl{\f0 DejaVu Serif;}{\f1 DejaVu Sans;}}{\colortbl;\red0\green0\blue128;})"
      LR"(\f0\fs24\b\cf1 Statement of the first officer\b0\cf0\par\f1\fs20 )";
  for (int i = 1; i <= 40; ++i)
    rtf += L"Sentence " + std::to_wstring(i) + L" of the narrative, in plain words.\\par ";
  return rtf + L"}";
}

int Setup(const std::filesystem::path& forms, const std::filesystem::path& casePath,
          bool longText) {
  std::filesystem::create_directories(forms);
  std::filesystem::create_directories(casePath.parent_path());
  test::HeadlessDocuments documents(forms.parent_path(), forms.parent_path() / "data");
  if (!documents.ResourcesLoaded()) Die("no locale resource library");
  std::wstring error;
  if (!test::WriteFixtureFormset({kFormsetFile, L"Narrative", L"", {{kFormGroup, 1, 1}}, true},
                                 fw::FromPosixPath(forms), error))
    Die("cannot write the formset: " + fw::WideToUtf8(error));
  documents.InstallFormsets();
  SetupHost host;
  CDravelinDocHost::Set(&host);
  CDravelinDoc::InstallModelHooks();
  {
    CDravelinDoc doc;
    Expect(doc.InitDravelinDocWithFormset(kFormsetFile), "a case from the formset");
    kDrawing* form = test::SceneByCaption(*doc.GetWorkbook(), kFormName);
    Expect(form != nullptr && form->Qry_IsForm(), "the case holds the form");
    kLayer* layer = form->FindLayerByName(L"Form Entry");
    Expect(layer != nullptr, "the form has its entry layer");
    // Inside the page's box (4000 by 2500 round the origin); the long narrative's item below
    // and right of the page's top left corner, a few inches each way.
    auto item = std::make_unique<fiRichText>(longText ? kRect(SPoint(3500, -3500), 6000, 5000, 0.0)
                                                      : kRect(SPoint(0, 0), 3200, 1600, 0.0),
                                             kItemName);
    if (longText) {
      const std::wstring text = LongNarrative();
      item->SetItemText(text);
      item->SetPropertyInt(fiRichText::kPropRichTextLength,
                           static_cast<std::int64_t>(RtfText::ToPlainText(text).size()));
    }
    layer->AddShape(std::move(item), 0);
    doc.SetModifiedFlag(true);
    if (!doc.DoSave(fw::FromPosixPath(casePath), true))
      Die("cannot save the case: " + fw::WideToUtf8(doc.m_strLastError));
    doc.m_bAutoDelete = false;
    doc.OnCloseDocument();
  }
  CDravelinDocHost::Set(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  road::ProgramName() = "rich_text_road";
  if ((argc == 4 || (argc == 5 && std::string(argv[4]) == "long")) &&
      std::string(argv[1]) == "setup")
    return Setup(argv[2], argv[3], argc == 5);
  const std::string road = argc == 4 ? argv[1] : "";
  if (road != "edit" && road != "reopen") {
    std::fprintf(
        stderr, "usage: rich_text_road setup <forms> <case> [long] | edit|reopen <case> <shots>\n");
    return 2;
  }
  const QString casePath = QString::fromLocal8Bit(argv[2]);
  g_shots = QString::fromLocal8Bit(argv[3]);
  int programArgc = 2;
  char* programArgv[] = {argv[0], argv[2], nullptr};
  MainFrames::Install();
  CDravelinApp app;
  int status = 0;
  if (app.InitInstance(programArgc, programArgv)) {
    Driver driver(road == "reopen" ? ReopenRoad(casePath) : EditRoad(casePath),
                  Driver::kActThenWatch);
    status = app.Run();
  }
  const int exitStatus = app::cmdcode::ExitStatus(app.ExitInstance());
  std::fflush(stdout);
  return status != 0 ? status : exitStatus;
}
