// The legacy drawing editor window's commands and their states: zoom, the ribbon's rotations,
// crop, callout, tools and the commands forwarded to the drawing, with the enable, check and
// text state each shows.
#include <algorithm>
#include <atomic>
#include <sstream>
#include <string>
#include <utility>

#include "document/DravelinDoc.h"
#include "editor/DrawingEditWnd.h"
#include "foundation/GlobalUtil.h"
#include "foundation/Log.h"
#include "model/cmd/Event.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "resources/CommandIds.h"
#include "shapes/picture/Image.h"

namespace {

// The commands the window hands to the drawing as they are.
constexpr unsigned kForwarded[] = {ids::commands::kClearGuid,
                                   ids::commands::kCreateGuid,
                                   ids::commands::kIgnoreInXml,
                                   ids::commands::kCreateGuid2,
                                   ids::commands::kClearGuid2,
                                   ids::commands::kIgnoreInXml2,
                                   ids::commands::kDontIgnoreInXml,
                                   ids::commands::kDontIgnoreInXml2,
                                   ids::commands::kSelectionPointer,
                                   ids::commands::kDelete,
                                   ids::commands::kDrawingProperties,
                                   ids::commands::kCopyToClipboard,
                                   ids::commands::kEditShapeText,
                                   ids::commands::kFlipHorizontal,
                                   ids::commands::kFlipVertical,
                                   ids::commands::kChangeOrientation,
                                   ids::commands::kLayerProperties,
                                   ids::commands::kPasteReplace,
                                   ids::commands::kEditVertex,
                                   ids::commands::kMergeSegments,
                                   ids::commands::kOpenShape,
                                   ids::commands::kSplitSegment,
                                   ids::commands::kEraseAndStartOver,
                                   ids::commands::kToArc,
                                   ids::commands::kToCircle,
                                   ids::commands::kToEllipse,
                                   ids::commands::kShapeSave,
                                   ids::commands::kToOffsetArc,
                                   ids::commands::kToDoubleArc,
                                   ids::commands::kToRectangle,
                                   ids::commands::kToSquare,
                                   ids::commands::kToTripleArc,
                                   ids::commands::kToStructure,
                                   ids::commands::kAlignBottom,
                                   ids::commands::kAlignCenter,
                                   ids::commands::kAlignMiddle,
                                   ids::commands::kAlignLeft,
                                   ids::commands::kAlignRight,
                                   ids::commands::kAlignTop,
                                   ids::commands::kBringToFront,
                                   ids::commands::kSendToBack,
                                   ids::commands::kCloseShape,
                                   ids::commands::kProperties,
                                   ids::commands::kGroup,
                                   ids::commands::kShowOutlineOnly,
                                   ids::commands::kMirror,
                                   ids::commands::kFlip,
                                   ids::commands::kFlip2,
                                   ids::commands::kUngroup,
                                   ids::commands::kLineDotted,
                                   ids::commands::kLineDashSolid,
                                   ids::commands::kLineDouble,
                                   ids::commands::kLineHidden,
                                   ids::commands::kLineDash,
                                   ids::commands::kLineSingleSolid,
                                   ids::commands::kLineDashSolid2,
                                   ids::commands::kTextSmaller,
                                   ids::commands::kTextLarger,
                                   ids::commands::kSelectRect,
                                   ids::commands::kDrawingCommand,
                                   ids::commands::kLayers,
                                   ids::commands::kConvertToCombo,
                                   ids::commands::kConvertToRichText,
                                   ids::commands::kSplitSegment2,
                                   ids::commands::kMergeSegments2,
                                   ids::commands::kVerticalLine,
                                   ids::commands::kHorizontalLine,
                                   ids::commands::kClosedShape,
                                   ids::commands::kConvertToText,
                                   ids::commands::kInsertImage,
                                   ids::commands::kInsertDxf,
                                   ids::commands::kCopy,
                                   ids::commands::kCut,
                                   ids::commands::kPaste,
                                   ids::commands::kSelectAll,
                                   ids::commands::kUndo,
                                   ids::commands::kRedo};
// The count guards the table above: adding or dropping an id stops the build until the number here
// is changed with it. InstallCommands gives each id in the table a handler but no state, so an id
// that also needs an enable state has to appear in kDrawingStates, kAlwaysEnabled or a row of
// kRoutes.
static_assert(std::size(kForwarded) == 77);

// The commands whose state the drawing gives.
constexpr unsigned kDrawingStates[] = {ids::commands::kAlignMenu,
                                       ids::commands::kRotateMenu,
                                       ids::commands::kAlignMenuItem,
                                       ids::commands::kClearGuid,
                                       ids::commands::kCreateGuid,
                                       ids::commands::kIgnoreInXml,
                                       ids::commands::kCreateGuid2,
                                       ids::commands::kClearGuid2,
                                       ids::commands::kIgnoreInXml2,
                                       ids::commands::kDontIgnoreInXml,
                                       ids::commands::kDontIgnoreInXml2,
                                       ids::commands::kSelectionPointer,
                                       ids::commands::kDelete,
                                       ids::commands::kCopyToClipboard,
                                       ids::commands::kFlipHorizontal,
                                       ids::commands::kFlipVertical,
                                       ids::commands::kChangeOrientation,
                                       ids::commands::kLayerProperties,
                                       ids::commands::kPasteReplace,
                                       ids::commands::kEraseAndStartOver,
                                       ids::commands::kAlignBottom,
                                       ids::commands::kAlignCenter,
                                       ids::commands::kAlignMiddle,
                                       ids::commands::kAlignLeft,
                                       ids::commands::kAlignRight,
                                       ids::commands::kAlignTop,
                                       ids::commands::kBringToFront,
                                       ids::commands::kSendToBack,
                                       ids::commands::kProperties,
                                       ids::commands::kGroup,
                                       ids::commands::kShowOutlineOnly,
                                       ids::commands::kFlip,
                                       ids::commands::kFlip2,
                                       ids::commands::kUngroup,
                                       ids::commands::kLineDotted,
                                       ids::commands::kLineDashSolid,
                                       ids::commands::kLineDouble,
                                       ids::commands::kLineHidden,
                                       ids::commands::kLineDash,
                                       ids::commands::kLineSingleSolid,
                                       ids::commands::kLineDashSolid2,
                                       ids::commands::kClosedShape,
                                       ids::commands::kInsertImage,
                                       ids::commands::kInsertDxf,
                                       ids::commands::kCopy,
                                       ids::commands::kCut,
                                       ids::commands::kPaste,
                                       ids::commands::kSelectAll,
                                       ids::commands::kUndo,
                                       ids::commands::kRedo};

// Always enabled.
constexpr unsigned kAlwaysEnabled[] = {ids::commands::kDividerTwoWayLeftTurn,
                                       ids::commands::kDividerNone,
                                       ids::commands::kDividerPainted,
                                       ids::commands::kDividerWide,
                                       ids::commands::kEditVertex,
                                       ids::commands::kMergeSegments,
                                       ids::commands::kSplitSegment,
                                       ids::commands::kSetWidth1,
                                       ids::commands::kSetLaneWidth1,
                                       ids::commands::kSetLaneWidth2,
                                       ids::commands::kSetLaneWidth3,
                                       ids::commands::kSetLaneWidth4,
                                       ids::commands::kSetWidth2,
                                       ids::commands::kSetLaneWidth5,
                                       ids::commands::kSetWidth3,
                                       ids::commands::kSetWidth4,
                                       ids::commands::kSetWidth5,
                                       ids::commands::kSetLaneWidth6,
                                       ids::commands::kSetLaneWidth7,
                                       ids::commands::kTextSmaller,
                                       ids::commands::kTextLarger,
                                       ids::commands::kSplitSegment2,
                                       ids::commands::kMergeSegments2,
                                       ids::commands::kVerticalLine,
                                       ids::commands::kHorizontalLine};

constexpr unsigned kStripeEraser = 33809;
// These short names stand for ids in the case labels of UpdateToolUI and in the route table, so
// they have to stay compile-time constants.
constexpr unsigned kLassoZoom = ids::commands::kToolLassoZoom;
constexpr unsigned kConnectedLines = ids::commands::kToolConnectedLines;
constexpr unsigned kHighlighter = ids::commands::kToolHighlighter;
constexpr unsigned kStar = ids::commands::kToolStar;
constexpr unsigned kBlastCrater = ids::commands::kToolBlastCrater;
constexpr unsigned kShowGrid = ids::commands::kShowGrid;
constexpr unsigned kSizePane = ids::commands::kSizePane;
constexpr unsigned kUndo = ids::commands::kUndo;
constexpr unsigned kRedo = ids::commands::kRedo;

// The ribbon's rotations: the ribbon's id and the command the drawing runs.
constexpr std::pair<unsigned, int> kRotations[] = {
    {ids::commands::kRotateImage180, ids::commands::kRotate180},
    {ids::commands::kRotateImageLeft90, ids::commands::kRotateLeft90},
    {ids::commands::kRotateImageRight90, ids::commands::kRotateRight90}};

// One flag serves the whole process, not one window: a notice logged from one editor window also
// counts for the others. It is atomic because nothing else guards it.
std::atomic<bool> g_sliderLogged{false};

// Takes its text by value and edits that copy. std::remove only moves the kept characters forward,
// and erase then cuts the leftover tail. Every ampersand goes, doubled ones included: L"Cu&t"
// becomes L"Cut" and L"A&&B" becomes L"AB".
std::wstring WithoutAmpersands(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  return text;
}

}  // namespace

