// A photo attached to a case: its picture keeps the bytes in the attachment's storage, the saved
// case stores only the key, and the reopened picture reads the bytes back through the document
// when it is drawn, lets them go on "FRIMGMEM" and reads them again on the next paint; drawing
// for a read-only document switches the dimming of inactive layers off.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DocTestSupport.h"
#include "document/DocfileMoveProgress.h"
#include "document/DravelinDoc.h"
#include "fw/core/Guid.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "shapes/picture/Image.h"
#include "support/OutsideTool.h"
#include "shapes/support/PictureFiles.h"
#include "support/TempTree.h"

namespace document_attached_photo_test {
namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
const std::wstring kGuid = L"6b2c3d4e-0000-4000-8000-000000000056";
// The photo's colour, a 64 x 48 picture drawn at one logical unit a pixel from (0, 0) down.
constexpr std::uint32_t kPhotoRgb = 0x2050C0;
constexpr int kPhotoWidth = 64;
constexpr int kPhotoHeight = 48;

void NoWait(std::chrono::milliseconds) {}

// Each channel within a JPEG's rounding of the other's.
bool NearRgb(std::uint32_t argb, std::uint32_t rgb) {
  for (const int shift : {0, 8, 16}) {
    const int a = static_cast<int>((argb >> shift) & 0xFF);
    const int b = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(a - b) > 12) return false;
  }
  return true;
}

// A white 400 x 300 image device at one logical unit a pixel, y up, origin at its top left,
// naming the document, the attachment workbook and the drawing.
class PhotoSurface {
 public:
  PhotoSurface(CDravelinDoc& doc, kWrkBk& workbook, std::int32_t sceneId, const kScale& scale)
      : device_(fw::DeviceContext::ForImage(image_, 96)), dc_(*device_, scale, 1) {
    device_->SetMapMode(fw::kMmAnisotropic);
    device_->SetWindowExt(image_.Width(), image_.Height());
    device_->SetViewportExt(image_.Width(), -image_.Height());
    device_->SetWindowOrg(0, 0);
    device_->SetViewportOrg(0, 0);
    dc_.SaveMapping();
    dc_.document = &doc;
    dc_.documentPart = &doc.Attachments();
    dc_.workbook = &workbook;
    dc_.sceneId = sceneId;
  }

  SDC& Dc() { return dc_; }
  void Clear() { image_.Fill(0xFFFFFFFFu); }
  [[nodiscard]] std::uint32_t Pixel(int x, int y) const { return image_.Pixel(x, y) & 0xFFFFFF; }

 private:
  fw::ImageBuffer image_{400, 300};
  std::unique_ptr<fw::DeviceContext> device_;
  SDC dc_;
};

class AttachedPhotoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDocfileRetryWaitForTesting(&NoWait);
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
    tree_.MakeDir("cases");
    CDravelinDocHost::Set(&host_);
    CDravelinDoc::InstallModelHooks();
  }
  void TearDown() override {
    CDravelinDocHost::Set(nullptr);
    SetDocfileRetryWaitForTesting(nullptr);
  }

  // The photo as GraphicsMagick writes it, its bytes kept; empty when it could not be made.
  std::wstring MakePhoto() {
    const std::filesystem::path path = tree_.Root() / "photo.jpg";
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06X", kPhotoRgb);
    if (!test::MakePicture(path, test::PictureRecipe(kPhotoWidth, kPhotoHeight, colour))) return {};
    photoBytes_ = test::FileBytes(path);
    return photoBytes_.empty() ? std::wstring() : fw::FromPosixPath(path);
  }

  // A new case with the photo attached as the attach command keeps it: a storage of the
  // pending file's "Attachments" classed by the GUID, the picture's bytes stored into it, and
  // a workbook whose "Image" drawing holds the picture on its layer "Image".
  std::unique_ptr<CDravelinDoc> CaseWithPhoto(const std::wstring& photo) {
    auto doc = test::NewCaseWithPendingFile();
    if (doc->PendingStorage() == nullptr) return nullptr;

    auto picture = std::make_unique<kImage>(
        photo, kRect(SPoint(kPhotoWidth / 2, -kPhotoHeight / 2), kPhotoWidth, kPhotoHeight, 0.0));
    EXPECT_TRUE(picture->HasBytes());
    {
      std::unique_ptr<fw::Storage> attachments;
      std::unique_ptr<fw::Storage> storage;
      EXPECT_EQ(doc->PendingStorage()->OpenStorage(kAttachmentsStorage, kOpen, attachments),
                fw::kStgOk);
      if (!attachments) return nullptr;
      EXPECT_EQ(attachments->CreateStorage(L"Photo", kCreate, storage), fw::kStgOk);
      EXPECT_EQ(storage->SetClass(*fw::Guid::Parse(kGuid)), fw::kStgOk);
      EXPECT_TRUE(picture->StoreToDocStorage(*storage, kGuid, L""));
      EXPECT_EQ(test::ReadStreamBytes(*storage, kContentsStream), photoBytes_);
    }
    EXPECT_FALSE(picture->HasBytes());
    EXPECT_EQ(picture->StorageKey(), kGuid);

    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, kGuid);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, 10);
    workbook->SetProperty(kWrkBk::kPropFile, photo);
    auto image = std::make_unique<kDrawing>(L"Image", kScale{});
    image->SetPropertyInt(kWrkBk::kPropSceneType, 10);
    image->AddLayer(L"Image")->AddShape(std::move(picture), 0);
    workbook->AppendScene(std::move(image));
    EXPECT_TRUE(doc->Attachments().InsertAt(std::move(workbook), 0));
    return doc;
  }

  // The case saved at cases/case.qtv and closed; empty when that failed.
  std::wstring SavedCase(const std::wstring& photo) {
    std::unique_ptr<CDravelinDoc> doc = CaseWithPhoto(photo);
    if (!doc) return {};
    const std::wstring path = tree_.Path("cases/case.qtv");
    EXPECT_TRUE(doc->OnSaveDocument(path)) << fw::WideToUtf8(doc->m_strLastError);
    return path;
  }

  // The attachment's workbook, drawing and picture of the reopened case.
  struct Reopened {
    kWrkBk* workbook = nullptr;
    kDrawing* drawing = nullptr;
    kImage* picture = nullptr;
  };
  static Reopened Find(CDravelinDoc& doc) {
    Reopened found;
    if (!doc.Attachments().FindByProperty(kWrkBk::kPropGuid, kGuid, found.workbook)) return found;
    found.drawing = found.workbook->FindSceneByName(L"Image");
    kLayer* layer = found.drawing ? found.drawing->FindLayerByName(L"Image") : nullptr;
    if (layer == nullptr || layer->Manager().Members().empty()) return found;
    found.picture = dynamic_cast<kImage*>(layer->Manager().Members().front().get());
    return found;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  std::vector<std::uint8_t> photoBytes_;
};

TEST_F(AttachedPhotoTest, SavedAndReopenedItDrawsFromItsStreamAndLetsTheBytesGo) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring photo = MakePhoto();
  ASSERT_FALSE(photo.empty());
  const std::wstring path = SavedCase(photo);
  ASSERT_FALSE(path.empty());

  // The case file holds the bytes once, in the attachment's stream, and the workbook only
  // the key.
  {
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Open(path, fw::kStgmShareExclusive, root), fw::kStgOk);
    std::unique_ptr<fw::Storage> attachments;
    std::unique_ptr<fw::Storage> storage;
    ASSERT_EQ(root->OpenStorage(kAttachmentsStorage, fw::kStgmShareExclusive, attachments),
              fw::kStgOk);
    ASSERT_EQ(attachments->OpenStorage(L"Photo", fw::kStgmShareExclusive, storage), fw::kStgOk);
    EXPECT_EQ(test::ReadStreamBytes(*storage, kContentsStream), photoBytes_);
    const std::vector<std::uint8_t> workbook = test::ReadStreamBytes(*storage, kWorkBkStream);
    ASSERT_FALSE(workbook.empty());
  }

  CDravelinDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
  const Reopened found = Find(doc);
  ASSERT_NE(found.picture, nullptr);
  EXPECT_EQ(found.picture->StorageKey(), kGuid);
  EXPECT_FALSE(found.picture->HasBytes());
  EXPECT_FALSE(found.picture->IsDecoded());

  PhotoSurface surface(doc, *found.workbook, found.drawing->Qry_Id(), found.drawing->Qry_Scale());
  kImage& picture = *found.picture;
  picture.Rira(surface.Dc());
  EXPECT_TRUE(picture.HasBytes());
  EXPECT_EQ(picture.MemFile().GetLength(), photoBytes_.size());
  EXPECT_TRUE(picture.IsDecoded());
  EXPECT_EQ(picture.Decodes(), 1u);
  EXPECT_TRUE(NearRgb(surface.Pixel(kPhotoWidth / 2, kPhotoHeight / 2), kPhotoRgb))
      << std::hex << surface.Pixel(kPhotoWidth / 2, kPhotoHeight / 2);
  EXPECT_EQ(surface.Pixel(kPhotoWidth + 40, kPhotoHeight + 40), 0xFFFFFFu);

  // Through the drawing, as the frame tells every scene.
  found.drawing->Ntfy_broadcast(L"FRIMGMEM", L"", nullptr);
  EXPECT_FALSE(picture.HasBytes());
  EXPECT_FALSE(picture.IsDecoded());
  EXPECT_EQ(picture.StorageKey(), kGuid);

  surface.Clear();
  picture.Rira(surface.Dc());
  EXPECT_TRUE(picture.HasBytes());
  EXPECT_EQ(picture.Decodes(), 2u);
  EXPECT_TRUE(NearRgb(surface.Pixel(kPhotoWidth / 2, kPhotoHeight / 2), kPhotoRgb));
}

