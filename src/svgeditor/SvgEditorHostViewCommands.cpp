// The SVG editor host view's ribbon commands: the page's commands and their states, the grid,
// rotation, printing, options, the map group, the view groups and the window messages other
// parts of the program send.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "document/DravelinDoc.h"
#include "foundation/JsonEntry.h"
#include "foundation/JsonUtil.h"
#include "foundation/Log.h"
#include "foundation/svgDiagramView.h"
#include "frame/FrameCommon.h"
#include "frame/RibbonAccess.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/ui/BorrowedPayload.h"
#include "fw/ui/CommandRouter.h"
#include "fw/ui/CommandState.h"
#include "model/drawing/Drawing.h"
#include "resources/StringIds.h"
#include "settings/KVSettings.h"
#include "settings/SettingKeysPrint.h"
#include "svgeditor/EditorCommandIds.h"
#include "svgeditor/SvgEditorHostView.h"
#include "svgeditor/SvgEditorManager.h"

namespace svg {

namespace {

// Binds ribbon commands to lambdas that forward to the page through proxy_, and pairs many of them
// with update handlers that write the enabled, checked or text state back to the ribbon.
// InstallCommands is the entry point and calls the Install functions for the separate groups. The
// map group works on shared members (service id, label, error text, opacity). Changed flags mark
// combo lists as stale; the lists are refilled in the next update of their control, not at the
// moment of the change. Window message helpers at the end decide on focus and pass named commands
// to the page.
constexpr const char* kScope = "CSvgEditorHostView";
namespace cmd = ids::commands;

// The update handler for this pair is installed as a range, so the two ids must stay in ascending
// order, and any id between them gets the same state.
constexpr unsigned kCmdSaveFirst = cmd::kEditorPageSave;
constexpr unsigned kCmdSaveLast = cmd::kEditorPageSaveAs;
constexpr unsigned kCmdMapServiceRefresh = cmd::kTryAgain;
constexpr int kMapOptionsPage = 232;

// The rotation commands' angles in degrees, from 33150 on; positive turns left.
constexpr double kRotations[] = {10, 45, 90, -10, -45, -90, 180};

}  // namespace

// The command's distance from kRotateLeft10 is the index into kRotations: three ids further on
// gives entry 3, -10 degrees. The range check keeps the index inside the table, so the ids must
// stay consecutive and in the table's order. Any other command gives 0, no rotation.
double CSvgEditorHostView::RotationAngle(unsigned command) {
  if (command < cmd::kRotateLeft10 || command > cmd::kRotate180) return 0;
  return kRotations[command - cmd::kRotateLeft10];
}

// Rounds instead of truncating because the division is seldom exact in floating point. With a step
// of 0.1, for instance, 0.3 / 0.1 comes out just under 3, and a plain cast would give 2.
int CSvgEditorHostView::OpacityStep(double opacity) {
  return static_cast<int>(std::lround(opacity / kOpacityStep));
}

fw::ui::RibbonItem* CSvgEditorHostView::RibbonControl(unsigned command) const {
  return ribbon_access::Find(static_cast<const CRibbonSettings*>(ribbonSettings_), command);
}

// The lambdas hold a bare this, so the router must not call them after the view is gone. OnEx
// handlers return whether the command was dealt with, and false sends it on along the route; On
// handlers give no such answer.
void CSvgEditorHostView::InstallCommands() {
  fw::ui::CommandRouter& commands = Commands();
  // The page's commands; the drop-down buttons of rotation and alignment have none and go on
  // to the frame.
  for (const unsigned id : PageCommandIds())
    commands.OnEx(id, [this](unsigned command) { return OnPageCommand(command); });
  // These two go through the same handler as the page commands, so it is the page's false answer
  // that lets the frame take them.
  for (const unsigned id : {cmd::kRotateMenu, cmd::kAlignMenu})
    commands.OnEx(id, [this](unsigned command) { return OnPageCommand(command); });
  for (const unsigned id : PageUpdateIds()) {
    commands.OnUpdate(id, [this](unsigned command, fw::ui::CommandState& state) {
      OnUpdatePageCommand(command, state);
    });
  }
  commands.On(kCmdToggleGrid, [this](unsigned) { proxy_.toggleGrid(); });
  commands.OnRange(cmd::kRotateLeft10, cmd::kRotate180,
                   [this](unsigned command) { proxy_.rotate(RotationAngle(command)); });
  // The page is not asked about each angle: all the rotation commands share the enabled state of
  // kRotateCounterClockwise. The active and checked answers are needed for the call but are not
  // used.
  commands.OnUpdateRange(cmd::kRotateLeft10, cmd::kRotate180,
                         [this](unsigned, fw::ui::CommandState& state) {
                           bool enabled = false;
                           bool active = false;
                           bool checked = false;
                           proxy_.getCommandState(static_cast<int>(cmd::kRotateCounterClockwise),
                                                  enabled, active, checked);
                           state.enabled = enabled;
                         });
  commands.On(cmd::kPrintDiagram, [this](unsigned) {
    proxy_.printDiagram(JsonUtil::EntriesToString({{L"includeAttachments", true}}));
  });
  commands.On(cmd::kOptions, [this](unsigned) { ShowOptions(0); });
  // Exports the primary view, whereas kExportViewImage further down passes the active view's key
  // to the same function.
  commands.On(cmd::kExportImage, [this](unsigned) { doFileExport(proxy_.primaryViewKey()); });
  // Both save commands are enabled only while there is a document and it has unsaved changes.
  commands.OnUpdateRange(kCmdSaveFirst, kCmdSaveLast,
                         [this](unsigned, fw::ui::CommandState& state) {
                           const CDravelinDoc* doc = GetDravelinDoc();
                           state.enabled = doc != nullptr && doc->IsModified();
                         });
  InstallPictureAndLocationCommands();
  InstallMapCommands();
  InstallViewCommands();
  InstallTemplateCommands();
}

// Hands the page's own answer back to the router, so a command the page does not take travels on.
bool CSvgEditorHostView::OnPageCommand(unsigned command) {
  return proxy_.executeCommandById(static_cast<int>(command));
}

// Asks the page for the state afresh on each update. The three flags start as false, so a query
// that leaves them untouched shows the command disabled and not pressed.
void CSvgEditorHostView::OnUpdatePageCommand(unsigned command, fw::ui::CommandState& state) {
  bool enabled = false;
  bool active = false;
  bool checked = false;
  proxy_.getCommandState(static_cast<int>(command), enabled, active, checked);
  state.enabled = enabled;
  // A drawing tool in use shows pressed.
  state.checked = checked || active;
  // The location label has no event of its own here; it is brought up to date along with each
  // command state that passes through.
  UpdateLocationLabel(cmd::kDiagramLocationLabel, mapDescription_);
}

void CSvgEditorHostView::ShowOptions(int startPage) {
  if (GetActiveDrawing() == nullptr) return;
  // WAITS(drawing settings): the drawing settings sheet on the start page, then the settings
  // change broadcast to the workbook.
  static std::atomic<bool> logged{false};
  Log::NotAvailableOnce(logged, "CSvgEditorHostView::ShowOptions", "drawing settings");
  lastOptionsPage_ = startPage;
}

// ---- Map ----

void CSvgEditorHostView::InstallMapCommands() {
  fw::ui::CommandRouter& commands = Commands();
  commands.OnEx(cmd::kMapSource, [this](unsigned) {
    const fw::ui::RibbonItem* combo = RibbonControl(cmd::kMapSource);
    const int selected = ribbon_access::ComboSelection(combo);
    // Without a selected entry the command still counts as handled and goes no further. The two
    // view combos return false in the same case.
    if (selected < 0) return true;
    const int id = static_cast<int>(ribbon_access::ComboData(combo, selected));
    SelectMapService(id);
    return true;
  });
  // Besides the enabled state, this update is what fills the combo, so changes to mapServices_
  // reach the ribbon here. It runs often, which is why RefreshMapSourceList rebuilds the list only
  // when the changed flag is set.
  commands.OnUpdate(cmd::kMapSource, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = !mapDescription_.empty();
    RefreshMapSourceList();
  });
  commands.On(cmd::kConfigureMap, [this](unsigned) { proxy_.configureMapService(); });
  commands.OnUpdate(cmd::kConfigureMap, [this](unsigned, fw::ui::CommandState& state) {
    // Looked up with find because mapServiceId_ may name no known service; the command is then
    // disabled instead of an empty entry being created.
    const auto found = mapServices_.find(mapServiceId_);
    state.enabled = found != mapServices_.end() && found->second.hasConfigDialog;
  });
  commands.On(cmd::kRemoveMap, [this](unsigned) {
    proxy_.removeMap();
    mapUpdateText_.clear();
    mapServiceErrorText_.clear();
    // Marks the source list as stale, so the next kMapSource update rebuilds it.
    mapServicesChanged_ = true;
  });
  commands.OnUpdate(cmd::kRemoveMap, [this](unsigned, fw::ui::CommandState& state) {
    // An error text alone is enough, so a service that reported a failure can still be removed
    // when no label is set.
    state.enabled = !mapServiceLabel_.empty() || !mapServiceErrorText_.empty();
  });
  commands.OnEx(cmd::kOpacity, [this](unsigned) {
    fw::ui::RibbonItem* bar = RibbonControl(cmd::kOpacity);
    // A missing, different or disabled control leaves the opacity alone and lets the command
    // travel on.
    if (!ribbon_access::IsSlider(bar) || !ribbon_access::IsEnabled(bar)) return false;
    SetOpacityStep(ribbon_access::SliderPos(bar));
    return true;
  });
  commands.OnUpdate(cmd::kOpacity, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = !mapServiceLabel_.empty();
    fw::ui::RibbonItem* bar = RibbonControl(cmd::kOpacity);
    const int step = OpacityStep(mapOpacity_);
    // The slider follows mapOpacity_, which can also change other than by dragging. It is moved
    // only on a difference, and SetOpacityStep ignores a position equal to the present step, so
    // the two cannot keep triggering each other.
    if (ribbon_access::IsSlider(bar) && ribbon_access::SliderPos(bar) != step)
      ribbon_access::SetSliderPos(bar, step);
  });
  commands.OnUpdate(cmd::kMapLabel, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = true;
    CKVSettings* settings = CKVSettings::Instance();
    // With a location service the control is left as it is.
    if (settings == nullptr || settings->IsGeoCodeSchemeSet()) return;
    state.text = fw::StringTable::Load(ids::strings::kMapNeedsLocationService);
    // The control is a label, whose caption the ribbon's update does not set.
    fw::ui::RibbonItem* label = RibbonControl(cmd::kMapLabel);
    // Compared first so that repeated updates do not set the same caption again.
    if (label != nullptr && ribbon_access::Caption(label) != state.text)
      ribbon_access::SetCaption(label, state.text);
  });
  commands.On(cmd::kMapOptions, [this](unsigned) { ShowOptions(kMapOptionsPage); });
  commands.On(kCmdMapServiceRefresh, [this](unsigned) { proxy_.refreshMap(); });
  commands.On(cmd::kShowMap, [this](unsigned) { ToggleShowMap(); });
  commands.OnUpdate(cmd::kShowMap, [this](unsigned command, fw::ui::CommandState& state) {
    state.checked = showMap_;
    OnUpdatePageCommand(command, state);
  });
}

