// Files attached to a case: pictures become image pages and other files wrapped files, by
// extension; empty and oversized files are refused with their messages; positions place the new
// attachment; the storage names lose what storages cannot hold; a sub-storage that cannot be
// made adds nothing; logos replace the first attachment of a document never stored; deleting
// drops a new attachment's storage at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocLoaders.h"
#include "document/DocProperties.h"
#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/attach/DocAttachments.h"
#include "document/attach/FileBrowseItem.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Guid.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/shape/BM.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysFormsets.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "shapes/support/ImagePixels.h"
#include "shapes/support/PictureFiles.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace document_attach_from_files_test {
namespace {

// The mode for reopening storages. kCreate below adds the create flag for making new ones.
constexpr std::uint32_t kExclusive = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kCreate = fw::kStgmCreate | kExclusive;
// The largest size accepted, 1000 bytes short of 2^31. The table below attaches a file of exactly
// this size and refuses one of 2147482649 bytes.
constexpr std::int64_t kLargestFile = 2147482648;

// Tests run on a document without a pending file, which keeps picture bytes in memory, or call
// Pending first, after which the bytes go into storages. Recorded boxes keep their flags as well
// as their text.
class AttachFromFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    test::InstallDocumentStrings(
        {{6782, L"Attachment exceeds 2 GB limit: %1"}, {6794, L"Unable to copy empty file: %1"}});
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags});
      return fw::kIdOk;
    });
    // The default picture for most tests, stored as badge.png, so storage names made from it start
    // with "badge".
    picture_ = Picture("photos/badge.png", 8, 4);
  }
  void TearDown() override { fw::MessageBox::SetHandler(nullptr); }

  // Draws a picture and saves it as PNG whatever the name's extension. It makes the photos folder
  // alone, so the relative path should lie there or in a folder that exists already.
  std::wstring Picture(const std::string& relative, int width, int height) {
    tree_.MakeDir("photos");
    CISImageEx picture;
    // Even columns get one colour and odd columns the other, so the picture is not a single flat
    // area.
    test::Fill24(picture, width, height, [](int x, int) { return x % 2 ? 0xFF0000u : 0x00FF00u; });
    const std::wstring path = tree_.Path(relative);
    // SaveToFile returns 0 on success. The path is returned even on failure, with the failure
    // recorded by EXPECT.
    EXPECT_EQ(picture.SaveToFile(path, CISImageEx::kKindPng), 0U);
    return path;
  }
  // A file of that many bytes that takes no room on disk.
  std::wstring SparseFile(const std::string& relative, std::int64_t size) {
    // The file is made empty and then extended, so file systems with sparse files store no data
    // for the 2 GB cases.
    const std::wstring path = tree_.WriteFile(relative);
    std::filesystem::resize_file(fw::ToPosixPath(path), static_cast<std::uintmax_t>(size));
    return path;
  }
  // Must come before the attachments whose bytes should go into storages. A failed ASSERT here
  // leaves this helper but not the calling test.
  void Pending(CDravelinDoc& doc) {
    std::wstring error;
    ASSERT_TRUE(doc.PreparePendingFile(error)) << fw::WideToUtf8(error);
  }
  // The pending file's attachment storages by name.
  static std::vector<std::wstring> PendingNames(CDravelinDoc& doc) {
    // An empty result can mean no pending storage, no attachments storage that opens, or one
    // without elements. The opened storage is released on return, so a test can open it
    // exclusively again afterwards.
    std::unique_ptr<fw::Storage> attachments;
    std::vector<std::wstring> names;
    if (doc.PendingStorage() == nullptr ||
        doc.PendingStorage()->OpenStorage(kAttachmentsStorage, kExclusive, attachments) !=
            fw::kStgOk)
      return names;
    std::vector<fw::StorageStat> elements;
    if (attachments->EnumElements(elements) == fw::kStgOk)
      for (const fw::StorageStat& element : elements) names.push_back(element.name);
    return names;
  }
  static std::vector<std::wstring> Guids(CDravelinDoc& doc) {
    std::vector<std::wstring> guids;
    for (int i = 0; i < doc.Attachments().Count(); ++i)
      guids.push_back(doc.Attachments().At(i)->Qry_Property(kWrkBk::kPropGuid));
    return guids;
  }
  // Follows the path an image page is built on: first scene, layer "Image", first member. It
  // returns null when a step is missing or the member is another shape, so callers check the
  // result before using it.
  static kImage* PictureOf(kWrkBk& workbook) {
    kDrawing* page = workbook.Qry_SceneAt(0);
    kLayer* layer = page != nullptr ? page->FindLayerByName(L"Image") : nullptr;
    if (layer == nullptr || layer->Manager().Members().empty()) return nullptr;
    return dynamic_cast<kImage*>(layer->Manager().Members().front().get());
  }

  // Declared first because environment_ is built from it, and members are built in declaration
  // order.
  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  std::wstring picture_;
  struct Box {
    std::wstring text;
    unsigned flags;
  };
  std::vector<Box> boxes_;
};

