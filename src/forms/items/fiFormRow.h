// The row container of a form: marks a band of the page and groups the items whose row key
// equals its own. It keeps a row flag word (flag word 13) next to the item flag word, never
// gets an entry control and qualifies its items with its whole Name. Rows nest by key: the
// children of row K are the rows keyed K plus one index; a dynamic row (type 10) repeats, its
// occurrences sharing one saved row key and numbered by RowIndex.
//
// Files: fiFormRow.cpp (record, flags), fiFormRowItem.cpp (drawing, menu, broadcasts, checks,
// recalculation, classification), fiFormRowNames.cpp (qualified names and paths of the row
// tree), fiFormRowWalks.cpp (the formset pre-save, briefing numbering and XML output paths),
// fiFormRowOps.cpp (row operations), fiFormRowRemember.cpp (time stamps, remembered rows),
// FormRowCaseXml.cpp (case XML), fiFormRowOutput.cpp (output to pages).
//
// Record: schema 3 (newer ones refused), the row flag word with its presence byte (schema 2 on),
// then the form item part. Below schema 3 the old automatic-add bit becomes FormRowAutoAdd 20.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/FormItem.h"
#include "forms/ItemMenu.h"
#include "resources/CommandIds.h"

class CDravelinDoc;
class CRowKey;
class fiDrView;
class fiText;
class kFormRowOutputIndex;

class fiFormRow : public formItem {
  FW_DECLARE_SERIAL(fiFormRow)

 public:
  static constexpr int kSchema = 3;
  static constexpr std::uint32_t kNameId = 5108;  // "Row Container"
  static constexpr std::uint32_t kContextMenu = 2641;
  static constexpr int kRowFlagWord = 13;
  // Bits of the row flag word.
  static constexpr std::uint32_t kRowGuidInXml = 0x1;
  static constexpr std::uint32_t kRowOldAutoAdd = 0x2;  // converted on load (schema below 3)
  static constexpr std::uint32_t kRowSupPrint = 0x8;
  static constexpr std::uint16_t kPropFormRowAutoAdd = 1912;
  // The id of the output page the row was last placed on, as decimal text; empty when not yet.
  static constexpr std::uint16_t kPropContinuedFromPageId = 1909;
  static constexpr std::uint16_t kPropRowPageBrkBefor = 1903;
  static constexpr std::uint16_t kPropRowHeightExpanded = 1905;
  static constexpr std::uint16_t kPropRowAffinity = 1908;
  static constexpr std::uint16_t kPropRowTimestampTgt = 1911;
  static constexpr std::uint16_t kPropRowClassRect = 1913;
  static constexpr std::uint16_t kPropRowRememberPath = 1914;
  static constexpr std::uint16_t kPropFormRowSpecialUse = 1915;
  // Row types (FormRowType).
  static constexpr std::int32_t kTypeStatic = 0;
  static constexpr std::int32_t kTypeDynamic = 10;
  static constexpr std::int32_t kTypeExpansion = 20;
  // Transient marks: the highlight while the entry view asks about the row, and the mark of a
  // diagram view's dependent items that enables a View Body row's delete.
  static constexpr std::uint32_t kStateQuestionHighlight = 0x40000;
  static constexpr std::uint32_t kStateDependentView = 0x800000;
  // The row command menu and its commands.
  static constexpr std::uint32_t kCommandMenu = 2612;
  static constexpr std::uint32_t kCmdMoveUp = ids::commands::kFormRowMoveUp;
  static constexpr std::uint32_t kCmdMoveDown = ids::commands::kFormRowMoveDown;
  static constexpr std::uint32_t kCmdDelete = ids::commands::kFormRowDelete;
  static constexpr std::uint32_t kCmdInsertAtBottom = ids::commands::kFormRowInsertAtBottom;
  static constexpr std::uint32_t kCmdMoveToTop = ids::commands::kFormRowMoveToTop;
  static constexpr std::uint32_t kCmdMoveToBottom = ids::commands::kFormRowMoveToBottom;
  static constexpr std::uint32_t kCmdInsert = ids::commands::kFormRowInsert;
  static constexpr std::uint32_t kCmdToggleExpanded = ids::commands::kFormRowToggleExpanded;
  static constexpr std::uint32_t kCmdClone = ids::commands::kFormRowClone;
  // The highlight's line colour (0x00BBGGRR) and its width in scale factors.
  static constexpr std::int32_t kHighlightColour = 0x99FFFF;
  static constexpr double kHighlightWidth = 6.0;
  // The classification border's default width, in logical units before scaling.
  static constexpr std::int32_t kClassBorderWidth = 50;

