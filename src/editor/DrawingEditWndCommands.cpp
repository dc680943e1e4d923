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
#include "shapes/picture/Image.h"

namespace {

// The commands the window hands to the drawing as they are.
constexpr unsigned kForwarded[] = {
    32789, 32790, 32792, 32820, 32822, 32823, 32832, 32833, 33001, 33009, 33015, 33019, 33022,
    33110, 33112, 33113, 33135, 33139, 33140, 33141, 33142, 33143, 33144, 33240, 33241, 33242,
    33243, 33244, 33245, 33246, 33247, 33248, 33249, 33261, 33263, 33264, 33265, 33266, 33267,
    33280, 33281, 33282, 33350, 33351, 33352, 33353, 33354, 33355, 33356, 33358, 33359, 33361,
    33363, 33365, 33366, 33367, 33387, 33389, 33834, 40021, 40022, 40023, 40057, 40080, 40081,
    40091, 40092, 40097, 40156, 40809, 40810, 57634, 57635, 57637, 57642, 57643, 57644};
static_assert(std::size(kForwarded) == 77);

// The commands whose state the drawing gives.
constexpr unsigned kDrawingStates[] = {
    202,   211,   33262, 32789, 32790, 32792, 32820, 32822, 32823, 32832, 32833, 33001, 33009,
    33019, 33110, 33112, 33113, 33135, 33139, 33144, 33261, 33263, 33264, 33265, 33266, 33267,
    33280, 33281, 33350, 33351, 33352, 33354, 33355, 33356, 33358, 33359, 33361, 33363, 33365,
    33366, 33367, 40097, 40809, 40810, 57634, 57635, 57637, 57642, 57643, 57644};

// Always enabled.
constexpr unsigned kAlwaysEnabled[] = {
    33010, 33011, 33012, 33013, 33140, 33141, 33143, 33201, 33203, 33204, 33205, 33206, 33208,
    33209, 33211, 33214, 33217, 33218, 33219, 33387, 33389, 40080, 40081, 40091, 40092};

constexpr unsigned kStripeEraser = 33809;
constexpr unsigned kLassoZoom = 33810;
constexpr unsigned kConnectedLines = 33816;
constexpr unsigned kHighlighter = 33828;
constexpr unsigned kStar = 33833;
constexpr unsigned kBlastCrater = 33832;
constexpr unsigned kShowGrid = 33121;
constexpr unsigned kSizePane = 33134;
constexpr unsigned kUndo = 57643;
constexpr unsigned kRedo = 57644;

// The ribbon's rotations: the ribbon's id and the command the drawing runs.
constexpr std::pair<unsigned, int> kRotations[] = {{33158, 33156}, {33159, 33152}, {33160, 33155}};

std::atomic<bool> g_sliderLogged{false};

std::wstring WithoutAmpersands(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  return text;
}

}  // namespace

void kDrawingEditWnd::InstallCommand(const CommandRoute& route) {
  fw::ui::CommandRouter& commands = Commands();
  if (route.handler != nullptr) {
    commands.OnRange(route.first, route.last,
                     [this, handler = route.handler](unsigned id) { (this->*handler)(id); });
  }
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
  for (const unsigned id : kForwarded) InstallCommand({id, id, &W::ExecCommand, nullptr});
  static constexpr CommandRoute kRoutes[] = {
      {195, 195, &W::OnNoAction, nullptr},
      {kCmdZoomIn, kCmdZoomIn, &W::OnZoomIn, &W::UpdateZoomIn},
      {kCmdZoomOut, kCmdZoomOut, &W::OnZoomOut, &W::UpdateZoomOut},
      {kCmdZoomWidth, kCmdZoomWidth, &W::OnZoomWidth, nullptr},
      {kCmdZoomFit, kCmdZoomFit, &W::OnZoomFit, nullptr},
      {kCmdZoom100, kCmdZoom100, &W::OnZoom100, &W::UpdateHasDc},
      {33158, 33160, &W::OnRibbonRotation, nullptr},
      // 33152, 33155, 33156 and kBlastCrater: the range rows below win.
      {33152, 33152, nullptr, &W::UpdateHasDc},
      {33155, 33156, nullptr, &W::UpdateHasDc},
      {40516, 40518, &W::OnCropTool, nullptr},
      // The ribbon's image adjustment sliders.
      {40513, 40515, &W::OnImageAdjustmentSlider, &W::UpdateHasDc},
      {kBlastCrater, kBlastCrater, nullptr, &W::UpdateEditable},
      {33148, 33157, &W::ExecCommand, &W::UpdateCommandUI},
      {33800, 33899, &W::ExecCommand, &W::UpdateToolUI},
      {kCmdCallout, kCmdCallout, &W::OnCalloutCommand, nullptr},
      {kFirstButtonId, kLastButtonId, &W::OnCommandButton, nullptr},
      {kShowGrid, kShowGrid, nullptr, &W::UpdateShowGrid},
      {kSizePane, kSizePane, nullptr, &W::UpdateSizePaneCommand},
  };
  for (const CommandRoute& route : kRoutes) InstallCommand(route);
  for (const unsigned id : kDrawingStates) InstallCommand({id, id, nullptr, &W::UpdateCommandUI});
  for (const unsigned id : kAlwaysEnabled)
    InstallCommand({id, id, nullptr, &W::UpdateAlwaysEnabled});
}