// Turns one row of member pointers into router entries for the closed id range first to last; a
// single command has both ends equal. The lambdas hold this, so they must not be called once the
// window is gone.
void kDrawingEditWnd::InstallCommand(const CommandRoute& route) {
  fw::ui::CommandRouter& commands = Commands();
  // A null half registers nothing and leaves in place what an earlier row set for that id. That
  // lets one list supply the handler and a later one the state.
  if (route.handler != nullptr) {
    commands.OnRange(route.first, route.last,
                     [this, handler = route.handler](unsigned id) { (this->*handler)(id); });
  }
  // The update half is independent of the handler half: a row with only an update, such as the one
  // for kShowGrid, changes how the command looks and not what it runs.
  if (route.update != nullptr) {
    commands.OnUpdateRange(route.first, route.last,
                           [this, update = route.update](unsigned id, fw::ui::CommandState& state) {
                             (this->*update)(id, state);
                           });
  }
}

// Later registrations win: a row or list below shadows what came before it for the same id.
void kDrawingEditWnd::InstallCommands() {
  using W = kDrawingEditWnd;
  // The forwarded ids come first, so any row of kRoutes with a handler for the same id replaces
  // plain forwarding. Moving this loop below the table would turn that round.
  for (const unsigned id : kForwarded) InstallCommand({id, id, &W::ExecCommand, nullptr});
  // Order inside the table counts as much as order between the lists. A wide range placed after a
  // single id takes that id over for each half it fills in, so a special case has to follow the
  // range it departs from.
  static constexpr CommandRoute kRoutes[] = {
      {ids::commands::kModifyImage, ids::commands::kModifyImage, &W::OnNoAction, nullptr},
      {kCmdZoomIn, kCmdZoomIn, &W::OnZoomIn, &W::UpdateZoomIn},
      {kCmdZoomOut, kCmdZoomOut, &W::OnZoomOut, &W::UpdateZoomOut},
      {kCmdZoomWidth, kCmdZoomWidth, &W::OnZoomWidth, nullptr},
      {kCmdZoomFit, kCmdZoomFit, &W::OnZoomFit, nullptr},
      {kCmdZoom100, kCmdZoom100, &W::OnZoom100, &W::UpdateHasDc},
      {ids::commands::kRotateImage180, ids::commands::kRotateImageRight90, &W::OnRibbonRotation,
       nullptr},
      // 33152, 33155, 33156 and kBlastCrater: the range rows below win.
      {ids::commands::kRotateLeft90, ids::commands::kRotateLeft90, nullptr, &W::UpdateHasDc},
      {ids::commands::kRotateRight90, ids::commands::kRotate180, nullptr, &W::UpdateHasDc},
      {ids::commands::kCropToNewAttachment, ids::commands::kCropReplace, &W::OnCropTool, nullptr},
      // The ribbon's image adjustment sliders.
      {ids::commands::kImageBrightness, ids::commands::kImageMidtones, &W::OnImageAdjustmentSlider,
       &W::UpdateHasDc},
      {kBlastCrater, kBlastCrater, nullptr, &W::UpdateEditable},
      {ids::commands::kRotateLeft5, ids::commands::kRotateCommandsEnd, &W::ExecCommand,
       &W::UpdateCommandUI},
      {ids::commands::kToolsFirst, ids::commands::kToolsLast, &W::ExecCommand, &W::UpdateToolUI},
      // The street tools of the ribbon's Street Tools, outside the tool range.
      {ids::commands::kToolStraightStreet, ids::commands::kToolClosedStreet, &W::ExecCommand,
       &W::UpdateToolUI},
      {kCmdCallout, kCmdCallout, &W::OnCalloutCommand, nullptr},
      {kFirstButtonId, kLastButtonId, &W::OnCommandButton, nullptr},
      {kShowGrid, kShowGrid, nullptr, &W::UpdateShowGrid},
      {kSizePane, kSizePane, nullptr, &W::UpdateSizePaneCommand},
  };
  // This pass lays down the ranges; the two passes below then refine the state of single ids
  // inside them without touching their handlers.
  for (const CommandRoute& route : kRoutes) InstallCommand(route);
  // With a null handler only the state is replaced. kDelete, for example, keeps ExecCommand from
  // the first loop and takes its enable state from UpdateCommandUI here.
  for (const unsigned id : kDrawingStates) InstallCommand({id, id, nullptr, &W::UpdateCommandUI});
  // Last of all, so an id listed here stays enabled even if a range above gave it another update.
  // kEditVertex ends up running through ExecCommand with a state that does not ask the drawing.
  for (const unsigned id : kAlwaysEnabled)
    InstallCommand({id, id, nullptr, &W::UpdateAlwaysEnabled});
}

