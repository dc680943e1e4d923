// Data exchange between a dialog's fields and its controls, in either direction. A field that
// refuses its control's text (a number that is none) is reported once, gets the focus, and
// marks the exchange failed.
#pragma once

#include <string>

namespace fw::ui {

class Dialog;

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  [[nodiscard]] bool Saving() const { return saving_; }
  [[nodiscard]] bool Failed() const { return failedControl_ != 0; }
  [[nodiscard]] unsigned FailedControl() const { return failedControl_; }

  void Text(unsigned id, std::wstring& value);
  void Int(unsigned id, int& value);
  // Check box: 0, 1 or 2.
  void Check(unsigned id, int& value);
  // The radio buttons of the group that starts at firstId: the index of the checked one, -1 none.
  void Radio(unsigned firstId, int& index);
  // Selected index of a combo box or list box, -1 for none.
  void ComboIndex(unsigned id, int& index);
  void ListIndex(unsigned id, int& index);

 private:
  void Fail(unsigned id, unsigned messageId);

  Dialog& dialog_;
  bool saving_;
  unsigned failedControl_ = 0;
};

}  // namespace fw::ui
