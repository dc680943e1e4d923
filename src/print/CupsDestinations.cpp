// The CUPS destinations, their current set-up in the printer set-ups' codes, and PDF jobs.
#include "print/CupsDestinations.h"

#include <cups/cups.h>

#include <memory>
#include <utility>

#include "fw/core/Text.h"
#include "print/PaperSizes.h"
#include "settings/CupsResolution.h"

namespace print {

namespace {

// IPP "orientation-requested" values.
constexpr int kIppPortrait = 3;
// The IPP values 3 to 6 collapse to two device-mode codes, because the reverse forms have no code
// of their own here: 4 and 5 both become landscape, 3 and 6 both become portrait.
constexpr int kIppLandscape = 4;
constexpr int kIppReverseLandscape = 5;
constexpr int kIppReversePortrait = 6;
// These two are the device mode's orientation codes, which OrientationOfIpp answers. Neither is 0,
// so 0 stays free to mean "no known orientation".
constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

// One row serves both directions, code to name and name to code, so codes and names must each stay
// unique. With a duplicate, the lookups would answer the first row.
struct BinSlot {
  int bin;
  const char* slot;
};

// The Windows paper-bin codes and the InputSlot names of CUPS and PPD files.
constexpr BinSlot kBinSlots[] = {
    {1, "Upper"},          {2, "Lower"},           {3, "Middle"},         {4, "Manual"},
    {5, "Envelope"},       {6, "EnvManual"},       {7, "Auto"},           {8, "Tractor"},
    {9, "AnySmallFormat"}, {10, "AnyLargeFormat"}, {11, "LargeCapacity"}, {14, "Cassette"},
    {15, "FormSource"},
};

// Owns the array that CUPS allocates. A cups_dest_t pointer taken from it, as Find returns, dies
// with this object, so copy out whatever must live longer. Copying is disabled because two owners
// would free the array twice.
struct Dests {
  cups_dest_t* list = nullptr;
  int count = 0;
  Dests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &list); }
  ~Dests() { cupsFreeDests(count, list); }
  Dests(const Dests&) = delete;
  Dests& operator=(const Dests&) = delete;
};

// Owns the capability record of one destination. The record is null when CUPS cannot get it, for
// example from an unreachable printer, so test info before use.
struct DestInfo {
  cups_dinfo_t* info = nullptr;
  explicit DestInfo(cups_dest_t* dest) : info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {}
  ~DestInfo() {
    if (info != nullptr) cupsFreeDestInfo(info);
  }
  DestInfo(const DestInfo&) = delete;
  DestInfo& operator=(const DestInfo&) = delete;
};

// The instance is part of the identity: queue "office" with instance "draft" gives "office/draft",
// while the plain queue gives "office". Find compares against exactly this form.
std::string FullName(const cups_dest_t& dest) {
  std::string name = dest.name;
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

// Copies every text into the result, so it stays valid after the destination list is freed.
CupsDestination Describe(const cups_dest_t& dest) {
  CupsDestination destination;
  destination.name = FullName(dest);
  destination.isDefault = dest.is_default != 0;
  const auto option = [&](const char* name) {
    // An absent option comes back as null, which must not reach the std::string constructor; it is
    // stored as an empty text instead.
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return std::string(value != nullptr ? value : "");
  };
  destination.makeAndModel = option("printer-make-and-model");
  destination.deviceUri = option("device-uri");
  return destination;
}

// The destination of that exact name ("name" or "name/instance") in the list.
cups_dest_t* Find(const Dests& dests, const std::string& name) {
  for (int i = 0; i < dests.count; ++i) {
    if (FullName(dests.list[i]) == name) return &dests.list[i];
  }
  return nullptr;
}

// Without a capability record the answer is false, and ReadCupsDevMode then relies on the stored
// default alone.
bool Supports(cups_dest_t* dest, const DestInfo& info, const char* option) {
  if (info.info == nullptr) return false;
  ipp_attribute_t* values = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info.info, option);
  // An attribute can be present and still carry only a "no value" or "not settable" tag, so its
  // presence alone does not prove support.
  return values != nullptr && ippGetCount(values) > 0 &&
         ippGetValueTag(values) != IPP_TAG_NOVALUE && ippGetValueTag(values) != IPP_TAG_NOTSETTABLE;
}

// The destination's default of an option: its lpoptions or queue default; empty for none.
std::string DefaultOf(const cups_dest_t& dest, const char* option) {
  const char* value = cupsGetOption(option, dest.num_options, dest.options);
  if (value == nullptr) return {};
  std::string text = value;
  // A list ("iso_a4_210x297mm,tray-1") names the media first.
  if (const std::size_t comma = text.find(','); comma != std::string::npos) text.resize(comma);
  return text;
}

// Text that does not start with a number, the empty text included, reads as 0 and falls through to
// the answer 0. For example "5" gives 2 and "6" gives 1.
int OrientationOfIpp(const std::string& value) {
  const int ipp = std::atoi(value.c_str());
  if (ipp == kIppPortrait || ipp == kIppReversePortrait) return kPortrait;
  if (ipp == kIppLandscape || ipp == kIppReverseLandscape) return kLandscape;
  return 0;
}

}  // namespace

