// The layer's symbol paint tool over the shipped library: the path of text 1 becomes the tool's
// placed symbol, placed by a drag with its symbol path and source; a path without an instance
// and a symbol without its document start nothing and log why.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DocTestSupport.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/cmd/Event.h"
#include "model/SymbolHooks.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/PolyArc.h"
#include "model/shape/LinearHooks.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/RSymb.h"
#include "support/LayerMouseFixture.h"
#include "support/LogFile.h"
#include "symbols/SymbolConfig.h"
#include "symbols/SymbolContext.h"
#include "symbols/SymbolMgr.h"
#include "symbols/SymbolModelHooks.h"
#include "TestTreePaths.h"

namespace symbols_symbol_paint_test {
namespace {

constexpr const char* kScope = "kLayer::Ntfy_event";

class SymbolPaintTest : public test::LayerMouseFixture {
 protected:
  SymbolPaintTest() : LayerMouseFixture(600) {}
  void SetUp() override {
    RegisterShapeClasses();
    LayerMouseFixture::SetUp();
    mgr_.SetApplicationFilter(L"QTV");
    ASSERT_EQ(
        mgr_.Initialize(L"en-US", fw::FromPosixPath(PYR_BUILD_TREE), {}, tree_.MakeDir("user")), 0);
    InstallSymbolHooks(mgr_);
    // A shipped symbol with a display text.
    for (const auto& [path, instance] : mgr_.dictionary.catalogue) {
      if (!instance->Symbol->SymbolText.empty()) {
        path_ = path;
        break;
      }
    }
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override {
    RemoveSymbolHooks(mgr_);
    LayerMouseFixture::TearDown();
  }
  void Paint(const std::wstring& path) {
    event_cmd event(&context_, layer_cmd::kSymbolPaint, path);
    drawing_->Exec_EditorCommand(event);
  }

  test::DocumentEnvironment environment_{tree_};
  CSymbolMgr mgr_;
  std::wstring path_;
};

TEST_F(SymbolPaintTest, ALibrarySymbolIsPlacedByDrag) {
  test::LogCapture log;
  Paint(path_);
  auto* tool = dynamic_cast<kRSymb*>(layer_->Qry_ToolShape());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->Qry_Property(kDrawing::kPropSymbolPath), path_);
  Drag(SPoint(300, 300), SPoint(360, 300));
  EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
  kRSymb* placed = LastShape<kRSymb>();
  ASSERT_NE(placed, nullptr);
  EXPECT_GE(placed->Members().GetCount(), 1u);
  // The path the library's display text is looked up by stays with the placed symbol.
  EXPECT_EQ(placed->Qry_Property(kDrawing::kPropSymbolPath), path_);
  // Its source is the symbol's file.
  EXPECT_NE(placed->Qry_Property(kDrawing::kPropSource)
                .find(mgr_.dictionary.GetSymbolInstance(path_)->Symbol->Filename),
            std::wstring::npos);
  EXPECT_EQ(log.CountSeverity(Log::kErr), 0);
}

// Form layout tags read the same documents: the first drawing of a library instance's.
TEST_F(SymbolPaintTest, TheSymbolDrawingOfAPath) {
  const std::unique_ptr<kDrawing> drawing = SymbolHooks::SymbolDrawing(path_);
  ASSERT_NE(drawing, nullptr);
  EXPECT_NE(drawing->FindLayerByName(L"Symbol"), nullptr);
  EXPECT_EQ(SymbolHooks::SymbolDrawing(L"QTV\\Incident\\Symbols\\none.dra"), nullptr);
  RemoveSymbolHooks(mgr_);
  EXPECT_EQ(SymbolHooks::SymbolDrawing(path_), nullptr);
}

// A library symbol whose drawing's "Symbol" layer holds one line starts over a short segment.
TEST_F(SymbolPaintTest, ALineSymbolStartsOverAShortSegment) {
  SymbolHooks::Get().symbolDocument = [](const std::wstring&) {
    SymbolHooks::SymbolDocument answer;
    answer.found = true;
    answer.file = L"line.dra";
    answer.workbook = std::make_shared<kWrkBk>();
    auto drawing = std::make_unique<kDrawing>(L"line", kScale());
    drawing->AddLayer(std::wstring(L"Symbol"))
        ->AddShape(LinearHooks::NewLine(SPoint(0, 0), SPoint(400, 300)), 0);
    answer.workbook->AppendScene(std::move(drawing));
    return answer;
  };
  Paint(L"QTV\\Incident\\Symbols\\line.dra");
  auto* line = dynamic_cast<kLnWrap*>(layer_->Qry_ToolShape());
  ASSERT_NE(line, nullptr);
  const auto* chain = dynamic_cast<const olPolyArc*>(&line->Outline());
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->Qry_SegmentCount(), 1);
  EXPECT_EQ(chain->Qry_StartPoint(), SPoint(0, 0));
  EXPECT_EQ(chain->Qry_EndPoint(), SPoint(5, 0));
}

TEST_F(SymbolPaintTest, FailuresStartNothingAndAreLogged) {
  {
    test::LogCapture log;
    Paint(L"QTV\\Incident\\Symbols\\none.dra");
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(log.Count(Log::kErr, kScope,
                        "Error processing ID_LSYMB_PAINT cmd - SymbolInstance object invalid"),
              1);
  }
  {
    // The library moved away from its data file.
    mgr_.context->SymbolFolderIn = tree_.MakeDir("empty");
    test::LogCapture log;
    Paint(path_);
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(log.Count(Log::kErr, kScope, "Error processing ID_LSYMB_PAINT cmd - Error message: "),
              1);
  }
  {
    RemoveSymbolHooks(mgr_);
    test::LogCapture log;
    Paint(path_);
    EXPECT_EQ(layer_->Qry_ToolShape(), nullptr);
    EXPECT_EQ(log.Count(Log::kErr, kScope,
                        "Error processing ID_LSYMB_PAINT cmd - SymbolInstance object invalid"),
              1);
  }
}

}  // namespace
}  // namespace symbols_symbol_paint_test
