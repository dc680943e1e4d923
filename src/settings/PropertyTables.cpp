// The fixed shape property table and shape flag table, and the lookups over them.
#include "settings/PropertyTables.h"

#include <algorithm>
#include <iterator>

#include "fw/core/StringTable.h"
#include "fw/core/Text.h"

namespace {

constexpr std::size_t kMaxNameLength = 19;
constexpr std::size_t kMaxValueTableLength = 20;

constexpr ShapePropertyRow kPropertyRows[] = {
    {60, L"Guid", L"", 8156},
    {32, L"Source", L"", 8000},
    {5, L"LW", L"", 8001},
    {6, L"LWM", L"", 8002},
    {43, L"unit_width", L"", 8003},
    {20, L"Ring", L"", 8004},
    {21, L"Class", L"", 8005},
    {22, L"Subclass", L"", 8006},
    {49, L"ArticName", L"", 8007},
    {50, L"ArticConn1", L"", 8008},
    {51, L"ArticConn2", L"", 8009},
    {44, L"unit_fill", L"", 8010},
    {1, L"Cmd", L"", 8011},
    {2, L"SubCmd", L"", 8012},
    {3, L"DCMode", L"", 8013},
    {4, L"PBIHide", L"", 8014},
    {7, L"SymbSetPath", L"", 8015},
    {8, L"File", L"", 8016},
    {9, L"FileName", L"", 8017},
    {57, L"SymbolId", L"", 8123},
    {10, L"SymbolText", L"", 8018},
    {70, L"PropBarProfName", L"", 8170},
    {11, L"ToolMsg", L"", 8019},
    {12, L"TxtPosn", L"", 8020},
    {28, L"Repeat", L"", 8021},
    {13, L"AlignToWall", L"", 8022},
    {14, L"TxtMult", L"", 8023},
    {15, L"TxtHtProp", L"", 8024},
    {16, L"TBox", L"", 8025},
    {17, L"Name", L"", 8026},
    {18, L"Label", L"", 8027},
    {19, L"Description", L"", 8029},
    {23, L"S1", L"", 8030},
    {24, L"S2", L"", 8031},
    {25, L"DragCursor", L"", 8032},
    {26, L"RotateExtra", L"", 8033},
    {27, L"StartLayer", L"", 8034},
    {29, L"TimeStamp", L"", 8035},
    {30, L"IconLabel", L"", 8036},
    {31, L"CellWidth", L"", 8037},
    {33, L"ExtStart", L"", 8038},
    {34, L"ExtStartN", L"", 8039},
    {35, L"ExtStartO", L"", 8040},
    {36, L"ExtStop", L"", 8041},
    {37, L"ExtStopN", L"", 8042},
    {38, L"ExtStopO", L"", 8043},
    {39, L"WallID", L"", 8044},
    {40, L"WallIDInt1", L"", 8045},
    {41, L"WallIDInt2", L"", 8046},
    {42, L"LastWallLen", L"", 8047},
    {45, L"PrtScale", L"", 8048},
    {46, L"PrtScaleSel", L"", 8049},
    {47, L"PrtBorder", L"", 8050},
    {48, L"PrtScaleDescrip", L"", 8051},
    {52, L"Group", L"", 8052},
    {53, L"ImageMemos", L"", 8053},
    {54, L"LinkScene", L"", 8054},
    {84, L"LinkItem", L"", 8066},
    {93, L"LinkIntermed", L"", 8071},
    {62, L"CboxBehavior", L"", 8057},
    {109, L"CboxSelValue", L"", 8074},
    {63, L"EditTable", L"", 8058},
    {64, L"ComboEditShow", L"ComboBehavior", 8059},
    {65, L"ComboComplete", L"ComboAutoComp", 8060},
    {66, L"ComboOutVisual", L"ComboOutput", 8061},
    {67, L"ComboOutData", L"ComboOutput", 8062},
    {68, L"ComboValueCode", L"", 8063},
    {69, L"ComboValueText", L"", 8064},
    {82, L"", L"SceneType", 8065},
    {78, L"", L"", 8092},
    {77, L"FormGroupName", L"", 8121},
    {75, L"FormGroupLabel", L"", 8134},
    {88, L"OverflowFrmNam", L"", 8067},
    {59, L"Format", L"", 8070},
    {95, L"", L"", 8072},
    {96, L"kCfWrapFlags", L"", 0},
    {79, L"PdfOutlineName", L"", 8073},
    {11005, L"", L"", 8137},
    {11003, L"", L"PgBreakBefore", 8113},
    {11004, L"", L"PgBreakAfter", 8114},
    {1117, L"LegacyName", L"", 8143},
    {1101, L"XmlPath", L"", 8094},
    {1102, L"ToolTip", L"", 8095},
    {1103, L"Formula", L"", 8096},
    {1107, L"EnableRule", L"", 8107},
    {1104, L"PromptText", L"", 8097},
    {1106, L"TextAllowed", L"TxtAllowed", 8104},
    {1105, L"TextCase", L"TxtCase", 8105},
    {1113, L"RememberGroup", L"", 8110},
    {1114, L"ValidationRule", L"ValidationRule", 8112},
    {1115, L"BriefingOutput", L"BriefingOutput", 8115},
    {1119, L"ClassCode", L"", 8151},
    {1116, L"Classification", L"", 8152},
    {1120, L"ClassTargetRow", L"", 8153},
    {1601, L"CBoxGroupLabel", L"", 8116},
    {1301, L"BtnAction", L"ButtonAction", 8077},
    {1302, L"BtnImage", L"", 8079},
    {1303, L"BtnToolTip", L"", 8080},
    {1307, L"BtnDestDateFull", L"", 8081},
    {1308, L"BtnDestDateM", L"", 8082},
    {1309, L"BtnDestDateD", L"", 8083},
    {1310, L"BtnDestDateY", L"", 8084},
    {1311, L"BtnDestDateOth1", L"", 8174},
    {1312, L"BtnDestDateOth2", L"", 8175},
    {1313, L"BtnDestDateOth3", L"", 8176},
    {1324, L"BtnDestTime", L"", 8109},
    {1315, L"BtnDestGpsLat", L"", 8085},
    {1316, L"BtnDestGpsLong", L"", 8086},
    {1317, L"BtnDestGpsAlt", L"", 8087},
    {1318, L"BtnDestGpsMgrs", L"", 8088},
    {1314, L"DateTmAltDef", L"", 8090},
    {1322, L"BtnInsertForm", L"", 8124},
    {1323, L"BtnShellExecute", L"", 8125},
    {1325, L"BtnImageTag", L"", 8119},
    {1326, L"BtnInsertFrom", L"", 8130},
    {1327, L"BtnInsertTo", L"", 8131},
    {1328, L"BtnInsertAt", L"", 8132},
    {1329, L"BtnRowTag", L"", 8147},
    {1914, L"RowRememberPath", L"", 8158},
    {1401, L"MaxChars", L"", 8089},
    {1801, L"EditTableXref", L"", 8117},
    {1802, L"ComboSuggestion", L"", 8129},
    {1803, L"ComboShortList", L"", 8154},
    {2001, L"DrawingBBox", L"", 8159},
    {2002, L"ViewKey", L"", 8160},
    {2003, L"ViewZoomTo", L"", 8161},
    {1204, L"RichMarginPts", L"", 8098},
    {1205, L"RichFormatXml", L"", 8111},
    {1701, L"CustomImageTag", L"", 8118},
    {1702, L"DefaultImage", L"", 8133},
    {1004, L"", L"", 8099},
    {1005, L"", L"", 8100},
    {1012, L"FormOccursMin", L"", 8101},
    {1013, L"FormOccursMax", L"", 8102},
    {1021, L"FormOccursDef", L"", 8171},
    {1014, L"FormOrderPrio", L"", 8103},
    {1015, L"FormNavLabel", L"", 8078},
    {1024, L"", L"", 8142},
    {1016, L"MergePrtHost", L"", 8106},
    {1003, L"", L"", 8108},
    {1022, L"FormGuidXml", L"", 8128},
    {1010, L"", L"", 8138},
    {1011, L"", L"", 8139},
    {504, L"TempFormItems", L"", 8120},
    {507, L"", L"DragDropColor", 8135},
    {5901, L"", L"StreetSurface", 8127},
    {1901, L"FormRowType", L"FormRowType", 8140},
    {1908, L"FormRowAffinity", L"FormRowAffinity", 8146},
    {1906, L"", L"", 8144},
    {1907, L"", L"", 8145},
    {1902, L"RowOccursMax", L"", 8137},
    {1903, L"RowPageBrkBefor", L"PgBreakBefore", 8113},
    {1911, L"RowTimestampTgt", L"", 8148},
    {1912, L"FormRowAutoAdd", L"FormRowAutoAdd", 8149},
    {1913, L"RowClassRect", L"", 8150},
    {1905, L"RowHeightExpanded", L"", 0},
    {1915, L"FormRowSpecialUse", L"FormRowSpecialUse", 8162},
    {508, L"", L"", 8141},
    {509, L"", L"", 8155},
    {510, L"ShapeText", L"", 8157},
    {505, L"SymbolPath", L"SymbolPath", 8185},
    {511, L"ResizeDelta", L"ResizeDelta", 8183},
    {512, L"UnitLabel", L"UnitLabel", 8184},
    {61, L"LinkEvidGuid", L"", 8177},
    {1121, L"FormItemGUID", L"", 8178},
    {114, L"", L"", 8179},
    {1122, L"", L"LatentData", 8180},
    {116, L"resizeHandleType", L"ResizeHandleType", 8181},
    {117, L"stretchLimits", L"StretchLimits", 8182},
};

constexpr ShapeFlagRow kFlagRows[] = {
    {L"AlignToStreet", 1, 0x4, 8200},
    {L"HasFront", 1, 0x8, 8201},
    {L"InheritPFC", 1, 0x1, 8202},
    {L"SymmetricDrag", 1, 0x2, 8203},
    {L"TextConstrain", 5, 0x4, 8205},
    {L"TextNoRotate", 1, 0x10, 8206},
    {L"TextInvertOK", 1, 0x20, 8207},
    {L"TextFitToRect", 5, 0x1, 8209},
    {L"TextFitVertical", 5, 0x2, 8210},
    {L"TextBlastRadius", 5, 0x8, 8226},
    {L"SnapToStreetBdr", 5, 0x10, 8221},
    {L"LnSymbAxis", 4, 0x1, 8212},
    {L"LnSymbStretch", 4, 0x4, 8213},
    {L"LnSymbRiraAxis", 4, 0x2, 8214},
    {L"LnSymbReflTerm", 1, 0x40, 8215},
    {L"LnSymbStopTerm", 1, 0x80, 8216},
    {L"LnSymbFillBound", 1, 0x2000000, 8251},
    {L"ArticNoMergePnt", 1, 0x400, 8217},
    {L"ArticProjComp", 1, 0x100, 8218},
    {L"ArticBBoxExclud", 1, 0x200, 8219},
    {L"ArticPaintTop", 1, 0x800, 8220},
    {L"JctAtStart", 11, 0x1, 8223},
    {L"JctAtStop", 11, 0x2, 8222},
    {L"IconBorderRira", 1, 0x1000, 8208},
    {L"TextCalcPending", 2, 0x1, 8211},
    {L"OvRideLaneWidth", 3, 0x1, 8204},
    {L"CBoxChecked", 6, 0x1, 8224},
    {L"TextMultiline", 6, 0x2, 8225},
    {L"HideInFrmEditor", 1, 0x4000000, 8255},
    {L"SuppressPrint", 1, 0x2000, 8227},
    {L"PositionLocked", 1, 0x4000, 8230},
    {L"SizeLocked", 1, 0x8000, 8231},
    {L"RotationLocked", 1, 0x8000000, 8256},
    {L"showResizeHandles", 1, 0x80000, 8237},
    {L"canSelectComponents", 1, 0x100000, 8238},
    {L"HideInDgmEditor", 1, 0x800000, 8249},
    {L"SuppressXmlOut", 1, 0x10000000, 8246},
    {L"MouseResponsive", 6, 0x10, 8229},
    {L"ShowSrcName", 6, 0x40, 8232},
    {L"ReadOnly", 6, 0x80, 8233},
    {L"*nomatch*", 6, 0x4, 8242},
    {L"LimitToList", 6, 0x200, 8241},
    {L"DynamicUnique", 6, 0x8000, 8250},
    {L"RememberMe", 6, 0x400, 8243},
    {L"SuppressXmlVal", 6, 0x800, 8259},
    {L"ShellCheck", 6, 0x2000, 8248},
    {L"CaseNote", 6, 0x1000, 8247},
    {L"GuidInXmlTag", 14, 0x1, 8252},
    {L"AutoGrowTag", 14, 0x4, 8254},
    {L"RowGuidInXml", 13, 0x1, 8252},
    {L"RowTextAuto", 6, 0x10000, 8254},
    {L"RowCloneEmpty", 6, 0x20000, 8257},
    {L"PreventPaste", 6, 0x40000, 8258},
    {L"ModifiedNavLabel", 6, 0x80000, 8263},
    {L"FormShowInMngr", 2, 0x2, 8234},
    {L"FormAllowDrop", 2, 0x4, 8235},
    {L"ShowAlignLines", 2, 0x8, 8236},
    {L"AllowDeleteNav", 2, 0x20, 8198},
    {L"RestartPageNbr", 2, 0x40, 8199},
    {L"RowSupPrint", 13, 0x8, 8260},
    {L"RowSupPrintTag", 14, 0x8, 8260},
    {L"ExcludeRowEmpty", 1, 0x20000000, 8261},
    {L"IgnoreItem", 1, 0x40000000, 8262},
    {L"IgnoreItem", 2, 0x80, 8262},
};

static_assert(std::size(kPropertyRows) == 169);
static_assert(std::size(kFlagRows) == 64);
static_assert(std::all_of(std::begin(kPropertyRows), std::end(kPropertyRows), [](const auto& row) {
  return row.name.size() <= kMaxNameLength && row.valueTable.size() <= kMaxValueTableLength;
}));
static_assert(std::all_of(std::begin(kFlagRows), std::end(kFlagRows),
                          [](const auto& row) { return row.name.size() <= kMaxNameLength; }));

std::wstring LoadDisplayText(unsigned stringId) {
  return stringId == 0 ? std::wstring() : fw::StringTable::Load(stringId);
}

template <class Row, class Pred>
const Row* FindFirst(std::span<const Row> rows, Pred pred) {
  const auto it = std::find_if(rows.begin(), rows.end(), pred);
  return it == rows.end() ? nullptr : &*it;
}

}  // namespace

