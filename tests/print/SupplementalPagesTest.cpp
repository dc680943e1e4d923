// The supplemental pages of a print book: the case's photos on "Photo Page" forms, its other
// files on "Other Attachments" and each custom list on an "Evidence Log", each a formset form
// filled from an XML body and replaced by its row output pages; the bodies themselves; and the
// composition of such a page with its failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintBookFixture.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/Rect.h"
#include "print/PrintBookSteps.h"
#include "support/LogFile.h"

namespace print_supplemental_pages_test {
namespace {

// The type of the rows that are repeated for each entry of a body, such as one Item for each file.
constexpr int kRepeatingRow = 10;

// The key is a dotted path that nests the rows: 1.0.1 lies in 1.0, which lies in 1. An item takes
// the key of the row it belongs to. A type of 0 leaves the row type unset.
struct RowPlan {
  const wchar_t* name;
  const wchar_t* key;
  int type;
};

// A form with the page frame on "Form Lines" and, on "Form Entry", the rows given (each a band
// of 800 units from the top, nested by key) and items, each in the row of its key.
class FormBuilder {
 public:
  explicit FormBuilder(const std::wstring& name)
      : page_(test::PrintBookTest::NewForm(name)), entry_(page_->FindLayerByName(L"Form Entry")) {}

  // The line only picks the band on the page. A row and the rows nested in it may share a line,
  // since their keys and not their places tell them apart.
  FormBuilder& Row(const RowPlan& plan, int line) {
    auto row = std::make_unique<fiFormRow>(Band(line), plan.name);
    if (plan.type != 0) row->SetPropertyInt(formItem::kPropFormRowType, plan.type);
    Keyed(std::move(row), plan.key);
    return *this;
  }
  FormBuilder& Text(const std::wstring& name, const std::wstring& key, int line) {
    fiText* item = test::AddFormText(*entry_, name, Cell(line), L"");
    item->SetProperty(kShape::kPropRowKey, key);
    // As in Keyed, the original properties are saved after the key is set, so that the key is part
    // of them.
    item->Exec_SaveOriginalProps();
    return *this;
  }
  FormBuilder& Link(const std::wstring& name, const std::wstring& key, int line) {
    Keyed(std::make_unique<fiEvidLink>(Cell(line), name), key);
    return *this;
  }
  // The rows are laid out once, when all rows and items are in place. The page then moves to the
  // caller and the builder is spent: page_ is empty and entry_ points into a page it no longer
  // owns.
  std::unique_ptr<kDrawing> Take() {
    entry_->LayoutFormRows();
    return std::move(page_);
  }

 private:
  static kRect Band(int line) { return kRect(SPoint(4250, -1000 - 800 * line), 7500, 790, 0.0); }
  static kRect Cell(int line) { return kRect(SPoint(4250, -1000 - 800 * line), 7000, 600, 0.0); }
  void Keyed(std::unique_ptr<kShape> shape, const std::wstring& key) {
    shape->SetProperty(kShape::kPropRowKey, key);
    shape->Exec_SaveOriginalProps();
    entry_->AddShape(std::move(shape), 0);
  }

