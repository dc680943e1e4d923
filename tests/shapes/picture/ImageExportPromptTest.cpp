// The export of a picture through the save prompt: the plain copy of its bytes, the annotated
// image in an export format (read back by identify), the formats offered and the one preselected,
// the extension the confirm step gives a name, and the error boxes of cancelled, refused and
// failed writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ISImageEx.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/ReplacingFile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/figure/CfRect.h"
#include "model/geom/Rect.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "model/style/StyleLine.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/DlgImageExport.h"
#include "shapes/picture/Image.h"
#include "shapes/picture/ImageSavePrompt.h"
#include "shapes/support/ImagePixels.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"

namespace shapes_picture_image_export_prompt_test {
namespace {

namespace fs = std::filesystem;

// Picture colours are written 0xRRGGBB, so this one is red 40, green 120, blue 200.
constexpr std::uint32_t kPhoto = 0x2878C8;
// Styles take a colour with red in the low byte, the reverse of kPhoto's order, so this is a red
// of 224 and not a blue.
constexpr std::int32_t kRedRef = 0x0000E0;

// The string table provider answers from this map. The %1 marks where the path or the reason goes:
// 6791 with a path gives "Unable to open " followed by that path, which the tests compare as a
// whole.
const std::map<unsigned, std::wstring>& Texts() {
  static const std::map<unsigned, std::wstring> texts{
      {5181, L"Save failed - %1"},
      {6791, L"Unable to open %1"},
      {6793, L"Supported image formats are: JPG, BMP, PNG, TIF, GIF, PCX, and TGA."},
      {8501, L"File"},
  };
  return texts;
}

// A file that cannot be opened reads as an empty vector rather than as an error, because both
// iterators are then at their end.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  // One level only. A subfolder would show up by its own name, its contents would not.
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The directory iterator promises no order, and the tests compare the list with a fixed vector.
  std::sort(names.begin(), names.end());
  return names;
}

// The defaults are what a failed identify leaves behind: an empty kind and 0 x 0, which equals
// none of the expected values. The defaulted comparison covers all three fields.
struct Identified {
  std::string kind;
  int width = 0;
  int height = 0;
  bool operator==(const Identified&) const = default;
};

Identified Identify(const std::string& identify, const fs::path& path) {
  // The format prints one line such as "PNG 264 100", which the stream extraction below splits at
  // the spaces.
  const test::ToolResult run = test::RunTool({identify, "-format", "%m %w %h", path.string()});
  Identified found;
  if (run.status == 0) std::istringstream(run.out) >> found.kind >> found.width >> found.height;
  return found;
}

// One user choice of a path and a filter (counted from 1).
struct Choice {
  std::wstring path;
  // Lets a test name just a path, as {Out("x")}, and get the first format. 0 lies outside the list
  // and stands for no filter.
  unsigned filter = 1;
};

// Stands in for the save dialog: remembers what it was asked to show and offers the choices in
// turn to the confirm step, as a user would who tries again while the dialog stays open; the
// user cancels once the choices run out.
class ScriptedPrompt {
 public:
  ScriptedPrompt() {
    // The installed callback holds this object's address, which is why the class cannot be copied
    // and why the destructor must take the callback out again.
    ImageSavePrompt::SetShower([this](ImageSaveRequest& request) { return Show(request); });
  }
  // Sets no shower instead of restoring an earlier one, so two prompts must not be alive at once.
  // The tests' loops keep to this by creating the prompt inside the loop body.
  ~ScriptedPrompt() { ImageSavePrompt::SetShower(nullptr); }
  ScriptedPrompt(const ScriptedPrompt&) = delete;
  ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

  std::vector<Choice> choices;
  // Counts the dialogs opened, not the choices tried in them. A value of 0 shows that the export
  // gave up before asking the user.
  int shown = 0;
  std::optional<ImageSaveRequest> seen;
  // The paths the confirm step was asked about, and its answers.
  std::vector<std::pair<std::wstring, bool>> confirms;

