// The light-sequence workbook the build puts in the program folder's form tools: found where the
// form entry view looks for it, loaded as an icon workbook, its icons in one column of cells,
// each signal showing its own lit lamp and no other.
#include "app/ProgramFormTools.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/DocLoaders.h"
#include "document/DravelinDoc.h"
#include "fw/core/Profile.h"
#include "fw/core/Text.h"
#include "fw/draw/Color.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelClasses.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SystemRoutines.h"
#include "support/EnvVar.h"
#include "support/TempTree.h"

namespace app_program_form_tools_test {
namespace {

constexpr int kWidth = 62;
constexpr int kCellHeight = 74;

// The icons drawing painted at one logical unit a pixel, y up, logical (0, 0) at the image's
// top-left corner, over white.
fw::ImageBuffer PaintIcons(kDrawing& icons, int height) {
  fw::ImageBuffer image(kWidth, height, 0xFFFFFFFFu);
  auto device = fw::DeviceContext::ForImage(image, 96);
  {
    SDC sdc(*device, icons.Qry_Scale(), 1);
    device->SetMapMode(fw::kMmAnisotropic);
    device->SetWindowExt(1, 1);
    device->SetViewportExt(1, -1);
    device->SetViewportOrg(0, 0);
    sdc.SaveMapping();
    icons.Rira(sdc);
    icons.RiraActive(sdc);
  }
  device->Flush();
  return image;
}

bool CellHolds(const fw::ImageBuffer& image, int row, unsigned colour) {
  for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (fw::PixelToColor(image.Pixel(x, y)) == colour) return true;
    }
  }
  return false;
}

class ProgramFormToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    // The product and version make_formsets writes its files as.
    globals_.productName = L"Pyrelta";
    globals_.buildVersion = L"8.0.2.11512";
  }
  void TearDown() override { fw::Profile::SetPath(L""); }

  // The three signals of the workbook's icons, each in its own cell with its own lamp lit.
  static void ExpectSignals(kWrkBk& workbook) {
    for (const wchar_t* name : app::kLightSequenceSymbols) {
      SCOPED_TRACE(fw::WideToUtf8(name));
      EXPECT_NE(workbook.FindSceneByName(name), nullptr);
    }
    kDrawing* icons = workbook.FindSceneByName(L"*Icons*");
    ASSERT_NE(icons, nullptr);
    kLayer* layer = icons->FindLayerByName(L"IconLayer1");
    ASSERT_NE(layer, nullptr);
    layer->Manager().EnsureInflated();
    std::vector<std::wstring> named;
    for (const auto& shape : layer->Manager().Members()) {
      const std::wstring name = shape->Qry_Property(kShape::kPropName);
      if (!name.empty()) named.push_back(name);
    }
    EXPECT_EQ(named, (std::vector<std::wstring>{L"Green", L"Amber", L"Red"}));

    const int rows = static_cast<int>(app::kLightSequenceSymbols.size());
    const fw::ImageBuffer image = PaintIcons(*icons, rows * kCellHeight);
    for (int row = 0; row < rows; ++row) {
      for (std::size_t lamp = 0; lamp < app::kLightSequenceLampColours.size(); ++lamp) {
        SCOPED_TRACE(std::to_string(row) + " lamp " + std::to_string(lamp));
        EXPECT_EQ(CellHolds(image, row, app::kLightSequenceLampColours[lamp]),
                  static_cast<int>(lamp) == row);
      }
    }
  }

  test::TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
};

TEST_F(ProgramFormToolsTest, BuiltWorkbookLoadsWhereTheFormEntryViewLooks) {
  // The build tree is the program folder.
  test::EnvVar program{"PYRELTA_PROGRAM_DIR", nullptr};
  const std::wstring path = ExpandFolderAliases(L"&sysfldr\\FormTools\\ltseq") + L".tvps";
  std::wstring error;
  std::unique_ptr<kWrkBk> workbook = LoadIconWorkbook(path, error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(path) << ": " << fw::WideToUtf8(error);
  ExpectSignals(*workbook);
}

TEST_F(ProgramFormToolsTest, WrittenWorkbookReadsBack) {
  const std::wstring path = tree_.Path("ltseq.tvps");
  std::wstring error;
  ASSERT_TRUE(app::WriteLightSequenceWorkbook(path, error)) << fw::WideToUtf8(error);
  std::unique_ptr<kWrkBk> workbook = LoadIconWorkbook(path, error);
  ASSERT_NE(workbook, nullptr) << fw::WideToUtf8(error);
  ExpectSignals(*workbook);
}

}  // namespace
}  // namespace app_program_form_tools_test