// ---- Commands ----

void kDrawingEditWnd::OnNoAction(unsigned) {}

// Common path of the five zoom commands. The member pointer names a zoom of the base window, which
// changes the mapping; the scroll area and the bars are brought up to date afterwards, because
// they have to describe the new view.
void kDrawingEditWnd::Zoom(int mode, void (kDrawingIntWnd::*zoom)()) {
  // The mode is recorded before the zoom runs and stays recorded even when the zoom returns early,
  // for example for want of a device context.
  zoomMode_ = mode;
  (this->*zoom)();
  // The area goes before the bars, and both after the zoom. ZoomIn and ZoomOut do not update the
  // bars themselves, so for them this is the step that does.
  UpdateScrollArea();
  UpdateScrollBars();
}

// Each of these five pairs a zoomMode_ value with the base zoom it belongs to; the two have to be
// changed together.
void kDrawingEditWnd::OnZoomIn(unsigned) { Zoom(kZoomIn, &kDrawingIntWnd::ZoomIn); }
void kDrawingEditWnd::OnZoomOut(unsigned) { Zoom(kZoomOut, &kDrawingIntWnd::ZoomOut); }
void kDrawingEditWnd::OnZoomWidth(unsigned) { Zoom(kZoomWidth, &kDrawingIntWnd::ZoomToWidth); }
void kDrawingEditWnd::OnZoomFit(unsigned) { Zoom(kZoomFit, &kDrawingIntWnd::ZoomToFit); }
void kDrawingEditWnd::OnZoom100(unsigned) { Zoom(kZoom100, &kDrawingIntWnd::Zoom100); }

