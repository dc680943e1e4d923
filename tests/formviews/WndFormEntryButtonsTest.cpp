// Button actions through the form entry window: remembering and forgetting the form's values,
// the item menu, the command line (started as an argument vector, never through a shell), the
// custom image of a tag (browse, replace, delete), copying one item's text into another and the
// button's script event.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ComboListFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiText.h"
#include "model/cmd/ParentResources.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/PopupMenu.h"
#include "fw/ui/Resources.h"
#include "fw/ui/WindowMessages.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/SettingKeysFiles.h"
#include "settings/ui/FilePrompt.h"
#include "support/FormsetServicesStub.h"

namespace formviews_wnd_form_entry_buttons_test {
namespace {

namespace fs = std::filesystem;
namespace msg = fw::ui::msg;

// One message box as the handler in SetUp saw it. The flags stay a raw number, so the tests
// compare them with 16 and 36 as passed by the caller.
struct Box {
  std::wstring text;
  unsigned flags;
};

// A button that records the script events it raises.
class ScriptedBtn : public fiBtn {
 public:
  using fiBtn::fiBtn;
  // The event is noted before it goes on to fiBtn, so it is recorded whatever the base class then
  // does with it.
  void Ntfy_scriptEvent(std::int32_t eventId, kParentResources* resources) override {
    events.push_back(eventId);
    withResources = resources != nullptr && resources->drawing != nullptr;
    fiBtn::Ntfy_scriptEvent(eventId, resources);
  }
  std::vector<std::int32_t> events;
  // Set anew by every event, so it tells about the last one only. It is true only when resources
  // were passed and they carry a drawing.
  bool withResources = false;
};

// The program's strings as the resource files hold them ("id\tname\ttext" with escapes).
std::optional<std::wstring> SourceString(unsigned id) {
  // The directory comes in no fixed order and the first line that matches is returned, so an id
  // has to be unique across the strings files for a stable result.
  for (const auto& entry : fs::directory_iterator(PYR_SOURCE_TREE "/resources/en-US")) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("strings", 0) != 0 || entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    // The tab belongs to the prefix: without it id 12 would also match a line that starts with
    // 123.
    const std::string prefix = std::to_string(id) + "\t";
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) != 0) continue;
      // The search starts behind the id's own tab, so this finds the tab after the name column and
      // the text begins one character later.
      const std::size_t tab = line.find('\t', prefix.size());
      std::string text;
      for (std::size_t i = tab + 1; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          // The increment consumes the character after the backslash. The letters n, t and r
          // become control characters, and any other character stands for itself, so a doubled
          // backslash gives one. A single backslash at the very end of the line is kept as it is.
          const char next = line[++i];
          text += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
          text += line[i];
        }
      }
      // The bytes are widened only once the whole text is gathered, because a UTF-8 character may
      // span several of them.
      return fw::Utf8ToWide(text);
    }
  }
  return std::nullopt;
}

