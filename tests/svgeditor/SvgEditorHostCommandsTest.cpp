// The diagram editor's ribbon commands over a scripted page and the real ribbon: the page's
// commands and their states, grid, rotation, Save, the console command, pictures, the case and
// diagram locations with their labels, the map group, the view groups, the export and the copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/BridgePayload.h"
#include "foundation/DiagramRasterizer.h"
#include "foundation/ISImageEx.h"
#include "foundation/JsonUtil.h"
#include "frame/FileDlgExportDgm.h"
#include "frame/RibbonBar.h"
#include "frame/RibbonSettings.h"
#include "forms/FormClasses.h"
#include "forms/items/fiDrView.h"
#include "fw/core/MessageBox.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/CommandState.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Ribbon.h"
#include "model/ModelClasses.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/HeadlessEditorServices.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/SettingKeysExport.h"
#include "settings/SettingKeysMaps.h"
#include "settings/ui/FilePrompt.h"
#include "support/EnglishLibrary.h"
#include "support/ScriptedPage.h"
#include "svgeditor/EditorCommandIds.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"

namespace svg_host_commands_test {
namespace {

using test::AnswerWhen;
using test::Row;
using test::ScriptedPage;
namespace cmd = ids::commands;

// Drives the host view of a diagram editor from both ends: ribbon commands and state queries go
// into the view, reports go in as JSON from a scripted page, and the checks read the page's
// recorded calls, the ribbon controls and the document's properties. The fixture builds the frame,
// the ribbon and the manager. A test then calls MakeCase, which creates the document and its
// views, and mostly MakeReady, which takes a page through its start-up messages and empties its
// call list. The export tests add a fake rasterizer and replace the save dialog, so they need
// neither real rendering nor a user.
constexpr const wchar_t* kSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><rect width="9"/></svg>)";
constexpr const wchar_t* kNewerSvg =
    LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50"><circle r="3"/></svg>)";

// Records the message boxes.
struct Boxes {
  // The handler captures this, so the object has to stay where it is while the handler is
  // installed, and the destructor takes the handler out again. Each box is answered with OK at
  // once, so the code that shows it carries on.
  Boxes() {
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      texts.push_back(text);
      return fw::kIdOk;
    });
  }
  ~Boxes() { fw::MessageBox::SetHandler(nullptr); }
  std::vector<std::wstring> texts;
};

class HostCommandsTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    RegisterModelClasses();
    RegisterFormClasses();
    // Built in order of dependence: the bar needs the frame, the ribbon definition needs the bar's
    // image manager, and the manager needs the frame. LoadRibbon is asserted because the control
    // lookups of the tests mean nothing without a loaded ribbon.
    frame_ = std::make_unique<fw::ui::MainWindow>(L"Frame");
    frame_->Move(0, 0, 1400, 600);
    bar_ = std::make_unique<kRibbonBar>(*frame_);
    ribbon_ = std::make_unique<CRibbonSettings>();
    ribbon_->CreateDefinition(&bar_->ImageManager(), CRibbonSettings::BuildConditions{});
    ASSERT_TRUE(ribbon_->LoadRibbon(*bar_));
    manager_ = std::make_unique<svg::CSvgEditorManager>(*frame_, [this] { return &client_; });
  }
  void TearDown() override {
    // The manager goes first, since its views work on the document's drawings and sit under the
    // frame. The ribbon settings go before the bar they were loaded into, and the bar before the
    // frame it was built on.
    manager_.reset();
    doc_.reset();
    ribbon_.reset();
    bar_.reset();
    frame_.reset();
    test::EnglishLibraryTest::TearDown();
  }

  // A case whose form shows the diagrams D1 .. Dn; their views made, none started.
  CDravelinDoc& MakeCase(int diagrams = 1) {
    auto workbook = std::make_unique<kWrkBk>();
    auto form =
        std::make_unique<kDrawing>(L"F", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    form->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    kLayer* layer = form->AddLayer(L"Form Entry");
    for (int i = 1; i <= diagrams; ++i) {
      auto view = std::make_unique<fiDrView>();
      // The form's shape finds its diagram by name, so this text must equal the name given to the
      // drawing in the next loop. MakeCase(2) links two shapes to D1 and D2.
      view->SetProperty(kWrkBk::kPropLinkScene, L"D" + std::to_wstring(i));
      layer->AddShape(std::move(view), 0);
    }
    workbook->AppendScene(std::move(form));
    for (int i = 1; i <= diagrams; ++i) {
      auto drawing = std::make_unique<kDrawing>(
          L"D" + std::to_wstring(i), kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
      drawing->SetPropertyInt(kWrkBk::kPropSceneType, 3);
      workbook->AppendScene(std::move(drawing));
    }
    doc_ = std::make_unique<CDravelinDoc>(std::move(workbook));
    doc_->SetPropertyInt(22, CDravelinDoc::kTypeCase);
    for (int i = 1; i <= diagrams; ++i) {
      // The SVG is stored only now because the resources name the document and its workbook, and
      // the workbook belongs to the document only since the lines above. The export test later
      // expects the rasterizer to receive this same text.
      kParentResources resources;
      resources.document = doc_.get();
      resources.workbook = doc_->GetWorkbook();
      resources.drawing = Drawing(L"D" + std::to_wstring(i));
      resources.drawing->SetSvgText(resources, kSvg);
    }
    // Comes last so that the manager sees the finished workbook; View() relies on the views that
    // exist after this call.
    manager_->Refresh(doc_.get());
    return *doc_;
  }
  kDrawing* Drawing(const std::wstring& name) { return doc_->GetWorkbook()->FindSceneByName(name); }
  // Goes from the name to the drawing and from its id to the view, and dereferences both results.
  // MakeCase must have run, and the name must be one of its diagrams.
  svg::CSvgEditorHostView& View(const std::wstring& name = L"D1") {
    return *manager_->View(Drawing(name)->Qry_Id());
  }
  // Treats page ids as running from 1 to the number of requested pages and searches from the
  // newest down, so a view that had asked for more than one page would give the latest. Returns
  // null when no page has the view as its host window.
  ScriptedPage* PageOf(const svg::CSvgEditorHostView& view) {
    for (int id = static_cast<int>(client_.requested.size()); id >= 1; --id) {
      auto page = std::static_pointer_cast<ScriptedPage>(client_.FindPage(id));
      if (page && page->HostWindow() == &view) return page.get();
    }
    return nullptr;
  }
  // The view's page gets ready (its loads answered); the view gets the ribbon.
  ScriptedPage& MakeReady(const std::wstring& name = L"D1",
                          std::vector<test::ScriptRow> rows = {}) {
    svg::CSvgEditorHostView& view = View(name);
    ScriptedPage* page = PageOf(view);
    EXPECT_NE(page, nullptr);
    // Added after the caller's rows, so a test passes only the answers it cares about and the load
    // still ends with loadComplete.
    rows.push_back(Row(L"loadDiagram", AnswerWhen::kAtOnce, L"loadComplete"));
    // The script has to be in place before the page reports that it is ready, because the view may
    // send its load as soon as that report arrives.
    page->SetScript(std::move(rows));
    page->Send(LR"({"action":"onBrowserCreated","value":)" + std::to_wstring(page->Id()) + L"}");
    page->Send(LR"({"action":"onEditorReady"})");
    Pump();
    // Views made ready one after the other share the one ribbon_, which is also what Control() and
    // Combo() search. The call list is emptied after this, so the tests count only calls they
    // caused themselves.
    view.SetRibbonSettings(ribbon_.get());
    page->calls.clear();
    return *page;
  }
  // Handling one message can post another, so the queue is pumped five times to let such
  // follow-ups run before a test looks at the results.
  void Pump() {
    for (int i = 0; i < 5; ++i) app_->PumpMessages();
  }
  void Send(ScriptedPage& page, const std::wstring& text) {
    page.Send(text);
    Pump();
  }
  // Turns each recorded call into one text: the function executeCommand with the argument
  // 'zoomToFit' becomes executeCommand('zoomToFit'). Comparing the whole vector then checks the
  // order of the calls as well, and that there were no others.
  static std::vector<std::wstring> Statements(const ScriptedPage& page) {
    std::vector<std::wstring> out;
    for (const test::PageCall& call : page.calls)
      out.push_back(call.function + L"(" + call.argument + L")");
    return out;
  }
  // What the ribbon's update gives the command.
  fw::ui::CommandState Update(svg::CSvgEditorHostView& view, unsigned id) {
    // The view has to claim the id itself. If it does not, the expectation fails with the id in
    // its message, and the state returned is not a real answer.
    fw::ui::CommandState state;
    EXPECT_TRUE(view.QueryOwnCommandState(id, state)) << id;
    return state;
  }
  // A control of another type gives null here just as a missing one does, so a null result does
  // not tell the two apart.
  fw::ui::RibbonControl* Control(std::uint32_t id) const {
    return dynamic_cast<fw::ui::RibbonControl*>(ribbon_->FindControl(id));
  }
  fw::ui::RibbonComboBox* Combo(std::uint32_t id) const {
    return dynamic_cast<fw::ui::RibbonComboBox*>(ribbon_->FindControl(id));
  }

  // Declared first and therefore destroyed last: the manager reaches the client through a lambda
  // that returns its address, so the client has to outlive the manager.
  test::ScriptedClient client_;
  std::unique_ptr<fw::ui::MainWindow> frame_;
  std::unique_ptr<kRibbonBar> bar_;
  std::unique_ptr<CRibbonSettings> ribbon_;
  std::unique_ptr<CDravelinDoc> doc_;
  std::unique_ptr<svg::CSvgEditorManager> manager_;
};

TEST_F(HostCommandsTest, PageCommandsRunInThePageAndFollowItsReports) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  // The ids that the view routes to the page by table. The loop below uses this list to decide
  // which table entries must produce a plain call without a view key.
  const std::vector<unsigned> executed = svg::PageCommandIds();
  // Before the page's first report every page command is disabled and unchecked.
  for (const unsigned id : svg::PageUpdateIds()) {
    const fw::ui::CommandState state = Update(view, id);
    EXPECT_FALSE(state.enabled) << id;
    EXPECT_FALSE(state.checked) << id;
  }
  // Each of the 65 ids sends its page command: the executed ones through the routing, the
  // view-group ones with the active view key, Capture Area itself.
  int sent = 0;
  for (const auto& [id, name] : svg::EditorCommandIds()) {
    page.calls.clear();
    const auto command = static_cast<unsigned>(id);
    // These four send the key of the active view as a second argument. No page report has named a
    // view in this test, so the expected key is 0 and the argument ends in ",0".
    const bool viewCommand = command == cmd::kCopyViewImage || command == cmd::kRenameView ||
                             command == cmd::kResizeView || command == cmd::kDeleteView;
    const bool own = std::find(executed.begin(), executed.end(), command) != executed.end() ||
                     command == cmd::kCaptureArea;
    // Table entries in neither group are passed over. The count checked after the loop keeps this
    // from hiding a loss: if a command dropped out of the executed list it would be skipped
    // silently here, but the total would no longer be 59.
    if (!own && !viewCommand) continue;
    EXPECT_TRUE(view.ExecuteCommand(command)) << fw::WideToUtf8(name);
    // The list was emptied at the start of the round, so a size of one shows that the command sent
    // a single call. It is asserted because the next lines index the first element.
    ASSERT_EQ(page.calls.size(), 1u) << fw::WideToUtf8(name);
    EXPECT_EQ(page.calls[0].function, L"executeCommand");
    EXPECT_EQ(page.calls[0].argument, L"'" + name + L"'" + (viewCommand ? L",0" : L""))
        << fw::WideToUtf8(name);
    ++sent;
  }
  EXPECT_EQ(sent, 59);
  // Reports: enabled, then active (a pressed tool shows checked and ends the drawing).
  Send(page, LR"({"action":"onCommandEnable","argument":"rira_line","value":true})");
  EXPECT_TRUE(Update(view, cmd::kToolLine).enabled);
  EXPECT_FALSE(Update(view, cmd::kToolLine).checked);
  Send(page, LR"({"action":"onCommandBegin","argument":"rira_line"})");
  EXPECT_TRUE(Update(view, cmd::kToolLine).checked);
  page.calls.clear();
  // With rira_line reported as active, the same command no longer starts the tool but sends
  // abortCurrentRira. The pressed look depends on the page's reports: it came with onCommandBegin
  // and is gone after onCommandEnd.
  EXPECT_TRUE(view.ExecuteCommand(cmd::kToolLine));
  EXPECT_EQ(Statements(page), std::vector<std::wstring>{L"executeCommand('abortCurrentRira')"});
  Send(page, LR"({"action":"onCommandEnd","argument":"rira_line"})");
  EXPECT_FALSE(Update(view, cmd::kToolLine).checked);
}

