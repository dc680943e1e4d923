// The view links of old workbooks: the diagrams' links to the form page and drawing view showing
// them move to the views when a block of schema 4 or older is read, and the look-up of the form
// view that shows a drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fw/core/Archive.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "support/ObjectRecord.h"

#include "FormItemFixture.h"

namespace model_drawing_wrk_bk_view_links_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The naming test tells its GUID row apart by comparing this pointer, not the text behind it, so
// that row must use this constant and not an equal literal.
constexpr const wchar_t* kGuidName = L"0F3C2A9E-1B2D-4C5E-8F70-A1B2C3D4E5F6";

// A page's views by name, with their LinkScene.
using Views = std::vector<std::pair<std::wstring, std::wstring>>;

struct PageDef {
  std::wstring name;
  Views views;
};

// A diagram with its old link: the form page and the view (1001, 1002); none when empty.
struct DiagramDef {
  std::wstring name;
  std::wstring page;
  std::wstring view;
};

class WrkBkViewLinksTest : public ::testing::Test {
 protected:
  // Loading builds scenes and items from the classes named in the record, so both sets are
  // registered before a test reads anything.
  void SetUp() override {
    RegisterModelClasses();
    RegisterFormItemClasses();
  }

  // Returns a pointer the workbook owns; it must not be used after the workbook is gone. The tests
  // pass kind 3 for a diagram, as opposed to a form page.
  static kDrawing* AddScene(kWrkBk& workbook, const std::wstring& name, int kind) {
    auto scene = std::make_unique<kDrawing>(name, kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    kDrawing* raw = scene.get();
    workbook.AppendScene(std::move(scene));
    return raw;
  }

  static kDrawing* AddPage(kWrkBk& workbook, const PageDef& def) {
    kDrawing* page = AddScene(workbook, def.name, kDrawing::kKindForm);
    kLayer* entry = page->AddLayer(L"Form Entry");
    // A plain item of the same name before the views is no drawing view.
    if (!def.views.empty()) Add(*entry, Named(def.views.front().first));
    // The pair is the item's name and its LinkScene, so {Map, Old} makes a view called Map that
    // already shows Old. An empty LinkScene makes a view that is still free.
    for (const auto& [view, scene] : def.views) {
      Add(*entry, Named<fiDrView>(view, {{kWrkBk::kPropLinkScene, scene}}));
    }
    return page;
  }

  // Both halves are written even when empty, which lets a case describe a half link such as a page
  // without a view.
  static void AddDiagram(kWrkBk& workbook, const DiagramDef& def) {
    kDrawing* diagram = AddScene(workbook, def.name, 3);
    diagram->SetProperty(kWrkBk::kPropOldFormPage, def.page);
    diagram->SetProperty(kWrkBk::kPropOldViewItem, def.view);
  }

  // The workbook's record as an older edition wrote it: schema 4 has schema 5's layout.
  static Bytes LegacyRecord(kWrkBk& workbook) {
    Bytes bytes = test::StoreRecord(workbook);
    // The schema is the record's first byte, and changing it alone makes the loader treat the
    // block as old.
    bytes.front() = 4;
    return bytes;
  }

  // Reads the record as the archive of the file path.
  static void Load(kWrkBk& workbook, const Bytes& bytes, const std::wstring& path = {}) {
    fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
    fw::Archive archive(stream, fw::Archive::Mode::kLoad);
    // Set before Serialize, since the links are converted during the read and the result depends
    // on the path: a name ending in .TVFS makes each diagram take the view over instead of getting
    // a copy of the page.
    archive.SetFilePath(path);
    workbook.Serialize(archive);
    // An unknown remainder counts as 1 and fails, so the check passes only when the record was
    // read to its very end.
    EXPECT_EQ(archive.Remaining().value_or(1), 0u);
  }

  // One line a scene: its name, then each drawing view as "view=LinkScene"; a diagram that
  // still holds its old link adds "(page/view)".
  static std::vector<std::wstring> Describe(kWrkBk& workbook) {
    std::vector<std::wstring> lines;
    for (int i = 0; kDrawing* scene = workbook.Qry_SceneAt(i); ++i) {
      std::wstring line = scene->GetName();
      for (const kShape* view : scene->Qry_FormDiagramViewList()) {
        line += L" " + view->Qry_Property(kShape::kPropName) + L"=" +
                view->Qry_Property(kWrkBk::kPropLinkScene);
      }
      const std::wstring page = scene->Qry_Property(kWrkBk::kPropOldFormPage);
      const std::wstring view = scene->Qry_Property(kWrkBk::kPropOldViewItem);
      // Either half is enough to print the link, so a conversion that cleared just one of the two
      // properties would show up as, say, "D1 (Page/)".
      if (!page.empty() || !view.empty()) line += L" (" + page + L"/" + view + L")";
      lines.push_back(line);
    }
    return lines;
  }
};

// Diagrams are handled in scene order. With three of them on one view, D1 finds Map free and takes
// it; D2 finds it taken and gets a copy of the page, Page 2, whose Map shows D2; D3 gets Page 3.
// The copies are inserted behind the page, ahead of the diagrams.
TEST_F(WrkBkViewLinksTest, OldLinksMoveToTheViewsTheyName) {
  const struct Case {
    const char* what;
    std::vector<PageDef> pages;
    // The view name is looked up whole and then by the part after its last colon: Row:Veh:Map is
    // tried as itself and then as Map, not as Veh:Map, so D1 lands on Map although a Veh:Map view
    // exists.
    std::vector<DiagramDef> diagrams;
    std::wstring path;
    std::vector<std::wstring> expected;
  } cases[] = {
      {"one view shared by three diagrams: a copy of the page each, after the page in order",
       {{L"Page", {{L"Map", L""}}}},
       {{L"D1", L"Page", L"Map"}, {L"D2", L"Page", L"Map"}, {L"D3", L"Page", L"Map"}},
       L"",
       {L"Page Map=D1", L"Page 2 Map=D2", L"Page 3 Map=D3", L"D1", L"D2", L"D3"}},
      {"in a formset file each diagram takes the view over",
       {{L"Page", {{L"Map", L""}}}},
       {{L"D1", L"Page", L"Map"}, {L"D2", L"Page", L"Map"}},
       L"C:\\Forms\\Patrol.TVFS",
       {L"Page Map=D2", L"D1", L"D2"}},
      {"a case file is no formset file",
       {{L"Page", {{L"Map", L""}}}},
       {{L"D1", L"Page", L"Map"}, {L"D2", L"Page", L"Map"}},
       L"C:\\Cases\\Patrol.tvfs.qtv",
       {L"Page Map=D1", L"Page 2 Map=D2", L"D1", L"D2"}},
      {"the name after the last colon when no view bears the whole name",
       {{L"Page", {{L"Map", L""}, {L"Veh:Map", L""}}}},
       {{L"D1", L"Page", L"Row:Veh:Map"}},
       L"",
       {L"Page Map=D1 Veh:Map=", L"D1"}},
      {"the whole name first, then the name after the colon",
       {{L"Page", {{L"Map", L""}, {L"Veh:Map", L""}}}},
       {{L"D1", L"Page", L"Veh:Map"}, {L"D2", L"Page", L"Row:Map"}},
       L"",
       {L"Page Map=D2 Veh:Map=D1", L"D1", L"D2"}},
      {"pages and views that are not there, and half links, only lose the old link",
       {{L"Page", {{L"Map", L""}}}},
       {{L"D1", L"Gone", L"Map"},
        {L"D2", L"Page", L"Nope"},
        {L"D3", L"Page", L""},
        {L"D4", L"", L"Map"}},
       L"",
       {L"Page Map=", L"D1", L"D2", L"D3", L"D4"}},
      {"each page's copies follow that page",
       {{L"A", {{L"Map", L""}}}, {L"B", {{L"Map", L""}}}},
       {{L"D1", L"A", L"Map"}, {L"D2", L"B", L"Map"}, {L"D3", L"A", L"Map"}, {L"D4", L"B", L"Map"}},
       L"",
       {L"A Map=D1", L"A 2 Map=D3", L"B Map=D2", L"B 2 Map=D4", L"D1", L"D2", L"D3", L"D4"}},
      {"a view linked before gives the first diagram a copy already",
       {{L"Page", {{L"Map", L"Old"}}}},
       {{L"D1", L"Page", L"Map"}},
       L"",
       {L"Page Map=Old", L"Page 2 Map=D1", L"D1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk source;
    for (const PageDef& page : c.pages) AddPage(source, page);
    for (const DiagramDef& diagram : c.diagrams) AddDiagram(source, diagram);
    kWrkBk workbook;
    Load(workbook, LegacyRecord(source), c.path);
    EXPECT_EQ(Describe(workbook), c.expected);
  }
}

// Conversion has to happen once only. The reopened record keeps the schema the save gave it, so D2
// must not be handed yet another copy of the page.
TEST_F(WrkBkViewLinksTest, ConvertedLinksStayWhenSavedAndReopened) {
  kWrkBk source;
  AddPage(source, {L"Page", {{L"Map", L""}}});
  AddDiagram(source, {L"D1", L"Page", L"Map"});
  AddDiagram(source, {L"D2", L"Page", L"Map"});
  kWrkBk opened;
  Load(opened, LegacyRecord(source));
  const std::vector<std::wstring> converted = Describe(opened);
  ASSERT_EQ(converted, (std::vector<std::wstring>{L"Page Map=D1", L"Page 2 Map=D2", L"D1", L"D2"}));
  const Bytes saved = test::StoreRecord(opened);
  EXPECT_EQ(saved.front(), kWrkBk::kSchema);
  kWrkBk reopened;
  Load(reopened, saved);
  EXPECT_EQ(Describe(reopened), converted);
  // The ids are compared as well as the names, so the page copy made during the conversion has to
  // keep its id through the save.
  EXPECT_EQ(reopened.Qry_SceneIds(), opened.Qry_SceneIds());
}

// The first row meets all conditions; each other row breaks exactly one of them and must leave the
// links as stored.
TEST_F(WrkBkViewLinksTest, OnlyOldBlocksWithoutAGuidAndWithBothKindsAreConverted) {
  const struct Case {
    const char* what;
    std::uint8_t schema;
    const wchar_t* guid;
    bool withPage;
    bool withDiagram;
    bool converted;
  } cases[] = {
      {"schema 4", 4, L"", true, true, true},
      {"schema 5 never", 5, L"", true, true, false},
      {"a workbook with a Guid", 4, L"GUID-1", true, true, false},
      {"only form pages", 4, L"", true, false, false},
      {"only diagrams", 4, L"", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk source;
    source.SetProperty(kWrkBk::kPropGuid, c.guid);
    if (c.withPage) AddPage(source, {L"Page", {{L"Map", L""}}});
    if (c.withDiagram) AddDiagram(source, {L"D1", L"Page", L"Map"});
    Bytes bytes = test::StoreRecord(source);
    bytes.front() = c.schema;
    kWrkBk workbook;
    Load(workbook, bytes);
    if (const kDrawing* diagram = workbook.FindSceneByName(L"D1")) {
      EXPECT_EQ(diagram->Qry_Property(kWrkBk::kPropOldFormPage).empty(), c.converted);
    }
    if (kDrawing* page = workbook.FindSceneByName(L"Page")) {
      EXPECT_EQ(page->Qry_FormDiagramViewList().front()->Qry_Property(kWrkBk::kPropLinkScene),
                c.converted ? L"D1" : L"");
    }
  }
}

// With the upgrade switched off, even an old block keeps its links in the diagram: the view stays
// free and D1 still prints (Page/Map).
TEST_F(WrkBkViewLinksTest, TheRenderingLibraryReadsOldLinksAsStored) {
  kWrkBk source;
  AddPage(source, {L"Page", {{L"Map", L""}}});
  AddDiagram(source, {L"D1", L"Page", L"Map"});
  kConversionContext library;
  library.workbookUpgradeOnLoad = false;
  // Puts the library context in force until the end of the test, so it has to be created before
  // Load.
  kConversionContext::Scope scope(library);
  kWrkBk workbook;
  Load(workbook, LegacyRecord(source));
  EXPECT_EQ(Describe(workbook), (std::vector<std::wstring>{L"Page Map=", L"D1 (Page/Map)"}));
}

// Two diagrams want the same view, so the second one forces a copy of the page, and that copy is
// what the checks look at.
TEST_F(WrkBkViewLinksTest, CopiesOfAPageTakeANameGroupAndGroupIdOfTheirOwn) {
  const struct Case {
    const char* what;
    const wchar_t* pageName;
    const wchar_t* group;
    std::wstring groupId;  // the copy's property 78
  } cases[] = {
      {"a page in a group", L"Page", L"Vehicles", L"5"},
      {"a page in no group", L"Page", L"", L""},
      {"a GUID-named page", kGuidName, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk source;
    kDrawing* page = AddPage(source, {c.pageName, {{L"Map", L""}}});
    // Named as the scene naming pass names it: the name's shape sets the GUID-name flag.
    page->SetName(c.pageName);
    page->SetProperty(kDrawing::kPropFormGroupName, c.group);
    // Set in the rows without a group too, so an empty id on the copy shows that it was not taken
    // over from the page.
    page->SetPropertyInt(kDrawing::kPropFormGroupId, 4);
    AddDiagram(source, {L"D1", c.pageName, L"Map"});
    AddDiagram(source, {L"D2", c.pageName, L"Map"});
    kWrkBk workbook;
    Load(workbook, LegacyRecord(source));
    // The copy sits directly behind its page, which is scene 0.
    const kDrawing* copy = workbook.Qry_SceneAt(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Qry_Property(kDrawing::kPropFormGroupName), c.group);
    EXPECT_EQ(copy->Qry_Property(kDrawing::kPropFormGroupId), c.groupId);
    // The group id is drawn for every copy.
    EXPECT_EQ(workbook.Qry_PropertyInt(kWrkBk::kPropNextFormGroup), 6);
    const bool guidNamed = c.pageName == kGuidName;
    EXPECT_EQ(copy->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName) != 0, guidNamed);
    if (guidNamed) {
      // A GUID-named page is copied under a different name of the same shape, not under its old
      // name with a number added.
      EXPECT_TRUE(kDrawing::IsGuidShaped(copy->GetName())) << copy->GetName();
      EXPECT_NE(copy->GetName(), kGuidName);
    } else {
      EXPECT_EQ(copy->GetName(), L"Page 2");
    }
  }
}

// The search goes through the form pages in scene order and takes the first view whose LinkScene
// equals the drawing's name. For Site this skips Left, which says site in lower case, and stops at
// Right on Intake before Later is reached.
TEST_F(WrkBkViewLinksTest, TheLinkingFormViewIsTheFirstFormsViewThatNamesTheDrawing) {
  kWrkBk workbook;
  // A diagram's own drawing view does not count: only form pages are looked at.
  kDrawing* diagram = AddScene(workbook, L"Overview", 3);
  // Placed ahead of the form pages, so it would be found first if diagrams were searched as well.
  Add(*diagram->AddLayer(L"Form Entry"),
      Named<fiDrView>(L"Inset", {{kWrkBk::kPropLinkScene, L"Site"}}));
  AddPage(workbook, {L"Cover", {{L"Thumb", L"Vehicle"}}});
  AddPage(workbook, {L"Intake", {{L"Left", L"site"}, {L"Right", L"Site"}}});
  AddPage(workbook, {L"Later", {{L"Map", L"Site"}}});
  kDrawing* site = AddScene(workbook, L"Site", 3);
  kDrawing* alone = AddScene(workbook, L"Alone", 3);
  const struct Case {
    const char* what;
    kDrawing* drawing;
    // A view name that is not empty on entry makes the call give up: it returns false and leaves
    // both names as they were, even for Site, which does have a view.
    std::wstring viewOnEntry;
    bool found;
    std::wstring form;
    std::wstring view;
  } cases[] = {
      {"the first form page in order, names compared exactly", site, L"", true, L"Intake",
       L"Right"},
      {"a view name given on entry", site, L"Given", false, L"", L"Given"},
      {"a drawing no form shows", alone, L"", false, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::wstring form;
    std::wstring view = c.viewOnEntry;
    EXPECT_EQ(c.drawing->FindLinkingFormView(workbook, form, view), c.found);
    EXPECT_EQ(form, c.form);
    EXPECT_EQ(view, c.view);
  }
}

// Unlike FindLinkingFormView, this look-up writes both names on failure too. Vehicle is on Cover
// and on Intake, and the earlier page wins.
TEST_F(WrkBkViewLinksTest, HostFormIsThePageOfTheFirstViewShowingTheDrawing) {
  kWrkBk workbook;
  AddPage(workbook, {L"Cover", {{L"Thumb", L"Vehicle"}}});
  AddPage(workbook, {L"Intake", {{L"Left", L"Site"}, {L"Right", L"Gone"}, {L"Inset", L"Vehicle"}}});
  kDrawing* site = AddScene(workbook, L"Site", 3);
  kDrawing* vehicle = AddScene(workbook, L"Vehicle", 3);
  kDrawing* alone = AddScene(workbook, L"Alone", 3);
  const struct Case {
    const char* what;
    kDrawing* drawing;
    bool found;
    std::wstring form;
    std::wstring view;
  } hosts[] = {
      {"the first page that shows it", vehicle, true, L"Cover", L"Thumb"},
      {"a later page", site, true, L"Intake", L"Left"},
      {"shown by no page: both emptied", alone, false, L"", L""},
  };
  for (const Case& c : hosts) {
    SCOPED_TRACE(c.what);
    // Filled beforehand so the last row can tell an emptied name from one that was not written at
    // all.
    std::wstring form = L"stale";
    std::wstring view = L"stale";
    EXPECT_EQ(c.drawing->Qry_HostForm(workbook, form, view), c.found);
    EXPECT_EQ(form, c.form);
    EXPECT_EQ(view, c.view);
  }
  // Without such a page the ids are emptied.
  std::vector<std::int32_t> ids{99};
  // The list starts with one id in it, so an empty result shows that the call clears it and does
  // not merely add nothing.
  workbook.Qry_SceneDiagramViews(L"Missing", nullptr, ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace model_drawing_wrk_bk_view_links_test
