// The collections as writers see them: the union of the members' extents with one parent-chain
// entry set to each member, empty rectangles skipped, and the chain balanced when a member's
// writer throws.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "model/coll/ShapeManager.h"
#include "model/shape/Shape.h"
#include "plotvane/ExportScope.h"
#include "plotvane/SvgWriters.h"
#include "SvgWriterFixture.h"

namespace plotvane_collection_writers_test {
namespace {

using plotvane::kShapeWriter;
using plotvane::kSvgWriterTable;

class kPvExtent : public kShape {
  FW_DECLARE_DYNAMIC(kPvExtent)

 public:
  explicit kPvExtent(const LRect& rect = {}) : extent(rect) {}
  LRect extent;
  bool throws = false;
  // What the chain held while the member was asked.
  mutable kParentResources::ParentChain seen;
};
FW_IMPLEMENT_DYNAMIC(kPvExtent, kShape)

class ExtentWriter : public kShapeWriter {
 public:
  // Writes one "rect" element per member and grows the extents by the member's rectangle.
  void RenderSvg(kShape& shape, plotvane::SvgWriteContext& context, kParentResources& parents,
                 LRect& extents) const override {
    auto& member = static_cast<kPvExtent&>(shape);
    member.seen = parents.parents;
    if (member.throws) throw std::runtime_error("member failed");
    context.Markup().AddElem(L"rect");
    context.Markup().SetAttrib(L"id", std::to_wstring(member.Qry_Id()));
    UniteRects(extents, member.extent);
  }
  LRect Qry_ExtentRect(const kShape& shape, kParentResources& parents) const override {
    const auto& member = static_cast<const kPvExtent&>(shape);
    member.seen = parents.parents;
    if (member.throws) throw std::runtime_error("member failed");
    return member.extent;
  }
};

void RegisterOnce() {
  static const bool registered = [] {
    plotvane::PrepareLibraryOnce();
    kSvgWriterTable::Library().Register(kPvExtent::StaticClass(), std::make_unique<ExtentWriter>());
    return true;
  }();
  (void)registered;
}

void Fill(kShapeManager& members, const std::vector<LRect>& rects) {
  for (const LRect& rect : rects) members.AddTail(std::make_unique<kPvExtent>(rect));
}

TEST(CollectionWriters, UnionOfMemberExtentsSkipsEmptyOnes) {
  RegisterOnce();
  const struct {
    const char* name;
    std::vector<LRect> members;
    LRect expected;
  } cases[] = {
      {"no members", {}, {}},
      {"only empty members", {{}, {}}, {}},
      {"one member", {{10, 50, 20, 40}}, {10, 50, 20, 40}},
      {"empty first member", {{}, {10, 50, 20, 40}, {-5, 30, 5, -10}}, {-5, 50, 20, -10}},
      {"inside the first", {{0, 100, 100, 0}, {10, 50, 20, 40}}, {0, 100, 100, 0}},
  };
  for (const auto& c : cases) {
    kShapeManager members;
    Fill(members, c.members);
    kParentResources parents;
    EXPECT_EQ(plotvane::Qry_UnionExtentRect(members, parents), c.expected) << c.name;
  }
}

TEST(CollectionWriters, EachMemberIsAskedWithItselfOnTopOfTheChain) {
  RegisterOnce();
  kShapeManager members;
  Fill(members, {{0, 10, 10, 0}, {5, 20, 30, 5}});
  kShape outer;
  kParentResources parents;
  parents.parents.push_back(&outer);
  (void)plotvane::Qry_UnionExtentRect(members, parents);
  for (const auto& member : members.Members()) {
    const auto& shape = static_cast<const kPvExtent&>(*member);
    EXPECT_EQ(shape.seen, (kParentResources::ParentChain{&outer, member.get()}));
  }
  EXPECT_EQ(parents.parents, kParentResources::ParentChain{&outer});
}

TEST(CollectionWriters, ChainIsBalancedWhenAMemberThrows) {
  RegisterOnce();
  kShapeManager members;
  Fill(members, {{0, 10, 10, 0}, {5, 20, 30, 5}, {1, 2, 3, 1}});
  static_cast<kPvExtent&>(*members.Members()[1]).throws = true;
  kShape outer;
  kParentResources parents;
  parents.parents.push_back(&outer);
  EXPECT_THROW((void)plotvane::Qry_UnionExtentRect(members, parents), std::runtime_error);
  EXPECT_EQ(parents.parents, kParentResources::ParentChain{&outer});
  // The member after the failing one was never asked.
  EXPECT_TRUE(static_cast<const kPvExtent&>(*members.Members()[2]).seen.empty());
}

TEST(CollectionWriters, MembersAreWrittenInOrderWithThemselvesOnTheChain) {
  RegisterOnce();
  kShapeManager members;
  Fill(members, {{0, 10, 10, 0}, {5, 20, 30, 5}});
  kShape outer;
  kParentResources parents;
  parents.parents.push_back(&outer);
  test::SvgWriter writer;
  LRect extents{0, 10, 10, 0};
  plotvane::RenderMembersSvg(members, writer.context, parents, extents);
  EXPECT_EQ(writer.markup.GetDoc(), L"<svg>\r\n<rect id=\"1\"/>\r\n<rect id=\"2\"/>\r\n</svg>\r\n");
  EXPECT_EQ(extents, (LRect{0, 20, 30, 0}));
  for (const auto& member : members.Members()) {
    EXPECT_EQ(static_cast<const kPvExtent&>(*member).seen,
              (kParentResources::ParentChain{&outer, member.get()}));
  }
  EXPECT_EQ(parents.parents, kParentResources::ParentChain{&outer});

  static_cast<kPvExtent&>(*members.Members()[0]).throws = true;
  EXPECT_THROW(plotvane::RenderMembersSvg(members, writer.context, parents, extents),
               std::runtime_error);
  EXPECT_EQ(parents.parents, kParentResources::ParentChain{&outer});
}

}  // namespace
}  // namespace plotvane_collection_writers_test
