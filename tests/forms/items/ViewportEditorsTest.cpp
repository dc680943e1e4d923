// The editors that rich-text boxes, diagram views and image viewports ask for: a frame button's
// editor for views, none for a read-only or linked rich text, and the image editor only for an
// image that answers the mouse.
#include <memory>

#include "forms/FormItemFixture.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiRichText.h"

namespace forms_items_viewport_editors_test {
namespace {

// Asks each kind of item for its entry control and compares the kind of editor it returns with a
// table. The fixture registers the three item classes on top of the base setup. Every item is
// asked twice, first with no editors available and then with them, so the table is checked only in
// the second round.
class ViewportEditors : public test::FormItemTest {
 protected:
  void SetUp() override {
    FormItemTest::SetUp();
    fw::RegisterRuntimeClass(fiRichText::StaticClass());
    fw::RegisterRuntimeClass(fiDrView::StaticClass());
    fw::RegisterRuntimeClass(fiEvidLink::StaticClass());
  }
};

// Being read-only takes the editor from a rich text but not from a diagram view.
TEST_F(ViewportEditors, WhichItemsGetWhichEditor) {
  enum class Made { kNone, kViewport, kImagePort };
  struct Case {
    const char* what;
    formItem* item;
    Made made;
  };
  fiRichText* locked = Add<fiRichText>(L"Locked");
  locked->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  fiRichText* linked = Add<fiRichText>(L"Linked");
  linked->SetProperty(formItem::kPropLinkItem, L"Other");
  fiEvidLink* responsive = Add<fiEvidLink>(L"Photo");
  responsive->SetFlag(formItem::kItemFlagWord, formItem::kMouseResponsive, true);
  fiEvidLink* still = Add<fiEvidLink>(L"Still");
  // The flag is cleared explicitly, so the case does not depend on how a new image item starts
  // out.
  still->SetFlag(formItem::kItemFlagWord, formItem::kMouseResponsive, false);
  fiDrView* lockedView = Add<fiDrView>(L"LockedView");
  lockedView->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
  const Case cases[] = {
      {"rich text", Add<fiRichText>(L"Remarks"), Made::kViewport},
      {"read-only rich text", locked, Made::kNone},
      {"linked rich text", linked, Made::kNone},
      {"diagram view", Add<fiDrView>(L"View"), Made::kViewport},
      {"read-only diagram view", lockedView, Made::kViewport},
      {"image answering the mouse", responsive, Made::kImagePort},
      {"image not answering the mouse", still, Made::kNone},
  };

  // Without EntryEditors even the items that qualify return null.
  for (const Case& c : cases) EXPECT_EQ(c.item->CreateEntryControl(*layer_, nullptr), nullptr);

  test::EntryEditors editors;
  for (const Case& c : cases) {
    const std::unique_ptr<feItem> editor = c.item->CreateEntryControl(*layer_, nullptr);
    // A dynamic_cast of a null pointer gives null, so an item without an editor ends at kNone and
    // needs no check of its own.
    const Made made = dynamic_cast<feViewport*>(editor.get()) != nullptr    ? Made::kViewport
                      : dynamic_cast<feImagePort*>(editor.get()) != nullptr ? Made::kImagePort
                                                                            : Made::kNone;
    EXPECT_EQ(made, c.made) << c.what;
    // The cases that expect no editor stop here, since there is no name or path to read.
    if (!editor) continue;
    EXPECT_EQ(editor->Name(), c.item->Qry_Property(formItem::kPropName)) << c.what;
    // The path holds the layer's id first and the item's id second.
    EXPECT_EQ(editor->ItemPath(),
              (std::vector<std::uint32_t>{static_cast<std::uint32_t>(layer_->Qry_Id()),
                                          static_cast<std::uint32_t>(c.item->Qry_Id())}))
        << c.what;
  }
}

}  // namespace
}  // namespace forms_items_viewport_editors_test
