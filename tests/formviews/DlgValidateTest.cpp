// The validation bar over a fixture case: Validate with and without findings (the findings
// supplied through the document's validation source), walking them with Next and command 40047,
// the idle refresh while the focus moves, its layout against the view's width, and a document
// that is not a case.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ComboListFixture.h"
#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "document/DocProperties.h"
#include "document/ValidationItem.h"
#include "formviews/DlgValidate.h"
#include "fw/ui/WindowMessages.h"

namespace formviews_dlg_validate_test {
namespace {

namespace msg = fw::ui::msg;
using test::FormEntryFixture;
using test::FormEntryHost;

// Compared whole with the bar's text, so any change to the wording or the final full stop fails
// the tests that use it.
constexpr const wchar_t* kAllClear = L"Validation Complete. No errors found.";

// A copy of a finding the view was sent (1770).
struct GoTo {
  std::uint32_t sceneId = 0;
  // The path is copied rather than pointed to, so a record stays usable after the message that
  // carried the item has returned.
  std::vector<std::uint32_t> idPath;
  std::wstring message;
  // Equality covers all three members, so comparing whole vectors checks the scene, the path, the
  // message and the order of sending at once.
  bool operator==(const GoTo&) const = default;
};

// gtest prints this when a comparison fails. Wide characters are narrowed one by one, so only
// plain ASCII messages stay readable.
std::ostream& operator<<(std::ostream& out, const GoTo& g) {
  out << "{" << g.sceneId << ", [";
  for (const std::uint32_t id : g.idPath) out << id << " ";
  return out << "], \"" << std::string(g.message.begin(), g.message.end()) << "\"}";
}

// The view as the bar sees it.
class ViewStandIn : public CDlgValidate::Host {
 public:
  ViewStandIn(CDravelinDoc* document, kWndFormEntry* window)
      : document_(document), window_(window) {}
  [[nodiscard]] CDravelinDoc* ValidationDocument() const override { return document_; }
  [[nodiscard]] kWndFormEntry* ValidationFormWindow() override { return window_; }