TEST_F(HostCommandsTest, DropDownsReachTheFrameAndTheViewsOwnCommands) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  std::vector<unsigned> atFrame;
  for (const unsigned id : {cmd::kRotateMenu, cmd::kAlignMenu})
    frame_->Commands().On(id, [&atFrame](unsigned command) { atFrame.push_back(command); });
  // The view passes both menu ids on to the frame's handlers and returns true for them. The page
  // must see nothing, as these ids only open a menu.
  EXPECT_TRUE(view.ExecuteCommand(cmd::kRotateMenu));
  EXPECT_TRUE(view.ExecuteCommand(cmd::kAlignMenu));
  EXPECT_EQ(atFrame, (std::vector<unsigned>{cmd::kRotateMenu, cmd::kAlignMenu}));
  EXPECT_TRUE(page.calls.empty());
  // The grid alternates from true, whatever the page says.
  Send(page, LR"({"action":"onCommandEnable","argument":"enableGrid","value":true})");
  // Three runs send true, false, true. The report just before carries the value true; if the view
  // took that for the current state of the grid, the first run would send false.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(view.ExecuteCommand(svg::CSvgEditorHostView::kCmdToggleGrid));
  EXPECT_EQ(Statements(page), (std::vector<std::wstring>{L"executeCommand('enableGrid',true)",
                                                         L"executeCommand('enableGrid',false)",
                                                         L"executeCommand('enableGrid',true)"}));
  // The rotation range with its angles, enabled together with "rotateCounterClockwise".
  const std::vector<std::pair<unsigned, std::wstring>> rotations{
      {cmd::kRotateLeft10, L"10"},      {cmd::kRotateLeft10 + 1, L"45"},
      {cmd::kRotateLeft10 + 2, L"90"},  {cmd::kRotateLeft10 + 3, L"-10"},
      {cmd::kRotateLeft10 + 4, L"-45"}, {cmd::kRotateLeft10 + 5, L"-90"},
      {cmd::kRotate180, L"180"}};
  // The ids from kRotateLeft10 on are consecutive: offsets 0 to 2 turn by 10, 45 and 90, offsets 3
  // to 5 by the same angles with a minus sign. The commands run here while their state still says
  // disabled, so the state governs the ribbon's display and is no gate inside ExecuteCommand.
  for (const auto& [id, angle] : rotations) {
    EXPECT_FALSE(Update(view, id).enabled) << id;
    page.calls.clear();
    EXPECT_TRUE(view.ExecuteCommand(id));
    EXPECT_EQ(Statements(page),
              std::vector<std::wstring>{L"executeCommand('rotate'," + angle + L")"});
  }
  Send(page, LR"({"action":"onCommandEnable","argument":"rotateCounterClockwise","value":true})");
  // No report named the single rotations, yet all seven are enabled now, because they take their
  // state from rotateCounterClockwise.
  for (const auto& [id, angle] : rotations) EXPECT_TRUE(Update(view, id).enabled) << id;
  // Print and Save follow their own rules.
  page.calls.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kPrintDiagram));
  EXPECT_EQ(Statements(page),
            std::vector<std::wstring>{LR"(printDiagram({"includeAttachments":true}))"});
  EXPECT_FALSE(Update(view, cmd::kEditorPageSave).enabled);
  EXPECT_FALSE(Update(view, cmd::kEditorPageSaveAs).enabled);
  // This one report switches on both Save and Save As; until the page says that the diagram has
  // changed, both stay disabled.
  Send(page, LR"({"action":"onDiagramStateChange","value":true})");
  EXPECT_TRUE(Update(view, cmd::kEditorPageSave).enabled);
  EXPECT_TRUE(Update(view, cmd::kEditorPageSaveAs).enabled);
  // Options wait for the drawing settings; the map options ask for their page.
  EXPECT_TRUE(view.ExecuteCommand(cmd::kOptions));
  EXPECT_EQ(view.LastOptionsPage(), 0);
  EXPECT_TRUE(view.ExecuteCommand(cmd::kMapOptions));
  EXPECT_EQ(view.LastOptionsPage(), 232);
}

TEST_F(HostCommandsTest, TheConsoleRunsOnlyNamesOfTheCommandTable) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  std::wstring known = L"zoomToFit";
  // Begins with a known name and then goes on. A comparison of the beginning alone would let it
  // through, so the whole text has to match a name of the table.
  std::wstring unknown = L"zoomToFit');alert('x";
  // The message carries the address of a wide string in its last argument. Zero means that there
  // is no string and must be ignored, not dereferenced.
  view.SendMessage(svg::CSvgEditorHostView::kMsgConsoleCommand, 0);
  view.SendMessage(svg::CSvgEditorHostView::kMsgConsoleCommand,
                   reinterpret_cast<std::uintptr_t>(&unknown));
  EXPECT_TRUE(page.calls.empty());
  view.SendMessage(svg::CSvgEditorHostView::kMsgConsoleCommand,
                   reinterpret_cast<std::uintptr_t>(&known));
  EXPECT_EQ(Statements(page), std::vector<std::wstring>{L"executeCommand('zoomToFit')"});
}