TEST(AttachmentStorageNames, TitlesAreCutAndCleanedAndNumberedWhenTaken) {
  // The two storages stand for the case file and the pending file. A new name has to be free in
  // both, since attachments from the pending file end up beside the saved ones.
  std::unique_ptr<fw::Storage> saved;
  std::unique_ptr<fw::Storage> pending;
  ASSERT_EQ(fw::Storage::CreateMemory(kCreate, saved), fw::kStgOk);
  ASSERT_EQ(fw::Storage::CreateMemory(kCreate, pending), fw::kStgOk);
  // The created storage is released when the lambda returns, but its name stays taken in the
  // parent.
  const auto take = [](fw::Storage& storage, const std::wstring& name) {
    std::unique_ptr<fw::Storage> made;
    ASSERT_EQ(storage.CreateStorage(name, kCreate, made), fw::kStgOk) << fw::WideToUtf8(name);
  };
  // These two block the plain name and number 0000 in the case file, and the next one blocks 0001
  // in the pending file. Numbering that looked at one storage alone would stop too early.
  take(*saved, L"IMG_0001.jpg");
  take(*saved, L"IMG_0001_0000.jpg");
  take(*pending, L"IMG_0001_0001.jpg");
  // This name has 25 letters, the length a title is cut to. The long title with "jpeg" collides
  // with it and is cut to 20 letters plus "_0000", again 25, while the same title with "jpg" stays
  // free.
  take(*pending, L"ABCDEFGHIJKLMNOPQRSTUVWXY.jpeg");

  const struct {
    const wchar_t* title;
    const wchar_t* extension;
    const wchar_t* expected;
  } cases[] = {
      {L"photo", L"png", L"photo.png"},
      // Taken in the case file, then in the pending file: the numbering goes on.
      {L"IMG_0001", L"jpg", L"IMG_0001_0002.jpg"},
      // Storages take their names without regard to case.
      {L"img_0001", L"JPG", L"img_0001_0002.JPG"},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", L"jpg", L"ABCDEFGHIJKLMNOPQRSTUVWXY.jpg"},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", L"jpeg", L"ABCDEFGHIJKLMNOPQRST_0000.jpeg"},
      {L"scan", L"tiff5", L"scan.tiff"},
      {L"notes", L"", L"notes."},
      {L"12:30 scene", L"png", L"12.30 scene.png"},
      {L"a\\b/c!d", L"p:g", L"a.b.c.d.p.g"},
  };
  // With at most 25 characters of title, a dot and 4 of extension, a name has at most 30
  // characters, within the 31 that compound files allow. The characters such names cannot hold
  // (":", "\", "/", "!") each become a dot.
  for (const auto& row : cases) {
    SCOPED_TRACE(fw::WideToUtf8(row.title));
    const std::wstring name = document::DocAttachments::AttachmentStorageName(
        row.title, row.extension, {saved.get(), pending.get()});
    EXPECT_EQ(name, row.expected);
    // Every name made is one a storage takes.
    std::unique_ptr<fw::Storage> made;
    // The name is created to prove that it is valid and then removed, so that later rows start
    // from the same taken names.
    EXPECT_EQ(pending->CreateStorage(name, kCreate, made), fw::kStgOk);
    EXPECT_EQ(pending->DestroyElement(name), fw::kStgOk);
  }
}

