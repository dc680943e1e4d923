/*
 * Turns the XML text of a formset's custom exports into a list of settings objects.
 * ParseCustomExportSettings walks the Export elements and builds one CCustomExportSettings from
 * each, while the reader stands on it. The constructor and its helpers share that reader's
 * position: the Export element is saved under one name, each lookup starts again from it, and it
 * is restored at the end so that the walk can go on. Text that yields no export is replaced by the
 * default list, which LoadCustomExportSettings then appends to the caller's list like any other.
 */
#include "document/CustomExportSettings.h"

#include <optional>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "resources/StringIds.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

constexpr const wchar_t* kExportPos = L"customExport";

// The element at the path below the "Export" element saved as kExportPos, searched from its
// first child; the document is left on that element (or on nothing when absent).
bool FindBelowExport(fw::XmlDocument& xml, std::wstring_view path) {
  // Needs the SavePos of the constructor. Going back each time lets the lookups run in any order,
  // whichever element the last one ended on.
  xml.RestorePos(kExportPos);
  xml.IntoElem();
  xml.ResetMainPos();
  return xml.FindElem(path);
}

// Tells an absent element (no value) from an empty one (an empty string). ReadText therefore keeps
// the field's value for the first and empties the field for the second.
std::optional<std::wstring> TextAt(fw::XmlDocument& xml, std::wstring_view path) {
  if (!FindBelowExport(xml, path)) return std::nullopt;
  return xml.GetData();
}

void ReadText(fw::XmlDocument& xml, std::wstring_view path, std::wstring& field) {
  if (std::optional<std::wstring> text = TextAt(xml, path)) field = std::move(*text);
}