// ---- Pictures ----

TEST_F(HostCommandsTest, PicturesAreSentResampledAboveTheCap) {
  struct Case {
    std::uint32_t width, height, sentWidth, sentHeight;
  };
  // The rows fit a cap on the pixel count of 2500 x 2500 = 6,250,000, not on a side: 5000 x 1000
  // is 5,000,000 and stays as it is, though it is wider than 2500. Above the cap the longer side
  // becomes 2500: 6000 x 2000 is 12,000,000, and 2000 * 2500 / 6000 = 833.3 is cut to 833. The
  // last row has 4,900,000,000 pixels, more than 32 bits can hold.
  const std::vector<Case> sizes{{3000, 3000, 2500, 2500},
                                {2500, 2500, 2500, 2500},
                                {6000, 2000, 2500, 833},
                                {5000, 1000, 5000, 1000},
                                {70000, 70000, 2500, 2500}};
  for (const Case& c : sizes) {
    std::uint32_t w = 0;
    std::uint32_t h = 0;
    svg::CSvgEditorHostView::PictureSendSize(c.width, c.height, w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.sentWidth, c.sentHeight)) << c.width;
  }
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  for (const Case& c : sizes) {
    // Leaves out the 70000 x 70000 row, which would need about 14.7 GB at 24 bits a pixel. That
    // row is covered by the size calculation above alone.
    if (c.width > 6000) continue;
    CISImageEx image;
    ASSERT_EQ(image.Allocate(c.width, c.height, 24), 0u);
    ASSERT_EQ(image.FillWhite(), 0u);
    const std::wstring path = tree_.Path("p" + std::to_string(c.width) + ".jpg");
    ASSERT_EQ(image.SaveToFile(path, CISImageEx::kKindJpeg), 0u);
    page.calls.clear();
    view.ImportPicture(path);
    ASSERT_EQ(page.calls.size(), 1u) << c.width;
    // The page gets the picture's own size and the data of the resampled one.
    const std::wstring& argument = page.calls[0].argument;
    // For the 6000 x 2000 picture the argument ends in ",6000,2000", although the image data in
    // front of it measures 2500 x 833.
    const std::wstring tail = L"," + std::to_wstring(c.width) + L"," + std::to_wstring(c.height);
    ASSERT_TRUE(argument.ends_with(tail)) << fw::WideToUtf8(argument.substr(0, 40));
    const std::wstring prefix = L"'imageImport','data:image/jpeg;base64,";
    ASSERT_TRUE(argument.starts_with(prefix));
    std::vector<std::uint8_t> bytes;
    // Between the prefix and the tail lie the base64 text and the quote that closes it; the extra
    // 1 takes off that quote, which would not decode.
    ASSERT_TRUE(DecodeBase64Text(
        argument.substr(prefix.size(), argument.size() - prefix.size() - tail.size() - 1), bytes));
    CISImageEx sent;
    ASSERT_EQ(sent.LoadFromBytes(bytes, CISImageEx::kKindJpeg), 0u);
    EXPECT_EQ(sent.GetWidth(), c.sentWidth);
    EXPECT_EQ(sent.GetHeight(), c.sentHeight);
  }
}

TEST_F(HostCommandsTest, APictureOfAnotherKindOrNoneShowsTheSupportedTypes) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  CISImageEx image;
  ASSERT_EQ(image.Allocate(20, 10, 24), 0u);
  ASSERT_EQ(image.FillWhite(), 0u);
  const std::wstring bmp = tree_.Path("p.bmp");
  ASSERT_EQ(image.SaveToFile(bmp, CISImageEx::kKindBmp), 0u);
  // Has the extension of a supported type but plain text inside, so it shows that the name alone
  // is not enough: unreadable content leads to the same message as the bitmap.
  const std::wstring text = tree_.WriteFile("p.png", "no picture");
  Boxes boxes;
  view.ImportPicture(bmp);
  view.ImportPicture(text);
  EXPECT_TRUE(page.calls.empty());
  const std::wstring unsupported = fw::StringTable::Load(ids::strings::kUnsupportedImageType);
  EXPECT_EQ(boxes.texts, (std::vector<std::wstring>{unsupported, unsupported}));
  // Makes sure that the string really was loaded. If the table gave an empty text, the comparison
  // above could succeed with two empty boxes.
  EXPECT_NE(unsupported.find(L"* .png"), std::wstring::npos);
  // The command asks for the file and sends nothing when the prompt is cancelled.
  std::vector<std::wstring> titles;
  // Returning false plays the user's cancel. The lambda refers to the local titles, so it has to
  // be taken out again before the test ends.
  FilePrompt::SetShower([&titles](FilePromptRequest& request) {
    titles.push_back(request.title);
    return false;
  });
  EXPECT_TRUE(view.ExecuteCommand(cmd::kInsertImage));
  FilePrompt::SetShower(nullptr);
  EXPECT_EQ(titles, std::vector<std::wstring>{L"Import Image"});
}

// ---- Locations ----

