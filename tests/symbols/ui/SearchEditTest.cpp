/*
 * Sends key and mouse events to a search box on a shown window and checks when its OnSearch
 * callback runs and with which text. SetUp binds the callback to calls_, which keeps the texts in
 * order. A test sends input, lets the event loop run, then compares the whole list, so an extra
 * call fails just as a missing one does.
 */
#include "symbols/ui/SearchEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "../../settings/ui/UiFixture.h"
#include "fw/ui/Application.h"
#include "fw/ui/WindowMessages.h"

namespace {

class SearchEditTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    owner_ = std::make_unique<fw::ui::Window>();
    owner_->Move(0, 0, 200, 40);
    box_ = std::make_unique<Ribbon::SearchEdit>(owner_.get());
    box_->Move(0, 0, 180, 22);
    box_->OnSearch = [this](const std::wstring& text) { calls_.push_back(text); };
    owner_->Show();
  }

  // The events go to the inner input widget by sendEvent, which returns once they are handled, so
  // successive keys arrive with no loop step between them.
  void Key(int key, const QString& text) {
    QWidget* input = box_->Edit().InputWidget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(input, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(input, &release);
  }
  // Runs the loop until the callback has been called n times, then for a further pause longer
  // than the box's, so that a second pending call would show.
  void RunUntil(std::size_t n) {
    // The 100 rounds bound the wait: a callback that never comes ends in a failed comparison, not
    // a hang.
    for (int i = 0; i < 100 && calls_.size() < n; ++i) app_->WaitStep(50, {});
    app_->WaitStep(Ribbon::SearchEdit::kPauseMs * 2, {});
  }

  std::unique_ptr<fw::ui::Window> owner_;
  std::unique_ptr<Ribbon::SearchEdit> box_;
  std::vector<std::wstring> calls_;
};

TEST_F(SearchEditTest, QuickKeysGiveOneCallAfterThePause) {
  Key(Qt::Key_C, "c");
  Key(Qt::Key_O, "o");
  Key(Qt::Key_N, "n");
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(box_->Button().HasText, 1);
  RunUntil(1);
  EXPECT_EQ(calls_, (std::vector<std::wstring>{L"con"}));
}

TEST_F(SearchEditTest, EnterCallsOnceAtOnce) {
  Key(Qt::Key_C, "c");
  Key(Qt::Key_Return, "\r");
  EXPECT_EQ(calls_, (std::vector<std::wstring>{L"c"}));
  // One call is already recorded, so the waiting loop is skipped and just the closing pause runs;
  // a call still pending from the typing would add a second "c".
  RunUntil(1);
  EXPECT_EQ(calls_, (std::vector<std::wstring>{L"c"}));
}

TEST_F(SearchEditTest, ClearButton) {
  const auto click = [this] {
    box_->Button().SendMessage(fw::ui::msg::kLButtonDown, 0, fw::ui::msg::MakeLParam(5, 5));
    box_->Button().SendMessage(fw::ui::msg::kLButtonUp, 0, fw::ui::msg::MakeLParam(5, 5));
  };
  // Empty: nothing happens.
  click();
  app_->WaitStep(Ribbon::SearchEdit::kPauseMs * 2, {});
  EXPECT_TRUE(calls_.empty());

  Key(Qt::Key_X, "x");
  RunUntil(1);
  click();
  EXPECT_EQ(box_->Edit().Text(), L"");
  EXPECT_EQ(box_->Button().HasText, 0);
  // The count includes the earlier "x", so 2 waits for the call made by the clearing.
  RunUntil(2);
  EXPECT_EQ(calls_, (std::vector<std::wstring>{L"x", L""}));
}

}  // namespace
