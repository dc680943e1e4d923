// Tests of the message dialog under Qt's offscreen platform: each button set answers the
// platform's ids, with the icon and default button of the flags; Install routes fw::MessageBox.
#include "fw/ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "UiTestApp.h"
#include "fw/core/MessageBox.h"

namespace fw_ui_message_dialog_test {
namespace {

// Button texts may carry a mnemonic mark; without it they can be compared with plain captions.
QString Plain(QString text) { return text.remove('&'); }

// Waits for the modal message box, lets the check look at it, then clicks the named button.
void WhenBoxShows(std::function<void(QMessageBox&)> check, QString buttonText) {
  // Must be set up before the call that shows the box, because that call blocks. The timer then
  // fires inside the box's own event loop, after this function has returned, which is why the
  // lambda holds copies.
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, check, buttonText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box is not up yet: the timer keeps running and looks again 5 ms later.
    if (box == nullptr) return;
    timer->stop();
    // The timer is still delivering its signal here, so it may not be deleted at once.
    timer->deleteLater();
    check(*box);
    for (QAbstractButton* button : box->buttons())
      if (Plain(button->text()) == buttonText) return button->click();
    ADD_FAILURE() << "no button " << buttonText.toStdString();
    // Without a matching button nothing would end the box and the test would hang, so it is
    // rejected after noting the failure.
    box->reject();
  });
  timer->start();
}

std::vector<QString> ButtonTexts(const QMessageBox& box) {
  std::vector<QString> texts;
  for (QAbstractButton* button : box.buttons()) texts.push_back(Plain(button->text()));
  // The order of the buttons in a box depends on the platform's style, so both sides are sorted
  // before comparing.
  std::sort(texts.begin(), texts.end());
  return texts;
}

class MessageDialogTest : public ::testing::Test {
 protected:
  // The handler is static and would stay installed for later tests; an empty one takes it out.
  void TearDown() override { fw::MessageBox::SetHandler({}); }
  std::unique_ptr<fw::ui::Application> app = test::MakeTestApp(true);
};

TEST_F(MessageDialogTest, EachButtonOfEachSetAnswersItsId) {
  const std::map<int, QString> texts = {
      {fw::kIdOk, "OK"},       {fw::kIdCancel, "Cancel"},      {fw::kIdAbort, "Abort"},
      {fw::kIdRetry, "Retry"}, {fw::kIdIgnore, "Ignore"},      {fw::kIdYes, "Yes"},
      {fw::kIdNo, "No"},       {fw::kIdTryAgain, "Try Again"}, {fw::kIdContinue, "Continue"},
  };
  struct Case {
    unsigned flags;
    std::vector<int> ids;
  };
  // Each row names a button set and every id it can answer.
  const Case cases[] = {
      {fw::kMbOk, {fw::kIdOk}},
      {fw::kMbOkCancel, {fw::kIdOk, fw::kIdCancel}},
      {fw::kMbAbortRetryIgnore, {fw::kIdAbort, fw::kIdRetry, fw::kIdIgnore}},
      {fw::kMbYesNoCancel, {fw::kIdYes, fw::kIdNo, fw::kIdCancel}},
      {fw::kMbYesNo, {fw::kIdYes, fw::kIdNo}},
      {fw::kMbRetryCancel, {fw::kIdRetry, fw::kIdCancel}},
      {fw::kMbCancelTryContinue, {fw::kIdCancel, fw::kIdTryAgain, fw::kIdContinue}},
  };
  for (const Case& c : cases) {
    std::vector<QString> expectedTexts;
    for (int id : c.ids) expectedTexts.push_back(texts.at(id));
    std::sort(expectedTexts.begin(), expectedTexts.end());
    // A box closes with its first click, so each button needs a box of its own: 16 in all for the
    // seven sets.
    for (int id : c.ids) {
      SCOPED_TRACE("flags " + std::to_string(c.flags) + " button " + std::to_string(id));
      // Capturing by reference works because Show returns only after the check has run.
      WhenBoxShows([&](QMessageBox& box) { EXPECT_EQ(ButtonTexts(box), expectedTexts); },
                   texts.at(id));
      EXPECT_EQ(fw::ui::MessageDialog::Show(L"Text", c.flags, L"Title"), id);
    }
  }
}

