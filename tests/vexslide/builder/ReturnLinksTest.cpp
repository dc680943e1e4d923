// Return links: hotspots that name a new slide are pointed at it, and its return buttons back
// at their slides, labelled with the slide's position; entries are visited last to first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TempTree.h"
#include "vexslide/builder/ReturnLinks.h"
#include "vexslide/ooxml/ActionSetting.h"
#include "vexslide/ooxml/Presentation.h"
#include "vexslide/ooxml/Shape.h"
#include "vexslide/ooxml/Shapes.h"
#include "vexslide/ooxml/Slide.h"
#include "vexslide/ooxml/TextFrame.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/support/BoxSlide.h"
#include "vexslide/support/JobWriter.h"
#include "vexslide/support/RecordingLog.h"
#include "vexslide/support/TemplateBuilder.h"

namespace vexslide_builder_return_links_test {
namespace {

// The store splits entries with this delimiter and Entry joins them with it, so both must use the
// same constant.
constexpr wchar_t kDelimiter = L'\u00B6';

// Listed in the order in which buttons are tried. The seven-hotspot case also uses the list as its
// expected result, so reordering it would change what the tests claim.
const std::vector<std::wstring> kAllButtons = {L"ReturnToDiagram", L"ReturnBtn2", L"ReturnBtn3",
                                               L"ReturnBtn4",      L"ReturnBtn5", L"ReturnBtn6"};

// Each test builds a deck of link slides and one new slide, describes the hotspots with Entry,
// then runs Link and reads sub-addresses, captions and log lines back. Slides must be added before
// Link, and their order matters because button labels carry slide positions. The Slide references
// are held while more slides are added and are valid only as long as the current deck_ lives.
class ReturnLinksTest : public ::testing::Test {
 protected:
  ReturnLinksTest() {
    store_.SetDelimiter(std::wstring(1, kDelimiter));
    // No test creates this file, so labels fall back to the built-in "Return to slide" unless a
    // test sets another language file.
    store_.SetLangIni(temp_.Path("none.ini"));
    deck_->AddSlide();  // slide 1: the deck's first slide, no part of any link
  }

  // A slide named name whose hotspots (name, sub-address) link by slide name.
  vex::Slide& LinkSlide(const std::wstring& name,
                        const std::vector<std::pair<std::wstring, std::wstring>>& hotspots) {
    std::vector<test::ShapeDef> defs;
    for (const auto& hotspot : hotspots) defs.push_back({hotspot.first, L""});
    vex::Slide& slide = test::AddBoxSlide(*deck_, defs);
    slide.SetName(name);
    for (const auto& [shape, target] : hotspots) {
      // The target starts as a plain slide name, the form Link compares with the new slide's name.
      // After a match it is replaced by the form LinkText builds.
      slide.Shapes().Item(shape).ActionSettings(1).Hyperlink().SetSubAddress(target);
    }
    return slide;
  }
  // The added slide with its buttons (each with a caption to be replaced).
  vex::Slide& NewSlide(const std::wstring& name, const std::vector<std::wstring>& buttons) {
    std::vector<test::ShapeDef> defs;
    // The "Back" caption lets a test tell a button that was left alone from one that was
    // relabelled.
    for (const std::wstring& button : buttons) defs.push_back({button, L"Back"});
    vex::Slide& slide = test::AddBoxSlide(*deck_, defs);
    slide.SetName(name);
    return slide;
  }
  // Appends one record: count, link slide name, then hotspot names. Entry(L"2", L"LinkSlide901",
  // {L"7", L"8"}) gives "2¶LinkSlide901¶7¶8". The count is passed as text and is not checked
  // against the names, so tests can also build entries that are wrong.
  void Entry(const std::wstring& count, const std::wstring& slide,
             const std::vector<std::wstring>& hotspots) {
    vex::FormItemInfoCls::Record record = {count, slide};
    record.insert(record.end(), hotspots.begin(), hotspots.end());
    store_.ReturnLinks().push_back(vex::FormItemInfoCls::JoinRecord(record, kDelimiter));
  }
  // The new slide is identified by its position at the time of the call. The result tells whether
  // a return button was handled, not whether a hotspot was repointed: with every button busy, the
  // hotspot changes and the result is still false.
  bool Link(vex::Slide& slide) {
    return vex::AddReturnLinks(store_, log_, deck_->Deck(), slide.SlideIndex());
  }
  // An empty result means that the shape has no link yet, which is also how a return button counts
  // as free.
  static std::wstring Sub(vex::Slide& slide, const std::wstring& shape) {
    return slide.Shapes().Item(shape).ActionSettings(1).Hyperlink().SubAddress();
  }
  static std::wstring Text(vex::Slide& slide, const std::wstring& shape) {
    return slide.Shapes().Item(shape).TextFrame().TextRange().Text();
  }
  // Expected sub-address of a link to a slide. It holds the slide's ID, not its position, and the
  // rest is fixed text. The position appears only in the button label.
  static std::wstring LinkText(const vex::Slide& slide) {
    return std::to_wstring(slide.SlideID()) + L",000,No Title";
  }

