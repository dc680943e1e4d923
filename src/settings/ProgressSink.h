// The window half of the progress dialogs, as the settings library sees it. The window layer
// installs a sink at start-up; without one (batch runs, tests) progress is shown nowhere.
#pragma once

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

  virtual ~ProgressSink() = default;

  // A pending marquee dialog without parent window, captioned with the string id; none when
  // the dialog cannot be made.
  [[nodiscard]] virtual std::unique_ptr<MarqueeDialog> CreateMarqueeBar(unsigned title,
                                                                        unsigned delayMs,
                                                                        bool showCancel) = 0;

  // The installed sink, or null. The caller keeps the sink alive while it is installed.
  static ProgressSink* Get() { return Slot(); }
  static void Set(ProgressSink* sink) { Slot() = sink; }

 private:
  static ProgressSink*& Slot() {
    static ProgressSink* sink = nullptr;
    return sink;
  }
};
