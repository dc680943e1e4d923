// Tests of the ribbon's controls: the registry by class name and copies, captions from the string
// table, buttons with their images and commands, popup buttons with menus from the resource
// library and popup bars, combo boxes, sliders, check boxes and markup labels; windows on Qt's
// offscreen platform, commands reaching the bar's owner.
#include "fw/ui/Ribbon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/core/StringTable.h"
#include "fw/draw/DeviceContext.h"
#include "fw/ui/MainWindow.h"
#include "fw/ui/Menu.h"
#include "fw/ui/Resources.h"
#include "fw/ui/UiTestApp.h"

namespace fw_ui_ribbon_controls_test {
namespace {

using fw::ui::RibbonCheckBox;
using fw::ui::RibbonComboBox;
using fw::ui::RibbonControl;
using fw::ui::RibbonControlType;
using fw::ui::RibbonImageManager;
using fw::ui::RibbonMarkupLabel;
using fw::ui::RibbonPopupBar;
using fw::ui::RibbonPopupButton;
using fw::ui::RibbonScrollBar;

// One id serves several roles here: command sent to the owner, key into the string provider and,
// for popup buttons, name of the menu resource. kUnknown has no string and kNoMenu no menu, so the
// fallbacks can be tested; giving either one data in SetUp would defeat those cases.
constexpr unsigned kSave = 500;
constexpr unsigned kWhole = 501;
constexpr unsigned kBareCaption = 502;
constexpr unsigned kUnknown = 503;
constexpr unsigned kOther = 504;
constexpr unsigned kRotate = 211;
constexpr unsigned kTwoPopups = 212;
constexpr unsigned kNoMenu = 213;
constexpr unsigned kModify = 195;
constexpr unsigned kBrightness = 40513;
constexpr unsigned kOpacity = 40960;
constexpr unsigned kMapSource = 40918;
constexpr unsigned kShowMap = 835;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The fill covers the whole viewBox, so a picture rendered at any size has that colour in its
// middle. Different fills let Centre tell which registered image a button shows.
std::vector<std::uint8_t> Square(const char* fill) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)";
  svg += R"(<rect width="16" height="16" fill=")";
  svg += fill;
  svg += R"("/></svg>)";
  return Bytes(svg);
}

// Four items and two separators, which MenuItemIds is expected to report as 33153, 33154, 0,
// 33150, 0, 33156. The mnemonic mark has to be written as an entity because a bare ampersand is
// not valid XML.
const char kRotateMenu[] = R"(<menu><popup text="&amp;Rotate">
  <item id="33153" text="Right 10°"/>
  <item id="33154" text="Right 45°"/>
  <separator/>
  <item id="33150" text="Left 10°"/>
  <separator/>
  <item id="33156" text="180°"/>
</popup></menu>)";

// Two popups, so a test can see that a popup button takes the items of the first one and leaves
// 33265 of the second out.
const char kTwoPopupsMenu[] = R"(<menu>
  <popup text="First"><item id="33160" text="Right 90°"/><item id="33159" text="Left 90°"/></popup>
  <popup text="Second"><item id="33265" text="&amp;Left"/></popup>
</menu>)";

// Asks for the pixmap in QIcon's default Normal mode, also for disabled buttons. A disabled
// picture is therefore seen only if the control has put it into the icon itself, not if Qt would
// grey the icon while painting. The middle pixel stays clear of blended edges.
QColor Centre(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(size, size).toImage();
  return QColor::fromRgba(qUnpremultiply(image.pixel(size / 2, size / 2)));
}

// A control that paints itself: fills its rectangle and keeps it.
class PaintedControl : public RibbonControl {
 public:
  // The id kOther has a string, so the caption "Other" can be expected even though the control
  // does no text drawing.
  PaintedControl() : RibbonControl(RibbonControlType::kLabel, kOther) {}
  // Returning true makes Attach create a plain widget instead of a tool button, and the painting
  // of that widget is passed to Draw.
  bool DrawsItself() const override { return true; }
  // Keeps the rectangle before filling it, so a test can check both the area handed over and the
  // pixels that result.
  void Draw(fw::DeviceContext& dc, const fw::Rect& rect) override {
    drawn.push_back(rect);
    dc.FillSolidRect(rect, fw::MakeColor(0, 128, 255));
  }
  // Gets one entry per paint. The number of paints is up to Qt, so tests should look at the last
  // entry and not at the count.
  std::vector<fw::Rect> drawn;
};

// Its own class name shows which factory the registry ran: a control made by a RibbonCheckBox
// factory would answer "CheckBox" instead.
class TestControl : public RibbonControl {
 public:
  TestControl() : RibbonControl(RibbonControlType::kLabel, 0) {}
  std::string ClassName() const override { return "TestControl"; }
};

