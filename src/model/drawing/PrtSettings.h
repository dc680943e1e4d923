// Printer set-up values: kPrtSettingsEx, the set-up of a case as one "|"-separated text, and
// kPrtSettingsDrawing, the same fields in the record older drawings stored (read and dropped by
// the drawing). Applying a set-up to a printer belongs to the print layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/core/Serializable.h"

namespace print {
struct PrinterHandles;
}  // namespace print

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

  // ---- The printer half (defined by the print library, src/print) ----
  // LoadDefaults, then the device mode's orientation, paper size and source where its mask has
  // them, and the device name; a missing handle is skipped.
  void FromDevMode(const print::PrinterHandles& handles);
  // Makes the named CUPS destination the one the handles describe, with its current options
  // and this set-up applied; the handles change only on success.
  bool ToPrinterHandles(print::PrinterHandles& handles) const;
  // Writes orientation, source and paper size into the device mode's fields that its mask
  // has, each unless it is -1; false without a device mode.
  bool ApplyToDevMode(print::PrinterHandles& handles) const;
};

class kPrtSettingsDrawing : public fw::Serializable, public PrtSettingsFields {
  FW_DECLARE_SERIAL(kPrtSettingsDrawing)

 public:
  kPrtSettingsDrawing();

  // Schema byte 1 (ignored when read), the printer name, orientation, paper size and paper
  // source as 16-bit values, the four texts.
  void Serialize(fw::Archive& archive) override;
};
