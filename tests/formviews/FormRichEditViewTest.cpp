// The rich-text form view on the fixture case's rich-text item: loading the frame's item, storing
// on a switch away as one undoable step, an empty item after a full one, the activation format of
// script logs and other cases, log lines by level, commands that change nothing, and the format
// bar's answers.
#include "formviews/FormRichEditView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "forms/items/fiRichText.h"
#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"
#include "support/LogFile.h"
#include "support/PrivateCups.h"
#include "editor/FrameView.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EventContext.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "resources/CommandIds.h"

namespace formviews_form_rich_edit_view_test {
namespace {

using test::FormEntryFixture;

// A frame that shows one object and switches as the real frame does: 1746 to the view, then the
// update with the previous kind.
class RichFrame : public fw::ui::Window, public CaseViewFrame {
 public:
  [[nodiscard]] int ActiveEditorKind() const override { return kind; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return id; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override { return id; }
  [[nodiscard]] const std::wstring& ActiveParentId() const override { return parent; }
  bool FindSceneEditSettings(std::int32_t, kSceneEditSettings&) const override { return false; }
  fw::ui::Window& FrameWindow() override { return *this; }
  // The view counts as active only while the frame's kind is 32, the kind that Open selects.
  [[nodiscard]] CFrameView* ActiveView() const override { return kind == 32 ? view : nullptr; }
  [[nodiscard]] bool ValidationNavigation() const override { return false; }
  void SetValidationNavigation(bool) override {}
  void ShowEditor(int newKind, const std::wstring& newId, const std::wstring&) override {
    Select(newKind, newId, parent);
  }
  [[nodiscard]] std::wstring RibbonFontFace() const override { return face; }
  [[nodiscard]] int RibbonFontPoints() const override { return points; }
  // The order matters: the release message goes out while the frame still names the old object,
  // then the fields change, and only then does the view update itself from the new ones. Every
  // switch in these tests goes through here.
  void Select(int newKind, const std::wstring& newId, const std::wstring& newParent) {
    const int previous = kind;
    // The view may be null here and below, because TearDown clears the pointer before it destroys
    // the view.
    if (view != nullptr) view->SendMessage(CFrameView::kMsgReleaseContent);
    kind = newKind;
    id = newId;
    parent = newParent;
    if (view != nullptr) view->OnUpdate(previous);
  }

  int kind = 1;
  std::wstring id;
  std::wstring parent;
  CFrameView* view = nullptr;
  // What the ribbon's boxes hold.
  std::wstring face;
  int points = 0;
};

class FormRichEditViewTest : public ::testing::Test, private test::FormEntryApp {
 protected:
  // The frame serves both as the parent window and as the case frame the view asks for its object.
  // The view gets the address of cell_, not the document itself, so the cell has to outlive it.
  void SetUp() override {
    view_ = std::make_unique<CFormRichEditView>(frame_, &frame_, CFormRichEditView::kPaneId);
    view_->SetDocumentCell(&cell_);
    frame_.view = view_.get();
    view_->Move(0, 0, 600, 400);
  }
  // The frame forgets the view first, so it never holds a pointer to a destroyed one.
  void TearDown() override {
    frame_.view = nullptr;
    view_.reset();
  }

  formItem& Remarks() { return *fixture_.Item(L"Remarks"); }
  // The text goes in through the form's SETTEXT command, addressed by the ids of layer and item,
  // and not through the view. That lets a test change the item while the view shows something
  // else. The command must answer 1.
  void SetItemText(const std::wstring& text) {
    kEventContext context;
    context.document = &fixture_.Document();
    context.workbook = fixture_.Document().GetWorkbook();
    context.drawing = &fixture_.Form();
    event_shapeAttrib event(&context, L"SETTEXT", L"", text, L"", 0, 0, nullptr);
    ASSERT_EQ(
        fixture_.Form().ExecShapeCommand(event, {fixture_.EntryLayer().GetId(), Remarks().GetId()}),
        1);
  }
  void Open(std::int32_t itemId) {
    frame_.Select(32, std::to_wstring(itemId), std::to_wstring(fixture_.FormId()));
  }

