// The attachment view on a case with photo, PDF and other file attachments: the media kind of
// each with the command states it gives, the image pane shown only for pictures, the metadata
// pane's height by its form, the metadata form built when a workbook has none, the id shown once,
// letting go on 1746, the icon strip's clicks and menu, Tab kept in the view, opening the file
// through the desktop and saving the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>
#include <vector>

#include "ComboListFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "editor/FrameView.h"
#include "editor/WndIcons.h"
#include "forms/items/fiText.h"
#include "foundation/FileUtil.h"
#include "document/attach/FileBrowseItem.h"
#include "formviews/ViewEvidence.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/Menu.h"
#include "fw/ui/VirtualKeys.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormsetForms.h"
#include "model/drawing/Layer.h"
#include "model/drawing/StrmWrapDrawing.h"
#include "model/cmd/SaveFilePrompt.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "settings/FormsetServices.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/EnvVar.h"

namespace formviews_view_evidence_test {
namespace {

namespace fs = std::filesystem;
namespace msg = fw::ui::msg;
using test::FormEntryHost;

// The attachments are told apart by these ids alone. kPhoto, kPdf and kClip each go with one sort
// of attachment, while kBare changes its part from test to test: a picture workbook without
// drawings, an id that no workbook has, or a text file without a metadata form.
const std::wstring kPhoto = L"6E0F0C1A-0001-4000-8000-000000000001";
const std::wstring kPdf = L"6E0F0C1A-0002-4000-8000-000000000002";
const std::wstring kClip = L"6E0F0C1A-0003-4000-8000-000000000003";
const std::wstring kBare = L"6E0F0C1A-0004-4000-8000-000000000004";

// A frame that shows one object in one editor kind and switches as the real frame does: 1746 to
// the view, the attachment shown, then the view's update.
class EvidenceFrame : public fw::ui::Window, public CaseViewFrame {
 public:
  // The kind and id given here are the public fields below, which ShowAttachment sets before it
  // calls the view, so a view that asks the frame during a switch already gets the new attachment.
  [[nodiscard]] int ActiveEditorKind() const override { return kind; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return id; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override { return id; }
  bool FindSceneEditSettings(std::int32_t, kSceneEditSettings&) const override { return false; }
  fw::ui::Window& FrameWindow() override { return *this; }
  // Null stands for a frame in which this view is not the active one. The update test relies on
  // that to check that an inactive view shows nothing of its own accord.
  [[nodiscard]] CFrameView* ActiveView() const override { return view; }
  [[nodiscard]] bool ValidationNavigation() const override { return false; }
  void SetValidationNavigation(bool) override {}
  void ShowEditor(int, const std::wstring&, const std::wstring&) override {}
  void ServeAttachmentInPropertiesBar(CDravelinDoc* document, const std::wstring& attachmentId,
                                      fw::ui::Window& imageWindow) override {
    // Nothing is served here, the call is only recorded. The tests compare the document and the
    // window by address, so they can tell the image pane from the view that contains it.
    served.push_back({document, attachmentId, &imageWindow});
  }
  struct Served {
    CDravelinDoc* document;
    std::wstring attachmentId;
    fw::ui::Window* imageWindow;
  };
  std::vector<Served> served;

  // The frame's switch to the attachment view with the attachment.
  void ShowAttachment(const std::wstring& guid) {
    // The old kind is taken before it is overwritten, because OnUpdate gets the kind that was
    // active before the switch. On a fresh frame that is 1.
    const int previous = kind;
    // Content is released only when the kind or the id really changes. Asking for the attachment
    // already shown sends no release, so the view keeps its panes and its own check for the same
    // id is what gets tested. The release comes first, while kind and id still name the old
    // content.
    if (view != nullptr && (kind != CViewEvidence::kEditorKind || id != guid))
      view->SendMessage(CFrameView::kMsgReleaseContent);
    kind = CViewEvidence::kEditorKind;
    id = guid;
    // Without a view the switch is only noted in kind and id.
    if (view != nullptr) {
      view->ShowAttachment(guid);
      view->OnUpdate(previous);
    }
  }

  // 1 is just a kind other than the attachment view's, so the first ShowAttachment counts as a
  // switch and sends a release.
  int kind = 1;
  std::wstring id;
  CFrameView* view = nullptr;
};

// The formset's metadata forms, copied for each attachment that asks.
class MetadataMasters : public kFormsetServices, public kFormsetForms {
 public:
  // Two steps lead to a form: a workbook property id gives the form's name here, and that name
  // finds the master in forms. With both maps empty, as in the fixture's SetUp, no metadata form
  // can be built.
  std::map<std::uint16_t, std::wstring> properties;
  std::map<std::wstring, std::shared_ptr<kDrawing>> forms;
  // Counts only the forms really handed out; a request for an unknown name leaves it alone. An
  // unchanged count therefore shows that no second form was built.
  int copies = 0;

