// The street's keys through the drawing's input: Delete hides a selected stripe or removes a
// selected region and lays the street out, F5 cycles the name through the document's "STREET"
// list, and other keys are the shape's only while no component is selected. Each change is one
// undoable action.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/DocumentHooks.h"
#include "shapes/picture/DocPropList.h"
#include "shapes/streets/SCName.h"
#include "shapes/streets/StreetCommandFixture.h"
#include "shapes/streets/StrpPtrn.h"
#include "support/SPointPrint.h"

namespace shapes_streets_strt_key_test {
namespace {

constexpr int kDelete = 0x2E;
constexpr int kF5 = 0x74;
constexpr int kLeft = 0x25;

// The document's value lists that the hook answers from.
PropertyTexts& DocumentProperties() {
  static PropertyTexts properties;
  return properties;
}

class StrtKeyTest : public street_command_test::StreetCommandFixture {
 protected:
  void SetUp() override {
    StreetCommandFixture::SetUp();
    previous_ = DocumentHooks::Get().nextClassText;
    DocumentHooks::Get().nextClassText = [](kCaseDocument*, const std::wstring& className,
                                            const std::wstring& current) {
      return NextDocPropListValue(DocumentProperties(), className, current);
    };
    DocumentProperties().clear();
    dc_->document = &document_;
  }
  void TearDown() override {
    dc_->document = nullptr;
    DocumentHooks::Get().nextClassText = previous_;
    StreetCommandFixture::TearDown();
  }

  void ExpectNothing(const std::vector<std::uint8_t>& before) {
    EXPECT_EQ(Actions(), 0u);
    EXPECT_EQ(Bytes(), before);
  }

