// The SVG editor views of a case over scripted pages: one view per diagram that the forms show,
// pages started one after another, storing before a save (a failure named, nothing changed),
// closes during a store loop, the store options, the location sent, the create options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "forms/DiagramBodyPage.h"
#include "forms/FormClasses.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiDrView.h"
#include "foundation/Log.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/OwnedPayload.h"
#include "foundation/svgDiagramView.h"
#include "model/ModelClasses.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "support/FormsetServicesStub.h"
#include "support/FramePrograms.h"
#include "support/LogFile.h"
#include "support/ScriptedPage.h"
#include "settings/Globals.h"
#include "support/TempTree.h"
#include "svgeditor/TelemetryRecord.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolFilterDictionary.h"
#include "symbols/SymbolMgr.h"

namespace svg_manager_test {
namespace {

using test::AnswerWhen;
using test::Row;
using test::ScriptedPage;

// The scene kind that Scene uses by default. In these tests scenes of this kind get an editor once
// a form shows them, while a scene of kind kDrawing::kKindForm gets none, even if a form names it.
constexpr int kSite = 3;
// The two diagrams differ in shape as well as in size, so a test can tell which one a page was
// sent: a search for "circle" matches kSvgB only.
constexpr const wchar_t* kSvgA =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect width="9"/></svg>)";
constexpr const wchar_t* kSvgB =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 80"><circle r="4"/></svg>)";

// A form page whose "Form Entry" layer's diagram views show the named scenes, in order.
struct Scene {
  // Used as the key everywhere: Drawing() looks the scene up by it, and the forms refer to it.
  std::wstring name;
  int kind = kSite;
  // Names may repeat, may name no scene at all and may name the form itself; each entry becomes a
  // diagram view of its own.
  std::vector<std::wstring> shows = {};
  // Left empty, the drawing gets no SVG text, so its page has nothing to load.
  std::wstring svg = {};
};

// Fixture that holds a hidden-page world: a frame, a client that hands out scripted pages, one
// case and the manager under test. Nothing moves by itself; a test plays the page's part with Send
// and then pumps the messages. Tests with a table of cases put a new manager in manager_ for each
// round before they build the next case, so no manager is left with views of a case that MakeCase
// has replaced.
class ManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The classes are registered before a test builds drawings, layers and form items from them.
    RegisterModelClasses();
    RegisterFormClasses();
    // An empty settings file of the test's own makes the program's defaults apply, whatever the
    // machine has stored.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    app_ = test::MakeTestApp(true);
    frame_ = std::make_unique<fw::ui::Window>();
    frame_->Move(0, 0, 800, 600);
    frame_->Show();
    // The client comes through a callable that captures the fixture, so the manager must not
    // outlive client_.
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
  }
  void TearDown() override {
    // The order matters: the manager was built with a reference to the frame, so it goes first,
    // then the frame, then the case, and the application last since it pumps the messages for all
    // of them.
    manager_.reset();
    frame_.reset();
    doc_.reset();
    app_.reset();
    // The path is global to the process and points into this test's temporary tree, so it is
    // cleared for the next test.
    fw::Profile::SetPath(L"");
  }

  // Builds the case in two passes and keeps it in doc_. The first pass makes the drawings and the
  // form's views, the second sets the SVG texts. The returned reference is good only until the
  // next call, which replaces doc_.
  CDravelinDoc& MakeCase(const std::vector<Scene>& scenes, int type = CDravelinDoc::kTypeCase) {
    auto workbook = std::make_unique<kWrkBk>();
    for (const Scene& s : scenes) {
      auto drawing = std::make_unique<kDrawing>(
          s.name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
      drawing->SetPropertyInt(kWrkBk::kPropSceneType, s.kind);
      for (const std::wstring& shown : s.shows) {
        // The layer is made for the first shown name and found again for the next, so all views of
        // a form share one layer, and a scene that shows nothing gets none added here.
        kLayer* layer = drawing->FindLayerByName(L"Form Entry");
        if (layer == nullptr) layer = drawing->AddLayer(L"Form Entry");
        auto view = std::make_unique<fiDrView>();
        // The link is a name stored as text and is not looked up here, which is why a form can
        // show a diagram that comes later in the list or does not exist.
        view->SetProperty(kWrkBk::kPropLinkScene, shown);
        layer->AddShape(std::move(view), 0);
      }
      workbook->AppendScene(std::move(drawing));
    }
    // The document takes over the workbook, so from here on it is reached through doc_.
    doc_ = std::make_unique<CDravelinDoc>(std::move(workbook));
    // Property 22 carries the document type, by which Refresh decides whether there are editors at
    // all.
    doc_->SetPropertyInt(22, type);
    // A second pass is needed because SetSvgText is given the document and the workbook with the
    // drawing, and the document exists only now.
    for (const Scene& s : scenes) {
      if (s.svg.empty()) continue;
      kDrawing* drawing = Drawing(s.name);
      kParentResources resources;
      resources.document = doc_.get();
      resources.workbook = doc_->GetWorkbook();
      resources.drawing = drawing;
      drawing->SetSvgText(resources, s.svg);
    }
    return *doc_;
  }
  kDrawing* Drawing(const std::wstring& name) { return doc_->GetWorkbook()->FindSceneByName(name); }
  svg::CSvgEditorHostView* ViewOf(const std::wstring& name) {
    // The drawing is used without a check, so the name has to be one of the case's scenes. Null
    // means that the scene exists but has no editor view.
    return manager_->View(Drawing(name)->Qry_Id());
  }
  // The scripted page the view asked for last; null before it started.
  ScriptedPage* PageOf(const svg::CSvgEditorHostView* view) {
    // Page ids are taken to run from 1 up to the number of requests. Going down from the highest
    // finds the newest page of the view first; an id whose page is gone is skipped.
    for (int id = static_cast<int>(client_.requested.size()); id >= 1; --id) {
      auto page = std::static_pointer_cast<ScriptedPage>(client_.FindPage(id));
      if (page && page->HostWindow() == view) return page.get();
    }
    return nullptr;
  }
  // The page's script: loads answer at once, the rest as given; then the page gets ready.
  ScriptedPage& MakeReady(const std::wstring& name, std::vector<test::ScriptRow> rows = {}) {
    svg::CSvgEditorHostView* view = ViewOf(name);
    ScriptedPage* page = PageOf(view);
    EXPECT_NE(page, nullptr) << "no page for " << fw::WideToUtf8(name);
    // The row for loading is added to whatever the caller gives, so a test lists only the answers
    // it is about.
    rows.push_back(Row(L"loadDiagram", AnswerWhen::kAtOnce, L"loadComplete"));
    // The script has to be in place before the events below: the ready event is what makes the
    // view call the page with settings and diagram.
    page->SetScript(std::move(rows));
    // The page first reports its own id and only then that its editor is ready, both as the JSON
    // messages a real page would send.
    page->Send(LR"({"action":"onBrowserCreated","value":)" + std::to_wstring(page->Id()) + L"}");
    page->Send(LR"({"action":"onEditorReady"})");
    Pump();
    return *page;
  }
  // Handling one message can post another, so a single pass is not enough. The fixed number of
  // passes keeps a test from hanging, but work that waits on a longer timer is not covered by it.
  void Pump() {
    for (int i = 0; i < 5; ++i) app_->PumpMessages();
  }
  // Keeps the order of the calls, so a comparison checks the sequence as well as the names.
  static std::vector<std::wstring> Functions(const ScriptedPage& page) {
    std::vector<std::wstring> out;
    for (const test::PageCall& call : page.calls) out.push_back(call.function);
    return out;
  }
  // Finds the first call of that function. The pointer leads into page.calls, so it must not be
  // used after the list is cleared or has grown.
  static const test::PageCall* FindCall(const ScriptedPage& page, const std::wstring& function) {
    for (const test::PageCall& call : page.calls)
      if (call.function == function) return &call;
    return nullptr;
  }
  // The page reports a change of its diagram.
  void Change(ScriptedPage& page) {
    page.Send(LR"({"action":"onDiagramStateChange","value":true})");
    Pump();
  }

  test::TempTree tree_;
  std::unique_ptr<fw::ui::Application> app_;
  std::unique_ptr<fw::ui::Window> frame_;
  // Makes the pages and records each request in requested, whose size therefore tells how many
  // pages have been started. Its dragged list holds the names that a drag is said to have brought.
  test::ScriptedClient client_;
  std::unique_ptr<CDravelinDoc> doc_;
  std::unique_ptr<svg::CSvgEditorManager> manager_;
};

