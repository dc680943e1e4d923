// The window half of the progress dialogs, as the settings library sees it. The window layer
// installs a sink at start-up; without one (batch runs, tests) progress is shown nowhere.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

class ProgressSink {
 public:
  // A marquee dialog that shows itself once its delay has passed.
  class MarqueeDialog {
   public:
    virtual ~MarqueeDialog() = default;
    // Creates the window when its show time has come (once; a failed window is not retried).
    virtual void ShowIfDue() = 0;
    [[nodiscard]] virtual bool HasWindow() const = 0;
    // Dispatches the thread's waiting messages through the dialog.
    virtual void PumpMessages() = 0;
    // Enables the owner again and destroys the window.
    virtual void DestroyWindow() = 0;
  };

  // A percentage dialog that shows itself only for long work: once its delay has passed while
  // the work is still below half done.
  class PercentDialog {
   public:
    virtual ~PercentDialog() = default;
    // Creates the window (range 0 to range, step 1, at position, no Cancel button) when due.
    virtual void ShowIfDue(int position, int range) = 0;
    [[nodiscard]] virtual bool HasWindow() const = 0;
    // Dispatches the thread's waiting messages through the dialog.
    virtual void PumpMessages() = 0;
    // Moves the bar and shows the percentage of the range followed by a percent sign.
    virtual void SetPosition(int position) = 0;
    // Enables the owner again and destroys the window.
    virtual void DestroyWindow() = 0;

    // One report of the work: pumps and moves the bar once the window exists, else shows the
    // window when due.
    void Report(int position, int range) {
      if (HasWindow()) {
        PumpMessages();
        SetPosition(position);
      } else {
        ShowIfDue(position, range);
      }
    }
  };

  virtual ~ProgressSink() = default;

  // Milliseconds of the steady clock: the start ticks of the dialogs.
  static std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  // A percentage dialog of the installed sink timed from now; none without a sink.
  static std::unique_ptr<PercentDialog> StartPercentDialog(unsigned title, unsigned delayMs) {
    ProgressSink* sink = Get();
    return sink != nullptr ? sink->CreatePercentDialog(title, NowMs(), delayMs) : nullptr;
  }

  // A pending marquee dialog without parent window, captioned with the string id; none when
  // the dialog cannot be made.
  [[nodiscard]] virtual std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned title,
                                                                        unsigned delayMs,
                                                                        bool showCancel) = 0;

  // A pending percentage dialog captioned with the string id, timed from startTick (the
  // steady clock in milliseconds); none when the sink has no such dialog.
  [[nodiscard]] virtual std::unique_ptr<PercentDialog> CreatePercentDialog(unsigned title,
                                                                           std::uint64_t startTick,
                                                                           unsigned delayMs) {
    (void)title;
    (void)startTick;
    (void)delayMs;
    return nullptr;
  }

  // The installed sink, or null. The caller keeps the sink alive while it is installed.
  static ProgressSink* Get() { return Slot(); }
  static void Set(ProgressSink* sink) { Slot() = sink; }

 private:
  static ProgressSink*& Slot() {
    static ProgressSink* sink = nullptr;
    return sink;
  }
};