// Each test gets a fresh application, owner window, bar and host. A control is attached to the bar
// and the host; its commands travel through the bar to the owner, whose handler appends them to
// the commands list that the tests compare.
class RibbonControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In these texts the part before the line break is the description and the part after it the
    // caption. "Save the case\n&Save" gives the tip "Save the case" and the caption "&Save"; a
    // text without a break is all caption.
    fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
      static const std::map<unsigned, std::wstring> texts = {
          {kSave, L"Save the case\n&Save"},       {kWhole, L"A text without break"},
          {kBareCaption, L"\nOnly a caption"},    {kOther, L"Other command\nOther"},
          {kShowMap, L"Show the map\nShow &Map"},
      };
      const auto it = texts.find(id);
      // No value, as opposed to an empty text, tells the table that the id has no string; kUnknown
      // takes this path.
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
    // Menus are asked for by the kind "menus" and the decimal id as name, so button 211 looks up
    // L"211". Other requests get no value, which is how kNoMenu comes to have no menu.
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind, std::wstring_view name) -> std::optional<std::vector<uint8_t>> {
          if (kind == L"menus" && name == std::to_wstring(kRotate)) return Bytes(kRotateMenu);
          if (kind == L"menus" && name == std::to_wstring(kTwoPopups)) return Bytes(kTwoPopupsMenu);
          return std::nullopt;
        });
    // The range covers all the command ids used here, up to 40960, and leaves out 0, which marks
    // separators. A wrongly sent command therefore lands in the list and fails the comparison
    // instead of vanishing.
    owner.Commands().OnRange(1, 0xFFFF, [this](unsigned id) { commands.push_back(id); });
    owner.Widget()->resize(800, 300);
    // A child widget counts as visible only when its ancestors are shown, so the owner is shown
    // before the host.
    owner.Widget()->show();
    host->show();
  }
  // The providers are set through static functions and would outlast the fixture, so they are
  // cleared for the tests that follow.
  void TearDown() override {
    fw::StringTable::SetProvider({});
    fw::ui::Resources::SetProvider({});
  }

  RibbonImageManager& Images() { return bar.ImageManager(); }

  // The order of these members matters: Qt needs the application object before the first widget,
  // and the bar holds on to the owner passed to it. Destruction runs in reverse, so the
  // application goes after the windows.
  std::unique_ptr<fw::ui::Application> app_ = test::MakeTestApp(true);
  fw::ui::MainWindow owner{L"Owner"};
  fw::ui::RibbonBar bar{owner};
  // Where the tests place their controls.
  QWidget* host = new QWidget(owner.Widget());
  // Ids in the order they arrived, repeats included, so a comparison also catches a command sent
  // twice.
  std::vector<unsigned> commands;
};

// ---- Registry and copies ----

TEST_F(RibbonControlsTest, BuiltInClassesAreMadeByNameAndFirstRegistrationWins) {
  struct Case {
    std::string name;
    RibbonControlType type;
  };
  const Case cases[] = {
      {"Button", RibbonControlType::kButton},     {"PopupButton", RibbonControlType::kPopup},
      {"ComboBox", RibbonControlType::kComboBox}, {"ScrollBar", RibbonControlType::kScrollBar},
      {"CheckBox", RibbonControlType::kCheckBox}, {"MarkupLabel", RibbonControlType::kMarkupLabel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Name and type are checked on the created object, so a factory registered under the wrong
    // name would show up.
    const auto control = RibbonControl::CreateByClassName(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ClassName(), c.name);
    EXPECT_EQ(control->Type(), c.type);
  }
  // Unknown and empty names give null, not a default control, so callers have to check the result.
  EXPECT_EQ(RibbonControl::CreateByClassName("NoSuchClass"), nullptr);
  EXPECT_EQ(RibbonControl::CreateByClassName(""), nullptr);

  // Three registrations, of which the first alone takes effect. If the second replaced it,
  // "TestControl" would create a check box, and if the third did, "CheckBox" would create a
  // TestControl. A built-in name is as protected as one added later.
  RibbonControl::RegisterClass("TestControl", [] { return std::make_unique<TestControl>(); });
  RibbonControl::RegisterClass("TestControl",
                               [] { return std::make_unique<RibbonCheckBox>(kOther); });
  RibbonControl::RegisterClass("CheckBox", [] { return std::make_unique<TestControl>(); });
  EXPECT_EQ(RibbonControl::CreateByClassName("TestControl")->ClassName(), "TestControl");
  EXPECT_EQ(RibbonControl::CreateByClassName("CheckBox")->ClassName(), "CheckBox");
}

// State common to all controls is set and checked in the loop below; setUp and check add what
// belongs to a single class. A new field on a control class needs a line in both places, or a
// Clone that forgets it goes unnoticed.
TEST_F(RibbonControlsTest, CloneOfEveryClassHasTheSourcesStateAndIsItsOwnObject) {
  struct Case {
    std::function<std::unique_ptr<RibbonControl>()> make;
    std::function<void(RibbonControl&)> setUp;
    std::function<void(const RibbonControl&)> check;
  };
  // Generic, so that the same lambda fits both setUp, which takes a mutable control, and check,
  // which takes a const one.
  const auto none = [](auto&) {};
  const Case cases[] = {
      {[] { return std::make_unique<RibbonControl>(RibbonControlType::kButton, kSave); }, none,
       none},
      {[] { return std::make_unique<RibbonPopupButton>(kRotate); }, none, none},
      {[] { return std::make_unique<RibbonComboBox>(kMapSource); },
       [](RibbonControl& c) {
         auto& combo = static_cast<RibbonComboBox&>(c);
         combo.SetDropDownListStyle(true);
         combo.SetEditHint(L"-- Select map source --");
         combo.SetListStyle(RibbonComboBox::kListHasStrings);
         combo.AddString(L"Streets");
         combo.AddString(L"Aerial");
         // Comes after the strings, because an index outside the current list clears the selection
         // instead of being remembered.
         combo.SetCurSel(1);
       },
       [](const RibbonControl& c) {
         const auto& combo = dynamic_cast<const RibbonComboBox&>(c);
         EXPECT_TRUE(combo.IsDropDownListStyle());
         EXPECT_EQ(combo.EditHint(), L"-- Select map source --");
         EXPECT_EQ(combo.ListStyle(), RibbonComboBox::kListHasStrings);
         ASSERT_EQ(combo.GetCount(), 2);
         EXPECT_EQ(combo.GetItemText(0), L"Streets");
         EXPECT_EQ(combo.GetCurSel(), 1);
         EXPECT_EQ(combo.GetEditText(), L"Aerial");
       }},
      {[] { return std::make_unique<RibbonScrollBar>(kOpacity); },
       [](RibbonControl& c) {
         auto& slider = static_cast<RibbonScrollBar&>(c);
         // The range goes first: SetPos keeps the position inside the range in force at that
         // moment, so -40 needs the lower limit of -100 to be there already.
         slider.SetRange(-100, 100);
         slider.SetPos(-40);
         slider.SetBarStyle(7);
       },
       [](const RibbonControl& c) {
         const auto& slider = dynamic_cast<const RibbonScrollBar&>(c);
         EXPECT_EQ(slider.Minimum(), -100);
         EXPECT_EQ(slider.Maximum(), 100);
         EXPECT_EQ(slider.GetPos(), -40);
         EXPECT_EQ(slider.BarStyle(), 7);
       }},
      {[] { return std::make_unique<RibbonCheckBox>(kShowMap); },
       [](RibbonControl& c) { static_cast<RibbonCheckBox&>(c).SetChecked(true); },
       [](const RibbonControl& c) {
         EXPECT_TRUE(dynamic_cast<const RibbonCheckBox&>(c).IsChecked());
       }},
      {[] { return std::make_unique<RibbonMarkupLabel>(kOther); }, none, none},
  };
  for (const Case& c : cases) {
    const auto source = c.make();
    SCOPED_TRACE(source->ClassName());
    source->SetIconId(103092);
    // Caption and description are both filled, so the Attach below has no reason to replace them
    // with texts from the string table.
    source->SetCaption(L"&Caption");
    source->SetDescription(L"Tip");
    source->SetKeyTip(L"K");
    source->SetBeginGroup(true);
    source->SetWidth(150);
    source->SetHeight(24);
    source->SetFlags(18);
    source->SetStyle(7);
    source->SetButtonStyle(RibbonControl::kStyleIconAndCaptionBelow);
    source->SetFontHeight(14);
    source->SetEnabled(false);
    source->SetVisible(false);
    c.setUp(*source);
    // The source is placed before it is copied, so that it owns a widget. Otherwise the later
    // check that the copy has none would prove nothing.
    source->Attach(&bar, host);

    const auto copy = source->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), source.get());
    EXPECT_EQ(copy->ClassName(), source->ClassName());
    EXPECT_EQ(copy->Type(), source->Type());
    EXPECT_EQ(copy->Id(), source->Id());
    EXPECT_EQ(copy->IconId(), 103092u);
    EXPECT_EQ(copy->Caption(), L"&Caption");
    EXPECT_EQ(copy->Description(), L"Tip");
    EXPECT_EQ(copy->KeyTip(), L"K");
    EXPECT_TRUE(copy->BeginsGroup());
    EXPECT_EQ(copy->Width(), 150);
    EXPECT_EQ(copy->Height(), 24);
    EXPECT_EQ(copy->Flags(), 18u);
    EXPECT_EQ(copy->Style(), 7);
    EXPECT_EQ(copy->ButtonStyle(), RibbonControl::kStyleIconAndCaptionBelow);
    EXPECT_EQ(copy->FontHeight(), 14);
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_FALSE(copy->IsVisible());
    c.check(*copy);
    // Not placed: the copy has no widget of its own yet and shares none.
    EXPECT_EQ(copy->Widget(), nullptr);
    EXPECT_NE(source->Widget(), nullptr);

    // Changing the copy must leave the source alone, which would fail if the two shared their
    // state.
    copy->SetCaption(L"Changed");
    EXPECT_EQ(source->Caption(), L"&Caption");
  }
}

