// The formset selection over fixture formsets in a temporary Forms folder: the groups and their
// formsets in the tree, the check boxes kept in step, and the hidden list OK stores.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/EnglishLibrary.h"
#include "app/ProgramFormsets.h"
#include "forms/FormsInstall.h"
#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "frame/StartupFormsetSelection.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "settings/SettingKeysFormsets.h"

namespace frame_startup_formset_selection_test {
namespace {

// The property id under which Write stores a formset's group list. The dialog's tree is built from
// that text.
constexpr std::uint16_t kFsGroupName = 19;
// Write opens each fixture file with these flags: the file is made anew and nothing else may open
// it while the storage is alive.
constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;

using Dialog = CDlgStartupFormsetSelection;

// One fixture formset. Write turns it into a real file, so the dialog reads these three values
// back from disk and not from memory.
struct FormsetDef {
  // Serves twice: as the file's name below Forms and as the master file property. The keys of the
  // hidden list end in this name, extension included.
  const char* file;
  // The text shown in the tree. When it is empty the file name without its extension stands in, so
  // Blank.tvfs shows as "Blank".
  std::wstring description;
  // Group names parted by '|'. Spaces around a name and empty parts are dropped: " Traffic ||
  // Police " puts Crash Report under Traffic and Police and nowhere else. An empty text makes the
  // formset a root of its own, as Sketch is.
  std::wstring groups;
};

// Formsets in name order, as the globals list them.
const FormsetDef kFixtures[] = {
    {"A.tvfs", L"Arrest", L"Custody"},
    {"B.tvfs", L"Custody", L"Custody"},
    {"Crash.tvfs", L"Crash Report", L" Traffic || Police "},
    {"Cuff.tvfs", L"ankle tag", L"Custody|evidence"},  // sorts ignoring case
    {"Sketch.tvfs", L"Sketch", L""},
    {"System.tvfs", L"System", L"Traffic"},
    {"Theft.tvfs", L"Theft", L"Police"},
};

// "Group" or "Group/Formset": the tree's item of that path.
QTreeWidgetItem* Find(QTreeWidget* tree, const std::wstring& path) {
  // Without a slash find gives npos, and substr(0, npos) is then the whole path, so a bare group
  // name needs no case of its own here.
  const std::size_t slash = path.find(L'/');
  const QString group = QString::fromStdWString(path.substr(0, slash));
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = tree->topLevelItem(i);
    // The comparison minds case, so a path must be spelled as the tree shows it: "evidence", not
    // "Evidence".
    if (root->text(0) != group) continue;
    if (slash == std::wstring::npos) return root;
    const QString name = QString::fromStdWString(path.substr(slash + 1));
    for (int j = 0; j < root->childCount(); ++j)
      if (root->child(j)->text(0) == name) return root->child(j);
  }
  // Reached for an unknown group and for a known group without that formset. Toggle turns this
  // null into a test failure.
  return nullptr;
}

// The tree as "Group[x]: Formset[x], ..." lines, x for a checked item.
std::vector<std::wstring> Shape(QTreeWidget* tree) {
  // A partly checked item would read "[ ]" too, since anything but Qt::Checked counts as not
  // checked.
  const auto mark = [](QTreeWidgetItem* item) {
    return item->text(0).toStdWString() + (item->checkState(0) == Qt::Checked ? L"[x]" : L"[ ]");
  };
  std::vector<std::wstring> lines;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = tree->topLevelItem(i);
    // The colon is written even when nothing follows it, so a root without children reads
    // "Sketch[x]:". Each child then adds one space and its own mark.
    std::wstring line = mark(root) + L":";
    for (int j = 0; j < root->childCount(); ++j) line += L" " + mark(root->child(j));
    lines.push_back(line);
  }
  return lines;
}

