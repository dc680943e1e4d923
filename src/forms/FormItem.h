// The base of every form item: a closed-figure shape on a form page's "Form Entry" layer that
// keeps its field settings as property texts, has its own flag word (flag word 6), compiles its
// Formula property and keeps the list of items that depend on it. The form-item operations below
// are the contract between the form machinery and the item classes; their base bodies are here.
//
// Files: FormItem.cpp (construction, copies, flags, small queries and the base bodies),
// FormItemSerialize.cpp (the record and its load fix-ups), FormItemEdit.cpp (keyboard and
// attribute commands), FormItemDraw.cpp (drawing, design caption, prompt and validation fill),
// FormItemBroadcasts.cpp (the form broadcasts, case notes and briefing items),
// FormItemLinks.cpp (references, value texts, formula preparation), FormItemNames.cpp (names,
// rows, the row menu and classification), FormItemRules.cpp (enablement rules, targets and the
// refresh of dependents), FormItemValidation.cpp (entry and design checks), FormItemXml.cpp (the
// XML binding of the value; the instance registry is in XmlInstance.h), FormItemCaseXml.cpp (the
// item elements of the case XML and of its schema).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/FeItem.h"
#include "forms/formula/Dep.h"
#include "forms/ItemMenu.h"
#include "fw/core/LogFont.h"
#include "model/shape/CfWrap.h"
#include "resources/CommandIds.h"

class CDravelinDoc;
class CXmlReader;
class CXmlWriter;
class ftFormula;
class kEditTable;
class kFormRowOutputIndex;
class kAttachColl;
class kWrkBk;
class kWrkBkColl;
class kXmlInstanceList;
struct NavEntry;
namespace fw {
class XmlDocument;
}

class formItem : public kCfWrap {
  FW_DECLARE_SERIAL(formItem)

 public:
  // The record schema written; records of 2 to 5 are read.
  static constexpr int kSchema = 5;
  static constexpr int kItemFlagWord = 6;

  // Bits of the item flag word (flag word 6).
  static constexpr std::uint32_t kCBoxChecked = 0x1;
  static constexpr std::uint32_t kTextMultiline = 0x2;
  static constexpr std::uint32_t kValueRequired = 0x4;
  static constexpr std::uint32_t kMouseResponsive = 0x10;
  static constexpr std::uint32_t kShowSrcName = 0x40;
  static constexpr std::uint32_t kReadOnly = 0x80;
  static constexpr std::uint32_t kLimitToList = 0x200;
  static constexpr std::uint32_t kRememberMe = 0x400;
  static constexpr std::uint32_t kSuppressXmlVal = 0x800;
  static constexpr std::uint32_t kCaseNote = 0x1000;
  static constexpr std::uint32_t kShellCheck = 0x2000;
  static constexpr std::uint32_t kOldHidden = 0x4000;  // converted on load (schema below 5)
  static constexpr std::uint32_t kDynamicUnique = 0x8000;
  static constexpr std::uint32_t kRowTextAuto = 0x10000;
  static constexpr std::uint32_t kRowCloneEmpty = 0x20000;
  static constexpr std::uint32_t kPreventPaste = 0x40000;
  static constexpr std::uint32_t kModifiedNavLabel = 0x80000;

  // Bits of flag word 1 that form items read or set.
  static constexpr std::uint32_t kSuppressPrint = 0x2000;
  static constexpr std::uint32_t kHideInFrmEditor = 0x4000000;
  static constexpr std::uint32_t kSuppressXmlOut = 0x10000000;
  static constexpr std::uint32_t kExcludeRowEmpty = 0x20000000;
  static constexpr std::uint32_t kIgnoreItem = 0x40000000;

  // Bits of the state word.
  static constexpr std::uint32_t kStateHelperRow = 0x400;  // in a row of a form-row helper
  static constexpr std::uint32_t kStateLabelLocalised = 0x4000;
  // Set on a row that received an element of the case XML being read.
  static constexpr std::uint32_t kStateXmlLoadMark = 0x80000;

