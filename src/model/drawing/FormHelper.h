// The form helpers of a drawing: the banded-row model of a form page and (FormIndex.h) the
// selector engine over a form page's items.
//
// kFormHelper is the banded-row model of one page: a page whose "Form Rows" layer holds no form
// layout shape repeats a band of its content as rows. Each band is a figure wrapper on "Form Rows"
// named DYNPAGEHEADER, DYNINITIALHEADER, DYNROWHEADER, DYNROWCONTENT (one per content row),
// DYNROWFOOTER or DYNPAGEFOOTER; the "Form Lines" shapes and "Form Entry" items whose centre lies
// in its rectangle belong to it. The helper adds rows by cloning the formset page's band, moves and
// deletes them with their shapes, renumbers their items, stores them to and restores them from a
// remember file and builds edit tables over a row item. The band objects are a cache of the page,
// built on demand; they own no shape. The drawing makes the helper on the first request and owns
// it. Files: FormHelper.cpp (bands, add, move, delete), FormHelperRows.cpp (one band: shapes,
// section clones, renumbering, emptiness, XML), FormHelperTables.cpp (remember files, edit tables).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/drawing/FormIndex.h"
#include "model/geom/LRect.h"

class kCaseDocument;
class kDrawing;
class kEditTable;
class kShape;
class kXmlInstanceHandle;
class kBroadcastResources;
class CXmlWriter;
struct kParentResources;
namespace fw {
class XmlDocument;
}

// Writes text between the last "[" of the property's text and the first "]" after it, when the
// text has such a pair and that part differs (letter case counting).
void ReplaceBracketIndex(kShape& shape, std::uint16_t id, std::wstring_view text);

// The error text of a remember file that is there but does not read or parse: the format
// error text with the product name and the path.
[[nodiscard]] std::wstring RememberFileReadErrorText(const std::wstring& path);

// The edit table of a page whose rows are form rows: every "Form Entry" form item whose name
// matches the pattern (formItem::Qry_NameMatches), keyed as kFormHelper::Qry_EditTable keys,
// with the Guid of the form row of its row key; no name. Null without the layer or a value.
[[nodiscard]] std::unique_ptr<kEditTable> FormRowsEditTable(kDrawing& page,
                                                            const std::wstring& itemName);

// One band of a banded page: its anchor on "Form Rows", its rectangle (y up, top >= bottom), its
// row index (-3 page header, -2 initial header, -1 row header, 0.. content rows, 32767 row
// footer, 32768 page footer) and the ids of its "Form Lines" shapes and "Form Entry" items.
class kFormRowHelper {
 public:
  static constexpr std::int32_t kIndexPageHeader = -3;
  static constexpr std::int32_t kIndexInitialHeader = -2;
  static constexpr std::int32_t kIndexRowHeader = -1;
  static constexpr std::int32_t kIndexRowFooter = 32767;
  static constexpr std::int32_t kIndexPageFooter = 32768;
  // Flag word 1 bit of every shape of a banded row.
  static constexpr std::uint32_t kFlagRowMember = 0x400;

  kFormRowHelper() = default;
  kFormRowHelper(std::int32_t rowIndex, std::uint32_t anchorId, const LRect& rect);

  // The anchor on "Form Rows", or null.
  [[nodiscard]] kShape* Qry_RowShape(kDrawing& page) const;
  // The anchor's Guid (60); empty without anchor.
  [[nodiscard]] std::wstring Qry_RowGuid(kDrawing& page) const;
  // The anchor's row maximum (11005); 0 without anchor or maximum.
  [[nodiscard]] std::int32_t Qry_RowMax(kDrawing& page) const;
  // The first entry item that is a button (fiBtn) with BtnAction 6; 0 when none.
  [[nodiscard]] std::uint32_t Qry_RowButtonId(kDrawing& page) const;
  // 1 when no item of the row holds a value (always without "Form Entry"), else 0.
  [[nodiscard]] int Qry_RowIsEmpty(kDrawing& page, kParentResources* resources) const;

  // Moves the lines, items and anchor; the rectangle follows (from the anchor's figure).
  void Offset(kDrawing& page, std::int32_t dx, std::int32_t dy);
  // The anchor and the items go to the end of their layers; lines keep their place.
  void BringToFront(kDrawing& page);
  // Removes and deletes the lines, items and anchor; the ids are cleared.
  void DeleteShapes(kDrawing& page);
  // Clones of the lines and items moved by (0, top - rectangle top), in no layer.
  void CloneShapesAt(kDrawing& page, std::int32_t top, std::vector<std::unique_ptr<kShape>>& lines,
                     std::vector<std::unique_ptr<kShape>>& entries) const;
  // The row's shapes are marked as row members and its items get the row index, count and
  // maximum (1108 to 1110) and the index in their bracketed names, paths and targets.
  void Renumber(kDrawing& page, std::int32_t rowIndex, std::int32_t rowCount);
  // Every form item of the row applies its enable rule.
  void ApplyEnableRules(kDrawing& page, kParentResources& resources);
  // The row's items write their values under target row index targetIndex; with an empty group
  // the items that accept input (and a "RowGuid" element of the row's GUID), else the items of
  // that remember group (1113, letter case ignored).
  void StoreToXml(kDrawing& page, fw::XmlDocument& xml, const std::wstring& group,
                  kCaseDocument* document, const std::wstring& root, std::int32_t targetIndex,
                  kXmlInstanceHandle* instances, int flag, const std::wstring& text,
                  std::map<std::wstring, std::wstring>* errors);
  // The row's form items (of the group, when not empty) read their values.
  void LoadFromXml(kDrawing& page, fw::XmlDocument& xml, const std::wstring& group,
                   kParentResources* resources, const std::wstring& root);