std::vector<CupsDestination> ListCupsDestinations() {
  Dests dests;
  std::vector<CupsDestination> destinations;
  for (int i = 0; i < dests.count; ++i) destinations.push_back(Describe(dests.list[i]));
  return destinations;
}

std::optional<CupsDestination> DefaultCupsDestination() {
  Dests dests;
  // Null for both name and instance asks CUPS for the default entry of this list. The pointer
  // leads into dests, so Describe has to copy before the function returns.
  cups_dest_t* dest = cupsGetDest(nullptr, nullptr, dests.count, dests.list);
  if (dest == nullptr) return std::nullopt;
  return Describe(*dest);
}

std::optional<DevMode> ReadCupsDevMode(const std::string& destination) {
  Dests dests;
  cups_dest_t* dest = Find(dests, destination);
  if (dest == nullptr) return std::nullopt;
  // Declared after dests, so it is released before the list that holds dest.
  const DestInfo info(dest);
  DevMode mode;
  const std::string orientation = DefaultOf(*dest, "orientation-requested");
  // The mask bit and the value are decided separately. A supported option without a default sets
  // the bit and leaves DevMode's own value, while a default of "4" sets the bit and orientation 2.
  // Paper size and source follow the same pattern.
  if (Supports(dest, info, CUPS_ORIENTATION) || !orientation.empty()) {
    mode.fields |= DevMode::kOrientation;
    if (const int code = OrientationOfIpp(orientation); code != 0) mode.orientation = code;
  }
  const std::string media = DefaultOf(*dest, CUPS_MEDIA);
  if (Supports(dest, info, CUPS_MEDIA) || !media.empty()) {
    mode.fields |= DevMode::kPaperSize;
    if (const int code = PaperCodeOfMedia(media); code != 0) mode.paperSize = code;
  }
  const std::string slot = DefaultOf(*dest, "InputSlot");
  if (Supports(dest, info, "InputSlot") || !slot.empty()) {
    mode.fields |= DevMode::kDefaultSource;
    // "Cassette" becomes 14. A slot name outside the table gives 0, so the source is marked as
    // present but keeps its initial value.
    if (const int bin = BinOfInputSlot(slot); bin != 0) mode.defaultSource = bin;
  }
  return mode;
}

int CupsDestinationDpi(const std::string& destination) {
  constexpr int kDefaultDpi = 600;
  Dests dests;
  cups_dest_t* dest = Find(dests, destination);
  if (dest == nullptr) return kDefaultDpi;
  const DestInfo info(dest);
  if (info.info == nullptr) return kDefaultDpi;
  const int dpi = CupsDefaultDpi(dest, info.info);
  // A resolution of 0 or less counts as none, so callers can divide by the result.
  return dpi > 0 ? dpi : kDefaultDpi;
}

bool DefaultPrinterHandles(PrinterHandles& printer) {
  const std::optional<CupsDestination> destination = DefaultCupsDestination();
  if (!destination) return false;
  // This fetches the list anew, so the default found above may have gone in the meantime; hence
  // the second test. The printer is written only after both steps have succeeded.
  std::optional<DevMode> mode = ReadCupsDevMode(destination->name);
  if (!mode) return false;
  printer.devMode = std::move(mode);
  printer.devNames = CupsDevNames(*destination);
  return true;
}

DevNames CupsDevNames(const CupsDestination& destination) {
  return {fw::Utf8ToWide(destination.makeAndModel), fw::Utf8ToWide(destination.name),
          fw::Utf8ToWide(destination.deviceUri)};
}

std::string InputSlotOfBin(int bin) {
  for (const BinSlot& known : kBinSlots) {
    if (known.bin == bin) return known.slot;
  }
  return {};
}

int BinOfInputSlot(std::string_view slot) {
  for (const BinSlot& known : kBinSlots) {
    if (slot == known.slot) return known.bin;
  }
  return 0;
}

int SubmitCupsPdfJob(const std::string& destination, const std::filesystem::path& pdf,
                     const std::string& title, const JobOptionList& options, std::wstring& error) {
  cups_option_t* list = nullptr;
  int count = 0;
  for (const auto& [name, value] : options) {
    // CUPS may move the array when it grows, so both the new count and the list pointer are
    // carried into the next call. A repeated name replaces the earlier value.
    count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  }
  // The name may carry an instance ("name/instance"); the job goes to the queue.
  const std::string queue = destination.substr(0, destination.find('/'));
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), pdf.string().c_str(),
                                 title.c_str(), count, list);
  // CUPS allocated the options, and they are released before the result is tested, so both
  // outcomes free them.
  cupsFreeOptions(count, list);
  // Job ids start above 0, so 0 marks failure. The error text is left untouched on success.
  if (job == 0) {
    const char* text = cupsLastErrorString();
    error = fw::Utf8ToWide(text != nullptr && *text ? text : "The printer system refused the job");
  }
  return job;
}

}  // namespace print