TEST_F(HostCommandsTest, TheCaseLocationIsStoredLabelledAndFollowedByEditorsWithoutTheirOwn) {
  CDravelinDoc& doc = MakeCase(2);
  ScriptedPage& first = MakeReady(L"D1");
  ScriptedPage& second = MakeReady(L"D2");
  svg::CSvgEditorHostView& one = View(L"D1");
  svg::CSvgEditorHostView& two = View(L"D2");
  // D2 has a location of its own; D1 has none.
  Send(
      second,
      LR"({"action":"onMapLocationSet","argument":"{\"latitude\":7,\"longitude\":8,\"description\":\"Own\"}"})");
  // The page sends the location as JSON text inside a JSON string, hence the doubled escapes. The
  // view keeps the numbers as text with six decimals, so 7 becomes 7.000000.
  EXPECT_EQ(two.MapLatitude(), L"7.000000");
  EXPECT_EQ(two.MapDescription(), L"Own");
  first.calls.clear();
  second.calls.clear();
  Send(
      first,
      LR"({"action":"onDravelinLocationSet","argument":"{\"latitude\":1.5,\"longitude\":-2,\"description\":\"A & B <\\\"q'>\"}"})");
  // Properties 34, 35 and 40 of the document take the latitude, longitude and description. The
  // numbers are stored as text with six decimals: -2 becomes -2.000000.
  EXPECT_EQ(doc.GetProperty(34), L"1.500000");
  EXPECT_EQ(doc.GetProperty(35), L"-2.000000");
  EXPECT_EQ(doc.GetProperty(40), L"A & B <\"q'>");
  // D1 has no location, so its page is told to take over the one of the case. The numbers go out
  // as JSON numbers here and not as the stored text, so -2 is sent as -2.0. D2 has its own
  // location, and its page gets no call.
  EXPECT_EQ(Statements(first),
            std::vector<std::wstring>{
                LR"(setLocation({"latitude":1.5,"longitude":-2.0,"description":"A & B <\"q'>"}))"});
  EXPECT_TRUE(second.calls.empty());
  // The view already gives the new description, before its page has confirmed it with
  // onMapLocationSet.
  EXPECT_EQ(one.MapDescription(), L"A & B <\"q'>");
  // The page takes the location as the diagram's.
  Send(
      first,
      LR"({"action":"onMapLocationSet","argument":"{\"latitude\":1.5,\"longitude\":-2,\"description\":\"A & B <\\\"q'>\"}"})");
  EXPECT_EQ(one.MapLatitude(), L"1.500000");
  // The label's markup escapes the text.
  fw::ui::RibbonControl* label = Control(cmd::kDravelinLocationLabel);
  ASSERT_NE(label, nullptr);
  // The caption is markup, so the characters & < " ' > of the description must appear as entities;
  // a bare < would be read as the start of a tag.
  EXPECT_EQ(label->Caption(),
            L"<TextBlock TextAlignment='Center' TextWrapping='Wrap' MaxWidth='100'><Bold><Run "
            L"Foreground='#222f5b'>A &amp; B &lt;&quot;q&apos;&gt;</Run></Bold></TextBlock>");
  EXPECT_TRUE(label->IsVisible());
  // An editor whose location was the case's follows the next one.
  Send(
      first,
      LR"({"action":"onDravelinLocationSet","argument":"{\"latitude\":3,\"longitude\":4,\"description\":\"C\"}"})");
  // The confirmed location of D1 was equal to that of the case, so it counts as inherited and is
  // replaced by C. D2 still differs and keeps its own.
  EXPECT_EQ(one.MapDescription(), L"C");
  EXPECT_EQ(two.MapDescription(), L"Own");
  // A text that is no JSON changes nothing and empties the label.
  Send(first, LR"({"action":"onDravelinLocationSet","argument":"{nope"})");
  EXPECT_EQ(doc.GetProperty(40), L"C");
  EXPECT_EQ(label->Caption(),
            L"<TextBlock TextAlignment='Center'><Italic><Run Foreground='#5d5d5d'>Set "
            L"Location</Run></Italic></TextBlock>");
  EXPECT_FALSE(label->IsVisible());
  // Clear (40017) needs a description, whatever the numbers.
  EXPECT_TRUE(Update(one, cmd::kClearCaseLocation).enabled);
  // Only the description is emptied. The latitude and longitude still hold the values for 3 and 4,
  // and the clear command is disabled all the same.
  doc.SetProperty(40, L"");
  EXPECT_FALSE(Update(one, cmd::kClearCaseLocation).enabled);
  doc.SetProperty(40, L"C");
  EXPECT_TRUE(one.ExecuteCommand(cmd::kClearCaseLocation));
  // Joining the three properties gives an empty text only if each of them is empty.
  EXPECT_EQ(doc.GetProperty(34) + doc.GetProperty(35) + doc.GetProperty(40), L"");
  EXPECT_FALSE(Update(one, cmd::kClearCaseLocation).enabled);
}

TEST_F(HostCommandsTest, TheDiagramLocationEnablesItsClearAndTheMapSources) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  EXPECT_FALSE(Update(view, cmd::kClearDiagramLocation).enabled);
  EXPECT_FALSE(Update(view, cmd::kMapSource).enabled);
  Send(
      page,
      LR"({"action":"onMapLocationSet","argument":"{\"latitude\":1,\"longitude\":2,\"description\":\"Here\"}"})");
  EXPECT_TRUE(Update(view, cmd::kClearDiagramLocation).enabled);
  EXPECT_TRUE(Update(view, cmd::kMapSource).enabled);
  // Every page command's update refreshes the diagram's label.
  static_cast<void>(Update(view, cmd::kZoomIn));
  // The update just above was for Zoom In, a command that has nothing to do with locations; the
  // label shows the new description nevertheless.
  EXPECT_NE(Control(cmd::kDiagramLocationLabel)->Caption().find(L">Here<"), std::wstring::npos);
  page.calls.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kClearDiagramLocation));
  // The map is removed first, then setLocation without an argument takes away the location. The
  // clear command is disabled right after this, without waiting for a report from the page.
  EXPECT_EQ(Statements(page),
            (std::vector<std::wstring>{L"executeCommand('removeMap')", L"setLocation()"}));
  EXPECT_FALSE(Update(view, cmd::kClearDiagramLocation).enabled);
  Send(
      page,
      LR"({"action":"onMapLocationSet","argument":"{\"latitude\":1,\"longitude\":2,\"description\":\"Here\"}"})");
  // An empty argument is the page's way to say that the diagram has no location any more. The
  // coordinates become empty text, not zero, which would be a valid position.
  Send(page, LR"({"action":"onMapLocationSet","argument":""})");
  EXPECT_FALSE(Update(view, cmd::kClearDiagramLocation).enabled);
  EXPECT_EQ(view.MapLatitude(), L"");
}