std::span<const ShapePropertyRow> ShapePropertyRows() { return kPropertyRows; }
std::span<const ShapeFlagRow> ShapeFlagRows() { return kFlagRows; }

const ShapePropertyRow* FindPropertyRow(std::uint16_t id) {
  return FindFirst(ShapePropertyRows(), [id](const auto& row) { return row.id == id; });
}

const ShapePropertyRow* FindPropertyRowByName(std::wstring_view name) {
  return FindFirst(ShapePropertyRows(),
                   [name](const auto& row) { return fw::EqualsNoCase(row.name, name); });
}

std::uint16_t PropertyIdFromName(std::wstring_view name) {
  const ShapePropertyRow* row = FindPropertyRowByName(name);
  return row ? row->id : 0;
}

std::wstring_view PropertyValueTableName(std::uint16_t id) {
  const ShapePropertyRow* row = FindPropertyRow(id);
  return row ? row->valueTable : std::wstring_view();
}

std::wstring PropertyDisplayText(const ShapePropertyRow& row) {
  return LoadDisplayText(row.stringId);
}

std::uint16_t PropertyIdFromDisplayText(std::wstring_view text) {
  const ShapePropertyRow* row = FindFirst(ShapePropertyRows(), [text](const auto& candidate) {
    return fw::EqualsNoCase(PropertyDisplayText(candidate), text);
  });
  return row ? row->id : 0;
}

const ShapeFlagRow* FindFlagRow(int word, std::uint32_t mask) {
  return FindFirst(ShapeFlagRows(),
                   [=](const auto& row) { return row.word == word && row.mask == mask; });
}

const ShapeFlagRow* FindFlagRowByName(std::wstring_view name) {
  return FindFirst(ShapeFlagRows(),
                   [name](const auto& row) { return fw::EqualsNoCase(row.name, name); });
}

std::wstring FlagDisplayText(const ShapeFlagRow& row) { return LoadDisplayText(row.stringId); }

std::wstring LookupFlagText(int word, std::uint32_t mask) {
  const ShapeFlagRow* row = FindFlagRow(word, mask);
  return row ? FlagDisplayText(*row) : std::wstring();
}
