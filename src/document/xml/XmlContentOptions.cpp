// The XmlContent export's sections from the settings and the options document.
#include "document/xml/XmlContentOptions.h"

#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "settings/SettingKeysExport.h"

// Reads the stored settings first, then lets an options document overrule them. Empty or
// unparsable text, or text without a root element, leaves the settings as they are. Otherwise
// every section flag is rewritten from the document, and only the delivery texts can keep their
// defaults.
XmlContentOptions XmlContentOptions::Read(std::wstring_view options) {
  XmlContentOptions read;
  read.metadata = setting::kXmlInclMetadata.Get() != 0;
  read.latentData = setting::kXmlInclLatentData.Get() != 0;
  read.forms = setting::kXmlInclForms.Get() != 0;
  read.diagrams = setting::kXmlInclDiagrams.Get() != 0;
  read.attachedImages = setting::kXmlInclAttachImages.Get() != 0;
  read.attachedNonImages = setting::kXmlInclAttachNonImages.Get() != 0;
  if (options.empty()) return read;
  fw::XmlDocument xml;
  if (!xml.SetDoc(options) || !xml.FindElem()) return read;

  // The two arrays run in parallel: flags[i] belongs to kContentNames[i], so a new section needs
  // an entry at the same place in both.
  bool* const flags[] = {&read.metadata, &read.latentData,     &read.forms,
                         &read.diagrams, &read.attachedImages, &read.attachedNonImages};
  static constexpr const wchar_t* kContentNames[] = {
      L"Metadata", L"LatentData", L"Forms", L"Diagrams", L"AttachedImages", L"AttachedNonImages"};
  if (xml.FindChildElem(L"Content")) {
    // Cleared only once a first Content is found; names that match no section then switch nothing
    // on.
    for (bool* flag : flags) *flag = false;
    do {
      const std::wstring name = xml.GetChildData();
      for (std::size_t i = 0; i < std::size(kContentNames); ++i) {
        if (fw::EqualsNoCase(name, kContentNames[i])) *flags[i] = true;
      }
    } while (xml.FindChildElem(L"Content"));
    return read;
  }
  // The paths are absolute, so a lookup does not depend on where the one before it stopped.
  for (std::size_t i = 0; i < std::size(kContentNames); ++i) {
    *flags[i] = xml.FindElem(std::wstring(L"/XmlContent/") + kContentNames[i]);
    if (!*flags[i]) continue;
    const std::wstring delivery = xml.GetAttrib(L"Delivery");
    if (delivery.empty()) continue;
    if (flags[i] == &read.attachedImages) read.imageDelivery = delivery;
    if (flags[i] == &read.diagrams) read.diagramDelivery = delivery;
    if (flags[i] == &read.attachedNonImages) read.nonImageDelivery = delivery;
  }
  return read;
}
