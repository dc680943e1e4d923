// The legacy drawing editor view in a frame of its own: the layer a drawing opens on, the start
// layer, the editor state kept across a switch, the layout without the grid, the lasso's print
// area, and the view base's lookups and Paste Attachment.
#include <QWidget>
#include <filesystem>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "app/AppCommon.h"
#include "editor/ViewDgmEditor.h"
#include "symbols/ui/SearchEdit.h"
#include "symbols/ui/SymbolBar.h"
#include "foundation/ISImageEx.h"
#include "foundation/ImageKitDest.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "support/LogFile.h"
#include "settings/Globals.h"
#include "model/figure/CfRect.h"
#include "model/shape/Lasso.h"
#include "fw/ui/OwnedPayload.h"
#include "shapes/picture/ImageSavePrompt.h"
#include "support/OutsideTool.h"

namespace editor_view_dgm_editor_test {
namespace {

namespace msg = fw::ui::msg;

// A frame that shows one object in an editor kind and keeps the editor states it is given.
class TestFrame : public fw::ui::Window, public CaseViewFrame {
 public:
  [[nodiscard]] int ActiveEditorKind() const override { return kind; }
  [[nodiscard]] const std::wstring& ActiveObjectId() const override { return id; }
  [[nodiscard]] const std::wstring& ActiveObjectName() const override { return name; }
  bool FindSceneEditSettings(std::int32_t drawingId, kSceneEditSettings& out) const override {
    const auto found = kept.find(drawingId);
    if (found == kept.end()) return false;
    out = found->second;
    return true;
  }
  fw::ui::Window& FrameWindow() override { return *this; }
  [[nodiscard]] CFrameView* ActiveView() const override { return nullptr; }
  [[nodiscard]] bool ValidationNavigation() const override { return false; }
  void SetValidationNavigation(bool) override {}
  void ShowEditor(int, const std::wstring&, const std::wstring&) override {}

  int kind = 4;
  std::wstring id;
  std::wstring name;
  std::map<std::int32_t, kSceneEditSettings> kept;
  CDravelinDoc* cell = nullptr;
};

class ViewDgmEditorTest : public test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    fw::RegisterRuntimeClass(kLasso::classkLasso);
    frame_ = std::make_unique<TestFrame>();
    frame_->Move(0, 0, 640, 480);
    frame_->Show();
  }
  void TearDown() override {
    view_.reset();
    frame_.reset();
    EditorTest::TearDown();
  }
  CViewDgmEditor& MakeView() {
    frame_->cell = document_.get();
    view_ = std::make_unique<CViewDgmEditor>(*frame_, frame_.get(), 59650);
    view_->SetDocumentCell(&frame_->cell);
    view_->Move(0, 0, 600, 400);
    view_->Show();
    view_->OnShown();
    return *view_;
  }
  // The frame selects the drawing and updates its views.
  void Select(kDrawing& drawing) {
    frame_->id = std::to_wstring(drawing.Qry_Id());
    frame_->name = drawing.GetName();
    view_->OnUpdate(0);
  }

  std::unique_ptr<TestFrame> frame_;
  std::unique_ptr<CViewDgmEditor> view_;
};