  decltype(DocumentHooks::nextClassText) previous_ = nullptr;
  int document_ = 0;
};

TEST_F(StrtKeyTest, DeleteOnASelectedStripeMakesItInvisible) {
  for (const int index : {0, 1}) {
    SCOPED_TRACE(index);
    AddStreet(2);
    Select(*Nth<kSCStrp>(index));
    const auto before = Bytes();
    Key(kDelete);
    const kSPArray& patterns = Nth<kSCStrp>(index)->MainLine().Qry_Patterns();
    ASSERT_EQ(patterns.Size(), 1u);
    EXPECT_EQ(patterns.At(0).pattern, kStrpPtrn::kInvisible);
    // The street and its other stripes stay.
    EXPECT_EQ(CountOf<kSCStrp>(), 3);
    EXPECT_EQ(Nth<kSCStrp>(2)->MainLine().Qry_Patterns().At(0).pattern, kStrpPtrn::kSingleSolid);
    EXPECT_EQ(UndoLabel(), L"#5536");
    ExpectOneUndoableAction(before, 0);
  }
}

TEST_F(StrtKeyTest, DeleteOnASelectedRegionRemovesItAndLaysTheStreetOut) {
  struct Case {
    const char* name;
    bool shoulders;
    char region;  // 'L' the first lane, 'H' the first shoulder
    int lanes;
    std::int32_t edge;  // the first stripe's y afterwards
    const wchar_t* label;
  } cases[] = {
      {"a lane", false, 'L', 2, 700 + 2 * street_command_test::kLaneWidth / 2, L"#5480"},
      {"a shoulder", true, 'H', 3, 700 + (3 * 120 + 60) / 2, L"#5482"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddStreet(3, street_command_test::kLaneWidth, c.shoulders);
    kStComp* region = c.region == 'L' ? static_cast<kStComp*>(Nth<kSCLane>(0))
                                      : static_cast<kStComp*>(Nth<kSCShldr>(0));
    Select(*region);
    const auto before = Bytes();
    Key(kDelete);
    EXPECT_EQ(Street()->Qry_LaneCount(), c.lanes);
    EXPECT_EQ(Nth<kSCStrp>(0)->MainLine().Qry_StartPoint().y, c.edge);
    EXPECT_EQ(UndoLabel(), c.label);
    ExpectOneUndoableAction(before, 0);
  }
}

TEST_F(StrtKeyTest, DeleteChangesNothingOnANameOrTheLastLane) {
  AddStreet(1);
  Select(*Nth<kSCLane>(0));
  auto before = Bytes();
  Key(kDelete);
  ExpectNothing(before);
  AddStreet(2);
  Attrib(L"SETNAME", 0, 0, L"Main St");
  drawing_->History().Clear();
  Select(*Nth<kSCName>(0));
  before = Bytes();
  Key(kDelete);
  ExpectNothing(before);
}

TEST_F(StrtKeyTest, KeysWithoutASelectedComponentAreTheShapes) {
  // Delete removes the street.
  AddStreet(2);
  auto before = Bytes();
  Key(kDelete);
  EXPECT_EQ(Street(), nullptr);
  ExpectOneUndoableAction(before, 0);
  // An arrow key moves it.
  AddStreet(2);
  before = Bytes();
  Key(kLeft);
  EXPECT_EQ(Street()->Profile().Qry_StartPoint(), SPoint(99, 700));
  ExpectOneUndoableAction(before, 0);
  // With a component selected other keys do nothing.
  AddStreet(2);
  Select(*Nth<kSCLane>(0));
  before = Bytes();
  Key(kLeft);
  ExpectNothing(before);
}

TEST_F(StrtKeyTest, F5WithoutAStreetListChangesNothing) {
  struct Case {
    const char* name;
    const wchar_t* lists;  // property 26; null: none
    bool document;
  } cases[] = {
      {"no lists", nullptr, true},
      {"another class's list", L"<DOCPROP><CARLIST><CAR>Sedan</CAR></CARLIST></DOCPROP>", true},
      {"an empty list", L"<DOCPROP><STREETLIST/></DOCPROP>", true},
      {"no document", L"<DOCPROP><STREETLIST><STREET>Main</STREET></STREETLIST></DOCPROP>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentProperties().clear();
    if (c.lists != nullptr) DocumentProperties()[kPropValueLists] = c.lists;
    dc_->document = c.document ? &document_ : nullptr;
    AddStreet(2);
    const auto before = Bytes();
    Key(kF5);
    EXPECT_TRUE(Street()->Qry_Text().empty());
    ExpectNothing(before);
  }
}

TEST_F(StrtKeyTest, F5CyclesTheNameThroughTheStreetList) {
  DocumentProperties()[kPropValueLists] =
      L"<DOCPROP><STREETLIST><STREET>Main</STREET><STREET>Oak</STREET><STREET>Elm</STREET>"
      L"</STREETLIST></DOCPROP>";
  AddStreet(2);
  const auto before = Bytes();
  // A street without a name takes the first entry.
  Key(kF5);
  ASSERT_EQ(CountOf<kSCName>(), 1);
  EXPECT_EQ(Street()->Qry_Text(), L"Main");
  EXPECT_EQ(UndoLabel(), L"#5529");
  ExpectOneUndoableAction(before, 0);
  for (const wchar_t* next : {L"Oak", L"Elm", L"Main"}) {
    Key(kF5);
    EXPECT_EQ(Street()->Qry_Text(), next);
    EXPECT_EQ(CountOf<kSCName>(), 1);
  }
  // A name the list does not hold starts it over.
  drawing_->History().Clear();
  Attrib(L"SETNAME", 0, 0, L"Pine");
  Key(kF5);
  EXPECT_EQ(Street()->Qry_Text(), L"Main");
}

// The street tools, the property bar and the keys one after another: each step is one action,
// and undoing them all gives back the street as it was.
TEST_F(StrtKeyTest, AScriptOfCommandsAndKeysUndoesStepByStep) {
  DocumentProperties()[kPropValueLists] =
      L"<DOCPROP><STREETLIST><STREET>Main</STREET><STREET>Oak</STREET></STREETLIST></DOCPROP>";
  AddStreet(2);
  const auto start = Bytes();
  std::vector<std::vector<std::uint8_t>> states{start};
  const auto step = [&](const char* name, auto act) {
    SCOPED_TRACE(name);
    act();
    EXPECT_EQ(Actions(), states.size());
    states.push_back(Bytes());
    EXPECT_NE(states.back(), states[states.size() - 2]);
  };
  step("add a lane", [&] { Drop(L"ADDLANE", L"", SPoint(700, 770)); });
  step("add a shoulder", [&] { Drop(L"ADDSHOULDER", L"", SPoint(700, 585)); });
  step("add a divider", [&] { Drop(L"ADDDIVIDER", L"PAINTED", SPoint(700, 700)); });
  step("F5", [&] { Key(kF5); });
  step("rows", [&] { Attrib(L"SETDIMENSION", 5, 0, L"_rows_"); });
  step("width", [&] { Attrib(L"SETDIMENSION", 150, 0, L"_width_"); });
  step("remove at a click", [&] { Drop(L"REMOVE", L"", SPoint(700, 1000)); });
  step("a region's width", [&] { Attrib(L"SETREGIONWIDTH", Nth<kSCLane>(0)->GetId(), 200); });
  step("delete a stripe", [&] {
    Select(*Nth<kSCStrp>(1));
    Key(kDelete);
  });
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    SCOPED_TRACE(i);
    Undo();
    EXPECT_EQ(Bytes(), states[i - 1]);
  }
  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE(i);
    Redo();
    EXPECT_EQ(Bytes(), states[i]);
  }
}

}  // namespace
}  // namespace shapes_streets_strt_key_test
