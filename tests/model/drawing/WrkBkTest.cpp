// Tests of the workbook: its record in every schema, properties, scene lists, form insertion by
// order priority, form groups, broadcasts, unique scene names, and the SVG extent of a drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BroadcastResources.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/xml/SvgViewBox.h"
#include "support/Bytes.h"
#include "support/ObjectRecord.h"

namespace {

using test::Bytes;

struct RecordBytes : test::ByteFields<RecordBytes> {
  RecordBytes& Append(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

// A scene that records the notifications it receives.
class RecordingScene : public kDrawing {
 public:
  struct Received {
    std::wstring name;
    std::wstring text;
    const kBroadcastResources* context;
    const kWrkBk* workbook;
  };
  RecordingScene(std::wstring name, int kind, std::vector<Received>* log)
      : kDrawing(std::move(name), kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100)),
        log_(log) {
    SetPropertyInt(kWrkBk::kPropSceneType, kind);
  }
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override {
    log_->push_back(
        {GetName() + L":" + name, text, payload, payload != nullptr ? payload->workbook : nullptr});
    return 0;
  }

 private:
  std::vector<Received>* log_;
};

std::unique_ptr<kDrawing> Scene(const wchar_t* name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kWrkBk::kPropSceneType, kind);
  return scene;
}

std::unique_ptr<kDrawing> Form(const wchar_t* name, const wchar_t* priority) {
  auto scene = Scene(name, 1);
  scene->SetProperty(kWrkBk::kPropFormOrderPrio, priority);
  return scene;
}

Bytes Store(kWrkBk& workbook) {
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    workbook.Serialize(archive);
    archive.Close();
  }
  return stream.TakeData();
}

void Load(kWrkBk& workbook, const Bytes& bytes) {
  fw::SpanArchiveStream stream{std::span<const std::uint8_t>(bytes)};
  fw::Archive archive(stream, fw::Archive::Mode::kLoad);
  workbook.Serialize(archive);
  EXPECT_EQ(archive.Remaining().value_or(1), 0u);
}

// The members block of a collection holding a form page and a diagram, as our code writes it.
Bytes TwoScenesBlock() {
  kShapeColl scenes;
  scenes.AddTail(Scene(L"Page", 1));
  scenes.AddTail(Scene(L"Diagram", 2));
  fw::MemoryArchiveStream stream;
  {
    fw::Archive archive(stream, fw::Archive::Mode::kStore);
    scenes.SerializeMembers(archive);
    archive.Close();
  }
  return stream.TakeData();
}

class WrkBkTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterModelClasses(); }
};

TEST_F(WrkBkTest, RecordsOfEverySchemaLoad) {
  const Bytes scenes = TwoScenesBlock();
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
    workbook.SetProperty(8, L"before");
    Load(workbook, c.bytes);
    EXPECT_EQ(workbook.Properties(), c.properties);
    EXPECT_EQ(workbook.Qry_SceneNames(), (std::vector<std::wstring>{L"Page", L"Diagram"}));
    EXPECT_EQ(workbook.Qry_SceneIds(), (std::vector<std::int32_t>{1, 2}));
    // Stored again it is schema 5 and reloads to the same record.
    const Bytes stored = Store(workbook);
    EXPECT_EQ(stored.front(), kWrkBk::kSchema);
    kWrkBk again;
    Load(again, stored);
    EXPECT_EQ(again.Properties(), c.properties);
    EXPECT_EQ(Store(again), stored);
  }
}

TEST_F(WrkBkTest, BadRecordsFailWithTheArchiveError) {
  const Bytes scenes = TwoScenesBlock();
  kShapeColl shapes;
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
    fw::SpanArchiveStream in{std::span<const std::uint8_t>(c.bytes)};
    fw::Archive archive(in, fw::Archive::Mode::kLoad);
    EXPECT_THROW(workbook.Serialize(archive), fw::ArchiveException);
  }
}

TEST_F(WrkBkTest, WrittenAsAnObjectItIsCreatedByItsClassName) {
  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Page", 1));
  workbook.SetProperty(kWrkBk::kPropGuid, L"id");
  const auto loaded = test::ReadObjectRecord<kWrkBk>(test::WriteObjectRecord(workbook));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Property(kWrkBk::kPropGuid), L"id");
  EXPECT_EQ(loaded->Qry_FormSceneNames(), std::vector<std::wstring>{L"Page"});
}

TEST_F(WrkBkTest, PropertiesDropEmptyTextsAndIdZero) {
  kWrkBk workbook;
  workbook.SetProperty(19, L"text");
  workbook.SetPropertyInt(76, -4);
  workbook.SetProperty(0, L"ignored");
  EXPECT_EQ(workbook.Qry_Property(19), L"text");
  EXPECT_EQ(workbook.Qry_PropertyInt(76), -4);
  EXPECT_EQ(workbook.Qry_PropertyInt(5), 0);
  workbook.SetProperty(19, L"");
  EXPECT_EQ(workbook.Properties(), (std::map<std::uint16_t, std::wstring>{{76, L"-4"}}));
}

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

TEST_F(WrkBkTest, FormsGoBeforeTheFirstPageOfAGreaterPriority) {
  struct Case {
    const char* name;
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
    EXPECT_EQ(workbook.FindSceneByName(L"New")->Qry_Id(), 5);
  }
  kWrkBk workbook;
  workbook.InsertFormByOrderPriority(nullptr);
  EXPECT_EQ(workbook.Scenes().GetCount(), 0u);
}

