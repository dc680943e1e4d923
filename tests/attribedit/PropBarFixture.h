// The property bar on Qt's offscreen platform: a case document in memory with a drawing of
// rectangles on its active layer, the legacy editor window bound to it (the bar's editor
// context), globals holding a hand-written description, and a message box that records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestTreePaths.h"
#include "attribedit/SAEngine.h"
#include "editor/DrawingEditWnd.h"
#include "editor/EditorFixture.h"
#include "formviews/Edit.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "fw/ui/ScrollBar.h"
#include "model/cmd/CmdHistory.h"
#include "model/shape/Shape.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "support/EnvVar.h"
#include "fw/ui/Resources.h"
#include "fw/core/StringTable.h"

namespace test {

inline std::wstring ReadPropBarFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(PYR_SOURCE_TREE) / "tests/fixtures/propbar" / name,
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return fw::Utf8ToWide(bytes.str());
}

class PropBarTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // An imperial user: lengths in feet and inches.
    settings_->WriteInt(L"User", L"MeasurementSystem", 0);
    globals_ = std::make_unique<kGlobals>();
    globals_->propBarXml = ReadPropBarFixture("rectangle.xml");
    // Templates, menus and icons from the built English library; strings stay "#id".
    globals_->uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_->LoadResourceLibrary());
    fw::ui::Resources::SetProvider([](std::wstring_view kind, std::wstring_view name) {
      return kGlobalLocale::FindResource(kind, name);
    });
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      messages.push_back(text);
      messageFlags.push_back(flags);
      return 1;
    });
    drawing_ = &AddDrawing(L"Scene", 0);
    first_ = AddBox(*drawing_, LRect{0, 0, 400, 200});
    second_ = AddBox(*drawing_, LRect{600, 0, 900, 300});
    editor_ = std::make_unique<kDrawingEditWnd>(parent_.get());
    EXPECT_TRUE(editor_->Create(fw::Rect{0, 0, kWidth, kHeight - 100}, 4116));
    editor_->Show();
    editor_->SetDrawing(document_.get(), L"", drawing_->Qry_Id(), nullptr);
  }

  void TearDown() override {
    engine_.reset();
    editor_.reset();
    fw::MessageBox::SetHandler(nullptr);
    fw::ui::Resources::SetProvider(nullptr);
    kGlobalLocale::UnloadResourceLibrary();
    globals_.reset();
    EditorTest::TearDown();
  }

  kLayer& Layer() { return *drawing_->FindLayerByName(L"Main"); }
  kShape& Shape(std::int32_t id) {
    kShape* shape = nullptr;
    EXPECT_TRUE(Layer().Manager().Lookup(id, shape));
    return *shape;
  }
  // The selection as the bar gets it: the layer's selected shapes.
  kMultShapePath Select(const std::vector<std::int32_t>& ids) {
    Layer().Manager().DeselectAll(editor_->Context());
    for (const std::int32_t id : ids) Layer().Manager().Select(Shape(id));
    kMultShapePath paths;
    for (const std::int32_t id : ids)
      paths.Add({static_cast<std::uint32_t>(Layer().GetId()), static_cast<std::uint32_t>(id)});
    return paths;
  }
  // A panel for the shapes, placed in a host as wide as the window.
  kSAEngine& Build(const std::vector<std::int32_t>& ids) {
    engine_.reset();
    engine_ =
        std::make_unique<kSAEngine>(drawing_, Select(ids), &editor_->Context(), parent_.get());
    engine_->OnInitDialog();
    engine_->Show();
    return *engine_;
  }
  kEdit& Field(unsigned id) {
    auto* edit = dynamic_cast<kEdit*>(engine_->Control(id));
    EXPECT_NE(edit, nullptr) << id;
    return *edit;
  }
  // Types the text and leaves the field as the focus change does.
  void Commit(unsigned id, const std::wstring& text) {
    Field(id).SetEditText(text);
    Field(id).SendMessage(fw::ui::msg::kKillFocus, 0, 0);
  }
  // Runs recorded (and undone) so far.
  [[nodiscard]] std::uint32_t Actions() { return drawing_->History().Qry_ChangeCounter(); }
  [[nodiscard]] std::vector<std::uint8_t> Bytes(std::int32_t id) {
    std::unique_ptr<GlobalBlock> block = kShape::SerializeToMemory(Shape(id));
    return block ? *block : std::vector<std::uint8_t>();
  }

  // The build tree is the program folder.
  EnvVar program_{"PYRELTA_PROGRAM_DIR", nullptr};
  std::unique_ptr<kGlobals> globals_;
  kDrawing* drawing_ = nullptr;
  std::int32_t first_ = 0;
  std::int32_t second_ = 0;
  std::unique_ptr<kDrawingEditWnd> editor_;
  std::unique_ptr<kSAEngine> engine_;
  std::vector<std::wstring> messages;
  std::vector<unsigned> messageFlags;
};

}  // namespace test
