// One named layer of a drawing: its shapes in z-order through the shape manager (with the
// selection and focus), its layer flag word (flag word 3), and the container operations the
// editor's commands use. Members inherit the layer's style when they are added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Result.h"
#include "model/coll/ShapeManager.h"
#include "model/shape/Shape.h"
#include "model/shape/ShapePath.h"

class CXmlReader;
class CRowKey;
class kAttachColl;
class kCmdMachine;
class kEventContext;
class kDrawing;
class kWrkBk;
class kMultShapePath;
class kLayerEditor;
class event_cmd;
namespace fw {
struct RuntimeClass;
}

// One evidence link found on a diagram: the attachment it names and where its link symbol is
// (drawing, layer, symbol, 0).
struct kEvidLink {
  std::wstring attachment;
  kShapePath path;
};

class kLayer : public kShape {
  FW_DECLARE_SERIAL(kLayer)

 public:
  static constexpr int kSchema = 3;
  static constexpr int kFlagWordLayer = 3;

  kLayer();
  explicit kLayer(std::wstring name);
  // The tool shape and the rubber band go before the members (they are declared after them).
  ~kLayer() override;
  kLayer(const kLayer&) = delete;
  // Name, copies of the members with their ids (nothing selected), layer flags and the shape
  // attributes; the tool shape and the rubber band are dropped. Nothing for itself.
  kLayer& operator=(const kLayer& other);

  // Schema 3, flag word 3, the shape record, the manager, the name. Newer schemas are refused.
  void Serialize(fw::Archive& archive) override;
  // The manager alone.
  void SerializeState(fw::Archive& archive) override;
  // XML: "ShapeCore", then "LayerCore" with the name, the flags and the members' shape list.
  // SVG: a group of the members (an empty layer only when it is named "Symbols").
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  void SvgWrite(SvgWriter& writer) override;

  // Scrolling, zooming and resizing of the window (codes 0 to 3); code 2 redraws the XOR
  // feedback: the rubber band, else the dragged members, else the tool shape.
  int Ntfy_stateChange(int stateCode, SDC* dc) override;
  // Command events: the layer's own commands (clipboard, grouping, rotation, GUIDs, XML flag),
  // the drawing tools, else the selected members from the last to the first. A waiting tool
  // shape is set up afterwards (LayerCommands.cpp, LayerTools.cpp).
  int Ntfy_event(kEvent& event, kCmdMachine& machine) override;
  // The text typed at the layer command prompt (Ctrl+Shift+L), run against the layer with the
  // editor's context. The answer is not used.
  static int ExecLayerCommand(kLayer& layer, kEventContext& context, const std::wstring& text);
  // The tool shape gets the mouse first, then the rubber band; else hits, selection, drags
  // (moves, Ctrl copies), the rubber band over empty space and the context menu
  // (LayerMouse.cpp).
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  // Escape ends a tool, F7 the style command, Tab cycles the selection, Ctrl+arrows rotate, a
  // form's page and arrow keys scroll; other keys go to the selected members (LayerMouse.cpp).
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  // Paste (57637): the clipboard holds the shapes format, or a picture and the layer is not the
  // "Field Measurements" layer. Other commands as every shape.
  [[nodiscard]] bool Qry_CmdEnabled(std::uint32_t commandId, std::wstring* text) const override;
  // Drags over and drops of shapes and properties: the nearest member that accepts the drop
  // takes it, else the layer adds the dropped shape (LayerDrops.cpp).
  int Exec_shapeEdit(event_OLEDrag& event, kCmdMachine& machine) override;
  // The layer's shape part, then every member (LayerPasses.cpp). "BRIEFING_ITEMS_GET" first
  // numbers the form rows' briefing items under a temporary root row; "FORMSET_ED_PREACTIVATE"
  // deletes the form rows afterwards and resets the id counter.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;

