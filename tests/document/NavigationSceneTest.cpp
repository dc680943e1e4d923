// The navigator's scenes and their items: the forms-list lines with their tree lines, labels,
// attachment cards and diagram icons, and the three scenes of a case with their item
// properties, places and side effects (stale photo icons, the custom lists).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/DocTestSupport.h"
#include "document/DravelinDoc.h"
#include "document/NavItems.h"
#include "foundation/ISImageEx.h"
#include "fw/core/LogFont.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdHistory.h"
#include "model/coll/CustomLists.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/IconLayer.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "model/figure/CfRect.h"
#include "model/figure/PolyArc.h"
#include "model/geom/Rect.h"
#include "model/shape/BM.h"
#include "model/shape/CfWrap.h"
#include "model/shape/PictureHooks.h"
#include "model/style/StyleText.h"
#include "shapes/ShapeClasses.h"
#include "shapes/linear/LnWrap.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/NavItem.h"
#include "shapes/support/ImagePixels.h"
#include "support/TempTree.h"

namespace document_navigation_scene_test {
namespace {

// Tests the navigator from single items up to complete scenes. The first half calls the item
// builders directly and looks inside the resulting kNavItem for its label, tree lines, picture and
// badge, found by member id or by role. The second half fills a case with scenes and attachments,
// asks Qry_NavigationScene for one kind of scene and reads the item properties of its icon layer.
// Places run downwards from -2 with falling y, and this constant is the row height passed to the
// builders. Building the attachments scene also changes the case, so some tests check the document
// afterwards.
constexpr std::int32_t kS = 17;

// Gives each test a fresh font, since MakeItem changes the weight and slant of the one it is
// passed.
fw::LogFont Font() {
  fw::LogFont font;
  font.height = -11;
  font.weight = 400;
  return font;
}

// The level decides the indent and the tree lines; the remaining fields matter only to tests that
// set them.
NavEntry Entry(const wchar_t* text, std::uint32_t level, bool bold = false) {
  NavEntry entry;
  entry.text = text;
  entry.level = level;
  entry.bold = bold ? 1 : 0;
  entry.kind = 2;
  return entry;
}

// The reference points into the given shape, so the caller must keep the owning pointer for as
// long as the item is used.
const kNavItem& AsItem(const kShape& shape) {
  const auto* item = dynamic_cast<const kNavItem*>(&shape);
  EXPECT_NE(item, nullptr);
  return *item;
}

// The vertices of each line member, in member order.
std::vector<std::vector<SPoint>> Lines(const kNavItem& item) {
  std::vector<std::vector<SPoint>> lines;
  for (const auto& member : item.Members().Members()) {
    const auto* line = dynamic_cast<const kLnWrap*>(member.get());
    // The label is a member as well, so whatever is not a line is passed over.
    if (line == nullptr) continue;
    // A cast to a reference throws if the outline is not a chain, so another kind of outline fails
    // the test at once.
    const auto& chain = dynamic_cast<const olPolyArc&>(line->Outline());
    std::vector<SPoint> points;
    // The bound is inclusive because n segments have n + 1 vertices.
    for (int k = 0; k <= chain.Qry_SegmentCount(); ++k) points.push_back(chain.Qry_Vertex(k));
    lines.push_back(points);
  }
  return lines;
}

const kShape* MemberById(const kNavItem& item, std::int32_t id) {
  for (const auto& member : item.Members().Members())
    if (member->Qry_Id() == id) return member.get();
  return nullptr;
}

// Roles are tested as bits, so a member with several roles is found under each of them. The first
// match in member order wins, and null means that no member has the role.
const kShape* MemberOfRole(const kNavItem& item, std::int32_t role) {
  for (const auto& member : item.Members().Members())
    if ((member->Qry_PropertyInt(kNavItem::kPropNavRole) & role) != 0) return member.get();
  return nullptr;
}

// The box a rectangle figure made over the box answers (an odd height rounds its centre).
LRect Box(const LRect& box) { return cfRect(box).Qry_BoundRect(); }

// For a text entry the frame id names the label itself. For an attachment card it names the
// background and for a diagram item the picture, so this helper suits text entries and plain
// labels only.
LRect LabelBox(const kNavItem& item) {
  const kShape* label = MemberById(item, item.Qry_PropertyInt(kNavItem::kPropNavFrameId));
  EXPECT_NE(label, nullptr);
  return static_cast<const kCfWrap*>(label)->Figure()->Qry_BoundRect();
}

class NavItemsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShapeClasses(); }
};