// Clone(true) rebuilds the popup bar with copies of its controls, while Clone(false) leaves the
// copied button without a bar instead of letting it point at the source's.
TEST_F(RibbonControlsTest, RecursiveCopyCopiesThePopupBarsControls) {
  RibbonPopupButton source(kModify);
  // The button takes ownership of the bar and hands back a reference to it, so the bar can be
  // filled afterwards without keeping a pointer of one's own.
  RibbonPopupBar& popup = source.SetPopupBar(std::make_unique<RibbonPopupBar>());
  RibbonControl* label =
      popup.Add(std::make_unique<RibbonControl>(RibbonControlType::kLabel, kBrightness));
  label->SetCaption(L"Brightness:");
  auto slider = std::make_unique<RibbonScrollBar>(kBrightness);
  // Set up before the move, because the local pointer is empty once Add has taken the control.
  slider->SetRange(-100, 100);
  slider->SetBarStyle(7);
  popup.Add(std::move(slider));

  const auto deep = source.Clone(true);
  const auto* deepPopup = dynamic_cast<const RibbonPopupButton&>(*deep).PopupBar();
  ASSERT_NE(deepPopup, nullptr);
  EXPECT_NE(deepPopup, &popup);
  ASSERT_EQ(deepPopup->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(deepPopup->Control(i), popup.Control(i));
    EXPECT_EQ(deepPopup->Control(i)->ClassName(), popup.Control(i)->ClassName());
    // Label and slider deliberately share one id, so the copies have to be told apart by position
    // and class name.
    EXPECT_EQ(deepPopup->Control(i)->Id(), kBrightness);
  }
  EXPECT_EQ(deepPopup->Control(0)->Caption(), L"Brightness:");
  // The minimum shows that the nested control was copied with its range and not merely created
  // anew by its class.
  EXPECT_EQ(dynamic_cast<const RibbonScrollBar&>(*deepPopup->Control(1)).Minimum(), -100);

  const auto shallow = source.Clone(false);
  EXPECT_EQ(dynamic_cast<const RibbonPopupButton&>(*shallow).PopupBar(), nullptr);
}

// ---- Captions, buttons and commands ----

