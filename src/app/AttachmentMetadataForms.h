// The metadata forms of attachments the shipped formsets carry: a letter page of one column of
// labelled text items on "Form Entry", not in any row, so that the items keep the names the
// attachment's metadata page fills ("Description", "Image_Latitude", ...).
//   "Image Metadata": Description, Image_Latitude, Image_Longitude, Image_Altitude,
//     Image_CameraDir, Attachment_MimeType, Attachment_FileExt.
//   "Attachment Metadata": Description, Attachment_MimeType, Attachment_FileExt.
#pragma once

#include <memory>

class kDrawing;

namespace app {

inline constexpr wchar_t kImageMetadataFormName[] = L"Image Metadata";
inline constexpr wchar_t kAttachmentMetadataFormName[] = L"Attachment Metadata";

// The forms; need the form item classes registered (InstallFormItems).
[[nodiscard]] std::unique_ptr<kDrawing> MakeImageMetadataForm();
[[nodiscard]] std::unique_ptr<kDrawing> MakeAttachmentMetadataForm();

}  // namespace app
