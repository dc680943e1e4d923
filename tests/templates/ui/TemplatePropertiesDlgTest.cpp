// The template properties dialog from the English library's template on Qt's offscreen platform:
// the group list and its selection by whole names, adding a group, the checks of OK, the
// metadata written into documents with and without a metadata element, the length limits and
// Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fw/core/MessageBox.h"
#include "fw/core/XmlDocument.h"
#include "fw/ui/WindowMessages.h"
#include "support/EnglishLibrary.h"
#include "templates/ui/TemplatePropertiesDlg.h"

namespace templates_ui_template_properties_dlg_test {
namespace {

namespace msg = fw::ui::msg;
using Dlg = CTemplatePropertiesDlg;

// The values equal the defaults that Run puts into the dialog, so an OK without edits gives the
// same document. The location element, the g element and the extra attribute are there to show
// that the dialog leaves its surroundings alone.
const std::wstring kWithTemplate =
    L"<svg diagramVersion=\"1\"><metadata><location lat=\"1\"/><template sgroup=\"Roads\" "
    L"sname=\"Plan\" sdescription=\"d\" skeywords=\"k\" other=\"kept\"/></metadata><g/></svg>";

// One message box as the handler received it. The defaulted comparison lets a whole list of boxes
// be checked with a single expectation.
struct Shown {
  std::wstring text;
  unsigned flags = 0;
  bool operator==(const Shown&) const = default;
};

// DoModal blocks until the dialog closes, so a test cannot act on the dialog after the call. It
// passes its actions to Run as steps, and these reach the dialog through dlg_ while the modal loop
// is running.
class TemplatePropertiesDlgTest : public test::EnglishLibraryTest {
 protected:
  void SetUp() override {
    EnglishLibraryTest::SetUp();
    // The handler stands in for the real box: it records the text and flags and answers OK at
    // once, so a warning raised by the dialog does not wait for a user.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      shown_.push_back({text, flags});
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
    fw::MessageBox::SetHandler({});
    EnglishLibraryTest::TearDown();
  }

  // Runs the dialog over the document; the steps run once it shows, a dialog still open after
  // them is cancelled (open_ then true). Answers DoModal's result.
  int Run(fw::XmlDocument& doc, const std::set<std::string>& groups, const std::wstring& group,
          const std::function<void()>& steps, const std::wstring& description = L"d") {
    // The dialog holds plain pointers to the document and the group set. Both belong to the caller
    // and must live until DoModal returns.
    Dlg dialog;
    dialog.m_pMarkup = &doc;
    dialog.m_strName = L"Plan";
    dialog.m_pGroups = &groups;
    dialog.m_strDescription = description;
    dialog.m_strKeywords = L"k";
    dialog.m_strGroup = group;
    dlg_ = &dialog;
    open_ = false;
    // A timer of zero length fires once the event loop of DoModal runs. Capturing locals by
    // reference works because DoModal keeps this frame alive until the dialog has closed.
    QTimer::singleShot(0, [&] {
      steps();
      // An OK that was refused leaves the dialog visible. Cancelling it here lets DoModal return,
      // and open_ keeps the difference between a refusal and a Cancel made by the steps
      // themselves.
      if (dialog.Widget()->isVisible()) {
        open_ = true;
        Click(fw::ui::Dialog::kIdCancel);
      }
    });
    const int result = dialog.DoModal();
    // The dialog dies with this frame, so the helpers that go through dlg_ may be called from the
    // steps only.
    dlg_ = nullptr;
    return result;
  }

