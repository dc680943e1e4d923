// One custom export definition of a formset: an "Export" element of the formset's
// "FsCustSettings" XML. The constructor reads the element at the document's main position
// ("Standard" exports read nothing else); missing elements leave their field at its default,
// texts are taken as they stand. ParseCustomExportSettings gives the list of a whole text: one
// per "Export" child of the root, in order, or the two standard exports (PDF, then slide deck)
// when the text is empty, not well-formed or holds no "Export".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {
class XmlDocument;
}

class CCustomExportSettings {
 public:
  // OnErrorAction
  static constexpr std::int32_t kNoValidation = 0;
  static constexpr std::int32_t kValidateAndGoOn = 1;
  static constexpr std::int32_t kValidateAndStop = 2;
  // PromptType
  static constexpr std::int32_t kPromptNone = 0;
  static constexpr std::int32_t kPromptFile = 1;
  static constexpr std::int32_t kPromptFolder = 2;
  static constexpr std::int32_t kPromptStandardPdf = 3;
  static constexpr std::int32_t kPromptStandardSlides = 4;
  // DeliveryFormat
  static constexpr std::int32_t kDeliveryNone = 0;
  static constexpr std::int32_t kDeliveryIni = 1;
  static constexpr std::int32_t kDeliveryXml = 2;
  static constexpr std::int32_t kDeliveryDravelin = 3;

  CCustomExportSettings() = default;
  // Reads the "Export" element at the main position; the position is left where it was.
  explicit CCustomExportSettings(fw::XmlDocument& xml);

  std::int32_t OnErrorAction = kNoValidation;
  std::wstring OnErrorMessage;  // "\n" pairs become line breaks
  std::wstring ExportKey;       // else MenuText without spaces
  std::wstring MenuText;
  std::wstring PromptHeading;
  std::wstring PromptDefaultFolder;
  std::wstring SaveAsDescription;
  std::wstring SaveAsExtension;
  std::wstring NamePrefix;
  std::wstring NameFormula;
  std::wstring DeliveryTransform;
  std::wstring DeliveryFormset;
  std::wstring DeliveryXmlContent;  // the whole element's markup
  std::int32_t PromptType = kPromptNone;
  std::int32_t DeliveryFormat = kDeliveryNone;
  std::wstring ShellOperation;
  std::wstring ShellFile;
  std::wstring ShellParameters;
  std::wstring ShellDirectory;
  std::int32_t ShowCmd = 1;

  // The ShowCmd of a text: "normal" 1, "minimize" 2, "maximize" 3, "hide" 0 (any case); text
  // starting with a digit is the number when it is 0 to 11; anything else 1.
  [[nodiscard]] static std::int32_t ShowCmdOf(std::wstring_view text);
};

// The built-in definitions text.
inline constexpr std::wstring_view kDefaultCustomExports =
    L"<Custom>\t\t<Export Standard=\"GenericPdf\" />\t\t<Export Standard=\"GenericPpt\" />\t\t"
    L"</Custom>";

[[nodiscard]] std::vector<std::shared_ptr<CCustomExportSettings>> ParseCustomExportSettings(
    std::wstring_view text);
