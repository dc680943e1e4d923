// The link-symbol library the build writes into the program folder's System/links.tvps: a
// compound file olefile reads, a case the document opens, six drawings that each make a placed
// symbol, and the icons a layer makes from it under the shared data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/DocumentHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/RSymb.h"
#include "support/OlefileListing.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace symbols_link_library_test {
namespace {

namespace fs = std::filesystem;

const fs::path kLibrary = fs::path(PYR_BUILD_TREE) / "System" / "links.tvps";
const wchar_t* const kNames[] = {L"CAMERA",  L"ARROW",    L"CAMERA_P",
                                 L"ARROW_P", L"CAMERA_C", L"ARROW_C"};

class LinkLibraryTest : public ::testing::Test {
 protected:
  LinkLibraryTest() { RegisterShapeClasses(); }

  std::unique_ptr<CDravelinDoc> Open() {
    // A copy of its own: opening takes the file for itself, and other tests read the shipped one
    // at the same time.
    const std::wstring copy = temp_.Path("links.tvps");
    fs::copy_file(kLibrary, fw::ToPosixPath(copy), fs::copy_options::overwrite_existing);
    auto doc = std::make_unique<CDravelinDoc>();
    std::wstring error;
    EXPECT_TRUE(doc->LoadFromFile(copy, error)) << fw::WideToUtf8(error);
    return doc;
  }

  // Every icon kind and drawing kind makes its link symbol from the library the layer finds.
  void MakesEachIcon();

  test::TempTree temp_;
  test::DocumentEnvironment environment_{temp_};
};

TEST_F(LinkLibraryTest, OlefileReadsTheLibrary) {
  PYR_REQUIRE(fs::exists(PYR_PYTHON3), "python3");
  const std::wstring copy = temp_.Path("links.tvps");
  fs::copy_file(kLibrary, fw::ToPosixPath(copy));
  const std::vector<std::string> listing = test::OlefileListing(temp_, copy);
  ASSERT_FALSE(listing.empty());
  EXPECT_TRUE(listing[0].starts_with("sector ")) << listing[0];
  bool contents = false;
  for (const std::string& line : listing) contents |= line.starts_with("stream Contents ");
  EXPECT_TRUE(contents);
}

TEST_F(LinkLibraryTest, EachDrawingOfTheCaseMakesAPlacedSymbol) {
  const std::unique_ptr<CDravelinDoc> doc = Open();
  kWrkBk* workbook = doc->GetWorkbook();
  ASSERT_NE(workbook, nullptr);
  std::set<std::wstring> names;
  for (const auto& member : workbook->Scenes().Members()) {
    if (const auto* scene = dynamic_cast<const kDrawing*>(member.get())) {
      names.insert(scene->GetName());
    }
  }
  EXPECT_EQ(names, std::set<std::wstring>(std::begin(kNames), std::end(kNames)));
  for (const wchar_t* name : kNames) {
    SCOPED_TRACE(fw::WideToUtf8(name));
    kDrawing* drawing = workbook->FindSceneByName(name);
    ASSERT_NE(drawing, nullptr);
    const std::unique_ptr<kShape> symbol = drawing->AddSymbol(drawing->Qry_Scale());
    const auto* placed = dynamic_cast<const kRSymb*>(symbol.get());
    ASSERT_NE(placed, nullptr);
    EXPECT_GE(placed->Members().GetCount(), 3);
  }
}

// The layer finds the library under the shared data folder's "System" folder, or else the one
// the program ships in its own System folder.
TEST_F(LinkLibraryTest, ALayerMakesEachIconFromTheInstalledLibrary) {
  CDravelinDoc::InstallModelHooks();
  const std::wstring shared = temp_.MakeDir("shared");
  fs::create_directories(fw::ToPosixPath(shared + L"\\System"));
  fs::copy_file(kLibrary, fw::ToPosixPath(shared + L"\\System\\links.tvps"));
  environment_.Globals().sharedDataFolder = shared;
  MakesEachIcon();
}

TEST_F(LinkLibraryTest, WithoutASharedCopyTheProgramsOwnLibraryServes) {
  CDravelinDoc::InstallModelHooks();
  environment_.Globals().sharedDataFolder = temp_.MakeDir("empty-shared");
  environment_.Globals().systemFolder = fw::FromPosixPath(kLibrary.parent_path().string());
  MakesEachIcon();
}

void LinkLibraryTest::MakesEachIcon() {
  kDrawing drawing(L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kLayer* layer = drawing.AddLayer(std::wstring(L"Main"));
  const struct {
    int kind;
    const wchar_t* iconKind;
    const wchar_t* source;
  } cases[] = {{1, L"CAMERA", L"links.tvps\\CAMERA"},   {1, L"ARROW", L"links.tvps\\ARROW"},
               {2, L"CAMERA", L"links.tvps\\CAMERA_P"}, {5, L"ARROW", L"links.tvps\\ARROW_P"},
               {4, L"CAMERA", L"links.tvps\\CAMERA_C"}, {4, L"ARROW", L"links.tvps\\ARROW_C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.source));
    drawing.SetPropertyInt(kDrawing::kPropSceneKind, c.kind);
    const std::unique_ptr<kShape> icon = layer->MakeLinkSymbol(drawing, c.iconKind, L"att-1");
    const auto* link = dynamic_cast<const kLinkSymb*>(icon.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Qry_Property(32), c.source);
    EXPECT_EQ(link->LinkTarget(), L"att-1");
  }
}

}  // namespace
}  // namespace symbols_link_library_test
