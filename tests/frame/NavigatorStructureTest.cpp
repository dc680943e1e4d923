// The navigator's commands on the case's structure, on fixture cases: the rename dialog and its
// cleaning, renames of forms, captions and attachments, clone, delete and move of forms and
// diagrams, the case-XML marks, and the symbol-set commands.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FrameFixture.h"
#include "editor/WndIcons.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "foundation/Log.h"
#include "frame/DlgRename.h"
#include "frame/NavigatorDialog.h"
#include "fw/core/MessageBox.h"
#include "model/cmd/BroadcastResources.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "fw/core/Text.h"
#include "settings/SettingKeysFiles.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace frame_navigator_structure_test {
namespace {

using test::FrameTest;

// Room for one entry. The rectangle keeps 2 units free above and below and grows downwards into
// negative values: entry 0 spans -2 to -28, entry 1 spans -32 to -58.
constexpr int kItemHeight = 30;

// A diagram that keeps the names and texts of the notifications it hears.
class HearingDiagram : public kDrawing {
 public:
  explicit HearingDiagram(std::wstring name) : kDrawing(std::move(name), kScale{}) {
    // Type 3 is neither 1 nor 9, so the fixture's scene source lists this scene as kind 16, a
    // diagram.
    SetPropertyInt(kWrkBk::kPropSceneType, 3);
  }
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    // Records first, then hands the notification on to the base class, so the diagram still reacts
    // as a plain kDrawing does.
    heard.push_back(name + L":" + text);
    return kDrawing::Ntfy_broadcast(name, text, payload);
  }
  // Entries are "name:text" in order of arrival. The tests compare the whole vector, so a surplus
  // or reordered notification fails them as well as a lacking one.
  std::vector<std::wstring> heard;
};

