// The form entry view on fixture cases: attaching the frame's form once, the layout of the form
// window, the icon strip and the validation bar by document kind, the render timer and the
// drawing view it polls, detaching, and a validation finding that switches the frame to another
// form before it focuses the item.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ComboListFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "document/ValidationItem.h"
#include "editor/FrameView.h"
#include "editor/WndIcons.h"
#include "foundation/DiagramRasterizer.h"
#include "forms/items/fiDrView.h"
#include "formviews/ViewFormEntry.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "resources/CommandIds.h"
#include "fw/ui/ScrollBar.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "settings/ScreenMetrics.h"

namespace formviews_view_form_entry_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// A frame that shows one object in one editor kind, switches as the real frame does (1746 to
// the view, then its update with the previous kind) and notes each switch a view asks for.
class ViewFrame : public fw::ui::Window, public CaseViewFrame {
 public:
  // One recorded ShowEditor call. The first four fields hold what the frame was told and its
  // navigation flag at that moment; the last is measured after the switch. It stays -2 when the
  // shown view is no form entry view, which keeps that apart from -1, a form with no focused
  // editor.
  struct Switch {
    int kind = 0;
    std::wstring id;
    std::wstring name;
    bool navigating = false;
    // The form window's focused editor once the attach's own posts ran.
    int focusAfterAttach = -2;
  };

  [[nodiscard]] int ActiveEditorKind() const override { return kind; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return id; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override { return name; }
  // Reports no settings and leaves the caller's struct untouched.
  bool FindSceneEditSettings(std::int32_t, kSceneEditSettings&) const override { return false; }
  fw::ui::Window& FrameWindow() override { return *this; }
  [[nodiscard]] CFrameView* ActiveView() const override { return view; }
  [[nodiscard]] bool ValidationNavigation() const override { return navigating; }
  void SetValidationNavigation(bool on) override { navigating = on; }
  // Notes the navigation flag before the switch, since the view turns it off again once its
  // finding is handled. The pump runs inside the call, so the posts of the attach are done before
  // the view goes on to focus the item, and the two effects can be told apart.
  void ShowEditor(int newKind, const std::wstring& newId, const std::wstring& newName) override {
    Switch seen{newKind, newId, newName, navigating, -2};
    Select(newKind, newId, newName);
    // A null view gives a null result here too, so a frame without a view only records the switch.
    if (auto* form = dynamic_cast<CViewFormEntry*>(view)) {
      FormEntryHost::Pump();
      seen.focusAfterAttach = form->Form().FocusedIndex();
    }
    switches.push_back(seen);
  }

  // The frame's switch: the view lets go, then hears the previous kind.
  void Select(int newKind, const std::wstring& newId, const std::wstring& newName) {
    // Saved before the fields change, because the view's update is told the kind that was shown
    // before.
    const int previous = kind;
    // The release goes out while the frame still reports the old kind and id. Showing the same
    // kind and id again sends no release, only the update; a changed name alone does not count as
    // a switch.
    if (view != nullptr && (newKind != kind || newId != id))
      view->SendMessage(CFrameView::kMsgReleaseContent);
    kind = newKind;
    id = newId;
    name = newName;
    // Comes after the fields are set, since the view reads the kind, id and name back from the
    // frame during its update.
    if (view != nullptr) view->OnUpdate(previous);
  }

  int kind = 1;
  // Empty matches no form's id. Tests clear it to make Select treat the same form as a new one,
  // with a release and a fresh attach.
  std::wstring id;
  std::wstring name;
  bool navigating = false;
  // Not owned. The fixture sets it after creating the view and clears it before destroying the
  // view.
  CFrameView* view = nullptr;
  std::vector<Switch> switches;
};

// Builds the frame, the view and a fixture case for each test. After SetUp the view is shown at
// 800 by 600 with no form attached yet; the layout tests take their expected edges from these two
// numbers.
class ViewFormEntryTest : public ::testing::Test, private test::FormEntryApp {
 protected:
  void SetUp() override {
    // The bar's dialog template.
    test::UseSourceTreeResources();
    view_ = std::make_unique<CViewFormEntry>(frame_, &frame_, 0xE900);
    // The view gets the address of the pointer, not the document, so cell_ has to outlive the
    // view. A null address stands for having no document cell at all.
    view_->SetDocumentCell(&cell_);
    frame_.view = view_.get();
    frame_.Move(0, 0, 900, 700);
    frame_.Show();
    view_->Move(0, 0, 800, 600);
    view_->Show();
    view_->OnShown();
    FormEntryHost::Pump();
  }
  void TearDown() override {
    // The waiting rasterizer is a local of its test and is installed by plain pointer, so it is
    // taken out first, before the view is destroyed.
    kDiagramRasterizer::Install(nullptr);
    // Cleared before the reset, so the frame cannot hand out a view that is being destroyed.
    frame_.view = nullptr;
    view_.reset();
    fw::ui::Resources::SetProvider({});
  }

