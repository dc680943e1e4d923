// The text, check box and image editors of the form entry window: the factory's classes, the
// edit style bits and font heights, typed text sent live and committed as one undoable step,
// the MGRS field of annotation mode, and the check box's click toggle.
#include <memory>
#include <string>

#include "FormEditorsFixture.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "settings/Globals.h"

namespace formviews_form_editors_test {
namespace {

using Kind = kEntryEditorFactory::Kind;
using test::FormEditorsTest;

TEST(FormEditorFactory, MakesTheWindowEditorOfEachKind) {
  kFormEditorFactory factory;
  const LRect rect{0, 40, 100, 0};
  // The second argument carries a type and no value: its null pointer is never read, and decltype
  // turns it into the class that the made editor is cast to.
  const auto is = [&](Kind kind, auto* typed) {
    std::unique_ptr<feItem> made = factory.Make(kind, rect, L"N", 3, 7);
    return made != nullptr && dynamic_cast<decltype(typed)>(made.get()) != nullptr;
  };
  EXPECT_TRUE(is(Kind::kText, static_cast<fvText*>(nullptr)));
  EXPECT_TRUE(is(Kind::kCheckbox, static_cast<fvCheckbox*>(nullptr)));
  EXPECT_TRUE(is(Kind::kButton, static_cast<fvBtn*>(nullptr)));
  EXPECT_TRUE(is(Kind::kViewport, static_cast<fvViewport*>(nullptr)));
  EXPECT_TRUE(is(Kind::kImagePort, static_cast<fvImagePort*>(nullptr)));
  EXPECT_TRUE(is(Kind::kCombo, static_cast<fvCombo*>(nullptr)));

  // The last two numbers become the item's path, outermost first: layer id 3, then item id 7. This
  // is how an editor finds its item, not by name.
  std::unique_ptr<feItem> text = factory.Make(Kind::kText, rect, L"Make", 3, 7);
  EXPECT_EQ(text->Name(), L"Make");
  EXPECT_EQ(text->ItemPath(), (std::vector<std::uint32_t>{3, 7}));
  EXPECT_EQ(text->Qry_Cursor(), feItem::kIBeamCursor);

  // The installed factory is global to the process, so whatever an earlier test left is cleared
  // first.
  kEntryEditorFactory::Install(nullptr);
  InstallFormEditors();
  kEntryEditorFactory* installed = kEntryEditorFactory::Get();
  ASSERT_NE(installed, nullptr);
  // Installing again has to keep the first factory, so that a pointer obtained before stays good.
  InstallFormEditors();
  EXPECT_EQ(kEntryEditorFactory::Get(), installed);
  EXPECT_NE(dynamic_cast<fvText*>(MakeEntryEditor(Kind::kText, rect, L"N", 3, 7).get()), nullptr);
  kEntryEditorFactory::Install(nullptr);
}

TEST(FormEditorText, EditStyleBitsFollowAlignmentLinesAndCase) {
  struct Case {
    int alignment;
    bool multiline;
    int textCase;
    std::uint32_t bits;
  };
  // Each setting adds its own bit, and a value outside the known ones, such as alignment 3 or case
  // 3, adds none. The last two rows combine them: 0x2 + 0x4 + 0x8 = 0xE and 0x1 + 0x4 + 0x10 =
  // 0x15.
  const Case cases[] = {
      {0, false, 0, 0x0}, {1, false, 0, 0x1}, {2, false, 0, 0x2},  {3, false, 0, 0x0},
      {0, true, 0, 0x4},  {0, false, 1, 0x8}, {0, false, 2, 0x10}, {0, false, 3, 0x0},
      {2, true, 1, 0xE},  {1, true, 2, 0x15},
  };
  for (const Case& c : cases) {
    // A new editor for each case, so that no setting carries over. The bits need neither an item
    // nor a window.
    fvText editor(LRect{}, L"T", 1, 2);
    editor.alignment = c.alignment;
    editor.multiline = c.multiline;
    editor.textCase = c.textCase;
    EXPECT_EQ(editor.EditStyleBits(), c.bits)
        << c.alignment << " " << c.multiline << " " << c.textCase;
  }
}

TEST(FormEditorText, FontHeightsAtTheZoom) {
  const kScale scale{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  fw::LogFont font;
  font.height = 120;
  // A positive height is already in logical units and passes through unchanged.
  EXPECT_EQ(FormFontLogicalHeight(font, scale), 120);
  // A size on paper is a length through the scale.
  font.height = -240;
  EXPECT_EQ(FormFontLogicalHeight(font, scale), std::abs(scale.LuToRealRounded(240)));

  struct Case {
    int logical;
    double luPerPixel;
    int pixels;
  };
  // The height is divided by the units per pixel and rounded: 124 / 10 gives 12, 126 / 10 gives
  // 13. The result is at least 1, so 3 / 10 does not vanish, and a zoom of 0 gives 1 instead of a
  // division. The sign is dropped.
  const Case cases[] = {
      {120, 10.0, 12}, {124, 10.0, 12}, {126, 10.0, 13}, {120, 0.5, 240},
      {3, 10.0, 1},    {0, 10.0, 1},    {120, 0.0, 1},   {-120, 10.0, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormFontPixelHeight(c.logical, c.luPerPixel), c.pixels)
        << c.logical << " at " << c.luPerPixel;
  }
}

TEST_F(FormEditorsTest, TypingSendsLiveTextAndEndingRecordsOneStepThatUndoRestores) {
  fiText* item = Add<fiText>(L"Make");
  item->SetItemText(L"Fo");
  auto& editor = EditorOf<fvText>(*item, Kind::kText);
  // The null second argument means that the editor was not opened by a click.
  editor.BeginEdit(Device(*item), nullptr);
  EXPECT_EQ(editor.initial, L"Fo");
  EXPECT_EQ(editor.Qry_Text(), L"Fo");
  EXPECT_GE(editor.fontHeightPx, 1);
  ASSERT_NE(editor.font, nullptr);

  // A post with false writes the text into the item straight away but leaves the history alone,
  // which is why the count is still 0 after the loop while the document is already marked as
  // changed.
  for (const wchar_t* typed : {L"For", L"Ford"}) {
    editor.SetText(typed);
    editor.PostValue(false);
    EXPECT_EQ(item->Qry_Text(), typed);
  }
  EXPECT_EQ(page_->History().Qry_Count(), 0u);
  EXPECT_TRUE(document_->IsModified());
  EXPECT_TRUE(document_->formChanged);

  // Ending turns everything typed since opening into one step, however many live posts went before
  // it.
  editor.EndEdit();
  EXPECT_EQ(item->Qry_Text(), L"Ford");
  ASSERT_EQ(page_->History().Qry_Count(), 1u);
  // "Set Text."
  EXPECT_EQ(page_->History().Qry_Machine(0)->Qry_Label(), L"#5532");
  // A second end (focus loss after the window ended it) adds nothing.
  editor.EndEdit();
  EXPECT_EQ(page_->History().Qry_Count(), 1u);

  // Goes back to the text from before the editor opened, not to the "For" of the first live post.
  page_->History().Undo(window_->Context());
  EXPECT_EQ(item->Qry_Text(), L"Fo");
}

TEST_F(FormEditorsTest, TheFontFollowsTheZoomOrTheItemsHeight) {
  fiText* plain = Add<fiText>(L"Plain");
  auto& editor = EditorOf<fvText>(*plain, Kind::kText);
  editor.BeginEdit(Device(*plain), nullptr);
  ASSERT_NE(editor.font, nullptr);
  // Worked out once, as the logical height does not depend on the zoom; the pixel height checked
  // below does.
  const int logical = FormFontLogicalHeight(*editor.font, scale_);
  EXPECT_GT(logical, 0);
  const int atStart = editor.fontHeightPx;
  editor.EndEdit();
  // Four times as many units to a pixel means zoomed out, so the same font needs fewer pixels. The
  // editor is closed first because the height is worked out when it opens.
  window_->Dc().luPerPixel *= 4;
  editor.BeginEdit(Device(*plain), nullptr);
  EXPECT_LT(editor.fontHeightPx, atStart);
  EXPECT_EQ(editor.fontHeightPx, FormFontPixelHeight(logical, window_->Dc().luPerPixel));
  editor.EndEdit();

  fiText* sized = Add<fiText>(L"Sized");
  // With this flag the font takes the height of the rectangle handed to BeginEdit, not the item's
  // own: 57 - 20 = 37.
  sized->SetFlag(5, 0x2, true);
  auto& follows = EditorOf<fvText>(*sized, Kind::kText);
  follows.BeginEdit(fw::Rect{10, 20, 110, 57}, nullptr);
  EXPECT_EQ(follows.fontHeightPx, 37);
}

TEST_F(FormEditorsTest, AFinalPostUndoesToTheTextTheEditorOpenedWith) {
  fiText* item = Add<fiText>(L"Model");
  item->SetItemText(L"old");
  auto& editor = EditorOf<fvText>(*item, Kind::kText);
  editor.BeginEdit(Device(*item), nullptr);
  editor.SetText(L"new");
  editor.PostValue(false);
  // By now the live post has put "new" into the item, so the step cannot take its old text from
  // there; it has to use the one kept when the editor opened.
  editor.PostValue(true);
  EXPECT_EQ(page_->History().Qry_Count(), 1u);
  // The text has not changed since the final post, so ending must not add a second step.
  editor.EndEdit();
  EXPECT_EQ(page_->History().Qry_Count(), 1u);
  page_->History().Undo(window_->Context());
  EXPECT_EQ(item->Qry_Text(), L"old");
}

// An attached editor can be ended without ever having been opened. It must then neither write its
// text over the item's nor record a step.
TEST_F(FormEditorsTest, EndingAnEditorThatNeverOpenedKeepsTheItemsText) {
  fiText* item = Add<fiText>(L"Kept");
  item->SetItemText(L"value");
  auto& editor = EditorOf<fvText>(*item, Kind::kText);
  editor.EndEdit();
  EXPECT_EQ(item->Qry_Text(), L"value");
  EXPECT_EQ(page_->History().Qry_Count(), 0u);
}

TEST_F(FormEditorsTest, TheMgrsFieldIsAddedOnlyInAnnotationMode) {
  struct Case {
    bool annotation;
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* expected;
  };
  // The name is matched whatever its case. The text is split at the bars, and the grid reference
  // becomes the third part, replacing one that is there, such as "old". With a space in place of
  // the bar there are no two parts, and the text stays as typed.
  const Case cases[] = {
      {true, L"MGRS", L"38.8977|-77.0365", L"38.8977|-77.0365|18SUJ2339407395"},
      {true, L"mgrs", L"38.8977|-77.0365|old", L"38.8977|-77.0365|18SUJ2339407395"},
      {false, L"MGRS", L"38.8977|-77.0365", L"38.8977|-77.0365"},
      {true, L"Position", L"38.8977|-77.0365", L"38.8977|-77.0365"},
      {true, L"MGRS", L"38.8977 -77.0365", L"38.8977 -77.0365"},
  };
  kGlobals globals;
  for (const Case& c : cases) {
    // Answers from the case at hand, so one globals object can serve the cases with and without
    // annotation mode.
    globals.formDesignerEnabled = [&c] { return c.annotation; };
    // Items of earlier cases stay on the layer, some with the same name. That does no harm because
    // editors are tied to their item by id.
    fiText* item = Add<fiText>(c.name);
    item->SetItemText(L"");
    auto& editor = EditorOf<fvText>(*item, Kind::kText);
    editor.BeginEdit(Device(*item), nullptr);
    editor.SetText(c.text);
    editor.EndEdit();
    EXPECT_EQ(item->Qry_Text(), c.expected) << c.name << " " << c.text;
  }
}

TEST_F(FormEditorsTest, AClickTogglesTheCheckBoxAtOnceAndOpeningWithoutOneDoesNot) {
  fiCBox* box = Add<fiCBox>(L"Seen");
  auto& editor = EditorOf<fvCheckbox>(*box, Kind::kCheckbox);
  // Without a click point, opening shows the box's state and changes nothing.
  editor.BeginEdit(Device(*box), nullptr);
  EXPECT_EQ(editor.value, 0);
  EXPECT_FALSE(box->Qry_Checked());
  EXPECT_EQ(page_->History().Qry_Count(), 0u);

  const fw::Point click{5, 5};
  // The box is toggled by opening it with a click, not by ending the edit. Calling this again
  // while it is open toggles it back, as the second click below shows.
  editor.BeginEdit(Device(*box), &click);
  EXPECT_EQ(editor.value, 1);
  EXPECT_TRUE(box->Qry_Checked());
  EXPECT_EQ(page_->History().Qry_Count(), 1u);
  // Live text sets this flag, a toggle does not, although the toggle is in the history.
  EXPECT_FALSE(document_->formChanged);
  editor.BeginEdit(Device(*box), &click);
  EXPECT_EQ(editor.value, 0);
  EXPECT_FALSE(box->Qry_Checked());
  EXPECT_EQ(editor.Qry_Cursor(), feItem::kHandCursor);
}

TEST_F(FormEditorsTest, TheImageEditorSelectsItsItemWhileOpen) {
  // A plain form item is enough here, since the factory goes by the kind it is given and not by
  // the item's class.
  formItem* image = Add<formItem>(L"Photo");
  auto& editor = EditorOf<fvImagePort>(*image, Kind::kImagePort);
  EXPECT_FALSE(editor.IsActive());
  editor.BeginEdit(Device(*image), nullptr);
  EXPECT_TRUE(editor.IsActive());
  editor.EndEdit();
  EXPECT_FALSE(editor.IsActive());
  EXPECT_EQ(editor.Qry_Cursor(), feItem::kNoCursor);
}

TEST_F(FormEditorsTest, EditorsWithoutAWindowDoNothing) {
  fiText* item = Add<fiText>(L"Loose");
  item->SetItemText(L"same");
  // Built directly and never attached, so it has no window through which to reach the item. Each
  // call below must return without effect, even though the ids name a real item.
  fvText text(item->Qry_BoundRect(), L"Loose", static_cast<std::uint32_t>(layer_->Qry_Id()),
              static_cast<std::uint32_t>(item->Qry_Id()));
  text.BeginEdit(Device(*item), nullptr);
  text.SetText(L"other");
  text.PostValue(true);
  text.EndEdit();
  EXPECT_EQ(item->Qry_Text(), L"same");
  EXPECT_FALSE(text.IsActive());
  EXPECT_FALSE(text.CanEditCommand(57637));
}

}  // namespace
}  // namespace formviews_form_editors_test