// One form among three diagrams, with the awkward links in it: D2 twice, a name without a scene,
// and the form itself. D1 stands before D2 in the workbook, but the form shows D2 first, so the
// order of window ids and the order of drawings differ. Tests reach D2 as scenes[2], so the
// positions must stay.
std::vector<Scene> TwoDiagrams() {
  return {{L"D1", kSite, {}, kSvgA},
          {L"F", kDrawing::kKindForm, {L"D2", L"D1", L"D2", L"Nowhere", L"F"}},
          {L"D2", kSite, {}, kSvgB},
          {L"D3", kSite, {}, kSvgB}};
}

TEST_F(ManagerTest, OneViewPerShownDiagramAndThePagesStartOneAfterAnother) {
  test::LogCapture log;
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  // D2 is shown first and twice, D1 once; D3 by no form, and a form page gets no editor.
  ASSERT_NE(ViewOf(L"D2"), nullptr);
  ASSERT_NE(ViewOf(L"D1"), nullptr);
  EXPECT_EQ(ViewOf(L"D3"), nullptr);
  EXPECT_EQ(ViewOf(L"F"), nullptr);
  // Ids are given out in the order in which the form shows the diagrams, not in workbook order: D2
  // gets 59652, the first of the range, and D1 the next.
  EXPECT_EQ(ViewOf(L"D2")->PaneId(), 59652u);
  EXPECT_EQ(ViewOf(L"D1")->PaneId(), 59653u);
  EXPECT_FALSE(ViewOf(L"D1")->IsVisible());
  // Only the lowest window id starts; the next once the first has loaded its diagram.
  ASSERT_EQ(client_.requested.size(), 1u);
  EXPECT_EQ(PageOf(ViewOf(L"D1")), nullptr);
  ScriptedPage& first = MakeReady(L"D2");
  // Settings first, then the diagram; the attachments once it loaded.
  EXPECT_EQ(Functions(first),
            (std::vector<std::wstring>{L"setProperties", L"loadDiagram", L"clipboardContentChanged",
                                       L"setAvailableAttachments"}));
  // A hidden view loads without waiting.
  EXPECT_TRUE(first.calls.at(1).requestId.empty());
  EXPECT_NE(first.calls.at(1).argument.find(L"circle"), std::wstring::npos);
  ASSERT_EQ(client_.requested.size(), 2u);
  EXPECT_NE(PageOf(ViewOf(L"D1")), nullptr);
  MakeReady(L"D1");
  EXPECT_TRUE(manager_->IsEditorReady(Drawing(L"D1")->Qry_Id()));
  // Two starts for two views: neither the duplicate link to D2 nor the unknown name led to
  // another.
  EXPECT_EQ(log.Count(Log::kInf, "CSvgEditorManager", "Starting the editor of diagram"), 2);
  // A second refresh makes nothing new and starts nothing.
  manager_->Refresh(doc_.get());
  EXPECT_EQ(client_.requested.size(), 2u);
}

TEST_F(ManagerTest, RefreshIsForCasesAndTemplatesOnly) {
  struct Kind {
    int type;
    bool views;
  };
  // The formset type and type 2 leave the manager without editors although the form shows
  // diagrams; cases and SVG templates get them.
  for (const Kind kind :
       {Kind{CDravelinDoc::kTypeFormset, false}, Kind{2, false},
        Kind{CDravelinDoc::kTypeCase, true}, Kind{CDravelinDoc::kTypeSvgTemplate, true}}) {
    // A new manager for each type, since views left over from the round before would make
    // HasEditors true.
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
    manager_->Refresh(&MakeCase(TwoDiagrams(), kind.type));
    EXPECT_EQ(manager_->HasEditors(), kind.views) << "type " << kind.type;
  }
}

TEST_F(ManagerTest, TheIdRangeHoldsFiftyOneViewsAndAClosedViewsIdIsReused) {
  std::vector<Scene> scenes;
  Scene form{L"F", kDrawing::kKindForm};
  // 52 diagrams are one more than the range holds. D0 to D50 take 59652 to 59702, which is 51 ids,
  // and D51 is left without a view.
  for (int i = 0; i < 52; ++i) {
    scenes.push_back({L"D" + std::to_wstring(i)});
    form.shows.push_back(L"D" + std::to_wstring(i));
  }
  // The form goes in after the loop because its list of shown names is complete only then, and
  // push_back copies it.
  scenes.push_back(form);
  test::LogCapture log;
  manager_->Refresh(&MakeCase(scenes));
  // Running out is logged and leaves the other views working; it does not undo the refresh.
  EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorManager", "Editor ID range exhausted"), 1);
  EXPECT_EQ(ViewOf(L"D51"), nullptr);
  EXPECT_EQ(ViewOf(L"D50")->PaneId(), 59702u);
  // D7 has 59652 + 7 = 59659. Closing it leaves one free id for two diagrams that want one, D7 and
  // D51; D7 comes earlier in the form and gets it.
  const unsigned freed = ViewOf(L"D7")->PaneId();
  manager_->CloseEditor(Drawing(L"D7")->Qry_Id());
  manager_->Refresh(doc_.get());
  // D7 is still shown, so it comes back with its id; D51 still finds none.
  ASSERT_NE(ViewOf(L"D7"), nullptr);
  EXPECT_EQ(ViewOf(L"D7")->PaneId(), freed);
  EXPECT_EQ(ViewOf(L"D51"), nullptr);
}

