// The root class of the legacy shape model: id, style chain, flag words, the property map with the
// row key derived from it, script handlers, the archive record and the memory forms, and the
// virtual operations that the editor, the containers and every shape family rely on.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GlobalBlock.h"
#include "foundation/SPoint.h"
#include "fw/core/Serializable.h"
#include "model/geom/LRect.h"
#include "model/ModelForward.h"
#include "model/style/Style.h"
#include "resources/CursorIds.h"

namespace fw {
class Archive;
}

class kShape : public fw::Serializable {
  FW_DECLARE_SERIAL(kShape)

 public:
  using PropertyMap = std::map<std::uint16_t, std::wstring>;
  using ScriptHandlerMap = std::map<std::int32_t, std::wstring>;

  // The record schema written; records of 0 to 5 are read.
  static constexpr int kSchema = 5;

  // Bits of flag word 1 known to the base.
  static constexpr std::uint32_t kFlagInheritFillColor = 0x00000001;  // "IPFC"
  static constexpr std::uint32_t kFlagNoRowKeyQueries = 0x00002000;
  // The same bit keeps the shape out of the print and label passes ("SuppressPrint").
  static constexpr std::uint32_t kFlagSuppressPrint = kFlagNoRowKeyQueries;
  static constexpr std::uint32_t kFlagPositionLocked = 0x00004000;
  static constexpr std::uint32_t kFlagOldRecord = 0x00080000;
  static constexpr std::uint32_t kFlagNoRowKeyQueriesOld = 0x00800000;
  static constexpr std::uint32_t kFlagUndeletable = 0x01000000;

  // Bit of StateFlags set while a script handler of the shape runs.
  static constexpr std::uint32_t kStateScriptHandlerRunning = 0x00200000;
  // Bit of StateFlags on a fresh copy of a Ctrl-drag duplicate: its first whole-shape drag
  // clears it and carries no shapes lying on it along.
  static constexpr std::uint32_t kStateCopyMark = 0x00000002;

  // Property ids the base uses.
  static constexpr std::uint16_t kPropSymbolText = 10;
  static constexpr std::uint16_t kPropName = 17;
  static constexpr std::uint16_t kPropClass = 21;
  static constexpr std::uint16_t kPropSubclass = 22;
  static constexpr std::uint16_t kPropGuid = 60;
  // The fill element kept while a blend fill is switched off.
  static constexpr std::uint16_t kPropSavedFill = 506;
  // The key of the collapsed row that hides the shape.
  static constexpr std::uint16_t kPropCollapsedBy = 509;
  static constexpr std::uint16_t kPropRowKey = 508;
  static constexpr std::uint16_t kPropRowKeyShadow = 34972;

  // The flag word number of flag word 1.
  static constexpr int kFlagWordMain = 1;
  // What Qry_ExtFlags answers for a class without an extra flag word.
  static constexpr int kNoExtraFlagWord = -1;

  // The cursor resource shown over a shape (and on the handles that move a fill's points): a
  // four-headed move arrow.
  static constexpr std::uint32_t kShapeCursorResource = ids::cursors::kShapeMove;
  // Qry_KindColor of the base: unset.
  static constexpr std::int32_t kColorUnset = 0x1000000;

  // Number and location of a class's extra flag word.
  struct ExtFlagWord {
    int number = kNoExtraFlagWord;
    std::uint32_t* word = nullptr;
  };

  kShape();
  kShape(const kShape&) = delete;
  kShape& operator=(const kShape&) = delete;

  // ---- Virtual operations in slot order (the run-time class comes first) ----