// ---- Map ----

TEST_F(HostCommandsTest, MapSourcesOpacityShowMapAndRemove) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  Send(
      page,
      LR"({"action":"onMapLocationSet","argument":"{\"latitude\":1,\"longitude\":2,\"description\":\"Here\"}"})");
  Send(
      page,
      LR"({"action":"onMapServicesUpdate","argument":"[{\"label\":\"Streets\",\"value\":4,\"data\":{\"hasConfigDialog\":true}},{\"label\":\"None\",\"value\":1},{\"label\":\"Later\",\"value\":4},{\"label\":\"Aerial\",\"value\":2}]"})");
  // Four entries leave two services. The entry None is left out, and Later repeats the value 4,
  // which Streets took first and keeps.
  ASSERT_EQ(view.MapServices().size(), 2u);
  EXPECT_EQ(view.MapServices().at(4).label, L"Streets");
  fw::ui::RibbonComboBox* sources = Combo(cmd::kMapSource);
  ASSERT_NE(sources, nullptr);
  EXPECT_TRUE(Update(view, cmd::kMapSource).enabled);
  ASSERT_EQ(sources->GetCount(), 2);
  // Aerial, with the value 2, comes before Streets, with the value 4, although the page reported
  // it last. The item data holds the service's value, and that is what the command sends.
  EXPECT_EQ(sources->GetItemText(0), L"Aerial");
  EXPECT_EQ(sources->GetItemData(1), 4);
  EXPECT_FALSE(Update(view, cmd::kConfigureMap).enabled);
  // Choosing an item selects its service.
  sources->SetCurSel(1);
  page.calls.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kMapSource));
  EXPECT_EQ(Statements(page), (std::vector<std::wstring>{L"executeCommand('setMapService',4)",
                                                         L"executeCommand('getMap')"}));
  EXPECT_EQ(view.MapServiceLabel(), L"Streets");
  // Streets was reported with hasConfigDialog set, so choosing it makes the map configurable.
  // Before the choice this command was disabled although the service was already in the list.
  EXPECT_TRUE(Update(view, cmd::kConfigureMap).enabled);
  // The opacity slider: 0.8 is step 16; position 10 sends 0.5.
  fw::ui::RibbonScrollBar* opacity = dynamic_cast<fw::ui::RibbonScrollBar*>(Control(cmd::kOpacity));
  ASSERT_NE(opacity, nullptr);
  const fw::ui::CommandState slider = Update(view, cmd::kOpacity);
  EXPECT_TRUE(slider.enabled);
  // One step of the slider is 0.05, so 0.8 / 0.05 gives 16, and position 10 gives 10 * 0.05 = 0.5,
  // sent with six decimals.
  EXPECT_EQ(opacity->GetPos(), 16);
  // The state from Update is only returned to the test, so the control is enabled by hand. The
  // command looks at the control itself: with the slider disabled it returns false, as checked
  // further down.
  opacity->SetEnabled(true);
  opacity->SetPos(10);
  page.calls.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kOpacity));
  EXPECT_EQ(Statements(page),
            std::vector<std::wstring>{L"executeCommand('setMapOpacity',0.500000)"});
  // The steps that did not round back: 0.15, 0.3 and 0.6 can be chosen again.
  for (const double value : {0.15, 0.3, 0.6})
    EXPECT_NEAR(svg::CSvgEditorHostView::OpacityStep(value) * 0.05, value, 1e-9) << value;
  opacity->SetEnabled(false);
  EXPECT_FALSE(view.ExecuteCommand(cmd::kOpacity));
  // Show Map alternates.
  page.calls.clear();
  // The map is shown at the start. The page is told whether to suppress the map, the opposite of
  // ShowMap(), so hiding it sends true and showing it again sends false.
  EXPECT_TRUE(view.ExecuteCommand(cmd::kShowMap));
  EXPECT_FALSE(view.ShowMap());
  EXPECT_TRUE(view.ExecuteCommand(cmd::kShowMap));
  EXPECT_EQ(Statements(page),
            (std::vector<std::wstring>{L"viewSupressMap(0,true)", L"viewSupressMap(0,false)"}));
  // Without a location service the map group says how to get maps; with one it is left alone.
  static_cast<void>(Update(view, cmd::kMapLabel));
  EXPECT_EQ(Control(cmd::kMapLabel)->Caption(), L"");
  // With the setting as it was, the caption stayed empty; 0 is the value for which the hint
  // appears at the next update.
  ASSERT_TRUE(setting::kGeoCodeSchemeSet.Set(0));
  static_cast<void>(Update(view, cmd::kMapLabel));
  EXPECT_EQ(Control(cmd::kMapLabel)->Caption(),
            L"To include maps in your diagram, you must configure a location service and map "
            L"sources using Map Options");
  // Remove stays enabled with only an error text.
  EXPECT_TRUE(Update(view, cmd::kRemoveMap).enabled);
  Send(page, LR"({"action":"onMapServiceUnavailable","value":"Streets"})");
  EXPECT_EQ(view.MapServiceLabel(), L"");
  EXPECT_TRUE(Update(view, cmd::kRemoveMap).enabled);
  EXPECT_TRUE(view.ExecuteCommand(cmd::kRemoveMap));
  EXPECT_FALSE(Update(view, cmd::kRemoveMap).enabled);
  // The list is rebuilt after the removal; with no source in use the hint shows.
  static_cast<void>(Update(view, cmd::kMapSource));
  EXPECT_EQ(sources->GetCurSel(), -1);
  // A service id that is not in the map changes nothing but counts as handled.
  sources->ResetContent();
  // Put in by hand, because a list filled from MapServices() would hold only its keys 2 and 4.
  sources->AddString(L"Gone");
  sources->SetItemData(0, 99);
  sources->SetCurSel(0);
  page.calls.clear();
  EXPECT_TRUE(view.ExecuteCommand(cmd::kMapSource));
  EXPECT_TRUE(page.calls.empty());
}

// ---- Views ----