// An id not in mapServices_ changes nothing. The service is set before getMap so that the request
// is made with the new one. Label and id are stored together because the combo shows the label but
// finds its entry by id. An error of the previous service no longer applies and is cleared.
void CSvgEditorHostView::SelectMapService(int serviceId) {
  const auto found = mapServices_.find(serviceId);
  if (found == mapServices_.end()) return;
  proxy_.setMapService(serviceId);
  proxy_.getMap();
  mapServiceLabel_ = found->second.label;
  mapServiceId_ = serviceId;
  mapServiceErrorText_.clear();
}

// Works in whole slider steps: the stored opacity is the position times kOpacityStep, and
// OpacityStep turns it back into the same position. With a step of 0.05, position 12 is stored as
// 0.6 and read back as 12. The page is told only when the step really changes.
void CSvgEditorHostView::SetOpacityStep(int position) {
  if (position == OpacityStep(mapOpacity_)) return;
  mapOpacity_ = position * kOpacityStep;
  proxy_.setMapOpacity(mapOpacity_);
}

void CSvgEditorHostView::ToggleShowMap() {
  const bool wasShown = showMap_;
  showMap_ = !showMap_;
  // The page expects whether to suppress the map, the opposite of the new showMap_, which is
  // exactly the old value. A shown map gives wasShown true, so showMap_ becomes false and the page
  // suppresses it.
  proxy_.viewSupressMap(proxy_.activeViewKey(), wasShown);
}