// Drives a navigator over a fixture case. A test calls Open first, then Show to choose the active
// scene, and TypeInRename before OnRename, since the rename dialog is modal and needs its input
// queued in advance. Message boxes are answered by answer_ and their texts collected in messages_.
class NavigatorStructureTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    InstallFormItems();
    FrameParts::RegisterNavigator(nullptr);
    // The lists show the workbook's scenes as they are now: forms as kind 2, others as 16
    // (symbols in a symbol set as 4).
    CNavigatorDialog::SetSceneSource([](CDravelinDoc& doc, int, const fw::LogFont&) {
      auto scene = std::make_unique<kDrawing>(
          L"*Nav*", kScale(kScale::kPaperPixel, kScale::kRealPixel, 1.0, 1));
      kLayer* layer = scene->AddLayer(std::wstring(kWndIcons::kIconLayerName));
      kWrkBk* workbook = doc.GetWorkbook();
      int top = 0;
      // Ends at the first index for which the workbook returns null, so the list follows the
      // workbook's order.
      for (int i = 0; kDrawing* drawing = workbook->Qry_SceneAt(i); ++i) {
        const int type = drawing->Qry_PropertyInt(kWrkBk::kPropSceneType);
        auto item = std::make_unique<kCfWrap>(
            std::make_unique<cfRect>(LRect{4, -top - 2, 90, -top - kItemHeight + 2}));
        item->SetPropertyInt(CNavigatorDialog::kPropNavKind, type == 1 ? 2 : type == 9 ? 4 : 16);
        // The id travels as decimal text, the same form that Show passes to the frame, so that an
        // entry and the active object can be matched.
        item->SetProperty(CNavigatorDialog::kPropNavId, std::to_wstring(drawing->Qry_Id()));
        item->SetProperty(CNavigatorDialog::kPropNavName, drawing->GetName());
        // The label differs from the name on purpose of the checks: a question that reads "Delete
        // Label Incident ?" proves that the label was used and not the name.
        item->SetProperty(CNavigatorDialog::kPropNavLabel, L"Label " + drawing->GetName());
        layer->AddShape(std::move(item), 0);
        top += kItemHeight;
      }
      return scene;
    });
    // The handler reads answer_ when a box appears, so a test may change the answer at any time
    // before the command runs.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      messages_.push_back(text);
      return answer_;
    });
  }
  void TearDown() override {
    // The frames go first, while the hooks they may call are still in place. The hooks are static
    // and some hold a pointer to this fixture, so they must be reset before it is destroyed.
    frames_.clear();
    CNavigatorDialog::SetSceneSource(nullptr);
    CNavigatorDialog::SetRenameRunner(nullptr);
    CNavigatorDialog::SetScenebookPrompt(nullptr);
    fw::MessageBox::SetHandler(nullptr);
    FrameTest::TearDown();
  }

  // May be called several times in one test: each call makes a new case and frame, and doc_ and
  // frame_ then refer to the latest ones. The returned navigator belongs to that frame.
  CNavigatorDialog& Open(const std::vector<test::SceneDef>& scenes,
                         int docType = CDravelinDoc::kTypeCase) {
    doc_ = &MakeCase(scenes, docType);
    frame_ = &MakeFrame(doc_);
    auto& navigator = dynamic_cast<CNavigatorDialog&>(*frame_->Navigator());
    // Gives the navigator a definite size, which the test of the rename dialog's position relies
    // on when it measures the list.
    navigator.Move(0, 0, 200, 600);
    navigator.SyncSelection(true);
    // Cleared last, after the set-up steps, so that a modified flag seen later comes from what the
    // test did.
    doc_->SetModifiedFlag(false);
    return navigator;
  }

  kWrkBk& Book() { return *doc_->GetWorkbook(); }
  // The scene must exist under this name, because the result of the search is dereferenced
  // directly. After a rename, look it up by its id or by the new name.
  kDrawing& Scene(const std::wstring& name) { return *Book().FindSceneByName(name); }

  // The frame shows the scene as a node of the kind.
  void Show(int kind, const std::wstring& name) {
    kDrawing& scene = Scene(name);
    // The kinds used here are 2 for a form, 4 for a symbol and 16 for a diagram. The kind must
    // match the one the scene source gives the entry.
    frame_->SetActiveEditor(kind, std::to_wstring(scene.Qry_Id()), name, 0, L"", L"", 0);
  }

  // A drawing view on the form's "Form Entry" layer that shows the scene.
  void AddView(const std::wstring& form, const std::wstring& view, const std::wstring& shown) {
    kDrawing& page = Scene(form);
    kLayer* entry = page.FindLayerByName(L"Form Entry");
    // The layer is made once and then shared, so further views of a form join it in the order they
    // are added. The clone test depends on that order when it reads views[0] and views[1].
    if (entry == nullptr) entry = page.AddLayer(L"Form Entry");
    auto item = std::make_unique<fiDrView>(kRect(SPoint{0, 0}, 100, 40, 0.0), view);
    item->SetProperty(kShape::kPropName, view);
    // The link holds the scene's name, not its id, so a cloned form must have its links rewritten
    // to show diagrams of its own.
    item->SetProperty(formItem::kPropLinkScene, shown);
    entry->AddShape(std::move(item), 0);
  }

  // The rename dialog runs with the typed text, OK pressed; a dialog still open is cancelled.
  void TypeInRename(const std::wstring& typed) {
    CNavigatorDialog::SetRenameRunner([this, typed](CDlgRename& dialog) {
      // The timer is queued before DoModal blocks, and it fires inside the dialog's own event
      // loop. Queued after DoModal, it would come too late to press anything.
      QTimer::singleShot(0, [this, typed] {
        // A QPointer, because pressing OK can close and destroy the dialog. It then turns null,
        // and the check below does not touch a dead widget.
        QPointer<QWidget> shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        auto* edit = shown->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Keeps the limit and the position while the dialog is still there; the tests check them
        // after OnRename has returned.
        limit_ = edit->maxLength();
        shownAt_ = shown->window()->frameGeometry().topLeft();
        edit->setText(QString::fromStdWString(typed));
        for (QPushButton* button : shown->findChildren<QPushButton*>()) {
          if (button->text() == QStringLiteral("OK")) button->click();
        }
        // Still visible after OK means that the name was refused. Cancel then ends the modal loop,
        // without which OnRename would never return.
        if (shown && shown->isVisible()) {
          stayedOpen_ = true;
          for (QPushButton* button : shown->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Cancel")) button->click();
          }
        }
      });
      return dialog.DoModal();
    });
  }

  std::vector<std::wstring> Names() { return Book().Qry_SceneNames(); }

  // Set by Open and not owned here; null until then.
  CDravelinDoc* doc_ = nullptr;
  CFrameCommon* frame_ = nullptr;
  std::vector<std::wstring> messages_;
  // Yes unless a test says otherwise, so a command that stays without effect was not stopped by
  // the answer.
  int answer_ = fw::kIdYes;
  // Stays -1 until a rename dialog has been shown, so a check of the limit also proves that the
  // dialog ran.
  int limit_ = -1;
  QPoint shownAt_;
  // The runner only ever sets this to true, so a test with several renames must reset it before
  // each one.
  bool stayedOpen_ = false;
};

