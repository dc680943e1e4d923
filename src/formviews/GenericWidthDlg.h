// Dialog 1101: a length typed with its unit ("4 in", "7 cm"), stepped by the spin control beside
// the edit, and given back in logical units of the drawing's scale. A text without a unit word
// is read in inches, or in centimetres when the user measures in metric. OK keeps the dialog
// open with the help text 5498 in a stop box while the text is not a length. The dialog opens
// with its left edge at the anchor (moved left to stay on the desktop) and its bottom edge at
// the anchor's y.
#pragma once

#include <cstdint>
#include <string>

#include "formviews/Spinner.h"
#include "fw/draw/Point.h"
#include "fw/ui/Dialog.h"
#include "model/scale/Scale.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/DialogIds.h"
#include "resources/StringIds.h"

class CGenericWidthDlg : public fw::ui::Dialog {
 public:
  static constexpr unsigned kTemplateId = ids::dialogs::kGenericWidth;
  static constexpr unsigned kEditId = ids::controls::kWidthEdit;
  static constexpr unsigned kLabelId = ids::controls::kWidthLabel;
  static constexpr unsigned kSpinnerId = ids::controls::kWidthSpinner;
  static constexpr unsigned kStepUpCommand = ids::commands::kWidthStepUp;
  static constexpr unsigned kStepDownCommand = ids::commands::kWidthStepDown;
  // Step modes of kScale::ParseLength: none, one step up, one step down.
  static constexpr int kNoStep = 0;
  static constexpr int kStepUp = 3;
  static constexpr int kStepDown = 4;
  static constexpr unsigned kErrorTextId = ids::strings::kWidthEntryHelp;
  // The message box's stop icon.
  static constexpr unsigned kStopFlags = 16;

  // text: the current value as the scale formats it, or empty; caption: the title and the
  // label's text (without the colon); the anchor in screen pixels: where the left and the
  // bottom edge go.
  CGenericWidthDlg(fw::ui::Window* parent, const kScale& scale, std::wstring text,
                   std::wstring caption, int anchorX, int anchorY);
  ~CGenericWidthDlg() override;

  // The text parsed without a step: the length in logical units, 0 when it is not a length.
  [[nodiscard]] int GetWidth() const;
  [[nodiscard]] const std::wstring& Text() const { return text_; }
  // The unit of a text without a unit word: kScale::kRealCentimetre or kScale::kRealInch.
  [[nodiscard]] std::int32_t UnitKind() const { return unitKind_; }
  [[nodiscard]] const kSpinner& Spinner() const { return spinner_; }

  // The top-left corner of a dialog of the size: left edge at the smaller of anchorX and the
  // desktop's right edge less the width, bottom edge at anchorY.
  [[nodiscard]] static fw::Point Placement(int anchorX, int anchorY, int width, int height,
                                           int desktopRight);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  std::intptr_t WindowProc(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

 private:
  // Parses the text with the step mode; true and the length when it is one.
  bool Parse(int stepMode, const std::wstring& text, std::wstring& formatted,
             std::int32_t& lu) const;
  // The edit's text stepped; an edit that is not a length stays as it is.
  void Step(int stepMode);

  std::wstring text_;
  int stepUpMode_ = kStepUp;
  int stepDownMode_ = kStepDown;
  std::int32_t unitKind_ = kScale::kRealInch;
  unsigned errorTextId_ = kErrorTextId;
  int anchorX_ = 0;
  int anchorY_ = 0;
  const kScale& scale_;
  std::wstring caption_;
  kSpinner spinner_;
};
