// Formset localisation files: their names, the localisation XML and custom string list a
// formset author exports, and applying them to a case or formset.
#include <algorithm>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/cmd/BroadcastResources.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/drawing/WrkBkColl.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"
#include "settings/SettingKeys.h"

namespace {

constexpr std::uint16_t kPropCustomGuid = 30;   // DocTextCustAppGuid
constexpr std::uint16_t kPropLocFileName = 31;  // DocTextLocAppFname
constexpr const wchar_t* kSchemaPath = L"/downloads/Schema/FormsetLocalization.xsd";
constexpr const wchar_t* kSchemaInstance = L"http://www.w3.org/2001/XMLSchema-instance";

// The localisation XML's formset properties: element name and document property.
struct LocalizedProperty {
  const wchar_t* element;
  std::uint16_t id;
};
// WriteFormsetLocalizationXml writes these elements and ApplyLocalizationXml looks them up by the
// same names, so a new row takes effect in both directions, while a renamed element is no longer
// found in files written before.
constexpr LocalizedProperty kLocalizedProperties[] = {
    {L"description", docprop::kFsDescription},
    {L"dravelinNameFormat", docprop::kFsCaseNameFormat},
    {L"caseWizardHelpText", docprop::kFsCaseWizardHelp},
};

std::shared_ptr<CDravelinDoc> MasterOf(CDravelinDoc& doc) {
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  return CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(doc, false));
}

// "<master base>_v<version digits>_<middle><locale>.xml", or empty when any part is missing or
// the result would not stay in its folder (the names come from the case file).
std::wstring LocalisationName(CDravelinDoc& doc, const wchar_t* middle) {
  // Master file "Intake.abc", version "3.0.2" and locale "de-DE" give "Intake_v302_de-DE.xml", or
  // "Intake_v302_custom_de-DE.xml" with the middle "custom_". A version without digits still gives
  // a name, with nothing after "_v".
  const kGlobals* globals = kGlobals::Current();
  const std::shared_ptr<CDravelinDoc> master = MasterOf(doc);
  if (globals == nullptr || !master) return {};
  std::wstring base = master->GetProperty(docprop::kFsMasterFile);
  // Cuts at the last dot, so "Intake.new.abc" keeps "Intake.new".
  if (const std::size_t dot = base.rfind(L'.'); dot != std::wstring::npos) base.resize(dot);
  std::wstring digits;
  for (const wchar_t c : master->GetProperty(docprop::kFsVersion)) {
    if (c >= L'0' && c <= L'9') digits += c;
  }
  const std::wstring& locale = globals->uiLocaleName;
  if (base.empty() || locale.empty()) return {};
  std::wstring name = base + L"_v" + digits + L"_" + middle + locale + L".xml";
  // The caller joins the name to a folder, so a name with path parts in it must not get through.
  if (!FileUtil::IsPlainFileName(name)) {
    KLOG(Log::kWrn, "CDravelinDoc::Qry_LocalizationFileName",
         L"Not a file name, no localisation used: " << name);
    return {};
  }
  return name;
}

// Visits every element below the current level in document order, with its parent's name.
template <typename Visit>
void VisitElements(fw::XmlDocument& xml, const std::wstring& parent, const Visit& visit) {
  // FindElem steps through the elements of one level, and each IntoElem needs its OutOfElem so
  // that the loop goes on where it left off. For the same reason a visitor must leave the position
  // on its element. The tag is taken before descending because it is the parent name for the level
  // below.
  while (xml.FindElem()) {
    visit(xml, parent);
    const std::wstring tag = xml.GetTagName();
    xml.IntoElem();
    VisitElements(xml, tag, visit);
    xml.OutOfElem();
  }
}

