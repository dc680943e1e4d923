// The form pages of attachment workbooks: the metadata page copied from the formset's form and
// filled from the description and the file's extension with its MIME type from the shipped
// system tables, the picture of an image attachment, and the case's thumbnails page.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "settings/Globals.h"

#include "AttachmentFormsFixture.h"
#include "FormItemFixture.h"

namespace model_drawing_attachment_pages_test {
namespace {

// A picture as the model sees one: a shape of the class registered as "kImage".
class kImage : public kCfWrap {
  FW_DECLARE_SERIAL(kImage)

 public:
  // The size and place are arbitrary, since the tests tell pictures apart by pointer and by class
  // alone.
  kImage() : kCfWrap(SPoint{0, 0}, 100, 100) {}
};
FW_IMPLEMENT_SERIAL(kImage, kCfWrap, 1)

const std::vector<std::wstring> kImageItems = {
    L"Description",     L"Image_Latitude",      L"Image_Longitude",   L"Image_Altitude",
    L"Image_CameraDir", L"Attachment_MimeType", L"Attachment_FileExt"};

// Each test gets its own instance, so changes a test makes to masters_ end with that test. Within
// a test the cases share the instance, and whatever one case changes there is still in force for
// the next unless it is put back.
class AttachmentPagesTest : public ::testing::Test {
 protected:
  // The member initializers have run by now, so masters_ exists and can be filled. The services
  // stay reachable through masters_ after they are handed to the globals, which is how single
  // tests change a master property later on.
  AttachmentPagesTest() {
    RegisterModelClasses();
    RegisterFormItemClasses();
    // The class is local to this test, so the two calls above cannot know it; it has to be
    // registered here by hand.
    fw::RegisterRuntimeClass(kImage::classkImage);
    // A form is found in two steps: the property gives a name, and the name is the key into forms.
    // "Photo Data" therefore has to be spelled alike here and in the forms entry below, or the
    // lookup yields null.
    masters_->properties[kWrkBk::kPropFsImageMetadata] = L"Photo Data";
    masters_->properties[kWrkBk::kPropFsAttachMetadata] = L"File Data";
    masters_->forms[L"Photo Data"] = test::MetadataForm(L"Photo Data", kImageItems);
    masters_->forms[L"File Data"] = test::MetadataForm(
        L"File Data", {L"Description", L"Attachment_MimeType", L"Attachment_FileExt"});
    globals_.SetFormsetServices(masters_);
    // The expected MIME types rest on the rows of the shipped tables, not on data made up here, so
    // a change to those rows can fail the metadata test.
    globals_.SetEditTableServices(std::make_shared<test::ShippedSystemTables>());
  }

  // An attachment of the kind with its file; an image gets its image page with a picture.
  static std::unique_ptr<kWrkBk> Attachment(int kind, const std::wstring& file,
                                            const std::wstring& description = {}) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, L"{A1}");
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
    workbook->SetProperty(kWrkBk::kPropFile, file);
    workbook->SetProperty(kWrkBk::kPropDescription, description);
    // Only kind 10 starts with a scene. The metadata page is thus expected at index 1 for an image
    // and at index 0 for kind 11.
    if (kind == 10) {
      auto image = std::make_unique<kDrawing>(L"Image", kScale{});
      image->SetPropertyInt(kDrawing::kPropSceneKind, 10);
      image->AddLayer(L"Image")->AddShape(std::make_unique<kImage>(), 0);
      workbook->AppendScene(std::move(image));
    }
    return workbook;
  }

  kCaseDocument* Document() { return &document_; }

  kGlobals globals_;
  std::shared_ptr<test::MasterForms> masters_ = std::make_shared<test::MasterForms>();
  test::StandInDocument document_;
};