 private:
  CDravelinDoc* document_;
  kWndFormEntry* window_;
};

class DlgValidateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Open(fixture_), 1);
    // The bar asks the view to go to a finding by sending a pointer to the item in w and 0 in l.
    // The handler stands in for the view and copies the item into goTo_ without moving the focus.
    host_.SetMessageHandler(msg::kValidationGoTo, [this](std::uintptr_t w, std::intptr_t l) {
      const auto* item = reinterpret_cast<const kValidationItem*>(w);
      EXPECT_EQ(l, 0);
      if (item != nullptr) goTo_.push_back({item->sceneId, item->idPath, item->message});
      return std::intptr_t{0};
    });
    ASSERT_TRUE(bar_.Create());
  }

  // The path is read from the live editor, so the expectations need no fixed ids. The host must be
  // open and the name must belong to one of its editors.
  [[nodiscard]] std::vector<std::uint32_t> PathOf(const std::wstring& name) {
    return host_.Form().EditorAt(host_.EditorIndex(name))->ItemPath();
  }
  [[nodiscard]] GoTo FindingOn(const std::wstring& name, const std::wstring& message) {
    return {static_cast<std::uint32_t>(fixture_.FormId()), PathOf(name), message};
  }
  // The case's findings from now on: these, whatever the mask.
  void UseFindings(std::vector<GoTo> findings) {
    // The findings are captured by value because the source is called later, on each validation,
    // when the argument of this helper is gone.
    fixture_.Document().SetValidationSource(
        [this, findings](int mask, CDravelinDoc::ValidationItems& out) {
          // One entry per call of the source, so the size of masks_ also tells how often the case
          // was validated.
          masks_.push_back(mask);
          for (const GoTo& f : findings)
            out.push_back(
                std::make_unique<kValidationItem>(kValidationItem{f.sceneId, f.idPath, f.message}));
        });
  }
  // The activation is posted, not sent, so the focus has moved only after the pump. The assertion
  // makes sure later checks start from the intended item.
  void Focus(const std::wstring& name) {
    host_.Form().PostMessage(msg::kFormActivateEditor,
                             static_cast<std::uintptr_t>(host_.EditorIndex(name)), 0);
    FormEntryHost::Pump();
    ASSERT_EQ(host_.Form().FocusedIndex(), host_.EditorIndex(name));
  }
  // A real mouse click, which a disabled button ignores. Tests that must get past the button's
  // state send the command to the bar instead.
  void Click(unsigned id) {
    auto* button = qobject_cast<QAbstractButton*>(bar_.Item(id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    FormEntryHost::Pump();
  }
  // Sent rather than posted, so the bar has finished its refresh when this returns and no pump is
  // needed.
  std::intptr_t Refresh() { return bar_.SendMessage(msg::kIdleRefresh, 0, 0); }

  test::RecordingEditors editors_;
  FormEntryFixture fixture_;
  // The locale's dialogs and the forms' strings from the source tree.
  test::ComboListFixture resources_;
  FormEntryHost host_;
  ViewStandIn view_{&fixture_.Document(), &host_.Form()};
  CDlgValidate bar_{host_, view_};
  std::vector<GoTo> goTo_;
  std::vector<int> masks_;
};

TEST_F(DlgValidateTest, TheBarStartsIdleWithNextDisabled) {
  EXPECT_FALSE(bar_.IsNextEnabled());
  // Index -1 means that no finding is current; the first finding has index 0.
  EXPECT_EQ(bar_.Index(), -1);
  EXPECT_TRUE(bar_.ShownText().empty());
  EXPECT_EQ(bar_.GetItemText(CDlgValidate::kValidateId), L"Validate");
  EXPECT_EQ(bar_.GetItemText(CDlgValidate::kNextId), L"Next >>");
  // A child of the view, not a window of its own.
  EXPECT_FALSE(bar_.Widget()->isWindow());
  EXPECT_EQ(bar_.Widget()->parentWidget(), host_.Widget());
}

TEST_F(DlgValidateTest, ACaseWithoutIssuesShowsTheAllClearAndSendsTheFocusBack) {
  UseFindings({});
  // The focus is placed before validating because the bar remembers the focused item as its quiet
  // position and sends the focus back there.
  Focus(L"Title");
  Click(CDlgValidate::kValidateId);
  EXPECT_EQ(masks_, std::vector<int>{CDravelinDoc::kValidateAll});
  EXPECT_EQ(bar_.ShownText(), kAllClear);
  // The colour tells the two outcomes apart: 32768 with the all clear, 255 once there are
  // findings.
  EXPECT_EQ(bar_.ShownColour(), 32768u);
  EXPECT_EQ(bar_.MessageText().Format(), 0x824u);
  EXPECT_FALSE(bar_.IsNextEnabled());
  EXPECT_EQ(bar_.QuietPath(), PathOf(L"Title"));
  // The focus goes back to the item it was on: a finding with an empty message.
  EXPECT_EQ(goTo_, std::vector<GoTo>{FindingOn(L"Title", L"")});
}

TEST_F(DlgValidateTest, NextWalksThreeFindingsAndEmptiesTheTextPastTheLast) {
  const std::vector<GoTo> findings = {FindingOn(L"Name", L"Name is required."),
                                      FindingOn(L"Digits", L"Digits only."),
                                      FindingOn(L"Title", L"Title is required.")};
  UseFindings(findings);
  // The steps build on one another and must stay in this order. With three findings the index runs
  // 0, 1, 2, and Next is enabled only while a later finding exists, so it goes off at index 2.
  struct Step {
    const char* what;
    bool command;  // command 40047 from the view, else a click on the button
    unsigned button;
    std::wstring text;
    int index;
    bool nextEnabled;
  } const steps[] = {
      {"Validate", false, CDlgValidate::kValidateId, findings[0].message, 0, true},
      {"Next", false, CDlgValidate::kNextId, findings[1].message, 1, true},
      {"Next again", false, CDlgValidate::kNextId, findings[2].message, 2, false},
      {"a click on the disabled button", false, CDlgValidate::kNextId, findings[2].message, 2,
       false},
      {"40047 while disabled", true, 0, L"", 2, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.command) {
      // The command reaches the bar although Next is disabled. Past the last finding it empties
      // the text but leaves the index at 2.
      bar_.SendMessage(msg::kCommand, msg::MakeWParam(40047, 0), 0);
    } else {
      Click(s.button);
    }
    EXPECT_EQ(bar_.ShownText(), s.text);
    EXPECT_EQ(bar_.ShownColour(), 255u);
    EXPECT_EQ(bar_.Index(), s.index);
    EXPECT_EQ(bar_.IsNextEnabled(), s.nextEnabled);
  }
  // Each finding was shown once, in order, and nothing was sent for the empty text.
  EXPECT_EQ(goTo_, findings);
  // Only Validate asks the source; Next walks the findings already collected.
  EXPECT_EQ(masks_.size(), 1u);
}

TEST_F(DlgValidateTest, WithFindingsTheRefreshShowsTheFocusedItemsOwnMessage) {
  formItem* name = fixture_.Item(L"Name");
  // With this rule and tool tip Name has an issue of its own, while the source reports Title
  // alone. The text expected for Name can therefore come only from the item, not from a finding.
  name->SetPropertyInt(formItem::kPropValidationRule, 32);
  name->SetProperty(formItem::kPropToolTip, L"Enter the name");
  UseFindings({FindingOn(L"Title", L"Title is required.")});
  Click(CDlgValidate::kValidateId);
  ASSERT_EQ(bar_.ShownText(), L"Title is required.");
  // Run in order on one bar: each row starts from the text the row before it left, so an empty
  // text after a message proves that the refresh cleared it.
  struct Case {
    const wchar_t* focus;
    std::wstring text;
  } const cases[] = {
      {L"Digits", L""},              // no issue: the text empties
      {L"Name", L"Enter the name"},  // the item's own message, not a finding's
      {L"Name", L"Enter the name"},  // unchanged on the next refresh
      {L"Agree", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus, c.focus + std::wcslen(c.focus)));
    Focus(c.focus);
    EXPECT_EQ(Refresh(), 0);
    EXPECT_EQ(bar_.ShownText(), c.text);
    EXPECT_EQ(bar_.ShownColour(), 255u);
  }
}