// Drives the window with message boxes, popup menus and file prompts replaced by hooks that record
// the call and give a prepared reply. A test adds its items, calls Open, sets answer_, choice_ or
// chosen_, calls Press and then looks at boxes_, menus_ or prompts_.
class ButtonActions : public ::testing::Test {
 protected:
  // The three hooks capture this fixture object, so TearDown has to take them out again before the
  // object goes.
  void SetUp() override {
    fw::StringTable::SetProvider(SourceString);
    test::UseSourceTreeResources();
    // The reply is read when the box comes up, so a test can change answer_ between two presses.
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      boxes_.push_back({text, flags});
      return answer_;
    });
    // The entries are copied because the menu is only lent for the call. The hook returns choice_
    // without checking whether that entry is enabled or present at all.
    fw::ui::PopupMenu::SetTrackHook([this](const fw::ui::PopupMenu& menu, fw::Point) {
      menus_.push_back(menu.Items());
      return choice_;
    });
    // The request is copied before the file name is filled in, so prompts_ holds what the window
    // asked for. An empty chosen_ plays the user who cancels.
    FilePrompt::SetShower([this](FilePromptRequest& request) {
      prompts_.push_back(request);
      if (chosen_.empty()) return false;
      request.fileName = chosen_;
      return true;
    });
    // Values are remembered under a formset name, so the page needs one. The test of a page
    // without it blanks this property later.
    fixture_.Form().SetProperty(formItem::kPropNameInFormset, L"Crash");
  }
  void TearDown() override {
    // The window goes first, while the hooks and the resources it was made with are still in
    // place.
    host_.reset();
    FilePrompt::SetShower(nullptr);
    fw::ui::PopupMenu::SetTrackHook(nullptr);
    fw::MessageBox::SetHandler(nullptr);
    fw::ui::Resources::SetProvider({});
  }

  // A band below the fixture's items, one per added item.
  kRect NextBand() {
    const LRect& sheet = fixture_.Sheet();
    const std::int32_t w = sheet.right - sheet.left;
    const std::int32_t rowHeight = (sheet.top - sheet.bottom) / 20;
    // Heights fall going down the sheet, so each band lies lower by a quarter of a row while being
    // only a fifth high, which keeps neighbours apart. With w = 1000 and rowHeight = 50 the first
    // top is -100 - 15 * 50 / 4 = -287 and the second is -100 - 16 * 50 / 4 = -300, with bands 10
    // high.
    const std::int32_t top = -w / 10 - (15 + added_++) * rowHeight / 4;
    return kRect(SPoint(w / 2, top - rowHeight / 8), w - w / 5, rowHeight / 5, 0.0);
  }
  template <typename T>
  T* Add(const std::wstring& name) {
    auto item = std::make_unique<T>(NextBand(), name);
    // The pointer is taken before the move, since the layer owns the item afterwards. It is good
    // for as long as the layer keeps the shape.
    T* raw = item.get();
    fixture_.EntryLayer().AddShape(std::move(item), 0);
    return raw;
  }
  // The action number is only stored on the button. Press posts a window message of the test's
  // choosing, so each test has to pair the number with the right message itself.
  fiBtn* AddButton(const std::wstring& name, int action) {
    fiBtn* button = Add<fiBtn>(name);
    button->SetPropertyInt(fiBtn::kPropBtnAction, action);
    return button;
  }
  fiText* AddText(const std::wstring& name, const std::wstring& text) {
    fiText* item = Add<fiText>(name);
    item->SetItemText(text);
    return item;
  }
  // Called after the items are added, since Press later looks for their editors in the window
  // opened here. A failed ASSERT leaves only this helper, not the test that called it.
  void Open() {
    host_ = std::make_unique<test::FormEntryHost>();
    ASSERT_TRUE(host_->Created());
    ASSERT_EQ(host_->Open(fixture_), 1);
  }
  // Posts the button's message with its editor's index and runs the queue.
  void Press(unsigned message, const std::wstring& button) {
    const int index = host_->EditorIndex(button);
    // Stops here on an unknown name: cast to the unsigned message parameter, -1 would become a
    // huge index.
    ASSERT_NE(index, -1) << fw::WideToUtf8(button);
    host_->Form().PostMessage(message, static_cast<std::uintptr_t>(index), 0);
    // The message is posted, not sent, so nothing has happened until the queue runs. After this
    // the effects can be checked at once.
    test::FormEntryHost::Pump();
  }
  // The attachments named "*" and the tag.
  std::vector<kWrkBk*> CustomImages(const std::wstring& tag) {
    // The pointers are borrowed from the document and end with their attachments, so the list has
    // to be fetched again after each press that may replace or delete one. The name is compared
    // with exact case.
    std::vector<kWrkBk*> out;
    kWrkBkColl& attachments = fixture_.Document().Attachments();
    for (int i = 0; i < attachments.Count(); ++i)
      if (attachments.At(i)->Qry_Property(kWrkBk::kPropName) == L"*" + tag)
        out.push_back(attachments.At(i));
    return out;
  }
  std::wstring WriteImage(const std::string& name, int width, int height) {
    const std::wstring path = fixture_.Tree().Path(name);
    fs::create_directories(fw::ToPosixPath(path).parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    // EXPECT rather than ASSERT, as an ASSERT cannot be used in a function that returns a value.
    // The path goes back to the caller in the spelling the tree gave it, which is what the tests
    // compare with the attachment's file property.
    EXPECT_TRUE(image.save(QString::fromStdWString(fw::FromPosixPath(fw::ToPosixPath(path)))));
    return path;
  }

  test::RecordingEditors editors_;
  test::FormEntryFixture fixture_;
  // Declared after fixture_, whose form it shows, so it would be destroyed first even without the
  // reset in TearDown.
  std::unique_ptr<test::FormEntryHost> host_;
  std::vector<Box> boxes_;
  int answer_ = fw::kIdYes;
  std::vector<std::vector<fw::ui::PopupMenu::Item>> menus_;
  // Zero is none of the command ids used here, so by default a menu that comes up is answered with
  // no command.
  unsigned choice_ = 0;
  std::vector<FilePromptRequest> prompts_;
  std::wstring chosen_;
  // Counts the bands handed out, so items added one after another do not cover each other.
  int added_ = 0;
};

