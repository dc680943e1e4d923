// Tests of the workbook: its record in every schema, properties, scene lists, form insertion by
// order priority, form groups, broadcasts, unique scene names, scene management with its
// messages, drawing copies, and the SVG extent of a drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/cmd/BroadcastResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "model/xml/SvgViewBox.h"
#include "fw/core/Profile.h"
#include "settings/GlobalLocale.h"
#include "settings/Globals.h"
#include "settings/ProgressSink.h"
#include "settings/KVSettings.h"
#include "support/HearingShape.h"
#include "support/TempTree.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace model_drawing_wrk_bk_test {
namespace {

using test::Bytes;

// Builds raw record bytes by hand, so that records of older schemas, which the writer no longer
// produces, can be fed to the loader. The field calls and Append chain on one temporary, and the
// order of the calls is the order of the bytes: schema number first, then the scenes block, then
// what that schema adds.
struct RecordBytes : test::ByteFields<RecordBytes> {
  // Splices in a block that was serialized elsewhere, with no length or count of its own. It
  // returns the builder so that fields can follow the block in the same expression.
  RecordBytes& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

// A scene that records the notifications it receives.
class RecordingScene : public kDrawing {
 public:
  // One notification as it arrived. The context pointer is kept for comparing addresses; the
  // workbook has to be copied out during the call, because the context's workbook is null again
  // once the broadcast returns.
  struct Received {
    std::wstring name;
    std::wstring text;
    const kBroadcastResources* context;
    const kWrkBk* workbook;
  };
  // The log is borrowed and must outlive the scene. Several scenes share one log, so its order
  // shows who heard a message first, across scenes as well as within one.
  RecordingScene(std::wstring name, int kind, std::vector<Received>* log)
      : kDrawing(std::move(name), kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)),
        log_(log) {
    // The scene type decides how the workbook lists a scene: 1 is a form page, while 0, 2 and 10
    // in the tests below count as diagrams.
    SetPropertyInt(kWrkBk::kPropSceneType, kind);
  }
  // Replaces the drawing's own handling without calling it, so nothing is passed on to layers or
  // shapes. Tests that need the shapes to hear a message use plain drawings with a HearingShape
  // instead.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    // The scene's name goes in front of the message name, giving entries such as "P1:OPTCHANGE". A
    // null payload is logged with a null workbook instead of being dereferenced.
    log_->push_back(
        {GetName() + L":" + name, text, payload, payload != nullptr ? payload->workbook : nullptr});
    return 0;
  }

 private:
  std::vector<Received>* log_;
};

// Makes a scene that belongs to no workbook yet. It has no id of its own choosing here: the tests
// see ids 1, 2, 3 and so on handed out as scenes are appended.
std::unique_ptr<kDrawing> Scene(const wchar_t* name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kWrkBk::kPropSceneType, kind);
  return scene;
}

// A form page, kind 1. The priority is passed as text so that a case can give a fraction such as
// "1.5", or an empty text for a page without a priority.
std::unique_ptr<kDrawing> Form(const wchar_t* name, const wchar_t* priority) {
  auto scene = Scene(name, 1);
  scene->SetProperty(kWrkBk::kPropFormOrderPrio, priority);
  return scene;
}

Bytes Store(kWrkBk& workbook) { return test::StoreRecord(workbook); }

void Load(kWrkBk& workbook, const Bytes& bytes) { test::LoadRecord(workbook, bytes); }

// The members block of a collection holding a form page and a diagram, as our code writes it.
Bytes TwoScenesBlock() {
  // The block is written by the current code and reused under each schema number, which works
  // because the scenes are stored alike in all of them; the schemas differ in what comes after the
  // scenes.
  kShapeColl scenes;
  scenes.AddTail(Scene(L"Page", 1));
  scenes.AddTail(Scene(L"Diagram", 2));
  fw::MemoryArchiveStream stream;
  {
    // The archive is closed and its scope left before the stream gives up its data, so the bytes
    // taken are the finished block.
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    scenes.SerializeMembers(archive);
    archive.Close();
  }
  return stream.TakeData();
}

class WrkBkTest : public ::testing::Test {
 protected:
  // Reading a record creates its objects by class name, so the classes must be registered before a
  // test loads anything. It runs before each test, so registering has to bear being repeated.
  void SetUp() override { RegisterModelClasses(); }
};