TEST_F(NavItemsTest, LabelsStartAfterTheirTreeColumns) {
  struct Case {
    // The three lists run in parallel, with one element per entry.
    std::vector<std::uint32_t> levels;
    // Each level moves the label 12 units, two columns of 6, to the right: level 0 starts at 6,
    // level 1 at 18 and level 2 at 30.
    std::vector<std::int32_t> lefts;
    // Level 0 has no lines and a nested entry has its own elbow. A level-2 entry gains a second
    // line when another level-1 entry follows, as in 1, 2, 1. In 0, 1, 2, 2, 0 none follows, so
    // both level-2 entries have one line.
    std::vector<std::size_t> lineCounts;
  };
  // S = 17: c = 6, level 0 at c, nested levels at 3c/2 plus their columns.
  const Case cases[] = {
      {{0, 1, 1}, {6, 18, 18}, {0, 1, 1}},
      {{1, 2, 1}, {18, 30, 18}, {1, 2, 1}},
      {{0, 1, 2, 2, 0}, {6, 18, 30, 30, 6}, {0, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<NavEntry> entries;
    // The complete list must exist before the first item is made, because an entry's lines depend
    // on the entries after it.
    for (std::uint32_t level : c.levels) entries.push_back(Entry(L"Line", level));
    fw::LogFont font = Font();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "entry " << i);
      // MakeItem also writes the unit and the place back into the entry, which the checks below
      // read. The bottom is the top less the row height: -2 - 17 = -19.
      std::unique_ptr<kShape> shape = nav::MakeItem(entries[i], -2, kS, font, entries);
      ASSERT_NE(shape, nullptr);
      const kNavItem& item = AsItem(*shape);
      EXPECT_EQ(entries[i].unit, 6);
      EXPECT_EQ(entries[i].top, -2);
      EXPECT_EQ(entries[i].bottom, -19);
      EXPECT_EQ(entries[i].left, c.lefts[i]);
      // The expected box goes through cfRect too, so both sides are rounded in the same way. The
      // label is 12 wide and one row high.
      EXPECT_EQ(LabelBox(item), Box(LRect{c.lefts[i], -2, c.lefts[i] + 12, -19}));
      EXPECT_EQ(Lines(item).size(), c.lineCounts[i]);
    }
  }
}