 private:
  bool Show(ImageSaveRequest& request) {
    ++shown;
    // Copied before any choice is applied, so the tests see the proposed name and the preselected
    // filter and not the values written back below.
    seen = request;
    for (const Choice& choice : choices) {
      // A request without a confirm step accepts the first choice. The choice is const here, so an
      // extension added by the confirm step does not come back through it; the tests read that
      // from the dialog's PathName() or from the folder.
      const bool ok = !request.confirm || request.confirm(choice.path, choice.filter);
      confirms.emplace_back(choice.path, ok);
      if (ok) {
        request.fileName = choice.path;
        request.filterIndex = choice.filter;
        return true;
      }
    }
    // Every choice was refused or there was none. The file name and filter index of the request
    // are left as they came, and false means cancelled.
    return false;
  }
};

class ImageExportPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    RegisterShapeClasses();
    // The profile is an empty file in the test's own tree, so the settings do not start from
    // values kept elsewhere on the machine.
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      const auto found = Texts().find(id);
      if (found == Texts().end()) return std::nullopt;
      return found->second;
    });
    // Records the box and answers OK at once, so no test waits for a user. The handler captures
    // the fixture, hence TearDown must remove it before the fixture is gone.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.emplace_back(text, flags);
      return static_cast<int>(fw::kIdOk);
    });
    // Exports get a folder of their own, apart from the source pictures, so that its listing shows
    // exactly what an export left behind, temporaries included.
    out_ = tree_.Root() / "out";
    fs::create_directories(out_);
  }
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    fw::StringTable::SetProvider(nullptr);
    // The tests that make a write fail install this hook and leave it in place; clearing it here
    // keeps the failure out of the tests that follow.
    fw::ReplacingFile::SetTestHookBeforeRename(nullptr);
  }

  std::wstring WritePicture(const std::string& name, int width, int height, unsigned kind) {
    CISImageEx image;
    // Four white columns at the left, the photo colour in the rest.
    test::Fill24(image, width, height, [](int x, int) { return x < 4 ? 0xFFFFFFu : kPhoto; });
    const std::wstring path = tree_.Path(name);
    // A function that returns a value cannot use ASSERT, so a failed save is reported here and the
    // test goes on with the path.
    EXPECT_EQ(image.SaveToFile(path, kind), CISImageEx::kOk);
    return path;
  }
  // The picture on the drawing, ten logical units a pixel, its frame's bottom left at 0.
  kImage* AddPicture(const std::wstring& path, int width, int height) {
    auto picture = std::make_unique<kImage>(
        path, kRect(SPoint(width * 5, height * 5), width * 10, height * 10, 0.0));
    // Taken before ownership moves to the layer. The pointer holds until the layers are cleared,
    // so loops that call ClearLayers must add the picture anew.
    kImage* raw = picture.get();
    // Adds a new layer on each call, whereas AddBox looks for its layer first and reuses it.
    drawing_.AddLayer(std::wstring(L"Photo"))->AddShape(std::move(picture), 0);
    return raw;
  }
  void AddBox(const SPoint& centre, std::int32_t width, std::int32_t height) {
    kLayer* notes = drawing_.FindLayerByName(L"Notes");
    if (notes == nullptr) notes = drawing_.AddLayer(std::wstring(L"Notes"));
    auto box = std::make_unique<kCfWrap>(std::make_unique<cfRect>(centre, width, height, 0.0));
    box->GetStyle().SetLineColorRgb(kRedRef, 0);
    box->GetStyle().SetLineWeight(0);
    box->GetStyle().SetFillRgb(kRedRef, ksFill::kSolid, 0);
    notes->AddShape(std::move(box), 0);
  }
  std::wstring Out(const std::string& name) const { return (out_ / name).wstring(); }
  // The formats without globals: the fixed table.
  static std::vector<const kImageExportFilter*> Formats() {
    return CDlgImageExport::ExportFormats();
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  // Built from scale_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  kDrawing drawing_{L"Scene", scale_};
  fs::path out_;
  // Text and flags of each box in the order shown. Tests that check for exactly one box per case
  // clear it at the start of the case.
  std::vector<std::pair<std::wstring, unsigned>> boxes_;
};

// ---- Plain export ----

