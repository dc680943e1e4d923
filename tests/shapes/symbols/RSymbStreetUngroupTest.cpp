// Ungroup of a placed symbol holding a street, on a street layer: the street joins the layer
// with the streets' rebuild in the same undoable action, and the shapes in front stay in front.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/shape/CfWrap.h"
#include "resources/CommandIds.h"
#include "shapes/symbols/RSymb.h"

#include "../streets/StrtLayerKit.h"

namespace shapes_symbols_rsymb_street_ungroup_test {
namespace {

class RSymbStreetUngroup : public test::StreetLayerFixture {};

TEST_F(RSymbStreetUngroup, TheStreetJoinsTheLayerBelowTheShapesInFrontAsOneAction) {
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(MakeStreet(SPoint(300, 300), SPoint(300, 580)));
  auto made = std::make_unique<kRSymb>(shapes);
  kRSymb* symbol = made.get();
  streets_->AddShape(std::move(made), 0);
  const std::int32_t front =
      streets_->AddShape(std::make_unique<kCfWrap>(SPoint(50, 50), 20, 20), 0);
  streets_->Manager().DeselectAll(context_);
  streets_->Manager().Select(*symbol);
  const auto before = Bytes();
  const std::size_t actions = Actions();
  Command(ids::commands::kUngroup);
  ASSERT_EQ(streets_->Qry_Streets().size(), 1u);
  const auto& members = streets_->Manager().Members();
  ASSERT_FALSE(members.empty());
  EXPECT_EQ(members.back()->GetId(), front);
  for (const auto& member : members) EXPECT_EQ(dynamic_cast<kRSymb*>(member.get()), nullptr);
  ExpectOneUndoableAction(before, actions);
}

}  // namespace
}  // namespace shapes_symbols_rsymb_street_ungroup_test