TEST_F(NavItemsTest, TreeLinesContinueToASiblingAndEndAtTheMiddleOtherwise) {
  const std::int32_t top = -2;
  const std::int32_t bottom = -19;
  // Integer division truncates towards zero, so -21 / 2 gives -10, not -11.
  const std::int32_t mid = (top + bottom) / 2;
  using Points = std::vector<SPoint>;
  struct Case {
    std::vector<std::uint32_t> levels;
    std::size_t index;
    std::vector<Points> lines;
  };
  // An elbow starts at the label's side, runs left to its column at mid height, goes up to the top
  // and then down. It ends at the bottom if a sibling follows and at the middle if not. A column
  // that only passes through goes from top to bottom and back, which makes three vertices. Columns
  // are 12 apart, so level 1 is at x = 9 and level 2 at x = 21.
  const Case cases[] = {
      // Levels 0, 1, 1: the first level-1 entry goes on to its sibling, the second ends.
      {{0, 1, 1}, 1, {{SPoint(15, mid), SPoint(9, mid), SPoint(9, top), SPoint(9, bottom)}}},
      {{0, 1, 1}, 2, {{SPoint(15, mid), SPoint(9, mid), SPoint(9, top), SPoint(9, mid)}}},
      // Levels 1, 2, 1: column 1 runs the whole row past the level-2 entry, whose own elbow ends.
      {{1, 2, 1},
       1,
       {{SPoint(9, top), SPoint(9, bottom), SPoint(9, top)},
        {SPoint(27, mid), SPoint(21, mid), SPoint(21, top), SPoint(21, mid)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.index);
    std::vector<NavEntry> entries;
    for (std::uint32_t level : c.levels) entries.push_back(Entry(L"Line", level));
    fw::LogFont font = Font();
    std::unique_ptr<kShape> shape = nav::MakeItem(entries[c.index], top, kS, font, entries);
    EXPECT_EQ(Lines(AsItem(*shape)), c.lines);
  }
}

TEST_F(NavItemsTest, AnEntryNotInTheListGetsNoLines) {
  std::vector<NavEntry> entries = {Entry(L"A", 0), Entry(L"B", 1)};
  // The stray looks like an ordinary level-1 entry but is not an element of the list, so there is
  // no position from which to look for siblings.
  NavEntry stray = Entry(L"C", 1);
  // Left and unit are filled in by hand because MakeItem, which normally sets them, is not called
  // here. The unchanged left afterwards shows that the entry was not touched.
  stray.left = 9;
  stray.unit = 6;
  std::vector<std::unique_ptr<kShape>> members;
  nav::AddTreeLines(stray, entries, members);
  EXPECT_TRUE(members.empty());
  EXPECT_EQ(stray.left, 9);
}

TEST_F(NavItemsTest, TheSharedFontFollowsEachEntrysWeightAndItalic) {
  std::vector<NavEntry> entries = {Entry(L"Bold", 0, true), Entry(L"Plain", 0)};
  // The second entry differs in both weight and slant, so the font must be changed in both
  // directions and cannot keep the bold of the first.
  entries[1].italic = 1;
  fw::LogFont font = Font();
  (void)nav::MakeItem(entries[0], -2, kS, font, entries);
  EXPECT_EQ(font.weight, 700);
  EXPECT_EQ(font.italic, 0);
  (void)nav::MakeItem(entries[1], -20, kS, font, entries);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.italic, 1);
}

TEST_F(NavItemsTest, AnEntryItemCarriesTheEntrysProperties) {
  NavEntry entry = Entry(L"Vehicle 2", 1);
  entry.menu = 2587;
  entry.kind = 16;
  entry.id = 41;
  entry.name = L"Diagram 3";
  entry.key = 7;
  entry.keyText = L"Page!View";
  entry.extra = 12;
  std::vector<NavEntry> entries = {entry};
  fw::LogFont font = Font();
  std::unique_ptr<kShape> shape = nav::MakeItem(entries[0], -2, kS, font, entries);
  const kNavItem& item = AsItem(*shape);
  // The values all differ, so two properties stored under each other's id would be noticed.
  // Numbers are read back as decimal text.
  const struct {
    std::uint16_t id;
    const wchar_t* value;
  } rows[] = {{2601, L"16"},        {2602, L"41"},   {2603, L"Diagram 3"}, {2604, L"7"},
              {2605, L"Page!View"}, {2606, L"2587"}, {2607, L"Vehicle 2"}, {2608, L"12"}};
  for (const auto& row : rows) EXPECT_EQ(item.Qry_Property(row.id), row.value) << row.id;
  const kShape* label = MemberById(item, item.Qry_PropertyInt(kNavItem::kPropNavFrameId));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetStyle().Qry_Text()->TheText, L"Vehicle 2");
}

TEST_F(NavItemsTest, APlainLabelStartsAtSix) {
  std::unique_ptr<kShape> shape = CDravelinDoc::NavLabelItem(L"Site", -40, kS, Font());
  const kNavItem& item = AsItem(*shape);
  // The label takes the same place as a level-0 entry: it starts at 6 and its bottom is -40 - 17 =
  // -57.
  EXPECT_EQ(LabelBox(item), Box(LRect{6, -40, 18, -57}));
}