// The options go to the page as JSON text and are compared as text, so the order of the members is
// part of what this test fixes.
TEST_F(ManagerTest, StoreOptionsByDocumentType) {
  struct Case {
    int type;
    std::wstring options;
  };
  const std::vector<Case> cases{
      {CDravelinDoc::kTypeCase,
       LR"({"ignoreMapError":true,"includeViews":true,"height":300,"width":400})"},
      {CDravelinDoc::kTypeSvgTemplate,
       LR"({"ignoreMapError":false,"includeViews":false,"height":300,"width":400,)"
       LR"("includeFieldMeasurements":false,"excludeExternalLinks":true,"viewKey":0})"},
  };
  for (const Case& c : cases) {
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
    manager_->Refresh(&MakeCase(TwoDiagrams(), c.type));
    ScriptedPage& page = MakeReady(L"D2", {Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store",
                                               L"\"" + std::wstring() + L"\"")});
    // Needed for the store to reach the page; with an unchanged diagram StoreDiagram would return
    // false and there would be no options to look at.
    Change(page);
    page.calls.clear();
    svg::CSvgEditorHostView& view = *ViewOf(L"D2");
    // A callback that does nothing, but is not empty, so that the test can see whether the view
    // has taken it.
    svg::CSvgEditorHostView::IdleCallback idle = [] {};
    EXPECT_TRUE(view.StoreDiagram(L"test", idle));
    EXPECT_FALSE(idle) << "the callback is taken over";
    const test::PageCall* call = FindCall(page, L"storeDiagram");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->argument, c.options) << "type " << c.type;
  }
}

TEST_F(ManagerTest, AnUnchangedDiagramIsNotAskedFor) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  ScriptedPage& page = MakeReady(L"D2");
  page.calls.clear();
  svg::CSvgEditorHostView& view = *ViewOf(L"D2");
  svg::CSvgEditorHostView::IdleCallback idle = [] {};
  // False here says that nothing was stored, not that something went wrong: the close message
  // below still answers 0 and StoreAllDiagrams still succeeds.
  EXPECT_FALSE(view.StoreDiagram(L"test", idle));
  // The callback is taken over even when there is nothing to store, so a caller cannot count on
  // having it afterwards.
  EXPECT_FALSE(idle);
  EXPECT_EQ(view.SendMessage(svg::kEditorBeforeClose), 0);
  std::wstring failed;
  EXPECT_TRUE(manager_->StoreAllDiagrams(failed));
  // The calls were cleared once the page was ready, so this covers all three attempts: the direct
  // store, the close message and the store of all diagrams.
  EXPECT_TRUE(page.calls.empty());
  EXPECT_EQ(Drawing(L"D2")->Qry_SvgText(), kSvgB);
}

TEST_F(ManagerTest, StoreAllStoresTheChangedAndNamesTheOneThatFailed) {
  test::LogCapture log;
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  // The answer is a JSON string, so its quotes are escaped here; the text that ends up in the
  // drawing has them plain again.
  ScriptedPage& stores = MakeReady(
      L"D2", {Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store",
                  LR"("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 5 5\"/>")")});
  ScriptedPage& fails =
      MakeReady(L"D1", {Row(L"storeDiagram", AnswerWhen::kExceptionObject, L"",
                            LR"({"errNbr":7,"summary":"broken","details":"d","logOnly":true})")});
  Change(stores);
  Change(fails);
  // Taken before the store, because a stored diagram gets a new id together with its new text.
  const std::wstring guid = Drawing(L"D2")->Qry_Property(kDrawing::kPropSvgId);
  std::wstring failed;
  // The loop visits D1 first, and D1 is the one that fails. D2 is stored all the same, so a
  // failure makes the result false but does not end the loop.
  EXPECT_FALSE(manager_->StoreAllDiagrams(failed));
  EXPECT_EQ(failed, L"D1");
  EXPECT_EQ(Drawing(L"D2")->Qry_SvgText(),
            LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 5 5"/>)");
  EXPECT_NE(Drawing(L"D2")->Qry_Property(kDrawing::kPropSvgId), guid);
  // The failed diagram keeps the text it had; nothing partial from the page reaches it.
  EXPECT_EQ(Drawing(L"D1")->Qry_SvgText(), kSvgA);
  EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorHostView",
                      "In context: StoreAllDiagrams StoreDiagram failed"),
            1);
  // The stored one is unchanged now; the failed one still is changed and fails the close.
  EXPECT_FALSE(ViewOf(L"D2")->Proxy().modified());
  // An answer of 1 is the failed close. The view tries to store again at this point because the
  // failed attempt left its change flag set.
  EXPECT_EQ(ViewOf(L"D1")->SendMessage(svg::kEditorBeforeClose), 1);
}

TEST_F(ManagerTest, ClosesAskedForDuringAStoreRunAfterIt) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  // The loop visits D1 (the lower drawing id) first.
  ScriptedPage& second =
      MakeReady(L"D2", {Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", LR"("<svg/>")")});
  // The answer is held back by 150 while the timer below is set to 30, so the close is asked for
  // in the middle of the first store.
  ScriptedPage& first = MakeReady(
      L"D1", {Row(L"storeDiagram", AnswerWhen::kLate, L"store", LR"("<svg/>")", L"", 150)});
  Change(first);
  Change(second);
  // Drops the calls of the start, so a storeDiagram found later can only come from the loop.
  second.calls.clear();
  // While the first page's store waits, the case closes (the frame's 1884).
  const fw::ui::Application::TimerId timer =
      app_->SetTimer(30, [this] { manager_->CloseAllEditors(); });
  std::wstring failed;
  // The loop still reports success: D1 was stored, and D2 was closed before its turn, which does
  // not count as a failure. Its change is not asked for.
  EXPECT_TRUE(manager_->StoreAllDiagrams(failed));
  app_->KillTimer(timer);
  // The closes were put off, not lost: when StoreAllDiagrams returns, both views are gone.
  EXPECT_FALSE(manager_->HasEditors());
  EXPECT_EQ(FindCall(second, L"storeDiagram"), nullptr) << "a closed view was visited";
}

TEST_F(ManagerTest, TheCaseLocationReachesAPageOnce) {
  struct Case {
    const char* name;
    std::wstring latitude, longitude, description;
    std::wstring location;  // empty: none sent
    std::wstring label;
  };
  // A description alone is enough to send a location, with 0.0 for both numbers. A latitude that
  // cannot be read as a number, without a description, sends nothing, even though the longitude is
  // valid.
  const std::vector<Case> cases{
      {"no location", L"", L"", L"", L"", L""},
      {"a description only", L"", L"", L"Main St",
       LR"({"latitude":0.0,"longitude":0.0,"description":"Main St"})", L"Main St"},
      {"numbers and a description", L"45.500000", L"-73.250000", L"Here",
       LR"({"latitude":45.5,"longitude":-73.25,"description":"Here"})", L"Here"},
      {"a latitude that is no number", L"north", L"2.000000", L"", L"", L""},
  };
  for (const Case& c : cases) {
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
    CDravelinDoc& doc = MakeCase(TwoDiagrams());
    // Properties 34, 35 and 40 hold latitude, longitude and description as text. They are set
    // before Refresh and so are in place when the page becomes ready.
    doc.SetProperty(34, c.latitude);
    doc.SetProperty(35, c.longitude);
    doc.SetProperty(40, c.description);
    manager_->Refresh(&doc);
    ScriptedPage& page = MakeReady(L"D2");
    const test::PageCall* call = FindCall(page, L"setLocation");
    // No call and an expected empty text compare as equal, which lets one line serve both kinds of
    // case.
    EXPECT_EQ(call != nullptr ? call->argument : std::wstring(), c.location) << c.name;
    EXPECT_EQ(ViewOf(L"D2")->LocationLabel(), c.label) << c.name;
    // A second time the view has its description: no second setLocation.
    page.calls.clear();
    // Sends the settings again as a later caller would. Only the location is held back; the test
    // says nothing about the other settings.
    manager_->SendEditorSettings(Drawing(L"D2")->Qry_Id());
    EXPECT_EQ(FindCall(page, L"setLocation"), nullptr) << c.name;
  }
}

TEST_F(ManagerTest, CreateOptionsHaveTemplateActionsUnlessSwitchedOff) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  const std::wstring with = manager_->GetEditorOptionsJson(0);
  // rfind with the start position 0 can match at the very beginning only, so this is a test for a
  // prefix; the options after it are left open.
  EXPECT_EQ(with.rfind(LR"({"pointerDevice":"mouse","readOnlyMode":false,"templateMode":false,)"
                       LR"("layoutRTL":0)",
                       0),
            0u)
      << fw::WideToUtf8(with);
  EXPECT_NE(with.find(LR"("templateActions":{"actionEdit":"Edit","actionProperties":)"
                      LR"("Properties","actionDelete":"Delete"})"),
            std::wstring::npos);
  // The same manager is asked again after the settings file is switched, so the options have to be
  // read at each call and not kept from the first.
  fw::Profile::SetPath(tree_.WriteFile("off.ini", "[TemplateSettings]\nActionsEnabled=0\n"));
  EXPECT_EQ(manager_->GetEditorOptionsJson(0).find(L"templateActions"), std::wstring::npos);
}