// Runs in two stages: a full rebuild when the services changed, then on every call a check that
// the combo still shows the current service.
void CSvgEditorHostView::RefreshMapSourceList() {
  fw::ui::RibbonItem* combo = RibbonControl(cmd::kMapSource);
  if (!ribbon_access::IsComboBox(combo)) return;
  if (mapServicesChanged_) {
    // Cleared only once the combo is known to exist; until then the rebuild stays pending for a
    // later update.
    mapServicesChanged_ = false;
    ribbon_access::ComboReset(combo);
    for (const auto& [id, service] : mapServices_) {
      // Services with the same label share one entry, which carries the id of the first one met.
      if (ribbon_access::ComboFind(combo, service.label) < 0)
        ribbon_access::ComboAdd(combo, service.label, id);
      const int current = ribbon_access::ComboFind(combo, mapServiceLabel_);
      if (!mapServiceLabel_.empty() && current >= 0) ribbon_access::ComboSelect(combo, current);
    }
  }
  const bool differs = !fw::EqualsNoCase(mapServiceLabel_, ribbon_access::ComboEditText(combo));
  // Puts the selection back when the text shown is not the current label or nothing is selected.
  // The search goes by id, not by label, and leaves the combo alone if the id is unknown.
  if ((differs || ribbon_access::ComboSelection(combo) < 0) &&
      mapServices_.count(mapServiceId_) != 0) {
    for (int i = 0; i < ribbon_access::ComboCount(combo); ++i) {
      if (ribbon_access::ComboData(combo, i) == mapServiceId_) {
        ribbon_access::ComboSelect(combo, i);
        break;
      }
    }
  }
  // With no service chosen, leftover text in the edit field gives way to the hint.
  if (mapServiceLabel_.empty() && !ribbon_access::ComboEditText(combo).empty())
    ribbon_access::ComboShowHint(combo);
}