// Compares character by character in upper case, without the language's sorting rules. When one
// text begins with the other the shorter comes first: "form" before "Forms".
int CompareNoCase(const std::wstring& a, const std::wstring& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<wchar_t>(std::towupper(a[i]));
    const auto y = static_cast<wchar_t>(std::towupper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Puts the comment in front of the first occurrence of the marker at or after `from`.
void InsertCommentBefore(std::wstring& text, std::wstring_view marker, std::size_t from,
                         std::wstring_view comment) {
  const std::size_t at = text.find(marker, from);
  if (at == std::wstring::npos) return;
  text.insert(at, L"<!--" + std::wstring(comment) + L"-->");
}

}  // namespace

std::wstring CDravelinDoc::Qry_LocalizationFileName() { return LocalisationName(*this, L""); }

std::wstring CDravelinDoc::Qry_CustomStringsFileName() {
  return LocalisationName(*this, L"custom_");
}

void CDravelinDoc::WriteFormsetLocalizationXml(CDravelinDoc& formset, fw::XmlDocument& writer) {
  if (!writer.SetDoc(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<formset/>")) return;
  writer.FindElem();
  writer.SetAttrib(L"Name", formset.GetProperty(docprop::kFsMasterFile));
  writer.SetAttrib(L"xmlns:xsi", kSchemaInstance);
  const std::wstring host = setting::kLocalizationSchemaHost.Get();
  // Without a configured host the attribute holds the bare schema path.
  writer.SetAttrib(L"xsi:noNamespaceSchemaLocation",
                   host.empty() ? std::wstring(kSchemaPath) : L"https://" + host + kSchemaPath);
  writer.IntoElem();
  writer.AddElem(L"propertyList");
  writer.IntoElem();
  for (const LocalizedProperty& property : kLocalizedProperties) {
    const std::wstring text = formset.GetProperty(property.id);
    writer.AddElem(property.element);
    // The attribute keeps the formset's own text as reference. LocText starts out equal to it and
    // is the part read back when the file is applied.
    writer.SetAttrib(L"FsetText", text);
    writer.AddChildElem(L"LocText", text);
    // Keeps the case name format out of the custom string list: WriteCustomStringList skips a
    // LocText with this attribute.
    if (property.id == docprop::kFsCaseNameFormat) writer.SetChildAttrib(L"ExcludeCust", L"true");
  }
  // Back to the root's level, so that sceneList becomes a sibling of propertyList and not its
  // child.
  writer.OutOfElem();
  writer.AddElem(L"sceneList");
  if (kWrkBk* workbook = formset.GetWorkbook()) {
    for (const auto& member : workbook->Scenes().Members()) {
      if (auto* scene = dynamic_cast<kDrawing*>(member.get())) {
        scene->StoreLocalizationXml(&formset, workbook, writer);
      }
    }
  }
  // The writer has no comments of its own: they go into the text, which is read back.
  std::wstring text = writer.GetDoc();
  const std::size_t list = text.find(L"<propertyList>");
  if (list != std::wstring::npos) {
    text.insert(list + std::wstring_view(L"<propertyList>").size(), L"<!--formset properties-->");
  }
  // The search for a form starts at the scene list, so nothing in the property list can match. The
  // space in the marker keeps it from matching "<formset".
  const std::size_t scenes = text.find(L"<sceneList>");
  if (scenes != std::wstring::npos)
    InsertCommentBefore(text, L"<form ", scenes, L"forms and diagrams");
  // If the text with comments cannot be read back the writer is emptied, and
  // LoadFormsetLocalization then saves nothing.
  if (!writer.SetDoc(text)) writer.Clear();
  writer.ResetPos();
}

void CDravelinDoc::WriteCustomStringList(fw::XmlDocument& source, fw::XmlDocument& target) {
  std::vector<std::wstring> texts;
  source.ResetPos();
  VisitElements(source, L"", [&](fw::XmlDocument& xml, const std::wstring& parent) {
    if (xml.GetTagName() != L"LocText") return;
    // Any value excludes the text, since only its presence is tested.
    if (!xml.GetAttrib(L"ExcludeCust").empty()) return;
    if (fw::EqualsNoCase(parent, L"FormNavLabel") || fw::EqualsNoCase(parent, L"formGroup")) return;
    std::wstring text = xml.GetData();
    if (!text.empty()) texts.push_back(std::move(text));
  });
  source.ResetPos();
  // Duplicates are removed while the order is exact, because unique sees only neighbours. The
  // second sort ignores case and, being stable, keeps spellings that differ in case in their exact
  // order: b, B, a, b becomes B, a, b and then a, B, b.
  std::stable_sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  std::stable_sort(texts.begin(), texts.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareNoCase(a, b) < 0;
  });

  if (!target.SetDoc(L"<formset/>")) return;
  target.FindElem();
  target.SetAttrib(L"Name", GetProperty(docprop::kFsMasterFile));
  target.IntoElem();
  target.AddElem(L"stringList");
  target.IntoElem();
  // Element text and attribute start out equal. The attribute is the key under which
  // ApplyLocalizationXml finds the translation, so a translator changes the element text and
  // leaves the attribute alone.
  for (const std::wstring& text : texts) {
    target.AddElem(L"CustText", text);
    target.SetAttrib(L"LocText", text);
  }
  target.ResetPos();
}

void CDravelinDoc::LoadFormsetLocalization(int mode) {
  // Finding the master may load formsets, which localise themselves: once at a time.
  static thread_local bool running = false;
  if (running) return;
  running = true;
  // Clears the flag on every way out, the early returns and exceptions included; otherwise this
  // thread would localise nothing more.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running};
  const kGlobals* globals = kGlobals::Current();
  if (globals == nullptr || !MasterOf(*this)) return;
  if (globals->formsFolder.empty() || globals->dataFolder.empty() ||
      GetProperty(docprop::kFsMasterFile).empty() || globals->uiLocaleName.empty())
    return;
  const std::wstring locName = Qry_LocalizationFileName();
  const std::wstring custName = Qry_CustomStringsFileName();
  if (locName.empty() || custName.empty()) return;
  const std::wstring locPath = FileUtil::Combine(globals->formsFolder, locName);
  const std::wstring custPath = FileUtil::Combine(globals->dataFolder, custName);
  const bool locExists = FileUtil::FileExists(locPath);

  const std::wstring applied = GetProperty(kPropLocFileName);
  // A file that is missing or already applied drops out. A document localised from the "nav_" file
  // below carries that other name, so it still takes the real file once it exists.
  if (!locExists || (!applied.empty() && applied == locName)) mode &= ~kLocalizeFile;
  std::wstring guid;
  {
    fw::XmlDocument custom;
    if (FileUtil::FileExists(custPath) && custom.Load(custPath) && custom.FindElem())
      guid = custom.GetAttrib(L"guid");
  }
  const std::wstring appliedGuid = GetProperty(kPropCustomGuid);
  // The custom list is recognised by its guid, not its name: a new guid applies it again, and a
  // list without one counts as absent.
  if (guid.empty() || (!appliedGuid.empty() && appliedGuid == guid))
    mode &= ~kLocalizeCustomStrings;

  // The custom list goes along only if its own bit is still set.
  if ((mode & kLocalizeFile) != 0) {
    ApplyLocalizationXml(locPath, (mode & kLocalizeCustomStrings) != 0 ? custPath : L"");
    return;
  }
  if ((mode & (kLocalizeCustomStrings | kLocalizeEnsureTexts)) == 0) return;
  // The file was applied before, but it is applied again because the custom texts work on the
  // texts it supplies.
  if (locExists) {
    ApplyLocalizationXml(locPath, custPath);
    return;
  }
  // Without a localisation file one is made from the master, with the formset's own texts as
  // LocText, so that the custom list has something to work on. It is written once and then reused.
  const std::wstring navPath = FileUtil::Combine(globals->dataFolder, L"nav_" + locName);
  if (!FileUtil::FileExists(navPath)) {
    const std::shared_ptr<CDravelinDoc> master = MasterOf(*this);
    fw::XmlDocument writer;
    WriteFormsetLocalizationXml(*master, writer);
    if (writer.HasRoot() && !writer.Save(navPath))
      KLOG(Log::kWrn, "CDravelinDoc::LoadFormsetLocalization",
           L"The navigation file was not written: " << writer.GetError());
  }
  // Asked again because the save above may have failed.
  if (FileUtil::FileExists(navPath)) ApplyLocalizationXml(navPath, custPath);
}

void CDravelinDoc::ApplyLocalizationXml(const std::wstring& localizationPath,
                                        const std::wstring& customPath) {
  fw::XmlDocument localization;
  // A file that is missing or does not load leaves the document unchanged and unmodified.
  if (!FileUtil::FileExists(localizationPath) || !localization.Load(localizationPath)) return;
  SetModifiedFlag(true);
  std::wstring fileName = localizationPath;
  if (const std::size_t slash = fileName.find_last_of(L"/\\"); slash != std::wstring::npos)
    fileName.erase(0, slash + 1);
  // This is the name LoadFormsetLocalization compares to see whether the file was already applied.
  SetProperty(kPropLocFileName, fileName);
  for (const LocalizedProperty& property : kLocalizedProperties) {
    localization.ResetPos();
    // A property the file does not mention keeps its value.
    if (localization.FindElem(L"/*/propertyList/" + std::wstring(property.element) + L"/LocText"))
      SetProperty(property.id, localization.GetData());
  }
  localization.ResetPos();

  kBroadcastResources::TextMap translations;
  fw::XmlDocument custom;
  if (!customPath.empty() && FileUtil::FileExists(customPath) && custom.Load(customPath) &&
      custom.FindElem()) {
    // Remembering the guid keeps the same list from being applied again at the next load.
    SetProperty(kPropCustomGuid, custom.GetAttrib(L"guid"));
    // FindElem has moved onto the root; the visit has to start in front of it.
    custom.ResetPos();
    VisitElements(custom, L"", [&](fw::XmlDocument& xml, const std::wstring&) {
      // Maps localised text to custom text. If a key occurs twice, the later entry wins.
      if (xml.GetTagName() == L"CustText") translations[xml.GetAttrib(L"LocText")] = xml.GetData();
    });
  }

  kWrkBk* workbook = GetWorkbook();
  // The properties set above stay, even when there is no workbook to translate.
  if (workbook == nullptr) return;
  workbook->ApplyLocalization(this, localization, translations);
  kAttachColl& attachments = Attachments();
  for (int i = 0; i < attachments.Count(); ++i) {
    if (kWrkBk* attachment = attachments.At(i)) {
      attachment->ApplyLocalization(this, localization, translations);
    }
  }
  // The payload points at this function's locals, so a receiver must not keep the pointers beyond
  // the broadcast. It is sent after the attachments are done, so that the recalculation meets the
  // new texts everywhere.
  kBroadcastResources payload(nullptr, nullptr);
  payload.document = this;
  payload.dataRecord = &localization;
  payload.map1 = &translations;
  workbook->Ntfy_broadcast(L"RECALC", std::wstring(), payload);
}
