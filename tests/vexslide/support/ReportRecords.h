// Store records and documents for the report writer tests: form items, table cells and sized
// photos saved through the store's setters; a document opened from fixture bytes; the saved
// package's parts, the format of the run holding a text and the pixel sizes of its media.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vexslide/support/ItemRecords.h"

namespace vex {
class Application;
class FormItemInfoCls;
namespace word {
class Document;
}
}  // namespace vex

namespace test {

class DocxFixture;
class TempTree;

// A form item record: its Name, Value, Type, link references and SlideID.
void AddReportFormItem(vex::FormItemInfoCls& store, const std::wstring& name,
                       const std::wstring& value, const std::wstring& type = L"fiText",
                       const std::vector<std::wstring>& links = {},
                       const std::wstring& slide = L"1");
// A table cell record of the table name on the slide.
void AddReportTableCell(vex::FormItemInfoCls& store, const std::wstring& name,
                        const std::wstring& row, const std::wstring& col, const std::wstring& value,
                        const std::wstring& slide = L"1");

// The two log lines of a bookmark that names no form item.
[[nodiscard]] std::vector<std::wstring> MissingLines(const std::wstring& name);

// A photo record with its size, path, Guid, Class, meta items, ID and Name.
struct ReportPhoto {
  std::wstring width = L"600";
  std::wstring height = L"400";
  std::wstring path{};
  std::wstring cls{};
  std::wstring guid = L"G-1";
  std::vector<MetaDef> meta{};
  std::wstring id{};  // empty: "P<number of photos saved before>"
  std::wstring name = L"photo";
};
// The new record's index.
std::int16_t SaveReportPhoto(vex::FormItemInfoCls& store, const ReportPhoto& photo);

[[nodiscard]] std::unique_ptr<vex::word::Document> OpenFixture(vex::Application& app,
                                                               const DocxFixture& fixture);

// The saved package's part; empty when it has none of that name.
[[nodiscard]] std::string SavedPart(vex::word::Document& doc, std::string_view name);
// The first saved part whose name starts with prefix ("word/header").
[[nodiscard]] std::string SavedPartStartingWith(vex::word::Document& doc, std::string_view prefix);

// The colour (w:color value) and bold of the run whose text is text in the part's XML; none
// when no run holds that text.
struct RunFormat {
  std::string colour;  // empty without w:color
  bool bold = false;
};
[[nodiscard]] std::optional<RunFormat> FormatOfRun(const std::string& partXml,
                                                   std::string_view text);

// Every media part of the saved document written under temp ("media-1.bin", ...), in part
// name order.
[[nodiscard]] std::vector<std::filesystem::path> WriteSavedMedia(vex::word::Document& doc,
                                                                 const TempTree& temp);
// The same of the document saved at path.
[[nodiscard]] std::vector<std::filesystem::path> WriteSavedMedia(const std::wstring& path,
                                                                 const TempTree& temp);
// "<width>x<height>" of every media part of the saved document, in part name order.
[[nodiscard]] std::vector<std::string> SavedMediaSizes(vex::word::Document& doc,
                                                       const TempTree& temp);

}  // namespace test
