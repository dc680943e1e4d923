// The conversion road shared by the service exports: the options map with its accessors, the
// choice of the drawing, the stored SVG text shortcut and the passes that turn a drawing into
// SVG text (the prepare pass, then the write pass into an empty XML document).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "plotvane/SvgWriteContext.h"

class kDrawing;

namespace plotvane {

class CStradelDoc;

// Text keys to text values, keys compared case-sensitively; one map per conversion, the same
// map the writers read.
using ConversionOptions = SvgOptions;

inline constexpr std::wstring_view kOptLegacyIsect = L"legacyIsect";
inline constexpr std::wstring_view kOptEnsureMinStrokeWidth = L"ensureMinStrokeWidth";
inline constexpr std::wstring_view kOptInsertTemplateMetadata = L"insertVovTmlMatadata";
inline constexpr std::wstring_view kOptTemplateGroup = L"templateGroup";

// True when the key is present and its value is "true" ignoring case.
[[nodiscard]] bool GetOptionBool(const ConversionOptions& options, std::wstring_view key);
// The value of a present key, else the default.
[[nodiscard]] std::wstring GetOptionString(const ConversionOptions& options, std::wstring_view key,
                                           std::wstring_view fallback = {});
// Nothing for an empty key; else "true" or "false".
void SetOptionBool(ConversionOptions& options, std::wstring_view key, bool value);
// Nothing for an empty key; an empty value removes the key; else the value.
void SetOptionString(ConversionOptions& options, std::wstring_view key, std::wstring_view value);

// The options every conversion export sets; with isTemplate also the template metadata.
[[nodiscard]] ConversionOptions ExportOptions(bool isTemplate);

// The form a conversion hands its SVG text back in.
enum class SvgTextForm { kWide, kUtf8 };

// What a conversion of one drawing came to.
struct DrawingConversion {
  enum Outcome {
    kSvg,        // text (utf8 in SvgTextForm::kUtf8) holds the SVG (stored or written)
    kNoDrawing,  // the workbook offers no drawing; text is empty
    kFailed,     // text holds why there is no SVG
  };
  Outcome outcome = kNoDrawing;
  std::wstring text;
  std::string utf8;
};

// The drawing the document's workbook offers (kWrkBk::Qry_FirstDiagram); its stored SVG text
// unchanged when it has one, else ConvertDrawing.
[[nodiscard]] DrawingConversion ConvertChosenDrawing(CStradelDoc& document,
                                                     ConversionOptions& options);
// The passes on one drawing of the document's workbook, without the stored-text shortcut.
[[nodiscard]] DrawingConversion ConvertDrawing(CStradelDoc& document, kDrawing& drawing,
                                               ConversionOptions& options,
                                               SvgTextForm form = SvgTextForm::kWide);

// The shared tail of the file exports: the chosen drawing of a filled document with the
// options of the export. 0 with the SVG text; 1 with an empty text when there is no drawing,
// or with the message when the drawing cannot be converted.
[[nodiscard]] int ConvertFirstDrawing(CStradelDoc& document, std::wstring& result, bool isTemplate);

// Message 5890 for the part that is missing, recorded once per part through fw::Diagnostics.
[[nodiscard]] std::wstring NotAvailableMessage(std::wstring_view what);

}  // namespace plotvane