TEST_F(AttachmentPagesTest, MetadataPageTakesTheDescriptionAndTheFileType) {
  struct Case {
    const char* what;
    int kind;
    std::wstring file;
    std::wstring description;
    std::wstring page;  // the page's name
    // An empty optional means the item never got a text, while an empty string means a text was
    // set and is empty. The unlisted extension expects an empty MIME type; the file without an
    // extension expects no text at all.
    std::optional<std::wstring> mime, extension, descriptionText;
  };
  // The file names mix case and separators on purpose: "/home/ann/report.PDF" has to give "pdf"
  // and "application/pdf" just as a backslash path would. "not for files" is a description given
  // to a kind 11 attachment, and its page must not take it over.
  const Case cases[] = {
      {"photo", 10, L"C:\\Photos\\IMG_7.jpg", L"North wall", L"Image Metadata", L"image/jpeg",
       L"jpg", L"North wall"},
      {"extension in capitals finds its lower-case row", 10, L"C:\\Photos\\IMG_8.JPG", L"",
       L"Image Metadata", L"image/jpeg", L"jpg", std::nullopt},
      {"a document", 11, L"/home/ann/report.PDF", L"not for files", L"Attachment Metadata",
       L"application/pdf", L"pdf", std::nullopt},
      {"a recording", 11, L"C:\\Audio\\call.mp3", L"", L"Attachment Metadata", L"audio/mpeg",
       L"mp3", std::nullopt},
      {"a video", 11, L"C:\\Video\\dash.MOV", L"", L"Attachment Metadata", L"video/quicktime",
       L"mov", std::nullopt},
      {"unlisted extension: empty type, the extension kept", 11, L"C:\\notes.xyz1", L"",
       L"Attachment Metadata", L"", L"xyz1", std::nullopt},
      {"no extension leaves both untouched", 11, L"C:\\Files\\README", L"", L"Attachment Metadata",
       std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<kWrkBk> attachment = Attachment(c.kind, c.file, c.description);
    // Counted before the call, this is both the number to be exceeded by one and the index at
    // which the new page has to stand.
    const std::size_t scenes = attachment->Scenes().GetCount();
    kDrawing* page = attachment->BuildAttachmentMetadata(Document());
    ASSERT_NE(page, nullptr);
    // The page gets a fixed name of its own, such as "Image Metadata", and does not keep the name
    // of the form it was copied from, "Photo Data".
    EXPECT_EQ(page->GetName(), c.page);
    // Appended to the attachment's scenes, the image page still first.
    ASSERT_EQ(attachment->Scenes().GetCount(), scenes + 1);
    EXPECT_EQ(attachment->Qry_SceneAt(static_cast<int>(scenes)), page);
    EXPECT_EQ(test::ItemText(*page, L"Attachment_MimeType"), c.mime);
    EXPECT_EQ(test::ItemText(*page, L"Attachment_FileExt"), c.extension);
    EXPECT_EQ(test::ItemText(*page, L"Description"), c.descriptionText);
    // The formset's form itself is left as it was.
    EXPECT_EQ(test::ItemText(*masters_->forms[c.kind == 10 ? L"Photo Data" : L"File Data"],
                             L"Attachment_FileExt"),
              std::nullopt);
  }
}

// Covers two ways for the form to be absent: the master property is empty, or it names a form that
// the master does not hold. Either way the result is null and the attachment keeps its scenes.
TEST_F(AttachmentPagesTest, NoPageWithoutTheFormsetsForm) {
  struct Case {
    const char* what;
    int kind;
    std::uint16_t property;  // the master property changed
    std::wstring value;
  };
  const Case cases[] = {
      {"no image metadata form named", 10, kWrkBk::kPropFsImageMetadata, L""},
      {"the named image form is missing", 10, kWrkBk::kPropFsImageMetadata, L"Gone"},
      {"no attachment metadata form named", 11, kWrkBk::kPropFsAttachMetadata, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one master, so the old value is put back at the end of each round. Without
    // that, the image property would still read "Gone" when the third case runs, and more than one
    // thing would differ from the normal set-up.
    const std::wstring kept = masters_->properties[c.property];
    masters_->properties[c.property] = c.value;
    // The file is a .jpg for kind 11 as well. That case still expects null although the image form
    // is available, so it is the kind and not the extension that chooses the property.
    std::unique_ptr<kWrkBk> attachment = Attachment(c.kind, L"C:\\a.jpg");
    const std::size_t scenes = attachment->Scenes().GetCount();
    EXPECT_EQ(attachment->BuildAttachmentMetadata(Document()), nullptr);
    // A failed build must not leave an empty or half-filled page behind.
    EXPECT_EQ(attachment->Scenes().GetCount(), scenes);
    masters_->properties[c.property] = kept;
  }
}

// The search has to pass a layer without a picture and a plain shape before it meets the first
// picture, and it may only look into a first drawing of kind 10.
TEST_F(AttachmentPagesTest, AttachmentImageIsTheFirstPictureOfAnImagePage) {
  struct Case {
    const char* what;
    int firstKind;     // the first drawing's kind; 0: no drawing
    bool withPicture;  // a picture on the second layer, after a plain shape
    bool found;
  };
  const Case cases[] = {
      {"image page with a picture", 10, true, true},
      {"image page without a picture", 10, false, false},
      {"another kind of first drawing", 3, true, false},
      {"no drawing", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk attachment;
    // Stays null in the cases that make no picture; otherwise it points at the shape the call has
    // to return.
    kShape* picture = nullptr;
    if (c.firstKind != 0) {
      auto drawing = std::make_unique<kDrawing>(L"Image", kScale{});
      drawing->SetPropertyInt(kDrawing::kPropSceneKind, c.firstKind);
      drawing->AddLayer(L"Notes")->AddShape(std::make_unique<kCfWrap>(SPoint{0, 0}, 10, 10), 0);
      kLayer* image = drawing->AddLayer(L"Image");
      image->AddShape(std::make_unique<kCfWrap>(SPoint{0, 0}, 10, 10), 0);
      if (c.withPicture) {
        auto shape = std::make_unique<kImage>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards and the
        // layer holds the shape.
        picture = shape.get();
        image->AddShape(std::move(shape), 0);
        // A second picture on the same layer makes the order count: returning the last match
        // instead of the first would fail.
        image->AddShape(std::make_unique<kImage>(), 0);
      }
      attachment.AppendScene(std::move(drawing));
    }
    // Both outputs start over.
    kDrawing other(L"Other", kScale{});
    kCfWrap otherShape(SPoint{0, 0}, 10, 10);
    // Both variables begin non-null, so a call that returned false without writing them would be
    // noticed by the null checks below.
    kDrawing* drawing = &other;
    kShape* image = &otherShape;
    EXPECT_EQ(attachment.Qry_AttachmentImage(drawing, image), c.found);
    // On failure the drawing is null too, even where a first drawing exists, as with the kind 10
    // page that has no picture.
    EXPECT_EQ(drawing, c.found ? attachment.Qry_SceneAt(0) : nullptr);
    EXPECT_EQ(image, c.found ? picture : nullptr);
  }
}

// Three conditions have to meet in one scene: it is a form page, its name in formset matches the
// master property, and its "ImageBody" is a form row. The answer is the page's own name, "Photos
// 1", not the name that was searched for.
TEST_F(AttachmentPagesTest, ThumbnailsPageIsTheFormPageHoldingTheImageBodyRow) {
  struct Case {
    const char* what;
    std::wstring formName;   // master property 18
    std::wstring inFormset;  // the page's name in formset
    bool bodyIsRow;          // "ImageBody" a form row, else a plain item
    std::wstring expected;
  };
  const Case cases[] = {
      {"named page with the row", L"Thumbnails", L"Thumbnails", true, L"Photos 1"},
      {"name in formset ignoring case", L"THUMBNAILS", L"thumbnails", true, L"Photos 1"},
      {"no form named", L"", L"Thumbnails", true, L""},
      {"no page of that name", L"Thumbnails", L"Other", true, L""},
      {"ImageBody not a form row", L"Thumbnails", L"Thumbnails", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    masters_->properties[kWrkBk::kPropFsImageThumbnails] = c.formName;
    kWrkBk workbook;
    // This decoy comes first and carries the same name in formset and the same form row. Only its
    // kind sets it apart, so a search that ignored the kind would answer "Thumbnails".
    auto diagram = std::make_unique<kDrawing>(L"Thumbnails", kScale{});
    diagram->SetPropertyInt(kDrawing::kPropSceneKind, 3);
    diagram->SetProperty(kWrkBk::kPropNameInFormset, c.inFormset);
    diagram->AddLayer(L"Form Entry")->AddShape(Named<fiFormRow>(L"ImageBody"), 0);
    workbook.AppendScene(std::move(diagram));
    auto page = std::make_unique<kDrawing>(L"Photos 1", kScale{});
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->SetProperty(kWrkBk::kPropNameInFormset, c.inFormset);
    kLayer* entry = page->AddLayer(L"Form Entry");
    entry->AddShape(Named(L"Title"), 0);
    // The plain item has the right name but the wrong class, so a check by name alone would
    // wrongly accept the page.
    entry->AddShape(c.bodyIsRow ? Named<fiFormRow>(L"ImageBody") : Named(L"ImageBody"), 0);
    workbook.AppendScene(std::move(page));

    // The leftover text shows that a search without a match clears the output: those cases expect
    // an empty string, not "stale".
    std::wstring name = L"stale";
    workbook.Qry_AttachmentMetadataFormName(name, Document());
    EXPECT_EQ(name, c.expected);
    // Without a formset form and images to show, nothing is filled.
    EXPECT_EQ(workbook.FillThumbnailsForm(Document()), L"");
  }
}

}  // namespace
}  // namespace model_drawing_attachment_pages_test
