// The printer half of the print set-up over a CUPS scheduler of the test's own: selecting a
// destination by its exact name, the device mode a destination holds, the set-up written into
// a device mode, and the job options a device mode stands for.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fw/core/Text.h"
#include "model/drawing/PrtSettings.h"
#include "print/CupsDestinations.h"
#include "print/PrintJob.h"
#include "support/PrivateCups.h"
#include "support/TempTree.h"
#include "print/PrtSettingsPrinter.h"

namespace print_printer_handles_test {
namespace {

using print::DevMode;
using Options = std::vector<std::pair<std::string, std::string>>;

// The mask says which of the three values after it in a DevMode count: orientation, paper size and
// source, in that order.
constexpr unsigned kAllFields =
    DevMode::kOrientation | DevMode::kPaperSize | DevMode::kDefaultSource;

// A known starting state. Its values 1, 5 and 4 let a test tell whether a call replaced the
// handles, changed single fields or left them alone.
print::PrinterHandles Held() {
  print::PrinterHandles handles;
  handles.devMode = DevMode{kAllFields, 1, 5, 4};
  handles.devNames = print::DevNames{L"driver", L"Held", L"port"};
  return handles;
}

// Both sides must hold a device mode and device names, since the optionals are read without a
// check.
bool Same(const print::PrinterHandles& a, const print::PrinterHandles& b) {
  return a.devMode->fields == b.devMode->fields &&
         a.devMode->orientation == b.devMode->orientation &&
         a.devMode->paperSize == b.devMode->paperSize &&
         a.devMode->defaultSource == b.devMode->defaultSource &&
         a.devNames->device == b.devNames->device && a.devNames->driver == b.devNames->driver &&
         a.devNames->port == b.devNames->port;
}

class PrinterHandlesTest : public ::testing::Test {
 protected:
  // The scheduler is a local of the test body, so it ends before this directory tree does.
  test::TempTree tree_;
};

TEST_F(PrinterHandlesTest, SelectsTheDestinationOfExactlyThatName) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Office", "Plotter"});
  // Office holds A4, landscape and the lower tray; Plotter (a raw queue) only offers
  // orientation.
  ASSERT_TRUE(
      cups.Admin("Office", {"-o", "media-default=iso_a4_210x297mm", "-o",
                            "orientation-requested-default=4", "-o", "InputSlot-default=Lower"}));
  // The defaults were changed after the scheduler came up, so the client is reset before the
  // lookups below depend on them.
  test::ResetCupsClient();

  struct Case {
    const wchar_t* setup;
    bool selected;
    unsigned fields;
    int orientation, paperSize, paperSource;
  };
  // In the second case the destination's own defaults come through: requested orientation 4 is
  // read as 2, the A4 medium as paper 9 and the Lower slot as bin 2.
  const Case cases[] = {
      {L"Office|1|5|15||||", true, kAllFields, 1, 5, 15},
      // -1 ("not set", also a field that is not a number) keeps the destination's value.
      {L"Office|-1|x|-1||||", true, kAllFields, 2, 9, 2},
      // Fields outside the mask keep the device mode's defaults.
      {L"Plotter|2|9|15||||", true, DevMode::kOrientation, 2, 1, 7},
      // Names are compared with case.
      {L"office|1|5|15||||", false, 0, 0, 0, 0},
      {L"Offic|1|5|15||||", false, 0, 0, 0, 0},
      {L"|1|5|15||||", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fw::WideToUtf8(c.setup));
    kPrtSettingsEx setup;
    setup.FromString(c.setup);
    // Each round starts from fresh handles, so no selection carries over into the next. The held
    // 1, 5, 4 must not show up where a set-up field is -1: the destination's values count there.
    print::PrinterHandles handles = Held();
    ASSERT_EQ(print::ToPrinterHandles(setup, handles), c.selected);
    if (!c.selected) {
      // A failed selection must leave the caller's earlier printer as it was, names and device
      // mode alike.
      EXPECT_TRUE(Same(handles, Held()));
      continue;
    }
    EXPECT_EQ(handles.devNames->device, setup.printerName);
    EXPECT_EQ(handles.devNames->driver, L"Local Raw Printer");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the port is left open.
    EXPECT_EQ(handles.devNames->port.rfind(L"capture:", 0), 0u)
        << fw::WideToUtf8(handles.devNames->port);
    EXPECT_EQ(handles.devMode->fields, c.fields);
    EXPECT_EQ(handles.devMode->orientation, c.orientation);
    EXPECT_EQ(handles.devMode->paperSize, c.paperSize);
    EXPECT_EQ(handles.devMode->defaultSource, c.paperSource);
  }

