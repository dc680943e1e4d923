// The printer system as the print layer reaches it: the CUPS destinations of the scheduler
// that CUPS_SERVER (or the client configuration) names, the set-up a destination holds now in
// the Windows codes of the printer set-ups, and handing a PDF file to a destination as a job.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "print/PrintJob.h"

namespace print {

using JobOptionList = std::vector<std::pair<std::string, std::string>>;

struct CupsDestination {
  std::string name;  // "name", or "name/instance" for an instance
  bool isDefault = false;
  std::string makeAndModel;
  std::string deviceUri;
};

// Every destination the scheduler and the user's lpoptions offer; empty when the scheduler
// cannot be reached.
[[nodiscard]] std::vector<CupsDestination> ListCupsDestinations();
// The default destination (LPDEST, PRINTER, lpoptions, the scheduler's default), if any.
[[nodiscard]] std::optional<CupsDestination> DefaultCupsDestination();

// The device mode of a destination's current set-up: orientation from
// "orientation-requested", paper size from "media", paper source from "InputSlot". A field is
// in the mask when the destination supports its option or holds a default for it; its value
// is that default in the Windows codes (the device mode's defaults when there is none or the
// code is unknown). Nothing when the destination cannot be read.
[[nodiscard]] std::optional<DevMode> ReadCupsDevMode(const std::string& destination);

// The destination's default resolution in dots per inch (its horizontal one); 600 when it
// names none or cannot be read.
[[nodiscard]] int CupsDestinationDpi(const std::string& destination);

// The default destination's current set-up as printer handles; false (printer unchanged)
// without a default destination.
[[nodiscard]] bool DefaultPrinterHandles(PrinterHandles& printer);

// The destination's names as the device names hold them.
[[nodiscard]] DevNames CupsDevNames(const CupsDestination& destination);

// The InputSlot name of a Windows paper-bin code (1 "Upper", 7 "Auto", 14 "Cassette", ...);
// empty for a code without one.
[[nodiscard]] std::string InputSlotOfBin(int bin);
// The paper-bin code of an InputSlot name (exact name); 0 when none has it.
[[nodiscard]] int BinOfInputSlot(std::string_view slot);

// Prints the PDF file on the destination as a job with that title and options; the job id, or
// 0 with error set to the printer system's text.
[[nodiscard]] int SubmitCupsPdfJob(const std::string& destination, const std::filesystem::path& pdf,
                                   const std::string& title, const JobOptionList& options,
                                   std::wstring& error);

}  // namespace print