// Translates a ribbon id to the drawing's own command through kRotations: kRotateImageLeft90 runs
// kRotateLeft90. The two words after the command travel with the event as its arguments.
void kDrawingEditWnd::OnRibbonRotation(unsigned id) {
  const auto rotation = std::find_if(std::begin(kRotations), std::end(kRotations),
                                     [id](const auto& row) { return row.first == id; });
  // The route covers a whole id range while the table lists three ids, so an id in between that is
  // not in the table ends here without effect.
  if (rotation == std::end(kRotations)) return;
  if (!HasDc() || m_pDrawing == nullptr) return;
  event_cmd event(&Context(), rotation->second, L"APPLYTOALL", L"ZOOMTOFIT");
  m_pDrawing->Exec_EditorCommand(event);
}

// The mode is the id's distance from 40516: 40516 + n gives n. The ids of the crop range must
// therefore keep their distance from that number; an id below it would wrap round to a huge
// unsigned value.
void kDrawingEditWnd::OnCropTool(unsigned id) { RunCropTool(id - 40516); }

// Drops the id and lets OnCallout work out the parameter. OnCallout then calls ExecCommand
// directly and not through the router, so the same id does not lead back here.
void kDrawingEditWnd::OnCalloutCommand(unsigned) { OnCallout(); }