  test::TempTree temp_;
  // Held by pointer so that table-driven tests can start each case with a fresh deck, while store_
  // and log_ carry over and must be reset by hand.
  std::unique_ptr<test::TemplateBuilder> deck_ = std::make_unique<test::TemplateBuilder>();
  vex::FormItemInfoCls store_;
  test::RecordingLog log_;
};

TEST_F(ReturnLinksTest, EmptyListReturnsFalseAndChangesNothing) {
  // The hotspot does name the new slide, so the missing entry is the only reason that nothing is
  // linked.
  vex::Slide& diagram = LinkSlide(L"LinkSlide257", {{L"5", L"PhotoA"}});
  vex::Slide& photo = NewSlide(L"PhotoA", kAllButtons);
  EXPECT_FALSE(Link(photo));
  EXPECT_EQ(Sub(diagram, L"5"), L"PhotoA");
  for (const std::wstring& button : kAllButtons) EXPECT_EQ(Sub(photo, button), L"") << button;
  EXPECT_TRUE(log_.lines.empty()) << log_.Text();
}

// Hotspots of one link slide naming the new slide (or not): which buttons point back.
TEST_F(ReturnLinksTest, MatchingHotspotsTakeTheFreeButtonsInOrder) {
  struct Case {
    const char* what;
    std::vector<std::wstring> hotspotTargets;  // hotspot j named "h<j>"
    std::vector<std::wstring> buttons;         // on the new slide, "PhotoA"
    std::vector<std::wstring> busy;            // buttons already linked elsewhere
    std::vector<std::wstring> linked;          // buttons expected to point at the link slide
    std::vector<bool> repointed;               // per hotspot
    std::size_t logLines = 0;                  // one per missing button tried
  };
  // One more match than there are buttons: the seventh hotspot is still repointed, but no button
  // is left for it. Nothing is logged, since all six buttons exist.
  const std::vector<std::wstring> seven(7, L"PhotoA");
  // In the busy and missing case, the first two buttons are already linked, ReturnBtn3 does not
  // exist and costs one log line, and ReturnBtn4 is taken. In the last case ReturnToDiagram is
  // busy and ReturnBtn2 to ReturnBtn6 are all missing, which gives five lines.
  const Case cases[] = {
      {"one hotspot", {L"PhotoA"}, kAllButtons, {}, {L"ReturnToDiagram"}, {true}},
      {"two hotspots",
       {L"PhotoA", L"PhotoA"},
       kAllButtons,
       {},
       {L"ReturnToDiagram", L"ReturnBtn2"},
       {true, true}},
      {"seven hotspots, six buttons",
       seven,
       kAllButtons,
       {},
       kAllButtons,
       std::vector<bool>(7, true)},
      {"names compared exactly", {L"photoa"}, kAllButtons, {}, {}, {false}},
      {"other slide's hotspot",
       {L"PhotoB", L"PhotoA"},
       kAllButtons,
       {},
       {L"ReturnToDiagram"},
       {false, true}},
      {"empty link passed over",
       {L"", L"PhotoA"},
       kAllButtons,
       {},
       {L"ReturnToDiagram"},
       {false, true}},
      {"busy and missing buttons passed over",
       {L"PhotoA"},
       {L"ReturnToDiagram", L"ReturnBtn2", L"ReturnBtn4"},
       {L"ReturnToDiagram", L"ReturnBtn2"},
       {L"ReturnBtn4"},
       {true},
       1},
      {"no free button: only the hotspot",
       {L"PhotoA"},
       {L"ReturnToDiagram"},
       {L"ReturnToDiagram"},
       {},
       {true},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Replacing the deck destroys the previous case's slides, so references to them must not
    // outlive the loop body.
    deck_ = std::make_unique<test::TemplateBuilder>();
    deck_->AddSlide();
    // Drops the previous case's entry but keeps element 0, so the entry added below lands at index
    // 1. Without this, old entries would be visited again and add log lines.
    store_.ReturnLinks().resize(1);
    log_.lines.clear();
    std::vector<std::pair<std::wstring, std::wstring>> hotspots;
    std::vector<std::wstring> names;
    for (std::size_t j = 0; j < c.hotspotTargets.size(); ++j) {
      names.push_back(L"h" + std::to_wstring(j + 1));
      hotspots.emplace_back(names.back(), c.hotspotTargets[j]);
    }
    // Takes position 2 and pushes the link slide to position 3, the number expected in the labels
    // below. It also serves as the target of the busy buttons.
    vex::Slide& other = NewSlide(L"Elsewhere", {});
    vex::Slide& diagram = LinkSlide(L"LinkSlide300", hotspots);
    vex::Slide& photo = NewSlide(L"PhotoA", c.buttons);
    // Busy buttons must have their links before Link runs, because a non-empty sub-address is what
    // makes it pass them over.
    for (const std::wstring& busy : c.busy) {
      photo.Shapes().Item(busy).ActionSettings(1).Hyperlink().SetSubAddress(LinkText(other));
    }
    Entry(std::to_wstring(names.size()), L"LinkSlide300", names);

    EXPECT_EQ(Link(photo), !c.linked.empty());
    for (std::size_t j = 0; j < names.size(); ++j) {
      // A hotspot that does not match must keep its original target exactly, including an empty
      // one.
      EXPECT_EQ(Sub(diagram, names[j]), c.repointed[j] ? LinkText(photo) : c.hotspotTargets[j])
          << j;
    }
    for (const std::wstring& button : c.buttons) {
      const bool linked = std::find(c.linked.begin(), c.linked.end(), button) != c.linked.end();
      const bool busy = std::find(c.busy.begin(), c.busy.end(), button) != c.busy.end();
      vex::Shape& shape = photo.Shapes().Item(button);
      if (linked) {
        EXPECT_EQ(Sub(photo, button), LinkText(diagram)) << button;
        EXPECT_EQ(shape.ActionSettings(1).Action(), vex::ActionSetting::kActionHyperlink);
        EXPECT_EQ(Text(photo, button), L"Return to slide  3") << button;
      } else {
        // Busy buttons keep their link to the other slide and free ones stay empty. Neither gets a
        // new caption.
        EXPECT_EQ(Sub(photo, button), busy ? LinkText(other) : L"") << button;
        EXPECT_EQ(Text(photo, button), L"Back") << button;
      }
    }
    // A missing numbered button is logged as it is passed over.
    EXPECT_EQ(log_.lines.size(), c.logLines) << log_.Text();
  }
}

// The link slides sit at positions 2 and 3. The last entry, for position 3, is visited first and
// its two hotspots take ReturnToDiagram and ReturnBtn2. The earlier entry then gets ReturnBtn3
// with label number 2.
TEST_F(ReturnLinksTest, EntriesAreVisitedFromTheLastAndLabelledByTheirSlide) {
  vex::Slide& first = LinkSlide(L"LinkSlide900", {{L"5", L"PhotoA"}});
  vex::Slide& second = LinkSlide(L"LinkSlide901", {{L"7", L"PhotoA"}, {L"8", L"PhotoA"}});
  vex::Slide& photo = NewSlide(L"PhotoA", kAllButtons);
  Entry(L"1", L"LinkSlide900", {L"5"});
  Entry(L"2", L"LinkSlide901", {L"7", L"8"});
  ASSERT_TRUE(Link(photo));
  EXPECT_EQ(Sub(photo, L"ReturnToDiagram"), LinkText(second));
  EXPECT_EQ(Sub(photo, L"ReturnBtn2"), LinkText(second));
  EXPECT_EQ(Sub(photo, L"ReturnBtn3"), LinkText(first));
  EXPECT_EQ(Text(photo, L"ReturnToDiagram"), L"Return to slide  3");
  EXPECT_EQ(Text(photo, L"ReturnBtn3"), L"Return to slide  2");
  EXPECT_EQ(Sub(photo, L"ReturnBtn4"), L"");
  EXPECT_TRUE(log_.lines.empty()) << log_.Text();

  // A second call finds the hotspots already turned into slide links.
  log_.lines.clear();
  // The hotspots now hold an ID-based link instead of "PhotoA", so none matches and ReturnBtn4
  // stays free. Repeating the call therefore uses up no further buttons.
  EXPECT_FALSE(Link(photo));
  EXPECT_EQ(Sub(first, L"5"), LinkText(photo));
  EXPECT_EQ(Sub(photo, L"ReturnBtn4"), L"");
}

TEST_F(ReturnLinksTest, LabelTextComesFromTheLanguageFile) {
  struct Case {
    const wchar_t* value;  // null: no key
    std::wstring label;
  };
  // The label is the text, two spaces and the link slide's position, here 2. A missing key gives
  // the default text, but a key with an empty value counts as set and leaves just "  2".
  const Case cases[] = {
      {nullptr, L"Return to slide  2"},
      {L"", L"  2"},
      {L"Zur\u00FCck zu Folie", L"Zur\u00FCck zu Folie  2"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::wstring ini = temp_.Path("lang" + std::to_string(n) + ".ini");
    test::JobWriter writer(ini);
    // Another key in the same section is always written, so the null case tests a missing key
    // rather than a missing section or file.
    writer.Set(L"TvpPptString", L"405", L"Foto");
    if (c.value != nullptr) writer.Set(L"TvpPptString", L"406", c.value);
    store_.SetLangIni(ini);
    // The counter advances only here, after the file name has used it, so lang0.ini goes with
    // Photo0. Each case thus gets its own language file.
    const std::wstring name = L"Photo" + std::to_wstring(n++);
    store_.ReturnLinks().resize(1);
    deck_ = std::make_unique<test::TemplateBuilder>();
    deck_->AddSlide();
    LinkSlide(L"LinkSlide1", {{L"5", name}});
    vex::Slide& photo = NewSlide(name, kAllButtons);
    Entry(L"1", L"LinkSlide1", {L"5"});
    ASSERT_TRUE(Link(photo));
    EXPECT_EQ(Text(photo, L"ReturnToDiagram"), c.label);
  }
}

// Without "ReturnToDiagram" each matching hotspot costs five lines (the lookup, the read and
// the three settings) and the result is still true.
TEST_F(ReturnLinksTest, MissingReturnToDiagramIsLoggedStepByStep) {
  vex::Slide& diagram = LinkSlide(L"LinkSlide1", {{L"5", L"PhotoA"}, {L"6", L"PhotoA"}});
  vex::Slide& photo = NewSlide(L"PhotoA", {L"ReturnBtn2"});
  Entry(L"2", L"LinkSlide1", {L"5", L"6"});
  EXPECT_TRUE(Link(photo));
  EXPECT_EQ(log_.lines.size(), 10u) << log_.Text();
  for (const std::wstring& line : log_.lines) EXPECT_TRUE(line.starts_with(L"1004 (")) << line;
  EXPECT_EQ(Sub(diagram, L"5"), LinkText(photo));
  EXPECT_EQ(Sub(diagram, L"6"), LinkText(photo));
  EXPECT_EQ(Sub(photo, L"ReturnBtn2"), L"");
}

// Entries that name no slide, count more names than they hold or count no number are logged
// (without a procedure in front) and skipped; the others still link.
TEST_F(ReturnLinksTest, BrokenEntriesAreLoggedAndSkipped) {
  vex::Slide& diagram = LinkSlide(L"LinkSlide1", {{L"5", L"PhotoA"}, {L"6", L"PhotoA"}});
  vex::Slide& photo = NewSlide(L"PhotoA", kAllButtons);
  // Being first in the list, this entry is visited last. Its two valid names are linked before the
  // missing third one is logged, so a wrong count does not undo the links already made.
  Entry(L"3", L"LinkSlide1", {L"5", L"6"});
  Entry(L"1", L"LinkSlide404", {L"5"});
  Entry(L"x", L"LinkSlide1", {L"5"});
  Entry(L"1", L"LinkSlide1", {L"9"});
  store_.ReturnLinks().push_back(L"");
  EXPECT_TRUE(Link(photo));
  EXPECT_EQ(Sub(diagram, L"5"), LinkText(photo));
  EXPECT_EQ(Sub(diagram, L"6"), LinkText(photo));
  // Hotspots 5 and 6 take the first two buttons, so the broken entries visited earlier have used
  // up none.
  EXPECT_EQ(Sub(photo, L"ReturnBtn2"), LinkText(diagram));
  // The empty entry, hotspot 9, the count x, LinkSlide404 and the third name of the first.
  ASSERT_EQ(log_.lines.size(), 5u) << log_.Text();
  // Log lines follow the visiting order, last entry first: index 2 belongs to the count "x" and
  // index 3 to the unknown slide. Moving an Entry call above shifts these indexes.
  EXPECT_TRUE(log_.lines[2].starts_with(L"1008 (")) << log_.lines[2];
  EXPECT_NE(log_.lines[3].find(L"LinkSlide404"), std::wstring::npos) << log_.lines[3];
}

}  // namespace
}  // namespace vexslide_builder_return_links_test
