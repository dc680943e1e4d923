#include "svgeditor/BrowserKeys.h"

#include <gtest/gtest.h>

#include "fw/ui/AcceleratorTable.h"
#include "fw/ui/WindowMessages.h"

namespace svg {
namespace {

using fw::ui::AcceleratorTable;
namespace msg = fw::ui::msg;

struct KeyCase {
  const char* name;
  BrowserKey key;
  bool hasHost;
  bool withTable;
  bool hostClaims;
  std::optional<bool> textField;
  bool forwarded;
};

class BrowserKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeys, GoToTheHostOrThePage) {
  const KeyCase& c = GetParam();
  const auto table = AcceleratorTable::Parse("Ctrl+S\t57603\nF9\t100\n");
  ASSERT_TRUE(table);
  int asked = 0;
  const bool forwarded = ForwardKeyToHost(
      c.key, c.hasHost, c.withTable ? &*table : nullptr,
      [&] {
        ++asked;
        return c.hostClaims;
      },
      c.textField);
  EXPECT_EQ(forwarded, c.forwarded);
}

constexpr unsigned kCtrl = AcceleratorTable::kControl;
constexpr unsigned kAlt = AcceleratorTable::kAlt;

INSTANTIATE_TEST_SUITE_P(
    Table, BrowserKeys,
    testing::Values(
        KeyCase{"alt_alone", {msg::kSysKeyDown, 0x12, kAlt}, true, true, false, false, true},
        KeyCase{"alt_released", {msg::kSysKeyUp, 0x12, 0}, true, true, false, false, true},
        KeyCase{"alt_f", {msg::kSysKeyDown, 'F', kAlt}, true, true, false, true, true},
        KeyCase{"alt_r", {msg::kSysKeyDown, 'R', kAlt}, true, true, false, true, true},
        KeyCase{"alt_space", {msg::kSysKeyDown, 0x20, kAlt}, true, true, false, true, true},
        KeyCase{"alt_digit", {msg::kSysKeyDown, '7', kAlt}, true, true, false, true, true},
        KeyCase{"alt_other_letter", {msg::kSysKeyDown, 'G', kAlt}, true, true, false, false, false},
        KeyCase{"accelerator_outside_text",
                {msg::kKeyDown, 'S', kCtrl},
                true,
                true,
                false,
                false,
                true},
        KeyCase{"accelerator_in_text_field",
                {msg::kKeyDown, 'S', kCtrl},
                true,
                true,
                false,
                true,
                false},
        KeyCase{"accelerator_without_focus_state",
                {msg::kKeyDown, 'S', kCtrl},
                true,
                true,
                false,
                std::nullopt,
                false},
        KeyCase{"accelerator_released", {msg::kKeyUp, 'S', kCtrl}, true, true, false, false, false},
        KeyCase{
            "other_modifiers", {msg::kKeyDown, 'S', kCtrl | kAlt}, true, true, false, false, false},
        KeyCase{"plain_letter", {msg::kKeyDown, 'S', 0}, true, true, false, false, false},
        KeyCase{"claimed_by_the_host", {msg::kKeyDown, 'S', 0}, true, true, true, true, true},
        KeyCase{"windowless_page", {msg::kSysKeyDown, 0x12, kAlt}, false, true, true, false, false},
        KeyCase{
            "no_accelerators_yet", {msg::kSysKeyDown, 0x12, kAlt}, true, false, true, false, false},
        KeyCase{"no_message", {0, 'S', kCtrl}, true, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace svg