TEST_F(NavigatorStructureTest, RenameCleansTheNameOrRefusesIt) {
  // "name" is what the scene is called afterwards and "open" tells whether the dialog refused to
  // close on OK. For " a<b " the outer blanks and the "<" are dropped, which leaves "ab": Yes
  // takes it, No keeps "Incident" and the dialog open.
  const struct Case {
    const char* what;
    std::wstring typed;
    int answer;
    std::wstring name;
    bool open;
    std::wstring message;
  } cases[] = {
      {"a plain name", L"Witness", fw::kIdYes, L"Witness", false, L""},
      {"a device name", L"CON", fw::kIdYes, L"Incident", true, L"Invalid name."},
      {"a device name with extension", L"lpt3.txt", fw::kIdYes, L"Incident", true,
       L"Invalid name."},
      {"blanks and a forbidden character offered without", L" a<b ", fw::kIdYes, L"ab", false,
       L"Suggested name: ab"},
      {"the offer declined", L" a<b ", fw::kIdNo, L"Incident", true, L"Suggested name: ab"},
      {"another scene's name", L"Vehicle", fw::kIdYes, L"Incident", false,
       L"already contains a drawing with the name Vehicle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a new document, so the scene is called "Incident" again whatever the
    // case before did.
    CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Vehicle", 1}});
    messages_.clear();
    stayedOpen_ = false;
    answer_ = c.answer;
    Show(2, L"Incident");
    // Taken before the rename, since a search for "Incident" finds nothing once the name has
    // changed.
    const std::int32_t id = Scene(L"Incident").Qry_Id();
    TypeInRename(c.typed);
    navigator.OnRename();
    EXPECT_EQ(limit_, 35);
    EXPECT_EQ(Book().FindSceneById(id)->GetName(), c.name);
    EXPECT_EQ(stayedOpen_, c.open);
    if (c.message.empty()) {
      EXPECT_TRUE(messages_.empty());
    } else {
      ASSERT_FALSE(messages_.empty());
      // Only a part of the first message is compared, so the rest of its wording may change
      // freely.
      EXPECT_NE(messages_.front().find(c.message), std::wstring::npos) << messages_.front();
    }
    // Every confirmed dialog marks the case, the duplicate name too.
    EXPECT_EQ(doc_->IsModified(), !c.open);
  }
}

TEST_F(NavigatorStructureTest, RenamedFormTellsItsScenesAndStaysShown) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Vehicle", 1}});
  auto hearing = std::make_unique<HearingDiagram>(L"Site");
  // The plain pointer is taken before the workbook receives ownership. It stays valid as long as
  // the scene is in the workbook.
  HearingDiagram* site = hearing.get();
  Book().AppendScene(std::move(hearing));
  Show(2, L"Incident");
  const std::wstring id = frame_->ActiveObjectId();
  TypeInRename(L"Intake");
  navigator.OnRename();
  // One notification with the old and new name as "old=new", which lets other scenes follow the
  // form by name.
  EXPECT_EQ(site->heard, (std::vector<std::wstring>{L"SCNMCHANGE:Incident=Intake"}));
  EXPECT_EQ(frame_->ActiveObjectId(), id);
  EXPECT_EQ(frame_->ActiveObjectName(), L"Intake");
  EXPECT_NE(navigator.FindNavItem(2, id), nullptr);
  // The list entry is found by the unchanged id and already carries the new name, so the rename
  // has refreshed the list too.
  EXPECT_EQ(navigator.FindNavItem(2, id)->Qry_Property(CNavigatorDialog::kPropNavName), L"Intake");
  // The dialog takes 35 characters: a GUID cannot be typed whole.
  TypeInRename(L"0F3C2A9E-1B2D-4C5E-8F70-A1B2C3D4E5F6");
  navigator.OnRename();
  // QLineEdit cuts text set by code to its maximum length as well: of the 36 characters the final
  // "6" is lost, and 35 remain.
  EXPECT_EQ(Book().FindSceneById(std::stoi(id))->GetName(), L"0F3C2A9E-1B2D-4C5E-8F70-A1B2C3D4E5F");
  // The cut text is no longer a full GUID, so the flag for GUID names stays clear.
  EXPECT_EQ(Book().FindSceneById(std::stoi(id))->Qry_Flag(2, kDrawing::kFlagGuidName), 0u);
}