// ---- Remembered values ----

TEST_F(ButtonActions, RememberedValuesAreSavedAndForgottenAfterTheQuestion) {
  fiText* kept = AddText(L"Officer", L"Smith");
  // Only Officer gets the flag. Unit stays without it to show that forgetting leaves ordinary
  // items alone.
  kept->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, true);
  fiText* other = AddText(L"Unit", L"Engine 4");
  // The label is set on the Save button alone, yet the question that Forget asks further down
  // names Crew as well.
  AddButton(L"Save", 4)->SetProperty(formItem::kPropLabel, L"Crew");
  AddButton(L"Forget", 5);
  Open();

  Press(msg::kFormRememberValues, L"Save");
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].text, L"Crew items have been saved.");
  EXPECT_EQ(boxes_[0].flags, 16U);

  // No: the saved value stays and so does the text.
  answer_ = fw::kIdNo;
  Press(msg::kFormForgetValues, L"Forget");
  ASSERT_EQ(boxes_.size(), 2U);
  EXPECT_EQ(boxes_[1].text, L"Do you wish to erase your saved \"Crew\" items? ");
  EXPECT_EQ(boxes_[1].flags, 36U);
  EXPECT_EQ(kept->Qry_Text(), L"Smith");

  // Yes: the remembered item showing its saved value is cleared; others stay.
  answer_ = fw::kIdYes;
  Press(msg::kFormForgetValues, L"Forget");
  EXPECT_EQ(kept->Qry_Text(), L"");
  EXPECT_EQ(other->Qry_Text(), L"Engine 4");
}

TEST_F(ButtonActions, APageWithoutAFormsetNameRemembersAndForgetsNothing) {
  fiText* kept = AddText(L"Officer", L"Smith");
  kept->SetFlag(formItem::kItemFlagWord, formItem::kRememberMe, true);
  AddButton(L"Save", 4)->SetProperty(formItem::kPropLabel, L"Crew");
  AddButton(L"Forget", 5);
  Open();
  Press(msg::kFormRememberValues, L"Save");
  // The first press has saved a value under the name Crash. With the name gone the second save
  // shows no box, and Forget still asks but clears nothing, although answer_ is Yes throughout.
  fixture_.Form().SetProperty(formItem::kPropNameInFormset, L"");
  Press(msg::kFormRememberValues, L"Save");
  Press(msg::kFormForgetValues, L"Forget");
  // The saved message of the first press, then only the question.
  ASSERT_EQ(boxes_.size(), 2U);
  EXPECT_EQ(boxes_[1].flags, 36U);
  EXPECT_EQ(kept->Qry_Text(), L"Smith");
}