  // The case's form of the id shown by the frame's switch.
  void ShowForm(std::int32_t id) {
    // Looks the form up first because the switch needs its name as well as its id. The pump
    // afterwards runs the posts of the attach, among them the one that focuses the first editor,
    // so tests can check the focus right away. A failed ASSERT leaves only this helper, not the
    // calling test.
    kDrawing* form = fixture_.Document().GetWorkbook()->FindSceneById(id);
    ASSERT_NE(form, nullptr);
    frame_.Select(CViewFormEntry::kEditorKind, std::to_wstring(id), form->GetName());
    FormEntryHost::Pump();
  }
  // Gives the position in the editor list, comparable with FocusedIndex(). No match gives -1,
  // which is also the value for no focus, so an unfound name can look like an unfocused form.
  [[nodiscard]] int EditorIndex(const std::wstring& name) const {
    const auto& editors = view_->Form().Editors();
    for (std::size_t i = 0; i < editors.size(); ++i)
      if (editors[i]->Name() == name) return static_cast<int>(i);
    return -1;
  }
  // Searches the form's own layer rather than the editors, so it also works for a form that is not
  // attached. Shapes that are no form items are skipped, and 0 means that no item has the name.
  // The form must have a "Form Entry" layer.
  [[nodiscard]] std::uint32_t ItemId(kDrawing& form, const std::wstring& name) const {
    kLayer* layer = form.FindLayerByName(L"Form Entry");
    for (const auto& shape : layer->Manager().Members()) {
      auto* item = dynamic_cast<formItem*>(shape.get());
      if (item != nullptr && item->Qry_Property(formItem::kPropName) == name)
        return static_cast<std::uint32_t>(item->GetId());
    }
    return 0;
  }

  test::RecordingEditors editors_;
  FormEntryFixture fixture_;
  // Initialised from fixture_, so it must stay declared after it. The view comes last in this list
  // and is therefore destroyed first, before the frame, the cell and the case it points to.
  CDravelinDoc* cell_ = &fixture_.Document();
  ViewFrame frame_;
  std::unique_ptr<CViewFormEntry> view_;
};

// ---- Attaching ----

TEST_F(ViewFormEntryTest, TheFramesFormIsAttachedOnceAndTheFirstEditorTakesTheFocus) {
  ASSERT_TRUE(view_->FormCreated());
  ShowForm(fixture_.FormId());
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), &fixture_.Form());
  EXPECT_EQ(view_->DrawingId(), fixture_.FormId());
  EXPECT_EQ(view_->LayerName(), L"Form Entry");
  EXPECT_EQ(fixture_.Form().Qry_ActiveLayerName(), L"Form Entry");
  EXPECT_EQ(view_->Form().FocusedIndex(), 0);
  // Showing the form and moving through it changes nothing in the case.
  view_->Form().PostMessage(msg::kFormActivateEditor, 1, 0);
  FormEntryHost::Pump();
  EXPECT_FALSE(fixture_.Document().IsModified());

  // The same form again: no new attach, the focus stays where the user put it.
  view_->Form().PostMessage(msg::kFormActivateEditor, 2, 0);
  FormEntryHost::Pump();
  // Moves the focus off index 0 first: a repeated attach would put it back to 0, and with the
  // focus already there the check below could not notice.
  ASSERT_EQ(view_->Form().FocusedIndex(), 2);
  // The same editor object after the update shows that the editor list was not rebuilt.
  const feItem* before = view_->Form().EditorAt(0);
  view_->OnUpdate(CViewFormEntry::kEditorKind);
  FormEntryHost::Pump();
  EXPECT_EQ(view_->Form().EditorAt(0), before);
  EXPECT_EQ(view_->Form().FocusedIndex(), 2);
}

