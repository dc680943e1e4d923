// The drawing a conversion shows: workbooks of diagrams and form pages whose "Form Entry"
// layers hold real diagram views, linked directly or through an intermediate link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/FormClasses.h"
#include "forms/items/fiDrView.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"

namespace plotvane_first_diagram_test {
namespace {

// Marks a scene as a form page, whose views are followed. The other kinds used in the cases, 2, 3
// and 4, all count as diagrams that can be chosen.
constexpr int kForm = 1;
constexpr int kSite = 3;

struct View {
  const wchar_t* linkScene;
  // Empty means a direct link. A value such as "Image 1" makes the link an intermediate one, which
  // the search for a drawing passes over.
  const wchar_t* linkIntermed = L"";
  const wchar_t* layer = L"Form Entry";
};

struct Scene {
  const wchar_t* name;
  int kind;
  std::vector<View> views = {};
};

// Builds a workbook whose scenes and views keep the order of the lists. That order matters, since
// the results depend on which link or diagram comes first.
std::unique_ptr<kWrkBk> Build(const std::vector<Scene>& scenes) {
  auto workbook = std::make_unique<kWrkBk>();
  for (const Scene& s : scenes) {
    auto drawing = std::make_unique<kDrawing>(
        s.name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 762));
    drawing->SetPropertyInt(kWrkBk::kPropSceneType, s.kind);
    for (const View& v : s.views) {
      // Views naming the same layer share it: two views on "Form Entry" give one layer holding
      // both in order. Creating a layer for each would leave the later view out of reach of a
      // lookup by name.
      kLayer* layer = drawing->FindLayerByName(v.layer);
      if (layer == nullptr) layer = drawing->AddLayer(std::wstring(v.layer));
      auto view = std::make_unique<fiDrView>();
      view->SetProperty(kWrkBk::kPropLinkScene, v.linkScene);
      view->SetProperty(form_items::kPropLinkIntermed, v.linkIntermed);
      layer->AddShape(std::move(view), 0);
    }
    workbook->AppendScene(std::move(drawing));
  }
  return workbook;
}

struct Case {
  const char* name;
  std::vector<Scene> scenes;
  const wchar_t* chosen;  // null: no drawing
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A usable link wins over position: with D1, F1 linking to "Nowhere", F2 linking to D2, and D2,
// the answer is D2 although D1 comes first. Only when no form gives a direct link to an existing
// scene is the first diagram taken, and with form pages alone the answer is null.
std::vector<Case> Cases() {
  return {
      {"only diagrams", {{L"D1", kSite}, {L"D2", 2}}, L"D1"},
      {"a view showing the third drawing",
       {{L"D1", 2}, {L"D2", kSite}, {L"F", kForm, {{L"D3"}}}, {L"D3", kSite}},
       L"D3"},
      {"the first form links nowhere, the second to a drawing",
       {{L"D1", kSite}, {L"F1", kForm, {{L"Nowhere"}}}, {L"F2", kForm, {{L"D2"}}}, {L"D2", kSite}},
       L"D2"},
      {"an intermediate link is skipped for the next view",
       {{L"D1", kSite}, {L"D2", kSite}, {L"F", kForm, {{L"D2", L"Image 1"}, {L"D3"}}}, {L"D3", 4}},
       L"D3"},
      {"an intermediate link is skipped for the first diagram",
       {{L"F", kForm, {{L"D2", L"Image 1"}}}, {L"D1", kSite}, {L"D2", kSite}},
       L"D1"},
      {"only the first view counts",
       {{L"D1", kSite}, {L"D2", kSite}, {L"D3", kSite}, {L"F", kForm, {{L"D3"}, {L"D2"}}}},
       L"D3"},
      {"views on another layer are not looked at",
       {{L"D1", kSite}, {L"F", kForm, {{L"D2", L"", L"Form Rows"}}}, {L"D2", kSite}},
       L"D1"},
      {"form pages only, none linking", {{L"F1", kForm}, {L"F2", kForm, {{L"Nowhere"}}}}, nullptr},
      {"an empty workbook", {}, nullptr},
  };
}

class FirstDiagram : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The classes are registered before each case builds its workbook, so registering them again
    // has to be harmless.
    RegisterModelClasses();
    RegisterFormClasses();
  }
};

TEST_P(FirstDiagram, FollowsTheFirstDirectLinkElseTakesTheFirstDiagram) {
  const Case& c = GetParam();
  const std::unique_ptr<kWrkBk> workbook = Build(c.scenes);
  const kDrawing* chosen = workbook->Qry_FirstDiagram(nullptr);
  if (c.chosen == nullptr) {
    EXPECT_EQ(chosen, nullptr);
  } else {
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), c.chosen);
    // Compares pointers, which shows that the answer is the workbook's own scene and not a copy
    // with the same name.
    EXPECT_EQ(chosen, workbook->FindSceneByName(c.chosen));
  }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, FirstDiagram, ::testing::ValuesIn(Cases()));

TEST(LinkedDiagramIds, AppendsTheDirectLinksOfTheNamedScene) {
  RegisterModelClasses();
  RegisterFormClasses();
  const std::unique_ptr<kWrkBk> workbook =
      Build({{L"D1", kSite},
             {L"D2", kSite},
             {L"F", kForm, {{L"D2"}, {L"D1", L"Image 1"}, {L"Nowhere"}, {L"D1"}}}});
  // A shape that is no view, with a link, on the same layer.
  kDrawing* form = workbook->FindSceneByName(L"F");
  // A decoy: it carries a link to D2 but is not a view. If it were counted, D2's id would appear
  // twice below.
  auto box = std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10);
  box->SetProperty(kWrkBk::kPropLinkScene, L"D2");
  form->FindLayerByName(L"Form Entry")->AddShape(std::move(box), 0);

  // The 99 shows that ids are appended and earlier content is kept. Of the four views, only the
  // direct links to D2 and D1 add an id, in view order; the intermediate link and "Nowhere" add
  // none.
  std::vector<std::int32_t> ids{99};
  workbook->Qry_LinkedDiagramIds(L"F", nullptr, ids);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{99, workbook->FindSceneByName(L"D2")->Qry_Id(),
                                            workbook->FindSceneByName(L"D1")->Qry_Id()}));
  std::vector<std::int32_t> none;
  workbook->Qry_LinkedDiagramIds(L"Missing", nullptr, none);
  EXPECT_TRUE(none.empty());

  // Filled with three nulls to tell emptying from appending: the first call leaves 4 and not 7,
  // the second adds 4 more. Both count views whatever their link is, and both leave out the box.
  std::vector<kShape*> views(3, nullptr);
  form->CollectFormDiagramViews(views);
  EXPECT_EQ(views.size(), 4u) << "emptied first, then the four views";
  form->Qry_FormDiagramViews(views);
  EXPECT_EQ(views.size(), 8u) << "appended";
}

}  // namespace
}  // namespace plotvane_first_diagram_test