TEST_F(RibbonControlsTest, EmptyCaptionIsTakenFromTheStringWhenPlaced) {
  struct Case {
    unsigned id;
    std::wstring caption;
    std::wstring description;
    std::wstring expectedCaption;
    std::wstring expectedDescription;
  };
  // The string is used only when the caption is empty: with "Mine" set, the description stays
  // empty although the string has one. With an empty caption and "Own tip" set, the caption
  // becomes "&Save" and the tip is kept, so a text already set is not overwritten.
  const Case cases[] = {
      {kSave, L"", L"", L"&Save", L"Save the case"},
      {kWhole, L"", L"", L"A text without break", L""},
      {kBareCaption, L"", L"", L"Only a caption", L""},
      {kUnknown, L"", L"", L"", L""},
      {kSave, L"Mine", L"", L"Mine", L""},
      {kSave, L"", L"Own tip", L"&Save", L"Own tip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RibbonControl control(RibbonControlType::kButton, c.id);
    control.SetCaption(c.caption);
    control.SetDescription(c.description);
    EXPECT_EQ(control.Caption(), c.caption);  // not before it is placed
    control.Attach(&bar, host);
    EXPECT_EQ(control.Caption(), c.expectedCaption);
    EXPECT_EQ(control.Description(), c.expectedDescription);
  }
}

TEST_F(RibbonControlsTest, MnemonicMarkIsNeverShownAsAnAmpersand) {
  struct Case {
    std::wstring caption;
    QString buttonText;  // in Qt's notation: "&&" shows one "&", "&" marks the mnemonic
  };
  // Marks are read from left to right in pairs. In "&&&x" the first two make a visible ampersand
  // and the third marks x. A lone mark at the end has no letter to mark and is dropped, so
  // "Trailing&" becomes "Trailing".
  const Case cases[] = {
      {L"&Save", "&Save"}, {L"Save && Close", "Save && Close"},
      {L"Plain", "Plain"}, {L"Trailing&", "Trailing"},
      {L"&&&x", "&&&x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttonText.toStdString());
    RibbonControl button(RibbonControlType::kButton, kSave);
    button.SetCaption(c.caption);
    button.Attach(&bar, host);
    auto* tool = dynamic_cast<QToolButton*>(button.Widget());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text(), c.buttonText);
    // No Alt shortcut of its own: key tips pick controls.
    EXPECT_TRUE(tool->shortcut().isEmpty());

    RibbonCheckBox check(kShowMap);
    check.SetCaption(c.caption);
    check.Attach(&bar, host);
    EXPECT_EQ(dynamic_cast<QCheckBox*>(check.Widget())->text(), c.buttonText);
  }
}

TEST_F(RibbonControlsTest, ButtonStyleChoosesLookAndIconWidth) {
  // One image is registered, at size 16, and the large style has to be served from it too by
  // rendering the vector data at the larger width.
  ASSERT_TRUE(
      Images().SetVectorIconData(Square("#FF0000"), kSave, 16, RibbonImageManager::kStateNormal));
  struct Case {
    int style;
    Qt::ToolButtonStyle look;
    int iconWidth;  // 0: no icon
  };
  // The widths are read from the bar, so the test still holds if the bar's icon sizes change. The
  // automatic style is expected to look like icon and caption side by side.
  const Case cases[] = {
      {RibbonControl::kStyleIconAndCaptionBelow, Qt::ToolButtonTextUnderIcon, bar.LargeIconWidth()},
      {RibbonControl::kStyleCaption, Qt::ToolButtonTextOnly, 0},
      {RibbonControl::kStyleAutomatic, Qt::ToolButtonTextBesideIcon, bar.SmallIconWidth()},
      {RibbonControl::kStyleIconAndCaption, Qt::ToolButtonTextBesideIcon, bar.SmallIconWidth()},
  };
  // Runs each style both ways, since Attach must apply a style set earlier and SetButtonStyle must
  // rebuild the look and icon of a widget that already exists.
  for (const bool attachFirst : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "style " << c.style << (attachFirst ? " after" : " before"));
      RibbonControl button(RibbonControlType::kButton, kSave);
      if (attachFirst) button.Attach(&bar, host);
      button.SetButtonStyle(c.style);
      if (!attachFirst) button.Attach(&bar, host);
      auto* tool = dynamic_cast<QToolButton*>(button.Widget());
      ASSERT_NE(tool, nullptr);
      EXPECT_EQ(tool->toolButtonStyle(), c.look);
      if (c.iconWidth == 0) {
        EXPECT_TRUE(tool->icon().isNull());
        continue;
      }
      ASSERT_FALSE(tool->icon().isNull());
      EXPECT_EQ(tool->iconSize(), QSize(c.iconWidth, c.iconWidth));
      // A QIcon made from pixmaps does not enlarge them, so a returned pixmap of the full width
      // means that a picture of that width was supplied.
      EXPECT_EQ(tool->icon().pixmap(c.iconWidth, c.iconWidth).size(),
                QSize(c.iconWidth, c.iconWidth));
      EXPECT_EQ(Centre(tool->icon(), c.iconWidth), QColor(255, 0, 0));
    }
  }
}

TEST_F(RibbonControlsTest, DisabledButtonShowsTheDisabledImageAndAnotherIconIdItsOwn) {
  // Three colours tell the sources apart: red for the normal image, blue for the disabled one,
  // green for the image of another id.
  ASSERT_TRUE(
      Images().SetVectorIconData(Square("#FF0000"), kSave, 16, RibbonImageManager::kStateNormal));
  ASSERT_TRUE(
      Images().SetVectorIconData(Square("#0000FF"), kSave, 16, RibbonImageManager::kStateDisabled));
  ASSERT_TRUE(
      Images().SetVectorIconData(Square("#00FF00"), kOther, 16, RibbonImageManager::kStateNormal));
  RibbonControl button(RibbonControlType::kButton, kSave);
  button.Attach(&bar, host);
  auto* tool = dynamic_cast<QToolButton*>(button.Widget());
  ASSERT_NE(tool, nullptr);
  const int width = bar.SmallIconWidth();

  button.SetEnabled(false);
  EXPECT_FALSE(tool->isEnabled());
  EXPECT_EQ(Centre(tool->icon(), width), QColor(0, 0, 255));
  // Enabling again must bring the normal picture back, so the icon has to be chosen anew on each
  // change of state and not just once.
  button.SetEnabled(true);
  EXPECT_TRUE(tool->isEnabled());
  EXPECT_EQ(Centre(tool->icon(), width), QColor(255, 0, 0));

  // The icon id takes precedence over the command id for pictures, and setting it on a placed
  // button refreshes the icon at once.
  button.SetIconId(kOther);
  EXPECT_EQ(Centre(tool->icon(), width), QColor(0, 255, 0));
  // Without a disabled icon of its own: a grey copy.
  button.SetEnabled(false);
  // Green has unequal channels, so equal red, green and blue prove that the colour was removed. An
  // alpha below 255 shows that the copy is also partly transparent.
  const QColor grey = Centre(tool->icon(), width);
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
  EXPECT_LT(grey.alpha(), 255);
}

