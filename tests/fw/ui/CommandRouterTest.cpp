// Tests of the extended command handlers: a declined command goes on along the route (to the
// parent window), a handled one stops there, and an extended handler does not enable its
// command by itself.
#include "fw/ui/CommandRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fw/ui/CommandState.h"
#include "UiTestApp.h"
#include "fw/ui/Window.h"

namespace fw_ui_command_router_test {
namespace {

TEST(CommandRouterTest, ADeclinedCommandGoesOnToTheParent) {
  const std::unique_ptr<fw::ui::Application> app = test::MakeTestApp(true);
  fw::ui::Window parent;
  fw::ui::Window child(&parent);
  std::vector<unsigned> atParent;
  std::vector<unsigned> atChild;
  parent.Commands().OnRange(10, 20, [&atParent](unsigned id) { atParent.push_back(id); });
  child.Commands().OnRangeEx(10, 20, [&atChild](unsigned id) {
    atChild.push_back(id);
    return id % 2 == 0;
  });
  for (const unsigned id : {10u, 11u, 12u}) EXPECT_TRUE(child.ExecuteCommand(id));
  EXPECT_EQ(atChild, (std::vector<unsigned>{10, 11, 12}));
  EXPECT_EQ(atParent, std::vector<unsigned>{11});
  // Only the parent's plain handler enables the range; the child's update decides when it has one.
  EXPECT_TRUE(child.QueryCommandState(13).enabled);
  fw::ui::Window alone;
  alone.Commands().OnEx(30, [](unsigned) { return true; });
  EXPECT_FALSE(alone.Commands().HasHandler(30));
  EXPECT_FALSE(alone.QueryCommandState(30).enabled);
  EXPECT_TRUE(alone.ExecuteCommand(30));
  alone.Commands().OnUpdate(30,
                            [](unsigned, fw::ui::CommandState& state) { state.enabled = true; });
  EXPECT_TRUE(alone.QueryCommandState(30).enabled);
  // A later plain handler over the extended one handles again.
  alone.Commands().On(30, [](unsigned) {});
  EXPECT_TRUE(alone.Commands().HasHandler(30));
}

}  // namespace
}  // namespace fw_ui_command_router_test