  // The command message goes straight to the dialog with the control's id, without a mouse event
  // on the button.
  void Click(unsigned id) { dlg_->SendMessage(msg::kCommand, msg::MakeWParam(id, 0), 0); }
  // The cast gives null if the control is no list widget; the helpers below use the result
  // unchecked.
  QListWidget* List() const { return qobject_cast<QListWidget*>(dlg_->Item(Dlg::kIdGroups)); }
  std::vector<std::wstring> Lines() const {
    std::vector<std::wstring> lines;
    for (int i = 0; i < List()->count(); ++i)
      lines.push_back(List()->item(i)->text().toStdWString());
    return lines;
  }
  // Gives -1 when nothing is selected, otherwise the row of the first selected item.
  int SelectedRow() const {
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    return selected.isEmpty() ? -1 : List()->row(selected.front());
  }
  void SetText(unsigned id, const std::wstring& text) { dlg_->SetItemText(id, text); }
  // The attribute of the document's template element; "(none)" without the element.
  static std::wstring Attribute(fw::XmlDocument& doc, const wchar_t* name) {
    // The position is reset first so that the lookup does not depend on where the dialog left it
    // in the document.
    doc.ResetPos();
    if (!doc.FindElem(L"/svg/metadata/template")) return L"(none)";
    return doc.GetAttrib(name);
  }