// A document never stored keeps the attachments in memory; the kind comes from the extension
// and the file's content decides whether a picture reads.
TEST_F(AttachFromFiles, EachFileBecomesAnImagePageOrAWrappedFileOrIsRefused) {
  // The extension promises a picture but the content is text, so the attachment falls back to a
  // wrapped file of kind 11 instead of being refused.
  const std::wstring fakePicture = tree_.WriteFile("files/fake.png", "no picture inside");
  const struct {
    const char* what;
    std::wstring path;
    bool added;
    int kind;
    const wchar_t* shown;  // the message box's text, none when empty
  } cases[] = {
      {"a picture", picture_, true, 10, L""},
      {"a metafile", tree_.WriteFile("files/plan.emf", "metafile bytes"), true, 11, L""},
      {"a picture that does not read", fakePicture, true, 11, L""},
      {"a text file", tree_.WriteFile("files/notes.txt", "text"), true, 11, L""},
      {"an empty file", tree_.WriteFile("files/empty.txt"), false, 0,
       L"Unable to copy empty file: "},
      {"the largest file", SparseFile("files/largest.bin", kLargestFile), true, 11, L""},
      {"one byte more", SparseFile("files/toolarge.bin", kLargestFile + 1), false, 0,
       L"Attachment exceeds 2 GB limit: toolarge.bin"},
      {"a missing file", tree_.Path("files/missing.doc"), false, 0, L"File open error: "},
  };
  // Each row gets its own document, so the count is 1 or 0 and index 0 is the attachment just
  // made.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    CDravelinDoc doc;
    boxes_.clear();
    // Starts with a value so that the check after a refusal shows the call clearing it, not
    // leaving it alone.
    std::wstring guid = L"old";
    // Position -1 appends, and false means the file does not act as a custom list.
    EXPECT_EQ(doc.Attachments_AddSingleItem(row.path, guid, -1, false), row.added);
    ASSERT_EQ(doc.Attachments().Count(), row.added ? 1 : 0);
    if (!row.added) {
      EXPECT_TRUE(guid.empty());
      ASSERT_EQ(boxes_.size(), 1U);
      // The row holds a part of the message, since some boxes go on with a path that differs from
      // run to run.
      EXPECT_NE(boxes_[0].text.find(row.shown), std::wstring::npos)
          << fw::WideToUtf8(boxes_[0].text);
      EXPECT_EQ(boxes_[0].flags, 16U);
      continue;
    }
    EXPECT_TRUE(boxes_.empty());
    kWrkBk& workbook = *doc.Attachments().At(0);
    EXPECT_EQ(workbook.Qry_Property(kWrkBk::kPropGuid), guid);
    EXPECT_TRUE(fw::Guid::Parse(guid).has_value());
    // The GUID is returned in upper case, in the same form as the attachment's property, so
    // callers can compare the two as plain strings.
    EXPECT_EQ(guid, fw::ToUpper(guid));
    EXPECT_EQ(workbook.Qry_PropertyInt(kWrkBk::kPropSceneType), row.kind);
    EXPECT_EQ(workbook.Qry_Property(kWrkBk::kPropFile), row.path);
    kDrawing* page = workbook.Qry_SceneAt(0);
    ASSERT_NE(page, nullptr);
    if (row.kind == 11) {
      // A wrapped file keeps its path in the drawing itself and has no image layer, so these rows
      // end here and the picture checks below are for kind 10.
      const auto* wrapped = dynamic_cast<kStrmWrapDrawing*>(page);
      ASSERT_NE(wrapped, nullptr);
      EXPECT_EQ(wrapped->Qry_Path(), row.path);
      continue;
    }
    // Without a pending file the picture keeps its bytes.
    kImage* picture = PictureOf(workbook);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->HasBytes());
    EXPECT_TRUE(picture->StorageKey().empty());
  }
}

