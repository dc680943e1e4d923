// Tests of the in-place text entry popup on Qt's offscreen platform: a frameless window centred
// on its point with the spelling edit focused and the mouse held; typing then Enter or a click
// outside ends with the edited text, Escape with Cancel; another window taking the mouse ends
// it with the edited text and keeps that window's hold.
#include "editor/TextEntryModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "fw/ui/Window.h"
#include "model/cmd/TextEntry.h"
#include "spelling/ui/SpellEditCtrl.h"
#include "support/EnglishLibrary.h"

namespace editor_text_entry_modal_test {
namespace {

class TextEntryModalTest : public test::EnglishLibraryTest {
 protected:
  // The result of a popup that the step left up.
  static constexpr int kLeftUp = 99;

  // Runs the popup; the step runs once it is up and holds the mouse. A popup the step does not
  // end is ended with kLeftUp.
  int Run(kTextEntryModal& popup, const std::function<void()>& step) {
    QPointer<QWidget> window = popup.Widget();
    kTextEntryModal* target = &popup;
    QTimer::singleShot(0, [step, window, target] {
      // After the popup's own first turn of the loop, which takes the mouse.
      QTimer::singleShot(0, [step, window, target] {
        step();
        QTimer::singleShot(0, [window, target] {
          if (window && window->isVisible()) target->EndDialog(kLeftUp);
        });
      });
    });
    return popup.DoModal();
  }

  static QLineEdit* LineOf(const kTextEntryModal& popup) {
    return popup.Edit() != nullptr ? qobject_cast<QLineEdit*>(popup.Edit()->Widget()) : nullptr;
  }

  static void Type(QWidget* target, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
    }
  }
  static void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  static void LeftPress(QWidget* target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
};

TEST_F(TextEntryModalTest, OpensFramelessCentredWithTheTextFocusedAndTheMouseHeld) {
  kTextEntryModal popup;
  popup.m_strText = L"Exit";
  popup.m_ptCentre = fw::Point{300, 200};
  popup.m_nLimit = 6;
  const int result = Run(popup, [&] {
    QWidget* window = popup.Widget();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QRect frame = window->frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - 300), 1);
    EXPECT_LE(std::abs(frame.center().y() - 200), 1);
    QLineEdit* line = LineOf(popup);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdWString(), L"Exit");
    EXPECT_EQ(line->maxLength(), 6);
    EXPECT_TRUE(popup.HasCapture());
    // The template's edit is hidden behind the spelling edit.
    EXPECT_TRUE(popup.Item(kTextEntryModal::kEditId)->isHidden());
    popup.EndDialog(fw::ui::Dialog::kIdCancel);
  });
  EXPECT_EQ(result, fw::ui::Dialog::kIdCancel);
}

TEST_F(TextEntryModalTest, EndingsAndTheTextTheyLeave) {
  struct Case {
    const char* name;
    // What ends the popup after " B" is typed.
    std::function<void(kTextEntryModal&, QLineEdit&)> end;
    int result;
    std::wstring text;
  };
  const Case cases[] = {
      {"Enter", [](kTextEntryModal&, QLineEdit& line) { Key(&line, Qt::Key_Return); },
       fw::ui::Dialog::kIdOk, L"Exit B"},
      {"Escape", [](kTextEntryModal&, QLineEdit& line) { Key(&line, Qt::Key_Escape); },
       fw::ui::Dialog::kIdCancel, L"Exit"},
      {"click outside",
       [](kTextEntryModal& popup, QLineEdit&) { LeftPress(popup.Widget(), QPoint(-20, -20)); },
       fw::ui::Dialog::kIdOk, L"Exit B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kTextEntryModal popup;
    popup.m_strText = L"Exit";
    popup.m_ptCentre = fw::Point{200, 200};
    const int result = Run(popup, [&] {
      QLineEdit* line = LineOf(popup);
      ASSERT_NE(line, nullptr);
      line->setCursorPosition(line->text().size());
      Type(line, QStringLiteral(" B"));
      EXPECT_EQ(line->text(), QStringLiteral("Exit B"));
      c.end(popup, *line);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(popup.m_strText, c.text);
    EXPECT_FALSE(popup.HasCapture());
  }
}

TEST_F(TextEntryModalTest, AClickInsideKeepsThePopupUp) {
  kTextEntryModal popup;
  popup.m_strText = L"Exit";
  bool stillUp = false;
  const int result = Run(popup, [&] {
    LeftPress(popup.Widget(), QPoint(2, 2));
    stillUp = popup.Widget()->isVisible() && popup.HasCapture();
    popup.EndDialog(fw::ui::Dialog::kIdCancel);
  });
  EXPECT_TRUE(stillUp);
  EXPECT_EQ(result, fw::ui::Dialog::kIdCancel);
}

TEST_F(TextEntryModalTest, AnotherWindowTakingTheMouseEndsItWithTheEditedText) {
  fw::ui::Window other;
  other.Show();
  kTextEntryModal popup;
  popup.m_strText = L"Exit";
  const int result = Run(popup, [&] {
    QLineEdit* line = LineOf(popup);
    ASSERT_NE(line, nullptr);
    line->setCursorPosition(line->text().size());
    Type(line, QStringLiteral(" B"));
    other.SetCapture();
  });
  EXPECT_EQ(result, fw::ui::Dialog::kIdOk);
  EXPECT_EQ(popup.m_strText, L"Exit B");
  // The popup did not take the mouse back.
  EXPECT_TRUE(other.HasCapture());
  EXPECT_FALSE(popup.HasCapture());
  other.ReleaseCapture();
}

TEST_F(TextEntryModalTest, TheInstalledPopupAnswersTheEditorCore) {
  TextEntryPopup::Install(nullptr);
  // Without a popup the text it was given.
  std::wstring text = L"given";
  EXPECT_TRUE(TextEntryPopup::Ask(nullptr, fw::Point{0, 0}, text, 0));
  EXPECT_EQ(text, L"given");

  kTextEntryModal::InstallPopup();
  ASSERT_TRUE(kTextEntryModal::IsPopupInstalled());
  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] {
      QWidget* active = QApplication::activeModalWidget();
      ASSERT_NE(active, nullptr);
      QLineEdit* line = nullptr;
      for (QLineEdit* candidate : active->findChildren<QLineEdit*>()) {
        if (!candidate->isHidden()) line = candidate;
      }
      ASSERT_NE(line, nullptr);
      line->setText(QStringLiteral("Exit B"));
      Key(line, Qt::Key_Return);
    });
  });
  text = L"";
  EXPECT_TRUE(TextEntryPopup::Ask(nullptr, fw::Point{100, 100}, text, 0));
  EXPECT_EQ(text, L"Exit B");
  kTextEntryModal::UninstallPopup();
  EXPECT_EQ(TextEntryPopup::Installed(), nullptr);
}

}  // namespace
}  // namespace editor_text_entry_modal_test