TEST_F(RibbonControlsTest, ClickSendsTheCommandToTheOwnerOnlyWhileEnabledAndPlaced) {
  RibbonControl unplaced(RibbonControlType::kButton, kOther);
  // Without a bar there is no owner to reach, so the call must do nothing instead of following a
  // null pointer.
  unplaced.Execute();
  EXPECT_TRUE(commands.empty());

  RibbonControl button(RibbonControlType::kButton, kSave);
  button.Attach(&bar, host);
  auto* tool = dynamic_cast<QToolButton*>(button.Widget());
  ASSERT_NE(tool, nullptr);
  tool->click();
  EXPECT_EQ(commands, std::vector<unsigned>{kSave});

  button.SetEnabled(false);
  // Qt itself ignores click on a disabled button, but Execute does not go through the widget and
  // has to check the enabled state on its own. Both are tried for that reason.
  tool->click();
  button.Execute();
  EXPECT_EQ(commands, std::vector<unsigned>{kSave});
}

TEST_F(RibbonControlsTest, SettersAfterPlacingUpdateTheWidget) {
  RibbonControl button(RibbonControlType::kButton, kSave);
  button.Attach(&bar, host);
  auto* tool = dynamic_cast<QToolButton*>(button.Widget());
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->parentWidget(), host);
  EXPECT_EQ(button.Bar(), &bar);
  EXPECT_EQ(button.ImageManager(), &bar.ImageManager());

  button.SetCaption(L"&Renamed");
  EXPECT_EQ(tool->text(), "&Renamed");
  button.SetVisible(false);
  // isHidden reports whether the widget itself was hidden, independent of its parents, which makes
  // it the fitting check for SetVisible.
  EXPECT_TRUE(tool->isHidden());
  button.SetVisible(true);
  EXPECT_FALSE(tool->isHidden());
  button.SetFontHeight(20);
  EXPECT_EQ(tool->font().pixelSize(), 20);
  button.SetWidth(200);
  EXPECT_GE(tool->minimumWidth(), 200);
  EXPECT_EQ(button.SizeHint().width(), 200);
  button.SetHeight(40);
  EXPECT_EQ(button.SizeHint().height(), 40);
  // Zero means no fixed width: the size hint falls back to the natural width of the widget, and
  // the earlier 200 must leave no trace.
  button.SetWidth(0);
  EXPECT_EQ(button.SizeHint().width(), tool->sizeHint().width());
}

TEST_F(RibbonControlsTest, ControlThatDrawsItselfPaintsItsWholeWidget) {
  PaintedControl control;
  control.Attach(&bar, host);
  QWidget* widget = control.Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(dynamic_cast<QToolButton*>(widget), nullptr);
  EXPECT_EQ(control.Caption(), L"Other");
  EXPECT_GT(control.SizeHint().width(), 0);
  // A size chosen by the test makes the expected rectangle exact: 60 by 22, with pixel (59, 21) as
  // its last corner. That corner would stay unpainted if the control were given a smaller area.
  widget->resize(60, 22);
  const QImage image = widget->grab().toImage();
  ASSERT_FALSE(control.drawn.empty());
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // further macro arguments.
  EXPECT_EQ(control.drawn.back(), (fw::Rect{0, 0, 60, 22}));
  EXPECT_EQ(QColor(image.pixel(30, 11)), QColor(0, 128, 255));
  EXPECT_EQ(QColor(image.pixel(59, 21)), QColor(0, 128, 255));
}

TEST_F(RibbonControlsTest, WidgetOutlivingItsControlSendsNothing) {
  auto button = std::make_unique<RibbonControl>(RibbonControlType::kButton, kSave);
  button->Attach(&bar, host);
  // QPointer turns null when the widget is deleted, so the test accepts both outcomes: the widget
  // goes with its control, or it survives and its click must no longer reach the destroyed
  // control.
  QPointer<QToolButton> tool = dynamic_cast<QToolButton*>(button->Widget());
  ASSERT_NE(tool, nullptr);
  button.reset();
  if (tool) tool->click();
  EXPECT_TRUE(commands.empty());

  // Placing again replaces the widget; the old one is let go.
  RibbonControl again(RibbonControlType::kButton, kSave);
  again.Attach(&bar, host);
  QPointer<QWidget> first = again.Widget();
  again.Attach(&bar, host);
  EXPECT_NE(again.Widget(), first.data());
  if (auto* old = dynamic_cast<QToolButton*>(first.data())) old->click();
  EXPECT_TRUE(commands.empty());
  // The new widget sends one command. A connection left over from the first placing would show up
  // as a second entry.
  dynamic_cast<QToolButton*>(again.Widget())->click();
  EXPECT_EQ(commands, std::vector<unsigned>{kSave});
}

// ---- Popup buttons ----

TEST_F(RibbonControlsTest, PopupShowsTheFirstPopupOfTheMenuResourceAndItsItemsSendCommands) {
  bool leftEnabled = false;
  // Update handlers are asked for the state of an item when the menu opens; this one keeps 33150
  // disabled.
  owner.Commands().OnUpdate(
      33150, [&](unsigned, fw::ui::CommandState& state) { state.enabled = leftEnabled; });
  // An item its handler takes out of menus is not shown.
  owner.Commands().OnUpdate(33156, [](unsigned, fw::ui::CommandState& state) {
    // Removal is asked for menu items alone, so the same command shown by another kind of element
    // would stay.
    state.remove = state.element == fw::ui::CommandState::Element::kMenuItem;
  });
  RibbonPopupButton popup(kRotate);
  popup.SetButtonStyle(RibbonControl::kStyleIconAndCaptionBelow);
  popup.Attach(&bar, host);
  EXPECT_FALSE(popup.IsPopupOpen());
  EXPECT_TRUE(popup.MenuItemIds().empty());  // loaded on the first opening

  popup.OpenPopup();
  ASSERT_TRUE(popup.IsPopupOpen());
  ASSERT_NE(popup.GetMenu(), nullptr);
  // The ids list what the menu contains and not what is visible: 33156 is still in it although its
  // handler hides it. Separators appear as 0.
  EXPECT_EQ(popup.MenuItemIds(), (std::vector<std::uint32_t>{33153, 33154, 0, 33150, 0, 33156}));
  QMenu* shown = popup.GetMenu()->Popup(0);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  for (QAction* action : shown->actions()) {
    // Separators carry no id, and an empty QVariant converts to 0, so they pass through these
    // comparisons as ordinary visible entries.
    if (action->data().toUInt() == 33150) {
      EXPECT_FALSE(action->isEnabled());
    }
    EXPECT_EQ(action->isVisible(), action->data().toUInt() != 33156) << action->data().toUInt();
    if (action->data().toUInt() == 33154) {
      EXPECT_TRUE(action->isEnabled());
      // Stands in for the user picking the item. It is also the one command expected from this
      // part, so opening the menu must send none.
      action->trigger();
    }
  }
  EXPECT_EQ(commands, std::vector<unsigned>{33154});

  popup.ClosePopup();
  EXPECT_FALSE(popup.IsPopupOpen());
  // A click toggles the popup and sends nothing of its own.
  dynamic_cast<QToolButton*>(popup.Widget())->click();
  EXPECT_TRUE(popup.IsPopupOpen());
  // For a popup button Execute toggles like a click, so here it closes what the click opened, and
  // the command list stays as it was.
  popup.Execute();
  EXPECT_FALSE(popup.IsPopupOpen());
  EXPECT_EQ(commands, std::vector<unsigned>{33154});
}

