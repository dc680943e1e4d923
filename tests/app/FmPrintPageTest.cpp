// The shipped "FM Print" form in the print book: a diagram shown on a form whose rasterizer reply
// carries field measurements gets an "FM Print" page after that form, with its navigator label
// and every measurement in the rows of its table; the diagram label heads the first table with
// rows; a failed or empty reply adds no page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/SupplementalPrintForms.h"
#include "foundation/DiagramRasterizer.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/ParentResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "print/PrintBookFixture.h"
#include "print/PrintBookSteps.h"
#include "settings/SettingKeysPrint.h"
#include "support/LogFile.h"
#include "support/WaitingRasterizer.h"

namespace app_fm_print_page_test {
namespace {

using Texts = std::vector<std::wstring>;
constexpr std::uint16_t kPropFormNavLabel = 1015;

// Answers every request with the reply given and keeps the options asked with.
class MeasurementRasterizer final : public test::WaitingRasterizer {
 public:
  RasterizerResult code = kRasterizerOk;
  std::wstring reply;
  std::vector<std::wstring> options;

  // Hands the canned reply back through extra and leaves bytes empty, so a caller gets
  // measurements but no image. The options are recorded before returning, even when code is a
  // failure.
  RasterizerResult RasterizeImage(const std::wstring& /*svg*/, std::vector<std::uint8_t>& bytes,
                                  const std::wstring& requestOptions, std::wstring& extra,
                                  std::wstring& /*error*/, const Progress& /*progress*/,
                                  int /*timeoutMs*/) override {
    options.push_back(requestOptions);
    bytes.clear();
    extra = reply;
    return code;
  }
};

class FmPrintPage : public test::PrintBookTest {
 public:
  // The base SetUp runs first because the steps below use the fixture state it inherits, such as
  // formsets_. The rasterizer and string provider are installed before any test composes.
  void SetUp() override {
    test::PrintBookTest::SetUp();
    // The two texts are prefixes the tests can recognise: "FM - " with the diagram name gives "FM
    // - Measured", and the increment text with "10'" gives "Station Line Increment: 10'". Other
    // ids yield nullopt.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 839) return L"FM - ";
      if (id == 5587) return L"Station Line Increment: ";
      return std::nullopt;
    });
    kDiagramRasterizer::Install(&rasterizer_);
    formsets_->master = std::make_shared<CDravelinDoc>();
    formsets_->master->GetWorkbook()->AppendScene(app::MakeFmPrintForm());
    AddFormsetForm(app::MakeFmPrintForm());
    ASSERT_TRUE(setting::kInclFmTable.Set(1));

    kDrawing* scene = AddDiagram(L"Measured");
    kParentResources resources;
    scene->SetSvgText(resources, L"<svg><g trv-agent=\"stationLine\"/></svg>");
    std::unique_ptr<kDrawing> report = NewForm(L"Report");
    // The view refers to the diagram by its name, so this text must match the one given to
    // AddDiagram. "Witness" follows with no view, which lets the tests tell a page placed right
    // after "Report" from one put at the end of the book.
    AddView(*report, L"Sketch", kRect(SPoint(4000, -2000), 3000, 2000, 0.0), L"Measured");
    AddForm(std::move(report));
    AddForm(NewForm(L"Witness"));
  }
  // Both globals are reset before the base class tears down; rasterizer_ is a member, so the
  // installed pointer would dangle once the fixture is destroyed.
  void TearDown() override {
    kDiagramRasterizer::Install(nullptr);
    fw::StringTable::SetProvider(nullptr);
    test::PrintBookTest::TearDown();
  }

