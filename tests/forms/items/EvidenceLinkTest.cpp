// The image viewport's editing in the form entry window: drops that link an attachment of the
// case (and the refused ones), the drop feedback, Remove and Delete, the double click and the
// menu, undo and redo through the page's history, the notifications of a case's life, the
// attachment deleted under a linked item, the default image, remembering the custom image, the
// classification handed to the row, and the item's defaults and property lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/cmd/CmdRecalcFormRows.h"
#include "forms/items/EvidenceLinkFixture.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/GlobalBlock.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/Cmd.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/WrkBkColl.h"
#include "model/shape/HandleCache.h"
#include "model/shape/TouchScreen.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFormsets.h"
#include "TestTreePaths.h"

namespace forms_items_evidence_link_test {
namespace {

namespace fs = std::filesystem;

// The GUIDs contain hex letters as well as digits, so fw::ToLower(kPhotoA) really gives a
// different spelling and the cases about letter case test something. No test attaches kStranger,
// which makes it a well-formed GUID that the case cannot find.
const std::wstring kPhotoA = L"0A1B2C3D-0000-4000-8000-00000000000A";
const std::wstring kPhotoB = L"0A1B2C3D-0000-4000-8000-00000000000B";
const std::wstring kStranger = L"0A1B2C3D-0000-4000-8000-0000000000FF";

// Two ways lead to an item here. Drop, Click, DeleteKey and Remove call its handler directly with
// a machine, so the commands can be looked at before any history has them. DropOnPage and
// DeleteOnPage go through the page and leave their steps in its history.
class EvidenceLink : public test::EvidenceLinkCase {
 protected:
  // Returns the item's own answer, 1 when it takes the drop and 0 when it refuses. The word goes
  // into texts[0] and the GUID into texts[2]; texts[1] stays as the event made it. The item is
  // called directly, so the page does not choose the target from the point.
  int Drop(fiEvidLink& item, kCmdMachine& machine, const std::wstring& word,
           const std::wstring& guid, int kind = event_OLEDrag::kDrop) {
    event_OLEDrag drag(&context_, kind, SPoint(0, 0));
    drag.texts[0] = word;
    drag.texts[2] = guid;
    return item.Exec_shapeEdit(drag, machine);
  }
  // The point is fixed at (30, 40) because the menu test expects the popup at exactly that place.
  int Click(fiEvidLink& item, kCmdMachine& machine, int kind) {
    event_mouse event(&context_, kind, 0, SPoint(30, 40), SPoint(30, 40));
    return item.Ntfy_mouseClick(event, machine);
  }
  int DeleteKey(fiEvidLink& item, kCmdMachine& machine) {
    event_keyboard key(&context_, event_keyboard::kKeyDown, fiEvidLink::kKeyDelete, 1, 0);
    return item.Ntfy_keyboard(key, machine);
  }
  int Remove(fiEvidLink& item, kCmdMachine& machine) {
    event_cmd command(&context_, static_cast<int>(fiEvidLink::kCmdRemove));
    return item.Ntfy_event(command, machine);
  }
  // The drop as the form entry window sends it: through the page, one step in its history.
  void DropOnPage(const std::wstring& guid, const SPoint& at = SPoint(0, 0)) {
    // Here the point decides which item gets the drop, so a point beside the viewport reaches
    // none. Nothing is returned: the tests read the outcome from the link and from the number of
    // steps in the history.
    event_OLEDrag drag(&context_, event_OLEDrag::kDrop, at);
    drag.texts[0] = fiEvidLink::kWordLink;
    drag.texts[2] = guid;
    page_->DispatchOleDrag(drag);
  }
  // The Delete key on the item as one action of the page.
  void DeleteOnPage(fiEvidLink& item) {
    // The key has to fill the machine before RunAction takes ownership of it; after the move the
    // machine can no longer be used here.
    auto machine = Machine(item);
    DeleteKey(item, *machine);
    page_->RunAction(std::move(machine), context_);
  }
  // A broadcast with the case as its document and the page as its parent context.
  int Hear(fiEvidLink& item, const std::wstring& name, const std::wstring& text,
           kBroadcastResources& payload) {
    return item.Ntfy_broadcast(name, text, &payload);
  }
  // The payload only points at the fixture's document, page and layer and owns none of them. Its
  // texts and map1 are left for the caller, and a payload made anew for a case carries nothing
  // over from the case before.
  std::unique_ptr<kBroadcastResources> CasePayload() {
    auto payload = std::make_unique<kBroadcastResources>(nullptr, nullptr);
    payload->document = &document_;
    payload->workbook = document_.GetWorkbook();
    payload->drawing = page_;
    payload->currentLayer = layer_;
    payload->RefreshParentResources();
    return payload;
  }
};

// ---- Drops ----

TEST_F(EvidenceLink, ADropOfAnAttachmentOfTheCaseLinksItInOneStep) {
  AttachPhoto(kPhotoA, L"IMG_1.JPG");
  struct Case {
    const char* what;
    std::wstring word;
    std::wstring guid;
    bool responsive;
    int kind;
    // This field holds both the expected link and the expected outcome: an empty text sends the
    // case through the branch for a refused drop.
    std::wstring linked;  // the link after the drop; empty: nothing done
  };
  // In the second row the GUID is dropped in lower case but the link must read like kPhotoA, so
  // the item stores the spelling of the attachment and not that of the drop. The refused rows
  // differ from the first in one value each, which pins the refusal on that value.
  const Case cases[] = {
      {"the case's attachment", L"LINKEV", kPhotoA, true, event_OLEDrag::kDrop, kPhotoA},
      {"the word in any case, the GUID as the case spells it", L"linkev", fw::ToLower(kPhotoA),
       true, event_OLEDrag::kDrop, kPhotoA},
      {"a GUID of no attachment of the case", L"LINKEV", kStranger, true, event_OLEDrag::kDrop,
       L""},
      {"no GUID", L"LINKEV", L"", true, event_OLEDrag::kDrop, L""},
      {"an item that does not answer the mouse", L"LINKEV", kPhotoA, false, event_OLEDrag::kDrop,
       L""},
      {"another word", L"SETPROPERTY", kPhotoA, true, event_OLEDrag::kDrop, L""},
      {"a drag over the item", L"LINKEV", kPhotoA, true, event_OLEDrag::kDragOver, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddViewport(L"Photo");
    item->SetFlag(formItem::kItemFlagWord, formItem::kMouseResponsive, c.responsive);
    // The whole serialized item is compared, not just the link, so a refused drop or an undo that
    // leaves any other saved property changed fails as well.
    const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*item);
    auto machine = Machine(*item);
    const int answer = Drop(*item, *machine, c.word, c.guid, c.kind);
    EXPECT_EQ(Link(*item), c.linked);
    if (c.linked.empty()) {
      EXPECT_EQ(answer, 0);
      EXPECT_TRUE(machine->Commands().empty());
      EXPECT_EQ(*kShape::SerializeToMemory(*item), *before);
      continue;
    }
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#33369");
    // The item has neither a row key nor the helper row flag, so no recalculation is queued beside
    // the link command.
    EXPECT_TRUE(machine->Deferred().empty());
    // The command is undone directly, without a history, which shows that it carries what it needs
    // to restore the item by itself.
    machine->Commands()[0]->Undo(context_);
    EXPECT_EQ(*kShape::SerializeToMemory(*item), *before);
  }
}

TEST_F(EvidenceLink, ADropKeepsTheLinkWhenItsGuidIsNotInTheCase) {
  AttachPhoto(kPhotoA, L"IMG_1.JPG");
  fiEvidLink* item = AddViewport(L"Photo");
  item->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
  // The case's own context is missing too: nothing can be checked, nothing is linked.
  for (kCaseDocument* document :
       {static_cast<kCaseDocument*>(&document_), static_cast<kCaseDocument*>(nullptr)}) {
    // The events hold a pointer to context_, so the change reaches the next drop. With the
    // document present a stranger's GUID is refused; without it even kPhotoA is refused, though it
    // is attached. The null left behind at the end does no harm, as each test gets its own
    // fixture.
    context_.document = document;
    auto machine = Machine(*item);
    EXPECT_EQ(Drop(*item, *machine, L"LINKEV", document != nullptr ? kStranger : kPhotoA), 0);
    EXPECT_EQ(Link(*item), kPhotoA);
    EXPECT_TRUE(machine->Commands().empty());
  }
}

TEST_F(EvidenceLink, LinkAndUnlinkInARowAlsoRecalculateTheRows) {
  AttachPhoto(kPhotoA, L"IMG_1.JPG");
  struct Case {
    const char* what;
    bool rowKey;
    bool helperRow;
    bool recalculated;
  };
  // Either sign of a row is enough: a row key of the item's own, or the state flag that marks a
  // row of a helper. The last case has neither and must queue nothing.
  const Case cases[] = {
      {"a row key", true, false, true},
      {"a row of a form-row helper", false, true, true},
      {"no row", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddViewport(L"Photo");
    if (c.rowKey) item->SetProperty(formItem::kPropRowKey, L"1.2");
    // The flag is added to the state the item already has, so its other state flags stay as they
    // were.
    if (c.helperRow) item->SetStateFlags(item->GetStateFlags() | formItem::kStateHelperRow);
    // The order matters: the second pass deletes the link that the first pass made on the same
    // item.
    for (const bool link : {true, false}) {
      auto machine = Machine(*item);
      if (link) {
        Drop(*item, *machine, L"LINKEV", kPhotoA);
      } else {
        DeleteKey(*item, *machine);
      }
      ASSERT_EQ(machine->Commands().size(), 1u);
      // The recalculation waits in Deferred and not among the commands, so linking or unlinking
      // still counts as one command.
      ASSERT_EQ(machine->Deferred().size(), c.recalculated ? 1u : 0u);
      if (c.recalculated) {
        EXPECT_NE(dynamic_cast<kCmdRecalcFormRows*>(machine->Deferred()[0].get()), nullptr);
      }
    }
  }
}

TEST_F(EvidenceLink, TheDropFeedbackIsTheItemsOutlineWidened) {
  fiEvidLink* item = AddViewport(L"Photo");
  const LRect outline = item->Figure()->Qry_BoundRect();
  // The section is empty, so no touch value is preset when the settings object is built again. The
  // path is switched first so that the new object belongs to this file.
  fw::Profile::SetPath(tree_.WriteFile("app.ini", "[TouchScreen]\n"));
  settings_ = std::make_unique<CKVSettings>();
  struct Case {
    std::wstring word;
    SPoint point;
    double perPixel;
    bool touch;
    std::int32_t weight;  // 0: no feedback
  };
  // The weight is 4.5 times the units per pixel, and four times that in touch mode: 4.5 * 1.0 * 4
  // = 18. Exact halves go down. The rows rule out other roundings: 13.5 to 13 is not rounding half
  // to even, which would give 14, and 6.75 to 7 is not cutting off the fraction.
  const Case cases[] = {
      {L"LINKEV", SPoint(0, 0), 1.0, false, 4},        // 4.5 goes down
      {L"LinkEv", SPoint(400, -250), 3.0, false, 13},  // 13.5 down
      {L"LINKEV", SPoint(0, 0), 1.5, false, 7},        // 6.75 up
      {L"LINKEV", SPoint(0, 0), 1.0, true, 18},        // touch mode: four times
      {L"LINKEV", SPoint(900, 0), 1.0, false, 0},      // outside the item
      {L"SETPROPERTY", SPoint(0, 0), 1.0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << fw::WideToUtf8(c.word) << " at " << c.point.x << ","
                                    << c.point.y << ", " << c.perPixel);
    dc_->luPerPixel = c.perPixel;
    ASSERT_TRUE(setting::kOverrideTouchScreen.Set(c.touch ? L"1" : L"0"));
    // The touch mode is state outside the fixture. It is reset after the setting changes, so that
    // a mode found for an earlier case is not used for this one.
    ResetTouchScreenMode();
    event_OLEDrag drag(&context_, event_OLEDrag::kDragOver, c.point);
    drag.texts[0] = c.word;
    kCmdMachine machine(page_);
    // The drag goes through the layer and not straight to the item, so the point counts: at (900,
    // 0) no item is hit and no feedback appears, although the word is right.
    layer_->Exec_shapeEdit(drag, machine);
    EXPECT_TRUE(machine.Commands().empty());
    if (c.weight == 0) {
      EXPECT_EQ(drag.feedback, nullptr);
      continue;
    }
    // The drag event keeps ownership of the feedback shape; the pointer is valid only while the
    // event lives, that is, within this pass.
    auto* shape = dynamic_cast<kCfWrap*>(drag.feedback.get());
    ASSERT_NE(shape, nullptr);
    // The rectangle equals the outline exactly. The widening lies in the line weight alone and not
    // in a larger figure.
    EXPECT_EQ(shape->Figure()->Qry_BoundRect(), outline);
    EXPECT_EQ(shape->GetStyle().LineWeightLu, c.weight);
  }
  // The last case leaves its mode behind, so it is reset once more for the tests that follow in
  // the same process.
  ResetTouchScreenMode();
}

// ---- Undo and redo through the page ----

TEST_F(EvidenceLink, DropDeleteUndoAndRedoRestoreTheLinkAndTheFile) {
  AttachPhoto(kPhotoA, L"IMG_A.JPG");
  AttachPhoto(kPhotoB, L"IMG_B.JPG");
  fiEvidLink* item = AddViewport(L"Photo");
  // The file property is set by hand and must come through each step unchanged: linking,
  // unlinking, undo and redo touch the link only.
  item->SetProperty(fiEvidLink::kPropFile, L"C:\\Photos\\kept.png");
  kCmdHistory& history = page_->History();
  // Link and file are joined by a space, so an unlinked item gives a text that starts with the
  // space.
  const auto state = [&] {
    return fw::WideToUtf8(Link(*item) + L" " + item->Qry_Property(fiEvidLink::kPropFile));
  };

  DropOnPage(kPhotoA);
  DropOnPage(kStranger);                    // refused: no step
  DropOnPage(kPhotoB, SPoint(5000, 5000));  // beside the item: no step
  EXPECT_EQ(state(), fw::WideToUtf8(kPhotoA) + " C:\\Photos\\kept.png");
  DropOnPage(kPhotoB);
  DeleteOnPage(*item);
  // Five actions leave three steps: the drop of A, the drop of B and the delete. The stranger's
  // GUID and the drop beside the item add none, so an undo later cannot land on an empty step.
  ASSERT_EQ(history.Qry_Count(), 3u);
  EXPECT_EQ(state(), " C:\\Photos\\kept.png");
  std::wstring label;
  ASSERT_EQ(history.Qry_UndoText(label), 1);
  // The undo text is searched for the label and not compared with it, so it may hold other words
  // around it.
  EXPECT_NE(label.find(L"#33370"), std::wstring::npos);

  const std::string linkedA = fw::WideToUtf8(kPhotoA) + " C:\\Photos\\kept.png";
  const std::string linkedB = fw::WideToUtf8(kPhotoB) + " C:\\Photos\\kept.png";
  history.Undo(context_);
  EXPECT_EQ(state(), linkedB);
  ASSERT_EQ(history.Qry_UndoText(label), 1);
  EXPECT_NE(label.find(L"#33369"), std::wstring::npos);
  // Undoing the drop of B brings back A and not an empty link: the step remembers the link it
  // replaced.
  history.Undo(context_);
  EXPECT_EQ(state(), linkedA);
  history.Undo(context_);
  EXPECT_EQ(state(), " C:\\Photos\\kept.png");
  // Redo walks the same three states forward again. The last one is the delete, so the item ends
  // unlinked with its file still there.
  history.Redo(context_);
  EXPECT_EQ(state(), linkedA);
  history.Redo(context_);
  EXPECT_EQ(state(), linkedB);
  history.Redo(context_);
  EXPECT_EQ(state(), " C:\\Photos\\kept.png");
}

// ---- Form entry window ----

TEST_F(EvidenceLink, RemoveAndDeleteUnlinkInOneStep) {
  struct Case {
    const char* what;
    bool key;
  };
  for (const Case& c : {Case{"remove", false}, Case{"delete key", true}}) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddViewport(L"Photo");
    // No photo is attached in this test, so the link names a GUID the case does not have.
    // Unlinking must work even then, since it needs no lookup in the case.
    item->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
    const std::unique_ptr<GlobalBlock> before = kShape::SerializeToMemory(*item);
    auto machine = Machine(*item);
    EXPECT_EQ(c.key ? DeleteKey(*item, *machine) : Remove(*item, *machine), 1);
    EXPECT_EQ(Link(*item), L"");
    ASSERT_EQ(machine->Commands().size(), 1u);
    EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#33370");
    machine->Commands()[0]->Undo(context_);
    // The undo must bring back the link to the unattached GUID too, so it restores the old value
    // without checking it against the case.
    EXPECT_EQ(*kShape::SerializeToMemory(*item), *before);
  }
}

TEST_F(EvidenceLink, ADoubleClickOpensTheAttachmentAndTheRightButtonItsMenu) {
  struct Case {
    const char* what;
    std::wstring link;
    bool responsive;
    bool acts;
  };
  // The linked rows use a GUID that is not attached. The item only passes it on to the frame and
  // does not check it against the case itself.
  const Case cases[] = {
      {"a linked item", kPhotoA, true, true},
      {"an empty item", L"", true, false},
      {"an item that does not answer the mouse", kPhotoA, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddViewport(L"Photo");
    item->SetProperty(formItem::kPropLinkEvidGuid, c.link);
    item->SetFlag(formItem::kItemFlagWord, formItem::kMouseResponsive, c.responsive);
    // The window's record and the menu number are shared by the cases, so they are emptied first;
    // otherwise the inactive cases would see what the first one left.
    window_.frameTexts.clear();
    context_.popupMenu = 0;
    auto machine = Machine(*item);
    EXPECT_EQ(Click(*item, *machine, fiEvidLink::kEntryDoubleClick), c.acts ? 1 : 0);
    EXPECT_EQ(Click(*item, *machine, fiEvidLink::kEntryRightUp), c.acts ? 1 : 0);
    // Opening the attachment and showing the menu change nothing in the item, so neither may leave
    // a command that would become a step to undo.
    EXPECT_TRUE(machine->Commands().empty());
    if (!c.acts) {
      EXPECT_TRUE(window_.frameTexts.empty());
      EXPECT_EQ(context_.popupMenu, 0u);
      continue;
    }
    // Two clicks were sent but only one text may reach the frame: the double click sends it, and
    // the right button only sets the menu and its point.
    ASSERT_EQ(window_.frameTexts.size(), 1u);
    EXPECT_EQ(window_.frameTexts[0].first, "1763 0");
    EXPECT_EQ(window_.frameTexts[0].second, kPhotoA);
    EXPECT_EQ(context_.popupMenu, 2575u);
    EXPECT_EQ(context_.popupPoint, SPoint(30, 40));
  }
}

TEST_F(EvidenceLink, TheEntryMenuHoldsRemove) {
  fw::XmlDocument menu;
  // The menu is read from the source tree and not from a built copy, so the test sees the resource
  // as it is edited. The number is the one the item asks for on a right click in the entry window.
  ASSERT_TRUE(menu.Load(
      (fs::path(PYR_SOURCE_TREE) / "resources" / "en-US" / "menus" / "2575.xml").wstring()));
  // FindElem stops at an element and IntoElem steps inside it. Both are needed for menu and for
  // popup before the search for item can see the entries.
  ASSERT_TRUE(menu.FindElem(L"menu"));
  ASSERT_TRUE(menu.IntoElem());
  ASSERT_TRUE(menu.FindElem(L"popup"));
  ASSERT_TRUE(menu.IntoElem());
  std::vector<std::wstring> ids;
  while (menu.FindElem(L"item")) ids.push_back(menu.GetAttrib(L"id"));
  // The whole list is compared, so an entry added to the menu fails the test just as a missing one
  // does.
  EXPECT_EQ(ids, std::vector<std::wstring>{L"36001"});
}

TEST_F(EvidenceLink, OutsideTheEntryWindowClicksKeysAndCommandsAreTheShapes) {
  // Zero takes the item out of the form entry window and has to be set before the events are sent.
  // The other click and key tests rely on the fixture's entry mode.
  dc_->formDisplay = 0;
  fiEvidLink* item = AddViewport(L"Photo");
  item->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
  auto machine = Machine(*item);
  // The answers are not checked here; what counts is that neither call has an effect, so no text
  // reaches the frame and the link stays.
  Click(*item, *machine, fiEvidLink::kEntryDoubleClick);
  Remove(*item, *machine);
  EXPECT_TRUE(window_.frameTexts.empty());
  EXPECT_EQ(Link(*item), kPhotoA);
  // The editor's right click shows the item's own menu.
  event_mouse right(&context_, event_mouse::kRightUp, 0, SPoint(1, 2), SPoint(1, 2));
  item->Ntfy_mouseClick(right, *machine);
  EXPECT_EQ(context_.popupMenu, 2574u);
  // Delete removes the whole shape, as it does any shape in the editor.
  DeleteKey(*item, *machine);
  EXPECT_EQ(Link(*item), kPhotoA);
  // One command after four events: the double click, Remove and the right click added none, so the
  // only one comes from Delete.
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_EQ(machine->Commands()[0]->Qry_Label(), L"#7100");
}

TEST_F(EvidenceLink, RemoveIsAlwaysEnabledAndTheEntryWindowShowsNoHandles) {
  fiEvidLink* item = AddViewport(L"Photo");
  // The item has no link yet, so the command is enabled even when there is nothing to remove.
  EXPECT_TRUE(item->Qry_CmdEnabled(fiEvidLink::kCmdRemove, nullptr));
  // A plain shape serves as the measure. For other commands the item must give whatever answer its
  // base gives, so the test needs no fixed values for them.
  kCfWrap plain(kRect(SPoint(0, 0), 1000, 600, 0.0));
  for (const std::uint32_t id : {36002u, 33140u, 57634u}) {
    EXPECT_EQ(item->Qry_CmdEnabled(id, nullptr), plain.Qry_CmdEnabled(id, nullptr)) << id;
  }
  item->EnsureHandles(*dc_);
  // The cache has to exist and be empty. A null cache would mean that the handles were not
  // prepared at all, which is a different state.
  ASSERT_NE(item->GetStyle().Qry_HandleCache(), nullptr);
  EXPECT_TRUE(item->GetStyle().Qry_HandleCache()->Handles.empty());
  // The empty cache is freed so that the next call builds the handles again for the changed
  // display mode instead of finding a cache already there.
  item->FreeHandles();
  dc_->formDisplay = 0;
  item->EnsureHandles(*dc_);
  ASSERT_NE(item->GetStyle().Qry_HandleCache(), nullptr);
  EXPECT_FALSE(item->GetStyle().Qry_HandleCache()->Handles.empty());
}

// ---- Notifications ----

TEST_F(EvidenceLink, NotificationsOfTheCaseChangeTheLinkWithoutAStep) {
  struct Case {
    const char* what;
    std::wstring name;
    std::wstring text;
    std::wstring tag;           // the item's CustomImageTag
    std::wstring payloadText1;  // the payload's first text
    std::map<std::wstring, std::wstring> map;
    std::wstring linkAfter;
    std::wstring fileAfter;
  };
  // Each item starts with kPhotoA and old.png. A deletion takes its GUID from the broadcast text,
  // a replacement from the map, and a custom image takes the GUID from the text, the tag from
  // text1 and the file from text2. Tags match without regard to letter case. An empty text for the
  // item's tag removes the link but still sets the file. An item without a tag matches nothing,
  // not even an empty tag in the payload.
  const Case cases[] = {
      {"the linked attachment deleted",
       L"ATTACH_DELETE",
       fw::ToLower(kPhotoA),
       L"",
       L"",
       {},
       L"",
       L"old.png"},
      {"another attachment deleted", L"ATTACH_DELETE", kPhotoB, L"", L"", {}, kPhotoA, L"old.png"},
      {"the link renamed",
       L"GUIDS_ATTACH_REPLACED",
       L"",
       L"",
       L"",
       {{kPhotoA, kPhotoB}},
       kPhotoB,
       L"old.png"},
      {"a rename to nothing",
       L"GUIDS_ATTACH_REPLACED",
       L"",
       L"",
       L"",
       {{kPhotoA, L""}},
       kPhotoA,
       L"old.png"},
      {"another attachment renamed",
       L"GUIDS_ATTACH_REPLACED",
       L"",
       L"",
       L"",
       {{kPhotoB, kStranger}},
       kPhotoA,
       L"old.png"},
      {"a custom image of the tag",
       L"CUSTOM_IMAGE_ATTACHED",
       kPhotoB,
       L"Signature",
       L"signature",
       {},
       kPhotoB,
       L"C:\\sig.png"},
      {"a custom image of the tag taken away",
       L"CUSTOM_IMAGE_ATTACHED",
       L"",
       L"signature",
       L"signature",
       {},
       L"",
       L"C:\\sig.png"},
      {"a custom image of another tag",
       L"CUSTOM_IMAGE_ATTACHED",
       kPhotoB,
       L"stamp",
       L"signature",
       {},
       kPhotoA,
       L"old.png"},
      {"a custom image and an item without a tag",
       L"CUSTOM_IMAGE_ATTACHED",
       kPhotoB,
       L"",
       L"",
       {},
       kPhotoA,
       L"old.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddViewport(L"Photo");
    item->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
    item->SetProperty(fiEvidLink::kPropFile, L"old.png");
    item->SetProperty(fiEvidLink::kPropCustomImageTag, c.tag);
    std::unique_ptr<kBroadcastResources> payload = CasePayload();
    // The payload keeps only the address of the map, so this copy has to live until the broadcast
    // has been handled.
    std::map<std::wstring, std::wstring> map = c.map;
    payload->map1 = &map;
    payload->text1 = c.payloadText1;
    // The file is present in each payload, so the deletion and replacement cases also show that
    // they leave it unused and keep old.png.
    payload->text2 = L"C:\\sig.png";
    Hear(*item, c.name, c.text, *payload);
    EXPECT_EQ(Link(*item), c.linkAfter);
    EXPECT_EQ(item->Qry_Property(fiEvidLink::kPropFile), c.fileAfter);
  }
  // Checked once after the loop: the links changed several times, yet the user has nothing to
  // undo.
  EXPECT_EQ(page_->History().Qry_Count(), 0u);
}

TEST_F(EvidenceLink, AnAttachmentRemovedFromTheCaseLeavesItsItemsUnlinked) {
  AttachPhoto(kPhotoA, L"IMG_A.JPG");
  AttachPhoto(kPhotoB, L"IMG_B.JPG");  // before A in the case's list
  fiEvidLink* first = AddViewport(L"First");
  fiEvidLink* second = AddViewport(L"Second", kRect(SPoint(0, -2000), 1000, 600, 0.0));
  first->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
  second->SetProperty(formItem::kPropLinkEvidGuid, kPhotoB);
  // A print field showing the photo number of the first viewport's photo.
  auto photoNumber = std::make_unique<fiText>(kRect(SPoint(0, -4000), 1000, 300, 0.0), L"No");
  photoNumber->SetProperty(formItem::kPropLinkItem, L"PrintPhotoNumber");
  // The field names the viewport and not the photo. Its number is found from First to the linked
  // attachment and on to the place of that attachment in the case's list.
  photoNumber->SetProperty(formItem::kPropLinkIntermed, L"First");
  fiText* number = photoNumber.get();
  // The raw pointer was taken before the move. From here on the layer owns the shape and keeps the
  // pointer valid.
  layer_->AddShape(std::move(photoNumber), 0);
  const auto shownNumber = [&] {
    return number->Qry_IntermediaryValueText(*page_, document_.Attachments());
  };
  // The later attachment stands first in the list, so B is number 1 and A, the photo of First, is
  // number 2.
  EXPECT_EQ(shownNumber(), L"2");
  // The form entry view shows the photos.
  dc_->document = &document_;
  dc_->workbook = document_.GetWorkbook();
  // These calls give both items a preview. The two checks below make sure of it, as the later
  // check for a missing preview would prove nothing otherwise.
  first->Rira(*dc_);
  second->Rira(*dc_);
  ASSERT_NE(first->Qry_Preview(), nullptr);
  ASSERT_NE(second->Qry_Preview(), nullptr);

  std::wstring neighbour;
  // No broadcast is sent by hand here: deleting the attachment has to reach the linked items by
  // itself.
  EXPECT_TRUE(document_.Attachments_DeleteItem(kPhotoB, neighbour));
  EXPECT_EQ(Link(*first), kPhotoA);
  EXPECT_EQ(Link(*second), L"");
  EXPECT_TRUE(second->Qry_ValueIsEmpty());
  EXPECT_EQ(second->Qry_Preview(), nullptr);
  // The preview is already gone before this call. It must not come back when the item is shown
  // again without a link.
  second->Rira(*dc_);
  EXPECT_EQ(second->Qry_Preview(), nullptr);
  EXPECT_NE(first->Qry_Preview(), nullptr);
  // The link of First has not changed, but with B gone its photo moves up from 2 to 1, so the
  // number has to be worked out anew and not kept.
  EXPECT_EQ(shownNumber(), L"1");

  EXPECT_TRUE(document_.Attachments_DeleteItem(kPhotoA, neighbour));
  EXPECT_EQ(Link(*first), L"");
  EXPECT_TRUE(first->Qry_ValueIsEmpty());
  EXPECT_EQ(shownNumber(), L"");
  // Nothing to undo: the links are gone with their attachments.
  EXPECT_EQ(page_->History().Qry_Count(), 0u);
}

// The photo's metadata page with a classification combo of the code and text.
void AddClassification(kWrkBk& photo, const std::wstring& code, const std::wstring& text) {
  // The scene is built completely before the photo takes it over. entry is a bare pointer into
  // metadata, so the combo has to be added before the move at the end.
  auto metadata = std::make_unique<kDrawing>(L"Image Metadata", kScale{});
  kLayer* entry = metadata->AddLayer(L"Form Entry");
  auto combo = std::make_unique<fiCombo>(kRect(SPoint(0, 0), 100, 100, 0.0), L"Kind");
  combo->SetProperty(fiCombo::kPropClassTargetRow, L"PhotoRow");
  // The table name Kinds is the same one the classification broadcast carries in its first text.
  combo->SetProperty(formItem::kPropEditTable, L"Kinds");
  combo->SetProperty(formItem::kPropComboValueCode, code);
  combo->SetProperty(formItem::kPropComboValueText, text);
  entry->AddShape(std::move(combo), 0);
  photo.AppendScene(std::move(metadata));
}

TEST_F(EvidenceLink, AClassificationChangeOfTheLinkedPhotoReachesTheTargetRow) {
  AddClassification(*AttachPhoto(kPhotoA, L"IMG_A.JPG"), L"DMG", L"Damage");
  // The target row holds the viewport's own row and a second one.
  const struct {
    const wchar_t* key;
    const wchar_t* name;
  } rows[] = {{L"1", L"PhotoRow"}, {L"1.2", L"Line"}, {L"1.3", L"Line"}};
  // Row 1 is the target by its name, and the keys 1.2 and 1.3 lie under it. Only its name fits the
  // viewport's target, as the other two rows are both called Line.
  for (const auto& r : rows) {
    auto row = std::make_unique<fiFormRow>(kRect(SPoint(0, 0), 4000, 1000, 0.0), r.name);
    row->SetProperty(formItem::kPropRowKey, r.key);
    row->SetProperty(formItem::kPropSavedName, r.name);
    layer_->AddShape(std::move(row), 0);
  }
  fiEvidLink* item = AddViewport(L"Photo");
  item->SetProperty(formItem::kPropRowKey, L"1.2");
  // Written in lower case on purpose: the row is called PhotoRow, so the name has to match without
  // regard to letter case.
  item->SetProperty(fiEvidLink::kPropClassTargetRow, L"photorow");
  item->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
  // The map is sorted by key, which gives the text built by codes a fixed order: 1.2, 1.3, 2.
  std::map<std::wstring, fiText*> notes;
  for (const wchar_t* key : {L"1.2", L"1.3", L"2"}) {
    auto text = std::make_unique<fiText>(kRect(SPoint(0, 0), 100, 100, 0.0), L"Note");
    text->SetProperty(formItem::kPropRowKey, key);
    notes[key] = text.get();
    layer_->AddShape(std::move(text), 0);
  }
  const auto codes = [&] {
    std::wstring all;
    for (const auto& [key, note] : notes)
      all += key + L"=" + note->Qry_Property(formItem::kPropClassCode) + L" ";
    return fw::WideToUtf8(all);
  };
  std::unique_ptr<kBroadcastResources> payload = CasePayload();
  payload->text1 = L"Kinds";
  payload->text2 = L"DMG";
  payload->text3 = L"Damage";
  // A change of a photo that is not linked comes first, while the notes are still empty. After the
  // second broadcast the codes would already be set and a wrong reaction could not be seen.
  Hear(*item, L"ATTACH_CLASS_CHANGE", kPhotoB, *payload);
  EXPECT_EQ(codes(), "1.2= 1.3= 2= ");
  Hear(*item, L"ATTACH_CLASS_CHANGE", fw::ToLower(kPhotoA), *payload);
  // The whole target row, the other row under it too; nothing outside it.
  EXPECT_EQ(codes(), "1.2=DMG 1.3=DMG 2= ");
  EXPECT_EQ(notes[L"1.3"]->Qry_Property(formItem::kPropClassification), L"Damage");
}

TEST_F(EvidenceLink, TheRefreshHandsTheLinkedPhotosClassificationToTheRow) {
  AddClassification(*AttachPhoto(kPhotoA, L"IMG_A.JPG"), L"VEH", L"Vehicle");

  fiEvidLink* item = AddViewport(L"Photo");
  // The viewport stands in row 2 and the note in row 2.1 under it. This test has no form row
  // shape, yet the note must still get the code.
  item->SetProperty(formItem::kPropRowKey, L"2");
  auto text = std::make_unique<fiText>(kRect(SPoint(0, 0), 100, 100, 0.0), L"Note");
  text->SetProperty(formItem::kPropRowKey, L"2.1");
  fiText* note = text.get();
  layer_->AddShape(std::move(text), 0);
  kParentResources resources;
  resources.document = &document_;
  resources.workbook = document_.GetWorkbook();
  resources.drawing = page_;
  resources.layer = layer_;

  struct Case {
    const char* what;
    std::wstring target;
    std::wstring link;
    std::wstring code;  // of the row's items afterwards
  };
  const Case cases[] = {
      {"no target row", L"", kPhotoA, L"old"},
      {"the linked photo", L"PhotoRow", kPhotoA, L"VEH"},
      {"a photo without classification", L"PhotoRow", kStranger, L""},
      {"no photo", L"PhotoRow", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old value is put back for each case. It tells a row that was left alone, which keeps
    // "old", from one that was cleared, which ends up empty.
    note->SetProperty(formItem::kPropClassCode, L"old");
    item->SetProperty(fiEvidLink::kPropClassTargetRow, c.target);
    item->SetProperty(formItem::kPropLinkEvidGuid, c.link);
    item->RefreshDependents(&resources);
    EXPECT_EQ(note->Qry_Property(formItem::kPropClassCode), c.code);
    // The viewport carries the code itself as well. In the case without a target row it is
    // expected to be empty because no code has been handed to it yet, so that case must not come
    // right after the one that sets VEH.
    EXPECT_EQ(item->Qry_Property(formItem::kPropClassCode), c.code == L"old" ? L"" : c.code);
  }
}

// ---- The default image ----

TEST_F(EvidenceLink, FirstUseImportsTheDefaultImageAndLinksIt) {
  fs::create_directories(tree_.Root() / "program" / "Img");
  ASSERT_FALSE(
      test::WriteOneColourPng(tree_.Root() / "program" / "Img" / "badge.png", 20, 10, 0x2040D0)
          .empty());
  tree_.WriteFile("program/Img/badge.wmf", "not a raster");
  // This file stands one level above the program folder and does exist, so the case with the path
  // leading outside cannot pass merely because the file is missing.
  tree_.WriteFile("outside.png", "outside");
  struct Case {
    const char* what;
    std::wstring defaultImage;
    std::wstring link;  // before
    bool imported;
  };
  const Case cases[] = {
      {"a raster file of the program folder", L"Img\\badge.png", L"", true},
      {"the same with a leading separator", L"\\Img\\badge.png", L"", true},
      {"an item already linked", L"Img\\badge.png", kPhotoA, false},
      {"a metafile", L"Img\\badge.wmf", L"", false},
      {"a missing file", L"Img\\none.png", L"", false},
      {"a path out of the program folder", L"..\\outside.png", L"", false},
      {"no default image", L"", L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddViewport(L"Photo");
    item->SetProperty(fiEvidLink::kPropDefaultImage, c.defaultImage);
    item->SetProperty(formItem::kPropLinkEvidGuid, c.link);
    // The count is taken anew for each case, because the imported images of earlier cases stay in
    // the same document.
    const int before = document_.Attachments().Count();
    std::unique_ptr<kBroadcastResources> payload = CasePayload();
    Hear(*item, L"PREPARE_FIRSTUSE", L"", *payload);
    // The count is checked in the refused cases too: an image that was attached but not linked
    // would go unnoticed if only the link were compared.
    ASSERT_EQ(document_.Attachments().Count(), before + (c.imported ? 1 : 0));
    if (!c.imported) {
      EXPECT_EQ(Link(*item), c.link);
      continue;
    }
    kWrkBk* added = nullptr;
    // The search uses the GUID from the item's link, so it proves that the link leads to an
    // attachment of the case and is not just some text.
    ASSERT_TRUE(document_.Attachments().FindByProperty(kWrkBk::kPropGuid, Link(*item), added));
    EXPECT_EQ(added->Qry_PropertyInt(kWrkBk::kPropSceneType), kDrawing::kKindImagePage);
  }
}

// ---- Remembering the custom image ----

class RememberedImage : public EvidenceLink {
 protected:
  void SetUp() override {
    // The base has to be set up first, as the picture is written into the test tree. If the
    // picture cannot be written, the fatal check here keeps the test body from running.
    EvidenceLink::SetUp();
    picture_ = test::WriteOneColourPng(tree_.Root() / "sig.png", 30, 20, 0x20A020);
    ASSERT_FALSE(picture_.empty());
  }
  // The name matters beyond the shape: the remembered file is kept in the settings under it. Tag
  // and flag are both set, since restoring needs the two together.
  fiEvidLink* AddRemembering(const std::wstring& name, const std::wstring& tag) {
    fiEvidLink* item = AddViewport(name);
    item->SetProperty(fiEvidLink::kPropCustomImageTag, tag);
    item->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, true);
    return item;
  }
  // This overload hides the one of the base class, so the tests below use it with two arguments.
  // The text Officer is the user's name in the broadcast and becomes the end of the settings
  // section, RememberMe_Officer.
  void Hear(fiEvidLink& item, const std::wstring& name) {
    std::unique_ptr<kBroadcastResources> payload = CasePayload();
    item.Ntfy_broadcast(name, L"Officer", payload.get());
  }
  // A missing key and an empty value both give an empty text, so the tests cannot tell a removed
  // setting from a blank one.
  std::wstring Remembered(const std::wstring& key) {
    return settings_->GetString(L"RememberMe_Officer", key, L"");
  }
  // Returns null when the case has no such attachment. The search text is in lower case and also
  // has to find the image of an item whose tag is written Signature.
  kWrkBk* CustomImage() {
    kWrkBk* found = nullptr;
    return document_.Attachments().FindByProperty(kWrkBk::kPropName, L"*signature", found)
               ? found
               : nullptr;
  }

  fs::path picture_;
};

TEST_F(RememberedImage, SaveKeepsTheFileAndFirstUseAttachesItAgain) {
  fiEvidLink* item = AddRemembering(L"Sig", L"Signature");
  const std::wstring file = fw::FromPosixPath(picture_);
  item->SetProperty(fiEvidLink::kPropFile, file);
  Hear(*item, L"REMEMBERSAVE");
  EXPECT_EQ(Remembered(L"Sig"), file);

  // A new case: the remembered file becomes its custom image, named by the tag.
  item->SetProperty(fiEvidLink::kPropFile, L"");
  // The file property was emptied just before, so the values checked below can only come from
  // restoring the remembered file.
  Hear(*item, L"PREPARE_FIRSTUSE");
  kWrkBk* custom = CustomImage();
  ASSERT_NE(custom, nullptr);
  // A remembered image is attached with its own scene type, unlike the default image, which comes
  // in as an ordinary image page.
  EXPECT_EQ(custom->Qry_PropertyInt(kWrkBk::kPropSceneType), fiEvidLink::kKindCustomImage);
  EXPECT_EQ(Link(*item), custom->Qry_Property(kWrkBk::kPropGuid));
  EXPECT_EQ(item->Qry_Property(fiEvidLink::kPropFile), custom->Qry_Property(kWrkBk::kPropFile));

  // A second item of the tag takes the attachment already there.
  fiEvidLink* other = AddRemembering(L"Sig2", L"SIGNATURE");
  // The setting is written directly, so the second item has a file to restore too. It must still
  // not attach it again: the count stays at 1 and both items share one link.
  settings_->WriteString(L"RememberMe_Officer", L"Sig2", file);
  Hear(*other, L"PREPARE_FIRSTUSE");
  EXPECT_EQ(document_.Attachments().Count(), 1);
  EXPECT_EQ(Link(*other), Link(*item));
}

TEST_F(RememberedImage, NothingIsRestoredWithoutAFileATagOrRememberMe) {
  struct Case {
    const char* what;
    std::wstring tag;
    bool remember;
    std::wstring stored;
  };
  // The last two rows name a picture that does exist, so only the missing tag or the missing flag
  // can stop the restoring.
  const Case cases[] = {
      {"a remembered file that is gone", L"signature", true, L"/nowhere/sig.png"},
      {"nothing remembered", L"signature", true, L""},
      {"no tag", L"", true, fw::FromPosixPath(picture_)},
      {"no Remember Me", L"signature", false, fw::FromPosixPath(picture_)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiEvidLink* item = AddRemembering(L"Sig", c.tag);
    item->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, c.remember);
    // The items all share the name Sig, so each case overwrites the setting of the one before and
    // nothing is left over.
    settings_->WriteString(L"RememberMe_Officer", L"Sig", c.stored);
    Hear(*item, L"PREPARE_FIRSTUSE");
    EXPECT_EQ(Link(*item), L"");
    EXPECT_EQ(document_.Attachments().Count(), 0);
  }
}

TEST_F(RememberedImage, ForgetRemovesTheCustomImageAndUnlinksEveryItemOfTheTag) {
  fiEvidLink* item = AddRemembering(L"Sig", L"signature");
  fiEvidLink* other = AddRemembering(L"Sig2", L"Signature");
  // The second item does not remember anything itself. It is tied to the image only by its tag and
  // its link, and it must lose that link all the same.
  other->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, false);
  const std::wstring file = fw::FromPosixPath(picture_);
  settings_->WriteString(L"RememberMe_Officer", L"Sig", file);
  Hear(*item, L"PREPARE_FIRSTUSE");
  ASSERT_NE(CustomImage(), nullptr);
  other->SetProperty(formItem::kPropLinkEvidGuid, Link(*item));

  // Only the first item hears the broadcast. The second must be unlinked because the image leaves
  // the case, not because it was told to forget.
  Hear(*item, L"FORGETME");
  EXPECT_EQ(CustomImage(), nullptr);
  EXPECT_EQ(Link(*item), L"");
  EXPECT_EQ(item->Qry_Property(fiEvidLink::kPropFile), L"");
  EXPECT_EQ(Link(*other), L"");
  EXPECT_EQ(Remembered(L"Sig"), L"");
}

TEST_F(RememberedImage, ForgetLeavesAnImageThatIsNotTheRememberedOne) {
  fiEvidLink* item = AddRemembering(L"Sig", L"signature");
  settings_->WriteString(L"RememberMe_Officer", L"Sig", fw::FromPosixPath(picture_));
  Hear(*item, L"PREPARE_FIRSTUSE");
  ASSERT_NE(CustomImage(), nullptr);
  const std::wstring linked = Link(*item);
  // The setting now names another file than the one the attached image came from. That difference
  // is what keeps the image and the link in place when the item is told to forget.
  settings_->WriteString(L"RememberMe_Officer", L"Sig", L"C:\\another.png");
  Hear(*item, L"FORGETME");
  EXPECT_NE(CustomImage(), nullptr);
  EXPECT_EQ(Link(*item), linked);
  // The setting is forgotten all the same.
  EXPECT_EQ(Remembered(L"Sig"), L"");
}

// ---- Defaults and lists ----

TEST_F(EvidenceLink, NewItemsAnswerTheMouseAndCopiesHaveNoPreview) {
  const fw::RuntimeClass* cls = fw::FindRuntimeClass("fiEvidLink");
  ASSERT_NE(cls, nullptr);
  // create hands over a bare pointer, and the unique_ptr takes ownership at once, so a failed
  // check below does not leak the object.
  const std::unique_ptr<fw::Serializable> made(cls->create());
  const auto* fresh = dynamic_cast<const fiEvidLink*>(made.get());
  ASSERT_NE(fresh, nullptr);
  // The flags are compared as a whole, so a new item must answer the mouse and have no other item
  // flag set.
  EXPECT_EQ(fresh->ItemFlags(), formItem::kMouseResponsive);
  EXPECT_EQ(fresh->Qry_Preview(), nullptr);
  fiEvidLink* item = AddViewport(L"Photo");
  EXPECT_EQ(item->ItemFlags(), formItem::kMouseResponsive);
  item->SetProperty(formItem::kPropLinkEvidGuid, kPhotoA);
  const std::unique_ptr<kShape> clone = item->Clone(nullptr);
  const auto& copy = dynamic_cast<const fiEvidLink&>(*clone);
  // The link is an ordinary property and goes along with the copy; only the preview is left out.
  EXPECT_EQ(Link(copy), kPhotoA);
  EXPECT_EQ(copy.Qry_Preview(), nullptr);
}

TEST_F(EvidenceLink, PropertyListsAndTheSavedTag) {
  fiEvidLink* item = AddViewport(L"Photo");
  std::vector<std::uint16_t> texts;
  item->Qry_TextPropertyIds(texts);
  // The property numbers are written out and their order counts, so renumbering a constant or
  // moving an entry shows up here.
  EXPECT_EQ(texts, (std::vector<std::uint16_t>{18, 1104}));
  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> options;
  item->Qry_PropBarIds(L"", ids, options);
  // Eleven ids stand against seven options, so the two lists cannot be read as pairs by index.
  EXPECT_EQ(ids,
            (std::vector<std::uint16_t>{1121, 17, 18, 21, 95, 1701, 1702, 1115, 1104, 1101, 1120}));
  EXPECT_EQ(options, (std::vector<std::uint64_t>{
                         kShape::PropBarOption(6, 0x400), kShape::PropBarOption(6, 0x40),
                         kShape::PropBarOption(6, 0x10), kShape::PropBarOption(1, 0x4000000),
                         kShape::PropBarOption(1, 0x2000), kShape::PropBarOption(1, 0x20000000),
                         kShape::PropBarOption(1, 0x40000000)}));
  item->SetProperty(fiEvidLink::kPropCustomImageTag, L"front");
  // The tag and the name are copied into properties of their own, so both have to be set before
  // this call.
  item->Exec_SaveOriginalProps();
  EXPECT_EQ(item->Qry_Property(36165), L"front");
  EXPECT_EQ(item->Qry_Property(formItem::kPropSavedName), L"Photo");
}

TEST_F(EvidenceLink, AnItemIsFilledWhenLinkedOrShowingTheCustomLogo) {
  struct Case {
    const char* what;
    const char* profile;
    std::wstring masterItem;
    std::wstring link;
    bool empty;
  };
  // Without a link the item counts as filled only when two things meet: its master attachment is
  // the logo and UseCustomLogo is 1. The last two rows each take away one of them.
  const Case cases[] = {
      {"linked", "", L"", kPhotoA, false},
      {"not linked", "", L"", L"", true},
      {"the custom logo in use", "[Logo]\nUseCustomLogo=1\n", L"Logo", L"", false},
      {"the custom logo not in use", "[Logo]\nUseCustomLogo=0\n", L"logo", L"", true},
      {"another master attachment", "[Logo]\nUseCustomLogo=1\n", L"seal", L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes the profile again, and the settings object is rebuilt after the path is
    // set, so that the item is judged by this case's logo switch and not the last one's.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", c.profile));
    settings_ = std::make_unique<CKVSettings>();
    fiEvidLink* item = AddViewport(L"Photo");
    item->SetProperty(fiEvidLink::kPropFsAttachItem, c.masterItem);
    item->SetProperty(formItem::kPropLinkEvidGuid, c.link);
    EXPECT_EQ(item->Qry_ValueIsEmpty(), c.empty);
  }
}

}  // namespace
}  // namespace forms_items_evidence_link_test
