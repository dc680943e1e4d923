// Form rows in the case XML: a page with every item class in nested rows written as golden
// files with and without identity, each read back into a fresh copy of the formset page, the
// further occurrences a reader inserts, the element names of rows, the schema the rows and items
// declare (checked by xmllint against the goldens), the leaf reader's datatype check, the load
// marks, and damaged or hostile input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "document/DravelinDoc.h"
#include "forms/CaseXmlItems.h"
#include "forms/EditTableStub.h"
#include "forms/FormsInstall.h"
#include "forms/RowPageBuilder.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiHighlightRgn.h"
#include "forms/items/fiLtSeq.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "foundation/FileContent.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/RowKey.h"
#include "model/figure/CfRect.h"
#include "model/style/Style.h"
#include "settings/Globals.h"
#include "support/LogFile.h"
#include "support/OutsideTool.h"
#include "support/TempTree.h"
#include "support/XmlLint.h"
#include "TestTreePaths.h"

namespace forms_form_row_case_xml_test {
namespace {

namespace fs = std::filesystem;

// PYR_SOURCE_TREE has to expand to a string literal, since "/tests" is joined to it at compile
// time. The goldens are thus read from the source tree itself, and a run that regenerates them
// writes there too.
const fs::path kFixtures = fs::path(PYR_SOURCE_TREE "/tests") / "fixtures" / "forms";
// Page coordinates grow upwards, so a row further down the page has a smaller top. The first row
// starts at kPageTop, 1000, the next at 900, and a row pushed down by two occurrences loses 200.
constexpr std::int32_t kRowHeight = 100;
constexpr std::int32_t kPageTop = 1000;
constexpr const wchar_t* kSvg =
    L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"><rect width=\"4\" "
    L"height=\"2\"/></svg>";
// kPlain differs from kIdentity only in lacking the identity bit; both ask for the linked
// diagrams. A test that wants the diagrams left out by option has to pass 0.
constexpr std::uint32_t kIdentity = CXmlWriter::kWriteIdentity | CXmlWriter::kWriteLinkedDiagram;
constexpr std::uint32_t kPlain = CXmlWriter::kWriteLinkedDiagram;

// Binary mode keeps the CR LF pairs, which the byte comparison with the goldens depends on. A file
// that can't be opened gives an empty string, not an exception, so a missing golden shows up as a
// failed comparison.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The incident page with the given number of vehicle occurrences; values only when filled.
kDrawing* BuildIncident(kWrkBk& workbook, int vehicles, bool filled) {
  // The raw pointer is taken before the drawing is moved into the workbook, which owns it from
  // then on. The returned page is therefore valid only as long as the workbook lives, and callers
  // must not delete it.
  auto owned = std::make_unique<kDrawing>(L"Incident",
                                          kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kDrawing* page = owned.get();
  workbook.AppendScene(std::move(owned));
  test::RowPageBuilder b(*page, true);
  // Case spans its child rows: Header, two Section rows, the vehicles and Views, so 4 + vehicles
  // rows. With two vehicles that is 600, which puts Closing at 1000 - 600 = 400. A row added under
  // Case needs this sum changed as well, or Closing overlaps it.
  const std::int32_t caseHeight = kRowHeight * (4 + vehicles);
  b.Row(L"Case", L"1", L"1", 0, kPageTop, caseHeight);

  // A row is added with its current key first and its saved key second. The items added after it
  // belong to it until the next Row call, so the order of these calls decides where each item ends
  // up in the XML.
  b.Row(L"Header", L"1.1", L"1.1", 0, kPageTop, kRowHeight);
  formItem* narrative = b.Add<fiText>(L"Narrative");
  formItem* notes = b.Add<fiRichText>(L"Notes");
  fiCombo* type = b.Add<fiCombo>(L"VehicleType");
  type->SetProperty(formItem::kPropEditTable, L"Vehicles");
  // The code later given to Cargo, ARG, is no code of the Vehicles table but occurs inside its
  // XCARGO. The round trip expects ARG back unchanged, so a lookup that settled for part of a code
  // would be noticed.
  fiCombo* cargo = b.Add<fiCombo>(L"Cargo");
  cargo->SetProperty(formItem::kPropEditTable, L"Vehicles");
  // An item with an empty name has to appear in the XML all the same. The golden test looks for it
  // under the name built from its rows, CaseHeaderunnamed.
  formItem* unnamed = b.Add<fiText>(L"");

  b.Row(L"Section", L"1.2", L"1.2", 0, kPageTop - kRowHeight, kRowHeight);
  std::vector<fiCBox*> picks;
  // The three boxes share the group Pick and differ in the value they stand for. Only the second
  // is ticked when the page is filled, so the round trip can tell whether the tick returns to the
  // right member of the group.
  for (const wchar_t* value : {L"A", L"B", L"C"}) {
    fiCBox* box = b.Add<fiCBox>(std::wstring(L"Pick") + value);
    box->SetProperty(formItem::kPropGroup, L"Pick");
    box->SetProperty(fiCBox::kPropCboxSelValue, value);
    picks.push_back(box);
  }
  fiCBox* agree = b.Add<fiCBox>(L"Agree");
  agree->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");

  b.Row(L"Section", L"1.3", L"1.3", 0, kPageTop - 2 * kRowHeight, kRowHeight);
  std::vector<fiBtn*> buttons;
  for (const wchar_t* action : {L"1", L"2", L"10", L"11"}) {
    fiBtn* button = b.Add<fiBtn>(std::wstring(L"Stamp") + action);
    button->SetProperty(fiBtn::kPropBtnAction, action);
    buttons.push_back(button);
  }
  fiEvidLink* photo = b.Add<fiEvidLink>(L"Photo");

  std::int32_t top = kPageTop - 3 * kRowHeight;
  // Every vehicle has its own current key but the same saved key: the second has key 1.5 and saved
  // key 1.4. Type 10 makes the row a repeating one, and sharing name and saved key is what makes
  // these rows occurrences of one row and not separate rows.
  for (int i = 0; i < vehicles; ++i, top -= kRowHeight) {
    fiFormRow* vehicle =
        b.Row(L"Vehicle", L"1." + std::to_wstring(4 + i), L"1.4", 10, top, kRowHeight);
    // The maximum of 3 goes into the schema as maxOccurs. Tests here read up to three Vehicle
    // elements, so lowering it also calls for changes to their expectations.
    vehicle->SetPropertyInt(formItem::kPropRowOccursMax, 3);
    formItem* make = b.Add<fiText>(L"Make");
    fiDrView* sketch = b.Add<fiDrView>(L"Sketch");
    // An unfilled page still has its rows and items, only without values, diagrams or links. This
    // is what lets the same function build the formset page that serves as the template.
    if (!filled) continue;
    make->SetItemText(i == 0 ? L"Ford" : L"Volvo");
    // The diagram becomes a scene of its own in the workbook, and the sketch refers to it by scene
    // name alone. The name set on the sketch must match the scene's name exactly, since the round
    // trip finds the scene again through it.
    const std::wstring scene = L"Diagram " + std::to_wstring(i + 1);
    auto diagram = std::make_unique<kDrawing>(scene, page->Qry_Scale());
    kParentResources none;
    diagram->SetSvgText(none, kSvg);
    diagram->SetProperty(kDrawing::kPropDiagramViews, L"view" + std::to_wstring(i + 1));
    workbook.AppendScene(std::move(diagram));
    sketch->SetProperty(formItem::kPropLinkScene, scene);
    // View keys start at 2, so the first sketch has key 2 and the second 3. The test of the
    // writer's options searches for viewKey="2" and depends on this offset.
    sketch->SetPropertyInt(formItem::kPropViewKey, i + 2);
    sketch->SetProperty(fiDrView::kPropViewZoomTo, L"1,2,3,4");
  }
  // The saved key stays 1.5, the key Views has on a page with one vehicle, while the current key
  // follows the number of vehicles. With two vehicles the current key is 1.6, so a writer that
  // used current keys in place of saved ones could be told apart.
  const std::wstring viewsKey = L"1." + std::to_wstring(4 + vehicles);
  b.Row(L"Views", viewsKey, L"1.5", 0, top, kRowHeight);
  b.Add<fiDrView>(L"Overview");
  b.Add<fiLtSeq>(L"Lights");
  b.Add<fiHighlightRgn>(L"Zone");

  // Closing stands beside Case, not inside it. Vehicles inserted under Case move it down but leave
  // its key at 2, which the insertion test relies on.
  b.Row(L"Closing", L"2", L"2", 0, kPageTop - caseHeight, kRowHeight);
  formItem* signature = b.Add<fiText>(L"Signature");

  if (filled) {
    // The lone line feed and the characters <, > and & are there on purpose: they need escaping or
    // conversion on the way through XML, and the round trip checks what becomes of each.
    narrative->SetItemText(L"Line one\nLine two <&>");
    notes->SetItemText(L"{\\rtf1 bold}");
    type->SetProperty(formItem::kPropComboValueCode, L"CAR");
    cargo->SetProperty(formItem::kPropComboValueCode, L"ARG");
    unnamed->SetItemText(L"no name of its own");
    picks[1]->SetFlag(formItem::kItemFlagWord, formItem::kCBoxChecked, true);
    for (fiBtn* button : buttons) {
      button->SetProperty(fiBtn::kPropBtnLastSelected, L"2023-Jun-15 14:30");
    }
    photo->SetProperty(formItem::kPropLinkEvidGuid, L"{IMG-1}");
    photo->SetProperty(fiEvidLink::kPropCustomImageTag, L"front");
    signature->SetItemText(L"A. Officer");
  }
  // Names qualified under their rows, occurrences numbered, as a loaded page has them.
  page->FindLayerByName(L"Form Entry")->LayoutFormRows();
  return page;
}

// The fixture holds one unfilled formset page that acts as the template. A test writes a page with
// Write, or clones the template with FreshPage and fills the clone with Read, which takes the rows
// for further occurrences from the template. Case workbooks are locals of each test, so changes to
// them don't reach formsetPage_.
class FormRowCaseXml : public ::testing::Test {
 protected:
  // The hooks and item classes are installed and the edit table is filled before the formset page
  // is built, because BuildIncident creates items of these classes. The page has one vehicle and
  // no values, so anything more found in a clone after a read came from the XML.
  void SetUp() override {
    InstallModelHooks();
    InstallFormItems();
    // Each string id gives its own number with a # in front, such as #12 for 12. Texts taken from
    // the string table are thus predictable and need no resources.
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    globals_.SetEditTableServices(tables_);
    tables_->AddTable(L"Vehicles",
                      {{L"TRK", L"Truck"}, {L"CAR", L"Car"}, {L"XCARGO", L"Cargo van"}});
    formsetPage_ = BuildIncident(formset_, 1, false);
  }
  // The host and the string provider are set through static functions and so outlast the fixture.
  // One test points the host at a local object, which makes the reset needed before another test
  // runs.
  void TearDown() override {
    CDravelinDocHost::Set(nullptr);
    fw::StringTable::SetProvider(nullptr);
  }

  // The resources point at the given workbook and page without owning them. The layer must be Form
  // Entry, where the rows and items are; Write and Read both go through this pointer to reach
  // them.
  kParentResources ResourcesOf(kWrkBk& workbook, kDrawing& page) {
    kParentResources resources;
    resources.document = &document_;
    resources.workbook = &workbook;
    resources.drawing = &page;
    resources.layer = page.FindLayerByName(L"Form Entry");
    return resources;
  }

  // The page's "AllForm" element as the writer writes it, in a file of its own.
  std::string Write(kWrkBk& workbook, kDrawing& page, std::uint32_t options,
                    const std::string& file = "page.xml") {
    // The page's top rows have no common parent, so a temporary row named AllForm stands in as the
    // root element. Its saved name is set because element names are taken from the saved name. The
    // root never joins the page, and the writer's document is closed before the file is read back.
    kParentResources resources = ResourcesOf(workbook, page);
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    resources.layer->Qry_FormRowsAndItems(rows, items);
    fiFormRow root(kRect(SPoint{0, 0}, 10, 10, 0.0), L"AllForm");
    root.SetProperty(formItem::kPropSavedName, L"AllForm");
    std::wstring path = tree_.Path(file);
    CXmlWriter writer;
    writer.options = options;
    EXPECT_TRUE(writer.Open(path));
    root.StoreRowItemsToImplicitXml(writer, &resources, rows, {}, items);
    EXPECT_TRUE(writer.Doc().Close());
    return ReadBytes(fw::WideToUtf8(path));
  }

  // A fresh copy of the formset page in a case workbook of its own.
  kDrawing* FreshPage(kWrkBk& workbook) {
    // Clone returns a kShape pointer, and the cast to kDrawing holds because formsetPage_ is a
    // kDrawing. Ownership is given up by release and handed straight to the workbook, which keeps
    // the page alive for the caller.
    std::unique_ptr<kShape> copy = formsetPage_->Clone(nullptr);
    auto* page = static_cast<kDrawing*>(copy.release());
    workbook.AppendScene(std::unique_ptr<kDrawing>(page));
    return page;
  }

  // Reads the "AllForm" element of the text into the page with the formset page as template.
  void Read(kWrkBk& workbook, kDrawing& page, const std::wstring& text,
            kDrawing* templatePage = nullptr,
            std::uint32_t options = CXmlReader::kRecalcInsertedRows) {
    // The function returns void because the ASSERT macros need it. When one fails only Read is
    // left, and the calling test runs on. The final check wants the reader back on AllForm, so the
    // load has to leave every element it enters.
    CXmlReader reader;
    reader.options = options;
    ASSERT_TRUE(reader.OpenString(text));
    ASSERT_TRUE(reader.Doc().FindElem(L"AllForm"));
    kParentResources resources = ResourcesOf(workbook, page);
    resources.layer->LoadFormValuesFromXml(
        reader, &formset_, templatePage != nullptr ? templatePage : formsetPage_, &resources);
    EXPECT_EQ(reader.Doc().GetTagName(), L"AllForm");
  }

  // Being static, this can be called from lambdas that capture nothing, as the table of damaged
  // formsets does. The result may be empty, so a caller that takes the first entry must know that
  // the item exists.
  static std::vector<formItem*> Named(kDrawing& page, const std::wstring& name) {
    return test::ItemsNamed(page, name);
  }
  // Both none and several count as a failure, but a non-fatal one. With several the first is
  // returned, and with none a null pointer, which callers that use the result directly would then
  // follow.
  static formItem* One(kDrawing& page, const std::wstring& name) {
    const std::vector<formItem*> found = Named(page, name);
    EXPECT_EQ(found.size(), 1U) << fw::WideToUtf8(name);
    return found.empty() ? nullptr : found.front();
  }

  // Members are destroyed in reverse order, so globals_ is still alive while document_ and
  // formset_ go away. Keep it declared ahead of them. formsetPage_ is owned by formset_ and is
  // only borrowed here.
  test::TempTree tree_;
  kGlobals globals_;
  std::shared_ptr<test::EditTableStub> tables_ = std::make_shared<test::EditTableStub>();
  CDravelinDoc document_;
  kWrkBk formset_;
  kDrawing* formsetPage_ = nullptr;
};

// ---- The golden page ----

struct Golden {
  const char* file;
  std::uint32_t options;
};
// The file name serves twice: as the golden in the fixtures folder and as the name of the file
// written to the temporary tree, where xmllint then finds it.
constexpr Golden kGoldens[] = {{"case-page-identity.xml", kIdentity}, {"case-page.xml", kPlain}};

// One filled page with two vehicles is written under both option sets and compared byte for byte.
// The checks after the loop read the stored golden, not the fresh output, so they still hold a
// regenerated golden to the expected element names.
TEST_F(FormRowCaseXml, APageWithEveryClassWritesTheGoldenFiles) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  kWrkBk cases;
  kDrawing* page = BuildIncident(cases, 2, true);
  for (const Golden& golden : kGoldens) {
    SCOPED_TRACE(golden.file);
    const std::string written = Write(cases, *page, golden.options, golden.file);
    // With PYR_WRITE_GOLDEN set to something non-empty, the golden is replaced before the
    // comparison, which in such a run compares the output with itself. The temporary stream closes
    // at the end of its statement, so the file is complete when it is read on the next line.
    if (const char* keep = std::getenv("PYR_WRITE_GOLDEN"); keep != nullptr && *keep != '\0') {
      std::ofstream(kFixtures / golden.file, std::ios::binary) << written;
    }
    EXPECT_EQ(written, ReadBytes(kFixtures / golden.file));
    EXPECT_TRUE(test::XmlLintAccepts(tree_.Root().string() + "/" + golden.file));
  }
  const std::string plain = ReadBytes(kFixtures / "case-page.xml");
  // Static siblings of one name carry their saved row keys; occurrences share their name.
  for (const char* part : {"<Section1.2>", "<Section1.3>", "<Case>", "<Closing>"}) {
    EXPECT_NE(plain.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(plain.find("<Section>"), std::string::npos);
  std::size_t vehicles = 0;
  // Searching on from one character after the last hit ends the loop once find returns npos. The
  // closing bracket in the pattern keeps longer names beginning with Vehicle, such as the
  // VehicleType item, out of the count.
  for (std::size_t at = plain.find("<Vehicle>"); at != std::string::npos;
       at = plain.find("<Vehicle>", at + 1)) {
    ++vehicles;
  }
  EXPECT_EQ(vehicles, 2U);
  // An unnamed item is named "unnamed" under its row and written so.
  EXPECT_NE(plain.find("<CaseHeaderunnamed datatype=\"fiText\">\r\n<value>no name of its own"),
            std::string::npos);
  EXPECT_EQ(plain.find("guid="), std::string::npos);
}

// Two ways of leaving things out are kept apart here. Options of 0 drop the SVG of the diagram but
// still write the view with its key, while the host's formOnly filter drops the view items
// altogether and keeps the evidence link.
TEST_F(FormRowCaseXml, OptionsAndTheFilterLeaveOutDiagramsAndViews) {
  kWrkBk cases;
  kDrawing* page = BuildIncident(cases, 2, true);
  const std::string noDiagrams = Write(cases, *page, 0);
  EXPECT_EQ(noDiagrams.find("diagramSvg"), std::string::npos);
  EXPECT_NE(noDiagrams.find("viewKey=\"2\""), std::string::npos);

  class FormOnly : public CDravelinDocHost {
   public:
    void SendDocumentState() override {}
    void DisplayMessage(const std::wstring& /*text*/, unsigned /*flags*/) override {}
    void AddToRecentFiles(const std::wstring& /*path*/) override {}
    void Busy() override {}
    std::wstring Qry_AttachmentFilterType() override { return L"formOnly"; }
  } host;
  CDravelinDocHost::Set(&host);
  // kIdentity includes the linked diagram bit, so the views would be written if the options alone
  // decided. Their absence is therefore the work of the filter.
  const std::string formOnly = Write(cases, *page, kIdentity);
  EXPECT_EQ(formOnly.find("fiDrView"), std::string::npos);
  EXPECT_NE(formOnly.find("fiEvidLink"), std::string::npos);
}

// Steps are expected only when the interface is up and a progress owner is set. The second and
// third cases each take away one of the two conditions and expect none. The expected number is
// that of the items, so rows add no steps.
TEST_F(FormRowCaseXml, TheWriterStepsTheProgressOncePerLeafItemWhileItIsShown) {
  kWrkBk workbook;
  kDrawing* page = BuildIncident(workbook, 2, true);
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  page->FindLayerByName(L"Form Entry")->Qry_FormRowsAndItems(rows, items);
  int steps = 0;
  globals_.stepCallback = [&steps] { ++steps; };
  // Only the address of this variable matters: it serves as a non-null owner, and its value is
  // never read.
  const int owner = 0;
  const struct {
    bool interfaceUp;
    const void* owner;
    std::size_t expected;
  } cases[] = {{true, &owner, items.size()}, {false, &owner, 0}, {true, nullptr, 0}};
  for (const auto& c : cases) {
    globals_.interfaceUp = c.interfaceUp;
    globals_.progressOwner = c.owner;
    steps = 0;
    static_cast<void>(Write(workbook, *page, kPlain));
    EXPECT_EQ(static_cast<std::size_t>(steps), c.expected);
  }
}

// The clone starts with one vehicle while the goldens hold two, so each read also inserts an
// occurrence. Both goldens are afterwards written with kPlain and must give the plain text, which
// shows that the identity attributes change nothing in the values restored.
TEST_F(FormRowCaseXml, EachGoldenReadIntoAFreshPageRestoresItsValues) {
  const std::string source = ReadBytes(kFixtures / "case-page.xml");
  for (const Golden& golden : kGoldens) {
    SCOPED_TRACE(golden.file);
    kWrkBk cases;
    kDrawing* page = FreshPage(cases);
    Read(cases, *page, fw::Utf8ToWide(ReadBytes(kFixtures / golden.file)));

    // The lone line feed comes back as CR LF, which the writer keeps with a character
    // reference; everything else is written again as it was.
    std::string expected = source;
    const std::string lone = "Line one\nLine two";
    // The golden must contain this text: were it missing, find would return npos and replace would
    // throw. The replacement is the one difference allowed between the golden and the text written
    // after reading.
    expected.replace(expected.find(lone), lone.size(), "Line one&#13;\nLine two");
    EXPECT_EQ(Write(cases, *page, kPlain), expected);

    EXPECT_EQ(One(*page, L"Narrative")->Qry_Text(), L"Line one\r\nLine two <&>");
    // Rich text is written as its plain text unless RichFormatXml asks for the RTF.
    EXPECT_EQ(One(*page, L"Notes")->Qry_Text(), L"bold");
    // The page builder sets just the code CAR. The text Car is what the fixture's edit table holds
    // for that code.
    EXPECT_EQ(One(*page, L"VehicleType")->Qry_Property(formItem::kPropComboValueText), L"Car");
    EXPECT_EQ(One(*page, L"Cargo")->Qry_Property(formItem::kPropComboValueCode), L"ARG");
    for (const auto& [name, ticked] : std::vector<std::pair<std::wstring, bool>>{
             {L"PickA", false}, {L"PickB", true}, {L"PickC", false}, {L"Agree", false}}) {
      EXPECT_EQ((One(*page, name)->ItemFlags() & formItem::kCBoxChecked) != 0, ticked)
          << fw::WideToUtf8(name);
    }
    EXPECT_EQ(One(*page, L"Stamp10")->Qry_Property(fiBtn::kPropBtnLastSelected),
              L"2023-Jun-15 14:30");
    EXPECT_EQ(One(*page, L"Photo")->Qry_Property(formItem::kPropLinkEvidGuid), L"{IMG-1}");
    EXPECT_EQ(One(*page, L"Signature")->Qry_Text(), L"A. Officer");
    std::vector<std::wstring> makes;
    for (formItem* make : Named(*page, L"Make")) makes.push_back(make->Qry_Text());
    EXPECT_EQ(makes, (std::vector<std::wstring>{L"Ford", L"Volvo"}));
    std::vector<std::wstring> views;
    for (formItem* sketch : Named(*page, L"Sketch")) {
      // The sketch's link is followed to a scene of the case workbook, which shows that the
      // diagram was brought in with the values. A missing scene gives a dash, so the comparison
      // fails with a readable list and no null pointer is followed.
      const kDrawing* scene = cases.FindSceneByName(sketch->Qry_Property(formItem::kPropLinkScene));
      views.push_back(scene != nullptr ? scene->Qry_Property(kDrawing::kPropDiagramViews) : L"-");
    }
    EXPECT_EQ(views, (std::vector<std::wstring>{L"view1", L"view2"}));
  }
}

// ---- Further occurrences ----

TEST_F(FormRowCaseXml, FurtherElementsInsertOccurrencesBelowTheOneBefore) {
  kWrkBk cases;
  kDrawing* page = FreshPage(cases);
  kLayer* lines = page->FindLayerByName(L"Form Lines");
  kLayer* entry = page->FindLayerByName(L"Form Entry");
  // The weight is set before the read so that a rule inserted later can be recognised by it. Top
  // and count are also noted beforehand, as the read changes both.
  lines->GetStyle().LineWeightLu = 7;
  const std::int32_t closingTop = Named(*page, L"Closing")[0]->Qry_BoundRect().top;
  const std::size_t lineCount = lines->Manager().GetCount();
  Read(cases, *page,
       L"<AllForm><Case><Vehicle><Make datatype=\"fiText\"><value>one</value></Make></Vehicle>"
       L"<Vehicle><Make datatype=\"fiText\"><value>two</value></Make></Vehicle>"
       L"<Vehicle><Make datatype=\"fiText\"><value>three</value></Make></Vehicle>"
       L"<Unknown><Make datatype=\"fiText\"><value>x</value></Make></Unknown>"
       L"</Case></AllForm>");

  std::vector<std::wstring> keys;
  std::vector<std::int32_t> tops;
  for (formItem* row : Named(*page, L"Vehicle")) {
    keys.push_back(row->Qry_Property(kShape::kPropRowKey));
    tops.push_back(row->Qry_BoundRect().top);
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"1.4", L"1.5", L"1.6"}));
  ASSERT_EQ(tops.size(), 3U);
  EXPECT_EQ(tops[1], tops[0] - kRowHeight);
  EXPECT_EQ(tops[2], tops[1] - kRowHeight);
  std::vector<std::wstring> makes;
  for (formItem* make : Named(*page, L"Make")) {
    makes.push_back(make->Qry_Text() + L"@" + make->Qry_Property(kShape::kPropRowKey));
  }
  EXPECT_EQ(makes, (std::vector<std::wstring>{L"one@1.4", L"two@1.5", L"three@1.6"}));
  // Later rows moved down by a row height per occurrence and were renumbered.
  EXPECT_EQ(One(*page, L"Views")->Qry_Property(kShape::kPropRowKey), L"1.7");
  EXPECT_EQ(Named(*page, L"Closing")[0]->Qry_BoundRect().top, closingTop - 2 * kRowHeight);
  EXPECT_EQ(Named(*page, L"Closing")[0]->Qry_Property(kShape::kPropRowKey), L"2");
  // Each occurrence brings its rule, which takes the lines layer's style.
  ASSERT_EQ(lines->Manager().GetCount(), lineCount + 2);
  // The last member of the lines layer is expected to be the rule of the last occurrence inserted,
  // hence key 1.6, the third vehicle.
  const kShape& added = *lines->Manager().Members().back();
  EXPECT_EQ(added.Qry_Property(kShape::kPropRowKey), L"1.6");
  EXPECT_EQ(added.GetStyle().LineWeightLu, 7);
  // Entry shapes stay in row-key order.
  std::vector<std::wstring> order;
  for (const auto& member : entry->Manager().Members()) {
    order.push_back(member->Qry_Property(kShape::kPropRowKey));
  }
  // Only neighbouring keys of equal depth can count as out of order. Key 1.5 followed by 1.4 fails
  // the check, while 1.4 followed by 2 passes because the depths differ.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return CRowKey::ComparePrefix(CRowKey(a), CRowKey(b)) == CRowKey::kPrefixLess &&
           CRowKey(a).Indexes().size() == CRowKey(b).Indexes().size();
  }));
}