TEST_F(HostCommandsTest, ViewCombosRefillAfterViewEventsAndSelectByKey) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  const std::wstring views =
      LR"([{"key":1,"name":"Whole","isPrimary":true},{"key":5,"name":"North"}])";
  // The event names the view concerned in its argument and carries the complete list in its value,
  // from which both combos are filled.
  Send(page, LR"({"action":"onViewAdded","argument":5,"value":)" + views + L"}");
  fw::ui::RibbonComboBox* active = Combo(cmd::kActiveView);
  fw::ui::RibbonComboBox* primary = Combo(cmd::kPrimaryView);
  ASSERT_NE(active, nullptr);
  ASSERT_NE(primary, nullptr);
  EXPECT_TRUE(Update(view, cmd::kActiveView).enabled);
  static_cast<void>(Update(view, cmd::kPrimaryView));
  ASSERT_EQ(active->GetCount(), 2);
  EXPECT_EQ(active->GetItemText(1), L"North");
  // The item data is the view's key and not its position: index 1 carries 5. That is why choosing
  // index 1 of the primary combo below sends setPrimaryView with 5.
  EXPECT_EQ(active->GetItemData(1), 5);
  // Without a view event the lists stay as they are.
  active->ResetContent();
  static_cast<void>(Update(view, cmd::kActiveView));
  EXPECT_EQ(active->GetCount(), 0);
  Send(page, LR"({"action":"onViewStateChanged","argument":5,"value":)" + views + L"}");
  static_cast<void>(Update(view, cmd::kActiveView));
  EXPECT_EQ(active->GetCount(), 2);
  // A selection without an item does nothing; the primary view's choice reaches the page.
  primary->SetCurSel(-1);
  page.calls.clear();
  // No selection counts as not handled and gives false, unlike an unknown map service, for which
  // the command returns true.
  EXPECT_FALSE(view.ExecuteCommand(cmd::kPrimaryView));
  primary->SetCurSel(1);
  EXPECT_TRUE(view.ExecuteCommand(cmd::kPrimaryView));
  EXPECT_EQ(Statements(page), std::vector<std::wstring>{L"executeCommand('setPrimaryView',5)"});
  // The view group's commands.
  page.calls.clear();
  // The view events named view 5, but none made it the active one, so printing and copying still
  // use the view key 0.
  EXPECT_TRUE(view.ExecuteCommand(cmd::kPrintView));
  EXPECT_TRUE(view.ExecuteCommand(cmd::kCopyToClipboard));
  EXPECT_EQ(
      Statements(page),
      (std::vector<std::wstring>{
          LR"(printView({"includeAttachments":true,"includeFieldMeasurements":false,"viewKey":0}))",
          L"executeCommand('copyDrawing',0)"}));
  for (const unsigned id :
       {cmd::kPrintView, cmd::kExportViewImage, cmd::kCopyViewImage, cmd::kCaptureArea})
    EXPECT_TRUE(Update(view, id).enabled) << id;
}

// ---- Export and copy ----

// A rasterizer that answers with fixed bytes and records the options.
class FakeRasterizer final : public kDiagramRasterizer {
 public:
  // Records the request before looking at failure, so failed runs appear in the lists too. On
  // failure it sets the error text and leaves bytes alone; a failure of 0 means success and hands
  // out image.
  RasterizerResult RasterizeImage(const std::wstring& svg, std::vector<std::uint8_t>& bytes,
                                  const std::wstring& options, std::wstring& extra,
                                  std::wstring& error, const Progress&, int timeoutMs) override {
    svgs.push_back(svg);
    requests.push_back(options);
    timeouts.push_back(timeoutMs);
    extra.clear();
    if (failure != 0) {
      error = L"Rendering failed";
      return failure;
    }
    bytes = image;
    return 0;
  }
  std::wstring NewRequestId() override { return L"id"; }
  RasterizerResult StartRasterize(const std::wstring&, const std::wstring&,
                                  const std::wstring&) override {
    // A non-zero result, which RasterizeImage above uses for failure. The export is expected to go
    // through that call, so the two-step way yields nothing here.
    return 10;
  }
  RasterizerResult GetImage(const std::wstring&, std::vector<std::uint8_t>&, std::wstring&,
                            std::wstring&) override {
    return 10;
  }
  std::vector<std::uint8_t> image{'P', 'N', 'G'};
  RasterizerResult failure = 0;
  std::vector<std::wstring> svgs;
  std::vector<std::wstring> requests;
  std::vector<int> timeouts;
};

// Adds the fake rasterizer and the scripted save dialog to the command fixture. Both are installed
// globally and point into this object, one by address and one through a captured this, so TearDown
// removes them before the object goes away.
class ExportTest : public HostCommandsTest {
 protected:
  void SetUp() override {
    HostCommandsTest::SetUp();
    kDiagramRasterizer::Install(&rasterizer_);
  }
  void TearDown() override {
    kDiagramRasterizer::Install(nullptr);
    svg::CSvgEditorHostView::SetExportDialogRunner(nullptr);
    HostCommandsTest::TearDown();
  }
  // The save dialog answers with the path (empty: cancelled) and records its set-up.
  void Choose(std::wstring path) {
    // The path is copied into the lambda, so it stays valid after Choose returns. The file type is
    // noted before the answer is given, so a cancelled dialog reports it as well.
    svg::CSvgEditorHostView::SetExportDialogRunner(
        [this, path](FileDlgExportDgm& dialog, std::wstring& chosen) {
          typeIndex_ = dialog.GetFileTypeIndex();
          chosen = path;
          return !path.empty();
        });
  }
  FakeRasterizer rasterizer_;
  unsigned typeIndex_ = 0;
};