  using formItem::formItem;
  fiFormRow() = default;
  // The row flag word comes along.
  fiFormRow(const fiFormRow& other) = default;

  void Serialize(fw::Archive& archive) override;
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  [[nodiscard]] std::uint32_t Qry_NameId() const override;
  [[nodiscard]] std::uint32_t Qry_ContextMenuId() const override;
  // Word 13 is the row flag word; other words as formItem.
  [[nodiscard]] std::uint32_t Qry_Flag(int word, std::uint32_t mask) const override;
  void SetFlag(int word, std::uint32_t mask, bool on) override;
  // The row flag word of another row, then as formItem.
  void CopyAttributes(const kShape& other) override;
  // False: a row never gets an entry control.
  [[nodiscard]] bool Qry_IsShown() const override;
  // The whole Name.
  [[nodiscard]] std::wstring Qry_NameQualifier() const override;

  // ---- Time stamps and remembered rows (fiFormRowRemember.cpp) ----

  // The moment of the row's first recalculation: seconds since 1970 (UTC) as decimal text.
  static constexpr std::uint16_t kPropRowTimestamp = 1910;
  // String ids of the remember questions.
  static constexpr std::uint32_t kStrEraseRemembered = 5376;
  static constexpr std::uint32_t kStrRememberCurrent = 5377;
  static constexpr std::uint32_t kStrReplaceWithRemembered = 5378;

  // Once per row (nothing while RowTimestamp is set): notes the time, then writes the current
  // date and time in each target's Format ("%c" when empty; "(gmt)" after a name asks for UTC)
  // into the empty targets RowTimestampTgt names, set as typed when the resources carry an
  // event context; then the parent row the same way.
  void ApplyTimestamps(kParentResources* resources);
  // RowRememberPath (a default under the user data folder when empty) lower-cased with its
  // macros replaced; the values lose separators, "..", reserved and control characters (each
  // becomes "_"). Empty unless the file part is a plain file name and the folder, with no ".."
  // among its names, lies in the user data or program data folder.
  [[nodiscard]] std::wstring Qry_RememberFilePath(kParentResources* resources) const;
  // What to ask before saving (erase or remember) or loading (replace, only when the row holds
  // values); empty for no question.
  [[nodiscard]] std::wstring Qry_RememberQuestion(kParentResources* resources, bool saving) const;
  // Writes the row's items as implicit XML to the file; nothing without a "Form Entry" layer.
  // False when the file cannot be written (the old file stays); error receives the text to
  // show, with the path.
  [[nodiscard]] bool RememberSave(const std::wstring& path, kParentResources* resources,
                                  std::wstring* error = nullptr);
  // Resets the row's occurrences and reads the file into the row, inserting occurrences from
  // the formset template page; nothing without the file, the layer or the template page. False
  // when the file is there but does not read or parse: the row is then left as it was and
  // error receives the text to show, with the path.
  [[nodiscard]] bool RememberLoad(const std::wstring& path, kParentResources* resources,
                                  std::wstring* error = nullptr);

  [[nodiscard]] std::uint32_t RowFlags() const { return rowFlags_; }

  // ---- The row item (fiFormRowItem.cpp) ----