TEST_F(NavigatorStructureTest, CaptionRenameOfADiagramInACase) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}});
  auto hearing = std::make_unique<HearingDiagram>(L"Site");
  HearingDiagram* site = hearing.get();
  Book().AppendScene(std::move(hearing));
  // The diagram joined the workbook after Open had filled the lists, so they must be rebuilt
  // before it has an entry to rename.
  navigator.RefreshFormsList();
  Show(16, L"Site");
  TypeInRename(L"North yard");
  navigator.OnRename();
  // For a diagram in a case the typed text becomes the caption. The scene's name stays, so form
  // views that link to it by name keep working.
  EXPECT_EQ(site->GetName(), L"Site");
  // Bit 256 of flag word 2 is set by the caption rename.
  EXPECT_NE(site->Qry_Flag(2, 256), 0u);
  // The order counts: the new label is announced first, and the recalculation, which has no text,
  // follows.
  EXPECT_EQ(site->heard, (std::vector<std::wstring>{L"NAVLABELCHANGE:North yard", L"RECALC:"}));
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(NavigatorStructureTest, AttachmentRenameKeepsItsExtensionAndFolder) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}});
  auto attachment = std::make_unique<kWrkBk>();
  // An attachment is addressed by this GUID, not by a scene id; SetActiveEditor below passes the
  // same text with kind 64.
  attachment->SetProperty(kWrkBk::kPropGuid, L"{A1}");
  attachment->SetProperty(kWrkBk::kPropFile, L"C:\\Evidence\\photo 7.jpg");
  attachment->AppendScene(std::make_unique<kDrawing>(L"photo 7.jpg", kScale{}));
  // A second attachment of the same name does not stop the rename.
  auto other = std::make_unique<kWrkBk>();
  other->SetProperty(kWrkBk::kPropGuid, L"{A2}");
  other->AppendScene(std::make_unique<kDrawing>(L"Front.jpg", kScale{}));
  kWrkBk* renamed = attachment.get();
  ASSERT_TRUE(doc_->Attachments().InsertAt(std::move(attachment), 0));
  ASSERT_TRUE(doc_->Attachments().InsertAt(std::move(other), 1));
  frame_->SetActiveEditor(64, L"{A1}", L"photo 7.jpg", 0, L"", L"", 0);
  // Typed without an extension: "Front" becomes "Front.jpg", taking ".jpg" from "photo 7.jpg".
  TypeInRename(L"Front");
  navigator.OnRename();
  EXPECT_EQ(renamed->Qry_SceneAt(0)->GetName(), L"Front.jpg");
  // Only the last part of the path changes; the folder stays as it was.
  EXPECT_EQ(renamed->Qry_Property(kWrkBk::kPropFile), L"C:\\Evidence\\Front.jpg");
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(NavigatorStructureTest, RenameDialogOpensBesideTheEntry) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Vehicle", 1}});
  Show(2, L"Vehicle");
  TypeInRename(L"Witness");
  navigator.OnRename();
  kWndIcons& list = *navigator.FormsList();
  // The list's right edge is in its own client coordinates and must be mapped to the screen,
  // because the dialog's position was recorded in screen coordinates.
  const fw::Point listRight = list.ClientToScreen(fw::Point{list.ClientRect().right, 0});
  EXPECT_EQ(shownAt_.x(), listRight.x + 10);
  // The second entry's top: one item below the list's first.
  EXPECT_GT(shownAt_.y(), list.ClientToScreen(fw::Point{0, 0}).y);
}

TEST_F(NavigatorStructureTest, RenameDialogOpensBesideItsAnchorMirroredRightToLeft) {
  const fw::Rect anchor{10, 200, 210, 230};
  EXPECT_EQ(CDlgRename::PlaceBeside(anchor, 300, false).x, 210);
  EXPECT_EQ(CDlgRename::PlaceBeside(anchor, 300, false).y, 200);
  // Right to left, the dialog's width and a gap of 12 are taken from the anchor's left edge: 10 -
  // 300 - 12 = -302. The result may be negative, as it is not held to the screen here.
  EXPECT_EQ(CDlgRename::PlaceBeside(anchor, 300, true).x, 10 - 300 - 12);
  EXPECT_EQ(CDlgRename::PlaceBeside(anchor, 300, true).y, 200);
}