TEST_F(ViewDgmEditorTest, TheLayerADrawingOpensOn) {
  struct Case {
    const char* name;
    std::vector<std::wstring> layers;  // after "Main"
    bool mapFirst;                     // "Map" put as the first layer
    std::wstring expected;
  };
  const Case cases[] = {
      {"no map: the first layer", {L"Symbols"}, false, L"Main"},
      {"map first: the second layer", {L"Symbols"}, true, L"Main"},
      {"map anywhere: the second layer", {L"Map", L"Symbols"}, false, L"Map"},
      {"only a map layer opens on it", {}, true, L"Map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_.reset();
    document_.reset();
    layers_.clear();
    kDrawing& drawing = AddDrawing(L"Scene", 3, c.layers);
    if (c.mapFirst) {
      // The "Map" layer goes to the bottom of the drawing.
      auto map = std::make_unique<kLayer>(L"Map");
      drawing.Layers().AddHead(std::move(map));
      if (c.layers.empty()) drawing.DeleteLayer(L"Main");
    }
    CViewDgmEditor& view = MakeView();
    Select(drawing);
    EXPECT_EQ(view.DrawingId(), drawing.Qry_Id());
    EXPECT_EQ(view.LayerName(), c.expected);
    EXPECT_EQ(drawing.Qry_ActiveLayerName(), c.expected);
  }
}

TEST_F(ViewDgmEditorTest, StartLayerAfterTheResetMessage) {
  kDrawing& drawing = AddDrawing(L"Scene", 3, {L"Streets", L"Symbols"});
  CViewDgmEditor& view = MakeView();
  Select(drawing);
  EXPECT_EQ(view.LayerName(), L"Main");
  drawing.SetProperty(CViewDgmEditor::kPropStartLayer, L"Symbols");
  view.SendMessage(CViewDgmEditor::kMsgResetStartLayer, 0, 0);  // needs a nonzero first parameter
  EXPECT_EQ(view.LayerName(), L"Main");
  view.SendMessage(CViewDgmEditor::kMsgResetStartLayer, 1, 0);
  EXPECT_EQ(view.LayerName(), L"Symbols");
  // An unknown start layer gives the first layer.
  drawing.SetProperty(CViewDgmEditor::kPropStartLayer, L"Nowhere");
  view.SendMessage(CViewDgmEditor::kMsgResetStartLayer, 1, 0);
  EXPECT_EQ(view.LayerName(), drawing.Qry_LayerNames()[0]);
  // The layer tab: an index at the count does nothing.
  const std::vector<std::wstring> names = drawing.Qry_LayerNames();
  view.SendMessage(CViewDgmEditor::kMsgLayerTab, names.size(), 0);
  EXPECT_EQ(view.LayerName(), names[0]);
  view.SendMessage(CViewDgmEditor::kMsgLayerTab, 1, 0);
  EXPECT_EQ(view.LayerName(), names[1]);
}

TEST_F(ViewDgmEditorTest, AwayAndBackRestoresZoomCentreAndLayer) {
  kDrawing& first = AddDrawing(L"First", 3, {L"Streets"});
  AddBox(first, LRect{0, 1000, 1000, 0});
  kDrawing& second = AddDrawing(L"Second", 3);
  CViewDgmEditor& view = MakeView();
  Select(first);
  kDrawingEditWnd& editor = view.Editor();
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomIn);
  editor.ExecuteCommand(kDrawingIntWnd::kCmdZoomIn);
  view.SelectLayer(L"Streets");
  editor.CentreOn(SPoint(300, 700));
  kSceneEditSettings state;
  ASSERT_TRUE(view.SceneEditState(first.Qry_Id(), state));
  kSceneEditSettings other;
  EXPECT_FALSE(view.SceneEditState(second.Qry_Id(), other));
  const double zoom = editor.Dc().zoom;
  const SPoint centre = editor.ClientCentre();
  frame_->kept[first.Qry_Id()] = state;

  // Away: the frame lets the view close the drawing, then shows another.
  view.SendMessage(CViewDgmEditor::kMsgCloseDrawing);
  EXPECT_EQ(view.DrawingId(), 0);
  Select(second);
  EXPECT_EQ(view.DrawingId(), second.Qry_Id());
  EXPECT_NE(editor.Dc().zoom, zoom);

  // Back.
  view.SendMessage(CViewDgmEditor::kMsgCloseDrawing);
  Select(first);
  EXPECT_NEAR(editor.Dc().zoom / zoom, 1.0, 1e-2);
  EXPECT_LE(std::abs(editor.ClientCentre().x - centre.x), 2 * editor.Dc().luPerPixel + 1);
  EXPECT_LE(std::abs(editor.ClientCentre().y - centre.y), 2 * editor.Dc().luPerPixel + 1);
  EXPECT_EQ(view.LayerName(), L"Streets");

  // A stored zoom beyond the limit comes back as 1.
  frame_->kept[first.Qry_Id()].m_dZoom = 2000000.0;
  view.SendMessage(CViewDgmEditor::kMsgCloseDrawing);
  Select(first);
  EXPECT_NEAR(editor.Dc().zoom, 1.0, 1e-2);
}