  // The page must stay declared before the layer pointer, since the constructor finds the layer
  // through the page and members are initialised in the order of declaration.
  std::unique_ptr<kDrawing> page_;
  kLayer* entry_;
};

// The row and item names are the element names of the photo body, ImageBody, Image and Viewport,
// nested in the same way.
std::unique_ptr<kDrawing> PhotoPage() {
  return FormBuilder(L"Photo Page")
      .Row({L"ImageBody", L"1", 0}, 0)
      .Row({L"Image", L"1.0", kRepeatingRow}, 0)
      .Link(L"Viewport", L"1.0", 0)
      .Take();
}

std::unique_ptr<kDrawing> OtherAttachments() {
  return FormBuilder(L"Other Attachments")
      .Row({L"AttachmentIndex", L"1", 0}, 0)
      .Row({L"Item", L"1.0", kRepeatingRow}, 0)
      .Text(L"FileName", L"1.0", 0)
      .Take();
}

// CH and Item are siblings in the EvidenceLog row, but only Item repeats: the list's name is
// printed once above its entries.
std::unique_ptr<kDrawing> EvidenceLog() {
  return FormBuilder(L"Evidence Log")
      .Row({L"EvidenceLogBody", L"1", 0}, 0)
      .Row({L"EvidenceLog", L"1.0", 0}, 0)
      .Row({L"CH", L"1.0.0", 0}, 0)
      .Text(L"HeaderName", L"1.0.0", 0)
      .Row({L"Item", L"1.0.1", kRepeatingRow}, 1)
      .Text(L"Name", L"1.0.1", 1)
      .Take();
}

// Texts of the items of the name on the book's output pages, in book order.
std::vector<std::wstring> TextsOf(const kWrkBk& book, const std::wstring& itemName) {
  std::vector<std::wstring> texts;
  for (kDrawing* page : book.Qry_FormScenes()) {
    // A replaced form is still in the book with its unfilled items, so without this its texts
    // would be counted along with those of its output pages.
    if (print::IsReplacedByOutput(*page)) continue;
    kLayer* entry = page->FindLayerByName(L"Form Entry");
    if (entry == nullptr) continue;
    for (const auto& member : entry->Manager().Members()) {
      // Items in rows are named through their rows ("AttachmentIndex:Item[1]:FileName").
      const std::wstring name = member->Qry_Property(kShape::kPropName);
      // The colon in the suffix makes the last part of the name match as a whole: "Name" finds an
      // item ending in ":Name" but not one ending in ":HeaderName".
      if (name == itemName || (name.size() > itemName.size() && name.ends_with(L":" + itemName)))
        texts.push_back(member->Qry_Text());
    }
  }
  return texts;
}

std::vector<std::wstring> LinkedGuids(const kWrkBk& book) {
  std::vector<std::wstring> guids;
  for (kDrawing* page : book.Qry_FormScenes()) {
    if (print::IsReplacedByOutput(*page)) continue;
    kLayer* entry = page->FindLayerByName(L"Form Entry");
    if (entry == nullptr) continue;
    for (const auto& member : entry->Manager().Members()) {
      // Viewports are told by their type, not by name, so each link item on the printed pages
      // counts, also one that was left without a guid.
      if (dynamic_cast<fiEvidLink*>(member.get()) != nullptr)
        guids.push_back(member->Qry_Property(formItem::kPropLinkEvidGuid));
    }
  }
  return guids;
}

// The names go into the XML as they are, so callers must pass names without markup characters such
// as & or <.
std::wstring OtherAttachmentsBody(const std::vector<std::wstring>& names) {
  std::wstring body = L"<AllForm><AttachmentIndex>";
  for (const std::wstring& name : names)
    body += L"<Item><FileName datatype=\"fiText\"><value>" + name + L"</value></FileName></Item>";
  return body + L"</AttachmentIndex></AllForm>";
}

class SupplementalPages : public test::PrintBookTest {
 public:
  void SetUp() override {
    test::PrintBookTest::SetUp();
    formsets_->master = std::make_shared<CDravelinDoc>();
    // Each form is built twice because the master's workbook and the fixture's formset each take
    // ownership of a page of their own.
    for (auto make : {&PhotoPage, &OtherAttachments, &EvidenceLog}) {
      formsets_->master->GetWorkbook()->AppendScene(make());
      AddFormsetForm(make());
    }
    AddForm(NewForm(L"Incident"));
  }

  void AddPhoto(const std::wstring& guid, int order) {
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kWrkBk::kPropGuid, guid);
    attachment->SetProperty(kWrkBk::kPropName, L"IMG " + guid);
    attachment->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindImage);
    // This property decides the place of the photo in the book, not the order in which the photos
    // are added.
    attachment->SetPropertyInt(kWrkBk::kPropOrder, order);
    auto scene = NewPage(L"Image", kDrawing::kKindImagePage);
    AddBox(*scene, L"Image", SPoint(800, -600), 1600, 1200);
    attachment->AppendScene(std::move(scene));
    // A failed assertion here leaves only this helper; the calling test goes on with its next
    // line.
    ASSERT_TRUE(document_.Attachments().InsertAt(std::move(attachment), 99));
  }
  void AddFile(const std::wstring& guid, const std::wstring& path) {
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kWrkBk::kPropGuid, guid);
    attachment->SetPropertyInt(kWrkBk::kPropSceneType, kAttachColl::kKindFile);
    auto wrap = std::make_unique<kStrmWrapDrawing>();
    // The file gets no name property, so what the page prints comes from this path:
    // "/evidence/Report.pdf" shows as "Report.pdf".
    wrap->SetPath(path);
    attachment->AppendScene(std::move(wrap));
    ASSERT_TRUE(document_.Attachments().InsertAt(std::move(attachment), 99));
  }
  // The book's pages that are printed, by name.
  std::vector<std::wstring> PrintedNames() const {
    std::vector<std::wstring> names;
    for (kDrawing* page : context_.printBook->Qry_FormScenes())
      if (!print::IsReplacedByOutput(*page)) names.push_back(page->GetName());
    return names;
  }
  // Finds the form by its own name, replaced or not, and gives null when the book never received
  // it.
  const kDrawing* Source(const std::wstring& name) const {
    return context_.printBook->FindSceneByName(name);
  }
};