TEST_F(DlgValidateTest, WithoutFindingsTheRefreshShowsNoItemMessage) {
  formItem* name = fixture_.Item(L"Name");
  // The same rule and tool tip as in the test before, but Validate is never pressed. Without
  // findings the refresh must keep quiet even about an item that has an issue.
  name->SetPropertyInt(formItem::kPropValidationRule, 32);
  name->SetProperty(formItem::kPropToolTip, L"Enter the name");
  Focus(L"Name");
  EXPECT_EQ(Refresh(), 0);
  EXPECT_TRUE(bar_.ShownText().empty());
}

TEST_F(DlgValidateTest, AfterTheAllClearTheMessageStaysWhileTheFocusStays) {
  UseFindings({});
  Focus(L"Digits");
  Click(CDlgValidate::kValidateId);
  ASSERT_EQ(bar_.ShownText(), kAllClear);
  // Two rounds, since the message has to survive repeated idle refreshes and not just the first
  // one after Validate.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Refresh(), 0);
    EXPECT_EQ(bar_.ShownText(), kAllClear);
    EXPECT_EQ(bar_.ShownColour(), 32768u);
  }
  // Elsewhere the refresh takes over again.
  Focus(L"Title");
  // Title is not the remembered quiet position, so this refresh drops the all clear.
  Refresh();
  EXPECT_TRUE(bar_.ShownText().empty());
}

