// The placed symbol's variants: the link symbol's record with its spare byte, its double click
// (a stub xdg-open first on PATH records what it is started with), tooltip and target renames;
// the icon's and navigator item's records, and the navigator item's layout for a new width.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/PosixPath.h"
#include "fw/core/Text.h"
#include "model/cmd/BroadcastResources.h"
#include "model/cmd/CmdDelete.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/figure/CfRndRect.h"
#include "model/shape/CfWrap.h"
#include "model/shape/ShapeEditorFixture.h"
#include "shapes/ShapeClasses.h"
#include "shapes/symbols/Icon.h"
#include "shapes/symbols/LinkSymb.h"
#include "shapes/symbols/NavItem.h"
#include "support/EnvVar.h"
#include "support/EditorRecorders.h"
#include "support/ObjectRecord.h"
#include "support/TempTree.h"
#include "SymbolRecordBytes.h"

namespace shapes_symbols_variants_test {
namespace {

namespace fs = std::filesystem;
using symbol_test::SymbolBytes;
using test::Bytes;

// A symbol record without members after the variant's class and schema byte.
SymbolBytes& EmptySymbolPart(SymbolBytes& b) {
  // Hands back the same builder, so a variant's own fields can be chained straight after the
  // shared part, as the link symbol's test does.
  return b.U8(3).Shape(5).U8(1).Count(0).U32(0).Matrix(10.0, 20.0).U8(0);
}

// Reads one record through the base class and hands the object over as T, or null when the record
// held another type, so a test can stop at its ASSERT_NE instead of using a wrong pointer.
template <typename T>
std::unique_ptr<T> Load(const Bytes& bytes) {
  std::unique_ptr<kShape> shape = test::ReadObjectRecord<kShape>(bytes);
  auto* typed = dynamic_cast<T*>(shape.get());
  // The base pointer still owns the object here, so a failed cast destroys it. Ownership is
  // released only once the cast has succeeded; releasing earlier would leak the object on this
  // return.
  if (typed == nullptr) return nullptr;
  (void)shape.release();
  return std::unique_ptr<T>(typed);
}

// Base of all the fixtures here: the shape editor fixture with a recorder put in place of the
// editor's services, so a message the code shows ends up in services_->messages where a test can
// count it.
class SymbolVariantsTest : public test::ShapeEditorTest<kCfWrap> {
 protected:
  SymbolVariantsTest() : ShapeEditorTest(1, 1) {}
  void SetUp() override {
    ShapeEditorTest::SetUp();
    RegisterShapeClasses();
    // Install returns the services that were in place before. They are kept for TearDown, since
    // the installed services outlive a single test and the next one must not meet this recorder.
    previous_ = EditorServices::Install(services_);
  }
  void TearDown() override {
    // The services go back before the base fixture is torn down, the reverse of the order in
    // SetUp.
    EditorServices::Install(previous_);
    ShapeEditorTest::TearDown();
  }

  // The test keeps its own share of the recorder, because it reads the messages after the code
  // under test has written them.
  std::shared_ptr<test::RecordingEditorServices> services_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
};

TEST_F(SymbolVariantsTest, LinkSymbolKeepsItsSpareByteAndStoresBackByteForByte) {
  SymbolBytes b;
  // The fields follow in the order the record stores them: class and schema byte, shared symbol
  // part, spare byte 7, link kind 1, file path, link target, then the counted information pairs.
  // The checks below read them back one by one.
  b.NewClass("kLinkSymb", 1).U8(1);
  EmptySymbolPart(b).U8(7).U8(1).Text16(u"C:\\cases\\a.txt").Text16(u"{guid}");
  b.Count(2).Text16(u"Make~Ford").Text16(u"Year~2001");
  const auto link = Load<kLinkSymb>(b.bytes);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->Spare(), 7);
  EXPECT_EQ(link->LinkKind(), kLinkSymb::kLinkFile);
  EXPECT_EQ(link->FilePath(), L"C:\\cases\\a.txt");
  EXPECT_EQ(link->LinkTarget(), L"{guid}");
  // The pairs are stored with a tilde between name and value; the tooltip shows an equals sign
  // instead and puts three blanks after each pair, the last one included.
  EXPECT_EQ(link->Qry_TooltipText(nullptr, 0), L"Make=Ford   Year=2001   ");
  // Comparing the whole record also catches a field that is read properly but written in another
  // order or width, which the getters above would not show.
  EXPECT_EQ(test::WriteObjectRecord(*link), b.bytes);
  // The copy has to carry the spare byte as well, or a cloned symbol would be stored differently
  // from the one it came from.
  const std::unique_ptr<kShape> copy = link->Clone(nullptr);
  auto* linkCopy = dynamic_cast<kLinkSymb*>(copy.get());
  ASSERT_NE(linkCopy, nullptr);
  EXPECT_EQ(linkCopy->Spare(), 7);
  EXPECT_EQ(linkCopy->FilePath(), link->FilePath());
  EXPECT_EQ(linkCopy->LinkTarget(), link->LinkTarget());
  EXPECT_EQ(linkCopy->InfoPairs(), link->InfoPairs());
}

TEST_F(SymbolVariantsTest, IconAndNavigatorItemRecordsStoreBackAndDoNotTurn) {
  for (const char* name : {"kIcon", "kNavItem"}) {
    SCOPED_TRACE(name);
    SymbolBytes b;
    b.NewClass(name, 1).U8(1);
    EmptySymbolPart(b);
    // Both classes are loaded as kRSymb, so the cast holds only while each derives from it. Their
    // records end with the shared symbol part: a field added to either class's record would break
    // the comparison below.
    const auto symbol = Load<kRSymb>(b.bytes);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Qry_CanRotate(), 0);
    EXPECT_EQ(test::WriteObjectRecord(*symbol), b.bytes);
  }
}