// ---- Commands ----

void kDrawingEditWnd::OnNoAction(unsigned) {}

void kDrawingEditWnd::Zoom(int mode, void (kDrawingIntWnd::*zoom)()) {
  zoomMode_ = mode;
  (this->*zoom)();
  UpdateScrollArea();
  UpdateScrollBars();
}

void kDrawingEditWnd::OnZoomIn(unsigned) { Zoom(kZoomIn, &kDrawingIntWnd::ZoomIn); }
void kDrawingEditWnd::OnZoomOut(unsigned) { Zoom(kZoomOut, &kDrawingIntWnd::ZoomOut); }
void kDrawingEditWnd::OnZoomWidth(unsigned) { Zoom(kZoomWidth, &kDrawingIntWnd::ZoomToWidth); }
void kDrawingEditWnd::OnZoomFit(unsigned) { Zoom(kZoomFit, &kDrawingIntWnd::ZoomToFit); }
void kDrawingEditWnd::OnZoom100(unsigned) { Zoom(kZoom100, &kDrawingIntWnd::Zoom100); }

void kDrawingEditWnd::OnRibbonRotation(unsigned id) {
  const auto rotation = std::find_if(std::begin(kRotations), std::end(kRotations),
                                     [id](const auto& row) { return row.first == id; });
  if (rotation == std::end(kRotations)) return;
  if (!HasDc() || m_pDrawing == nullptr) return;
  event_cmd event(&Context(), rotation->second, L"APPLYTOALL", L"ZOOMTOFIT");
  m_pDrawing->Exec_EditorCommand(event);
}

void kDrawingEditWnd::OnCropTool(unsigned id) { RunCropTool(id - 40516); }

void kDrawingEditWnd::OnCalloutCommand(unsigned) { OnCallout(); }

void kDrawingEditWnd::OnCommandButton(unsigned id) {
  for (const auto& info : buttons_) {
    if (info->commandId != id || m_pDrawing == nullptr) continue;
    kLayer* layer = m_pDrawing->FindLayerById(info->key.LayerId);
    kShape* shape = nullptr;
    if (layer != nullptr && layer->Manager().Lookup(info->key.ShapeId, shape) && shape) {
      // The shape's tool finish takes the press; its button index rides on no event yet.
      shape->Ntfy_toolFinish();
    }
    return;
  }
}

void kDrawingEditWnd::OnImageAdjustmentSlider(unsigned) {
  // WAITS(ribbon sliders): the ribbon slider's position reaches the window.
  Log::NotAvailableOnce(g_sliderLogged, "kDrawingEditWnd::OnImageAdjustmentChanged",
                        "image adjustments:");
}

void kDrawingEditWnd::ExecCommand(unsigned commandId) {
  SetFocus();
  if (m_pDrawing == nullptr) return;
  kEventContext& context = Context();
  const std::wstring parameter =
      commandParameter_ != 0 ? std::to_wstring(commandParameter_) : std::wstring();
  event_cmd event(&context, static_cast<int>(commandId), L"", L"", parameter);
  event.point = context.popupPoint;
  currentCommand_ = commandId;
  DispatchOnImage([this, &event] { m_pDrawing->Exec_EditorCommand(event); });
  currentCommand_ = 0;
  context.popupPoint = SPoint(0, 0);
}

void kDrawingEditWnd::ExecCommandWithParameter(unsigned commandId, std::uint32_t parameter) {
  currentCommand_ = commandId;
  commandParameter_ = parameter;
  ExecCommand(commandId);
  currentCommand_ = 0;
  commandParameter_ = 0;
}

// ---- States ----

void kDrawingEditWnd::UpdateCommandUI(unsigned id, fw::ui::CommandState& state) {
  if (id == 0) return;
  if (m_pDrawing == nullptr) {
    if (id == kCmdInsertImage || id == kCmdImportDxf) state.enabled = false;
    return;
  }
  if (GlobalUtil::IsProtectedModeProcess()) return;
  std::wstring text;
  state.enabled = m_pDrawing->Qry_IsCommandEnabled(static_cast<int>(id), &text);
  if (text.empty()) return;
  // Undo and Redo name the action in the control's description; the text is the caption else.
  state.text = (id == kUndo || id == kRedo) ? WithoutAmpersands(text) : text;
}

void kDrawingEditWnd::UpdateToolUI(unsigned id, fw::ui::CommandState& state) {
  if (m_pDrawing == nullptr) return;
  kLayer* active = ActiveLayerById();
  const unsigned tool = active != nullptr && active->Qry_ToolShape() != nullptr
                            ? static_cast<unsigned>(active->Qry_ToolId())
                            : 0;
  kLayer* named = ActiveLayerByName();
  switch (id) {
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
    case kLassoZoom:
      state.enabled = true;
      state.checked = tool == kLassoZoom;
      return;
    case kHighlighter:
      state.checked = tool == kConnectedLines;
      return;
    case kStar:
      state.enabled = HasDc() && !ViewOnly();
      state.checked = tool == kStar;
      return;
    default:
      state.checked = tool == id;
      UpdateCommandUI(id, state);
      return;
  }
}

