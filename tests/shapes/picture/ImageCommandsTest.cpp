// The picture's attribute commands and their undoable image commands (values, labels, merging
// of a slider drag), its menu commands and context menu, state changes, broadcasts and queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "model/cmd/CmdEditStyle.h"
#include "model/cmd/CmdEditText.h"
#include "model/cmd/BroadcastResources.h"
#include "foundation/ISImageEx.h"
#include "foundation/Log.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMorphPosition.h"
#include "model/cmd/CmdRotate.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/figure/CfRect.h"
#include "model/shape/BM.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/CmdImageEffect.h"
#include "shapes/picture/CmdImageVisibility.h"
#include "shapes/picture/Image.h"
#include "shapes/support/ImageRecordBytes.h"
#include "shapes/support/PictureFiles.h"
#include "support/LogFile.h"
#include "support/MenuItemIds.h"
#include "support/ObjectRecord.h"

#include "../../model/cmd/EditorFixture.h"

namespace shapes_picture_image_commands_test {
namespace {

using Values = kCmdImageEffect::Values;

// Picture strings as "#<id>"; the fixture's own strings otherwise.
std::optional<std::wstring> PictureStrings(unsigned id) {
  // These ids resolve to their own number, such as "#5175", so a label check shows which string
  // was asked for without depending on its wording.
  if ((id >= 5175 && id <= 5178) || id == 5183 || id == 5188) return L"#" + std::to_wstring(id);
  return EditorTest::FixtureStrings(id);
}

// The fixture's drawing with a 200 x 100 picture frame at (600, 50) on its layer.
class ImageCommandsTest : public EditorTest {
 protected:
  // The base runs first because layer_ comes from it, and the string provider is set after it so
  // that this one is in force during the test.
  void SetUp() override {
    EditorTest::SetUp();
    RegisterShapeClasses();
    fw::StringTable::SetProvider(&PictureStrings);
    picture_ = AddPicture(*layer_);
  }

  // The layer takes over the shape, so the id it returns is all the test keeps. The frame is put
  // in before the shape is handed over.
  static std::int32_t AddPicture(kLayer& layer) {
    auto picture = std::make_unique<kImage>();
    picture->ReplaceFigure(std::make_unique<cfRect>(SPoint(600, 50), 200, 100, 0.0));
    return layer.AddShape(std::move(picture), 0);
  }

  // Finds the picture by its id on each call, so the tests hold no pointer across commands, undo
  // and redo. The cast to a reference throws if the id leads to another kind of shape.
  kImage& Picture() {
    kShape* shape = nullptr;
    EXPECT_TRUE(layer_->Manager().Lookup(picture_, shape));
    return dynamic_cast<kImage&>(*shape);
  }

  // The commands the word queues on a machine at the picture's path.
  std::unique_ptr<kCmdMachine> Queue(const wchar_t* word, std::int32_t value, std::int32_t merge,
                                     const wchar_t* key = L"") {
    // Calls the dispatcher directly and never runs the machine, so the queued commands can be
    // inspected. The dispatcher's result goes to answer_, since the machine is what is returned.
    auto machine = std::make_unique<kCmdMachine>(&drawing_);
    event_shapeAttrib event(&context_, word, L"", key, L"", value, merge, nullptr);
    answer_ = kShape::DispatchAttrib(Picture(), PathOf(picture_), event, *machine);
    return machine;
  }

  // The word as one action of the drawing.
  int Send(const wchar_t* word, std::int32_t value, std::int32_t merge) {
    // Unlike Queue, this goes through the drawing, so the commands are executed and land in its
    // history, where they can merge and be undone.
    event_shapeAttrib event(&context_, word, L"", L"", L"", value, merge, nullptr);
    return drawing_.ExecShapeCommand(event, PathOf(picture_));
  }