// Each row breaks one condition for attaching and keeps the others, so a failure names the
// condition that the view no longer checks.
TEST_F(ViewFormEntryTest, NothingAttachesWithoutTheViewBeingTheFramesFormEditor) {
  struct Case {
    const char* what;
    int kind;
    bool active;
    bool cell;
  };
  const Case cases[] = {
      {"another editor kind", 4, true, true},
      {"another view is active", 2, false, true},
      {"no document cell", 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts every row from a view with no form, whatever the row before left behind.
    view_->OnDetach();
    frame_.view = c.active ? view_.get() : nullptr;
    view_->SetDocumentCell(c.cell ? &cell_ : nullptr);
    // The fields are set by hand instead of through Select, which would skip the update in the row
    // where the frame has no active view.
    frame_.kind = c.kind;
    frame_.id = std::to_wstring(fixture_.FormId());
    frame_.name = fixture_.Form().GetName();
    view_->OnUpdate(1);
    FormEntryHost::Pump();
    EXPECT_EQ(view_->Form().Qry_FormDrawing(), nullptr);
    EXPECT_EQ(view_->DrawingId(), 0);
  }
}

TEST_F(ViewFormEntryTest, AFrameNotOnScreenYetGetsItsFormAtItsFirstIdleRefresh) {
  // With the frame hidden, the switch only marks the attach as pending. It takes a refresh message
  // with the frame on screen to carry it out.
  frame_.Hide();
  ShowForm(fixture_.FormId());
  EXPECT_TRUE(view_->AttachPending());
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), nullptr);
  // Not on screen, the refresh waits too.
  view_->SendMessage(CViewFormEntry::kMsgRefresh);
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), nullptr);

  frame_.Show();
  FormEntryHost::Pump();
  view_->SendMessage(CViewFormEntry::kMsgRefresh);
  // The refresh attaches the form, and this pump runs the posted focus change that the last check
  // of this part needs.
  FormEntryHost::Pump();
  EXPECT_FALSE(view_->AttachPending());
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), &fixture_.Form());
  EXPECT_EQ(view_->Form().FocusedIndex(), 0);

  // A form let go before the frame showed is not attached afterwards.
  frame_.Hide();
  // The form is attached by now. Without clearing the id, Select would send no release and the
  // update would find the form already shown, so nothing would become pending.
  frame_.id.clear();
  ShowForm(fixture_.FormId());
  ASSERT_TRUE(view_->AttachPending());
  // The release must also drop the pending mark, or the refresh after Show would attach a form
  // that the frame has let go.
  view_->SendMessage(CFrameView::kMsgReleaseContent);
  frame_.Show();
  FormEntryHost::Pump();
  view_->SendMessage(CViewFormEntry::kMsgRefresh);
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), nullptr);
}