// Finds the button record with this command id and hands the press to the shape that owns it. The
// record keeps the ids of layer and shape, not pointers, so both are looked up afresh at each
// press and a deleted shape is simply not found.
void kDrawingEditWnd::OnCommandButton(unsigned id) {
  for (const auto& info : buttons_) {
    // Without a drawing every record is skipped and the press has no effect.
    if (info->commandId != id || m_pDrawing == nullptr) continue;
    kLayer* layer = m_pDrawing->FindLayerById(info->key.LayerId);
    kShape* shape = nullptr;
    // Lookup fills in shape and reports whether the id was found; the last test also turns away an
    // entry that is found but null.
    if (layer != nullptr && layer->Manager().Lookup(info->key.ShapeId, shape) && shape) {
      // The shape's tool finish takes the press with the button's record and index.
      event_cmdBtn event(&Context(), info->key, info->buttonIndex);
      shape->Ntfy_toolFinish(event);
    }
    // The first matching record ends the search, whether its shape was found or not. It also means
    // buttons_ is not walked any further after the shape has run its own code.
    return;
  }
}

void kDrawingEditWnd::OnImageAdjustmentSlider(unsigned) {
  // WAITS(ribbon sliders): the ribbon slider's position reaches the window.
  Log::NotAvailableOnce(g_sliderLogged, "kDrawingEditWnd::OnImageAdjustmentChanged",
                        "image adjustments:");
}

// Sends one command to the drawing, with the parameter and the popup point that other methods left
// in commandParameter_ and the context. The focus is taken first, even when there is no drawing to
// run the command.
void kDrawingEditWnd::ExecCommand(unsigned commandId) {
  SetFocus();
  if (m_pDrawing == nullptr) return;
  kEventContext& context = Context();
  // Zero stands for no parameter: 1 is sent as L"1" and 0 as an empty string, so the drawing
  // cannot tell an explicit 0 from a missing one.
  const std::wstring parameter =
      commandParameter_ != 0 ? std::to_wstring(commandParameter_) : std::wstring();
  event_cmd event(&context, static_cast<int>(commandId), L"", L"", parameter);
  // popupPoint is the place a context menu was opened for. A command picked from that menu thereby
  // acts where the menu appeared.
  event.point = context.popupPoint;
  currentCommand_ = commandId;
  // The event is captured by reference, which holds because DispatchOnImage runs the dispatch
  // before it returns.
  DispatchOnImage([this, &event] { m_pDrawing->Exec_EditorCommand(event); });
  // currentCommand_ is non-zero only around the dispatch, so code called from the drawing can see
  // which command is running.
  currentCommand_ = 0;
  // The context is shared by later events. Without this reset the next command, from the ribbon
  // for example, would still carry the old menu's point.
  context.popupPoint = SPoint(0, 0);
}