  // The setting the word changes.
  std::int16_t Setting(const std::wstring& word) {
    // Any word without a line of its own here reads the brightness, which is how IE_BR is served.
    if (word == L"IE_CONT") return Picture().Contrast();
    if (word == L"IE_MT") return Picture().Midtones();
    if (word == L"IE_VI") return Picture().Visibility();
    return Picture().Brightness();
  }

  Values Enhancement() {
    return Values{Picture().Brightness(), Picture().Contrast(), Picture().Midtones()};
  }

  // The picture's id within layer_. The member after it holds the dispatcher's answer to the last
  // Queue call.
  std::int32_t picture_ = 0;
  int answer_ = 0;
};

// ---- Attribute commands ----

TEST_F(ImageCommandsTest, EveryImageWordQueuesAnEffectAndAVisibilityCommand) {
  // All the starting values differ, so a command that mixes up two settings cannot pass.
  Picture().SetEnhancement(10, 20, 30);
  Picture().SetVisibility(90);
  struct Case {
    const wchar_t* word;
    std::int32_t value;
    std::int32_t merge;
    std::wstring label;
    Values effect;
    std::int16_t visibility;
    std::uint16_t flags;
  };
  // 0x10007 keeps its low 16 bits, 0x0007, and so sets the midtones to 7. The merge value 0x103
  // keeps its low byte and gives the flags 3.
  const Case cases[] = {
      {L"IE_BR", 55, 1, L"#5175", {55, 20, 30}, 90, 1},
      {L"IE_CONT", -40, 3, L"#5176", {10, -40, 30}, 90, 3},
      // The value is taken as 16 bits, the merge flags from the merge byte.
      {L"IE_MT", 0x10007, 2, L"#5177", {10, 20, 7}, 90, 2},
      {L"IE_VI", 50, 0x103, L"#5178", {10, 20, 30}, 50, 3},
      // Another word of the family changes nothing and has no label.
      {L"IE_SHARPEN", 99, 1, L"", {10, 20, 30}, 90, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.word));
    // The clock is read before and after queuing, so the commands' time stamp can be checked as a
    // range without a fixed time.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    auto machine = Queue(c.word, c.value, c.merge);
    const auto after = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_EQ(answer_, 1);
    // A pair is queued whatever the word; the command for the setting that was not named carries
    // the same value as previous and next, so running it changes nothing.
    ASSERT_EQ(machine->Commands().size(), 2u);
    EXPECT_TRUE(machine->Deferred().empty());

    const auto* effect = dynamic_cast<const kCmdImageEffect*>(machine->Commands()[0].get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Previous(), (Values{10, 20, 30}));
    EXPECT_EQ(effect->Next(), c.effect);
    EXPECT_EQ(effect->Flags(), c.flags);
    EXPECT_EQ(effect->Qry_Label(), c.label);
    EXPECT_EQ(effect->Qry_Path(), PathOf(picture_));
    EXPECT_GE(effect->TimeStamp(), before);
    EXPECT_LE(effect->TimeStamp(), after);

    const auto* visibility = dynamic_cast<const kCmdImageVisibility*>(machine->Commands()[1].get());
    ASSERT_NE(visibility, nullptr);
    EXPECT_EQ(visibility->Previous(), 90);
    EXPECT_EQ(visibility->Next(), c.visibility);
    EXPECT_EQ(visibility->Flags(), c.flags);
    EXPECT_EQ(visibility->Qry_Label(), c.label);
    EXPECT_EQ(visibility->Qry_Path(), PathOf(picture_));
    // Both commands of a pair must carry the same time stamp, not two readings that could fall on
    // either side of a second.
    EXPECT_EQ(visibility->TimeStamp(), effect->TimeStamp());

    // Queuing changes nothing yet.
    EXPECT_EQ(Enhancement(), (Values{10, 20, 30}));
    EXPECT_EQ(Picture().Visibility(), 90);
  }
}

TEST_F(ImageCommandsTest, WordsOfOtherShapesAreIgnored) {
  // The shape base would take the first, the figure wrapper the second.
  for (const wchar_t* word : {L"LINECOLOR", L"STYLENEXT", L"SETPROPERTY", L"IEBR"}) {
    SCOPED_TRACE(fw::WideToUtf8(word));
    // IEBR lacks the underscore, so it is outside the IE_ family, whereas an unknown word within
    // the family, such as IE_SHARPEN above, is still answered with 1.
    auto machine = Queue(word, 5, 0);
    EXPECT_EQ(answer_, 0);
    EXPECT_TRUE(machine->Commands().empty());
  }
}

TEST_F(ImageCommandsTest, SetDimensionGoesToTheFigureWrapper) {
  auto machine = Queue(L"SETDIMENSION", 400, 0, L"_width_");
  EXPECT_EQ(answer_, 1);
  ASSERT_EQ(machine->Commands().size(), 1u);
  EXPECT_NE(dynamic_cast<const kCmdMorphPosition*>(machine->Commands()[0].get()), nullptr);
  const auto* frame = dynamic_cast<const cfRect*>(Picture().Figure());
  ASSERT_NE(frame, nullptr);
  // The machine has not been run, yet the frame is already 400 wide: unlike the image words, this
  // one changes the figure while it is being dispatched. The height is left alone.
  EXPECT_EQ(frame->Rect().width, 400);
  EXPECT_EQ(frame->Rect().height, 100);
  EXPECT_EQ(Picture().Qry_DimensionText(), L"_height_=100;_width_=400");
}

// ---- The image commands ----

TEST_F(ImageCommandsTest, ImageCommandsDoUndoAndRepaint) {
  ASSERT_EQ(Act(std::make_unique<kCmdImageEffect>(&drawing_, PathOf(picture_), 5175, 0, 0,
                                                  Values{0, 0, 0}, Values{5, -6, 7})),
            1);
  EXPECT_EQ(Enhancement(), (Values{5, -6, 7}));
  EXPECT_FALSE(window_.invalidated.empty());
  // The command is told its previous value, here 100, and does not read it from the picture; this
  // is the value Undo brings back.
  ASSERT_EQ(
      Act(std::make_unique<kCmdImageVisibility>(&drawing_, PathOf(picture_), 5178, 0, 0, 100, 25)),
      1);
  EXPECT_EQ(Picture().Visibility(), 25);
  EXPECT_EQ(drawing_.History().Qry_Count(), 2u);

  // Cleared so that the repaint seen below can only come from Undo, not from the commands before
  // it.
  window_.invalidated.clear();
  Undo();
  EXPECT_EQ(Picture().Visibility(), 100);
  EXPECT_FALSE(window_.invalidated.empty());
  Undo();
  EXPECT_EQ(Enhancement(), (Values{0, 0, 0}));
  // Redo replays in the original order, the effect first and the visibility second, so it takes
  // two calls to get both back.
  Redo();
  Redo();
  EXPECT_EQ(Enhancement(), (Values{5, -6, 7}));
  EXPECT_EQ(Picture().Visibility(), 25);
}

TEST_F(ImageCommandsTest, ImageCommandsOnAnythingButAPictureFail) {
  for (const ShapeIdPath& path : {PathOf(a_), PathOf(99), ShapeIdPath{}}) {
    EXPECT_EQ(Act(std::make_unique<kCmdImageEffect>(&drawing_, path, 5175, 0, 0, Values{0, 0, 0},
                                                    Values{5, 6, 7})),
              0);
    EXPECT_EQ(Act(std::make_unique<kCmdImageVisibility>(&drawing_, path, 5178, 0, 0, 100, 50)), 0);
  }
  // A command that fails leaves no history entry, so a later Undo has nothing of it to revert.
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

TEST_F(ImageCommandsTest, APictureOnTheImageLayerDropsTheDrawingsCachedImage) {
  // The layer's name must match as a whole: "Image" counts, "Images" does not, and neither does
  // the fixture's own layer.
  kLayer* images = drawing_.AddLayer(std::make_unique<kLayer>(L"Image"));
  kLayer* others = drawing_.AddLayer(std::make_unique<kLayer>(L"Images"));
  // A path names the layer first and the shape second, so the same lookup that finds the picture
  // also yields its layer.
  const ShapeIdPath onImages{images->GetId(), AddPicture(*images)};
  const ShapeIdPath onOthers{others->GetId(), AddPicture(*others)};
  struct Case {
    const char* name;
    ShapeIdPath path;
    bool drops;
  };
  const Case cases[] = {
      {"the fixture's layer", PathOf(picture_), false},
      {"the layer \"Image\"", onImages, true},
      {"another name", onOthers, false},
      {"no layer there", ShapeIdPath{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The commands are only built here, not run. OnImageLayer decides from the command's drawing
    // and path and accepts both kinds of image command.
    const kCmdImageEffect effect(&drawing_, c.path, 5175, 0, 0, Values{}, Values{});
    const kCmdImageVisibility visibility(&drawing_, c.path, 5178, 0, 0, 100, 50);
    EXPECT_EQ(kCmdImageEffect::OnImageLayer(effect), c.drops);
    EXPECT_EQ(kCmdImageEffect::OnImageLayer(visibility), c.drops);
  }

  // The drawing's cached image (its icon) and its revision go.
  drawing_.SetIcon(std::make_unique<kBM>());
  drawing_.SetProperty(kDrawing::kPropIconRevision, L"4");
  // Built by hand because Send goes to the fixture's picture, which is not on the layer "Image".
  event_shapeAttrib event(&context_, L"IE_VI", L"", L"", L"", 60, 0, nullptr);
  ASSERT_EQ(drawing_.ExecShapeCommand(event, onImages), 1);
  EXPECT_EQ(drawing_.Qry_AttachedShape(), nullptr);
  EXPECT_EQ(drawing_.Qry_Property(kDrawing::kPropIconRevision), L"");
}

TEST_F(ImageCommandsTest, VisibilityIsOneActionBesideAnUnchangedEffect) {
  Picture().SetEnhancement(10, 20, 30);
  ASSERT_EQ(Send(L"IE_VI", 40, 0), 1);
  ASSERT_EQ(drawing_.History().Qry_Count(), 1u);
  const kCmdMachine* action = drawing_.History().Qry_Machine(0);
  ASSERT_EQ(action->Commands().size(), 2u);
  const auto& effect = dynamic_cast<const kCmdImageEffect&>(*action->Commands()[0]);
  // The effect that travels with a visibility change has equal ends, so undoing the pair restores
  // the visibility and leaves the enhancement at 10, 20, 30.
  EXPECT_EQ(effect.Previous(), effect.Next());
  EXPECT_EQ(Picture().Visibility(), 40);
  EXPECT_EQ(Enhancement(), (Values{10, 20, 30}));
  Undo();
  EXPECT_EQ(Picture().Visibility(), 100);
  EXPECT_EQ(Enhancement(), (Values{10, 20, 30}));
}

// The attribute bar marks a slider drag's first command with 1 and the others with 1 | 2.
TEST_F(ImageCommandsTest, ASliderDragIsOneActionThatUndoesToTheValueBefore) {
  // Each entry of merges is one command sent, and actions is the number of history entries they
  // should leave.
  struct Case {
    const char* name;
    const wchar_t* word;
    std::vector<std::int32_t> merges;
    std::size_t actions;
  };
  // A command joins the action before it when it carries 2 and that action carries 1. With {1, 1}
  // the second lacks the 2; with {2, 3} the first lacks the 1; both give two actions. In {1, 3, 1,
  // 3} the third command lacks the 2, so it opens a second action that the fourth joins.
  const Case cases[] = {
      {"brightness drag", L"IE_BR", {1, 3, 3, 3, 3}, 1},
      {"visibility drag", L"IE_VI", {1, 3, 3, 3, 3}, 1},
      {"single steps", L"IE_BR", {0, 0}, 2},
      {"no command continues", L"IE_CONT", {1, 1}, 2},
      {"nothing to continue", L"IE_MT", {2, 3}, 2},
      // The merged action takes the last command's flags: a new drag starts a new action.
      {"two drags", L"IE_BR", {1, 3, 1, 3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one drawing, so the history and the settings go back to the start each time.
    // The setters write to the picture directly and add no history of their own.
    drawing_.History().Clear();
    Picture().SetEnhancement(0, 0, 0);
    Picture().SetVisibility(100);
    std::int32_t value = 0;
    for (const std::int32_t merge : c.merges) {
      // Each step adds 10, so a drag of five ends at 50. Undoing its single action must give the
      // value before the drag, not the 40 of the step before.
      value += 10;
      ASSERT_EQ(Send(c.word, value, merge), 1);
    }
    EXPECT_EQ(drawing_.History().Qry_Count(), c.actions);
    EXPECT_EQ(Setting(c.word), value);
    const Values last = Enhancement();
    const std::int16_t lastVisibility = Picture().Visibility();
    for (std::size_t i = 0; i < c.actions; ++i) Undo();
    EXPECT_EQ(Enhancement(), (Values{0, 0, 0}));
    EXPECT_EQ(Picture().Visibility(), 100);
    for (std::size_t i = 0; i < c.actions; ++i) Redo();
    EXPECT_EQ(Enhancement(), last);
    EXPECT_EQ(Picture().Visibility(), lastVisibility);
  }
}

// ---- Menu commands and the context menu ----

TEST_F(ImageCommandsTest, TurnsQueueARotationUnlessTheFlagKeepsThemOff) {
  // A left turn is a positive angle and a right turn a negative one. Zero degrees marks the cases
  // where the command must be refused.
  struct Case {
    int command;
    bool locked;
    double degrees;  // 0: nothing queued
  };
  const Case cases[] = {
      {kImage::kCmdTurnLeft90, false, 90}, {kImage::kCmdTurnRight90, false, -90},
      {kImage::kCmdTurn180, false, 180},   {kImage::kCmdTurnRight90, true, 0},
      {33151 /* 45 degrees */, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Set or cleared in each case, because the same picture goes through all of them and a lock
    // would carry over.
    Picture().SetFlag(kShape::kFlagWordMain, kImage::kFlagNoQuarterTurns, c.locked);
    kCmdMachine machine(&drawing_);
    event_cmd command(&context_, c.command);
    const int answer = kShape::DispatchEvent(Picture(), command, machine);
    // Zero is an exact marker from the table, not a computed angle, so comparing doubles with ==
    // is sound here.
    if (c.degrees == 0) {
      EXPECT_EQ(answer, 0);
      EXPECT_TRUE(machine.Commands().empty());
      continue;
    }
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(machine.Commands().size(), 1u);
    const auto* rotate = dynamic_cast<const kCmdRotate*>(machine.Commands()[0].get());
    ASSERT_NE(rotate, nullptr);
    // The command holds radians: 90 degrees is about 1.5708. The pivot is the picture's centre, so
    // it turns in place.
    EXPECT_NEAR(rotate->Qry_Angle(), c.degrees * 3.14159265358979 / 180, 1e-9);
    EXPECT_EQ(rotate->Qry_Pivot(), Picture().Qry_Center());
  }
}

TEST_F(ImageCommandsTest, PropertiesQueuesTheSettingsSheet) {
  kCmdMachine machine(&drawing_);
  event_cmd properties(&context_, static_cast<int>(kImage::kCmdProperties));
  EXPECT_EQ(kShape::DispatchEvent(Picture(), properties, machine), 1);
  ASSERT_EQ(machine.Commands().size(), 1u);
  const auto* sheet = dynamic_cast<const kCmdEditStyle*>(machine.Commands()[0].get());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Qry_PageIds(), (std::vector<unsigned>{1025}));
  // The title is compared with what the string table gives for 5188, which this test's provider
  // turns into "#5188".
  EXPECT_EQ(sheet->Qry_Title(), fw::StringTable::Load(5188));
}

TEST_F(ImageCommandsTest, RightClickOpensThePictureMenuAtThePoint) {
  struct Case {
    int kind;
    int answer;
    std::uint32_t menu;
  };
  const Case cases[] = {
      {event_mouse::kRightUp, 1, 2531},
      {event_mouse::kLeftUp, 0, 0},
      {event_mouse::kLeftDown, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The context is shared by the cases, so a menu or point from the right click would otherwise
    // still be there when the left clicks are checked.
    context_.ResetOutputs();
    context_.popupPoint = SPoint();
    kCmdMachine machine(&drawing_);
    const SPoint at(610, 40);
    event_mouse click(&context_, c.kind, 0, at, at);
    EXPECT_EQ(kShape::DispatchMouseClick(Picture(), click, machine), c.answer);
    EXPECT_EQ(context_.popupMenu, c.menu);
    EXPECT_EQ(context_.popupPoint, c.menu != 0 ? at : SPoint());
    // The menu is given by its id alone, with no items added, and opening it queues nothing; a
    // command follows only from a later choice.
    EXPECT_TRUE(context_.popupItems.empty());
    EXPECT_TRUE(machine.Commands().empty());
  }
}

TEST_F(ImageCommandsTest, ThePictureMenuHoldsArrangeClipboardAndTurns) {
  const auto ids = test::MenuItemIds(2531, test::MenuSeparators::kLeftOut);
  ASSERT_TRUE(ids.has_value());
  // The order is checked too. The last three ids are the ones Queries expects to be disabled when
  // kFlagNoQuarterTurns is set.
  EXPECT_EQ(*ids, (std::vector<std::wstring>{L"33280", L"33281", L"57635", L"57634", L"57637",
                                             L"33152", L"33155", L"33156"}));
}

// ---- State changes and broadcasts ----

constexpr const wchar_t* kOldKey = L"0a1b2c3d-0000-4000-8000-000000000001";
// StorageKey gives wide text while the records take UTF-16, so the GUID of kOldKey is spelled
// again as a u"" literal in the tests below, and the two spellings must stay the same.
constexpr const wchar_t* kNewKey = L"0a1b2c3d-0000-4000-8000-0000000000ff";

// A white 4 x 3 picture as PNG file bytes.
const std::vector<std::uint8_t>& SmallPng() {
  // Encoded once, on the first call, and then shared. If the image cannot be made, the bytes stay
  // empty for the whole run.
  static const std::vector<std::uint8_t> bytes = [] {
    CISImageEx image;
    if (image.Allocate(4, 3, 24) != 0 || image.FillWhite() != 0) return std::vector<std::uint8_t>{};
    return test::Encoded(image, CISImageEx::kKindPng);
  }();
  return bytes;
}

// A loaded picture with PNG bytes and, when given, the key of its attachment storage.
std::unique_ptr<kImage> LoadedPicture(std::u16string_view key) {
  shapes_test::ImageRecordFields fields;
  fields.bytes = SmallPng();
  fields.key = key;
  auto picture = std::make_unique<kImage>();
  test::LoadRecord(*picture, shapes_test::ImageRecord(fields));
  return picture;
}

// The loaded picture, decoded and with its display image.
std::unique_ptr<kImage> ShownPicture(std::u16string_view key) {
  // The display image is built from the decoded one, so decoding comes first. The closing checks
  // make sure there is something to release, or a test for its absence would prove nothing. They
  // are EXPECTs because gtest's ASSERT macros cannot be used in a function that returns a value.
  auto picture = LoadedPicture(key);
  std::wstring error;
  EXPECT_TRUE(picture->EnsureDecoded(error)) << fw::WideToUtf8(error);
  EXPECT_TRUE(picture->BuildDisplayCache({}, SPoint(), SPoint(), picture->Qry_BoundRect(), 1.0));
  EXPECT_TRUE(picture->IsDecoded());
  EXPECT_NE(picture->DisplayState(), 0);
  return picture;
}

// Notes the broadcasts that reach the shape base's handler.
class HeardBroadcasts : public kBroadcastExtension {
 public:
  void Ntfy_broadcast(kShape& /*shape*/, const std::wstring& name, const std::wstring& /*text*/,
                      kBroadcastResources& /*payload*/) const override {
    heard.push_back(name);
  }
  // Mutable because the handler is const, yet has to note what it heard.
  mutable std::vector<std::wstring> heard;
};

TEST(ImageBroadcasts, FreeImageMemoryReleasesTheBytesOfAnAttachmentInAnyCase) {
  struct Case {
    const char* name;
    const wchar_t* broadcast;
    std::u16string_view key;
    bool bytesAfter;
  };
  const Case cases[] = {
      {"upper case", L"FRIMGMEM", u"0a1b2c3d-0000-4000-8000-000000000001", false},
      {"mixed case", L"FrImgMem", u"0a1b2c3d-0000-4000-8000-000000000001", false},
      // The bytes of a picture without storage cannot be read again: they stay.
      {"no key", L"frimgmem", u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = ShownPicture(c.key);
    ASSERT_TRUE(picture->HasBytes());
    HeardBroadcasts extension;
    kBroadcastResources payload(nullptr, nullptr);
    // The payload holds a plain pointer, so the extension must live until the broadcast has
    // returned.
    payload.extension = &extension;
    picture->Ntfy_broadcast(c.broadcast, L"", &payload);
    EXPECT_EQ(picture->HasBytes(), c.bytesAfter);
    // The decoded and the display image go in each case, even where the bytes stay, since they can
    // be made again from those bytes.
    EXPECT_FALSE(picture->IsDecoded());
    EXPECT_EQ(picture->DisplayState(), 0);
    // The picture deals with this broadcast itself and does not pass it on to the shape base.
    EXPECT_TRUE(extension.heard.empty());
  }
}

TEST(ImageBroadcasts, ReplacedAttachmentGuidsRenameTheStorageKey) {
  const kBroadcastResources::TextMap replacing{{kOldKey, kNewKey}};
  const kBroadcastResources::TextMap others{{L"0a1b2c3d-0000-4000-8000-000000000009", kNewKey}};
  struct Case {
    const char* name;
    const wchar_t* broadcast;
    std::u16string_view key;
    const kBroadcastResources::TextMap* map;
    std::wstring keyAfter;
    bool toBase;
  };
  const std::u16string_view oldKey = u"0a1b2c3d-0000-4000-8000-000000000001";
  // A picture with a key keeps the broadcast to itself even when the map is missing or does not
  // list that key. Without a key it has nothing to rename and passes the broadcast to the shape
  // base, as it does with any other name.
  const Case cases[] = {
      {"key in the map", L"GUIDS_ATTACH_REPLACED", oldKey, &replacing, kNewKey, false},
      {"key not in the map", L"GUIDS_ATTACH_REPLACED", oldKey, &others, kOldKey, false},
      {"no map", L"GUIDS_ATTACH_REPLACED", oldKey, nullptr, kOldKey, false},
      {"no key", L"GUIDS_ATTACH_REPLACED", u"", &replacing, L"", true},
      // The name is matched exactly.
      {"other case", L"guids_attach_replaced", oldKey, &replacing, kOldKey, true},
      {"another broadcast", L"ATTACH_REPLACED", oldKey, &replacing, kOldKey, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = LoadedPicture(c.key);
    HeardBroadcasts extension;
    kBroadcastResources payload(nullptr, nullptr);
    payload.extension = &extension;
    kBroadcastResources::TextMap map;
    // The handler gets a pointer to a copy, which keeps the table's constant maps out of its
    // reach. In the "no map" case map1 is left as the payload was constructed.
    if (c.map != nullptr) {
      map = *c.map;
      payload.map1 = &map;
    }
    picture->Ntfy_broadcast(c.broadcast, L"", &payload);
    EXPECT_EQ(picture->StorageKey(), c.keyAfter);
    // Renaming the key changes only where the bytes belong; those already loaded are kept.
    EXPECT_EQ(picture->HasBytes(), true);
    EXPECT_EQ(extension.heard.size(), c.toBase ? 1u : 0u);
  }
  // Without a payload nothing changes either.
  auto picture = LoadedPicture(oldKey);
  // The picture has a key here, so the handler gets as far as wanting the map and must cope with a
  // null payload.
  picture->Ntfy_broadcast(L"GUIDS_ATTACH_REPLACED", L"", nullptr);
  EXPECT_EQ(picture->StorageKey(), kOldKey);
}

TEST(ImageBroadcasts, StateChangeThreeReleasesTheImageData) {
  for (const std::u16string_view key : {u"0a1b2c3d-0000-4000-8000-000000000001", u""}) {
    for (const int code : {0, 1, 2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "key " << !key.empty() << ", code " << code);
      // A new picture for each code, because code 3 empties the one it reaches.
      auto picture = ShownPicture(key);
      // A picture that is not tracking answers as the shape base does.
      EXPECT_EQ(picture->Ntfy_stateChange(code, nullptr), 0);
      // The bytes of a picture without storage stay; its images go.
      EXPECT_EQ(picture->HasBytes(), code != 3 || key.empty());
      // Only code 3 releases, and the images go with or without a key; the key matters for the
      // bytes alone.
      EXPECT_EQ(picture->IsDecoded(), code != 3);
      EXPECT_EQ(picture->DisplayState() != 0, code != 3);
    }
  }
}

// ---- Queries ----

TEST_F(ImageCommandsTest, Queries) {
  kImage& picture = Picture();
  EXPECT_EQ(picture.Qry_ContextMenuId(), 2531u);
  EXPECT_EQ(picture.Qry_NameId(), 5183u);
  EXPECT_EQ(picture.Qry_DimensionText(), L"_height_=100;_width_=200");
  picture.SetProperty(kImage::kPropMemos, L"a~1~b~2");
  // Each ~ of the stored memo text is shown as =, both between a name and its value and between
  // pairs.
  EXPECT_EQ(picture.Qry_TooltipText(nullptr, 0), L"a=1=b=2");

  std::vector<std::uint16_t> ids;
  std::vector<std::uint64_t> codes;
  picture.Qry_PropBarIds(L"", ids, codes);
  // Asserted first because back() on an empty vector is undefined. The memo property is expected
  // at the end of the list.
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids.back(), kImage::kPropMemos);

  struct Case {
    std::uint32_t command;
    bool locked;
    bool enabled;
  };
  // The lock disables the three turns but not 33350. The ids 33150, 33151, 33153 and 33154 are
  // disabled even without it, which agrees with the 45 degree turn, 33151, being refused when it
  // is dispatched.
  const Case cases[] = {
      {33152, false, true},  {33155, false, true},  {33156, false, true},  {33152, true, false},
      {33155, true, false},  {33156, true, false},  {33150, false, false}, {33151, false, false},
      {33153, false, false}, {33154, false, false}, {33350, false, true},  {33350, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    picture.SetFlag(kShape::kFlagWordMain, kImage::kFlagNoQuarterTurns, c.locked);
    EXPECT_EQ(picture.Qry_CmdEnabled(c.command, nullptr), c.enabled);
  }
}

}  // namespace
}  // namespace shapes_picture_image_commands_test