  // The band's element in the implicit case XML, named by its anchor's Name (none without
  // "Form Entry", anchor or Name), holding its items' elements; an item without a saved Name
  // (34481) writes under its Name (WrkBkCaseXml.cpp).
  void DravelinStoreToImplicitXml(kDrawing& page, CXmlWriter& writer,
                                  kBroadcastResources& context) const;

  std::uint32_t anchorId = 0;
  LRect rect;
  std::int32_t rowIndex = 0;
  std::vector<std::uint32_t> lineIds;
  std::vector<std::uint32_t> entryIds;
};

class kFormHelper {
 public:
  static constexpr const wchar_t* kBandContent = L"DYNROWCONTENT";

  explicit kFormHelper(kDrawing& owner) : owner_(owner) {}
  ~kFormHelper();
  kFormHelper(const kFormHelper&) = delete;
  kFormHelper& operator=(const kFormHelper&) = delete;

  [[nodiscard]] kDrawing& Owner() const { return owner_; }
  // The content rows in row order.
  [[nodiscard]] std::vector<std::unique_ptr<kFormRowHelper>>& RowHelpers() { return rows_; }
  // The other bands; null when the page has none of that name.
  [[nodiscard]] kFormRowHelper* Qry_PageHeader() const { return pageHeader_.get(); }
  [[nodiscard]] kFormRowHelper* Qry_InitialHeader() const { return initialHeader_.get(); }
  [[nodiscard]] kFormRowHelper* Qry_RowHeader() const { return rowHeader_.get(); }
  [[nodiscard]] kFormRowHelper* Qry_RowFooter() const { return rowFooter_.get(); }
  [[nodiscard]] kFormRowHelper* Qry_PageFooter() const { return pageFooter_.get(); }

  // Rebuilds every band object from the page.
  void BuildRowHelpers();
  // Deletes every band object.
  void Clear();
  // The page has a "Form Rows" layer without a form layout shape on it.
  [[nodiscard]] bool Qry_HasFormRows() const;
  // Builds the band objects when the page has banded rows and none are built.
  void EnsureRowHelpers();
  // Appends the content rows (owned here) after ensuring them.
  void AppendRowHelpers(std::vector<kFormRowHelper*>& out);
  // A banded page with rows, under its row maximum, whose first row has a row button.
  [[nodiscard]] bool Qry_CanAddRow();
  // A new last row cloned from the band of the formset's copy of the page; the footers move
  // under it. The page's row count (1017) is written in any case.
  void AddRow(kCaseDocument* document);
  // Moves row from to position to (0 .. count-1), shifting the rows between by its height; the
  // rows' indexes follow their positions. The items are not renumbered.
  void MoveRow(std::int32_t from, std::int32_t to);
  // Deletes the row at the position with its shapes; the later rows and the footers move up.
  // False for the only row.
  bool DeleteRow(std::int32_t index);
  // The band's clones with their top at top (in no layer): lines, entries and an anchor named
  // band. False for an unknown band or one the page lacks.
  bool CopyRowTemplate(const std::wstring& band, std::int32_t top,
                       std::vector<std::unique_ptr<kShape>>& lines,
                       std::vector<std::unique_ptr<kShape>>& entries,
                       std::unique_ptr<kShape>& anchor);
  // The clones of the named band's lines and items and of its anchor, moved so that the band's
  // top lies at 0, in no layer; answers the anchor's clone, or null (nothing cloned) when the
  // page lacks the band.
  [[nodiscard]] std::unique_ptr<kShape> CloneSection(const std::wstring& band,
                                                     std::vector<std::unique_ptr<kShape>>& lines,
                                                     std::vector<std::unique_ptr<kShape>>& entries);
  // Stores the non-empty rows to, or restores the rows from, the group's remember file. A
  // missing file restores one fresh row. False when the file cannot be written, or exists but
  // does not read or parse; the page is then as it was and error (when given) receives the
  // text to show, with the path.
  [[nodiscard]] bool RememberRows(kParentResources* resources, const std::wstring& group,
                                  bool store, std::wstring* error = nullptr);
  // The table of the row item's values over all rows ("%06d%06d" page and item id, "_" and the
  // row's GUID; the value; the item's code 68), the caller's; null when no row has a value.
  [[nodiscard]] std::unique_ptr<kEditTable> Qry_EditTable(const std::wstring& itemName);
  // The band object of the anchor with that name (exactly), or null for a missing anchor or one
  // that is no figure wrapper.
  [[nodiscard]] std::unique_ptr<kFormRowHelper> MakeBandHelper(const std::wstring& band,
                                                               std::int32_t rowIndex) const;

 private:
  // The band objects in the order the page's shapes are assigned to them.
  [[nodiscard]] std::vector<kFormRowHelper*> Bands() const;
  // The row footer's top goes to top and the page footer under it; toFront brings them to the
  // front of their layers.
  void PlaceFooters(std::int32_t top, bool toFront);
  // The page's row count (1017).
  void WriteRowCount();

  kDrawing& owner_;
  std::vector<std::unique_ptr<kFormRowHelper>> rows_;
  std::unique_ptr<kFormRowHelper> pageHeader_;
  std::unique_ptr<kFormRowHelper> initialHeader_;
  std::unique_ptr<kFormRowHelper> rowHeader_;
  std::unique_ptr<kFormRowHelper> rowFooter_;
  std::unique_ptr<kFormRowHelper> pageFooter_;
};