TEST_F(NavItemsTest, AnAttachmentCardReachesXHundredWithOrWithoutItsBadge) {
  // Both passes expect the same card width and icon place, so the badge must not push anything
  // aside.
  for (const bool labelled : {false, true}) {
    SCOPED_TRACE(labelled);
    // A picture 56 wide and 32 high. The builder has to move it, as the icon checks below show.
    auto picture = std::make_unique<kBM>(kRect(SPoint(28, 16), 56, 32, 0.0), nullptr);
    std::unique_ptr<kShape> shape = CDravelinDoc::NavAttachmentItem(
        L"front.jpg", labelled ? L"3" : L"", std::move(picture), true, -2, kS, Font());
    const kNavItem& item = AsItem(*shape);
    EXPECT_EQ(item.Qry_PropertyInt(kNavItem::kPropNavExpanded), 1);
    const kShape* background = MemberById(item, item.Qry_PropertyInt(kNavItem::kPropNavFrameId));
    ASSERT_NE(background, nullptr);
    // Compared for equality, not as a bit, so the background must have the frame role and no
    // other.
    EXPECT_EQ(background->Qry_PropertyInt(kNavItem::kPropNavRole), kNavItem::kRoleFrame);
    // The background has to be the first member, because later members are drawn over it.
    EXPECT_EQ(item.Members().Members().front().get(), background) << "drawn beneath";
    EXPECT_EQ(background->Qry_BoundRect().right, 100);
    const kShape* icon = MemberOfRole(item, kNavItem::kRoleIcon);
    ASSERT_NE(icon, nullptr);
    // Centring a picture 56 wide on a card 100 wide gives (100 - 56) / 2 = 22. The top at -20 lies
    // one row of 17 and one more unit below the card's top at -2.
    EXPECT_EQ(icon->Qry_BoundRect().left, 22);
    EXPECT_EQ(icon->Qry_BoundRect().top, -20);
    const kShape* badge = MemberOfRole(item, kNavItem::kRoleBadge);
    // An empty badge text must leave the badge out entirely, not add an empty one.
    EXPECT_EQ(badge != nullptr, labelled);
    if (badge != nullptr) EXPECT_EQ(badge->GetStyle().Qry_Text()->TheText, L"3");
    const kShape* name = MemberOfRole(item, kNavItem::kRoleLabel);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetStyle().Qry_Text()->TheText, L"front.jpg");
  }
}

TEST_F(NavItemsTest, ADiagramItemPutsTheNameUnderTheIcon) {
  auto icon = std::make_unique<kBM>(kRect(SPoint(28, 16), 56, 32, 0.0), nullptr);
  std::unique_ptr<kShape> shape =
      CDravelinDoc::NavDiagramItem(L"Site", std::move(icon), -2, kS, Font());
  const kNavItem& item = AsItem(*shape);
  // Here the frame id leads to the picture, not to the name, so the name is taken from the front
  // of the member list instead.
  const kShape* picture = MemberById(item, item.Qry_PropertyInt(kNavItem::kPropNavFrameId));
  ASSERT_NE(dynamic_cast<const kBM*>(picture), nullptr);
  EXPECT_EQ(picture->Qry_BoundRect().left, 0);
  // From -2 a picture 32 high ends at -34, which puts the top of the name near -37.
  EXPECT_EQ(picture->Qry_BoundRect().top, -2);
  const auto& name = *item.Members().Members().front();
  EXPECT_EQ(name.GetStyle().Qry_Text()->TheText, L"Site");
  // The frame's odd height rounds its centre: within a unit.
  EXPECT_NEAR(static_cast<const kCfWrap&>(name).Figure()->Qry_BoundRect().top,
              picture->Qry_BoundRect().bottom - 3, 1);
  // No picture means no item at all, so a caller has to expect null. The diagrams scene
  // accordingly leaves out a drawing without an icon.
  EXPECT_EQ(CDravelinDoc::NavDiagramItem(L"None", nullptr, -2, kS, Font()), nullptr);
}

// ---- Scenes ----

constexpr int kForms = 1;
constexpr int kDiagrams = 9;
constexpr int kAttachments = 10;

std::unique_ptr<kBM> Icon() {
  return std::make_unique<kBM>(kRect(SPoint(28, 16), 56, 32, 0.0), nullptr);
}

class NavigationSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShapeClasses();
    tree_.MakeDir("cases");
    CDravelinDocHost::Set(&host_);
    // Answers each box with OK, so no test waits for a user.
    fw::MessageBox::SetHandler([](const std::wstring&, unsigned) { return fw::kIdOk; });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler(nullptr);
    CDravelinDocHost::Set(nullptr);
  }

  // Checks what the tested scenes have in common and returns their single layer. The scene owns
  // the layer, so a temporary scene may be passed only if the layer is used within the same
  // expression.
  static kLayer& IconLayer(kDrawing& scene) {
    EXPECT_EQ(scene.GetName(), L"*Icons*");
    EXPECT_EQ(scene.Layers().GetCount(), 1u);
    auto* layer = dynamic_cast<kIconLayerEx*>(scene.Layers().Members().front().get());
    EXPECT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), L"IconLayer1");
    // The scene stands apart from the case: its layer has no workbook, although its items describe
    // the case's drawings.
    EXPECT_EQ(layer->Workbook(), nullptr);
    return *layer;
  }
  // Reads one property from each item in member order, so a single comparison covers the count,
  // the order and the values.
  static std::vector<std::wstring> Column(kLayer& layer, std::uint16_t id) {
    std::vector<std::wstring> values;
    for (const auto& member : layer.Manager().Members()) values.push_back(member->Qry_Property(id));
    return values;
  }
  std::wstring Picture(const std::string& name) {
    tree_.MakeDir("photos");
    CISImageEx picture;
    // Columns alternate between two colours, so this is a real picture that can be decoded, not
    // just a file with the right extension.
    test::Fill24(picture, 8, 6, [](int x, int) { return x % 2 ? 0xFF0000u : 0x0000FFu; });
    const std::wstring path = tree_.Path("photos/" + name);
    EXPECT_EQ(picture.SaveToFile(path, CISImageEx::kKindPng), 0U);
    return path;
  }
  // The returned guid is how the tests find the attachment again, both in the document and in the
  // item properties. With list set, the file is added as a custom list.
  std::wstring Attach(CDravelinDoc& doc, const std::wstring& path, bool list = false) {
    std::wstring guid;
    EXPECT_TRUE(doc.Attachments_AddSingleItem(path, guid, -1, list)) << fw::WideToUtf8(path);
    return guid;
  }
  // An attachment is held as a workbook of its own, so the guid is looked up among those and the
  // first scene taken. The document keeps ownership; null means that the guid was not found or its
  // workbook has no scene.
  static kDrawing* FirstDrawingOf(CDravelinDoc& doc, const std::wstring& guid) {
    kWrkBk* workbook = nullptr;
    EXPECT_TRUE(doc.Attachments().FindByProperty(kWrkBk::kPropGuid, guid, workbook));
    return workbook != nullptr ? workbook->Qry_SceneAt(0) : nullptr;
  }

  test::TempTree tree_;
  test::DocumentEnvironment environment_{tree_};
  test::RecordingDocHost host_;
};

TEST_F(NavigationSceneTest, ACaseWithoutFormsGivesAnEmptyFormsSceneWithItsLayer) {
  CDravelinDoc doc;
  doc.GetWorkbook();
  std::unique_ptr<kDrawing> scene = doc.Qry_NavigationScene(kForms, Font());
  ASSERT_NE(scene, nullptr);
  kLayer& layer = IconLayer(*scene);
  EXPECT_EQ(layer.Manager().GetCount(), 0u);
  EXPECT_EQ(layer.GetLayerFlags(), kIconLayer::kFlagKeepSelection);
  EXPECT_EQ(scene->Qry_Scale().ratio, 1.0);
  ASSERT_NE(scene->GetStyle().Qry_Text(), nullptr);
  // Any other kind: the layer, empty.
  EXPECT_EQ(IconLayer(*doc.Qry_NavigationScene(4, Font())).Manager().GetCount(), 0u);
}