void kDrawingEditWnd::UpdateZoomIn(unsigned, fw::ui::CommandState& state) {
  state.enabled = HasDc() && Dc().luPerPixel > 1.0;
}

void kDrawingEditWnd::UpdateZoomOut(unsigned, fw::ui::CommandState& state) {
  const LRect visible = VisibleLogicalRect();
  const LRect& area = scrollArea_;
  const auto inside = [&area](std::int32_t x, std::int32_t y) {
    return x >= area.left && x <= area.right && y <= area.top && y >= area.bottom;
  };
  state.enabled = HasDc() && inside(visible.left, visible.top) &&
                  inside(visible.right, visible.top) && inside(visible.left, visible.bottom) &&
                  inside(visible.right, visible.bottom);
}

void kDrawingEditWnd::UpdateHasDc(unsigned, fw::ui::CommandState& state) {
  state.enabled = HasDc();
}

void kDrawingEditWnd::UpdateEditable(unsigned, fw::ui::CommandState& state) {
  state.enabled = HasDc() && !ViewOnly();
}

void kDrawingEditWnd::UpdateShowGrid(unsigned, fw::ui::CommandState& state) {
  fw::ui::Window* grid = GridControl();
  if (grid == nullptr) return;
  state.checked = grid->IsVisible();
  state.enabled = true;
}

void kDrawingEditWnd::UpdateSizePaneCommand(unsigned, fw::ui::CommandState& state) {
  UpdateSizePane(state);
}

void kDrawingEditWnd::UpdateAlwaysEnabled(unsigned, fw::ui::CommandState& state) {
  state.enabled = true;
}

void kDrawingEditWnd::UpdateSizePane(fw::ui::CommandState& state) {
  if (m_pDrawing == nullptr) return;
  std::wostringstream out;
  m_pDrawing->WriteSizeText(out, &m_pDrawing->Qry_Scale(), 0);
  state.enabled = true;
  state.text = out.str();
}

// ---- Commands the window prepares ----

void kDrawingEditWnd::RunCropTool(std::uint32_t mode) {
  kLayer* active = ActiveLayerById();
  if (active != nullptr && active->Qry_ToolShape() != nullptr &&
      static_cast<unsigned>(active->Qry_ToolId()) == kCmdCrop) {
    ExecCommandWithParameter(kCmdSelectionPointer, 0);
  } else {
    ExecCommandWithParameter(kCmdCrop, mode);
  }
}

void kDrawingEditWnd::OnCallout() {
  if (m_pDrawing == nullptr) return;
  bool large = m_pDrawing->HasLayer(L"Map");
  if (!large) {
    const LRect bound = m_pDrawing->Qry_BoundRect();
    const double drawingArea = (static_cast<double>(bound.right) - bound.left) *
                               (static_cast<double>(bound.top) - bound.bottom);
    for (const auto& member : m_pDrawing->Layers().Members()) {
      auto* layer = dynamic_cast<kLayer*>(member.get());
      if (layer == nullptr) continue;
      for (const auto& shape : layer->Manager().Members()) {
        if (!shape->IsKindOf("kImage")) continue;
        const LRect r = shape->Qry_BoundRect();
        const double area =
            (static_cast<double>(r.right) - r.left) * (static_cast<double>(r.top) - r.bottom);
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

int kDrawingEditWnd::ShowImageAdjustment(const std::wstring& name) const {
  if (name != L"IE_BR" && name != L"IE_CONT" && name != L"IE_MT") return 0;
  return std::clamp(Qry_ImageAdjustment(name), -100, 100);
}

int kDrawingEditWnd::OnImageAdjustmentChanged(const std::wstring& name, int position) {
  // Down to a multiple of 5 (toward minus infinity).
  const int value = position >= 0 ? position - position % 5 : -((-position + 4) / 5 * 5);
  ApplyImageAdjustment(name, value, name == lastAdjustment_ ? 3 : 1);
  return value;
}

void kDrawingEditWnd::ApplyImageAdjustment(const std::wstring& name, int value, int mode) {
  std::wstring word = name;
  std::transform(word.begin(), word.end(), word.begin(), ::towupper);
  event_shapeAttrib event(&Context(), word, L"", L"", L"", value, mode, nullptr);
  if (m_pDrawing != nullptr) {
    if (kLayer* layer = ActiveLayerByName()) {
      const auto members = layer->Manager().Members();
      if (!members.empty()) {
        ShapeIdPath path{layer->Qry_Id(), members.front()->Qry_Id()};
        m_pDrawing->ExecShapeCommand(event, path);
      }
    }
  }
  lastAdjustment_ = name;
}
