// The ribbon definition as tables (groups, tabs, icon pairs) and the visibility filter.
#include "frame/RibbonSettings.h"

#include <string_view>

#include "app/DravelinApp.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/ScreenInfo.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFrame.h"
#include "settings/SettingKeysMaps.h"

namespace {

using RibbonControl = CRibbonSettings::RibbonControl;
using RibbonGroup = CRibbonSettings::RibbonGroup;
using RibbonTab = CRibbonSettings::RibbonTab;

// Flags of a control row.
constexpr unsigned kSection = 1;  // begins a section
// The control is made as a markup label, unless SpecialControl supplies a creation function for
// its command.
constexpr unsigned kMarkup = 2;   // markup label
// Both the lookup of the icon pair and the later registration are skipped for such a row.
constexpr unsigned kNoIcon = 4;   // registers no icon
// The flags are single bits and may be combined: kSection | kLarge is 9, from which makeControl
// reads both a section start and the large width.
constexpr unsigned kLarge = 8;    // large icon width

// One control as written in the tables. makeControl turns it into a RibbonControl, so a row used
// by several tabs yields a separate control for each.
struct ControlRow {
  std::uint32_t command;
  // An empty set names no condition of its own, yet Passes still refuses it when the mask holds
  // 17, or 13 together with 19.
  RibbonContextSet contexts;
  unsigned flags = 0;
};

// One group definition that tabs refer to by key. Keys have to be unique, since FindGroupRow stops
// at the first match.
struct GroupRow {
  // The group id, with a letter where several definitions share it.
  std::string_view key;
  // Not unique: the four Edit rows, 40583A to 40583D, share one group id and differ in contexts
  // and controls.
  std::uint32_t groupId;
  // Zero makes LoadRibbon skip the group icon altogether; no fallback is used then.
  std::uint32_t iconId;
  RibbonContextSet contexts;
  // An initializer_list does not own its elements. The rows last because they belong to the static
  // table, so a GroupRow should not be filled at run time and kept.
  std::initializer_list<ControlRow> controls;
};

// One tab with its groups named by key, in the order in which they appear. A key without a group
// row is passed over silently, so a typing mistake shows only as a missing group.
struct TabRow {
  std::uint32_t tabId;
  std::uint32_t captionId;
  RibbonContextSet contexts;
  std::initializer_list<std::string_view> groups;
};

// The two icons of a command. Different commands may share a pair, as kSaveOriginal and
// kSaveModified do with 102158 and 102159.
struct IconPair {
  std::uint32_t command;
  std::uint32_t normal;
  std::uint32_t disabled;
};

// The group definitions; each tab gets copies of the ones it names.
constexpr GroupRow kGroups[] = {
    // clang-format off
    // 40583A "Edit"
    {"40583A", ids::commands::kRibbonGroupEdit, 103102, {4, 6, 12},
     {{ids::commands::kUndo, {19}}, {ids::commands::kRedo, {19}}, {ids::commands::kSelectRect, {4, 6}, kSection}, {ids::commands::kSelectAll, {}}, {ids::commands::kCut, {19}, kSection},
      {ids::commands::kCopy, {19}}, {ids::commands::kPaste, {19}}}},
    // 40583B "Edit"
    {"40583B", ids::commands::kRibbonGroupEdit, 103102, {8, 15, 22},
     {{ids::commands::kUndo, {19}}, {ids::commands::kRedo, {19}}, {ids::commands::kCut, {19}, kSection}, {ids::commands::kCopy, {19}}, {ids::commands::kPaste, {19}}}},
    // 40591A "View"
    {"40591A", ids::commands::kRibbonGroupView, 103108, {4, 6, 12, 17},
     {{ids::commands::kZoomIn, {17, 19}}, {ids::commands::kZoomOut, {17, 19}}, {ids::commands::kShowGrid, {4, 6, 17, 19}},
      {ids::commands::kZoomToFit, {4, 6, 8, 17}, kSection}, {ids::commands::kToolLassoZoom, {4, 6, 8}}}},
    // 40591B "View"
    {"40591B", ids::commands::kRibbonGroupView, 103108, {8, 15, 22},
     {{ids::commands::kZoomIn, {17, 19}}, {ids::commands::kZoomOut, {17, 19}}, {ids::commands::kZoomToFit, {4, 6, 8, 17}, kSection}, {ids::commands::kToolLassoZoom, {4, 6, 8}}}},
    // 40802 "Street Tools"
    {"40802", ids::commands::kRibbonGroupStreetTools, 103100, {4, 6, 12},
     {{ids::commands::kToolStraightStreet, {}}, {ids::commands::kToolRoundabout, {}}, {ids::commands::kToolCurvedStreet, {}}, {ids::commands::kToolClosedStreet, {}}, {ids::commands::kToolCrosswalk, {}}, {ids::commands::kToolParkingStalls, {}}, {ids::commands::kToolStripe, {}},
      {ids::commands::kToolStripeEraser, {}}}},
    // 40831 "Structure Tools"
    {"40831", ids::commands::kRibbonGroupStructureTools, 103104, {4, 6, 12},
     {{ids::commands::kStructure, {4, 6}}, {ids::commands::kStairs, {4, 6}}, {ids::commands::kCounterTop, {4, 6}}}},
    // 40906A "Attachment"
    {"40906A", ids::commands::kRibbonGroupAttachment, 0, {8, 12, 17, 23},
     {{ids::commands::kSaveAttachment, {8, 17, 23}}, {ids::commands::kOpenAttachment, {8, 23}}}},
    // 40806 "Text"
    {"40806", ids::commands::kRibbonGroupText, 103112, {4, 6, 8, 12, 22},
     {{ids::commands::kToolTextBox, {19}}, {ids::commands::kToolCallout, {19}}, {ids::commands::kTextLarger, {19}, kSection}, {ids::commands::kTextSmaller, {19}}}},
    // 40805 "Add"; 33016 only when "EvidenceEnabled" is not 0
    {"40805", ids::commands::kRibbonGroupAdd, 0, {12, 19},
     {{ids::commands::kAddAttachment, {12, 16}, kSection | kLarge}, {ids::commands::kCustomListFromFile, {}, kSection | kLarge}}},
    // 40603 "Rich Text"
    {"40603", ids::commands::kRibbonGroupRichText, 103112, {7, 12},
     {{ids::commands::kBold, {}}, {ids::commands::kItalic, {}}, {ids::commands::kUnderline, {}}, {ids::commands::kAlignTextLeft, {}}, {ids::commands::kAlignTextCenter, {}}, {ids::commands::kAlignTextRight, {}}, {ids::commands::kFullJustify, {}},
      {ids::commands::kNumberedList, {}}, {ids::commands::kBulletedList, {}}, {ids::commands::kIncreaseIndent, {}}, {ids::commands::kDecreaseIndent, {}}, {ids::commands::kEraseAndStartOver, {}}, {ids::commands::kFindText, {}}, {ids::commands::kShowHideMarks, {}}}},
    // 40223 "Actions"
    {"40223", ids::commands::kRibbonGroupActions, 0, {6, 17},
     {{ids::commands::kExportViewImage, {17}}, {ids::commands::kCopyViewImage, {17}}}},
    // 40998 "Cloud"
    {"40998", ids::commands::kRibbonGroupCloud, 0, {3, 4, 6, 12},
     {{ids::commands::kExplorer, {}, kSection | kLarge}}},
    // 40583C "Edit"
    {"40583C", ids::commands::kRibbonGroupEdit, 103102, {12, 19, 22},
     {{ids::commands::kCut, {19}, kSection}, {ids::commands::kCopy, {19}}, {ids::commands::kPaste, {19}}}},
    // 40591C "View"
    {"40591C", ids::commands::kRibbonGroupView, 103108, {3, 12, 17, 19},
     {{ids::commands::kZoomIn, {17, 19}}, {ids::commands::kZoomOut, {17, 19}}, {ids::commands::kShowGrid, {4, 6, 17, 19}},
      {ids::commands::kZoomToFit, {4, 6, 8, 17}, kSection}, {ids::commands::kToolLassoZoom, {4, 6, 8}}, {ids::commands::kZoomToWidth, {3, 17, 19}}}},
    // 41075 "Forms"
    {"41075", ids::commands::kRibbonGroupForms, 102337, {3, 4, 19},
     {{ids::commands::kFormsManager, {3, 4, 19}}, {ids::commands::kToggleForms, {3, 4, 19}}, {ids::commands::kValidate, {4, 19}}}},
    // 40583D "Edit"
    {"40583D", ids::commands::kRibbonGroupEdit, 103102, {13, 19},
     {{ids::commands::kUndo, {19}}, {ids::commands::kRedo, {19}}, {ids::commands::kCut, {19}, kSection}, {ids::commands::kCopy, {19}}, {ids::commands::kPaste, {19}}}},
    // 40591D "View"
    {"40591D", ids::commands::kRibbonGroupView, 103108, {3, 4, 13, 19},
     {{ids::commands::kZoomIn, {17, 19}}, {ids::commands::kZoomOut, {17, 19}}, {ids::commands::kShowGrid, {4, 6, 17, 19}},
      {ids::commands::kZoomToFit, {4, 6, 8, 17}, kSection}}},
    // 40632 "Formset"
    {"40632", ids::commands::kRibbonGroupFormset, 102337, {4, 13, 19},
     {{ids::commands::kFormsetProperties, {4, 13, 19}}, {ids::commands::kFormsetCustomSettings, {4, 13, 19}}, {ids::commands::kFormItemProperties, {4, 19}}, {ids::commands::kCreateSchemaXml, {4, 13, 19}},
      {ids::commands::kCreateLocalizationXml, {4, 13, 19}}, {ids::commands::kSaveLocalizedFormset, {4, 13, 19}}, {ids::commands::kDrawingProperties, {4, 19}, kSection},
      {ids::commands::kGuids, {4, 19}, kSection | kLarge}}},
    // 40803 "Basic Shapes"
    {"40803", ids::commands::kRibbonGroupBasicShapes, 103116, {4, 6, 8, 12},
     {{ids::commands::kToolLine, {19}}, {ids::commands::kToolArc, {19}}, {ids::commands::kToolConnectedLines, {}}, {ids::commands::kToolSquare, {19}}, {ids::commands::kToolRectangle, {4, 6, 8, 19, 22}},
      {ids::commands::kToolCircle, {19}}, {ids::commands::kToolEllipse, {19}}, {ids::commands::kToolClosedShape, {}}, {ids::commands::kToolDimensionLine, {4, 6}}}},
    // 40807 "Insert"
    {"40807", ids::commands::kRibbonGroupInsert, 0, {4, 6, 12},
     {{ids::commands::kInsertImage, {}, kLarge}}},
    // 40825 "Adjust"
    {"40825", ids::commands::kRibbonGroupAdjust, 103136, {12},
     {{ids::commands::kRotateMenu, {}, kSection | kLarge}, {ids::commands::kAlignMenu, {}, kLarge}, {ids::commands::kChangeOrientation, {}, kSection}, {ids::commands::kFlipVertical, {}},
      {ids::commands::kFlipHorizontal, {}}, {ids::commands::kBringToFront, {}, kSection}, {ids::commands::kSendToBack, {}}, {ids::commands::kGroup, {}, kSection}, {ids::commands::kUngroup, {}},
      {ids::commands::kProperties, {}, kSection}, {ids::commands::kDelete, {}}}},
    // 40906B "Attachment"
    {"40906B", ids::commands::kRibbonGroupAttachment, 103148, {12},
     {{ids::commands::kSaveOriginal, {}}, {ids::commands::kSaveModified, {}}, {ids::commands::kPasteAttachment, {4, 6, 15}}, {ids::commands::kSelectAll, {}, kSection},
      {ids::commands::kCopyToClipboard, {4, 6, 8, 17, 22}}, {ids::commands::kCropMenu, {}}}},
    // 40911 "Rira"; 33832 only in the KOL edition
    {"40911", ids::commands::kRibbonGroupRira, 103152, {12},
     {{ids::commands::kToolStar, {}}, {ids::commands::kToolHighlighter, {8}}, {ids::commands::kToolBlastCrater, {4, 8}}}},
    // 40804 "Modify"
    {"40804", ids::commands::kRibbonGroupModify, 102438, {12},
     {{ids::commands::kRotateImageMenu, {}, kLarge}, {ids::commands::kModifyImage, {}, kLarge}}},
    // 40955A "Map"
    {"40955A", ids::commands::kRibbonGroupMap, 0, {4, 6, 14, 15},
     {{ids::commands::kMapLabel, {4, 6, 14, 15}, kNoIcon}, {ids::commands::kMapOptions, {4, 6, 14, 15}, kSection}}},
    // 40633 "Dravelin Location"
    {"40633", ids::commands::kRibbonGroupCaseLocation, 103140, {4, 6, 15},
     {{ids::commands::kDravelinLocationLabel, {4, 6, 15}, kMarkup | kNoIcon}, {ids::commands::kSetCaseLocation, {4, 6, 15}, kSection}, {ids::commands::kClearCaseLocation, {4, 6, 15}}}},
    // 40703 "Diagram Location"
    {"40703", ids::commands::kRibbonGroupDiagramLocation, 103142, {4, 6, 14, 15},
     {{ids::commands::kDiagramLocationLabel, {4, 6, 14, 15}, kMarkup | kNoIcon}, {ids::commands::kSetDiagramLocation, {4, 6, 14, 15}, kSection},
      {ids::commands::kClearDiagramLocation, {4, 6, 14, 15}}}},
    // 40955B "Map"
    {"40955B", ids::commands::kRibbonGroupMap, 103132, {4, 6, 14, 15},
     {{ids::commands::kMapSource, {4, 6, 14, 15}}, {ids::commands::kConfigureMap, {4, 6, 14, 15}}, {ids::commands::kRemoveMap, {4, 6, 14, 15}}}},
    // 40961 "Opacity"
    {"40961", ids::commands::kRibbonGroupOpacity, 0, {4, 6, 14, 15},
     {{ids::commands::kOpacity, {4, 6, 14, 15}, kNoIcon}}},
    // 40222 "Zoom"
    {"40222", ids::commands::kRibbonGroupZoom, 103124, {6},
     {{ids::commands::kZoomIn, {17, 19}}, {ids::commands::kZoomOut, {17, 19}}, {ids::commands::kZoomToFit, {4, 6, 8, 17}, kSection}, {ids::commands::kToolLassoZoom, {4, 6, 8}}}},
    // 40218 "Create View"
    {"40218", ids::commands::kRibbonGroupCreateView, 0, {6},
     {{ids::commands::kRiraViewRectangle, {}}, {ids::commands::kCaptureArea, {}}}},
    // 40219 "Active View"
    {"40219", ids::commands::kRibbonGroupActiveView, 0, {6},
     {{ids::commands::kActiveView, {}, kNoIcon}}},
    // 40220 "Active View Actions"
    {"40220", ids::commands::kRibbonGroupActiveViewActions, 103128, {6},
     {{ids::commands::kPrintView, {}}, {ids::commands::kExportViewImage, {17}}, {ids::commands::kCopyViewImage, {17}}, {ids::commands::kRenameView, {}}, {ids::commands::kResizeView, {}}, {ids::commands::kDeleteView, {}},
      {ids::commands::kShowMap, {}, kNoIcon}}},
    // 40221 "Primary View"
    {"40221", ids::commands::kRibbonGroupPrimaryView, 0, {6},
     {{ids::commands::kPrimaryView, {}, kNoIcon}}},
    // 40702 "Manage"
    {"40702", ids::commands::kRibbonGroupManage, 103120, {4, 6, 12},
     {{ids::commands::kLoadDiagram, {6, 15}}, {ids::commands::kEraseAndStartOver, {}}, {ids::commands::kPrintDiagram, {4, 6, 15}}, {ids::commands::kSaveAsTemplate, {4, 6, 15}, kSection}, {ids::commands::kExportImage, {}},
      {ids::commands::kSaveDiagram, {6, 15}}, {ids::commands::kPasteAttachment, {4, 6, 15}}, {ids::commands::kSelectAll, {}}, {ids::commands::kCopyToClipboard, {4, 6, 8, 17, 22}},
      {ids::commands::kDrawingProperties, {4, 19}, kSection}, {ids::commands::kLayerProperties, {4}}, {ids::commands::kTemplateProperties, {4, 6, 14}}}},
    // clang-format on
};

// The tabs in order, each with its caption id, context set and group keys.
const TabRow kTabs[] = {
    // clang-format off
    // HOME; the Actions group 40223 in reader mode only
    {ids::commands::kTabFirstHome, ids::strings::kRibbonTabHome, {4, 6, 8, 17},
     {"40583A", "40583B", "40591A", "40591B", "40802", "40831", "40906A", "40806", "40805", "40603",
      "40223", "40998"}},
    // HOME
    {ids::commands::kTabHome, ids::strings::kRibbonTabHome, {3, 17}, {"40583C", "40591C", "40805", "40603", "40998"}},
    // DRAVELIN
    {ids::commands::kTabDravelin, ids::strings::kRibbonTabDravelin, {3, 4, 13, 15, 19}, {"41075", "40583D", "40591D", "40632"}},
    // RIRA
    {ids::commands::kTabRira, ids::strings::kRibbonTabRira, {4, 6, 8, 22},
     {"40583A", "40583B", "40591A", "40591B", "40802", "40831", "40803", "40806", "40807"}},
    // SHAPE
    {ids::commands::kTabShape, ids::strings::kRibbonTabShape, {4, 6, 8, 22}, {"40583A", "40583B", "40591A", "40591B", "40825"}},
    // IMAGE
    {ids::commands::kTabImage, ids::strings::kRibbonTabImage, {8, 22}, {"40583A", "40583B", "40591A", "40591B", "40906B", "40911", "40804"}},
    // MAP
    {ids::commands::kTabSchemeMap, ids::strings::kRibbonTabMap, {4, 6, 14, 15}, {"40955A"}},
    // MAP
    {ids::commands::kTabMap, ids::strings::kRibbonTabMap, {4, 6}, {"40633", "40703", "40955B", "40961"}},
    // VIEWS; not when started for OLE embedding or automation
    {ids::commands::kTabViews, ids::strings::kRibbonTabViews, {6, 15}, {"40222", "40218", "40219", "40220", "40221"}},
    // MANAGE
    {ids::commands::kTabManage, ids::strings::kRibbonTabManage, {4, 6}, {"40702"}},
    // " "
    {ids::commands::kTabBlank, ids::strings::kRibbonTabBlank, {2}, {}},
    // clang-format on
};

// Normal and disabled icon of every command with an icon, placed or icon-only.
constexpr IconPair kIconPairs[] = {
    {ids::commands::kUndo, 102000, 102001},
    {ids::commands::kRedo, 102002, 102003},
    {ids::commands::kSelectRect, 102004, 102005},
    {ids::commands::kSelectAll, 102006, 102007},
    {ids::commands::kCut, 102008, 102009},
    {ids::commands::kCopy, 102010, 102011},
    {ids::commands::kPaste, 102012, 102013},
    {ids::commands::kZoomIn, 102014, 102015},
    {ids::commands::kZoomOut, 102016, 102017},
    {ids::commands::kShowGrid, 102018, 102019},
    {ids::commands::kZoomToFit, 102020, 102021},
    {ids::commands::kToolLassoZoom, 102022, 102023},
    {ids::commands::kToolStraightStreet, 102024, 102025},
    {ids::commands::kToolRoundabout, 102026, 102027},
    {ids::commands::kToolCurvedStreet, 102028, 102029},
    {ids::commands::kToolClosedStreet, 102030, 102031},
    {ids::commands::kToolCrosswalk, 102032, 102033},
    {ids::commands::kToolParkingStalls, 102034, 102035},
    {ids::commands::kToolStripe, 102036, 102037},
    {ids::commands::kToolStripeEraser, 102038, 102039},
    {ids::commands::kStructure, 102040, 102041},
    {ids::commands::kStairs, 102042, 102043},
    {ids::commands::kCounterTop, 102044, 102045},
    {ids::commands::kSaveAttachment, 102046, 102047},
    {ids::commands::kOpenAttachment, 102048, 102049},
    {ids::commands::kToolTextBox, 102050, 102051},
    {ids::commands::kToolCallout, 102052, 102053},
    {ids::commands::kTextLarger, 102054, 102055},
    {ids::commands::kTextSmaller, 102056, 102057},
    {ids::commands::kAddAttachment, 102058, 102059},
    {ids::commands::kCustomListFromFile, 102060, 102061},
    {ids::commands::kBold, 102062, 102063},
    {ids::commands::kItalic, 102064, 102065},
    {ids::commands::kUnderline, 102066, 102067},
    {ids::commands::kAlignTextLeft, 102068, 102069},
    {ids::commands::kAlignTextCenter, 102070, 102071},
    {ids::commands::kAlignTextRight, 102072, 102073},
    {ids::commands::kFullJustify, 102074, 102075},
    {ids::commands::kNumberedList, 102076, 102077},
    {ids::commands::kBulletedList, 102078, 102079},
    {ids::commands::kIncreaseIndent, 102080, 102081},
    {ids::commands::kDecreaseIndent, 102082, 102083},
    {ids::commands::kEraseAndStartOver, 102084, 102085},
    {ids::commands::kFindText, 102086, 102087},
    {ids::commands::kShowHideMarks, 102088, 102089},
    {ids::commands::kExportViewImage, 102090, 102091},
    {ids::commands::kCopyViewImage, 102092, 102093},
    {ids::commands::kExplorer, 102094, 102095},
    {ids::commands::kZoomToWidth, 102096, 102097},
    {ids::commands::kFormsManager, 102098, 102099},
    {ids::commands::kToggleForms, 102100, 102101},
    {ids::commands::kValidate, 102102, 102103},
    {ids::commands::kFormsetProperties, 102104, 102105},
    {ids::commands::kFormsetCustomSettings, 102106, 102107},
    {ids::commands::kFormItemProperties, 102108, 102109},
    {ids::commands::kCreateSchemaXml, 102110, 102111},
    {ids::commands::kCreateLocalizationXml, 102110, 102111},
    {ids::commands::kSaveLocalizedFormset, 102110, 102111},
    {ids::commands::kDrawingProperties, 102112, 102113},
    {ids::commands::kGuids, 102114, 102115},
    {ids::commands::kToolLine, 102116, 102117},
    {ids::commands::kToolArc, 102118, 102119},
    {ids::commands::kToolConnectedLines, 102120, 102121},
    {ids::commands::kToolSquare, 102122, 102123},
    {ids::commands::kToolRectangle, 102124, 102125},
    {ids::commands::kToolCircle, 102126, 102127},
    {ids::commands::kToolEllipse, 102128, 102129},
    {ids::commands::kToolClosedShape, 102130, 102131},
    {ids::commands::kToolDimensionLine, 102132, 102133},
    {ids::commands::kInsertImage, 102134, 102135},
    {ids::commands::kRotateMenu, 102136, 102137},
    {ids::commands::kAlignMenu, 102138, 102139},
    {ids::commands::kChangeOrientation, 102140, 102141},
    {ids::commands::kFlipVertical, 102142, 102143},
    {ids::commands::kFlipHorizontal, 102144, 102145},
    {ids::commands::kBringToFront, 102146, 102147},
    {ids::commands::kSendToBack, 102148, 102149},
    {ids::commands::kGroup, 102150, 102151},
    {ids::commands::kUngroup, 102152, 102153},
    {ids::commands::kProperties, 102154, 102155},
    {ids::commands::kDelete, 102156, 102157},
    {ids::commands::kSaveOriginal, 102158, 102159},
    {ids::commands::kSaveModified, 102158, 102159},
    {ids::commands::kPasteAttachment, 102012, 102013},
    {ids::commands::kCopyToClipboard, 102092, 102093},
    {ids::commands::kCropMenu, 102160, 102161},
    {ids::commands::kToolStar, 102162, 102163},
    {ids::commands::kToolHighlighter, 102164, 102165},
    {ids::commands::kToolBlastCrater, 102166, 102167},
    {ids::commands::kRotateImageMenu, 102136, 102137},
    {ids::commands::kModifyImage, 102168, 102169},
    {ids::commands::kMapOptions, 102170, 102171},
    {ids::commands::kSetCaseLocation, 102172, 102173},
    {ids::commands::kClearCaseLocation, 102174, 102175},
    {ids::commands::kSetDiagramLocation, 102176, 102177},
    {ids::commands::kClearDiagramLocation, 102178, 102179},
    {ids::commands::kMapSource, 102180, 102181},
    {ids::commands::kConfigureMap, 102182, 102183},
    {ids::commands::kRemoveMap, 102184, 102185},
    {ids::commands::kRiraViewRectangle, 102186, 102187},
    {ids::commands::kCaptureArea, 102188, 102189},
    {ids::commands::kPrintView, 102190, 102191},
    {ids::commands::kRenameView, 102192, 102193},
    {ids::commands::kResizeView, 102194, 102195},
    {ids::commands::kDeleteView, 102156, 102157},
    {ids::commands::kLoadDiagram, 102196, 102197},
    {ids::commands::kPrintDiagram, 102198, 102199},
    {ids::commands::kSaveAsTemplate, 102200, 102201},
    {ids::commands::kExportImage, 102090, 102091},
    {ids::commands::kSaveDiagram, 102202, 102203},
    {ids::commands::kLayerProperties, 102204, 102205},
    {ids::commands::kTemplateProperties, 102206, 102207},
    {ids::commands::kAlignLeft, 102208, 102209},
    {ids::commands::kAlignRight, 102210, 102211},
    {ids::commands::kAlignTop, 102212, 102213},
    {ids::commands::kAlignBottom, 102214, 102215},
    {ids::commands::kAlignMiddle, 102216, 102217},
    {ids::commands::kAlignCenter, 102218, 102219},
    {ids::commands::kCropToNewAttachment, 102220, 102221},
    {ids::commands::kCropToClipboard, 102222, 102223},
    {ids::commands::kCropReplace, 102224, 102225},
    {ids::commands::kRotateImage180, 102226, 102227},
    {ids::commands::kRotateRight10, 102228, 102229},
    {ids::commands::kRotateRight45, 102230, 102231},
    {ids::commands::kRotateRight90, 102232, 102233},
    {ids::commands::kRotateLeft10, 102234, 102235},
    {ids::commands::kRotateLeft45, 102236, 102237},
    {ids::commands::kRotateLeft90, 102238, 102239},
    {ids::commands::kRotate180, 102240, 102241},
    {ids::commands::kRotateImageRight90, 102242, 102243},
    {ids::commands::kRotateImageLeft90, 102244, 102245},
    {ids::commands::kFileNew, 102246, 102247},
    {ids::commands::kFileOpen, 102248, 102249},
    {ids::commands::kFileSave, 102250, 102251},
};

// Commands that show only in popup menus (Align, Crop, the two Rotate menus) and on the quick
// access toolbar (New, Open, Save); their icons are registered with the definition.
constexpr std::uint32_t kIconOnlyCommands[] = {
    ids::commands::kAlignLeft,
    ids::commands::kAlignRight,
    ids::commands::kAlignTop,
    ids::commands::kAlignBottom,
    ids::commands::kAlignMiddle,
    ids::commands::kAlignCenter,
    ids::commands::kCropToNewAttachment,
    ids::commands::kCropToClipboard,
    ids::commands::kCropReplace,
    ids::commands::kRotateImage180,
    ids::commands::kRotateRight10,
    ids::commands::kRotateRight45,
    ids::commands::kRotateRight90,
    ids::commands::kRotateLeft10,
    ids::commands::kRotateLeft45,
    ids::commands::kRotateLeft90,
    ids::commands::kRotate180,
    ids::commands::kRotateImageRight90,
    ids::commands::kRotateImageLeft90,
    ids::commands::kFileNew,
    ids::commands::kFileOpen,
    ids::commands::kFileSave,
};

// Entries that depend on the running program.
constexpr std::uint32_t kFirstHomeTab = ids::commands::kTabFirstHome;
// Left out of the first Home tab unless the program runs in reader mode.
constexpr std::string_view kReaderActionsGroup = "40223";
// Left out with all its groups when the program was started for embedding or automation.
constexpr std::uint32_t kViewsTab = ids::commands::kTabViews;
// Left out of its group unless the edition is KOL; the rest of the group stays.
constexpr std::uint32_t kBlastCraterCommand = ids::commands::kToolBlastCrater;
// Left out when the evidence setting is 0, which leaves group 40805 with one control.
constexpr std::uint32_t kEvidenceCommand = ids::commands::kCustomListFromFile;

// Entries the filter treats apart.
constexpr std::uint32_t kUnprotectCommand = ids::commands::kToggleForms;
// This label and the next are hidden again at each context update that reaches them, even when
// their contexts pass.
constexpr std::uint32_t kDravelinLocationLabel = ids::commands::kDravelinLocationLabel;
constexpr std::uint32_t kDiagramLocationLabel = ids::commands::kDiagramLocationLabel;
constexpr std::uint32_t kMapTab = ids::commands::kTabMap;  // without a geocoding scheme set
constexpr std::uint32_t kSchemeMapTab = ids::commands::kTabSchemeMap;  // with one

// Folds a list of bit numbers into one word, so {13, 14, 15} becomes 0xE000. Being constexpr, it
// lets the three families below be plain constants.
constexpr std::uint32_t BitsOf(std::initializer_list<int> bits) {
  return RibbonContextSet(bits).Bits();
}
// The view family. An item that names one or more of these bits needs at least one of them in the
// mask; an item that names none fits every view.
constexpr std::uint32_t kViewBits = BitsOf({2, 3, 4, 5, 6, 7, 8, 9});
// The document family, compared in the same way except for items that carry bit 12.
constexpr std::uint32_t kDocumentBits = BitsOf({13, 14, 15});
// The attachment family, compared only while the mask holds bit 8.
constexpr std::uint32_t kAttachmentBits = BitsOf({22, 23});

// The bit number has to lie between 0 and 31, because a shift by the full width of the word or
// more is undefined.
constexpr bool Has(std::uint32_t bits, int bit) { return ((bits >> bit) & 1u) != 0; }

// Whether an item with the context set may show for the mask.
bool Passes(const RibbonContextSet& item, RibbonContextMask mask) {
  // Each test below can only refuse; an item that none of them refuses passes. The context set is
  // thus not a plain "any bit in common" rule: {19} passes for a mask of {4}, although the two
  // share nothing.
  const std::uint32_t set = item.Bits();
  // With {4, 6} a mask of {6} goes on to the next test and a mask of {8} is refused. Every row of
  // kTabs names a view bit, so a mask of 0 hides all tabs.
  if ((set & kViewBits) != 0 && (set & mask & kViewBits) == 0) return false;
  // Bit 12 in the set lifts this test. The group set {13, 19} has no 12, so a mask of {3, 15}
  // refuses it while {3, 13} lets it through.
  if (!Has(set, 12) && (set & kDocumentBits) != 0 && (set & mask & kDocumentBits) == 0) {
    return false;
  }
  // Bit 16 in the set exempts an item from both of the following demands: {12, 16} passes with 17
  // in the mask, where {19} does not.
  if (!Has(set, 16)) {
    // Bit 17 in the mask turns the rule round: an item has to name 17 itself, and saying nothing
    // about it is a refusal. Even an empty set fails here.
    if (Has(mask, 17) && !Has(set, 17)) return false;
    // The two mask bits count only together. For {13, 19} an empty set is refused and {19} passes;
    // for {13} alone both pass.
    if (Has(mask, 13) && Has(mask, 19) && !Has(set, 19)) return false;
  }
  // Needs the mask's bit 8: with {8, 22} a set of {8, 12, 17, 23} is refused, with {8, 23} it
  // passes. Without 8 in the mask, bits 22 and 23 of the set are ignored here.
  if (Has(mask, 8) && (set & kAttachmentBits) != 0 && (set & mask & kAttachmentBits) == 0) {
    return false;
  }
  return true;
}

// A linear search over a short static table, run only while the definition is built. The returned
// pointer stays valid for the life of the program.
const GroupRow* FindGroupRow(std::string_view key) {
  for (const GroupRow& row : kGroups) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// Null for a command without a pair; makeControl then leaves the control's icon ids at their
// initial values.
const IconPair* FindIconPair(std::uint32_t command) {
  for (const IconPair& pair : kIconPairs) {
    if (pair.command == command) return &pair;
  }
  return nullptr;
}

}  // namespace

// Collects what the definition depends on into one value, so CreateDefinition itself never asks
// the running program. A source that is not there leaves the matching fields at their defaults.
CRibbonSettings::BuildConditions CRibbonSettings::BuildConditions::OfRunningProgram() {
  BuildConditions conditions;
  // Without current globals both the edition and the reader mode keep their initial values.
  if (const kGlobals* globals = kGlobals::Current()) {
    // The edition code is the globals' product acronym.
    conditions.kolEdition = fw::EqualsNoCase(globals->productAcronym, L"KOL");
    conditions.readerMode = globals->readerMode != 0;
  }
  // Any value other than 0 counts as enabled.
  conditions.evidenceEnabled = setting::kEvidenceEnabled.Get() != 0;
  // The dynamic_cast gives null both when there is no current application and when it is of
  // another class; startedForAutomation then keeps its default.
  if (const auto* app = dynamic_cast<const CDravelinApp*>(CAppCommon::Current())) {
    conditions.startedForAutomation = app->IsEmbeddedRun();
  }
  const int dpi = fw::ui::ScreenInfo::VerticalDpi();
  // A screen that reports no usable DPI is treated as unscaled, so the icon widths cannot come out
  // as zero or negative.
  conditions.dpi = dpi > 0 ? dpi : fw::ui::ScreenInfo::kUnscaledDpi;
  return conditions;
}

// Builds the definition for the program as it runs now; the other overload takes the conditions
// from its caller.
void CRibbonSettings::CreateDefinition(fw::ui::RibbonImageManager* imageManager) {
  CreateDefinition(imageManager, BuildConditions::OfRunningProgram());
}

// Builds the definition from the static tables: tabs, their groups, their controls, then the
// icon-only commands. No toolkit tab, group or control is made here; LoadRibbon does that later.
// The method appends to tabs_ without clearing it, so it is meant to run once per object.
void CRibbonSettings::CreateDefinition(fw::ui::RibbonImageManager* imageManager,
                                       const BuildConditions& conditions) {
  // Has to be set before the icon-only commands at the end, because RegisterIcon loads their icons
  // at once through this pointer. With null they are still recorded, but no icon is registered.
  imageManager_ = imageManager;
  // Checked here as well because the conditions may come from a caller instead of
  // OfRunningProgram.
  const int dpi = conditions.dpi > 0 ? conditions.dpi : fw::ui::ScreenInfo::kUnscaledDpi;
  const int smallWidth = fw::ui::ScreenInfo::ScaleToDpi(kSmallIconWidth, dpi);
  // Kept in the object because LoadGroupIcon needs it after this method has returned; the large
  // width is only copied into the controls.
  smallIconWidth_ = smallWidth;
  const int largeWidth = fw::ui::ScreenInfo::ScaleToDpi(kLargeIconWidth, dpi);

  // Serves both the rows of the group tables and the icon-only commands. It captures by reference,
  // which is fine because it is used only within this call.
  const auto makeControl = [&](const ControlRow& row) {
    auto control = std::make_shared<RibbonControl>();
    control->commandId = row.command;
    control->beginsSection = (row.flags & kSection) != 0;
    control->markupLabel = (row.flags & kMarkup) != 0;
    control->noIcon = (row.flags & kNoIcon) != 0;
    // For a control without an icon the ids stay at their initial values, and LoadRibbon does not
    // ask for an icon either.
    if (!control->noIcon) {
      if (const IconPair* pair = FindIconPair(row.command)) {
        control->normalIconId = pair->normal;
        control->disabledIconId = pair->disabled;
      }
    }
    // The width is fixed here in scaled pixels, so a later change of DPI does not reach controls
    // that already exist.
    control->iconWidth = (row.flags & kLarge) != 0 ? largeWidth : smallWidth;
    control->contexts = row.contexts;
    // Empty for an ordinary command; LoadRibbon then falls back to the markup flag or a plain
    // button.
    control->create = SpecialControl(row.command);
    return control;
  };

  for (const TabRow& tabRow : kTabs) {
    // Skipping the whole row also drops its groups, so FindControl gives null for commands found
    // only on this tab.
    if (tabRow.tabId == kViewsTab && conditions.startedForAutomation) continue;
    auto tab = std::make_shared<RibbonTab>();
    tab->tabId = tabRow.tabId;
    tab->captionId = tabRow.captionId;
    tab->contexts = tabRow.contexts;
    for (const std::string_view key : tabRow.groups) {
      // The group is dropped here, before it is built, so nothing of it remains for UpdateContext
      // to hide or show.
      if (tabRow.tabId == kFirstHomeTab && key == kReaderActionsGroup && !conditions.readerMode) {
        continue;
      }
      const GroupRow* groupRow = FindGroupRow(key);
      if (groupRow == nullptr) continue;
      // A new object for each tab that names the key. The key 40583A stands in four tabs and so
      // yields four groups, each with controls of its own, because each needs its own toolkit
      // pointers and visibility.
      auto group = std::make_shared<RibbonGroup>();
      group->groupId = groupRow->groupId;
      group->iconId = groupRow->iconId;
      group->contexts = groupRow->contexts;
      for (const ControlRow& controlRow : groupRow->controls) {
        // These two checks work on single commands, so the rest of the group is built as usual and
        // the order of the remaining controls does not change.
        if (controlRow.command == kBlastCraterCommand && !conditions.kolEdition) continue;
        if (controlRow.command == kEvidenceCommand && !conditions.evidenceEnabled) continue;
        group->controls.push_back(makeControl(controlRow));
      }
      tab->groups.push_back(std::move(group));
    }
    // The order of kTabs becomes the order of tabs_, which sets both the order of tabs in the bar
    // and which copy of a repeated command FindControl gives.
    tabs_.push_back(std::move(tab));
  }

  // A bare command with no flags gives the small icon width. The empty context set is never
  // tested, since UpdateContext walks only tabs_ and these controls are kept apart from it.
  for (const std::uint32_t command : kIconOnlyCommands) RegisterIcon(makeControl({command, {}}));
}

// Keeps the control and registers its icon at once, while a placed control waits for LoadRibbon.
// The list and LoadRibbonIcon share one object, so a fallback id shows up in the kept entry too.
void CRibbonSettings::RegisterIcon(const std::shared_ptr<RibbonControl>& control) {
  iconOnlyControls_.push_back(control);
  LoadRibbonIcon(control);
}

// Applies the mask from the top down: tab, group, control. Below a hidden parent nothing is
// touched, so its children keep their old state until an update shows the parent and tests them
// anew. It can be called as often as the context changes, since each visited item is set outright.
void CRibbonSettings::UpdateContext(RibbonContextMask mask) {
  const std::uint32_t hiddenMapTab =
      setting::kGeoCodeSchemeSet.Get() == 1 ? kSchemeMapTab : kMapTab;
  for (const auto& tab : tabs_) {
    // Null before LoadRibbon has run, and for tabs it did not reach when it stopped early.
    if (tab->toolkitTab == nullptr) continue;
    const bool tabShows = tab->tabId != hiddenMapTab && Passes(tab->contexts, mask);
    tab->toolkitTab->SetVisible(tabShows);
    if (!tabShows) continue;
    for (const auto& group : tab->groups) {
      if (group->toolkitGroup == nullptr) continue;
      const bool groupShows = Passes(group->contexts, mask);
      group->toolkitGroup->SetVisible(groupShows);
      if (!groupShows) continue;
      for (const auto& control : group->controls) {
        // Null when the toolkit made no control for this entry.
        fw::ui::RibbonItem* item = control->toolkitControl;
        if (item == nullptr) continue;
        bool passes = Passes(control->contexts, mask);
        // Passes alone is not enough here: the set {3, 4, 19} passes for a mask of {4} through the
        // view family, because 19 is tested only together with 13. This line refuses it all the
        // same.
        if (control->commandId == kUnprotectCommand && !Has(mask, 19)) passes = false;
        item->SetVisible(passes);
        // Visible and enabled get the same value, so an enabled state set elsewhere on a placed
        // control lasts only until the next update that reaches it.
        item->SetEnabled(passes);
        item->SetButtonStyle(fw::ui::RibbonItem::kStyleIconAndCaptionBelow);
        // The location labels show only when the SVG editor host gives them a text.
        if (control->commandId == kDravelinLocationLabel ||
            control->commandId == kDiagramLocationLabel) {
          // Overrides the visibility set above but leaves the enabled state. It is repeated on
          // each update that reaches the label, so a label shown by other code has to be shown
          // again afterwards.
          item->SetVisible(false);
        }
      }
    }
  }
}

// Gives the first made control of the command in tab order, hidden or not. A command such as kUndo
// is placed in several tabs, so a change through the result reaches just one copy. Icon-only
// commands and controls inside popup bars are not searched.
fw::ui::RibbonItem* CRibbonSettings::FindControl(std::uint32_t commandId) const {
  for (const auto& tab : tabs_) {
    for (const auto& group : tab->groups) {
      for (const auto& control : group->controls) {
        // An entry without a toolkit control does not end the search, so a later copy that was
        // made can still be found. Before LoadRibbon there are none and the result is null.
        if (control->commandId == commandId && control->toolkitControl != nullptr) {
          return control->toolkitControl;
        }
      }
    }
  }
  return nullptr;
}