TEST_F(ViewFormEntryTest, DetachingLetsTheFormGoAndStopsTheTimer) {
  ShowForm(fixture_.FormId());
  // Starts the timer by request, so that the release has something to stop.
  view_->SendMessage(CViewFormEntry::kMsgUpdateImageCache);
  ASSERT_TRUE(view_->RenderTimerRunning());
  // Sent directly, so the frame still holds the id of the released form; that is why it is cleared
  // before the form is shown again.
  view_->SendMessage(CFrameView::kMsgReleaseContent);
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), nullptr);
  EXPECT_TRUE(view_->Form().Editors().empty());
  EXPECT_EQ(view_->DrawingId(), 0);
  EXPECT_EQ(view_->LayerName(), L"");
  EXPECT_FALSE(view_->RenderTimerRunning());
  // The same form attaches again afterwards.
  frame_.id.clear();
  ShowForm(fixture_.FormId());
  EXPECT_EQ(view_->Form().Qry_FormDrawing(), &fixture_.Form());
}

// ---- Layout ----

TEST_F(ViewFormEntryTest, TheStripShowsOnlyForFormsWithLightSequences) {
  const std::int32_t lights = fixture_.AddLightsForm();
  const int bar = fw::ui::ScrollBar::SystemScrollBarWidth();
  // One scroll bar, one icon cell and two thirds of a bar, multiplied before the integer division.
  // A bar of 17 and a cell of 32 give 17 + 32 + 34 / 3 = 60, so the form window would end at 740.
  const int width = bar + static_cast<int>(GetSymbolIconCellWidth()) + (2 * bar) / 3;
  EXPECT_EQ(CViewFormEntry::StripWidth(), width);

  ShowForm(fixture_.FormId());
  EXPECT_FALSE(view_->StripShown());
  // The strip window exists for a form without lights too; it is hidden, not missing.
  ASSERT_NE(view_->IconStrip(), nullptr);
  EXPECT_FALSE(view_->IconStrip()->IsVisible());
  EXPECT_EQ(view_->FormWindowRect().right, 800);

  ShowForm(lights);
  EXPECT_TRUE(view_->StripShown());
  EXPECT_TRUE(view_->IconStrip()->IsVisible());
  EXPECT_EQ(view_->FormWindowRect().right, 800 - width);
  EXPECT_EQ(view_->IconStripRect(), (fw::Rect{800 - width, 0, 800, 600}));

  // Going back to the first form shows that the strip gives its width back to the form window.
  ShowForm(fixture_.FormId());
  EXPECT_FALSE(view_->StripShown());
  EXPECT_FALSE(view_->IconStrip()->IsVisible());
  EXPECT_EQ(view_->FormWindowRect().right, 800);
}