TEST_F(NavigatorStructureTest, DeletingAFormTakesTheDiagramsOnlyItShows) {
  // "left" lists the scenes that remain, in workbook order. Site is shown by Incident alone and
  // goes with it, while Vehicle also shows Shared, which therefore stays. Witness shows no
  // diagram, so deleting it removes just the form.
  const struct Case {
    const char* what;
    std::wstring deleted;
    int answer;
    std::vector<std::wstring> left;
    std::wstring shown;
  } cases[] = {
      {"the first form: its own diagram goes, the shared one stays",
       L"Incident",
       fw::kIdYes,
       {L"Vehicle", L"Witness", L"Shared"},
       L"Vehicle"},
      {"the last form: the one before it is shown",
       L"Witness",
       fw::kIdYes,
       {L"Incident", L"Vehicle", L"Site", L"Shared"},
       L"Vehicle"},
      {"No to the question",
       L"Incident",
       fw::kIdNo,
       {L"Incident", L"Vehicle", L"Witness", L"Site", L"Shared"},
       L"Incident"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator =
        Open({{L"Incident", 1}, {L"Vehicle", 1}, {L"Witness", 1}, {L"Site", 3}, {L"Shared", 3}});
    AddView(L"Incident", L"Map", L"Site");
    AddView(L"Incident", L"Overview", L"Shared");
    AddView(L"Vehicle", L"Overview", L"Shared");
    // The scenes' views were added after Open, so the lists are rebuilt before the delete.
    navigator.RefreshFormsList();
    messages_.clear();
    answer_ = c.answer;
    Show(2, c.deleted);
    navigator.OnItemDelete();
    // One question per delete: the diagrams that go along are not asked about separately.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_.front(), L"Delete Label " + c.deleted + L" ?");
    EXPECT_EQ(Names(), c.left);
    // The next form takes over, or the one before it when the last form was deleted. After No the
    // form stays active.
    EXPECT_EQ(frame_->ActiveObjectName(), c.shown);
    EXPECT_EQ(doc_->IsModified(), c.answer == fw::kIdYes);
  }
}

TEST_F(NavigatorStructureTest, TheLastFormIsNeverDeleted) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Site", 3}});
  Show(2, L"Incident");
  // The standing answer is Yes, so it is the rule itself that keeps the form. The diagram beside
  // it does not count as a second form.
  navigator.OnItemDelete();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Incident", L"Site"}));
  EXPECT_FALSE(doc_->IsModified());
}