  void ClearFormsets() override {}
  void LoadFormsets() override {}
  int Qry_FormsetCount() override { return 1; }
  std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument&, bool) override {
    return nullptr;
  }
  bool IsInstalledFormset(const kCaseDocument&) override { return true; }
  // An id without an entry gives an empty string, which here means that the formset names no
  // metadata form.
  std::wstring Qry_FormsetString(kCaseDocument&, std::uint16_t id) override {
    const auto found = properties.find(id);
    return found != properties.end() ? found->second : std::wstring();
  }
  std::wstring Qry_FormsetSetting(kCaseDocument&, const std::wstring&) override { return {}; }
  bool Qry_FormsetForDiagramWorkbookImport(std::wstring&, std::wstring&, std::wstring&) override {
    return false;
  }
  std::wstring Qry_FsMasterFile(kCaseDocument&) override { return {}; }
  // Each request gets a drawing of its own through Assign, so what is entered in one attachment's
  // form reaches neither the master nor another attachment. An unknown name gives null and is not
  // counted.
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring& name) override {
    const auto found = forms.find(name);
    if (found == forms.end()) return nullptr;
    ++copies;
    auto copy = std::make_shared<kDrawing>();
    copy->Assign(*found->second);
    return copy;
  }
  std::shared_ptr<kWrkBk> Qry_FormGroupWorkbook(kCaseDocument&, const std::wstring&) override {
    return nullptr;
  }
};

// A form page of the name whose sheet is width × height logical units, with one text item.
std::unique_ptr<kDrawing> MetadataPage(const std::wstring& name, std::int32_t width,
                                       std::int32_t height) {
  // The scene kind marks the page as a form, and the shape on the layer "Page" gives it its size.
  // The view takes the metadata pane's aspect from that size, so width and height here decide the
  // pane heights that the tests expect.
  auto page = std::make_unique<kDrawing>(name, kScale{});
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  // The point is half the size with y negated, since y runs downwards into negative values. A 2000
  // x 1000 form gets its sheet at 1000, -500.
  page->AddLayer(L"Page")->AddShape(
      std::make_unique<kCfWrap>(SPoint(width / 2, -height / 2), width, height), 0);
  // The text item scales with the sheet, so it stays inside for any size: on a 2000 x 1000 form it
  // is 1500 x 250 at 1000, -250. Being the only item, it is the one with index 0 in the metadata
  // pane.
  auto caption = std::make_unique<fiText>(
      kRect(SPoint(width / 2, -height / 4), width * 3 / 4, height / 4, 0.0), L"Caption");
  caption->SetItemText(L"");
  page->AddLayer(L"Form Entry")->AddShape(std::move(caption), 0);
  return page;
}

// Shared ground for the tests: a document, a frame and a shown view of 600 x 500. Tests go through
// frame_.ShowAttachment when they want the release of a real switch, and call
// view_->ShowAttachment directly when they want to see what the view does without it.
class ViewEvidenceTest : public ::testing::Test, private test::FormEntryApp {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    test::UseSourceTreeResources();
    // A formset without metadata forms.
    fixture_.Globals().SetFormsetServices(std::make_shared<MetadataMasters>());
    // The view is given the address of cell_, not the document itself, so it reaches the document
    // through a pointer that can be null or hold null.
    view_ = std::make_unique<CViewEvidence>(frame_, &frame_, 0xE903);
    view_->SetDocumentCell(&cell_);
    frame_.view = view_.get();
    // The frame is wider than the view, which leaves the columns from 600 to 700 free for a widget
    // outside the view. It must also be shown, because Qt reports a child as visible only while
    // its ancestors are.
    frame_.Move(0, 0, 700, 600);
    frame_.Show();
    // The expected pane sizes are worked out from these 600 x 500 pixels.
    view_->Move(0, 0, 600, 500);
    view_->Show();
    view_->OnShown();
    FormEntryHost::Pump();
  }
  void TearDown() override {
    // A hook set by a test refers to that test's local variables, so it must not stay behind for
    // the next one.
    fw::ui::Menu::SetPopupHook({});
    // The frame's plain pointer is cleared before the view is destroyed, so the frame never
    // answers ActiveView with a view that is gone.
    frame_.view = nullptr;
    view_.reset();
    fw::ui::Resources::SetProvider({});
  }

  // An attachment workbook: its Guid, file name (17) and kind (82). A picture (kind 10) gets its
  // image page "Photo" with a picture on the layer "Image"; other kinds a wrapped file of the
  // bytes. A metadata form of the size is added unless it is zero.
  kWrkBk& Add(const std::wstring& guid, const std::wstring& file, int kind,
              std::optional<std::pair<int, int>> form = std::pair<int, int>{2000, 1000},
              const std::string& bytes = "%PDF-1.4 attached bytes\n") {
    // The picture or the wrapped file goes in first and the metadata form last. Scene 0 is
    // therefore the picture of a photo, which several tests count on through Qry_SceneAt(0).
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetProperty(kWrkBk::kPropName, file);
    workbook->SetProperty(kWrkBk::kPropFile, L"C:\\Evidence\\" + file);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
    // The layer "Image" holds the picture as its first member, and tests fetch it from there. The
    // layer "Notes" gives them a second layer to switch to. The bytes argument has no effect for
    // this kind.
    if (kind == CViewEvidence::kWorkbookImage) {
      auto image = std::make_unique<kDrawing>(L"Photo " + file, kScale{});
      image->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindImagePage);
      image->AddLayer(L"Image")->AddShape(std::make_unique<kImage>(), 0);
      image->AddLayer(L"Notes")->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 40, 30), 0);
      workbook->AppendScene(std::move(image));
    } else {
      // The bytes are embedded in the wrapped drawing, so opening and saving can be checked
      // against them although the path under C:\Evidence names no file on disk.
      auto wrapped = std::make_unique<kStrmWrapDrawing>();
      wrapped->SetName(file);
      wrapped->SetPath(L"C:\\Evidence\\" + file);
      wrapped->SetEmbeddedBytes(GlobalBlock(bytes.begin(), bytes.end()));
      workbook->AppendScene(std::move(wrapped));
    }
    if (form) {
      // Pictures and other files look for their metadata under different scene names. A form added
      // under the wrong one would not be found, and the pane would fall back to its height without
      // a form.
      const wchar_t* name = kind == CViewEvidence::kWorkbookImage
                                ? CViewEvidence::kImageMetadata
                                : CViewEvidence::kAttachmentMetadata;
      workbook->AppendScene(MetadataPage(name, form->first, form->second));
    }
    // The reference is taken before the pointer is moved away. It stays valid because the move
    // hands over the same heap object, which lives as long as the collection keeps it.
    kWrkBk& added = *workbook;
    // Inserting at Count() appends, so At(0), At(1) and so on follow the order of the Add calls.
    Attachments().InsertAt(std::move(workbook), Attachments().Count());
    return added;
  }
  kWrkBkColl& Attachments() { return fixture_.Document().Attachments(); }
  // This asks the real widget rather than the view's own state, so it also fails if the pane was
  // never created or an ancestor is hidden.
  [[nodiscard]] bool ImagePaneShown() const {
    return view_->ImagePane().Widget() != nullptr && view_->ImagePane().Widget()->isVisible();
  }
  [[nodiscard]] bool Enabled(unsigned id) const { return view_->QueryCommandState(id).enabled; }
  [[nodiscard]] bool FocusInView() const {
    const QWidget* focus = QApplication::focusWidget();
    // Qt does not count a widget as its own ancestor, so focus on the view itself needs the
    // separate comparison.
    const QWidget* own = view_->Widget();
    return focus != nullptr && (focus == own || own->isAncestorOf(focus));
  }

  // Members are destroyed in reverse order, so the order here matters: cell_ is initialised from
  // fixture_ and must follow it, and view_, which uses both frame_ and cell_, comes last and goes
  // first.
  test::RecordingEditors editors_;
  test::FormEntryFixture fixture_;
  CDravelinDoc* cell_ = &fixture_.Document();
  EvidenceFrame frame_;
  std::unique_ptr<CViewEvidence> view_;
};

// ---- Media kinds ----

