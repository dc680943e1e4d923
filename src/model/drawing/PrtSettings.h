// Printer set-up values: kPrtSettingsEx, the set-up of a case as one "|"-separated text, and
// kPrtSettingsDrawing, the same fields in the record older drawings stored (read and dropped by
// the drawing). Applying a set-up to a printer belongs to the print layer
// (print/PrtSettingsPrinter.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/core/Serializable.h"

struct PrtSettingsFields {
  std::wstring printerName;
  std::int16_t orientation = 1;  // 1 portrait, 2 landscape
  std::int16_t paperSource = 7;  // automatic bin
  std::int16_t paperSize = 1;    // letter
  std::wstring extraText1;
  std::wstring extraText2;
  std::wstring extraText3;
  std::wstring extraText4;
};

class kPrtSettingsEx : public PrtSettingsFields {
 public:
  // The settings store's "PrintStd" values and the default printer's name (empty without one).
  void LoadDefaults();
  // "name|orientation|paper size|paper source|t1|t2|t3|t4": every field present is taken (a
  // number field that is not a 16-bit number reads -1, "not set"); true only when all eight
  // are present.
  bool FromString(std::wstring_view text);
  // The text form; empty when the printer name is.
  [[nodiscard]] std::wstring ToString() const;
};

class kPrtSettingsDrawing : public fw::Serializable, public PrtSettingsFields {
  FW_DECLARE_SERIAL(kPrtSettingsDrawing)

 public:
  kPrtSettingsDrawing();

  // Schema byte 1 (ignored when read), the printer name, orientation, paper size and paper
  // source as 16-bit values, the four texts.
  void Serialize(fw::Archive& archive) override;
};