// The return value says whether the page answered, the last argument what it answered. An answer
// whose viewBox has no width, such as 0 0 0 3, counts as an empty diagram: true with an empty
// text. An exception gives false.
TEST_F(ManagerTest, GetDiagramTellsAFailureFromAnEmptyDiagram) {
  struct Case {
    const char* name;
    test::ScriptRow row;
    bool answered;
    std::wstring svg;
  };
  const std::vector<Case> cases{
      {"a diagram",
       Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", LR"("<svg viewBox='0 0 4 3'/>")"), true,
       L"<svg viewBox='0 0 4 3'/>"},
      {"no width",
       Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", LR"("<svg viewBox='0 0 0 3'/>")"), true,
       L""},
      {"an exception", Row(L"storeDiagram", AnswerWhen::kExceptionObject, L"", LR"({"errNbr":1})"),
       false, L""},
  };
  for (const Case& c : cases) {
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
    manager_->Refresh(&MakeCase(TwoDiagrams()));
    MakeReady(L"D2", {c.row});
    // No callback is given in this test; GetDiagram has to work with an empty one.
    svg::CSvgEditorHostView::IdleCallback idle;
    // Filled beforehand to show that the text is replaced in every case, also after a failure.
    std::wstring svg = L"left over";
    EXPECT_EQ(ViewOf(L"D2")->GetDiagram(L"test", L"{}", idle, svg), c.answered) << c.name;
    EXPECT_EQ(svg, c.svg) << c.name;
    // GetDiagram only fetches: the drawing keeps its own text even when the page returned another.
    EXPECT_EQ(Drawing(L"D2")->Qry_SvgText(), kSvgB) << c.name;
  }
}

TEST_F(ManagerTest, AnEmptyDiagramLoadsNothingAndTheNextStarts) {
  std::vector<Scene> scenes = TwoDiagrams();
  // Takes the SVG text from D2, the diagram whose page starts first.
  scenes[2].svg.clear();
  manager_->Refresh(&MakeCase(scenes));
  ScriptedPage& page = MakeReady(L"D2");
  EXPECT_EQ(FindCall(page, L"loadDiagram"), nullptr);
  // Without a load there is no load to finish, yet the start of D2 must still count as done, or D1
  // would never get its page.
  EXPECT_EQ(client_.requested.size(), 2u);
}

TEST_F(ManagerTest, AVisibleViewWaitsForItsLoad) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  // Shown before the page is ready, since the view decides at the load whether to wait for it.
  ViewOf(L"D2")->Show();
  ScriptedPage& page = MakeReady(L"D2");
  const test::PageCall* load = FindCall(page, L"loadDiagram");
  ASSERT_NE(load, nullptr);
  // The counterpart to the hidden view of the first test: a request id is sent, so the view can
  // wait for the answer that carries it.
  EXPECT_FALSE(load->requestId.empty());
  EXPECT_EQ(svg::CSvgEditorHostView::LoadTimeoutMs(10000), 20030);
}

TEST_F(ManagerTest, AChangeMarksTheCaseModifiedUnlessReadOnly) {
  for (const bool readOnly : {false, true}) {
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
    CDravelinDoc& doc = MakeCase(TwoDiagrams());
    doc.SetReadOnly(readOnly);
    // Cleared after the case is built and before the editor starts, so that setting up the
    // properties cannot pass for the page's change.
    doc.SetModifiedFlag(false);
    manager_->Refresh(&doc);
    Change(MakeReady(L"D2"));
    // The page reports its change in both rounds; for a read-only case the report must not reach
    // the modified flag.
    EXPECT_EQ(doc.IsModified(), !readOnly);
  }
}

TEST_F(ManagerTest, RibbonCommandsRunInThePageAndFollowItsStates) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  ScriptedPage& page = MakeReady(L"D2");
  svg::CSvgEditorHostView& view = *ViewOf(L"D2");
  // The program's command id for the tool that the page calls rira_rect. The page's messages use
  // the name, the command table the number.
  constexpr unsigned kRectangle = 33818;
  fw::ui::CommandState state;
  // Update returns true because the id has a handler, which is separate from whether the command
  // is enabled.
  ASSERT_TRUE(view.Commands().Update(kRectangle, state));
  EXPECT_FALSE(state.enabled) << "disabled until the page says otherwise";
  // Two separate states: the enable message makes the command available, the begin message marks
  // it as in use, which shows as checked.
  page.Send(LR"({"action":"onCommandEnable","argument":"rira_rect","value":true})");
  page.Send(LR"({"action":"onCommandBegin","argument":"rira_rect"})");
  Pump();
  ASSERT_TRUE(view.Commands().Update(kRectangle, state));
  EXPECT_TRUE(state.enabled);
  EXPECT_TRUE(state.checked) << "a tool in use shows pressed";
  page.calls.clear();
  // Pressed again while in use, the tool ends.
  EXPECT_TRUE(view.Commands().Execute(kRectangle));
  ASSERT_EQ(page.calls.size(), 1u);
  EXPECT_EQ(page.calls[0].function, L"executeCommand");
  EXPECT_NE(page.calls[0].argument.find(L"abortCurrentRira"), std::wstring::npos);
  // The alignment drop-down has no page command: the frame's routing takes it.
  EXPECT_FALSE(view.Commands().HasHandler(202));
  // The page asks for the case location once in the view's life.
  page.calls.clear();
  // The guard belongs to the view and not to the page's answer: the second request is dropped
  // although nothing has answered the first.
  view.RequestLocationOnce();
  view.RequestLocationOnce();
  ASSERT_EQ(page.calls.size(), 1u);
  EXPECT_EQ(page.calls[0].argument, L"'requestDravelinLocation'");
}

// A view with only its key set, which is what the events below are matched by; the list that is
// stored is passed to them separately as text.
std::shared_ptr<svgDiagramView> View(int key) {
  auto view = std::make_shared<svgDiagramView>();
  view->key = key;
  return view;
}