TEST_F(ViewEvidenceTest, TheMediaKindComesFromTheFileNameAndImageWorkbooksAreAlwaysPictures) {
  // The media numbers are 1 picture, 2 video, 3 sound, 4 PDF and 5 anything else. Capitals make no
  // difference, and the workbook kind wins over the name: scan.pdf would be 4 by its extension but
  // is 1 in an image workbook.
  struct Case {
    const char* what;
    std::wstring file;
    int kind;
    int media;
  };
  const Case cases[] = {
      {"a video in capitals", L"DASH.MP4", CViewEvidence::kWorkbookFile, 2},
      {"a picture named .pdf", L"scan.pdf", CViewEvidence::kWorkbookImage, 1},
      {"a photo", L"IMG_0001.JPG", CViewEvidence::kWorkbookImage, 1},
      {"a recording", L"call.Ogg", CViewEvidence::kWorkbookFile, 3},
      {"a document", L"report.PDF", CViewEvidence::kWorkbookOtherFile, 4},
      {"anything else", L"notes.txt", CViewEvidence::kWorkbookFile, 5},
      {"no name", L"", CViewEvidence::kWorkbookFile, 5},
      {"a picture with no name", L"", CViewEvidence::kWorkbookImage, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The running number makes the last digit, so each case gets a new id and none is skipped as
    // already shown. One digit keeps the id at its usual length for up to ten cases; there are
    // eight.
    const std::wstring guid = L"6E0F0C1A-1000-4000-8000-00000000000" + std::to_wstring(n++);
    Add(guid, c.file, c.kind);
    frame_.ShowAttachment(guid);
    FormEntryHost::Pump();
    EXPECT_EQ(view_->ShownAttachment(), guid);
    EXPECT_EQ(view_->MediaKind(), c.media);
    // One flag decides the rest of the case: a picture has its pane and the two picture commands,
    // anything else has no pane and the two file commands. The two pairs are never enabled
    // together.
    const bool image = c.media == CViewEvidence::kMediaImage;
    EXPECT_EQ(ImagePaneShown(), image);
    EXPECT_EQ(view_->ImagePane().Drawing() != nullptr, image);
    EXPECT_EQ(Enabled(CViewEvidence::kCmdSaveOriginal), image);
    EXPECT_EQ(Enabled(CViewEvidence::kCmdSaveModified), image);
    EXPECT_EQ(Enabled(CViewEvidence::kCmdOpenAttachment), !image);
    EXPECT_EQ(Enabled(CViewEvidence::kCmdSaveAttachment), !image);
  }
}

TEST_F(ViewEvidenceTest, FileUtilMediaKindTable) {
  // Only what follows the last dot counts: x.mp4.txt is 5, and mp4 without a dot is no extension
  // and also 5. A .jpg is 5 as well, because this function has no number for pictures; that kind
  // comes from the workbook.
  const std::vector<std::pair<std::wstring, int>> cases = {
      {L"clip.MP4", 2}, {L"a.MKV", 2}, {L"b.mov", 2},     {L"c.mpeg", 2}, {L"d.mpg", 2},
      {L"e.wmv", 2},    {L"f.avi", 2}, {L"g.m4a", 3},     {L"h.MP3", 3},  {L"i.ogg", 3},
      {L"j.wav", 3},    {L"k.wma", 3}, {L"l.Pdf", 4},     {L"m.jpg", 5},  {L"README", 5},
      {L"", 5},         {L"mp4", 5},   {L"x.mp4.txt", 5},
  };
  for (const auto& [name, kind] : cases) {
    // Copying wide characters one by one into a narrow string works here because all names in the
    // table are ASCII.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EXPECT_EQ(FileUtil::GetMediaKind(name), kind);
  }
}

// ---- Panes ----

TEST_F(ViewEvidenceTest, APdfAfterAPhotoHidesTheImagePaneAndTheMetadataKeepsTheTop) {
  // The order of these two calls fixes the indexes used below: the photo is At(0), the PDF At(1).
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  ASSERT_TRUE(ImagePaneShown());
  EXPECT_EQ(view_->PictureName(), L"Photo IMG_0001.JPG");
  // The picture begins exactly where the metadata ends, with neither a gap nor an overlap.
  EXPECT_EQ(view_->ImageRect().top, view_->MetadataRect().bottom);

  frame_.ShowAttachment(kPdf);
  FormEntryHost::Pump();
  // The view remembers the kind it showed before the current one, here the photo's.
  EXPECT_EQ(view_->PreviousMediaKind(), CViewEvidence::kMediaImage);
  EXPECT_EQ(view_->MediaKind(), 4);
  EXPECT_FALSE(ImagePaneShown());
  EXPECT_EQ(view_->PictureName(), L"");
  EXPECT_EQ(view_->PictureDrawing(), nullptr);
  // With the picture gone, the metadata still begins at the top edge instead of moving into the
  // freed space.
  EXPECT_EQ(view_->MetadataRect().top, 0);
  EXPECT_EQ(view_->MetadataPane().Drawing(),
            Attachments().At(1)->FindSceneByName(CViewEvidence::kAttachmentMetadata));

  // Back to the photo: the pane shows again with its picture.
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  EXPECT_TRUE(ImagePaneShown());
  EXPECT_EQ(view_->PictureDrawing(), Attachments().At(0)->Qry_SceneAt(0));
}

TEST_F(ViewEvidenceTest, TheMetadataPaneTakesTheFormsAspectAtTheViewsWidth) {
  struct Case {
    const char* what;
    int kind;
    std::optional<std::pair<int, int>> form;
    int height;
  };
  // With a form the height is the width times the form's height over its width, plus 5: 600 x 1000
  // / 2000 + 5 = 305, 600 x 1000 / 3000 + 5 = 205 and 600 x 1000 / 1500 + 5 = 405. Without a form
  // it is 600 / 5 = 120, with nothing added.
  const Case cases[] = {
      {"a 2000 x 1000 form of a photo", CViewEvidence::kWorkbookImage, std::pair{2000, 1000}, 305},
      {"a 2000 x 1000 form of a file", CViewEvidence::kWorkbookFile, std::pair{2000, 1000}, 305},
      {"a 3000 x 1000 form", CViewEvidence::kWorkbookImage, std::pair{3000, 1000}, 205},
      {"a 1500 x 1000 form", CViewEvidence::kWorkbookFile, std::pair{1500, 1000}, 405},
      {"no form: a fifth of the width", CViewEvidence::kWorkbookImage, std::nullopt, 120},
  };
  // Repeats the size from SetUp so that the numbers in the table can be checked against it here.
  view_->Move(0, 0, 600, 500);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring guid = L"6E0F0C1A-2000-4000-8000-00000000000" + std::to_wstring(n++);
    Add(guid, L"item.JPG", c.kind, c.form);
    frame_.ShowAttachment(guid);
    FormEntryHost::Pump();
    EXPECT_EQ(view_->MetadataRect(), (fw::Rect{0, 0, 600, c.height}));
    if (c.kind == CViewEvidence::kWorkbookImage) {
      // The picture gets what is left below the metadata, down to the view's height of 500. The
      // maximum keeps the expected rectangle from turning upside down if a case with a taller form
      // is added.
      EXPECT_EQ(view_->ImageRect(), (fw::Rect{0, c.height, 600, std::max(c.height, 500)}));
    }
  }
}