// ---- Views ----

void CSvgEditorHostView::InstallViewCommands() {
  fw::ui::CommandRouter& commands = Commands();
  commands.On(cmd::kCaptureArea, [this](unsigned command) {
    static_cast<void>(proxy_.executeCommandById(static_cast<int>(command)));
  });
  const auto enabled = [](unsigned, fw::ui::CommandState& state) { state.enabled = true; };
  commands.OnUpdate(cmd::kCaptureArea, enabled);
  commands.OnEx(cmd::kActiveView, [this](unsigned) {
    const fw::ui::RibbonItem* combo = RibbonControl(cmd::kActiveView);
    const int selected = ribbon_access::ComboSelection(combo);
    if (selected < 0) return false;
    RequestViewActivation(static_cast<int>(ribbon_access::ComboData(combo, selected)));
    return true;
  });
  commands.OnUpdate(cmd::kActiveView, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = true;
    if (!activeViewsChanged_) return;
    // The flag falls only after a successful fill, so a combo that is not there yet is tried again
    // at the next update.
    if (FillViewCombo(cmd::kActiveView, proxy_.activeViewKey())) activeViewsChanged_ = false;
  });
  commands.OnEx(cmd::kPrimaryView, [this](unsigned) {
    const fw::ui::RibbonItem* combo = RibbonControl(cmd::kPrimaryView);
    const int selected = ribbon_access::ComboSelection(combo);
    if (selected < 0) return false;
    // A choice made before the editor is ready is not sent to the page, yet it counts as handled.
    if (proxy_.state() == CSvgEditorProxy::kEditorReady)
      proxy_.setPrimaryView(static_cast<int>(ribbon_access::ComboData(combo, selected)));
    return true;
  });
  commands.OnUpdate(cmd::kPrimaryView, [this](unsigned, fw::ui::CommandState& state) {
    state.enabled = true;
    if (!primaryViewsChanged_) return;
    if (FillViewCombo(cmd::kPrimaryView, proxy_.primaryViewKey())) primaryViewsChanged_ = false;
  });
  commands.On(cmd::kPrintView, [this](unsigned) {
    // Read at each print, so a changed setting takes effect with the next one.
    const bool markers = setting::kInclFmMarkers.Get() != 0;
    proxy_.printView(
        JsonUtil::EntriesToString({{L"includeAttachments", true},
                                   {L"includeFieldMeasurements", markers},
                                   {L"viewKey", std::int32_t{proxy_.activeViewKey()}}}));
  });
  commands.On(cmd::kExportViewImage, [this](unsigned) { doFileExport(proxy_.activeViewKey()); });
  for (const unsigned id :
       {cmd::kCopyViewImage, cmd::kRenameView, cmd::kResizeView, cmd::kDeleteView}) {
    // One handler serves these commands because the id itself tells the page which action to run
    // on the view.
    commands.On(id, [this](unsigned command) {
      static_cast<void>(proxy_.executeViewCommand(static_cast<int>(command)));
    });
  }
  for (const unsigned id : {cmd::kPrintView, cmd::kExportViewImage, cmd::kCopyViewImage})
    commands.OnUpdate(id, enabled);
  commands.On(cmd::kCopyToClipboard, [this](unsigned) {
    proxy_.executeCommand(L"copyDrawing", std::to_wstring(proxy_.primaryViewKey()));
  });
}