// Schemas 0 and 1 end after the scenes, 2 and 3 add one description text, and 4 and 5 add a count
// followed by pairs of id and text. In the schema 4 case three pairs are read: id 60 stays, id 19
// has an empty text and id 0 is no valid id, so one property is left.
TEST_F(WrkBkTest, RecordsOfEverySchemaLoad) {
  const Bytes scenes = TwoScenesBlock();
  // The properties are the complete map expected after loading, so an entry too many fails a case
  // just as a missing one does.
  struct Case {
    const char* name;
    Bytes bytes;
    std::map<std::uint16_t, std::wstring> properties;
  } cases[] = {
      {"schema 0", RecordBytes().U8(0).Append(scenes).bytes, {}},
      {"schema 1", RecordBytes().U8(1).Append(scenes).bytes, {}},
      {"schema 2 with a description",
       RecordBytes().U8(2).Append(scenes).Text16(u"Old case").bytes,
       {{kWrkBk::kPropDescription, L"Old case"}}},
      {"schema 3 with an empty description",
       RecordBytes().U8(3).Append(scenes).Text16(u"").bytes,
       {}},
      {"schema 4 with a map, an empty text and id 0 dropped",
       RecordBytes()
           .U8(4)
           .Append(scenes)
           .Count(3)
           .U16(60)
           .Text16(u"GUID-1")
           .U16(19)
           .Text16(u"")
           .U16(0)
           .Text16(u"x")
           .bytes,
       {{kWrkBk::kPropGuid, L"GUID-1"}}},
      {"schema 5",
       RecordBytes().U8(5).Append(scenes).Count(1).U16(92).Text16(u"3").bytes,
       {{kWrkBk::kPropOrder, L"3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    // A property set beforehand shows that loading replaces the map instead of merging into it.
    // Even schema 0, whose record holds no properties, must leave nothing of it behind.
    workbook.SetProperty(8, L"before");
    Load(workbook, c.bytes);
    EXPECT_EQ(workbook.Properties(), c.properties);
    EXPECT_EQ(workbook.Qry_SceneNames(), (std::vector<std::wstring>{L"Page", L"Diagram"}));
    EXPECT_EQ(workbook.Qry_SceneIds(), (std::vector<std::int32_t>{1, 2}));
    // Stored again it is schema 5 and reloads to the same record.
    const Bytes stored = Store(workbook);
    // The first byte of a record is its schema number, so this checks that an old record is
    // written back in the current schema, whatever it was read from.
    EXPECT_EQ(stored.front(), kWrkBk::kSchema);
    kWrkBk again;
    Load(again, stored);
    EXPECT_EQ(again.Properties(), c.properties);
    // Comparing bytes catches what the getters above do not ask for: a second trip through load
    // and store must change nothing at all.
    EXPECT_EQ(Store(again), stored);
  }
}

// A marquee that is always up, so that every progress tick reaches the callback.
class ShownMarquee : public ProgressSink::MarqueeDialog {
 public:
  // The overrides open no window and pump no messages; HasWindow alone makes the marquee count as
  // shown.
  void ShowIfDue() override {}
  [[nodiscard]] bool HasWindow() const override { return true; }
  void PumpMessages() override {}
  void DestroyWindow() override {}
};

// Loads the same record twice, once under a context with the upgrade switched off and once under
// the default one. The first load must not touch the application's globals, which is observed
// through the progress callback.
TEST_F(WrkBkTest, UpgradeOffLeavesAnOlderWorkbookAsStoredWithoutTheApplication) {
  kGlobals globals;
  // The display setting, the marquee and the callback are set up together so that progress can
  // reach the counter. The second case proves that it does; without it, a count of 0 would say
  // nothing about the upgrade.
  globals.messageDisplay = 1;
  globals.marqueeDialog = std::make_unique<ShownMarquee>();
  int ticks = 0;
  globals.progressCallback = [&ticks] { ++ticks; };
  // Schema 4 without a GUID, with a form page and a diagram: the view links' conversion's case
  // (its own tests are in WrkBkViewLinksTest.cpp).
  const Bytes record = RecordBytes().U8(4).Append(TwoScenesBlock()).Count(0).bytes;
  kConversionContext library;
  // A default context has the upgrade on, as the second case relies on, so a user of the model
  // without the application has to switch it off explicitly.
  library.workbookUpgradeOnLoad = false;
  struct Case {
    const char* name;
    const kConversionContext* context;
    bool reached;
  };
  const kConversionContext program;
  const Case cases[] = {{"upgrade off", &library, false}, {"the program", &program, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ticks = 0;
    // Makes the case's context the current one until the end of the loop body. It has to stand
    // before Load, since the decision to convert is taken while the record is read.
    kConversionContext::Scope scope(*c.context);
    kWrkBk workbook;
    Load(workbook, record);
    EXPECT_EQ(workbook.Qry_SceneNames(), (std::vector<std::wstring>{L"Page", L"Diagram"}));
    // Whether progress was reported at all is compared, not how often, so the conversion may
    // change its number of steps without breaking the test.
    EXPECT_EQ(ticks > 0, c.reached) << "progress through the application's globals";
  }
}

// Each record is wrong in one way: schema 6 is above the current 5, the map announces 2 pairs but
// ends after one, and the last has a plain shape where a drawing is expected. All three must end
// in an ArchiveException and not in a half-read workbook taken as good.
TEST_F(WrkBkTest, BadRecordsFailWithTheArchiveError) {
  const Bytes scenes = TwoScenesBlock();
  kShapeColl shapes;
  // A plain shape is a registered class and reads back without trouble, so the failure has to come
  // from the workbook's own check that a scene is a drawing.
  shapes.AddTail(std::make_unique<kShape>());
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    shapes.SerializeMembers(archive);
    archive.Close();
  }
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"newer schema", RecordBytes().U8(6).Append(scenes).Count(0).bytes},
      {"cut map", RecordBytes().U8(5).Append(scenes).Count(2).U16(19).Text16(u"x").bytes},
      {"a scene that is no drawing", RecordBytes().U8(5).Append(stream.TakeData()).Count(0).bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    // The stream views the case's bytes without copying them, so the cases must live as long as
    // the archive. It is set up by hand here so that the expected throw covers Serialize alone.
    fw::SpanArchiveStream in{std::span<const std::uint8_t>(c.bytes)};
    fw::Archive archive(in, fw::Archive::Mode::kLoad);
    EXPECT_THROW(workbook.Serialize(archive), fw::ArchiveException);
  }
}

// Takes the route of a polymorphic object, with the class name in the record, where Store and Load
// above handle the bare contents of a workbook that already exists.
TEST_F(WrkBkTest, WrittenAsAnObjectItIsCreatedByItsClassName) {
  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Page", 1));
  workbook.SetProperty(kWrkBk::kPropGuid, L"id");
  const auto loaded = test::ReadObjectRecord<kWrkBk>(test::WriteObjectRecord(workbook));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Property(kWrkBk::kPropGuid), L"id");
  EXPECT_EQ(loaded->Qry_FormSceneNames(), std::vector<std::wstring>{L"Page"});
}

// The map never holds an empty text: setting one removes the entry, so "not set" and "empty" read
// the same. Of ids 19, 76 and 0, only 76 is left at the end, with the number kept as the text
// "-4".
TEST_F(WrkBkTest, PropertiesDropEmptyTextsAndIdZero) {
  kWrkBk workbook;
  workbook.SetProperty(19, L"text");
  workbook.SetPropertyInt(76, -4);
  workbook.SetProperty(0, L"ignored");
  EXPECT_EQ(workbook.Qry_Property(19), L"text");
  EXPECT_EQ(workbook.Qry_PropertyInt(76), -4);
  // A number that was never set reads 0, so callers can't tell a missing property from a stored 0
  // this way.
  EXPECT_EQ(workbook.Qry_PropertyInt(5), 0);
  workbook.SetProperty(19, L"");
  EXPECT_EQ(workbook.Properties(), (std::map<std::uint16_t, std::wstring>{{76, L"-4"}}));
}

// Ids follow the order of appending, so the page is 2 and the diagrams are 1, 3 and 4. Everything
// that isn't of type 1 is listed as a diagram, including a scene whose type is 0.
TEST_F(WrkBkTest, ListsSeparateFormPagesFromDiagrams) {
  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Diagram 1", 2));
  workbook.AppendScene(Scene(L"Page", 1));
  workbook.AppendScene(Scene(L"Photo", 10));
  workbook.AppendScene(Scene(L"Unset", 0));
  EXPECT_EQ(workbook.Qry_FormSceneNames(), std::vector<std::wstring>{L"Page"});
  EXPECT_EQ(workbook.Qry_FormSceneIds(), std::vector<std::int32_t>{2});
  EXPECT_EQ(workbook.Qry_DiagramSceneNames(),
            (std::vector<std::wstring>{L"Diagram 1", L"Photo", L"Unset"}));
  EXPECT_EQ(workbook.Qry_DiagramSceneIds(), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(workbook.Qry_FormSceneCount(), 1);
  EXPECT_EQ(workbook.Qry_DiagramSceneCount(), 3);
  // Diagram positions count diagrams alone: position 1 is "Photo", although it stands at position
  // 2 of the whole book and has id 3. Positions outside the range, negative ones included, answer
  // null.
  ASSERT_NE(workbook.Qry_DiagramSceneAt(1), nullptr);
  EXPECT_EQ(workbook.Qry_DiagramSceneAt(1)->GetName(), L"Photo");
  EXPECT_EQ(workbook.Qry_DiagramSceneAt(3), nullptr);
  EXPECT_EQ(workbook.Qry_DiagramSceneAt(-1), nullptr);
  ASSERT_NE(workbook.Qry_SceneAt(1), nullptr);
  EXPECT_EQ(workbook.Qry_SceneAt(1)->GetName(), L"Page");
  EXPECT_EQ(workbook.Qry_SceneAt(4), nullptr);
  EXPECT_EQ(workbook.FindSceneByName(L"page"), nullptr);  // case counts
  EXPECT_EQ(workbook.FindSceneByName(L"Page"), workbook.FindSceneById(2));
  EXPECT_EQ(workbook.FindSceneById(9), nullptr);
}

// A new form goes in front of the first form with a strictly greater priority, so equal priorities
// keep their order of arrival. Against A 1, B 5 and C 7, a new 5 passes B and stops before C,
// while 1.5 stops before B. The diagram between them has no priority and is passed over.
TEST_F(WrkBkTest, FormsGoBeforeTheFirstPageOfAGreaterPriority) {
  struct Case {
    const char* name;
    // A function and not a drawing, since the workbook takes ownership of what it is given; each
    // case makes its scene when it needs it. The lambdas capture nothing, which lets them convert
    // to a plain function pointer.
    std::unique_ptr<kDrawing> (*make)();
    std::vector<std::wstring> order;
  } cases[] = {
      {"priority 5 after the 5 before the 7",
       [] { return Form(L"New", L"5"); },
       {L"A", L"Diagram", L"B", L"New", L"C"}},
      {"a real priority",
       [] { return Form(L"New", L"1.5"); },
       {L"A", L"Diagram", L"New", L"B", L"C"}},
      {"no priority goes last",
       [] { return Form(L"New", L""); },
       {L"A", L"Diagram", L"B", L"C", L"New"}},
      {"a diagram with a priority goes last",
       [] {
         // Priority 0 is lower than A's 1, so a form with it would go to the very front. That the
         // scene ends up last shows that its type is looked at before its priority.
         auto scene = Scene(L"New", 2);
         scene->SetProperty(kWrkBk::kPropFormOrderPrio, L"0");
         return scene;
       },
       {L"A", L"Diagram", L"B", L"C", L"New"}},
      {"greater than all goes last",
       [] { return Form(L"New", L"9"); },
       {L"A", L"Diagram", L"B", L"C", L"New"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    workbook.AppendScene(Form(L"A", L"1"));
    workbook.AppendScene(Scene(L"Diagram", 2));
    workbook.AppendScene(Form(L"B", L"5"));
    workbook.AppendScene(Form(L"C", L"7"));
    workbook.InsertFormByOrderPriority(c.make());
    EXPECT_EQ(workbook.Qry_SceneNames(), c.order);
    // The id comes from the count of ids given out so far and not from the position: the fifth
    // scene gets 5 even when it lands in the middle.
    EXPECT_EQ(workbook.FindSceneByName(L"New")->Qry_Id(), 5);
  }
  kWrkBk workbook;
  // A null scene is ignored; nothing is inserted and no empty slot is left.
  workbook.InsertFormByOrderPriority(nullptr);
  EXPECT_EQ(workbook.Scenes().GetCount(), 0u);
}

// Two lists are compared. The form groups take in form pages alone and describe each group by its
// first page; the active groups go by group id and take in diagrams as well. "Ungrouped" has
// neither a group name nor a group id and appears in neither list.
TEST_F(WrkBkTest, FormGroupsTakeTheFirstPageOfEachGroup) {
  kWrkBk workbook;
  auto first = Form(L"Person 1", L"");
  first->SetProperty(kDrawing::kPropFormGroupName, L"Persons");
  first->SetProperty(kWrkBk::kPropFormGroupLabel, L"People");
  first->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
  first->SetPropertyInt(kWrkBk::kPropFormOccursMax, 9);
  first->SetPropertyInt(kWrkBk::kPropFormOccursDef, 2);
  first->SetPropertyInt(kDrawing::kPropFormGroupId, 4);
  first->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, true);
  auto second = Form(L"Person 2", L"3");
  // The same group in capitals and with the same id 4. It must not open a second group, and its
  // priority 3 must not be used for the first one.
  second->SetProperty(kDrawing::kPropFormGroupName, L"PERSONS");
  second->SetPropertyInt(kDrawing::kPropFormGroupId, 4);
  auto vehicle = Form(L"Vehicle", L"6");
  vehicle->SetProperty(kDrawing::kPropFormGroupName, L"Vehicles");
  vehicle->SetPropertyInt(kDrawing::kPropFormGroupId, 7);
  auto diagram = Scene(L"Diagram", 2);
  diagram->SetProperty(kDrawing::kPropFormGroupName, L"Diagrams");
  diagram->SetPropertyInt(kDrawing::kPropFormGroupId, 8);
  workbook.AppendScene(std::move(first));
  workbook.AppendScene(std::move(second));
  workbook.AppendScene(Form(L"Ungrouped", L"1"));
  workbook.AppendScene(std::move(vehicle));
  workbook.AppendScene(std::move(diagram));

  const std::vector<kFormGroup> groups = workbook.Qry_FormGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].showInManager, 1);
  EXPECT_EQ(groups[0].pageName, L"Person 1");
  EXPECT_EQ(groups[0].groupName, L"Persons");
  EXPECT_EQ(groups[0].groupLabel, L"People");
  EXPECT_EQ(groups[0].occursMin, 1);
  EXPECT_EQ(groups[0].occursMax, 9);
  EXPECT_EQ(groups[0].occursDefault, 2);
  // A page without a priority reports 9999, so its group sorts behind those with ordinary
  // priorities. The 3 of the second page is not taken as a substitute.
  EXPECT_EQ(groups[0].orderPriority, 9999);
  // The vehicle page sets no label, so the group's name stands in for it.
  EXPECT_EQ(groups[1].groupLabel, L"Vehicles");
  EXPECT_EQ(groups[1].orderPriority, 6);
  EXPECT_EQ(groups[1].showInManager, 0);

  const std::vector<kActiveFormGroup> active = workbook.Qry_ActiveFormGroups();
  // The ids 4, 7 and 8 come in the order in which the scenes first show them. The second page with
  // id 4 adds no entry and the first page's spelling "Persons" is kept.
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[0].id, 4);
  EXPECT_EQ(active[0].groupName, L"Persons");
  EXPECT_EQ(active[1].id, 7);
  EXPECT_EQ(active[2].id, 8);
  EXPECT_EQ(active[2].groupName, L"Diagrams");
}