// The box follows the EXIF pixel size when the photo gives one, else the decoded picture's.
TEST_F(AttachFromFiles, ThePictureBoxFollowsTheExifPixelSizeElseThePicture) {
  PYR_REQUIRE_TOOL(gm, "gm");
  PYR_REQUIRE_TOOL(exiftool, "exiftool");
  const std::filesystem::path plain = tree_.Root() / "plain.jpg";
  const std::filesystem::path tagged = tree_.Root() / "tagged.jpg";
  ASSERT_TRUE(test::MakePicture(plain, test::PictureRecipe(64, 48, "#2050C0")));
  ASSERT_TRUE(test::MakePicture(tagged, test::PictureRecipe(64, 48, "#2050C0")));
  // The EXIF size of 200 x 50 contradicts the 64 x 48 pixels on purpose, so the two sources give
  // different box heights. The overwrite option keeps exiftool from leaving a backup copy beside
  // the photo.
  ASSERT_EQ(test::RunTool({exiftool, "-q", "-overwrite_original", "-ExifImageWidth=200",
                           "-ExifImageHeight=50", tagged.string()})
                .status,
            0);
  // The width is fixed at 93600 and the height follows the ratio: 93600 * 48 / 64 = 70200 for the
  // plain photo and 93600 * 50 / 200 = 23400 for the tagged one.
  const struct {
    std::filesystem::path path;
    std::int32_t height;
  } cases[] = {{plain, 93600 * 48 / 64}, {tagged, 93600 * 50 / 200}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.path.string());
    CDravelinDoc doc;
    std::wstring guid;
    ASSERT_TRUE(doc.Attachments_AddSingleItem(fw::FromPosixPath(row.path), guid, -1, false));
    kImage* picture = PictureOf(*doc.Attachments().At(0));
    ASSERT_NE(picture, nullptr);
    const auto* box = dynamic_cast<const cfRect*>(picture->Figure());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Rect().width, 93600);
    EXPECT_EQ(box->Rect().height, row.height);
    // The left edge stays at 14400 and the top edge at -14400 with y growing upwards, so a
    // different height moves the centre. For the plain photo the centre is at 61200, -49500.
    EXPECT_EQ(box->Rect().centre.x - box->Rect().width / 2, 14400);
    EXPECT_EQ(box->Rect().centre.y + box->Rect().height / 2, -14400);
    const auto* thumbnail =
        dynamic_cast<const kBM*>(doc.Attachments().At(0)->Qry_SceneAt(0)->Qry_AttachedShape());
    ASSERT_NE(thumbnail, nullptr);
    // The thumbnail is 100 x 100 for both photos, whatever their ratio.
    EXPECT_EQ(thumbnail->Width(), 100);
    EXPECT_EQ(thumbnail->Height(), 100);
  }
}

TEST_F(AttachFromFiles, TheCustomListRoleMakesAWrappedFileKind13) {
  CDravelinDoc doc;
  std::wstring guid;
  // The last argument gives the file the custom list role. The content is a bare root element
  // without a list, so the kind comes from the argument and not from reading the file.
  ASSERT_TRUE(doc.Attachments_AddSingleItem(tree_.WriteFile("lists/Streets.xml", "<ImportList/>"),
                                            guid, -1, true));
  EXPECT_EQ(doc.Attachments().At(0)->Qry_PropertyInt(kWrkBk::kPropSceneType), 13);
}

