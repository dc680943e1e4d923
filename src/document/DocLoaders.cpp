// Documents loaded without a document template: formsets, drawing documents, workbooks, and
// documents held in a stream of a compound file.
#include "document/DocLoaders.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "document/Formsets.h"
#include "document/ProductInfo.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/StgUtil.h"
#include "foundation/StorageStreamFile.h"
#include "fw/core/MessageBox.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "settings/ResourcePath.h"
#include "settings/ScreenMetrics.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDrawing.h"
#include "settings/SettingKeysFonts.h"
#include "settings/SettingKeysFormsets.h"

namespace {

// Structured storage opens a stream with exclusive sharing, even when the compound file around it
// is shared with other readers.
constexpr std::uint32_t kReadExclusive = fw::kStgmShareExclusive | fw::kStgmRead;
// Symbol workbooks: the path of the file on every drawing, the icon cell width on the icons.
constexpr std::uint16_t kPropPath = 7;
constexpr std::uint16_t kPropCellWidth = 31;
// The label width the icon layout takes when the profile has none.
constexpr int kIconLayoutTextWidth = 58;

// One line with the path and the loader's reason.
void LogLoadFailure(const char* scope, const std::wstring& path, const std::wstring& error) {
  // Without a reason the line ends after the path, so no colon is left hanging.
  if (error.empty()) {
    KLOG(Log::kErr, scope, L"Error loading " << fw::ShownPath(path));
  } else {
    KLOG(Log::kErr, scope, L"Error loading " << fw::ShownPath(path) << L": " << error);
  }
}

}  // namespace

// Reading the file is the one step that can make this fail. Localisation and logo come afterwards,
// on a document already loaded, and problems there still return the formset.
std::unique_ptr<CDravelinDoc> LoadFormsetFromFile(const std::wstring& path, std::wstring& error,
                                                  int flags) {
  error.clear();
  auto doc = std::make_unique<CDravelinDoc>();
  doc->SetEmbedded(true);
  if (!doc->LoadFromFile(path, error)) {
    LogLoadFailure("LoadFormsetFromFile", path, error);
    return nullptr;
  }
  // The formset's texts in the user's language; only a formset is its own master.
  if ((flags & kFormsetLocalization) != 0 && doc->GetDocType() == CDravelinDoc::kTypeFormset)
    doc->LoadFormsetLocalization(flags & kFormsetLocalization);
  // The logo is attached when the setting is exactly 1 and the named file exists. A missing file
  // is passed over silently; a failed attachment leaves a warning in the log.
  if ((flags & kFormsetCustomLogo) != 0) {
    CKVSettings* settings = CKVSettings::Instance();
    if (settings != nullptr && settings->Get(setting::kUseCustomLogo) == 1) {
      const std::wstring logo = settings->Get(setting::kLogoPath);
      if (!logo.empty() && FileUtil::FileExists(logo) && !doc->Attachments_SetLogo(logo))
        KLOG(Log::kWrn, "LoadFormsetFromFile", "the custom logo " << logo << " was not attached");
    }
  }
  return doc;
}

// The reason for a failure goes to the log in any case. It is shown only when asked for and when a
// document host exists, so a run without a host stays silent.
std::unique_ptr<CDravelinDoc> LoadDrawingDocFromFile(const std::wstring& path, bool show) {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->SetEmbedded(true);
  std::wstring error;
  if (doc->LoadFromFile(path, error)) return doc;
  LogLoadFailure("LoadDrawingDocFromFile", path, error);
  if (show) {
    if (CDravelinDocHost* host = CDravelinDocHost::Get())
      host->DisplayMessage(error, fw::kMbIconError);
  }
  return nullptr;
}

std::unique_ptr<kWrkBk> LoadWorkbookFromFile(const std::wstring& path, std::wstring& error) {
  error.clear();
  CDravelinDoc doc;
  doc.SetEmbedded(true);
  if (!doc.LoadFromFile(path, error)) return nullptr;
  // The workbook has to leave the document here, because the document is a local and ends with
  // this function.
  return doc.TakeWorkbook();
}

