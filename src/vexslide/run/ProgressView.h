// What shows the progress window: the window half's view of frmProgressBar's state.
#pragma once

namespace vex {

class frmProgressBar;

// What shows the window. Refresh is called after every change, Pump lets pending window events
// run, Close takes the window down.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void Refresh(const frmProgressBar& bar) = 0;
  virtual void Pump() = 0;
  virtual void Close() = 0;
};

}  // namespace vex
