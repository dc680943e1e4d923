// The typed drawing commands through the drawing command prompt: row duplication, layers added,
// put first and deleted, the scale conversion and description, the settings list with its
// secrets masked, the icon words and unknown words.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/IniFile.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/cmd/CmdHistory.h"
#include "model/cmd/EditorServices.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventContext.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/style/StyleFill.h"
#include "settings/ConfigMgr.h"
#include "settings/KVSettings.h"
#include "settings/SecretSettings.h"
#include "settings/SettingKeysCloud.h"
#include "support/EditorRecorders.h"
#include "support/TempTree.h"

namespace model_drawing_drawing_commands_test {
namespace {

constexpr std::uint16_t kPropName = 17;
constexpr std::uint16_t kPropLabel = 18;
constexpr std::uint16_t kPropLinkIntermed = 93;
constexpr unsigned kStopIcon = 0x10;

// Commands run against one drawing with the layers "Rows" and "Notes", and everything they would
// show to a user lands in recorder_. The string provider, the profile path and the editor services
// are global state, so SetUp and TearDown have to stay in step.
class DrawingCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterModelClasses();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nShown=1\n"));
    // The settings object is built only now, not with the other members, so that it comes into
    // being after the profile path points at the temporary file.
    config_.emplace();
    config_->Globals().userDataFolder = tree_.Path("data");
    // Every string id yields its own number and a placeholder, so messages can be checked without
    // real texts: id 5617 with the name "Extra" becomes "#5617 Extra".
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      return L"#" + std::to_wstring(id) + L" %1";
    });
    // The services in place before are kept so that TearDown can restore them for later tests.
    previous_ = EditorServices::Install(recorder_);
    rows_ = drawing_.AddLayer(std::make_unique<kLayer>(L"Rows"));
    notes_ = drawing_.AddLayer(std::make_unique<kLayer>(L"Notes"));
    drawing_.ActivateLayer(L"Rows", nullptr);
    context_.drawing = &drawing_;
  }
  void TearDown() override {
    EditorServices::Install(previous_);
    fw::StringTable::SetProvider(nullptr);
    fw::Profile::SetPath(L"");
  }

  // The text typed at the prompt, through the drawing's command.
  void Type(const std::wstring& text) {
    // The recorder plays the prompt: the command asks for a line and receives this text, so the
    // whole path from editor command to typed word is exercised.
    recorder_->typedCommand = text;
    event_cmd command(&context_, kDrawing::kCmdDrawingCommand);
    drawing_.Exec_EditorCommand(command);
  }

  // A named box of the size around the centre on the layer.
  kShape* Box(kLayer& layer, SPoint centre, int width, int height, const std::wstring& name) {
    auto box = std::make_unique<kCfWrap>(centre, width, height);
    box->SetProperty(kPropName, name);
    // The pointer is read before the box moves into the layer, which owns it from then on.
    kShape* shape = box.get();
    layer.AddShape(std::move(box), 0);
    return shape;
  }

  // The order is that of the layer's members, so a comparison also checks where new shapes were
  // put.
  std::vector<std::wstring> Names(const kLayer& layer) const {
    std::vector<std::wstring> names;
    for (const auto& member : layer.Manager().Members()) {
      names.push_back(member->Qry_Property(kPropName));
    }
    return names;
  }

  test::TempTree tree_;
  std::optional<CConfigMgr> config_;
  std::shared_ptr<test::RecordingEditorServices> recorder_ =
      std::make_shared<test::RecordingEditorServices>();
  std::shared_ptr<EditorServices> previous_;
  kDrawing drawing_{L"Scene", kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100)};
  kLayer* rows_ = nullptr;
  kLayer* notes_ = nullptr;
  kEventContext context_;
};

