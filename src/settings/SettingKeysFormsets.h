// Profile settings of one area. Formsets' applied versions, the case wizard's selection, form
// labels, the logo and workbook formsets. settings/SettingKeys.h lists them with all the others.
#pragma once

#include "settings/Setting.h"

namespace setting {

// [SystemForm_Label]: captions of built-in form fields by label key.
inline constexpr TextSettingFamily kFormLabel{L"SystemForm_Label", L"", L""};
inline constexpr TextSetting kFormLabelNarrativeHeading{L"SystemForm_Label", L"NARRATIVE_HEADING",
                                                        L""};
// Made from the narrative heading when not set.
inline constexpr TextSetting kFormLabelNarrativeOverflow{L"SystemForm_Label",
                                                         L"NARRATIVE_HEADING_OVERFLOW", L""};

// [FormsetCustomSettings]: per formset master file name (lower case), the formset version whose
// own settings were last copied into the profile.
inline constexpr IntSettingFamily kFormsetVersionApplied{L"FormsetCustomSettings",
                                                         L"VersionApplied_", 0};
// The formset file name a new case is made from when the case wizard is skipped.
inline constexpr TextSetting kDefaultFormsetName{L"FormsetCustomSettings", L"DefaultFormsetName",
                                                 L""};
// -- case wizard sheet and start-up formset selection --
// Formsets kept out of the new case page: "|" + group + formset file name + "|" per hidden one.
inline constexpr TextSetting kHideFormsetFileNames{L"FormsetCustomSettings",
                                                   L"HideFormsetFileNames", L""};
// 0: the case wizard opens on the New Case page.
inline constexpr IntSetting kHideFormsetsSelection{L"FormsetCustomSettings",
                                                   L"HideFormsetsSelection", 0};
// 1 once the start-up formset selection was confirmed.
inline constexpr IntSetting kHideStartupFormsetSelectionWnd{L"FormsetCustomSettings",
                                                            L"HideStartupFormsetSelectionWnd", 0};
// -- end case wizard sheet --

// Formsets: the custom logo put into loaded formsets, the formset of imported diagram workbooks.
inline constexpr IntSetting kUseCustomLogo{L"Logo", L"UseCustomLogo", 0};
inline constexpr TextSetting kLogoPath{L"Logo", L"LogoPath", L""};
inline constexpr TextSetting kWorkbookFormset{L"WorkbookFormsets", L"workbook",
                                              L"Basic Diagram.tvfs"};

// -- formset localisation --
// The host of the localisation XML's schema location; empty: the path alone.
inline constexpr TextSetting kLocalizationSchemaHost{L"Localization", L"SchemaHost", L""};

// A debug aid: the navigator highlights the lines of the diagrams that editors show.
inline constexpr IntSetting kHighlightActiveEditors{L"DebugAids", L"HighlightActiveEditors", 0};

}  // namespace setting