  FormEntryFixture fixture_;
  // This must stay below fixture_, because members are initialised in order of declaration and the
  // cell takes the document's address from it.
  CDravelinDoc* cell_ = &fixture_.Document();
  RichFrame frame_;
  std::unique_ptr<CFormRichEditView> view_;
};

TEST_F(FormRichEditViewTest, LoadsStoresOnSwitchAndUndoRestores) {
  SetItemText(LR"({\rtf1 old {\b text}})");
  // The case as opened: its text is no step of this session.
  fixture_.Form().History().Clear();
  Open(Remarks().GetId());
  EXPECT_EQ(view_->Control().GetPlainText(), L"old text");
  // The path leads from the layer down to the item.
  EXPECT_EQ(view_->IdPath(),
            (std::vector<std::int32_t>{fixture_.EntryLayer().GetId(), Remarks().GetId()}));

  view_->Control().SetText(LR"({\rtf1{\fonttbl{\f0 DejaVu Serif;}}\f0 new \u955? text})");
  // The frame switches to the form entry view: the text is stored first.
  frame_.Select(1, std::to_wstring(fixture_.FormId()), L"");
  const RtfText::Document stored = RtfText::Read(Remarks().Qry_Text());
  // 955 is 0x3BB, the Greek small lambda, so the character survives storing and reading back.
  EXPECT_EQ(stored.PlainText(), L"new \u03BB text");
  EXPECT_EQ(stored.paragraphs[0].runs[0].format.face, L"DejaVu Serif");
  // After the switch the view holds neither the form nor the text, so nothing is left over for the
  // next item.
  EXPECT_EQ(view_->FormId(), 0);
  EXPECT_EQ(view_->Control().GetPlainText(), L"");

  kEventContext context;
  context.document = &fixture_.Document();
  context.workbook = fixture_.Document().GetWorkbook();
  context.drawing = &fixture_.Form();
  // The history was emptied before the item was opened, so this single undo takes back the whole
  // store, text and face together.
  fixture_.Form().History().Undo(context);
  EXPECT_EQ(RtfText::ToPlainText(Remarks().Qry_Text()), L"old text");
}

TEST_F(FormRichEditViewTest, EmptyOrMissingItemShowsNothingOfTheLastOne) {
  SetItemText(LR"({\rtf1 full})");
  Open(Remarks().GetId());
  ASSERT_EQ(view_->Control().GetPlainText(), L"full");
  // Away and back after the item was emptied elsewhere.
  frame_.Select(1, std::to_wstring(fixture_.FormId()), L"");
  // The item changes while the view is away. Opening it again must show the empty text and not the
  // "full" seen before.
  SetItemText(L"");
  Open(Remarks().GetId());
  EXPECT_EQ(view_->Control().GetPlainText(), L"");
  // The form has no item with this id, so both the control and the path must end up empty.
  Open(987654);
  EXPECT_EQ(view_->Control().GetPlainText(), L"");
  EXPECT_TRUE(view_->IdPath().empty());
  // No item loaded: a store reaches no item.
  SetItemText(L"kept");
  // The control is empty at this point, so a store that still reached the item would replace
  // "kept" with nothing.
  view_->SendMessage(CFormRichEditView::kMsgStoreText);
  EXPECT_EQ(Remarks().Qry_Text(), L"kept");
}

TEST_F(FormRichEditViewTest, ActivationFormatKeepsScriptLogSizes) {
  struct Case {
    const wchar_t* master;
    int halfPoints;
  };
  // An ordinary master gets 24 half-points, which is 12 points. A script log keeps the 18 of its
  // own text, and it is recognised without regard to case and with or without an extension. The
  // face becomes Arial in all three cases.
  const Case cases[] = {{L"Master.frm", 24}, {L"ScriptLog.xyz", 18}, {L"SCRIPTLOG", 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.master));
    fixture_.SetMaster(c.master);
    view_->Control().SetText(LR"({\rtf1\fs18 log})");
    view_->Control().SetSel(0, 3);
    view_->ApplyActivationFormat();
    EXPECT_EQ(view_->Control().FormatAt(1).face, L"Arial");
    EXPECT_EQ(view_->Control().FormatAt(1).halfPoints, c.halfPoints);
  }
}

TEST_F(FormRichEditViewTest, LogLinesByLevelAndCommandsThatChangeNothing) {
  view_->Control().SetText(L"x");
  // The caret goes behind the x, so the log lines and the typed letters follow one another in
  // order.
  view_->Control().SetSel(1, 1);
  view_->AppendLog(9, L" warn");
  // A letter typed after each log line takes on the format that line left at the caret. In "x
  // warnR infoB" the R stands at position 6 and the B at 12, which are the positions checked
  // below.
  view_->Control().TextEdit()->insertPlainText(QStringLiteral("R"));
  view_->AppendLog(10, L" info");
  view_->Control().TextEdit()->insertPlainText(QStringLiteral("B"));
  EXPECT_EQ(view_->Control().GetPlainText(), L"x warnR infoB");
  // Level 9 leaves red and level 10 leaves black. The 18 half-points are 9 points.
  EXPECT_EQ(view_->Control().FormatAt(6).color, 0xFF0000u);
  EXPECT_EQ(view_->Control().FormatAt(6).halfPoints, 18);
  EXPECT_EQ(view_->Control().FormatAt(12).color, 0x000000u);
  EXPECT_FALSE(view_->Control().CanUndo() && view_->Control().GetPlainText() == L"x");

  const std::string before = view_->Control().GetRtf();
  for (const unsigned id :
       {ids::commands::kBold, ids::commands::kAlignTextLeft, ids::commands::kIncreaseIndent}) {
    fw::ui::CommandState state;
    // The state starts disabled, so an enabled indent command can only come from the view's own
    // answer.
    state.enabled = false;
    view_->UpdateCommand(id, state);
    if (id == ids::commands::kIncreaseIndent) {
      EXPECT_TRUE(state.enabled);
    }
    EXPECT_TRUE(view_->Commands().Execute(id));
  }
  fw::ui::CommandState bold;
  // Here the state starts enabled, which shows that the view does not switch the bold command off.
  bold.enabled = true;
  view_->UpdateCommand(ids::commands::kBold, bold);
  EXPECT_TRUE(bold.enabled);
  // All three commands were answered as handled, yet the whole RTF, formats included, is the same
  // as before.
  EXPECT_EQ(view_->Control().GetRtf(), before);

  CFormRichEditView::FormatBarFormat format;
  view_->Control().SetText(LR"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0\fs28 a})");
  EXPECT_EQ(view_->OnFormatBar(CFormRichEditView::kNotifyGetFormat, format), 1);
  EXPECT_EQ(format.face, L"DejaVu Sans");
  // The height is in twips: 28 half-points are 14 points, and 14 times 20 is 280.
  EXPECT_EQ(format.height, 280);
}

TEST_F(FormRichEditViewTest, RibbonBoxesSetTheSelectionsFaceAndSize) {
  view_->Control().SetText(LR"({\rtf1{\fonttbl{\f0 DejaVu Sans;}}\f0\fs20 ab})");
  // Only the a is selected. The b is there to show that the setters stay within the selection.
  view_->Control().SetSel(0, 1);
  // Nothing chosen in either box: nothing changes.
  EXPECT_TRUE(view_->ExecuteCommand(CFormRichEditView::kCmdFontFace));
  // The frame still holds an empty face and 0 points. Both commands count as handled but must
  // leave the format as it was.
  EXPECT_TRUE(view_->ExecuteCommand(CFormRichEditView::kCmdFontSize));
  EXPECT_EQ(view_->Control().FormatAt(0).face, L"DejaVu Sans");
  EXPECT_EQ(view_->Control().FormatAt(0).halfPoints, 20);

  frame_.face = L"DejaVu Serif";
  EXPECT_TRUE(view_->ExecuteCommand(CFormRichEditView::kCmdFontFace));
  // 18 points read back as 36 half-points, and the face set just before must survive the change of
  // size.
  frame_.points = 18;
  EXPECT_TRUE(view_->ExecuteCommand(CFormRichEditView::kCmdFontSize));
  EXPECT_EQ(view_->Control().FormatAt(0).face, L"DejaVu Serif");
  EXPECT_EQ(view_->Control().FormatAt(0).halfPoints, 36);
  // The character outside the selection keeps its format.
  EXPECT_EQ(view_->Control().FormatAt(1).face, L"DejaVu Sans");
  EXPECT_EQ(view_->Control().FormatAt(1).halfPoints, 20);
  for (const unsigned id : {CFormRichEditView::kCmdFontFace, CFormRichEditView::kCmdFontSize}) {
    fw::ui::CommandState state;
    state.enabled = false;
    view_->UpdateCommand(id, state);
    EXPECT_TRUE(state.enabled) << id;
  }
}

TEST_F(FormRichEditViewTest, StoresBeforeSavePrintAndMailButNotOnUpdateQueries) {
  SetItemText(LR"({\rtf1 old})");
  Open(Remarks().GetId());
  // The frame offers its commands to the view first, as the main frame does.
  frame_.SetCommandTarget([this]() -> fw::ui::Window* { return view_.get(); });
  std::vector<std::wstring> seen;
  for (const unsigned id : {ids::commands::kFileSave, ids::commands::kFileSaveAs, 57612u, 40165u,
                            ids::commands::kFileNew}) {
    // Each handler notes the item's text at the moment the frame runs the command, so the list
    // shows whether the view had stored its text by then.
    frame_.Commands().On(id, [this, &seen](unsigned) {
      seen.push_back(RtfText::ToPlainText(Remarks().Qry_Text()));
    });
  }
  const auto type = [this](const wchar_t* text) {
    view_->Control().SetText(std::wstring(LR"({\rtf1 )") + text + L"}");
  };
  type(L"saved");
  // Asking for the state must not store: the control already holds "saved" while the item still
  // reads "old".
  EXPECT_TRUE(frame_.QueryCommandState(ids::commands::kFileSave).enabled);
  EXPECT_EQ(RtfText::ToPlainText(Remarks().Qry_Text()), L"old");
  EXPECT_TRUE(frame_.ExecuteCommand(ids::commands::kFileSave));
  type(L"saved as");
  EXPECT_TRUE(frame_.ExecuteCommand(ids::commands::kFileSaveAs));
  type(L"mailed");
  EXPECT_TRUE(frame_.ExecuteCommand(57612));
  type(L"exported");
  EXPECT_TRUE(frame_.ExecuteCommand(40165));
  // A new case reads nothing of this one.
  type(L"not stored");
  EXPECT_TRUE(frame_.ExecuteCommand(ids::commands::kFileNew));
  // The second "exported" comes from the new-case command. Its handler ran, but "not stored" never
  // reached the item, so it read the text of the command before.
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"saved", L"saved as", L"mailed", L"exported",
                                             L"exported"}));
  // The target hands out the view, so it is removed before TearDown destroys that view.
  frame_.SetCommandTarget(nullptr);
}

