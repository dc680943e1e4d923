// The in-place editor objects: what they carry from their item, their texts and cursors, and the
// factory that makes them only where a window installed one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/FeItem.h"
#include "forms/editors/EntryEditorFactory.h"

namespace forms_editors_fe_item_test {
namespace {

TEST(FeItem, CarriesTheItemsRectangleNameAndPath) {
  const feText editor(LRect{10, 50, 90, 20}, L"Speed", 7, 42);
  EXPECT_EQ(editor.Rect(), (LRect{10, 50, 90, 20}));
  EXPECT_EQ(editor.Name(), L"Speed");
  // The path holds the page id first and the item id second, in the order of the constructor's
  // last two arguments.
  EXPECT_EQ(editor.ItemPath(), (std::vector<std::uint32_t>{7, 42}));
  EXPECT_EQ(editor.Window(), nullptr);
  EXPECT_EQ(editor.state, 0);
  EXPECT_EQ(editor.ownedBlock, nullptr);
}

TEST(FeItem, OnlyTheTextEditorKeepsAText) {
  feText text(LRect{}, L"T", 1, 2);
  text.SetText(L"first");
  text.SetText(L"Ford Transit");
  EXPECT_EQ(text.Qry_Text(), L"Ford Transit");
  feCombo combo(LRect{}, L"C", 1, 3);
  // Setting a text on a combo editor is allowed but has no effect, so a caller holding a mere
  // feItem cannot rely on reading back what it set.
  combo.SetText(L"ignored");
  EXPECT_EQ(combo.Qry_Text(), L"");
}

TEST(FeItem, CursorsByEditorClass) {
  struct Case {
    std::unique_ptr<feItem> editor;
    std::uint64_t cursor;
  };
  Case cases[] = {
      {std::make_unique<feText>(LRect{}, L"", 1, 1), feItem::kIBeamCursor},
      {std::make_unique<feCombo>(LRect{}, L"", 1, 1), feItem::kIBeamCursor},
      {std::make_unique<feCheckbox>(LRect{}, L"", 1, 1), feItem::kHandCursor},
      {std::make_unique<feBtn>(LRect{}, L"", 1, 1), feItem::kHandCursor},
      {std::make_unique<feViewport>(LRect{}, L"", 1, 1), feItem::kHandCursor},
      {std::make_unique<feImagePort>(LRect{}, L"", 1, 1), feItem::kNoCursor},
  };
  for (const Case& c : cases) EXPECT_EQ(c.editor->Qry_Cursor(), c.cursor);
  // The value starts at 5 so that the second check can tell that the call wrote 0 through the
  // reference and did not just return 0.
  std::int32_t value = 5;
  EXPECT_EQ(cases[0].editor->Qry_State(value), 0);
  EXPECT_EQ(value, 0);
}

// A window with a drawing of its own, or none.
class FakeHost : public feHost {
 public:
  kDrawing* Qry_FormDrawing() const override { return drawing; }
  kDrawing* drawing = nullptr;
};

TEST(FeItem, AttachKeepsTheWindowAndIndex) {
  feBtn button(LRect{}, L"B", 1, 2);
  FakeHost host;
  button.Attach(&host, 3);
  EXPECT_EQ(button.Window(), &host);
  EXPECT_EQ(button.Index(), 3);
}

TEST(FeItem, WithoutADrawingNothingIsEditableAndTheHelpersAnswerEmpty) {
  feText text(LRect{}, L"T", 1, 2);
  // The first check runs without any window, the later ones with a window that has no drawing.
  // Both must be answered quietly, since an editor can be asked before its page exists.
  EXPECT_FALSE(text.IsEditable());
  FakeHost host;
  text.Attach(&host, 0);
  EXPECT_FALSE(text.IsEditable());
  EXPECT_EQ(text.GetFormItem(), nullptr);
  EXPECT_EQ(text.GetItemProperty(84), L"");
  EXPECT_EQ(text.GetTextCase(), 0);
  // The mask has all 32 bits set, so a single flag found anywhere would make this true.
  EXPECT_FALSE(text.TestItemFlag(0xFFFFFFFF));
  EXPECT_EQ(text.GetTargetRow(), nullptr);
}

class CountingFactory : public kEntryEditorFactory {
 public:
  // A text editor is returned whatever kind is asked for, so the kind that arrived can be seen
  // only in lastKind. That starts as kButton, which makes the later check for kCombo meaningful.
  std::unique_ptr<feItem> Make(Kind kind, const LRect& rect, const std::wstring& name,
                               std::uint32_t pageId, std::uint32_t itemId) override {
    ++made;
    lastKind = kind;
    return std::make_unique<feText>(rect, name, pageId, itemId);
  }
  int made = 0;
  Kind lastKind = Kind::kButton;
};

TEST(EntryEditorFactory, EditorsOnlyWhereAWindowInstalledAFactory) {
  // The installed factory is shared by the whole process; clearing it first makes the test
  // independent of what ran before.
  kEntryEditorFactory::Install(nullptr);
  EXPECT_EQ(MakeEntryEditor(kEntryEditorFactory::Kind::kText, LRect{}, L"A", 1, 2), nullptr);
  CountingFactory factory;
  kEntryEditorFactory::Install(&factory);
  const std::unique_ptr<feItem> editor =
      MakeEntryEditor(kEntryEditorFactory::Kind::kCombo, LRect{1, 2, 3, 0}, L"A", 1, 2);
  // The factory is a local object, so it is taken out before the ASSERT below: a failing ASSERT
  // leaves the function at once, and the installed pointer would then outlive the factory. The
  // editor already belongs to its unique_ptr and is not affected.
  kEntryEditorFactory::Install(nullptr);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(factory.made, 1);
  EXPECT_EQ(factory.lastKind, kEntryEditorFactory::Kind::kCombo);
  EXPECT_EQ(editor->ItemPath(), (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace forms_editors_fe_item_test
