// Form rows poured onto print pages with the real items, checked by what lands on the pages of the
// print book: page headers and footers, initial and block headers, page breaks, parent outlines,
// text that continues on the next page, rows that shrink with their text, host forms with a
// "Body", the default host page, rows taller than a page, and a case page left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "fw/core/LogFont.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelHooks.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"
#include "model/style/StyleText.h"
#include "settings/Globals.h"
#include "support/FormsetServicesStub.h"
#include "support/LogFile.h"
#include "support/ObjectRecord.h"

namespace forms_form_row_output_test {
namespace {

using Texts = std::vector<std::wstring>;
using Pages = std::vector<Texts>;

// Logical units are twips: letter paper is 12240 by 15840.
const kScale kTwipScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);
// The first row's figure top; the line weight puts the page's bounding rectangle at -720, the
// top and bottom margins, where the rows' figures start on the output pages.
constexpr std::int32_t kSourceTop = -721;
constexpr std::int32_t kTop = -720;
constexpr std::int32_t kPaperHeight = 15840;
constexpr std::int32_t kUsableBottom = -kTop - kPaperHeight;

// One row of a planned page. A container holds the rows after it (their tops start at its own);
// every other row has a text item with a value.
struct RowPlan {
  const wchar_t* name;
  const wchar_t* key;
  const wchar_t* saved;
  int type = 0;
  int affinity = 0;
  int pageBreak = 0;
  int index = 0;
  std::int32_t height = 1000;
  bool container = false;
};

// Forms that hand out copies of the host forms given.
class HostForms : public test::FormsetServicesStub {
 public:
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& /*doc*/,
                                            const std::wstring& name) override {
    for (const auto& form : forms) {
      if (form->GetName() == name) {
        auto copy = std::make_shared<kDrawing>();
        copy->Assign(*form);
        return copy;
      }
    }
    return nullptr;
  }
  std::vector<std::shared_ptr<kDrawing>> forms;
};

class FormRowOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallModelHooks();
    InstallFormItems();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    hosts_ = std::make_shared<HostForms>();
    globals_.SetFormsetServices(hosts_);
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, kTwipScale, 1);
    auto page = std::make_unique<kDrawing>(L"Intake-1", kTwipScale);
    page->SetProperty(formItem::kPropNameInFormset, L"Intake");
    page->SetPropertyInt(kWrkBk::kPropSceneType, kDrawing::kKindForm);
    page_ = page.get();
    document_.GetWorkbook()->AppendScene(std::move(page));
    builder_ = std::make_unique<test::RowPageBuilder>(*page_);
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // The rows stacked from kTop; each leaf row gets the text item "<name>Text".
  void Build(const std::vector<RowPlan>& plan) {
    std::int32_t top = kSourceTop - built_;
    for (const RowPlan& row : plan) {
      fiFormRow* made = builder_->Row(row.name, row.key, row.saved, row.type, top, row.height);
      if (row.affinity != 0) made->SetPropertyInt(fiFormRow::kPropRowAffinity, row.affinity);
      if (row.pageBreak != 0) made->SetPropertyInt(fiFormRow::kPropRowPageBrkBefor, row.pageBreak);
      made->SetPropertyInt(formItem::kPropRowIndex, row.index);
      if (row.container) continue;
      builder_->Add<fiText>(std::wstring(row.name) + L"Text", L"v");
      top -= row.height;
      built_ += row.height;
    }
  }

  // The print book made from a copy of the page, as the print builder hands it over.
  void Print() {
    copy_ = std::make_unique<kDrawing>();
    copy_->Assign(*page_);
    copy_->Form_RowOutputPagesPrepare(*sdc_, book_, &document_, [this] { ++pageCalls_; });
  }

  [[nodiscard]] kDrawing& PageAt(int n) const { return *book_.Qry_SceneAt(n); }
  [[nodiscard]] int PageCount() const { return static_cast<int>(book_.Qry_SceneIds().size()); }

  // "name@top" of the shapes on the output page's "Form Entry" layer, rows or other items.
  static Texts Placed(kDrawing& page, bool rows) {
    Texts out;
    for (const auto& member : page.FindLayerByName(L"Form Entry")->Manager().Members()) {
      if ((dynamic_cast<fiFormRow*>(member.get()) != nullptr) != rows) continue;
      out.push_back(member->Qry_Property(formItem::kPropSavedName) + L"@" +
                    std::to_wstring(RowFigureRect(*member).top));
    }
    return out;
  }
  // The saved names of the rows on every output page.
  [[nodiscard]] Pages RowNames() const {
    Pages pages;
    for (int n = 0; n < PageCount(); ++n) {
      Texts names;
      for (const auto& member : PageAt(n).FindLayerByName(L"Form Entry")->Manager().Members()) {
        if (dynamic_cast<fiFormRow*>(member.get()) != nullptr) {
          names.push_back(member->Qry_Property(formItem::kPropSavedName));
        }
      }
      pages.push_back(names);
    }
    return pages;
  }
  // The output page's text items of the saved name.
  static std::vector<fiText*> TextsNamed(kDrawing& page, const std::wstring& name) {
    std::vector<fiText*> out;
    for (const auto& member : page.FindLayerByName(L"Form Entry")->Manager().Members()) {
      auto* text = dynamic_cast<fiText*>(member.get());
      if (text != nullptr && text->Qry_Property(formItem::kPropSavedName) == name) {
        out.push_back(text);
      }
    }
    return out;
  }

  kGlobals globals_;
  std::shared_ptr<HostForms> hosts_;
  CDravelinDoc document_;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
  kDrawing* page_ = nullptr;
  std::unique_ptr<test::RowPageBuilder> builder_;
  std::unique_ptr<kDrawing> copy_;
  kWrkBk book_;
  int pageCalls_ = 0;
  std::int32_t built_ = 0;
};