// ---- Item menu ----

TEST_F(ButtonActions, TheItemMenuShowsTheItemsCommandsAndSendsTheChosenOneToTheWindow) {
  fiBtn* own = AddButton(L"Rows", 6);
  // This flag and the two occurrence properties are what set Rows apart from Loose, for which no
  // menu comes up.
  own->SetFlags(own->GetFlags() | 0x400);
  // Occurrence indexes count from 0, so this is the first of two rows: it can move down but not
  // up.
  own->SetPropertyInt(formItem::kPropOccurIndex, 0);
  own->SetPropertyInt(formItem::kPropOccurCount, 2);
  AddButton(L"Loose", 6);
  Open();
  std::vector<unsigned> heard;
  // The range takes in all the ids of the menu, 40110 to 40116. The handler refers to the local
  // vector, so no command may be run after the test body ends.
  host_->Form().Commands().OnRange(40109, 40149, [&heard](unsigned id) { heard.push_back(id); });

  // Without its own menu and without a target row nothing is shown.
  Press(msg::kFormItemMenu, L"Loose");
  EXPECT_TRUE(menus_.empty());

  choice_ = 40111;  // move down
  Press(msg::kFormItemMenu, L"Rows");
  ASSERT_EQ(menus_.size(), 1U);
  std::vector<std::pair<unsigned, bool>> commands;
  // Separators are left out, so the comparison covers the order and the enabled state of the
  // commands but not how they are grouped.
  for (const auto& item : menus_[0])
    if (!item.separator) commands.push_back({item.commandId, item.enabled});
  // The first row cannot move up.
  EXPECT_EQ(commands, (std::vector<std::pair<unsigned, bool>>{{40116, true},
                                                              {40112, true},
                                                              {40113, true},
                                                              {40110, false},
                                                              {40111, true},
                                                              {40114, false},
                                                              {40115, true}}));
  EXPECT_EQ(heard, std::vector<unsigned>{40111});
  // The target index is still set after the menu has closed, so whoever handles the command can
  // tell which item it was meant for.
  EXPECT_EQ(host_->Form().MenuTargetIndex(), host_->EditorIndex(L"Rows"));

  // A greyed command chosen is not sent.
  choice_ = 40110;
  // The hook hands back 40110 although the entry is disabled, so the command has to be dropped
  // after the menu returns. The list keeps its single entry from the earlier press.
  Press(msg::kFormItemMenu, L"Rows");
  EXPECT_EQ(heard, std::vector<unsigned>{40111});
}

// ---- Command line ----

