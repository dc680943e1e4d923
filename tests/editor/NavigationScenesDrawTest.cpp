// The navigator's three scenes of a fixture case as the pane paints them, at a row unit of 17 on
// Qt's offscreen platform, with a test icon theme for the file types: the forms list (one form
// hidden), the diagrams list and the attachments list (three photos, a video, a PDF and two
// custom lists), each also with an item active and after a narrower pane, compared with
// reviewed goldens.
#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QString>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestTreePaths.h"
#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "foundation/DiskFile.h"
#include "foundation/ISImageEx.h"
#include "fw/core/Display.h"
#include "fw/core/LogFont.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "fw/ui/FileTypeIcons.h"
#include "fw/ui/UiTestApp.h"
#include "model/cmd/EventContext.h"
#include "model/shape/CheckBoxBitmaps.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "settings/GlobalLocale.h"
#include "shapes/ShapeClasses.h"
#include "shapes/support/ImagePixels.h"
#include "shapes/symbols/LinkSymb.h"
#include "support/EnvVar.h"
#include "support/GoldenImage.h"
#include "support/TempTree.h"

namespace editor_navigation_scenes_draw_test {
namespace {

namespace fs = std::filesystem;

// SetUp's scroll bar extent provider answers this number, which keeps the style's own scroll bar
// size out of the pictures.
constexpr int kRowUnit = 17;
constexpr int kPaneWidth = 180;
constexpr int kNarrowWidth = 120;

// A 32-pixel theme icon: a rounded page of the colour with a band across.
void WriteThemeIcon(const fs::path& folder, const char* name, QColor colour) {
  // A new QImage holds undefined pixels, so it is filled before painting. The alpha channel keeps
  // the area around the rounded page transparent.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(QColor(60, 60, 60));
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRoundedRect(5, 2, 22, 28, 3, 3);
  painter.fillRect(6, 18, 20, 8, colour);
  // The painter has to let go of the image before it is saved.
  painter.end();
  image.save(QString::fromStdString((folder / (std::string(name) + ".png")).string()));
}

// Three names must agree for Qt to find the icons: the folder "pyrtest" with the theme name SetUp
// sets, the subfolder with the Directories entry and section of index.theme, and the file names
// with the MIME types, their slash turned into a dash (application/pdf gives application-pdf).
void WriteTheme(const fs::path& root) {
  const fs::path icons = root / "pyrtest" / "32x32" / "mimetypes";
  fs::create_directories(icons);
  // The stream is a temporary, closed at the end of this statement, so the index is complete on
  // disk before Qt looks at the theme.
  std::ofstream(root / "pyrtest" / "index.theme")
      << "[Icon Theme]\nName=pyrtest\nDirectories=32x32/mimetypes\n\n"
         "[32x32/mimetypes]\nSize=32\nType=Fixed\n";
  WriteThemeIcon(icons, "application-pdf", QColor(200, 40, 40));
  WriteThemeIcon(icons, "video-mp4", QColor(40, 90, 200));
}

// A 56 by 32 icon of a colour with a darker frame.
std::unique_ptr<kBM> Icon(std::uint32_t colour) {
  // The frame is two pixels wide on each side: columns 0, 1, 54 and 55 and rows 0, 1, 30 and 31
  // take the dark grey, the rest the given colour.
  CISImageEx image;
  test::Fill24(image, 56, 32, [colour](int x, int y) {
    return x < 2 || y < 2 || x > 53 || y > 29 ? 0x404040u : colour;
  });
  std::vector<std::uint8_t> dib;
  // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which does not compile in a
  // function that returns a value.
  EXPECT_EQ(image.CreateDIB(dib), CISImageEx::kOk);
  const GlobalBlock block(dib.begin(), dib.end());
  return std::make_unique<kBM>(kRect(SPoint(28, 16), 56, 32, 0.0), &block);
}

// The id and the name go into the XML unescaped, so they must not hold characters such as & or <.
std::string ListFile(const std::string& id, const std::string& name) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ImportList><Header><HeaderID>" + id +
         "</HeaderID><HeaderCode>C</HeaderCode><HeaderName>" + name +
         "</HeaderName><HeaderDesc>D</HeaderDesc></Header><ListItems><ListItem><ListID>1</ListID>"
         "<ListCode>1</ListCode><ListName>Item</ListName><ListDesc></ListDesc></ListItem>"
         "</ListItems></ImportList>\n";
}

class NavigationScenesDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (app_ == nullptr) app_ = test::MakeTestApp(true).release();
  }

  // The case is built last, when the theme, the document host, the message box handler, the
  // library and the link marks are all in place. A failing ASSERT leaves before that with doc_
  // still null; gtest then skips the test body but still runs TearDown, whose reset copes with
  // null.
  void SetUp() override {
    RegisterShapeClasses();
    tree_.MakeDir("cases");
    WriteTheme(tree_.Root() / "icons");
    // The icon theme belongs to the whole process, so the old paths and name are kept here, before
    // the change, for TearDown to put back.
    themePaths_ = QIcon::themeSearchPaths();
    themeName_ = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((tree_.Root() / "icons").string())});
    QIcon::setThemeName("pyrtest");
    fw::Display::SetFileIconProvider(&fw::ui::FileTypeIcons::Icon);
    fw::Display::SetScrollBarExtentProvider([] { return kRowUnit; });
    CDravelinDocHost::Set(&host_);
    // Each message box is answered with OK at once; a real one would wait for a user who is not
    // there.
    fw::MessageBox::SetHandler([](const std::wstring&, unsigned) { return fw::kIdOk; });
    // The built English library holds bitmap 249, the custom-list cards' picture.
    environment_.Globals().uiLocaleName = L"en-US";
    ASSERT_TRUE(environment_.Globals().LoadResourceLibrary());
    // The link marks: the images folder's chk1sm.bmp (linked) and chk2sm.bmp, read as the
    // globals read them.
    auto marks = std::make_unique<kCheckBoxBitmaps>();
    const fs::path images = fs::path(PYR_SOURCE_TREE) / "resources" / "Img";
    for (const auto& [name, which] : {std::pair{"chk1sm.bmp", kCheckBoxImages::kUnchecked},
                                      std::pair{"chk2sm.bmp", kCheckBoxImages::kChecked}}) {
      DiskFile file;
      ASSERT_TRUE(file.Open(fw::FromPosixPath(images / name), fw::File::Access::Read,
                            fw::File::Share::DenyWrite));
      marks->Read(which, file);
    }
    environment_.Globals().checkBoxImages = std::move(marks);
    BuildCase();
  }
  void TearDown() override {
    // The document is let go first, while the library, the host and the providers it may have used
    // are still there.
    doc_.reset();
    kGlobalLocale::UnloadResourceLibrary();
    fw::MessageBox::SetHandler(nullptr);
    CDravelinDocHost::Set(nullptr);
    fw::Display::SetFileIconProvider({});
    fw::Display::SetScrollBarExtentProvider({});
    QIcon::setThemeSearchPaths(themePaths_);
    QIcon::setThemeName(themeName_);
  }

  // Answers the guid the document gives the file, which BuildCase uses as the target of a link.
  // With list set the file is attached as a custom list and not as a plain file.
  std::wstring Attach(const std::wstring& path, bool list = false) {
    std::wstring guid;
    EXPECT_TRUE(doc_->Attachments_AddSingleItem(path, guid, -1, list)) << path.size();
    return guid;
  }
  // Paints a chequerboard of 8 by 8 squares, 8 across and 6 down. Pixel (0, 0) sums to 0 and is
  // white, (8, 0) sums to 1 and takes the colour, (8, 8) sums to 2 and is white again. The colours
  // differ from photo to photo, so swapped cards would show in the golden.
  std::wstring Photo(const std::string& name, std::uint32_t colour) {
    CISImageEx picture;
    test::Fill24(picture, 64, 48,
                 [colour](int x, int y) { return (x / 8 + y / 8) % 2 ? colour : 0xFFFFFFu; });
    tree_.MakeDir("photos");
    const std::wstring path = tree_.Path("photos/" + name);
    EXPECT_EQ(picture.SaveToFile(path, CISImageEx::kKindPng), 0U);
    return path;
  }

  void BuildCase() {
    doc_ = test::NewCaseWithPendingFile();
    kWrkBk& workbook = *doc_->GetWorkbook();
    // The scene "Incident" comes with the case from NewCaseWithPendingFile; the lookup is not
    // checked, so that name has to stay there. "Vehicles" below gets no icon, so the forms list
    // has cards both with and without one set here.
    workbook.FindSceneByName(L"Incident")->SetIcon(Icon(0xE0E0FF));
    auto hidden = test::MakeScene(L"Supplement", 1);
    // The flag is set before the scene is handed over, since the move empties the pointer.
    hidden->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagHideInFormEditor, true);
    workbook.AppendScene(std::move(hidden));
    workbook.AppendScene(test::MakeScene(L"Vehicles", 1));
    // The id that AppendScene answers is kept because the scene itself has been moved away; the
    // icon and the link are set later through a lookup by id.
    const std::int32_t site = workbook.AppendScene(test::MakeScene(L"Site plan", 3));
    const std::int32_t room = workbook.AppendScene(test::MakeScene(L"Kitchen", 4));
    workbook.FindSceneById(site)->SetIcon(Icon(0xC0FFC0));
    workbook.FindSceneById(room)->SetIcon(Icon(0xC0E0FF));
    // A braced list is evaluated from left to right, so the photos are attached in this order and
    // photos_[1] is the hall. The attachment order here and below is also the order the cursor
    // test expects.
    photos_ = {Attach(Photo("front.png", 0x3060C0)), Attach(Photo("hall.png", 0x30A040)),
               Attach(Photo("stairs.png", 0xC08030))};
    Attach(tree_.WriteFile("files/clip.mp4", "video bytes"));
    Attach(tree_.WriteFile("files/report.pdf", "%PDF-1.4\n"));
    Attach(tree_.WriteFile("streets.xml", ListFile("S", "Streets")), true);
    Attach(tree_.WriteFile("colours.xml", ListFile("K", "Colours")), true);
    // The site plan holds an evidence link to the hall photo.
    auto link = std::make_unique<kLinkSymb>();
    link->SetLinkKind(kLinkSymb::kLinkAttachment);
    // Only the hall photo is a link's target, so the photos' cards cover both the linked and the
    // unlinked mark.
    link->SetLinkTarget(photos_[1]);
    workbook.FindSceneById(site)->AddLayer(L"Symbols")->AddShape(std::move(link), 0);
  }

  static fw::LogFont PaneFont() {
    // 8 points in twips, as the pane keeps it.
    fw::LogFont font;
    // 8 points at 20 twips each make 160. The minus sign follows the Windows LOGFONT convention:
    // it asks for the height of the characters and not of the whole cell.
    font.height = -160;
    font.weight = 400;
    const std::wstring face = L"DejaVu Sans";
    // Copies the 11 characters of the name and no terminator; the rest of faceName stays as
    // LogFont starts out.
    std::copy(face.begin(), face.end(), font.faceName);
    return font;
  }

  // The scene painted into an image of the width, from logical (0, 0) at its top left, y up;
  // the first item active when asked.
  static fw::ImageBuffer Paint(kDrawing& scene, int width, bool active) {
    kLayer* layer = scene.Layers().Members().front()->Qry_AsLayer();
    // The cards must hear the pane's width before the bounds are measured below, as the height of
    // the image is taken from them.
    for (const auto& member : layer->Manager().Members())
      member->Ntfy_broadcast(L"NAVWIDTH", std::to_wstring(width), nullptr);
    // Clears whatever selection the scene came with, so the variants that are not active show
    // none.
    layer->Manager().DeselectAll(*std::make_unique<kEventContext>());
    // The count is checked first because front() on an empty list is undefined.
    if (active && layer->Manager().GetCount() > 0)
      layer->Manager().Select(*layer->Manager().Members().front());
    const LRect box = layer->Qry_BoundRect();
    // With y up the list grows downwards into negative values, hence the minus. A bottom of -200
    // gives 206 rows, 6 of them margin; a bottom of -10 would give 16 and is raised to 20.
    const int height = std::max(20, -box.bottom + 6);
    fw::ImageBuffer image(width, height);
    std::unique_ptr<fw::DeviceContext> device = fw::DeviceContext::ForImage(image, 96);
    // The white page is laid before the mapping is flipped, while the rectangle still counts in
    // pixels with y down.
    device->FillSolidRect(fw::Rect{0, 0, width, height}, 0xFFFFFF);
    SDC dc(*device, scene.Qry_Scale(), 1);
    // The mode comes before the extents, since extents only count in a mode that lets them be set.
    // With 1 to -1 in y and the origin at 0, logical y -50 lands on pixel row 50.
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, 0);
    // Called once the whole mapping is set, so that it is the flipped one that the SDC keeps for
    // the two drawing passes.
    dc.SaveMapping();
    layer->Rira(dc);
    // The active item's pass comes second so that it lies over the plain drawing.
    layer->RiraActive(dc);
    device->Flush();
    return image;
  }

  // Builds three file names from one: "forms" gives nav-forms.png, nav-forms-active.png and
  // nav-forms-narrow.png. A new variant needs a golden for each of the three lists.
  void ExpectGolden(int mode, const char* name) {
    const struct {
      const char* suffix;
      int width;
      bool active;
    } variants[] = {
        {"", kPaneWidth, false}, {"-active", kPaneWidth, true}, {"-narrow", kNarrowWidth, false}};
    for (const auto& v : variants) {
      const std::string file = std::string("nav-") + name + v.suffix + ".png";
      SCOPED_TRACE(file);
      // Each variant asks for a fresh scene, so the width or selection of one cannot leak into the
      // next.
      std::unique_ptr<kDrawing> scene = doc_->Qry_NavigationScene(mode, PaneFont());
      ASSERT_NE(scene, nullptr);
      const fw::ImageBuffer image = Paint(*scene, v.width, v.active);
      const fs::path golden = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "draw" / file;
      // The allowance grows with the picture, one for every 200 pixels of area: 180 by 206 is
      // 37080 pixels and gives 185. A mismatch is noted and the loop goes on to the next variant.
      EXPECT_TRUE(test::ImageMatchesGolden(image, golden, tree_.Root() / file,
                                           image.Width() * image.Height() / 200));
    }
  }

  static inline fw::ui::Application* app_ = nullptr;
  test::EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};  // the build tree is the program folder
  test::TempTree tree_;
  // Built from tree_, so it must stay declared after it; members are initialised in the order of
  // declaration.
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
  std::unique_ptr<CDravelinDoc> doc_;
  std::vector<std::wstring> photos_;
  QStringList themePaths_;
  QString themeName_;
};

