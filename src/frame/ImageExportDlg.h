// The image export options dialog (template 1091): the exported image's width, height and margin
// in pixels, its resolution (High, Medium or Low), the JPEG quality (shown only for a file type
// other than the first) and whether field measurement markers are included. It validates the
// numbers on OK and changes no settings; its creator fills the members and reads them back.
#pragma once

#include <map>
#include <string>

#include "fw/ui/Dialog.h"

class CImageExportDlg : public fw::ui::Dialog {
 public:
  // Control ids of template 1091.
  static constexpr unsigned kEditWidth = 4091;
  static constexpr unsigned kEditHeight = 4092;
  static constexpr unsigned kEditMargin = 4093;
  static constexpr unsigned kEditQuality = 4094;
  static constexpr unsigned kSpinWidth = 4135;
  static constexpr unsigned kSpinHeight = 4131;
  static constexpr unsigned kSpinMargin = 4133;
  static constexpr unsigned kSpinQuality = 4134;
  static constexpr unsigned kQualityGroup = 40909;
  static constexpr unsigned kResolutionList = 4180;
  static constexpr unsigned kIncludeMarkers = 41040;
  // Posted to itself with a control id: that control takes the keyboard focus.
  static constexpr unsigned kMsgFocusField = 1833;

  enum Resolution { kHigh = 0, kMedium = 1, kLow = 2 };

  explicit CImageExportDlg(fw::ui::Window* parent = nullptr);

  // Filled by the creator; 0 hides the quality controls.
  int fileTypeIndex = 0;
  int width = 0;
  int height = 0;
  int margin = 0;
  int resolutionChoice = kHigh;
  // Pixels per inch, set by OK: 300, 150 or 75.
  int resolution = 0;
  std::wstring qualityText;
  int includeMarkers = 0;

  // An up-down control's range, acceleration and position; the size ones write their position
  // into their edit box.
  struct Spin {
    int lower = 0;
    int upper = 0;
    int step = 1;
    int position = 0;
    unsigned buddy = 0;
  };
  [[nodiscard]] const Spin* SpinOf(unsigned id) const;
  // An arrow of the up-down pressed (delta 1 up, -1 down): false when the change is refused.
  bool StepSpin(unsigned id, int delta);
  // The id of the field that took the focus after a refused OK; 0 before.
  [[nodiscard]] unsigned FocusedField() const { return focusedField_; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::ui::DataExchange& exchange) override;

 private:
  // The edit box's whole text as an integer inside the range; false (reported) otherwise.
  bool ReadSize(unsigned spinId, unsigned nameId, int& value);
  void Refuse(unsigned field, const std::wstring& name, const std::wstring& lower,
              const std::wstring& upper);

  std::map<unsigned, Spin> spins_;
  unsigned focusedField_ = 0;
};