TEST_F(AttachFromFiles, ThePositionPlacesTheNewAttachment) {
  // With two attachments present, -1 appends and a position past the end is treated as the end, so
  // 7 lands at 2. Other negative values go to the front, so -5 lands at 0.
  const struct {
    int position;
    int index;  // where the new one lands among three
  } cases[] = {{-1, 2}, {0, 0}, {1, 1}, {2, 2}, {7, 2}, {-5, 0}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.position);
    CDravelinDoc doc;
    std::wstring first;
    std::wstring second;
    // The same picture is attached each time, so the GUIDs are what tells the entries apart.
    ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, first, -1, false));
    ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, second, -1, false));
    ASSERT_EQ(Guids(doc), (std::vector<std::wstring>{first, second}));
    std::wstring added;
    ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, added, row.position, false));
    ASSERT_EQ(Guids(doc).size(), 3U);
    EXPECT_EQ(Guids(doc)[row.index], added);
  }
}

TEST_F(AttachFromFiles, AddItemsFillsTheGuidsOfWhatWasAddedAndNamesItByTheItem) {
  CDravelinDoc doc;
  // The items carry the results: a successful add writes the new GUID into the item, and a refused
  // one leaves it empty.
  std::shared_ptr<kFileBrowseItem> photo = kFileBrowseItem::FromPath(picture_);
  std::shared_ptr<kFileBrowseItem> empty = kFileBrowseItem::FromPath(tree_.WriteFile("e.txt"));
  ASSERT_TRUE(photo && empty);
  EXPECT_EQ(photo->displayName, L"badge.png");
  EXPECT_EQ(photo->typeName, L"PNG File");
  EXPECT_GT(photo->number, 0);
  // Changed after FromPath, to show that the attachment and its page are named by the item and not
  // by the file.
  photo->displayName = L"Front door";
  // The flag is set by hand because adding an attachment marks the script stale here when it was
  // prepared before.
  doc.m_dwFlags |= CDravelinDoc::kFlagScriptPrepared;
  // The empty file comes first, so the picture is added after a refusal. One success is enough for
  // true, and the first false keeps the refusal from opening a box.
  EXPECT_TRUE(doc.Attachments_AddItems({empty, photo}, false, false, true, -1, false));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(empty->guid.empty());
  ASSERT_EQ(Guids(doc), std::vector<std::wstring>{photo->guid});
  kWrkBk& workbook = *doc.Attachments().At(0);
  EXPECT_EQ(workbook.Qry_Property(kWrkBk::kPropName), L"Front door");
  EXPECT_EQ(workbook.Qry_SceneAt(0)->GetName(), L"Front door");
  EXPECT_TRUE(doc.IsModified());
  // The prepared case script is to be prepared again.
  EXPECT_NE(doc.m_dwFlags & CDravelinDoc::kFlagScriptStale, 0U);

  // Nothing added: false, the document still marked modified, the script left as it was.
  CDravelinDoc none;
  // Prepared here too, so that the missing stale flag below comes from nothing having been added
  // and not from the script being unprepared.
  none.m_dwFlags |= CDravelinDoc::kFlagScriptPrepared;
  EXPECT_FALSE(none.Attachments_AddItems({empty}, false, false, true, -1, false));
  EXPECT_TRUE(none.IsModified());
  EXPECT_EQ(none.m_dwFlags & CDravelinDoc::kFlagScriptStale, 0U);
  // A path that does not exist gives no item at all, unlike the empty file, which gives an item
  // that is refused later.
  EXPECT_FALSE(kFileBrowseItem::FromPath(L"no-folder.png"));
  std::wstring guid;
  EXPECT_FALSE(none.Attachments_AddSingleItem(L"no-folder.png", guid, -1, false));
}

