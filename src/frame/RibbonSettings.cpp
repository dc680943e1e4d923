// The ribbon definition as tables (groups, tabs, icon pairs) and the visibility filter.
#include "frame/RibbonSettings.h"

#include <string_view>

#include "app/DravelinApp.h"
#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "fw/ui/ScreenInfo.h"
#include "settings/Globals.h"
#include "settings/SettingKeysFrame.h"
#include "settings/SettingKeysMaps.h"

namespace {

using RibbonControl = CRibbonSettings::RibbonControl;
using RibbonGroup = CRibbonSettings::RibbonGroup;
using RibbonTab = CRibbonSettings::RibbonTab;

// Flags of a control row.
constexpr unsigned kSection = 1;  // begins a section
constexpr unsigned kMarkup = 2;   // markup label
constexpr unsigned kNoIcon = 4;   // registers no icon
constexpr unsigned kLarge = 8;    // large icon width

struct ControlRow {
  std::uint32_t command;
  RibbonContextSet contexts;
  unsigned flags = 0;
};

struct GroupRow {
  // The group id, with a letter where several definitions share it.
  std::string_view key;
  std::uint32_t groupId;
  std::uint32_t iconId;
  RibbonContextSet contexts;
  std::initializer_list<ControlRow> controls;
};

struct TabRow {
  std::uint32_t tabId;
  std::uint32_t captionId;
  RibbonContextSet contexts;
  std::initializer_list<std::string_view> groups;
};

struct IconPair {
  std::uint32_t command;
  std::uint32_t normal;
  std::uint32_t disabled;
};

// The group definitions; each tab gets copies of the ones it names.
constexpr GroupRow kGroups[] = {
    // clang-format off
    // 40583A "Edit"
    {"40583A", 40583, 103102, {4, 6, 12},
     {{57643, {19}}, {57644, {19}}, {33834, {4, 6}, kSection}, {57642, {}}, {57635, {19}, kSection},
      {57634, {19}}, {57637, {19}}}},
    // 40583B "Edit"
    {"40583B", 40583, 103102, {8, 15, 22},
     {{57643, {19}}, {57644, {19}}, {57635, {19}, kSection}, {57634, {19}}, {57637, {19}}}},
    // 40591A "View"
    {"40591A", 40591, 103108, {4, 6, 12, 17},
     {{33419, {17, 19}}, {33420, {17, 19}}, {33121, {4, 6, 17, 19}},
      {33422, {4, 6, 8, 17}, kSection}, {33810, {4, 6, 8}}}},
    // 40591B "View"
    {"40591B", 40591, 103108, {8, 15, 22},
     {{33419, {17, 19}}, {33420, {17, 19}}, {33422, {4, 6, 8, 17}, kSection}, {33810, {4, 6, 8}}}},
    // 40802 "Street Tools"
    {"40802", 40802, 103100, {4, 6, 12},
     {{33430, {}}, {33431, {}}, {33432, {}}, {33433, {}}, {33806, {}}, {33815, {}}, {33822, {}},
      {33809, {}}}},
    // 40831 "Structure Tools"
    {"40831", 40831, 103104, {4, 6, 12},
     {{40891, {4, 6}}, {40887, {4, 6}}, {40876, {4, 6}}}},
    // 40906A "Attachment"
    {"40906A", 40906, 0, {8, 12, 17, 23},
     {{40666, {8, 17, 23}}, {40665, {8, 23}}}},
    // 40806 "Text"
    {"40806", 40806, 103112, {4, 6, 8, 12, 22},
     {{33824, {19}}, {33803, {19}}, {33389, {19}, kSection}, {33387, {19}}}},
    // 40805 "Add"; 33016 only when "EvidenceEnabled" is not 0
    {"40805", 40805, 0, {12, 19},
     {{40634, {12, 16}, kSection | kLarge}, {33016, {}, kSection | kLarge}}},
    // 40603 "Rich Text"
    {"40603", 40603, 103112, {7, 12},
     {{33382, {}}, {33384, {}}, {33385, {}}, {40053, {}}, {40054, {}}, {40055, {}}, {40068, {}},
      {40069, {}}, {40070, {}}, {40072, {}}, {40073, {}}, {33144, {}}, {40063, {}}, {40064, {}}}},
    // 40223 "Actions"
    {"40223", 40223, 0, {6, 17},
     {{40411, {17}}, {40412, {17}}}},
    // 40998 "Cloud"
    {"40998", 40998, 0, {3, 4, 6, 12},
     {{33017, {}, kSection | kLarge}}},
    // 40583C "Edit"
    {"40583C", 40583, 103102, {12, 19, 22},
     {{57635, {19}, kSection}, {57634, {19}}, {57637, {19}}}},
    // 40591C "View"
    {"40591C", 40591, 103108, {3, 12, 17, 19},
     {{33419, {17, 19}}, {33420, {17, 19}}, {33121, {4, 6, 17, 19}},
      {33422, {4, 6, 8, 17}, kSection}, {33810, {4, 6, 8}}, {33421, {3, 17, 19}}}},
    // 41075 "Forms"
    {"41075", 41075, 102337, {3, 4, 19},
     {{40020, {3, 4, 19}}, {40007, {3, 4, 19}}, {40087, {4, 19}}}},
    // 40583D "Edit"
    {"40583D", 40583, 103102, {13, 19},
     {{57643, {19}}, {57644, {19}}, {57635, {19}, kSection}, {57634, {19}}, {57637, {19}}}},
    // 40591D "View"
    {"40591D", 40591, 103108, {3, 4, 13, 19},
     {{33419, {17, 19}}, {33420, {17, 19}}, {33121, {4, 6, 17, 19}},
      {33422, {4, 6, 8, 17}, kSection}}},
    // 40632 "Formset"
    {"40632", 40632, 102337, {4, 13, 19},
     {{40093, {4, 13, 19}}, {40094, {4, 13, 19}}, {40090, {4, 19}}, {40104, {4, 13, 19}},
      {40105, {4, 13, 19}}, {40100, {4, 13, 19}}, {33015, {4, 19}, kSection},
      {817, {4, 19}, kSection | kLarge}}},
    // 40803 "Basic Shapes"
    {"40803", 40803, 103116, {4, 6, 8, 12},
     {{33811, {19}}, {33801, {19}}, {33816, {}}, {33820, {19}}, {33818, {4, 6, 8, 19, 22}},
      {33804, {19}}, {33808, {19}}, {33817, {}}, {33807, {4, 6}}}},
    // 40807 "Insert"
    {"40807", 40807, 0, {4, 6, 12},
     {{40809, {}, kLarge}}},
    // 40825 "Adjust"
    {"40825", 40825, 103136, {12},
     {{211, {}, kSection | kLarge}, {202, {}, kLarge}, {33113, {}, kSection}, {33112, {}},
      {33110, {}}, {33280, {}, kSection}, {33281, {}}, {33351, {}, kSection}, {33356, {}},
      {33350, {}, kSection}, {33009, {}}}},
    // 40906B "Attachment"
    {"40906B", 40906, 103148, {12},
     {{40663, {}}, {40664, {}}, {40060, {4, 6, 15}}, {57642, {}, kSection},
      {33019, {4, 6, 8, 17, 22}}, {196, {}}}},
    // 40911 "Rira"; 33832 only in the KOL edition
    {"40911", 40911, 103152, {12},
     {{33833, {}}, {33828, {8}}, {33832, {4, 8}}}},
    // 40804 "Modify"
    {"40804", 40804, 102438, {12},
     {{219, {}, kLarge}, {195, {}, kLarge}}},
    // 40955A "Map"
    {"40955A", 40955, 0, {4, 6, 14, 15},
     {{40921, {4, 6, 14, 15}, kNoIcon}, {40920, {4, 6, 14, 15}, kSection}}},
    // 40633 "Dravelin Location"
    {"40633", 40633, 103140, {4, 6, 15},
     {{40019, {4, 6, 15}, kMarkup | kNoIcon}, {40016, {4, 6, 15}, kSection}, {40017, {4, 6, 15}}}},
    // 40703 "Diagram Location"
    {"40703", 40703, 103142, {4, 6, 14, 15},
     {{40957, {4, 6, 14, 15}, kMarkup | kNoIcon}, {40917, {4, 6, 14, 15}, kSection},
      {40018, {4, 6, 14, 15}}}},
    // 40955B "Map"
    {"40955B", 40955, 103132, {4, 6, 14, 15},
     {{40918, {4, 6, 14, 15}}, {40919, {4, 6, 14, 15}}, {40956, {4, 6, 14, 15}}}},
    // 40961 "Opacity"
    {"40961", 40961, 0, {4, 6, 14, 15},
     {{40960, {4, 6, 14, 15}, kNoIcon}}},
    // 40222 "Zoom"
    {"40222", 40222, 103124, {6},
     {{33419, {17, 19}}, {33420, {17, 19}}, {33422, {4, 6, 8, 17}, kSection}, {33810, {4, 6, 8}}}},
    // 40218 "Create View"
    {"40218", 40218, 0, {6},
     {{40402, {}}, {40401, {}}}},
    // 40219 "Active View"
    {"40219", 40219, 0, {6},
     {{40403, {}, kNoIcon}}},
    // 40220 "Active View Actions"
    {"40220", 40220, 103128, {6},
     {{40410, {}}, {40411, {17}}, {40412, {17}}, {40413, {}}, {40414, {}}, {40415, {}},
      {835, {}, kNoIcon}}},
    // 40221 "Primary View"
    {"40221", 40221, 0, {6},
     {{40404, {}, kNoIcon}}},
    // 40702 "Manage"
    {"40702", 40702, 103120, {4, 6, 12},
     {{841, {6, 15}}, {33144, {}}, {33107, {4, 6, 15}}, {40834, {4, 6, 15}, kSection}, {33100, {}},
      {840, {6, 15}}, {40060, {4, 6, 15}}, {57642, {}}, {33019, {4, 6, 8, 17, 22}},
      {33015, {4, 19}, kSection}, {33135, {4}}, {33103, {4, 6, 14}}}},
    // clang-format on
};

// The tabs in order, each with its caption id, context set and group keys.
const TabRow kTabs[] = {
    // clang-format off
    // HOME; the Actions group 40223 in reader mode only
    {40202, 40204, {4, 6, 8, 17},
     {"40583A", "40583B", "40591A", "40591B", "40802", "40831", "40906A", "40806", "40805", "40603",
      "40223", "40998"}},
    // HOME
    {40203, 40204, {3, 17}, {"40583C", "40591C", "40805", "40603", "40998"}},
    // DRAVELIN
    {40207, 40208, {3, 4, 13, 15, 19}, {"41075", "40583D", "40591D", "40632"}},
    // RIRA
    {40211, 40212, {4, 6, 8, 22},
     {"40583A", "40583B", "40591A", "40591B", "40802", "40831", "40803", "40806", "40807"}},
    // SHAPE
    {40649, 40644, {4, 6, 8, 22}, {"40583A", "40583B", "40591A", "40591B", "40825"}},
    // IMAGE
    {40205, 40206, {8, 22}, {"40583A", "40583B", "40591A", "40591B", "40906B", "40911", "40804"}},
    // MAP
    {40953, 40214, {4, 6, 14, 15}, {"40955A"}},
    // MAP
    {40213, 40214, {4, 6}, {"40633", "40703", "40955B", "40961"}},
    // VIEWS; not when started for OLE embedding or automation
    {40216, 40217, {6, 15}, {"40222", "40218", "40219", "40220", "40221"}},
    // MANAGE
    {40209, 40210, {4, 6}, {"40702"}},
    // " "
    {40641, 40908, {2}, {}},
    // clang-format on
};

// Normal and disabled icon of every command with an icon, placed or icon-only.
constexpr IconPair kIconPairs[] = {
    {57643, 102000, 102001}, {57644, 102002, 102003}, {33834, 102004, 102005},
    {57642, 102006, 102007}, {57635, 102008, 102009}, {57634, 102010, 102011},
    {57637, 102012, 102013}, {33419, 102014, 102015}, {33420, 102016, 102017},
    {33121, 102018, 102019}, {33422, 102020, 102021}, {33810, 102022, 102023},
    {33430, 102024, 102025}, {33431, 102026, 102027}, {33432, 102028, 102029},
    {33433, 102030, 102031}, {33806, 102032, 102033}, {33815, 102034, 102035},
    {33822, 102036, 102037}, {33809, 102038, 102039}, {40891, 102040, 102041},
    {40887, 102042, 102043}, {40876, 102044, 102045}, {40666, 102046, 102047},
    {40665, 102048, 102049}, {33824, 102050, 102051}, {33803, 102052, 102053},
    {33389, 102054, 102055}, {33387, 102056, 102057}, {40634, 102058, 102059},
    {33016, 102060, 102061}, {33382, 102062, 102063}, {33384, 102064, 102065},
    {33385, 102066, 102067}, {40053, 102068, 102069}, {40054, 102070, 102071},
    {40055, 102072, 102073}, {40068, 102074, 102075}, {40069, 102076, 102077},
    {40070, 102078, 102079}, {40072, 102080, 102081}, {40073, 102082, 102083},
    {33144, 102084, 102085}, {40063, 102086, 102087}, {40064, 102088, 102089},
    {40411, 102090, 102091}, {40412, 102092, 102093}, {33017, 102094, 102095},
    {33421, 102096, 102097}, {40020, 102098, 102099}, {40007, 102100, 102101},
    {40087, 102102, 102103}, {40093, 102104, 102105}, {40094, 102106, 102107},
    {40090, 102108, 102109}, {40104, 102110, 102111}, {40105, 102110, 102111},
    {40100, 102110, 102111}, {33015, 102112, 102113}, {817, 102114, 102115},
    {33811, 102116, 102117}, {33801, 102118, 102119}, {33816, 102120, 102121},
    {33820, 102122, 102123}, {33818, 102124, 102125}, {33804, 102126, 102127},
    {33808, 102128, 102129}, {33817, 102130, 102131}, {33807, 102132, 102133},
    {40809, 102134, 102135}, {211, 102136, 102137},   {202, 102138, 102139},
    {33113, 102140, 102141}, {33112, 102142, 102143}, {33110, 102144, 102145},
    {33280, 102146, 102147}, {33281, 102148, 102149}, {33351, 102150, 102151},
    {33356, 102152, 102153}, {33350, 102154, 102155}, {33009, 102156, 102157},
    {40663, 102158, 102159}, {40664, 102158, 102159}, {40060, 102012, 102013},
    {33019, 102092, 102093}, {196, 102160, 102161},   {33833, 102162, 102163},
    {33828, 102164, 102165}, {33832, 102166, 102167}, {219, 102136, 102137},
    {195, 102168, 102169},   {40920, 102170, 102171}, {40016, 102172, 102173},
    {40017, 102174, 102175}, {40917, 102176, 102177}, {40018, 102178, 102179},
    {40918, 102180, 102181}, {40919, 102182, 102183}, {40956, 102184, 102185},
    {40402, 102186, 102187}, {40401, 102188, 102189}, {40410, 102190, 102191},
    {40413, 102192, 102193}, {40414, 102194, 102195}, {40415, 102156, 102157},
    {841, 102196, 102197},   {33107, 102198, 102199}, {40834, 102200, 102201},
    {33100, 102090, 102091}, {840, 102202, 102203},   {33135, 102204, 102205},
    {33103, 102206, 102207}, {33265, 102208, 102209}, {33266, 102210, 102211},
    {33267, 102212, 102213}, {33261, 102214, 102215}, {33264, 102216, 102217},
    {33263, 102218, 102219}, {40516, 102220, 102221}, {40517, 102222, 102223},
    {40518, 102224, 102225}, {33158, 102226, 102227}, {33153, 102228, 102229},
    {33154, 102230, 102231}, {33155, 102232, 102233}, {33150, 102234, 102235},
    {33151, 102236, 102237}, {33152, 102238, 102239}, {33156, 102240, 102241},
    {33160, 102242, 102243}, {33159, 102244, 102245}, {57600, 102246, 102247},
    {57601, 102248, 102249}, {57603, 102250, 102251},
};

// Commands that show only in popup menus (Align, Crop, the two Rotate menus) and on the quick
// access toolbar (New, Open, Save); their icons are registered with the definition.
constexpr std::uint32_t kIconOnlyCommands[] = {
    33265, 33266, 33267, 33261, 33264, 33263, 40516, 40517, 40518, 33158, 33153,
    33154, 33155, 33150, 33151, 33152, 33156, 33160, 33159, 57600, 57601, 57603,
};

// Entries that depend on the running program.
constexpr std::uint32_t kFirstHomeTab = 40202;
constexpr std::string_view kReaderActionsGroup = "40223";
constexpr std::uint32_t kViewsTab = 40216;
constexpr std::uint32_t kBlastCraterCommand = 33832;
constexpr std::uint32_t kEvidenceCommand = 33016;

// Entries the filter treats apart.
constexpr std::uint32_t kUnprotectCommand = 40007;
constexpr std::uint32_t kDravelinLocationLabel = 40019;
constexpr std::uint32_t kDiagramLocationLabel = 40957;
constexpr std::uint32_t kMapTab = 40213;        // without a geocoding scheme set
constexpr std::uint32_t kSchemeMapTab = 40953;  // with one

constexpr std::uint32_t BitsOf(std::initializer_list<int> bits) {
  return RibbonContextSet(bits).Bits();
}
constexpr std::uint32_t kViewBits = BitsOf({2, 3, 4, 5, 6, 7, 8, 9});
constexpr std::uint32_t kDocumentBits = BitsOf({13, 14, 15});
constexpr std::uint32_t kAttachmentBits = BitsOf({22, 23});

constexpr bool Has(std::uint32_t bits, int bit) { return ((bits >> bit) & 1u) != 0; }

// Whether an item with the context set may show for the mask.
bool Passes(const RibbonContextSet& item, RibbonContextMask mask) {
  const std::uint32_t set = item.Bits();
  if ((set & kViewBits) != 0 && (set & mask & kViewBits) == 0) return false;
  if (!Has(set, 12) && (set & kDocumentBits) != 0 && (set & mask & kDocumentBits) == 0) {
    return false;
  }
  if (!Has(set, 16)) {
    if (Has(mask, 17) && !Has(set, 17)) return false;
    if (Has(mask, 13) && Has(mask, 19) && !Has(set, 19)) return false;
  }
  if (Has(mask, 8) && (set & kAttachmentBits) != 0 && (set & mask & kAttachmentBits) == 0) {
    return false;
  }
  return true;
}

const GroupRow* FindGroupRow(std::string_view key) {
  for (const GroupRow& row : kGroups) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

const IconPair* FindIconPair(std::uint32_t command) {
  for (const IconPair& pair : kIconPairs) {
    if (pair.command == command) return &pair;
  }
  return nullptr;
}

}  // namespace

CRibbonSettings::BuildConditions CRibbonSettings::BuildConditions::OfRunningProgram() {
  BuildConditions conditions;
  if (const kGlobals* globals = kGlobals::Current()) {
    // The edition code is the globals' product acronym.
    conditions.kolEdition = fw::EqualsNoCase(globals->productAcronym, L"KOL");
    conditions.readerMode = globals->readerMode != 0;
  }
  conditions.evidenceEnabled = setting::kEvidenceEnabled.Get() != 0;
  if (const auto* app = dynamic_cast<const CDravelinApp*>(CAppCommon::Current())) {
    conditions.startedForAutomation = app->IsEmbeddedRun();
  }
  const int dpi = fw::ui::ScreenInfo::VerticalDpi();
  conditions.dpi = dpi > 0 ? dpi : fw::ui::ScreenInfo::kUnscaledDpi;
  return conditions;
}

void CRibbonSettings::CreateDefinition(fw::ui::RibbonImageManager* imageManager) {
  CreateDefinition(imageManager, BuildConditions::OfRunningProgram());
}

void CRibbonSettings::CreateDefinition(fw::ui::RibbonImageManager* imageManager,
                                       const BuildConditions& conditions) {
  imageManager_ = imageManager;
  const int dpi = conditions.dpi > 0 ? conditions.dpi : fw::ui::ScreenInfo::kUnscaledDpi;
  const int smallWidth = fw::ui::ScreenInfo::ScaleToDpi(kSmallIconWidth, dpi);
  smallIconWidth_ = smallWidth;
  const int largeWidth = fw::ui::ScreenInfo::ScaleToDpi(kLargeIconWidth, dpi);

  const auto makeControl = [&](const ControlRow& row) {
    auto control = std::make_shared<RibbonControl>();
    control->commandId = row.command;
    control->beginsSection = (row.flags & kSection) != 0;
    control->markupLabel = (row.flags & kMarkup) != 0;
    control->noIcon = (row.flags & kNoIcon) != 0;
    if (!control->noIcon) {
      if (const IconPair* pair = FindIconPair(row.command)) {
        control->normalIconId = pair->normal;
        control->disabledIconId = pair->disabled;
      }
    }
    control->iconWidth = (row.flags & kLarge) != 0 ? largeWidth : smallWidth;
    control->contexts = row.contexts;
    control->create = SpecialControl(row.command);
    return control;
  };

  for (const TabRow& tabRow : kTabs) {
    if (tabRow.tabId == kViewsTab && conditions.startedForAutomation) continue;
    auto tab = std::make_shared<RibbonTab>();
    tab->tabId = tabRow.tabId;
    tab->captionId = tabRow.captionId;
    tab->contexts = tabRow.contexts;
    for (const std::string_view key : tabRow.groups) {
      if (tabRow.tabId == kFirstHomeTab && key == kReaderActionsGroup && !conditions.readerMode) {
        continue;
      }
      const GroupRow* groupRow = FindGroupRow(key);
      if (groupRow == nullptr) continue;
      auto group = std::make_shared<RibbonGroup>();
      group->groupId = groupRow->groupId;
      group->iconId = groupRow->iconId;
      group->contexts = groupRow->contexts;
      for (const ControlRow& controlRow : groupRow->controls) {
        if (controlRow.command == kBlastCraterCommand && !conditions.kolEdition) continue;
        if (controlRow.command == kEvidenceCommand && !conditions.evidenceEnabled) continue;
        group->controls.push_back(makeControl(controlRow));
      }
      tab->groups.push_back(std::move(group));
    }
    tabs_.push_back(std::move(tab));
  }

  for (const std::uint32_t command : kIconOnlyCommands) RegisterIcon(makeControl({command, {}}));
}

void CRibbonSettings::RegisterIcon(const std::shared_ptr<RibbonControl>& control) {
  iconOnlyControls_.push_back(control);
  LoadRibbonIcon(control);
}

void CRibbonSettings::UpdateContext(RibbonContextMask mask) {
  const std::uint32_t hiddenMapTab =
      setting::kGeoCodeSchemeSet.Get() == 1 ? kSchemeMapTab : kMapTab;
  for (const auto& tab : tabs_) {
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
        fw::ui::RibbonItem* item = control->toolkitControl;
        if (item == nullptr) continue;
        bool passes = Passes(control->contexts, mask);
        if (control->commandId == kUnprotectCommand && !Has(mask, 19)) passes = false;
        item->SetVisible(passes);
        item->SetEnabled(passes);
        item->SetButtonStyle(fw::ui::RibbonItem::kStyleIconAndCaptionBelow);
        // The location labels show only when the SVG editor host gives them a text.
        if (control->commandId == kDravelinLocationLabel ||
            control->commandId == kDiagramLocationLabel) {
          item->SetVisible(false);
        }
      }
    }
  }
}

fw::ui::RibbonItem* CRibbonSettings::FindControl(std::uint32_t commandId) const {
  for (const auto& tab : tabs_) {
    for (const auto& group : tab->groups) {
      for (const auto& control : group->controls) {
        if (control->commandId == commandId && control->toolkitControl != nullptr) {
          return control->toolkitControl;
        }
      }
    }
  }
  return nullptr;
}