TEST_F(ViewEvidenceTest, AWorkbookWithoutMetadataGetsItsFormBuiltOnFirstShow) {
  // These services replace the empty ones after the view was created, so the test also needs the
  // view to look up the formset's services when it shows an attachment.
  auto masters = std::make_shared<MetadataMasters>();
  // The formset's own form names differ on purpose from the scene names in the workbook. The built
  // form must be found under kImageMetadata or kAttachmentMetadata, not under "Photo Data" or
  // "File Data".
  masters->properties[kWrkBk::kPropFsImageMetadata] = L"Photo Data";
  masters->properties[kWrkBk::kPropFsAttachMetadata] = L"File Data";
  masters->forms[L"Photo Data"] = MetadataPage(L"Photo Data", 2000, 1000);
  masters->forms[L"File Data"] = MetadataPage(L"File Data", 2000, 500);
  fixture_.Globals().SetFormsetServices(masters);

  kWrkBk& photo = Add(kPhoto, L"IMG_0002.JPG", CViewEvidence::kWorkbookImage, std::nullopt);
  kWrkBk& clip = Add(kClip, L"dash.mp4", CViewEvidence::kWorkbookFile, std::nullopt);
  // Makes sure the workbook really starts without a form, or the check after the show would prove
  // nothing.
  ASSERT_EQ(photo.FindSceneByName(CViewEvidence::kImageMetadata), nullptr);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  kDrawing* built = photo.FindSceneByName(CViewEvidence::kImageMetadata);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(view_->MetadataPane().Drawing(), built);
  EXPECT_EQ(view_->MetadataRect().bottom, 305);

  frame_.ShowAttachment(kClip);
  FormEntryHost::Pump();
  EXPECT_EQ(view_->MetadataPane().Drawing(),
            clip.FindSceneByName(CViewEvidence::kAttachmentMetadata));
  // The file's master is 2000 x 500, so the height is 600 x 500 / 2000 + 5 = 155. It differs from
  // the photo's 305, which shows that the right master was taken.
  EXPECT_EQ(view_->MetadataRect().bottom, 155);

  // Shown again, the photo keeps the form it got: nothing is built twice.
  const int copies = masters->copies;
  // The number of scenes is compared as well as the copies, so a form added to the workbook by
  // some other way than the masters would be noticed too.
  const std::size_t scenes = photo.Scenes().GetCount();
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  EXPECT_EQ(masters->copies, copies);
  EXPECT_EQ(photo.Scenes().GetCount(), scenes);
  EXPECT_EQ(view_->MetadataPane().Drawing(), built);
}

// ---- The id shown ----

TEST_F(ViewEvidenceTest, APictureWorkbookWithoutDrawingsKeepsNoPictureOfTheOneBefore) {
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  // Built by hand because Add puts a scene into each workbook it makes. This one has neither a
  // picture nor a metadata form.
  auto empty = std::make_unique<kWrkBk>();
  empty->SetProperty(kWrkBk::kPropGuid, kBare);
  empty->SetProperty(kWrkBk::kPropName, L"IMG_0002.JPG");
  empty->SetPropertyInt(kWrkBk::kPropSceneType, CViewEvidence::kWorkbookImage);
  Attachments().InsertAt(std::move(empty), Attachments().Count());
  // Shown one after the other, without a release in between (an icon strip's clicks).
  view_->ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  ASSERT_NE(view_->PictureDrawing(), nullptr);
  view_->ShowAttachment(kBare);
  FormEntryHost::Pump();
  // The workbook still counts as a picture although it has no drawing to show, so the media kind
  // cannot be used to tell whether PictureDrawing is null.
  EXPECT_EQ(view_->MediaKind(), CViewEvidence::kMediaImage);
  EXPECT_EQ(view_->PictureName(), L"");
  EXPECT_EQ(view_->PictureDrawing(), nullptr);
  EXPECT_EQ(view_->ImagePane().Drawing(), nullptr);
}

TEST_F(ViewEvidenceTest, TheSameIdTwiceDoesNothingAndAMissingOneIsAskedOnce) {
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  view_->ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  // Once the show has been pumped through, the form's only text item is the focused one and has an
  // editor. The editor's address is kept to see later that it was not replaced.
  ASSERT_EQ(view_->MetadataPane().FocusedIndex(), 0);
  const feItem* editor = view_->MetadataPane().EditorAt(0);
  // The user moved the picture's layer; the same id again leaves the panes as they are.
  kDrawing* picture = view_->PictureDrawing();
  ASSERT_NE(picture, nullptr);
  // After a show the active layer is "Image". If the second call set the picture up again, the
  // change to "Notes" would be lost.
  EXPECT_EQ(picture->Qry_ActiveLayerName(), L"Image");
  ASSERT_TRUE(picture->ActivateLayer(L"Notes", &view_->ImagePane().Context()));
  view_->ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  EXPECT_EQ(picture->Qry_ActiveLayerName(), L"Notes");
  EXPECT_EQ(view_->MetadataPane().EditorAt(0), editor);

  // A missing id is stored, so asking for it again does nothing either.
  view_->ShowAttachment(kBare);
  // The id is taken over even though no workbook matches it, while the media kind stays that of
  // the photo shown before. ShownAttachment therefore tells what was asked for last, not that
  // something was found.
  EXPECT_EQ(view_->ShownAttachment(), kBare);
  EXPECT_EQ(view_->MediaKind(), CViewEvidence::kMediaImage);
  view_->ShowAttachment(kBare);
  EXPECT_EQ(view_->ShownAttachment(), kBare);
  // An empty id changes nothing.
  view_->ShowAttachment(L"");
  EXPECT_EQ(view_->ShownAttachment(), kBare);
}