// Only the first two parts of a pair count. "Colour" has no tilde and gives a name with an empty
// value, "Colour=   ", while "A~b~c" loses its third part and gives "A=b   ". No pairs give an
// empty text.
TEST_F(SymbolVariantsTest, TooltipJoinsEachPairWithThreeBlanks) {
  const struct {
    std::vector<std::wstring> pairs;
    std::wstring want;
  } cases[] = {
      {{}, L""},
      {{L"Make~Ford", L"Year~2001"}, L"Make=Ford   Year=2001   "},
      {{L"Colour"}, L"Colour=   "},
      {{L"A~b~c"}, L"A=b   "},
  };
  for (const auto& c : cases) {
    kLinkSymb link;
    link.SetInfoPairs(c.pairs);
    EXPECT_EQ(link.Qry_TooltipText(nullptr, 0), c.want);
  }
}

// A link follows its target through two broadcasts. SCNMCHANGE carries "old=new" in its text, and
// GUIDS_ATTACH_REPLACED carries a map from old to new in its payload.
TEST_F(SymbolVariantsTest, SceneRenamesAndReplacedAttachmentsMoveTheTarget) {
  const struct {
    const char* name;
    std::wstring target;
    std::wstring text;
    std::wstring want;
  } cases[] = {
      {"any case", L"scene 1", L"Scene 1=Scene 2", L"Scene 2"},
      {"no equals", L"Scene 1", L"Scene 1 Scene 2", L"Scene 1"},
      {"another scene", L"Scene 3", L"Scene 1=Scene 2", L"Scene 3"},
  };
  // "Scene 1=Scene 2" moves the target "scene 1" to "Scene 2", since the old name is compared
  // without letter case. A text without an equals sign names no rename, and a link to "Scene 3" is
  // not concerned; both keep their target.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kLinkSymb link;
    link.SetLinkTarget(c.target);
    link.Ntfy_broadcast(L"SCNMCHANGE", c.text, nullptr);
    EXPECT_EQ(link.LinkTarget(), c.want);
  }
  kLinkSymb link;
  link.SetLinkTarget(L"{old}");
  kBroadcastResources payload(nullptr, nullptr);
  std::map<std::wstring, std::wstring> replaced{{L"{old}", L"{new}"}};
  // The payload holds only a pointer to the map, so the map must live until the broadcast has
  // returned.
  payload.map1 = &replaced;
  link.Ntfy_broadcast(L"GUIDS_ATTACH_REPLACED", L"", &payload);
  EXPECT_EQ(link.LinkTarget(), L"{new}");
}

// A stub xdg-open first on PATH that appends "<argument count>:<first argument>" to a file.
class LinkOpenTest : public SymbolVariantsTest {
 protected:
  // Builds the stub and points the process at it. The script learns its output file from
  // PYR_STUB_OPEN_OUT, so that variable has to be set before a click starts the script.
  void SetUp() override {
    SymbolVariantsTest::SetUp();
    const std::wstring script = tree_.WriteFile(
        "bin/xdg-open", "#!/bin/sh\nprintf '%d:%s\\n' \"$#\" \"$1\" >> \"$PYR_STUB_OPEN_OUT\"\n");
    // The stub needs its execute permission, or the search along PATH would pass it over and could
    // reach an installed xdg-open.
    fs::permissions(fw::ToPosixPath(script), fs::perms::owner_all);
    out_ = tree_.Root() / "opened.txt";
    outVar_ = std::make_unique<test::EnvVar>("PYR_STUB_OPEN_OUT", out_.string());
    const char* path = std::getenv("PATH");
    // The stub's folder comes first and the old PATH stays behind it, so other programs are still
    // found. The pointer from getenv is copied into the new string before the variable is changed.
    pathVar_ = std::make_unique<test::EnvVar>(
        "PATH", (tree_.Root() / "bin").string() + ":" + (path != nullptr ? path : ""));
  }
  void TearDown() override {
    pathVar_.reset();
    outVar_.reset();
    SymbolVariantsTest::TearDown();
  }