  // Design view: the bounds as a plain rectangle; otherwise only the question highlight.
  void Rira(SDC& dc) override;
  // The classification border: RowClassRect's insets and width inside the bounds, in the row's
  // line colour; nothing in design view or without a classification.
  void RiraUnderlay(SDC& dc) override;
  // "FORMSET_PRESAV" drops the Guid; "GUIDS_PRE_REPLACE" and "GUIDS_NOW_REPLACE" replace it
  // through the payload's map; others as formItem.
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // None: no row property holds user text.
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  void Qry_PropBarIds(const std::wstring& profile, std::vector<std::uint16_t>& ids,
                      std::vector<std::uint64_t>& optionCodes) const override;
  // The row's Guid is its data.
  void StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                      kParentResources* values,
                      std::map<std::wstring, std::wstring>* errors) override;
  // The row command menu (2612) greyed by index, count and maximum; a View Body row has no
  // insert or clone entries and deletes only while marked as a dependent view.
  [[nodiscard]] kItemMenu CreatePopupMenu() const override;
  // The layer's row keyed as this one without its last index; null below two indexes.
  [[nodiscard]] formItem* Qry_ParentRow(kLayer& layer) const override;
  // The item checks, then the child rows' (affinity of a parent, duplicate names), then the
  // hidden-in-editor warning.
  void ValidateProperties(kBroadcastResources* resources) override;
  // A formula with a "prop(" or "flag(" modifier sets what the modifier names.
  void Recalc(kParentResources* resources) override;
  // The class code and text; with a RowClassRect also the border colour (repainted).
  void SetClassification(kParentResources* resources, const std::wstring& code,
                         const std::wstring& text, std::int32_t colour) override;

  // ---- Names of the row tree (fiFormRowNames.cpp) ----

  // Qualifies the Name under the parent with the occurrence suffix, then takes the parent's
  // classification when the row draws none of its own.
  void CopyIdentityFrom(const kShape& other, const std::wstring& selector) override;
  // Name (17) only: the saved Name ("unnamed" when empty), "[suffix]" on a dynamic row, under
  // the parent's Name with its trailing ':' collapsed.
  void QualifyNameProperty(std::uint16_t id, const kShape& other) override;
  void QualifyNameProperty(std::uint16_t id, const kShape& parent, const std::wstring& suffix);
  // The saved XmlPath under the parent's ("[suffix]" on a dynamic row with a path); absolute
  // paths stay, an empty one takes the parent's.
  void RebaseXmlPath(const kShape& other) override;
  void RebaseXmlPath(const kShape& parent, const std::wstring& suffix);
  // Names the rows under this one and the items of its leaf rows, numbers the occurrences of
  // dynamic rows (RowIndex, RowCount) and gives rows without a Guid one. occurrence is the
  // number of this row when it is a leaf dynamic row, -1 for none.
  void QualifyRowTree(kParentResources* resources, const std::vector<kShape*>& rows,
                      const std::vector<kShape*>& items, int occurrence);

  // ---- Case XML (FormRowCaseXml.cpp) ----

  using formItem::DravelinLoadFromImplicitXml;
  // Reads the item elements at the reader's level into the items of the row key: each goes to
  // the first item of the key with its name (letter case ignored) when its "datatype" is the
  // item's class, else the mismatch is logged and the element skipped.
  static void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources,
                                          const CRowKey& key, const std::vector<kShape*>& items);

  // ---- Walks of the row tree (fiFormRowWalks.cpp) ----
  // Each starts on a temporary root row (empty RowKey and Name) over the lists of
  // kLayer::Qry_FormRowsAndItems. Occurrence numbers: -1 for none, kExcludedOccurrence for a
  // row left out with everything under it.

  static constexpr int kExcludedOccurrence = 0x7FFFFFFF;

  // Derives the row tree from the geometry of the layer's rows: the rows whose centre lies in
  // this row's bounds and whose area is smaller become its children unless a row of an area
  // between the two holds that centre too; the children, highest top first and then leftmost,
  // move to the end of the layer's order keyed by their index under this row's key and are
  // walked in turn. An unnamed row becomes "unnamed"; a View Body row sets FsLassoViews in the
  // payload's document.
  void Exec_FormsetPreSave(kLayer& layer, const std::vector<kShape*>& rows,
                           kBroadcastResources* payload);
  // Numbers the items of the briefing: RowItemIndex is the occurrence of the nearest dynamic
  // row (a static row takes its parent's), BriefingOutput its saved value unless that is 0,
  // LegacyName follows the number. Empty further occurrences of dynamic rows are excluded.
  void PrepareBriefingRows(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                           int occurrence, int parentOccurrence);
  // Rebases the XmlPath of the rows and items under this row, dynamic rows selected by their
  // occurrence; empty further occurrences and everything under them get no path. A row's own
  // path ends as ".../RowGuid" when it is flagged RowGuidInXml, else empty.
  void PrepareXmlOutputPaths(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                             int occurrence);

  // ---- Row operations (fiFormRowOps.cpp) ----
  // Each works on the resources' page: its "Form Entry" and "Form Lines" layers, every layer's
  // shapes repositioned. New occurrences are copied from the formset template page.

  // The formset template page of the resources' page: the page named as its property 1003 in
  // the workbook of the case's formset master (given to workbook when asked); null without one.
  [[nodiscard]] static kDrawing* Qry_TemplatePage(kParentResources* resources,
                                                  kWrkBk** workbook = nullptr);
  // Copies the row's definition from the template page for the new key with its top at top
  // into lines and items (scenes of diagram views into scenes when given); the height, 0 when
  // nothing was made.
  std::int32_t MakeOccurrenceShapes(kParentResources* resources, const CRowKey& newKey,
                                    std::int32_t top, std::vector<std::unique_ptr<kShape>>& lines,
                                    std::vector<std::unique_ptr<kShape>>& items,
                                    std::vector<std::unique_ptr<kDrawing>>* scenes);
  // An empty occurrence in this row's place (this row and the later ones move on); the new row.
  fiFormRow* Exec_InsertRow(kParentResources* resources);
  // An empty occurrence after the last occurrence of this row's definition; the new row.
  fiFormRow* Exec_InsertRowAtBottom(kParentResources* resources);
  // An occurrence after this one with its values (nested items flagged RowCloneEmpty empty).
  fiFormRow* Exec_DuplicateRow(kParentResources* resources);
  // Removes the occurrence with its shapes and, unless a View Body row, the scenes its diagram
  // views show (message 1888 to the frame for each).
  void Exec_DeleteRow(kParentResources* resources);
  // Moves the occurrence among the occurrences of its definition: -1 up, +1 down, -0x7FFF to
  // the top, +0x7FFF to the bottom; other steps and impossible moves do nothing.
  void Exec_MoveRow(kParentResources* resources, int step);
  // Toggles the row between collapsed and expanded, moving the rows below; its type-20 child
  // follows.
  void Exec_ToggleExpanded(kParentResources* resources);
  // Prepares the shapes of a new row occurrence: placeholder rows (type 20) collapsed, rows
  // hidden in the editor collapsed deepest first, then "PREPARE_FIRSTUSE" to each.
  static void PrepareNewRowShapes(const std::vector<kShape*>& shapes, kParentResources* resources);
  // Appends the ids of the scenes the row's diagram views show.
  void Qry_LinkedSceneIds(kParentResources* resources, std::vector<std::int32_t>& ids,
                          bool forExport) const;
  // Clears the values of the "Form Entry" items of the row and of the rows under it.
  void ClearRowValues(kParentResources* resources);
  // Deletes every further occurrence below the row (deepest first) and clears the load marks.
  void ResetOccurrences(kParentResources* resources);
  // The first shown item of the row on the page's "Form Entry" layer, and the last shown one
  // that takes typing (not read-only, no button); 0 when none.
  [[nodiscard]] std::int32_t Qry_FirstShownItemId(kDrawing& page) const;
  [[nodiscard]] std::int32_t Qry_LastEditableItemId(kDrawing& page) const;

  // ---- Output to pages (fiFormRowOutput.cpp) ----
  // The row's part in pouring a form page (the source, the print builder's copy) onto output
  // pages. The free area shrinks from the top as rows are placed top-down and from the bottom as
  // they are placed bottom-up; the page area is the free area the output page started with.
  // rows and items are the source's form rows and other form items, entries every shape of its
  // "Form Entry" layer and lines every shape of its "Form Lines" layer, in layer order.

  // Affinities (FormRowAffinity) and the further row types met in output.
  static constexpr std::int32_t kAffinityPageHeader = 10;
  static constexpr std::int32_t kAffinityInitialHeader = 20;
  static constexpr std::int32_t kAffinityBlockHeader = 30;
  static constexpr std::int32_t kAffinityTrailer = 40;
  static constexpr std::int32_t kAffinityPageFooter = 50;
  static constexpr std::int32_t kTypeBlock = 30;
  static constexpr std::int32_t kTypeAnchored = 40;
  // The output page's navigator label.
  static constexpr std::uint16_t kPropFormNavLabel = 1015;

  // Text of an auto-growing text item that did not fit on the page, carried to the next one.
  struct TextAutoGrow {
    fiText* item = nullptr;
    std::wstring overflow;
    LRect rect;  // the item's figure before the layout
  };

  // Step 0 clears the output mark (1909); step 1 places a page header (affinity 10) at the top
  // and a page footer (50) at the bottom of the free area; step 2 places a body row with the
  // rows that print with it when they fit or the page is fresh. 1 when placed (or not drawn), 0
  // when the row waits for the next page.
  // index holds the lookups of the output run (kFormRowOutputIndex over the same lists); without
  // one the call builds its own.
  int Form_OutputRow(int step, SDC& dc, kDrawing& source, kDrawing& output, LRect& free,
                     const LRect& page, const std::vector<kShape*>& rows,
                     const std::vector<kShape*>& items, const std::vector<kShape*>& entries,
                     const std::vector<kShape*>& lines, kFormRowOutputIndex* index = nullptr);
  // Copies the row's lines and entries onto the output page at the free area's top (or bottom)
  // and takes its height from the free area; its ancestors' outlines grow over it or are made.
  void Form_PlaceRow(kDrawing& output, LRect& free, bool topDown, const std::vector<kShape*>& rows,
                     const std::vector<kShape*>& lines, const std::vector<kShape*>& entries,
                     kFormRowOutputIndex* index = nullptr);
  // A row of type 40: copied at its parent row's offset, taking no height.
  void Form_PlaceAnchoredRow(kDrawing& output, LRect& free, bool topDown,
                             const std::vector<kShape*>& rows, const std::vector<kShape*>& lines,
                             const std::vector<kShape*>& entries,
                             kFormRowOutputIndex* index = nullptr);
  // Adds the rows that print with this one (headers of its block, its trailer, and for a block
  // row everything under it followed by the row once more) to list, not yet placed on the
  // output page with the id.
  void Form_CollectCompanionRows(std::int32_t outputId, const std::vector<kShape*>& rows,
                                 const std::vector<kShape*>& items, std::vector<kShape*>& list,
                                 kFormRowOutputIndex* index = nullptr);
  // Inserts the row before the first row of list whose figure top is lower, else at the end.
  static void Form_InsertByTop(kShape& row, std::vector<kShape*>& list);
  // Copies of the lines (and of the entries) keyed as the row, moved by dy, onto the output
  // page's "Form Lines" (and "Form Entry") layer; a "rowborder" line spans the moved row. With
  // an index its lines (entries) of the row's key stand for the list.
  void Form_CopyRowLines(kDrawing& output, const std::vector<kShape*>& lines, std::int32_t dy,
                         const kFormRowOutputIndex* index = nullptr) const;
  void Form_CopyRowItems(kDrawing& output, const std::vector<kShape*>& entries, std::int32_t dy,
                         const kFormRowOutputIndex* index = nullptr) const;
  // The items keyed as the row: the auto-growing text boxes (RowTextAuto) and the others.
  void Form_SplitAutoGrowItems(const std::vector<kShape*>& items, std::vector<fiText*>& grow,
                               std::vector<kShape*>& others) const;
  // The first diagram view keyed as the row with RowTextAuto; null when none.
  [[nodiscard]] fiDrView* Qry_AutoGrowView(const std::vector<kShape*>& items) const;
  // Lays the auto-growing texts out within height and grows (or shrinks) the row on the source
  // by the largest growth; records of every item when some text did not fit, else none.
  void Form_GrowForText(SDC& dc, kDrawing& source, const std::vector<fiText*>& grow,
                        const std::vector<kShape*>& others, std::int32_t height,
                        std::vector<TextAutoGrow>& records);
  // The auto-growing view grows downward by amount (above 0) and the row with it.
  void Form_GrowView(kDrawing& source, const std::vector<kShape*>& items, std::int32_t amount);

 private:
  struct RowTreeIndex;
  void QualifyRowTree(kParentResources* resources, const RowTreeIndex& index, int occurrence);

  std::uint32_t rowFlags_ = 0;
};