TEST_F(ViewEvidenceTest, NothingIsShownWithoutADocumentCellOrADocument) {
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  // The view holds a pointer to the document pointer, so the document can be absent in two ways:
  // no cell at all, or a cell that holds null. The view has to check both levels.
  struct Case {
    const char* what;
    bool cell;
    bool document;
  };
  const Case cases[] = {{"no document cell", false, true},
                        {"a cell without a document", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The release clears the stored id. Otherwise the second case could ask for the id of the
    // first and be passed over as already shown.
    view_->SendMessage(CFrameView::kMsgReleaseContent);
    CDravelinDoc* none = nullptr;
    view_->SetDocumentCell(c.cell ? (c.document ? &cell_ : &none) : nullptr);
    view_->ShowAttachment(kPhoto);
    FormEntryHost::Pump();
    EXPECT_EQ(view_->ImagePane().Drawing(), nullptr);
    EXPECT_EQ(view_->MetadataPane().Drawing(), nullptr);
    EXPECT_EQ(view_->PictureName(), L"");
  }
}

TEST_F(ViewEvidenceTest, ReleasingEmptiesTheViewAndTheSameIdShowsAgainAfterwards) {
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  ASSERT_NE(view_->ImagePane().Drawing(), nullptr);
  ASSERT_NE(view_->MetadataPane().Drawing(), nullptr);

  // The message empties both panes, the picture's name, the form context and the shown id.
  // Clearing the id is what lets the same attachment be shown again below; if it stayed, the rule
  // for the same id would leave the view empty.
  EXPECT_EQ(view_->SendMessage(CFrameView::kMsgReleaseContent), 0);
  EXPECT_EQ(view_->ShownAttachment(), L"");
  EXPECT_EQ(view_->PictureName(), L"");
  EXPECT_EQ(view_->PictureDrawing(), nullptr);
  EXPECT_EQ(view_->ImagePane().Drawing(), nullptr);
  EXPECT_EQ(view_->MetadataPane().Drawing(), nullptr);
  EXPECT_EQ(view_->FormContext(), nullptr);

  view_->ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  EXPECT_EQ(view_->ImagePane().Drawing(), Attachments().At(0)->Qry_SceneAt(0));
  EXPECT_NE(view_->MetadataPane().Drawing(), nullptr);
}

TEST_F(ViewEvidenceTest, TheFirstAttachmentIsShownOnUpdateOnlyWhileNothingIsShown) {
  struct Case {
    const char* what;
    bool active;
    bool attachments;
    std::wstring shown;
  };
  // Each of the last two cases takes away one condition of the first: the view being active, or
  // there being an attachment. When both hold, the first attachment in the collection is chosen,
  // so the photo comes before the PDF.
  const Case cases[] = {
      {"the active view of a case with attachments", true, true, kPhoto},
      {"another view is active", false, true, L""},
      {"a case without attachments", true, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The view lets go of its drawings before the loop below removes the workbooks that own them.
    view_->SendMessage(CFrameView::kMsgReleaseContent);
    // The first workbook is removed by its own id until none is left. Index 0 is read anew in each
    // round because the rest move up.
    while (Attachments().Count() > 0) {
      std::wstring neighbour;
      Attachments().RemoveByProperty(
          kWrkBk::kPropGuid, Attachments().At(0)->Qry_Property(kWrkBk::kPropGuid), neighbour);
    }
    if (c.attachments) {
      Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
      Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile);
    }
    // The frame's answer to ActiveView decides whether the view counts as active; the widget
    // itself stays visible in each case.
    frame_.view = c.active ? view_.get() : nullptr;
    view_->OnUpdate(1);
    FormEntryHost::Pump();
    EXPECT_EQ(view_->ShownAttachment(), c.shown);
  }
  // While one is shown, an update keeps it.
  frame_.view = view_.get();
  view_->ShowAttachment(kPdf);
  view_->OnUpdate(1);
  EXPECT_EQ(view_->ShownAttachment(), kPdf);
}

TEST_F(ViewEvidenceTest, ThePictureNameNamesADrawingOfTheShownAttachment) {
  kWrkBk& photo = Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  // The name is looked up among all drawings of the shown attachment, so even the metadata form
  // can be named. A name without a match gives null rather than the previous drawing.
  view_->SetPictureName(CViewEvidence::kImageMetadata);
  EXPECT_EQ(view_->PictureDrawing(), photo.FindSceneByName(CViewEvidence::kImageMetadata));
  view_->SetPictureName(L"No such drawing");
  EXPECT_EQ(view_->PictureDrawing(), nullptr);
}

TEST_F(ViewEvidenceTest, APictureShownIsServedInThePropertiesBarThroughTheImagePane) {
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  ASSERT_EQ(frame_.served.size(), 1u);
  EXPECT_EQ(frame_.served[0].document, &fixture_.Document());
  EXPECT_EQ(frame_.served[0].attachmentId, kPhoto);
  // The window passed on is the image pane, not the view around it.
  EXPECT_EQ(frame_.served[0].imageWindow, &view_->ImagePane());
  // A file has no picture to serve.
  frame_.ShowAttachment(kPdf);
  FormEntryHost::Pump();
  // Still one entry, although the frame went through a full switch with release and update for the
  // PDF.
  EXPECT_EQ(frame_.served.size(), 1u);
}

// ---- The icon strip ----

class ViewEvidenceStripTest : public ViewEvidenceTest {
 protected:
  void SetUp() override {
    // The base class must come first, since the strip is created as a child of the view it sets
    // up.
    ViewEvidenceTest::SetUp();
    icons_ = std::make_unique<kDrawing>(L"*Icons*", kScale{});
    kLayer* layer = icons_->AddLayer(kWndIcons::kIconLayerName);
    // The icons are made in the order photo, PDF, none, and iconIds_ keeps that order, so
    // Select(0), Select(1) and Select(2) pick them. All three lie at the same place, which does no
    // harm because they are selected by id and not by position.
    for (const std::wstring& guid : {kPhoto, kPdf, std::wstring()}) {
      auto icon = std::make_unique<kCfWrap>(SPoint(20, -20), 40, 40);
      icon->SetProperty(CViewEvidence::kPropIconAttachment, guid);
      iconIds_.push_back(layer->AddShape(std::move(icon), 0));
    }
    strip_ = std::make_unique<kWndIcons>(view_.get());
    ASSERT_TRUE(strip_->Create(fw::Rect{0, 0, 60, 400}, 4300));
    strip_->SetDrawing(icons_.get(), nullptr, 40, view_.get(), true);
    Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
    Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile);
  }
  void TearDown() override {
    // The strip gives up the drawing, which icons_ owns, and is destroyed before the base class
    // destroys the view it sits in.
    static_cast<void>(strip_->DetachDrawing());
    strip_.reset();
    ViewEvidenceTest::TearDown();
  }
  void Select(std::size_t icon) {
    kLayer* layer = icons_->FindLayerByName(kWndIcons::kIconLayerName);
    // Everything is deselected first, so exactly one icon is selected when the view asks the strip
    // which one was clicked.
    layer->Manager().DeselectAll(strip_->Context());
    layer->Manager().SelectById(iconIds_[icon], strip_->Context());
  }
  std::intptr_t Notice(std::uintptr_t notice) {
    // Stands in for the strip's own notice: the notice code goes in the first argument and the
    // strip, still owned by the test, in the second. The view finds the attachment through the
    // strip's selected icon, so Select has to be called first.
    return view_->SendMessage(CViewEvidence::kMsgIconStrip, notice,
                              fw::ui::PassBorrowed(strip_.get()));
  }

  std::unique_ptr<kDrawing> icons_;
  std::vector<std::int32_t> iconIds_;
  std::unique_ptr<kWndIcons> strip_;
};