TEST_F(ViewDgmEditorTest, WithoutTheGridTheEditorSitsAtOneAndMinusThree) {
  AddDrawing(L"Scene", 3);
  CViewDgmEditor& view = MakeView();
  view.RecalcLayout();
  const QRect editor = view.Editor().Widget()->geometry();
  EXPECT_EQ(editor.left(), 1);
  EXPECT_EQ(editor.top(), -3);
  const int w = fw::ui::ScrollBar::SystemScrollBarWidth();
  const int h = fw::ui::ScrollBar::SystemScrollBarHeight();
  EXPECT_EQ(editor.right() + 1, 600 - w - 1);
  EXPECT_EQ(editor.bottom() + 1, 400 - h - 1);
  const QRect horizontal = view.HorizontalBar()->Widget()->geometry();
  EXPECT_EQ(horizontal.left(), 1);
  EXPECT_EQ(horizontal.top(), 400 - h - 1);
  const QRect vertical = view.VerticalBar()->Widget()->geometry();
  EXPECT_EQ(vertical.left(), 600 - w - 1);
  EXPECT_EQ(vertical.top(), 1);
  // Show Grid does nothing while there is no grid.
  EXPECT_FALSE(view.QueryCommandState(CViewDgmEditor::kCmdShowGrid).checked);
}

// The lasso's request (1816) carries a heap copy of its button record, which the view takes.
std::intptr_t Request(std::int32_t layerId, std::int32_t shapeId) {
  return fw::ui::PassOwned(std::make_unique<kShapePath>(1, layerId, shapeId, 0));
}

// A lasso's print area replaces the view's print context with one for the lasso and posts the
// print command; another shape keeps the context held.
TEST_F(ViewDgmEditorTest, PrintAreaOnlyForALasso) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  const std::int32_t box = AddBox(drawing, LRect{0, 100, 100, 0});
  kLayer* layer = drawing.FindLayerByName(L"Main");
  const std::int32_t lasso =
      layer->AddShape(std::make_unique<kLasso>(std::make_unique<cfRect>(LRect{0, 50, 50, 0})), 0);
  CViewDgmEditor& view = MakeView();
  Select(drawing);
  view.SendMessage(CViewDgmEditor::kMsgPrintArea, 0, Request(layer->Qry_Id(), box));
  EXPECT_EQ(view.PrintContext(), nullptr);
  view.SendMessage(CViewDgmEditor::kMsgPrintArea, 0, Request(layer->Qry_Id(), lasso));
  const std::shared_ptr<kPrintContext> first = view.PrintContext();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->lassoSceneId, drawing.Qry_Id());
  EXPECT_EQ(first->lassoShapeId, lasso);
  EXPECT_EQ(first->view, &view);
  view.SendMessage(CViewDgmEditor::kMsgPrintArea, 0, Request(layer->Qry_Id(), box));
  EXPECT_EQ(view.PrintContext(), first);
  // A second lasso request makes a new context.
  view.SendMessage(CViewDgmEditor::kMsgPrintArea, 0, Request(layer->Qry_Id(), lasso));
  EXPECT_NE(view.PrintContext(), first);
  EXPECT_EQ(view.PrintContext()->lassoShapeId, lasso);
  // A request without its record does nothing.
  view.SendMessage(CViewDgmEditor::kMsgPrintArea, 0, 0);
  EXPECT_EQ(view.PrintContext()->lassoShapeId, lasso);
}

// Stands in for the save dialog: confirms the path with the filter of the extension given, or
// cancels.
class ChosenPath {
 public:
  explicit ChosenPath(std::optional<std::wstring> path) : path_(std::move(path)) {
    ImageSavePrompt::SetShower([this](ImageSaveRequest& request) {
      ++shown;
      if (!path_) return false;
      return !request.confirm || request.confirm(*path_, request.filterIndex);
    });
  }
  ~ChosenPath() { ImageSavePrompt::SetShower(nullptr); }
  ChosenPath(const ChosenPath&) = delete;
  ChosenPath& operator=(const ChosenPath&) = delete;
  int shown = 0;

 private:
  std::optional<std::wstring> path_;
};

