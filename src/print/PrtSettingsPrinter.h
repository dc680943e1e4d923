// The printer half of the print set-up (kPrtSettingsEx): reading it from the printer handles,
// making the named CUPS destination the handles' printer, and writing it into a device mode.
#pragma once

class kPrtSettingsEx;

namespace print {

struct PrinterHandles;

// LoadDefaults, then the device mode's orientation, paper size and source where its mask has
// them, and the device name; a missing handle is skipped.
void FromDevMode(kPrtSettingsEx& settings, const PrinterHandles& handles);
// Makes the named CUPS destination the one the handles describe, with its current options and
// the set-up applied; the handles change only on success.
bool ToPrinterHandles(const kPrtSettingsEx& settings, PrinterHandles& handles);
// Writes orientation, source and paper size into the device mode's fields that its mask has,
// each unless it is -1; false without a device mode.
bool ApplyToDevMode(const kPrtSettingsEx& settings, PrinterHandles& handles);

}  // namespace print
