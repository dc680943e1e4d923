// The formsets the program folder's "Forms" ships, written with the case document's own
// writers (the build runs make_formsets).
#pragma once

#include <string>

namespace app {

// The file name of the formset of a case opened from an SVG diagram or template.
inline constexpr wchar_t kBasicDiagramFormsetName[] = L"Basic Diagram.tvfs";
// The incident formset: its file and the code lists beside it.
inline constexpr wchar_t kSceneReportFormsetName[] = L"Scene Report.tvfs";
inline constexpr wchar_t kSceneReportTablesName[] = L"Scene Report.txt";

// Writes "Basic Diagram.tvfs" into the folder: one diagram scene (the first, which takes the
// SVG), the letter form "Diagram Page" whose diagram view shows it, both of the form group
// "Diagram Page", and the "Formset Master", described as "Basic Diagram" in the group "Diagrams".
// False with the reason when it cannot be written. Needs the form item classes registered. (A new
// diagram case takes the scenes of that form group, so it carries no attachment forms.)
bool WriteBasicDiagramFormset(const std::wstring& folder, std::wstring& error);

// Writes "Scene Report.tvfs" and its code lists "Scene Report.txt" into the folder: the incident
// form (SceneReportForm.h), a sketch (scene kind 9) and a site diagram of the form group
// "Incident", the attachments' metadata forms "Image Metadata" and "Attachment Metadata" of no
// group (AttachmentMetadataForms.h, named by the master's properties 16 and 17), and the
// "Formset Master"; described as "Scene Report" in the group "Incident Reports", cases named by
// the incident number. Needs the form item classes registered.
bool WriteSceneReportFormset(const std::wstring& folder, std::wstring& error);

// Every formset above.
bool WriteProgramFormsets(const std::wstring& folder, std::wstring& error);

}  // namespace app
