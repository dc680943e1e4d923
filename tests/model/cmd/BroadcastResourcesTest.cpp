// Broadcast payload construction and parent resources.
#include "model/cmd/BroadcastResources.h"

#include <gtest/gtest.h>

namespace model_broadcast_resources_test {
namespace {

// Stand-ins for the model objects; the payload only carries their addresses.
kCaseDocument* Doc() { return reinterpret_cast<kCaseDocument*>(0x1000); }
kWrkBk* Book() { return reinterpret_cast<kWrkBk*>(0x2000); }
kDrawing* Page() { return reinterpret_cast<kDrawing*>(0x3000); }

TEST(BroadcastResources, ContextConstructorLeavesModelEmpty) {
  int view = 0;
  fw::Object owner;
  kBroadcastResources res(&view, &owner);
  EXPECT_EQ(res.context, &view);
  EXPECT_EQ(res.target, &owner);
  EXPECT_EQ(res.document, nullptr);
  EXPECT_EQ(res.workbook, nullptr);
  EXPECT_EQ(res.drawing, nullptr);
  EXPECT_EQ(res.map1, nullptr);
  EXPECT_EQ(res.changed, 0);
  EXPECT_TRUE(res.text1.empty() && res.text2.empty() && res.text3.empty());
  EXPECT_EQ(res.ParentResources(), nullptr);
}

TEST(BroadcastResources, ParentConstructorCopiesContext) {
  int view = 0;
  kParentResources parent{.context = &view,
                          .document = Doc(),
                          .workbook = Book(),
                          .drawing = Page(),
                          .layer = reinterpret_cast<kLayer*>(0x4000),
                          .parents = {}};
  kBroadcastResources res(parent);
  EXPECT_EQ(res.context, &view);
  EXPECT_EQ(res.document, Doc());
  EXPECT_EQ(res.workbook, Book());
  EXPECT_EQ(res.drawing, Page());
  EXPECT_EQ(res.target, nullptr);
  EXPECT_EQ(res.dataRecord, nullptr);
}

TEST(BroadcastResources, RefreshNeedsDocumentWorkbookAndDrawing) {
  int view = 0;
  kBroadcastResources res(&view, nullptr);
  res.document = Doc();
  res.workbook = Book();
  res.drawing = Page();
  res.RefreshParentResources();
  ASSERT_NE(res.ParentResources(), nullptr);
  EXPECT_EQ(res.ParentResources()->context, &view);
  EXPECT_EQ(res.ParentResources()->drawing, Page());
  EXPECT_EQ(res.ParentResources()->layer, nullptr);

  // Without a drawing the old parent resources go and none replace them.
  res.drawing = nullptr;
  res.RefreshParentResources();
  EXPECT_EQ(res.ParentResources(), nullptr);
}

}  // namespace
}  // namespace model_broadcast_resources_test