// The bar depends on the document type and on the master's name. The two barless rows differ in
// case, space and extension and still count as the same master.
TEST_F(ViewFormEntryTest, TheBarRunsAlongTheBottomOfCasesOnly) {
  struct Case {
    const char* what;
    int docType;
    const wchar_t* master;
    bool bar;
  };
  const Case cases[] = {
      {"a case", CDravelinDoc::kTypeCase, L"Master.frm", true},
      {"a case without master", CDravelinDoc::kTypeCase, L"", true},
      {"a barless master", CDravelinDoc::kTypeCase, L"VenWick Fire.frm", false},
      {"a barless master in small letters", CDravelinDoc::kTypeCase, L"venwickfire", false},
      {"a formset", CDravelinDoc::kTypeFormset, L"Master.frm", false},
      {"a diagram workbook", CDravelinDoc::kTypeSceneWorkbook, L"Master.frm", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture_.Document().SetPropertyInt(docprop::kDocType, c.docType);
    fixture_.SetMaster(c.master);
    // All rows show the same form, so the id is cleared to make each one a real switch under the
    // new type and master.
    frame_.id.clear();
    ShowForm(fixture_.FormId());
    view_->RecalcLayout();
    CDlgValidate* bar = view_->ValidationBar();
    // The bar is there in every row, even where it takes no part in the layout and stays hidden.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(view_->BarTakesPart(), c.bar);
    EXPECT_EQ(bar->IsVisible(), c.bar);
    if (c.bar) {
      const int height = bar->ClientRect().Height();
      EXPECT_GT(height, 0);
      // One pixel stays free between the form and the bar: a bar 100 high puts the form's bottom
      // edge at 499.
      EXPECT_EQ(view_->FormWindowRect().bottom, 600 - height - 1);
    } else {
      EXPECT_EQ(view_->FormWindowRect().bottom, 600);
    }
  }
}

// ---- The render timer ----

TEST_F(ViewFormEntryTest, TheRenderTimerRunsOnceUntilATickFindsNothingPending) {
  const std::int32_t plain = fixture_.AddSecondForm();
  for (const std::int32_t id : {plain, fixture_.FormId()}) {
    SCOPED_TRACE(id == plain ? "without drawing views" : "with a drawing view");
    ShowForm(id);
    // Read after the form is shown, because the counter runs on over the view's whole life. Three
    // requests may add only one start.
    const int starts = view_->RenderTimerStarts();
    for (int i = 0; i < 3; ++i) view_->SendMessage(CViewFormEntry::kMsgUpdateImageCache);
    EXPECT_TRUE(view_->RenderTimerRunning());
    EXPECT_EQ(view_->RenderTimerStarts(), starts + 1);
    // The tick is sent by hand, so the test does not wait for real time. With no image pending,
    // this first tick ends the timer.
    view_->SendMessage(msg::kTimer, CViewFormEntry::kRenderTimer);
    EXPECT_FALSE(view_->RenderTimerRunning());
  }
}

// A rasterizer whose background requests wait until answered.
class WaitingRasterizer final : public kDiagramRasterizer {
 public:
  // The direct way fails, so an image can only come through a request and GetImage.
  RasterizerResult RasterizeImage(const std::wstring&, std::vector<std::uint8_t>&,
                                  const std::wstring&, std::wstring&, std::wstring&,
                                  const Progress&, int) override {
    return kRasterizerError;
  }
  // Counts the ids handed out, which the test takes as the number of requests.
  std::wstring NewRequestId() override { return L"request-" + std::to_wstring(++sent); }
  RasterizerResult StartRasterize(const std::wstring&, const std::wstring&,
                                  const std::wstring&) override {
    return kRasterizerOk;
  }
  // Leaves the image bytes and texts as they were, even once answered; only the result code tells
  // the view that its wait is over.
  RasterizerResult GetImage(const std::wstring&, std::vector<std::uint8_t>&, std::wstring&,
                            std::wstring&) override {
    ++asked;
    return answered ? kRasterizerOk : kRasterizerPending;
  }
  int sent = 0;
  int asked = 0;
  bool answered = false;
};

TEST_F(ViewFormEntryTest, APaintedDrawingViewKeepsTheTimerUntilItsImageCame) {
  WaitingRasterizer rasterizer;
  kDiagramRasterizer::Install(&rasterizer);
  kWrkBk& workbook = *fixture_.Document().GetWorkbook();
  kDrawing* scene = workbook.FindSceneByName(FormEntryFixture::kSceneName);
  ASSERT_NE(scene, nullptr);
  kParentResources resources;
  resources.document = &fixture_.Document();
  resources.workbook = &workbook;
  resources.drawing = scene;
  // Gives the scene a drawing to rasterize, so that painting its view has an image to ask for.
  scene->SetSvgText(resources, LR"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30"/>)");
  // The view sits low on the page: a view tall enough to show it.
  frame_.Move(0, 0, 900, 1400);
  view_->Move(0, 0, 800, 1300);
  ShowForm(fixture_.FormId());
  // Grabbing the widget paints it at once, and it is the painting that requests the image and
  // starts the timer. The picture itself is not needed.
  static_cast<void>(view_->Form().Widget()->grab());
  FormEntryHost::Pump();
  EXPECT_EQ(rasterizer.sent, 1);
  EXPECT_TRUE(view_->RenderTimerRunning());
  for (int tick = 0; tick < 3; ++tick) {
    view_->SendMessage(msg::kTimer, CViewFormEntry::kRenderTimer);
    EXPECT_TRUE(view_->RenderTimerRunning());
  }
  // One question per tick: the three ticks above account for all of them, and painting asked none.
  EXPECT_EQ(rasterizer.asked, 3);
  rasterizer.answered = true;
  view_->SendMessage(msg::kTimer, CViewFormEntry::kRenderTimer);
  EXPECT_FALSE(view_->RenderTimerRunning());
  std::vector<kShape*> views;
  fixture_.Form().Qry_FormEntryItemsOfKind({&fiDrView::StaticClass()}, views);
  ASSERT_EQ(views.size(), 1u);
  // A stopped timer alone could also mean that the view gave up, so the item must hold a thumbnail
  // that is current for the scene. The cast holds because the query returned only items of this
  // class.
  EXPECT_TRUE(static_cast<fiDrView*>(views[0])->Qry_ThumbnailCurrent(*scene));
}

TEST_F(ViewFormEntryTest, HidingTheViewStopsTheTimerAndTheNextRequestStartsIt) {
  ShowForm(fixture_.FormId());
  view_->SendMessage(CViewFormEntry::kMsgUpdateImageCache);
  ASSERT_TRUE(view_->RenderTimerRunning());
  view_->OnHidden();
  EXPECT_FALSE(view_->RenderTimerRunning());
  // Sent without showing the view again: hiding stops the timer but does not block a later
  // request.
  view_->SendMessage(CViewFormEntry::kMsgUpdateImageCache);
  EXPECT_TRUE(view_->RenderTimerRunning());
  // Counts from the creation of the view: one start before hiding and one after, so showing the
  // form started none.
  EXPECT_EQ(view_->RenderTimerStarts(), 2);
}

// ---- Validation findings ----

TEST_F(ViewFormEntryTest, AFindingOnAnotherFormSwitchesTheFrameFirstThenFocusesItsItem) {
  const std::int32_t second = fixture_.AddSecondForm();
  ShowForm(fixture_.FormId());
  kDrawing* other = fixture_.Document().GetWorkbook()->FindSceneById(second);
  kValidationItem finding;
  finding.sceneId = static_cast<std::uint32_t>(second);
  // The last entry of the path picks the item. The leading number is 1 here and 7 in the next
  // test, and both lead to their item.
  finding.idPath = {1, ItemId(*other, L"Other")};
  finding.message = L"Other is required";
  // The message carries the address of a local. That works because SendMessage returns only after
  // the view has handled it.
  view_->SendMessage(CViewFormEntry::kMsgShowValidationItem,
                     reinterpret_cast<std::uintptr_t>(&finding));
  ASSERT_EQ(frame_.switches.size(), 1U);
  EXPECT_EQ(frame_.switches[0].kind, CViewFormEntry::kEditorKind);
  EXPECT_EQ(frame_.switches[0].id, std::to_wstring(second));
  EXPECT_EQ(frame_.switches[0].name, other->GetName());
  // The flag has to be up during the switch: it keeps the attach from opening its first editor,
  // which would otherwise take the focus before the finding's item. It is down again once the
  // message returns.
  EXPECT_TRUE(frame_.switches[0].navigating);
  // The attach during the switch opened no editor of its own.
  EXPECT_EQ(frame_.switches[0].focusAfterAttach, -1);
  EXPECT_FALSE(frame_.navigating);
  FormEntryHost::Pump();
  EXPECT_EQ(view_->DrawingId(), second);
  EXPECT_EQ(view_->Form().FocusedIndex(), EditorIndex(L"Other"));
}

TEST_F(ViewFormEntryTest, AFindingOnTheShownFormMovesTheFocusWithoutASwitch) {
  ShowForm(fixture_.FormId());
  const int title = EditorIndex(L"Title");
  // Without this, an unknown name would give -1 and match a form where nothing has the focus.
  ASSERT_GE(title, 0);
  kValidationItem finding;
  finding.sceneId = static_cast<std::uint32_t>(fixture_.FormId());
  finding.idPath = {7, ItemId(fixture_.Form(), L"Title")};
  view_->SendMessage(CViewFormEntry::kMsgShowValidationItem,
                     reinterpret_cast<std::uintptr_t>(&finding));
  FormEntryHost::Pump();
  EXPECT_TRUE(frame_.switches.empty());
  EXPECT_EQ(view_->Form().FocusedIndex(), title);

  // Findings that lead nowhere change nothing.
  kValidationItem empty;
  // The right form but an empty path, so there is no item to look for.
  empty.sceneId = static_cast<std::uint32_t>(fixture_.FormId());
  kValidationItem missing;
  missing.sceneId = static_cast<std::uint32_t>(fixture_.FormId());
  // An id that no item of the form has.
  missing.idPath = {1, 99999};
  // The cast gives the null entry the same pointer type as the others, which the braced list
  // needs.
  for (const kValidationItem* item : {&empty, &missing, static_cast<kValidationItem*>(nullptr)}) {
    view_->SendMessage(CViewFormEntry::kMsgShowValidationItem,
                       reinterpret_cast<std::uintptr_t>(item));
    FormEntryHost::Pump();
    EXPECT_EQ(view_->Form().FocusedIndex(), title);
  }
  EXPECT_TRUE(frame_.switches.empty());
}

// ---- Relayed messages ----

TEST_F(ViewFormEntryTest, TheNextFindingCommandAndTheRefreshGoToTheBar) {
  ShowForm(fixture_.FormId());
  ASSERT_NE(view_->ValidationBar(), nullptr);
  // Without findings "Next >>" validates: the all-clear shows.
  fixture_.Document().SetValidationSource([](int, CDravelinDoc::ValidationItems&) {});
  // The source adds no findings, so validation ends with an empty list and the bar has only its
  // all-clear text to show.
  EXPECT_TRUE(view_->ExecuteCommand(CViewFormEntry::kCmdNextFinding));
  EXPECT_FALSE(view_->ValidationBar()->ShownText().empty());
  // The consumed commands do nothing and count as handled.
  EXPECT_TRUE(view_->ExecuteCommand(CViewFormEntry::kCmdIgnoredFirst));
  EXPECT_TRUE(view_->ExecuteCommand(CViewFormEntry::kCmdIgnoredSecond));
  EXPECT_EQ(view_->SendMessage(CViewFormEntry::kMsgResetStartLayer), 0);
}

// Save from the form: the frame offers it to its view and the view to its form, which hands it
// back up; it reaches the frame's handler once, and the form's state is the frame's.
TEST_F(ViewFormEntryTest, SaveFromTheFormReachesTheFramesHandlerOnce) {
  ShowForm(fixture_.FormId());
  // Asked for again at each command, so the frame finds the view that exists then. It is removed
  // at the end of the test, before the view goes.
  frame_.SetCommandTarget([this]() -> fw::ui::Window* { return view_.get(); });
  int saves = 0;
  frame_.Commands().On(ids::commands::kFileSave, [&](unsigned) { ++saves; });
  frame_.Commands().OnUpdate(ids::commands::kFileSave,
                             [](unsigned, fw::ui::CommandState& state) { state.enabled = true; });
  // Starts at the frame and travels down to the form and back; the next call starts at the form. A
  // command handled twice on either way would push the count above 2.
  EXPECT_TRUE(frame_.ExecuteCommand(ids::commands::kFileSave));
  EXPECT_TRUE(view_->Form().ExecuteCommand(ids::commands::kFileSave));
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(frame_.QueryCommandState(ids::commands::kFileSave).enabled);
  EXPECT_TRUE(view_->Form().QueryCommandState(ids::commands::kFileSave).enabled);
  frame_.SetCommandTarget(nullptr);
}

}  // namespace
}  // namespace formviews_view_form_entry_test