// A title with ":" (a time of day, say) used to name a storage the pending file refuses.
TEST_F(AttachFromFiles, APendingFileKeepsTheBytesInAStorageClassedByTheGuid) {
  CDravelinDoc doc;
  // Opened before the attachment is added, so the bytes go into a storage and the picture keeps a
  // reference.
  Pending(doc);
  const std::wstring timed = Picture("photos/12:30 front.png", 8, 4);
  std::wstring guid;
  ASSERT_TRUE(doc.Attachments_AddSingleItem(timed, guid, -1, false));
  EXPECT_EQ(PendingNames(doc), std::vector<std::wstring>{L"12.30 front.png"});
  std::unique_ptr<fw::Storage> attachments;
  ASSERT_EQ(doc.PendingStorage()->OpenStorage(kAttachmentsStorage, kExclusive, attachments),
            fw::kStgOk);
  std::wstring name;
  // The storage is looked up by its class, the attachment's GUID. The storage name may have been
  // cleaned, cut or numbered, so it cannot serve as the key.
  ASSERT_TRUE(CDravelinDoc::FindAttachmentStorage(*fw::Guid::Parse(guid), *attachments, name));
  EXPECT_EQ(name, L"12.30 front.png");
  std::unique_ptr<fw::Storage> storage;
  ASSERT_EQ(attachments->OpenStorage(name, kExclusive, storage), fw::kStgOk);
  // The stream holds the file byte for byte, not a picture encoded again.
  EXPECT_EQ(test::ReadStreamBytes(*storage, L"Contents"), test::FileBytes(fw::ToPosixPath(timed)));
  // The picture keeps only the key and the stream's name.
  kImage* picture = PictureOf(*doc.Attachments().At(0));
  ASSERT_NE(picture, nullptr);
  // The opposite of a document without a pending file, where the picture holds its bytes and its
  // key is empty.
  EXPECT_FALSE(picture->HasBytes());
  EXPECT_EQ(picture->StorageKey(), guid);
  EXPECT_EQ(picture->Qry_Property(kImage::kPropStreamName), L"Contents");
}

TEST_F(AttachFromFiles, AWrappedFileIsLinkedByItsGuidAndItsBytesComeBackFromThePendingFile) {
  // The running program's road from a linked file to the case's storage.
  CDravelinDoc::InstallModelHooks();
  CDravelinDoc doc;
  Pending(doc);
  const std::string bytes = "%PDF-1.4\n% a report kept in the case\n%%EOF\n";
  const std::wstring report = tree_.WriteFile("files/report.pdf", bytes);
  std::wstring guid;
  ASSERT_TRUE(doc.Attachments_AddSingleItem(report, guid, -1, false));
  EXPECT_EQ(PendingNames(doc), std::vector<std::wstring>{L"report.pdf"});
  auto* wrapped = dynamic_cast<kStrmWrapDrawing*>(doc.Attachments().At(0)->Qry_SceneAt(0));
  ASSERT_NE(wrapped, nullptr);
  // The link is the GUID and not the storage name "report.pdf", so extraction finds the bytes
  // through the storage's class.
  EXPECT_EQ(wrapped->Qry_LinkedStreamName(), guid);
  // Written out again from the case's storage, not from the file on disk.
  std::filesystem::remove(fw::ToPosixPath(report));
  std::wstring target = tree_.Path("out/report copy.pdf");
  tree_.MakeDir("out");
  // The source file has just been removed, so the result of 1 and the equal bytes below can come
  // from the pending file alone. The document is passed in to give access to that storage.
  ASSERT_EQ(wrapped->ExtractToFile(&doc, false, target), 1);
  EXPECT_EQ(test::FileBytes(fw::ToPosixPath(target)),
            std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(AttachFromFiles, ASubStorageThatCannotBeMadeAddsNothing) {
  // The outcome must be the same with and without messages. The flag decides whether a box
  // appears, not whether the attachment is undone.
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "errors shown" : "errors not shown");
    CDravelinDoc doc;
    Pending(doc);
    boxes_.clear();
    // The failure strikes once, at the next storage creation, so the second attachment further
    // down meets a working storage again.
    fw::Storage::FailNextCreateStorageForTesting();
    const std::shared_ptr<kFileBrowseItem> item = kFileBrowseItem::FromPath(picture_);
    EXPECT_FALSE(doc.Attachments_AddItems({item}, shown, false, true, -1, false));
    // An attachment kept without its storage would have lost its bytes. The item, the collection
    // and the pending file must therefore all look as if the add had not been tried.
    EXPECT_TRUE(item->guid.empty());
    EXPECT_EQ(doc.Attachments().Count(), 0);
    EXPECT_TRUE(PendingNames(doc).empty());
    ASSERT_EQ(boxes_.size(), shown ? 1U : 0U);
    if (shown) {
      EXPECT_NE(boxes_[0].text.find(picture_), std::wstring::npos);
    }
    // The next one goes in.
    std::wstring guid;
    EXPECT_TRUE(doc.Attachments_AddSingleItem(picture_, guid, -1, false));
    // The plain name without "_0000" shows that the failed attempt left no entry behind that would
    // count as taken.
    EXPECT_EQ(PendingNames(doc), std::vector<std::wstring>{L"badge.png"});
  }
}

