// A drawing (one scene of a workbook) as far as the editor core needs it: its layers by id and
// name with the active layer, selection along an id path, its scale, its flag word 2, its undo
// history, the editor commands Undo, Redo and the post-action refresh, and the dispatchers that
// run one action through a command machine.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/LogFont.h"
#include "fw/draw/ImageBuffer.h"
#include "model/coll/ShapeColl.h"
#include "model/scale/Scale.h"
#include "model/shape/Shape.h"
#include "resources/CommandIds.h"

namespace fw {
class DeviceContext;
class Object;
class XmlDocument;
}  // namespace fw
class kCaseDocument;
class kBM;
class CRowKey;
struct svgDiagramView;
struct NavEntry;
class kCmdHistory;
class ContentFile;
class CXmlReader;
class CXmlWriter;
class kFormHelper;
class kFormIndex;
class kLayer;
class kSearchData;
class kWrkBk;
class event_cmd;
class event_multShapeAttrib;
class event_riraWndState;
class event_settingsChange;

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
  static constexpr std::uint16_t kPropIconLabel = 30;
  static constexpr std::uint16_t kPropVerticalLines = 1004;
  // Print mode of older forms: 10 printed and shown, 20 hidden in the form editor; turned into
  // flags at load.
  static constexpr std::uint16_t kPropLegacyPrintMode = 1023;
  // Flag word 1 bits.
  static constexpr std::uint32_t kFlagHideInFormEditor = 0x4000000;
  static constexpr std::uint16_t kPropHorizontalLines = 1005;

  // Bits of flag word 2.
  // A fixed text height (property 15) waits to be applied at the next paint.
  static constexpr std::uint32_t kFlagTextCalcPending = 0x1;
  static constexpr std::uint32_t kFlagKeepTextHeight = 0x2;
  static constexpr std::uint32_t kFlagShowAlignLines = 0x8;
  static constexpr std::uint32_t kFlagGuidName = 0x10;

  // Editor commands the drawing answers itself.
  static constexpr int kCmdRefresh = ids::commands::kRefresh;
  static constexpr int kCmdUndo = ids::commands::kUndo;
  static constexpr int kCmdRedo = ids::commands::kRedo;

  kDrawing();
  kDrawing(std::wstring name, const kScale& scale);
  ~kDrawing() override;

  // Schema 11: flag word 2, the shape record, the history's change counter, the SVG text block,
  // the name, the attached shape, then the settings (layers, active layer id, scale).
  void Serialize(fw::Archive& archive) override;
  // SVG: the root "svg", its viewport group and one group per layer.
  void SvgWrite(SvgWriter& writer) override;
  // The settings alone.
  void SerializeState(fw::Archive& archive) override;
  [[nodiscard]] ExtFlagWord Qry_ExtFlags() override;

  [[nodiscard]] kShape* Qry_ChildByIdPath(const ShapeIdPath& path, int index, int end) override;
  [[nodiscard]] kShape* Qry_ShapeByIdPath(const ShapeIdPath& path, int index, int end) override;
  // The active layer's id followed by its single selected shape's ids; empty unless exactly
  // one shape is selected.
  bool Qry_CollectIds(std::vector<std::uint32_t>& ids) const override;
  // Every layer gets the broadcast; on a form "FORMSET_PRESAV" then applies the row layouts
  // (Form_ApplyRowLayouts) and "FORMSET_POSTSAV" deletes the rows (Form_DeleteRows).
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
  // The first form page (in workbook order) with a drawing view whose LinkScene is this
  // drawing's name, and that view's Name; false when none (or when viewName is not empty on
  // entry) (DrawingDependentViews.cpp).
  bool FindLinkingFormView(kWrkBk& workbook, std::wstring& formName, std::wstring& viewName);
  // Before editing: 1008 and 1009 become the width and height in inches ("%.2f") of the diagram
  // view that shows this drawing (FindLinkingFormView), measured on its page's scale; without
  // one an image drawing takes the photo page's viewport (5 by 4 without it). Else unchanged.
  void UpdateSizeProperties(kCaseDocument* document, kWrkBk* workbook);
  [[nodiscard]] kLayer* Qry_ActiveLayer();
  [[nodiscard]] std::int32_t Qry_ActiveLayerId() const { return activeLayerId_; }
  // Empty when there is no active layer.
  [[nodiscard]] std::wstring Qry_ActiveLayerName();
  // Makes the named layer active (the old one is deactivated when a context is given).
  bool ActivateLayer(std::wstring_view name, kEventContext* context);
  void SetActiveLayerId(std::int32_t id) { activeLayerId_ = id; }

  // ---- Form entry items (DrawingForms.cpp) ----
  // Lookups on the layer named "Form Entry" exactly (the first of that name), but for the tag
  // lookup, which names its layer; each answers nothing without its layer. Form item classes are
  // told by their registered names.

  // Copies of the shapes of the row whose current row key (508) on the "Form Entry" layer is
  // templateKey, made on the "Form Lines" and "Form Entry" layers by kLayer::CloneRowShapes under
  // newKey and moved vertically so that the copied row's top lies at top: appended to lines and
  // entries, in no layer (copied scenes of diagram views go to scenes when given). Answers the
  // row's height, top - bottom of its figure; 0 and no copies when either key is empty or there
  // is no such row.
  std::int32_t Form_OffsetRowItems(const CRowKey& templateKey, const CRowKey& newKey,
                                   std::int32_t top, kWrkBk* workbook,
                                   std::vector<std::unique_ptr<kShape>>& lines,
                                   std::vector<std::unique_ptr<kShape>>& entries,
                                   std::vector<std::unique_ptr<kDrawing>>* scenes);
  // The same copies for a row occurrence's source key; the answer is the height of the first
  // entry copy that is a form row whose saved key (34972) is the source key, else 0.
  std::int32_t Form_CloneRowItems(const CRowKey& source, const CRowKey& newKey, std::int32_t top,
                                  kWrkBk* workbook, std::vector<std::unique_ptr<kShape>>& lines,
                                  std::vector<std::unique_ptr<kShape>>& entries,
                                  std::vector<std::unique_ptr<kDrawing>>* scenes);
  // Every shape of every layer gets the row change (kShape::Form_RowReposition) in layer and
  // shape order; the shapes a removal (kind 3) collects are added to collector when given.
  void Form_RowRepositionAll(int kind, const CRowKey& key, std::int32_t height,
                             ShapePathCollector* collector);
  // Takes the shapes of the row (its key or under it) off the "Form Lines" and "Form Entry"
  // layers into lines and entries, after moving the later shapes up by the row's height and
  // renumbering their keys (kind 3). Nothing for a row without a key.
  void Form_RemoveRowShapes(kShape& row, std::vector<std::unique_ptr<kShape>>& lines,
                            std::vector<std::unique_ptr<kShape>>& entries);
  // Collapses the row (kind 7 with its height, which RowHeightExpanded keeps); with
  // showPlaceholder its type-20 child (its key with a last index 0) is shown again in its place.
  // Nothing for a row without a key.
  void Form_CollapseRow(kShape& row, bool showPlaceholder);

  // ---- The page's form rows (DrawingRowPages.cpp) ----
  // Rows are the form rows (fiFormRow) of the "Form Entry" layer in layer order; a page without
  // that layer has none. A row without a key (508) is never moved, removed or collapsed.

  // Every row with a key that is collapsed (509 set) and keeps a positive RowHeightExpanded
  // (1905) is expanded (kind 6 with that height) and its RowHeightExpanded cleared.
  void Form_ExpandAllRows();
  // Clears kFlagTextCalcPending (bit 0x1 of flag word 2). A page that is not banded loses its "Form
  // Rows" layer; its placeholder rows (type 20) are collapsed, then the rows flagged to start
  // collapsed (flag word 1 bit 0x4000000, RowHeightExpanded below 1) deepest key first with their
  // placeholder shown, and the rows are laid out. The banded page's rows are not available yet
  // (logged once).
  void Form_RecalcRows();
  // The page's element in the implicit case XML (WrkBkCaseXml.cpp), named by its XML-safe name
  // in formset (1003): its row regions on a row-region page (an empty content row is left out
  // while rows may still be added), else "AllForm" with the "Form Entry" rows and items.
  void StoreFormPageToImplicitXml(CXmlWriter& writer, kBroadcastResources& context);
  // Loads the page's values from the "AllForm" element the reader stands on, the formset page
  // of the formset workbook as template, then re-lays its rows.
  void Form_LoadEntryValuesFromXml(CXmlReader& reader, kWrkBk* formsetWorkbook,
                                   kDrawing* formsetPage, kBroadcastResources& context);
  // 1 without rows on the page, else the row's emptiness over the layer's rows and items.
  [[nodiscard]] int Form_QryRowIsEmpty(kShape& row);
  // kLayer::LayoutFormRows of the "Form Entry" layer.
  void Form_LayoutRows();
  // The XML output paths of the rows and items (kLayer::AssignFormXmlPaths of "Form Entry" with
  // the resources' workbook and this page); nothing without the layer.
  void Form_RebaseRowXmlPaths(kParentResources* resources);
  // The formset pre-save of the page: without "Form Entry" or "Form Rows" nothing changes.
  // The rows of "Form Entry" are deleted and made anew from the first row layout (kFormLayout)
  // of "Form Rows" (not available yet: logged once, no rows made); the new rows take their
  // tree from their geometry under a root row over the page (fiFormRow::Exec_FormsetPreSave
  // with the payload), every layer's shapes lose their collapse marks (509) and the other
  // shapes take the key of the last row holding their centre (on "Form Entry" moving after that
  // row), and each row is narrowed horizontally to the content rectangle ("Form Entry" joined
  // with "Form Lines").
  void Form_ApplyRowLayouts(kBroadcastResources* payload);
  // Removes empty further occurrences one per pass until none is left: a leaf row of affinity 0
  // and type 0 or 10 that is empty goes with its outermost empty enclosing occurrence (type 10,
  // index 1906 above 0, affinity 0), else alone when it is such an occurrence itself; any other
  // row goes when it is hidden when empty (row flag word 13 bit 0x8), is empty and is not of
  // type 10. The shapes removed are deleted; a first occurrence always stays.
  void Form_RemoveEmptyRows();
  // Collapses (kind 7, RowHeightExpanded untouched) one by one every shown row (509 empty) that
  // is a placeholder (type 20), is not printed (flag word 1 bit 0x2000) or is hidden when empty
  // and empty.
  void Form_CollapseUnprintedRows();
  // With a "Form Rows" layer: whether it holds a form layout shape (kFormLayout); without: whether
  // the page has rows.
  [[nodiscard]] bool Form_QryHasRowDefinitions();
  // Removes and deletes every row, then the layer's shape counter becomes its largest member id.
  void Form_DeleteRows();

  // The "Form Rows" layer when it holds no form layout shape and has a non-empty extent: the
  // page's rows are then its dynamic rows. Null otherwise.
  [[nodiscard]] kLayer* Form_QryRowsLayerWithoutLayout();
  // ---- Row output pages (DrawingPrintPages.cpp) ----
  // The page's rows are poured onto print host pages; this page is the print builder's copy.
  // A new print host page, the caller's: a copy of the formset form hostName with its "Body"
  // shape taken out (body receives its bounding rectangle), else a plain page named from
  // property 1003 and "_Print" with empty "Form Lines" and "Form Entry" layers (body zero).
  [[nodiscard]] std::unique_ptr<kDrawing> Form_CreatePrintHostPage(kCaseDocument* caseDocument,
                                                                   const std::wstring& hostName,
                                                                   LRect& body);
  // Builds the output pages of the page's rows on dc and appends them to printBook; onPage is
  // called at the start of every output page. Nothing without "Form Entry" and "Form Lines".
  void Form_RowOutputPagesPrepare(SDC& dc, kWrkBk& printBook, kCaseDocument* caseDocument,
                                  std::function<void()> onPage);
  // The form item with the id; null when the member with the id is no form item.
  [[nodiscard]] kShape* FindFormEntryItemById(std::int32_t id);
  // Every form item with an EnableRule (1107) that the formset has registers itself with the
  // sources of the rule: once with the rule element when that has a non-empty "Action", else
  // once for each of its "Ruleset" children. Nothing without a document.
  void Form_RegisterRuleDeps(kCaseDocument* document, kWrkBk& workbook);
  // The form data document of the page's "Form Entry" items with an XmlPath (1101), in layer
  // order (DrawingFormExchange.cpp). store 1 writes their values under one root element named
  // by the first path's first step; the rest of each path names nested elements, each "[n]"
  // the (n + 1)th of its name. store 0 reads the values back, a path's "[n]" looked up as
  // "[n + 1]"; an item with flag 0x4000 (word 1) shows its non-empty Label in front.
  void Form_ExchangeData(fw::XmlDocument& xml, int store);
  // -- formset localisation (DrawingLocalization.cpp) --
  // Appends the scene's entry to "/*/sceneList": "form" (SceneType 1) or "drawing" named by the
  // scene, its FormGroupLabel, Label and, for forms, FormNavLabel as elements named by the
  // property table, each with "FsetText" and a "LocText" child holding the text. Scenes named
  // "Formset Tables" or "Edit Rules" (any case) and documents without the list write nothing.
  void StoreLocalizationXml(kCaseDocument* document, kWrkBk* workbook, fw::XmlDocument& xml);
  // Reads the scene's entry (found by its name in a formset, else by property 1003): each
  // property element with a "LocText" child sets every property of that name (any case) to the
  // text, or to the map's translation of it.
  void LoadLocalizationXml(kCaseDocument* document, kWrkBk* workbook, fw::XmlDocument& xml,
                           const std::map<std::wstring, std::wstring>& translations);
  // kLayer::FindShapeByProperty on the layer.
  [[nodiscard]] kShape* FindFormEntryItem(const fw::RuntimeClass& cls, std::uint16_t id,
                                          std::wstring_view text);
  // kLayer::FindFormItemByName on the layer. Found nowhere and with a workbook in the context,
  // a form continued over pages of the same name in formset (1003) is searched backwards: the
  // page just before this one goes on when its 1003 is this page's exactly.
  [[nodiscard]] kShape* FindFormEntryItemByName(std::wstring_view name,
                                                const kParentResources* context, bool savedToo);
  // kLayer::FindShapeByTag on the layer of that name (compared exactly); null without it.
  [[nodiscard]] kShape* FindShapeByTag(std::wstring_view layerName, std::wstring_view text);
  // The members of any of the classes, each appended once.
  void Qry_FormEntryItemsOfKind(const std::vector<const fw::RuntimeClass*>& classes,
                                std::vector<kShape*>& out);
  // Appended in member order: the diagram views (fiDrView), the rich texts (fiRichText) and the
  // evidence links (fiEvidLink) whose target (95) is empty.
  void Qry_FormDiagramViews(std::vector<kShape*>& out);
  // The diagram views (fiDrView) of the "Form Entry" layer in member order; out is emptied
  // first.
  void CollectFormDiagramViews(std::vector<kShape*>& out);
  // The drawing views of the workbook's form pages that show this drawing directly (their
  // LinkScene names it), in page and member order, with the form page of the first; false
  // when none does. Property 2002 of an item is the view key it shows.
  [[nodiscard]] bool Qry_DependentDiagramViews(const kWrkBk& workbook, kDrawing*& form,
                                               std::vector<kShape*>& items) const;
  // The form page whose first drawing view shows this drawing, by name, and that view's Name
  // (17); false, both emptied, when no form page shows it.
  [[nodiscard]] bool Qry_HostForm(const kWrkBk& workbook, std::wstring& formName,
                                  std::wstring& viewName) const;
  // The form rows that show this drawing: the form page, its drawing views that show it, the
  // owning row of the first view that names it (null when none qualifies) and the owning rows
  // of the others, by order (1906). Rows whose parent row carries the flag 0x2000 are left out.
  struct DiagramRows {
    kDrawing* form = nullptr;
    std::vector<kShape*> views;
    kShape* row = nullptr;
    std::vector<kShape*> others;
  };
  // False, with the outputs emptied, when no form row shows the drawing.
  [[nodiscard]] bool Qry_DependentDiagramRows(const kWrkBk& workbook, DiagramRows& out) const;
  // A view-list text other than property 1026 replaces it and the rows of the form that shows
  // the drawing are rebuilt from the new list (DrawingViewRows.cpp): a view-body row per view
  // after the primary one. An equal text changes nothing. True when it changed.
  bool SetDiagramViewsJson(kParentResources& context, std::wstring_view views);
  using DiagramViews = std::vector<std::shared_ptr<svgDiagramView>>;
  // Gives the views whose keys the row's XML names their descriptions, legends and order (the
  // primary's texts are remembered for the whole diagram, key 0), then sorts the views after
  // the first by order. Nothing without the form's "Form Entry" layer.
  void ReadViewTextsFromRowXml(kDrawing& form, kParentResources& context, kShape& row,
                               DiagramViews& views);
  // With other rows, these go but the first, whose values are cleared, and the row's extra
  // view-body rows go; else the view items show the primary view's rectangle when it has one.
  static void UpdateViewRows(kParentResources& context, kShape& row, const DiagramViews& views,
                             const std::vector<kShape*>& items, std::vector<kShape*>& others);
  // On the form: the row loads the "DiagramBody" XML of the views through the master form, which
  // adds or removes its view-body rows. remembered is the diagram whose texts stand in for the
  // primary view's.
  void BuildDiagramBodyXml(kParentResources& context, kShape& row, const DiagramViews& views,
                           const kDrawing& remembered);
  // The "DiagramBody" XML of the views with this drawing's remembered texts.
  [[nodiscard]] std::wstring DiagramBodyXml(const DiagramViews& views) const;
  [[nodiscard]] const std::wstring& Qry_RememberedDescription() const {
    return rememberedDescription_;
  }
  [[nodiscard]] const std::wstring& Qry_RememberedLegend() const { return rememberedLegend_; }
  [[nodiscard]] std::vector<kShape*> Qry_FormDiagramViewList();
  void Qry_FormRichTexts(std::vector<kShape*>& out);
  void Qry_EvidenceLinksWithoutTarget(std::vector<kShape*>& out);
  // Appends the in-place editor of every shown form item in member order (items without one are
  // skipped); the resources go to each editor.
  void CreateEntryControls(std::vector<std::unique_ptr<fw::Object>>& out,
                           kParentResources* resources);

  // ---- Selection ----

  // Clears every layer's selection, then selects the shape the path names.
  void SelectByIdPath(const ShapeIdPath& path, kEventContext& context);
  void DeselectAllLayers(kEventContext& context);
  void ClearSelection(kEventContext& context) { DeselectAllLayers(context); }
  // Whether the shape the path names is selected in its layer.
  [[nodiscard]] bool Qry_IsSelected(const ShapeIdPath& path);
  // The id paths of all shapes of the class in all layers.
  [[nodiscard]] std::vector<ShapeIdPath> Qry_ShapesOfClass(const fw::RuntimeClass& cls);
  // Counter tops: the (layer, shape) paths of the other shapes of every layer lying on the
  // shape: a line when three of the five points at 0, 1/4, 1/2, 3/4 and all of its length hit the
  // shape (tolerance 0), any other shape when the centre of its bound rect does.
  [[nodiscard]] std::vector<ShapeIdPath> Qry_ShapesLyingOn(const kShape& host);

  // ---- Properties, scale and style ----

  [[nodiscard]] const std::wstring& GetName() const { return name_; }
  // Property 18, else property 1003 (the name in the formset), else the name.
  [[nodiscard]] std::wstring Qry_Caption() const;
  // The saved views of the views JSON (1026), appended: the primary view first (the last one
  // marked so), then the others in JSON order. Without a primary view, the primary view of the
  // whole diagram (key 0) named by the caption leads (DrawingNavEntries.cpp).
  void CollectDiagramEntries(std::vector<std::shared_ptr<svgDiagramView>>& out) const;
  // The scene's lines of the navigator's forms list, appended: its own line (kind 2), then the
  // lines each diagram view and rich text of its "Form Entry" layer adds for the scene it shows
  // (those scenes' ids leave remainingIds). A hidden scene (flag word 1 0x4000000) adds nothing
  // unless the document is a formset. The workbook is the one the items' scenes are found in.
  void CollectNavEntries(kCaseDocument* document, kWrkBk* workbook, std::vector<NavEntry>& entries,
                         std::vector<std::int32_t>& remainingIds);
  // A new site diagram in the user's units, "Diagram 1" with the layers "Streets", "Symbols" and
  // "Field Measurements", set up as a new scene. Fixed defaults of the conversion context: its
  // drawing name and " 1", the imperial scale with its divisor, no setting read.
  [[nodiscard]] static std::unique_ptr<kDrawing> CreateDefaultDiagram();
  // The attached bitmap's picture written over the file from its start; false when the attached
  // shape is not a bitmap or holds no bytes.
  bool WriteAttachedPicture(ContentFile& file) const;
  // A copy of the attached bitmap shape without its frame flag; null when it is not a bitmap.
  [[nodiscard]] std::unique_ptr<kShape> Qry_AttachedPictureCopy() const;
  // The shape kept beside the layers (the picture of an image page, the shape of a symbol
  // drawing); null when none.
  [[nodiscard]] kShape* Qry_AttachedShape() const { return attached_.get(); }
  void SetAttachedShape(std::unique_ptr<kShape> shape) { attached_ = std::move(shape); }
  // The form index, made on the first request and shared.
  [[nodiscard]] std::shared_ptr<kFormIndex> Qry_FormIndex();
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
  // Stores the scale; the style's line widths and every layer are scaled by the old scale's
  // ratio to it (kScale::RatioTo) when that is not 1, and never by a factor that is 0 or not
  // finite (recorded once); then "SCALE_POST_CHANGE" is broadcast.
  void SetScale(const kScale& scale);
  // Property 82.
  [[nodiscard]] int Qry_SceneKind() const { return Qry_PropertyInt(kPropSceneKind); }
  [[nodiscard]] bool Qry_IsForm() const { return Qry_SceneKind() == kKindForm; }
  [[nodiscard]] std::uint32_t GetDrawingFlags() const { return drawingFlags_; }
  void SetDrawingFlags(std::uint32_t flags) { drawingFlags_ = flags; }
  // The text zoom for a device context (the screen's when null): the drawing fitted onto the
  // page of 1008 by 1009 inches (the settings' print box, 7.5 by 7.5 without keys, when unset).
  [[nodiscard]] double Qry_TextZoomFactor(fw::DeviceContext* dc);
  // Picture adjustments: the cached image (the icon made from the picture) and its revision (83)
  // go; the next navigation paint makes it again.
  void DropImageCache();
  // ---- Set-up and text heights ----

  // Brings a new drawing into its working state: name, kind from the layers when it has none,
  // then a form's rows, or a diagram's layers, scale, street layer and text height, centred at
  // the origin and turned by the degrees.
  void InitAfterCreate(std::wstring name, std::int16_t degrees);
  // With a "Streets" layer: the "Field Measurements" layer as the setting asks, "Sat Image"
  // renamed "Map"; then a coarse scale raised to the application's resolution when the drawing
  // stays within the coordinate limit.
  void UpgradeLayersAndScale();
  // A scale coarser than the standard one (inch to foot below the model units per foot, or
  // centimetre to metre below those per metre) takes the standard one when every edge of the
  // bounds times the factor stays strictly inside half the coordinate range. Fixed defaults of
  // the conversion context: its divisors and range; else the settings'.
  void NormalizeScale();
  // The "Streets" street layer's default travel-lane widths.
  void ApplyStreetDefaults();
  // The street layer's pending lane widths.
  void ConformStreetLayer();
  // The text height setting ("ImageTextHeight" for image drawings) on the drawing's text style.
  void ApplyDefaultTextHeight();
  // A text height text on the drawing's text style: a bare number of points (1 to 72), a size
  // in points, or a length through the scale. False, changing nothing, for any other text.
  bool SetDefaultTextHeight(std::wstring_view text);
  // While flag 0x1 of word 2 is set: a positive property 15 becomes the height of a text style
  // given in points (the drawing's, then the "Field Measurements" layer's), then the flag and the
  // property are cleared.
  void ApplyFixedTextHeight();
  // A form page about to be shown for data entry: an empty dynamic row at its end and its
  // FormReady script.
  static void Form_PrepareEntry(kDrawing& drawing, kEventContext& context);
  // The drawing's form helper, made on the first request.
  [[nodiscard]] kFormHelper& GetFormHelper();
  // The drawing views of the resources' workbook's form pages that show this drawing (their
  // linked scene) take the extent as their DrawingBBox (2001) "left,top,right,bottom"; an empty
  // extent, or a view in a view-body row showing no saved view (ViewKey 0), removes it.
  // Nothing without a workbook (DrawingDependentViews.cpp).
  void ResolveDependencies(kParentResources& resources, const LRect& extents);

  // ---- Effective styles ----

  // The attribute in effect at the id path: from the innermost level whose style sets it (the
  // addressed shape, then its containers, the layer, finally the drawing; an empty path is the
  // drawing alone), else the default. inherited is 0 when the addressed level sets it, else 1.
  // Black by default.
  [[nodiscard]] viColor Qry_EffectiveLineColor(const ShapeIdPath& path, int& inherited);
  [[nodiscard]] std::uint16_t Qry_EffectiveLinePattern(const ShapeIdPath& path, int& inherited);
  // The head's line weight where it is marked set; 0 by default.
  [[nodiscard]] std::uint16_t Qry_EffectiveLineWidth(const ShapeIdPath& path, int& inherited);
  // White by default; a colour from an outer level carries flag bit 0.
  [[nodiscard]] viColor Qry_EffectiveFillColor(const ShapeIdPath& path, int& inherited);
  // 1 by default.
  [[nodiscard]] std::uint16_t Qry_EffectiveFillPattern(const ShapeIdPath& path, int& inherited);
  // The font of a text node that marks it set; the default label font otherwise.
  [[nodiscard]] fw::LogFont Qry_EffectiveFont(const ShapeIdPath& path, int& inherited);
  // The same font without the flag; always answers true.
  bool Qry_EffectiveFont(const ShapeIdPath& path, fw::LogFont& out);
  // out becomes a new text style merged from the text nodes along the path: each marked
  // attribute from the innermost level that marks it; margin, constraints and text from the
  // addressed shape only. Always answers true.
  bool Qry_EffectiveTextStyle(const ShapeIdPath& path, ksText& out);
  // The addressed shape's text and property; empty when the path names nothing.
  [[nodiscard]] std::wstring Qry_TextAtPath(const ShapeIdPath& path);
  [[nodiscard]] std::wstring Qry_PropertyAtPath(const ShapeIdPath& path, std::uint16_t id);

  // What the attribute bar shows for several selected shapes.
  struct SelectionAttributes {
    static constexpr std::uint32_t kLineColor = 0x1;
    static constexpr std::uint32_t kLineWidth = 0x2;
    static constexpr std::uint32_t kLinePattern = 0x4;
    static constexpr std::uint32_t kFillColor = 0x8;
    static constexpr std::uint32_t kFontHeight = 0x10;
    static constexpr std::uint32_t kBold = 0x20;
    static constexpr std::uint32_t kItalic = 0x40;
    static constexpr std::uint32_t kUnderline = 0x80;
    static constexpr std::uint32_t kTextColor = 0x100;
    static constexpr std::uint32_t kAll = 0x1FF;

    // A bit stays while every shape has the first shape's value.
    std::uint32_t sameMask = kAll;
    // A bit goes when some shape sets the attribute itself.
    std::uint32_t ownMask = kAll;
    viColor lineColor;
    std::uint16_t lineWidth = 0;
    std::uint16_t linePattern = 0;
    viColor fillColor;
    std::int32_t fontHeight = 0;
    // Weight 700.
    bool bold = false;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    viColor textColor;
  };
  // The paths start with the same layer id; a shape that does not set an attribute has the
  // layer's value. Only the masks are set when the first path names no layer.
  void Qry_SelectionAttributes(const std::vector<ShapeIdPath>& selection, SelectionAttributes& out);

  // ---- Placement defaults ----

  static constexpr std::uint16_t kPropFile = 8;
  static constexpr std::uint16_t kPropTxtPosn = 12;
  static constexpr std::uint16_t kPropSource = 32;
  static constexpr std::uint16_t kPropSymbolPath = 505;
  // Flag word 1 bit of an icon's picture.
  static constexpr std::uint32_t kFlagIconBorderRira = 0x1000;

  // The symbol the "Symbol" layer builds, with its defaults, not yet on any layer; null without
  // that layer or when it builds nothing. A library symbol's path, when given, becomes the
  // shape's "SymbolPath" before the defaults.
  [[nodiscard]] std::unique_ptr<kShape> AddSymbol(const kScale& scale,
                                                  const std::wstring& symbolPath = {});
  // The defaults a built symbol gets: its source (this drawing's file and name), the symbol
  // library's display text for its symbol path as its text (SymbolHooks) and, with fillWhite, a
  // white fill (a placed symbol's members' fills too) unless its source keeps its own fill, and
  // black for white text.
  void ApplySymbolDefaults(kShape& symbol, bool fillWhite);
  // The shape a drag shows: from the "Drag Image" layer (a placed symbol of its shapes without
  // a label place when it has several), or the symbol, white unless of class "ers", when that
  // layer is missing or empty in both directions; null when there is none.
  [[nodiscard]] std::unique_ptr<kShape> NewDragImage(const kScale& scale);
  // A characteristic length of the drawing by its scene kind, in logical units.
  [[nodiscard]] std::int32_t Qry_BaseSize() const;
  // The length unit of new decorations: a hundredth of the larger side of the bounding
  // rectangle, a twentieth of the base size for an empty drawing.
  [[nodiscard]] std::int32_t Qry_SizeUnit() const;
  // A linear shape of the base size prepared for the layer; null without the linear shapes.
  [[nodiscard]] std::unique_ptr<kShape> NewDefaultLine(std::int32_t layerId);
  // A dimension line of one size unit set up for the layer; null without the linear shapes.
  [[nodiscard]] std::unique_ptr<kShape> NewDimensionLine(std::int32_t layerId);
  // An icon of the attached shape over a label box (or a plain frame) named as the drawing.
  [[nodiscard]] std::unique_ptr<kShape> MakeIcon(const std::wstring& label, std::int32_t width,
                                                 std::int32_t height, const ksText* textStyle);
  // The members of that icon: a clone of the attached shape centred at x 0 with its top at 0 and
  // the label box below it; without an attached shape the 56 by 32 frame at the origin.
  [[nodiscard]] std::vector<std::unique_ptr<kShape>> BuildIconMembers(const std::wstring& label,
                                                                      std::int32_t width,
                                                                      std::int32_t height,
                                                                      const ksText* textStyle);
  // The drawing's property page: ids and (word, bit) options by scene kind.
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;

  // ---- Painting and pictures ----

  // A form's paper size in inches (decimal texts).
  static constexpr std::uint16_t kPropPaperWidth = 1010;
  static constexpr std::uint16_t kPropPaperHeight = 1011;
  // The alignment lines' colour value (blue).
  static constexpr std::int32_t kAlignLineColor = 0xFF0000;

  // A rendered bitmap: its pixels and the bits per pixel it stands for (1: black and white).
  struct Bitmap {
    fw::ImageBuffer image;
    int bitsPerPixel = 24;
    // Image export: the logical rectangle the whole bitmap covers.
    LRect bitmapArea;
  };
  // A metafile picture: mapping mode 8 (anisotropic), its extents in hundredths of a
  // millimetre, and the picture itself, an SVG document.
  struct MetafilePict {
    int mapMode = 0;
    int xExt = 0;
    int yExt = 0;
    std::string svg;
  };

  // Transforms reach every layer; Scale scales the drawing's style first and re-inherits after.
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Transform(const kMatrix& matrix) override;
  void Scale(double factor) override;
  void RotateAbout(double radians, const SPoint& pivot) override;
  // Every visible layer under the drawing's style, the underlay first; layers other than the
  // active one (and "Field Measurements") dimmed in editing contexts (RiraClipped: always).
  // The alignment lines follow when shown in an editing context that does not print.
  void Rira(SDC& dc) override;
  void RiraClipped(SDC& dc, const LRect& clip) override;
  // The active layer's selection pass at dim level 0; nothing without an active layer.
  void RiraActive(SDC& dc) override;
  void RiraActiveClipped(SDC& dc, const LRect& clip) override;
  // PaintLayers with mode 2.
  void RiraForPrint(SDC& dc) override;
  // A form's "Form Entry" layer paints what lies under the items (highlight regions, row
  // borders): outside the drawing editor, and in the label pass when the layer prints.
  void RiraUnderlay(SDC& dc) override;
  void RiraLabelUnderlay(SDC& dc) override;
  void FreeHandles() override;
  void Ntfy_changed() override;
  // Every layer inherits the drawing's style again.
  void Recalc() override;
  // After a change of a form's structure: the history emptied (no step may undo into shapes that
  // moved), the form index's names cleared, script event 9, the workbook's form rows refreshed,
  // "RECALC" through the workbook and, with postRefresh, message 1822 posted to the frame.
  void Recalc(kParentResources& resources, bool postRefresh);
  [[nodiscard]] LRect Qry_BoundRect() const override;
  [[nodiscard]] LRect Qry_ExtentRect(SDC* dc, int flag) const override;
  // With the drawing's style applied, the union of the layers' extents with their texts.
  [[nodiscard]] LRect Qry_DrawnExtent(SDC& dc);
  // Print and export painting: the fixed text height, the style, dim level mode (2 print, 3 black
  // and white), the label underlay, then the printable layers' print pass and their labels.
  void PaintLayers(SDC& dc, int mode);
  // Draws the listed members of the named layer (the clipboard picture); 1 when every id was
  // found, 0 when one was not or there is no such layer.
  int RiraLayerShapes(SDC& dc, std::wstring_view layerName, const std::vector<std::int32_t>& ids);
  // The alignment lines of properties 1004 (x) and minus 1005 (y) in logical units.
  void Qry_AlignmentLines(std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys) const;
  // Blue lines (colour value 0xFF0000) across a form's page, or across everything for other
  // kinds.
  void RiraAlignmentLines(SDC& dc);
  // Properties 1010 and 1011 as inches clamped to 4 .. 36; 8.5 by 11 when empty or not a number.
  void Qry_PaperSize(double& width, double& height) const;
  // The drawing as a bitmap of width x height hundredths of a millimetre at dpi, margin
  // included; fit shrinks it to the drawing. area receives the logical rectangle shown; clip
  // limits the picture to a logical rectangle. Null for an empty drawing.
  [[nodiscard]] std::unique_ptr<Bitmap> RenderBitmap(int bitsPerPixel, int dpi, int width,
                                                     int height, int margin, bool fit,
                                                     LRect* area = nullptr,
                                                     const LRect* clip = nullptr);
  // The bitmap as a packed device-independent bitmap (40-byte header, colour table, rows);
  // empty when no bitmap was rendered.
  [[nodiscard]] GlobalBlock RenderPackedDib(int bitsPerPixel, int dpi, int width, int height,
                                            int margin, bool fit, LRect* area = nullptr);
  // The metafile picture of width x height (aspect kept) as SVG; false for an empty drawing.
  // A drawing far from the origin is drawn from a centred, rescaled copy.
  bool RenderMetafilePict(MetafilePict& picture, int width, int height, int margin);
  // The enhanced picture as SVG: width and height (in and out) become the drawn extent fitted
  // into the size, margins included; with fit the frame takes that size. 0 for an empty drawing.
  int RenderEnhMetafile(std::string& svg, int& width, int& height, int margin, bool fit);

  // ---- Image files and the icon (DrawingExport.cpp, DrawingIcon.cpp) ----

  // The icon's revision: the history's change counter when the icon was set; empty without one.
  static constexpr std::uint16_t kPropIconRevision = 83;
  // The drawing as an image file of width x height hundredths of a millimetre; the extension
  // picks the format (".wmf", ".emf", else a raster format of the export table). Options:
  // "FitToDrawing", "Compress", "Quality". A margin of 0 crops the white border. The file is
  // written beside the path and renamed over it, so a failure keeps an old file. 1 on success
  // (message emptied), else 0 with the error text; area receives the logical rectangle shown.
  int ExportToFile(const std::wstring& path, std::uint16_t bitsPerPixel,
                   std::uint16_t pixelsPerInch, const std::wstring& options, std::int32_t width,
                   std::int32_t height, std::int32_t margin, std::wstring& message,
                   LRect* area = nullptr);
  // The picture (8 bits, 100 ppi, 17500 square, cropped) of the extension as letters, two a
  // byte. 1 on success, else 0 with the message.
  int Dgm_ExportToString(std::wstring& out, const std::wstring& extension,
                         const std::wstring& options, std::wstring& message, LRect& area);
  // An icon of the "Symbol" layer's symbol (56 by 32 pixels), also put on the clipboard; 1 when
  // one was made, 0 (icon unchanged) without that layer's symbol.
  int Exec_IconMake();
  // The first picture of the "Image" layer with its annotations becomes the icon; 1 when made.
  int MakeIconFromImage(kCaseDocument* document);
  // The drawing takes the bitmap over as its icon at the current change counter.
  void SetIcon(std::unique_ptr<kBM> bitmap);
  // No icon, no revision.
  void ClearIcon();
  // A clone of the icon without its frame flag (flag word 1 0x1000); null without an icon.
  [[nodiscard]] std::unique_ptr<kBM> Qry_IconCopy() const;
  // The icon on the clipboard through the editor services; nothing without an icon.
  void CopyIconToClipboard();
  // A bitmap on the clipboard replaces the icon's bitmap, or becomes the icon.
  void PasteIcon();

  // ---- Typed drawing commands (DrawingCommands.cpp) ----

  // The words a maintainer types at the drawing command prompt, compared ignoring case: "dup=" n,
  // "addlayer:", "inslayer:", "dellayer:", "cvtScale", "?Scale", "?Settings", "iconmake",
  // "iconcopy", "iconpaste". Reports go to the message box (stop icon); any other text does
  // nothing. Values of the user's secrets file show as "***" in "?Settings". True when the text
  // was one of the words.
  static bool Exec_DrawingCommand(kDrawing& drawing, kEventContext* context,
                                  const std::wstring& text);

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

  // Commands of the drawing's own command set and the ones it decides the enabled state of.
  static constexpr int kCmdDrawingProperties = ids::commands::kDrawingProperties;
  static constexpr int kCmdCopyToClipboard = ids::commands::kCopyToClipboard;
  static constexpr int kCmdLayerProperties = ids::commands::kLayerProperties;
  static constexpr int kCmdEraseAndStartOver = ids::commands::kEraseAndStartOver;
  static constexpr int kCmdTextSmaller = ids::commands::kTextSmaller;
  static constexpr int kCmdTextLarger = ids::commands::kTextLarger;
  static constexpr int kCmdLassoArea = ids::commands::kToolLassoArea;
  static constexpr int kCmdDrawingCommand = ids::commands::kDrawingCommand;
  static constexpr int kCmdVerticalLine = ids::commands::kVerticalLine;
  static constexpr int kCmdHorizontalLine = ids::commands::kHorizontalLine;
  static constexpr int kCmdSaveAsTemplate = ids::commands::kSaveAsTemplate;
  // Scene kind of image pages.
  static constexpr int kKindImagePage = 10;
  // Private message to the windows after a settings change.
  static constexpr unsigned kMsgSettingsChanged = 1858;

  [[nodiscard]] kCmdHistory& History() { return *history_; }
  // Every dispatcher below ignores input from an editing context on a read-only document. Each
  // action is one machine: the event goes down to the active layer (or the shape of a path), the
  // machine runs and goes to the history when it ran, else it is deleted.
  // Mouse input; a release in a display window over a drawing with a command text hands the
  // text out instead. Answers the run's result (0 when nothing ran).
  int DispatchEvent(event_mouse& event);
  // Non-zero when recorded; 0 without an active layer.
  int DispatchKeyboard(event_keyboard& event);
  // The drawing's own commands, else the active layer's. 1 for 33015, 33019, 57643 and 57644.
  int Exec_EditorCommand(event_cmd& event);
  // The typed text of the drawing command prompt as the drawing's own attribute command: the
  // first word is the command, the rest (trimmed) its value. 1 when recorded; 0 without a
  // context, for an empty text or a command the drawing does not take.
  int ExecDrawingCommand(kEventContext* context, const std::wstring& text);
  // 1 when the active layer's machine ran. A drag-over it does not take still reaches every
  // other layer with a machine that is never run.
  int DispatchOleDrag(event_OLEDrag& event);
  // The attribute command on the shape the path names; 1 when recorded, 0 when the path finds
  // no shape or the run fails.
  int ExecShapeCommand(event_shapeAttrib& event, const ShapeIdPath& path);
  // The carried attribute command on every shape of the path set, as one action; paths that
  // find no shape are skipped.
  int ExecMultiShapeAttrib(event_multShapeAttrib& event);
  // Records a settings change (made already) as an undoable action.
  void ExecSettingsChange(event_settingsChange& event);
  // The active layer's answer to a window-state event; 0 without an active layer.
  int Ntfy_activeLayerState(event_riraWndState& event);
  // Enabled state; for Undo and Redo the text receives the menu text.
  bool Qry_IsCommandEnabled(int commandId, std::wstring* text);
  // The active layer's size text; nothing without an active layer.
  void WriteSizeText(std::wostream& out, const kScale* scale, int options) const override;
  // The shape with the id in the layer with the id; null when either is missing.
  [[nodiscard]] kShape* Qry_ShapeByLayerAndId(std::int32_t layerId, std::int32_t shapeId);
  // 1 when the active layer holds an in-place tool editor, which is told to refresh; else 0.
  int RefreshActiveLayerEditor();
  // Deletes the active layer's in-place tool editor and clears the layer's tool id.
  void CloseActiveLayerEditor();
  // Whether the active street layer's stripe eraser is running (the check of tool 33809).
  [[nodiscard]] bool Qry_StripeEraserActive();
  // Runs a filled machine and keeps it in the history on success; answers Run's result.
  int RunAction(std::unique_ptr<kCmdMachine> machine, kEventContext& context);

 private:
  // NormalizeScale with its standard divisors and bound.
  void RaiseScale(std::int32_t perFoot, std::int32_t perMetre, double limit);
  void SerializeSettings(fw::Archive& archive);
  void ReadRecord(fw::Archive& archive, int schema);
  void ReadNestedSettings(fw::Archive& archive);
  void NormalizeAfterLoad(const std::wstring& filePath);
  void SeparateFormLines();
  void WriteSvgBlock(fw::Archive& archive);
  void ReadSvgBlock(fw::Archive& archive);

  std::wstring name_;
  kShapeColl layers_;
  kScale scale_{0, 0, 10.0, 100};
  std::unique_ptr<kShape> attached_;
  std::uint32_t drawingFlags_ = 0;
  // A form read with its layers still in their stored block gets its "Form Lines" when they are
  // read.
  bool formLinesPending_ = false;
  std::wstring svgText_;
  // The texts of the whole diagram's view (key 0) as the showing form row last had them; not
  // stored.
  std::wstring rememberedDescription_;
  std::wstring rememberedLegend_;
  std::unique_ptr<kCmdHistory> history_;
  std::int32_t activeLayerId_ = 0;
  std::unique_ptr<kFormHelper> formHelper_;
  std::shared_ptr<kFormIndex> formIndex_;
};