TEST_F(RibbonControlsTest, PopupMenuComesFromTheFirstPopupOrAMenuSetByHand) {
  struct Case {
    const char* what;
    unsigned id;
    const char* menuXml;  // set by hand when not null
    std::vector<std::uint32_t> items;
  };
  // With nothing to show, OpenPopup leaves the popup closed and the item list empty. In the last
  // case the id does have a resource of its own, so getting 33160 and 33159 proves that the menu
  // set by hand wins.
  const Case cases[] = {
      {"first popup only", kTwoPopups, nullptr, {33160, 33159}},
      {"missing resource", kNoMenu, nullptr, {}},
      {"set by hand over the resource", kRotate, kTwoPopupsMenu, {33160, 33159}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RibbonPopupButton popup(c.id);
    if (c.menuXml != nullptr) popup.SetMenu(fw::ui::Menu::FromXml(Bytes(c.menuXml)));
    popup.Attach(&bar, host);
    popup.OpenPopup();
    EXPECT_EQ(popup.IsPopupOpen(), !c.items.empty());
    EXPECT_EQ(popup.MenuItemIds(), c.items);
    popup.ClosePopup();
  }
}

TEST_F(RibbonControlsTest, PopupBarShowsItsControlsOneUnderTheOther) {
  RibbonPopupButton modify(kModify);
  RibbonPopupBar& popup = modify.SetPopupBar(std::make_unique<RibbonPopupBar>());
  RibbonControl* label =
      popup.Add(std::make_unique<RibbonControl>(RibbonControlType::kButton, kBrightness));
  label->SetCaption(L"Brightness:");
  auto made = std::make_unique<RibbonScrollBar>(kBrightness);
  made->SetBarStyle(7);
  made->SetRange(-100, 100);
  // Add returns the object it was given as a base pointer, so the cast back to the slider's class
  // is valid. The bar owns it from here on.
  auto* slider = static_cast<RibbonScrollBar*>(popup.Add(std::move(made)));
  EXPECT_EQ(popup.Count(), 2);
  // Both controls have this id and Find returns the one added first. To reach the slider one needs
  // its index or the pointer kept from Add.
  EXPECT_EQ(popup.Find(kBrightness), label);
  EXPECT_EQ(popup.Find(kOther), nullptr);
  // An index equal to the count is outside the list and gives null.
  EXPECT_EQ(popup.Control(2), nullptr);
  EXPECT_EQ(popup.Widget(), nullptr);  // made on the first opening
  modify.Attach(&bar, host);

  modify.OpenPopup();
  ASSERT_TRUE(modify.IsPopupOpen());
  QWidget* frame = popup.Widget();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  // A popup bar is not a menu, so the button reports no items even while it is open.
  EXPECT_TRUE(modify.MenuItemIds().empty());
  ASSERT_NE(label->Widget(), nullptr);
  ASSERT_NE(slider->Widget(), nullptr);
  EXPECT_EQ(label->Widget()->parentWidget(), frame);
  EXPECT_EQ(slider->Widget()->parentWidget(), frame);
  // Both geometries are relative to the same frame, so they can be compared directly.
  EXPECT_LT(label->Widget()->geometry().bottom(), slider->Widget()->geometry().top());

  auto* qslider = dynamic_cast<QSlider*>(slider->Widget());
  ASSERT_NE(qslider, nullptr);
  // Goes through Qt's handling of user input, unlike SetPos, so it moves the value from 0 to 1 by
  // the default single step and sends the command.
  qslider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(slider->GetPos(), 1);
  EXPECT_EQ(commands, std::vector<unsigned>{kBrightness});

  // Added while shown: placed under the others.
  RibbonControl* late =
      popup.Add(std::make_unique<RibbonControl>(RibbonControlType::kButton, kOther));
  // The widget exists right after Add because the frame is already open; controls added earlier
  // had to wait for the first opening.
  ASSERT_NE(late->Widget(), nullptr);
  EXPECT_EQ(late->Widget()->parentWidget(), frame);

  modify.ClosePopup();
  EXPECT_FALSE(modify.IsPopupOpen());
}

// ---- Combo boxes, sliders, check boxes ----

TEST_F(RibbonControlsTest, DropDownListComboShowsItsHintUntilChosenAndSendsUserChoices) {
  RibbonComboBox combo(kMapSource);
  combo.SetDropDownListStyle(true);
  combo.SetEditHint(L"-- Select map source --");
  combo.SetListStyle(RibbonComboBox::kListHasStrings);
  EXPECT_EQ(combo.AddString(L"Streets"), 0);
  EXPECT_EQ(combo.AddString(L"Aerial"), 1);
  combo.SetWidth(250);
  combo.SetCaption(L"Map &Source:     ");
  combo.Attach(&bar, host);
  QComboBox* box = combo.Box();
  ASSERT_NE(box, nullptr);
  // The caption stands left of the box.
  auto* label = combo.Widget()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  // The label drops the mnemonic mark but keeps the trailing spaces of the caption.
  EXPECT_EQ(label->text(), "Map Source:     ");
  EXPECT_FALSE(label->isHidden());
  ASSERT_NE(combo.Widget()->layout(), nullptr);
  EXPECT_LT(combo.Widget()->layout()->indexOf(label), combo.Widget()->layout()->indexOf(box));
  // A copy has a box of its own once placed.
  const auto copy = combo.Clone();
  copy->Attach(&bar, host);
  EXPECT_NE(static_cast<RibbonComboBox&>(*copy).Box(), box);
  EXPECT_FALSE(box->isEditable());
  EXPECT_EQ(box->placeholderText(), "-- Select map source --");
  // Filling the list selects nothing, and index -1 is what makes Qt show the placeholder.
  EXPECT_EQ(box->currentIndex(), -1);
  EXPECT_EQ(box->count(), 2);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(combo.GetEditText(), L"");
  EXPECT_EQ(combo.ListStyle(), RibbonComboBox::kListHasStrings);
  // The width set earlier holds for the whole control, caption label included.
  EXPECT_EQ(combo.SizeHint().width(), 250);

  // Set by the program: shown, no command.
  combo.SetCurSel(1);
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_EQ(combo.GetEditText(), L"Aerial");
  // With two items the valid indexes are 0 and 1, so 2 is just past the end. Both values clear the
  // selection and are not moved to the nearest item.
  for (const int outside : {2, -5}) {
    combo.SetCurSel(outside);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(box->currentIndex(), -1);
  }
  EXPECT_TRUE(commands.empty());

  // Chosen by the user.
  box->setCurrentIndex(0);
  // Qt emits activated for choices by the user and not for setCurrentIndex, so the test sends the
  // signal itself. Exactly one command may result, which means that the change of index alone must
  // stay silent.
  emit box->activated(0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.GetEditText(), L"Streets");
  EXPECT_EQ(commands, std::vector<unsigned>{kMapSource});

  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(box->count(), 0);
  // The old index 0 no longer exists after the reset, and asking for it gives an empty text.
  EXPECT_EQ(combo.GetItemText(0), L"");
}

TEST_F(RibbonControlsTest, EditableComboKeepsTheTypedText) {
  RibbonComboBox combo(kMapSource);
  combo.SetEditHint(L"Type here");
  combo.AddString(L"One");
  combo.Attach(&bar, host);
  QComboBox* box = combo.Box();
  ASSERT_NE(box, nullptr);
  // The drop-down list style was never set, so this also fixes the default: a combo box is
  // editable.
  ASSERT_TRUE(box->isEditable());
  ASSERT_NE(box->lineEdit(), nullptr);
  EXPECT_EQ(box->lineEdit()->placeholderText(), "Type here");
  box->lineEdit()->setText("Typed");
  // The text matches no item, so it has to come from the line edit and not from the selection.
  EXPECT_EQ(combo.GetEditText(), L"Typed");
  // Selecting an item overwrites what was typed, in the box and in the value reported, without
  // sending a command.
  combo.SetCurSel(0);
  EXPECT_EQ(box->lineEdit()->text(), "One");
  EXPECT_EQ(combo.GetEditText(), L"One");
  EXPECT_TRUE(commands.empty());
}

TEST_F(RibbonControlsTest, ScrollBarPositionStaysInsideItsRange) {
  struct Case {
    int minimum;
    int maximum;
    int position;
    int expectedMaximum;
    int expectedPosition;
  };
  // Position 150 in -100..100 becomes 100, and -150 becomes -100. For 10..5 the maximum is raised
  // to the minimum, so the range is 10..10 and position 7 ends up at 10.
  const Case cases[] = {
      {-100, 100, 150, 100, 100}, {-100, 100, -150, 100, -100}, {0, 20, 8, 20, 8},
      {0, 20, 20, 20, 20},        {10, 5, 7, 10, 10},  // maximum below minimum: one position
  };
  // Bar style 7 gives a QSlider and 0 a QScrollBar. The limits must behave alike, as both are
  // driven through QAbstractSlider.
  for (const int style : {7, 0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "style " << style << " range " << c.minimum << ".."
                                      << c.maximum << " pos " << c.position);
      RibbonScrollBar scroll(kOpacity);
      scroll.SetBarStyle(style);
      // Placed before range and position are set, so the setters must pass their corrected values
      // on to the widget, which is compared with the control at the end.
      scroll.Attach(&bar, host);
      scroll.SetRange(c.minimum, c.maximum);
      scroll.SetPos(c.position);
      EXPECT_EQ(scroll.Minimum(), c.minimum);
      EXPECT_EQ(scroll.Maximum(), c.expectedMaximum);
      EXPECT_EQ(scroll.GetPos(), c.expectedPosition);
      auto* widget = dynamic_cast<QAbstractSlider*>(scroll.Widget());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->orientation(), Qt::Horizontal);
      EXPECT_EQ(dynamic_cast<QSlider*>(widget) != nullptr, style == 7);
      EXPECT_EQ(dynamic_cast<QScrollBar*>(widget) != nullptr, style != 7);
      EXPECT_EQ(widget->minimum(), c.minimum);
      EXPECT_EQ(widget->maximum(), c.expectedMaximum);
      EXPECT_EQ(widget->value(), c.expectedPosition);
    }
  }
  // A narrower range pulls the position in.
  RibbonScrollBar scroll(kOpacity);
  scroll.SetRange(0, 20);
  scroll.SetPos(15);
  scroll.SetRange(0, 10);
  EXPECT_EQ(scroll.GetPos(), 10);
  EXPECT_TRUE(commands.empty());
}