// Export (1817) draws the lasso's rectangle of the drawing at its size on screen and writes it
// through the image export prompt (PNG offered first); cancelled, nothing is written; another
// shape asks for nothing.
TEST_F(ViewDgmEditorTest, ExportAreaWritesThePictureOfTheLassosRectangle) {
  PYR_REQUIRE_TOOL(identify, "identify");
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  const std::int32_t box = AddBox(drawing, LRect{0, 1000, 1000, 0});
  kLayer* layer = drawing.FindLayerByName(L"Main");
  const std::int32_t lasso = layer->AddShape(
      std::make_unique<kLasso>(std::make_unique<cfRect>(LRect{200, 800, 600, 400})), 0);
  CViewDgmEditor& view = MakeView();
  Select(drawing);

  const auto pictures = [this] {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree_.Root()))
      count += entry.path().extension() == ".png" ? 1 : 0;
    return count;
  };
  {
    ChosenPath prompt(std::nullopt);
    view.SendMessage(CViewDgmEditor::kMsgExportArea, 0, Request(layer->Qry_Id(), lasso));
    EXPECT_EQ(prompt.shown, 1);
  }
  EXPECT_EQ(pictures(), 0);
  {
    ChosenPath prompt(fw::FromPosixPath(tree_.Root() / "other.png"));
    view.SendMessage(CViewDgmEditor::kMsgExportArea, 0, Request(layer->Qry_Id(), box));
    EXPECT_EQ(prompt.shown, 0);
  }
  EXPECT_EQ(pictures(), 0);
  const std::filesystem::path out = tree_.Root() / "area.png";
  {
    ChosenPath prompt(fw::FromPosixPath(out));
    view.SendMessage(CViewDgmEditor::kMsgExportArea, 0, Request(layer->Qry_Id(), lasso));
    EXPECT_EQ(prompt.shown, 1);
  }
  ASSERT_TRUE(std::filesystem::exists(out));
  // The lasso's size on screen now.
  const SDC& dc = view.Editor().Dc();
  kShape* shape = nullptr;
  ASSERT_TRUE(layer->Manager().Lookup(lasso, shape));
  const LRect area = dynamic_cast<kLasso&>(*shape).Figure()->Qry_BoundRect();
  const int width = std::abs(dc.LPtoDPX(area.right) - dc.LPtoDPX(area.left));
  const int height = std::abs(dc.LPtoDPY(area.bottom) - dc.LPtoDPY(area.top));
  ASSERT_GT(width, 10);
  const test::ToolResult run = test::RunTool({identify, "-format", "%m %w %h", out.string()});
  ASSERT_EQ(run.status, 0);
  std::string kind;
  int w = 0;
  int h = 0;
  std::istringstream(run.out) >> kind >> w >> h;
  EXPECT_EQ(kind, "PNG");
  // The picture is the area at its screen size with the renderer's border of two pixels a side.
  EXPECT_NEAR(w, width + 4, 1);
  EXPECT_NEAR(h, height + 4, 1);
}

TEST_F(ViewDgmEditorTest, CommandsReachTheEditorWindowFirst) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  CViewDgmEditor& view = MakeView();
  Select(drawing);
  // Delete (a forwarded command) reaches the drawing's active layer through the view, which the
  // frame asks first.
  frame_->SetCommandTarget([this]() -> fw::ui::Window* { return view_.get(); });
  EXPECT_TRUE(frame_->ExecuteCommand(33009));
  ASSERT_FALSE(Recorder().commands.empty());
  EXPECT_EQ(Recorder().commands.back(), 33009);
  (void)view;
}

TEST_F(ViewDgmEditorTest, ViewBaseLookupsAndParentResources) {
  kDrawing& drawing = AddDrawing(L"Scene", 3);
  CViewDgmEditor& view = MakeView();
  EXPECT_EQ(view.GetActiveDrawing(), nullptr);
  EXPECT_EQ(CDravelinViewCommon::MakeParentResources(view), nullptr);
  Select(drawing);
  EXPECT_EQ(view.GetDravelinDoc(), document_.get());
  EXPECT_EQ(view.GetActiveDrawing(), &drawing);
  const auto resources = CDravelinViewCommon::MakeParentResources(view);
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->drawing, &drawing);
  EXPECT_EQ(resources->layer, nullptr);
  EXPECT_EQ(resources->context, static_cast<void*>(static_cast<fw::ui::Window*>(frame_.get())));
}