TEST_F(NavigationSceneTest, FormsComeFirstAndFreeDiagramsLastWithTheirMenu) {
  auto doc = test::NewCaseWithPendingFile();
  kWrkBk& workbook = *doc->GetWorkbook();
  auto hidden = test::MakeScene(L"Hidden", 1);
  // This flag alone must keep the form out: "Hidden" is appended before the others and still has
  // no row below.
  hidden->SetFlag(kShape::kFlagWordMain, kDrawing::kFlagHideInFormEditor, true);
  workbook.AppendScene(std::move(hidden));
  // Kinds 3 and 4 both count as free diagrams and come out with the same item kind and the same
  // menu.
  const std::int32_t site = workbook.AppendScene(test::MakeScene(L"Site", 3));
  const std::int32_t plan = workbook.AppendScene(test::MakeScene(L"Plan", 4));
  std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(kForms, Font());
  kLayer& layer = IconLayer(*scene);
  EXPECT_EQ(Column(layer, 2607), (std::vector<std::wstring>{L"Incident", L"Site", L"Plan"}));
  EXPECT_EQ(Column(layer, 2601), (std::vector<std::wstring>{L"2", L"16", L"16"}));
  // Property 2602 holds the scene's id as decimal text, while 2603 holds its name.
  EXPECT_EQ(
      Column(layer, 2602),
      (std::vector<std::wstring>{std::to_wstring(workbook.FindSceneByName(L"Incident")->Qry_Id()),
                                 std::to_wstring(site), std::to_wstring(plan)}));
  EXPECT_EQ(Column(layer, 2603), (std::vector<std::wstring>{L"Incident", L"Site", L"Plan"}));
  EXPECT_EQ(Column(layer, 2606)[1], L"2609");
  EXPECT_EQ(Column(layer, 2606)[2], L"2609");
  // Stacked from -2 down: each top one unit above the bottom before.
  std::int32_t y = -2;
  for (const auto& member : layer.Manager().Members()) {
    const LRect box = member->Qry_BoundRect();
    // The check is one-sided: an item may overlap the one before by at most one unit, but a gap
    // between them is accepted.
    EXPECT_LE(box.top, y);
    y = box.bottom + 1;
  }
}

TEST_F(NavigationSceneTest, DiagramsWithIconsAreListedSThirdApart) {
  auto doc = test::NewCaseWithPendingFile();
  kWrkBk& workbook = *doc->GetWorkbook();
  workbook.FindSceneByName(L"Incident")->SetIcon(Icon());
  const std::int32_t site = workbook.AppendScene(test::MakeScene(L"Site", 3));
  workbook.FindSceneById(site)->SetIcon(Icon());
  // No icon and no symbol to make one of: not listed.
  workbook.AppendScene(test::MakeScene(L"Bare", 3));
  std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(kDiagrams, Font());
  kLayer& layer = IconLayer(*scene);
  // The diagrams layer keeps the flag of the forms layer and adds two for linking evidence.
  EXPECT_EQ(layer.GetLayerFlags(), kIconLayer::kFlagKeepSelection | kIconLayer::kFlagLinkEvidence |
                                       kIconLayer::kFlagDeselectAfterLink);
  EXPECT_EQ(Column(layer, 2607), (std::vector<std::wstring>{L"Incident", L"Site"}));
  EXPECT_EQ(Column(layer, 2601), (std::vector<std::wstring>{L"4", L"4"}));
  EXPECT_EQ(Column(layer, 2602)[1], std::to_wstring(site));
  const auto& members = layer.Manager().Members();
  const LRect first = members[0]->Qry_BoundRect();
  const LRect second = members[1]->Qry_BoundRect();
  // The item builder alone places the picture at 0, so this offset is added when the scene is put
  // together.
  EXPECT_EQ(first.left, 3);
  EXPECT_EQ(first.top, -2);
  // The division is whole, 17 / 3 = 5, so the second item starts five units below the bottom of
  // the first.
  EXPECT_EQ(second.top, first.bottom - kS / 3);
}