// commandParameter_ is a side channel to ExecCommand, which reads it but does not clear it. Both
// members are set before the call, so they already hold when ExecCommand takes the focus.
void kDrawingEditWnd::ExecCommandWithParameter(unsigned commandId, std::uint32_t parameter) {
  currentCommand_ = commandId;
  commandParameter_ = parameter;
  ExecCommand(commandId);
  // ExecCommand returns early without a drawing and then clears nothing, so both members are
  // cleared here as well. A parameter left behind would go out with the next plain command.
  currentCommand_ = 0;
  commandParameter_ = 0;
}

// ---- States ----

void kDrawingEditWnd::UpdateCommandUI(unsigned id, fw::ui::CommandState& state) {
  // Id 0 names no command, so its state stays as it came in.
  if (id == 0) return;
  // With no drawing to ask, only the two insert commands are switched off; other ids keep the
  // state they were passed in with.
  if (m_pDrawing == nullptr) {
    if (id == kCmdInsertImage || id == kCmdImportDxf) state.enabled = false;
    return;
  }
  // In such a process the drawing is not asked either, and the state is left as it was.
  if (GlobalUtil::IsProtectedModeProcess()) return;
  std::wstring text;
  // The enable state is stored before the text is looked at. An empty text means that the drawing
  // has no wording of its own, and the control's present caption stays.
  state.enabled = m_pDrawing->Qry_IsCommandEnabled(static_cast<int>(id), &text);
  if (text.empty()) return;
  // Undo and Redo name the action in the control's description; the text is the caption else.
  state.text = (id == kUndo || id == kRedo) ? WithoutAmpersands(text) : text;
}

// Shows a tool command as checked while its tool is running. The running tool is read from the
// active layer found by id, while the stripe eraser's layer test uses the one found by name.
void kDrawingEditWnd::UpdateToolUI(unsigned id, fw::ui::CommandState& state) {
  if (m_pDrawing == nullptr) return;
  kLayer* active = ActiveLayerById();
  // The tool id counts only while the layer has a tool shape; 0 then stands for no running tool
  // and matches none of the tool commands.
  const unsigned tool = active != nullptr && active->Qry_ToolShape() != nullptr
                            ? static_cast<unsigned>(active->Qry_ToolId())
                            : 0;
  kLayer* named = ActiveLayerByName();
  switch (id) {
    // Three outcomes: on a kStrtLayer with the eraser running the command is checked and its
    // enable state left alone; on such a layer without it, enabled and unchecked; on another
    // layer, or none, disabled and unchecked.
    case kStripeEraser:
      if (named != nullptr && named->IsKindOf("kStrtLayer")) {
        if (m_pDrawing->Qry_StripeEraserActive()) {
          state.checked = true;
        } else {
          state.enabled = true;
          state.checked = false;
        }
      } else {
        state.enabled = false;
        state.checked = false;
      }
      return;
    // Enabled whatever the drawing would answer, since this case does not go on to
    // UpdateCommandUI.
    case kLassoZoom:
      state.enabled = true;
      state.checked = tool == kLassoZoom;
      return;
    case kHighlighter:
      state.checked = tool == kConnectedLines;
      return;
    // Enabled by the window's own condition, a device context and no view-only mode, and not by
    // the drawing.
    case kStar:
      state.enabled = HasDc() && !ViewOnly();
      state.checked = tool == kStar;
      return;
    // The check is set here, and UpdateCommandUI then adds the enable state and the text. It does
    // not write checked, so the order of the two does no harm.
    default:
      state.checked = tool == id;
      UpdateCommandUI(id, state);
      return;
  }
}

// Offers the zoom while one pixel covers more than one logical unit: at 1.5 units a pixel the
// command is enabled, at 1.0 it is not. HasDc() is tested first, so the scale is read only when
// there is a context. ZoomIn has a separate limit of its own.
void kDrawingEditWnd::UpdateZoomIn(unsigned, fw::ui::CommandState& state) {
  state.enabled = HasDc() && Dc().luPerPixel > 1.0;
}

