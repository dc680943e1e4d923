// The field-measurement print form's rows from rasterizer replies: the three sections and their
// fields, the diagram label written once at the head of the first section with rows, texts
// escaped (the body passes xmllint), and replies that add nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "foundation/JsonUtil.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "print/FmPrintXml.h"
#include "print/PrintBookSteps.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"

namespace print_fm_print_xml_test {
namespace {

// The string provider is static state shared by the whole process, so the fixture installs it
// before each test and takes it away afterwards; a test outside this fixture would not find the
// text of id 5587.
class FmPrintXmlTest : public ::testing::Test {
 protected:
  // Ids other than 5587 get no value, so a lookup of another string cannot pass as the increment's
  // text.
  void SetUp() override {
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 5587) return L"Station Line Increment: ";
      return std::nullopt;
    });
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  // The body of a reply's measurements, and its row count.
  std::wstring Body(const std::wstring& reply, const std::wstring& label, int& count) {
    // Each call starts from an empty document, so rows and labels of an earlier reply cannot add
    // to the counts. With no rows the result is an empty string whatever the document holds.
    fw::XmlDocument body;
    count = print::FieldMeasurementBody(reply, label, body);
    return count > 0 ? body.GetDoc() : std::wstring();
  }
  test::TempTree tree_;
};

// The text of the value of the first element at the path.
std::wstring ValueAt(const std::wstring& xml, const std::wstring& path) {
  fw::XmlDocument doc;
  if (!doc.SetDoc(xml) || !doc.FindElem(path) || !doc.IntoElem() || !doc.FindElem(L"value")) {
    return L"<none>";
  }
  return doc.GetData();
}