  // Property ids.
  static constexpr std::uint16_t kPropName = 17;
  static constexpr std::uint16_t kPropLabel = 18;
  static constexpr std::uint16_t kPropDescription = 19;
  static constexpr std::uint16_t kPropClass = 21;
  static constexpr std::uint16_t kPropGroup = 52;
  static constexpr std::uint16_t kPropLinkScene = 54;
  static constexpr std::uint16_t kPropOld55 = 55;
  static constexpr std::uint16_t kPropOld56 = 56;
  static constexpr std::uint16_t kPropFormat = 59;
  static constexpr std::uint16_t kPropAttachmentGuid = 60;
  static constexpr std::uint16_t kPropLinkEvidGuid = 61;
  static constexpr std::uint16_t kPropEditTable = 63;
  static constexpr std::uint16_t kPropComboValueCode = 68;
  static constexpr std::uint16_t kPropComboValueText = 69;
  static constexpr std::uint16_t kPropLinkItem = 84;
  static constexpr std::uint16_t kPropOverflowFrmNam = 88;
  static constexpr std::uint16_t kPropLinkIntermed = 93;
  static constexpr std::uint16_t kPropRowKey = 508;
  static constexpr std::uint16_t kPropCollapsedByRowKey = 509;
  static constexpr std::uint16_t kPropNameInFormset = 1003;
  static constexpr std::uint16_t kPropXmlPath = 1101;
  static constexpr std::uint16_t kPropToolTip = 1102;
  static constexpr std::uint16_t kPropFormula = 1103;
  static constexpr std::uint16_t kPropPromptText = 1104;
  static constexpr std::uint16_t kPropTextCase = 1105;
  static constexpr std::uint16_t kPropEnableRule = 1107;
  static constexpr std::uint16_t kPropOccurIndex = 1108;
  static constexpr std::uint16_t kPropOccurCount = 1109;
  static constexpr std::uint16_t kPropOccurMax = 1110;
  static constexpr std::uint16_t kPropRememberGroup = 1113;
  static constexpr std::uint16_t kPropValidationRule = 1114;
  static constexpr std::uint16_t kPropBriefingOutput = 1115;
  static constexpr std::uint16_t kPropClassification = 1116;
  static constexpr std::uint16_t kPropLegacyName = 1117;
  static constexpr std::uint16_t kPropRowItemIndex = 1118;
  static constexpr std::uint16_t kPropClassCode = 1119;
  static constexpr std::uint16_t kPropFormItemGuid = 1121;
  static constexpr std::uint16_t kPropCBoxGroupLabel = 1601;
  static constexpr std::uint16_t kPropFormRowType = 1901;
  static constexpr std::uint16_t kPropRowOccursMax = 1902;
  static constexpr std::uint16_t kPropRowIndex = 1906;
  static constexpr std::uint16_t kPropRowCount = 1907;
  static constexpr std::uint16_t kPropViewKey = 2002;
  // Saved values: the design-time value of property p is kept under p + kSavedOffset.
  static constexpr std::uint16_t kSavedOffset = 34464;
  static constexpr std::uint16_t kPropSavedName = kPropName + kSavedOffset;  // 34481
  static constexpr std::uint16_t kPropSavedLinkIntermed = kPropLinkIntermed + kSavedOffset;
  static constexpr std::uint16_t kPropSavedRowKey = kPropRowKey + kSavedOffset;    // 34972
  static constexpr std::uint16_t kPropSavedXmlPath = kPropXmlPath + kSavedOffset;  // 35565
  static constexpr std::uint16_t kPropSavedBriefing = kPropBriefingOutput + kSavedOffset;

  // String ids.
  static constexpr std::uint32_t kStrSetText = 5532;     // "Set Text."
  static constexpr std::uint32_t kStrIsRequired = 8300;  // "%1 is required."
  // The row menu and its commands.
  static constexpr std::uint32_t kRowMenu = 2613;
  static constexpr std::uint32_t kCmdRowMoveUp = ids::commands::kRowMoveUp;
  static constexpr std::uint32_t kCmdRowMoveDown = ids::commands::kRowMoveDown;
  static constexpr std::uint32_t kCmdRowDelete = ids::commands::kRowDelete;
  static constexpr std::uint32_t kCmdRowInsertAtBottom = ids::commands::kRowInsertAtBottom;
  static constexpr std::uint32_t kCmdRowMoveToTop = ids::commands::kRowMoveToTop;
  static constexpr std::uint32_t kCmdRowMoveToBottom = ids::commands::kRowMoveToBottom;
  static constexpr std::uint32_t kCmdRowInsert = ids::commands::kRowInsert;
  // Colour arguments meaning "no colour".
  static constexpr std::int32_t kNoClassColour = 0x1000000;