TEST_F(ManagerTest, ViewEventsStoreTheListAndAskTheFrameForTheView) {
  std::vector<Scene> scenes = TwoDiagrams();
  manager_->Refresh(&MakeCase(scenes));
  // The form's second diagram view of D2 shows view 5.
  std::vector<kShape*> items;
  kDrawing* form = nullptr;
  // Finds the form that shows D2 and the items in it that do so. The form names D2 twice, so there
  // are two items; its view of D1 is not among them.
  ASSERT_TRUE(Drawing(L"D2")->Qry_DependentDiagramViews(*doc_->GetWorkbook(), form, items));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(form, Drawing(L"F"));
  // Property 2002 of an item says which view of the diagram it shows. Only this item gets key 5,
  // so key 7 in the cases below matches none.
  items[1]->SetPropertyInt(2002, 5);
  std::vector<std::wstring> requests;
  // Stands in for the frame, which is asked through message 1748 to show a view. The payload is a
  // string that the receiver owns; TakeOwned puts it in a unique_ptr, and it is freed at the end
  // of the handler.
  frame_->SetMessageHandler(1748, [&requests](std::uintptr_t kind, std::intptr_t payload) {
    std::unique_ptr<std::wstring> text = fw::ui::TakeOwned<std::wstring>(payload);
    requests.push_back(std::to_wstring(kind) + L" " + (text ? *text : L"null"));
    return std::intptr_t{0};
  });
  MakeReady(L"D2");
  svg::CSvgEditorHostView& view = *ViewOf(L"D2");
  // The part that all requests share, left without its closing brace: a case adds the view key and
  // the brace, or only the brace when no item shows the view.
  const std::wstring ids =
      LR"({"parentName":"F","parentID":")" + std::to_wstring(Drawing(L"F")->Qry_Id()) +
      LR"(","objectName":"D2","objectID":")" + std::to_wstring(Drawing(L"D2")->Qry_Id()) + L"\"";
  struct Case {
    const char* name;
    std::function<void()> event;
    std::wstring stored;
    std::vector<std::wstring> requests;
  };
  const std::vector<Case> cases{
      {"a view that an item shows",
       [&] { view.onViewAdded(View(5), L"[{\"key\":5}]"); },
       L"[{\"key\":5}]",
       {L"16 " + ids + L",\"viewKey\":5}"}},
      {"a view that no item shows",
       [&] { view.onViewAdded(View(7), L"[{\"key\":7}]"); },
       L"[{\"key\":7}]",
       {L"16 " + ids + L"}"}},
      {"a deleted view asks for the diagram",
       [&] { view.onViewDeleted(7, L"[]"); },
       L"[]",
       {L"16 " + ids + L"}"}},
      {"a changed view is stored only",
       [&] { view.onViewStateChanged(View(1), L"[{\"key\":1}]"); },
       L"[{\"key\":1}]",
       {}},
  };
  // The rounds build on each other, as all of them change the same drawing; each one replaces the
  // list that the one before stored.
  for (const Case& c : cases) {
    requests.clear();
    c.event();
    Pump();
    EXPECT_EQ(Drawing(L"D2")->Qry_Property(kDrawing::kPropDiagramViews), c.stored) << c.name;
    EXPECT_EQ(requests, c.requests) << c.name;
  }
  // The same list again changes nothing in the drawing.
  kParentResources bare;
  // False means no change. This relies on the last case of the table having stored just this list.
  EXPECT_FALSE(Drawing(L"D2")->SetDiagramViewsJson(bare, L"[{\"key\":1}]"));
}

TEST_F(ManagerTest, AViewAddedInThePageReachesTheRowsOfTheShowingForm) {
  InstallFormItems();
  // The master document holds the form's definition under the name Sketch. The form of the case is
  // tied to it below by its name in the formset, and the rows for a new view are looked up through
  // the formset services.
  auto master = std::make_shared<CDravelinDoc>();
  auto definition = std::make_unique<kDrawing>(
      L"Sketch", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  test::BuildDiagramBodyPage(*definition, L"");
  master->GetWorkbook()->AppendScene(std::move(definition));
  kGlobals globals;
  // Has to be set before the editor reports a view, as the services are how the program reaches
  // the master document.
  globals.SetFormsetServices(std::make_shared<test::MasterFormsets>(master));
  MakeCase({{L"F", kDrawing::kKindForm}, {L"D2", kSite, {}, kSvgB}});
  kDrawing* form = Drawing(L"F");
  // Fills the form with the same body page as the definition, but here the rows show D2. This is
  // why the scene F above lists no shown diagrams.
  test::BuildDiagramBodyPage(*form, L"D2");
  form->SetProperty(formItem::kPropNameInFormset, L"Sketch");
  // Collects the items of the form's layer that were saved under a name. Members that are not form
  // items are passed over, and the search is run anew each time because rows are added during the
  // test.
  const auto named = [form](const std::wstring& name) {
    std::vector<formItem*> found;
    for (const auto& member : form->FindLayerByName(L"Form Entry")->Manager().Members()) {
      formItem* item = AsFormItem(member.get());
      if (item != nullptr && item->Qry_Property(formItem::kPropSavedName) == name)
        found.push_back(item);
    }
    return found;
  };
  // The vector is a temporary, but the item belongs to the layer, so the reference remains good.
  formItem& body = *named(L"DiagramBody").at(0);
  manager_->Refresh(doc_.get());
  ScriptedPage& page = MakeReady(L"D2");
  // The ready editor marks the row that shows its diagram, not the row's diagram views.
  EXPECT_NE(body.GetStateFlags() & fiFormRow::kStateDependentView, 0u);
  for (formItem* view : named(L"Diagram")) {
    // Other kinds of items can carry the name Diagram too; only the diagram views are checked.
    if (view->IsKindOf(fiDrView::StaticClass())) {
      EXPECT_EQ(view->GetStateFlags() & fiFormRow::kStateDependentView, 0u);
    }
  }
  // The ready editor has already set the mark, so it is cleared here; found set at the end, it
  // must come from the added view.
  body.SetStateFlags(0);

  page.Send(
      LR"({"action":"onViewAdded","argument":5,"value":[{"key":5,"name":"North","isActive":true}]})");
  Pump();
  // The stored list leaves out isActive, which the page sent with the view; key and name stay.
  EXPECT_EQ(Drawing(L"D2")->Qry_Property(kDrawing::kPropDiagramViews),
            LR"([{"key":5,"name":"North"}])");
  // The view's body row under the form's diagram row names it; the row is marked rebuilt.
  std::vector<std::wstring> names;
  for (formItem* item : named(L"ViewName")) names.push_back(item->GetValue(nullptr));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"North", L"North"}));
  EXPECT_NE(body.GetStateFlags() & fiFormRow::kStateDependentView, 0u);
  globals.SetFormsetServices(nullptr);
}

