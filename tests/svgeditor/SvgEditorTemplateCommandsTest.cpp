// The editor host's template side over a scripted page: Save as Template, Template Properties,
// Save Diagram and Load Diagram (with a file that xmllint reads and rsvg-convert renders), and
// the page's template actions over a template manager on real folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormClasses.h"
#include "forms/items/fiDrView.h"
#include "frame/FileDlgExportDgm.h"
#include "frame/FileDlgSaveAsTemplate.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "fw/ui/MainWindow.h"
#include "model/ModelClasses.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "resources/CommandIds.h"
#include "settings/ui/FilePrompt.h"
#include "support/EnglishLibrary.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/ScriptedPage.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"
#include "templates/TemplateDatabaseManager.h"
#include "templates/TemplateFile.h"

namespace svg_template_commands_test {
namespace {

namespace fs = std::filesystem;
using test::AnswerWhen;
using test::Row;
using test::ScriptedPage;
namespace cmd = ids::commands;

// A diagram without template metadata. MakeCase stores it as D1's text whatever the page holds, so
// a test that still finds it there knows that the command wrote nothing into the drawing.
constexpr const wchar_t* kSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect width="9"/></svg>)";

// A page's diagram with template metadata (name given), as the page's store gives it.
std::wstring TemplateDiagram(const std::wstring& name) {
  // The name goes in unescaped, so callers pass plain text: a quote, an ampersand or an angle
  // bracket would break the XML. The data-dojo-attach-point attribute doesn't occur in kSvg, which
  // lets the load test tell the two diagrams apart.
  return LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50" diagramVersion="1">)"
         LR"(<metadata><template sgroup="Roads" sname=")" +
         name +
         LR"(" sdescription="d" skeywords="k"/></metadata><g><g data-dojo-attach-point="viewport">)"
         LR"(<rect width="9" height="4"/></g></g></svg>)";
}

// The text as a JSON string.
std::wstring Quoted(const std::wstring& text) {
  // Escapes just the quote and the backslash, which is enough for the diagrams here because they
  // hold no line breaks or other control characters. For example, a"b comes out as "a\"b".
  std::wstring out = L"\"";
  for (const wchar_t c : text) {
    if (c == L'"' || c == L'\\') out += L'\\';
    out += c;
  }
  return out + L"\"";
}

