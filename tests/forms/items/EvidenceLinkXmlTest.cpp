// The image viewport's photo in the XML of an export: inline in base64 or as a file as the
// export definition asks, fitted by the conversion settings, the elements' order, the metadata
// items at their paths, and nothing for a photo that is not there or cannot be saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "forms/items/EvidenceLinkFixture.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiText.h"
#include "foundation/FileContent.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/WrkBkColl.h"

namespace forms_items_evidence_link_xml_test {
namespace {

namespace fs = std::filesystem;

// This GUID ties the item to its photo: SetUp puts it in the item's link property, and the tests
// attach their photos under the same value. The absence test links to a GUID that differs just at
// its end, so that lookup finds no attachment.
const std::wstring kPhoto = L"0A1B2C3D-0000-4000-8000-0000000000C1";

// The link is set in SetUp before an attachment exists, so a test has to call AttachPhoto before
// Write for a photo to be found. Children and Child then read back what Write left in xml_, and
// they can be called in either order.
class EvidenceLinkXml : public test::EvidenceLinkCase {
 protected:
  void SetUp() override {
    EvidenceLinkCase::SetUp();
    item_ = AddViewport(L"Photo1");
    item_->SetProperty(formItem::kPropLinkEvidGuid, kPhoto);
  }

  // What the item writes into an element "Photo" of a new document; the writer is left on it.
  void Write(const std::wstring& definition = L"") {
    // SetDoc replaces the whole document, so output of an earlier loop case cannot leak into the
    // next one. A failed ASSERT here leaves Write but not the calling test, which goes on to its
    // own checks.
    ASSERT_TRUE(xml_.SetDoc(L"<Export><Photo/></Export>"));
    ASSERT_TRUE(xml_.FindElem());
    // The item writes below the current element. The root therefore has to be entered and "Photo"
    // made current before StorePhotoToXml is called.
    ASSERT_TRUE(xml_.IntoElem());
    ASSERT_TRUE(xml_.FindElem(L"Photo"));
    item_->StorePhotoToXml(xml_, document_, definition, nullptr);
  }
  // The names of the children of "Photo", in order.
  std::vector<std::wstring> Children() {
    std::vector<std::wstring> names;
    // The position is wherever the last write or read ended, so the search restarts from the top.
    xml_.ResetPos();
    // A document without "Photo" and a "Photo" without children both give an empty list.
    if (!xml_.FindElem(L"/Export/Photo")) return names;
    while (xml_.FindChildElem()) names.push_back(xml_.GetChildTagName());
    return names;
  }
  std::wstring Child(const wchar_t* name) {
    xml_.ResetPos();
    // The marker keeps a missing child apart from a child that is there with empty text.
    if (!xml_.FindElem(L"/Export/Photo") || !xml_.FindChildElem(name)) return L"<none>";
    return xml_.GetChildData();
  }
  // The picture of the base64 text, read back as JPEG.
  static bool DecodesToJpeg(const std::wstring& base64, std::uint32_t width, std::uint32_t height) {
    const std::optional<std::vector<std::uint8_t>> bytes = FileContent::DecodeBase64(base64);
    CISImageEx image;
    // The optional is tested first, so it is dereferenced only after a successful decoding.
    // LoadFromBytes reports success as 0, and the size is compared only once the picture has
    // loaded.
    return bytes && image.LoadFromBytes(*bytes, CISImageEx::kKindJpeg) == 0 &&
           image.GetWidth() == width && image.GetHeight() == height;
  }
  void UseProfile(const std::string& text) {
    // The path is switched before the new settings object is made, and the old object is dropped,
    // so nothing it may have held from an earlier profile carries over.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", text));
    settings_ = std::make_unique<CKVSettings>();
  }