TEST_F(ManagerTest, MapEventsKeepTheServicesLabelAndError) {
  // The error text comes from the string table.
  const test::EnglishProgram program;
  ASSERT_TRUE(program.Loaded());
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  MakeReady(L"D2");
  svg::CSvgEditorHostView& view = *ViewOf(L"D2");
  // A service labelled "None" is left out whatever its case, so three entries give an empty list.
  // The list still counts as changed, since an update came in.
  view.onMapServicesUpdate(
      LR"([{"label":"None","value":0},{"label":"NONE","value":9},{"label":"none","value":8}])");
  EXPECT_TRUE(view.MapServices().empty());
  EXPECT_TRUE(view.MapServicesChanged());
  view.onMapServicesUpdate(
      LR"([{"label":"Streets","value":2,"data":{"hasConfigDialog":true,"selected":true}},)"
      LR"({"label":"Aerial","value":2},{"label":"Topo","value":3}])");
  // Three entries give two services: Streets and Aerial both have the value 2, and the first one
  // keeps it.
  ASSERT_EQ(view.MapServices().size(), 2u);
  EXPECT_EQ(view.MapServices().at(2).label, L"Streets");
  EXPECT_TRUE(view.MapServices().at(2).hasConfigDialog);
  EXPECT_TRUE(view.MapServices().at(2).selected);
  view.onMapServiceUnavailable(L"Topo");
  EXPECT_NE(view.MapServiceErrorText().find(L"(Topo)"), std::wstring::npos);
  // Another service keeps the error; the one it names clears it; -1 empties the label only.
  view.onMapServiceChange(L"", 2);
  EXPECT_EQ(view.MapServiceLabel(), L"Streets");
  EXPECT_FALSE(view.MapServiceErrorText().empty());
  view.onMapServiceChange(L"", 3);
  EXPECT_TRUE(view.MapServiceErrorText().empty());
  // Gone is in no list, so no later change to a known service can be the one this error names.
  view.onMapServiceUnavailable(L"Gone");
  view.onMapServiceChange(L"", -1);
  EXPECT_TRUE(view.MapServiceLabel().empty());
  EXPECT_FALSE(view.MapServiceErrorText().empty());
  // An id that is not in the list is still taken over as the current one, but it does not clear
  // the error.
  view.onMapServiceChange(L"", 42);
  EXPECT_EQ(view.MapServiceId(), 42);
  EXPECT_FALSE(view.MapServiceErrorText().empty());
}

TEST_F(ManagerTest, ThePagesInformationIsTheProgramsBuild) {
  kGlobals globals;
  globals.buildVersion = L"8.0.3.20000";
  globals.productAcronym = L"PYR";
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  svg::TelemetryRecord record;
  // The record is passed as an address in the message and filled before SendMessage returns, so it
  // can live on the stack. No page has to be ready for this.
  EXPECT_EQ(
      ViewOf(L"D2")->SendMessage(svg::kEditorInfo, 0, reinterpret_cast<std::intptr_t>(&record)), 0);
  EXPECT_EQ(record.productVersion, L"8.0.3.20000");
  EXPECT_EQ(record.productAcronym, L"PYR");
  // A null record is left alone.
  EXPECT_EQ(ViewOf(L"D2")->SendMessage(svg::kEditorInfo, 0, 0), 0);
}

TEST_F(ManagerTest, LayoutPlacesTheShownEditorAndSizesTheReadyOthersLikeIt) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  svg::CSvgEditorHostView& shown = *ViewOf(L"D2");
  svg::CSvgEditorHostView& other = *ViewOf(L"D1");
  // Nothing is placed while no editor is shown.
  manager_->LayoutEditors(10, 20, 300, 200);
  EXPECT_NE(shown.ClientRect().right - shown.ClientRect().left, 300);
  manager_->SetCurrent(Drawing(L"D2")->Qry_Id());
  manager_->LayoutEditors(10, 20, 300, 200);
  EXPECT_EQ(shown.ClientRect().right - shown.ClientRect().left, 300);
  // The other page is not ready yet: it keeps its size until it is.
  EXPECT_NE(other.ClientRect().right - other.ClientRect().left, 300);
  MakeReady(L"D2");
  MakeReady(L"D1");
  // A size different from the one before, so that a view which kept its old size would be noticed.
  // D1 is ready now and follows the shown editor although it is not shown itself.
  manager_->LayoutEditors(10, 20, 320, 210);
  EXPECT_EQ(other.ClientRect().right - other.ClientRect().left, 320);
  EXPECT_EQ(other.ClientRect().bottom - other.ClientRect().top, 210);
}

TEST_F(ManagerTest, APageExceptionIsLoggedWithItsStackAndTexts) {
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  ScriptedPage& page = MakeReady(L"D2");
  // Started after the page is ready, so the counts hold only what the exception wrote.
  test::LogCapture log;
  page.Send(
      LR"({"action":"onException","value":{"stack":"at f","errNbr":4,)"
      LR"("summary":"it broke","details":"more","logOnly":true}})");
  Pump();
  // One exception gives two entries: the stack with one prefix, the summary for the user with
  // another.
  EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorHostView", "Error: at f"), 1);
  EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorHostView", "UI Message: it broke"), 1);
}

// ---- Symbol favourites ----

constexpr const char* kFavouritesAB =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SymbolFilter><FilterList>"
    "<Filter>Crash\\Cars\\Sedan</Filter><Filter>Fire\\Hydrant</Filter></FilterList></SymbolFilter>";

// Reads in binary mode, so the carriage returns in the header come through unchanged on each
// platform. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(fw::WideToUtf8(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The entries of the file as the library reads it.
std::set<std::wstring, std::less<>> ReadBack(const std::wstring& path) {
  // A context and dictionary of their own, so the result comes from the file and not from what the
  // library under test holds in memory.
  CSymbolContext context(std::make_shared<CSymbolConfig>());
  context.UserSymbolFavoritesFilepath = path;
  CSymbolFilterDictionary read(CSymbolFilterDictionary::kFavorites);
  read.Initialize(context);
  return read.Entries();
}

// The favourites dictionary of a symbol library read from the file (none written when empty).
void LoadFavourites(CSymbolMgr& symbols, const std::wstring& path) {
  // The path has to be set before Initialize, which reads the file that the context names.
  symbols.context->UserSymbolFavoritesFilepath = path;
  symbols.context->Favorites.Initialize(*symbols.context);
}

// The page's onFavoritesChange with the record as its argument text.
std::wstring FavouritesChange(const std::wstring& record) {
  // The record is JSON inside a JSON string, so its quotes and backslashes are escaped once more:
  // Site\\Cone in the record is sent as Site\\\\Cone. Other characters go through as they are,
  // which is enough for the records used here.
  std::wstring quoted;
  for (const wchar_t c : record) {
    if (c == L'"' || c == L'\\') quoted.push_back(L'\\');
    quoted.push_back(c);
  }
  return LR"({"action":"onFavoritesChange","argument":")" + quoted + L"\"}";
}

// Adds a symbol library to the fixture. The manager is given a callable that returns the library
// and asks it when needed, so the library has to exist as long as the manager may ask.
class FavouritesTest : public ManagerTest {
 protected:
  void Start(CSymbolMgr* symbols) {
    manager_ = std::make_unique<svg::CSvgEditorManager>(
        *frame_, [this] { return &client_; }, [symbols] { return symbols; });
    manager_->Refresh(&MakeCase(TwoDiagrams()));
  }
};