TEST_F(NavigatorStructureTest, FormsMoveAmongTheForms) {
  // Steps count forms and skip diagrams. Incident moved down by one passes Site and Vehicle and
  // lands in front of Witness; Vehicle moved down has no form after next to stand in front of, so
  // it goes to the end.
  const struct Case {
    const char* what;
    std::wstring moved;
    int amount;
    std::vector<std::wstring> order;
  } cases[] = {
      {"up from the first: nothing",
       L"Incident",
       -1,
       {L"Incident", L"Site", L"Vehicle", L"Witness"}},
      {"up past a diagram", L"Vehicle", -1, {L"Vehicle", L"Incident", L"Site", L"Witness"}},
      {"down in front of the form after next",
       L"Incident",
       1,
       {L"Site", L"Vehicle", L"Incident", L"Witness"}},
      {"down before the last: to the end",
       L"Vehicle",
       1,
       {L"Incident", L"Site", L"Witness", L"Vehicle"}},
      {"down from the last: nothing",
       L"Witness",
       1,
       {L"Incident", L"Site", L"Vehicle", L"Witness"}},
      {"to the top is no form move",
       L"Witness",
       -32767,
       {L"Incident", L"Site", L"Vehicle", L"Witness"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator =
        Open({{L"Incident", 1}, {L"Site", 3}, {L"Vehicle", 1}, {L"Witness", 1}});
    Show(2, c.moved);
    navigator.MoveScene(c.amount);
    EXPECT_EQ(Names(), c.order);
  }
}

TEST_F(NavigatorStructureTest, ScenesOfOtherDocumentsMoveInWorkbookOrder) {
  // Here each scene counts, whatever its type. The amounts -32767 and 32767 stand for the top and
  // the bottom, others for steps, and a move that changes no order leaves the document unmodified.
  const struct Case {
    const char* what;
    std::wstring moved;
    int amount;
    std::vector<std::wstring> order;
    bool modified;
  } cases[] = {
      {"to the top", L"C", -32767, {L"C", L"A", L"B"}, true},
      {"to the bottom", L"A", 32767, {L"B", L"C", L"A"}, true},
      {"down by one", L"A", 1, {L"B", L"A", L"C"}, true},
      {"up from the first: nothing", L"A", -1, {L"A", L"B", L"C"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator =
        Open({{L"A", 3}, {L"B", 3}, {L"C", 3}}, CDravelinDoc::kTypeSceneWorkbook);
    Show(16, c.moved);
    navigator.MoveScene(c.amount);
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(doc_->IsModified(), c.modified);
  }
}

TEST_F(NavigatorStructureTest, ACloneOfAFormGetsItsOwnDiagrams) {
  CNavigatorDialog& navigator =
      Open({{L"Incident", 1}, {L"Site", 3}, {L"0F3C2A9E-1B2D-4C5E-8F70-A1B2C3D4E5F6", 3}});
  // Set on the original only, so finding it on the clone shows that the form's properties are
  // copied.
  Scene(L"Incident").SetProperty(77, L"Report");
  AddView(L"Incident", L"Map", L"Site");
  AddView(L"Incident", L"Inset", L"0F3C2A9E-1B2D-4C5E-8F70-A1B2C3D4E5F6");
  Show(2, L"Incident");
  navigator.OnItemClone();
  const std::vector<std::wstring> names = Names();
  // Three scenes become six: the form and both diagrams it shows are each copied once.
  ASSERT_EQ(names.size(), 6u);
  // The cloned form stands directly after its original, ahead of the diagrams.
  ASSERT_EQ(names[1], L"Incident 2");
  kDrawing& clone = Scene(L"Incident 2");
  EXPECT_EQ(clone.Qry_Property(77), L"Report");
  EXPECT_NE(clone.Qry_Property(78), L"");
  std::vector<kShape*> views;
  clone.CollectFormDiagramViews(views);
  ASSERT_EQ(views.size(), 2u);
  const std::wstring map = views[0]->Qry_Property(formItem::kPropLinkScene);
  const std::wstring inset = views[1]->Qry_Property(formItem::kPropLinkScene);
  EXPECT_EQ(map, L"Site 2");
  // A diagram named by a GUID gets a fresh GUID of the same 36 characters, whereas "Site" gets the
  // next free number.
  EXPECT_EQ(inset.size(), 36u);
  EXPECT_NE(inset, L"0F3C2A9E-1B2D-4C5E-8F70-A1B2C3D4E5F6");
  EXPECT_NE(Book().FindSceneByName(map), nullptr);
  ASSERT_NE(Book().FindSceneByName(inset), nullptr);
  // The copy is also flagged as having a GUID name, so it is treated like its original and not
  // like a typed name.
  EXPECT_NE(Book().FindSceneByName(inset)->Qry_Flag(2, kDrawing::kFlagGuidName), 0u);
  // The original still shows its own.
  std::vector<kShape*> own;
  // Cloning must not redirect the links of the source form, or both forms would share the new
  // diagrams.
  Scene(L"Incident").CollectFormDiagramViews(own);
  EXPECT_EQ(own[0]->Qry_Property(formItem::kPropLinkScene), L"Site");
  EXPECT_EQ(frame_->ActiveObjectName(), L"Incident 2");
  EXPECT_TRUE(doc_->IsModified());
}

TEST_F(NavigatorStructureTest, GuidAndIgnoreMarksMarkTheCaseModified) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Vehicle", 1}});
  Show(2, L"Incident");
  navigator.OnCreateGuid();
  const std::wstring guid = Scene(L"Incident").Qry_Property(114);
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_TRUE(doc_->IsModified());
  doc_->SetModifiedFlag(false);
  // A second call keeps the existing GUID and so leaves the case unmodified; the flag was cleared
  // just before to show this.
  navigator.OnCreateGuid();
  EXPECT_EQ(Scene(L"Incident").Qry_Property(114), guid);
  EXPECT_FALSE(doc_->IsModified());
  navigator.OnClearGuid();
  EXPECT_EQ(Scene(L"Incident").Qry_Property(114), L"");
  EXPECT_TRUE(doc_->IsModified());
  doc_->SetModifiedFlag(false);
  navigator.OnIgnoreInXml(true);
  // The ignore mark is bit 128 of flag word 2; the call with false clears the same bit.
  EXPECT_NE(Scene(L"Incident").Qry_Flag(2, 128), 0u);
  EXPECT_TRUE(doc_->IsModified());
  navigator.OnIgnoreInXml(false);
  EXPECT_EQ(Scene(L"Incident").Qry_Flag(2, 128), 0u);
}

TEST_F(NavigatorStructureTest, SymbolCommands) {
  {
    SCOPED_TRACE("the only symbol is not deleted");
    CNavigatorDialog& navigator = Open({{L"Arrow", 9}}, CDravelinDoc::kTypeSceneWorkbook);
    Show(4, L"Arrow");
    // Command 0 deletes, 1 clones and 3 copies the icon.
    navigator.OnSymbolCommand(0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Arrow"}));
    EXPECT_FALSE(doc_->IsModified());
  }
  {
    SCOPED_TRACE("delete shows the next symbol first");
    CNavigatorDialog& navigator =
        Open({{L"Arrow", 9}, {L"Cone", 9}}, CDravelinDoc::kTypeSceneWorkbook);
    Show(4, L"Arrow");
    navigator.OnSymbolCommand(0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Cone"}));
    EXPECT_EQ(frame_->ActiveObjectName(), L"Cone");
    EXPECT_TRUE(doc_->IsModified());
  }
  {
    SCOPED_TRACE("clone: a free number, right after it, while the editor keeps its scene");
    CNavigatorDialog& navigator =
        Open({{L"Cone 2", 9}, {L"Cone 1", 9}}, CDravelinDoc::kTypeSceneWorkbook);
    Show(4, L"Cone 2");
    navigator.OnSymbolCommand(1);
    // "Cone 2" is cloned while 1 and 2 are taken, so the copy becomes "Cone 3". It goes right
    // after its source, not to the end.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Cone 2", L"Cone 3", L"Cone 1"}));
    EXPECT_EQ(frame_->ActiveObjectName(), L"Cone 2");
    EXPECT_TRUE(doc_->IsModified());
  }
  {
    SCOPED_TRACE("copy without an icon does nothing");
    CNavigatorDialog& navigator = Open({{L"Arrow", 9}}, CDravelinDoc::kTypeSceneWorkbook);
    Show(4, L"Arrow");
    navigator.OnSymbolCommand(3);
    EXPECT_FALSE(doc_->IsModified());
  }
}

TEST_F(NavigatorStructureTest, AppendWithoutAFileChangesNothing) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}});
  // Returning true stands for a confirmed file choice, so the failure comes from opening the
  // missing file and not from a cancelled prompt.
  CNavigatorDialog::SetScenebookPrompt([](std::wstring& path) {
    path = L"/no/such/case.qtv";
    return true;
  });
  navigator.OnAppendScenebook();
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Incident"}));
  EXPECT_FALSE(doc_->IsModified());
  // The user is told once, and the workbook keeps its scenes.
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(NavigatorStructureTest, ViewCommandsGoToTheFrameForTheActiveDiagram) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Site", 3}});
  std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>> sent;
  for (const unsigned message : {1899u, 1900u, 1901u}) {
    frame_->SetMessageHandler(message, [&sent, message](std::uintptr_t w, std::intptr_t l) {
      sent.emplace_back(message, w, l);
      return std::intptr_t{0};
    });
  }
  const auto site = static_cast<std::uintptr_t>(Scene(L"Site").Qry_Id());
  const auto send = [&](int viewKey) {
    frame_->SetActiveEditor(16, std::to_wstring(site), L"Site", viewKey, L"", L"", 0);
    // Cleared after the editor change, so only what the four calls below send is counted.
    sent.clear();
    navigator.SendViewMessage(1899, 0);
    // -1 stands for the view key of the active editor: with key 2 it is sent as 2. With key 0 the
    // calls with -1 send nothing, and only the explicit 0 above goes out.
    navigator.SendViewMessage(1899, -1);
    navigator.SendViewMessage(1900, -1);
    navigator.SendViewMessage(1901, -1);
  };
  // On the diagram's own entry only "Make Primary View" of view 0 goes.
  send(0);
  EXPECT_EQ(sent,
            (std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>>{{1899u, site, 0}}));
  send(2);
  EXPECT_EQ(sent, (std::vector<std::tuple<unsigned, std::uintptr_t, std::intptr_t>>{
                      {1899u, site, 0}, {1899u, site, 2}, {1900u, site, 2}, {1901u, site, 2}}));
  // Nothing for a form.
  Show(2, L"Incident");
  sent.clear();
  navigator.SendViewMessage(1899, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(NavigatorStructureTest, AppendTakesTheTickedScenesUnderFreeNames) {
  test::TempTree files;
  const std::wstring path = files.Path("Other case.qtv");
  ASSERT_TRUE(setting::kAppDataFolder.Set(files.MakeDir("app data")));
  {
    CDravelinDoc& other = MakeCase({{L"Incident", 1}, {L"Site", 3}, {L"Sketch", 3}},
                                   CDravelinDoc::kTypeSceneWorkbook);
    // The file must exist before the cases run, as each of them reads it anew through the prompt.
    ASSERT_TRUE(other.DoSave(path, true)) << fw::WideToUtf8(other.m_strLastError);
  }
  const struct Case {
    const char* what;
    std::vector<int> ticked;
    std::vector<std::wstring> names;
    bool modified;
  } cases[] = {
      {"nothing ticked: nothing appended", {}, {L"Incident", L"Site"}, false},
      {"two ticked, one name taken",
       {0, 2},
       {L"Incident", L"Site", L"Incident 2", L"Sketch"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Site", 3}});
    CNavigatorDialog::SetScenebookPrompt([path](std::wstring& chosen) {
      chosen = path;
      return true;
    });
    std::vector<std::wstring> offered;
    // Queued before the command, because the list of scenes is modal. "offered" may be captured by
    // reference, since the timer fires while OnAppendScenebook is still running.
    QTimer::singleShot(0, [&offered, ticked = c.ticked] {
      QPointer<QWidget> shown = QApplication::activeModalWidget();
      ASSERT_NE(shown, nullptr);
      auto* list = shown->findChild<QListWidget*>();
      ASSERT_NE(list, nullptr);
      for (int row = 0; row < list->count(); ++row)
        offered.push_back(list->item(row)->text().toStdWString());
      // Rows follow the file's scene order, so 0 and 2 tick Incident and Sketch.
      for (const int row : ticked) list->item(row)->setCheckState(Qt::Checked);
      for (QPushButton* button : shown->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("OK")) button->click();
      }
    });
    navigator.OnAppendScenebook();
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"Incident", L"Site", L"Sketch"}));
    // "Incident" is taken in the open case and arrives as "Incident 2"; "Sketch" is free and keeps
    // its name. Both are added at the end.
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(doc_->IsModified(), c.modified);
  }
}

TEST_F(NavigatorStructureTest, AHostedDiagramsRowTakesNoOccurrenceBeyondItsMost) {
  CNavigatorDialog& navigator = Open({{L"Incident", 1}, {L"Site", 3}, {L"Sketch", 3}});
  kLayer* entry = Scene(L"Incident").AddLayer(L"Form Entry");
  auto row = std::make_unique<fiFormRow>(kRect(SPoint{0, 0}, 100, 100, 0.0), L"Scenes");
  row->SetProperty(formItem::kPropRowKey, L"1");
  row->SetProperty(formItem::kPropFormRowType, L"10");
  row->SetProperty(formItem::kPropRowOccursMax, L"1");
  // One occurrence present and one at the most, so the row is full from the start.
  row->SetProperty(formItem::kPropRowCount, L"1");
  entry->AddShape(std::move(row), 0);
  AddView(L"Incident", L"Map", L"Site");
  // AddView has just put the view at the end of the layer, so back() is that view. The shared row
  // key "1" ties it to the row above, which makes Site a diagram hosted by a full row.
  entry->Manager().Members().back()->SetProperty(formItem::kPropRowKey, L"1");
  const struct Case {
    const char* what;
    std::wstring diagram;
    bool insert;
    const char* scope;
    const char* text;
  } cases[] = {
      {"clone at the most", L"Site", false, "CNavigatorDialog::OnItemClone",
       "Additional rows not allowed"},
      {"insert at the most", L"Site", true, "CNavigatorDialog::OnItemInsert",
       "Additional rows not allowed"},
      {"clone of a diagram no form shows", L"Sketch", false, "CNavigatorDialog::OnItemClone",
       "No host form detected"},
      {"insert of a diagram no form shows", L"Sketch", true, "CNavigatorDialog::OnItemInsert",
       "Failed to get hosted form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count below covers this command alone.
    test::LogCapture log;
    Show(16, c.diagram);
    if (c.insert)
      navigator.OnItemInsert();
    else
      navigator.OnItemClone();
    // A refusal is reported in the log under the command's own scope, exactly once, and not in a
    // message box.
    EXPECT_EQ(log.Count(Log::kErr, c.scope, c.text), 1);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Incident", L"Site", L"Sketch"}));
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_TRUE(messages_.empty());
  }
}

}  // namespace
}  // namespace frame_navigator_structure_test
