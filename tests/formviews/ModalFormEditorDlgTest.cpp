// Tests of the modal form editor: the page found by its name under that title, the exchange
// document's values loaded into the page's items and stored back on OK, and Cancel, which asks
// only after an edit and stays open on No.
#include "formviews/ModalFormEditorDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <string>
#include <vector>

#include "FormDialogFixture.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"

namespace formviews_modal_form_editor_dlg_test {
namespace {

constexpr std::uint16_t kPropXmlPath = 1101;
constexpr std::uint16_t kPropNote = 600;

class ModalFormEditorDlgTest : public test::FormDialogFixture {
 protected:
  // One undoable edit of the page's Name item through its history.
  void Edit(CModalFormEditorDlg& dialog) {
    formItem* item = fixture.Item(L"Name");
    event_shapeAttrib event(&dialog.FormWindow().Context(), L"SetProperty", L"", L"edited", L"",
                            kPropNote, 0, nullptr);
    fixture.Form().ExecShapeCommand(event,
                                    ShapeIdPath{fixture.EntryLayer().GetId(), item->Qry_Id()});
  }
};

TEST_F(ModalFormEditorDlgTest, CancelAsksOnlyAfterAnEditAndNoKeepsTheDialogOpen) {
  struct Case {
    const char* name;
    bool edit;
    std::size_t questions;
  };
  for (const Case& c : {Case{"no edit", false, 0}, Case{"one edit, No then Yes", true, 2}}) {
    SCOPED_TRACE(c.name);
    questions.clear();
    fw::XmlDocument exchange;
    CModalFormEditorDlg dialog(nullptr, &fixture.Document(), test::FormEntryFixture::kFormName,
                               &exchange);
    bool stayed = false;
    WhenShown(QString::fromStdWString(test::FormEntryFixture::kFormName), [&](QDialog& shown) {
      if (c.edit) Edit(dialog);
      answer = fw::kIdNo;
      Click(shown, "Cancel");
      stayed = shown.isVisible();
      answer = fw::kIdYes;
      if (stayed) Click(shown, "Cancel");
    });
    EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdCancel);
    EXPECT_EQ(questions.size(), c.questions);
    EXPECT_EQ(stayed, c.edit) << "No keeps the dialog open";
    if (!questions.empty()) {
      EXPECT_EQ(questions.front(), CModalFormEditorDlg::kCancelQuestion);
      EXPECT_EQ(flagsAsked.front(), fw::kMbIconQuestion | fw::kMbYesNo);
    }
  }
}

TEST_F(ModalFormEditorDlgTest, OpeningLoadsTheExchangeValuesAndOkStoresThePage) {
  fixture.Item(L"Name")->SetProperty(kPropXmlPath, L"/Person/Name");
  fixture.Item(L"Title")->SetProperty(kPropXmlPath, L"/Person/Title");
  fw::XmlDocument exchange;
  ASSERT_TRUE(exchange.SetDoc(L"<Person><Name>Ann Lee</Name><Title>Dr</Title></Person>"));
  CModalFormEditorDlg dialog(nullptr, &fixture.Document(), test::FormEntryFixture::kFormName,
                             &exchange);
  std::wstring shownName;
  WhenShown(QString::fromStdWString(test::FormEntryFixture::kFormName), [&](QDialog& shown) {
    shownName = fixture.Item(L"Name")->Qry_Text();
    fixture.Item(L"Title")->SetItemText(L"Prof");
    Click(shown, "OK");
  });
  EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdOk);
  EXPECT_EQ(shownName, L"Ann Lee");
  EXPECT_EQ(dialog.Page(), &fixture.Form());
  fw::XmlDocument expected;
  ASSERT_TRUE(expected.SetDoc(L"<Person><Name>Ann Lee</Name><Title>Prof</Title></Person>"));
  EXPECT_EQ(exchange.GetDoc(), expected.GetDoc());
}

TEST_F(ModalFormEditorDlgTest, APageThatIsNotFoundOpensEmptyUnderItsName) {
  fw::XmlDocument exchange;
  CModalFormEditorDlg dialog(nullptr, &fixture.Document(), L"No Such Page", &exchange);
  bool empty = false;
  WhenShown(QStringLiteral("No Such Page"), [&](QDialog& shown) {
    empty = dialog.FormWindow().Qry_FormDrawing() == nullptr;
    Click(shown, "Cancel");
  });
  EXPECT_EQ(dialog.DoModal(), fw::ui::Dialog::kIdCancel);
  EXPECT_TRUE(empty);
  EXPECT_EQ(dialog.Page(), nullptr);
  EXPECT_TRUE(questions.empty());
}

}  // namespace
}  // namespace formviews_modal_form_editor_dlg_test