  Dlg* dlg_ = nullptr;
  bool open_ = false;
  std::vector<Shown> shown_;
};

// The steps read the list and the selection before pressing OK; the written attribute then proves
// that the selected line is the one saved. For "rOADS" the listed spelling "Roads" is written.
TEST_F(TemplatePropertiesDlgTest, GroupListAndSelectionByWholeName) {
  struct Case {
    const char* name;
    std::set<std::string> groups;
    std::wstring group;
    std::vector<std::wstring> lines;
    // Also used as an index into the expected lines below, so a case must name a real row.
    int selected;
  };
  const Case cases[] = {
      {"a group not in the catalogue comes last",
       {"Roads", "Streets"},
       L"Bridges",
       {L"Roads", L"Streets", L"Bridges"},
       2},
      {"an empty set shows the template's group", {}, L"Roads", {L"Roads"}, 0},
      {"an empty group is an empty last line", {"Roads"}, L"", {L"Roads", L""}, 1},
      {"letter case does not count", {"Roads"}, L"rOADS", {L"Roads"}, 0},
      {"Fire, not Fire Scenes", {"Fire", "Fire Scenes"}, L"Fire", {L"Fire", L"Fire Scenes"}, 0},
      {"Fire Scenes, not Fire",
       {"Fire", "Fire Scenes"},
       L"fire scenes",
       {L"Fire", L"Fire Scenes"},
       1},
      {"a prefix of a listed group is a group of its own",
       {"Fire Scenes"},
       L"Fire",
       {L"Fire Scenes", L"Fire"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(kWithTemplate));
    std::vector<std::wstring> lines;
    // This start value differs from the -1 of an empty selection, so steps that never ran can be
    // told from a list without a selection.
    int selected = -2;
    // OK keeps the shown group.
    EXPECT_EQ(Run(doc, c.groups, c.group,
                  [&] {
                    lines = Lines();
                    selected = SelectedRow();
                    Click(fw::ui::Dialog::kIdOk);
                  }),
              fw::ui::Dialog::kIdOk);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(Attribute(doc, L"sgroup"), c.lines[static_cast<std::size_t>(c.selected)]);
  }
}

// The dialog always starts with the group Roads, so a written group other than Roads comes from
// the typed name, the Add Group button or the cleared selection. The typed text is trimmed: "
// Tunnels " appears in the warning as "Tunnels".
TEST_F(TemplatePropertiesDlgTest, OkChecksNameAndNewGroup) {
  struct Case {
    const char* name;
    std::set<std::string> groups;
    std::wstring templateName;
    std::wstring newGroup;
    bool add;
    bool unselect;
    // The boxes expected in order; an empty list means OK passes without a message.
    std::vector<Shown> shown;
    // True when OK is refused and the dialog remains open.
    bool stays;
    std::wstring group;  // written
  };
  const Case cases[] = {
      {"an empty name",
       {"Roads"},
       L"",
       L"",
       false,
       false,
       {{L"Unable to save the template. Please specify a label.", fw::kMbIconWarning}},
       true,
       L""},
      {"a typed group not added",
       {"Roads"},
       L"Plan",
       L" Tunnels ",
       false,
       false,
       {{L"Click on Add Group, or remove Tunnels", fw::kMbIconWarning}},
       true,
       L""},
      {"a typed group that is listed is taken",
       {"Fire", "Fire Scenes"},
       L"Plan",
       L"fire scenes",
       false,
       false,
       {},
       false,
       L"Fire Scenes"},
      {"a typed prefix of a listed group is not that group",
       {"Fire Scenes"},
       L"Plan",
       L"Fire",
       false,
       false,
       {{L"Click on Add Group, or remove Fire", fw::kMbIconWarning}},
       true,
       L""},
      {"an added prefix of a listed group",
       {"Fire Scenes"},
       L"Plan",
       L"Fire",
       true,
       false,
       {},
       false,
       L"Fire"},
      {"an added group", {"Roads"}, L"Plan", L"  Tunnels", true, false, {}, false, L"Tunnels"},
      {"no selection writes an empty group",
       {"Roads", "Streets"},
       L"Plan",
       L"",
       false,
       true,
       {},
       false,
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by the cases, so boxes recorded by the previous case have to go.
    shown_.clear();
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(kWithTemplate));
    // Taken from the parsed document and not from the source string, so that both sides of the
    // later comparison are serialised alike.
    const std::wstring before = doc.GetDoc();
    const int result = Run(doc, c.groups, L"Roads", [&] {
      SetText(Dlg::kIdName, c.templateName);
      SetText(Dlg::kIdNewGroup, c.newGroup);
      // Adding comes after typing because the button takes the text of the new group field, and
      // before the selection is cleared because the added group is the one that gets selected.
      if (c.add) Click(Dlg::kIdAddGroup);
      if (c.unselect) List()->clearSelection();
      Click(fw::ui::Dialog::kIdOk);
    });
    EXPECT_EQ(shown_, c.shown);
    EXPECT_EQ(open_, c.stays);
    if (c.stays) {
      // The result is Cancel because Run closes the dialog after the refused OK; the document must
      // then be untouched.
      EXPECT_EQ(result, fw::ui::Dialog::kIdCancel);
      EXPECT_EQ(doc.GetDoc(), before);
    } else {
      EXPECT_EQ(result, fw::ui::Dialog::kIdOk);
      EXPECT_EQ(Attribute(doc, L"sgroup"), c.group);
      EXPECT_EQ(Attribute(doc, L"sname"), c.templateName);
    }
  }
}

// The cases cover the three places for the template element: an existing one is updated in place,
// an existing metadata element gets it as last child, and otherwise a new metadata element goes in
// front of the other children.
TEST_F(TemplatePropertiesDlgTest, MetadataIsWrittenWhereverTheDocumentLacksIt) {
  struct Case {
    const char* name;
    std::wstring svg;
    std::wstring expected;
  };
  const std::wstring attributes =
      L"sgroup=\"Roads\" sname=\"Plan\" sdescription=\"d\" skeywords=\"k\"";
  const Case cases[] = {
      {"the template element keeps its place and other attributes", kWithTemplate,
       L"<svg diagramVersion=\"1\"><metadata><location lat=\"1\"/><template sgroup=\"Roads\" "
       L"sname=\"Plan\" sdescription=\"d\" skeywords=\"k\" other=\"kept\"/></metadata><g/></svg>"},
      {"a metadata element takes a last child", L"<svg><metadata><location/></metadata></svg>",
       L"<svg><metadata><location/><template " + attributes + L"/></metadata></svg>"},
      {"without metadata it comes first", L"<svg><g/></svg>",
       L"<svg><metadata><template " + attributes + L"/></metadata><g/></svg>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::XmlDocument doc;
    ASSERT_TRUE(doc.SetDoc(c.svg));
    EXPECT_EQ(Run(doc, {"Roads"}, L"Roads", [&] { Click(fw::ui::Dialog::kIdOk); }),
              fw::ui::Dialog::kIdOk);
    // The expected text passes through the same parser and writer as the result, so only content
    // and order are compared, not the way the writer formats.
    fw::XmlDocument expected;
    ASSERT_TRUE(expected.SetDoc(c.expected));
    EXPECT_EQ(doc.GetDoc(), expected.GetDoc());
  }
}

// A limit applies to typing, not to the description loaded at the start: 250 characters are shown
// whole, but one more is refused.
TEST_F(TemplatePropertiesDlgTest, LengthLimits) {
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(kWithTemplate));
  const std::wstring longDescription(250, L'd');
  std::wstring shown;
  std::wstring typedDescription;
  std::wstring typedShort;
  std::wstring name;
  Run(
      doc, {"Roads"}, L"Roads",
      [&] {
        auto* description = qobject_cast<QPlainTextEdit*>(dlg_->Item(Dlg::kIdDescription));
        shown = description->toPlainText().toStdWString();
        // The cursor is a copy, but inserting through it edits the widget's own document, as
        // typing would.
        QTextCursor cursor = description->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("x"));
        typedDescription = description->toPlainText().toStdWString();
        // Shortened below the limit, it takes typing up to the limit only.
        description->setPlainText(QString(199, QLatin1Char('a')));
        cursor = description->textCursor();
        cursor.movePosition(QTextCursor::End);
        // With 199 characters present, "b" makes 200 and is taken; "c" would make 201 and is
        // dropped.
        cursor.insertText(QStringLiteral("b"));
        cursor.insertText(QStringLiteral("c"));
        typedShort = description->toPlainText().toStdWString();
        auto* nameEdit = qobject_cast<QLineEdit*>(dlg_->Item(Dlg::kIdName));
        // The name is filled exactly to its limit of 50, so the inserted "z" must have no effect.
        nameEdit->setText(QString(50, QLatin1Char('n')));
        nameEdit->insert(QStringLiteral("z"));
        name = nameEdit->text().toStdWString();
      },
      longDescription);
  EXPECT_EQ(shown, longDescription);
  EXPECT_EQ(typedDescription, longDescription);
  EXPECT_EQ(typedShort, std::wstring(199, L'a') + L"b");
  EXPECT_EQ(name, std::wstring(50, L'n'));
}

TEST_F(TemplatePropertiesDlgTest, CancelLeavesTheDocument) {
  fw::XmlDocument doc;
  // Without a metadata element, even an empty one added before Cancel would show up in the
  // comparison.
  ASSERT_TRUE(doc.SetDoc(L"<svg><g/></svg>"));
  const std::wstring before = doc.GetDoc();
  EXPECT_EQ(Run(doc, {"Roads"}, L"Roads",
                [&] {
                  SetText(Dlg::kIdName, L"Other");
                  Click(fw::ui::Dialog::kIdCancel);
                }),
            fw::ui::Dialog::kIdCancel);
  EXPECT_EQ(doc.GetDoc(), before);
}

TEST_F(TemplatePropertiesDlgTest, RunnerFillsTheDialogFromTheFields) {
  fw::XmlDocument doc;
  ASSERT_TRUE(doc.SetDoc(kWithTemplate));
  std::wstring name;
  std::wstring keywords;
  // The runner creates its own dialog, so dlg_ is of no use here. The timer has to be set before
  // the call, which blocks until the dialog closes.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // The dialog is found as a visible top-level widget that contains a line edit and belongs to
      // a framework dialog; other windows are passed over.
      auto* edit = widget->isVisible() ? widget->findChild<QLineEdit*>() : nullptr;
      if (edit == nullptr) continue;
      auto* dialog = dynamic_cast<fw::ui::Dialog*>(fw::ui::Window::FromWidget(widget));
      if (dialog == nullptr) continue;
      name = dialog->GetItemText(Dlg::kIdName);
      keywords = dialog->GetItemText(Dlg::kIdKeywords);
      // This OK ends the modal loop and makes the runner answer true.
      dialog->SendMessage(msg::kCommand, msg::MakeWParam(fw::ui::Dialog::kIdOk, 0), 0);
    }
  });
  const std::set<std::string> groups = {"Roads"};
  // The values are in the order name, description, keywords and group. The name of 60 characters
  // is more than the field holds and appears cut to 50.
  EXPECT_TRUE(
      RunTemplatePropertiesDlg(doc, {std::wstring(60, L'n'), L"d", L"a;b", L"Roads"}, groups));
  EXPECT_EQ(name, std::wstring(50, L'n'));
  EXPECT_EQ(keywords, L"a;b");
  EXPECT_EQ(Attribute(doc, L"skeywords"), L"a;b");
}

}  // namespace
}  // namespace templates_ui_template_properties_dlg_test