  // Without handles a selection fills both.
  kPrtSettingsEx office;
  office.FromString(L"Office|2|9|7||||");
  print::PrinterHandles empty;
  ASSERT_TRUE(print::ToPrinterHandles(office, empty));
  EXPECT_TRUE(empty.devMode && empty.devNames);
}

TEST_F(PrinterHandlesTest, NothingIsSelectedWithoutAScheduler) {
  // This object lives to the end of the test, so every lookup below runs under it.
  test::NoPrinters none(tree_.Root());
  EXPECT_TRUE(print::ListCupsDestinations().empty());
  EXPECT_FALSE(print::DefaultCupsDestination());
  kPrtSettingsEx setup;
  setup.FromString(L"Office|2|9|7||||");
  print::PrinterHandles handles = Held();
  EXPECT_FALSE(print::ToPrinterHandles(setup, handles));
  EXPECT_TRUE(Same(handles, Held()));
  print::PrinterHandles found;
  EXPECT_FALSE(print::DefaultPrinterHandles(found));
  // A failed lookup of the default must not create either half of empty handles.
  EXPECT_FALSE(found.devMode || found.devNames);
}

TEST_F(PrinterHandlesTest, ReadsTheSetUpFromTheHandles) {
  PYR_REQUIRE_PRIVATE_CUPS(cups, tree_.Root() / "cups", {"Front", "Back"});
  struct Case {
    unsigned fields;
    bool names;
    const wchar_t* text;
  };
  // The profile has no "PrintStd" values: fields outside the mask are 1, 1 and 7, and without
  // device names the name is the default destination's.
  const Case cases[] = {
      {kAllFields, true, L"Back|2|9|14||||"},
      {DevMode::kOrientation, true, L"Back|2|1|7||||"},
      {DevMode::kPaperSize | DevMode::kDefaultSource, false, L"Front|1|9|14||||"},
      {0, true, L"Back|1|1|7||||"},
  };
  // Worked through for the third case: the device mode holds 2, 9, 14, but the mask lacks the
  // orientation, so that field falls back to 1 while 9 and 14 are taken. There are no device
  // names, so the name is Front.
  for (const Case& c : cases) {
    print::PrinterHandles handles;
    handles.devMode = DevMode{c.fields, 2, 9, 14};
    if (c.names) handles.devNames = print::DevNames{L"", L"Back", L""};
    kPrtSettingsEx setup;
    // Reading from the handles replaces the whole set-up: this text must be gone from the result,
    // whose last fields are empty.
    setup.extraText1 = L"dropped";
    print::FromDevMode(setup, handles);
    EXPECT_EQ(setup.ToString(), c.text) << c.fields;
  }
}

TEST(PrinterHandles, AppliesSetUpsOnlyToMaskedFieldsThatAreSet) {
  struct Case {
    unsigned fields;
    int orientation, paperSize, paperSource;
    DevMode expected;
  };
  // The device mode starts at 1, 5, 4, and a value is written only if its bit is in the mask and
  // it is not -1. In the fourth case orientation 2 and source 14 pass, while the paper size stays
  // 5.
  const Case cases[] = {
      {kAllFields, 2, 9, 14, {kAllFields, 2, 9, 14}},
      {kAllFields, -1, -1, -1, {kAllFields, 1, 5, 4}},
      {DevMode::kPaperSize, 2, 9, 14, {DevMode::kPaperSize, 1, 9, 4}},
      {DevMode::kOrientation | DevMode::kDefaultSource,
       2,
       -1,
       14,
       {DevMode::kOrientation | DevMode::kDefaultSource, 2, 5, 14}},
      {0, 2, 9, 14, {0, 1, 5, 4}},
  };
  for (const Case& c : cases) {
    print::PrinterHandles handles;
    handles.devMode = DevMode{c.fields, 1, 5, 4};
    kPrtSettingsEx setup;
    setup.orientation = static_cast<std::int16_t>(c.orientation);
    setup.paperSize = static_cast<std::int16_t>(c.paperSize);
    setup.paperSource = static_cast<std::int16_t>(c.paperSource);
    // The result tells that there was a device mode to write to, not that a field changed: it is
    // true for an empty mask as well.
    ASSERT_TRUE(print::ApplyToDevMode(setup, handles));
    EXPECT_EQ(handles.devMode->orientation, c.expected.orientation) << c.fields;
    EXPECT_EQ(handles.devMode->paperSize, c.expected.paperSize) << c.fields;
    EXPECT_EQ(handles.devMode->defaultSource, c.expected.defaultSource) << c.fields;
  }
  print::PrinterHandles none;
  EXPECT_FALSE(print::ApplyToDevMode(kPrtSettingsEx(), none));
  // Applying a set-up does not create a missing device mode, unlike a selection by name.
  EXPECT_FALSE(none.devMode);
}

TEST(PrinterHandles, JobOptionsOfTheMaskedFields) {
  struct Case {
    DevMode mode;
    Options options;
  };
  // The options are compared as a list, so their order counts: orientation, media, slot, whatever
  // the order of the bits in the mask. Orientation 1 is sent as 3 and 2 as 4, the IPP values for
  // portrait and landscape.
  const Case cases[] = {
      {{kAllFields, 1, 1, 7},
       {{"orientation-requested", "3"}, {"media", "na_letter_8.5x11in"}, {"InputSlot", "Auto"}}},
      {{kAllFields, 2, 9, 1},
       {{"orientation-requested", "4"}, {"media", "iso_a4_210x297mm"}, {"InputSlot", "Upper"}}},
      {{DevMode::kPaperSize, 2, 5, 15}, {{"media", "na_legal_8.5x14in"}}},
      {{DevMode::kDefaultSource | DevMode::kOrientation, 2, 9, 14},
       {{"orientation-requested", "4"}, {"InputSlot", "Cassette"}}},
      // Codes without a name send nothing of their own.
      {{kAllFields, 3, 999, 12}, {}},
      {{kAllFields, -1, -1, -1}, {}},
      {{0, 2, 9, 14}, {}},
  };
  for (const Case& c : cases) {
    print::PrinterHandles handles;
    handles.devMode = c.mode;
    EXPECT_EQ(handles.JobOptions(), c.options) << c.mode.fields << " " << c.mode.paperSize;
  }
  // Handles without a device mode give no options, so they can be asked without a check.
  EXPECT_TRUE(print::PrinterHandles{}.JobOptions().empty());
}

TEST(PrinterHandles, PaperBinsAndInputSlots) {
  const std::pair<int, const char*> bins[] = {
      {1, "Upper"},          {2, "Lower"},           {3, "Middle"},         {4, "Manual"},
      {5, "Envelope"},       {6, "EnvManual"},       {7, "Auto"},           {8, "Tractor"},
      {9, "AnySmallFormat"}, {10, "AnyLargeFormat"}, {11, "LargeCapacity"}, {14, "Cassette"},
      {15, "FormSource"},
  };
  // Each pair is checked in both directions, so no two bins may share a slot name.
  for (const auto& [bin, slot] : bins) {
    EXPECT_EQ(print::InputSlotOfBin(bin), slot);
    EXPECT_EQ(print::BinOfInputSlot(slot), bin);
  }
  // Bins in the gap at 12 and 13 and outside 1 to 15 have no slot name and give an empty one.
  for (int unmapped : {0, 12, 13, 16, -1}) EXPECT_EQ(print::InputSlotOfBin(unmapped), "");
  // Slot names are matched with case; 0 stands for no bin, which is why no pair above uses it.
  EXPECT_EQ(print::BinOfInputSlot("upper"), 0);
  EXPECT_EQ(print::BinOfInputSlot(""), 0);
}

}  // namespace
}  // namespace print_printer_handles_test
