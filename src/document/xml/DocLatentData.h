// The latent data of a case: the values of the form items its formset marks (LatentData, 1122:
// 5 incident date, 10 MGRS, 15 location, 20 latitude, 25 longitude, 30 completion date) as a
// "LatentData" XML text kept in property 32, and the case's latitude (34), longitude (35) and
// location (40) from it. An MGRS reference fills an empty latitude or longitude (the centre of
// its square, as GeographicLib gives it); a reference of 64 characters or more is not converted
// (logged). A latitude or longitude property once set is never replaced; the location is. Only
// cases (type 7) have latent data.
#pragma once

#include <string>

#include "document/DravelinDoc.h"

namespace document {

class DocLatentData {
 public:
  DocLatentData(CDravelinDoc& doc, DocState& state) : doc_(doc), state_(state) {}

  // The latent data text; empty for a document that is not a case.
  [[nodiscard]] std::wstring BuildLatentDataXml();
  // Refreshes properties 32, 34, 35 and 40; nothing for other documents.
  void UpdateLatentData();

  // Latitude and longitude in degrees ("%f") of an MGRS reference; false when it does not
  // convert or is 64 characters or longer.
  static bool ConvertMgrs(const std::wstring& mgrs, std::wstring& latitude,
                          std::wstring& longitude);

 private:
  CDravelinDoc& doc_;
  DocState& state_;
};

}  // namespace document
