// Settings the globals keep as plain fields, refreshed from the settings store.
#include "settings/GlobalOptions.h"

#include <algorithm>
#include <mutex>

#include "foundation/Log.h"
#include "fw/core/StringTable.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "settings/NamedTables.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFiles.h"
#include "settings/SettingKeysLocale.h"

namespace {

// Copies settings from the store into plain fields of the globals object and gives the
// image-export tables localised names. RefreshIniSettings drives this and can be repeated; it uses
// the locale name, the text files and the string table, so the locale part must be set up before
// it. Separately, each kGlobalOptions enters itself in a mutex-guarded list while it lives, from
// which Current and AnnotationMode find the newest globals object.
constexpr std::size_t kExportFilterNameMax = 59;
constexpr std::size_t kColorBitsNameMax = 29;

int g_handleRadius = 3;

// The mutex and the list are function statics, made on first use, so they are ready even for a
// globals object created during static initialisation. Live() is to be touched only with this
// mutex held.
std::mutex& LiveMutex() {
  static std::mutex mutex;
  return mutex;
}

// Live globals parts in the order they were made.
std::vector<kGlobalOptions*>& Live() {
  static std::vector<kGlobalOptions*> live;
  return live;
}

std::uint32_t SettingColour(const setting::IntSetting& colour) {
  return static_cast<std::uint32_t>(colour.Get());
}

// The localised text of the id replaces the name when it loads and differs; cut to max.
void Localise(std::uint32_t stringId, std::wstring& name, std::size_t max) {
  std::wstring loaded = fw::StringTable::Load(stringId);
  // Without a loaded text the name keeps what it had: the built-in English or the text of an
  // earlier refresh.
  if (loaded.empty() || loaded == name) return;
  if (loaded.size() > max) loaded.resize(max);
  name = std::move(loaded);
}

}  // namespace

// imageFileTypes holds pointers to these rows; they stay valid because a refresh changes names in
// place and never moves a row.
std::array<kImageExportFilter, 2>& ImageExportFilterTable() {
  static std::array<kImageExportFilter, 2> table{{
      {6671, L"JPEG Image (*.jpg)", L"*.jpg", L"image/jpeg"},
      {6675, L"PNG Image (*.png)", L"*.png", L"image/png"},
  }};
  return table;
}

std::array<kImageColorBits, 2>& ImageColorBitsTable() {
  static std::array<kImageColorBits, 2> table{{
      {6685, L"256 Colors", 8},
      {6686, L"True Color", 24},
  }};
  return table;
}

int GetHandleRadius() { return g_handleRadius; }
void SetHandleRadius(int radius) { g_handleRadius = radius; }

kGlobalOptions::kGlobalOptions() {
  std::lock_guard lock(LiveMutex());
  Live().push_back(this);
}

kGlobalOptions::~kGlobalOptions() {
  std::lock_guard lock(LiveMutex());
  // Removal is by address, not from the end, so objects may go in any order. With A and then B
  // alive, Current gives B; once B is gone, it gives A.
  std::erase(Live(), this);
}

bool kGlobalOptions::AnnotationMode() {
  const kGlobals* globals = Current();
  // The function object is tested before the call, because calling an empty std::function throws.
  return globals != nullptr && globals->formDesignerEnabled && globals->formDesignerEnabled();
}

// The lock covers only the lookup and does not keep the object alive; the pointer must not be used
// after its destruction.
kGlobals* kGlobalOptions::Current() {
  std::lock_guard lock(LiveMutex());
  return Live().empty() ? nullptr : &Live().back()->Self();
}

kGlobals& kGlobalOptions::Self() { return static_cast<kGlobals&>(*this); }
const kGlobals& kGlobalOptions::Self() const { return static_cast<const kGlobals&>(*this); }

int kGlobalOptions::DefaultMeasurementSystem() const {
  return Self().uiLocaleName == L"en-US" ? 0 : 1;
}