  // Clicks a new file link for the path and returns the click's result. The symbol, machine and
  // event are made afresh each time, so one path's outcome cannot carry over to the next.
  int DoubleClick(const std::wstring& path) {
    kLinkSymb link;
    link.SetLinkKind(kLinkSymb::kLinkFile);
    link.SetFilePath(path);
    kCmdMachine machine(drawing_.get());
    event_mouse click(&context_, 3, 0, SPoint(0, 0), SPoint(0, 0));
    return link.Ntfy_mouseClick(click, machine);
  }

  // The stub's lines once there are count of them; empty after five seconds.
  std::vector<std::string> WaitForLines(std::size_t count) const {
    // The stub runs as a process of its own and may write after the click has returned, hence the
    // polling: 500 rounds of 10 ms make the five seconds. The file is opened anew in each round,
    // and as long as it does not exist it simply yields no lines.
    for (int i = 0; i < 500; ++i) {
      std::vector<std::string> lines;
      std::ifstream in(out_);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) return lines;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  test::TempTree tree_;
  fs::path out_;
  std::unique_ptr<test::EnvVar> outVar_;
  std::unique_ptr<test::EnvVar> pathVar_;
};

// Checks the rule twice for each path, through IsOpenableFile and through a real double click, so
// the click cannot drift away from the predicate.
TEST_F(LinkOpenTest, OnlyAnExistingLocalFileThatIsNotAProgramIsOpened) {
  const std::wstring program = tree_.WriteFile("tool.sh", "#!/bin/sh\n");
  fs::permissions(fw::ToPosixPath(program), fs::perms::owner_all);
  const std::wstring text = tree_.WriteFile("notes/report.txt", "text");
  EXPECT_FALSE(kLinkSymb::IsOpenableFile(program));
  EXPECT_TRUE(kLinkSymb::IsOpenableFile(text));
  // One path for each ground of refusal: a web address, a file URL, a network share, a file that
  // does not exist, a folder, and a file with execute permission.
  const std::wstring refused[] = {
      L"https://example.com/report.txt",
      L"file:///etc/hostname",
      L"\\\\server\\share\\report.txt",
      (tree_.Root() / "missing.txt").wstring(),
      tree_.Root().wstring(),
      program,
  };
  for (const std::wstring& path : refused) {
    SCOPED_TRACE(fw::WideToUtf8(path));
    EXPECT_FALSE(kLinkSymb::IsOpenableFile(path));
    // A refused click still returns 1, so the result alone does not tell a refusal from an
    // opening; the recorded messages below do.
    EXPECT_EQ(DoubleClick(path), 1);
  }
  const std::pair<unsigned, unsigned> refusal{kLinkSymb::kLinkRefusedMessage, 16};
  // Six paths, six messages: each refusal is reported exactly once, and IsOpenableFile, called for
  // the same paths, reports nothing by itself.
  EXPECT_EQ(services_->messages, std::vector(6, refusal));

  // The one file that opens is the only thing the stub ever saw.
  DoubleClick(text);
  const std::vector<std::string> lines = WaitForLines(1);
  ASSERT_EQ(lines.size(), 1U);
  // The leading 1 is the script's argument count: the path arrives as one single argument, in its
  // POSIX form.
  EXPECT_EQ(lines[0], "1:" + fw::ToPosixPath(text).string());
}

// A link without a path is not a refused link: where a missing file brings up the refusal message,
// an empty path shows none.
TEST_F(SymbolVariantsTest, AnEmptyFilePathOnlyDoesTheShapesClick) {
  kLinkSymb link;
  link.SetLinkKind(kLinkSymb::kLinkFile);
  kCmdMachine machine(drawing_.get());
  event_mouse click(&context_, 3, 0, SPoint(0, 0), SPoint(0, 0));
  link.Ntfy_mouseClick(click, machine);
  EXPECT_TRUE(services_->messages.empty());
}

// The frame hears of a link only when its kind is attachment and its target is not empty. The
// second case drops the target and the third changes the kind, so each condition is tested by
// itself.
TEST_F(SymbolVariantsTest, AnAttachmentLinkTellsTheFrameOfItsInsertionRemovalAndReturn) {
  const struct {
    const char* name;
    std::uint8_t kind;
    std::wstring target;
    bool tells;
  } cases[] = {
      {"attachment", kLinkSymb::kLinkAttachment, L"{guid}", true},
      {"no target", kLinkSymb::kLinkAttachment, L"", false},
      {"file link", kLinkSymb::kLinkFile, L"{guid}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The recording window is shared by all the cases; without this the attachment's three texts
    // would still be there when the next case expects none.
    window_.sentTexts.clear();
    kLinkSymb link;
    link.SetLinkKind(c.kind);
    link.SetLinkTarget(c.target);
    kEvent event(&context_);
    link.Ntfy_toolRectBegin(event);
    link.Ntfy_selected(event);
    link.Ntfy_toolRect(event);
    using Sent = std::pair<std::string, std::wstring>;
    // The number after 1767 is 1 when the link comes in or returns and 0 when it goes, and the
    // target travels along as the text. The order matches the three calls above.
    const std::vector<Sent> want = {Sent{"1767 1", c.target}, Sent{"1767 0", c.target},
                                    Sent{"1767 1", c.target}};
    EXPECT_EQ(window_.sentTexts, c.tells ? want : std::vector<Sent>{});
  }
}

// Deleting the link, undoing and redoing tell the frame in turn, through the commands' notices.
TEST_F(SymbolVariantsTest, DeletingAnAttachmentLinkAndUndoingItTellTheFrame) {
  auto made = std::make_unique<kLinkSymb>();
  made->SetLinkKind(kLinkSymb::kLinkAttachment);
  made->SetLinkTarget(L"{guid}");
  // Kept because the layer takes over ownership in the next step; the delete command needs the
  // link's id after that.
  kLinkSymb* link = made.get();
  layer_->AddShape(std::move(made), 0);
  kWrkBk workbook;
  int document = 0;
  sdc_->document = &document;
  sdc_->workbook = &workbook;
  sdc_->sceneId = 1;
  auto machine = std::make_unique<kCmdMachine>(drawing_.get());
  machine->AddCmd(
      std::make_unique<kCmdDelete>(drawing_.get(), ShapeIdPath{layer_->Qry_Id(), link->Qry_Id()}));
  ASSERT_EQ(drawing_->RunAction(std::move(machine), context_), 1);
  drawing_->History().Undo(context_);
  using Sent = std::pair<std::string, std::wstring>;
  // Exactly two texts are expected: 0 from the deletion and 1 from the undo. Putting the link on
  // the layer directly with AddShape therefore must not send one.
  EXPECT_EQ(window_.sentTexts, (std::vector<Sent>{{"1767 0", L"{guid}"}, {"1767 1", L"{guid}"}}));
  // document and workbook are locals of this test, so the shared context must let go of their
  // addresses before they go out of scope.
  sdc_->document = nullptr;
  sdc_->workbook = nullptr;
  sdc_->sceneId = 0;
}

TEST_F(SymbolVariantsTest, AnAttachmentLinksDoubleClickPostsItsTargetToTheFrame) {
  kLinkSymb link;
  link.SetLinkKind(kLinkSymb::kLinkAttachment);
  link.SetLinkTarget(L"{guid}");
  kCmdMachine machine(drawing_.get());
  event_mouse click(&context_, 3, 0, SPoint(0, 0), SPoint(0, 0));
  EXPECT_EQ(link.Ntfy_mouseClick(click, machine), 1);
  using Posted = std::pair<std::string, std::wstring>;
  // The double click is recorded in frameTexts, apart from the sentTexts that hold the notices of
  // insertion and removal.
  EXPECT_EQ(window_.frameTexts, (std::vector<Posted>{{"1763 0", L"{guid}"}}));
}

// A navigator item of a frame (left edge as given), a label and an icon 10 wide.
std::unique_ptr<kNavItem> NavItem(std::int32_t frameLeft) {
  // The order of the members matters to the test below, which reads them back by index: 0 is the
  // frame, 1 the label, 2 the icon. The item itself tells them apart by their role property: "1",
  // "32" and "4".
  std::vector<std::unique_ptr<kShape>> members;
  auto frame = std::make_unique<kCfWrap>(std::make_unique<cfRndRect>());
  auto* round = dynamic_cast<cfRndRect*>(frame->Figure());
  // The y axis points up: the box is given as left, top, right, bottom, with the top at 40 above
  // the bottom at 0.
  round->SetFromBox(LRect{frameLeft, 40, 100, 0});
  frame->SetProperty(kNavItem::kPropNavRole, L"1");
  auto label = std::make_unique<kCfWrap>(SPoint(60, 20), 60, 20);
  label->SetProperty(kNavItem::kPropNavRole, L"32");
  auto icon = std::make_unique<kCfWrap>(SPoint(5, 20), 10, 20);
  icon->SetProperty(kNavItem::kPropNavRole, L"4");
  members.push_back(std::move(frame));
  members.push_back(std::move(label));
  members.push_back(std::move(icon));
  return std::make_unique<kNavItem>(members);
}

// The frame keeps its left edge and leaves the same margin on the right: 300 - 5 = 295 and 12 - 5
// = 7. A frame that starts at 0 ends at 299, one short of the width. The icon is centred by its
// wrapper's width: (300 - 12) / 2 = 144.
TEST_F(SymbolVariantsTest, NavWidthPutsTheFrameLabelAndIconInPlace) {
  const struct {
    std::int32_t frameLeft;
    std::int32_t width;
    std::int32_t frameRight;
    std::int32_t iconLeft;
  } cases[] = {
      // The icon's wrapper reaches a unit beyond its figure: 12 wide.
      {0, 300, 299, 144},
      {5, 300, 295, 144},
      // (12 - 12) / 2 is 0: the icon stays at 4.
      {5, 12, 7, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    auto item = NavItem(c.frameLeft);
    item->Ntfy_broadcast(L"NAVWIDTH", std::to_wstring(c.width), nullptr);
    const auto members = item->Members().Members();
    const auto* frame =
        dynamic_cast<const cfRect*>(dynamic_cast<const kCfWrap*>(members[0].get())->Figure());
    // The new right edge, as the width from the kept left edge.
    EXPECT_EQ(frame->Rect().width, c.frameRight - c.frameLeft);
    // The qualified call asks cfRect's own version for the box, whatever the rounded rectangle
    // derived from it answers.
    EXPECT_EQ(frame->cfRect::Qry_BoundRect().left, c.frameLeft);
    const auto* label = dynamic_cast<const kCfWrap*>(members[1].get())->Figure();
    // The label ends 26 short of the width, so 300 gives 274. At width 12 that would be -14, and
    // the label's edge is left unchecked.
    if (c.width - 26 > 30) {
      EXPECT_EQ(label->Qry_BoundRect().right, c.width - 26);
    }
    EXPECT_EQ(members[2]->Qry_BoundRect().left, c.iconLeft);
  }
}

// A plain shape's list serves as the baseline, so the test holds when the base properties change.
// The icon must append its six ids after them, in this order, and add no options of its own.
TEST_F(SymbolVariantsTest, IconListsTheShapesPropertiesThenItsOwnWithoutTheSymbols) {
  kIcon icon;
  kShape plain;
  std::vector<std::uint16_t> ids;
  std::vector<std::uint16_t> shapeIds;
  std::vector<std::uint64_t> options;
  std::vector<std::uint64_t> shapeOptions;
  icon.Qry_PropBarIds(L"", ids, options);
  plain.Qry_PropBarIds(L"", shapeIds, shapeOptions);
  for (const std::uint16_t id : {7, 29, 23, 24, 25, 11}) shapeIds.push_back(id);
  EXPECT_EQ(ids, shapeIds);
  EXPECT_EQ(options, shapeOptions);
}

TEST_F(SymbolVariantsTest, NavWidthPutsTheBadgeAtTheFramesTopRight) {
  std::vector<std::unique_ptr<kShape>> members;
  auto frame = std::make_unique<kCfWrap>(std::make_unique<cfRndRect>());
  dynamic_cast<cfRndRect*>(frame->Figure())->SetFromBox(LRect{2, 40, 100, 0});
  frame->SetProperty(kNavItem::kPropNavRole, L"1");
  auto badge = std::make_unique<kCfWrap>(SPoint(0, 0), 10, 10);
  badge->SetProperty(kNavItem::kPropNavRole, L"8");
  members.push_back(std::move(frame));
  members.push_back(std::move(badge));
  kNavItem item(members);
  item.Ntfy_broadcast(L"NAVWIDTH", L"200", nullptr);
  const LRect box = item.Members().Members()[1]->Qry_BoundRect();
  // The frame's right edge moves to 200 - 2 = 198 and its top stays at 40. The badge's wrapper
  // reaches one unit beyond its figure, which makes 199 and 41.
  EXPECT_EQ(box.right, 200 - 2 + 1);
  EXPECT_EQ(box.top, 40 + 1);
}

}  // namespace
}  // namespace shapes_symbols_variants_test
