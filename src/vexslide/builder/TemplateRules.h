// Rules of the template slides that more than one builder pass applies: skipped shape names,
// the master delete tag, the table header row, the texts of the language file and the
// procedure texts of the log lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vexslide/ooxml/TextRange.h"

namespace vex {

class FormItemInfoCls;
class Presentation;
class Shape;
class Table;

// Section of the language file that holds the builder's captions and texts.
inline constexpr std::wstring_view kStringSection = L"TvpPptString";
// Procedure text of the overflow check's log lines.
inline constexpr std::wstring_view kFixOverflowProcedure = L"FormItemInfoCls::FixOverFlow ";
// Procedure text of the finishing's log lines.
inline constexpr std::wstring_view kFinishProcedure = L"FormItemInfoCls::FinishPresentation - ";

// The deck's slide count less the slides added as copies; kErrOverflow outside 16 bits.
[[nodiscard]] std::int16_t TemplateSlideNumber(const FormItemInfoCls& store, Presentation& deck);
// Counts count more slides as added copies; kErrOverflow when the sum leaves 16 bits.
void AddDuplicates(FormItemInfoCls& store, std::size_t count);

// Names never matched to data: "SkipMe" and the continued-marker "ContTo" (any case).
[[nodiscard]] bool IsSkippedName(std::wstring_view name);

// Marks the shape's slide for deletion when the shape's "MasterDelete" tag is "True" (any case).
void ApplyMasterDelete(Shape& shape);

// 0 when the shape's "HasHeader" tag says "False" (any case), else 1: the rows before the data.
[[nodiscard]] std::int16_t HeaderRows(Shape& shape);

// The text of the table's cell.
[[nodiscard]] TextRange CellText(Table& table, int row, int column);

// The language file's text under key, fallback when it has none.
[[nodiscard]] std::wstring LanguageText(const FormItemInfoCls& store, std::wstring_view key,
                                        std::wstring_view fallback);

}  // namespace vex