  // Geometry reaches every member; Scale scales the layer's style first and re-inherits after.
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  void FlipHorizontalAbout(std::int32_t x) override;
  void FlipVerticalAbout(std::int32_t y) override;
  // The passes apply the layer's style and draw the visible (printable) members in order.
  // Rira also draws a line-network tool shape on top.
  void RiraClipped(SDC& dc, const LRect& clip) override;
  void Rira(SDC& dc) override;
  void RiraUnderlay(SDC& dc) override;
  // The selection in the selection style, then the handles in device units; nothing at all
  // when nothing is selected. Members being dragged get neither.
  void RiraActiveClipped(SDC& dc, const LRect& clip) override;
  void RiraActive(SDC& dc) override;
  void RiraForPrint(SDC& dc) override;
  void RiraLabels(SDC& dc) override;
  void RiraLabelUnderlay(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  // Members inherit the layer's style.
  void Recalc() override;
  // The layer merges the parent; members inherit the parent overlaid with the layer's own
  // line width, fill state and attribute nodes.
  void InheritStyle(const kStyle* parent) override;
  // Selects ids[index + 1] when end reaches it and passes the path on to it when end lies
  // beyond.
  void Ntfy_idPath(const ShapeIdPath& ids, int index, int end, kEventContext& context) override;

  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kLayer* Qry_AsLayer() override { return this; }
  [[nodiscard]] bool Qry_IsLayer() const override { return true; }
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;

  // ---- Container operations (each forwards to the manager) ----

  // Takes the member out; nextId receives the first following member that is not a street part.
  std::unique_ptr<kShape> RemoveShapeAt(std::int32_t id, std::int32_t& nextId);
  std::unique_ptr<kShape> RemoveShape(std::int32_t id);
  // Inherits the layer's style, then goes before the member with the id keeping its own id (to
  // the end when the id is 0 or absent). A shape whose id is listed already is handed back.
  std::unique_ptr<kShape> InsertShapeAt(std::unique_ptr<kShape> shape, std::int32_t beforeId);
  // Inherits the layer's style and is appended (put first) with a new id, which is answered;
  // select selects it without redrawing.
  std::int32_t AddShape(std::unique_ptr<kShape> shape, int select);
  std::int32_t AddShapeFirst(std::unique_ptr<kShape> shape, int select);
  // Streets go in here (the add-shape command's street insert); a plain layer puts them first.
  virtual std::int32_t InsertStreet(std::unique_ptr<kShape> shape, int select);
  // Both answer the id of the member that followed.
  std::int32_t BringShapeToFront(std::int32_t id);
  std::int32_t SendShapeToBack(std::int32_t id);
  bool MoveShapeBefore(std::int32_t id, std::int32_t beforeId);
  // Every member appended with a new id, after inheriting the layer's style.
  void AddShapes(std::vector<std::unique_ptr<kShape>> shapes);
  // Every member is invalidated with its path (drawing id, layer id, member id).
  virtual void InvalidateMembers(kDrawing& drawing, kEventContext& context);
  // Deselects all, lets every member repaint and ends the tool and the rubber band (the layer
  // stops being active).
  virtual void Deactivate(kEventContext& context);
  // Lets every member repaint (the layer becomes active).
  void Activate(kEventContext& context);
  // How many members match the search.
  [[nodiscard]] int Qry_SearchMatches(const kSearchData& search, const std::wstring& path) const;
  // The shape-id counter becomes the largest id of the members (0 without members).
  void ResetShapeCounter();

  // Called after the members' styles were re-inherited; nothing here.
  virtual void Ntfy_membersRestyled();
  // Members from the top down in rows of columns cells of cellWidth: centred in their cell at
  // y 0, tops on the row's top; rows are 70 paper units apart below the tallest of the row.
  virtual void ArrangeRows(const std::wstring& text, int columns, std::int32_t cellWidth, SDC& dc);
  // Members from the top down in a grid of cellWidth by rowHeight cells, tops at -3 in the first
  // row.
  virtual void ArrangeGrid(const std::wstring& text, int columns, std::int32_t cellWidth,
                           std::int32_t rowHeight);

  // The shape becomes the tool shape. A tool shape held already is deleted and 0 answered (the
  // tool id is cleared), else the tool id; a differing tool id becomes the tool id.
  std::int32_t SetActiveTool(std::unique_ptr<kShape> shape, std::int32_t toolId);
  // Deletes the tool shape and clears the tool id; answers 0.
  int EndTool();
  [[nodiscard]] kShape* Qry_ToolShape() const { return toolShape_.get(); }
  [[nodiscard]] std::int32_t Qry_ToolId() const { return toolId_; }
  // The tool shape now belongs to a command: the layer forgets it (and the tool id).
  kShape* ReleaseToolShape();
  // The in-place tool editor: at most one, owned by the layer; opening another deletes the
  // one held. Closing deletes it and clears the tool id; deactivation deletes it as well.
  void OpenEditor(std::unique_ptr<kLayerEditor> editor);
  void CloseEditor();
  [[nodiscard]] kLayerEditor* Qry_Editor() const { return editor_.get(); }
  // The rubber band being dragged over empty space; null when none.
  [[nodiscard]] kShape* Qry_RubberBand() const { return rubberBand_.get(); }
  void SetRubberBand(std::unique_ptr<kShape> band) { rubberBand_ = std::move(band); }

  // The text of the first member whose name (property 17) is the item name, case counting; a
  // member without a text style gets one from the drawing's effective style. Changes the member
  // directly, outside the history. Fails with 5220 (no such item) or 5219 (no text style).
  kResult Exec_TextSet(kDrawing& drawing, const std::wstring& itemName, const std::wstring& text);

  // ---- Pictures (LayerImages.cpp) ----

  // Every evidence link (property 95 naming an attachment by its property 17) becomes a copy of
  // that attachment's picture (the first picture of the layer named "Image" of its first
  // drawing), fitted centred into the link's rectangle, hidden in the form editor as the link
  // was, placed directly after the link with a new id; the link is deleted. A link whose piece
  // is missing stays. Records no undo step.
  void ReplaceEvidLinksWithImages(const kAttachColl& attachments);
  // On a layer named "Image" (any case), the first picture crops itself to the rectangle
  // (logical, y upward) in the crop mode of the tool shape's property 11001, addressed by the
  // machine's path with the picture's id pushed for the while. Nothing without a document in
  // the context's drawing context, without a picture or for a rectangle without area.
  void CropImage(kEventContext& context, kCmdMachine& machine, const LRect& rect);

  // ---- Member queries and form items (LayerForms.cpp) ----
  // Every walk goes through the members in layer order (bottom to top). Form item classes are
  // told by their registered names ("formItem", "fiFormRow"); a class nobody registered matches
  // nothing. Names compare ignoring letter case unless said otherwise.

  // Members of the class (or derived from it), appended to out.
  void CollectOfClass(const fw::RuntimeClass& cls, std::vector<kShape*>& out) const;
  // Members of any of the classes, each appended once.
  void CollectOfClasses(const std::vector<const fw::RuntimeClass*>& classes,
                        std::vector<kShape*>& out) const;
  // Members whose property equals the text exactly (letter case counting), appended to out.
  void CollectByProperty(std::uint16_t id, std::wstring_view text, std::vector<kShape*>& out) const;
  // The first member of the class whose property equals the text; that member when it is a form
  // item, else null (the search stops at the first match either way).
  [[nodiscard]] kShape* FindShapeByProperty(const fw::RuntimeClass& cls, std::uint16_t id,
                                            std::wstring_view text) const;
  // The first form item whose name (17) is the name; when none and savedToo, the first whose
  // saved name (34481) is. A current name anywhere wins over a saved name earlier on.
  [[nodiscard]] kShape* FindFormItemByName(std::wstring_view name, bool savedToo) const;
  // The first member of any class whose name (17) is the text.
  [[nodiscard]] kShape* FindShapeByTag(std::wstring_view text) const;
  // Evidence links: a link for each member that links to an attachment (kLinkSymb of link kind
  // 2 with a reference), appended to out with the path (drawing, this layer, member, 0).
  void CollectEvidenceLinks(std::int32_t drawingId,
                            std::vector<std::unique_ptr<kEvidLink>>& out) const;

  // rows becomes the form rows (fiFormRow).
  void Qry_FormRows(std::vector<kShape*>& rows) const;
  // rows becomes the form rows, items the other form items; other members are left out.
  void Qry_FormRowsAndItems(std::vector<kShape*>& rows, std::vector<kShape*>& items) const;
  // The form row whose row key text (508) is the key's text exactly; null when none.
  [[nodiscard]] kShape* FindFormRow(const CRowKey& key) const;
  // The row of type 10 (1901) that the row of the key belongs to: that row itself when it is of
  // type 10, else, by its affinity (1908: 10, 20 and 30 look forward, 40 and 50 back, others
  // nowhere), the nearest row in that direction of type 10 whose key has the same parent as the
  // given key. Null when there is none.
  [[nodiscard]] kShape* FindAffinityRow(const CRowKey& key) const;
  // Names the form rows and items of the layer under a temporary root row (qualified names,
  // occurrence numbers, missing row Guids); nothing without form rows. No geometry changes.
  void LayoutFormRows();
  // The XML output paths of the layer's form rows and items under a temporary root row; nothing
  // without form rows. Without an XmlPath (1101) on the drawing the root has no path and no
  // occurrence (-1). Otherwise the root's path is the drawing's without its trailing "/" and
  // with "[n]", n counting the form drawings of the workbook directly before this one whose
  // name in the formset (1003) is this one's exactly.
  void AssignFormXmlPaths(kWrkBk* workbook, kDrawing* drawing);
  // Reads the values of the layer's form rows and items from the case XML element the reader
  // stands on: a temporary root row named "AllForm" reads the element's children (the reader
  // is left on the element); the template workbook and page give new row occurrences. The rows
  // are laid out again after.
  void LoadFormValuesFromXml(CXmlReader& reader, kWrkBk* workbook, kDrawing* drawing,
                             kParentResources* resources);
  // Copies of the members of a row occurrence, appended to out in layer order and added to no
  // layer: the members whose saved row key (34972) is source or lies under it ("1.2" takes 1.2
  // and 1.2.5, not 1.20 or 1). A copy's row key (508) is newKey, for a member under source newKey
  // followed by the member's saved key from newKey's length on. A copied row gets a new Guid
  // (60); a copied diagram view loses its LinkScene (54). With scenes given and no LinkIntermed
  // (93) on the view, the drawing's first diagram view named as the member (ignoring case) whose
  // LinkScene names a scene of the workbook gives that scene: a copy of it, named by a new GUID,
  // is appended to scenes and becomes the view's LinkScene. Every copy is moved by the offset.
  void CloneRowShapes(const CRowKey& source, const CRowKey& newKey, const SPoint& offset,
                      kWrkBk* workbook, kDrawing* drawing,
                      std::vector<std::unique_ptr<kShape>>& out,
                      std::vector<std::unique_ptr<kDrawing>>* scenes) const;
  // Inserts the shapes, each with a new id and in their order: the first before the first member
  // whose row key (508) is greater than the key at the first index where the two differ (keys
  // equal over their common length do not count), at the end when there is none; each further
  // one after the one before. They inherit the layer's style.
  void InsertRowShapes(std::vector<std::unique_ptr<kShape>> shapes, const CRowKey& key);
  // The same, before the member with the id that the caller found as that first member (0: at
  // the end).
  void InsertRowShapesBefore(std::vector<std::unique_ptr<kShape>> shapes, std::int32_t beforeId);
  // Moves the member to the end of the layer's order, keeping its id; nothing when it is not
  // a member.
  void MoveShapeToEnd(std::int32_t id);
  // Gives the members the rows they lie in, the rows taken in the given order: every member's
  // collapse mark (509) is cleared; a member that is no form row and whose bound rect's centre
  // lies in a row's bound rect (edges included) takes the row's key (508) and moves in the
  // layer's order to directly after the row or after the member that took the row's key before
  // it. A member inside several rows ends with the key of the last. Every member then saves its
  // keys (kShape::Exec_SaveOriginalProps).
  void AssignItemsToRows(const std::vector<kShape*>& rows);

  // out becomes the reference expanded over the form items whose name matches it: empty when
  // the reference holds no "[*]". A part before the first "!" (the page) and after the last "."
  // (the field) stay around each matching name, the names joined by ",":
  // "Page!Row[*].Value" over Row[1] and Row[2] gives "Page!Row[1].Value,Page!Row[2].Value".
  void ExpandNameWildcard(std::wstring& out, std::wstring_view reference) const;
  // The same expansion as a result.
  [[nodiscard]] std::wstring Qry_MatchingItemNames(std::wstring_view pattern) const;

  // 1 and the union of the selected members' bound rects; 0 when nothing is selected.
  int Qry_SelectedShapes(LRect& rect) const;

  // ---- Selection and position queries (LayerQueries.cpp) ----
  // True when any shape is selected: rect becomes the union of the selected members' bound
  // rects, an all-zero rect giving way to the next one (all zeros when no selected id is found).
  // False, rect untouched, when nothing is selected.
  bool Qry_SelectionRect(LRect& rect) const;
  // The measurement point nearest to the position among the members' (stations of station
  // lines, located markers of triangulation networks, measured points of placed symbols): the
  // first candidate, then only strictly nearer ones. False, found untouched, without one.
  bool Qry_NearestMeasurementPoint(const SPoint& position, SPoint& found) const;
  // One path (this layer's id, then the member's ids) per selected member in selection order.
  [[nodiscard]] std::unique_ptr<kMultShapePath> Qry_SelectionPaths() const;
  // Appends the members other than the template that lie within it: a linear member when more
  // than two of five points along its outline (0, 1/4, 1/2, 3/4, all of its length) hit the
  // template's outline, any other when the centre of its bound rect does.
  void Qry_ShapesWithin(const kShape& shape, double& tolerance, std::vector<kShape*>& out) const;
  // Appends the ids of the members after the shape; nothing when it is not a member.
  void Qry_IdsAbove(const kShape& shape, std::vector<std::int32_t>& out) const;
  // The page borders (Class "pageborder") take the vertical extent of the printed members,
  // each kept inside it by half its line weight.
  void FitPageBorders();
  // True when the name is "Field Measurements" exactly.
  [[nodiscard]] bool Qry_IsFieldMeasurements() const { return name_ == L"Field Measurements"; }

  // The one shape this layer defines as a symbol (SymbolShape.cpp): a linear symbol along a
  // member marked as the axis, a copy of a lone member, or a placed symbol of all members, styled
  // and labelled from the layer ("SymbolText") and set up for the target scale; the drawing's
  // line width stands in for a layer without one. Null for an empty layer or when nothing can be
  // built (an articulated symbol among them). The caller owns the shape.
  [[nodiscard]] std::unique_ptr<kShape> MakeSymbolShape(const kScale& scale,
                                                        const kDrawing* drawing) const;
  // An attachment's icon for the drawing (LinkSymbol.cpp): a link symbol to the attachment made
  // from the link-symbol library's drawing named by the icon kind and the drawing kind's suffix
  // ("_P" for kinds 2 and 5, "_C" for 4), sized to the drawing's content for kinds 4 and 5, with
  // a text node from this layer's text style unless the symbol has one. The library is read
  // afresh each time; the icon is not added here. Null when the library, its drawing or a
  // placed symbol of it is missing. The caller owns the shape.
  [[nodiscard]] std::unique_ptr<kShape> MakeLinkSymbol(kDrawing& drawing,
                                                       const std::wstring& iconKind,
                                                       const std::wstring& attachment) const;

  [[nodiscard]] kShapeManager& Manager() { return manager_; }
  [[nodiscard]] const kShapeManager& Manager() const { return manager_; }
  [[nodiscard]] const std::wstring& GetName() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  [[nodiscard]] std::uint32_t GetLayerFlags() const { return layerFlags_; }
  void SetLayerFlags(std::uint32_t flags) { layerFlags_ = flags; }

 private:
  // Repairs a loaded layer by its name.
  void RepairByName();
  // The members' pass of Rira and RiraClipped; clip null draws every visible member.
  void RiraMembers(SDC& dc, const LRect* clip);
  // On a "Symbol" layer the fill's reference rectangle becomes the layer's annotation frame.
  void SpanSymbolFill();
  // The selection pass and the handle pass; clip null draws every selected member.
  void RiraSelection(SDC& dc, const LRect* clip);
  // A drawing tool's command (LayerTools.cpp): ends the running tool (whose name id and tool id
  // were taken before the command) and, unless the command switches it off, starts its own.
  // False for any other command.
  bool Exec_toolCommand(const event_cmd& event, kCmdMachine& machine, std::uint32_t runningNameId,
                        std::int32_t runningToolId);

  std::wstring name_;
  kShapeManager manager_;
  std::uint32_t layerFlags_ = 0;
  std::unique_ptr<kShape> rubberBand_;
  std::unique_ptr<kShape> toolShape_;
  std::int32_t toolId_ = 0;
  std::unique_ptr<kLayerEditor> editor_;
};

// The first of the rows whose row key text (508) is the key's text exactly ("1.2" is not
// "1.20"); null when none.
// The shape's row key (508): the parsed one the shape keeps, else its property read now.
[[nodiscard]] CRowKey RowKeyOf(const kShape& shape);
// A form row's extent: the bounding rectangle of its figure, the shape's bounds without one.
[[nodiscard]] LRect RowFigureRect(const kShape& shape);
[[nodiscard]] kShape* FindFormRowByKey(const CRowKey& key, const std::vector<kShape*>& rows);
// Appends, in input order, the rows of type 10 (1901) whose saved row key (34972) reads as k2 and
// whose current key's parent is k1. Nothing when k2 is empty.
void FilterFormRowsByKey(const CRowKey& k1, const CRowKey& k2, const std::vector<kShape*>& rows,
                         std::vector<kShape*>& out);