TEST_F(RibbonControlsTest, MovingTheSliderSendsTheCommand) {
  RibbonScrollBar scroll(kOpacity);
  scroll.SetBarStyle(7);
  scroll.SetRange(0, 20);
  scroll.SetPos(8);
  // Range and position were set before, so the new widget has to start at 8 in 0..20 for the steps
  // below to add up. Taking them over must not count as a move.
  scroll.Attach(&bar, host);
  auto* slider = dynamic_cast<QSlider*>(scroll.Widget());
  ASSERT_NE(slider, nullptr);
  slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(scroll.GetPos(), slider->value());
  // Checked as greater than 8 and not as a fixed number, so the size of a page step is left open.
  EXPECT_GT(scroll.GetPos(), 8);
  slider->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(scroll.GetPos(), 20);
  // One command per action, even though the second one jumps over several positions.
  EXPECT_EQ(commands, (std::vector<unsigned>{kOpacity, kOpacity}));
}

TEST_F(RibbonControlsTest, CheckBoxTogglesOnClickAndSendsTheCommand) {
  RibbonCheckBox check(kShowMap);
  check.Attach(&bar, host);
  auto* box = dynamic_cast<QCheckBox*>(check.Widget());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Show &Map");  // the string's caption
  EXPECT_FALSE(box->isChecked());
  // The click changes the widget first; the control has to take over the new state and then send
  // its command, once per click.
  box->click();
  EXPECT_TRUE(check.IsChecked());
  box->click();
  EXPECT_FALSE(check.IsChecked());
  EXPECT_EQ(commands, (std::vector<unsigned>{kShowMap, kShowMap}));

  check.SetChecked(true);
  EXPECT_TRUE(box->isChecked());
  // Still the two commands of the clicks: setting the state from the program updates the box in
  // silence.
  EXPECT_EQ(commands.size(), 2u);
  check.SetEnabled(false);
  EXPECT_FALSE(box->isEnabled());
}