// Runs the real manager and host view against a scripted page. Dialogs, message boxes, file
// prompts and broadcasts are replaced by callbacks that take their answers from members and leave
// their arguments or counts in others, so a test sets the answer, runs a command and reads what
// was recorded.
class TemplateCommandsTest : public test::EnglishLibraryTest {
 protected:
  // The callbacks capture this fixture and read its members when they are called, so a test may
  // change an answer at any time after SetUp.
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    RegisterModelClasses();
    RegisterFormClasses();
    // Adds to both lists on each box, so their last entries belong to the same box even after a
    // test has cleared just one of them.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back(text);
      boxFlags_.push_back(flags);
      return answer_;
    });
    frame_ = std::make_unique<fw::ui::MainWindow>(L"Frame");
    // The manager gets a reference to the frame and a callback that hands out the address of
    // client_, so both have to outlive it.
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
    svg::CSvgEditorHostView::TemplateServices services;
    // Read at the time of the call: templates_ is still null here, and the derived fixture fills
    // it after this SetUp has returned.
    services.manager = [this] { return templates_; };
    services.broadcast = [this](unsigned message) { broadcasts_.push_back(message); };
    services.openDocument = [this](const std::wstring& path) {
      opened_.push_back(path);
      return true;
    };
    // Stands for the dialog's run; the default answer false plays a user who cancels.
    services.saveAsTemplate = [this](FileDlgSaveAsTemplate&) {
      ++saveAsTemplateRuns_;
      return saveAsTemplateAnswer_;
    };
    // An empty savePath_ counts as Cancel; otherwise the path is handed back as the one chosen.
    services.saveDiagram = [this](FileDlgExportDgm&, std::wstring& path) {
      path = savePath_;
      return !path.empty();
    };
    // Records the fields that the dialog would show, then edits the document before giving its
    // answer. With propertiesOk_ false the edit is made all the same, so a host that kept a
    // cancelled edit would be caught.
    services.properties = [this](fw::XmlDocument& document, const TemplatePropertiesFields& fields,
                                 const std::set<std::string>&) {
      fields_.push_back(fields);
      if (!newName_.empty()) {
        EXPECT_TRUE(document.FindElem(L"/svg/metadata/template"));
        EXPECT_TRUE(document.SetAttrib(L"sname", newName_));
      }
      return propertiesOk_;
    };
    svg::CSvgEditorHostView::SetTemplateServices(std::move(services));
    // An empty openPath_ counts as Cancel, but the prompt is still counted. Tests can therefore
    // prove that the prompt was reached without loading any file.
    FilePrompt::SetShower([this](FilePromptRequest& request) {
      ++prompts_;
      request.fileName = openPath_;
      return !openPath_.empty();
    });
  }
  // The handlers are static and capture this fixture, so they are taken out before anything they
  // use goes away. The manager follows while its document and frame still exist, and the template
  // database is closed before the base class tears down.
  void TearDown() override {
    FilePrompt::SetShower(nullptr);
    svg::CSvgEditorHostView::SetTemplateServices({});
    fw::MessageBox::SetHandler(nullptr);
    manager_.reset();
    doc_.reset();
    frame_.reset();
    if (templates_) templates_->CloseTemplateDatabase();
    templates_.reset();
    test::EnglishLibraryTest::TearDown();
  }

  // A case whose form shows the diagram D1 with the text; its view's page ready, its store
  // answering with the page's diagram (empty: an empty diagram).
  svg::CSvgEditorHostView& MakeCase(const std::wstring& pageDiagram,
                                    AnswerWhen store = AnswerWhen::kAtOnce) {
    // The form F holds a view shape linked to the scene named D1, and D1 is the second scene. The
    // link works by name, so the text here, the drawing's name and the lookup in Drawing() must
    // agree.
    auto workbook = std::make_unique<kWrkBk>();
    auto form =
        std::make_unique<kDrawing>(L"F", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    form->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    auto view = std::make_unique<fiDrView>();
    view->SetProperty(kWrkBk::kPropLinkScene, L"D1");
    form->AddLayer(L"Form Entry")->AddShape(std::move(view), 0);
    workbook->AppendScene(std::move(form));
    auto drawing =
        std::make_unique<kDrawing>(L"D1", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    drawing->SetPropertyInt(kWrkBk::kPropSceneType, 3);
    workbook->AppendScene(std::move(drawing));
    // A second call in the same test destroys the earlier document with its drawings, so nothing
    // taken from it may be used afterwards.
    doc_ = std::make_unique<CDravelinDoc>(std::move(workbook));
    doc_->SetPropertyInt(22, CDravelinDoc::kTypeCase);
    kParentResources resources;
    resources.document = doc_.get();
    resources.workbook = doc_->GetWorkbook();
    resources.drawing = Drawing();
    // Stores kSvg and not pageDiagram, so that the drawing's text and the page's answer can differ
    // and a test can see which one a command used.
    resources.drawing->SetSvgText(resources, kSvg);
    // Comes after the workbook is complete and D1 has its text, since the host view looked up next
    // is the one for D1.
    manager_->Refresh(doc_.get());
    svg::CSvgEditorHostView& host = *manager_->View(Drawing()->Qry_Id());
    page_ = nullptr;
    // Page ids count up from 1, so the search runs from the newest page down. After several
    // MakeCase calls it then finds the latest page that belongs to this host before an older one.
    for (int id = static_cast<int>(client_.requested.size()); id >= 1 && page_ == nullptr; --id) {
      auto page = std::static_pointer_cast<ScriptedPage>(client_.FindPage(id));
      if (page && page->HostWindow() == &host) page_ = page.get();
    }
    EXPECT_NE(page_, nullptr);
    // Set before the page reports itself ready, so that a call the host makes in response finds
    // its row. With any other store mode than kAtOnce the page answers storeDiagram with an error
    // object and pageDiagram goes unused.
    page_->SetScript(
        {Row(L"loadDiagram", AnswerWhen::kAtOnce, L"loadComplete"),
         store == AnswerWhen::kAtOnce
             ? Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", Quoted(pageDiagram))
             : Row(L"storeDiagram", store, L"", LR"({"message":"broke","errNbr":3})")});
    // Plays the page's start: first the browser reports its own id, then the editor reports ready,
    // and Pump lets the host work through what these caused.
    page_->Send(LR"({"action":"onBrowserCreated","value":)" + std::to_wstring(page_->Id()) + L"}");
    page_->Send(LR"({"action":"onEditorReady"})");
    Pump();
    // Drops the traces of the start, so that later checks on page calls and on the modified flag
    // see the effect of the command alone.
    page_->calls.clear();
    doc_->SetModifiedFlag(false);
    return host;
  }
  // Looked up anew at each call, so it follows doc_ when MakeCase replaces the document.
  kDrawing* Drawing() { return doc_->GetWorkbook()->FindSceneByName(L"D1"); }
  void Pump() {
    // Handling one message may post another, so the queue is pumped several times; a longer chain
    // of follow-up messages would need more rounds.
    for (int i = 0; i < 5; ++i) app_->PumpMessages();
  }
  std::vector<std::wstring> PageFunctions() const {
    std::vector<std::wstring> out;
    for (const test::PageCall& call : page_->calls) out.push_back(call.function);
    return out;
  }
  // Matches by function name and, if an argument is given, by a part of the call's argument. The
  // search covers the calls since the list was last cleared, not just those of the latest command.
  bool PageCalled(const std::wstring& function, const std::wstring& argument = L"") const {
    for (const test::PageCall& call : page_->calls) {
      if (call.function == function &&
          (argument.empty() || call.argument.find(argument) != std::wstring::npos))
        return true;
    }
    return false;
  }

  // Declared ahead of the manager, so it is destroyed after it; the manager's callback returns its
  // address.
  test::ScriptedClient client_;
  std::unique_ptr<fw::ui::MainWindow> frame_;
  std::unique_ptr<CDravelinDoc> doc_;
  std::unique_ptr<svg::CSvgEditorManager> manager_;
  // Not owned: points to the page of client_ that the latest MakeCase picked.
  ScriptedPage* page_ = nullptr;
  // Null in tests of the base fixture, which is why TearDown checks it before closing the
  // database.
  std::shared_ptr<CTemplateDatabaseManager> templates_;
  std::vector<std::wstring> boxes_;
  std::vector<unsigned> boxFlags_;
  int answer_ = fw::kIdOk;
  std::vector<unsigned> broadcasts_;
  std::vector<std::wstring> opened_;
  int saveAsTemplateRuns_ = 0;
  bool saveAsTemplateAnswer_ = false;
  std::wstring savePath_;
  std::wstring openPath_;
  int prompts_ = 0;
  // One entry for each run of the properties dialog, so its size is also the number of runs.
  std::vector<TemplatePropertiesFields> fields_;
  bool propertiesOk_ = true;
  std::wstring newName_;
};

TEST_F(TemplateCommandsTest, SaveAsTemplate) {
  // An empty diagram shows no dialog.
  svg::CSvgEditorHostView& empty = MakeCase(L"");
  // The command returns true although there is nothing to save: the result says that it was
  // handled, not that a template was made.
  EXPECT_TRUE(empty.ExecuteCommand(cmd::kSaveAsTemplate));
  EXPECT_EQ(saveAsTemplateRuns_, 0);
  ASSERT_TRUE(PageCalled(L"storeDiagram"));
  EXPECT_TRUE(PageCalled(L"storeDiagram", LR"("includeViews":false)"));
  // Cancelled: one error line, the page's template list is not refreshed.
  svg::CSvgEditorHostView& view = MakeCase(kSvg);
  {
    test::LogCapture log;
    EXPECT_TRUE(view.ExecuteCommand(cmd::kSaveAsTemplate));
    EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorHostView",
                        "Unable to display FileDlgSaveAsTemplate dialog."),
              1);
    // Together with the count above this proves that the cancelled dialog logged no second error
    // of another kind.
    EXPECT_EQ(log.CountSeverity(Log::kErr), 1);
  }
  // The run with the empty diagram left the counter at 0, so this one run belongs to the second
  // case.
  EXPECT_EQ(saveAsTemplateRuns_, 1);
  EXPECT_FALSE(PageCalled(L"executeCommand", L"refreshTemplateManager"));
  // Saved: the page reloads its template list.
  saveAsTemplateAnswer_ = true;
  // The page's calls are not cleared in between, but the check above found no refresh so far, so a
  // match can only come from this run.
  EXPECT_TRUE(view.ExecuteCommand(cmd::kSaveAsTemplate));
  EXPECT_TRUE(PageCalled(L"executeCommand", L"'refreshTemplateManager',true"));
}

