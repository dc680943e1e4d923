// A form layer's image viewports turned into the photos of the attachments they name: each copy
// fitted centred into its viewport, put where the viewport stood with a new id, hidden in the form
// editor as the viewport was; viewports whose photo cannot be found stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "forms/items/fiEvidLink.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "shapes/picture/Image.h"

#include "EvidenceLinkFixture.h"

namespace forms_items_evidence_link_images_test {
namespace {

constexpr std::uint32_t kHidden = formItem::kHideInFrmEditor;

class EvidenceLinkImages : public test::EvidenceLinkCase {
 protected:
  fiEvidLink* Viewport(const std::wstring& target, const kRect& rect) {
    auto item = std::make_unique<fiEvidLink>(rect, L"Photo");
    fiEvidLink* raw = item.get();
    layer_->AddShape(std::move(item), 0);
    raw->SetProperty(fiEvidLink::kPropFsAttachItem, target);
    return raw;
  }
  // The members as "link" and "picture", in layer order.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& member : layer_->Manager().Members()) {
      out.push_back(dynamic_cast<const fiEvidLink*>(member.get()) != nullptr ? "link"
                    : dynamic_cast<const kImage*>(member.get()) != nullptr   ? "picture"
                                                                             : "other");
    }
    return out;
  }
  // The rectangle fitted centred into the box with the aspect 1 : 1.
  static LRect SquareIn(LRect box) {
    const std::int32_t w = box.right - box.left;
    const std::int32_t h = box.top - box.bottom;
    const std::int32_t side = std::min(w, h);
    box.left += (w - side) / 2;
    box.right = box.left + side;
    box.bottom += (h - side) / 2;
    box.top = box.bottom + side;
    return box;
  }
};

// Two viewports naming one square photo get a copy each, fitted into their own rectangles (wide:
// centred across, tall: centred up and down), put where each stood; the hidden flag goes along.
TEST_F(EvidenceLinkImages, EachViewportBecomesItsOwnFittedCopy) {
  AttachPhoto(L"{A}", L"door.png", 100, 100);
  fiEvidLink* wide = Viewport(L"door.png", kRect(SPoint(0, 0), 2000, 1000, 0.0));
  auto marker = std::make_unique<fiEvidLink>(kRect(SPoint(5000, 0), 100, 100, 0.0), L"Other");
  layer_->AddShape(std::move(marker), 0);
  fiEvidLink* tall = Viewport(L"door.png", kRect(SPoint(0, 5000), 1000, 2000, 0.0));
  tall->SetFlag(1, kHidden, true);
  const LRect wideBox = wide->Qry_BoundRect();
  const LRect tallBox = tall->Qry_BoundRect();

  layer_->ReplaceEvidLinksWithImages(document_.Attachments());

  EXPECT_EQ(Kinds(), (std::vector<std::string>{"picture", "link", "picture"}));
  const auto& members = layer_->Manager().Members();
  const auto* first = dynamic_cast<const kImage*>(members[0].get());
  const auto* second = dynamic_cast<const kImage*>(members[2].get());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Figure()->Qry_BoundRect(), SquareIn(wideBox));
  EXPECT_EQ(second->Figure()->Qry_BoundRect(), SquareIn(tallBox));
  EXPECT_EQ(first->Qry_Flag(1, kHidden), 0u);
  EXPECT_NE(second->Qry_Flag(1, kHidden), 0u);
  EXPECT_TRUE(first->HasBytes());
  // Every id stays unique.
  std::set<std::int32_t> ids;
  for (const auto& member : members) ids.insert(member->Qry_Id());
  EXPECT_EQ(ids.size(), members.size());
}

// Every missing piece leaves its viewport where it is.
TEST_F(EvidenceLinkImages, ViewportsWithoutAPhotoStay) {
  AttachPhoto(L"{A}", L"door.png", 100, 100);
  // An attachment without drawings, one whose photo layer is named "image", one whose "Image"
  // layer holds no photo.
  auto bare = std::make_unique<kWrkBk>();
  bare->SetProperty(kWrkBk::kPropName, L"bare.png");
  ASSERT_TRUE(document_.Attachments().InsertAt(std::move(bare), 0));
  kWrkBk* lower = AttachPhoto(L"{B}", L"lower.png", 100, 100);
  lower->Qry_SceneAt(0)->FindLayerByName(L"Image")->SetName(L"image");
  kWrkBk* empty = AttachPhoto(L"{C}", L"empty.png", 100, 100);
  kLayer* emptyLayer = empty->Qry_SceneAt(0)->FindLayerByName(L"Image");
  while (!emptyLayer->Manager().Members().empty()) {
    (void)emptyLayer->RemoveShape(emptyLayer->Manager().Members().front()->Qry_Id());
  }
  for (const wchar_t* target : {L"", L"missing.png", L"bare.png", L"lower.png", L"empty.png"}) {
    SCOPED_TRACE(fw::WideToUtf8(target));
    while (!layer_->Manager().Members().empty()) {
      (void)layer_->RemoveShape(layer_->Manager().Members().front()->Qry_Id());
    }
    fiEvidLink* item = Viewport(target, kRect(SPoint(0, 0), 1000, 600, 0.0));
    const std::int32_t id = item->Qry_Id();
    layer_->ReplaceEvidLinksWithImages(document_.Attachments());
    ASSERT_EQ(Kinds(), std::vector<std::string>{"link"});
    EXPECT_EQ(layer_->Manager().Members().front()->Qry_Id(), id);
  }
}

}  // namespace
}  // namespace forms_items_evidence_link_images_test