void kGlobalOptions::RefreshIniSettings() {
  ReadViewSettings();
  RefreshNamedTableNames([](unsigned id) { return fw::StringTable::Load(id); });
  const std::wstring hyphenText = Self().GetRazString(L"SpecialChars", L"Hyphen", L"-");
  // Only the first character of the localised text counts; the test is needed because front() on
  // an empty string is undefined.
  hyphen = hyphenText.empty() ? L'-' : hyphenText.front();
  RefreshImageExportTables();
  KLOG(Log::kInf, "kGlobals::RefreshIniSettings",
       "Form Designer Enabled: " << (formDesignerEnabled && formDesignerEnabled() ? 1 : 0));
  ReadFormItemColours();
  Self().propBarXml.clear();
  ReadTempFileLifetimes();
}

// A zero message-display flag (runs without a user interface) stays zero.
void kGlobalOptions::ReadViewSettings() {
  kGlobals& self = Self();
  if (self.messageDisplay != 0) {
    self.messageDisplay = setting::kMessageDisplay.Get();
  }
  measurementSystem = setting::kMeasurementSystem.Get(DefaultMeasurementSystem());
  usLinearUnit = setting::kUomUsLinear.Get();
  metricLinearUnit = setting::kUomMetricLinear.Get();
  // Whatever is stored, the shared radius ends up from 3 to 5: 1 becomes 3, and 8 becomes 5.
  SetHandleRadius(std::clamp(setting::kHandleRadius.Get(GetHandleRadius()), 3, 5));
  lockGrid = setting::kLockGrid.Get();
  squareGridDim = setting::kSquareGridDim.Get();
}

void kGlobalOptions::RefreshImageExportTables() {
  // Cleared first, or each refresh would add the same rows again. The loops take rows by reference
  // so that the names change in the table itself and the stored pointers outlast the loop.
  imageFileTypes.clear();
  for (auto& row : ImageExportFilterTable()) {
    Localise(row.stringId, row.name, kExportFilterNameMax);
    imageFileTypes.push_back(&row);
  }
  imageColorDepths.clear();
  for (auto& row : ImageColorBitsTable()) {
    Localise(row.stringId, row.name, kColorBitsNameMax);
    imageColorDepths.push_back(&row);
  }
}

void kGlobalOptions::ReadFormItemColours() {
  struct Row {
    const setting::IntSetting& colour;
    kFormItemBackground kGlobalOptions::*target;
  };
  // Each row pairs a setting with the field it fills through a member pointer; a new background
  // needs a field and a row here, and the loop stays as it is.
  const Row rows[] = {
      {setting::kFormItemBgActive, &kGlobalOptions::formItemBgActive},
      {setting::kFormItemBgRequiredNo, &kGlobalOptions::formItemBgRequiredNo},
      {setting::kFormItemBgRequiredYes, &kGlobalOptions::formItemBgRequiredYes},
      {setting::kFormItemBgValidationErr, &kGlobalOptions::formItemBgValidationErr},
      {setting::kFormItemBgIfInvalidWarning, &kGlobalOptions::formItemBgIfInvalidWarning},
      {setting::kFormItemBgIfInvalidError, &kGlobalOptions::formItemBgIfInvalidError},
      {setting::kFormItemBgRequiredForSave, &kGlobalOptions::formItemBgRequiredForSave},
  };
  formItemFgPrompt = SettingColour(setting::kFormItemFgPrompt);
  for (const auto& row : rows) {
    auto& background = this->*row.target;
    background.colour = SettingColour(row.colour);
    background.brush = BrushStyle::Solid(background.colour);  // replaces the previous brush
  }
}

void kGlobalOptions::ReadTempFileLifetimes() {
  // The fields are std::chrono::seconds, which accept no plain number implicitly, so these
  // settings must yield durations. The initial values in the class are 5 minutes, 4 hours and 2
  // days.
  tempLifetimeShort = setting::kTempLifetimeShort.Get();
  tempLifetimeMedium = setting::kTempLifetimeMedium.Get();
  tempLifetimeLong = setting::kTempLifetimeLong.Get();
}