// As the user's click on the item's check box does.
void Toggle(QTreeWidget* tree, const std::wstring& path) {
  QTreeWidgetItem* item = Find(tree, path);
  // A fatal assertion leaves Toggle but not its caller: the remaining toggles and the button press
  // still run, so the modal dialog still closes.
  ASSERT_NE(item, nullptr) << fw::WideToUtf8(path);
  // Setting the state makes the tree widget emit itemChanged, the signal a mouse click on the box
  // leads to. The group and its formsets can therefore already be in step when this returns.
  item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Gives each test a fresh Forms folder with the fixtures in it and catches message boxes. A test
// sets the hidden list first, then calls Run, and checks the setting after Run has returned.
class StartupFormsetSelectionTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    test::EnglishLibraryTest::SetUp();
    RegisterModelClasses();
    globals_.productName = L"Pyrelta";
    // Must match the extension of the fixture files, which are the formsets the tests expect to
    // find listed.
    globals_.formsetExtension = L".tvfs";
    // The same folder Write builds its paths in. The two have to agree, or the dialog would list a
    // folder without the fixtures.
    globals_.formsFolder = tree_.MakeDir("Forms");
    InstallFormsetServices(globals_);
    for (const FormsetDef& def : kFixtures) Write(def);
    // Writing a document lists the formsets: the next query lists the folder again.
    globals_.Formsets().ClearFormsets();
    // Stands in for the real message box, which would wait for a user and hang the test inside the
    // dialog's own loop. Text and flags are kept for the test to compare, and the answer is OK.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      messages_.push_back(text);
      flags_.push_back(flags);
      return fw::kIdOk;
    });
  }
  // Undoes SetUp in reverse. The message handler holds this fixture's address, so it has to be
  // gone before the fixture is destroyed, and the base class comes last as it came first.
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    globals_.SetFormsetServices(nullptr);
    test::EnglishLibraryTest::TearDown();
  }

  // Builds a document with just the three properties, then creates the storage, stores the
  // document and commits, in that order. A caller that writes after SetUp must clear the formset
  // list again before it opens the dialog.
  void Write(const FormsetDef& def) {
    CDravelinDoc doc;
    doc.SetProperty(docprop::kFsMasterFile, fw::Utf8ToWide(def.file));
    doc.SetProperty(docprop::kFsDescription, def.description);
    doc.SetProperty(kFsGroupName, def.groups);
    std::unique_ptr<fw::Storage> root;
    const std::wstring path = tree_.Path(std::string("Forms/") + def.file);
    // The assertions in here end Write alone. SetUp would go on with the next fixture, and the
    // failure then also shows in the trees the tests compare.
    ASSERT_EQ(fw::Storage::Create(path, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(doc, *root, error)) << fw::WideToUtf8(error);
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }

  // Runs the dialog modally with the user's actions; its answer.
  int Run(const std::function<void(Dialog&, QTreeWidget*)>& act) {
    Dialog dialog;
    // Queued before DoModal because DoModal does not return until the dialog ends. The timer fires
    // from the dialog's own event loop, when the tree is already filled. Capturing by reference is
    // sound since dialog and act both outlive that loop.
    QTimer::singleShot(0, [&] {
      auto* tree = qobject_cast<QTreeWidget*>(dialog.Item(Dialog::kIdTree));
      if (tree == nullptr) {
        ADD_FAILURE() << "no tree";
        // Without this the modal loop would have nobody to end it and the test would hang instead
        // of failing.
        dialog.EndDialog(Dialog::kIdCancel);
        return;
      }
      act(dialog, tree);
      // A refused OK leaves the dialog open.
      if (dialog.Widget()->isVisible()) dialog.EndDialog(-2);
    });
    return dialog.DoModal();
  }

  static void Press(Dialog& dialog, unsigned id) {
    // The cast is unchecked, so id must name a push button of the dialog. click() runs the
    // connected handlers before it returns, which lets a test look at the tree right after a
    // press.
    static_cast<QPushButton*>(dialog.Item(id))->click();
  }

  std::vector<std::wstring> messages_;
  std::vector<unsigned> flags_;
};

