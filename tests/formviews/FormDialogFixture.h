// What the tests of the modal form dialogs share: the application, the fixture case, dialog
// templates read from the source tree, message boxes answered as told and recorded, and running
// a step once a top-level dialog of a title is shown.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormEntryFixture.h"
#include "FormEntryHost.h"
#include "fw/core/MessageBox.h"
#include "TestTreePaths.h"
#include "fw/ui/Resources.h"

namespace test {

class FormDialogFixture : public ::testing::Test, private FormEntryApp {
 protected:
  // A click on the dialog's push button with the text.
  static void Click(QDialog& dialog, const char* text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == QString::fromLatin1(text)) {
        button->click();
        return;
      }
    }
    ADD_FAILURE() << "no button " << text;
  }
  void SetUp() override {
    fw::ui::Resources::SetProvider(
        [](std::wstring_view kind,
           std::wstring_view name) -> std::optional<fw::ui::Resources::Bytes> {
          QFile file(QStringLiteral(PYR_SOURCE_TREE "/resources/en-US/") +
                     QString::fromStdWString(std::wstring(kind)) + QLatin1Char('/') +
                     QString::fromStdWString(std::wstring(name)) + QStringLiteral(".xml"));
          if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
          const QByteArray bytes = file.readAll();
          return fw::ui::Resources::Bytes(bytes.begin(), bytes.end());
        });
    fw::MessageBox::SetHandler([this](const std::wstring& text, unsigned flags) {
      questions.push_back(text);
      flagsAsked.push_back(flags);
      return answer;
    });
  }
  void TearDown() override {
    fw::MessageBox::SetHandler({});
    fw::ui::Resources::SetProvider({});
  }

  // The shown top-level dialog of the title, or null.
  static QDialog* ShownDialog(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog != nullptr && dialog->isVisible() && dialog->windowTitle() == title) return dialog;
    }
    return nullptr;
  }
  // Runs the step once the dialog of the title shows (polled from the event loop).
  static void WhenShown(const QString& title, std::function<void(QDialog&)> step) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, title, step] {
      if (QDialog* dialog = ShownDialog(title)) {
        timer->stop();
        timer->deleteLater();
        step(*dialog);
      }
    });
    timer->start(5);
  }

  FormEntryFixture fixture;
  std::vector<std::wstring> questions;
  std::vector<unsigned> flagsAsked;
  int answer = fw::kIdNo;
};

}  // namespace test