TEST_F(ExportTest, TheFileTypeFollowsTheDefaultFormatSetting) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  MakeReady();
  // Every dialog of this test is cancelled: the file type can still be read, and no image is ever
  // requested.
  Choose(L"");
  const std::vector<std::pair<std::wstring, unsigned>> cases{
      {L"", 1}, {L"jpg", 2}, {L"..jpg.", 2}, {L"PNG", 1}, {L"gif", 1}, {L"png", 1}};
  for (const auto& [setting, type] : cases) {
    // Only jpg gives type 2, and dots around it are ignored, as "..jpg." shows. An empty or
    // unsupported setting such as gif falls back to type 1. PNG in capitals gives 1 too, but as 1
    // is also the fallback, this row does not show how capitals are treated.
    ASSERT_TRUE(setting::kExportFormatExtension.Set(setting));
    view.doFileExport(-1);
    EXPECT_EQ(typeIndex_, type) << fw::WideToUtf8(setting);
  }
  EXPECT_TRUE(rasterizer_.requests.empty());
}

TEST_F(ExportTest, ExportWritesTheStoredDiagramOrStopsWithTheStoresError) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  ScriptedPage& page = MakeReady();
  const std::filesystem::path target = std::filesystem::path(tree_.Path()) / "out.png";
  Choose(target.wstring());
  // Unchanged: no page call, the whole diagram without a view key.
  page.calls.clear();
  view.doFileExport(-1);
  // Without a reported change the export uses the SVG stored with the drawing, so the page need
  // not store anything first.
  EXPECT_TRUE(page.calls.empty());
  ASSERT_EQ(rasterizer_.requests.size(), 1u);
  JsonDocument options;
  ASSERT_TRUE(JsonUtil::Parse(rasterizer_.requests[0], options));
  EXPECT_EQ(JsonUtil::GetString(options, L"context", L""), L"export");
  // The -1 for the whole diagram is not passed on as a key: the member is left out of the options
  // altogether.
  EXPECT_FALSE(options.HasMember(L"viewKey"));
  EXPECT_EQ(JsonUtil::GetString(options, L"format", L""), L"image/png");
  EXPECT_EQ(rasterizer_.timeouts[0], 10000);
  EXPECT_EQ(rasterizer_.svgs[0], kSvg);
  std::ifstream written(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "PNG");
  // A view: its key and the context of a view.
  view.doFileExport(5);
  ASSERT_TRUE(JsonUtil::Parse(rasterizer_.requests.back(), options));
  EXPECT_EQ(JsonUtil::GetString(options, L"context", L""), L"view export");
  EXPECT_EQ(JsonUtil::GetInt(options, L"viewKey", 0), 5);
  // A rasterizer failure is shown and leaves the file as it was.
  rasterizer_.failure = 18;
  // Other bytes than before, so that a file written in spite of the failure could not pass for the
  // earlier export.
  rasterizer_.image = {'N', 'E', 'W'};
  {
    Boxes boxes;
    view.doFileExport(-1);
    EXPECT_EQ(boxes.texts, std::vector<std::wstring>{L"Rendering failed"});
  }
  std::ifstream kept(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "PNG");
}

TEST_F(ExportTest, AChangedDiagramIsStoredFirstAndAFailedStoreWritesNothing) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  // The page answers the store request with an error object. As the export of a changed diagram
  // depends on that store, it has to end before the rasterizer is asked.
  ScriptedPage& page = MakeReady(L"D1", {Row(L"storeDiagram", AnswerWhen::kExceptionObject, L"",
                                             LR"({"message":"Store broke","errNbr":3})")});
  const std::filesystem::path target = std::filesystem::path(tree_.Path()) / "changed.jpg";
  Choose(target.wstring());
  Send(page, LR"({"action":"onDiagramStateChange","value":true})");
  Boxes boxes;
  view.doFileExport(-1);
  EXPECT_TRUE(rasterizer_.requests.empty());
  EXPECT_FALSE(std::filesystem::exists(target));
  // Checks that the user sees one message for the failed store; its wording is not compared.
  ASSERT_EQ(boxes.texts.size(), 1u);
}

TEST_F(HostCommandsTest, ACopyLeavesThePagesPictureAsTheClipboardsOnlyImage) {
  MakeCase();
  svg::CSvgEditorHostView& view = View();
  CISImageEx image;
  ASSERT_EQ(image.Allocate(4, 3, 24), 0u);
  ASSERT_EQ(image.FillWhite(), 0u);
  std::wstring url;
  ASSERT_EQ(image.ToDataUrl(CISImageEx::kKindPng, true, url), 0u);
  // The page's answer is itself JSON, so the data URL is put in quotes. It holds a real 4 x 3
  // picture, because the copied data is decoded again below.
  ScriptedPage& page =
      MakeReady(L"D1", {Row(L"exportImage", AnswerWhen::kAtOnce, L"export", L"\"" + url + L"\"")});
  // Text is put on the clipboard first, so that finding a single item afterwards proves that the
  // copy replaced the old content and did not add to it.
  EditorServices::Get().SetClipboard({ClipboardItem{L"text/plain", GlobalBlock{'a', 'b'}}});
  Send(page, LR"({"action":"onCopyDrawing","argument":"{\"viewKey\":0}"})");
  const std::vector<ClipboardItem> items = EditorServices::Get().Qry_Clipboard();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].format, L"image/png");
  CISImageEx copied;
  EXPECT_EQ(copied.LoadFromBytes(items[0].data, CISImageEx::kKindPng), 0u);
  EXPECT_EQ(copied.GetWidth(), 4u);
  // A page answer without a picture copies nothing.
  page.SetScript({Row(L"exportImage", AnswerWhen::kAtOnce, L"export", L"\"\"")});
  Send(page, LR"({"action":"onCopyDrawing","argument":"{\"viewKey\":0}"})");
  // The one item is the picture of the first copy: an empty answer neither adds anything nor
  // clears the clipboard.
  EXPECT_EQ(EditorServices::Get().Qry_Clipboard().size(), 1u);
  // The clipboard belongs to the shared editor services and not to the fixture, so it is emptied
  // for the tests that follow.
  EditorServices::Get().SetClipboard({});
  static_cast<void>(view);
}

}  // namespace
}  // namespace svg_host_commands_test