TEST_F(AttachedPhotoTest, AReadOnlyDocumentSwitchesTheDimmingOffWhenTheBytesAreRead) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring photo = MakePhoto();
  ASSERT_FALSE(photo.empty());
  const std::wstring path = SavedCase(photo);
  ASSERT_FALSE(path.empty());

  for (const bool readOnly : {false, true}) {
    CDravelinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << fw::WideToUtf8(doc.m_strLastError);
    doc.SetReadOnly(readOnly);
    const Reopened found = Find(doc);
    ASSERT_NE(found.picture, nullptr);
    PhotoSurface surface(doc, *found.workbook, found.drawing->Qry_Id(), found.drawing->Qry_Scale());
    surface.Dc().grayInactiveLayers = 1;
    found.picture->Rira(surface.Dc());
    EXPECT_TRUE(found.picture->HasBytes()) << readOnly;
    EXPECT_EQ(surface.Dc().grayInactiveLayers, readOnly ? 0 : 1) << readOnly;
  }
}

TEST_F(AttachedPhotoTest, AKeyNoAttachmentHoldsDrawsNothingAndLeavesThePictureEmpty) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::wstring photo = MakePhoto();
  ASSERT_FALSE(photo.empty());
  std::unique_ptr<CDravelinDoc> doc = CaseWithPhoto(photo);
  ASSERT_NE(doc, nullptr);
  const Reopened found = Find(*doc);
  ASSERT_NE(found.picture, nullptr);

  // A picture whose bytes went into a storage the document does not hold.
  kImage stray(photo,
               kRect(SPoint(kPhotoWidth / 2, -kPhotoHeight / 2), kPhotoWidth, kPhotoHeight, 0.0));
  std::unique_ptr<fw::Storage> elsewhere;
  ASSERT_EQ(fw::Storage::Create(tree_.Path("elsewhere.stg"), kCreate, elsewhere), fw::kStgOk);
  ASSERT_TRUE(stray.StoreToDocStorage(*elsewhere, L"6b2c3d4e-0000-4000-8000-000000000099", L""));
  ASSERT_FALSE(stray.HasBytes());

  PhotoSurface surface(*doc, *found.workbook, found.drawing->Qry_Id(), found.drawing->Qry_Scale());
  stray.Rira(surface.Dc());
  EXPECT_FALSE(stray.HasBytes());
  EXPECT_FALSE(stray.IsDecoded());
  EXPECT_EQ(surface.Pixel(kPhotoWidth / 2, kPhotoHeight / 2), 0xFFFFFFu);

  // The picture of the attachment itself draws from the pending file before any save.
  found.picture->Rira(surface.Dc());
  EXPECT_TRUE(found.picture->HasBytes());
  EXPECT_TRUE(NearRgb(surface.Pixel(kPhotoWidth / 2, kPhotoHeight / 2), kPhotoRgb));
}

}  // namespace
}  // namespace document_attached_photo_test
