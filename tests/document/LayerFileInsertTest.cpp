// The layer's Image and DXF commands through the editor's command input, with the importer the
// case document installs at start-up: one undoable action each, the zoom after a DXF import, the
// importer's message for a bad file, and a picture fitted within half the drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestTreePaths.h"
#include "document/DravelinDoc.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/cmd/Event.h"
#include "model/drawing/LayerCommandIds.h"
#include "model/drawing/LayerInsertFile.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/RSymb.h"

#include "../model/cmd/EditorFixture.h"

namespace document_layer_file_insert_test {
namespace {

// Sends insert commands for a DXF file or a picture to the drawing's editor command handler and
// checks what reaches the layer, the undo history, the window's command list and the message
// boxes. SetUp extends the base fixture with known strings and a recording message box handler, so
// undo names and errors can be compared as text. The tests note the member or action counts first,
// send a command, and compare the counts afterwards. A command with an empty path gets its file
// from the prompt callback. That callback and the message box handler are global, so TearDown
// clears both.
class LayerFileInsertTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    RegisterModelClasses();
    RegisterShapeClasses();
    CDravelinDoc::InstallModelHooks();
    // Three ids get the texts that the tests look for; other ids fall through to the base
    // fixture's strings.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      switch (id) {
        case 6352:
          return L"Import DXF file";
        case 6403:
          return L"Import Image";
        case 33132:
          return L"Import: Format error reading DXF file";
        default:
          return EditorTest::FixtureStrings(id);
      }
    });
    // The handler captures this fixture, so TearDown must replace it before boxes_ is destroyed.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.emplace_back(text, flags);
      return 1;
    });
    window_.clientRect = fw::Rect{0, 0, 400, 300};
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    // The picture test's prompt captures its locals by reference; left installed, it would refer
    // to variables that no longer exist.
    LayerFileImports::Get().promptOpen = nullptr;
    EditorTest::TearDown();
  }

  void Send(int id, const std::wstring& path) {
    event_cmd event(&context_, id, path);
    drawing_.Exec_EditorCommand(event);
  }

  std::wstring Write(const char* name, const std::string& bytes) {
    const std::filesystem::path path = tree_.Root() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path reaches the importer. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << bytes;
    return fw::Utf8ToWide(path.string());
  }

  std::wstring UndoText() {
    std::wstring text;
    drawing_.History().Qry_UndoText(text);
    return text;
  }

  std::vector<std::pair<std::wstring, unsigned>> boxes_;
};

// DXF is a list of line pairs, a group code and then its value. Codes 10 and 20 give the start (0,
// 0), 11 and 21 the end (10, 0), so the import yields one line, ten units long.
const char kLineFile[] =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n";

TEST_F(LayerFileInsertTest, ADxfFileImportsAsOneUndoableActionAndZoomsToFit) {
  const std::size_t members = layer_->Manager().Members().size();
  // The second name shows that an upper-case extension is accepted too.
  for (const char* name : {"site.dxf", "SITE.DXF"}) {
    SCOPED_TRACE(name);
    // Drops the first pass's zoom command; otherwise the exact comparison below would see two in
    // the second pass.
    window_.commands.clear();
    Send(layer_cmd::kInsertDxf, Write(name, kLineFile));
    ASSERT_EQ(layer_->Manager().Members().size(), members + 1);
    const auto* symbol = dynamic_cast<const kRSymb*>(layer_->Manager().Members().back().get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Members().GetCount(), 1u);
    // Ten feet at 100 units a foot, centred on the origin.
    const LRect bound = symbol->Qry_BoundRect();
    EXPECT_NEAR(bound.right - bound.left, 1000, 2);
    EXPECT_NE(UndoText().find(L"Import DXF file"), std::wstring::npos);
    EXPECT_EQ(window_.commands, std::vector<std::uint32_t>{33422});
    EXPECT_TRUE(boxes_.empty());
    // Besides checking the undo, this brings the layer back to the starting count that the next
    // pass relies on.
    Undo();
    EXPECT_EQ(layer_->Manager().Members().size(), members);
  }
}

TEST_F(LayerFileInsertTest, ABadDxfFileShowsTheImportersMessageAndAddsNothing) {
  const std::size_t members = layer_->Manager().Members().size();
  // Actions are counted as well as members, since an empty action would leave the layer unchanged
  // and still add an undo step.
  const std::size_t actions = drawing_.History().Qry_Count();
  Send(layer_cmd::kInsertDxf, Write("notes.dxf", "not a drawing\n"));
  EXPECT_EQ(layer_->Manager().Members().size(), members);
  EXPECT_EQ(drawing_.History().Qry_Count(), actions);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].first, L"Import: Format error reading DXF file");
  EXPECT_EQ(boxes_[0].second, static_cast<unsigned>(fw::kMbIconError));
  EXPECT_TRUE(window_.commands.empty());
}

TEST_F(LayerFileInsertTest, APictureComesInWithinHalfTheDrawingAndUndoesInOneStep) {
  // Chosen in the prompt, so it is placed in the window, not sent to the cursor.
  const std::wstring picture = fw::Utf8ToWide(
      (std::filesystem::path(PYR_SOURCE_TREE) / "tests" / "fixtures" / "shapes" / "svgwrite.png")
          .string());
  std::vector<std::wstring> titles;
  LayerFileImports::Get().promptOpen = [&](const OpenFileRequest& request, std::wstring& path) {
    titles.push_back(request.filter);
    path = picture;
    return true;
  };
  // Measured before the insert, because the placed picture could itself widen the drawing's
  // bounds.
  const LRect drawn = drawing_.Qry_BoundRect();
  const std::size_t members = layer_->Manager().Members().size();
  const std::size_t actions = drawing_.History().Qry_Count();
  Send(layer_cmd::kInsertImage, L"");
  // The callback adds one entry per call, so this shows that the empty path opened the prompt
  // exactly once.
  ASSERT_EQ(titles.size(), 1u);
  ASSERT_EQ(layer_->Manager().Members().size(), members + 1);
  EXPECT_EQ(drawing_.History().Qry_Count(), actions + 1);
  const LRect placed = layer_->Manager().Members().back()->Qry_BoundRect();
  const double width = static_cast<double>(placed.right) - placed.left;
  // Here y grows upwards, so top is the larger value and the height comes out positive.
  const double height = static_cast<double>(placed.top) - placed.bottom;
  // The wider axis fits: half the drawing's width, the height in the picture's proportion.
  EXPECT_NEAR(width, (drawn.right - drawn.left) / 2.0, 3);
  // The ratio is about 0.613: a picture placed 300 wide should be about 184 high.
  EXPECT_NEAR(height / width, 368.0 / 600.0, 0.02);
  EXPECT_NE(UndoText().find(L"Import Image"), std::wstring::npos);
  Undo();
  EXPECT_EQ(layer_->Manager().Members().size(), members);
}

TEST_F(LayerFileInsertTest, CancellingThePromptDoesNothing) {
  // Returning false stands for the user cancelling; the path is left unset.
  LayerFileImports::Get().promptOpen = [](const OpenFileRequest&, std::wstring&) { return false; };
  const std::size_t actions = drawing_.History().Qry_Count();
  Send(layer_cmd::kInsertDxf, L"");
  EXPECT_EQ(drawing_.History().Qry_Count(), actions);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace document_layer_file_insert_test
