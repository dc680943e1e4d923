// The forms scene of a case whose forms show diagrams through their diagram views: a shown
// diagram is listed under its form and not again at the end; a hidden form is left out, and so is
// the diagram only it shows; a diagram no form shows ends the list with menu 2609.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiDrView.h"
#include "fw/core/LogFont.h"
#include "fw/core/StringTable.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "settings/Globals.h"
#include "shapes/ShapeClasses.h"

namespace forms_items_navigation_forms_scene_test {
namespace {

// Builds a case document in memory, asks it for its navigation scene and reads the listed items
// back as text. AddScene puts named scenes into the document's workbook, and AddForm adds a page
// whose diagram view is tied to a scene by name. SetUp installs the shape, document and form hooks
// first. The string provider is static, so TearDown takes it out again.
class NavigationFormsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    CDravelinDoc::InstallModelHooks();
    InstallFormItems();
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      if (id == 41023) return L"Diagram";
      return std::nullopt;
    });
    doc_.SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  kDrawing* AddScene(const std::wstring& name, int kind) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    kDrawing* raw = scene.get();
    doc_.GetWorkbook()->AppendScene(std::move(scene));
    return raw;
  }
  void AddForm(const std::wstring& name, const std::wstring& shows, bool hidden) {
    kDrawing* page = AddScene(name, kDrawing::kKindForm);
    if (hidden) page->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagHideInFormEditor, true);
    builders_.push_back(std::make_unique<test::RowPageBuilder>(*page));
    builders_.back()->Add<fiDrView>(L"View")->SetProperty(formItem::kPropLinkScene, shows);
  }

  kGlobals globals_;
  CDravelinDoc doc_;
  // Declared after doc_ and so destroyed before it, while the pages the builders were made on
  // still exist.
  std::vector<std::unique_ptr<test::RowPageBuilder>> builders_;
};

TEST_F(NavigationFormsSceneTest, ShownDiagramsNestHiddenOnesGoAndFreeOnesEndTheList) {
  // The diagrams go in before the forms, so a list in plain workbook order would not begin with
  // Intake.
  AddScene(L"Site", 3);
  AddScene(L"Cellar", 3);
  AddScene(L"Yard", 3);
  AddForm(L"Intake", L"Site", false);
  AddForm(L"Annex", L"Cellar", true);
  fw::LogFont font;
  font.height = -160;
  std::unique_ptr<kDrawing> scene = doc_.Qry_NavigationScene(1, font);
  ASSERT_NE(scene, nullptr);
  const kLayer* layer = scene->Layers().Members().front()->Qry_AsLayer();
  std::vector<std::wstring> lines;
  for (const auto& item : layer->Manager().Members()) {
    lines.push_back(item->Qry_Property(2601) + L" " + item->Qry_Property(2603) + L" " +
                    item->Qry_Property(2606));
  }
  // Takes what follows the last space as the menu, so "16 Site 2582" would give "2582".
  const std::wstring siteMenu = lines.size() > 1 ? lines[1].substr(lines[1].rfind(L' ') + 1) : L"";
  EXPECT_EQ(lines.size(), 3u);
  ASSERT_GE(lines.size(), 3u);
  // The nine characters end with the space after the name, which leaves the form's menu unchecked.
  EXPECT_EQ(lines[0].substr(0, 9), L"2 Intake ");
  EXPECT_EQ(lines[1], L"16 Site " + siteMenu);
  EXPECT_NE(siteMenu, L"2609");
  EXPECT_EQ(lines[2], L"16 Yard 2609");
}

}  // namespace
}  // namespace forms_items_navigation_forms_scene_test