  // ---- Construction (FormItem.cpp) ----

  // No figure, link cache 0/0 (the archive's factory).
  formItem();
  // A rectangle figure over the rectangle; the name becomes the Name.
  formItem(const kRect& rect, std::wstring_view name);
  // The other's figure and attributes; link cache -1/-1, no formula, no dependents, flag word 0.
  formItem(const formItem& other);
  formItem& operator=(const formItem&) = delete;
  ~formItem() override;

  // The source's figure and attributes (with its item flag word); the compiled formula goes and
  // the link cache is reset. Every Clone is the copy constructor followed by this.
  void CopyFrom(const formItem& source);

  // ---- Shape operations (see the files above) ----

  // Schema 5: the item flag word with its presence byte, the wrapper record (schema 2: the
  // Name as a string after it). Newer schemas are refused; loading applies the fix-ups.
  void Serialize(fw::Archive& archive) override;
  // XML: the wrapper's elements, then "formItemCore" with the form flag word; reading drops the
  // compiled formula.
  bool XmlExchange(XmlExchangeContext& context, bool store) override;
  int Exec_shapeAttrib(event_shapeAttrib& event, kCmdMachine& machine) override;
  int Ntfy_mouseClick(event_mouse& event, kCmdMachine& machine) override;
  int Ntfy_keyboard(event_keyboard& event, kCmdMachine& machine) override;
  void Rira(SDC& dc) override;
  void RiraForPrint(SDC& dc) override;
  int Ntfy_broadcast(const std::wstring& name, const std::wstring& text,
                     kBroadcastResources* payload) override;
  // Keeps RowKey, Name, XmlPath, LinkIntermed and BriefingOutput under their saved ids.
  void Exec_SaveOriginalProps() override;
  void Qry_TextPropertyIds(std::vector<std::uint16_t>& ids) const override;
  // Kind 0 the Name, 1 the Label, 2 the XmlPath; other kinds an empty text.
  [[nodiscard]] std::wstring Qry_IdentString(int kind) const override;
  [[nodiscard]] std::uint32_t Qry_Flag(int word, std::uint32_t mask) const override;
  void SetFlag(int word, std::uint32_t mask, bool on) override;
  void CopyAttributes(const kShape& other) override;
  [[nodiscard]] bool Qry_IsHollow() const { return true; }
  [[nodiscard]] std::unique_ptr<kShape> Clone(CloneContext* context) const override;
  // The item classes: their Clone with the figure transformed, the item's attributes and the
  // parent style inherited. A plain formItem transforms as the wrapper does.
  [[nodiscard]] std::unique_ptr<kShape> CloneTransformed(const kStyle* styleContext,
                                                         const kMatrix& matrix) const override;

  // ---- Form-item operations, in contract order ----