TEST_F(ViewEvidenceStripTest, APressShowsTheClickedIconsAttachment) {
  struct Case {
    const char* what;
    std::uintptr_t notice;
    std::size_t icon;
    std::wstring shown;
  };
  // Both mouse buttons show the attachment on the press, so a right click has already switched the
  // view when its release opens the menu. The other notices and an icon with an empty id leave the
  // view as it was.
  const Case cases[] = {
      {"left press on the PDF", CViewEvidence::kStripLeftDown, 1, kPdf},
      {"right press on the photo", CViewEvidence::kStripRightDown, 0, kPhoto},
      {"left release shows nothing", CViewEvidence::kStripLeftUp, 1, L""},
      {"double click shows nothing", CViewEvidence::kStripDoubleClick, 1, L""},
      {"an icon without an attachment", CViewEvidence::kStripLeftDown, 2, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting each case from an empty view makes an empty id afterwards mean that the notice
    // showed nothing.
    view_->SendMessage(CFrameView::kMsgReleaseContent);
    Select(c.icon);
    EXPECT_EQ(Notice(c.notice), 0);
    FormEntryHost::Pump();
    EXPECT_EQ(view_->ShownAttachment(), c.shown);
  }
  // Without a strip nothing happens.
  view_->SendMessage(CFrameView::kMsgReleaseContent);
  EXPECT_EQ(view_->SendMessage(CViewEvidence::kMsgIconStrip, CViewEvidence::kStripLeftDown, 0), 0);
  EXPECT_EQ(view_->ShownAttachment(), L"");
}

TEST_F(ViewEvidenceStripTest, AFileClickedAfterAPhotoLetsThePhotoGo) {
  // The strip switches without the frame's release in between.
  Select(0);
  Notice(CViewEvidence::kStripLeftDown);
  FormEntryHost::Pump();
  ASSERT_TRUE(ImagePaneShown());
  // The workbook owns the picture and stays in the collection, so this pointer can still be used
  // after the PDF has taken the photo's place.
  kImage* picture = dynamic_cast<kImage*>(
      view_->PictureDrawing()->FindLayerByName(L"Image")->Manager().Members().front().get());
  ASSERT_NE(picture, nullptr);

  Select(1);
  Notice(CViewEvidence::kStripLeftDown);
  FormEntryHost::Pump();
  EXPECT_EQ(view_->ShownAttachment(), kPdf);
  EXPECT_FALSE(ImagePaneShown());
  EXPECT_EQ(view_->ImagePane().Drawing(), nullptr);
  // A resize lays the view out again: the photo stays hidden.
  view_->Move(0, 0, 640, 480);
  FormEntryHost::Pump();
  EXPECT_FALSE(ImagePaneShown());
  // Saving the picture on the PDF touches the photo no more.
  EXPECT_EQ(view_->SendMessage(CViewEvidence::kMsgSaveImage, 1), 0);
  // Saving a picture that has no file name writes its drawing's name into this property. That it
  // is still empty shows that the save did not reach the photo.
  EXPECT_EQ(picture->Qry_Property(kImage::kPropFile), L"");
}

TEST_F(ViewEvidenceStripTest, AnAttachmentWithoutMetadataDoesNotKeepTheFormShownBefore) {
  // The formset services from SetUp know no forms, so none can be built for this workbook and the
  // pane really has nothing to show.
  Add(kBare, L"notes.txt", CViewEvidence::kWorkbookFile, std::nullopt);
  kLayer* layer = icons_->FindLayerByName(kWndIcons::kIconLayerName);
  auto icon = std::make_unique<kCfWrap>(SPoint(20, -80), 40, 40);
  icon->SetProperty(CViewEvidence::kPropIconAttachment, kBare);
  // This is the fourth icon, so it is selected with index 3.
  iconIds_.push_back(layer->AddShape(std::move(icon), 0));

  Select(1);
  Notice(CViewEvidence::kStripLeftDown);
  FormEntryHost::Pump();
  ASSERT_NE(view_->MetadataPane().Drawing(), nullptr);
  ASSERT_EQ(view_->MetadataRect().bottom, 305);

  Select(3);
  Notice(CViewEvidence::kStripLeftDown);
  FormEntryHost::Pump();
  EXPECT_EQ(view_->ShownAttachment(), kBare);
  EXPECT_EQ(view_->MetadataPane().Drawing(), nullptr);
  EXPECT_EQ(view_->FormContext(), nullptr);
  // The height goes back from 305 to the one without a form, 600 / 5 = 120, so the layout does not
  // keep the old form's aspect either.
  EXPECT_EQ(view_->MetadataRect().bottom, 120);
}

TEST_F(ViewEvidenceStripTest, ARightReleaseOffersTheAttachmentCommandsForWhatIsShown) {
  struct Seen {
    unsigned id;
    bool enabled;
  };
  std::vector<Seen> seen;
  // The hook gets the finished menu and notes its entries without their separators. Returning 0
  // stands for a menu closed without a choice, so no command runs.
  fw::ui::Menu::SetPopupHook([&seen](QMenu& menu, fw::Point) -> unsigned {
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      seen.push_back({action->data().toUInt(), action->isEnabled()});
    }
    return 0;
  });
  struct Case {
    const char* what;
    std::wstring guid;
    bool image;
  };
  const Case cases[] = {{"a photo", kPhoto, true}, {"a PDF", kPdf, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    frame_.ShowAttachment(c.guid);
    FormEntryHost::Pump();
    EXPECT_EQ(Notice(CViewEvidence::kStripRightUp), 0);
    // This must stop the test on a mismatch, because the loop below reads four entries by index.
    ASSERT_EQ(seen.size(), 4u);
    const unsigned ids[] = {CViewEvidence::kCmdSaveOriginal, CViewEvidence::kCmdSaveModified,
                            CViewEvidence::kCmdOpenAttachment, CViewEvidence::kCmdSaveAttachment};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(seen[i].id, ids[i]);
      // The first two entries are the picture commands and the last two the file commands, so each
      // half follows c.image in the opposite sense.
      EXPECT_EQ(seen[i].enabled, i < 2 ? c.image : !c.image) << seen[i].id;
    }
  }
}

// ---- Keys ----

TEST_F(ViewEvidenceTest, TabStaysInTheView) {
  // Something focusable outside the view for the focus chain to reach.
  QLineEdit outside(frame_.Widget());
  // The field starts at x 610, just right of the view, which ends at 600. Without another widget
  // to go to, Tab would stay in the view by itself and the test would prove nothing.
  outside.setGeometry(610, 10, 80, 20);
  outside.show();
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  // Qt gives a widget the keyboard focus only in the active window, so without this line
  // focusWidget could be null.
  QApplication::setActiveWindow(frame_.Widget());
  struct Case {
    const char* what;
    std::function<void()> focus;
  };
  const Case cases[] = {
      {"the view itself", [this] { view_->SetFocus(); }},
      {"the image pane", [this] { view_->ImagePane().SetFocus(); }},
      {"the metadata pane", [this] { view_->MetadataPane().SetFocus(); }},
      {"the metadata editor",
       [this] {
         // The editor is opened by a posted message, so the queue has to be pumped before it
         // exists and can hold the focus.
         view_->MetadataPane().PostMessage(msg::kFormActivateEditor, 0, 0);
         FormEntryHost::Pump();
       }},
  };
  for (const Case& c : cases) {
    for (const bool back : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (back ? ", Shift+Tab" : ", Tab"));
      c.focus();
      FormEntryHost::Pump();
      ASSERT_TRUE(FocusInView());
      // The key goes to whichever widget holds the focus at that moment, which may be a pane or an
      // editor deep inside the view, and not always to the view itself.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      FormEntryHost::Pump();
      EXPECT_TRUE(FocusInView()) << (QApplication::focusWidget() == &outside ? "outside" : "");
    }
  }
  // True means that the view has used the key up. Tab is taken, while Return is left to whoever
  // handles it next.
  EXPECT_TRUE(view_->PreTranslateMessage(msg::kKeyDown, fw::ui::vk::kTab));
  EXPECT_FALSE(view_->PreTranslateMessage(msg::kKeyDown, fw::ui::vk::kReturn));
}