TEST_F(TemplateCommandsTest, TemplateProperties) {
  // ok and newName steer the fake dialog; dialogs, boxes and changed are the expected outcome. An
  // empty newName means that the dialog leaves the document alone.
  struct Case {
    const char* name;
    std::wstring pageDiagram;
    bool ok;
    std::wstring newName;
    int dialogs;
    std::vector<std::wstring> boxes;
    bool changed;
  };
  // Ten characters longer than the 50 that the dialog's name field gets. The cut must stay in the
  // field: this case also expects the document to remain unmodified after OK.
  const std::wstring name60(60, L'n');
  const Case cases[] = {
      {"an empty diagram ends quietly", L"", true, L"", 0, {}, false},
      {"a diagram without template metadata ends quietly", kSvg, true, L"", 0, {}, false},
      {"OK without a change touches nothing", TemplateDiagram(name60), true, L"", 1, {}, false},
      {"Cancel touches nothing", TemplateDiagram(L"Plan"), false, L"Other", 1, {}, false},
      {"OK with a change", TemplateDiagram(L"Plan"), true, L"Other", 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so what the previous case recorded has to go before the next
    // one runs.
    fields_.clear();
    boxes_.clear();
    propertiesOk_ = c.ok;
    newName_ = c.newName;
    svg::CSvgEditorHostView& view = MakeCase(c.pageDiagram);
    // A marker that shows whether the command rewrote the property. It is set after MakeCase
    // lowered the modified flag, and the cases without a change rely on this write leaving the
    // flag down.
    doc_->SetProperty(docprop::kDocTemplateMetadata, L"before");
    EXPECT_TRUE(view.ExecuteCommand(cmd::kTemplateProperties));
    ASSERT_EQ(fields_.size(), static_cast<std::size_t>(c.dialogs));
    if (c.dialogs == 1 && c.pageDiagram.find(name60) != std::wstring::npos) {
      EXPECT_EQ(fields_[0].name, std::wstring(50, L'n'));
    }
    EXPECT_EQ(boxes_, c.boxes);
    EXPECT_EQ(doc_->IsModified(), c.changed);
    if (c.changed) {
      EXPECT_NE(Drawing()->Qry_SvgText().find(L"sname=\"Other\""), std::wstring::npos);
      // Searching backwards from position 0 can only match at the start, so this tests that the
      // property begins with the template element.
      EXPECT_EQ(doc_->GetProperty(docprop::kDocTemplateMetadata).rfind(L"<template", 0), 0u);
      EXPECT_NE(doc_->GetProperty(docprop::kDocTemplateMetadata).find(L"Other"),
                std::wstring::npos);
      // The page takes the edit, so that its next store keeps it.
      EXPECT_TRUE(PageCalled(L"loadDiagram", L"Other"));
    } else {
      // The page's own diagram differs from kSvg in some of these cases, so this also shows that
      // merely asking the page for it does not write it into the drawing.
      EXPECT_EQ(Drawing()->Qry_SvgText(), kSvg);
      EXPECT_EQ(doc_->GetProperty(docprop::kDocTemplateMetadata), L"before");
      // MakeCase cleared the calls made during the start, so its initial load can't be mistaken
      // for a reload.
      EXPECT_FALSE(PageCalled(L"loadDiagram"));
    }
  }
}

TEST_F(TemplateCommandsTest, SaveAndLoadDiagramRoundTrip) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  PYR_REQUIRE_TOOL(rsvg, "rsvg-convert");
  // Serves both as the page's answer to the save and as the text that the saved file is compared
  // with at the end.
  const std::wstring diagram = TemplateDiagram(L"Plan");
  svg::CSvgEditorHostView& view = MakeCase(diagram);
  const fs::path file = fs::path(tree_.Path()) / "out.svg";
  savePath_ = file.wstring();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kSaveDiagram));
  EXPECT_TRUE(PageCalled(L"storeDiagram", LR"("excludeExternalLinks":true)"));
  ASSERT_TRUE(fs::exists(file));
  // xmllint with --noout prints no document and exits with 0 if the file is well-formed; the
  // conversion below then shows that it can be rendered too.
  EXPECT_EQ(test::RunTool({"xmllint", "--noout", file.string()}).status, 0);
  const fs::path png = fs::path(tree_.Path()) / "out.png";
  EXPECT_EQ(test::RunTool({"rsvg-convert", "-o", png.string(), file.string()}).status, 0);
  EXPECT_GT(fs::file_size(png), 0u);
  // Loading it back asks first (the editor holds a diagram), then the page gets the file's.
  openPath_ = file.wstring();
  page_->calls.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kLoadDiagram));
  // boxes_ has not been cleared since the test began, so this also shows that the successful save
  // put up no message.
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(prompts_, 1);
  // The attribute is in the saved file but not in kSvg, so the match proves that the page got the
  // file's content and not the drawing's text.
  EXPECT_TRUE(PageCalled(L"loadDiagram", L"data-dojo-attach-point"));
  // Both texts go through XmlDocument, so they are compared in the same form. Searching for the
  // expected text allows the file to carry more around it.
  fw::XmlDocument saved;
  ASSERT_TRUE(saved.Load(file.wstring()));
  fw::XmlDocument expected;
  ASSERT_TRUE(expected.SetDoc(diagram));
  EXPECT_NE(saved.GetDoc().find(expected.GetDoc()), std::wstring::npos);
  // A write error shows the XML document's message.
  savePath_ = (fs::path(tree_.Path()) / "missing" / "out.svg").wstring();
  boxes_.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kSaveDiagram));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxFlags_.back(), fw::kMbIconError);
}