TEST_F(StartupFormsetSelectionTest, GroupsListTheirFormsetsSortedAndCheckedUnlessHidden) {
  struct Case {
    const char* what;
    // The stored form of the list: a '|' before, between and after the keys, each key being the
    // group name directly followed by the file name. "|PoliceCrash.tvfs|" hides Crash Report under
    // Police and leaves it checked under Traffic.
    std::wstring hidden;
    std::vector<std::wstring> shape;
  };
  // Three rules hold in all these trees. Names sort ignoring case, so "ankle tag" precedes
  // "Arrest" and "evidence" falls between Custody and Police. A formset named like its group,
  // B.tvfs in Custody, gets no child item. System.tvfs is left out. A group with children is
  // checked as long as one of them is.
  const Case cases[] = {
      {"nothing hidden",
       L"",
       {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
        L"Police[x]: Crash Report[x] Theft[x]", L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"}},
      {"a formset hidden in one of its groups",
       L"|PoliceCrash.tvfs|",
       {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
        L"Police[x]: Crash Report[ ] Theft[x]", L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"}},
      {"every formset of a group hidden",
       L"|PoliceCrash.tvfs|PoliceTheft.tvfs|SketchSketch.tvfs|",
       {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
        L"Police[ ]: Crash Report[ ] Theft[ ]", L"Sketch[ ]:", L"Traffic[x]: Crash Report[x]"}},
      {"the group's own formset hidden, its child shown",
       L"|CustodyB.tvfs|",
       {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
        L"Police[x]: Crash Report[x] Theft[x]", L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before Run, which creates the dialog that turns this list into check marks.
    ASSERT_TRUE(setting::kHideFormsetFileNames.Set(c.hidden));
    std::vector<std::wstring> shape;
    std::wstring label;
    // The tree and label are copied out while the dialog lives, because it is destroyed when Run
    // returns.
    Run([&](Dialog& dialog, QTreeWidget* tree) {
      shape = Shape(tree);
      label = dialog.GetItemText(Dialog::kIdLabel);
      Press(dialog, Dialog::kIdCancel);
    });
    EXPECT_EQ(shape, c.shape);
    EXPECT_EQ(label,
              L"Select the formsets you would like to use for new dravelins. Formset selections "
              L"can be changed at any time via the Options dialog on the File menu.");
    // Cancel writes nothing.
    EXPECT_EQ(setting::kHideFormsetFileNames.Get(), c.hidden);
  }
}

// Toggles run one after another in a single dialog, so each expected tree below builds on the one
// before. Traffic's Crash Report stays checked when Police's is unchecked: the two items share a
// file but not a state.
TEST_F(StartupFormsetSelectionTest, ChecksOfAGroupAndItsFormsetsStayInStep) {
  std::vector<std::vector<std::wstring>> shapes;
  bool expanded = false;
  Run([&](Dialog& dialog, QTreeWidget* tree) {
    Toggle(tree, L"Police/Theft");  // one of two still checked: the group stays
    shapes.push_back(Shape(tree));
    Toggle(tree, L"Police/Crash Report");  // the last one: the group goes
    shapes.push_back(Shape(tree));
    Toggle(tree, L"Police/Theft");  // one again: the group comes back
    shapes.push_back(Shape(tree));
    Toggle(tree, L"Traffic");  // a group passes its state to its formsets
    // Read straight after the toggle of Traffic, because unchecking a group must also unfold it
    // and show the formsets that changed with it.
    expanded = Find(tree, L"Traffic")->isExpanded();
    shapes.push_back(Shape(tree));
    Toggle(tree, L"Sketch");  // a group without formsets under it
    shapes.push_back(Shape(tree));
    Press(dialog, Dialog::kIdCancel);
  });
  const std::vector<std::vector<std::wstring>> expected = {
      {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
       L"Police[x]: Crash Report[x] Theft[ ]", L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"},
      {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
       L"Police[ ]: Crash Report[ ] Theft[ ]", L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"},
      {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
       L"Police[x]: Crash Report[ ] Theft[x]", L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"},
      {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
       L"Police[x]: Crash Report[ ] Theft[x]", L"Sketch[x]:", L"Traffic[ ]: Crash Report[ ]"},
      {L"Custody[x]: ankle tag[x] Arrest[x]", L"evidence[x]: ankle tag[x]",
       L"Police[x]: Crash Report[ ] Theft[x]", L"Sketch[ ]:", L"Traffic[ ]: Crash Report[ ]"},
  };
  EXPECT_EQ(shapes, expected);
  EXPECT_TRUE(expanded);
}

// The stored list follows the tree from top to bottom. An unchecked group with formsets adds one
// key for its first formset and then a key for each unchecked child, so a key can appear twice, as
// "TrafficCrash.tvfs" does.
TEST_F(StartupFormsetSelectionTest, OkStoresTheKeysOfTheUncheckedFormsets) {
  struct Case {
    const char* what;
    std::wstring before;
    // Applied in order, each flipping the state that the list in before gave the item.
    // "Police/Theft" after "|PoliceTheft.tvfs|" is thus a check, not an uncheck.
    std::vector<std::wstring> toggles;
    std::wstring hidden;
  };
  // In the Custody case the group's first entry in file order is A.tvfs, next comes B.tvfs, the
  // group's own formset, and then the children in tree order: ankle tag (Cuff.tvfs) before Arrest
  // (A.tvfs). With nothing to hide the text is empty, not a lone '|'.
  const Case cases[] = {
      {"all checked", L"|PoliceTheft.tvfs|", {L"Police/Theft"}, L""},
      {"a formset unchecked in one of its groups",
       L"",
       {L"Police/Crash Report"},
       L"|PoliceCrash.tvfs|"},
      {"the last formset of a group unchecked: the group's entry, then the formset",
       L"",
       {L"Traffic/Crash Report"},
       L"|TrafficCrash.tvfs|TrafficCrash.tvfs|"},
      {"a root without formsets under it", L"", {L"Sketch"}, L"|SketchSketch.tvfs|"},
      {"an unchecked group: its first entry, then each unchecked formset",
       L"",
       {L"Police"},
       L"|PoliceCrash.tvfs|PoliceCrash.tvfs|PoliceTheft.tvfs|"},
      {"a group's own formset after its first entry goes with its unchecked group",
       L"",
       {L"Custody"},
       L"|CustodyA.tvfs|CustodyB.tvfs|CustodyCuff.tvfs|CustodyA.tvfs|"},
      {"a hidden formset stays hidden", L"|PoliceCrash.tvfs|", {}, L"|PoliceCrash.tvfs|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(setting::kHideFormsetFileNames.Set(c.before));
    const int result = Run([&](Dialog& dialog, QTreeWidget* tree) {
      for (const std::wstring& path : c.toggles) Toggle(tree, path);
      Press(dialog, Dialog::kIdOk);
    });
    EXPECT_EQ(result, Dialog::kIdOk);
    EXPECT_EQ(setting::kHideFormsetFileNames.Get(), c.hidden);
  }
}

// A refused OK has to leave three things as they were: the dialog open, the marks unchecked and
// the stored list untouched. The second run starts from that same list and shows that an accepted
// OK replaces it.
TEST_F(StartupFormsetSelectionTest, SelectNoneIsRefusedAndSelectAllHidesNothing) {
  ASSERT_TRUE(setting::kHideFormsetFileNames.Set(L"|PoliceTheft.tvfs|"));
  std::vector<std::wstring> none;
  int result = Run([&](Dialog& dialog, QTreeWidget* tree) {
    Press(dialog, Dialog::kIdSelectNone);
    none = Shape(tree);
    Press(dialog, Dialog::kIdOk);
    // Checked inside the action, since Run ends a dialog that is still open as soon as the action
    // returns.
    EXPECT_TRUE(dialog.Widget()->isVisible());
  });
  EXPECT_EQ(result, -2);
  EXPECT_EQ(none, (std::vector<std::wstring>{L"Custody[ ]: ankle tag[ ] Arrest[ ]",
                                             L"evidence[ ]: ankle tag[ ]",
                                             L"Police[ ]: Crash Report[ ] Theft[ ]", L"Sketch[ ]:",
                                             L"Traffic[ ]: Crash Report[ ]"}));
  // Comparing the whole vector also proves that the message came up exactly once.
  EXPECT_EQ(messages_, std::vector<std::wstring>{L"Select at least one formset."});
  EXPECT_EQ(flags_, std::vector<unsigned>{fw::kMbOk | fw::kMbIconInformation});
  EXPECT_EQ(setting::kHideFormsetFileNames.Get(), L"|PoliceTheft.tvfs|");

  // Clearing all marks first means Select All must check each box again, including Theft, which
  // was hidden when the dialog opened.
  result = Run([&](Dialog& dialog, QTreeWidget*) {
    Press(dialog, Dialog::kIdSelectNone);
    Press(dialog, Dialog::kIdSelectAll);
    Press(dialog, Dialog::kIdOk);
  });
  EXPECT_EQ(result, Dialog::kIdOk);
  EXPECT_EQ(setting::kHideFormsetFileNames.Get(), L"");
}

TEST_F(StartupFormsetSelectionTest, FormsetWithoutDescriptionGoesByItsFileName) {
  Write({"Blank.tvfs", L"", L"Police"});
  Write({"Loose Leaf.tvfs", L"", L""});
  // The list cleared in SetUp was filled again by the two writes above, so it is emptied once more
  // to take in both new files.
  globals_.Formsets().ClearFormsets();
  ASSERT_TRUE(setting::kHideFormsetFileNames.Set(L""));
  std::vector<std::wstring> shape;
  Run([&](Dialog& dialog, QTreeWidget* tree) {
    shape = Shape(tree);
    Toggle(tree, L"Police/Blank");
    Toggle(tree, L"Loose Leaf");
    Press(dialog, Dialog::kIdOk);
  });
  EXPECT_EQ(shape, (std::vector<std::wstring>{L"Custody[x]: ankle tag[x] Arrest[x]",
                                              L"evidence[x]: ankle tag[x]", L"Loose Leaf[x]:",
                                              L"Police[x]: Blank[x] Crash Report[x] Theft[x]",
                                              L"Sketch[x]:", L"Traffic[x]: Crash Report[x]"}));
  // The shown name leads the key and the file name ends it: root "Loose Leaf" plus "Loose
  // Leaf.tvfs". Police adds no entry of its own here, as Crash Report and Theft are still checked.
  EXPECT_EQ(setting::kHideFormsetFileNames.Get(), L"|Loose LeafLoose Leaf.tvfs|PoliceBlank.tvfs|");
}

// The program folder's formsets as make_formsets writes them, each in its group.
TEST_F(StartupFormsetSelectionTest, ShippedFormsetsAreListedInTheirGroups) {
  // The fixtures share the folder with the program's formsets and would otherwise appear in the
  // expected tree.
  for (const FormsetDef& def : kFixtures)
    std::filesystem::remove(tree_.Root() / "Forms" / def.file);
  InstallFormItems();
  std::wstring error;
  ASSERT_TRUE(app::WriteProgramFormsets(globals_.formsFolder, error)) << fw::WideToUtf8(error);
  // Makes the next query list the folder as it is now, without the removed fixtures and with the
  // files just written.
  globals_.Formsets().ClearFormsets();
  std::vector<std::wstring> shape;
  Run([&](Dialog& dialog, QTreeWidget* tree) {
    shape = Shape(tree);
    Press(dialog, Dialog::kIdCancel);
  });
  EXPECT_EQ(shape, (std::vector<std::wstring>{L"Diagrams[x]: Basic Diagram[x]",
                                              L"Incident Reports[x]: Scene Report[x]"}));
}

TEST_F(StartupFormsetSelectionTest, TheBannerPictureOfTheFormsFolderSitsAtTheTopLeft) {
  struct Case {
    const char* what;
    bool picture;
  };
  // The case without a picture must run first, because the file saved in the second pass stays in
  // the Forms folder.
  for (const Case& c : {Case{"without a picture", false}, Case{"with a picture", true}}) {
    SCOPED_TRACE(c.what);
    if (c.picture) {
      QImage image(40, 20, QImage::Format_RGB32);
      image.fill(Qt::blue);
      ASSERT_TRUE(image.save(QString::fromStdWString(tree_.Path("Forms/FormsetSelection.png"))));
    }
    // Holds a dangling address once Run has returned and the dialog is gone, so after that it is
    // compared with null and not followed. Size and place are copied while the label still exists.
    QLabel* banner = nullptr;
    QSize size;
    QPoint place;
    Run([&](Dialog& dialog, QTreeWidget*) {
      banner = dialog.Widget()->findChild<QLabel*>(QStringLiteral("banner"));
      if (banner != nullptr) {
        // The size of the picture itself, so 40 by 20 also shows that it was not scaled.
        size = banner->pixmap().size();
        place = banner->pos();
      }
      Press(dialog, Dialog::kIdCancel);
    });
    EXPECT_EQ(banner != nullptr, c.picture);
    if (c.picture) {
      EXPECT_EQ(size, QSize(40, 20));
      EXPECT_EQ(place, QPoint(0, 0));
    }
  }
}

}  // namespace
}  // namespace frame_startup_formset_selection_test