// The result says whether the combo could be filled, not whether it has entries. No drawing or an
// unreadable view list leaves it empty and still returns true, so the callers clear their flags
// and do not parse again until the views change. If no view has selectedKey, nothing is selected
// here.
bool CSvgEditorHostView::FillViewCombo(unsigned command, int selectedKey) {
  fw::ui::RibbonItem* combo = RibbonControl(command);
  if (!ribbon_access::IsComboBox(combo)) return false;
  ribbon_access::ComboReset(combo);
  const kDrawing* drawing = GetActiveDrawing();
  if (drawing == nullptr) return true;
  JsonDocument json;
  if (!JsonUtil::Parse(drawing->Qry_Property(kDrawing::kPropDiagramViews), json) || !json.IsArray())
    return true;
  for (const JsonValue& element : json.GetArray()) {
    const std::shared_ptr<svgDiagramView> view = ParseDiagramView(element);
    const int index = ribbon_access::ComboAdd(combo, view->name, view->key);
    if (view->key == selectedKey) ribbon_access::ComboSelect(combo, index);
  }
  return true;
}

// ---- Window messages ----

bool CSvgEditorHostView::MayTakeFocus() const {
  CFrameCommon* frame = FrameCommon();
  if (frame == nullptr) return false;
  // No modal loop runs: the page's own dialogs and the frame's keep the focus.
  if (frame->InModalState()) return false;
  if (frame->ActiveView() != this) return false;
  if (frame->IsBackstageOpen()) return false;
  return true;
}

// Only a name listed in EditorCommandIds is passed on, and it must match exactly, including case.
// True means the name was sent to the page, not that the page carried it out; a null or unknown
// name returns false.
bool CSvgEditorHostView::RunConsoleCommand(const std::wstring* name) {
  if (name == nullptr) return false;
  for (const auto& [id, command] : EditorCommandIds()) {
    if (command == *name) {
      proxy_.executeCommand(*name);
      return true;
    }
  }
  KLOG(Log::kWrn, kScope, "Console command is not a page command; dropped");
  return false;
}

}  // namespace svg