class CommandLines : public ButtonActions {
 protected:
  void SetUp() override {
    ButtonActions::SetUp();
    // The space in the folder name is deliberate: a program path in it survives the splitting into
    // arguments only when it is quoted.
    bin_ = fixture_.Tree().MakeDir("my tools");
    appData_ = fixture_.Tree().MakeDir("app data");
    // This is the folder that the alias &AppDataPath stands for in the command lines below.
    ASSERT_TRUE(setting::kAppDataFolder.Set(appData_));
    // The recorder writes its arguments, one a line, then renames the file into place.
    const std::string record =
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out.tmp\" && mv "
        "\"$0.out.tmp\" \"$0.out\"\n";
    // Both names get the same script. It writes beside itself under its own name, so the output
    // file tells which of the two was started. Each argument takes one line, and one with a space
    // in it stays whole.
    for (const char* name : {"my tools/record", "my tools/xdg-open"}) {
      const std::wstring script = fixture_.Tree().WriteFile(name, record);
      ::chmod(fw::ToPosixPath(script).c_str(), 0755);
    }
    // The fake xdg-open comes first on the search path.
    const char* path = std::getenv("PATH");
    ::setenv("PATH", (fw::ToPosixPath(bin_).string() + ":" + (path ? path : "")).c_str(), 1);
    // The item begins empty and Run fills it before each press. The button finds it through the
    // item name stored in its property.
    AddText(L"Line", L"");
    AddButton(L"Run", 7)->SetProperty(fiBtn::kPropBtnShellExecute, L"Line");
    Open();
  }
  // The arguments the program recorded; empty when it did not run within a while.
  std::vector<std::string> Recorded(const std::string& program) {
    const fs::path out = fw::ToPosixPath(bin_) / (program + ".out");
    // The program runs on its own and may finish after the press returns, so the file is polled
    // for up to 200 * 50 ms, which is 10 seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Removed after reading, so that a later call waits for a new run and does not take the old
    // result for it.
    fs::remove(out);
    return lines;
  }
  void Run(const std::wstring& line) {
    // The line is set after the window was opened, so the button has to read the item's text when
    // it is pressed.
    fixture_.Item(L"Line")->SetItemText(line);
    Press(msg::kFormCommandLine, L"Run");
  }
  std::string Posix(const std::wstring& stored) { return fw::ToPosixPath(stored).string(); }

  std::wstring bin_;
  std::wstring appData_;
};

TEST_F(CommandLines, AQuotedProgramGetsItsParametersWithTheFolderAliasReplaced) {
  // Traced: the quotes keep the program path with its space together, the run of three spaces
  // makes no empty argument, the alias becomes the app data folder with the backslash turned into
  // a slash, and the quoted pair arrives as one argument without its quotes. That leaves two
  // recorded lines.
  Run(L"\"" + bin_ + L"\\record\"   &AppDataPath\\report.pdf \"two words\"");
  EXPECT_EQ(Recorded("record"),
            (std::vector<std::string>{Posix(appData_ + L"\\report.pdf"), "two words"}));
  EXPECT_TRUE(boxes_.empty());
}

// The line is form data: shell syntax in it reaches the program as plain text.
TEST_F(CommandLines, ShellSyntaxInTheLineIsNeverRun) {
  const std::wstring marker = fixture_.Tree().Path("ran");
  // A shell would run touch twice and create the marker. Split at spaces alone, the line gives
  // four plain arguments, which requires that the marker path itself holds no space.
  Run(L"\"" + bin_ + L"/record\" $(touch " + marker + L") ;touch " + marker);
  EXPECT_EQ(Recorded("record"), (std::vector<std::string>{"$(touch", fw::WideToUtf8(marker) + ")",
                                                          ";touch", fw::WideToUtf8(marker)}));
  // Checked after Recorded has waited for the program's output, so a marker made by the launch
  // would have had its chance to appear.
  EXPECT_FALSE(fs::exists(fw::ToPosixPath(marker)));
}