TEST_F(NavigationSceneTest, AttachmentsCarryKindGuidFileCursorAndLinkedFlag) {
  auto doc = test::NewCaseWithPendingFile();
  const std::wstring front = Attach(*doc, Picture("front.png"));
  const std::wstring back = Attach(*doc, Picture("back.png"));
  const std::wstring clip = Attach(*doc, tree_.WriteFile("files/clip.mp4", "video bytes"));
  const std::wstring report = Attach(*doc, tree_.WriteFile("files/report.pdf", "%PDF-1.4"));
  // Without file-type icons the file cards take their drawing's icon.
  FirstDrawingOf(*doc, clip)->SetIcon(Icon());
  FirstDrawingOf(*doc, report)->SetIcon(Icon());
  // An evidence link on a diagram names the back photo.
  kWrkBk& workbook = *doc->GetWorkbook();
  const std::int32_t site = workbook.AppendScene(test::MakeScene(L"Site", 3));
  auto link = std::make_unique<kLinkSymb>();
  // The link sits on a diagram of the case and names its target by guid. The linked flag can
  // therefore be found only by looking through the case's own scenes, not at the attachment.
  link->SetLinkKind(kLinkSymb::kLinkAttachment);
  link->SetLinkTarget(back);
  workbook.FindSceneById(site)->AddLayer(L"Symbols")->AddShape(std::move(link), 0);

  std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(kAttachments, Font());
  kLayer& layer = IconLayer(*scene);
  ASSERT_EQ(layer.Manager().GetCount(), 4u);
  // Attachments share one item kind whatever the file is; the cursor property below is what tells
  // photo, video and other files apart.
  EXPECT_EQ(Column(layer, 2601), (std::vector<std::wstring>(4, L"64")));
  EXPECT_EQ(Column(layer, 2602), (std::vector<std::wstring>{front, back, clip, report}));
  // For attachments both properties hold the guid, whereas a scene's row keeps its id in one and
  // its name in the other.
  EXPECT_EQ(Column(layer, 2603), Column(layer, 2602));
  EXPECT_EQ(Column(layer, 25),
            (std::vector<std::wstring>{L"CAMERA", L"CAMERA", L"VIDEO", L"ARROW"}));
  // Only the second card, the back photo, is flagged, so the flag follows the link's target and
  // not the mere presence of a link.
  EXPECT_EQ(Column(layer, 87), (std::vector<std::wstring>{L"0", L"1", L"0", L"0"}));
  const std::vector<std::wstring> files = Column(layer, 8);
  // Only the file name is looked for, because the rest of the stored text depends on where the
  // file is kept.
  EXPECT_NE(files[2].find(L"clip.mp4"), std::wstring::npos);
  EXPECT_NE(files[3].find(L"report.pdf"), std::wstring::npos);
  EXPECT_EQ(layer.Manager().Members().front()->Qry_BoundRect().top, -2);
}

TEST_F(NavigationSceneTest, OnlyAMissingOrStalePhotoIconIsMadeAnew) {
  auto doc = test::NewCaseWithPendingFile();
  const std::wstring guid = Attach(*doc, Picture("front.png"));
  kDrawing* photo = FirstDrawingOf(*doc, guid);
  ASSERT_NE(photo, nullptr);
  // The picture's rendering counted, standing in for the thumbnail.
  static int renders = 0;
  // The hook is global, so the old one is kept here and put back after the loop for the tests that
  // follow.
  const auto saved = PictureHooks::Get().iconOfPicture;
  PictureHooks::Get().iconOfPicture = [](kShape&, kCaseDocument*) -> std::unique_ptr<kShape> {
    ++renders;
    return Icon();
  };
  // An icon counts as current when the revision stored with it equals the drawing's change
  // counter, both compared as text.
  const std::wstring current = std::to_wstring(photo->History().Qry_ChangeCounter());
  struct Case {
    const char* name;
    bool icon;
    const wchar_t* revision;
    int renders;
  };
  // The cases share one photo, so their order matters. The first relies on the revision left by
  // attaching the photo. The second stores a false revision, which the new rendering must correct.
  // The third then starts from a correct revision, so the missing icon alone has to cause the
  // rendering.
  const Case cases[] = {
      {"current icon", true, nullptr, 0},
      {"annotated since", true, L"999", 1},
      {"no icon", false, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    photo->ClearIcon();
    if (c.icon) photo->SetIcon(Icon());
    if (c.revision != nullptr) photo->SetProperty(kDrawing::kPropIconRevision, c.revision);
    // Reset just before the scene is built, so that only renderings caused by this call are
    // counted.
    renders = 0;
    std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(kAttachments, Font());
    EXPECT_EQ(renders, c.renders);
    // Holds in all three cases: whether the icon was kept or made anew, the stored revision ends
    // up equal to the counter.
    EXPECT_EQ(photo->Qry_Property(kDrawing::kPropIconRevision), current);
    EXPECT_EQ(IconLayer(*scene).Manager().GetCount(), 1u);
  }
  PictureHooks::Get().iconOfPicture = saved;
}

// Builds a list file with a single item. The id and name are inserted without escaping, so they
// must not contain characters that are special in XML.
std::string ListFile(const std::string& id, const std::string& name) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ImportList><Header><HeaderID>" + id +
         "</HeaderID><HeaderCode>C</HeaderCode><HeaderName>" + name +
         "</HeaderName><HeaderDesc>D</HeaderDesc></Header><ListItems><ListItem><ListID>1</ListID>"
         "<ListCode>1</ListCode><ListName>Item</ListName><ListDesc></ListDesc></ListItem>"
         "</ListItems></ImportList>\n";
}