  // The pages that print, by name.
  Texts PrintedNames() const {
    // Names come in the order of the book's scene ids. A form that was replaced by its output is
    // left out, while its output pages are kept.
    Texts names;
    for (const std::int32_t id : context_.printBook->Qry_SceneIds()) {
      const kDrawing* page = context_.printBook->FindSceneById(id);
      if (page != nullptr && !print::IsReplacedByOutput(*page)) names.push_back(page->GetName());
    }
    return names;
  }
  // The texts of the printed items whose qualified names are the path or end with it.
  Texts TextsOf(const std::wstring& path) const {
    Texts texts;
    for (kDrawing* page : context_.printBook->Qry_FormScenes()) {
      if (print::IsReplacedByOutput(*page)) continue;
      kLayer* entry = page->FindLayerByName(L"Form Entry");
      if (entry == nullptr) continue;
      for (const auto& member : entry->Manager().Members()) {
        const std::wstring name = member->Qry_Property(kShape::kPropName);
        // The colon in front of the suffix keeps matches on whole path parts: "A:Xy[0]:Item[0]:X"
        // matches "Xy[0]:Item[0]:X", but "AXy[0]:Item[0]:X" does not. No match gives an empty
        // list, which differs from a list holding one empty text.
        if (name == path || name.ends_with(L":" + path)) texts.push_back(member->Qry_Text());
      }
    }
    return texts;
  }

  MeasurementRasterizer rasterizer_;
};