// Closing is not a repeating row, yet a second element of its name still gives a copy, which takes
// the next key, 3. After the load marks are cleared the same text is read again, and two Closing
// rows are expected, not four.
TEST_F(FormRowCaseXml, AFurtherElementOfAStaticRowCopiesItAndCopiesReadOnByName) {
  kWrkBk cases;
  kDrawing* page = FreshPage(cases);
  const std::wstring twice =
      L"<AllForm><Closing><Signature datatype=\"fiText\"><value>first</value></Signature>"
      L"</Closing><Closing><Signature datatype=\"fiText\"><value>second</value></Signature>"
      L"</Closing></AllForm>";
  Read(cases, *page, twice);
  std::vector<std::wstring> signatures;
  for (formItem* signature : Named(*page, L"Signature")) {
    signatures.push_back(signature->Qry_Text() + L"@" +
                         signature->Qry_Property(kShape::kPropRowKey));
  }
  EXPECT_EQ(signatures, (std::vector<std::wstring>{L"first@2", L"second@3"}));
  // Both copies keep the saved key of their row, so they are written under one suffixed name;
  // a page holding them still reads the plain name into each of them.
  fiFormRow root(kRect(SPoint{0, 0}, 10, 10, 0.0), L"AllForm");
  kParentResources resources = ResourcesOf(cases, *page);
  root.Form_ClearLoadMarks(&resources);
  Read(cases, *page, twice);
  EXPECT_EQ(Named(*page, L"Closing").size(), 2U);
}

