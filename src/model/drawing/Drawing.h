// A drawing (one scene of a workbook) as far as the editor core needs it: its layers by id and
// name with the active layer, selection along an id path, its scale, its flag word 2, its undo
// history, the editor commands Undo, Redo and the post-action refresh, and the dispatchers that
// run one action through a command machine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/LogFont.h"
#include "model/coll/ShapeColl.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"

namespace fw {
class DeviceContext;
}
class kCmdHistory;
class kLayer;
class kSearchData;
class kWrkBk;
class event_cmd;

class kDrawing : public kShape {
  FW_DECLARE_SERIAL(kDrawing)

 public:
  // The record schema written; 0 to 11 are read (the print settings of older records are
  // dropped), newer ones refused.
  static constexpr int kSchema = 11;
  static constexpr int kFlagWordDrawing = 2;

  // Scene kinds (property 82).
  static constexpr std::uint16_t kPropSceneKind = 82;
  static constexpr int kKindForm = 1;
  static constexpr int kKindNoLayout = 3;
  // "TxtHtProp": the drawing's text height in real units.
  static constexpr std::uint16_t kPropTextHeight = 15;
  static constexpr std::uint16_t kPropLabel = 18;
  static constexpr std::uint16_t kPropVerticalLines = 1004;
  // Print mode of older forms: 10 printed and shown, 20 hidden in the form editor; turned into
  // flags at load.
  static constexpr std::uint16_t kPropLegacyPrintMode = 1023;
  // Flag word 1 bits.
  static constexpr std::uint32_t kFlagSuppressPrint = 0x2000;
  static constexpr std::uint32_t kFlagHideInFormEditor = 0x4000000;
  static constexpr std::uint16_t kPropHorizontalLines = 1005;

  // Bits of flag word 2.
  static constexpr std::uint32_t kFlagKeepTextHeight = 0x2;
  static constexpr std::uint32_t kFlagShowAlignLines = 0x8;
  static constexpr std::uint32_t kFlagGuidName = 0x10;

  // Editor commands the drawing answers itself.
  static constexpr int kCmdRefresh = 40828;
  static constexpr int kCmdUndo = 57643;
  static constexpr int kCmdRedo = 57644;

  kDrawing();
  kDrawing(std::wstring name, const kScale& scale);
  ~kDrawing() override;

  // Schema 11: flag word 2, the shape record, the history's change counter, the SVG text block,
  // the name, the attached shape, then the settings (layers, active layer id, scale).
  void Serialize(fw::Archive& archive) override;
  // The settings alone.
  void SerializeState(fw::Archive& archive) override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

  // Geometry and drawing reach every layer.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Transform(const kMatrix& matrix) override;
  void Rira(SDC& dc) override;
  void Ntfy_changed() override;
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  // The active layer's id followed by its single selected shape's ids; empty unless exactly
  // one shape is selected.
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

  // ---- Layers ----

  // The layers in drawing order (first = bottom); a stored block is inflated first.
  [[nodiscard]] kShapeColl& Layers();
  // Appends the layer with a new id; it inherits the drawing's style. Answers it.
  kLayer* AddLayer(std::unique_ptr<kLayer> layer);
  // A new layer of that name at the tail.
  kLayer* AddLayer(const std::wstring& name);
  // No active layer, no stored block, no layers.
  void ClearLayers();
  [[nodiscard]] kLayer* FindLayerById(std::int32_t id);
  // Names compare exactly; the first layer of the name.
  [[nodiscard]] kLayer* FindLayerByName(std::wstring_view name);
  [[nodiscard]] bool HasLayer(std::wstring_view name) { return FindLayerByName(name) != nullptr; }
  // Removes and deletes the layer; clears the active layer id when it was active. 1 when found.
  int DeleteLayer(std::wstring_view name);
  [[nodiscard]] std::vector<std::wstring> Qry_LayerNames();
  bool Qry_FieldMeasurementsLayer(kLayer*& layer);
  // Deactivates the active layer, keeping its id (the editing window goes). Answers 0.
  int ForwardToActiveLayer(kEventContext& context);
  // The named layer appends (puts first) the shape with a new id, answered; 0 without the layer.
  std::int32_t AddShapeToLayer(std::unique_ptr<kShape> shape, std::wstring_view layerName);
  std::int32_t AddShapeToLayerHead(std::unique_ptr<kShape> shape, std::wstring_view layerName);
  // Matches of the search: a form's "Form Entry" layer, else every layer. A path with at most
  // one "|" gets "|" and the drawing's label.
  [[nodiscard]] int Qry_SearchCount(const kSearchData& search, std::wstring path);
  // The form page and drawing view that show this drawing; false when none (or when viewName
  // is not empty on entry).
  bool FindLinkingFormView(kWrkBk& workbook, std::wstring& formName, std::wstring& viewName);
  [[nodiscard]] kLayer* Qry_ActiveLayer();
  [[nodiscard]] std::int32_t Qry_ActiveLayerId() const { return activeLayerId_; }
  // Empty when there is no active layer.
  [[nodiscard]] std::wstring Qry_ActiveLayerName();
  // Makes the named layer active (the old one is deactivated when a context is given).
  bool ActivateLayer(std::wstring_view name, kEventContext* context);
  void SetActiveLayerId(std::int32_t id) { activeLayerId_ = id; }