TEST_F(TemplateCommandsTest, LoadDiagramAsksOnlyWhenTheDiagramMayBeReplaced) {
  struct Case {
    const char* name;
    std::wstring pageDiagram;
    // How the page answers the store request. kExceptionObject makes it fail, so the host can't
    // learn whether the editor holds a diagram and has to ask as if it did.
    AnswerWhen store;
    int answer;
    std::size_t questions;
    int prompts;
  };
  // openPath_ stays empty throughout, so a case that reaches the prompt ends there as cancelled
  // and loads nothing.
  const Case cases[] = {
      {"an empty editor asks nothing", L"", AnswerWhen::kAtOnce, fw::kIdOk, 0, 1},
      {"a diagram asks; Cancel ends", kSvg, AnswerWhen::kAtOnce, fw::kIdCancel, 1, 0},
      {"a diagram asks; OK goes on", kSvg, AnswerWhen::kAtOnce, fw::kIdOk, 1, 1},
      {"a failed request asks as well", kSvg, AnswerWhen::kExceptionObject, fw::kIdCancel, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    prompts_ = 0;
    answer_ = c.answer;
    svg::CSvgEditorHostView& view = MakeCase(c.pageDiagram, c.store);
    EXPECT_TRUE(view.ExecuteCommand(cmd::kLoadDiagram));
    std::size_t questions = 0;
    // Counts by the start of the text, so that another message box, such as one about the failed
    // request, would not be taken for the question.
    for (const std::wstring& box : boxes_)
      questions += box.rfind(L"The current diagram will be replaced", 0) == 0 ? 1 : 0;
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(prompts_, c.prompts);
  }
}

// Adds a template manager with its own database in the test's folder. The tests send a template's
// id the way the page would and check the file, the database, the broadcasts and the opened
// documents.
class TemplateActionsTest : public TemplateCommandsTest {
 protected:
  void SetUp() override {
    TemplateCommandsTest::SetUp();
    tree_.MakeDir("T/Roads");
    // The services set up by the base fixture hand out this member when asked, so assigning it now
    // is enough.
    templates_ = std::make_shared<CTemplateDatabaseManager>(tree_.Path("DB"), L"", L"");
    ASSERT_TRUE(templates_->CreateTemplateDatabase());
  }
  // Writes a template file, enters it in the database and returns the id found for it. The lookup
  // uses the same path string as the entry, since the row is found by that path.
  std::string Template(const std::string& relative) {
    tree_.WriteFile(relative, fw::WideToUtf8(TemplateDiagram(L"Plan")));
    const std::string path = fw::WideToFileName(tree_.Path(relative));
    EXPECT_TRUE(templates_->PutTemplate(path, ""));
    std::string error;
    return templates_->Access().FindTemplateId(path, error);
  }
  // Sends the record of a chosen template action to the host of page_, that is, the view of the
  // latest MakeCase; the view argument does not select another. The pump then lets the action run.
  void Action(svg::CSvgEditorHostView& view, const std::wstring& action, const std::string& id) {
    page_->Send(LR"({"action":")" + action + LR"(","value":")" + fw::Utf8ToWide(id) + L"\"}");
    Pump();
    static_cast<void>(view);
  }
};

