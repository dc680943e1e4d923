// Tests of the main frame's ribbon context word and of its docking-pane states in the profile.
#include "frame/FrameContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "document/DravelinDoc.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "support/LogFile.h"
#include "support/TempTree.h"

namespace frame_frame_context_test {
namespace {

// Each number is a bit position, not a value: Bits({2, 15}) gives (1 << 2) | (1 << 15) = 0x8004.
// The 1 is given the mask's own type before the shift, so a position must lie below that type's
// width. A repeated position changes nothing, because the bits are ORed.
RibbonContextMask Bits(std::initializer_list<int> bits) {
  RibbonContextMask mask = 0;
  for (const int bit : bits) mask |= RibbonContextMask{1} << bit;
  return mask;
}

TEST(RibbonContextWordTest, KindsTypesAndStates) {
  using D = CDravelinDoc;
  namespace k = editor_kind;
  // The whole word is compared, so a surplus bit fails a row as surely as a missing one. In these
  // rows the editor kind sets one of bits 2 to 8 and the document type one of 13 to 15. An
  // attachment adds 22 for media 1 and 23 for media 3.
  const struct {
    const char* what;
    RibbonContextState state;
    RibbonContextMask expected;
  } kCases[] = {
      {"no editor on a case",
       {.editorKind = k::kNone, .documentType = D::kTypeCase},
       Bits({2, 15})},
      {"form entry on a case",
       {.editorKind = k::kFormEntry, .documentType = D::kTypeCase},
       Bits({3, 15, 19})},
      {"legacy editor on a formset",
       {.editorKind = k::kLegacyDrawing, .documentType = D::kTypeFormset},
       Bits({4, 13, 19})},
      {"view-only diagram template in the SVG editor",
       {.editorKind = k::kSvg, .documentType = D::kTypeSvgTemplate, .viewOnly = true},
       Bits({6, 14, 17})},
      {"rich text with protected forms",
       {.editorKind = k::kRichText, .documentType = D::kTypeCase, .formsProtected = true},
       Bits({7, 15, 19})},
      {"photo attachment",
       {.editorKind = k::kAttachment, .attachmentMedia = 1, .documentType = D::kTypeCase},
       Bits({8, 15, 22})},
      {"PDF attachment",
       {.editorKind = k::kAttachment, .attachmentMedia = 3, .documentType = D::kTypeCase},
       Bits({8, 15, 23})},
      {"an unknown editor kind counts as none",
       {.editorKind = 8, .documentType = D::kTypeCase},
       Bits({2, 15})},
  };
  for (const auto& c : kCases) EXPECT_EQ(MakeRibbonContextWord(c.state), c.expected) << c.what;
}

TEST(RibbonContextWordTest, AnotherDocumentTypeIsLoggedAndAddsNoBit) {
  // The capture has to exist before the call whose error it counts.
  test::LogCapture log;
  // Bit 6 alone is what the SVG editor gives; none of the document type bits 13 to 15 may join it.
  EXPECT_EQ(MakeRibbonContextWord({.editorKind = editor_kind::kSvg,
                                   .documentType = CDravelinDoc::kTypeSceneWorkbook}),
            Bits({6}));
  EXPECT_EQ(
      log.Count(Log::kErr, "CFrameCommon::RibbonActiveViewContextChange", "Invalid document type"),
      1);
}

class DockingPaneStatesTest : public ::testing::Test {
 protected:
  void SetUp() override { fw::Profile::SetPath(profile_); }
  // The path is set through a static call and would outlive the fixture, so it is emptied for the
  // tests that follow.
  void TearDown() override { fw::Profile::SetPath(L""); }

  std::string ProfileText() const {
    // A file that cannot be opened yields an empty string, which then fails the searches in the
    // text.
    std::ifstream in(fw::ToPosixPath(profile_));
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Must stay declared before profile_, whose initializer writes its file through this tree.
  test::TempTree tree_;
  std::wstring profile_ = tree_.WriteFile("app.ini", "");
};

TEST_F(DockingPaneStatesTest, StatesDefaultToPinnedAndTravelThroughTheProfile) {
  DockingPaneStates states;
  EXPECT_EQ(states.Get(59405), 1);
  EXPECT_EQ(DockingPaneStates::Read(59405), 1);
  // The ids go in as 59406, 59405, 59406, yet PaneIds gives them once and in ascending order; the
  // second value set for 59406 replaces the first.
  states.Set(59406, 1);
  states.Set(59405, 0);
  states.Set(59406, 0);
  EXPECT_EQ(states.Get(59405), 0);
  EXPECT_EQ(states.PaneIds(), (std::vector<int>{59405, 59406}));
  states.Save();
  const std::string text = ProfileText();
  EXPECT_NE(text.find("[DockingPanes]"), std::string::npos) << text;
  EXPECT_NE(text.find("59405=0"), std::string::npos) << text;
  EXPECT_NE(text.find("59406=0"), std::string::npos) << text;

  // A new frame enters its panes pinned and reads what was stored; a pane never stored stays 1.
  DockingPaneStates next;
  // Load comes after Set on purpose: 59405 and 59406 turn from 1 to the stored 0, while 59407 has
  // no entry and keeps its 1.
  for (const int id : {59405, 59406, 59407}) next.Set(id, 1);
  next.Load();
  EXPECT_EQ(next.Get(59405), 0);
  EXPECT_EQ(next.Get(59406), 0);
  EXPECT_EQ(next.Get(59407), 1);
}

TEST_F(DockingPaneStatesTest, AFailedWriteIsLoggedAndTheRestGoesOn) {
  fw::Profile::SetPath(L"");  // no profile: writes fail
  DockingPaneStates states;
  states.Set(59405, 0);
  states.Set(59406, 0);
  test::LogCapture log;
  // Both panes must be warned about, which shows that the failure on 59405 does not end the loop
  // before 59406.
  states.Save();
  EXPECT_EQ(log.Count(Log::kWrn, "CFrameCommon::SerializeDockingPaneState",
                      "Failed to save docking pane state for pane (59405); Error: "),
            1);
  EXPECT_EQ(log.Count(Log::kWrn, "CFrameCommon::SerializeDockingPaneState",
                      "Failed to save docking pane state for pane (59406); Error: "),
            1);
}

}  // namespace
}  // namespace frame_frame_context_test
