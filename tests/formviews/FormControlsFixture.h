// A form entry window on its own for the control tests: a shown top-level window (the "parent
// frame") holding a form entry window without a form, and records of what the controls post or
// send to either. The window's own handlers of those messages are replaced by recorders, so a
// control's messages are seen as they were posted. Editors are the forms library's classes,
// attached to the window, with what the controls set on them recorded.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FormEntryHost.h"
#include "forms/FeItem.h"
#include "formviews/WndFormEntry.h"
#include "fw/ui/Window.h"
#include "fw/ui/WindowMessages.h"

namespace test {

struct Posted {
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Posted& p) {
  return out << "{" << p.message << ", " << p.wParam << ", " << p.lParam << "}";
}

// A text editor that records the texts and values the edit control hands it.
class TestText : public feText {
 public:
  TestText() : feText(LRect{0, 0, 1000, -200}, L"Field", 1, 2) {}
  void SetText(const std::wstring& text) override {
    feText::SetText(text);
    texts.push_back(text);
  }
  void PostValue(bool final) override { posts.push_back({Qry_Text(), final}); }
  std::vector<std::wstring> texts;
  std::vector<std::pair<std::wstring, bool>> posts;
};

class TestCheckbox : public feCheckbox {
 public:
  TestCheckbox() : feCheckbox(LRect{0, 0, 200, -200}, L"Agree", 1, 3) {}
  void PostValue(bool final) override { posts.push_back({value, final}); }
  std::vector<std::pair<int, bool>> posts;
};

class FormControlsFixture : private FormEntryApp, public fw::ui::Window {
 public:
  // The private messages the controls post to the form entry window.
  static constexpr unsigned kRecorded[] = {fw::ui::msg::kFormDeactivateEditor,
                                           fw::ui::msg::kFormNextEditor,
                                           fw::ui::msg::kFormPrevEditor,
                                           fw::ui::msg::kFormNextRowItem,
                                           fw::ui::msg::kFormPrevRowItem,
                                           fw::ui::msg::kMouseWheel,
                                           fw::ui::msg::kNotify,
                                           fw::ui::msg::kFormScriptEvent};
  static constexpr unsigned kCmdNextPane = 40047;

  explicit FormControlsFixture(int width = 400, int height = 300) {
    Move(0, 0, width, height);
    window_ = std::make_unique<kWndFormEntry>(this);
    created_ = window_->Create(fw::Rect{0, 0, width, height}, FormEntryHost::kViewChildId);
    for (const unsigned message : kRecorded) Record(message);
    for (unsigned message = fw::ui::msg::kFormCalendar; message <= fw::ui::msg::kFormRestoreRow;
         ++message)
      Record(message);
    SetMessageHandler(fw::ui::msg::kCommand, [this](std::uintptr_t w, std::intptr_t) {
      commands.push_back(fw::ui::msg::LowWord(w));
      return std::intptr_t{1};
    });
    Show();
    window_->Show();
    QApplication::setActiveWindow(Widget());
    static_cast<void>(QTest::qWaitForWindowActive(Widget()));
  }
  ~FormControlsFixture() override { window_.reset(); }
  FormControlsFixture(const FormControlsFixture&) = delete;
  FormControlsFixture& operator=(const FormControlsFixture&) = delete;

  [[nodiscard]] bool Created() const { return created_; }
  [[nodiscard]] kWndFormEntry& Form() { return *window_; }

  static void Pump() { FormEntryHost::Pump(); }

  // What was posted of the message number, in order.
  [[nodiscard]] std::vector<Posted> Of(unsigned message) const {
    std::vector<Posted> out;
    for (const Posted& p : posted)
      if (p.message == message) out.push_back(p);
    return out;
  }
  [[nodiscard]] std::vector<unsigned> Messages() const {
    std::vector<unsigned> out;
    for (const Posted& p : posted) out.push_back(p.message);
    return out;
  }

  // A key press (and release) with the text it types, sent to the widget as the user's.
  static void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
  }
  // Types every character of the text.
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) Key(widget, 0, Qt::NoModifier, QString(c));
  }

  std::vector<Posted> posted;
  std::vector<unsigned> commands;

 private:
  void Record(unsigned message) {
    window_->SetMessageHandler(message, [this, message](std::uintptr_t w, std::intptr_t l) {
      posted.push_back({message, w, l});
      return std::intptr_t{0};
    });
  }

  bool created_ = false;
  std::unique_ptr<kWndFormEntry> window_;
};

}  // namespace test