// A workbook that already has the "*Icons*" drawing is returned as loaded, without the properties
// set below. That also keeps a second such drawing from being added.
std::unique_ptr<kWrkBk> LoadIconWorkbook(const std::wstring& path, std::wstring& error) {
  std::unique_ptr<kWrkBk> workbook = LoadWorkbookFromFile(path, error);
  if (!workbook || workbook->FindSceneByName(L"*Icons*") != nullptr) return workbook;

  // The label cell is as high as the label font is at the screen's resolution.
  fw::LogFont screenFont = MakeSymbolLabelFont();
  // In a LogFont a negative height means character height, so the sign is dropped to get a cell
  // size.
  const std::int32_t cellHeight = std::abs(screenFont.height);
  CKVSettings* settings = CKVSettings::Instance();
  fw::LogFont font{};
  const int points = settings ? settings->Get(setting::kSymbolNameHeight)
                              : setting::kSymbolNameHeight.defaultValue;
  // The setting is in points and the font takes twentieths of a point: 8 points give -160. The
  // negative sign asks for character height.
  font.height = -std::abs(points * 20);
  std::copy(std::begin(screenFont.faceName), std::end(screenFont.faceName), font.faceName);
  font.charSet = 1;
  ksText style(font, 1, 0);
  style.IncludeBits |= ksText::kIncludeTextColor | ksText::kIncludeAlignHorz |
                       ksText::kIncludeAlignVert | ksText::kIncludeFont;
  style.SetTextColor(viColor{viColor::kBlack, 0});
  style.FreeLayout();

  kResourcePath parts;
  if (parts.SetPath(path)) {
    workbook->SetProperty(kWrkBk::kPropFile, parts.name);
    // Runs before the icons drawing is appended, so that drawing is not among these members and
    // gets its path separately below.
    for (const auto& member : workbook->Scenes().Members()) {
      member->SetProperty(kWrkBk::kPropFile, parts.name);
      member->SetProperty(kPropPath, path);
    }
  }
  // GetInt takes the fallback from the caller, so a profile without the entry and a run without
  // settings both give 58.
  const int textWidth =
      settings ? settings->GetInt(setting::kSymbolIconTextWidth.section,
                                  setting::kSymbolIconTextWidth.key, kIconLayoutTextWidth)
               : kIconLayoutTextWidth;
  const int expansion = settings ? settings->Get(setting::kSymbolIconTextExpansion) : 0;
  // The label width is the base width plus the user's expansion: 58 and an expansion of 12 give
  // 70.
  std::unique_ptr<kDrawing> icons =
      workbook->BuildIconsDrawing(expansion + textWidth, cellHeight, style);
  // When no drawing could be built, the workbook is still returned, without icons.
  if (icons) {
    icons->SetProperty(kPropPath, path);
    icons->SetProperty(kPropCellWidth, std::to_wstring(GetSymbolIconCellWidth()));
    workbook->AppendScene(std::move(icons));
  }
  return workbook;
}

std::shared_ptr<CDravelinDoc> FindFormsetByMasterFile(const std::wstring& name) {
  kGlobals* globals = kGlobals::Current();
  if (globals == nullptr) return nullptr;
  auto* formsets = dynamic_cast<kFormsets*>(&globals->Formsets());
  if (formsets == nullptr) return nullptr;
  // Loading is tried again on each call for as long as the list stays empty.
  if (formsets->Installed().empty()) formsets->LoadInstalled();
  for (const auto& doc : formsets->Installed()) {
    // The caller shares ownership with the collection, so the formset stays valid even if the
    // collection drops it.
    if (doc && doc->GetProperty(docprop::kFsMasterFile) == name) return doc;
  }
  return nullptr;
}

std::unique_ptr<CDravelinDoc> LoadDocFromStorageStream(fw::Storage* storage,
                                                       const std::wstring& name,
                                                       std::wstring& error) {
  // Without a storage the error text is left as the caller passed it.
  if (storage == nullptr) return nullptr;
  std::unique_ptr<fw::Stream> stream;
  if (storage->OpenStream(FileUtil::GetStem(name), kReadExclusive, stream) != fw::kStgOk) {
    // Whatever status OpenStream gave, the message carries the file-not-found number.
    error =
        fw::StringTable::LoadFormat(ids::strings::kOleContentsOpenFailed,
                                    {std::to_wstring(static_cast<int>(fw::File::kFileNotFound))});
    return nullptr;
  }
  auto doc = std::make_unique<CDravelinDoc>();
  doc->SetEmbedded(true);
  // The adapter refers to the stream, which is declared earlier and so outlives it. Both end with
  // this function, so the document must be read completely here.
  StorageStreamFile file(*stream);
  // A document that did not read is no document.
  if (!doc->LoadFromFile(file, error)) {
    // The loader's own reason is kept; the general text about a corrupted file steps in only when
    // there is none, so a failed read does not come back without an explanation.
    if (error.empty()) {
      error = fw::StringTable::LoadFormat(ids::strings::kFileCorrupted,
                                          {product::Name(), fw::ShownPath(name)});
    }
    return nullptr;
  }
  return doc;
}

std::unique_ptr<CDravelinDoc> LoadDocFromCompoundFile(const std::wstring& path,
                                                      const std::wstring& name,
                                                      std::wstring& error) {
  std::unique_ptr<fw::Storage> storage = OpenSharedCompoundFile(path, error);
  if (!storage) return nullptr;
  // The storage is lent for the call and closed on return.
  return LoadDocFromStorageStream(storage.get(), name, error);
}