TEST_F(FavouritesTest, APageStartsWithTheLibrarysFavourites) {
  struct Case {
    const char* name;
    const char* file;   // null: no symbol library
    std::wstring sent;  // empty: no setPreferences
  };
  const std::vector<Case> cases{
      {"two favourites in the dictionary's order", kFavouritesAB,
       LR"({"favorites":[{"id":"Crash\\Cars\\Sedan"},{"id":"Fire\\Hydrant"}]})"},
      {"an empty dictionary",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SymbolFilter><FilterList/></SymbolFilter>",
       LR"({"favorites":[]})"},
      {"no favourites file yet", "", LR"({"favorites":[]})"},
      {"no symbol library", nullptr, L""},
  };
  for (const Case& c : cases) {
    CSymbolMgr symbols;
    if (c.file != nullptr) {
      const std::wstring path = tree_.Path("fav/SymbolFavorites.xml");
      // Every round uses the same path, so the file of the round before is removed; otherwise the
      // case without a file would find one.
      std::filesystem::remove(fw::WideToUtf8(path));
      if (*c.file != '\0') tree_.WriteFile("fav/SymbolFavorites.xml", c.file);
      LoadFavourites(symbols, path);
    }
    Start(c.file != nullptr ? &symbols : nullptr);
    ScriptedPage& page = MakeReady(L"D2");
    const test::PageCall* call = FindCall(page, L"setPreferences");
    // An empty dictionary and a missing library differ: the first sends an empty list, the second
    // makes no call at all.
    EXPECT_EQ(call != nullptr ? call->argument : std::wstring(), c.sent) << c.name;
    if (call != nullptr) {
      // Before the settings, as the page expects them.
      EXPECT_EQ(Functions(page).at(0), L"setPreferences") << c.name;
    }
    // The library is local to this round, so the manager that refers to it has to go first.
    manager_.reset();
  }
}

TEST_F(FavouritesTest, APageChangeBecomesTheLibrarysFavouritesInItsOwnFile) {
  struct Case {
    const char* name;
    std::wstring record;
    std::set<std::wstring, std::less<>> entries;
    bool written;
  };
  const std::wstring sedan = L"Crash\\Cars\\Sedan";
  const std::wstring hydrant = L"Fire\\Hydrant";
  const std::wstring cone = L"Site\\Cone";
  const std::vector<Case> cases{
      {"one added, one removed; the page's other members are its own",
       LR"([{"id":"Site\\Cone","name":"Cone","type":"symbol","filename":"cone.svg"},)"
       LR"({"id":"Fire\\Hydrant","name":"Hydrant"}])",
       {cone, hydrant},
       true},
      {"the same path twice is one entry",
       LR"([{"id":"Site\\Cone"},{"id":"Site\\Cone"}])",
       {cone},
       true},
      {"every favourite removed", L"[]", {}, true},
      {"the same list again writes nothing",
       LR"([{"id":"Fire\\Hydrant"},{"id":"Crash\\Cars\\Sedan"}])",
       {sedan, hydrant},
       false},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so every round starts from the two entries Sedan and Hydrant.
    const std::wstring path = tree_.WriteFile("fav/SymbolFavorites.xml", kFavouritesAB);
    CSymbolMgr symbols;
    LoadFavourites(symbols, path);
    // The catalogue's instances follow the dictionary.
    for (const std::wstring& p : {sedan, cone}) {
      symbols.dictionary.catalogue[p] = CSymbolInstance::Create();
      symbols.dictionary.catalogue[p]->Favorite = symbols.context->Favorites.Contains(p);
    }
    // An unchanged list must not write: without the file, a write would show.
    if (!c.written) std::filesystem::remove(fw::WideToUtf8(path));
    Start(&symbols);
    ScriptedPage& page = MakeReady(L"D2");
    page.Send(FavouritesChange(c.record));
    Pump();
    const CSymbolFilterDictionary& favorites = symbols.context->Favorites;
    EXPECT_EQ(favorites.Entries(), c.entries) << c.name;
    // A successful save clears the flag; for the list that did not change it was never set.
    EXPECT_FALSE(favorites.IsModified()) << c.name;
    EXPECT_EQ(symbols.dictionary.catalogue[sedan]->Favorite, c.entries.contains(sedan)) << c.name;
    EXPECT_EQ(symbols.dictionary.catalogue[cone]->Favorite, c.entries.contains(cone)) << c.name;
    if (!c.written) {
      EXPECT_FALSE(std::filesystem::exists(fw::WideToUtf8(path))) << c.name;
    } else {
      EXPECT_EQ(ReadBack(path), c.entries) << c.name;
      const std::string bytes = ReadBytes(path);
      EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SymbolFilter>", 0), 0u)
          << c.name << ": " << bytes;
      // The page's other members, such as the name, must not get into the file: it holds the paths
      // only.
      EXPECT_EQ(bytes.find("SymbolFavoritesList"), std::string::npos) << c.name;
      EXPECT_EQ(bytes.find("name="), std::string::npos) << c.name;
    }
    manager_.reset();
  }
}

TEST_F(FavouritesTest, AMalformedPageRecordChangesNothing) {
  const std::vector<std::wstring> records{
      L"not json",
      LR"({"id":"Site\\Cone"})",
      LR"(["Site\\Cone"])",
      LR"([{"name":"Cone"}])",
      LR"([{"id":5}])",
      LR"([{"id":""}])",
      // One bad element refuses the whole list.
      LR"([{"id":"Site\\Cone"},{"name":"Cone"}])",
  };
  const std::wstring path = tree_.WriteFile("fav/SymbolFavorites.xml", kFavouritesAB);
  CSymbolMgr symbols;
  LoadFavourites(symbols, path);
  // A copy, not a reference, so it still holds the old entries if the dictionary changes.
  const auto before = symbols.context->Favorites.Entries();
  Start(&symbols);
  ScriptedPage& page = MakeReady(L"D2");
  for (const std::wstring& record : records) {
    // A log for each record, so the count of one below applies to that record alone.
    test::LogCapture log;
    page.Send(FavouritesChange(record));
    Pump();
    const std::string shown = fw::WideToUtf8(record);
    EXPECT_EQ(symbols.context->Favorites.Entries(), before) << shown;
    EXPECT_FALSE(symbols.context->Favorites.IsModified()) << shown;
    // Compared byte for byte: even writing the same entries again in another layout would fail
    // here.
    EXPECT_EQ(ReadBytes(path), kFavouritesAB) << shown;
    EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorHostView::SetSymbolFavorites",
                        "not a list of symbols with their ids"),
              1)
        << shown;
  }
}

TEST_F(FavouritesTest, AFailedSaveKeepsTheChangeForTheNextSave) {
  // The file's folder cannot be made: a file stands where it would be.
  tree_.WriteFile("blocked", "");
  const std::wstring path = tree_.Path("blocked/SymbolFavorites.xml");
  CSymbolMgr symbols;
  LoadFavourites(symbols, path);
  Start(&symbols);
  ScriptedPage& page = MakeReady(L"D2");
  test::LogCapture log;
  page.Send(FavouritesChange(LR"([{"id":"Site\\Cone"}])"));
  Pump();
  CSymbolFilterDictionary& favorites = symbols.context->Favorites;
  // The change is kept in memory although the file could not be written, and the flag stays set,
  // so the next Save has something to write.
  EXPECT_TRUE(favorites.Contains(L"Site\\Cone"));
  EXPECT_TRUE(favorites.IsModified());
  EXPECT_EQ(log.Count(Log::kErr, "CSymbolFilterDictionary::Save", "XML parser save error"), 1);
  // Two entries for one failure: the dictionary reports the error of the write, the editor view
  // that the favourites were not saved.
  EXPECT_EQ(log.Count(Log::kErr, "CSvgEditorHostView::SetSymbolFavorites", "were not saved"), 1);
  // Once the folder can be made, the next save writes the kept change.
  std::filesystem::remove(fw::WideToUtf8(tree_.Path("blocked")));
  EXPECT_TRUE(favorites.Save());
  EXPECT_EQ(ReadBack(path), (std::set<std::wstring, std::less<>>{L"Site\\Cone"}));
}