  ~kShape() override;
  // The record: schema 5, id, flags with their presence byte, properties, style head. Loading
  // reads schemas 0 to 5 and refuses a newer one with fw::ArchiveException (kBadSchema).
  void Serialize(fw::Archive& archive) override;
  virtual void AssertValid() const;
  virtual void Dump() const;
  // The attribute state of undo snapshots; the base has none.
  virtual void SerializeState(fw::Archive& archive);
  // "ShapeCore": id, flags, style chain and property list. Reading a document without it changes
  // nothing and answers false.
  virtual bool XmlExchange(XmlExchangeContext& context, bool store);
  virtual void SvgWrite(SvgWriter& writer);
  [[nodiscard]] virtual kShape* Qry_Self();
  // A command button the shape asked its window for was pressed (event_cmdBtn: the button's
  // record and its index among the shape's buttons).
  virtual void Ntfy_toolFinish(kEvent& event);
  // Editor state code 0 to 3; with a drag tracker attached and code 1 or 2 the selection is drawn
  // with mode code - 1. Answers whether a tracker is attached.
  virtual int Ntfy_stateChange(int stateCode, SDC* dc);
  // Editor events; the base handling comes with the editor (0: not handled).
  virtual int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine);
  virtual int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine);
  virtual int Ntfy_event(kEvent& event, kCmdMachine& machine);
  virtual int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine);
  virtual int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine);
  // The mouse handler of a shape a drawing tool builds (or of a rubber band): 0 while it still
  // tracks (it offers the cursor), 1 when it has finished, 2 when its result is ready.
  virtual int Ntfy_toolMouse(event_mouse& event);
  // The shape was selected by a click or a drag.
  virtual void Ntfy_toolActivate(kEvent& event);
  virtual void Ntfy_toolShow(kEventContext& context);
  virtual void Ntfy_toolLeave();
  // The shape left the selection, with the window's context: Ntfy_toolLeave.
  virtual void Ntfy_toolDeactivate(kEventContext& context);
  // The shape was first inserted into its layer, was taken out of it, was put back into it.
  virtual void Ntfy_toolRectBegin(kEvent& event);
  virtual void Ntfy_selected(kEvent& event);
  virtual void Ntfy_toolRect(kEvent& event);
  // A handle drag starts: handle feedback drawn by the shape goes.
  virtual void Ntfy_toolHide(kEventContext& context);
  virtual void Ntfy_scriptEvent(std::int32_t eventId, kParentResources* resources);
  virtual void Invalidate(void* callerData, kEventContext& context);
  virtual void InvalidateWnd(kEventContext& context);
  // Geometry primitives of the families; the base has no geometry.
  virtual void Transform(const kMatrix& matrix);
  virtual void Scale(double factor);
  virtual void MoveCenterTo(const SPoint& point);
  virtual void MoveTopTo(std::int32_t y);
  virtual void MoveBottomTo(std::int32_t y);
  virtual void MoveLeftTo(std::int32_t x);
  virtual void MoveRightTo(std::int32_t x);
  virtual void Offset(std::int32_t dx, std::int32_t dy);
  virtual void MoveToward(const SPoint& anchor, const SPoint& target, double distance);
  virtual void Rotate(double radians);
  virtual void RotateAbout(double radians, const SPoint& pivot);
  virtual void FlipHorizontal();
  virtual void FlipHorizontalAbout(std::int32_t x);
  virtual void FlipVertical();
  virtual void FlipVerticalAbout(std::int32_t y);
  virtual void Exec_FigureFit();
  virtual void Exec_FigureAux();
  // Drawing passes.
  virtual void RiraClipped(SDC& dc, const LRect& clip);
  virtual void Rira(SDC& dc);
  virtual void RiraUnderlay(SDC& dc);
  virtual void RiraActiveClipped(SDC& dc, const LRect& clip);
  virtual void RiraActive(SDC& dc);
  // Handle cache hooks.
  virtual void EnsureHandles(SDC& dc);
  virtual void FreeHandles();
  virtual void Ntfy_changed();
  virtual void RiraHandles(SDC& dc);
  virtual void RiraSelected(SDC& dc, int mode);
  virtual void RiraSelected2(SDC& dc, int mode);
  virtual void RiraForExport(SDC& dc);
  virtual void RiraForPrint(SDC& dc);
  virtual void RiraLabels(SDC& dc);
  virtual void RiraLabelUnderlay(SDC& dc);
  virtual void ReservedOperation();
  virtual void Recalc();
  // Merges the parent's style into the shape's chain (nothing for no parent).
  virtual void InheritStyle(const kStyle* parent);
  // Placement and dragging.
  virtual int Exec_placeDrag(kEvent& event, kCmdMachine& machine, int insert);
  virtual ksDragTracker* Ntfy_dragBegin(event_mouse& event);
  virtual void Ntfy_dragEnd(kEvent& event, kCmdMachine& machine);
  virtual void Ntfy_dragMove(event_mouse& event, kCmdMachine& machine);
  virtual void DragOffset(const SPoint& point);
  // Containers select ids[index + 1] and pass the path on up to end; nothing here.
  virtual void Ntfy_idPath(const ShapeIdPath& ids, int index, int end, kEventContext& context);
  // After a command changed the shape's geometry: figure wrappers pass it to their figure.
  virtual void Exec_figure69(kCmd& command, kLayer& layer);
  // Named broadcasts and form-row notices.
  virtual int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                             kBroadcastResources* payload);
  virtual void Form_RowReposition(int kind, const CRowKey& changed, int unused, std::int32_t delta,
                                  kShapeColl* container, ShapePathCollector* collector);
  virtual void Form_OverflowCopy(CloneContext* cloneContext, std::int32_t dx, std::int32_t dy,
                                 int unused, kLayer* target);
  // Property 34972 (the shadow of the row key) takes the value of property 508.
  virtual void Exec_SaveOriginalProps();
  // Appends the ids of the properties that carry user text.
  virtual void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const;
  [[nodiscard]] virtual std::int32_t Qry_Id() const;
  [[nodiscard]] virtual std::uint32_t Qry_ContextMenuId() const;
  [[nodiscard]] virtual bool Qry_IsStreetPart() const;
  [[nodiscard]] virtual std::wstring Qry_DimensionText() const;
  [[nodiscard]] virtual int Qry_TermStyle() const;
  [[nodiscard]] virtual std::wstring Qry_TypeTag() const;
  virtual void WriteSizeText(std::wostream& out, const kScale* scale, int options) const;
  [[nodiscard]] virtual std::wstring Qry_TooltipText(const kScale* scale, int options) const;
  [[nodiscard]] virtual std::uint32_t Qry_ToolMessage() const;
  [[nodiscard]] virtual bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const;
  [[nodiscard]] virtual bool Qry_AttribTarget(const event_shapeAttrib& event, int argument) const;
  virtual int Exec_AttribAt(event_shapeAttrib& event, kCmdMachine& machine);
  [[nodiscard]] virtual bool Qry_StyleHit(const SPoint& point, int argument1, int argument2) const;
  // True while a drag tracker is attached.
  [[nodiscard]] virtual bool Qry_IsTracking() const;
  [[nodiscard]] virtual LRect Qry_RiraRect(SDC* dc, int flag) const;
  // Left, top, right, bottom with y upward; all 0 for the base.
  [[nodiscard]] virtual LRect Qry_BoundRect() const;
  // Rect for invalidation and culling: Qry_RiraRect with the same arguments.
  [[nodiscard]] virtual LRect Qry_ExtentRect(SDC* dc, int flag) const;
  [[nodiscard]] virtual bool Qry_VisibleInRect(SDC* dc, const LRect& rect, int argument) const;
  [[nodiscard]] virtual bool Qry_IsVisible(SDC* dc, int argument1, int argument2) const;
  [[nodiscard]] virtual bool Qry_ActiveVisibleInRect(SDC* dc, const LRect& rect,
                                                     int argument) const;
  [[nodiscard]] virtual bool Qry_NotTracking() const;
  // Printed and labelled: the suppress-print flag clear and property 509 empty.
  [[nodiscard]] virtual bool Qry_IsPrintable() const;
  [[nodiscard]] virtual bool Qry_HasRowKey(SDC* dc) const;
  virtual void Qry_UnionExtent(SDC* dc, int argument, LRect& rect) const;
  [[nodiscard]] virtual int Qry_CapFlagA() const;
  [[nodiscard]] virtual int Qry_CapFlagB() const;
  // Non-zero when Ungroup can break the shape into its parts; the base answers 0.
  [[nodiscard]] virtual int Qry_CanUngroup() const;
  // Articulated symbols: non-zero when a fill may be placed at a point; the base answers 0.
  [[nodiscard]] virtual int Qry_AcceptsPointGradient() const;
  [[nodiscard]] virtual bool Qry_AnnotFrame(kRect& frame) const;
  virtual void CollectHandles(SDC& dc);
  // Both corners of the bound rect inside the rect, edges included.
  [[nodiscard]] virtual bool Qry_InsideRect(const LRect& rect) const;
  // The bound rect and the rect overlap or touch.
  [[nodiscard]] virtual bool Qry_IntersectsRect(const LRect& rect) const;
  // Centre of the bound rect, integer halves truncating toward zero.
  [[nodiscard]] virtual SPoint Qry_Center() const;
  [[nodiscard]] virtual bool Qry_HitOutline(const SPoint& point, double tolerance) const;
  [[nodiscard]] virtual double Qry_Distance(const SPoint& point) const;
  [[nodiscard]] virtual std::int32_t Qry_CenterX() const;
  [[nodiscard]] virtual std::int32_t Qry_CenterY() const;
  [[nodiscard]] virtual int Qry_HandleGrab(const SPoint& point, SDC* dc) const;
  [[nodiscard]] virtual kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end);
  [[nodiscard]] virtual kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end);
  virtual int Qry_HandleCursor(kEvent& event, kEventContext& context);
  // A new copy of the shape, or null (the base cannot copy itself).
  [[nodiscard]] virtual std::unique_ptr<kShape> Clone(CloneContext* context) const;
  [[nodiscard]] virtual std::unique_ptr<kShape> CloneTransformed(const kStyle* styleContext,
                                                                 const kMatrix& matrix) const;
  // A copy for export or conversion: Clone.
  [[nodiscard]] virtual std::unique_ptr<kShape> Clone2(CloneContext* context) const;
  [[nodiscard]] virtual std::unique_ptr<kShape> BuildLabelIcon(int width, int height,
                                                               const ksText* textStyle) const;
  virtual bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const;
  [[nodiscard]] virtual std::uint32_t Qry_PropDlgId() const;
  [[nodiscard]] virtual std::uint32_t Qry_NameId() const;
  [[nodiscard]] virtual std::wstring Qry_Name() const;
  [[nodiscard]] virtual std::wstring Qry_Text() const;
  [[nodiscard]] virtual std::wstring Qry_IdentString(int kind) const;
  [[nodiscard]] virtual std::int32_t Qry_KindColor(int kind) const;
  // The property text, empty when the shape has none.
  [[nodiscard]] virtual std::wstring Qry_Property(std::uint16_t id) const;
  // Symbol rings; the base knows none.
  [[nodiscard]] virtual bool Qry_InRing() const;
  [[nodiscard]] virtual std::unique_ptr<kShape> Qry_RingNext(const kScale& targetScale) const;
  [[nodiscard]] virtual std::unique_ptr<kShape> Qry_RingMembers(const kScale& targetScale,
                                                                int step) const;
  [[nodiscard]] virtual std::unique_ptr<kShape> Qry_RingPrev(const kScale& targetScale) const;
  [[nodiscard]] virtual int Qry_TurnsWithClass() const;
  // Non-zero when the shape moves and turns with a host it stands on (a counter top); base 1.
  [[nodiscard]] virtual int Qry_MovesWithHost() const;
  [[nodiscard]] virtual int Qry_AcceptsTurnPartner() const;
  [[nodiscard]] virtual int Qry_IsLineNetwork() const;
  // Cursor resource ids of the application's resources.
  [[nodiscard]] virtual std::uint32_t Qry_ShapeCursor() const;
  [[nodiscard]] virtual std::uint32_t Qry_ShapeCursorAlt() const;
  [[nodiscard]] virtual kShape* Qry_AsShape();
  [[nodiscard]] virtual kLayer* Qry_AsLayer();
  [[nodiscard]] virtual kCfWrap* Qry_AsCfWrap();
  [[nodiscard]] virtual kLnWrap* Qry_AsLnWrap();
  [[nodiscard]] virtual bool Qry_IsLayer() const;
  [[nodiscard]] virtual int Qry_CapFlagC() const;
  [[nodiscard]] virtual int Qry_CanRotate() const;
  // A property-bar option: the flag word in the high half, the bit in the low one.
  [[nodiscard]] static constexpr std::uint64_t PropBarOption(int word, std::uint32_t bit) {
    return (static_cast<std::uint64_t>(word) << 32) | bit;
  }
  virtual void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                              std::vector<std::uint64_t>& optionCodes) const;
  [[nodiscard]] virtual bool Qry_MatchesSearch(const kSearchData& search,
                                               const std::wstring& prefix) const;
  // Word 1 is Flags; the class's extra word answers to its own number; other words answer 0.
  // The result is the masked bits.
  [[nodiscard]] virtual std::uint32_t Qry_Flag(int word, std::uint32_t mask) const;
  // Sets or clears the mask bits of the word; an unknown word number changes nothing.
  virtual void SetFlag(int word, std::uint32_t mask, bool on);
  // Style, both flag words, properties and a matching extra flag word of the other shape.
  virtual void CopyAttributes(const kShape& other);
  // The class's extra flag word; the base has none.
  [[nodiscard]] virtual ExtFlagWord Qry_ExtFlags();
  virtual std::int32_t SetId(std::int32_t id);

  // ---- Dispatch from a container: the member's id is pushed on the machine's path around the
  // call ----

  static int DispatchKeyboard(kShape& shape, event_keyboard& event, kCmdMachine& machine);
  static int DispatchMouseClick(kShape& shape, event_mouse& event, kCmdMachine& machine);
  static int DispatchEvent(kShape& shape, kEvent& event, kCmdMachine& machine);
  static int DispatchEdit(kShape& shape, event_OLEDrag& event, kCmdMachine& machine);
  // Pushes every id of the list, then the shape's attribute command, then pops them.
  static int DispatchAttrib(kShape& shape, const ShapeIdPath& ids, event_shapeAttrib& event,
                            kCmdMachine& machine);

  // ---- Dragging and text helpers ----

  // Snaps the event's point to the drawing's alignment lines while the tracker drags.
  void SnapToDrawingGrid(event_mouse& event, const ksDragTracker& tracker) const;
  // A text height given on paper becomes one in the scale's logical units (1:1 scales only).
  void FixTextHeight(const kScale& scale);
  // The annotation node's text; empty without one.
  [[nodiscard]] std::wstring Qry_AnnotText() const;
  // Property 1905 read as an integer is positive.
  [[nodiscard]] bool Qry_RowHeightExpanded() const;
  // The gradient frame's middle line, top edge and bottom edge; false without a frame.
  bool Qry_LineCross(olLn& middle, olLn& top, olLn& bottom) const;

  // ---- Properties ----

  // Id 0 is ignored; an empty text removes the id; id 508 rebuilds the row key.
  void SetProperty(std::uint16_t id, std::wstring_view text);
  // The value written with "%d".
  void SetPropertyInt(std::uint16_t id, std::int32_t value);
  // Qry_Property read as a signed integer (C library rule: 0 without digits).
  [[nodiscard]] std::int32_t Qry_PropertyInt(std::uint16_t id) const;
  // The stored text of the property, without a copy; valid until the property changes. Only for
  // ids that no class reads differently through Qry_Property (not the shape text, the symbol
  // text, the tool message or a combo's edit table).
  [[nodiscard]] std::wstring_view Qry_StoredProperty(std::uint16_t id) const {
    const auto found = Properties.find(id);
    return found == Properties.end() ? std::wstring_view() : std::wstring_view(found->second);
  }
  // Qry_StoredProperty read as a signed integer, as Qry_PropertyInt.
  [[nodiscard]] std::int32_t Qry_StoredPropertyInt(std::uint16_t id) const;
  // The other shape's properties replace this shape's.
  void CopyProperties(const kShape& other);
  // The row key from property 508: an existing key is re-parsed in place.
  void RebuildRowKey();
  // Converts the attribute text of an old record's annotation node into properties and flags
  // and removes the node.
  void ConvertLegacyAttributes();

  // ---- Memory forms (the caller owns every block returned; a null block is a null handle) ----

  [[nodiscard]] static std::unique_ptr<GlobalBlock> CaptureState(kShape& shape);
  void RestoreState(const GlobalBlock* block);
  [[nodiscard]] static std::unique_ptr<GlobalBlock> SerializeToMemory(kShape& shape);
  void SerializeFromMemory(const GlobalBlock* block);
  // An object record: class reference and record.
  [[nodiscard]] static std::unique_ptr<GlobalBlock> ObjectToMemory(const kShape& shape);
  // A new object of class kShape or derived from it; null for a null block or a null record.
  [[nodiscard]] static std::unique_ptr<kShape> ObjectFromMemory(const GlobalBlock* block);
  // The same over bytes that stay the caller's.
  [[nodiscard]] static std::unique_ptr<kShape> ObjectFromMemory(
      std::span<const std::uint8_t> bytes);

  // ---- Fields ----

  [[nodiscard]] std::int32_t GetId() const { return Id; }
  [[nodiscard]] kStyle& GetStyle() { return Style; }
  [[nodiscard]] const kStyle& GetStyle() const { return Style; }
  [[nodiscard]] std::uint32_t GetFlags() const { return Flags; }
  void SetFlags(std::uint32_t flags) { Flags = flags; }
  [[nodiscard]] std::uint32_t GetStateFlags() const { return StateFlags; }
  void SetStateFlags(std::uint32_t flags) { StateFlags = flags; }
  [[nodiscard]] const PropertyMap& GetProperties() const { return Properties; }
  // Shared with whoever keeps the key; null until the first rebuild.
  [[nodiscard]] const std::shared_ptr<CRowKey>& GetRowKey() const { return RowKey; }
  [[nodiscard]] ScriptHandlerMap& GetScriptHandlers() { return ScriptHandlers; }
  [[nodiscard]] const ScriptHandlerMap& GetScriptHandlers() const { return ScriptHandlers; }
  [[nodiscard]] std::int32_t GetHomeLayerId() const { return HomeLayerId; }
  void SetHomeLayerId(std::int32_t id) { HomeLayerId = id; }

 protected:
  // The GUID replacement of the payload's map (map1): collecting records a new GUID under the
  // shape's Guid (60); otherwise the mapped GUID becomes its Guid. Nothing without a map or Guid.
  void ReplaceGuidThroughMap(bool collect, kBroadcastResources* payload);
  // A form row's figure after a row change (kind, the relation of the changed key to its own):
  // its bottom edge moves by the change's height, the top stays.
  void ResizeRowFigure(int kind, int relation, std::int32_t delta);
  // The key of the collapsing row renumbered for a row moved out or inserted.
  void ShiftCollapsedBy(int kind, const CRowKey& changed);

  std::int32_t Id = 0;
  kStyle Style;
  // Run-time state, never stored.
  std::uint32_t StateFlags = 0;
  // Flag word 1.
  std::uint32_t Flags = 0;
  PropertyMap Properties;
  std::shared_ptr<CRowKey> RowKey;
  ScriptHandlerMap ScriptHandlers;
  std::int32_t HomeLayerId = 0;

 private:
  void ReadRecord(fw::Archive& archive, int schema);
  void WriteRecord(fw::Archive& archive);
};
