// The metadata page of a photo attachment: the position and direction texts the picture's EXIF
// tags give (the values exiftool reads from the fixture photo), with its description and file
// type; a photo without GPS tags still gets its file type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestTreePaths.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/OutsideTool.h"
#include "shapes/support/ExiftoolNumbers.h"
#include "support/TempTree.h"

#include "model/drawing/AttachmentFormsFixture.h"

namespace shapes_picture_picture_metadata_page_test {
namespace {

// The shipped fixture is shared and stays unchanged: a test that needs different tags works on a
// copy.
const std::filesystem::path kGpsPhoto =
    std::filesystem::path(PYR_SOURCE_TREE) / "tests" / "fixtures" / "shapes" / "gps-photo.jpg";

// Supplies what BuildAttachmentMetadata needs here: registered shape classes, a metadata form with
// the seven items the tests read, system tables and a document.
class PictureMetadataPageTest : public ::testing::Test {
 protected:
  PictureMetadataPageTest() {
    RegisterShapeClasses();
    // The property names the form to use, so its value has to match the key and the name the form
    // is registered under in the next statement.
    masters_->properties[kWrkBk::kPropFsImageMetadata] = L"Photo Data";
    masters_->forms[L"Photo Data"] = test::MetadataForm(
        L"Photo Data", {L"Description", L"Image_Latitude", L"Image_Longitude", L"Image_Altitude",
                        L"Image_CameraDir", L"Attachment_MimeType", L"Attachment_FileExt"});
    globals_.SetFormsetServices(masters_);
    globals_.SetEditTableServices(std::make_shared<test::ShippedSystemTables>());
  }

  // A photo attachment of the file, its picture on the image page.
  static std::unique_ptr<kWrkBk> Photo(const std::filesystem::path& file,
                                       const std::wstring& storedName) {
    // The picture's bytes come from file, while storedName is only recorded as a property. The two
    // may therefore disagree, which the test without GPS tags uses to show where the file type is
    // taken from.
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, L"{P7}");
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, 10);
    workbook->SetProperty(kWrkBk::kPropFile, storedName);
    workbook->SetProperty(kWrkBk::kPropDescription, L"Skid marks");
    auto page = std::make_unique<kDrawing>(L"Image", kScale{});
    page->SetPropertyInt(kDrawing::kPropSceneKind, 10);
    auto picture = std::make_unique<kImage>(file.wstring(), kRect(SPoint{0, 0}, 93600, 70200, 0.0));
    // Checked before the picture is moved into the layer, after which the local pointer is null.
    // EXPECT is used because a fatal ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(picture->HasBytes());
    page->AddLayer(L"Image")->AddShape(std::move(picture), 0);
    workbook->AppendScene(std::move(page));
    return workbook;
  }

  kGlobals globals_;
  std::shared_ptr<test::MasterForms> masters_ = std::make_shared<test::MasterForms>();
  test::StandInDocument document_;
};

TEST_F(PictureMetadataPageTest, PositionTextsAreExiftoolsValues) {
  PYR_REQUIRE_TOOL(exiftool, "exiftool");
  // The fields are used by index below: latitude, longitude, altitude, camera direction.
  const std::vector<std::string> numbers = test::ExiftoolNumbers(exiftool, kGpsPhoto);
  ASSERT_EQ(numbers.size(), 4u) << "exiftool -n -T gave no four fields";
  // Four fields alone do not prove that the photo has GPS tags: for a file without them the same
  // call gives four empty strings.
  for (const std::string& number : numbers) ASSERT_FALSE(number.empty());

  // The upper-case JPG of the stored name has to come out as jpg in the extension item.
  std::unique_ptr<kWrkBk> photo = Photo(kGpsPhoto, L"C:\\Photos\\IMG_7.JPG");
  kDrawing* page = photo->BuildAttachmentMetadata(&document_);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetName(), L"Image Metadata");
  EXPECT_EQ(test::ItemText(*page, L"Image_Latitude"), test::CoordinateText(numbers[0], 'N', 'S'))
      << "exiftool: " << numbers[0];
  EXPECT_EQ(test::ItemText(*page, L"Image_Longitude"), test::CoordinateText(numbers[1], 'E', 'W'))
      << "exiftool: " << numbers[1];
  EXPECT_EQ(test::ItemText(*page, L"Image_Altitude"), test::WholeText(numbers[2], L" m"))
      << "exiftool: " << numbers[2];
  EXPECT_EQ(test::ItemText(*page, L"Image_CameraDir"), test::WholeText(numbers[3], L"\u00B0"))
      << "exiftool: " << numbers[3];
  EXPECT_EQ(test::ItemText(*page, L"Description"), L"Skid marks");
  EXPECT_EQ(test::ItemText(*page, L"Attachment_MimeType"), L"image/jpeg");
  EXPECT_EQ(test::ItemText(*page, L"Attachment_FileExt"), L"jpg");
}

TEST_F(PictureMetadataPageTest, PhotoWithoutGpsTagsKeepsItsPositionItemsUntouched) {
  PYR_REQUIRE_TOOL(exiftool, "exiftool");
  test::TempTree tree;
  const std::filesystem::path plain = tree.Root() / "plain.jpg";
  // exiftool rewrites the file it is given, so it gets a copy inside the temporary tree.
  std::filesystem::copy_file(kGpsPhoto, plain);
  // An empty value for gps:all deletes the whole GPS group, and -overwrite_original leaves no
  // backup file beside the copy.
  ASSERT_EQ(
      test::RunTool({exiftool, "-q", "-overwrite_original", "-gps:all=", plain.string()}).status,
      0);
  // Confirms the premise with the tool itself, so that the missing texts below cannot come from a
  // failed removal.
  ASSERT_EQ(test::ExiftoolNumbers(exiftool, plain), (std::vector<std::string>{"", "", "", ""}));

  // The copy holds JPEG data, but its stored name ends in png.
  std::unique_ptr<kWrkBk> photo = Photo(plain, L"/home/ann/plain.png");
  kDrawing* page = photo->BuildAttachmentMetadata(&document_);
  ASSERT_NE(page, nullptr);
  for (const wchar_t* item :
       {L"Image_Latitude", L"Image_Longitude", L"Image_Altitude", L"Image_CameraDir"}) {
    // The expected value is nullopt, not an empty text: an item that was filled with an empty
    // string would fail here.
    EXPECT_EQ(test::ItemText(*page, item), std::nullopt) << fw::WideToUtf8(item);
  }
  // The file type comes from the stored name, not from the bytes.
  EXPECT_EQ(test::ItemText(*page, L"Attachment_MimeType"), L"image/png");
  EXPECT_EQ(test::ItemText(*page, L"Attachment_FileExt"), L"png");
}

}  // namespace
}  // namespace shapes_picture_picture_metadata_page_test