TEST_F(WrkBkTest, FormGroupsTakeTheFirstPageOfEachGroup) {
  kWrkBk workbook;
  auto first = Form(L"Person 1", L"");
  first->SetProperty(kWrkBk::kPropFormGroupName, L"Persons");
  first->SetProperty(kWrkBk::kPropFormGroupLabel, L"People");
  first->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
  first->SetPropertyInt(kWrkBk::kPropFormOccursMax, 9);
  first->SetPropertyInt(kWrkBk::kPropFormOccursDef, 2);
  first->SetPropertyInt(kWrkBk::kPropFormGroupId, 4);
  first->SetFlag(kDrawing::kFlagWordDrawing, kWrkBk::kFlagShowInManager, true);
  auto second = Form(L"Person 2", L"3");
  second->SetProperty(kWrkBk::kPropFormGroupName, L"PERSONS");
  second->SetPropertyInt(kWrkBk::kPropFormGroupId, 4);
  auto vehicle = Form(L"Vehicle", L"6");
  vehicle->SetProperty(kWrkBk::kPropFormGroupName, L"Vehicles");
  vehicle->SetPropertyInt(kWrkBk::kPropFormGroupId, 7);
  auto diagram = Scene(L"Diagram", 2);
  diagram->SetProperty(kWrkBk::kPropFormGroupName, L"Diagrams");
  diagram->SetPropertyInt(kWrkBk::kPropFormGroupId, 8);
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
  EXPECT_EQ(groups[0].orderPriority, 9999);
  EXPECT_EQ(groups[1].groupLabel, L"Vehicles");
  EXPECT_EQ(groups[1].orderPriority, 6);
  EXPECT_EQ(groups[1].showInManager, 0);

  const std::vector<kActiveFormGroup> active = workbook.Qry_ActiveFormGroups();
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[0].id, 4);
  EXPECT_EQ(active[0].groupName, L"Persons");
  EXPECT_EQ(active[1].id, 7);
  EXPECT_EQ(active[2].id, 8);
  EXPECT_EQ(active[2].groupName, L"Diagrams");
}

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

  workbook.Ntfy_broadcast(L"PREPARE_FIRSTUSE", L"ignored", context);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].name, L"P1:PREPARE_FIRSTUSE");
  EXPECT_EQ(log[0].text, L"Incident");
  EXPECT_EQ(log[0].workbook, &workbook);
  EXPECT_EQ(context.workbook, nullptr);

  log.clear();
  workbook.Ntfy_broadcast(L"OPTCHANGE", L"arg", context);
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
  workbook.Ntfy_broadcast(L"optchange", L"", context);  // names compare exactly
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(context.workbook, nullptr);
}

TEST_F(WrkBkTest, AttachmentGuidsAreReplacedInTheDiagramsSvg) {
  kWrkBk workbook;
  workbook.AppendScene(Scene(L"Page", 1));
  workbook.AppendScene(Scene(L"Diagram", 2));
  workbook.AppendScene(Scene(L"Empty", 2));
  kParentResources resources;
  workbook.FindSceneByName(L"Page")->SetSvgText(resources, L"<svg id=\"A\"/>");
  workbook.FindSceneByName(L"Diagram")->SetSvgText(resources, L"<svg><image href=\"A\"/>A</svg>");
  const std::wstring id = workbook.FindSceneByName(L"Diagram")->Qry_Property(kDrawing::kPropSvgId);
  EXPECT_EQ(id.size(), 36u);
  kBroadcastResources::TextMap map{{L"A", L"B"}, {L"B", L"C"}};
  kBroadcastResources context(nullptr, nullptr);
  context.map1 = &map;
  workbook.Ntfy_broadcast(L"GUIDS_ATTACH_REPLACED", L"", context);
  // The pairs apply one after the other in the map's order.
  EXPECT_EQ(workbook.FindSceneByName(L"Diagram")->Qry_SvgText(),
            L"<svg><image href=\"C\"/>C</svg>");
  EXPECT_NE(workbook.FindSceneByName(L"Diagram")->Qry_Property(kDrawing::kPropSvgId), id);
  EXPECT_EQ(workbook.FindSceneByName(L"Page")->Qry_SvgText(), L"<svg id=\"A\"/>");
  EXPECT_EQ(workbook.FindSceneByName(L"Empty")->Qry_SvgText(), L"");
}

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
  EXPECT_TRUE(kWrkBk::IsGuidShaped(L"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
  EXPECT_FALSE(kWrkBk::IsGuidShaped(L"3F2504E04F8911D39A0C0305E82C3301"));
  EXPECT_FALSE(kWrkBk::IsGuidShaped(L"3F2504E0-4F89-11D3-9A0C-0305E82C330-"));
}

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
    std::array<double, 4> box{9, 9, 9, 9};
    EXPECT_EQ(GetSvgViewBox(c.svg, box), c.found);
    EXPECT_EQ(box, c.box);
    RegisterModelClasses();
    kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    kParentResources resources;
    drawing.SetSvgText(resources, c.svg);
    EXPECT_EQ(drawing.Qry_SvgExtent(), c.extent);
  }
}

TEST_F(WrkBkTest, SettingTheSameSvgTextChangesNothing) {
  kDrawing drawing(L"D", kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  kParentResources resources;
  drawing.SetSvgText(resources, L"<svg/>");
  const std::wstring id = drawing.Qry_Property(kDrawing::kPropSvgId);
  drawing.SetSvgText(resources, L"<svg/>");
  EXPECT_EQ(drawing.Qry_Property(kDrawing::kPropSvgId), id);
}

}  // namespace