TEST_F(CommandLines, AFileOrUrlThatIsNoProgramOpensWithTheDesktopsOpener) {
  const std::wstring document = fixture_.Tree().WriteFile("app data/report.pdf", "%PDF");
  // The first case goes through the alias to an existing document. In the second the address ends
  // at the first space, so the word after it is dropped while the question mark and the equals
  // sign reach the opener unchanged.
  const struct {
    std::wstring line;
    std::string opened;
  } cases[] = {
      {L"&AppDataPath\\report.pdf", Posix(document)},
      {L"https://example.org/case?id=1 ignored", "https://example.org/case?id=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.line));
    Run(c.line);
    EXPECT_EQ(Recorded("xdg-open"), std::vector<std::string>{c.opened});
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CommandLines, ALineNamingNoProgramSaysSo) {
  const std::wstring missing = bin_ + L"\\missing";
  // The text shown is the program alone: the quotes and the parameters are gone from it. One
  // program is given by full path and the other is to be found on the search path.
  const struct {
    std::wstring line;
    std::wstring shown;
  } cases[] = {
      {L"\"" + missing + L"\" -x", missing},
      {L"no-such-program-here --help", L"no-such-program-here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.line));
    // Emptied for each case, so that exactly one box can be expected every time.
    boxes_.clear();
    Run(c.line);
    ASSERT_EQ(boxes_.size(), 1U);
    EXPECT_EQ(boxes_[0].text, L"Unable to open " + c.shown);
  }
  // An empty line does nothing.
  boxes_.clear();
  Run(L"");
  EXPECT_TRUE(boxes_.empty());
}

// ---- Custom images ----

TEST_F(ButtonActions, ACustomImageIsBrowsedReplacedAndDeletedAsOneAttachment) {
  // The tag is written with a capital here, while the attachment is looked up below as badge with
  // exact case, so the window has to store the name in lower case.
  AddButton(L"Logo", 12)->SetProperty(fiBtn::kPropBtnImageTag, L"Badge");
  Open();
  // The two pictures lie in different folders, so the start folder of the second prompt shows
  // which one was remembered.
  const std::wstring first = WriteImage("first/badge.png", 40, 20);
  const std::wstring second = WriteImage("second/other.png", 10, 10);

  // No image yet: the dialog opens at once.
  chosen_ = first;
  Press(msg::kFormCustomImage, L"Logo");
  EXPECT_TRUE(menus_.empty());
  ASSERT_EQ(prompts_.size(), 1U);
  EXPECT_EQ(prompts_[0].title, L"Browse for Image");
  ASSERT_FALSE(prompts_[0].filters.empty());
  EXPECT_EQ(prompts_[0].filters[0].pattern, L"*.BMP;*.JPG;*.GIF;*.PCX;*.PNG;*.TGA;*.TIF");
  EXPECT_EQ(prompts_[0].initialFolder, L"");
  std::vector<kWrkBk*> images = CustomImages(L"badge");
  ASSERT_EQ(images.size(), 1U);
  EXPECT_EQ(images[0]->Qry_PropertyInt(kWrkBk::kPropSceneType), 12);
  EXPECT_EQ(images[0]->Qry_Property(kWrkBk::kPropFile), first);
  // Kept as a copy, since the attachment that images points to is about to be replaced.
  const std::wstring firstGuid = images[0]->Qry_Property(kWrkBk::kPropGuid);

  // With an image: Browse and Delete; Browse replaces it and starts in the last folder.
  chosen_ = second;
  choice_ = kWndFormEntry::kCmdCustomImageBrowse;
  Press(msg::kFormCustomImage, L"Logo");
  ASSERT_EQ(menus_.size(), 1U);
  ASSERT_EQ(menus_[0].size(), 2U);
  EXPECT_EQ(menus_[0][0].commandId, 36251U);
  EXPECT_EQ(menus_[0][1].commandId, 36252U);
  ASSERT_EQ(prompts_.size(), 2U);
  // Compared as POSIX paths, because the stored folder may be spelled with other separators than
  // the path on disk.
  EXPECT_EQ(fw::ToPosixPath(prompts_[1].initialFolder), fw::ToPosixPath(first).parent_path());
  images = CustomImages(L"badge");
  ASSERT_EQ(images.size(), 1U);
  EXPECT_EQ(images[0]->Qry_Property(kWrkBk::kPropFile), second);
  // A new GUID shows that the old attachment was swapped for another one and not just given a
  // different file.
  EXPECT_NE(images[0]->Qry_Property(kWrkBk::kPropGuid), firstGuid);

  // A cancelled dialog changes nothing.
  chosen_.clear();
  Press(msg::kFormCustomImage, L"Logo");
  EXPECT_EQ(CustomImages(L"badge").size(), 1U);

  // Written as a number where Browse above used the constant. The menu check has tied 36252 to the
  // second entry.
  choice_ = 36252;
  Press(msg::kFormCustomImage, L"Logo");
  EXPECT_TRUE(CustomImages(L"badge").empty());
  EXPECT_EQ(fixture_.Document().Attachments().Count(), 0);
}

TEST_F(ButtonActions, AFileThatIsNoPictureKeepsTheImageButRemembersItsFolder) {
  fiBtn* button = AddButton(L"Logo", 12);
  button->SetProperty(fiBtn::kPropBtnImageTag, L"badge");
  button->SetProperty(formItem::kPropPromptText, L"Pick the badge");
  Open();
  chosen_ = WriteImage("first/badge.png", 8, 8);
  Press(msg::kFormCustomImage, L"Logo");
  ASSERT_EQ(CustomImages(L"badge").size(), 1U);
  const std::wstring guid = CustomImages(L"badge")[0]->Qry_Property(kWrkBk::kPropGuid);

  // The extension is that of a picture and only the content is not, so the refusal has to come
  // from reading the file.
  chosen_ = fixture_.Tree().WriteFile("notes/readme.png", "not a picture");
  choice_ = 36251;
  Press(msg::kFormCustomImage, L"Logo");
  ASSERT_EQ(prompts_.size(), 2U);
  // The button's prompt text takes the place of the standard title seen in the test before.
  EXPECT_EQ(prompts_[1].title, L"Pick the badge");
  ASSERT_EQ(CustomImages(L"badge").size(), 1U);
  EXPECT_EQ(CustomImages(L"badge")[0]->Qry_Property(kWrkBk::kPropGuid), guid);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().flags, 16U);
  // The folder is kept per tag and moves on to the one just browsed, even though the file in it
  // was refused.
  EXPECT_EQ(fw::ToPosixPath(setting::kCustomImageFolder.Get(L"badge")),
            fw::ToPosixPath(chosen_).parent_path());
}

// ---- Copying an item's text ----

TEST_F(ButtonActions, InsertTextCopiesTheSourceIntoTheDestination) {
  AddText(L"From", L"abc");
  fiText* to = AddText(L"To", L"x");
  AddText(L"Blank", L"");
  fiBtn* copy = AddButton(L"Copy", 13);
  copy->SetProperty(fiBtn::kPropBtnInsertFrom, L"From");
  copy->SetProperty(fiBtn::kPropBtnInsertTo, L"To");
  // With start the source goes in front, joined by a line break: abc and x give abc, CR LF, x.
  copy->SetProperty(fiBtn::kPropBtnInsertAt, L"start");
  Open();
  Press(msg::kFormInsertText, L"Copy");
  EXPECT_EQ(to->Qry_Text(), L"abc\r\nx");
  EXPECT_TRUE(boxes_.empty());

  // Changed while the window is open, so the button reads its properties at each press and not
  // once on opening.
  copy->SetProperty(fiBtn::kPropBtnInsertFrom, L"Blank");
  Press(msg::kFormInsertText, L"Copy");
  ASSERT_EQ(boxes_.size(), 1U);
  EXPECT_EQ(boxes_[0].text, L"Source item (Blank) is empty");
  EXPECT_EQ(boxes_[0].flags, 16U);
  EXPECT_EQ(to->Qry_Text(), L"abc\r\nx");
}

// ---- Script event ----

TEST_F(ButtonActions, TheScriptEventGoesToTheButtonsItemOnly) {
  auto* scripted = Add<ScriptedBtn>(L"Scripted");
  scripted->SetPropertyInt(fiBtn::kPropBtnAction, 20);
  Open();
  Press(msg::kFormScriptEvent, L"Scripted");
  // The event id is 5, which is not the action number 20 stored on the button.
  EXPECT_EQ(scripted->events, std::vector<std::int32_t>{5});
  EXPECT_TRUE(scripted->withResources);
  // An index past the editors does nothing.
  host_->Form().PostMessage(msg::kFormScriptEvent, host_->Form().Editors().size(), 0);
  test::FormEntryHost::Pump();
  EXPECT_EQ(scripted->events.size(), 1U);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_buttons_test

namespace formviews_wnd_form_entry_buttons_test {
namespace {

// ---- Inserted forms ----

// Formset forms by name, each handed out as a fresh copy.
class NamedForms : public test::FormsetServicesStub {
 public:
  std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument& /*doc*/,
                                            const std::wstring& name) override {
    // Any other name is unknown and gives null. The test uses Arrest for that.
    if (name != L"Witness" && name != L"Vehicle") return nullptr;
    auto form = std::make_shared<kDrawing>(name, kScale{});
    form->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    form->SetProperty(kWrkBk::kPropNameInFormset, name);
    return form;
  }
};

// The frame's 1818: the drawing goes into the case after the one with the id.
class InsertingFrame : public CDravelinDocHost {
 public:
  void SendDocumentState() override {}
  void DisplayMessage(const std::wstring& text, unsigned /*flags*/) override {
    shown.push_back(text);
  }
  void AddToRecentFiles(const std::wstring& /*path*/) override {}
  void Busy() override {}
  bool HasFirstViewFrame(CDravelinDoc& /*doc*/) override { return true; }
  std::intptr_t SendToFirstViewFrame(CDravelinDoc& doc, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override {
    // Ownership is taken before the message is looked at, so the drawing is freed when it is not
    // inserted. It also means that a non-zero lParam must always be a drawing allocated with new.
    std::unique_ptr<kDrawing> drawing(reinterpret_cast<kDrawing*>(lParam));
    if (message == 1818 && drawing)
      doc.GetWorkbook()->Scenes().AddAfter(std::move(drawing), static_cast<std::int32_t>(wParam));
    return 0;
  }
  std::vector<std::wstring> shown;
};

TEST_F(ButtonActions, TheInsertFormsButtonAddsItsFormsAfterThePageAndMarksTheCase) {
  const auto formsets = std::make_shared<NamedForms>();
  fixture_.Globals().SetFormsetServices(formsets);
  InsertingFrame frame;
  CDravelinDocHost::Set(&frame);
  kWrkBk& workbook = *fixture_.Document().GetWorkbook();
  // A page after the current one makes the difference visible between inserting behind the page
  // and appending at the end of the case.
  auto last = std::make_unique<kDrawing>(L"Closing", kScale{});
  last->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  workbook.AppendScene(std::move(last));
  // The list has spaces around its names and an unknown name in the middle, so the names must be
  // trimmed and a missing form must not stop those after it.
  AddButton(L"AddWitness", 3)->SetProperty(fiBtn::kPropBtnInsertForm, L" Witness , Arrest,Vehicle");
  Open();
  // Cleared after Open, so the flag checked at the end can only have been set by what the press
  // started.
  fixture_.Document().m_dwFlags = 0;
  Press(msg::kFormInsertForms, L"AddWitness");
  // The frame is a local object, so the pointer to it is withdrawn before any check that could
  // leave the test early.
  CDravelinDocHost::Set(nullptr);
  fixture_.Globals().SetFormsetServices(nullptr);

  std::vector<std::wstring> names;
  for (kDrawing* form : workbook.Qry_FormScenes()) names.push_back(form->GetName());
  // Vehicle comes after Witness, so the listed order is kept: both land between the page and
  // Closing, and neither pushes in front of the other.
  EXPECT_EQ(names, (std::vector<std::wstring>{fixture_.Form().GetName(), L"Witness", L"Vehicle",
                                              L"Closing"}));
  ASSERT_EQ(frame.shown.size(), 1u);
  EXPECT_NE(frame.shown[0].find(L"Arrest"), std::wstring::npos) << fw::WideToUtf8(frame.shown[0]);
  EXPECT_NE(fixture_.Document().m_dwFlags & CDravelinDoc::kFlagScriptStale, 0u);
}

}  // namespace
}  // namespace formviews_wnd_form_entry_buttons_test
