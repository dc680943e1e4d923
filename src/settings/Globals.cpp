// The globals object: construction values and its own creation steps.
#include "settings/Globals.h"

#include "foundation/FileUtil.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/utsname.h>

#include <chrono>
#include <cmath>
#include <set>

#include "foundation/DiskFile.h"
#include "foundation/Log.h"
#include "fw/core/Display.h"
#include "fw/core/File.h"
#include "fw/core/Folders.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/BitmapIds.h"
#include "settings/CheckBoxImages.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysDisplay.h"
#include "settings/SettingKeysFonts.h"
#include "settings/SettingKeysPrint.h"
#include "settings/ScreenMetrics.h"

namespace {

constexpr unsigned kProductCode = 163;

std::uint64_t TickCountMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

kGlobals::kGlobals() : startTick(TickCountMs()) {}

void kGlobals::SetIdentity() {
  productName = L"Pyrelta";
  internalName = L"Embrix";
  majorVersion = L"8";
  minorVersion = L"0";
  productAcronym = L"QTV";
  productWebSite = L"https://www.pyrelta.example/";
  telemetryEndpoint =
      L"https://telemetry.pyrelta.example/WebSDKHeartbeatService/HeartbeatService.svc/log/v4/";
  contactPage = L"https://www.pyrelta.example/contact/";
  productPage = L"https://www.pyrelta.example/products/";
  internalName2 = internalName;
}

// The major and minor numbers of the program's own version, joined.
void kGlobals::SetVersionDigits() {
  buildVersion = L"8.0.2.11512";
  versionDigits = majorVersion + minorVersion;
}

// There is no Windows folder; its drive root stays "C:\" for texts that expect one.
void kGlobals::SetWindowsDriveRoot() { windowsDriveRoot = L"C:\\"; }

void kGlobals::SetExtensions() {
  mainExtension = L".qtv";
  secondExtension = mainExtension + L"m";
  linksExtension = L".tvps";
  formsetExtension = L".tvfs";
  std::set<std::wstring> extensions{mainExtension};
  if (productName == L"Visquel") {
    extensions.insert({L".kvd", L".vqp", L".tvp"});
  } else if (productName == L"Dravelin Desktop" || productName == L"Dravelin Reader" ||
             productName == L"KOLVE" || productName == L"Gathrin" || productName == L"Pyrelta" ||
             productName == L"Ostrelle") {
    if (productName == L"Dravelin Desktop") extensions.insert(L".dvs");
    extensions.insert({L".gth", L".kvd", L".qtv", L".vqe", L".vqp", L".tvp"});
  }
  recognisedExtensions.clear();
  for (const auto& e : extensions) recognisedExtensions += e;
}

// Every supported system takes the limits of 32-bit coordinates.
void kGlobals::ReadCoordinateLimits() {
  coordinateMax = setting::kCoordinateMax.Get();
  coordinateHardLimit = 536870911;
  luPerFoot = setting::kLuPerFoot.Get();
  luPerMeter = setting::kLuPerMeter.Get();
}

void kGlobals::CreateColoursAndBrushes() {
  commandSliderColour = static_cast<std::uint32_t>(setting::kCommandSliderColour.Get());
  windowBackgroundBrush =
      FindResource(L"bitmaps", std::to_wstring(ids::bitmaps::kWindowBackground)).has_value()
          ? BrushStyle::Pattern(ids::bitmaps::kWindowBackground)
          : BrushStyle::Solid(0xFFFFFF);
  if (FindResource(L"bitmaps", std::to_wstring(ids::bitmaps::kIconBackground)).has_value()) {
    const int colour = setting::kIconBackgroundColour.Get();
    iconBackgroundBrush = colour == -1 ? BrushStyle::Pattern(ids::bitmaps::kIconBackground)
                                       : BrushStyle::Solid(static_cast<std::uint32_t>(colour));
  } else {
    iconBackgroundBrush = BrushStyle::Solid(12639424);
  }
  commandSliderBrush = BrushStyle::Solid(commandSliderColour);
  lightGreyColour = 15790320;
  lightGreyBrush = BrushStyle::Solid(lightGreyColour);
  highlightColour = fw::Display::BitsPerPixel() > 23 ? 10171399 : 0xFF0000;
}

void kGlobals::RegisterClipboardFormats() {
  const std::wstring prefix = productAcronym + std::to_wstring(kProductCode);
  clipboardFormats = {prefix + L"_Doc", prefix + L"_Shape", prefix + L"_Cmd", L"Rich Text Format"};
}

// Separators of the user's locale (LC_NUMERIC of the environment); at most 3 characters each.
void kGlobals::FillNumberFormat() {
  numberFormat = NumberFormat{};
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (!user) return;
  auto take = [](const char* text, std::wstring& target) {
    if (!text || !*text) return;
    std::wstring value = fw::Utf8ToWide(text);
    if (value.size() <= 3) target = value;
  };
  take(nl_langinfo_l(RADIXCHAR, user), numberFormat.decimalSeparator);
  const char* thousands = nl_langinfo_l(THOUSEP, user);
  if (thousands && *thousands) {
    take(thousands, numberFormat.thousandSeparator);
  }
  freelocale(user);
}

namespace {
kGlobals::CheckBoxImagesMaker checkBoxImagesMaker = nullptr;

kGlobals::PrinterSetupApplier& PrinterSetupApplierSlot() {
  static kGlobals::PrinterSetupApplier applier;
  return applier;
}
}  // namespace

void kGlobals::SetCheckBoxImagesMaker(CheckBoxImagesMaker maker) { checkBoxImagesMaker = maker; }

void kGlobals::LoadCheckBoxImages() {
  checkBoxImages.reset();
  if (imagesFolder.empty()) return;
  if (!checkBoxImagesMaker) {
    KLOG(Log::kWrn, "kGlobals::LoadCheckBoxImages",
         "check-box images not available: no bitmap reader");
    return;
  }
  checkBoxImages = checkBoxImagesMaker();
  const wchar_t* names[] = {L"chk1sm.bmp", L"chk2sm.bmp"};
  const kCheckBoxImages::Which targets[] = {kCheckBoxImages::kUnchecked, kCheckBoxImages::kChecked};
  for (int i = 0; i < 2; ++i) {
    DiskFile file;
    if (!file.Open(imagesFolder + L"\\" + names[i], fw::File::Access::Read,
                   fw::File::Share::DenyWrite)) {
      continue;
    }
    checkBoxImages->Read(targets[i], file);
  }
}

// "Segoe UI", normal weight, at 8, 9, 6, 8 and 11 points at the screen's vertical resolution.
void kGlobals::BuildUiFonts() {
  const int points[] = {8, 9, 6, 8, 11};
  const double dpi = GetScreenDpiY();
  for (int i = 0; i < 5; ++i) {
    fw::LogFont font{};
    font.height = -static_cast<std::int32_t>(std::lround(points[i] * dpi / 72.0));
    font.weight = 400;
    const std::wstring face = L"Segoe UI";
    face.copy(font.faceName, face.size());
    uiFonts[i] = font;
  }
}

void kGlobals::ReadTypefaces() {
  uiTypeface = setting::kTypeFaceUi.Get();
  shapesTypeface = setting::kTypeFaceShapes.Get();
}

void kGlobals::ReadOffscreenFlag() {
  offscreenDrawing = setting::kOffscreenDrawing.Get() == 1 ? 1 : 0;
}

void kGlobals::SetPrinterSetupApplier(PrinterSetupApplier applier) {
  PrinterSetupApplierSlot() = std::move(applier);
}

// The standard print set-up: the saved one, as the application's printer takes it.
std::wstring kGlobals::ReadStandardPrintSetup() const {
  std::wstring setup = setting::kStandardPrintSetup.Get();
  if (const PrinterSetupApplier& apply = PrinterSetupApplierSlot()) {
    static_cast<void>(apply(setup));
  } else if (setup.empty()) {
    KLOG(Log::kWrn, "kGlobals::Create", "Printer settings not available");
  }
  return setup;
}

void kGlobals::StepCallback() const {
  if (interfaceUp && progressOwner != nullptr && stepCallback) stepCallback();
}

std::wstring FormatInt(int value) { return std::to_wstring(value); }

bool IsFormsetFilePath(std::wstring_view path) {
  const kGlobals* globals = kGlobals::Current();
  const std::wstring extension = globals ? globals->formsetExtension : L".tvfs";
  return !extension.empty() && fw::EqualsNoCase(FileUtil::GetExtension(path), extension);
}
