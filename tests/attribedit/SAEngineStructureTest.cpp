// The property bar's structure fields over wall elements that record the commands they get:
// the common element length (and its half) shown when the selected elements agree, empty when
// they differ, and a typed length sent as "ELEMSIZE" to every selected element.
#include "PropBarFixture.h"
#include "attribedit/PropBarMessages.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/Line.h"
#include "shapes/structures/WallElement.h"

namespace attribedit_engine_structure_test {
namespace {

class RecordingElement : public seWallElement {
 public:
  explicit RecordingElement(double width)
      : seWallElement(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, width) {}
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine&) override {
    got.emplace_back(event.command, event.number1);
    return 0;
  }
  std::vector<std::pair<std::wstring, std::int32_t>> got;
};

constexpr wchar_t kDescription[] =
    L"<bar><class><label>multiple</label><item width=\"40\"><id>struct_length</id></item>"
    L"<item width=\"40\"><id>struct_elemLength</id><texti>Size:</texti></item></class>"
    L"<class><label>sewallelement</label><item width=\"40\"><id>struct_half_length</id></item>"
    L"</class></bar>";

class StructureTest : public test::PropBarTest {
 protected:
  std::int32_t AddElement(double width) {
    auto element = std::make_unique<RecordingElement>(width);
    elements_.push_back(element.get());
    return Layer().AddShape(std::move(element), 0);
  }
  std::vector<RecordingElement*> elements_;
};

TEST_F(StructureTest, TheLengthShowsWhileTheElementsAgree) {
  globals_->propBarXml = kDescription;
  const std::int32_t a = AddElement(300.4);
  const std::int32_t b = AddElement(299.6);
  const std::int32_t c = AddElement(450);
  Build({a, b});
  EXPECT_FALSE(Field(40711).Text().empty());
  EXPECT_NE(engine_->Control(4631), nullptr);
  Build({a, c});
  EXPECT_EQ(Field(40711).Text(), L"");
  // One element: its panel shows the half length, as a panel of two shows the whole.
  Build({c});
  const std::wstring half = Field(40746).Text();
  EXPECT_FALSE(half.empty());
  const std::int32_t d = AddElement(225);
  Build({d, d});
  EXPECT_EQ(Field(40711).Text(), half);
}

TEST_F(StructureTest, ATypedLengthGoesToEveryElement) {
  globals_->propBarXml = kDescription;
  const std::int32_t a = AddElement(300);
  const std::int32_t b = AddElement(300);
  Build({a, b});
  Field(40711).SetEditText(L"2 ft");
  Field(40711).SendMessage(fw::ui::msg::kKillFocus, 0, 0);
  ASSERT_EQ(elements_[0]->got.size(), 1u);
  ASSERT_EQ(elements_[1]->got.size(), 1u);
  EXPECT_EQ(elements_[0]->got[0].first, L"ELEMSIZE");
  EXPECT_EQ(elements_[0]->got[0].second, 200);
}

}  // namespace
}  // namespace attribedit_engine_structure_test