// Zooming out is offered while the whole view lies inside scrollArea_. Four corners are enough
// because both are upright rectangles. With an area from 0 to 1000 across, a view from 100 to 900
// passes that axis, and one from 100 to 1100 disables the command.
void kDrawingEditWnd::UpdateZoomOut(unsigned, fw::ui::CommandState& state) {
  const LRect visible = VisibleLogicalRect();
  const LRect& area = scrollArea_;
  // Logical y grows upward, so top is the larger value and a point inside has y between bottom and
  // top. Points on an edge count as inside.
  const auto inside = [&area](std::int32_t x, std::int32_t y) {
    return x >= area.left && x <= area.right && y <= area.top && y >= area.bottom;
  };
  state.enabled = HasDc() && inside(visible.left, visible.top) &&
                  inside(visible.right, visible.top) && inside(visible.left, visible.bottom) &&
                  inside(visible.right, visible.bottom);
}

// State for commands that need a mapping and nothing from the drawing, such as the 100 percent
// zoom.
void kDrawingEditWnd::UpdateHasDc(unsigned, fw::ui::CommandState& state) {
  state.enabled = HasDc();
}

// Stricter than UpdateHasDc: a view-only window also disables the command.
void kDrawingEditWnd::UpdateEditable(unsigned, fw::ui::CommandState& state) {
  state.enabled = HasDc() && !ViewOnly();
}

// The check is read from the grid control itself, so it stays right however the control was shown
// or hidden. Without that control the state is not touched.
void kDrawingEditWnd::UpdateShowGrid(unsigned, fw::ui::CommandState& state) {
  fw::ui::Window* grid = GridControl();
  if (grid == nullptr) return;
  state.checked = grid->IsVisible();
  state.enabled = true;
}

void kDrawingEditWnd::UpdateSizePaneCommand(unsigned, fw::ui::CommandState& state) {
  UpdateSizePane(state);
}

// Asks neither the drawing nor the device context, so these commands look enabled even with no
// drawing loaded.
void kDrawingEditWnd::UpdateAlwaysEnabled(unsigned, fw::ui::CommandState& state) {
  state.enabled = true;
}

// Fills the pane with the drawing's size, written at the drawing's own scale. Without a drawing
// the pane keeps the text it had.
void kDrawingEditWnd::UpdateSizePane(fw::ui::CommandState& state) {
  if (m_pDrawing == nullptr) return;
  std::wostringstream out;
  m_pDrawing->WriteSizeText(out, &m_pDrawing->Qry_Scale(), 0);
  state.enabled = true;
  state.text = out.str();
}

// ---- Commands the window prepares ----

void kDrawingEditWnd::RunCropTool(std::uint32_t mode) {
  // Makes the crop command a toggle: while the crop tool runs, any crop command goes back to the
  // selection pointer. A different mode therefore also ends the running tool first and needs a
  // second press to start.
  kLayer* active = ActiveLayerById();
  // The tool shape is tested before the tool id, as in UpdateToolUI, because the id means
  // something only while a tool is running.
  if (active != nullptr && active->Qry_ToolShape() != nullptr &&
      static_cast<unsigned>(active->Qry_ToolId()) == kCmdCrop) {
    ExecCommandWithParameter(kCmdSelectionPointer, 0);
  } else {
    // The mode travels as the command's parameter, so mode 0 reaches the drawing as an empty
    // string.
    ExecCommandWithParameter(kCmdCrop, mode);
  }
}