TEST_F(TemplateActionsTest, DeleteAsksFirstAndBroadcasts) {
  svg::CSvgEditorHostView& view = MakeCase(kSvg);
  const std::string id = Template("T/Roads/plan.svg");
  // Answering No comes first because the file and its row must survive for the second action,
  // which uses the same id.
  answer_ = fw::kIdNo;
  Action(view, L"onTemplateActionDelete", id);
  EXPECT_EQ(boxes_, std::vector<std::wstring>{
                        L"This will delete the template file.  Would you like to continue?"});
  EXPECT_EQ(boxFlags_, std::vector<unsigned>{fw::kMbYesNo | fw::kMbIconQuestion});
  EXPECT_TRUE(fs::exists(tree_.Root() / "T/Roads/plan.svg"));
  EXPECT_TRUE(broadcasts_.empty());
  answer_ = fw::kIdYes;
  Action(view, L"onTemplateActionDelete", id);
  // Yes must remove both the file and its database row; one without the other would leave the
  // template list out of step with the folder.
  EXPECT_FALSE(fs::exists(tree_.Root() / "T/Roads/plan.svg"));
  EXPECT_FALSE(templates_->IsTemplateInDB(tree_.Path("T/Roads/plan.svg")));
  // The refused attempt broadcast nothing, so exactly one entry shows that the deletion announced
  // itself once.
  EXPECT_EQ(broadcasts_, std::vector<unsigned>{1895});
}