TEST_F(SupplementalPages, PhotosAndFilesGetTheirPagesAfterTheForms) {
  // The photos are added as B, A, C with the orders 2, 1, 3, so the expected A, B, C cannot come
  // from the order of insertion.
  AddPhoto(L"B-PHOTO", 2);
  AddPhoto(L"A-PHOTO", 1);
  AddPhoto(L"C-PHOTO", 3);
  AddFile(L"F-1", L"/evidence/Report.pdf");
  ASSERT_EQ(Compose(), 1);
  const kWrkBk& book = *context_.printBook;
  // The forms replaced by their output pages stay in the book, marked.
  const kDrawing* photo = Source(L"Photo Page");
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(print::IsReplacedByOutput(*photo));
  // The photo page is marked as such by a bit in its drawing flags, which the page for other files
  // must not have.
  EXPECT_NE(photo->Qry_Flag(kDrawing::kFlagWordDrawing, fiEvidLink::kPagePhotoBit), 0u);
  ASSERT_NE(Source(L"Other Attachments"), nullptr);
  EXPECT_EQ(
      Source(L"Other Attachments")->Qry_Flag(kDrawing::kFlagWordDrawing, fiEvidLink::kPagePhotoBit),
      0u);
  // The photos in their order, one viewport each; the file by its name.
  EXPECT_EQ(LinkedGuids(book), (std::vector<std::wstring>{L"A-PHOTO", L"B-PHOTO", L"C-PHOTO"}));
  EXPECT_EQ(TextsOf(book, L"FileName"), (std::vector<std::wstring>{L"Report.pdf"}));
  // The case's form comes first.
  EXPECT_EQ(PrintedNames().front(), L"Incident");
}

TEST_F(SupplementalPages, AComposedPageIsAFilledCopyOfTheFormsetForm) {
  LRect rect;
  std::unique_ptr<kDrawing> page = document_.ComposeSupplementalPrintPage(
      L"Other Attachments", OtherAttachmentsBody({L"a.pdf", L"b.doc"}), rect);
  ASSERT_NE(page, nullptr);
  kDrawing* master = formsets_->master->GetWorkbook()->FindSceneByName(L"Other Attachments");
  // On success the rectangle receives the extent of the form in the master workbook.
  EXPECT_EQ(rect, master->Qry_BoundRect());
  // The text helper reads whole books, so the single page is put into one of its own.
  kWrkBk filled;
  filled.AppendScene(std::move(page));
  EXPECT_EQ(TextsOf(filled, L"FileName"), (std::vector<std::wstring>{L"a.pdf", L"b.doc"}));
  kWrkBk untouched;
  // The workbook takes ownership of what it is given, so a clone goes in and the master form stays
  // where it is. Its one empty FileName shows that the filling was done on a copy.
  untouched.AppendScene(print::ClonePage(*master));
  EXPECT_EQ(TextsOf(untouched, L"FileName"), (std::vector<std::wstring>{L""}));
}

