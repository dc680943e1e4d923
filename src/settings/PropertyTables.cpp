// The fixed shape property table and shape flag table, and the lookups over them.
#include "settings/PropertyTables.h"

#include <algorithm>
#include <iterator>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "resources/StringIds.h"

namespace {

// Maps the numeric ids of shape properties and the word and mask pairs of shape flags to their
// names, value tables and display texts, and back again. Two constant arrays hold the data, and
// compile-time checks guard their row counts and text lengths. Each search walks one array from
// the top through a shared helper and takes the first match, so row order decides whenever two
// rows would fit. Callers receive pointers into the arrays, not copies of rows. Display texts are
// not stored but loaded by string id on request. Nothing here changes at run time, so the lookups
// depend on no order of calls.
constexpr std::size_t kMaxNameLength = 19;
// Limit for value table names, kept apart from the 19 characters allowed for a row's own name.
// Both limits count characters without a terminating zero, since they are compared with
// string_view sizes.
constexpr std::size_t kMaxValueTableLength = 20;

// Rows are not sorted by id, so a binary search would not work on them. Id 0 must stay unused
// because the lookups return 0 for no match; the ids present run from 1 to 11005. A row may lack a
// name (82 and 78), a value table or a display text (96 and 1905, with string id 0). Two rows may
// share a display text: 11005 and 1902 both use kPropRowCountMax, and 11003 and 1903 both use
// kPropPageBreakBefore. Moving one of such a pair above the other changes the id that a search by
// text returns.
constexpr ShapePropertyRow kPropertyRows[] = {
    {60, L"Guid", L"", ids::strings::kPropGuid},
    {32, L"Source", L"", ids::strings::kPropSource},
    {5, L"LW", L"", ids::strings::kPropLineWeight},
    {6, L"LWM", L"", ids::strings::kPropLineWeightMgmt},
    {43, L"unit_width", L"", ids::strings::kPropUnitWidth},
    {20, L"Ring", L"", ids::strings::kPropRing},
    {21, L"Class", L"", ids::strings::kPropClass},
    {22, L"Subclass", L"", ids::strings::kPropSubclass},
    {49, L"ArticName", L"", ids::strings::kPropArticName},
    {50, L"ArticConn1", L"", ids::strings::kPropArticConn1},
    {51, L"ArticConn2", L"", ids::strings::kPropArticConn2},
    {44, L"unit_fill", L"", ids::strings::kPropUnitFill},
    {1, L"Cmd", L"", ids::strings::kPropCommand},
    {2, L"SubCmd", L"", ids::strings::kPropSubCommand},
    {3, L"DCMode", L"", ids::strings::kPropDoubleClickMode},
    {4, L"PBIHide", L"", ids::strings::kPropPropBarDisable},
    {7, L"SymbSetPath", L"", ids::strings::kPropSymbolSetPath},
    {8, L"File", L"", ids::strings::kPropFile},
    {9, L"FileName", L"", ids::strings::kPropFilename},
    {57, L"SymbolId", L"", ids::strings::kPropSymbolId},
    {10, L"SymbolText", L"", ids::strings::kPropSymbolText},
    {70, L"PropBarProfName", L"", ids::strings::kPropPropertyBarProfileName},
    {11, L"ToolMsg", L"", ids::strings::kPropSymbolTooltip},
    {12, L"TxtPosn", L"", ids::strings::kPropTextPosition},
    {28, L"Repeat", L"", ids::strings::kPropRepeat},
    {13, L"AlignToWall", L"", ids::strings::kPropWallAlignment},
    {14, L"TxtMult", L"", ids::strings::kPropMultiTextBox},
    {15, L"TxtHtProp", L"", ids::strings::kPropProposedTextHt},
    {16, L"TBox", L"", ids::strings::kPropTbox},
    {17, L"Name", L"", ids::strings::kPropName},
    {18, L"Label", L"", ids::strings::kPropLabel},
    {19, L"Description", L"", ids::strings::kPropDescription},
    {23, L"S1", L"", ids::strings::kPropS1},
    {24, L"S2", L"", ids::strings::kPropS2},
    {25, L"DragCursor", L"", ids::strings::kPropDragCursor},
    {26, L"RotateExtra", L"", ids::strings::kPropExtraRotation},
    {27, L"StartLayer", L"", ids::strings::kPropStartLayer},
    {29, L"TimeStamp", L"", ids::strings::kPropTimeStamp},
    {30, L"IconLabel", L"", ids::strings::kPropIconLabel},
    {31, L"CellWidth", L"", ids::strings::kPropIconCellWidth},
    {33, L"ExtStart", L"", ids::strings::kPropExtStart},
    {34, L"ExtStartN", L"", ids::strings::kPropExtStartN},
    {35, L"ExtStartO", L"", ids::strings::kPropExtStartO},
    {36, L"ExtStop", L"", ids::strings::kPropExtStop},
    {37, L"ExtStopN", L"", ids::strings::kPropExtStopN},
    {38, L"ExtStopO", L"", ids::strings::kPropExtStopO},
    {39, L"WallID", L"", ids::strings::kPropWallId},
    {40, L"WallIDInt1", L"", ids::strings::kPropWallIdInt1},
    {41, L"WallIDInt2", L"", ids::strings::kPropWallIdInt2},
    {42, L"LastWallLen", L"", ids::strings::kPropLastWallLength},
    {45, L"PrtScale", L"", ids::strings::kPropPrintScale},
    {46, L"PrtScaleSel", L"", ids::strings::kPropPrintScaleSel},
    {47, L"PrtBorder", L"", ids::strings::kPropPrintBorder},
    {48, L"PrtScaleDescrip", L"", ids::strings::kPropPrintScaleDescrip},
    {52, L"Group", L"", ids::strings::kPropGroup},
    {53, L"ImageMemos", L"", ids::strings::kPropImageMemos},
    {54, L"LinkScene", L"", ids::strings::kPropLinkPageName},
    {84, L"LinkItem", L"", ids::strings::kPropLinkItemName},
    {93, L"LinkIntermed", L"", ids::strings::kPropLinkIntermediary},
    {62, L"CboxBehavior", L"", ids::strings::kPropBehavior},
    {109, L"CboxSelValue", L"", ids::strings::kPropXmlDataValueWhenSelected},
    {63, L"EditTable", L"", ids::strings::kPropEditTableName},
    {64, L"ComboEditShow", L"ComboBehavior", ids::strings::kPropShowInComboDropList},
    {65, L"ComboComplete", L"ComboAutoComp", ids::strings::kPropAutocompleteBehavior},
    {66, L"ComboOutVisual", L"ComboOutput", ids::strings::kPropDisplayAndPrint},
    {67, L"ComboOutData", L"ComboOutput", ids::strings::kPropDataOutput},
    {68, L"ComboValueCode", L"", ids::strings::kPropCodeValue},
    {69, L"ComboValueText", L"", ids::strings::kPropTextValue},
    {82, L"", L"SceneType", ids::strings::kPropSceneType},
    {78, L"", L"", ids::strings::kPropFormGroupId},
    {77, L"FormGroupName", L"", ids::strings::kPropFormGroupName},
    {75, L"FormGroupLabel", L"", ids::strings::kPropFormGroupLabel},
    {88, L"OverflowFrmNam", L"", ids::strings::kPropOverflowFormName},
    {59, L"Format", L"", ids::strings::kPropOutputFormat},
    {95, L"", L"", ids::strings::kPropMasterFormsetAttachmentItemName},
    {96, L"kCfWrapFlags", L"", 0},
    {79, L"PdfOutlineName", L"", ids::strings::kPropPdfOutlineName},
    {11005, L"", L"", ids::strings::kPropRowCountMax},
    {11003, L"", L"PgBreakBefore", ids::strings::kPropPageBreakBefore},
    {11004, L"", L"PgBreakAfter", ids::strings::kPropPageBreakAfter},
    {1117, L"LegacyName", L"", ids::strings::kPropPowerPointShapeName},
    {1101, L"XmlPath", L"", ids::strings::kPropXmlPath},
    {1102, L"ToolTip", L"", ids::strings::kPropContextHelp},
    {1103, L"Formula", L"", ids::strings::kPropFormula},
    {1107, L"EnableRule", L"", ids::strings::kPropEnableRuleName},
    {1104, L"PromptText", L"", ids::strings::kPropPreEntryPrompt},
    {1106, L"TextAllowed", L"TxtAllowed", ids::strings::kPropCharactersAllowed},
    {1105, L"TextCase", L"TxtCase", ids::strings::kPropTextCase},
    {1113, L"RememberGroup", L"", ids::strings::kPropRememberGroupName},
    {1114, L"ValidationRule", L"ValidationRule", ids::strings::kPropValidationRule},
    {1115, L"BriefingOutput", L"BriefingOutput", ids::strings::kPropIncludeInBriefing},
    {1119, L"ClassCode", L"", ids::strings::kPropClassificationCode},
    {1116, L"Classification", L"", ids::strings::kPropClassificationText},
    {1120, L"ClassTargetRow", L"", ids::strings::kPropClassificationProviderForRow},
    {1601, L"CBoxGroupLabel", L"", ids::strings::kPropGroupLabel},
    {1301, L"BtnAction", L"ButtonAction", ids::strings::kPropButtonAction},
    {1302, L"BtnImage", L"", ids::strings::kPropButtonImage},
    {1303, L"BtnToolTip", L"", ids::strings::kPropToolTipMessage},
    {1307, L"BtnDestDateFull", L"", ids::strings::kPropItemNameFullDate},
    {1308, L"BtnDestDateM", L"", ids::strings::kPropItemNameMonth},
    {1309, L"BtnDestDateD", L"", ids::strings::kPropItemNameDay},
    {1310, L"BtnDestDateY", L"", ids::strings::kPropItemNameYear},
    {1311, L"BtnDestDateOth1", L"", ids::strings::kPropItemNameOtherTarget1},
    {1312, L"BtnDestDateOth2", L"", ids::strings::kPropItemNameOtherTarget2},
    {1313, L"BtnDestDateOth3", L"", ids::strings::kPropItemNameOtherTarget3},
    {1324, L"BtnDestTime", L"", ids::strings::kPropItemNameTime},
    {1315, L"BtnDestGpsLat", L"", ids::strings::kPropItemNameLatitude},
    {1316, L"BtnDestGpsLong", L"", ids::strings::kPropItemNameLongitude},
    {1317, L"BtnDestGpsAlt", L"", ids::strings::kPropItemNameAltitude},
    {1318, L"BtnDestGpsMgrs", L"", ids::strings::kPropItemNameMgrs},
    {1314, L"DateTmAltDef", L"", ids::strings::kPropItemNameDefaultProvider},
    {1322, L"BtnInsertForm", L"", ids::strings::kPropNameOfTheFormToBeInserted},
    {1323, L"BtnShellExecute", L"", ids::strings::kPropItemNameShellExecuteCommandLine},
    {1325, L"BtnImageTag", L"", ids::strings::kPropButtonImageTag},
    {1326, L"BtnInsertFrom", L"", ids::strings::kPropItemNameInsertSource},
    {1327, L"BtnInsertTo", L"", ids::strings::kPropItemNameInsertDestination},
    {1328, L"BtnInsertAt", L"", ids::strings::kPropInsertAt},
    {1329, L"BtnRowTag", L"", ids::strings::kPropTagNameOfRow},
    {1914, L"RowRememberPath", L"", ids::strings::kPropRowRememberDataFilePath},
    {1401, L"MaxChars", L"", ids::strings::kPropMaxLength},
    {1801, L"EditTableXref", L"", ids::strings::kPropEditTableCrossReferenceSource},
    {1802, L"ComboSuggestion", L"", ids::strings::kPropComboSuggestion},
    {1803, L"ComboShortList", L"", ids::strings::kPropShortListCodeValues},
    {2001, L"DrawingBBox", L"", ids::strings::kPropLinkedDrawingBoundingBox},
    {2002, L"ViewKey", L"", ids::strings::kPropLinkedViewKey},
    {2003, L"ViewZoomTo", L"", ids::strings::kPropLinkedViewZoomRectangle},
    {1204, L"RichMarginPts", L"", ids::strings::kPropBorderTextMargin},
    {1205, L"RichFormatXml", L"", ids::strings::kPropXmlOutputFmt},
    {1701, L"CustomImageTag", L"", ids::strings::kPropCustomImageTag},
    {1702, L"DefaultImage", L"", ids::strings::kPropDefaultImageFile},
    {1004, L"", L"", ids::strings::kPropVerticalAlignmentLines},
    {1005, L"", L"", ids::strings::kPropHorizontalAlignmentLines},
    {1012, L"FormOccursMin", L"", ids::strings::kPropFormOccurrenceMinimum},
    {1013, L"FormOccursMax", L"", ids::strings::kPropFormOccurrenceMaximum},
    {1021, L"FormOccursDef", L"", ids::strings::kPropFormOccurrenceDefault},
    {1014, L"FormOrderPrio", L"", ids::strings::kPropFormOrderPriority},
    {1015, L"FormNavLabel", L"", ids::strings::kPropNavigatorLabelFormat},
    {1024, L"", L"", ids::strings::kPropParentFormName},
    {1016, L"MergePrtHost", L"", ids::strings::kPropOutputHostForm},
    {1003, L"", L"", ids::strings::kPropNameInFormset},
    {1022, L"FormGuidXml", L"", ids::strings::kPropFormGuidXmlPath},
    {1010, L"", L"", ids::strings::kPropFormWidth},
    {1011, L"", L"", ids::strings::kPropFormHeight},
    {504, L"TempFormItems", L"", ids::strings::kPropTemporaryFormItemXml},
    {507, L"", L"DragDropColor", ids::strings::kPropDragDropColorSupport},
    {5901, L"", L"StreetSurface", ids::strings::kPropStreetSurface},
    {1901, L"FormRowType", L"FormRowType", ids::strings::kPropRowType},
    {1908, L"FormRowAffinity", L"FormRowAffinity", ids::strings::kPropRowAffinity},
    {1906, L"", L"", ids::strings::kPropRowIndex},
    {1907, L"", L"", ids::strings::kPropRowCount},
    {1902, L"RowOccursMax", L"", ids::strings::kPropRowCountMax},
    {1903, L"RowPageBrkBefor", L"PgBreakBefore", ids::strings::kPropPageBreakBefore},
    {1911, L"RowTimestampTgt", L"", ids::strings::kPropRowTimestampItemName},
    {1912, L"FormRowAutoAdd", L"FormRowAutoAdd", ids::strings::kPropAutomaticallyAddNewRow},
    {1913, L"RowClassRect", L"", ids::strings::kPropClassificationRectangle},
    {1905, L"RowHeightExpanded", L"", 0},
    {1915, L"FormRowSpecialUse", L"FormRowSpecialUse", ids::strings::kPropFormRowSpecialUse},
    {508, L"", L"", ids::strings::kPropRowKey},
    {509, L"", L"", ids::strings::kPropCollapsedByRowKey},
    {510, L"ShapeText", L"", ids::strings::kPropShapeText},
    {505, L"SymbolPath", L"SymbolPath", ids::strings::kPropSymbolPath},
    {511, L"ResizeDelta", L"ResizeDelta", ids::strings::kPropResizeDelta},
    {512, L"UnitLabel", L"UnitLabel", ids::strings::kPropUnitLabel},
    {61, L"LinkEvidGuid", L"", 8177},
    {1121, L"FormItemGUID", L"", ids::strings::kPropDravelinXmlGuid},
    {114, L"", L"", ids::strings::kPropFormGuid},
    {1122, L"", L"LatentData", ids::strings::kPropLatentData},
    {116, L"resizeHandleType", L"ResizeHandleType", ids::strings::kPropResizeHandleType},
    {117, L"stretchLimits", L"StretchLimits", ids::strings::kPropStretchLimits},
};

// A flag is identified by word and mask together, because the same bit recurs in different words:
// 0x1 is InheritPFC in word 1, TextFitToRect in word 5 and CBoxChecked in word 6. Each mask holds
// a single bit, and no pair of word and mask occurs twice. Names are less strict: IgnoreItem
// stands in word 1 with 0x40000000 and again in word 2 with 0x80. Display texts repeat too, as
// kFlagAutoGrow does for AutoGrowTag and RowTextAuto, so a text does not identify one flag.
constexpr ShapeFlagRow kFlagRows[] = {
    {L"AlignToStreet", 1, 0x4, ids::strings::kFlagAlignToStreet},
    {L"HasFront", 1, 0x8, ids::strings::kFlagHasFront},
    {L"InheritPFC", 1, 0x1, ids::strings::kFlagInheritParentFillColor},
    {L"SymmetricDrag", 1, 0x2, ids::strings::kFlagSymmetricalDragBehav},
    {L"TextConstrain", 5, 0x4, ids::strings::kFlagConstrainTextGrowth},
    {L"TextNoRotate", 1, 0x10, ids::strings::kFlagNoRotateText},
    {L"TextInvertOK", 1, 0x20, ids::strings::kFlagTextInvertOk},
    {L"TextFitToRect", 5, 0x1, ids::strings::kFlagFitTextToRect},
    {L"TextFitVertical", 5, 0x2, ids::strings::kFlagFitTextVertical},
    {L"TextBlastRadius", 5, 0x8, ids::strings::kFlagBlastRadiusBehavior},
    {L"SnapToStreetBdr", 5, 0x10, ids::strings::kFlagSnapToStreetBorders},
    {L"LnSymbAxis", 4, 0x1, ids::strings::kFlagLinearSymbAxis},
    {L"LnSymbStretch", 4, 0x4, ids::strings::kFlagStretchWithSymbol},
    {L"LnSymbRiraAxis", 4, 0x2, ids::strings::kFlagRiraAxis},
    {L"LnSymbReflTerm", 1, 0x40, ids::strings::kFlagReflectiveTerminator},
    {L"LnSymbStopTerm", 1, 0x80, ids::strings::kFlagStopEndTerminator},
    {L"LnSymbFillBound", 1, 0x2000000, ids::strings::kFlagUseAsFillColorBoundary},
    {L"ArticNoMergePnt", 1, 0x400, ids::strings::kFlagSuppressMergePaintBehavior},
    {L"ArticProjComp", 1, 0x100, ids::strings::kFlagProjectionComponent},
    {L"ArticBBoxExclud", 1, 0x200, ids::strings::kFlagExcludeFromBoundingBox},
    {L"ArticPaintTop", 1, 0x800, ids::strings::kFlagPaintAboveOtherComponents},
    {L"JctAtStart", 11, 0x1, ids::strings::kFlagWallJctAtStart},
    {L"JctAtStop", 11, 0x2, ids::strings::kFlagWallJctAtStop},
    {L"IconBorderRira", 1, 0x1000, ids::strings::kFlagRiraIconBorder},
    {L"TextCalcPending", 2, 0x1, ids::strings::kFlagTextCalcPending},
    {L"OvRideLaneWidth", 3, 0x1, ids::strings::kFlagOverrideLaneWidth},
    {L"CBoxChecked", 6, 0x1, ids::strings::kFlagCheckboxValue},
    {L"TextMultiline", 6, 0x2, ids::strings::kFlagMultilineTextBox},
    {L"HideInFrmEditor", 1, 0x4000000, ids::strings::kFlagHideInFormEditor},
    {L"SuppressPrint", 1, 0x2000, ids::strings::kFlagHideInPrintPdf},
    {L"PositionLocked", 1, 0x4000, ids::strings::kFlagPositionLocked},
    {L"SizeLocked", 1, 0x8000, ids::strings::kFlagSizeLocked},
    {L"RotationLocked", 1, 0x8000000, ids::strings::kFlagRotationLocked},
    {L"showResizeHandles", 1, 0x80000, ids::strings::kFlagShowResizeHandles},
    {L"canSelectComponents", 1, 0x100000, ids::strings::kFlagCanSelectComponents},
    {L"HideInDgmEditor", 1, 0x800000, ids::strings::kFlagHideInDiagramEditor},
    {L"SuppressXmlOut", 1, 0x10000000, ids::strings::kFlagExcludeFromXmlOutput},
    {L"MouseResponsive", 6, 0x10, ids::strings::kFlagMouseResponsiveFormItem},
    {L"ShowSrcName", 6, 0x40, ids::strings::kFlagShowSourceFilename},
    {L"ReadOnly", 6, 0x80, ids::strings::kFlagReadOnly},
    {L"*nomatch*", 6, 0x4, ids::strings::kFlagValueIsRequired},
    {L"LimitToList", 6, 0x200, ids::strings::kFlagLimitToList},
    {L"DynamicUnique", 6, 0x8000, ids::strings::kFlagSelectionUniqueWithinRows},
    {L"RememberMe", 6, 0x400, ids::strings::kFlagEnableRememberMeBehavior},
    {L"SuppressXmlVal", 6, 0x800, ids::strings::kFlagExcludeFromXmlValidation},
    {L"ShellCheck", 6, 0x2000, ids::strings::kFlagSpellCheck},
    {L"CaseNote", 6, 0x1000, ids::strings::kFlagIncludeInCaseNotes},
    {L"GuidInXmlTag", 14, 0x1, ids::strings::kFlagIncludeRowGuidInXml},
    {L"AutoGrowTag", 14, 0x4, ids::strings::kFlagAutoGrow},
    {L"RowGuidInXml", 13, 0x1, ids::strings::kFlagIncludeRowGuidInXml},
    {L"RowTextAuto", 6, 0x10000, ids::strings::kFlagAutoGrow},
    {L"RowCloneEmpty", 6, 0x20000, ids::strings::kFlagEmptyInRowClone},
    {L"PreventPaste", 6, 0x40000, ids::strings::kFlagPreventPasteFromClipboard},
    {L"ModifiedNavLabel", 6, 0x80000, ids::strings::kFlagModifiedNavLabel},
    {L"FormShowInMngr", 2, 0x2, ids::strings::kFlagShowFormInCaseManager},
    {L"FormAllowDrop", 2, 0x4, ids::strings::kFlagAllowFormDropOnDiagram},
    {L"ShowAlignLines", 2, 0x8, ids::strings::kFlagShowAlignmentLines},
    {L"AllowDeleteNav", 2, 0x20, ids::strings::kFlagAllowDeletionInFormNavigator},
    {L"RestartPageNbr", 2, 0x40, ids::strings::kFlagRestartOutputPageNumbering},
    {L"RowSupPrint", 13, 0x8, ids::strings::kFlagAlwaysSuppressPrintIfEmpty},
    {L"RowSupPrintTag", 14, 0x8, ids::strings::kFlagAlwaysSuppressPrintIfEmpty},
    {L"ExcludeRowEmpty", 1, 0x20000000, ids::strings::kFlagExcludeFromIsRowEmpty},
    {L"IgnoreItem", 1, 0x40000000, ids::strings::kFlagIgnoreInDravelinExplorerXml},
    {L"IgnoreItem", 2, 0x80, ids::strings::kFlagIgnoreInDravelinExplorerXml},
};

// Adding or removing a row stops the build until this number is changed too, which catches a line
// lost by accident. The count quoted beside ShapePropertyRows in the header has to follow.
static_assert(std::size(kPropertyRows) == 169);
// Checks the number of rows but not that they differ: a new row that reuses a word and mask would
// compile, and FindFlagRow would go on returning the earlier one.
static_assert(std::size(kFlagRows) == 64);
// The rows are constexpr, so the lengths are tested while compiling and cost nothing at run time.
// Empty names and empty value tables pass.
static_assert(std::all_of(std::begin(kPropertyRows), std::end(kPropertyRows), [](const auto& row) {
  return row.name.size() <= kMaxNameLength && row.valueTable.size() <= kMaxValueTableLength;
}));
// Flag rows have no value table, so the name alone is measured. The name canSelectComponents has
// exactly 19 characters and just passes; one more letter would stop the build.
static_assert(std::all_of(std::begin(kFlagRows), std::end(kFlagRows),
                          [](const auto& row) { return row.name.size() <= kMaxNameLength; }));

// String id 0 marks a row without a display text and is answered here without asking the string
// table. Other ids are loaded anew on each call, so a caller that needs a text repeatedly should
// keep the result.
std::wstring LoadDisplayText(unsigned stringId) {
  return stringId == 0 ? std::wstring() : fw::StringTable::Load(stringId);
}

// Linear search shared by the property and flag lookups. Row is deduced from the span, so callers
// pass a real std::span such as the result of ShapePropertyRows(); a bare array would not match
// the parameter. The returned pointer refers to the memory behind the span, not to the span
// itself, so it may outlive the temporary span passed in.
template <class Row, class Pred>
const Row* FindFirst(std::span<const Row> rows, Pred pred) {
  const auto it = std::find_if(rows.begin(), rows.end(), pred);
  // The end is tested first because an end iterator must not be dereferenced. Turning the iterator
  // into a plain pointer lets null stand for no match.
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

// The span holds just the address and length of the array. The searches below go through it as
// well, so a caller that walks the rows meets them in the order the searches use.
std::span<const ShapePropertyRow> ShapePropertyRows() { return kPropertyRows; }
// A caller that walks these rows meets both IgnoreItem entries, while a search by name ends at the
// first.
std::span<const ShapeFlagRow> ShapeFlagRows() { return kFlagRows; }

// Compares the id exactly as given. The table holds no id above 11005, so a formset-level id finds
// nothing until kFormsetPropertyBase is taken off: 34469 gives null, while 34469 - 34464 = 5 gives
// the row named LW.
const ShapePropertyRow* FindPropertyRow(std::uint16_t id) {
  return FindFirst(ShapePropertyRows(), [id](const auto& row) { return row.id == id; });
}

// An empty name does not give null: it stops at the first row without a name, which is the one
// with id 82. A caller for whom an empty name means no property has to test for that before
// calling. The other rows without a name, such as 78 and 95, cannot be reached this way and are
// found by id.
const ShapePropertyRow* FindPropertyRowByName(std::wstring_view name) {
  return FindFirst(ShapePropertyRows(),
                   [name](const auto& row) { return fw::EqualsNoCase(row.name, name); });
}

// Inherits the matching of FindPropertyRowByName, so "lwm" gives 6 and an empty name gives 82.
std::uint16_t PropertyIdFromName(std::wstring_view name) {
  const ShapePropertyRow* row = FindPropertyRowByName(name);
  // 0 is free to mean no match because no row has that id.
  return row ? row->id : 0;
}

// An empty result has two meanings: no row has the id, or the row has no value table. Id 64 gives
// "ComboBehavior", while id 60, which has a row, and id 999, which has none, both give an empty
// view. A caller that must tell the two apart uses FindPropertyRow. Ids 66 and 67 both give
// "ComboOutput", so a value table name does not lead back to one property.
std::wstring_view PropertyValueTableName(std::uint16_t id) {
  const ShapePropertyRow* row = FindPropertyRow(id);
  // The view points at a string literal and stays valid after the return. Without a row it is a
  // default view whose data() is null, so callers should go by its size.
  return row ? row->valueTable : std::wstring_view();
}

// Takes a reference, so a pointer from one of the searches has to be tested for null before it is
// dereferenced for this call.
std::wstring PropertyDisplayText(const ShapePropertyRow& row) {
  return LoadDisplayText(row.stringId);
}

// The texts are not kept in the table, so each row tried has its text loaded before it is
// compared; a text that matches nothing costs a load for every row with a nonzero string id.
// Results depend on the texts loaded at that time, so a text kept from another language may find
// nothing. Where rows share a text the upper one wins: the text of kPropPageBreakBefore gives
// 11003 and not 1903. An empty text does not give 0 either: it matches id 96 at the latest, whose
// string id is 0, or an earlier row whose text does not load.
std::uint16_t PropertyIdFromDisplayText(std::wstring_view text) {
  const ShapePropertyRow* row = FindFirst(ShapePropertyRows(), [text](const auto& candidate) {
    return fw::EqualsNoCase(PropertyDisplayText(candidate), text);
  });
  // The row pointer is used only for its id here; the loaded texts were temporaries and are
  // already gone.
  return row ? row->id : 0;
}

// The mask must equal the row's mask; it is not tested bit by bit. Word 6 has rows for 0x1 and
// 0x2, but a mask of 0x3 finds nothing, so a caller with a whole flag word has to ask for one bit
// at a time.
const ShapeFlagRow* FindFlagRow(int word, std::uint32_t mask) {
  return FindFirst(ShapeFlagRows(),
                   [=](const auto& row) { return row.word == word && row.mask == mask; });
}

// IgnoreItem gives the row of word 1, mask 0x40000000. The row of the same name in word 2 is
// reached through FindFlagRow(2, 0x80). Code that sets a flag by name has to use both word and
// mask of the row it gets, since the name does not tell which word is meant.
const ShapeFlagRow* FindFlagRowByName(std::wstring_view name) {
  return FindFirst(ShapeFlagRows(),
                   [name](const auto& row) { return fw::EqualsNoCase(row.name, name); });
}

// Loads through the same helper as the property texts, so a string id of 0 would give an empty
// text here too.
std::wstring FlagDisplayText(const ShapeFlagRow& row) { return LoadDisplayText(row.stringId); }

// Joins the search and the loading for callers that have just the numbers: word 1 with 0x40 gives
// the text of kFlagReflectiveTerminator, and word 1 with 0x41 gives an empty string.
std::wstring LookupFlagText(int word, std::uint32_t mask) {
  const ShapeFlagRow* row = FindFlagRow(word, mask);
  // An empty result can also come from a row whose text does not load, so it does not prove that
  // the flag is unknown.
  return row ? FlagDisplayText(*row) : std::wstring();
}