TEST_F(DrawingCommandsTest, DupCopiesTheShapesWithinTheSelectedRowDownward) {
  // The row template spans y 50 to -50; the cells lie within it, "Far" does not.
  kShape* row = Box(*rows_, SPoint(500, 0), 1000, 100, L"Template1");
  // A filled row is hit inside, not only along its edges.
  row->GetStyle().SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  // At 40 high around y 0, this cell spans 20 to -20 and so lies within the row. Its name ends in
  // 1, which makes its copies count up to "Row2" and "Row3".
  kShape* cell = Box(*rows_, SPoint(100, 0), 40, 40, L"Row1");
  cell->SetProperty(kPropLabel, L"Label1");
  cell->SetProperty(kPropLinkIntermed, L"Link");
  // "Cell10" holds a 1 but does not end in one, so both copies keep the name unchanged.
  Box(*rows_, SPoint(300, 10), 40, 40, L"Cell10");
  Box(*rows_, SPoint(300, 500), 40, 40, L"Far1");
  // A shape on a layer other than the row's own is copied as well if it lies within the row, and
  // its copies stay on that layer.
  Box(*notes_, SPoint(700, -20), 20, 20, L"Note1");
  rows_->Manager().Select(*row);

  // The count is the number of copies added, not the total. Each shape gets all its copies before
  // the next one's turn, which gives Row2, Row3, Cell10, Cell10; the selected template itself is
  // not copied.
  Type(L"DUP=2");

  ASSERT_EQ(Names(*rows_), (std::vector<std::wstring>{L"Template1", L"Row1", L"Cell10", L"Far1",
                                                      L"Row2", L"Row3", L"Cell10", L"Cell10"}));
  EXPECT_EQ(Names(*notes_), (std::vector<std::wstring>{L"Note1", L"Note2", L"Note3"}));
  const auto& members = rows_->Manager().Members();
  // Copy k is k row heights (of the row's bound rect) lower; labels renumber too, a link not
  // ending in 1 stays.
  const int height = row->Qry_BoundRect().top - row->Qry_BoundRect().bottom;
  // Index 4 is the first copy of "Row1" and index 5 the second, so they sit one and two row
  // heights below the original.
  EXPECT_EQ(members[4]->Qry_BoundRect().top, cell->Qry_BoundRect().top - height);
  EXPECT_EQ(members[5]->Qry_BoundRect().top, cell->Qry_BoundRect().top - 2 * height);
  EXPECT_EQ(members[4]->Qry_Property(kPropLabel), L"Label2");
  EXPECT_EQ(members[5]->Qry_Property(kPropLabel), L"Label3");
  EXPECT_EQ(members[5]->Qry_Property(kPropLinkIntermed), L"Link");
  EXPECT_TRUE(recorder_->messageTexts.empty());
  EXPECT_TRUE(recorder_->messages.empty());
}

// Zero, a negative count and a word that is no number are each refused with the row selected; then
// a valid count is refused with nothing selected.
TEST_F(DrawingCommandsTest, DupWithoutACountOrASelectionChangesNothing) {
  kShape* row = Box(*rows_, SPoint(500, 0), 1000, 100, L"Template");
  row->GetStyle().SetFillRgb(0x00FF00, ksFill::kSolid, 0);
  Box(*rows_, SPoint(100, 0), 40, 40, L"Row1");
  for (const std::wstring typed : {L"dup=0", L"dup=-3", L"dup=x"}) {
    SCOPED_TRACE(std::string(typed.begin(), typed.end()));
    // Selected anew in each round, so the bad count is the only reason left for nothing to happen.
    rows_->Manager().Select(*row);
    Type(typed);
    EXPECT_EQ(rows_->Manager().Members().size(), 2u);
  }
  rows_->Manager().DeselectAll(context_);
  Type(L"dup=2");
  EXPECT_EQ(rows_->Manager().Members().size(), 2u);
}

