// Custom images of a case: the picture attached at the head of the attachments as kind 12 with
// its bytes in a sub-storage of the pending file (numbered when the name is taken), a file that
// is no picture refused, and the removal of an attachment with its storage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "foundation/ISImageEx.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "shapes/ShapeClasses.h"
#include "shapes/support/ImagePixels.h"
#include "support/TempTree.h"

namespace document_custom_image_attach_test {
namespace {

constexpr std::uint32_t kExclusive = fw::kStgmShareExclusive | fw::kStgmReadWrite;

class CustomImageAttach : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags});
      return fw::kIdOk;
    });
    CISImageEx picture;
    test::Fill24(picture, 8, 4, [](int x, int) { return x % 2 == 0 ? 0xFF0000u : 0x00FF00u; });
    picture_ = tree_.Path("badge.png");
    ASSERT_EQ(picture.SaveToFile(picture_, CISImageEx::kKindPng), 0u);
    std::wstring error;
    ASSERT_TRUE(doc_.PreparePendingFile(error)) << fw::WideToUtf8(error);
  }
  void TearDown() override { fw::MessageBox::SetHandler(nullptr); }

  // The pending file's attachment storages: name and whether its class is the GUID.
  std::vector<std::wstring> PendingNames() {
    std::unique_ptr<fw::Storage> attachments;
    EXPECT_EQ(doc_.PendingStorage()->OpenStorage(kAttachmentsStorage, kExclusive, attachments),
              fw::kStgOk);
    std::vector<fw::StorageStat> elements;
    std::vector<std::wstring> names;
    if (attachments && attachments->EnumElements(elements) == fw::kStgOk)
      for (const fw::StorageStat& element : elements) names.push_back(element.name);
    return names;
  }
  std::wstring StorageOf(const std::wstring& guid) {
    std::unique_ptr<fw::Storage> attachments;
    EXPECT_EQ(doc_.PendingStorage()->OpenStorage(kAttachmentsStorage, kExclusive, attachments),
              fw::kStgOk);
    std::wstring name;
    const auto id = fw::Guid::Parse(guid);
    if (attachments && id)
      static_cast<void>(CDravelinDoc::FindAttachmentStorage(*id, *attachments, name));
    return name;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  CDravelinDoc doc_;
  std::wstring picture_;
  struct Box {
    std::wstring text;
    unsigned flags;
  };
  std::vector<Box> boxes_;
};

TEST_F(CustomImageAttach, ThePictureGoesFirstWithItsBytesInThePendingFile) {
  std::wstring first;
  std::wstring second;
  ASSERT_TRUE(doc_.Attachments_AddCustomImage(picture_, true, first));
  ASSERT_TRUE(doc_.Attachments_AddCustomImage(picture_, true, second));
  EXPECT_NE(first, second);
  kWrkBkColl& attachments = doc_.Attachments();
  ASSERT_EQ(attachments.Count(), 2);
  // The newer one is at the head.
  EXPECT_EQ(attachments.At(0)->Qry_Property(kWrkBk::kPropGuid), second);
  EXPECT_EQ(attachments.At(1)->Qry_Property(kWrkBk::kPropGuid), first);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(attachments.At(i)->Qry_PropertyInt(kWrkBk::kPropSceneType), 12);
    EXPECT_EQ(attachments.At(i)->Qry_Property(kWrkBk::kPropName), L"badge.png");
    EXPECT_EQ(attachments.At(i)->Qry_Property(kWrkBk::kPropFile), picture_);
  }
  // The second storage of the same file is numbered.
  EXPECT_EQ(StorageOf(first), L"badge.png");
  EXPECT_EQ(StorageOf(second), L"badge_0000.png");
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_TRUE(boxes_.empty());

  std::wstring neighbour;
  EXPECT_TRUE(doc_.Attachments_DeleteItem(first, neighbour));
  EXPECT_EQ(neighbour, second);
  ASSERT_EQ(attachments.Count(), 1);
  EXPECT_EQ(PendingNames(), std::vector<std::wstring>{L"badge_0000.png"});
  // Destroyed in the pending file: nothing waits for the next save.
  EXPECT_TRUE(doc_.PendingAttachmentDeletes().empty());

  // An unknown GUID changes nothing.
  EXPECT_TRUE(doc_.Attachments_DeleteItem(first, neighbour));
  EXPECT_EQ(attachments.Count(), 1);
}

TEST_F(CustomImageAttach, AFileThatIsNoPictureIsRefused) {
  const std::wstring text = tree_.WriteFile("notes.png", "not a picture");
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "errors shown" : "errors not shown");
    boxes_.clear();
    std::wstring guid = L"old";
    EXPECT_FALSE(doc_.Attachments_AddCustomImage(text, shown, guid));
    EXPECT_TRUE(guid.empty());
    EXPECT_EQ(doc_.Attachments().Count(), 0);
    EXPECT_TRUE(PendingNames().empty());
    ASSERT_EQ(boxes_.size(), shown ? 1U : 0U);
    if (shown) {
      EXPECT_EQ(boxes_[0].flags, 16U);
    }
  }
}

}  // namespace
}  // namespace document_custom_image_attach_test