  // ---- Selection ----

  // Clears every layer's selection, then selects the shape the path names.
  void SelectByIdPath(const ShapeIdPath& path, kEventContext& context);
  void DeselectAllLayers(kEventContext& context);
  // Whether the shape the path names is selected in its layer.
  [[nodiscard]] bool Qry_IsSelected(const ShapeIdPath& path);
  // The id paths of all shapes of the class in all layers.
  [[nodiscard]] std::vector<ShapeIdPath> Qry_ShapesOfClass(const fw::RuntimeClass& cls);

  // ---- Properties, scale and style ----

  [[nodiscard]] const std::wstring& GetName() const { return name_; }
  // Also sets or clears the GUID-name flag by the shape of the name.
  void SetName(std::wstring name);
  // Whether a name is shaped like a GUID: 36 characters, 32 without the dashes.
  [[nodiscard]] static bool IsGuidShaped(std::wstring_view text);

  // A copy: name, layers with their ids (a stored block is read), scale, attributes, attached
  // shape, flags and SVG text; the history is empty, no layer active, and the form-group
  // properties 77 and 78 are dropped.
  void Assign(const kDrawing& other);
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] const kScale& Qry_Scale() const { return scale_; }
  // Rescales every layer when the ratio changes and broadcasts "SCALE_POST_CHANGE".
  void SetScale(const kScale& scale);
  // Property 82.
  [[nodiscard]] int Qry_SceneKind() const { return Qry_PropertyInt(kPropSceneKind); }
  [[nodiscard]] bool Qry_IsForm() const { return Qry_SceneKind() == kKindForm; }
  [[nodiscard]] std::uint32_t GetDrawingFlags() const { return drawingFlags_; }
  void SetDrawingFlags(std::uint32_t flags) { drawingFlags_ = flags; }
  // The alignment lines of properties 1004 (x) and 1005 (y) in logical units.
  void Qry_AlignmentLines(std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys) const;
  // The text style in effect at the path (drawing, layer and shape chains); false while the
  // effective style queries are not available.
  bool Qry_EffectiveTextStyle(const ShapeIdPath& path, ksText& out);
  bool Qry_EffectiveFont(const ShapeIdPath& path, fw::LogFont& out);
  // The text zoom for a device context (the screen's when null); 1.0 while the page text zoom
  // is not available.
  [[nodiscard]] double Qry_TextZoomFactor(fw::DeviceContext* dc);
  // Applies property 15 to the drawing's text style.
  void ApplyFixedTextHeight();
  // Refreshes the diagram views that show this drawing.
  void ResolveDependencies(kParentResources& resources, const LRect& extents);

  // ---- SVG diagram ----

  static constexpr std::uint16_t kPropSvgId = 118;
  // The diagram's named views as JSON, kept with the SVG text.
  static constexpr std::uint16_t kPropDiagramViews = 1026;
  // The form-group instance a form page belongs to, and the group's name.
  static constexpr std::uint16_t kPropFormGroupId = 78;
  static constexpr std::uint16_t kPropFormGroupName = 77;
  [[nodiscard]] const std::wstring& Qry_SvgText() const { return svgText_; }
  // A different text replaces the SVG text, gives property 118 a new GUID and refreshes the
  // views against the new extent; the same text changes nothing.
  void SetSvgText(kParentResources& resources, std::wstring text);
  // The view box of the SVG text in logical units (y up), each side truncated toward zero;
  // empty without a view box.
  [[nodiscard]] LRect Qry_SvgExtent() const;

  // ---- Editor ----

  [[nodiscard]] kCmdHistory& History() { return *history_; }
  // 40828 (refresh), 57643 (Undo), 57644 (Redo); answers whether it handled the command.
  int Exec_EditorCommand(event_cmd& event);
  // Enabled state and the Undo and Redo texts.
  bool Qry_IsCommandEnabled(int commandId, std::wstring* text);
  // One action each: a machine for the drawing, the event to the active layer (and through it to
  // its shapes), the run, and the history on success.
  int DispatchKeyboard(event_keyboard& event);
  int DispatchCommand(event_cmd& event);
  // The attribute command on the shape the path names.
  int ExecShapeCommand(event_shapeAttrib& event, const ShapeIdPath& path);
  // Runs a filled machine and keeps it in the history on success; answers Run's result.
  int RunAction(std::unique_ptr<kCmdMachine> machine, kEventContext& context);
  // Draws the members with the ids of the named layer (the clipboard picture).
  void RiraShapesForCopy(SDC& dc, std::wstring_view layerName,
                         const std::vector<std::int32_t>& ids);

 private:
  void SerializeSettings(fw::Archive& archive);
  void ReadRecord(fw::Archive& archive, int schema);
  void ReadNestedSettings(fw::Archive& archive);
  void NormalizeAfterLoad();
  void WriteSvgBlock(fw::Archive& archive);
  void ReadSvgBlock(fw::Archive& archive);

  std::wstring name_;
  kShapeColl layers_;
  kScale scale_{0, 0, 10.0, 100};
  std::unique_ptr<kShape> attached_;
  std::uint32_t drawingFlags_ = 0;
  std::wstring svgText_;
  std::unique_ptr<kCmdHistory> history_;
  std::int32_t activeLayerId_ = 0;
};
