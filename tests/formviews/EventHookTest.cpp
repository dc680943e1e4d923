// The widget hooks of the form controls: a focused widget hands its focus loss to its hooks as
// it is deleted, unless the hooks were taken off first (as the controls' destructors do).
#include "formviews/EventHook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <memory>

#include "FormEntryHost.h"

namespace formviews_event_hook_test {
namespace {

TEST(EventHook, RemovedHooksHearNothingOfTheWidgetsEnd) {
  (void)test::FormEntryHost::App();
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed);
    QWidget top;
    auto* edit = new QLineEdit(&top);
    top.show();
    QApplication::setActiveWindow(&top);
    edit->setFocus();
    test::FormEntryHost::Pump();
    ASSERT_TRUE(edit->hasFocus());
    int focusLosses = 0;
    InstallEventHook(edit, [&](QObject*, QEvent& event) {
      if (event.type() == QEvent::FocusOut) ++focusLosses;
      return false;
    });
    if (removed) RemoveEventHooks(edit);
    delete edit;
    EXPECT_EQ(focusLosses, removed ? 0 : 1);
  }
}

}  // namespace
}  // namespace formviews_event_hook_test