  fiEvidLink* item_ = nullptr;
  fw::XmlDocument xml_;
};

TEST_F(EvidenceLinkXml, ThePhotoIsInlineUnlessTheDefinitionAsksForAFile) {
  // One attachment serves all the cases, so writing the photo in one case must leave it usable for
  // the next.
  AttachPhoto(kPhoto, L"C:\\Photos\\IMG_1.JPG", 160, 120);
  struct Case {
    const char* what;
    std::wstring definition;
    bool file;
  };
  // A file is written when the root is XmlContent and its AttachedImages has Delivery "file", in
  // either letter case. Other values, a missing element, another root or broken XML fall back to
  // inline instead of failing the export.
  const Case cases[] = {
      {"no definition", L"", false},
      {"Delivery FILE", L"<XmlContent><AttachedImages Delivery=\"FILE\"/></XmlContent>", true},
      {"Delivery file, Resample no",
       L"<XmlContent><AttachedImages Delivery=\"file\" Resample=\"no\"/></XmlContent>", true},
      {"another delivery", L"<XmlContent><AttachedImages Delivery=\"inline\"/></XmlContent>",
       false},
      {"no AttachedImages", L"<XmlContent><Other Delivery=\"file\"/></XmlContent>", false},
      {"another root", L"<Export><AttachedImages Delivery=\"file\"/></Export>", false},
      {"a definition that is no XML", L"<XmlContent><AttachedImages Delivery=\"file\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.definition);
    // The sequence is compared as well as the names. The delivery changes just the last element,
    // and the five before it are the same for both.
    const std::vector<std::wstring> expected = {L"PhotoId",  L"Format",
                                                L"FileName", L"SizeX",
                                                L"SizeY",    c.file ? L"ImageFile" : L"ImageBits"};
    EXPECT_EQ(Children(), expected);
    EXPECT_EQ(Child(L"PhotoId"), kPhoto);
    EXPECT_EQ(Child(L"Format"), L"jpg");
    // The name comes out as it was attached, with its folder, and not shortened to IMG_1.JPG.
    EXPECT_EQ(Child(L"FileName"), L"C:\\Photos\\IMG_1.JPG");
    EXPECT_EQ(Child(L"SizeX"), L"160");
    EXPECT_EQ(Child(L"SizeY"), L"120");
    if (c.file) {
      // The element holds a path in the program's own notation, which is converted before
      // std::filesystem takes it apart. LoadFromFile below gets the unconverted text.
      const fs::path path = fw::ToPosixPath(Child(L"ImageFile"));
      EXPECT_EQ(path.extension(), ".jpg");
      CISImageEx image;
      EXPECT_EQ(image.LoadFromFile(Child(L"ImageFile"), CISImageEx::kKindJpeg), 0u);
      EXPECT_EQ(image.GetWidth(), 160u);
      // With file delivery there is no ImageBits element, so the base64 checks below do not apply.
      continue;
    }
    xml_.ResetPos();
    ASSERT_TRUE(xml_.FindElem(L"/Export/Photo/ImageBits"));
    EXPECT_EQ(xml_.GetAttrib(L"encoding"), L"base64");
    EXPECT_TRUE(DecodesToJpeg(xml_.GetData(), 160, 120));
  }
}

TEST_F(EvidenceLinkXml, TheSettingsOfTheFormsetFitAndConvertThePhoto) {
  // The settings section is found by this name even though the profile spells it crash.tvfs, so
  // letter case does not matter.
  document_.SetProperty(docprop::kFsMasterFile, L"Crash.TVFS");
  struct Case {
    const char* what;
    std::string profile;
    int width;
    int height;
    std::wstring sizeX;
    std::wstring sizeY;
    std::wstring format;
  };
  // The longer side is brought down to the limit and the other follows in proportion: 3000 x 2000
  // gives 800 and 2000 * 800 / 3000 = 533, and 640 x 480 at 100 gives 480 * 100 / 640 = 75. A
  // limit of 0 turns the fitting off, so 1000 stays although it is above the default 800.
  const Case cases[] = {
      {"larger than 800 by default", "", 3000, 2000, L"800", L"533", L"jpg"},
      {"within 800 by default", "", 640, 480, L"640", L"480", L"jpg"},
      {"the formset's own size and format",
       "[ImageConversion_Xml_crash.tvfs]\nResolutionPixels=100\nFormat=png\nColorBits=24\n", 640,
       480, L"100", L"75", L"png"},
      {"no resampling", "[ImageConversion_Xml_crash.tvfs]\nResolutionPixels=0\n", 1000, 500,
       L"1000", L"500", L"jpg"},
      {"another formset's settings", "[ImageConversion_Xml_other.tvfs]\nResolutionPixels=100\n",
       640, 480, L"640", L"480", L"jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseProfile(c.profile);
    // The cases share one GUID, so the previous photo has to go before one of another size is
    // attached under it.
    document_.Attachments().DeleteContents();
    AttachPhoto(kPhoto, L"IMG.JPG", c.width, c.height);
    Write();
    EXPECT_EQ(Child(L"SizeX"), c.sizeX);
    EXPECT_EQ(Child(L"SizeY"), c.sizeY);
    EXPECT_EQ(Child(L"Format"), c.format);
  }
}

TEST_F(EvidenceLinkXml, MetadataItemsWriteAtTheirPathsAfterTheImage) {
  struct Case {
    const char* what;
    const wchar_t* page;
  };
  for (const Case& c : {Case{"image metadata", L"Image Metadata"},
                        Case{"attachment metadata", L"Attachment Metadata"}}) {
    SCOPED_TRACE(c.what);
    document_.Attachments().DeleteContents();
    kWrkBk* photo = AttachPhoto(kPhoto, L"IMG.JPG");
    auto page = std::make_unique<kDrawing>(c.page, kPageScale);
    kLayer* entry = page->AddLayer(L"Form Entry");
    const struct {
      const wchar_t* name;
      const wchar_t* path;
      const wchar_t* text;
    } items[] = {
        {L"Make", L"/Camera/Make/", L"Canon"}, {L"Unbound", L"", L"x"},
        {L"Notes", L"Notes", L"dry road"},     {L"Spaced", L"Bad Name/Part", L"y"},
        {L"Model", L"Camera/Model", L"EOS"},
    };
    for (const auto& i : items) {
      auto text = std::make_unique<fiText>(kRect(SPoint(0, 0), 100, 100, 0.0), i.name);
      text->SetItemText(i.text);
      text->SetProperty(formItem::kPropXmlPath, i.path);
      entry->AddShape(std::move(text), 0);
    }
    photo->AppendScene(std::move(page));
    Write();
    EXPECT_EQ(Children(), (std::vector<std::wstring>{L"PhotoId", L"Format", L"FileName", L"SizeX",
                                                     L"SizeY", L"ImageBits", L"Camera", L"Notes"}));
    xml_.ResetPos();
    ASSERT_TRUE(xml_.FindElem(L"/Export/Photo/Camera"));
    std::vector<std::wstring> camera;
    while (xml_.FindChildElem())
      camera.push_back(xml_.GetChildTagName() + L"=" + xml_.GetChildData());
    EXPECT_EQ(camera, (std::vector<std::wstring>{L"Make=Canon", L"Model=EOS"}));
    EXPECT_EQ(Child(L"Notes"), L"dry road");
  }
}

TEST_F(EvidenceLinkXml, NothingIsWrittenForAPhotoThatIsNotThere) {
  struct Case {
    const char* what;
    std::wstring link;
    int sceneKind;
    bool tempFolder;
  };
  const Case cases[] = {
      {"not linked", L"", kDrawing::kKindImagePage, true},
      {"a GUID of no attachment", L"0A1B2C3D-0000-4000-8000-0000000000EE", kDrawing::kKindImagePage,
       true},
      {"an attachment without a photo page", kPhoto, kDrawing::kKindForm, true},
      {"no temporary folder to save it in", kPhoto, kDrawing::kKindImagePage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    document_.Attachments().DeleteContents();
    AttachPhoto(kPhoto, L"IMG.JPG", 160, 120, 0xD02020, c.sceneKind);
    // The folder is set again for each case, since the last one empties it. Write passes no
    // definition here, which means inline delivery, so the folder is needed even when no file is
    // asked for.
    globals_.userDataFolder = c.tempFolder ? fw::FromPosixPath(tree_.Root() / "user") : L"";
    item_->SetProperty(formItem::kPropLinkEvidGuid, c.link);
    Write();
    // Not even PhotoId may be there: a photo that cannot be delivered leaves no partial
    // description behind.
    EXPECT_TRUE(Children().empty());
  }
}

TEST_F(EvidenceLinkXml, TheXmlPathWriterPutsThePhotoAtTheItemsElement) {
  AttachPhoto(kPhoto, L"IMG.JPG", 64, 48);
  item_->SetProperty(formItem::kPropXmlPath, L"/Case/Photos/Front");
  // The document starts empty, so the elements Case, Photos and Front are created from the item's
  // path. The photo's elements go straight below Front, without a wrapper of their own.
  fw::XmlDocument xml;
  item_->StoreToXmlPath(xml, &document_, page_, L"", nullptr, L"", nullptr, nullptr);
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"/Case/Photos/Front/PhotoId"));
  EXPECT_EQ(xml.GetData(), kPhoto);
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem(L"/Case/Photos/Front/ImageBits"));
  EXPECT_TRUE(DecodesToJpeg(xml.GetData(), 64, 48));
}

}  // namespace
}  // namespace forms_items_evidence_link_xml_test