TEST_F(AttachFromFiles, ALogoReplacesTheFirstAttachmentOfADocumentNeverStored) {
  const std::wstring logo = Picture("photos/agency.png", 6, 6);
  {
    CDravelinDoc doc;
    // With no attachment to replace, the logo is added and gets the default name "logo".
    EXPECT_TRUE(doc.Attachments_SetLogo(logo));
    ASSERT_EQ(doc.Attachments().Count(), 1);
    EXPECT_EQ(doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropName), L"logo");
    EXPECT_EQ(doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropFile), logo);
  }
  {
    CDravelinDoc doc;
    std::wstring old;
    std::wstring other;
    ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, old, -1, false));
    ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, other, -1, false));
    // The first attachment gets a name of its own, so the checks can show that the logo takes over
    // the name of the one it replaces.
    doc.Attachments().At(0)->SetProperty(kWrkBk::kPropName, L"Agency Logo");
    EXPECT_TRUE(doc.Attachments_SetLogo(logo));
    ASSERT_EQ(doc.Attachments().Count(), 2);
    // The old first attachment is removed and the logo appended, so the other one moves to index 0
    // and the logo stands at 1, not in the old place.
    EXPECT_EQ(doc.Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid), other);
    EXPECT_EQ(doc.Attachments().At(1)->Qry_Property(kWrkBk::kPropName), L"Agency Logo");
    EXPECT_EQ(doc.Attachments().At(1)->Qry_Property(kWrkBk::kPropFile), logo);
    EXPECT_FALSE(doc.Attachments_SetLogo(tree_.Path("photos/missing.png")));
  }
  {
    // A stored case keeps its attachments.
    CDravelinDoc doc;
    // The pending file makes this document count as stored, so SetLogo returns false and the badge
    // stays.
    Pending(doc);
    std::wstring guid;
    ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, guid, -1, false));
    EXPECT_FALSE(doc.Attachments_SetLogo(logo));
    EXPECT_EQ(Guids(doc), std::vector<std::wstring>{guid});
  }
}

TEST_F(AttachFromFiles, AFormsetLoadedWithTheCustomLogoCarriesItAsItsLogoAttachment) {
  const std::wstring formset = tree_.Path("Forms/Arson.tvfs");
  {
    // Builds a small formset on disk. The block closes the storage before the file is loaded
    // below, since it is held in exclusive mode.
    CDravelinDoc master;
    master.GetWorkbook()->AppendScene(test::MakeScene(L"Formset Master", 3));
    master.SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
    std::unique_ptr<fw::Storage> root;
    ASSERT_EQ(fw::Storage::Create(formset, kCreate, root), fw::kStgOk);
    std::wstring error;
    ASSERT_TRUE(CDravelinDoc::StoreWorkbookToContents(master, *root, error));
    // Changes to the root storage are committed explicitly before it is released, so the loader
    // finds the workbook.
    ASSERT_EQ(root->Commit(), fw::kStgOk);
  }
  const std::wstring logo = Picture("photos/agency.png", 6, 6);
  CKVSettings settings;
  // The settings switch the custom logo on and name its file, and they stay the same for both
  // loads. The load flag is thus the one difference between them.
  ASSERT_TRUE(settings.Set(setting::kUseCustomLogo, 1));
  ASSERT_TRUE(settings.WriteString(setting::kLogoPath.section, setting::kLogoPath.key, logo));
  // Without the flag the formset loads with no attachments even though the settings ask for a
  // logo.
  for (const int flags : {0, kFormsetCustomLogo}) {
    SCOPED_TRACE(flags);
    std::wstring error;
    const std::unique_ptr<CDravelinDoc> loaded = LoadFormsetFromFile(formset, error, flags);
    ASSERT_NE(loaded, nullptr) << fw::WideToUtf8(error);
    ASSERT_EQ(loaded->Attachments().Count(), flags == 0 ? 0 : 1);
    if (flags == 0) continue;
    EXPECT_EQ(loaded->Attachments().At(0)->Qry_Property(kWrkBk::kPropName), L"logo");
    EXPECT_EQ(loaded->Attachments().At(0)->Qry_Property(kWrkBk::kPropFile), logo);
  }
}