  // XML binding of the value (the instance registry and error map may be null).
  virtual void StoreToXmlPath(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                              const std::wstring& prefix, kXmlInstanceList* instances,
                              const std::wstring& instanceKey, kParentResources* values,
                              std::map<std::wstring, std::wstring>* errors);
  virtual void LoadFromXmlPath(fw::XmlDocument& xml, kParentResources* resources,
                               const std::wstring& prefix);
  virtual void StoreDataToXml(fw::XmlDocument& xml, CDravelinDoc* document, kDrawing* page,
                              kParentResources* values,
                              std::map<std::wstring, std::wstring>* errors);
  virtual void LoadDataFromXml(fw::XmlDocument& xml, kParentResources* resources);
  // The item's case XML element at the writer's current level, and its reading from the element
  // the reader stands on (the reader is left there); the base writes and reads nothing.
  virtual void DravelinStoreToImplicitXml(CXmlWriter& writer, kParentResources* resources);
  virtual void DravelinLoadFromImplicitXml(CXmlReader& reader, kParentResources* resources);
  // The item's "xs:element" in the schema, given the form's "Form Entry" layer; base: none.
  virtual void StoreXsdElement(fw::XmlDocument& xsd, kLayer& layer);
  // True while CollapsedByRowKey is empty.
  [[nodiscard]] virtual bool Qry_IsShown() const;
  // The in-place editor the form entry window owns, or null.
  [[nodiscard]] virtual std::unique_ptr<feItem> CreateEntryControl(kShape& page,
                                                                   kParentResources* resources);
  // 1 valid, 0 invalid with a message (emptied first). Without script support an item with a
  // "validate" handler is checked like any other (and that is logged once for the item).
  virtual int Validate(kParentResources* resources, std::wstring& message);
  // 1 no issue, 0 an issue with its message.
  virtual int Qry_ValidationIssue(kLayer& layer, std::wstring& message);
  [[nodiscard]] virtual std::wstring GetToolTipText() const;
  [[nodiscard]] virtual std::wstring GetDisplayText(kParentResources* values);
  [[nodiscard]] virtual std::wstring GetValue(kParentResources* values);
  [[nodiscard]] virtual std::wstring GetExportValue(const std::wstring& modifier);
  [[nodiscard]] virtual bool Qry_HasXmlOutput() const;
  [[nodiscard]] virtual bool Qry_ContentRect(LRect& rect) const;
  [[nodiscard]] virtual std::wstring GetToolTipProperty() const;
  // The row menu with its row commands enabled or greyed.
  [[nodiscard]] virtual kItemMenu CreatePopupMenu() const;
  // The Name up to its last ':'.
  [[nodiscard]] virtual std::wstring Qry_NameQualifier() const;
  [[nodiscard]] virtual bool Qry_ValueIsEmpty();
  // The row container whose RowKey equals the item's, or null.
  [[nodiscard]] virtual formItem* Qry_ParentRow(kLayer& layer) const;
  // The navigator lines of the scene the item shows, appended; that scene's id leaves ids.
  // Nothing here.
  virtual void CollectLinkedViews(kParentResources* resources, std::vector<NavEntry>& entries,
                                  std::vector<std::int32_t>& ids);
  virtual void ClearValue();
  virtual void ResolvePrintField(SDC& dc, kParentResources* resources);
  virtual bool LinkWithItem(formItem& source, const std::wstring& position, kEventContext* context,
                            std::wstring& message);
  virtual void PaintValidationHighlight(SDC& dc);
  // Design checks: "ItemIssue" elements at the current level of the broadcast's outputXml; map1
  // is the error map of the last XML output (may be null).
  virtual void ValidateProperties(kBroadcastResources* resources);
  // The wrapper's Recalc() stays callable beside this one.
  using kCfWrap::Recalc;
  virtual void Recalc(kParentResources* resources);
  virtual void ApplyTargetValue(kParentResources* resources, const std::wstring& value,
                                const std::wstring& target);
  virtual void NotifyFormula(kParentResources* resources);
  virtual void ApplyEnableRule(kParentResources* resources);
  // The tag names the sample run (the entry window passes "T" and the pass number).
  virtual void MakeSampleValue(const std::wstring& tag, kParentResources* resources);
  virtual void CopyIdentityFrom(const kShape& other, const std::wstring& selector);
  virtual void QualifyNameProperty(std::uint16_t id, const kShape& other);
  virtual void RebaseXmlPath(const kShape& other);
  virtual void SetClassification(kParentResources* resources, const std::wstring& code,
                                 const std::wstring& text, std::int32_t colour);
  virtual void RefreshDependents(kParentResources* resources);
  // Mode 0 save, 1 restore on first use, 2 forget.
  virtual void RememberValue(int mode, const std::wstring& section, const std::wstring& key,
                             kBroadcastResources* resources);

  // ---- Case XML (FormItemCaseXml.cpp) ----

  // The element name: the saved Name (the current one for a print continuation copy or when the
  // saved one is empty) made XML-safe; empty writes no element.
  [[nodiscard]] std::wstring Qry_ImplicitXmlName() const;
  // "guid" (FormItemGUID) and "aeIgnore" ("yes" under IgnoreItem, else "no") on the current
  // element, only under the writer's identity option.
  void StoreIdentityAttributes(CXmlWriter& writer) const;

