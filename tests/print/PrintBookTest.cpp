// Composition of the print book: what pages it holds in which order for whole-case and lasso
// prints, merged runs, field-measurement tables, the text overflow chain, the print document the
// formset look-ups see, and a source workbook left as it was.
#include <gtest/gtest.h>

#include <initializer_list>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PrintBookFixture.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/cmd/ParentResources.h"
#include "print/PrintContext.h"
#include "settings/SettingKeysPrint.h"
#include "support/ObjectRecord.h"
#include "print/WrkBkPrint.h"

namespace print_print_book_test {
namespace {

using Names = std::vector<std::wstring>;
// Holds the name of the formset form that a rows page merges onto.
constexpr std::uint16_t kPropMergePrtHost = 1016;
constexpr std::uint16_t kPropViewRect = 1007;

class PrintBook : public test::PrintBookTest {
 public:
  // A form page whose "Form Rows" layer has an extent (its rows are dynamic rows), naming the
  // host form it merges onto.
  kDrawing* AddRowsForm(const std::wstring& name, const std::wstring& host) {
    std::unique_ptr<kDrawing> page = NewForm(name);
    // NewForm makes no "Form Rows" layer, so AddBox adds it here; the box is what gives the layer
    // its extent.
    AddBox(*page, L"Form Rows", SPoint(4250, -3000), 8000, 500);
    if (!host.empty()) page->SetProperty(kPropMergePrtHost, host);
    return AddForm(std::move(page));
  }
  // Names come in the order asked, repeats kept. A form the formset lacks is listed too, because
  // PrintFormsets records the request before it looks the name up.
  Names RequestedForms() const {
    Names names;
    for (const test::FormRequest& request : formsets_->requests) names.push_back(request.name);
    return names;
  }
};

// One row of the table: build fills the case and the formset, pages is the expected content of the
// book, and requested lists the expected formset look-ups in order, with an empty list meaning
// that none may happen.
struct CompositionCase {
  const char* what;
  std::function<void(PrintBook&)> build;
  Names pages;
  Names requested;
};

class PrintBookComposition : public PrintBook,
                             public ::testing::WithParamInterface<CompositionCase> {};

// The table exists before any fixture does, so the build functions capture nothing and take the
// running test as their argument. Each one starts from the empty case that SetUp leaves.
const CompositionCase kCompositions[] = {
    {"diagrams only: their clones in case order",
     [](PrintBook& t) {
       t.AddDiagram(L"Scene");
       t.AddDiagram(L"Overview");
     },
     {L"Scene", L"Overview"},
     {}},
    {"forms after the diagrams, plain copies",
     [](PrintBook& t) {
       // The report is added before the diagram but is expected after it, while the two forms keep
       // their own order.
       t.AddForm(PrintBook::NewForm(L"Report"));
       t.AddDiagram(L"Scene");
       t.AddForm(PrintBook::NewForm(L"Witness"));
     },
     {L"Scene", L"Report", L"Witness"},
     {}},
    {"a run of one host merges once, a different host starts a run, a missing host prints alone",
     [](PrintBook& t) {
       // The expected pages name no host, so the requests are what show the runs here. Vehicle 1
       // and 2 share one look-up, Person 1 ends that run, and Vehicle 3 asks for Vehicle Host
       // again although it was used before. Property Host is never put in the formset, so its
       // look-up yields null and Property 1 prints under its own name.
       t.AddFormsetForm(PrintBook::NewForm(L"Vehicle Host"));
       t.AddFormsetForm(PrintBook::NewForm(L"Person Host"));
       t.AddRowsForm(L"Vehicle 1", L"Vehicle Host");
       t.AddRowsForm(L"Vehicle 2", L"Vehicle Host");
       t.AddRowsForm(L"Person 1", L"Person Host");
       t.AddRowsForm(L"Vehicle 3", L"Vehicle Host");
       t.AddRowsForm(L"Property 1", L"Property Host");
       t.AddForm(PrintBook::NewForm(L"Narrative"));
     },
     {L"Property 1", L"Narrative"},
     {L"Vehicle Host", L"Person Host", L"Vehicle Host", L"Property Host"}},
    {"a host name without dynamic rows is a plain copy",
     [](PrintBook& t) {
       // The host is available in the formset, yet no request is expected: without a "Form Rows"
       // layer the host property alone does not start a merge.
       t.AddFormsetForm(PrintBook::NewForm(L"Vehicle Host"));
       std::unique_ptr<kDrawing> page = PrintBook::NewForm(L"Vehicle 1");
       page->SetProperty(kPropMergePrtHost, L"Vehicle Host");
       t.AddForm(std::move(page));
     },
     {L"Vehicle 1"},
     {}},
    {"with InclFmTable 0 a diagram of field measurements adds no page",
     [](PrintBook& t) {
       // The station line in the SVG makes the diagram one of field measurements, and the view on
       // the report shows that diagram. With the setting at 0 the book holds just the two source
       // pages.
       kDrawing* scene = t.AddDiagram(L"Measured");
       kParentResources resources;
       scene->SetSvgText(resources, L"<svg><g trv-agent=\"stationLine\"/></svg>");
       std::unique_ptr<kDrawing> page = PrintBook::NewForm(L"Report");
       PrintBook::AddView(*page, L"Sketch", kRect(SPoint(4000, -2000), 3000, 2000, 0.0),
                          L"Measured");
       t.AddForm(std::move(page));
       ASSERT_TRUE(setting::kInclFmTable.Set(0));
     },
     {L"Measured", L"Report"},
     {}},
};

TEST_P(PrintBookComposition, HoldsThePagesInPrintOrder) {
  // A missing host is no reason for a message: every case must compose with code 1 and no visible
  // entry. The book is checked for null first, because BookPageNames also returns an empty list
  // when there is no book.
  const CompositionCase& c = GetParam();
  c.build(*this);
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(visibleMessages_, 0);
  ASSERT_NE(context_.printBook, nullptr);
  EXPECT_EQ(BookPageNames(), c.pages);
  EXPECT_EQ(RequestedForms(), c.requested);
  EXPECT_GT(progressCalls_, 0);
}

// The cases are named by index, Case0 onwards, since test names may not hold the spaces and
// punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(Cases, PrintBookComposition, ::testing::ValuesIn(kCompositions),
                         [](const ::testing::TestParamInfo<CompositionCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

struct LassoCase {
  const char* what;
  bool lassoForm;    // the formset has "Lasso Print"
  bool diagramPage;  // the formset has "Diagram Page"
  Names pages;
};

class PrintBookLasso : public PrintBook, public ::testing::WithParamInterface<LassoCase> {};

// The scene is expected last in each case; a form page, when the formset has one, comes before it.
const LassoCase kLassoCases[] = {
    {"the lasso form and the scene", true, true, {L"Lasso Print", L"Overview"}},
    {"the diagram page stands in for a missing lasso form",
     false,
     true,
     {L"Diagram Page", L"Overview"}},
    {"the scene alone without either form", false, false, {L"Overview"}},
};

TEST_P(PrintBookLasso, HoldsTheFormAndTheSceneOnly) {
  const LassoCase& c = GetParam();
  // Both literals decay to pointers when the pairs are deduced, so the two pairs have one type and
  // can share a braced list despite their different lengths.
  for (const auto& [name, wanted] :
       {std::pair{L"Lasso Print", c.lassoForm}, std::pair{L"Diagram Page", c.diagramPage}}) {
    if (!wanted) continue;
    std::unique_ptr<kDrawing> form = NewForm(name);
    // The view is left without a scene on purpose: composing has to link it to the lasso scene,
    // which is checked at the end.
    AddView(*form, L"View", kRect(SPoint(4000, -4000), 6000, 6000, 0.0), L"");
    AddFormsetForm(std::move(form));
  }
  // Scene and Report are there to be left out: a lasso print takes neither the other diagrams nor
  // the case's forms.
  AddDiagram(L"Scene");
  const kDrawing* overview = AddDiagram(L"Overview");
  AddForm(NewForm(L"Report"));
  // The scene id selects the lasso scene and must be set before Compose. The overview pointer
  // stays usable because the case owns the page.
  context_.lassoSceneId = overview->Qry_Id();
  context_.lassoShapeId = 1;
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(BookPageNames(), c.pages);
  kWrkBk& book = *context_.printBook;
  // No lasso shape overlaps the scene: the clone keeps its whole extent.
  EXPECT_EQ(book.FindSceneByName(L"Overview")->Qry_Property(kPropViewRect), L"");
  // Two pages mean that a form leads the book. Its "Form Entry" layer holds only the view added
  // above, so the first member is that view.
  if (c.pages.size() == 2) {
    kLayer* entry = book.FindSceneByName(c.pages[0])->FindLayerByName(L"Form Entry");
    EXPECT_EQ(entry->Manager().Members()[0]->Qry_Property(kWrkBk::kPropLinkScene), L"Overview");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintBookLasso, ::testing::ValuesIn(kLassoCases),
                         [](const ::testing::TestParamInfo<LassoCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A box too small for its text continues on copies of "Notes Continued", whose box of the same
// name continues on further copies.
class PrintBookOverflow : public PrintBook {
 protected:
  // Each word carries its number, so Words(3) gives "word1 word2 word3 " and a lost, repeated or
  // swapped word shows up in a comparison.
  static std::wstring Words(int count) {
    std::wstring text;
    for (int n = 1; n <= count; ++n) text += L"word" + std::to_wstring(n) + L" ";
    return text;
  }
  // Both boxes are called "Notes", as the rest of a text goes to the box of the same name. The
  // report's box is 700 units high and the continuation's 1000. Witness follows the report so that
  // a test can tell overflow pages placed right after their page from pages added at the end of
  // the book.
  void BuildCase(const std::wstring& text) {
    std::unique_ptr<kDrawing> continued = NewForm(L"Notes Continued");
    AddText(*continued, L"Notes", kRect(SPoint(4250, -2000), 6000, 1000, 0.0), L"")
        ->SetProperty(formItem::kPropOverflowFrmNam, L"Notes Continued");
    AddFormsetForm(std::move(continued));
    std::unique_ptr<kDrawing> report = NewForm(L"Report");
    notes_ = AddText(*report, L"Notes", kRect(SPoint(4250, -2000), 6000, 700, 0.0), text);
    notes_->SetProperty(formItem::kPropOverflowFrmNam, L"Notes Continued");
    AddForm(std::move(report));
    AddForm(NewForm(L"Witness"));
  }
  // The print book's "Notes" box of the page.
  fiText* NotesOn(const std::wstring& page) const {
    kLayer* entry = context_.printBook->FindSceneByName(page)->FindLayerByName(L"Form Entry");
    for (const auto& member : entry->Manager().Members()) {
      if (member->Qry_Property(kShape::kPropName) == L"Notes") {
        return dynamic_cast<fiText*>(member.get());
      }
    }
    return nullptr;
  }
  // The space after each line keeps the last word of one line apart from the first word of the
  // next.
  static std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const std::wstring& line : lines) text += line + L" ";
    return text;
  }

  // Points at the report's box in the source case, set by BuildCase; the page's layer owns the
  // item.
  fiText* notes_ = nullptr;
};

TEST_F(PrintBookOverflow, AChainOfOverflowPagesFollowsItsPageInTextOrder) {
  const std::wstring text = Words(120);
  BuildCase(text);
  ASSERT_EQ(Compose(), 1);
  const Names pages = BookPageNames();
  ASSERT_GE(pages.size(), 4u) << "the text should need at least two overflow pages";
  EXPECT_EQ(pages.front(), L"Report");
  EXPECT_EQ(pages.back(), L"Witness");
  // Every box prints the lines that fit; read in book order they give the whole text.
  std::wstring printed;
  // The loop stops before Witness, the last page. With four pages it visits 0, 1 and 2, and page 2
  // is the last piece: the only one that must not be marked as overflowed.
  for (std::size_t n = 0; n + 1 < pages.size(); ++n) {
    const fiText* box = NotesOn(pages[n]);
    ASSERT_NE(box, nullptr) << pages[n];
    EXPECT_FALSE(box->lines.empty()) << pages[n];
    const bool last = n + 2 == pages.size();
    EXPECT_EQ((box->GetStateFlags() & fiText::kStateOverflowed) != 0, !last) << pages[n];
    printed += Joined(box->lines);
  }
  // Texts are compared word by word because line breaking changes the white space. The space
  // appended to the input flushes the final word, and the empty check drops runs of separators.
  auto words = [](const std::wstring& s) {
    std::vector<std::wstring> out;
    std::wstring word;
    for (const wchar_t ch : s + L" ") {
      if (ch == L' ' || ch == L'\n') {
        if (!word.empty()) out.push_back(word);
        word.clear();
      } else {
        word += ch;
      }
    }
    return out;
  };
  EXPECT_EQ(words(printed), words(text));
  // The source page is left as it was.
  EXPECT_EQ(notes_->Qry_Text(), text);
  EXPECT_EQ(notes_->GetStateFlags() & fiText::kStateOverflowed, 0u);
}

// The continuation form is in the formset here too, so its absence from the book shows that only
// the length of the text calls for it.
TEST_F(PrintBookOverflow, TextThatFitsAddsNoPage) {
  BuildCase(L"Short note.");
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(BookPageNames(), (Names{L"Report", L"Witness"}));
  EXPECT_EQ(NotesOn(L"Report")->lines, (std::vector<std::wstring>{L"Short note."}));
}

// A rich text too long for its box continues on copies of its overflow form from the first
// character each piece did not show; a short one adds no page.
class PrintBookRichOverflow : public PrintBookOverflow {
 protected:
  static void AddRich(kDrawing& page, const std::wstring& text) {
    // The report and the continuation form get the same box, 1500 units or 1.5 inches high, which
    // is 108 points and so holds about nine lines of 12-point text at most.
    auto item =
        std::make_unique<fiRichText>(kRect(SPoint(4250, -2000), 6000, 1500, 0.0), L"Statement");
    item->SetItemText(text);
    item->SetProperty(formItem::kPropOverflowFrmNam, L"Statement Continued");
    page.FindLayerByName(L"Form Entry")->AddShape(std::move(item), 0);
  }
  std::wstring BuildRich(int paragraphs) {
    fw::RegisterRuntimeClass(fiRichText::StaticClass());
    // \fs24 counts half points, so the text is 12 point, and each \par ends a paragraph. The space
    // after a control word only delimits it and is not printed.
    std::wstring rtf = L"{\\rtf1\\fs24 ";
    for (int n = 0; n < paragraphs; ++n) rtf += L"Paragraph " + std::to_wstring(n) + L"\\par ";
    rtf += L"}";
    std::unique_ptr<kDrawing> continued = NewForm(L"Statement Continued");
    AddRich(*continued, L"");
    AddFormsetForm(std::move(continued));
    std::unique_ptr<kDrawing> report = NewForm(L"Report");
    AddRich(*report, rtf);
    AddForm(std::move(report));
    AddForm(NewForm(L"Witness"));
    return rtf;
  }
};

// Unlike a plain text box, every piece keeps the whole rich text and differs only in the character
// it starts from. The test walks the chain and requires each start to equal the index where the
// piece before it stopped.
TEST_F(PrintBookRichOverflow, ContinuesFromWhereEachPieceStopped) {
  const std::wstring rtf = BuildRich(80);
  ASSERT_EQ(Compose(), 1);
  const Names pages = BookPageNames();
  ASSERT_GE(pages.size(), 4u) << "the text should need at least two overflow pages";
  EXPECT_EQ(pages.front(), L"Report");
  EXPECT_EQ(pages.back(), L"Witness");
  int start = 0;
  for (std::size_t n = 0; n + 1 < pages.size(); ++n) {
    kLayer* entry = context_.printBook->FindSceneByName(pages[n])->FindLayerByName(L"Form Entry");
    // The rich text is the only item these forms have on "Form Entry", so it is the first member.
    auto* item = dynamic_cast<fiRichText*>(entry->Manager().Members()[0].get());
    ASSERT_NE(item, nullptr) << pages[n];
    EXPECT_EQ(item->Qry_Text(), rtf);
    // A negative reading counts as 0, so the first piece passes without a stored start.
    EXPECT_EQ(std::max(0, item->Qry_PropertyInt(fiRichText::kPropRichTextStart)), start);
    EXPECT_EQ(item->StartIndex(), start) << pages[n];
    ASSERT_NE(item->Picture(), nullptr);
    const bool last = n + 2 == pages.size();
    // A piece with more to come must end beyond its start, or the chain would not advance. The
    // last piece reports no such index, so start is not carried on from it.
    EXPECT_EQ(item->NextIndex() > start, !last) << pages[n];
    if (!last) start = item->NextIndex();
  }
}

TEST_F(PrintBookRichOverflow, AShortTextAddsNoPage) {
  BuildRich(1);
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(BookPageNames(), (Names{L"Report", L"Witness"}));
}

TEST_F(PrintBookOverflow, ABoxInARowOverflowsOnlyFromItsRowPage) {
  // The notes box lies in a row, so the page prints as its row output page; the copy the output
  // replaced must not overflow as well.
  BuildCase(Words(120));
  kDrawing* report = Case().FindSceneByName(L"Report");
  report->SetProperty(kWrkBk::kPropNameInFormset, L"Report");
  // The row shares its centre with the notes box and is larger, 7000 by 1000 against 6000 by 700,
  // so it encloses the box.
  auto row = std::make_unique<fiFormRow>(kRect(SPoint(4250, -2000), 7000, 1000, 0.0), L"Notes");
  // The shared key "1" ties the box to its row, and it is set before the properties are saved. The
  // list type is spelled out because the two pointers have different types.
  for (kShape* shape : std::initializer_list<kShape*>{row.get(), notes_}) {
    shape->SetProperty(kShape::kPropRowKey, L"1");
    shape->Exec_SaveOriginalProps();
  }
  report->FindLayerByName(L"Form Entry")->AddShape(std::move(row), 0);
  ASSERT_EQ(Compose(), 1);
  const Names pages = BookPageNames();
  // Four pages here mean at least one overflow page: Report, Report_Print, one or more copies of
  // Notes Continued, then Witness.
  ASSERT_GE(pages.size(), 4u) << ::testing::PrintToString(pages);
  EXPECT_EQ(pages[0], L"Report");
  EXPECT_EQ(pages[1], L"Report_Print");
  for (std::size_t n = 2; n + 1 < pages.size(); ++n) {
    // Only the start of the name is compared, which leaves room for whatever tells the copies
    // apart.
    EXPECT_EQ(pages[n].rfind(L"Notes Continued", 0), 0u) << pages[n];
  }
  EXPECT_EQ(pages.back(), L"Witness");
  // The replaced copy's box (renamed under its row) keeps its whole text unmarked.
  kLayer* entry = context_.printBook->FindSceneByName(L"Report")->FindLayerByName(L"Form Entry");
  // The box is found by type because its name has changed, which NotesOn would miss. The count
  // makes sure that the checks in the loop really ran.
  int boxes = 0;
  for (const auto& member : entry->Manager().Members()) {
    if (const auto* box = dynamic_cast<const fiText*>(member.get())) {
      ++boxes;
      EXPECT_EQ(box->GetStateFlags() & fiText::kStateOverflowed, 0u);
      EXPECT_TRUE(box->lines.empty());
    }
  }
  EXPECT_EQ(boxes, 1);
  // The boxes of the overflow pages take the rest: the receiving box is found by the name the
  // row's box has in the formset.
  for (std::size_t n = 2; n + 1 < pages.size(); ++n) {
    const fiText* box = NotesOn(pages[n]);
    ASSERT_NE(box, nullptr) << pages[n];
    EXPECT_FALSE(box->Qry_Text().empty()) << pages[n];
    EXPECT_FALSE(box->lines.empty()) << pages[n];
  }
}

// Comparing the stored records covers more than the overflow box: any changed property, and any
// scene added, dropped or moved in the case, makes the lists differ.
TEST_F(PrintBookOverflow, TheSourcePagesStoreTheSameBytesAfterComposing) {
  BuildCase(Words(120));
  AddDiagram(L"Scene");
  std::vector<std::vector<std::uint8_t>> before;
  for (const auto& scene : Case().Scenes().Members()) {
    before.push_back(test::WriteObjectRecord(*scene));
  }
  ASSERT_EQ(Compose(), 1);
  std::vector<std::vector<std::uint8_t>> after;
  for (const auto& scene : Case().Scenes().Members()) {
    after.push_back(test::WriteObjectRecord(*scene));
  }
  EXPECT_EQ(after, before);
}

TEST_F(PrintBook, FormsetLookupsSeeACaseWithTheCasesFormset) {
  struct Master {
    std::wstring masterFile;
  };
  // The second round covers a case with no master file, where the look-ups must see an empty name
  // and not the one from the first round.
  for (const Master& c : {Master{L"Traffic.tvfs"}, Master{L""}}) {
    formsets_->requests.clear();
    document_.SetProperty(docprop::kFsMasterFile, c.masterFile);
    // A rows form is what triggers a look-up. The host is not in the formset, but the request is
    // recorded all the same.
    AddRowsForm(L"Vehicle " + c.masterFile, L"Vehicle Host");
    ASSERT_EQ(Compose(), 1);
    // Without a request the loop below would pass having checked nothing.
    ASSERT_FALSE(formsets_->requests.empty());
    for (const test::FormRequest& request : formsets_->requests) {
      EXPECT_EQ(request.docType, L"7");
      EXPECT_EQ(request.masterFile, c.masterFile);
    }
    // Taking the page out leaves the next round with only its own form.
    Case().DetachSceneByName(L"Vehicle " + c.masterFile);
  }
}

// Both compositions use the same context, so a book that was added to would read Scene, Scene,
// Overview.
TEST_F(PrintBook, ANewCompositionReplacesTheBook) {
  AddDiagram(L"Scene");
  ASSERT_EQ(Compose(), 1);
  AddDiagram(L"Overview");
  ASSERT_EQ(Compose(), 1);
  EXPECT_EQ(BookPageNames(), (Names{L"Scene", L"Overview"}));
}

TEST_F(PrintBook, DiagramViewsListTheScenesTheyShowInItemOrder) {
  const kDrawing* scene = AddDiagram(L"Scene");
  const kDrawing* overview = AddDiagram(L"Overview");
  std::unique_ptr<kDrawing> page = NewForm(L"Report");
  AddView(*page, L"Second", kRect(SPoint(2000, -2000), 1000, 1000, 0.0), L"Overview");
  AddView(*page, L"Missing", kRect(SPoint(4000, -2000), 1000, 1000, 0.0), L"Nowhere");
  AddView(*page, L"First", kRect(SPoint(6000, -2000), 1000, 1000, 0.0), L"Scene");
  AddForm(std::move(page));
  // The stale 99 shows that the call replaces what the list held. Second comes before First on the
  // page, so the overview's id leads, and the view of "Nowhere" adds nothing.
  std::vector<std::int32_t> ids{99};
  print::Qry_SceneDiagramViews(Case(), L"Report", &document_, ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{overview->Qry_Id(), scene->Qry_Id()}));
  // The list still holds two ids at this point, so an unknown page has to empty it.
  print::Qry_SceneDiagramViews(Case(), L"No such page", &document_, ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace print_print_book_test
