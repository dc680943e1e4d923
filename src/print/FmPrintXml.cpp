// The field-measurement print form's rows from the rasterizer's measurements.
#include "print/FmPrintXml.h"

#include "fw/core/StringTable.h"
#include "resources/StringIds.h"

namespace print {
namespace {

// <name datatype="fiText"><value>text</value></name> after the main position.
void AddField(fw::XmlDocument& doc, const wchar_t* name, const std::wstring& text) {
  // The attribute belongs to the element just added, so it is set before IntoElem. The closing
  // OutOfElem makes the whole field the main position again, and the next field lands beside it
  // instead of inside it.
  doc.AddElem(name);
  doc.SetAttrib(L"datatype", L"fiText");
  doc.IntoElem();
  doc.AddElem(L"value", text);
  doc.OutOfElem();
}

// A field from a string member of the JSON value.
void AddFieldFrom(fw::XmlDocument& doc, const wchar_t* name, const JsonValue& value,
                  const wchar_t* member) {
  AddField(doc, name, JsonUtil::GetString(value, member, std::wstring()));
}

// Pairs the element name the form expects with the JSON member its text comes from, for example
// "Station" filled from "formattedStation". Both pointers refer to string literals and own
// nothing.
struct Column {
  const wchar_t* field;
  const wchar_t* member;
};

// Fields are written in the order of the columns. A member the marker lacks still gives its field,
// with an empty value, so the items of one section have the same set of fields.
void AddItem(fw::XmlDocument& doc, const JsonValue& marker, std::initializer_list<Column> columns) {
  doc.AddElem(L"Item");
  doc.IntoElem();
  for (const Column& column : columns) AddFieldFrom(doc, column.field, marker, column.member);
  doc.OutOfElem();
}

// A CH element holding the diagram's label.
void AddLabelHeader(fw::XmlDocument& doc, const std::wstring& label) {
  doc.AddElem(L"CH");
  doc.IntoElem();
  AddField(doc, L"DiagramLabel", label);
  doc.OutOfElem();
}

// Adds the section to the caller's document when it holds items.
int Finish(fw::XmlDocument& document, fw::XmlDocument& section, int count) {
  // The caller must have closed the groups it opened, so that this step leaves the body element
  // itself.
  section.OutOfElem();
  // A section can hold headers and still have no items, for example a station line without
  // markers. It is dropped here and the caller's document stays untouched.
  if (count > 0) {
    // The position is reset and moved to the first element, the section's body, so that GetSubDoc
    // hands over the whole section with its children.
    section.ResetPos();
    (void)section.FindElem();
    document.AddSubDoc(section.GetSubDoc());
  }
  return count;
}

}  // namespace

int BuildStationLinePrintXml(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                             const std::wstring& label) {
  fw::XmlDocument section;
  section.AddElem(L"StationLineBody");
  section.IntoElem();
  // Counts markers over all station lines, not per line; it also decides which header gets the
  // label.
  int count = 0;
  JsonUtil::ForEachElement(fieldMeasurements, L"stationLines", [&](const JsonValue& line, int) {
    section.AddElem(L"StationLine");
    section.IntoElem();
    section.AddElem(L"CH");
    section.IntoElem();
    // With two lines of 2 and 3 markers, count is 0 at the first header and 2 at the second, so
    // only the first carries the label.
    if (count == 0 && !label.empty()) AddField(section, L"DiagramLabel", label);
    // The number only decides whether the field appears; a missing increment reads as 0 and leaves
    // it out. The text shown is the already formatted member behind a localized prefix.
    if (JsonUtil::GetDouble(line, L"stationLineIncrement", 0.0) > 0.0) {
      AddField(section, L"Increment",
               fw::StringTable::Load(ids::strings::kStationLineIncrement) +
                   JsonUtil::GetString(line, L"formattedStationLineIncrement", L"0'"));
    }
    section.OutOfElem();
    JsonUtil::ForEachElement(line, L"markers", [&](const JsonValue& marker, int) {
      AddItem(section, marker,
              {{L"Id", L"id"},
               {L"Description", L"description"},
               {L"Station", L"formattedStation"},
               {L"Direction", L"formattedDirection"},
               {L"Distance", L"formattedDistance"}});
      ++count;
    });
    // Closes this StationLine, so that the next one is added beside it in the body.
    section.OutOfElem();
  });
  return Finish(document, section, count);
}

int BuildTriangulationPrintXml(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                               const std::wstring& label) {
  fw::XmlDocument section;
  section.AddElem(L"TriangulationBody");
  section.IntoElem();
  int count = 0;
  const JsonValue* triangulation = nullptr;
  // Without the object count stays 0, and Finish adds nothing.
  if (JsonUtil::FindObject(fieldMeasurements, L"triangulationMeasurements", triangulation)) {
    // The header is written before it is known whether markers follow; if none do, Finish discards
    // it along with the section.
    if (!label.empty()) AddLabelHeader(section, label);
    JsonUtil::ForEachElement(*triangulation, L"markerPoints", [&](const JsonValue& marker, int) {
      AddItem(section, marker,
              {{L"Id", L"id"},
               {L"Description", L"description"},
               {L"RefPt1", L"refPt1"},
               {L"Distance1", L"formattedDistance1"},
               {L"RefPt2", L"refPt2"},
               {L"Distance2", L"formattedDistance2"}});
      ++count;
    });
  }
  return Finish(document, section, count);
}

int BuildXyPrintXml(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                    const std::wstring& label) {
  fw::XmlDocument section;
  section.AddElem(L"XyBody");
  section.IntoElem();
  // Runs on across the groups: after a first group of 4 markers it is 4, so the second group gets
  // no label header.
  int count = 0;
  JsonUtil::ForEachElement(fieldMeasurements, L"xyMeasurements", [&](const JsonValue& group, int) {
    section.AddElem(L"Xy");
    section.IntoElem();
    if (count == 0 && !label.empty()) AddLabelHeader(section, label);
    JsonUtil::ForEachElement(group, L"markers", [&](const JsonValue& marker, int) {
      AddItem(section, marker,
              {{L"Id", L"id"},
               {L"X", L"formattedXDistance"},
               {L"Y", L"formattedYDistance"},
               {L"Description", L"description"}});
      ++count;
    });
    section.OutOfElem();
  });
  return Finish(document, section, count);
}

int BuildFieldMeasurementBody(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                              const std::wstring& label) {
  // The order of the calls fixes the order of the sections, and each count decides who gets the
  // label next. With 0 station markers and 4 triangulation points, the triangulation section
  // carries it and the XY builder receives an empty label.
  const int lines = BuildStationLinePrintXml(document, fieldMeasurements, label);
  const int triangulation =
      BuildTriangulationPrintXml(document, fieldMeasurements, lines == 0 ? label : std::wstring());
  const int xy = BuildXyPrintXml(document, fieldMeasurements,
                                 lines == 0 && triangulation == 0 ? label : std::wstring());
  return lines + triangulation + xy;
}

}  // namespace print