  // ---- Rows in the case XML (FormRowCaseXml.cpp) ----
  // Row lists and item lists are what kLayer::Qry_FormRowsAndItems gives; sibling rows are the
  // child rows of the row's parent (empty for the root, a temporary row named "AllForm").

  // The row's element name: as Qry_ImplicitXmlName; a row that is not a repeating one (type 10)
  // appends its saved row key when a sibling has the same name (exact comparison).
  [[nodiscard]] std::wstring Qry_ImplicitXmlRowName(const std::vector<kShape*>& siblings) const;
  // The row's name in the schema: the element name the writer gives it.
  [[nodiscard]] std::wstring Qry_XsdRowName(const std::vector<kShape*>& siblings) const;
  // The rows whose row key is this one's plus one more index, in list order.
  void Qry_ChildRows(const std::vector<kShape*>& rows, std::vector<kShape*>& out) const;
  // The items whose row key equals this one's, in list order.
  void Qry_RowItems(const std::vector<kShape*>& items, std::vector<kShape*>& out) const;
  // The row's element with its child rows' elements or, without child rows, its items'.
  void StoreRowItemsToImplicitXml(CXmlWriter& writer, kParentResources* resources,
                                  const std::vector<kShape*>& rows,
                                  const std::vector<kShape*>& siblings,
                                  const std::vector<kShape*>& items);
  // The row's "xs:element" with its child rows' or its items' elements, at the schema
  // document's current level (left as found). Further occurrences of a repeating row are
  // declared once, by the first.
  void StoreRowXsd(fw::XmlDocument& xsd, kLayer& layer, const std::vector<kShape*>& rows,
                   const std::vector<kShape*>& siblings, const std::vector<kShape*>& items);
  // Reads the children of the element the reader has entered into this row: elements go to the
  // first unmarked child row of their name (its element name or its plain XML name), further
  // ones insert occurrences copied from the template page's row; leaf rows read their items.
  // The lists are rebuilt in place after an insertion. The form filled is the resources' drawing.
  void LoadRowItemsFromImplicitXml(CXmlReader& reader, kWrkBk* templateWorkbook,
                                   kDrawing* templatePage, kParentResources* resources,
                                   std::vector<kShape*>& rows, std::vector<kShape*>& items);
  // Clears the load mark on this row and the rows under it and removes the inserted
  // occurrences (row index 1906 above 0) of repeating rows under it with their shapes.
  void Form_ClearLoadMarks(kParentResources* resources);

  // ---- References and values (FormItemLinks.cpp) ----

  // 1 when the reference names a page and an item on it.
  int Qry_LinkedDravelinItem(const std::wstring& reference, kParentResources* resources,
                             kDrawing*& page, formItem*& item) const;
  // The scene the item shows: the one its LinkScene names in the resources' workbook. With a
  // LinkIntermed, the LinkScene of the drawing view that names instead; such an intermediary is
  // followed only in a case (document type 7), never for export and never when it has one of its
  // own. Null when there is none.
  [[nodiscard]] kDrawing* Qry_LinkedScene(kParentResources* resources, bool forExport) const;
  [[nodiscard]] formItem* FindLinkedItem(const std::wstring& reference,
                                         kParentResources* resources);
  // The page of that name or "Name in Formset" nearest to the current page, else by name.
  [[nodiscard]] kDrawing* FindSceneByNameNear(const std::wstring& name,
                                              kParentResources* resources) const;
  // The linked item on its scene: the one the link cache names, else the form item whose Name is
  // the text; null without either.
  [[nodiscard]] formItem* Qry_CachedLinkedItem(kDrawing& scene, const std::wstring& name) const;
  // The stamp the link cache compares: the scene's change counter.
  [[nodiscard]] static std::int32_t Qry_LinkStamp(kDrawing& scene);
  // The value formulas, rules and row tags read.
  [[nodiscard]] std::wstring Qry_ValueText(kParentResources* resources,
                                           const std::wstring& modifier);
  // False with the compiler's message when the formula does not compile.
  bool PrepareFormula(kParentResources* resources, std::wstring& error);
  [[nodiscard]] formItem* Qry_LinkIntermediary(kDrawing& page) const;
  bool ResolveThroughIntermediary(kDrawing& page, kWrkBkColl& attachments, kLayer*& layer,
                                  formItem*& item) const;
  // The value of the item reached through the intermediary; for the link item
  // "PrintPhotoNumber" the exhibit label of the intermediary's attachment.
  [[nodiscard]] std::wstring Qry_IntermediaryValueText(kDrawing& page, kAttachColl& attachments);
  [[nodiscard]] bool Qry_RowSelectedItemExists(const std::wstring& reference,
                                               kParentResources* resources);
  // The absolute name of a reference relative to the item's name scope.
  [[nodiscard]] std::wstring ResolveRelativeName(const std::wstring& reference) const;