std::wstring ReplaceAll(std::wstring text, std::wstring_view from, std::wstring_view to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since an empty one is found at
  // every position.
  for (std::size_t at = text.find(from); at != std::wstring::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

std::int32_t CCustomExportSettings::ShowCmdOf(std::wstring_view text) {
  if (fw::EqualsNoCase(text, L"normal")) return 1;
  if (fw::EqualsNoCase(text, L"minimize")) return 2;
  if (fw::EqualsNoCase(text, L"maximize")) return 3;
  if (fw::EqualsNoCase(text, L"hide")) return 0;
  // Text that does not begin with a digit, such as "-1" or an unknown word, counts as normal.
  if (text.empty() || text[0] < L'0' || text[0] > L'9') return 1;
  std::int32_t value = 0;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') break;
    value = value * 10 + (c - L'0');
    // Tested after each digit, so a long number cannot overflow: "12" reaches 12 and gives 1.
    // "7abc" stops at the letter and gives 7.
    if (value > 11) return 1;
  }
  return value;
}

CCustomExportSettings::CCustomExportSettings(fw::XmlDocument& xml) {
  // A standard export is complete with its key, text and prompt type; its child elements are not
  // read and the reader has not moved when the constructor returns.
  const std::wstring standard = xml.GetAttrib(L"Standard");
  if (fw::EqualsNoCase(standard, L"GenericPdf")) {
    ExportKey = L"GenericPdf";
    MenuText = fw::StringTable::Load(ids::strings::kExportMenuCreatePdf);
    PromptType = kPromptStandardPdf;
    return;
  }
  if (fw::EqualsNoCase(standard, L"GenericPpt")) {
    ExportKey = L"GenericPpt";
    MenuText = fw::StringTable::Load(ids::strings::kExportMenuCreatePresentation);
    PromptType = kPromptStandardSlides;
    return;
  }
  xml.SavePos(kExportPos);

  if (FindBelowExport(xml, L"Validation/OnError")) {
    // Only "stop" in any letter case stops the export; any other action goes on.
    OnErrorAction =
        fw::EqualsNoCase(xml.GetAttrib(L"Action"), L"stop") ? kValidateAndStop : kValidateAndGoOn;
    // The attribute spells a line break as a backslash and an n, two characters that become a
    // carriage return and a line feed.
    OnErrorMessage = ReplaceAll(xml.GetAttrib(L"Message"), L"\\n", L"\r\n");
  }
  ReadText(xml, L"ExportKey", ExportKey);
  ReadText(xml, L"MenuText", MenuText);
  // Must follow the reading of MenuText: without a key, "Send To Agency" gives "SendToAgency".
  // Only spaces are left out.
  if (ExportKey.empty()) {
    for (const wchar_t c : MenuText) {
      if (c != L' ') ExportKey += c;
    }
  }
  ReadText(xml, L"Prompt/Heading", PromptHeading);
  ReadText(xml, L"Prompt/DefaultFolder", PromptDefaultFolder);
  ReadText(xml, L"Prompt/Type/File/SaveAsType/Description", SaveAsDescription);
  ReadText(xml, L"Prompt/Type/File/SaveAsType/Extension", SaveAsExtension);
  ReadText(xml, L"Prompt/Type/File/NamePrefix", NamePrefix);
  ReadText(xml, L"Prompt/Type/File/NameFormula", NameFormula);
  ReadText(xml, L"Delivery/Transform", DeliveryTransform);
  ReadText(xml, L"Delivery/Formset", DeliveryFormset);
  if (FindBelowExport(xml, L"Delivery/XmlContent")) DeliveryXmlContent = xml.GetSubDoc();
  // File wins when both elements are present; with neither, PromptType keeps its initial value.
  if (FindBelowExport(xml, L"Prompt/Type/File")) {
    PromptType = kPromptFile;
  } else if (FindBelowExport(xml, L"Prompt/Type/Folder")) {
    PromptType = kPromptFolder;
  }
  if (const std::optional<std::wstring> format = TextAt(xml, L"Delivery/Format")) {
    // An unknown format leaves DeliveryFormat at its initial value.
    if (fw::EqualsNoCase(*format, L"ini")) {
      DeliveryFormat = kDeliveryIni;
    } else if (fw::EqualsNoCase(*format, L"xml")) {
      DeliveryFormat = kDeliveryXml;
    } else if (fw::EqualsNoCase(*format, L"dravelin")) {
      DeliveryFormat = kDeliveryDravelin;
    }
  }
  ReadText(xml, L"ShellExecute/Operation", ShellOperation);
  ReadText(xml, L"ShellExecute/File", ShellFile);
  ReadText(xml, L"ShellExecute/Parameters", ShellParameters);
  ReadText(xml, L"ShellExecute/Directory", ShellDirectory);
  if (const std::optional<std::wstring> show = TextAt(xml, L"ShellExecute/ShowCmd"))
    ShowCmd = ShowCmdOf(*show);

  // Back on the Export element, so that the caller's next FindElem looks among its siblings and
  // not among its children.
  xml.RestorePos(kExportPos);
}

std::vector<std::shared_ptr<CCustomExportSettings>> ParseCustomExportSettings(
    std::wstring_view text) {
  std::vector<std::shared_ptr<CCustomExportSettings>> list;
  fw::XmlDocument xml;
  // The first FindElem goes to the root element, whose name is not checked.
  if (!text.empty() && xml.SetDoc(text) && xml.FindElem()) {
    xml.IntoElem();
    while (xml.FindElem(L"Export")) list.push_back(std::make_shared<CCustomExportSettings>(xml));
  }
  // The second test ends the recursion: if the default text itself yielded nothing, the empty list
  // is returned.
  if (!list.empty() || text == kDefaultCustomExports) return list;
  return ParseCustomExportSettings(kDefaultCustomExports);
}

void CDravelinDoc::LoadCustomExportSettings(
    std::vector<std::shared_ptr<CCustomExportSettings>>& list) {
  // The formset's string: the master's, a formset's own.
  kGlobals* globals = kGlobals::Current();
  // Without globals the text is empty, which leads to the default exports.
  const std::wstring text =
      globals != nullptr ? globals->Formsets().Qry_FormsetString(*this, docprop::kFsCustSettings)
                         : std::wstring();
  for (auto& settings : ParseCustomExportSettings(text)) list.push_back(std::move(settings));
}
