// Printer set-up values and their "|"-separated text.
#include "model/drawing/PrtSettings.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "fw/core/Archive.h"
#include "fw/core/CNumber.h"
#include "settings/SettingKeysPrint.h"
#include "settings/SystemRoutines.h"

// Fills a printer set-up from the settings store, from text or from an archive record, and writes
// the text and the record back. Both written forms keep one order: name, orientation, paper size,
// paper source, four texts. The struct declares paper source before paper size, so a change here
// must follow the written order and not the declaration.
FW_IMPLEMENT_SERIAL(kPrtSettingsDrawing, fw::Serializable, 1)

namespace {

constexpr std::uint8_t kPrtSettingsSchema = 1;
constexpr std::int16_t kNotSet = -1;

std::int16_t ToInt16(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

void kPrtSettingsEx::LoadDefaults() {
  extraText1.clear();
  extraText2.clear();
  extraText3.clear();
  extraText4.clear();
  orientation = ToInt16(setting::kPrintOrientation.Get());
  paperSize = ToInt16(setting::kPrintPaperSize.Get());
  paperSource = ToInt16(setting::kPrintPaperSource.Get());
  printerName.clear();
  static_cast<void>(GetDefaultPrinterName(printerName));
}

bool kPrtSettingsEx::FromString(std::wstring_view text) {
  std::vector<std::wstring_view> fields;
  while (true) {
    const std::size_t bar = text.find(L'|');
    fields.push_back(text.substr(0, bar));
    // The last field is pushed before the loop ends, so an empty text still yields one empty
    // field, which clears the printer name.
    if (bar == std::wstring_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  // A field that is not a 16-bit number reads as "not set", so it is never applied as 0.
  const auto number = [](std::wstring_view field) -> std::int16_t {
    const std::optional<int> value = fw::ParseIntAfterBlanks(field);
    // "40000" gives -1 here, where ToInt16 alone would wrap it to -25536.
    if (!value || *value < INT16_MIN || *value > INT16_MAX) return kNotSet;
    return ToInt16(*value);
  };
  std::wstring* texts[] = {&extraText1, &extraText2, &extraText3, &extraText4};
  for (std::size_t i = 0; i < fields.size() && i < 8; ++i) {
    switch (i) {
      case 0:
        printerName = fields[i];
        break;
      case 1:
        orientation = number(fields[i]);
        break;
      case 2:
        paperSize = number(fields[i]);
        break;
      case 3:
        paperSource = number(fields[i]);
        break;
      // Fields 4 to 7 land in texts 0 to 3; the loop's bound of 8 keeps the index inside the
      // array.
      default:
        *texts[i - 4] = fields[i];
        break;
    }
  }
  // Fields already taken stay assigned when the answer is false: "P|2|x|7" sets P, 2, -1 and 7 and
  // leaves the four texts as they were.
  return fields.size() >= 8;
}

std::wstring kPrtSettingsEx::ToString() const {
  if (printerName.empty()) return {};
  // Empty texts keep their bars, so "P|1|1|7||||" still reads back as eight fields.
  return printerName + L"|" + std::to_wstring(orientation) + L"|" + std::to_wstring(paperSize) +
         L"|" + std::to_wstring(paperSource) + L"|" + extraText1 + L"|" + extraText2 + L"|" +
         extraText3 + L"|" + extraText4;
}

kPrtSettingsDrawing::kPrtSettingsDrawing() {
  orientation = -1;
  paperSource = -1;
  paperSize = -1;
}

void kPrtSettingsDrawing::Serialize(fw::Archive& archive) {
  if (archive.IsStoring()) {
    archive << kPrtSettingsSchema;
    archive.WriteString(printerName);
    archive << orientation << paperSize << paperSource;
    for (const std::wstring* text : {&extraText1, &extraText2, &extraText3, &extraText4}) {
      archive.WriteString(*text);
    }
    return;
  }
  // The byte's value is dropped, but it must be read to reach the printer name behind it.
  static_cast<void>(archive.Read<std::uint8_t>());
  printerName = archive.ReadString();
  orientation = archive.Read<std::int16_t>();
  paperSize = archive.Read<std::int16_t>();
  paperSource = archive.Read<std::int16_t>();
  for (std::wstring* text : {&extraText1, &extraText2, &extraText3, &extraText4}) {
    *text = archive.ReadString();
  }
}