ClipboardItem UriList(const std::string& lines) {
  return {L"text/uri-list", GlobalBlock(lines.begin(), lines.end())};
}

TEST_F(ViewDgmEditorTest, PasteAttachmentIsGreyWithoutAPicture) {
  AddDrawing(L"Scene", 3);
  CViewDgmEditor& view = MakeView();
  const struct {
    const char* name;
    std::vector<ClipboardItem> items;
    bool enabled;
  } cases[] = {
      {"text only", {{L"text/plain", {'a'}}}, false},
      {"a bitmap", {{EditorServices::kDibFormat, {1, 2, 3}}}, true},
      {"png bytes", {{L"image/png", {1, 2, 3}}}, true},
      {"jpeg bytes", {{L"image/jpeg", {1, 2, 3}}}, true},
      {"a list naming a picture", {UriList("file:///tmp/a.txt\r\nfile:///tmp/b.JPG\r\n")}, true},
      {"a list of text files", {UriList("file:///tmp/a.txt\r\n")}, false},
      {"a list of web pictures", {UriList("https://example.com/a.png\r\n")}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services_->clipboard = c.items;
    EXPECT_EQ(view.QueryCommandState(CDravelinViewCommon::kCmdPasteAttachment).enabled, c.enabled);
  }
}

// A packed bitmap of 2 × 2 pixels, 24 bits, bottom-up rows padded to 4 bytes.
std::vector<std::uint8_t> SmallDib() {
  std::vector<std::uint8_t> dib(40 + 2 * 8, 0);
  const auto put32 = [&dib](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  dib[12] = 1;   // planes
  dib[14] = 24;  // bits
  for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = 0x80;
  return dib;
}

TEST_F(ViewDgmEditorTest, PastedBitmapGoesToTheFrameAsAFileThatIsThenRemoved) {
  kGlobals globals;
  globals.userDataFolder = tree_.Path("config") + L"\\Pyrelta 8.0";
  {
    std::wstring probe;
    std::wstring error;
    ASSERT_TRUE(globals.MakeTempFilePath(probe, L"jpg", std::chrono::hours(1), error)) << error;
  }
  AddDrawing(L"Scene", 3);
  CViewDgmEditor& view = MakeView();
  std::wstring handed;
  bool existed = false;
  frame_->SetMessageHandler(CDravelinViewCommon::kMsgAddAttachmentFile,
                            [&](std::uintptr_t, std::intptr_t lParam) {
                              handed = *reinterpret_cast<const std::wstring*>(lParam);
                              existed = std::filesystem::exists(fw::ToPosixPath(handed));
                              return 0;
                            });
  services_->clipboard = {{EditorServices::kDibFormat, SmallDib()}};
  view.ExecuteCommand(CDravelinViewCommon::kCmdPasteAttachment);
  ASSERT_FALSE(handed.empty());
  EXPECT_TRUE(existed);
  EXPECT_EQ(fw::ToPosixPath(handed).extension(), ".jpg");
  EXPECT_NE(fw::ToPosixPath(handed).filename(), "image.jpg");
  EXPECT_FALSE(std::filesystem::exists(fw::ToPosixPath(handed)));
  // Bytes that are no bitmap send nothing.
  handed.clear();
  services_->clipboard = {{EditorServices::kDibFormat, {1, 2, 3}}};
  view.ExecuteCommand(CDravelinViewCommon::kCmdPasteAttachment);
  EXPECT_TRUE(handed.empty());
}

// Image bytes go the way of the bitmap; the picture files of a list go to the frame as they are.
TEST_F(ViewDgmEditorTest, PastedPngAndPictureFilesGoToTheFrame) {
  kGlobals globals;
  globals.userDataFolder = tree_.Path("config") + L"\\Pyrelta 8.0";
  AddDrawing(L"Scene", 3);
  CViewDgmEditor& view = MakeView();
  std::vector<std::wstring> handed;
  std::vector<bool> existed;
  frame_->SetMessageHandler(
      CDravelinViewCommon::kMsgAddAttachmentFile, [&](std::uintptr_t, std::intptr_t lParam) {
        handed.push_back(*reinterpret_cast<const std::wstring*>(lParam));
        existed.push_back(std::filesystem::exists(fw::ToPosixPath(handed.back())));
        return 0;
      });
  CISImageEx image;
  ASSERT_EQ(image.LoadFromDIB(SmallDib()), 0u);
  const std::wstring picture = tree_.Path("copied/photo one.png");
  std::filesystem::create_directories(fw::ToPosixPath(tree_.Path("copied")));
  ASSERT_EQ(image.SaveToFile(picture, CISImageEx::kKindPng), 0u);
  ImageKitDest png;
  ASSERT_EQ(image.WriteImage(png, CISImageEx::kKindPng), 0u);
  const std::wstring notes = tree_.WriteFile("copied/notes.txt", "text");

  services_->clipboard = {{L"image/png", png.Bytes()}};
  view.ExecuteCommand(CDravelinViewCommon::kCmdPasteAttachment);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_TRUE(existed[0]);
  EXPECT_EQ(fw::ToPosixPath(handed[0]).extension(), ".jpg");
  EXPECT_FALSE(std::filesystem::exists(fw::ToPosixPath(handed[0])));

  handed.clear();
  existed.clear();
  const test::LogCapture log;
  const std::string root = fw::ToPosixPath(tree_.Path("copied")).string();
  services_->clipboard = {
      UriList("file://" + root + "/notes.txt\r\nfile://" + root + "/photo%20one.png\r\n")};
  view.ExecuteCommand(CDravelinViewCommon::kCmdPasteAttachment);
  EXPECT_EQ(handed, std::vector<std::wstring>{picture});
  // The user's file stays where it is.
  EXPECT_TRUE(std::filesystem::exists(fw::ToPosixPath(picture)));
  EXPECT_EQ(log.Count(Log::kWrn, "DravelinViewCommon",
                      "Pasted file skipped, no picture: " + fw::WideToUtf8(notes)),
            1);
}

// The symbol bar beside the view: one symbol panel per layer name, made when the layer first
// becomes active and kept; the panel of the layer left hides, the new one shows in the bar; 8693
// empties the search box.
TEST_F(ViewDgmEditorTest, OneSymbolPanelPerLayer) {
  CAppCommon app;
  kDrawing& drawing = AddDrawing(L"Scene", 3, {L"Symbols"});
  CViewDgmEditor& view = MakeView();
  CSymbolBar bar(frame_.get(), frame_.get());
  view.SetSymbolBar(&bar);
  Select(drawing);
  ASSERT_EQ(view.LayerName(), L"Main");
  CSymbolDialog* main = view.SymbolDialogOf(L"Main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(bar.SymbolPanel, main);
  EXPECT_FALSE(main->Hidden);
  EXPECT_EQ(main->LayerName, L"Main");
  EXPECT_EQ(view.SymbolDialogOf(L"Symbols"), nullptr);

  view.SelectLayer(L"Symbols");
  CSymbolDialog* symbols = view.SymbolDialogOf(L"Symbols");
  ASSERT_NE(symbols, nullptr);
  EXPECT_EQ(bar.SymbolPanel, symbols);
  EXPECT_TRUE(main->Hidden);
  EXPECT_FALSE(symbols->Hidden);
  EXPECT_EQ(bar.CurrentLayerName, L"Symbols");

  // Back on the first layer: the same panel again.
  view.SelectLayer(L"Main");
  EXPECT_EQ(view.SymbolDialogOf(L"Main"), main);
  EXPECT_EQ(bar.SymbolPanel, main);
  EXPECT_TRUE(symbols->Hidden);

  // The panel's editor is the view: its drawing, and the next label number stored on it.
  EXPECT_EQ(view.SymbolDrawing(), &drawing);
  EXPECT_EQ(drawing.Qry_Property(CSymbolDialog::kPropNextLabel), L"1");

  bar.SearchBox().Edit().SetEditText(L"cone");
  view.ExecuteCommand(CViewDgmEditor::kCmdClearSymbolSearch);
  EXPECT_EQ(bar.SearchBox().Edit().Text(), L"");
  view.SetSymbolBar(nullptr);
  view_.reset();  // its panels go before the application and the bar
}

}  // namespace
}  // namespace editor_view_dgm_editor_test
