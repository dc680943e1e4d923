// Tests of the running program's case frames: what they install while they live, one frame per
// case, the main frame, the views' visibility and the frames going with their cases.
#include "frame/MainFrames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "FrameFixture.h"
#include "app/AppCommon.h"
#include "frame/FrameEditorServices.h"
#include "fw/ui/Resources.h"
#include "editor/TextEntryModal.h"
#include "formviews/FormControls.h"
#include "formviews/FormRichEditView.h"
#include "formviews/ViewFormEntry.h"
#include "formviews/WndFormEntry.h"
#include "forms/FeItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiRichText.h"
#include "foundation/RtfText.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/TextEntry.h"

namespace frame_main_frames_test {
namespace {

class MainFramesTest : public test::FrameTest {
 protected:
  CAppCommon app_;
};

TEST_F(MainFramesTest, InstallGivesTheApplicationTheseFrames) {
  app::SetCaseFramesFactory(nullptr);
  MainFrames::Install();
  ASSERT_TRUE(static_cast<bool>(app::GetCaseFramesFactory()));
  const std::unique_ptr<app::CaseFrames> frames = app::GetCaseFramesFactory()(app_);
  EXPECT_NE(dynamic_cast<MainFrames*>(frames.get()), nullptr);
  app::SetCaseFramesFactory(nullptr);
}

TEST_F(MainFramesTest, EditorServicesAndResourcesLiveWithTheFrames) {
  fw::ui::Resources::SetProvider(nullptr);
  {
    MainFrames frames(app_);
    EXPECT_NE(dynamic_cast<FrameEditorServices*>(&EditorServices::Get()), nullptr);
    // The ribbon's menus come from the locale library.
    EXPECT_TRUE(fw::ui::Resources::Find(L"menus", 196).has_value());
  }
  EXPECT_EQ(dynamic_cast<FrameEditorServices*>(&EditorServices::Get()), nullptr);
  EXPECT_FALSE(fw::ui::Resources::Find(L"menus", 196).has_value());
}

TEST_F(MainFramesTest, TheStartedProgramsFramesInstallTheTextEntryPopup) {
  TextEntryPopup::Install(nullptr);
  // As the program's start makes them: through the factory it installs.
  MainFrames::Install();
  {
    const std::unique_ptr<app::CaseFrames> frames = app::GetCaseFramesFactory()(app_);
    EXPECT_NE(TextEntryPopup::Installed(), nullptr);
    EXPECT_TRUE(kTextEntryModal::IsPopupInstalled());
  }
  EXPECT_EQ(TextEntryPopup::Installed(), nullptr);
  app::SetCaseFramesFactory(nullptr);
}

TEST_F(MainFramesTest, OneFramePerCaseTheFirstIsTheMainFrame) {
  MainFrames frames(app_);
  CDravelinDoc& first = MakeCase({{L"Form 1", 1}});
  CDravelinDoc& second = MakeCase({{L"Scene", 3}});
  frames.CreateFrame(first, false);
  frames.CreateFrame(second, false);
  CFrameCommon* firstFrame = frames.FrameOf(first);
  CFrameCommon* secondFrame = frames.FrameOf(second);
  ASSERT_NE(firstFrame, nullptr);
  ASSERT_NE(secondFrame, nullptr);
  EXPECT_NE(firstFrame, secondFrame);
  EXPECT_EQ(frames.MainFrame(), firstFrame);
  // Made during start-up: shown when the splash screen goes.
  EXPECT_FALSE(firstFrame->IsVisible());
  frames.ShowFrames();
  EXPECT_TRUE(firstFrame->IsVisible() && secondFrame->IsVisible());
  frames.MakeMainFrame(second);
  EXPECT_EQ(frames.MainFrame(), secondFrame);

  // A form shows the form entry view; an empty frame shows none.
  EXPECT_TRUE(frames.HasVisibleView(first));
  CDravelinDoc& empty = MakeCase({}, CDravelinDoc::kTypeUnknown);
  frames.CreateFrame(empty, true);
  EXPECT_FALSE(frames.HasVisibleView(empty));
}

TEST_F(MainFramesTest, AFrameGoesWithItsCase) {
  MainFrames frames(app_);
  CDravelinDoc& first = MakeCase({{L"Form 1", 1}});
  CDravelinDoc& second = MakeCase({{L"Scene", 3}});
  frames.CreateFrame(first, false);
  frames.CreateFrame(second, false);
  CFrameCommon* closing = frames.FrameOf(first);
  frames.CloseFrames(first);
  EXPECT_EQ(frames.FrameOf(first), nullptr);
  EXPECT_FALSE(closing->IsVisible());
  // It leaves the list of frames at once and the process once the event is over.
  EXPECT_EQ(CFrameCommon::Frames(), std::vector<CFrameCommon*>{frames.FrameOf(second)});
  EXPECT_EQ(frames.MainFrame(), frames.FrameOf(second));
  QApplication::processEvents();
  // Messages for a case without a frame go nowhere.
  EXPECT_EQ(frames.SendToFirstViewFrame(first, 1725, 0, 0), 0);
  EXPECT_FALSE(frames.HasFirstViewFrame(first));
}

// A click into a rich-text item's viewport asks the frame (1748) for the rich-text view on the
// item; what is typed there is the item's text when the form shows again, one undoable step.
TEST_F(MainFramesTest, ARichTextViewportOpensItsViewAndTheFormGetsTheText) {
  // The items make their editors, as after the program's start.
  InstallFormItems();
  MainFrames frames(app_);
  CDravelinDoc& doc = MakeCase({{L"Form 1", 1}});
  kDrawing* form = doc.GetWorkbook()->FindSceneById(SceneId(doc, 0));
  ASSERT_NE(form, nullptr);
  kLayer* layer = form->FindLayerByName(L"Form Entry");
  if (layer == nullptr) layer = form->AddLayer(L"Form Entry");
  auto owned = std::make_unique<fiRichText>(kRect(SPoint(1500, -1000), 2000, 1000, 0.0), L"Notes");
  fiRichText* item = owned.get();
  layer->AddShape(std::move(owned), 0);
  frames.CreateFrame(doc, false);
  CFrameCommon* frame = frames.FrameOf(doc);
  ASSERT_NE(frame, nullptr);
  frames.ShowFrames();
  frame->SetActiveEditor(editor_kind::kFormEntry, std::to_wstring(form->Qry_Id()), L"Form 1", 0,
                         L"", L"", 1);
  ASSERT_EQ(frame->ActiveEditorKind(), editor_kind::kFormEntry);
  auto* entry = dynamic_cast<CViewFormEntry*>(frame->View(editor_kind::kFormEntry));
  ASSERT_NE(entry, nullptr);
  // The form is attached once the frame on screen has its size (its first layout).
  for (int i = 0; i < 100 && entry->Form().Editors().empty(); ++i) {
    QApplication::processEvents();
    frame->OnIdleRefresh();
  }
  feItem* viewport = nullptr;
  for (const auto& editor : entry->Form().Editors())
    if (editor->GetFormItem() == item) viewport = editor.get();
  ASSERT_NE(dynamic_cast<feViewport*>(viewport), nullptr);

  // The click: the viewport's button shows over the item and posts the request.
  const fw::Rect rect = entry->Form().ToDeviceRect(viewport->Rect()).Normalized();
  const fw::Point click{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  viewport->BeginEdit(rect, &click);
  QApplication::processEvents();
  ASSERT_EQ(frame->ActiveEditorKind(), editor_kind::kRichText);
  auto* view = dynamic_cast<CFormRichEditView*>(frame->View(editor_kind::kRichText));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame->ActiveView(), view);
  EXPECT_EQ(view->ItemId(), item->GetId());
  EXPECT_EQ(view->FormId(), form->Qry_Id());

  const std::size_t steps = form->History().Qry_Count();
  view->Control().SetText(LR"({\rtf1 typed {\b here}})");
  // The navigator's choice of the form.
  frame->OpenDrawing(*form);
  EXPECT_EQ(frame->ActiveEditorKind(), editor_kind::kFormEntry);
  EXPECT_EQ(RtfText::ToPlainText(item->Qry_Text()), L"typed here");
  EXPECT_EQ(form->History().Qry_Count(), steps + 1);
  kEventContext context;
  context.document = &doc;
  context.workbook = doc.GetWorkbook();
  context.drawing = form;
  form->History().Undo(context);
  EXPECT_EQ(item->Qry_Text(), L"");
}

}  // namespace
}  // namespace frame_main_frames_test