// The cases build on one another, since they all change the same drawing: the layer "Extra" added
// first is the one deleted third. They cannot be reordered or run alone.
TEST_F(DrawingCommandsTest, LayerWordsAddPutFirstAndDelete) {
  struct Case {
    const char* name;
    std::wstring typed;
    std::vector<std::wstring> layers;
    std::vector<std::wstring> shown;
  };
  // The spaces around a name are dropped, so "AddLayer:  Extra " makes "Extra". Adding at either
  // end reports string 5617 and deleting 5618, while an unknown name is passed over without a
  // message.
  const std::vector<Case> cases = {
      {"added at the tail", L"AddLayer:  Extra ", {L"Rows", L"Notes", L"Extra"}, {L"#5617 Extra"}},
      {"put first", L"inslayer:Front", {L"Front", L"Rows", L"Notes", L"Extra"}, {L"#5617 Front"}},
      {"deleted", L"dellayer: Extra", {L"Front", L"Rows", L"Notes"}, {L"#5618 Extra"}},
      {"unknown name", L"dellayer:Nowhere", {L"Front", L"Rows", L"Notes"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->messageTexts.clear();
    Type(c.typed);
    EXPECT_EQ(drawing_.Qry_LayerNames(), c.layers);
    std::vector<std::wstring> shown;
    for (const auto& [text, flags] : recorder_->messageTexts) {
      EXPECT_EQ(flags, kStopIcon);
      shown.push_back(text);
    }
    EXPECT_EQ(shown, c.shown);
  }
  // Deleting the active layer leaves none active.
  Type(L"dellayer:Rows");
  // Rows was made active in SetUp and has stayed so through the cases above; no neighbouring layer
  // takes its place.
  EXPECT_EQ(drawing_.Qry_ActiveLayer(), nullptr);
}

TEST_F(DrawingCommandsTest, ScaleWordsConvertAndDescribe) {
  Type(L"?scale");
  ASSERT_EQ(recorder_->messageTexts.size(), 1u);
  EXPECT_EQ(recorder_->messageTexts[0].first, drawing_.Qry_Scale().Qry_Description());
  EXPECT_EQ(recorder_->messageTexts[0].second, kStopIcon);

  Type(L"CVTSCALE");
  // The conversion brings the first number to 1 and moves the factor into the second: 10.0 with
  // 100 becomes 1.0 with 1000, and the product stays 1000.
  EXPECT_EQ(drawing_.Qry_Scale(), kScale(kScale::kPaperInch, kScale::kRealFoot, 1.0, 1000));
  EXPECT_EQ(recorder_->messages, (std::vector<std::pair<unsigned, unsigned>>{{5619u, kStopIcon}}));
}

// Section and key are listed in lower case, whatever case they were written in, which is why the
// searches below look for "visual\colour".
TEST_F(DrawingCommandsTest, SettingsListTheCacheWithSecretsMasked) {
  CKVSettings& settings = config_->Settings();
  ASSERT_TRUE(settings.WriteString(L"Visual", L"Colour", L"blue"));
  ASSERT_TRUE(SecretSettings::Set(setting::kFtpPassword, L"hunter2"));
  // A secret that reached the cache (a value left in the profile) still shows masked.
  ASSERT_TRUE(
      settings.WriteString(setting::kFtpPassword.section, setting::kFtpPassword.key, L"hunter2"));

  Type(L"?Settings");

  ASSERT_EQ(recorder_->messageTexts.size(), 1u);
  const std::wstring& text = recorder_->messageTexts[0].first;
  EXPECT_NE(text.find(L"visual\\colour=blue\r\n"), std::wstring::npos) << fw::WideToUtf8(text);
  EXPECT_NE(text.find(L"explorer\\ftppassword=***\r\n"), std::wstring::npos)
      << fw::WideToUtf8(text);
  // Searches the whole list, so the password must not show up under another key either.
  EXPECT_EQ(text.find(L"hunter2"), std::wstring::npos);
}

TEST_F(DrawingCommandsTest, IconWordsReportAndMarkTheDocument) {
  struct Case {
    const char* name;
    std::wstring typed;
    std::vector<std::pair<unsigned, unsigned>> messages;
    // How many times a document was reported as modified. A paste is expected to count once even
    // when the clipboard is empty, whereas a copy without an icon does not count.
    std::size_t marked;
  };
  // Without a "Symbol" layer no icon is made: nothing shown, nothing marked.
  const std::vector<Case> cases = {
      {"make without a symbol", L"iconmake", {}, 0},
      {"copy without an icon", L"IconCopy", {{5621u, kStopIcon}}, 0},
      {"paste with an empty clipboard", L"iconpaste", {{5622u, kStopIcon}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists gather over the rounds, so they are emptied to make each case count only its own
    // entries.
    recorder_->messages.clear();
    recorder_->modified.clear();
    Type(c.typed);
    EXPECT_EQ(recorder_->messages, c.messages);
    EXPECT_EQ(recorder_->modified.size(), c.marked);
  }
}

TEST_F(DrawingCommandsTest, UnknownWordsDoNothing) {
  Box(*rows_, SPoint(0, 0), 10, 10, L"One");
  // These are near misses: words lacking their "=", ":" or "?" and one with an extra letter. A
  // false result says that the text was not taken as a command.
  for (const std::wstring typed : {L"dup", L"addlayer", L"scale", L"?Settingsx", L"nothing"}) {
    SCOPED_TRACE(std::string(typed.begin(), typed.end()));
    EXPECT_FALSE(kDrawing::Exec_DrawingCommand(drawing_, &context_, typed));
  }
  Type(L"icon");
  EXPECT_TRUE(recorder_->messageTexts.empty());
  EXPECT_TRUE(recorder_->messages.empty());
  EXPECT_EQ(drawing_.Qry_LayerNames(), (std::vector<std::wstring>{L"Rows", L"Notes"}));
  // An unknown word must not leave an undo step behind, even though the drawing looks unchanged.
  EXPECT_EQ(drawing_.History().Qry_Count(), 0u);
}

}  // namespace
}  // namespace model_drawing_drawing_commands_test
