// What the end-to-end roads share: failing the run with a message, and the driver that takes
// the road's steps one by one as the running program's windows come up. Header-only.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace road {

inline constexpr auto kStepTime = std::chrono::seconds(30);

// The program's name in its failure lines.
inline const char*& ProgramName() {
  static const char* name = "road";
  return name;
}

[[noreturn]] inline void Die(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", ProgramName(), what.c_str());
  std::fflush(stdout);
  std::_Exit(3);
}

inline void Expect(bool condition, const std::string& what) {
  if (!condition) Die("unexpected: " + what);
}

inline std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

inline QWidget* Modal() { return QApplication::activeModalWidget(); }

// One step of the road: it acts once its condition holds, each step within kStepTime.
struct Step {
  const char* what;
  std::function<bool()> ready;
  std::function<void()> act;
};

// Runs the steps from a timer of its own. A message box ends the run. With kWatchDuringAct the
// next step is watched for while an action runs (an action that opens a modal window does not
// hold up the road); with kActThenWatch the watch waits for the action to end.
class Driver {
 public:
  enum Order { kWatchDuringAct, kActThenWatch };

  Driver(std::vector<Step> steps, Order order) : steps_(std::move(steps)), order_(order) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(100);
    started_ = std::chrono::steady_clock::now();
  }

 private:
  void Tick() {
    if (auto* box = qobject_cast<QMessageBox*>(Modal())) Die("message box: " + Utf8(box->text()));
    if (busy_ || next_ >= steps_.size()) return;
    const Step& step = steps_[next_];
    if (std::chrono::steady_clock::now() - started_ > kStepTime)
      Die(std::string("timed out waiting for: ") + step.what);
    if (!step.ready()) return;
    busy_ = true;
    QTimer::singleShot(0, [this] {
      const std::size_t at = next_++;
      if (order_ == kActThenWatch) steps_[at].act();
      started_ = std::chrono::steady_clock::now();
      busy_ = false;
      if (order_ == kWatchDuringAct) steps_[at].act();
    });
  }

  std::vector<Step> steps_;
  Order order_;
  std::size_t next_ = 0;
  bool busy_ = false;
  std::chrono::steady_clock::time_point started_;
  QTimer timer_;
};

}  // namespace road
