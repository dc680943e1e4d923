// The globals object: what the whole program knows about itself and its surroundings. Each
// area lives in a base class of its own; kGlobals holds the identity, version, extensions,
// run-time flags and limits, and runs the creation steps in their fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/LogFont.h"
#include "settings/BrushStyle.h"
#include "fw/core/Object.h"
#include "settings/GlobalFolders.h"
#include "settings/GlobalLocale.h"
#include "settings/GlobalOptions.h"
#include "settings/GlobalPreservation.h"
#include "settings/GlobalProperties.h"
#include "settings/GlobalTempFiles.h"

class kCheckBoxImages;
class kEditTableServices;
class kFormsetServices;

class kGlobals : public fw::Object,
                 public kGlobalFolders,
                 public kGlobalLocale,
                 public kGlobalOptions,
                 public kGlobalPreservation,
                 public kGlobalProperties,
                 public kGlobalTempFiles {
 public:
  kGlobals();
  ~kGlobals() override;
  kGlobals(const kGlobals&) = delete;
  kGlobals& operator=(const kGlobals&) = delete;

  // Fills the object in the fixed order of its steps; false when the folders, the profile or
  // the locale resource library cannot be set up. Runs once: a second call does nothing.
  [[nodiscard]] bool Create();
  bool IsCreated() const { return created_ != 0; }

  // Identity and version.
  std::wstring productName;
  std::wstring productWebSite;
  std::wstring telemetryEndpoint;
  std::wstring contactPage;
  std::wstring productPage;
  std::wstring internalName;
  std::wstring productAcronym;
  std::wstring internalName2;
  std::wstring programFilePath;
  std::wstring majorVersion;
  std::wstring minorVersion;
  std::wstring buildVersion;
  std::wstring versionDigits;
  std::wstring defaultDrawingName;
  std::wstring techSupportText;
  std::wstring standardPrintSetup;
  std::wstring windowsDriveRoot = L"C:\\";
  std::uint32_t capabilityMask = 127;

  // Document extensions, with their dot.
  std::wstring mainExtension;
  std::wstring secondExtension;
  std::wstring recognisedExtensions;
  std::wstring linksExtension;
  std::wstring formsetExtension;

  // Run-time flags and values.
  int messageDisplay = 1;
  std::array<int, 13> furtherFlags{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  std::array<std::wstring, 9> furtherTexts;
  std::array<std::int64_t, 2> furtherValues{};
  int offscreenDrawing = 0;
  int readerMode = 0;
  std::uint64_t startTick = 0;
  int batchResultCode = 0;
  std::wstring batchResultText;
  int osMajorVersion = 0;
  int osMinorVersion = 0;

  // Limits of logical coordinates and units.
  int coordinateMax = 0;
  int coordinateHardLimit = 0;
  int luPerFoot = 762;
  int luPerMeter = 2500;

  // Integer number format of the user's locale.
  struct NumberFormat {
    int decimalDigits = 0;
    int leadingZero = 1;
    int grouping = 3;
    std::wstring decimalSeparator = L".";
    std::wstring thousandSeparator = L",";
    int negativeOrder = 1;
  } numberFormat;

  // User-interface fonts ("Segoe UI" at 8, 9, 6, 8 and 11 points) as font descriptions; the
  // drawing layer makes fonts of them.
  std::array<fw::LogFont, 5> uiFonts{};
  std::wstring uiTypeface = L"Arial";
  std::wstring shapesTypeface = L"Arial";

  // Clipboard format names: documents, shapes, commands, rich text.
  std::array<std::wstring, 4> clipboardFormats;

  // Colours (0x00BBGGRR) and brushes of step 20; the form-item ones belong to the options.
  std::uint32_t commandSliderColour = 0;
  std::uint32_t lightGreyColour = 0;
  std::uint32_t highlightColour = 0;
  BrushStyle windowBackgroundBrush;
  BrushStyle iconBackgroundBrush;
  BrushStyle commandSliderBrush;
  BrushStyle lightGreyBrush;
  // Hand cursor: 0 for the system's, else the program's cursor resource.
  unsigned handCursorResource = 0;

  // The progress step of long form writers, called once per item written: the callback runs
  // only while the interface is up and a progress owner is registered.
  std::function<void()> stepCallback;
  bool interfaceUp = false;
  const void* progressOwner = nullptr;
  void StepCallback() const;

  // Check-box images (CheckBoxImages.h), read from the images folder into the store the maker
  // gives; null when the images folder is unknown or no maker is installed.
  std::unique_ptr<kCheckBoxImages> checkBoxImages;

  // Makes the store of the check-box images; the shape model installs it (shapes live above
  // this library). Without one the check boxes are not available.
  using CheckBoxImagesMaker = std::unique_ptr<kCheckBoxImages> (*)();
  static void SetCheckBoxImagesMaker(CheckBoxImagesMaker maker);

  // Applies the standard printer set-up to the application's printer and updates the text
  // (which starts as the saved "PrintStd" "PrtSetup" text); the application installs it (the
  // printer lives above this library). Without one the saved text stays.
  using PrinterSetupApplier = std::function<int(std::wstring& setup)>;
  static void SetPrinterSetupApplier(PrinterSetupApplier applier);

  // The formsets, their edit tables and editing rules (FormsetServices.h): the installed
  // services, else a stand-in that answers empty and logs that they are not available.
  kFormsetServices& Formsets();
  void SetFormsetServices(std::shared_ptr<kFormsetServices> services);
  // The edit tables and editing rules (EditTableServices.h): the installed services, else a
  // stand-in that fails every query and logs that they are not available.
  kEditTableServices& EditTables();
  void SetEditTableServices(std::shared_ptr<kEditTableServices> services);

 private:
  void SetIdentity();
  void SetVersionDigits();
  void SetWindowsDriveRoot();
  void SetExtensions();
  void ReadCoordinateLimits();
  void CreateColoursAndBrushes();
  void RegisterClipboardFormats();
  void FillNumberFormat();
  void LoadCheckBoxImages();
  void BuildUiFonts();
  void ReadTypefaces();
  void ReadOffscreenFlag();
  std::wstring ReadStandardPrintSetup() const;

  int created_ = 0;
  std::shared_ptr<kEditTableServices> editTables_;
  std::shared_ptr<kFormsetServices> formsets_;
};

// The integer formatted with "%d".
std::wstring FormatInt(int value);

// Whether the path names a formset file: its extension is the current globals' formset extension
// (".tvfs" without globals), in any letter case.
bool IsFormsetFilePath(std::wstring_view path);