// Chooses between the callout command's two parameters. Parameter 1 goes out when the drawing has
// a layer named Map or holds a picture covering more than half of its bounds, otherwise 0.
void kDrawingEditWnd::OnCallout() {
  if (m_pDrawing == nullptr) return;
  bool large = m_pDrawing->HasLayer(L"Map");
  // The layer test settles the question cheaply; the walk over every shape is made only when it
  // fails.
  if (!large) {
    const LRect bound = m_pDrawing->Qry_BoundRect();
    // Each side is widened to double before the subtraction. In 32-bit integers a bound of 100000
    // by 100000 units would already overflow, its area being 10000000000.
    const double drawingArea = (static_cast<double>(bound.right) - bound.left) *
                               (static_cast<double>(bound.top) - bound.bottom);
    for (const auto& member : m_pDrawing->Layers().Members()) {
      auto* layer = dynamic_cast<kLayer*>(member.get());
      // Members that are not a kLayer have no shapes to offer here and are passed over.
      if (layer == nullptr) continue;
      for (const auto& shape : layer->Manager().Members()) {
        if (!shape->IsKindOf("kImage")) continue;
        const LRect r = shape->Qry_BoundRect();
        const double area =
            (static_cast<double>(r.right) - r.left) * (static_cast<double>(r.top) - r.bottom);
        // The absolute values make the test independent of which way round a rectangle's sides are
        // stored. For bounds of 1000 by 800 the limit is 400000: a picture of 700 by 600, 420000,
        // is large, and one of exactly 400000 is not.
        if (std::abs(area) > std::abs(drawingArea) / 2.0) large = true;
      }
    }
  }
  if (large)
    ExecCommandWithParameter(kCmdCallout, 1);
  else
    ExecCommandWithParameter(kCmdCallout, 0);
}

// ---- Image adjustments ----

int kDrawingEditWnd::Qry_ImageAdjustment(const std::wstring& name) const {
  // Reads from the first kImage in the active layer; further pictures there are not looked at. 0
  // is also the answer for no layer, no picture or an unknown name, so a caller cannot tell these
  // from a neutral setting.
  kLayer* layer = ActiveLayerByName();
  if (layer == nullptr) return 0;
  for (const auto& shape : layer->Manager().Members()) {
    const auto* picture = dynamic_cast<const kImage*>(shape.get());
    if (picture == nullptr) continue;
    if (name == L"IE_BR") return picture->Brightness();
    if (name == L"IE_CONT") return picture->Contrast();
    if (name == L"IE_MT") return picture->Midtones();
    return 0;
  }
  return 0;
}

// Keeps what a control shows within -100 to 100, whatever the picture holds. Names are compared
// exactly, so they have to come in upper case.
int kDrawingEditWnd::ShowImageAdjustment(const std::wstring& name) const {
  if (name != L"IE_BR" && name != L"IE_CONT" && name != L"IE_MT") return 0;
  return std::clamp(Qry_ImageAdjustment(name), -100, 100);
}

int kDrawingEditWnd::OnImageAdjustmentChanged(const std::wstring& name, int position) {
  // Down to a multiple of 5 (toward minus infinity).
  const int value = position >= 0 ? position - position % 5 : -((-position + 4) / 5 * 5);
  // The mode tells a repeated change of the same adjustment, 3, from the first one after another,
  // 1. The comparison is made before the call, which overwrites lastAdjustment_.
  ApplyImageAdjustment(name, value, name == lastAdjustment_ ? 3 : 1);
  // The snapped value is returned so that the caller can show the value that was applied and not
  // the raw position.
  return value;
}

void kDrawingEditWnd::ApplyImageAdjustment(const std::wstring& name, int value, int mode) {
  std::wstring word = name;
  // The attribute word goes out in upper case, while lastAdjustment_ below keeps the caller's
  // spelling, the one the next comparison uses.
  std::transform(word.begin(), word.end(), word.begin(), ::towupper);
  event_shapeAttrib event(&Context(), word, L"", L"", L"", value, mode, nullptr);
  if (m_pDrawing != nullptr) {
    if (kLayer* layer = ActiveLayerByName()) {
      const auto members = layer->Manager().Members();
      // front() on an empty container is undefined, so an empty layer has to be turned away before
      // the path is built.
      if (!members.empty()) {
        ShapeIdPath path{layer->Qry_Id(), members.front()->Qry_Id()};
        m_pDrawing->ExecShapeCommand(event, path);
      }
    }
  }
  // Remembered even when there was no drawing, layer or shape to change, so the next change of the
  // same name is still sent with mode 3.
  lastAdjustment_ = name;
}