TEST_F(ManagerTest, TheProgramsManagersUseTheApplicationsSymbolLibrary) {
  // Asked before an application object exists, the lookup gives null instead of failing.
  EXPECT_EQ(svg::CSvgEditorManager::ApplicationSymbols(), nullptr);
  // From its construction on, this object is the one whose symbol library the lookup finds.
  CAppCommon application;
  CSymbolMgr& symbols = application.SymbolMgr();
  EXPECT_EQ(svg::CSvgEditorManager::ApplicationSymbols(), &symbols);
  const std::wstring path = tree_.WriteFile("fav/SymbolFavorites.xml", kFavouritesAB);
  LoadFavourites(symbols, path);
  // Made as the program makes them: no symbol source given.
  manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  ScriptedPage& page = MakeReady(L"D2");
  const test::PageCall* call = FindCall(page, L"setPreferences");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->argument,
            LR"({"favorites":[{"id":"Crash\\Cars\\Sedan"},{"id":"Fire\\Hydrant"}]})");
  page.Send(FavouritesChange(LR"([{"id":"Site\\Cone"}])"));
  Pump();
  EXPECT_EQ(ReadBack(path), (std::set<std::wstring, std::less<>>{L"Site\\Cone"}));
  // The manager finds its library through the application object, a local of this test, so it is
  // released before that object is.
  manager_.reset();
}

// Needs no fixture, since the kind follows from the name and the mode alone. Extensions count in
// upper or lower case, and in template mode the SVG file is the only one of these kinds still
// accepted.
TEST(DropKinds, ByNameAndMode) {
  using svg::DropAction;
  struct Case {
    std::wstring name;
    bool templateMode;
    DropAction action;
  };
  const std::vector<Case> cases{
      {L"/d/case.qtv", false, DropAction::kOpenDocument},
      {L"/d/old.DVDT", false, DropAction::kOpenDocument},
      {L"/d/plan.SVG", false, DropAction::kSvgFile},
      {L"/d/plan.svg", true, DropAction::kSvgFile},
      {L"/d/photo.JPG", false, DropAction::kImageAttachment},
      {L"/d/clip.mov", false, DropAction::kVideoAttachment},
      {L"/d/report.pdf", false, DropAction::kDocumentAttachment},
      {L"/d/photo.jpg", true, DropAction::kNone},
      {L"*{\"id\":\"a\"}", false, DropAction::kReference},
      // In template mode a reference is a name like any other.
      {L"*{\"id\":\"a\"}", true, DropAction::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(svg::CSvgEditorHostView::ClassifyDrop(c.name, c.templateMode), c.action)
        << fw::WideToUtf8(c.name) << (c.templateMode ? " template" : "");
  }
}

TEST_F(ManagerTest, OnlyDraggedPathsAndReferencesAreActedOn) {
  const std::wstring svgFile = tree_.WriteFile(
      "drop.SVG", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 7 7"><g/></svg>)");
  std::vector<Scene> scenes = TwoDiagrams();
  // D2 starts without a diagram, so the file dropped at the end has nothing to replace and the
  // view need not ask the user.
  scenes[2].svg.clear();
  manager_->Refresh(&MakeCase(scenes));
  ScriptedPage& page =
      MakeReady(L"D2", {Row(L"storeDiagram", AnswerWhen::kAtOnce, L"store", LR"("")")});
  svg::CSvgEditorHostView& view = *ViewOf(L"D2");
  // Takes the names as the text of a JSON array. The calls are cleared first, so each check sees
  // only what its own drop caused.
  const auto drop = [&](const std::wstring& names) {
    page.calls.clear();
    view.onDragDrop(LR"({"filenames":)" + names + LR"(,"clientX":12,"clientY":34})");
    Pump();
  };
  test::LogCapture log;
  // A name no drag brought: nothing happens, even for a file that exists.
  drop(L"[\"" + svgFile + L"\"]");
  EXPECT_TRUE(page.calls.empty());
  EXPECT_TRUE(Drawing(L"D2")->Qry_SvgText().empty());
  EXPECT_EQ(log.Count(Log::kWrn, "CSvgEditorHostView::onDragDrop", "no drag brought"), 1);
  drop(L"[]");
  EXPECT_EQ(log.Count(Log::kWrn, "CSvgEditorHostView::onDragDrop", "was empty"), 1);
  // A reference places the attachment's symbol at the drop point; one that is no JSON nothing.
  drop(LR"(["*{\"id\":\"g1\",\"label\":\"1\"}"])");
  ASSERT_EQ(page.calls.size(), 1u);
  EXPECT_EQ(page.calls[0].function, L"addAttachment");
  EXPECT_EQ(page.calls[0].argument, LR"({"id":"g1","label":"1","dropPt":{"x":12,"y":34}})");
  drop(LR"(["*not json"])");
  EXPECT_TRUE(page.calls.empty());
  // The dragged SVG file (the first of two) replaces the empty diagram without asking.
  client_.dragged = {svgFile, L"/d/other.png"};
  drop(L"[\"" + svgFile + L"\",\"/d/other.png\"]");
  // The page is asked for its present diagram first, and only then is the new one loaded. The
  // second name, a picture, leads to no call.
  EXPECT_EQ(Functions(page), (std::vector<std::wstring>{L"storeDiagram", L"loadDiagram"}));
  EXPECT_NE(Drawing(L"D2")->Qry_SvgText().find(L"viewBox=\"0 0 7 7\""), std::wstring::npos);
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(ManagerTest, ADroppedSvgFileIsNotLoadedWhenThePageDoesNotAnswer) {
  const std::wstring svgFile =
      tree_.WriteFile("drop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 7 7"/>)");
  manager_->Refresh(&MakeCase(TwoDiagrams()));
  // The page answers the store with an exception, so the view cannot know what the page holds now.
  ScriptedPage& page = MakeReady(L"D2", {Row(L"storeDiagram", AnswerWhen::kExceptionObject, L"",
                                             LR"({"errNbr":3,"logOnly":true})")});
  client_.dragged = {svgFile};
  // Needed here, because the start of the page has already made a loadDiagram call that the check
  // below would find.
  page.calls.clear();
  ViewOf(L"D2")->onDragDrop(L"{\"filenames\":[\"" + svgFile + L"\"]}");
  EXPECT_EQ(FindCall(page, L"loadDiagram"), nullptr);
  // The drawing keeps its text as well: the file is not stored behind a page that still shows the
  // old diagram.
  EXPECT_EQ(Drawing(L"D2")->Qry_SvgText(), kSvgB);
}

}  // namespace
}  // namespace svg_manager_test