TEST_F(FmPrintPage, MeasurementsFillTheirTablesAfterTheFormThatShowsTheDiagram) {
  struct Case {
    const char* what;
    std::wstring reply;
    std::vector<std::pair<std::wstring, Texts>> texts;  // item path, texts in book order
  };
  // An expected {L""} means that exactly one item exists and is blank. In the first case the label
  // sits on StationLine[0], so StationLine[1] and Xy[0] stay blank; in the second, triangulation
  // has the only rows and takes the label, leaving StationLine[0] blank.
  const Case cases[] = {
      {"two station lines and an XY group: the label heads the first line only",
       LR"({"fieldMeasurements":{"stationLines":[)"
       LR"({"stationLineIncrement":10,"formattedStationLineIncrement":"10'","markers":[)"
       LR"({"id":"1","description":"Curb","formattedStation":"12'","formattedDirection":"L","formattedDistance":"3'"},)"
       LR"({"id":"2","description":"Skid","formattedStation":"20'","formattedDirection":"R","formattedDistance":"4'"}]},)"
       LR"({"markers":[{"id":"3","formattedStation":"5'"}]}],)"
       LR"("xyMeasurements":[{"markers":[{"id":"X1","formattedXDistance":"7'","formattedYDistance":"8'","description":"Cone"}]}]}})",
       {{L"StationLine[0]:CH:DiagramLabel", {L"Measured"}},
        {L"StationLine[1]:CH:DiagramLabel", {L""}},
        {L"StationLine[0]:CH:Increment", {L"Station Line Increment: 10'"}},
        {L"StationLine[0]:Item[0]:Id", {L"1"}},
        {L"StationLine[0]:Item[1]:Description", {L"Skid"}},
        {L"StationLine[0]:Item[1]:Station", {L"20'"}},
        {L"StationLine[0]:Item[0]:Direction", {L"L"}},
        {L"StationLine[0]:Item[1]:Distance", {L"4'"}},
        {L"StationLine[1]:Item[0]:Station", {L"5'"}},
        {L"Xy[0]:CH:DiagramLabel", {L""}},
        {L"Xy[0]:Item[0]:X", {L"7'"}},
        {L"Xy[0]:Item[0]:Y", {L"8'"}},
        {L"Xy[0]:Item[0]:Description", {L"Cone"}}}},
      {"triangulation only: its table carries the label",
       LR"({"fieldMeasurements":{"triangulationMeasurements":{"markerPoints":[)"
       LR"({"id":"A1","description":"Pole","refPt1":"A","formattedDistance1":"2.7 m","refPt2":"B","formattedDistance2":"3.1 m"}]}}})",
       {{L"TriangulationBody:CH:DiagramLabel", {L"Measured"}},
        {L"TriangulationBody:Item[0]:Id", {L"A1"}},
        {L"TriangulationBody:Item[0]:Description", {L"Pole"}},
        {L"TriangulationBody:Item[0]:RefPt1", {L"A"}},
        {L"TriangulationBody:Item[0]:Distance1", {L"2.7 m"}},
        {L"TriangulationBody:Item[0]:RefPt2", {L"B"}},
        {L"TriangulationBody:Item[0]:Distance2", {L"3.1 m"}},
        {L"StationLine[0]:CH:DiagramLabel", {L""}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rasterizer_.reply = c.reply;
    // Cleared for each case, so the size check below counts the requests of this Compose alone.
    rasterizer_.options.clear();
    const test::LogCapture log;
    ASSERT_EQ(Compose(), 1);
    EXPECT_EQ(log.Count(13, "kWrkBk::AddContainerizedPrintForm",
                        "Failed to compose supplemental print page"),
              0);
    // Asserted rather than expected, because the next line indexes the first element.
    ASSERT_EQ(rasterizer_.options.size(), 1u);
    EXPECT_NE(rasterizer_.options[0].find(L"get field measurements"), std::wstring::npos);
    // The form replaced by its output pages, which follow the form that shows the diagram.
    const kDrawing* form = context_.printBook->FindSceneByName(L"FM Print");
    ASSERT_NE(form, nullptr);
    // The form itself stays in the book and can be found by name, yet PrintedNames skips it.
    EXPECT_TRUE(print::IsReplacedByOutput(*form));
    EXPECT_EQ(form->Qry_Property(kPropFormNavLabel), L"FM - Measured");
    const Texts printed = PrintedNames();
    // Four is the least possible: the diagram, "Report", at least one output page and "Witness".
    // The number of output pages is left open.
    ASSERT_GE(printed.size(), 4u);
    EXPECT_EQ(printed.front(), L"Measured");
    EXPECT_EQ(printed[1], L"Report");
    EXPECT_EQ(printed.back(), L"Witness");
    // Covers the pages between "Report" and "Witness"; with four names that is index 2 alone.
    for (std::size_t i = 2; i + 1 < printed.size(); ++i) {
      const kDrawing* output = context_.printBook->FindSceneByName(printed[i]);
      EXPECT_EQ(output->Qry_Property(kPropFormNavLabel), L"FM - Measured")
          << fw::WideToUtf8(printed[i]);
    }
    // TextsOf gathers from every printed page, so an item repeated on a second output page would
    // add a text and fail the comparison.
    for (const auto& [path, texts] : c.texts)
      EXPECT_EQ(TextsOf(path), texts) << fw::WideToUtf8(path);
  }
}

TEST_F(FmPrintPage, AFailedOrEmptyReplyAddsNoPage) {
  struct Case {
    const char* what;
    RasterizerResult code;
    std::wstring reply;
    int logged;
  };
  // Only the timeout is expected to log. The other two replies succeed but hold nothing to print:
  // one lacks the measurements key, the other has a station line whose marker list is empty.
  const Case cases[] = {
      {"the rasterizer times out", kRasterizerTimeout, L"", 1},
      {"no measurements in the reply", kRasterizerOk, LR"({"image":"x"})", 0},
      {"tables without rows", kRasterizerOk,
       LR"({"fieldMeasurements":{"stationLines":[{"markers":[]}],"xyMeasurements":[]}})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are set each time, since the same rasterizer_ serves all the cases and would
    // otherwise keep the timeout code.
    rasterizer_.code = c.code;
    rasterizer_.reply = c.reply;
    const test::LogCapture log;
    ASSERT_EQ(Compose(), 1);
    // Here even the form is absent from the book, unlike a successful run, where it remains but is
    // marked as replaced.
    EXPECT_EQ(context_.printBook->FindSceneByName(L"FM Print"), nullptr);
    EXPECT_EQ(PrintedNames(), (Texts{L"Measured", L"Report", L"Witness"}));
    EXPECT_EQ(log.Count(13, "kWrkBk::AddFieldMeasurementPrintForm",
                        "Failed to get supplemental data from rasterizer."),
              c.logged);
  }
}

}  // namespace
}  // namespace app_fm_print_page_test
