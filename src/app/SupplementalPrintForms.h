// The forms a case's print adds pages of, filled from XML bodies (letter pages of no form group,
// ordered after the forms):
//   "Photo Page": row "ImageBody" (1) holding the repeating row "Image" (1.0) with the evidence
//     link "Viewport", one picture a row
//   "Other Attachments": row "AttachmentIndex" (1) holding the repeating row "Item" (1.0) with
//     the texts FileName, FileType and FileSize
//   "Evidence Log": row "EvidenceLogBody" (1) > "EvidenceLog" (1.0) > "CH" (1.0.0) with the text
//     HeaderName, and the repeating row "Item" (1.0.1) with Id, Code, Name and Description
//   "FM Print": the rows of a diagram's field measurements ("AllForm" of print/FmPrintXml.h):
//     "StationLineBody" > the repeating "StationLine" > "CH" (DiagramLabel, Increment) and the
//     repeating "Item" (Id, Description, Station, Direction, Distance); "TriangulationBody" >
//     "CH" (DiagramLabel) and the repeating "Item" (Id, Description, RefPt1, Distance1, RefPt2,
//     Distance2); "XyBody" > the repeating "Xy" > "CH" (DiagramLabel) and the repeating "Item"
//     (Id, X, Y, Description). A table without rows in the body prints its heading only.
#pragma once

#include <memory>

class kDrawing;

namespace app {

// Needs the form item classes registered (InstallFormItems).
[[nodiscard]] std::unique_ptr<kDrawing> MakePhotoPageForm();
[[nodiscard]] std::unique_ptr<kDrawing> MakeOtherAttachmentsForm();
[[nodiscard]] std::unique_ptr<kDrawing> MakeEvidenceLogForm();
[[nodiscard]] std::unique_ptr<kDrawing> MakeFmPrintForm();

}  // namespace app
