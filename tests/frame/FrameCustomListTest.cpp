// The list file command of the main frame: the chosen file attached to the case as a list
// attachment (the case marked modified, the navigator's attachments rebuilt, the attachment shown
// in place of the one it replaced), and a file that fails the list file check shown with its
// reason while the case stays as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "fw/core/MessageBox.h"
#include "fw/core/Text.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "resources/CommandIds.h"
#include "settings/ui/FilePrompt.h"

namespace frame_frame_custom_list_test {
namespace {

// ListGuids compares the scene type of each attachment with this number, so a file attached as
// another kind fails there.
constexpr int kKindCustomList = 13;
constexpr unsigned kCommand = ids::commands::kCustomListFromFile;

// A list file with one list of the name and one item.
std::string ListFile(const std::string& name, const std::string& item) {
  // The name becomes both HeaderID and HeaderName, so two files made with the same name describe
  // the same list whatever the files are called. Name and item go in unescaped and must not hold
  // characters such as & or <.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ImportList><Header><HeaderID>" + name +
         "</HeaderID><HeaderCode>C</HeaderCode><HeaderName>" + name +
         "</HeaderName><HeaderDesc>D</HeaderDesc></Header><ListItems><ListItem><ListID>1</ListID>"
         "<ListCode>1</ListCode><ListName>" +
         item + "</ListName><ListDesc></ListDesc></ListItem></ListItems></ImportList>\n";
}

// Answers the file prompt and the message box in place of the user, so the command runs to its end
// without waiting. What the command asked and said is left in prompts_ and boxes_ for the test to
// check.
class FrameCustomListTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The pending files lie in the per-user data folder.
    globals_.userDataFolder = tree_.Path("data");
    FilePrompt::SetShower([this](FilePromptRequest& request) {
      // The copy is taken before the answer is filled in, so prompts_ holds the request as the
      // command made it.
      prompts_.push_back(request);
      // No answer stands for Cancel.
      if (!answer_) return false;
      request.fileName = *answer_;
      return true;
    });
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned) {
      boxes_.push_back(text);
      return fw::kIdOk;
    });
  }
  void TearDown() override {
    // Both hooks captured this, so they have to be gone before the fixture is; they come off in
    // the reverse order of SetUp.
    fw::MessageBox::SetHandler(nullptr);
    FilePrompt::SetShower(nullptr);
    FrameTest::TearDown();
  }

  // A case with a pending file in a frame of its own.
  test::TestFrame& CaseFrame() {
    CDravelinDoc& doc = MakeCase({{L"Incident", 1}});
    std::wstring error;
    EXPECT_TRUE(doc.PreparePendingFile(error)) << fw::WideToUtf8(error);
    // Clears the mark that building the case may have left, so that IsModified later speaks for
    // the command alone.
    doc.SetModifiedFlag(false);
    return MakeFrame(&doc);
  }
  // Runs the command with the file chosen.
  void Choose(test::TestFrame& frame, const std::wstring& file) {
    // The answer stays set after the command; a test that wants a cancelled prompt has to reset
    // it.
    answer_ = file;
    frame.ExecuteCommand(kCommand);
  }
  // The Guids come in attachment order, so an index into the result is also the position of the
  // attachment. The check inside does not stop the loop, and a wrong kind still yields its Guid.
  static std::vector<std::wstring> ListGuids(CDravelinDoc& doc) {
    std::vector<std::wstring> guids;
    for (int i = 0; i < doc.Attachments().Count(); ++i) {
      EXPECT_EQ(doc.Attachments().At(i)->Qry_PropertyInt(kWrkBk::kPropSceneType), kKindCustomList);
      guids.push_back(doc.Attachments().At(i)->Qry_Property(kWrkBk::kPropGuid));
    }
    return guids;
  }

  std::optional<std::wstring> answer_;
  std::vector<FilePromptRequest> prompts_;
  std::vector<std::wstring> boxes_;
};