// Shows three routes: a message that goes to the scenes with a name in the formset, one that
// diagrams hear an extra time, and the plain one that goes to every scene once.
TEST_F(WrkBkTest, BroadcastsReachTheScenesTheirNamesSay) {
  using Received = RecordingScene::Received;
  std::vector<Received> log;
  kWrkBk workbook;
  auto page = std::make_unique<RecordingScene>(L"P1", 1, &log);
  page->SetProperty(kWrkBk::kPropNameInFormset, L"Incident");
  workbook.AppendScene(std::move(page));
  workbook.AppendScene(std::make_unique<RecordingScene>(L"P2", 1, &log));
  workbook.AppendScene(std::make_unique<RecordingScene>(L"D1", 2, &log));
  kBroadcastResources context(nullptr, nullptr);

  // The caller's text is replaced by the scene's own name in the formset. P2 and D1 have no such
  // name and hear nothing, which leaves one entry.
  workbook.Ntfy_broadcast(L"PREPARE_FIRSTUSE", L"ignored", context);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, L"P1:PREPARE_FIRSTUSE");
  EXPECT_EQ(log[0].text, L"Incident");
  EXPECT_EQ(log[0].workbook, &workbook);
  // The workbook enters itself into the caller's context for the length of the broadcast and takes
  // itself out again, so a context kept by the caller holds no pointer to the workbook afterwards.
  EXPECT_EQ(context.workbook, nullptr);

  log.clear();
  workbook.Ntfy_broadcast(L"OPTCHANGE", L"arg", context);
  // One extra call for the diagram, then one for each of the three scenes, makes 4.
  ASSERT_EQ(log.size(), 4u);
  // The diagram first hears it alone with an empty argument and a context of its own.
  EXPECT_EQ(log[0].name, L"D1:OPTCHANGE");
  EXPECT_EQ(log[0].text, L"");
  EXPECT_NE(log[0].context, &context);
  EXPECT_EQ(log[0].workbook, nullptr);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(log[i].text, L"arg");
    EXPECT_EQ(log[i].context, &context);
    EXPECT_EQ(log[i].workbook, &workbook);
  }
  EXPECT_EQ(log[1].name, L"P1:OPTCHANGE");
  EXPECT_EQ(log[3].name, L"D1:OPTCHANGE");

  log.clear();
  // In lower case the name is not the special one, so the extra call to the diagram is left out
  // and the three scenes hear it as an ordinary message.
  workbook.Ntfy_broadcast(L"optchange", L"", context);  // names compare exactly
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(context.workbook, nullptr);
}

