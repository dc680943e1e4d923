// One photo attached three times to a saved case, as an outside reader (Python's olefile) finds
// the case file after the next save: three sub-storages named from the file's title and
// numbered, each classed by its attachment's GUID with the photo's bytes in "Contents" and the
// thumbnail beside them. Reopened, each attachment is an image page with its picture in the
// page's box and its 100 x 100 thumbnail read back from "Thumbnail". A saved attachment that is
// deleted leaves the case file at the next save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/shape/BM.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "shapes/support/PictureFiles.h"
#include "support/OlefileListing.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_attached_photo_layout_test {
namespace {

// 22 characters: the numbered names keep 20 of them.
constexpr const char* kTitle = "scene-photo-front-door";
// The 4 to 3 ratio gives a box height without rounding: 93600 * 48 / 64 = 70200.
constexpr int kPhotoWidth = 64;
constexpr int kPhotoHeight = 48;

// Hashes the photo with Python and not with the program's own code, so the comparison with the
// listing does not rest on what is being tested.
std::string Sha256(const std::wstring& path) {
  const test::ToolResult result = test::RunTool(
      {"/usr/bin/python3", "-c",
       "import hashlib, sys; print(hashlib.sha256(open(sys.argv[1], 'rb').read()).hexdigest())",
       fw::WideToUtf8(path)});
  EXPECT_EQ(result.status, 0) << result.out;
  std::string digest = result.out;
  // Python's print ends the digest with a newline, which would keep it from matching a listing
  // line.
  digest.erase(std::remove(digest.begin(), digest.end(), '\n'), digest.end());
  return digest;
}

// Matches the start of a line, so a caller can leave out the parts it does not check. A stream
// name is given with its trailing space, which keeps a longer name from matching.
bool Listed(const std::vector<std::string>& listing, const std::string& start) {
  return std::any_of(listing.begin(), listing.end(),
                     [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// Unlike tests that stop at the open document, these save the case and judge the file on disk. The
// host is global and points into the fixture, so TearDown clears it.
class AttachedPhotoLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    tree_.WriteFile("Forms/Arson.tvfs", "formset master bytes");
    tree_.MakeDir("cases");
    CDravelinDocHost::Set(&host_);
    CDravelinDoc::InstallModelHooks();
  }
  void TearDown() override { CDravelinDocHost::Set(nullptr); }

  // A case with one scene saved at cases/case.qtv and left open.
  std::unique_ptr<CDravelinDoc> SavedCase() {
    // The case stays open after its save, so attachments added later are new to a file that
    // already exists, and a second save to the same path has to bring them in.
    auto doc = test::NewCaseWithPendingFile();
    EXPECT_TRUE(doc->OnSaveDocument(path_)) << fw::WideToUtf8(doc->m_strLastError);
    return doc;
  }

  // The order matters: environment_ and path_ are both initialised from tree_, so the tree has to
  // be built first.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  const std::wstring path_ = tree_.Path("cases/case.qtv");
};

TEST_F(AttachedPhotoLayout, ThreeAttachmentsOfOnePhotoAfterSaveAndReopen) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::filesystem::path photoPath = tree_.Root() / (std::string(kTitle) + ".jpg");
  ASSERT_TRUE(
      test::MakePicture(photoPath, test::PictureRecipe(kPhotoWidth, kPhotoHeight, "#2050C0")));
  const std::wstring photo = fw::FromPosixPath(photoPath);
  const std::string photoDigest = Sha256(photo);

  std::unique_ptr<CDravelinDoc> doc = SavedCase();
  ASSERT_NE(doc->RootStorage(), nullptr);
  std::vector<std::wstring> guids(3);
  // Each call gives a new GUID for the same file, and the order of guids matches the expected
  // storage names below.
  for (std::wstring& guid : guids)
    ASSERT_TRUE(doc->Attachments_AddSingleItem(photo, guid, -1, false));
  // Until this save the new attachments are kept outside the case file, so the listing is taken
  // after it.
  ASSERT_TRUE(doc->OnSaveDocument(path_)) << fw::WideToUtf8(doc->m_strLastError);

  // The title fits within the 25 characters a storage name keeps, so the first name is whole.
  // Numbered ones are cut to "scene-photo-front-do" and get "_0000" and "_0001".
  const std::vector<std::string> names = {std::string(kTitle) + ".jpg",
                                          std::string(kTitle).substr(0, 20) + "_0000.jpg",
                                          std::string(kTitle).substr(0, 20) + "_0001.jpg"};
  const std::vector<std::string> listing = test::OlefileListing(tree_, path_);
  // The whole listing is joined into one text, so a failed check prints what the file really
  // holds.
  std::string shown;
  for (const std::string& line : listing) shown += line + "\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const std::string storage = "Attachments/" + names[i];
    EXPECT_TRUE(Listed(listing, "storage " + storage + " " + fw::WideToUtf8(guids[i]))) << shown;
    // The line gives the size and then the digest, so a truncated or altered copy of the photo
    // would not match.
    EXPECT_TRUE(Listed(listing, "stream " + storage + "/Contents " +
                                    std::to_string(std::filesystem::file_size(photoPath)) + " " +
                                    photoDigest))
        << shown;
    // The thumbnail and the workbook are checked for presence alone. The name ends with a space,
    // and whatever size and digest follow are accepted.
    EXPECT_TRUE(Listed(listing, "stream " + storage + "/Thumbnail ")) << shown;
    EXPECT_TRUE(Listed(listing, "stream " + storage + "/WorkBk ")) << shown;
  }
  // Closes the case before it is opened again, so the second document reads from the file and
  // shares nothing with the first.
  doc.reset();

  CDravelinDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(path_)) << fw::WideToUtf8(reopened.m_strLastError);
  ASSERT_EQ(reopened.Attachments().Count(), 3);
  const std::int32_t boxHeight = 93600 * kPhotoHeight / kPhotoWidth;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    kWrkBk& workbook = *reopened.Attachments().At(i);
    EXPECT_EQ(workbook.Qry_Property(kWrkBk::kPropGuid), guids[i]);
    EXPECT_EQ(workbook.Qry_PropertyInt(kWrkBk::kPropSceneType), 10);
    // The attachments keep the full file name, and all three have the same one. Cutting and
    // numbering affect the storage names alone.
    EXPECT_EQ(workbook.Qry_Property(kWrkBk::kPropName), fw::Utf8ToWide(kTitle) + L".jpg");
    kDrawing* page = workbook.Qry_SceneAt(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Qry_SceneKind(), 10);
    // In units of this divisor the box is 93600 / 14400 = 6.5 wide and its top left corner lies
    // one unit in from each axis.
    EXPECT_EQ(page->Qry_Scale().divisor, 14400);
    kLayer* layer = page->FindLayerByName(L"Image");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->Manager().Members().size(), 1U);
    auto* picture = dynamic_cast<kImage*>(layer->Manager().Members().front().get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->StorageKey(), guids[i]);
    // Each flag is tested by itself, so the trace shows which one was lost on the way through the
    // file. The query returns the flag's own bit when it is set.
    for (const std::uint32_t flag : {0x4000u, 0x8000u, 0x1000000u})
      EXPECT_EQ(picture->Qry_Flag(1, flag), flag) << std::hex << flag;
    const auto* box = dynamic_cast<const cfRect*>(picture->Figure());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Rect().width, 93600);
    EXPECT_EQ(box->Rect().height, boxHeight);
    EXPECT_EQ(box->Rect().centre.x - box->Rect().width / 2, 14400);
    EXPECT_EQ(box->Rect().centre.y + box->Rect().height / 2, -14400);

    const auto* thumbnail = dynamic_cast<const kBM*>(page->Qry_AttachedShape());
    ASSERT_NE(thumbnail, nullptr);
    // Page picture and thumbnail both refer to the attachment's storage by GUID, the one taking
    // its bytes from "Contents" and the other from "Thumbnail".
    EXPECT_EQ(thumbnail->StorageRef(), guids[i]);
    EXPECT_EQ(thumbnail->Width(), 100);
    EXPECT_EQ(thumbnail->Height(), 100);
  }
}

TEST_F(AttachedPhotoLayout, ADeletedSavedAttachmentLeavesTheCaseFileAtTheNextSave) {
  PYR_REQUIRE_TOOL(gm, "gm");
  const std::filesystem::path photoPath = tree_.Root() / "door.jpg";
  ASSERT_TRUE(test::MakePicture(photoPath, test::PictureRecipe(16, 8, "#808000")));
  std::unique_ptr<CDravelinDoc> doc = SavedCase();
  std::wstring kept;
  std::wstring deleted;
  ASSERT_TRUE(doc->Attachments_AddSingleItem(fw::FromPosixPath(photoPath), kept, -1, false));
  ASSERT_TRUE(doc->Attachments_AddSingleItem(fw::FromPosixPath(photoPath), deleted, -1, false));
  // Both attachments have to be in the case file before one is deleted. Otherwise the delete would
  // drop a new storage at once and not test the delayed path.
  ASSERT_TRUE(doc->OnSaveDocument(path_)) << fw::WideToUtf8(doc->m_strLastError);
  // The expected lines are built before the delete, while both GUIDs are known to be in the file.
  // The second attachment of the same photo has the numbered name.
  const std::string keptLine = "storage Attachments/door.jpg " + fw::WideToUtf8(kept);
  const std::string deletedLine = "storage Attachments/door_0000.jpg " + fw::WideToUtf8(deleted);

  std::wstring neighbour;
  ASSERT_TRUE(doc->Attachments_DeleteItem(deleted, neighbour));
  // The deleted attachment was the last one, so the neighbour is the one before it.
  EXPECT_EQ(neighbour, kept);
  // The case file is untouched until the save.
  std::vector<std::string> listing = test::OlefileListing(tree_, path_);
  EXPECT_TRUE(Listed(listing, keptLine));
  EXPECT_TRUE(Listed(listing, deletedLine));

  ASSERT_TRUE(doc->OnSaveDocument(path_)) << fw::WideToUtf8(doc->m_strLastError);
  // The listing is read again from disk. The kept line guards against a save that clears more than
  // the deleted storage.
  listing = test::OlefileListing(tree_, path_);
  EXPECT_TRUE(Listed(listing, keptLine));
  EXPECT_FALSE(Listed(listing, deletedLine));
  // The streams below the storage are checked too, so no part of the deleted attachment remains
  // listed under its old name.
  EXPECT_FALSE(Listed(listing, "stream Attachments/door_0000.jpg/"));
}

}  // namespace
}  // namespace document_attached_photo_layout_test