  // ---- Names, rows and classification (FormItemNames.cpp) ----

  void RebaseLegacyName(const std::wstring& selector);
  // The Name against a pattern in which "[*]" matches the Name's own bracket content.
  [[nodiscard]] static bool Qry_NameMatches(const kShape& item, std::wstring_view pattern);
  [[nodiscard]] std::wstring Qry_DisplayLabel() const;
  [[nodiscard]] formItem* Qry_OwningFormRow(kLayer& layer) const;
  // The owning row on the "Form Entry" layer of the resources' drawing is a view-body row.
  [[nodiscard]] bool Qry_InViewBodyRow(kParentResources* resources) const;
  // A dynamic row (type 10) below its RowOccursMax (0 or empty: no limit); false otherwise.
  [[nodiscard]] bool Qry_RowOccursAvailable() const;
  // FormRowSpecialUse 1, or the saved Name "ViewBody" (letter case ignored).
  [[nodiscard]] bool Qry_IsViewBodyRow() const;
  // With child rows: every child row's tree is empty; without: every item of the row has an
  // empty value (also when it has none).
  [[nodiscard]] bool Qry_RowTreeIsEmpty(const std::vector<kShape*>& rows,
                                        const std::vector<kShape*>& items) const;
  // The same through the lookups of a run over the rows and items.
  [[nodiscard]] bool Qry_RowTreeIsEmpty(const kFormRowOutputIndex& index) const;
  // The rows of the "Form Entry" layer under this key (longer keys beginning with it), as (key
  // length, row), longest first; empty for an empty key or without the layer.
  void Qry_DescendantRowsByDepth(kParentResources* resources,
                                 std::vector<std::pair<std::size_t, formItem*>>& out) const;
  // Deletes the view-body row occurrences (type 10) under this key whose order (1906) is not 0,
  // deepest first; the first occurrence stays.
  void DeleteExtraViewRows(kParentResources* resources);
  // Empties a View Body: the items under the key (every item with a key for an empty key), the
  // parent row collapsed and hidden when it is not collapsed, the ViewKey removed.
  void ClearViewBody(kParentResources* resources);
  [[nodiscard]] formItem* Qry_AncestorRowByOrigName(kLayer& layer, const std::wstring& name) const;
  [[nodiscard]] static std::wstring Qry_RowNumberText(formItem& item, kLayer& layer);
  // Every item of the row (and the rows under it) takes the code, text and colour.
  void ApplyRowClassification(kParentResources* resources, const std::wstring& table,
                              const std::wstring& code, const std::wstring& text);
  void PreparePrintField(SDC& dc);

  // ---- Rules and design issues (FormItemRules.cpp, FormItemValidation.cpp) ----

  // One ruleset (the document's main element): protect, unprotect or setprop(property).
  void ApplyRuleset(kParentResources* resources, fw::XmlDocument& ruleset);
  // on: 1 for "protect", 0 for "unprotect".
  void ApplyProtectRules(kParentResources* resources, fw::XmlDocument& ruleset, bool on);
  void ApplySetPropRules(kParentResources* resources, fw::XmlDocument& ruleset, std::uint16_t id);
  // Every item a "Rule" of the ruleset reads lists this item (on the resources' page).
  void RegisterRuleDependents(kParentResources* resources, fw::XmlDocument& ruleset);
  // One "ItemIssue" (severity "Error" or "Warning") for a property or a flag of this item.
  void AddPropertyIssue(fw::XmlDocument& issues, const std::wstring& severity, std::uint16_t id,
                        const std::wstring& value, const std::wstring& message) const;
  void AddFlagIssue(fw::XmlDocument& issues, const std::wstring& severity, int word,
                    std::uint32_t mask, const std::wstring& message) const;