TEST_F(TemplateActionsTest, PropertiesBroadcastOnlyWhenSaved) {
  svg::CSvgEditorHostView& view = MakeCase(kSvg);
  const std::string id = Template("T/Roads/plan.svg");
  TemplateEditUi ui;
  bool ok = false;
  // Captures ok by reference, so changing the variable later alters the answer without setting the
  // callbacks again. The group is edited in both runs, which leaves the answer as the one thing
  // that decides about the broadcast.
  ui.editProperties = [&ok](fw::XmlDocument& document, const TemplatePropertiesFields&,
                            const std::set<std::string>&) {
    EXPECT_TRUE(document.FindElem(L"/svg/metadata/template"));
    EXPECT_TRUE(document.SetAttrib(L"sgroup", L"Bridges"));
    return ok;
  };
  templates_->SetEditUi(ui);
  Action(view, L"onTemplateActionEditProperties", id);
  EXPECT_TRUE(broadcasts_.empty());
  ok = true;
  Action(view, L"onTemplateActionEditProperties", id);
  EXPECT_EQ(broadcasts_, std::vector<unsigned>{1895});
}

TEST_F(TemplateActionsTest, EditDiagramRecreatesAMissingFileAndOpensIt) {
  svg::CSvgEditorHostView& view = MakeCase(kSvg);
  const std::string id = Template("T/Roads/plan.svg");
  // Only the file goes; the row in the database still holds the template's text, from which the
  // file has to be rebuilt before it is opened.
  fs::remove(tree_.Root() / "T/Roads/plan.svg");
  Action(view, L"onTemplateActionEditDiagram", id);
  EXPECT_EQ(opened_, std::vector<std::wstring>{tree_.Path("T/Roads/plan.svg")});
  ASSERT_TRUE(fs::exists(tree_.Root() / "T/Roads/plan.svg"));
  fw::XmlDocument recreated;
  ASSERT_TRUE(recreated.Load(tree_.Path("T/Roads/plan.svg")));
  // The name read below comes from the metadata, so this shows that the rebuilt file carries the
  // template's data and not just its drawing.
  ASSERT_TRUE(recreated.FindElem(L"/svg/metadata/template"));
  EXPECT_EQ(recreated.GetAttrib(L"sname"), L"Plan");
  EXPECT_TRUE(boxes_.empty());
  // A template whose stored text cannot be written back opens nothing.
  TemplateFileMetadata broken;
  // The row is inserted directly instead of through Template(), so no file exists and the unusable
  // text gets into the database.
  broken.templateAttributes = {{"sname", "Broken"}, {"sgroup", "Roads"}};
  broken.sourceFile = fw::WideToFileName(tree_.Path("T/Roads/broken.svg"));
  broken.svgText = "not xml <";
  std::string error;
  ASSERT_EQ(templates_->Access().InsertTemplateRow(broken, error), kTemplateOk) << error;
  const std::string brokenId = templates_->Access().FindTemplateId(broken.sourceFile, error);
  Action(view, L"onTemplateActionEditDiagram", brokenId);
  // Still the one document opened in the first part.
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(boxes_, std::vector<std::wstring>{L"Could not read template file."});
  // The failed attempt must leave no partly written file behind.
  EXPECT_FALSE(fs::exists(tree_.Root() / "T/Roads/broken.svg"));
  // A network path is refused.
  broken.sourceFile = "\\\\server\\share\\net.svg";
  // The text is valid this time, so the refusal can only be due to the path.
  broken.svgText = fw::WideToUtf8(TemplateDiagram(L"Net"));
  ASSERT_EQ(templates_->Access().InsertTemplateRow(broken, error), kTemplateOk) << error;
  boxes_.clear();
  Action(view, L"onTemplateActionEditDiagram",
         templates_->Access().FindTemplateId(broken.sourceFile, error));
  EXPECT_EQ(opened_.size(), 1u);
  ASSERT_EQ(boxes_.size(), 1u);
  // The message holds both the reason and the consequence, so each is searched for separately.
  EXPECT_NE(boxes_[0].find(L"Template file is in an unavailable network drive."),
            std::wstring::npos);
  EXPECT_NE(boxes_[0].find(L"Unable to edit template."), std::wstring::npos);
}

}  // namespace
}  // namespace svg_template_commands_test