// Occurrences of the dynamic row "R" (saved key 5), 5000 high, from R1 on.
std::vector<RowPlan> Occurrences(int count, int pageBreak = 0) {
  static const wchar_t* const names[] = {L"R1", L"R2", L"R3", L"R4", L"R5"};
  static const wchar_t* const keys[] = {L"5", L"6", L"7", L"8", L"9"};
  std::vector<RowPlan> rows;
  for (int n = 0; n < count; ++n) {
    rows.push_back({names[n], keys[n], L"5", fiFormRow::kTypeDynamic, 0, pageBreak, n, 5000});
  }
  return rows;
}

std::vector<RowPlan> Join(std::vector<RowPlan> first, const std::vector<RowPlan>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(FormRowOutput, HeadersAndFootersFrameEveryPage) {
  const RowPlan header{L"PH", L"1", L"1", 0, fiFormRow::kAffinityPageHeader};
  const RowPlan footer{L"PF", L"12", L"12", 0, fiFormRow::kAffinityPageFooter};
  Build(Join(Join({header}, Occurrences(5)), {footer}));
  ASSERT_EQ(page_->Qry_BoundRect().top, -720);
  Print();

  // 14400 between the margins: the header and the footer leave room for two occurrences.
  const auto at = [](const wchar_t* name, std::int32_t top) {
    return std::wstring(name) + L"@" + std::to_wstring(top);
  };
  const std::int32_t footerTop = kUsableBottom + 1000;
  EXPECT_EQ(Placed(PageAt(0), true), (Texts{at(L"PH", kTop), at(L"PF", footerTop),
                                            at(L"R1", kTop - 1000), at(L"R2", kTop - 6000)}));
  EXPECT_EQ(Placed(PageAt(1), true), (Texts{at(L"PH", kTop), at(L"PF", footerTop),
                                            at(L"R3", kTop - 1000), at(L"R4", kTop - 6000)}));
  EXPECT_EQ(Placed(PageAt(2), true),
            (Texts{at(L"PH", kTop), at(L"PF", footerTop), at(L"R5", kTop - 1000)}));
  EXPECT_EQ(PageCount(), 3);
  EXPECT_EQ(pageCalls_, 3);
  // Items travel with their rows.
  EXPECT_EQ(Placed(PageAt(2), false), (Texts{L"PHText@" + std::to_wstring(kTop - 480),
                                             L"PFText@" + std::to_wstring(footerTop - 480),
                                             L"R5Text@" + std::to_wstring(kTop - 3480)}));
}

struct PagingCase {
  const char* what;
  std::vector<RowPlan> plan;
  Pages pages;
};

void PrintTo(const PagingCase& paging, std::ostream* out) { *out << paging.what; }

class FormRowPaging : public FormRowOutput, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(FormRowPaging, RowsLandOnTheirPages) {
  Build(GetParam().plan);
  Print();
  EXPECT_EQ(RowNames(), GetParam().pages);
}

const RowPlan kStart{L"S", L"1", L"1"};
const RowPlan kLast{L"T", L"13", L"13"};

// Occurrences 1000 high that would all fit on one page.
std::vector<RowPlan> SmallOccurrences(int pageBreak) {
  std::vector<RowPlan> rows = Occurrences(3, pageBreak);
  for (RowPlan& row : rows) row.height = 1000;
  return rows;
}

// Two occurrences of the container "P" (saved 2), each holding one row "C".
std::vector<RowPlan> Containers(int pageBreak) {
  return {{L"P1", L"2", L"2", fiFormRow::kTypeDynamic, 0, pageBreak, 0, 1000, true},
          {L"C1", L"2.0", L"2.0"},
          {L"P2", L"3", L"2", fiFormRow::kTypeDynamic, 0, pageBreak, 1, 1000, true},
          {L"C2", L"3.0", L"2.0"}};
}

INSTANTIATE_TEST_SUITE_P(
    Plans, FormRowPaging,
    ::testing::Values(
        PagingCase{"AllRowsFitOnOneHostPage",
                   Join({kStart}, SmallOccurrences(0)),
                   {{L"S", L"R1", L"R2", L"R3"}}},
        PagingCase{
            "AnInitialHeaderPrintsOnce",
            Join({{L"IH", L"4", L"4", 0, fiFormRow::kAffinityInitialHeader}}, Occurrences(5)),
            {{L"IH", L"R1", L"R2"}, {L"R3", L"R4"}, {L"R5"}}},
        // The block header goes with the block; the row after it is not in the block.
        PagingCase{
            "ABlockHeaderRepeatsOnEveryPageOfItsBlock",
            Join(Join({{L"CH", L"4", L"4", 0, fiFormRow::kAffinityBlockHeader}}, Occurrences(5)),
                 {{L"After", L"13", L"13", 0, 0, 0, 0, 9000}}),
            {{L"CH", L"R1", L"R2"}, {L"CH", L"R3", L"R4"}, {L"CH", L"R5"}, {L"After"}}},
        PagingCase{"BreakOneStartsThePageOfTheFirstOccurrence",
                   Join({kStart}, SmallOccurrences(1)),
                   {{L"S"}, {L"R1", L"R2", L"R3"}}},
        PagingCase{"BreakTwoStartsAPageForEveryOccurrence",
                   Join({kStart}, SmallOccurrences(2)),
                   {{L"S"}, {L"R1"}, {L"R2"}, {L"R3"}}},
        PagingCase{"BreakThreeOnALeafRowIsNotHonoured",
                   Join({kStart}, SmallOccurrences(3)),
                   {{L"S", L"R1", L"R2", L"R3"}}},
        PagingCase{"BreakThreeOnAnAncestorStartsEveryFurtherOccurrence",
                   Join({kStart}, Containers(3)),
                   {{L"S", L"C1", L"P1"}, {L"C2", L"P2"}}},
        PagingCase{"BreakOneOnAnAncestorStartsItsFirstOccurrence",
                   Join({kStart}, Containers(1)),
                   {{L"S"}, {L"C1", L"P1", L"C2", L"P2"}}},
        PagingCase{"ARowTallerThanThePageStandsAloneOnAFreshPage",
                   {kStart, {L"Big", L"2", L"2", 0, 0, 0, 0, 20000}, kLast},
                   {{L"S"}, {L"Big"}, {L"T"}}},
        // Placeholders and anchored rows print only with the rows they belong to.
        PagingCase{"ExpansionAndAnchoredRowsAreNeverPlacedForThemselves",
                   {kStart,
                    {L"X", L"2", L"2", fiFormRow::kTypeExpansion},
                    {L"A", L"3", L"3", fiFormRow::kTypeAnchored},
                    kLast},
                   {{L"S", L"T"}}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.what; });

TEST_F(FormRowOutput, ParentOutlinesSpanTheChildRowsOfEachPage) {
  Build({{L"P", L"2", L"2", 0, 0, 0, 0, 20000, true},
         {L"C1", L"2.0", L"2.0", fiFormRow::kTypeDynamic, 0, 0, 0, 5000},
         {L"C2", L"2.1", L"2.0", fiFormRow::kTypeDynamic, 0, 0, 1, 5000},
         {L"C3", L"2.2", L"2.0", fiFormRow::kTypeDynamic, 0, 0, 2, 5000},
         {L"C4", L"2.3", L"2.0", fiFormRow::kTypeDynamic, 0, 0, 3, 5000}});
  Print();

  ASSERT_EQ(PageCount(), 2);
  for (int n = 0; n < 2; ++n) {
    std::vector<LRect> parents;
    for (const auto& member : PageAt(n).FindLayerByName(L"Form Entry")->Manager().Members()) {
      if (member->Qry_Property(formItem::kPropSavedName) == L"P") {
        parents.push_back(RowFigureRect(*member));
      }
    }
    ASSERT_EQ(parents.size(), 1u) << "page " << n;
    // Two children of 5000 on each page, the outline over both.
    EXPECT_EQ(parents[0].top, kTop) << "page " << n;
    EXPECT_EQ(parents[0].bottom, kTop - 10000) << "page " << n;
  }
  EXPECT_EQ(RowNames(), (Pages{{L"C1", L"P", L"C2"}, {L"C3", L"P", L"C4"}}));
}

TEST_F(FormRowOutput, SuppressedRowsTakeNoSpaceAndNeverReturn) {
  Build({{L"S", L"1", L"1", 0, 0, 0, 0, 10000},
         {L"H", L"2", L"2", 0, 0, 0, 0, 1000},
         {L"T", L"3", L"3", 0, 0, 0, 0, 10000},
         {L"U", L"4", L"4"}});
  fiFormRow* hidden = dynamic_cast<fiFormRow*>(test::ItemsNamed(*page_, L"H").front());
  hidden->SetFlag(1, formItem::kSuppressPrint, true);
  Print();

  ASSERT_EQ(PageCount(), 2);
  EXPECT_EQ(Placed(PageAt(0), true), (Texts{L"S@" + std::to_wstring(kTop)}));
  EXPECT_EQ(Placed(PageAt(1), true),
            (Texts{L"T@" + std::to_wstring(kTop), L"U@" + std::to_wstring(kTop - 10000)}));
}

// The words "w1" to "w<count>".
std::wstring Words(int count) {
  std::wstring text;
  for (int n = 1; n <= count; ++n) text += (n > 1 ? L" w" : L"w") + std::to_wstring(n);
  return text;
}

Texts SplitWords(const std::wstring& text) {
  Texts words;
  std::wstring word;
  for (const wchar_t c : text + L" ") {
    if (c == L' ' || c == L'\n' || c == L'\r') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

void SetRect(kShape& shape, const LRect& rect) {
  shape.Qry_AsCfWrap()->SetFigureCopy(cfRect(rect));
}

fw::LogFont TextFont() {
  fw::LogFont font{};
  font.height = -200;
  std::wcscpy(font.faceName, L"Arial");
  return font;
}

// A page header with a "continued from" field, a row whose auto-growing text takes more than a
// page, and a row after it.
class FormRowStory : public FormRowOutput {
 protected:
  void SetUp() override {
    FormRowOutput::SetUp();
    Build({{L"PH", L"1", L"1", 0, fiFormRow::kAffinityPageHeader}});
    fiText* from = builder_->Add<fiText>(L"From", L"page");
    from->SetProperty(formItem::kPropLinkItem, L"ContinuedFromPageNumber");
    Build({{L"Story", L"2", L"2", 0, 0, 0, 0, 2000}});
    fiFormRow* story = dynamic_cast<fiFormRow*>(test::ItemsNamed(*page_, L"Story").front());
    story->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
    narrative_ = test::ItemsNamed(*page_, L"StoryText").front();
    narrative_->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto | formItem::kTextMultiline,
                        true);
    SetRect(*narrative_, LRect{0, kSourceTop - 1000, 1000, kSourceTop - 1400});
    narrative_->SetItemText(Words(kWords));
    narrative_->GetStyle().Qry_Text()->SetFont(TextFont());
    Build({{L"T", L"3", L"3"}});
  }

  static constexpr int kWords = 250;
  formItem* narrative_ = nullptr;
};

TEST_F(FormRowStory, TextGoesOnInTheSameItemOnTheNextPage) {
  Print();
  ASSERT_GE(PageCount(), 2);
  Texts printed;
  for (int n = 0; n < PageCount(); ++n) {
    const std::vector<fiText*> parts = TextsNamed(PageAt(n), L"StoryText");
    if (parts.empty()) continue;
    ASSERT_EQ(parts.size(), 1u) << "page " << n;
    const bool cut = (parts[0]->GetStateFlags() & fiText::kStateOverflowed) != 0;
    EXPECT_EQ(cut, n < PageCount() - 1) << "page " << n;
    const Texts words = SplitWords(parts[0]->Qry_Text());
    EXPECT_FALSE(words.empty()) << "page " << n;
    printed.insert(printed.end(), words.begin(), words.end());
    // The "continued from" field of the header only where the header was placed before.
    EXPECT_EQ(TextsNamed(PageAt(n), L"From").size(), n == 0 ? 0u : 1u) << "page " << n;
  }
  EXPECT_EQ(printed, SplitWords(Words(kWords)));
  // The row after the text follows it on the last page.
  EXPECT_EQ(TextsNamed(PageAt(PageCount() - 1), L"TText").size(), 1u);
}

TEST_F(FormRowStory, TheCasePageIsLeftAsItWas) {
  const std::vector<std::uint8_t> before = test::WriteObjectRecord(*page_);
  Print();
  ASSERT_GE(PageCount(), 2);
  EXPECT_EQ(test::WriteObjectRecord(*page_), before);
}

TEST_F(FormRowOutput, ARowShrinksWithItsTextNoHigherThanItsOtherItems) {
  Build({{L"Notes", L"1", L"1", 0, 0, 0, 0, 4000}});
  fiFormRow* notes = dynamic_cast<fiFormRow*>(test::ItemsNamed(*page_, L"Notes").front());
  notes->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
  formItem* memo = test::ItemsNamed(*page_, L"NotesText").front();
  memo->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto | formItem::kTextMultiline, true);
  memo->GetStyle().Qry_Text()->SetFont(TextFont());
  SetRect(*memo, LRect{0, kSourceTop, 1000, kSourceTop - 4000});
  fiText* sign = builder_->Add<fiText>(L"Sign", L"v");
  SetRect(*sign, LRect{0, kSourceTop - 1500, 500, kSourceTop - 2000});
  Build({{L"T", L"2", L"2"}});
  Print();

  ASSERT_EQ(PageCount(), 1);
  // The row ends at the signature's bottom; the next row follows there.
  EXPECT_EQ(Placed(PageAt(0), true),
            (Texts{L"Notes@" + std::to_wstring(kTop), L"T@" + std::to_wstring(kTop - 2000)}));
  for (const auto& member : PageAt(0).FindLayerByName(L"Form Entry")->Manager().Members()) {
    if (member->Qry_Property(formItem::kPropSavedName) == L"Notes") {
      EXPECT_EQ(RowFigureRect(*member).bottom, kTop - 2000);
    }
  }
  // The print copy has its designed geometry again.
  kLayer* entry = copy_->FindLayerByName(L"Form Entry");
  EXPECT_EQ(RowFigureRect(*entry->FindFormRow(CRowKey(L"1"))),
            (LRect{0, kSourceTop, 1000, kSourceTop - 4000}));
  EXPECT_EQ(RowFigureRect(*entry->FindFormRow(CRowKey(L"2"))).top, kSourceTop - 4000);
}

// Names of the shapes on the page's "Form Entry" layer.
Texts EntryNames(kDrawing& page) {
  Texts names;
  for (const auto& member : page.FindLayerByName(L"Form Entry")->Manager().Members()) {
    names.push_back(member->Qry_Property(kShape::kPropName));
  }
  return names;
}

TEST_F(FormRowOutput, AHostFormTakesTheRowsInsideItsBody) {
  auto host = std::make_shared<kDrawing>(L"Letterhead", kTwipScale);
  host->AddLayer(L"Form Lines");
  kLayer* entry = host->AddLayer(L"Form Entry");
  auto logo = std::make_unique<kCfWrap>(SPoint{6000, -1000}, 2000, 1000);
  logo->SetProperty(kShape::kPropName, L"Logo");
  entry->AddShape(std::move(logo), 0);
  auto body = std::make_unique<kCfWrap>(cfRect(LRect{1000, -3000, 11000, -12000}));
  body->SetProperty(kShape::kPropName, L"body");
  const std::int32_t bodyTop = body->Qry_BoundRect().top;
  entry->AddShape(std::move(body), 0);
  hosts_->forms.push_back(host);
  page_->SetProperty(1016, L"Letterhead");
  Build(Join({kStart}, Occurrences(2)));
  Print();

  ASSERT_EQ(PageCount(), 2);
  EXPECT_EQ(PageAt(0).GetName(), L"Letterhead");
  // 9000 inside the Body: the start row and one occurrence.
  const auto at = [](const wchar_t* name, std::int32_t top) {
    return std::wstring(name) + L"@" + std::to_wstring(top);
  };
  EXPECT_EQ(Placed(PageAt(0), true), (Texts{at(L"S", bodyTop), at(L"R1", bodyTop - 1000)}));
  EXPECT_EQ(Placed(PageAt(1), true), (Texts{at(L"R2", bodyTop)}));
  for (int n = 0; n < 2; ++n) {
    const Texts names = EntryNames(PageAt(n));
    EXPECT_EQ(std::count(names.begin(), names.end(), L"Logo"), 1) << "page " << n;
    EXPECT_EQ(std::count(names.begin(), names.end(), L"body"), 0) << "page " << n;
  }
}

TEST_F(FormRowOutput, AMissingHostFormGivesADefaultPage) {
  page_->SetProperty(1016, L"Nowhere");
  book_.AppendScene(std::make_unique<kDrawing>(L"Intake_Print", kTwipScale));
  Build({kStart});
  const test::LogCapture log;
  Print();

  EXPECT_EQ(log.Count(Log::kErr, "kDrawing::Form_CreatePrintHostPage",
                      "Failed to clone host form for printing. Form name: Nowhere"),
            1);
  ASSERT_EQ(PageCount(), 2);
  kDrawing& output = PageAt(1);
  EXPECT_TRUE(output.GetName().starts_with(L"Intake_Print")) << output.GetName();
  EXPECT_NE(output.GetName(), L"Intake_Print");
  EXPECT_EQ(output.Qry_SceneKind(), kDrawing::kKindForm);
  EXPECT_EQ(output.Qry_LayerNames(), (Texts{L"Form Lines", L"Form Entry"}));
  EXPECT_EQ(Placed(output, true), (Texts{L"S@" + std::to_wstring(kTop)}));
}

TEST_F(FormRowOutput, AnAutoGrowingViewFillsThePageAndNamesIt) {
  Build({{L"Diagram", L"1", L"1"}});
  test::ItemsNamed(*page_, L"DiagramText").front()->SetItemText(L"");
  builder_->Add<fiText>(L"DiagramLabel", L"Site plan");
  Build({{L"Sketch", L"2", L"2"}});
  fiFormRow* sketch = dynamic_cast<fiFormRow*>(test::ItemsNamed(*page_, L"Sketch").front());
  sketch->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
  fiDrView* view = builder_->Add<fiDrView>(L"View");
  view->SetFlag(formItem::kItemFlagWord, formItem::kRowTextAuto, true);
  const LRect designed = RowFigureRect(*view);
  Build({{L"T", L"3", L"3"}});
  Print();

  ASSERT_EQ(PageCount(), 2);
  EXPECT_EQ(PageAt(0).Qry_Property(fiFormRow::kPropFormNavLabel), L"Site plan");
  // What is left under the two rows, less the margin of 14, goes to the view and its row.
  const std::int32_t grown = 14400 - 2000 - 14;
  for (const auto& member : PageAt(0).FindLayerByName(L"Form Entry")->Manager().Members()) {
    const std::wstring name = member->Qry_Property(formItem::kPropSavedName);
    const LRect rect = RowFigureRect(*member);
    if (name == L"Sketch") {
      EXPECT_EQ(rect.bottom, kTop - 2000 - grown);
    }
    if (name == L"View") {
      EXPECT_EQ(rect.top - rect.bottom, designed.top - designed.bottom + grown);
    }
  }
  EXPECT_EQ(RowNames()[1], (Texts{L"T"}));
}

}  // namespace
}  // namespace forms_form_row_output_test