TEST_F(NavigationScenesDraw, TheFormsListMatchesTheGoldens) { ExpectGolden(1, "forms"); }

TEST_F(NavigationScenesDraw, TheDiagramsListMatchesTheGoldens) { ExpectGolden(9, "diagrams"); }

TEST_F(NavigationScenesDraw, TheAttachmentsListMatchesTheGoldens) {
  ExpectGolden(10, "attachments");
}

TEST_F(NavigationScenesDraw, FileCardsTakeTheThemesIconsAndTheVideoCursor) {
  // The scene is held for the whole test because layer points into it.
  std::unique_ptr<kDrawing> scene = doc_->Qry_NavigationScene(10, PaneFont());
  kLayer* layer = scene->Layers().Members().front()->Qry_AsLayer();
  std::vector<std::wstring> cursors;
  for (const auto& member : layer->Manager().Members()) cursors.push_back(member->Qry_Property(25));
  // One entry for each card in the order BuildCase attached the files: three photos, the video,
  // the PDF and the two custom lists.
  EXPECT_EQ(cursors, (std::vector<std::wstring>{L"CAMERA", L"CAMERA", L"CAMERA", L"VIDEO", L"ARROW",
                                                L"SYSTEM:32648", L"SYSTEM:32648"}));
  ASSERT_NE(doc_->CustomLists(), nullptr);
  EXPECT_EQ(doc_->CustomLists()->Count(), 2);
}

}  // namespace
}  // namespace editor_navigation_scenes_draw_test