// ---- Markup labels ----

TEST_F(RibbonControlsTest, MarkupReadsItsFewElementsAndShowsEverythingElseAsText) {
  struct Case {
    std::wstring markup;
    QString html;
  };
  // Known elements become HTML and everything else is escaped, so a caption cannot bring in HTML
  // of its own. A bad colour drops the style but keeps the span; an unclosed element is closed at
  // the end; a closing tag that does not match the open element stays as text. Without markup,
  // "&&" means one ampersand and a single one is a mnemonic; inside markup, entities are decoded,
  // so "&#169;" gives the sign and "&nope;" stays as written.
  const Case cases[] = {
      {L"<TextBlock TextAlignment='Center'><Italic><Run Foreground='Gray'>Set Location</Run>"
       L"</Italic></TextBlock>",
       R"(<div align="center"><i><span style="color:#808080">Set Location</span></i></div>)"},
      {L"Set Location", "Set Location"},
      {L"", ""},
      {L"a < b && c > \"d\"", "a &lt; b &amp; c &gt; &quot;d&quot;"},
      {L"&Plain caption", "Plain caption"},
      {L"<Bold>Strong</Bold> text", "<b>Strong</b> text"},
      {L"  <Bold>x</Bold>", "  <b>x</b>"},
      {L"<TextBlock TextAlignment=\"right\">x</TextBlock>", R"(<div align="right">x</div>)"},
      {L"<TextBlock TextAlignment='Justify'>x</TextBlock>", "<div>x</div>"},
      {L"<TextBlock>x</TextBlock>", "<div>x</div>"},
      {L"<Run Foreground=\"#FF8000\">x</Run>", R"(<span style="color:#ff8000">x</span>)"},
      {L"<Run Foreground='Bogus'>x</Run>", "<span>x</span>"},
      {L"<Run Foreground='#12345'>x</Run>", "<span>x</span>"},
      {L"<Run Foreground='red;background:url(x)'>x</Run>", "<span>x</span>"},
      {L"<Run Foreground='a\" onclick=\"b'>x</Run>", "<span>x</span>"},
      {L"<Foo>x</Foo>", "&lt;Foo&gt;x&lt;/Foo&gt;"},
      {L"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {L"<b>html</b>", "&lt;b&gt;html&lt;/b&gt;"},
      {L"<Bold>open", "<b>open</b>"},
      {L"<Italic>x</Bold></Italic>", "<i>x&lt;/Bold&gt;</i>"},
      {L"</Italic>x", "&lt;/Italic&gt;x"},
      {L"<Bold x>y", "&lt;Bold x&gt;y"},
      {L"<Bolder>y", "&lt;Bolder&gt;y"},
      {L"<Italic/>x", "x"},
      {L"<Run Foreground='Gray'", "&lt;Run Foreground='Gray'"},
      {L"<Bold>A &amp; B &#169; &#x41; &nope; &</Bold>",
       "<b>A &amp; B \u00A9 A &amp;nope; &amp;</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdWString(c.markup).toStdString());
    // The conversion is static and needs no placed control, so it is tested apart from the widget.
    EXPECT_EQ(RibbonMarkupLabel::ToRichText(c.markup), c.html);
  }
}

TEST_F(RibbonControlsTest, MarkupLabelBeginsASectionAndShowsItsCaptionAsRichText) {
  RibbonMarkupLabel label(kOther);
  // Set by the constructor, without a call to SetBeginGroup.
  EXPECT_TRUE(label.BeginsGroup());
  EXPECT_EQ(label.Type(), RibbonControlType::kMarkupLabel);
  const std::wstring markup =
      L"<TextBlock TextAlignment='Center'><Italic><Run Foreground='Gray'>Set Location</Run>"
      L"</Italic></TextBlock>";
  label.SetCaption(markup);
  label.Attach(&bar, host);
  auto* widget = dynamic_cast<QLabel*>(label.Widget());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->textFormat(), Qt::RichText);
  EXPECT_EQ(widget->text(), RibbonMarkupLabel::ToRichText(markup));

  // Without a caption of its own: the string's, as plain text without its mnemonic mark.
  RibbonMarkupLabel plain(kSave);
  plain.Attach(&bar, host);
  // The string's caption is "&Save". It goes through the same conversion as other captions, which
  // drops the mark of a caption without markup.
  EXPECT_EQ(dynamic_cast<QLabel*>(plain.Widget())->text(), "Save");
}

}  // namespace
}  // namespace fw_ui_ribbon_controls_test