  // ---- Dependents and the compiled formula ----

  [[nodiscard]] const std::vector<kDep>& Dependents() const { return dependents_; }
  // False when the pair is already listed.
  bool AddDependent(const kDep& dep);
  void ClearDependents() { dependents_.clear(); }
  [[nodiscard]] ftFormula* CompiledFormula() const { return formula_.get(); }
  [[nodiscard]] std::uint32_t ItemFlags() const { return itemFlags_; }
  // The text of the item's text node (one is added when the chain has none); Ntfy_changed.
  void SetItemText(const std::wstring& text);
  // The fill returns to what the page's "Form Entry" layer gives (no layer: the defaults).
  void ResetFill(kDrawing* page);
  // The text node; without one, a node with the font and alignments of the text style in effect
  // at the path (height -240 in the shapes' face cut to five characters, centred and middle,
  // for what that style does not set).
  ksText& EnsureFormText(kDrawing* drawing, const ShapeIdPath& path);

  // The print-field link cache: the item last resolved to and the drawing's revision then.
  std::int32_t linkCacheId = 0;
  std::int32_t linkCacheRevision = 0;

 protected:
  // The validation fill after the item's own conditions: the rule bits 0x10, 0x20 and 0x40
  // against Qry_ValidationIssue, else the required or not-required fill of an item without an
  // outline. With warnOnIssue an invalid value under 0x10 alone gets the warning fill too.
  void PaintRuleHighlight(SDC& dc, bool warnOnIssue);
  // The bounds filled with the "FormItemBgValidationErr" brush; false without one.
  bool FillValidationError(SDC& dc);

  // The subclass records: the schema byte read (or written) by the subclass, then this part.
  // Clone of a subclass: make the copy, then CopyFrom.
  template <typename Item>
  [[nodiscard]] std::unique_ptr<kShape> CloneAs(const Item& self) const {
    auto copy = std::make_unique<Item>(self);
    copy->CopyFrom(self);
    return copy;
  }

 private:
  void ApplyLoadFixups(int schema);
  // Parts of the broadcasts (FormItemBroadcasts.cpp).
  void AddBriefingItem(const std::wstring& command, kBroadcastResources& payload);
  void LocalizeSystemForm();
  // Parts of ValidateProperties (FormItemValidation.cpp).
  void CheckEnableRule(fw::XmlDocument& issues, kParentResources* resources);
  void CheckLink(fw::XmlDocument& issues, kParentResources* resources);
  void CheckXmlPath(fw::XmlDocument& issues, kParentResources* resources,
                    const std::map<std::wstring, std::wstring>* errors);
  void CheckOverflowAndRemember(fw::XmlDocument& issues, kParentResources* resources);

  std::unique_ptr<ftFormula> formula_;
  std::vector<kDep> dependents_;
  std::uint32_t itemFlags_ = 0;
  bool validateScriptLogged_ = false;
};

// The edit table of the name as the globals give it for the resources (may be null); null when
// there are no globals or the lookup fails.
[[nodiscard]] std::shared_ptr<kEditTable> FindEditTable(kParentResources* resources,
                                                        const std::wstring& name);

// A font of the height in character set 1 whose face is the shapes' face cut to five characters,
// as form texts without a font of their own get.
[[nodiscard]] fw::LogFont FormItemFont(std::int32_t height);

// The text without its trailing blanks, CR, LF and tabs.
[[nodiscard]] std::wstring TrimBlanksEnd(std::wstring text);
// An unrotated rectangle over the bounds (y upward).
[[nodiscard]] kRect UprightRectOver(const LRect& bounds);

// The form item a shape is, or null.
[[nodiscard]] formItem* AsFormItem(kShape* shape);
[[nodiscard]] const formItem* AsFormItem(const kShape* shape);