TEST_F(ImageExportPromptTest, PlainExportCopiesThePicturesOwnBytes) {
  const std::wstring jpeg = WritePicture("shot.jpg", 40, 30, CISImageEx::kKindJpeg);
  const std::wstring png = WritePicture("scan.png", 40, 30, CISImageEx::kKindPng);
  const struct {
    const char* name;
    const std::wstring* source;
    std::wstring file;  // property 8
    ImageSaveRequest::Filter filter;
    const wchar_t* defaultExtension;
    const wchar_t* proposed;
  } cases[] = {
      {"jpeg file", &jpeg, L"C:\\Photos\\shot.jpg", {L"JPG File", L"*.jpg"}, L"jpg", L"shot"},
      {"png file", &png, L"C:\\Scans\\Scan.PNG", {L"PNG File", L"*.png"}, L"png", L"Scan"},
      // No name: "image." and the image type's extension.
      {"nameless picture", &png, L"", {L"PNG File", L"*.png"}, L"png", L"image.PNG"},
  };
  settings_->WriteString(L"Export", L"DefaultFolder", L"/exports/here");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.ClearLayers();
    kImage* picture = AddPicture(*c.source, 40, 30);
    // The name is replaced after the picture was made from the real file. The proposed name and
    // extension must follow this property, while the exported bytes must still be those of the
    // source.
    picture->SetProperty(kImage::kPropFile, c.file);
    ScriptedPrompt prompt;
    // An extension that fits no image format: the plain export must write under the name as given
    // and append nothing.
    prompt.choices = {{Out(std::string(c.name) + ".bin")}};
    ASSERT_TRUE(picture->ExportToFile(false, nullptr, drawing_));
    ASSERT_TRUE(prompt.seen.has_value());
    EXPECT_EQ(prompt.seen->filters, std::vector<ImageSaveRequest::Filter>{c.filter});
    EXPECT_EQ(prompt.seen->defaultExtension, c.defaultExtension);
    EXPECT_EQ(prompt.seen->fileName, c.proposed);
    EXPECT_EQ(prompt.seen->initialFolder, L"/exports/here");
    EXPECT_EQ(Bytes(out_ / (std::string(c.name) + ".bin")), Bytes(fw::ToPosixPath(*c.source)));
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ImageExportPromptTest, CancelledExportWritesAndShowsNothing) {
  kImage* picture = AddPicture(WritePicture("shot.png", 40, 30, CISImageEx::kKindPng), 40, 30);
  AddBox(SPoint(300, 150), 100, 100);
  for (const bool annotated : {false, true}) {
    SCOPED_TRACE(annotated ? "annotated" : "plain");
    ScriptedPrompt prompt;  // no choice: the user cancels
    EXPECT_FALSE(picture->ExportToFile(annotated, nullptr, drawing_));
    // The prompt was reached, so the false result comes from the cancel and not from an earlier
    // failure.
    EXPECT_EQ(prompt.shown, 1);
    EXPECT_TRUE(prompt.confirms.empty());
  }
  EXPECT_TRUE(Listing(out_).empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ImageExportPromptTest, PlainExportThatCannotWriteKeepsTheTargetWhole) {
  const std::wstring source = WritePicture("shot.jpg", 40, 30, CISImageEx::kKindJpeg);
  kImage* picture = AddPicture(source, 40, 30);
  const std::string old = "the older file";
  // The temporary stream closes at the end of this statement, so the old bytes are on disk before
  // the export starts.
  std::ofstream(out_ / "kept.jpg", std::ios::binary) << old;
  const struct {
    const char* name;
    std::wstring path;
    bool failRename;
  } cases[] = {
      {"folder missing", Out("missing/shot.jpg"), false},
      {"write fails before the rename", Out("kept.jpg"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    // A hook that returns false makes the write fail just before the new file would replace the
    // old one. The plus turns the lambda into a plain function pointer, which the conditional
    // needs to find a common type with nullptr.
    fw::ReplacingFile::SetTestHookBeforeRename(c.failRename ? +[](const fs::path&) { return false; }
                                                            : nullptr);
    ScriptedPrompt prompt;
    prompt.choices = {{c.path}};
    EXPECT_FALSE(picture->ExportToFile(false, nullptr, drawing_));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].first, L"Unable to open " + fw::ShownPath(c.path));
    EXPECT_EQ(boxes_[0].second, static_cast<unsigned>(fw::kMbIconError));
  }
  // Neither a partial file nor a temporary is left; the older file keeps its bytes.
  EXPECT_EQ(Listing(out_), std::vector<std::string>{"kept.jpg"});
  std::ifstream in(out_ / "kept.jpg");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
}

TEST_F(ImageExportPromptTest, PictureWithoutBytesIsNotExported) {
  kImage empty;
  empty.SetProperty(kImage::kPropFile, L"missing.png");
  for (const bool annotated : {false, true}) {
    SCOPED_TRACE(annotated ? "annotated" : "plain");
    boxes_.clear();
    ScriptedPrompt prompt;
    // A usable choice is ready, so an export that wrongly asked would also write a file and show
    // up in the listing.
    prompt.choices = {{Out("never.png"), 2}};
    EXPECT_FALSE(empty.ExportToFile(annotated, nullptr, drawing_));
    EXPECT_EQ(prompt.shown, 0);
    ASSERT_EQ(boxes_.size(), 1u);
    // Compared by its start, since the reason in place of %1 differs from case to case or may
    // change.
    EXPECT_TRUE(boxes_[0].first.starts_with(L"Save failed - ")) << fw::WideToUtf8(boxes_[0].first);
  }
  EXPECT_TRUE(Listing(out_).empty());
}

// ---- Annotated export ----

TEST_F(ImageExportPromptTest, AnnotatedExportWritesTheChosenFormatAtThePicturesScale) {
  PYR_REQUIRE_TOOL(identify, "identify");
  const struct {
    const char* name;
    Choice choice;
    const char* written;
    Identified expected;
  } cases[] = {
      // An annotation right of the photo: 260 pixels for the extent and 2 of margin each side.
      {"png chosen", {Out("marked.png"), 2}, "marked.png", {"PNG", 264, 100}},
      {"jpeg chosen for a png name", {Out("marked.png"), 1}, "marked.png.jpg", {"JPEG", 264, 100}},
      {"name without an extension", {Out("marked"), 1}, "marked.jpg", {"JPEG", 264, 100}},
  };
  kImage* picture = AddPicture(WritePicture("shot.png", 200, 100, CISImageEx::kKindPng), 200, 100);
  // The box spans 1801 to 2599 across, 1800 to 2600 with its bound, and the photo's bound runs
  // from -1 to 2001. The extent is thus 2601 units against the photo's 2002: 200 * 2601 / 2002
  // gives 260 pixels, and the margins make 264. Its height stays inside the photo, so the 100 rows
  // remain.
  AddBox(SPoint(2200, 500), 798, 398);
  settings_->WriteString(L"Export", L"DefaultFolder", L"/exports");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompt prompt;
    prompt.choices = {c.choice};
    ASSERT_TRUE(picture->ExportToFile(true, nullptr, drawing_));
    ASSERT_TRUE(prompt.seen.has_value());
    // The formats without the metafiles, the picture's own one preselected.
    EXPECT_EQ(prompt.seen->filters,
              (std::vector<ImageSaveRequest::Filter>{{L"JPEG Image (*.jpg)", L"*.jpg"},
                                                     {L"PNG Image (*.png)", L"*.png"}}));
    EXPECT_EQ(prompt.seen->filterIndex, 2u);
    // The proposed name comes without the source's .png; the confirm step adds the extension of
    // whichever format is chosen.
    EXPECT_EQ(prompt.seen->fileName, L"shot");
    EXPECT_EQ(prompt.seen->initialFolder, L"/exports");
    // Checks the format of the content as well as the name, so a PNG written under a .jpg name
    // would fail.
    EXPECT_EQ(Identify(identify, out_ / c.written), c.expected);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ImageExportPromptTest, AnnotatedImageTooLargeIsExportedSmaller) {
  PYR_REQUIRE_TOOL(identify, "identify");
  const struct {
    const char* name;
    SPoint box;
    // The maximum size the export ends with; none: the natural size.
    std::optional<SPoint> maxSize;
  } cases[] = {
      {"within the limit", SPoint(2500, 2500), std::nullopt},
      // The canvas at natural size passes 16000000 bytes: four fifths of the photo.
      {"over the limit", SPoint(24500, 24500), SPoint(80, 80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawing_.ClearLayers();
    kImage* picture =
        AddPicture(WritePicture("square.png", 100, 100, CISImageEx::kKindPng), 100, 100);
    // Placed to the right and above, so both sides of the canvas grow. At 24500 the canvas is 2459
    // x 2459 pixels of 3 bytes, 18140043 bytes and over the limit; at 2500 it is 264 x 264.
    AddBox(c.box, 198, 198);
    CISImageEx direct;
    std::wstring error;
    // A direct render with the maximum size the export should settle on. The exported file must
    // have the same dimensions, which pins the size chosen without repeating the arithmetic.
    ASSERT_TRUE(picture->Exec_CreateAnnotatedImage(nullptr, drawing_, direct, c.maxSize, error));
    ScriptedPrompt prompt;
    prompt.choices = {{Out("big.png"), 2}};
    ASSERT_TRUE(picture->ExportToFile(true, nullptr, drawing_));
    const Identified expected{"PNG", static_cast<int>(direct.GetWidth()),
                              static_cast<int>(direct.GetHeight())};
    EXPECT_EQ(Identify(identify, out_ / "big.png"), expected);
    if (c.maxSize) {
      // The maximum size is a box to fit into, so the result may be smaller than 80 but not
      // larger.
      EXPECT_LE(expected.width, 80);
      EXPECT_LE(expected.height, 80);
    } else {
      EXPECT_GT(expected.width, 200);
    }
  }
  EXPECT_TRUE(boxes_.empty());
}

// ---- Formats and the preselected filter ----

TEST_F(ImageExportPromptTest, MetafilesAreNotOfferedAndTheLastMatchingFormatIsPreselected) {
  kImageExportFilter wmf{6676, L"Windows Metafile (*.wmf)", L"*.wmf", L"image/wmf"};
  kImageExportFilter emf{6677, L"Enhanced Metafile (*.emf)", L"*.emf", L"image/emf"};
  kImageExportFilter jpeg{6671, L"JPEG Image (*.jpg)", L"*.jpg", L"image/jpeg"};
  kImageExportFilter png{6675, L"PNG Image (*.png)", L"*.png", L"image/png"};
  kImageExportFilter png2{6700, L"PNG Again (*.png)", L"*.png", L"image/png"};
  kGlobals globals;
  // The list holds addresses, so the filters are declared before globals and outlive it. While
  // globals exists, ExportFormats draws on this list instead of the fixed table.
  globals.imageFileTypes = {&wmf, &jpeg, &emf, &png, &png2};
  const std::vector<const kImageExportFilter*> formats = CDlgImageExport::ExportFormats();
  // Pointers are compared: the two PNG entries stay separate and the given order is kept.
  EXPECT_EQ(formats, (std::vector<const kImageExportFilter*>{&jpeg, &png, &png2}));

  const struct {
    const wchar_t* extension;
    unsigned index;
  } cases[] = {
      {L"jpg", 1},
      {L"JPG", 1},
      {L"png", 3},
      {L"Png", 3},
      // No format of its own: the first.
      {L"jpeg", 1},
      {L"bmp", 1},
      {L"", 1},
      {L"wmf", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.extension));
    // Indexes count from 1 within the filtered list. For "png" both entries 2 and 3 match and the
    // last wins, giving 3; "wmf" has no entry left after the filtering and falls back to 1.
    EXPECT_EQ(CDlgImageExport::FilterIndexOf(formats, c.extension), c.index);
  }
}

// ---- The confirm step ----

TEST_F(ImageExportPromptTest, ConfirmedNameTakesTheChosenFormatsExtension) {
  // The dot in the folder's name must not pass for the start of an extension when the file's own
  // name has none.
  fs::create_directories(out_ / "dir.v2");
  CISImageEx image;
  test::Fill24(image, 12, 8, [](int, int) { return kPhoto; });
  const struct {
    const char* name;
    std::string chosen;
    unsigned filter;
    std::string written;
    unsigned kind;
  } cases[] = {
      {"png name, jpeg chosen", "a.png", 1, "a.png.jpg", CISImageEx::kKindJpeg},
      {"no extension", "b", 1, "b.jpg", CISImageEx::kKindJpeg},
      {"trailing dots", "c...", 2, "c.png", CISImageEx::kKindPng},
      {"trailing dots and spaces", "d . .  ", 2, "d.png", CISImageEx::kKindPng},
      {"extension in another case kept", "e.JPG", 1, "e.JPG", CISImageEx::kKindJpeg},
      {"matching extension kept", "f.png", 2, "f.png", CISImageEx::kKindPng},
      {"dot in the folder only", "dir.v2/g", 2, "dir.v2/g.png", CISImageEx::kKindPng},
      // A filter outside the list leaves the name as it stands.
      {"no filter", "h.png", 0, "h.png", CISImageEx::kKindPng},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDlgImageExport dialog(&image, Formats());
    std::wstring path = Out(c.chosen);
    // The step writes the image itself and returns 0 when it accepts. The path is changed in
    // place: "a.png" with JPEG becomes "a.png.jpg", while "c..." first loses its dots and becomes
    // "c.png".
    EXPECT_EQ(dialog.OnFileNameOK(path, c.filter), 0);
    EXPECT_EQ(path, Out(c.written));
    EXPECT_EQ(dialog.PathName(), Out(c.written));
    // Reads the written file back, which proves that it exists and that its format agrees with the
    // final name, also where no filter was given.
    EXPECT_EQ(CISImageEx::GetFileTypeFromFile(Out(c.written)), c.kind);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ImageExportPromptTest, FailedWriteKeepsThePromptOpenWithItsError) {
  CISImageEx image;
  test::Fill24(image, 12, 8, [](int, int) { return kPhoto; });
  const std::string old = "older bytes";
  std::ofstream(out_ / "kept.png", std::ios::binary) << old;
  const struct {
    const char* name;
    Choice refused;
    bool failRename;
    std::wstring box;
  } cases[] = {
      {"unknown extension without a filter",
       {Out("shot.xyz"), 0},
       false,
       L"Supported image formats are: JPG, BMP, PNG, TIF, GIF, PCX, and TGA."},
      // The path's own refusal, when opening it for writing fails.
      {"folder missing",
       {Out("missing/shot.png"), 2},
       false,
       L"An error occurred writing to file " + fw::ShownPath(Out("missing/shot.png"))},
      // Else the imaging kit's reason.
      {"write fails over an older file",
       {Out("kept.png"), 2},
       true,
       CISImageEx::GetErrorText(CISImageEx::kFileWrite)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    // Static because the hook is a plain function without captures and could not reach an ordinary
    // local. It is set again for each case.
    static bool failNext = false;
    failNext = c.failRename;
    fw::ReplacingFile::SetTestHookBeforeRename(+[](const fs::path&) {
      const bool fail = failNext;
      // Cleared on first use, so just one rename fails: the refused name hits the failure and
      // "second.png" then goes through in the same dialog.
      failNext = false;
      return !fail;
    });
    ScriptedPrompt prompt;
    // Refused first; the dialog stays open and the second name is written.
    prompt.choices = {c.refused, {Out("second.png"), 2}};
    CDlgImageExport dialog(&image, Formats());
    ASSERT_TRUE(dialog.DoModal(L"shot", 2, L""));
    // Both names were put to the confirm step within one DoModal call, so the refusal did not
    // close the dialog.
    ASSERT_EQ(prompt.confirms.size(), 2u);
    EXPECT_FALSE(prompt.confirms[0].second);
    EXPECT_TRUE(prompt.confirms[1].second);
    EXPECT_EQ(dialog.PathName(), Out("second.png"));
    // The refused name accounts for the single box; the successful second write must add none.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].first, c.box);
    EXPECT_EQ(boxes_[0].second, static_cast<unsigned>(fw::kMbIconError));
    // Removed after each case so that the listing at the end can demand that nothing but the older
    // file is left.
    fs::remove(out_ / "second.png");
  }
  // Nothing partial, no temporary; the older file keeps its bytes.
  EXPECT_EQ(Listing(out_), std::vector<std::string>{"kept.png"});
  std::ifstream in(out_ / "kept.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
}

}  // namespace
}  // namespace shapes_picture_image_export_prompt_test