// Every occurrence in a diagram's SVG text is replaced, in attributes and in plain text alike. The
// page holds the same "A" but is a form, so its SVG stays as it was.
TEST_F(WrkBkTest, AttachmentGuidsAreReplacedInTheDiagramsSvg) {
  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Page", 1));
  workbook.AppendScene(Scene(L"Diagram", 2));
  workbook.AppendScene(Scene(L"Empty", 2));
  kParentResources resources;
  workbook.FindSceneByName(L"Page")->SetSvgText(resources, L"<svg id=\"A\"/>");
  workbook.FindSceneByName(L"Diagram")->SetSvgText(resources, L"<svg><image href=\"A\"/>A</svg>");
  // Setting the SVG text gives the drawing an id of 36 characters, the length of a GUID with
  // hyphens. It is kept here to see that it changes together with the text.
  const std::wstring id = workbook.FindSceneByName(L"Diagram")->Qry_Property(kDrawing::kPropSvgId);
  EXPECT_EQ(id.size(), 36u);
  // The two pairs are chained on purpose: "A" turns into "B" by the first and that "B" into "C" by
  // the second. Replacing both at once would have left "B".
  kBroadcastResources::TextMap map{{L"A", L"B"}, {L"B", L"C"}};
  kBroadcastResources context(nullptr, nullptr);
  // The context borrows the map, so the map must live until the broadcast has returned.
  context.map1 = &map;
  workbook.Ntfy_broadcast(L"GUIDS_ATTACH_REPLACED", L"", context);
  // The pairs apply one after the other in the map's order.
  EXPECT_EQ(workbook.FindSceneByName(L"Diagram")->Qry_SvgText(),
            L"<svg><image href=\"C\"/>C</svg>");
  EXPECT_NE(workbook.FindSceneByName(L"Diagram")->Qry_Property(kDrawing::kPropSvgId), id);
  EXPECT_EQ(workbook.FindSceneByName(L"Page")->Qry_SvgText(), L"<svg id=\"A\"/>");
  EXPECT_EQ(workbook.FindSceneByName(L"Empty")->Qry_SvgText(), L"");
}