TEST_F(FrameCustomListTest, AChosenListFileIsAttachedAndTheCaseMarkedModified) {
  test::TestFrame& frame = CaseFrame();
  CDravelinDoc& doc = *frame.GetActiveCaseDocument();
  Choose(frame, tree_.WriteFile("streets.xml", ListFile("Streets", "Main")));

  ASSERT_EQ(prompts_.size(), 1U);
  EXPECT_EQ(prompts_[0].title, L"Import File");
  ASSERT_EQ(prompts_[0].filters.size(), 1U);
  EXPECT_EQ(prompts_[0].filters[0].display, L"Dravelin Xml File (*.xml)");
  EXPECT_EQ(prompts_[0].filters[0].pattern, L"*.xml");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ListGuids(doc).size(), 1U);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(NavigatorOf(frame).attachmentRefreshes, 1);
}

TEST_F(FrameCustomListTest, AFileRedefiningTheShownListIsShownInItsPlace) {
  test::TestFrame& frame = CaseFrame();
  CDravelinDoc& doc = *frame.GetActiveCaseDocument();
  Choose(frame, tree_.WriteFile("streets.xml", ListFile("Streets", "Main")));
  Choose(frame, tree_.WriteFile("colours.xml", ListFile("Colours", "Red")));
  const std::vector<std::wstring> before = ListGuids(doc);
  ASSERT_EQ(before.size(), 2U);
  // before[0] is Streets, the list attached first. It is made the active view so that its
  // replacement has to take over the screen as well as the slot.
  frame.ActivateAttachmentView(before[0]);

  // The same list name with another item: slot 0 gets a new Guid, slot 1 (Colours) keeps its own,
  // and the count stays 2.
  Choose(frame, tree_.WriteFile("streets2.xml", ListFile("Streets", "High")));
  const std::vector<std::wstring> after = ListGuids(doc);
  ASSERT_EQ(after.size(), 2U);
  EXPECT_NE(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  EXPECT_EQ(frame.ActiveObjectId(), after[0]);
  EXPECT_EQ(frame.ActiveEditorKind(), editor_kind::kAttachment);
}

TEST_F(FrameCustomListTest, AFileThatFailsTheCheckIsShownAndChangesNothing) {
  // The first text breaks off inside an element. The second has a header and an item but declares
  // entities: one lol2 expands to ten times lol, 30 characters. The last two are well formed and
  // lack a list, or items in it.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"damaged", "<ImportList><Header><HeaderID>S"},
      {"entity expansion",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
       "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>\n<ImportList><Header>"
       "<HeaderName>&lol2;</HeaderName></Header><ListItems><ListItem><ListName>A</ListName>"
       "</ListItem></ListItems></ImportList>\n"},
      {"no list", "<?xml version=\"1.0\"?>\n<ImportList></ImportList>\n"},
      {"no items",
       "<?xml version=\"1.0\"?>\n<ImportList><Header><HeaderName>S</HeaderName>"
       "</Header><ListItems></ListItems></ImportList>\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The boxes are kept by the fixture across the loop; without this the second case would
    // already find two.
    boxes_.clear();
    test::TestFrame& frame = CaseFrame();
    CDravelinDoc& doc = *frame.GetActiveCaseDocument();
    Choose(frame, tree_.WriteFile("bad.xml", c.text));
    EXPECT_EQ(doc.Attachments().Count(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(NavigatorOf(frame).attachmentRefreshes, 0);
    ASSERT_EQ(boxes_.size(), 1U);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this.
    EXPECT_EQ(boxes_[0].rfind(L"Error loading custom list xml.\nAn error occurred\n", 0), 0U)
        << fw::WideToUtf8(boxes_[0]);
    // The reason follows.
    EXPECT_GT(boxes_[0].size(),
              std::wstring(L"Error loading custom list xml.\nAn error occurred\n").size())
        << fw::WideToUtf8(boxes_[0]);
  }
}

TEST_F(FrameCustomListTest, ACancelledPromptChangesNothing) {
  test::TestFrame& frame = CaseFrame();
  CDravelinDoc& doc = *frame.GetActiveCaseDocument();
  answer_.reset();
  frame.ExecuteCommand(kCommand);
  // One prompt shows that the command got as far as asking, so the unchanged case is due to the
  // cancel.
  EXPECT_EQ(prompts_.size(), 1U);
  EXPECT_EQ(doc.Attachments().Count(), 0);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace frame_frame_custom_list_test