TEST_F(SupplementalPages, AnUnknownFormOrABodyThatIsNoXmlGivesNoPage) {
  struct Case {
    const wchar_t* form;
    const wchar_t* body;
    const char* logged;
  };
  // Each case has one fault: the first has a well-formed body but no such form, the other two a
  // known form with a body that does not parse.
  const Case cases[] = {
      {L"Arrest Log", L"<AllForm/>", "Failed to create print page for form: Arrest Log"},
      {L"Photo Page", L"<AllForm><ImageBody>", "Failed to save implicit XML temp file: "},
      {L"Photo Page", L"not xml", "Failed to save implicit XML temp file: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // A new capture for each case starts its count at zero, so the expected 1 is that case's own
    // message.
    const test::LogCapture log;
    // Arbitrary values that must still be there afterwards: a failure does not touch the caller's
    // rectangle.
    LRect rect{1, 2, 3, 4};
    EXPECT_EQ(document_.ComposeSupplementalPrintPage(c.form, c.body, rect), nullptr);
    EXPECT_EQ(rect, (LRect{1, 2, 3, 4}));
    EXPECT_EQ(log.Count(13, "CDravelinDoc::ComposeSupplementalPrintPage", c.logged), 1);
  }
}

TEST_F(SupplementalPages, ACaseWithoutAttachmentsGetsNoSupplementalPage) {
  // The formset does have all three forms; with no photo, file or list to show, none of them
  // enters the book.
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(Source(L"Photo Page"), nullptr);
  EXPECT_EQ(Source(L"Other Attachments"), nullptr);
  EXPECT_EQ(Source(L"Evidence Log"), nullptr);
}

TEST_F(SupplementalPages, AMissingFormIsLoggedAndLeftOut) {
  // The form stays in the master workbook; taking it out of this map alone is enough to make the
  // composition fail.
  formsets_->forms.erase(L"Photo Page");
  AddPhoto(L"A-PHOTO", 1);
  const test::LogCapture log;
  // The book as a whole still succeeds. The missing page shows only in the log, once from the
  // composition of the page and once from the step that wanted to add it.
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(Source(L"Photo Page"), nullptr);
  EXPECT_EQ(log.Count(13, "CDravelinDoc::ComposeSupplementalPrintPage",
                      "Failed to create print page for form: Photo Page"),
            1);
  EXPECT_EQ(log.Count(13, "kWrkBk::AddContainerizedPrintForm",
                      "Failed to compose supplemental print page: Photo Page"),
            1);
}

TEST(SupplementalBodies, ThePhotoBodyListsTheImagesInViewports) {
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.SetDoc(print::PhotoPageBody({L"G1", L"G2"})));
  std::vector<std::wstring> guids;
  ASSERT_TRUE(xml.FindElem(L"AllForm"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem(L"ImageBody"));
  xml.IntoElem();
  while (xml.FindElem(L"Image")) {
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem(L"Viewport"));
    EXPECT_EQ(xml.GetAttrib(L"datatype"), L"fiEvidLink");
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem(L"imageGuid"));
    guids.push_back(xml.GetData());
    // Two levels were entered, Viewport and Image, and both must be left so that the loop looks
    // for the next Image among its siblings.
    xml.OutOfElem();
    xml.OutOfElem();
  }
  EXPECT_EQ(guids, (std::vector<std::wstring>{L"G1", L"G2"}));
}

TEST(SupplementalBodies, TheEvidenceLogBodyHasTheHeaderNameAndEveryItem) {
  kCustomList list;
  list.name = L"Firearms";
  for (const wchar_t* name : {L"Pistol", L"Rifle"}) {
    auto item = std::make_unique<kCustomListItem>();
    item->itemId = L"1";
    item->itemCode = L"C";
    item->itemName = name;
    // The markup characters have to be escaped in the body and come back unchanged when it is
    // parsed.
    item->itemDescription = L"D & <e>";
    list.Items().Append(std::move(item));
  }
  int progress = 0;
  fw::XmlDocument xml;
  ASSERT_TRUE(xml.SetDoc(print::EvidenceLogBody(list, [&progress] { ++progress; })));
  // The callback runs once for each item, so two items give two steps.
  EXPECT_EQ(progress, 2);
  ASSERT_TRUE(xml.FindElem(L"AllForm/EvidenceLogBody/EvidenceLog"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem(L"CH"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem(L"HeaderName"));
  EXPECT_EQ(xml.GetAttrib(L"datatype"), L"fiText");
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem(L"value"));
  EXPECT_EQ(xml.GetData(), L"Firearms");
  // Leaves HeaderName and then CH, which puts the search back among the children of EvidenceLog,
  // where the Item elements follow.
  xml.OutOfElem();
  xml.OutOfElem();
  std::vector<std::wstring> names;
  while (xml.FindElem(L"Item")) {
    xml.IntoElem();
    for (const wchar_t* field : {L"Id", L"Code", L"Name", L"Description"}) {
      ASSERT_TRUE(xml.FindElem(field)) << fw::WideToUtf8(field);
      xml.IntoElem();
      ASSERT_TRUE(xml.FindElem(L"value"));
      if (std::wstring(field) == L"Name") names.push_back(xml.GetData());
      if (std::wstring(field) == L"Description") EXPECT_EQ(xml.GetData(), L"D & <e>");
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  // The names are collected and compared at the end, so a missing, extra or misplaced item fails
  // the test as well as a wrong name.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Pistol", L"Rifle"}));
}

}  // namespace
}  // namespace print_supplemental_pages_test
