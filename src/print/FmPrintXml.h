// The field-measurement print form's data: the rasterizer's "fieldMeasurements" object turned
// into three sections of form rows ("StationLineBody", "TriangulationBody", "XyBody"), each row
// an "Item" whose fields are text items (<Name datatype="fiText"><value>text</value></Name>).
//
// Each builder writes into a separate document and adds its section to the caller's document
// (positioned inside its "AllForm") only when it wrote at least one "Item"; it answers the
// number of items. Values are read as strings: a missing member or one of another type gives
// the empty text. The diagram label heads the first group with rows.
#pragma once

#include <string>

#include "foundation/JsonUtil.h"
#include "fw/core/XmlDocument.h"

namespace print {

// "StationLineBody" from the array "stationLines".
int BuildStationLinePrintXml(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                             const std::wstring& label);
// "TriangulationBody" from the object "triangulationMeasurements".
int BuildTriangulationPrintXml(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                               const std::wstring& label);
// "XyBody" from the array "xyMeasurements".
int BuildXyPrintXml(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                    const std::wstring& label);

// The "AllForm" body of the three sections, the label given to the first that has rows; the
// total number of items.
int BuildFieldMeasurementBody(fw::XmlDocument& document, const JsonValue& fieldMeasurements,
                              const std::wstring& label);

}  // namespace print