TEST_F(AttachFromFiles, DeletingANewAttachmentDropsItsStorageAtOnce) {
  CDravelinDoc doc;
  Pending(doc);
  std::wstring first;
  std::wstring second;
  ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, first, -1, false));
  // The same file is attached twice, so the second storage gets a number and each name can be
  // traced to its attachment.
  ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, second, -1, false));
  ASSERT_EQ(PendingNames(doc), (std::vector<std::wstring>{L"badge.png", L"badge_0000.png"}));
  // Read before the delete, so that an observer comparing counts can be shown to notice the
  // change.
  const std::uint32_t changes = doc.Attachments().ChangeCount();

  std::wstring neighbour;
  // The attachment exists in the pending file alone, so its storage can go at once and nothing is
  // queued for the next save. A saved attachment has to wait for that save.
  EXPECT_TRUE(doc.Attachments_DeleteItem(first, neighbour));
  // The out value names the attachment to select next. Here the one that followed the deleted
  // entry is returned.
  EXPECT_EQ(neighbour, second);
  EXPECT_EQ(Guids(doc), std::vector<std::wstring>{second});
  EXPECT_EQ(PendingNames(doc), std::vector<std::wstring>{L"badge_0000.png"});
  EXPECT_TRUE(doc.PendingAttachmentDeletes().empty());
  EXPECT_TRUE(doc.m_bStorageElementsDestroyed);
  EXPECT_GT(doc.Attachments().ChangeCount(), changes);

  // A GUID no attachment has changes nothing.
  neighbour = L"unchanged";
  // Both a GUID already deleted and text that is no GUID return true, so the result does not tell
  // whether something was removed. The lists are what the test relies on.
  EXPECT_TRUE(doc.Attachments_DeleteItem(first, neighbour));
  EXPECT_TRUE(doc.Attachments_DeleteItem(L"not a guid", neighbour));
  EXPECT_EQ(Guids(doc), std::vector<std::wstring>{second});
  EXPECT_EQ(PendingNames(doc), std::vector<std::wstring>{L"badge_0000.png"});
  EXPECT_TRUE(doc.PendingAttachmentDeletes().empty());
}

TEST_F(AttachFromFiles, ACustomImageGoesFirstAsKind12) {
  CDravelinDoc doc;
  Pending(doc);
  std::wstring plain;
  // Attached first, so that the custom image has something to be placed in front of.
  ASSERT_TRUE(doc.Attachments_AddSingleItem(picture_, plain, -1, false));
  std::wstring custom;
  ASSERT_TRUE(doc.Attachments_AddCustomImage(picture_, true, custom));
  EXPECT_EQ(Guids(doc), (std::vector<std::wstring>{custom, plain}));
  // The kind 12 belongs to the workbook, while its page keeps kind 10. Code that looks for custom
  // images has to ask the attachment and not the page.
  EXPECT_EQ(doc.Attachments().At(0)->Qry_PropertyInt(kWrkBk::kPropSceneType), 12);
  // Its page is an image page.
  EXPECT_EQ(doc.Attachments().At(0)->Qry_SceneAt(0)->Qry_SceneKind(), 10);
  EXPECT_NE(PictureOf(*doc.Attachments().At(0)), nullptr);
}

}  // namespace
}  // namespace document_attach_from_files_test
