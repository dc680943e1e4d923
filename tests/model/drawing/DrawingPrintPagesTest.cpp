// The page loop of a form page's row output, through services that record the row steps: which
// rows take part in which step, a new host page whenever a row waits, and the neutral answer that
// ends the loop without form items.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

#include "FormItemFixture.h"

namespace model_drawing_drawing_print_pages_test {
namespace {

using Texts = std::vector<std::wstring>;

constexpr std::uint16_t kPropOutputMark = 1909;
const kScale kTwipScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1440);

// Records "<row name> <step>" of every output step. A row named in waits answers 0 the first
// time it is asked to place itself; every row placed gets the output page's id as its mark.
class OutputRecorder : public RecordingFormItemServices {
 public:
  int OutputRow(kShape& row, int step, SDC& /*dc*/, kDrawing& /*source*/, kDrawing& output,
                LRect& /*free*/, const LRect& /*page*/, const std::vector<kShape*>& /*rows*/,
                const std::vector<kShape*>& /*items*/, const std::vector<kShape*>& /*entries*/,
                const std::vector<kShape*>& /*lines*/, kFormRowOutputIndex* /*index*/) override {
    const std::wstring name = row.Qry_Property(kShape::kPropName);
    steps.push_back(name + L" " + std::to_wstring(step));
    if (step != 2) return 1;
    if (waits.erase(name) != 0) return 0;
    row.SetProperty(kPropOutputMark, std::to_wstring(output.Qry_Id()));
    return 1;
  }
  Texts steps;
  std::set<std::wstring> waits;
};

class PrintPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
    page_.SetProperty(1003, L"Intake");
    page_.AddLayer(L"Form Lines");
    entry_ = page_.AddLayer(L"Form Entry");
    image_ = std::make_unique<fw::ImageBuffer>(50, 50);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, kTwipScale, 1);
  }

  void AddRow(const std::wstring& name, const std::wstring& key, int type, int affinity = 0) {
    kShape* row = Add(*entry_, Row(key, type, affinity, key));
    row->SetProperty(kShape::kPropName, name);
  }
  void Print() {
    page_.Form_RowOutputPagesPrepare(*sdc_, book_, nullptr, [this] { ++pages_; });
  }

  kDrawing page_{L"Intake-1", kTwipScale};
  kLayer* entry_ = nullptr;
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
  kWrkBk book_;
  int pages_ = 0;
};

TEST_F(PrintPagesTest, OnlyShownBodyRowsArePlacedForThemselves) {
  OutputRecorder services;
  AddRow(L"Head", L"1", 0, 10);
  AddRow(L"Leaf", L"2", 0);
  AddRow(L"Anchored", L"3", 40);
  AddRow(L"Parent", L"4", 0);
  AddRow(L"Child", L"4.0", 10);
  AddRow(L"Block", L"5", 30, 20);
  AddRow(L"Trailer", L"6", 0, 40);
  AddRow(L"Hidden", L"7", 0);
  entry_->Manager().Members().back()->SetProperty(kShape::kPropCollapsedBy, L"7");
  Print();

  // Steps 0 and 1 for every shown row; step 2 for leaf rows of affinity 0 and block rows.
  const Texts shown{L"Head", L"Leaf", L"Anchored", L"Parent", L"Child", L"Block", L"Trailer"};
  Texts expected;
  for (const int step : {0, 1}) {
    for (const std::wstring& name : shown) expected.push_back(name + L" " + std::to_wstring(step));
  }
  for (const wchar_t* name : {L"Leaf", L"Child", L"Block"}) {
    expected.push_back(std::wstring(name) + L" 2");
  }
  EXPECT_EQ(services.steps, expected);
  EXPECT_EQ(pages_, 1);
  ASSERT_EQ(book_.Qry_SceneNames(), (Texts{L"Intake_Print"}));
}

TEST_F(PrintPagesTest, ARowThatWaitsStartsTheNextHostPage) {
  OutputRecorder services;
  AddRow(L"First", L"1", 0);
  AddRow(L"Second", L"2", 0);
  AddRow(L"Third", L"3", 0);
  services.waits = {L"Second"};
  Print();

  // The second page clears no marks and goes on with the row that waited.
  EXPECT_EQ(services.steps, (Texts{L"First 0", L"Second 0", L"Third 0", L"First 1", L"Second 1",
                                   L"Third 1", L"First 2", L"Second 2", L"First 1", L"Second 1",
                                   L"Third 1", L"Second 2", L"Third 2"}));
  EXPECT_EQ(pages_, 2);
  const Texts names = book_.Qry_SceneNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], L"Intake_Print");
  EXPECT_NE(names[1], names[0]);
}

TEST_F(PrintPagesTest, WithoutFormItemsOnePageEnds) {
  AddRow(L"First", L"1", 0);
  Print();
  EXPECT_EQ(pages_, 1);
  EXPECT_EQ(book_.Qry_SceneNames().size(), 1u);
}

TEST_F(PrintPagesTest, APageWithoutBothFormLayersMakesNoPages) {
  OutputRecorder services;
  page_.DeleteLayer(L"Form Lines");
  AddRow(L"First", L"1", 0);
  Print();
  EXPECT_TRUE(services.steps.empty());
  EXPECT_EQ(pages_, 0);
  EXPECT_TRUE(book_.Qry_SceneNames().empty());
}

}  // namespace
}  // namespace model_drawing_drawing_print_pages_test