// The number at the end of the wanted name is cut off to get a stem, and the largest number that
// follows this stem in the book is raised by one. For "Site 1" beside "Site 1" and "Site 3" the
// stem is "Site" and the answer "Site 4"; the gap at 2 is not filled. With neither the stem nor a
// numbered form of it in use, the bare stem is the answer, so "Room 12" becomes "Room". A text of
// blanks has an empty stem and yields just a number.
TEST_F(WrkBkTest, UniqueSceneNames) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> scenes;
    const wchar_t* text;
    const wchar_t* expected;
  } cases[] = {
      {"next after the largest number", {L"Site 1", L"Site 3"}, L"Site 1", L"Site 4"},
      {"a bare name in use", {L"Site"}, L"Site", L"Site 2"},
      {"a free stem", {L"Rooms"}, L"Room 12", L"Room"},
      {"a number after the stem counts whatever follows", {L"Room 1x"}, L"Room 12", L"Room 2"},
      {"no scenes", {}, L"Plan 7", L"Plan"},
      {"other names that only start alike", {L"Sites", L"Site"}, L"Site", L"Site 2"},
      {"case counts", {L"site 4"}, L"Site", L"Site"},
      {"numbers after blanks", {L"Site   6"}, L"Site", L"Site 7"},
      {"blanks only", {}, L"   ", L"2"},
      {"blanks only with 2 taken", {L"2", L"3"}, L" ", L"4"},
      {"taken candidates are passed", {L"Site", L"Site 2", L"Site 3"}, L"Site", L"Site 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    for (const wchar_t* scene : c.scenes) workbook.AppendScene(Scene(scene, 2));
    EXPECT_EQ(workbook.MakeUniqueSceneName(c.text), c.expected);
  }
  // The shape needs the hyphens in their places and hex digits elsewhere. The last text has the
  // right length of 36 but a hyphen where the final digit belongs.
  EXPECT_TRUE(kDrawing::IsGuidShaped(L"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
  EXPECT_FALSE(kDrawing::IsGuidShaped(L"3F2504E04F8911D39A0C0305E82C3301"));
  EXPECT_FALSE(kDrawing::IsGuidShaped(L"3F2504E0-4F89-11D3-9A0C-0305E82C330-"));
}

// The extent is left, top, right and bottom with the y axis turned upwards: a box at 10, 20 of
// size 300 by 400 gives 10, -20, 310, -420. Fractions are cut toward zero on both sides of it, so
// -1.5 becomes -1 and 2.5 becomes -2 after the sign change.
TEST(SvgViewBox, ExtentsOfTheViewBox) {
  struct Case {
    const char* name;
    const wchar_t* svg;
    bool found;
    std::array<double, 4> box;
    LRect extent;
  } cases[] = {
      {"plain",
       L"<svg viewBox=\"10 20 300 400\"/>",
       true,
       {10, 20, 300, 400},
       {10, -20, 310, -420}},
      {"commas and fractions truncate toward zero",
       L"<svg viewBox=\"-1.5,2.5, 10.9 3\"/>",
       true,
       {-1.5, 2.5, 10.9, 3},
       {-1, -2, 9, -5}},
      {"the first one found by text",
       L"<svg><g viewBox=\"1 2 3 4\"/></svg>",
       true,
       {1, 2, 3, 4},
       {1, -2, 4, -6}},
      {"single quotes through the XML",
       L"<svg viewBox='0 0 50 60'/>",
       true,
       {0, 0, 50, 60},
       {0, 0, 50, -60}},
      {"missing numbers read 0", L"<svg viewBox=\"5\"/>", true, {5, 0, 0, 0}, {5, 0, 5, 0}},
      {"none", L"<svg width=\"3\"/>", false, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"no SVG at all", L"", false, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with nines so that a box left untouched would show. The function has to write zeros
    // even when it finds no viewBox and answers false.
    std::array<double, 4> box{9, 9, 9, 9};
    EXPECT_EQ(GetSvgViewBox(c.svg, box), c.found);
    EXPECT_EQ(box, c.box);
    // A plain TEST has no fixture to register the classes, so it is done before the first drawing
    // is made.
    RegisterModelClasses();
    kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    kParentResources resources;
    drawing.SetSvgText(resources, c.svg);
    EXPECT_EQ(drawing.Qry_SvgExtent(), c.extent);
  }
}

// The SVG id marks a version of the text. Setting an equal text must keep it, or whoever compares
// ids would see a change where there is none.
TEST_F(WrkBkTest, SettingTheSameSvgTextChangesNothing) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kParentResources resources;
  drawing.SetSvgText(resources, L"<svg/>");
  const std::wstring id = drawing.Qry_Property(kDrawing::kPropSvgId);
  drawing.SetSvgText(resources, L"<svg/>");
  EXPECT_EQ(drawing.Qry_Property(kDrawing::kPropSvgId), id);
}

// ---- Scene management ----

// Scene management with the English messages loaded.
class WrkBkScenesTest : public WrkBkTest {
 protected:
  // The base fixture's registration comes first, then the profile is pointed at an empty file so
  // that settings of the machine can't affect the messages. The locale has to be named before the
  // library is loaded, as it decides the language of the texts compared below. The ASSERT ends the
  // test at once when the messages are not there.
  void SetUp() override {
    WrkBkTest::SetUp();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    globals_.uiLocaleName = L"en-US";
    ASSERT_TRUE(globals_.LoadResourceLibrary());
  }
  // Profile path and message library are shared by the whole process, so both are reset here;
  // otherwise later tests would run with this test's messages and with a path into its temporary
  // folder.
  void TearDown() override {
    kGlobalLocale::UnloadResourceLibrary();
    fw::Profile::SetPath(L"");
  }
  // A workbook of diagrams with these names.
  static std::unique_ptr<kWrkBk> Book(std::vector<const wchar_t*> names) {
    // The scenes get the ids 1, 2 and so on in the order of the names, which the tests below count
    // on.
    auto workbook = std::make_unique<kWrkBk>();
    for (const wchar_t* name : names) workbook->AppendScene(Scene(name, 2));
    return workbook;
  }

  // Holds app.ini. Members are destroyed after TearDown, so the profile has let go of the path by
  // then.
  test::TempTree tree_;
  CKVSettings settings_;
  kGlobals globals_;
};

// Result code 1 means success and 0 failure, with the reason in the message text. Positions count
// from 0 and ids from 1, so with three scenes the range is 0 to 2 and id 3 is found at position 2.
TEST_F(WrkBkScenesTest, PositionsIdsAndTheirMessages) {
  const auto book = Book({L"A", L"B", L"C"});
  kDrawing* scene = nullptr;
  const struct {
    const char* name;
    kResult result;
    const wchar_t* message;
  } cases[] = {
      {"position past the last", book->GetScene(3, scene), L"Drawing 3 access exception"},
      {"negative position", book->GetScene(-2, scene), L"Drawing -2 access exception"},
      {"unknown id",
       [&] {
         // The call needs a variable to write its answer to; the lambda is run on the spot to
         // supply one inside the initializer.
         int position = 0;
         return book->GetSceneIndex(9, position);
       }(),
       L"Drawing ID (9) not found in scenebook"},
      {"-1 out of range", book->ValidateSceneNbr(-1), L"Scene number (-1) out of range (0 - 2)"},
      {"3 out of range", book->ValidateSceneNbr(3), L"Scene number (3) out of range (0 - 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.Code(), 0);
    EXPECT_EQ(c.result.GetMessageText(), c.message);
  }
  // Positions use their low 16 bits.
  ASSERT_EQ(book->GetScene(65536 + 1, scene).Code(), 1);
  EXPECT_EQ(scene->GetName(), L"B");
  EXPECT_EQ(book->ValidateSceneNbr(2).Code(), 1);
  int position = -1;
  ASSERT_EQ(book->GetSceneIndex(3, position).Code(), 1);
  EXPECT_EQ(position, 2);
}

// Follows one book through two clones and a deletion, then the refusals for the last scene, then a
// series of renames with the broadcasts they send.
TEST_F(WrkBkScenesTest, CloneDeleteAndRename) {
  auto book = Book({L"A", L"B"});
  book->FindSceneByName(L"A")->SetPropertyInt(kDrawing::kPropFormGroupId, 4);
  // The copy goes right behind its original and takes the next free id, so the ids read 1, 3, 2.
  // Names are not made unique here, which leaves two scenes called "B".
  ASSERT_EQ(book->SceneClone(0, L"B").Code(), 1);  // a name in use is allowed
  EXPECT_EQ(book->Qry_SceneNames(), (std::vector<std::wstring>{L"A", L"B", L"B"}));
  EXPECT_EQ(book->Qry_SceneIds(), (std::vector<std::int32_t>{1, 3, 2}));
  // A copy does not join the original's form group; the 4 set on "A" must be gone.
  EXPECT_EQ(book->Qry_SceneAt(1)->Qry_Property(kDrawing::kPropFormGroupId), L"");
  // Scene 2 now stands at position 2, so its copy lands at position 3 with id 4. Its name is
  // shaped like a GUID and sets the flag by which a later broadcast finds names to replace.
  ASSERT_EQ(book->SceneCloneById(2, L"3F2504E0-4F89-11D3-9A0C-0305E82C3301").Code(), 1);
  EXPECT_NE(book->Qry_SceneAt(3)->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName),
            0u);
  EXPECT_EQ(book->SceneCloneById(77, L"x").GetMessageText(),
            L"Drawing ID (77) not found in scenebook");

  ASSERT_EQ(book->SceneDeleteById(3).Code(), 1);
  EXPECT_EQ(book->Qry_SceneIds(), (std::vector<std::int32_t>{1, 2, 4}));
  auto single = Book({L"Only"});
  // A book keeps at least one scene, so the last one can't be deleted. The position is checked
  // before that rule: position 5 in the same book gets the out-of-range message instead.
  const kResult last = single->SceneDelete(0);
  EXPECT_EQ(last.GetMessageText(),
            L"Unable to delete drawing; scenebook must contain at least one drawing.");
  EXPECT_EQ(single->Scenes().GetCount(), 1u);
  EXPECT_EQ(single->SceneDelete(5).GetMessageText(), L"Scene number (5) out of range (0 - 0)");

  using Received = RecordingScene::Received;
  std::vector<Received> log;
  kWrkBk named;
  named.AppendScene(std::make_unique<RecordingScene>(L"Plan", 2, &log));
  named.AppendScene(std::make_unique<RecordingScene>(L"Other", 2, &log));
  // The cases run on one workbook and build on each other: each starts from the name the one
  // before it left.
  const struct {
    const char* name;
    const wchar_t* text;
    const wchar_t* message;  // empty on success
    const wchar_t* stored;
    std::size_t broadcasts;
  } renames[] = {
      {"sanitised", L"  Site;=Plan\r\n ", L"", L"SitePlan", 2},
      {"the same name sends nothing", L"SitePlan", L"", L"SitePlan", 0},
      {"only case differs", L"siteplan", L"", L"siteplan", 2},
      {"empty after sanitising", L" ;= ", L"Drawing rename failed - new name is empty", L"siteplan",
       0},
      {"taken", L"Other",
       L"Drawing rename failed - a drawing with name Other already exists in the scenebook",
       L"siteplan", 0},
  };
  for (const auto& c : renames) {
    SCOPED_TRACE(c.name);
    log.clear();
    // Read before the call, since the broadcast text needs the old name and the rename overwrites
    // it.
    const std::wstring before = named.Qry_SceneAt(0)->GetName();
    const kResult result = named.SceneRename(0, c.text);
    EXPECT_EQ(result.Code(), *c.message == 0 ? 1 : 0);
    EXPECT_EQ(result.GetMessageText(), c.message);
    EXPECT_EQ(named.Qry_SceneAt(0)->GetName(), c.stored);
    ASSERT_EQ(log.size(), c.broadcasts);
    for (const Received& received : log) {
      EXPECT_EQ(received.text, before + L"=" + c.stored);
    }
  }
}

// The offset counts positions, so 2 by -2 lands at 0. For 1 by +5 the target is 6, but the message
// names 7, the position behind the target. A refused move leaves the order as it was, and an
// offset of 0 succeeds without doing anything.
TEST_F(WrkBkScenesTest, MovesByOffsetToFrontAndBack) {
  const struct {
    const char* name;
    int position;
    int offset;
    std::vector<std::wstring> order;
    const wchar_t* message;
  } cases[] = {
      {"2 by -2 to the front", 2, -2, {L"C", L"A", L"B", L"D"}, L""},
      {"0 by +1", 0, 1, {L"B", L"A", L"C", L"D"}, L""},
      {"1 by +2 to the back", 1, 2, {L"A", L"C", L"D", L"B"}, L""},
      {"3 by -1", 3, -1, {L"A", L"B", L"D", L"C"}, L""},
      {"0 by 0", 0, 0, {L"A", L"B", L"C", L"D"}, L""},
      {"outside the scenes", 1, 5, {L"A", L"B", L"C", L"D"}, L"Drawing 7 access exception"},
      {"no scene at the position", 9, 1, {L"A", L"B", L"C", L"D"}, L"Drawing 9 access exception"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = Book({L"A", L"B", L"C", L"D"});
    EXPECT_EQ(book->SceneMove(c.position, c.offset).GetMessageText(), c.message);
    EXPECT_EQ(book->Qry_SceneNames(), c.order);
  }
  auto two = Book({L"A", L"B"});
  // With two scenes, one step down is already the move to the back. The two calls that follow must
  // leave the order at B, A again.
  ASSERT_EQ(two->SceneMove(0, 1).Code(), 1);
  EXPECT_EQ(two->Qry_SceneNames(), (std::vector<std::wstring>{L"B", L"A"}));
  ASSERT_EQ(two->SceneMoveToFront(1).Code(), 1);
  ASSERT_EQ(two->SceneMoveToBack(0).Code(), 1);
  EXPECT_EQ(two->Qry_SceneNames(), (std::vector<std::wstring>{L"B", L"A"}));
  auto three = Book({L"A", L"B", L"C"});
  // Top is position 0 and bottom the last position: C goes from 2 to the top and from there back
  // to the bottom, which restores the first order.
  ASSERT_EQ(three->SceneMoveToTop(2).Code(), 1);
  EXPECT_EQ(three->Qry_SceneNames(), (std::vector<std::wstring>{L"C", L"A", L"B"}));
  ASSERT_EQ(three->SceneMoveToBottom(0).Code(), 1);
  EXPECT_EQ(three->Qry_SceneNames(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_NE(three->SceneMoveToTop(5).Code(), 1);
  // Ids travel with their scenes: B keeps 2 although it now stands first. Position and id must
  // therefore not be used for one another.
  EXPECT_EQ(two->Qry_SceneIds(), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(two->ScenebookAppend(L"/no/case.tvd").GetMessageText(),
            L"Unable to load scenebook for append (/no/case.tvd)");
}

// The scenes are copied, so the other workbook keeps its scenes and their names. "Plan 1" is taken
// in the target and so is 2, which makes the copy "Plan 3"; "Notes" is free and stays. The name a
// scene had before is kept as its name in the formset.
TEST_F(WrkBkScenesTest, AppendedScenesAreRenamedAndHearTheRenames) {
  using Received = RecordingScene::Received;
  std::vector<Received> log;
  kWrkBk target;
  target.AppendScene(std::make_unique<RecordingScene>(L"Plan 1", 2, &log));
  target.AppendScene(Scene(L"Plan 2", 2));
  kWrkBk other;
  other.AppendScene(Scene(L"Plan 1", 2));
  other.AppendScene(Scene(L"Notes", 1));
  target.AppendScenesFrom(other);
  EXPECT_EQ(target.Qry_SceneNames(),
            (std::vector<std::wstring>{L"Plan 1", L"Plan 2", L"Plan 3", L"Notes"}));
  EXPECT_EQ(target.Qry_SceneAt(2)->Qry_Property(kWrkBk::kPropNameInFormset), L"Plan 1");
  EXPECT_EQ(target.Qry_SceneAt(3)->Qry_Property(kWrkBk::kPropNameInFormset), L"Notes");
  EXPECT_EQ(other.Qry_SceneNames(), (std::vector<std::wstring>{L"Plan 1", L"Notes"}));
  // Scenes that were there before hear nothing.
  EXPECT_TRUE(log.empty());

  // Every appended scene hears each rename, through its layers' members.
  std::vector<std::wstring> heard;
  // Uses plain drawings with a listening shape on a layer, because the copies have to pass the
  // message on to their members themselves.
  kWrkBk source;
  for (const wchar_t* name : {L"Plan 1", L"Notes"}) {
    std::unique_ptr<kDrawing> scene = Scene(name, 2);
    scene->AddLayer(std::make_unique<kLayer>(L"Symbols"))
        ->AddShape(std::make_unique<test::HearingShape>(&heard, true), 0);
    source.AppendScene(std::move(scene));
  }
  kWrkBk again;
  again.AppendScene(Scene(L"Plan 1", 2));
  again.AppendScene(Scene(L"Plan 2", 2));
  again.AppendScenesFrom(source);
  EXPECT_EQ(again.Qry_SceneNames(),
            (std::vector<std::wstring>{L"Plan 1", L"Plan 2", L"Plan 3", L"Notes"}));
  // There is one rename but two entries: "Notes" wasn't renamed, yet its shape hears about "Plan
  // 1" too, so that references between appended scenes can follow. This needs all the scenes to be
  // in place before the messages go out.
  EXPECT_EQ(heard,
            (std::vector<std::wstring>{L"SCNMCHANGE Plan 1=Plan 3", L"SCNMCHANGE Plan 1=Plan 3"}));
}

// The scenes have ids 1 to 5: Person, Diagram, Person 2, Hidden and Vehicle. The expected answers
// below follow from this order.
TEST_F(WrkBkScenesTest, FormGroupIdsReferencesAndNavigation) {
  kWrkBk workbook;
  auto a = Form(L"Person", L"1");
  a->SetPropertyInt(kDrawing::kPropFormGroupId, 3);
  a->SetProperty(kWrkBk::kPropNameInFormset, L"Persons");
  auto b = Form(L"Person 2", L"1");
  b->SetPropertyInt(kDrawing::kPropFormGroupId, 7);
  b->SetProperty(kWrkBk::kPropNameInFormset, L"Persons");
  auto hidden = Form(L"Hidden", L"2");
  hidden->SetFlag(kShape::kFlagWordMain, kWrkBk::kFlagNoNavigation, true);
  workbook.AppendScene(std::move(a));
  workbook.AppendScene(Scene(L"Diagram", 2));
  workbook.AppendScene(std::move(b));
  workbook.AppendScene(std::move(hidden));
  workbook.AppendScene(Form(L"Vehicle", L"5"));
  // The largest group id in use is 7, so the first answer is 8. Asking uses the number up: the
  // second call gives 9, and the property then holds 10 for the next one. Calling it just to look
  // would leave a gap.
  EXPECT_EQ(workbook.Qry_NextSceneNbr(), 8);
  EXPECT_EQ(workbook.Qry_NextSceneNbr(), 9);
  EXPECT_EQ(workbook.Qry_PropertyInt(kWrkBk::kPropNextFormGroup), 10);

  // An id that is found makes the search start there and go backwards, then forwards. "persons"
  // from id 4 meets Person 2 before Person, while "Vehicle" from id 1 has nothing before it and is
  // found ahead. An id that isn't in the book, such as 99, leaves just the exact name, so
  // "diagram" finds nothing.
  const struct {
    const char* name;
    const wchar_t* reference;
    std::int32_t id;
    const wchar_t* expected;  // null: none
  } references[] = {
      {"trimmed, ignoring case", L"  vehicle ", 0, L"Vehicle"},
      {"name in formset backwards from the id", L"persons", 4, L"Person 2"},
      {"name in formset from the first page", L"Persons", 1, L"Person"},
      {"forwards when nothing lies before", L"Vehicle", 1, L"Vehicle"},
      {"unknown id falls back to the exact name", L"Diagram", 99, L"Diagram"},
      {"unknown id and no exact name", L"diagram", 99, nullptr},
      {"empty", L"", 0, nullptr},
  };
  for (const auto& c : references) {
    SCOPED_TRACE(c.name);
    kDrawing* found = workbook.ResolveSceneReference(c.reference, c.id);
    if (c.expected == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->GetName(), c.expected);
    }
  }

  // Form pages: Person (1), Person 2 (3), Hidden (4, left out), Vehicle (5).
  EXPECT_EQ(workbook.Qry_NextFormScene(1)->GetName(), L"Person 2");
  // Id 4 lies between but is flagged as left out of navigation, so the step goes from 3 to 5; the
  // way back from 5 skips it as well.
  EXPECT_EQ(workbook.Qry_NextFormScene(3)->GetName(), L"Vehicle");
  EXPECT_EQ(workbook.Qry_NextFormScene(5), nullptr);
  EXPECT_EQ(workbook.Qry_NextFormScene(2)->GetName(), L"Person 2");  // not a page: from the first
  EXPECT_EQ(workbook.Qry_PrevFormScene(5)->GetName(), L"Person 2");
  EXPECT_EQ(workbook.Qry_PrevFormScene(1), nullptr);
  // The diagram is treated as if it stood at the first page, so nothing comes before it, just as
  // for id 1.
  EXPECT_EQ(workbook.Qry_PrevFormScene(2), nullptr);
}

// Deleting needs the page's flag and more occurrences than the minimum: 3 against 2 may go, 3
// against 3 may not. Neither of these two stops a move in the cases here. Pages of equal priority
// may change places; a 9 between two 5s may go down but not up.
TEST_F(WrkBkScenesTest, FormPagesMayMoveAndBeDeletedByTheirRules) {
  const struct {
    const char* name;
    const wchar_t* minimum;
    bool allowDelete;
    const wchar_t* middlePriority;
    int mayDelete;
    int mayMoveUp;
    int mayMoveDown;
  } cases[] = {
      // Three pages of one formset form around the middle one; occurrences 3.
      {"no minimum", L"", true, L"5", 1, 1, 1},
      {"minimum below the occurrences", L"2", true, L"5", 1, 1, 1},
      {"occurrences at the minimum", L"3", true, L"5", 0, 1, 1},
      {"without AllowDeleteNav", L"", false, L"5", 0, 1, 1},
      {"at the minimum the priorities decide", L"3", true, L"9", 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kWrkBk workbook;
    // All three pages are called "P", so they are told apart by position. What makes them
    // occurrences of one form is the shared name in the formset.
    for (const wchar_t* priority : {L"5", c.middlePriority, L"5"}) {
      auto page = Form(L"P", priority);
      page->SetProperty(kWrkBk::kPropNameInFormset, L"Witness");
      page->SetProperty(kWrkBk::kPropFormOccursMin, c.minimum);
      page->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagAllowDeleteNav, c.allowDelete);
      workbook.AppendScene(std::move(page));
    }
    // The starting value -1 is no possible answer, so a flag that was never written would be
    // noticed.
    int mayDelete = -1;
    int up = -1;
    int down = -1;
    workbook.Qry_FormSceneMoveState(*workbook.Qry_SceneAt(1), mayDelete, up, down);
    EXPECT_EQ(mayDelete, c.mayDelete);
    EXPECT_EQ(up, c.mayMoveUp);
    EXPECT_EQ(down, c.mayMoveDown);
  }
  // A page of another parent never passes its neighbour.
  kWrkBk workbook;
  workbook.AppendScene(Form(L"A", L"1"));
  auto child = Form(L"B", L"1");
  // Both pages have priority 1, which alone would let them change places; the differing parent is
  // what keeps the child from moving up.
  child->SetProperty(kWrkBk::kPropParentForm, L"A");
  workbook.AppendScene(std::move(child));
  int mayDelete = -1;
  int up = -1;
  int down = -1;
  workbook.Qry_FormSceneMoveState(*workbook.Qry_SceneAt(1), mayDelete, up, down);
  EXPECT_EQ(up, 0);
  EXPECT_EQ(down, 0);
  // The child never got the flag that allows deleting, so the answer is 0 without a minimum being
  // set.
  EXPECT_EQ(mayDelete, 0);
  // By id: the same flags for a form page; none for a diagram or an unknown id.
  workbook.AppendScene(Scene(L"D", 2));
  auto allowed = Form(L"C", L"1");
  allowed->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagAllowDeleteNav, true);
  const std::int32_t c = workbook.AppendScene(std::move(allowed));
  EXPECT_TRUE(workbook.Qry_FormSceneCommands(c, mayDelete, up, down));
  int pageDelete = -1;
  int pageUp = -1;
  int pageDown = -1;
  workbook.Qry_FormSceneMoveState(*workbook.FindSceneById(c), pageDelete, pageUp, pageDown);
  EXPECT_EQ(mayDelete, 1);
  EXPECT_EQ(std::tie(mayDelete, up, down), std::tie(pageDelete, pageUp, pageDown));
  // The third scene is the diagram "D"; 99 belongs to no scene. Both answer false and still write
  // zeros: flags left at -1 would add up to -3.
  for (const std::int32_t id : {workbook.Qry_SceneIds()[2], 99}) {
    mayDelete = up = down = -1;
    EXPECT_FALSE(workbook.Qry_FormSceneCommands(id, mayDelete, up, down));
    EXPECT_EQ(mayDelete + up + down, 0);
  }
}

// A scene takes a new name if it is flagged as named by a GUID and the map has a text for it.
// "Plain" is in the map but has no flag, and the third is flagged but maps to an empty text, so
// both keep their names.
TEST_F(WrkBkTest, GuidNamedScenesTakeTheirNewNames) {
  kWrkBk workbook;
  const std::wstring guid = L"3F2504E0-4F89-11D3-9A0C-0305E82C3301";
  // Names given through SetName carry the GUID-name flag when they are shaped like one.
  for (const std::wstring& name :
       {guid, std::wstring(L"Plain"), std::wstring(L"0F2504E0-4F89-11D3-9A0C-0305E82C3301")}) {
    auto scene = Scene(L"", 2);
    // The name is set afterwards and not passed to the constructor, because SetName is what looks
    // at the shape of the name and sets the flag.
    scene->SetName(name);
    workbook.AppendScene(std::move(scene));
  }
  kBroadcastResources::TextMap map{
      {guid, L"Site"}, {L"Plain", L"Other"}, {L"0F2504E0-4F89-11D3-9A0C-0305E82C3301", L""}};
  kBroadcastResources context(nullptr, nullptr);
  context.map1 = &map;
  workbook.Ntfy_broadcast(L"GUIDS_NOW_REPLACE", L"", context);
  EXPECT_EQ(
      workbook.Qry_SceneNames(),
      (std::vector<std::wstring>{L"Site", L"Plain", L"0F2504E0-4F89-11D3-9A0C-0305E82C3301"}));
  // With a real name in place the flag is cleared, so a later replacement passes this scene by.
  EXPECT_EQ(workbook.Qry_SceneAt(0)->Qry_Flag(kDrawing::kFlagWordDrawing, kDrawing::kFlagGuidName),
            0u);
}

// A copy keeps name, scale, layers with their ids, SVG text, diagram views and drawing flags. It
// drops the group id and group name and starts without an active layer, so it doesn't count as
// another page of the original's group.
TEST_F(WrkBkTest, DrawingCopiesKeepLayersAndDropFormGroups) {
  kDrawing source(L"Site", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kLayer* layer = source.AddLayer(std::make_unique<kLayer>(L"Symbols"));
  layer->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 100, 50), 0);
  // Set to a real layer so that the 0 found in the copies proves a reset and not just a value that
  // was never set.
  source.SetActiveLayerId(layer->Qry_Id());
  source.SetPropertyInt(kDrawing::kPropFormGroupId, 5);
  source.SetProperty(kDrawing::kPropFormGroupName, L"Group");
  source.SetProperty(kDrawing::kPropDiagramViews, L"[]");
  kParentResources resources;
  source.SetSvgText(resources, L"<svg viewBox=\"0 0 1 1\"/>");
  source.SetDrawingFlags(source.GetDrawingFlags() | kDrawing::kFlagShowAlignLines);

  // Loaded, so its layers are still a stored block.
  const auto loaded = test::ReadObjectRecord<kDrawing>(test::WriteObjectRecord(source));
  ASSERT_NE(loaded, nullptr);
  // Both ways of holding layers are copied: as objects in the source, and as the block a loaded
  // drawing still has. The results must not differ.
  for (const kDrawing* from : {&source, loaded.get()}) {
    // Clone answers the base type and the pointer owns the copy; the cast below it merely looks at
    // the same object.
    const std::unique_ptr<kShape> copy = from->Clone(nullptr);
    auto* drawing = dynamic_cast<kDrawing*>(copy.get());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetName(), L"Site");
    EXPECT_EQ(drawing->Qry_ActiveLayerId(), 0);
    ASSERT_NE(drawing->FindLayerByName(L"Symbols"), nullptr);
    EXPECT_EQ(drawing->FindLayerByName(L"Symbols")->Qry_Id(), layer->Qry_Id());
    EXPECT_EQ(drawing->FindLayerByName(L"Symbols")->Manager().GetCount(), 1u);
    EXPECT_EQ(drawing->Qry_Scale().divisor, source.Qry_Scale().divisor);
    EXPECT_EQ(drawing->Qry_Property(kDrawing::kPropFormGroupId), L"");
    EXPECT_EQ(drawing->Qry_Property(kDrawing::kPropFormGroupName), L"");
    EXPECT_EQ(drawing->Qry_Property(kDrawing::kPropDiagramViews), L"[]");
    EXPECT_EQ(drawing->Qry_SvgText(), source.Qry_SvgText());
    EXPECT_NE(drawing->GetDrawingFlags() & kDrawing::kFlagShowAlignLines, 0u);
  }
}

// The context stores a scene id and looks the scene up in its workbook at each call, so setting
// the id alone is not enough.
TEST_F(WrkBkTest, DrawingContextsFindTheirSceneInTheWorkbook) {
  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Page", 1));
  workbook.AppendScene(Scene(L"Diagram", 2));
  fw::ImageBuffer image(10, 10);
  const auto device = fw::DeviceContext::ForImage(image, 96);
  SDC dc(*device, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100), 1);
  dc.sceneId = 2;
  EXPECT_EQ(dc.MakeParentResources(), nullptr);  // no document, no workbook
  EXPECT_EQ(dc.Qry_Drawing(), nullptr);
  int document = 0;
  // The document is passed through as a bare address and compared, never read, so any variable can
  // stand for it.
  dc.document = &document;
  dc.workbook = &workbook;
  const auto resources = dc.MakeParentResources();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(static_cast<void*>(resources->document), &document);
  EXPECT_EQ(resources->workbook, &workbook);
  EXPECT_EQ(resources->drawing, workbook.FindSceneById(2));
  // A scene id says nothing about a layer, so the layer stays null and users of these resources
  // have to expect that.
  EXPECT_EQ(resources->layer, nullptr);
  // The drawing is answered only while forms are displayed.
  EXPECT_EQ(dc.Qry_Drawing(), nullptr);
  // The switch concerns Qry_Drawing alone; the parent resources were already made above without
  // it.
  dc.formDisplay = 1;
  EXPECT_EQ(dc.Qry_Drawing(), workbook.FindSceneById(2));
  // Id 9 is not in the workbook. Both calls then answer null, and no resources with an empty
  // drawing are handed out.
  dc.sceneId = 9;
  EXPECT_EQ(dc.Qry_Drawing(), nullptr);
  EXPECT_EQ(dc.MakeParentResources(), nullptr);
}

}  // namespace
}  // namespace model_drawing_wrk_bk_test