// Searching for an opening such as <DiagramLabel counts elements with or without attributes and
// skips their closing tags, which begin with </.
int Count(const std::wstring& text, const std::wstring& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST_F(FmPrintXmlTest, SectionsCarryTheirRowsAndTheLabelOnce) {
  struct Case {
    const char* name;
    std::wstring reply;
    int count;
    std::wstring labelPath;
    int labels;
  };
  // In the second case one row goes with two labels, as the first station line has no markers. In
  // the third, each section gives one row, 3 in all, and the single label stands in the station
  // line section.
  const Case cases[] = {
      {"no station lines",
       LR"({"fieldMeasurements":{"xyMeasurements":[{"markers":[{"id":"1","formattedXDistance":"3'","formattedYDistance":"4'","description":"cone"}]}]}})",
       1, L"/AllForm/XyBody/Xy/CH/DiagramLabel", 1},
      {"first line without markers",
       LR"({"fieldMeasurements":{"stationLines":[{"markers":[]},{"markers":[{"id":"2","formattedStation":"10'"}]}]}})",
       1, L"/AllForm/StationLineBody/StationLine/CH/DiagramLabel", 2},
      {"station rows take the label from the others",
       LR"({"fieldMeasurements":{"stationLines":[{"markers":[{"id":"1"}]}],"triangulationMeasurements":{"markerPoints":[{"id":"A1","refPt1":7}]},"xyMeasurements":[{"markers":[{"id":"x"}]}]}})",
       3, L"/AllForm/StationLineBody/StationLine/CH/DiagramLabel", 1},
      {"triangulation only",
       LR"({"fieldMeasurements":{"triangulationMeasurements":{"markerPoints":[{"id":"A1","refPt1":"A","formattedDistance1":"2.7 m"}]}}})",
       1, L"/AllForm/TriangulationBody/CH/DiagramLabel", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int count = 0;
    const std::wstring xml = Body(c.reply, L"Scene 1", count);
    EXPECT_EQ(count, c.count);
    // This reads only the first element at the path, so the count below is needed to notice a
    // repeated label.
    EXPECT_EQ(ValueAt(xml, c.labelPath), L"Scene 1");
    EXPECT_EQ(Count(xml, L"<DiagramLabel"), c.labels);
  }
}

TEST_F(FmPrintXmlTest, FieldsAreReadAsStringsAndTheIncrementHasItsText) {
  int count = 0;
  const std::wstring xml = Body(
      LR"({"fieldMeasurements":{"stationLines":[{"stationLineIncrement":2.5,"markers":[{"id":"1","description":"a < b & c","formattedStation":"12'","formattedDirection":"L","formattedDistance":"3'"}]},{"stationLineIncrement":0,"markers":[{"id":"2"}]}],"triangulationMeasurements":{"markerPoints":[{"id":"T","refPt1":5,"refPt2":"B","formattedDistance2":"4 m"}]}}})",
      L"", count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ValueAt(xml, L"/AllForm/StationLineBody/StationLine/CH/Increment"),
            L"Station Line Increment: 0'");
  // Two station lines, with increments 2.5 and 0, are expected to give a single Increment element.
  EXPECT_EQ(Count(xml, L"<Increment"), 1);
  EXPECT_EQ(ValueAt(xml, L"/AllForm/StationLineBody/StationLine/Item/Description"), L"a < b & c");
  EXPECT_EQ(ValueAt(xml, L"/AllForm/StationLineBody/StationLine/Item/Direction"), L"L");
  EXPECT_EQ(ValueAt(xml, L"/AllForm/TriangulationBody/Item/RefPt1"), L"");
  EXPECT_EQ(ValueAt(xml, L"/AllForm/TriangulationBody/Item/RefPt2"), L"B");
  // Two station rows of five fields, one triangulation row of six and the increment make 17. The
  // second station row has only an id in the reply and still counts five.
  EXPECT_EQ(Count(xml, L"datatype=\"fiText\""), 5 + 5 + 6 + 1);
  EXPECT_EQ(Count(xml, L"<DiagramLabel"), 0);
  const std::string path = (tree_.Root() / "fm.xml").string();
  // The temporary stream closes at the end of this statement, so the file is complete before
  // xmllint reads it.
  std::ofstream(path) << fw::WideToUtf8(xml);
  EXPECT_TRUE(test::XmlLintAccepts(path));
}

TEST_F(FmPrintXmlTest, RepliesWithoutRowsAddNothing) {
  for (const std::wstring reply :
       {std::wstring(LR"({"image":"x"})"), std::wstring(LR"({"fieldMeasurements":{}})"),
        std::wstring(LR"({"fieldMeasurements":{"stationLines":[{"markers":[]}]}})"),
        std::wstring(L"not json")}) {
    SCOPED_TRACE(fw::WideToUtf8(reply));
    // Starting at -1 shows that the 0 checked below was set by the call.
    int count = -1;
    EXPECT_EQ(Body(reply, L"S", count), L"");
    EXPECT_EQ(count, 0);
  }
  // A builder with no rows leaves the document as it was.
  JsonDocument json;
  // The builders are given the measurements object itself, without the fieldMeasurements wrapper
  // that whole replies have.
  ASSERT_TRUE(JsonUtil::Parse(LR"({"stationLines":[]})", json));
  fw::XmlDocument doc;
  doc.AddElem(L"AllForm");
  doc.IntoElem();
  EXPECT_EQ(print::BuildStationLinePrintXml(doc, json, L"S"), 0);
  EXPECT_EQ(print::BuildTriangulationPrintXml(doc, json, L"S"), 0);
  // The section names used above all end in Body and AllForm does not contain it, so one search
  // covers them.
  EXPECT_EQ(doc.GetDoc().find(L"Body"), std::wstring::npos);
}

// Each fallback differs from the expected value, so a member missing from the request fails the
// test.
TEST_F(FmPrintXmlTest, TheRequestAsksForTheMeasurementsOfASmallImage) {
  JsonDocument json;
  ASSERT_TRUE(JsonUtil::Parse(print::FieldMeasurementRequest(), json));
  EXPECT_EQ(JsonUtil::GetString(json, L"context", L""), L"get field measurements");
  EXPECT_EQ(JsonUtil::GetInt(json, L"width", 0), 300);
  EXPECT_TRUE(JsonUtil::GetBool(json, L"includeFieldMeasurements", false));
  EXPECT_FALSE(JsonUtil::GetBool(json, L"includePrefix", true));
}

}  // namespace
}  // namespace print_fm_print_xml_test