TEST_F(FormRichEditViewTest, CaretToEndOnceWhenTheItemAsksForIt) {
  SetItemText(LR"({\rtf1 twelve chars})");
  // The flag has to be set before the item is opened, because loading is what reads it.
  Remarks().SetFlag(formItem::kItemFlagWord, fiRichText::kCaretToEnd, true);
  Open(Remarks().GetId());
  // Starting from -1 shows that GetSel really writes both values. "twelve chars" has 12
  // characters, so 12 is the end of the text.
  int start = -1;
  int end = -1;
  view_->Control().GetSel(start, end);
  EXPECT_EQ(start, 12);
  EXPECT_EQ(end, 12);
  // Loading clears the flag on the item itself.
  EXPECT_EQ(Remarks().Qry_Flag(formItem::kItemFlagWord, fiRichText::kCaretToEnd), 0u);
  // The request was one-shot: loaded again, the caret stays at the start.
  frame_.Select(1, std::to_wstring(fixture_.FormId()), L"");
  Open(Remarks().GetId());
  view_->Control().GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
}

TEST_F(FormRichEditViewTest, PreviewWithoutAPrinterStoresAndTellsToInstallOne) {
  // This object stands for the whole test, so no printer is found when the preview is asked for.
  const test::NoPrinters none(fixture_.Tree().Root());
  SetItemText(LR"({\rtf1 old})");
  Open(Remarks().GetId());
  view_->Control().SetText(LR"({\rtf1 previewed})");
  const test::LogCapture log;
  view_->OnFilePrintPreview();
  // The text is stored even though the preview cannot be shown.
  EXPECT_EQ(RtfText::ToPlainText(Remarks().Qry_Text()), L"previewed");
  const std::wstring message = fw::StringTable::Load(ids::strings::kInstallPrinterFirst);
  ASSERT_FALSE(message.empty());
  // Only the first line of the message is looked for in the log. If the message had no line break,
  // find would answer npos and substr would take the whole text.
  const std::string firstLine = fw::WideToUtf8(message.substr(0, message.find(L'\n')));
  EXPECT_EQ(log.Count(Log::kMbx, "EditorServices::DisplayMessageText", firstLine), 1);
}

}  // namespace
}  // namespace formviews_form_rich_edit_view_test