TEST_F(DlgValidateTest, TheMessageTextEndsBeforeTheViewsRightEdge) {
  const int left = bar_.ItemRect(CDlgValidate::kMessageId).x;
  const CColorStatic& text = bar_.MessageText();
  const QRect start = text.Widget()->geometry();
  ASSERT_EQ(start.left(), left);
  const int barHeight = bar_.ClientRect().Height();
  // The growth counts from the bar's first height, not from the previous row. The step from +6 to
  // -6 therefore shrinks the bar by 12, and the text must follow exactly.
  struct Case {
    int viewWidth;
    int grow;  // of the bar's height
  } const cases[] = {{640, 0}, {900, 0}, {1000, 6}, {700, -6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewWidth);
    host_.Move(0, 0, c.viewWidth, 600);
    FormEntryHost::Pump();
    bar_.Move(0, 480, c.viewWidth, barHeight + c.grow);
    FormEntryHost::Pump();
    const QRect place = text.Widget()->geometry();
    EXPECT_EQ(place.left(), left);
    EXPECT_EQ(place.top(), start.top());
    // Left plus width is used because QRect::right() is one less than that sum.
    EXPECT_EQ(place.left() + place.width(), c.viewWidth - CDlgValidate::kMessageRightGap);
    EXPECT_EQ(place.height(), start.height() + c.grow);
  }
}

TEST_F(DlgValidateTest, ADocumentThatIsNotACaseOnlyForgetsTheQuietPosition) {
  UseFindings({});
  Focus(L"Title");
  Click(CDlgValidate::kValidateId);
  ASSERT_FALSE(bar_.QuietPath().empty());
  // The first run's records are dropped, so whatever appears below comes from the second click.
  goTo_.clear();
  masks_.clear();

  fixture_.Document().SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
  // The source now has a finding to offer. If the bar validated this document after all, the mask,
  // the finding and its message would show up in the checks below.
  UseFindings({FindingOn(L"Name", L"Name is required.")});
  Click(CDlgValidate::kValidateId);
  EXPECT_TRUE(bar_.QuietPath().empty());
  EXPECT_TRUE(masks_.empty());
  EXPECT_TRUE(bar_.Findings().empty());
  EXPECT_EQ(bar_.Index(), -1);
  // The text is left over from the first run: the bar does not rewrite it for a document that is
  // not a case.
  EXPECT_EQ(bar_.ShownText(), kAllClear);
  EXPECT_TRUE(goTo_.empty());
}

TEST_F(DlgValidateTest, WithoutAFormWindowTheAllClearIsNotShown) {
  ViewStandIn windowless(&fixture_.Document(), nullptr);
  CDlgValidate bar(host_, windowless);
  ASSERT_TRUE(bar.Create());
  UseFindings({});
  // The command is sent directly because the Click helper works on the fixture's own bar, not on
  // this second one.
  bar.SendMessage(msg::kCommand, msg::MakeWParam(CDlgValidate::kValidateId, 0), 0);
  // The validation itself still runs without a form window; just the result text and the return of
  // the focus are left out.
  EXPECT_EQ(masks_, std::vector<int>{CDravelinDoc::kValidateAll});
  EXPECT_TRUE(bar.ShownText().empty());
  EXPECT_TRUE(goTo_.empty());
}

TEST_F(DlgValidateTest, WithoutASourceTheCasesOwnFormsAreWalked) {
  // No source: the case's forms themselves are validated; the fixture's items have no rules.
  bar_.SendMessage(msg::kCommand, msg::MakeWParam(CDlgValidate::kValidateId, 0), 0);
  EXPECT_TRUE(masks_.empty());
  EXPECT_TRUE(bar_.Findings().empty());
  EXPECT_FALSE(bar_.IsNextEnabled());
  EXPECT_EQ(bar_.ShownText(), kAllClear);
}

}  // namespace
}  // namespace formviews_dlg_validate_test