// ---- Files and pictures ----

// A stub xdg-open first on the path that copies the file it gets and notes its mode.
class ViewEvidenceShellTest : public ViewEvidenceTest {
 protected:
  void SetUp() override {
    ViewEvidenceTest::SetUp();
    // Points the user data folder into the fixture's tree, away from the real user's data.
    fixture_.Globals().userDataFolder = fixture_.Tree().Path("data");
    // Message boxes are answered with OK at once, so none can block the test, and their texts are
    // kept. An empty list afterwards shows that opening raised no message.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      shown_.push_back(text);
      return int{fw::kIdOk};
    });
    const std::wstring script =
        fixture_.Tree().WriteFile("fakebin/xdg-open",
                                  "#!/bin/sh\ncp \"$1\" \"$PYR_FAKE_OPEN_OUT.copy\"\n"
                                  "stat -c '%a' \"$1\" > \"$PYR_FAKE_OPEN_OUT.mode\"\n"
                                  "printf '%s\\n' \"$1\" >> \"$PYR_FAKE_OPEN_OUT\"\n");
    // The stub needs its execute bit, or the search along PATH would pass over it.
    fs::permissions(fw::ToPosixPath(script), fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The stub's folder goes first so that it is found before a real xdg-open. The rest of PATH
    // has to stay, because the script itself calls cp and stat.
    path_.emplace("PATH", (fixture_.Tree().Root() / "fakebin").string() + ":" + (path ? path : ""));
    opened_ = fixture_.Tree().Root() / "opened.txt";
    out_.emplace("PYR_FAKE_OPEN_OUT", opened_.string());
  }
  [[nodiscard]] const fs::path& Opened() const { return opened_; }
  // A file that does not exist reads as an empty string, which lets WaitForOpen poll before the
  // stub has written anything.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The mode file is written last but one; the list line last.
  [[nodiscard]] bool WaitForOpen() const {
    // The stub runs in a process of its own, so the test polls: 1000 rounds of 10 ms, about ten
    // seconds, before it gives up.
    for (int i = 0; i < 1000; ++i) {
      if (!Read(Opened()).empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void TearDown() override {
    // The handler holds this fixture's address and must be gone before the fixture is.
    fw::MessageBox::SetHandler({});
    ViewEvidenceTest::TearDown();
  }

  std::vector<std::wstring> shown_;
  fs::path opened_;
  std::optional<test::EnvVar> path_;
  std::optional<test::EnvVar> out_;
};

TEST_F(ViewEvidenceShellTest, OpenHandsTheDesktopATemporaryCopyOfTheAttachedBytes) {
  // These are 9 + 5000 + 7 = 5016 bytes with a recognisable start and end, so a copy that was cut
  // short would not compare equal.
  const std::string bytes = "%PDF-1.4\n" + std::string(5000, 'x') + "\n%%EOF\n";
  Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile, std::pair{2000, 1000}, bytes);
  frame_.ShowAttachment(kPdf);
  FormEntryHost::Pump();
  ASSERT_TRUE(Enabled(CViewEvidence::kCmdOpenAttachment));
  ASSERT_TRUE(view_->ExecuteCommand(CViewEvidence::kCmdOpenAttachment));
  ASSERT_TRUE(WaitForOpen());
  EXPECT_EQ(shown_, std::vector<std::wstring>{});
  std::string opened = Read(Opened());
  ASSERT_FALSE(opened.empty());
  // The stub ends the path with a newline, which would otherwise become part of the extension.
  opened.pop_back();
  // The desktop chooses the program by the file's type, so the temporary copy has to keep the
  // extension.
  EXPECT_EQ(fs::path(opened).extension(), ".pdf");
  EXPECT_EQ(Read(fs::path(Opened().string() + ".copy")), bytes);
  // Not executable by anyone.
  const std::string mode = Read(fs::path(Opened().string() + ".mode"));
  ASSERT_FALSE(mode.empty());
  // The mode is read as octal and 0111 picks the execute bits of owner, group and others: 600
  // gives 0 and passes, 700 gives 0100 and fails.
  EXPECT_EQ(std::stoi(mode, nullptr, 8) & 0111, 0) << mode;

  // 1776 is the same road.
  fs::remove(Opened());
  EXPECT_EQ(view_->SendMessage(CViewEvidence::kMsgOpenAttachment), 0);
  ASSERT_TRUE(WaitForOpen());
  EXPECT_EQ(Read(fs::path(Opened().string() + ".copy")), bytes);
}

TEST_F(ViewEvidenceTest, SaveAttachmentWritesTheAttachedBytesWhereTheUserChooses) {
  const std::string bytes = "%PDF-1.4\n% kept in the case\n%%EOF\n";
  Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile, std::pair{2000, 1000}, bytes);
  fixture_.Tree().MakeDir("out");
  struct Case {
    const char* what;
    std::function<void()> run;
    bool confirm;
  };
  const Case cases[] = {
      {"the command",
       [this] { ASSERT_TRUE(view_->ExecuteCommand(CViewEvidence::kCmdSaveAttachment)); }, true},
      {"message 1777",
       [this] { EXPECT_EQ(view_->SendMessage(CViewEvidence::kMsgSaveAttachment), 0); }, true},
      {"cancelled",
       [this] { ASSERT_TRUE(view_->ExecuteCommand(CViewEvidence::kCmdSaveAttachment)); }, false},
  };
  frame_.ShowAttachment(kPdf);
  FormEntryHost::Pump();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a target of its own, saved0.pdf to saved2.pdf, so the check that a cancelled
    // save wrote nothing cannot meet a file from an earlier case.
    const std::wstring target = fixture_.Tree().Path("out/saved" + std::to_string(n++) + ".pdf");
    std::vector<std::wstring> proposed;
    // The request carries the proposed name in and the chosen one out. The target is filled in
    // even when the user cancels, so it is the returned false alone that must keep the file from
    // being written.
    SetSaveFilePrompt([&](SaveFileRequest& request) {
      proposed.push_back(request.fileName);
      request.fileName = target;
      return c.confirm;
    });
    c.run();
    // The prompt refers to variables of this round of the loop and has to be removed before they
    // go.
    SetSaveFilePrompt(nullptr);
    ASSERT_EQ(proposed.size(), 1u);
    // Only a part of the proposal is checked, so the test does not depend on the folder or the
    // extension it comes with.
    EXPECT_NE(proposed[0].find(L"report"), std::wstring::npos);
    if (c.confirm) {
      std::ifstream in(fw::ToPosixPath(target), std::ios::binary);
      const std::string written((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
      EXPECT_EQ(written, bytes);
    } else {
      EXPECT_FALSE(fs::exists(fw::ToPosixPath(target)));
    }
  }
  // A photo has no file of its own to save.
  Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  bool asked = false;
  // The assignment is also the return value: if the prompt did come up, it would be noted and
  // confirmed.
  SetSaveFilePrompt([&](SaveFileRequest&) { return asked = true; });
  EXPECT_EQ(view_->SendMessage(CViewEvidence::kMsgSaveAttachment), 0);
  SetSaveFilePrompt(nullptr);
  EXPECT_FALSE(asked);
}

TEST_F(ViewEvidenceTest, SavingThePictureNamesItAfterItsDrawingWhenItHasNoFileName) {
  struct Case {
    const char* what;
    std::wstring file;
    std::wstring expected;
  };
  // The name used without a file name is that of the drawing, which Add makes from "Photo " and
  // the attachment's name. A name already there is left alone, folder included.
  const Case cases[] = {
      {"without a file name", L"", L"Photo IMG_0001.JPG"},
      {"a file name is kept", L"C:\\Photos\\IMG_0001.JPG", L"C:\\Photos\\IMG_0001.JPG"},
  };
  kWrkBk& photo = Add(kPhoto, L"IMG_0001.JPG", CViewEvidence::kWorkbookImage);
  auto* picture = dynamic_cast<kImage*>(
      photo.Qry_SceneAt(0)->FindLayerByName(L"Image")->Manager().Members().front().get());
  ASSERT_NE(picture, nullptr);
  frame_.ShowAttachment(kPhoto);
  FormEntryHost::Pump();
  for (const Case& c : cases) {
    for (const unsigned command :
         {CViewEvidence::kCmdSaveOriginal, CViewEvidence::kCmdSaveModified}) {
      SCOPED_TRACE(c.what);
      // Set again before each command, because saving fills in an empty name. Without this, the
      // second command would start with the name left by the first.
      picture->SetProperty(kImage::kPropFile, c.file);
      ASSERT_TRUE(view_->ExecuteCommand(command));
      EXPECT_EQ(picture->Qry_Property(kImage::kPropFile), c.expected);
    }
  }
}

// ---- Decoding ----

// The photo is decoded once for its show: asked for again while shown and painted again it
// decodes nothing; once the pane let it go (another attachment, the frame's release) its image
// data went with it and the next show decodes once more.
TEST_F(ViewEvidenceTest, APhotoIsDecodedOncePerShow) {
  // A JPEG attached as the program attaches dropped files: its bytes in the attachment's storage.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("pyr-view-evidence-" + std::to_string(::getpid()) + ".jpg");
  // A real encoded picture is needed here; the empty kImage that Add makes has no data to decode.
  QImage pixels(640, 480, QImage::Format_RGB32);
  pixels.fill(QColor(200, 30, 30));
  ASSERT_TRUE(pixels.save(QString::fromStdString(file.string()), "JPEG"));
  CDravelinDoc::FileBrowseItems items{kFileBrowseItem::FromPath(fw::FromPosixPath(file))};
  const bool attached = cell_->Attachments_AddItems(items, false, true, true, -1, false);
  // Removed before the result is checked, so no file is left behind if attaching failed. Every
  // later decode must then come from the bytes kept in the attachment.
  std::filesystem::remove(file);
  ASSERT_TRUE(attached);
  ASSERT_EQ(Attachments().Count(), 1);
  kWrkBk& photo = *Attachments().At(0);
  // The program gave this attachment its id, so it has to be read back and cannot be one of the
  // constants.
  const std::wstring guid = photo.Qry_Property(kWrkBk::kPropGuid);
  Add(kPdf, L"report.pdf", CViewEvidence::kWorkbookFile);
  kLayer* layer = photo.Qry_SceneAt(0)->FindLayerByName(L"Image");
  ASSERT_NE(layer, nullptr);
  auto* picture = dynamic_cast<kImage*>(layer->Manager().Members().front().get());
  ASSERT_NE(picture, nullptr);
  // Attaching may already have decoded the picture, so the counts are taken relative to this one.
  const std::uint64_t decodes = picture->Decodes();

  // Shown and painted.
  const auto painted = [this] {
    FormEntryHost::Pump();
    // Grabbing renders the pane at once, whether or not the window system asks for a paint. The
    // grabbed pixels are not needed, only the painting that may trigger a decode.
    static_cast<void>(view_->ImagePane().Widget()->grab());
  };
  frame_.ShowAttachment(guid);
  painted();
  ASSERT_TRUE(ImagePaneShown());
  ASSERT_EQ(picture->Decodes(), decodes + 1);

  struct Case {
    const char* what;
    std::function<void()> away;
    std::uint64_t decoded;  // decodes of the show that follows
  };
  // Only the first case keeps the photo in the pane. The other two make the pane let go of it,
  // once through another attachment and once through the release message, and the next show has to
  // decode again.
  const Case cases[] = {
      {"the photo asked for again", [] {}, 0},
      {"the PDF shown in between",
       [this] {
         frame_.ShowAttachment(kPdf);
         FormEntryHost::Pump();
       },
       1},
      {"the view released in between",
       [this] {
         view_->SendMessage(CFrameView::kMsgReleaseContent);
         FormEntryHost::Pump();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before away runs, so a decode caused by leaving the photo would be counted as well and
    // make the case fail.
    const std::uint64_t before = picture->Decodes();
    c.away();
    // Checked between leaving and showing again: the image data is still there only in the case
    // that expects no new decode.
    EXPECT_EQ(picture->IsDecoded(), c.decoded == 0);
    // In the first case this is the frame's path for the same id, without a release. In the second
    // it is a full switch back from the PDF. In the third the kind and id are unchanged, so the
    // frame sends no release of its own and the view shows the photo because its stored id was
    // cleared.
    frame_.ShowAttachment(guid);
    painted();
    EXPECT_TRUE(ImagePaneShown());
    EXPECT_EQ(view_->PictureDrawing(), photo.Qry_SceneAt(0));
    EXPECT_EQ(picture->Decodes(), before + c.decoded);
    EXPECT_TRUE(picture->IsDecoded());
    // A second paint of what is shown decodes nothing.
    painted();
    EXPECT_EQ(picture->Decodes(), before + c.decoded);
  }
}

}  // namespace
}  // namespace formviews_view_evidence_test