TEST_F(NavigationSceneTest, TheCustomListsAreExactlyThoseOfTheListAttachments) {
  auto doc = test::NewCaseWithPendingFile();
  const std::wstring streets =
      Attach(*doc, tree_.WriteFile("streets.xml", ListFile("S", "Streets")), true);
  const std::wstring colours =
      Attach(*doc, tree_.WriteFile("colours.xml", ListFile("K", "Colours")), true);
  // Without bitmap 249 the cards take their drawing's icon; one has none and is not listed,
  // yet its list is imported all the same.
  FirstDrawingOf(*doc, streets)->SetIcon(Icon());
  FirstDrawingOf(*doc, colours)->ClearIcon();
  // Building the scene is what brings the custom lists up to date, so they are examined only after
  // this call.
  std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(kAttachments, Font());
  kLayer& layer = IconLayer(*scene);
  EXPECT_EQ(Column(layer, 2602), (std::vector<std::wstring>{streets}));
  EXPECT_EQ(Column(layer, 25), (std::vector<std::wstring>{L"SYSTEM:32648"}));
  const kCustomListColl* lists = doc->CustomLists();
  ASSERT_NE(lists, nullptr);
  // One card but two lists: the import goes by the attachments themselves, not by the cards that
  // end up in the layer.
  ASSERT_EQ(lists->Count(), 2);
  EXPECT_EQ(lists->At(0)->name, L"Streets");
  EXPECT_EQ(lists->At(1)->name, L"Colours");
}

TEST_F(NavigationSceneTest, AListThatIsNoXmlIsListedAndTheOtherStillImports) {
  auto doc = test::NewCaseWithPendingFile();
  // A plain file's bytes stand as the "Contents" of a list attachment.
  const std::wstring words = Attach(*doc, tree_.WriteFile("files/words.txt", "plain words"));
  kWrkBk* held = nullptr;
  ASSERT_TRUE(doc->Attachments().FindByProperty(kWrkBk::kPropGuid, words, held));
  // From here on the plain attachment passes for a list, so the import will try to read its words
  // as XML.
  held->SetPropertyInt(kWrkBk::kPropSceneType, 13);
  held->SetPropertyInt(kWrkBk::kPropOrder, 1);
  const std::wstring streets =
      Attach(*doc, tree_.WriteFile("streets.xml", ListFile("S", "Streets")), true);
  FirstDrawingOf(*doc, words)->SetIcon(Icon());
  FirstDrawingOf(*doc, streets)->SetIcon(Icon());
  std::unique_ptr<kDrawing> scene = doc->Qry_NavigationScene(kAttachments, Font());
  kLayer& layer = IconLayer(*scene);
  std::vector<std::wstring> guids = Column(layer, 2602);
  // Both sides are sorted because the order of the two cards is not the subject here; only their
  // presence is.
  std::sort(guids.begin(), guids.end());
  std::vector<std::wstring> both = {words, streets};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(guids, both);
  ASSERT_NE(doc->CustomLists(), nullptr);
  // The unreadable attachment leaves no empty entry behind, so the good list is the first and only
  // one.
  ASSERT_EQ(doc->CustomLists()->Count(), 1);
  EXPECT_EQ(doc->CustomLists()->At(0)->name, L"Streets");
}

}  // namespace
}  // namespace document_navigation_scene_test