// The Vehicle elements are empty, so text in Make can only come from a formula. The formula is set
// on a separate template page and not on the page read into: the first occurrence stays empty
// under either option, and the inserted one, copied from the template, becomes X only when
// recalculation is asked for.
TEST_F(FormRowCaseXml, InsertedItemsAreRecalculatedOnlyUnderTheReadersOption) {
  for (const std::uint32_t options : {CXmlReader::kRecalcInsertedRows, std::uint32_t{0}}) {
    SCOPED_TRACE(options);
    kWrkBk cases;
    kDrawing* page = FreshPage(cases);
    kWrkBk templates;
    kDrawing* templatePage = BuildIncident(templates, 1, false);
    Named(*templatePage, L"Make")[0]->SetProperty(formItem::kPropFormula, L"copy(\"X\")");
    Read(cases, *page, L"<AllForm><Case><Vehicle/><Vehicle/></Case></AllForm>", templatePage,
         options);
    std::vector<std::wstring> makes;
    for (formItem* make : Named(*page, L"Make")) makes.push_back(make->Qry_Text());
    EXPECT_EQ(makes, (std::vector<std::wstring>{L"", options != 0 ? L"X" : L""}));
  }
}

// A page whose shapes look up no names while its rows are read: a repeating Vehicle row holding
// a Details row and a repeating Passenger row, then a Closing row. With a formula item in the
// Closing row the reader lays the rows out after every insertion, without one once at the end.
kDrawing* BuildFleet(kWrkBk& workbook, bool withFormula) {
  // Case is 300 high: 200 for Vehicle, made up of Details and Passenger at 100 each, and 100 for
  // Closing. Passenger repeats inside the repeating Vehicle, so keys have to be renumbered at two
  // depths.
  auto owned = std::make_unique<kDrawing>(L"Fleet",
                                          kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  kDrawing* page = owned.get();
  workbook.AppendScene(std::move(owned));
  test::RowPageBuilder b(*page);
  b.Row(L"Case", L"1", L"1", 0, kPageTop, 3 * kRowHeight);
  b.Row(L"Vehicle", L"1.1", L"1.1", 10, kPageTop, 2 * kRowHeight);
  b.Row(L"Details", L"1.1.1", L"1.1.1", 0, kPageTop, kRowHeight);
  b.Add<fiText>(L"Make");
  b.Add<fiCBox>(L"Towed")->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");
  b.Row(L"Passenger", L"1.1.2", L"1.1.2", 10, kPageTop - kRowHeight, kRowHeight);
  b.Add<fiText>(L"Name");
  b.Row(L"Closing", L"1.2", L"1.2", 0, kPageTop - 2 * kRowHeight, kRowHeight);
  b.Add<fiText>(L"Remarks");
  if (withFormula) b.Add<fiText>(L"Count")->SetProperty(formItem::kPropFormula, L"copy(\"X\")");
  page->FindLayerByName(L"Form Entry")->LayoutFormRows();
  return page;
}

// Every shape of both row layers but the formula item, as the read leaves it.
std::vector<std::wstring> FleetShapes(kDrawing& page) {
  // Each shape becomes one line of text with its class, names, keys, row numbers, rectangle, text
  // and tick. Comparing two such lists also compares the order within the layers, and a mismatch
  // prints readable shapes.
  std::vector<std::wstring> out;
  for (const wchar_t* layer : {L"Form Lines", L"Form Entry"}) {
    for (const auto& member : page.FindLayerByName(layer)->Manager().Members()) {
      // Count exists on only one of the two pages compared, so it is left out. It is recognised by
      // its saved name, because the ordinary name is qualified with its rows by the layout.
      if (member->Qry_Property(formItem::kPropSavedName) == L"Count") continue;
      const LRect rect = member->Qry_BoundRect();
      std::wstring text = fw::Utf8ToWide(member->GetRuntimeClass()->name);
      for (const std::uint16_t id :
           {formItem::kPropSavedName, formItem::kPropName, kShape::kPropRowKey,
            formItem::kPropRowIndex, formItem::kPropRowCount, kShape::kPropCollapsedBy}) {
        text += L"|" + member->Qry_Property(id);
      }
      text += L"|" + std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L"," +
              std::to_wstring(rect.right) + L"," + std::to_wstring(rect.bottom) + L"|" +
              member->Qry_Text() + L"|" +
              std::to_wstring(member->Qry_Flag(formItem::kItemFlagWord, formItem::kCBoxChecked));
      out.push_back(text);
    }
  }
  return out;
}

// The same XML is read into a page without a formula item and into one with it, which makes the
// reader take its two layout paths. The shapes must come out equal, both for open rows and for
// rows collapsed before the read.
TEST_F(FormRowCaseXml, OccurrencesLaidOutOnceAtTheEndMatchThoseLaidOutAfterEachInsertion) {
  std::wstring xml = L"<AllForm><Case>";
  // The counts differ from vehicle to vehicle so that a passenger placed under the wrong vehicle
  // shows. They add up to the six Passenger rows asserted below; changing them means changing that
  // number and the last name expected.
  const int passengers[] = {1, 3, 2};
  for (int v = 0; v < 3; ++v) {
    const std::wstring n = std::to_wstring(v);
    xml += L"<Vehicle><Details><Make datatype=\"fiText\"><value>make " + n +
           L"</value></Make><Towed datatype=\"fiCBox\"><value>" + (v == 1 ? L"Yes" : L"") +
           L"</value></Towed></Details>";
    for (int p = 0; p < passengers[v]; ++p) {
      xml += L"<Passenger><Name datatype=\"fiText\"><value>name " + n + L"." + std::to_wstring(p) +
             L"</value></Name></Passenger>";
    }
    xml += L"</Vehicle>";
  }
  xml += L"<Closing><Remarks datatype=\"fiText\"><value>done</value></Remarks></Closing>";
  xml += L"</Case></AllForm>";

  // Rows collapsed before the read: one before the insertions, one after them whose key and
  // collapsing key move with each.
  for (const bool collapsed : {false, true}) {
    SCOPED_TRACE(collapsed);
    std::vector<std::wstring> shapes[2];
    for (const bool withFormula : {false, true}) {
      SCOPED_TRACE(withFormula);
      kWrkBk templates;
      // The template is built with the same formula setting as the page, which is a clone of it.
      // The fixture's own formset page has other rows and could not supply the occurrences here.
      kDrawing* templatePage = BuildFleet(templates, withFormula);
      kWrkBk cases;
      std::unique_ptr<kShape> copy = templatePage->Clone(nullptr);
      auto* page = static_cast<kDrawing*>(copy.release());
      cases.AppendScene(std::unique_ptr<kDrawing>(page));
      if (collapsed) {
        for (const wchar_t* name : {L"Details", L"Closing"}) {
          page->Form_CollapseRow(*Named(*page, name).front(), false);
        }
      }
      Read(cases, *page, xml, templatePage);
      ASSERT_EQ(Named(*page, L"Passenger").size(), 6U);
      const std::vector<formItem*> names = Named(*page, L"Name");
      ASSERT_EQ(names.size(), 6U);
      // Vehicles and passengers are counted from 0 in the text as well as in the brackets of the
      // qualified name. The last entry is therefore the second passenger of the third vehicle:
      // name 2.1, with Vehicle[2] and Passenger[1].
      EXPECT_EQ(names.back()->Qry_Text(), L"name 2.1");
      EXPECT_EQ(names.back()->Qry_Property(formItem::kPropName),
                L"Case:Vehicle[2]:Passenger[1]:Name");
      if (collapsed) {
        // The closing row's shapes keep the moved key of the row collapsing them.
        EXPECT_EQ(Named(*page, L"Remarks").front()->Qry_Property(kShape::kPropCollapsedBy), L"1.4");
      }
      shapes[withFormula ? 1 : 0] = FleetShapes(*page);
    }
    EXPECT_EQ(shapes[0], shapes[1]);
  }
}

// The template is damaged, while the page read into is built separately and intact. The first
// element still fills the existing row. The second can't be inserted, so the page keeps one
// vehicle, and its value must not overwrite the first: Make stays at one.
TEST_F(FormRowCaseXml, OccurrencesNeedATemplateRowWithAHeight) {
  struct Case {
    const char* what;
    std::function<void(kDrawing& formsetPage)> damage;
  } cases[] = {
      {"no template row",
       [](kDrawing& p) {
         // With its key moved to 9.9, the template's vehicle row no longer answers to the key 1.4
         // of the row to be repeated, although its name is unchanged.
         for (formItem* row : Named(p, L"Vehicle")) row->SetProperty(kShape::kPropRowKey, L"9.9");
       }},
      {"no height",
       [](kDrawing& p) {
         formItem* row = Named(p, L"Vehicle")[0];
         // The rectangle is replaced by one of height 0, which leaves the template row in place
         // under its key but with no height to shift the later rows by.
         row->Qry_AsCfWrap()->SetFigureCopy(cfRect(kRect(SPoint{500, 650}, 1000, 0, 0.0)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk damagedFormset;
    kDrawing* damaged = BuildIncident(damagedFormset, 1, false);
    c.damage(*damaged);
    kWrkBk workbook;
    kDrawing* page = BuildIncident(workbook, 1, false);
    Read(workbook, *page,
         L"<AllForm><Case><Vehicle><Make datatype=\"fiText\"><value>one</value></Make></Vehicle>"
         L"<Vehicle><Make datatype=\"fiText\"><value>two</value></Make></Vehicle>"
         L"</Case></AllForm>",
         damaged);
    EXPECT_EQ(Named(*page, L"Vehicle").size(), 1U);
    EXPECT_EQ(One(*page, L"Make")->Qry_Text(), L"one");
  }
}

// Clearing the marks must undo all that the insertions did: the rows, their items and rules, the
// key of Views and the position of Closing. Reading the same text again then has to end with three
// vehicles, as a leftover mark or row would change how the elements are matched.
TEST_F(FormRowCaseXml, ClearingTheLoadMarksRemovesInsertedOccurrences) {
  kWrkBk cases;
  kDrawing* page = FreshPage(cases);
  const std::wstring three =
      L"<AllForm><Case><Vehicle><Make datatype=\"fiText\"><value>one</value></Make></Vehicle>"
      L"<Vehicle><Make datatype=\"fiText\"><value>two</value></Make></Vehicle>"
      L"<Vehicle><Make datatype=\"fiText\"><value>three</value></Make></Vehicle>"
      L"</Case></AllForm>";
  Read(cases, *page, three);
  ASSERT_EQ(Named(*page, L"Vehicle").size(), 3U);
  // The top is taken after the read, when two insertions have already lowered Closing by 200.
  // Clearing is expected to raise it by the same amount.
  const std::int32_t closingTop = One(*page, L"Closing")->Qry_BoundRect().top;
  // All three rows carry the mark, including the one that was there before the read. The mark
  // alone therefore means that a row was read, not that it was inserted.
  for (formItem* row : Named(*page, L"Vehicle")) {
    EXPECT_NE(row->GetStateFlags() & formItem::kStateXmlLoadMark, 0U);
  }

  fiFormRow root(kRect(SPoint{0, 0}, 10, 10, 0.0), L"AllForm");
  kParentResources resources = ResourcesOf(cases, *page);
  root.Form_ClearLoadMarks(&resources);
  EXPECT_EQ(Named(*page, L"Vehicle").size(), 1U);
  EXPECT_EQ(Named(*page, L"Make").size(), 1U);
  EXPECT_EQ(One(*page, L"Views")->Qry_Property(kShape::kPropRowKey), L"1.5");
  EXPECT_EQ(One(*page, L"Closing")->Qry_BoundRect().top, closingTop + 2 * kRowHeight);
  EXPECT_EQ(page->FindLayerByName(L"Form Lines")->Manager().GetCount(),
            formsetPage_->FindLayerByName(L"Form Lines")->Manager().GetCount());
  for (const auto& member : page->FindLayerByName(L"Form Entry")->Manager().Members()) {
    EXPECT_EQ(member->GetStateFlags() & formItem::kStateXmlLoadMark, 0U);
  }

  // Read again after clearing: the same three occurrences, not six.
  Read(cases, *page, three);
  EXPECT_EQ(Named(*page, L"Vehicle").size(), 3U);
}

// ---- Names ----

TEST_F(FormRowCaseXml, RowElementNames) {
  // The table settles when a row's saved key is added to its element name: only if another row has
  // exactly the same name and the row is not a repeating one. A difference in case is no clash,
  // and blanks are dropped from the name.
  struct Case {
    const char* what;
    const wchar_t* name;
    const wchar_t* savedName;
    int type;
    const wchar_t* siblingName;
    const wchar_t* expected;
  } cases[] = {
      {"unique name", L"Section", L"Section", 0, L"Other", L"Section"},
      {"name clash takes the saved key", L"Section", L"Section", 0, L"Section", L"Section1.2"},
      {"clash is exact", L"Section", L"Section", 0, L"section", L"Section"},
      {"occurrences share one name", L"Vehicle", L"Vehicle", 10, L"Vehicle", L"Vehicle"},
      {"saved name wins", L"Now", L"Before", 0, L"Other", L"Before"},
      {"made XML-safe", L"My Row", L"My Row", 0, L"x", L"MyRow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fiFormRow row(kRect(SPoint{0, 0}, 10, 10, 0.0), c.name);
    row.SetProperty(formItem::kPropSavedName, c.savedName);
    // The current and saved keys differ on purpose. A clash must give Section1.2, which stays the
    // same when insertions renumber the row, and not Section1.7.
    row.SetProperty(formItem::kPropRowKey, L"1.7");
    row.SetProperty(formItem::kPropSavedRowKey, L"1.2");
    if (c.type != 0) row.SetPropertyInt(formItem::kPropFormRowType, c.type);
    fiFormRow sibling(kRect(SPoint{0, 0}, 10, 10, 0.0), c.siblingName);
    sibling.SetProperty(formItem::kPropSavedName, c.siblingName);
    // The list holds the row itself as well, so the naming must not take a row for its own
    // namesake; the unique name case would otherwise come out with a key.
    const std::vector<kShape*> siblings{&row, &sibling};
    // The case XML and the schema build their names through separate methods, which must agree, or
    // written files would not validate against the schema.
    EXPECT_EQ(row.Qry_ImplicitXmlRowName(siblings), c.expected);
    EXPECT_EQ(row.Qry_XsdRowName(siblings), c.expected);
  }
}

// ---- Schema ----

constexpr const wchar_t* kSchemaRoot =
    L"<xs:schema xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    L"attributeFormDefault=\"unqualified\" elementFormDefault=\"qualified\" "
    L"xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>";

// The schema of the page's rows and items under a temporary "AllForm" row, after the item types.
void WriteRowSchema(fw::XmlDocument& xsd, kDrawing& page) {
  // The item types are stored first, as children of the schema element, and the rows after them
  // under the same kind of temporary AllForm root that Write uses. The last OutOfElem returns to
  // the schema element. A failed ASSERT leaves only this function, not the test that called it.
  ASSERT_TRUE(xsd.SetDoc(kSchemaRoot));
  ASSERT_TRUE(xsd.FindElem());
  xsd.IntoElem();
  caseXml::StoreXsdItemTypes(xsd);
  kLayer& entry = *page.FindLayerByName(L"Form Entry");
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry.Qry_FormRowsAndItems(rows, items);
  fiFormRow root(kRect(SPoint{0, 0}, 10, 10, 0.0), L"AllForm");
  root.StoreRowXsd(xsd, entry, rows, {}, items);
  xsd.OutOfElem();
}

// The schema comes from the empty formset page with one vehicle, while the goldens have two. They
// validate because the repeating row is declared with a maximum of 3 and not by the rows that
// happen to be on the page.
TEST_F(FormRowCaseXml, TheFormsetPagesSchemaValidatesBothGoldens) {
  PYR_REQUIRE_TOOL(xmllint, "xmllint");
  fw::XmlDocument xsd;
  WriteRowSchema(xsd, *formsetPage_);
  ASSERT_TRUE(xsd.Save(tree_.Path("page.xsd")));
  const std::string schema = tree_.Root().string() + "/page.xsd";
  for (const Golden& golden : kGoldens) {
    SCOPED_TRACE(golden.file);
    EXPECT_TRUE(test::XmlLintValidates(schema, (kFixtures / golden.file).string()));
  }
  // The repeating row is declared once, with its occurrence bounds.
  const std::wstring text = xsd.GetDoc();
  EXPECT_NE(text.find(L"name=\"Vehicle\" minOccurs=\"1\" maxOccurs=\"3\""), std::wstring::npos);
  EXPECT_NE(text.find(L"name=\"Section1.2\""), std::wstring::npos);
  EXPECT_NE(text.find(L"name=\"Section1.3\""), std::wstring::npos);
}

TEST_F(FormRowCaseXml, RowSchemaElements) {
  // Empty strings in the last three columns mean that the attribute or annotation must be absent.
  // The static row is given a maximum of 3 and a description, and neither may show: bounds are for
  // type 10, and the description is documented only when the row is named Row, in either case of
  // letters.
  struct Case {
    const char* what;
    const wchar_t* name;
    int type;
    int occursMax;
    const wchar_t* description;
    const wchar_t* minOccurs;
    const wchar_t* maxOccurs;
    const wchar_t* documentation;
  } cases[] = {
      {"static row", L"Block", 0, 3, L"text", L"", L"", L""},
      {"repeating, no maximum", L"Block", 10, 0, L"", L"1", L"unbounded", L""},
      {"repeating, maximum 3", L"Block", 10, 3, L"", L"1", L"3", L""},
      {"row with a description", L"Row", 0, 0, L"One line per witness", L"", L"",
       L"One line per witness"},
      {"ROW in capitals", L"ROW", 10, 0, L"Lines", L"1", L"unbounded", L"Lines"},
      {"row without a description", L"row", 0, 0, L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk workbook;
    auto owned = std::make_unique<kDrawing>(
        L"Page", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
    kDrawing* page = owned.get();
    workbook.AppendScene(std::move(owned));
    test::RowPageBuilder b(*page);
    fiFormRow* row = b.Row(c.name, L"1", L"1", c.type, 100, 100);
    // A maximum of 0 on a repeating row stands for no limit and is expected as unbounded in the
    // schema.
    row->SetPropertyInt(formItem::kPropRowOccursMax, c.occursMax);
    row->SetProperty(formItem::kPropDescription, c.description);
    b.Add<fiText>(L"Field");
    fw::XmlDocument xsd;
    WriteRowSchema(xsd, *page);
    ASSERT_TRUE(xsd.FindElem(L"//xs:element[@name='" + std::wstring(c.name) + L"']"));
    EXPECT_EQ(xsd.GetAttrib(L"minOccurs"), c.minOccurs);
    EXPECT_EQ(xsd.GetAttrib(L"maxOccurs"), c.maxOccurs);
    xsd.IntoElem();
    const bool annotated = xsd.FindElem(L"xs:annotation");
    // The annotation must be missing when no documentation is expected, not merely empty. A row
    // named row without a description checks exactly this.
    EXPECT_EQ(annotated, *c.documentation != L'\0');
    if (annotated) {
      xsd.IntoElem();
      ASSERT_TRUE(xsd.FindElem(L"xs:documentation"));
      EXPECT_EQ(xsd.GetData(), c.documentation);
      xsd.OutOfElem();
    }
  }
}

// ---- The leaf reader ----

TEST_F(FormRowCaseXml, LeafElementsGoToItemsOfTheirNameAndClass) {
  // Each leaf tests one rule of matching. Narrative has the right name but another class, so it is
  // refused and logged once. The element notes finds the item Notes despite the small letter, and
  // Nobody has no item to go to.
  kWrkBk cases;
  kDrawing* page = FreshPage(cases);
  const test::LogCapture log;
  Read(cases, *page,
       L"<AllForm><Case><Header>"
       L"<Narrative datatype=\"fiCombo\" code=\"CAR\"><value>wrong class</value></Narrative>"
       L"<notes datatype=\"fiRichText\"><value>{\\rtf1 r}</value></notes>"
       L"<Nobody datatype=\"fiText\"><value>x</value></Nobody>"
       L"</Header><Closing><Signature datatype=\"fiText\"><value>signed</value></Signature>"
       L"</Closing></Case></AllForm>");
  EXPECT_EQ(One(*page, L"Narrative")->Qry_Text(), L"");
  EXPECT_EQ(One(*page, L"Notes")->Qry_Text(), L"{\\rtf1 r}");
  // "Closing" is no child of "Case": the element is ignored.
  EXPECT_EQ(One(*page, L"Signature")->Qry_Text(), L"");
  EXPECT_EQ(log.Count(Log::kWrn, "fiFormRow::DravelinLoadFromImplicitXml",
                      "Xml/Form datatype mismatch for: Narrative Xml datatype is: fiCombo and "
                      "Form datatype is: fiText"),
            1);
}

// ---- Damaged and hostile input ----

TEST_F(FormRowCaseXml, DamagedOrHostilePageFilesDoNotOpen) {
  const std::string golden = ReadBytes(kFixtures / "case-page.xml");
  // Each entity holds ten of the one before: a is 10 characters, b 100, c 1,000, d 10,000 and e
  // 100,000. The file must be refused on opening. The third case has a document type but no
  // entities and is refused as well, so the declaration by itself is enough.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE AllForm [<!ENTITY a \"aaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
      "]><AllForm><Case><Header><Narrative datatype=\"fiText\"><value>&e;</value></Narrative>"
      "</Header></Case></AllForm>";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", golden.substr(0, golden.size() / 2)},
      {"billion laughs", laughs},
      {"document type without entities", "<!DOCTYPE AllForm><AllForm><Case/></AllForm>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = fw::WideToUtf8(tree_.WriteFile("damaged.xml", c.bytes));
    const test::LogCapture log;
    CXmlReader reader;
    // A refused file has to leave one error in the log and nothing in the document, so a caller
    // that went on after the failure would find no AllForm to read.
    EXPECT_FALSE(reader.Open(fw::Utf8ToWide(path)));
    EXPECT_EQ(log.Count(Log::kErr, "CXmlReader::Open", "Failure to open"), 1);
    EXPECT_FALSE(reader.Doc().FindElem(L"AllForm"));
  }
}

TEST_F(FormRowCaseXml, ADamagedDrawingStreamFailsTheReadNamingTheItem) {
  // The size is computed in std::size_t and comes to 314,572,800 characters. The text is made once
  // and copied into the table, so this test needs several times that much memory.
  const std::string big(std::size_t{300} * 1024 * 1024, 'A');
  // The first stream is not Base64 at all. The second decodes to six bytes that are no drawing, so
  // it fails at a later step. The third must be turned down for its size, with an error that says
  // so and still names the item.
  const struct {
    const char* what;
    std::string stream;
    const wchar_t* message;
  } cases[] = {
      {"garbage", "not base64 at all !", L"Sketch"},
      {"not a drawing",
       fw::WideToUtf8(FileContent::EncodeBase64(
           std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06})),
       L"Sketch"},
      {"300 MB", big, L"too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kWrkBk workbook;
    kDrawing* page = FreshPage(workbook);
    // The scenes are counted before the read so that a drawing left behind in the workbook by a
    // failed load would be noticed.
    const std::size_t scenes = workbook.Qry_SceneIds().size();
    const std::string path = fw::WideToUtf8(tree_.WriteFile(
        "stream.xml",
        "<AllForm><Case><Vehicle><Make datatype=\"fiText\"><value>read first</value></Make>"
        "<Sketch datatype=\"fiDrView\"><drawingStream>" +
            c.stream + "</drawingStream></Sketch></Vehicle></Case></AllForm>"));
    CXmlReader reader;
    ASSERT_TRUE(reader.Open(fw::Utf8ToWide(path)));
    ASSERT_TRUE(reader.Doc().FindElem(L"AllForm"));
    kParentResources resources = ResourcesOf(workbook, *page);
    try {
      // The load is called directly and not through Read, because an exception is expected here
      // and has to be caught around this one call. Returning normally counts as a failure.
      resources.layer->LoadFormValuesFromXml(reader, &formset_, formsetPage_, &resources);
      ADD_FAILURE() << "no archive exception";
    } catch (const fw::ArchiveException& error) {
      EXPECT_NE(error.ErrorMessage().find(c.message), std::wstring::npos)
          << fw::WideToUtf8(error.ErrorMessage());
      EXPECT_NE(error.ErrorMessage().find(L"Sketch"), std::wstring::npos);
    }
    EXPECT_EQ(workbook.Qry_SceneIds().size(), scenes);
    EXPECT_EQ(One(*page, L"Sketch")->Qry_Property(formItem::kPropLinkScene), L"");
    // What came before the damaged item was read.
    EXPECT_EQ(One(*page, L"Make")->Qry_Text(), L"read first");
  }
}

}  // namespace
}  // namespace forms_form_row_case_xml_test
