// Evidence links: the link symbols of a layer that link to an attachment, and those of every
// diagram of a workbook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRect.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/LinkSymb.h"

namespace shapes_symbols_evidence_links_test {
namespace {

// Checks how link symbols are gathered into kEvidLink entries, first from a single layer and then
// from a whole workbook. Link makes a symbol of a given kind and target, the tests add such
// symbols to layers, and the collecting call fills a vector that the test owns. Of flattens the
// entries into Found values, so that a whole result, order included, is compared in one step.
std::unique_ptr<kLinkSymb> Link(std::uint8_t kind, const std::wstring& target) {
  auto link = std::make_unique<kLinkSymb>();
  link->SetLinkKind(kind);
  link->SetLinkTarget(target);
  return link;
}

struct Found {
  std::wstring attachment;
  std::int32_t drawing, layer, shape, part;
  bool operator==(const Found&) const = default;
};

std::vector<Found> Of(const std::vector<std::unique_ptr<kEvidLink>>& links) {
  std::vector<Found> out;
  for (const auto& link : links) {
    out.push_back({link->attachment, link->path.DrawingId, link->path.LayerId, link->path.ShapeId,
                   link->path.PartId});
  }
  return out;
}

class EvidenceLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

// Of the five shapes added, only two are collected: the file link, the attachment link with an
// empty target and the plain rectangle are passed over.
TEST_F(EvidenceLinksTest, OnlyAttachmentLinksWithATargetCount) {
  kLayer layer(L"Symbols");
  layer.SetId(5);
  const std::int32_t a = layer.AddShape(Link(kLinkSymb::kLinkAttachment, L"GUID-A"), 0);
  layer.AddShape(Link(kLinkSymb::kLinkFile, L"c:\\file.pdf"), 0);
  layer.AddShape(Link(kLinkSymb::kLinkAttachment, L""), 0);
  layer.AddShape(std::make_unique<kCfWrap>(std::make_unique<cfRect>(LRect{0, 10, 10, 0})), 0);
  const std::int32_t b = layer.AddShape(Link(kLinkSymb::kLinkAttachment, L"GUID-B"), 0);
  std::vector<std::unique_ptr<kEvidLink>> links;
  // An entry that is there beforehand shows that collecting appends and does not clear the vector.
  links.push_back(std::make_unique<kEvidLink>(kEvidLink{L"KEPT", kShapePath(1, 1, 1, 0)}));
  // The 9 is handed in as the drawing id and comes back in each new path, beside the layer's id 5
  // and the id AddShape gave the shape.
  layer.CollectEvidenceLinks(9, links);
  EXPECT_EQ(Of(links),
            (std::vector<Found>{
                {L"KEPT", 1, 1, 1, 0}, {L"GUID-A", 9, 5, a, 0}, {L"GUID-B", 9, 5, b, 0}}));
}

TEST_F(EvidenceLinksTest, EveryLayerOfTheDiagramKindsIsVisited) {
  kWrkBk workbook;
  const kScale scale(1, 1, 1.0, 1);
  std::vector<std::int32_t> ids;
  // Kinds 1 and 6 lie just outside the range that is visited, 2 to 5, so both of its ends are
  // tested.
  for (int kind = 1; kind <= 6; ++kind) {
    auto drawing = std::make_unique<kDrawing>(L"D" + std::to_wstring(kind), scale);
    drawing->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    drawing->AddLayer(L"First")->AddShape(
        Link(kLinkSymb::kLinkAttachment, L"K" + std::to_wstring(kind)), 0);
    drawing->AddLayer(L"Second")->AddShape(
        Link(kLinkSymb::kLinkAttachment, L"L" + std::to_wstring(kind)), 0);
    ids.push_back(workbook.AppendScene(std::move(drawing)));
  }
  std::vector<std::unique_ptr<kEvidLink>> links;
  workbook.ForEachDiagramLayer(links);
  std::vector<std::wstring> names;
  for (const auto& link : links) names.push_back(link->attachment);
  EXPECT_EQ(names,
            (std::vector<std::wstring>{L"K2", L"L2", L"K3", L"L3", L"K4", L"L4", L"K5", L"L5"}));
  // The first link found is of kind 2, whose scene was appended second, hence index 1.
  EXPECT_EQ(links.front()->path.DrawingId, ids[1]);
}

}  // namespace
}  // namespace shapes_symbols_evidence_links_test
