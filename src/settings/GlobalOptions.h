// Settings the globals keep as plain fields, refreshed from the settings store, and the fixed
// image-export tables whose names follow the user-interface locale.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/BrushStyle.h"

class kGlobals;

// An image file type offered by image export.
struct kImageExportFilter {
  std::uint32_t stringId = 0;
  std::wstring name;      // at most 59 characters
  std::wstring pattern;   // at most 5
  std::wstring mimeType;  // at most 59
};

// A colour depth offered by image export.
struct kImageColorBits {
  std::uint32_t stringId = 0;
  std::wstring name;  // at most 29 characters
  std::uint32_t bitsPerPixel = 0;
};

// The rows live for the whole process; a refresh replaces their names by localised ones.
std::array<kImageExportFilter, 2>& ImageExportFilterTable();
std::array<kImageColorBits, 2>& ImageColorBitsTable();

// Radius of shape handles, shared by all shape code; 3 when the program starts.
[[nodiscard]] int GetHandleRadius();
void SetHandleRadius(int radius);

// A form-item background: its colour (0x00BBGGRR) and the solid brush made of it.
struct kFormItemBackground {
  std::uint32_t colour = 0;
  BrushStyle brush;
};

// One part of the globals object (kGlobals derives from it).
class kGlobalOptions {
 public:
  virtual ~kGlobalOptions();
  kGlobalOptions(const kGlobalOptions&) = delete;
  kGlobalOptions& operator=(const kGlobalOptions&) = delete;

  // The globals object created last and not yet destroyed, or null.
  static kGlobals* Current();

  // Copies the settings below from the settings store and refreshes the localised table names.
  void RefreshIniSettings();
  // 0 (US customary) when the user-interface locale is exactly "en-US", else 1 (metric).
  [[nodiscard]] int DefaultMeasurementSystem() const;

  // 0 US customary, 1 metric.
  int measurementSystem = 0;
  // Linear unit with the US system: 0 feet and inches, 1 feet and tenths.
  int usLinearUnit = 0;
  // Linear unit with the metric system: 0 metres, 1 metres and hundredths.
  int metricLinearUnit = 0;
  int lockGrid = 0;
  int squareGridDim = 2;
  wchar_t hyphen = L'-';

  // Form-item colours; the prompt text colour has no brush.
  std::uint32_t formItemFgPrompt = 0x336699;
  kFormItemBackground formItemBgActive;
  kFormItemBackground formItemBgRequiredNo;
  kFormItemBackground formItemBgRequiredYes;
  kFormItemBackground formItemBgValidationErr;
  kFormItemBackground formItemBgIfInvalidWarning;
  kFormItemBackground formItemBgIfInvalidError;
  kFormItemBackground formItemBgRequiredForSave;

  // Temporary-file lifetimes (short, medium, long).
  std::chrono::seconds tempLifetimeShort{300};
  std::chrono::seconds tempLifetimeMedium{14400};
  std::chrono::seconds tempLifetimeLong{172800};

  // Rows of the fixed tables above, in table order.
  std::vector<kImageExportFilter*> imageFileTypes;
  std::vector<kImageColorBits*> imageColorDepths;

  // The application's form-designer state, for the refresh's log record; unset means off.
  std::function<bool()> formDesignerEnabled;
  // Annotation mode: the form designer of the current globals is on (off without globals).
  [[nodiscard]] static bool AnnotationMode();

 protected:
  kGlobalOptions();
  kGlobals& Self();
  const kGlobals& Self() const;

 private:
  void ReadViewSettings();
  void RefreshImageExportTables();
  void ReadFormItemColours();
  void ReadTempFileLifetimes();
};