TEST_F(MessageDialogTest, FlagsChooseIconDefaultButtonAndText) {
  struct Case {
    unsigned flags;
    QMessageBox::Icon icon;
    QString defaultText;
  };
  // The default button is counted in the order of the set: the second of Yes, No, Cancel is No.
  // Without a flag it is the first. The third of OK and Cancel does not exist, so the first, OK,
  // is used.
  const Case cases[] = {
      {fw::kMbYesNoCancel, QMessageBox::NoIcon, "Yes"},
      {fw::kMbYesNoCancel | fw::kMbIconError | fw::kMbDefButton2, QMessageBox::Critical, "No"},
      {fw::kMbYesNoCancel | fw::kMbIconQuestion | fw::kMbDefButton3, QMessageBox::Question,
       "Cancel"},
      {fw::kMbOkCancel | fw::kMbIconWarning | fw::kMbDefButton3, QMessageBox::Warning, "OK"},
      {fw::kMbOk | fw::kMbIconInformation, QMessageBox::Information, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags));
    WhenBoxShows(
        [&](QMessageBox& box) {
          EXPECT_EQ(box.icon(), c.icon);
          // A failed ASSERT leaves only this lambda, so the box is still clicked and closed
          // afterwards.
          ASSERT_NE(box.defaultButton(), nullptr);
          EXPECT_EQ(Plain(box.defaultButton()->text()), c.defaultText);
          // The letter outside ASCII shows that the wide text reaches the box unharmed.
          EXPECT_EQ(box.text(), QString::fromUtf8("Datei \u00e4 fehlt"));
          EXPECT_EQ(box.windowTitle(), "Embrix");
        },
        c.defaultText);
    fw::ui::MessageDialog::Show(L"Datei \u00e4 fehlt", c.flags, L"Embrix");
  }
}

TEST_F(MessageDialogTest, ClosingTheBoxAnswersCancelOnlyWhereThereIsOne) {
  struct Case {
    unsigned flags;
    bool closes;
    int answer;
  };
  // A set with Cancel answers Cancel on closing, even when another button is the default. A lone
  // OK answers OK. The last two sets offer neither, so their box must stay open, and their answer
  // of 0 is just a filler.
  const Case cases[] = {
      {fw::kMbOk, true, fw::kIdOk},
      {fw::kMbOkCancel, true, fw::kIdCancel},
      {fw::kMbCancelTryContinue | fw::kMbDefButton2, true, fw::kIdCancel},
      {fw::kMbYesNo, false, 0},
      {fw::kMbAbortRetryIgnore, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("flags " + std::to_string(c.flags));
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, &c] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      timer->stop();
      timer->deleteLater();
      box->close();
      EXPECT_EQ(box->isVisible(), !c.closes);
      // A box that refused to close still blocks Show, so any of its buttons is clicked to end it.
      // Which one is open, so the answer is compared only for boxes that did close.
      if (box->isVisible()) box->buttons().front()->click();
    });
    timer->start();
    const int answer = fw::ui::MessageDialog::Show(L"Text", c.flags, L"Title");
    if (c.closes) {
      EXPECT_EQ(answer, c.answer);
    }
  }
}

TEST_F(MessageDialogTest, InstalledDialogAnswersTheMessageBox) {
  fw::ui::MessageDialog::Install(L"Embrix");
  ASSERT_TRUE(fw::MessageBox::HasHandler());
  WhenBoxShows([](QMessageBox& box) { EXPECT_EQ(box.windowTitle(), "Embrix"); }, "Retry");
  // No title is passed, so the one given to Install must appear on the box.
  EXPECT_EQ(fw::MessageBox::Show(L"Disk full", fw::kMbRetryCancel), fw::kIdRetry);
}

TEST_F(MessageDialogTest, ShowFromAWorkerThreadRunsTheBoxOnTheLoop) {
  std::atomic<int> answer{0};
  std::thread worker([&] {
    // Blocks the worker until the box on the loop thread is answered. Only then does it ask the
    // loop to quit, so the loop lives as long as the box needs it.
    answer = fw::ui::MessageDialog::Show(L"From a worker", fw::kMbYesNo, L"Title");
    app->Quit(0);
  });
  // Called on the main thread, because the timer needs the event loop of the thread that made it.
  WhenBoxShows(
      [](QMessageBox& box) { EXPECT_EQ(box.thread(), QApplication::instance()->thread()); }, "No");
  EXPECT_EQ(app->Run(), 0);
  // Joining before Run would hang: the worker waits for a box that only the running loop can show.
  worker.join();
  EXPECT_EQ(answer.load(), fw::kIdNo);
}

}  // namespace
}  // namespace fw_ui_message_dialog_test
