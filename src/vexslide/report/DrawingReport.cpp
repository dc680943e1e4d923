// The drawing report: the bookmarks of an open document filled from the form items of one
// template number. Texts take the classification marking when the document asks for it,
// column bookmarks take their table, pictures go through the branches of DrawingBranches.h.
// A bookmark without a form item loses its placeholder or its text and is reported.
#include "vexslide/report/DrawingReport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/builder/StepLog.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordShapes.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/report/DrawingBranches.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"

namespace vex {

namespace {

constexpr std::wstring_view kProcedure = L"FormItemInfoCls::PopulateWD - ";
constexpr std::wstring_view kAddU = L"AddU";
constexpr std::wstring_view kSinglePage = L"SinglePage";
constexpr std::wstring_view kTableCell = L"a table cell";
// Row labels that never take the marking.
constexpr std::array<std::wstring_view, 3> kUnmarked = {L"DeviceRowLabel", L"MainChargeRowLabel",
                                                        L"DeviceRowLabelCopy"};

// The Value with "<br />" as CR LF, after the marking when addU asks for it.
std::wstring MarkedText(const FormItemInfoCls& store, const std::wstring& name,
                        const std::wstring& value, bool addU) {
  const std::wstring text = ReplaceText(value, L"<br />", L"\r\n");
  const bool unmarked = std::find(kUnmarked.begin(), kUnmarked.end(), name) != kUnmarked.end();
  if (!addU || value.empty() || unmarked) return text;
  return store.ItemClassMarking() + L" " + text;
}

class DrawingFill {
 public:
  DrawingFill(FormItemInfoCls& store, RunLog& log, word::Document& doc, std::int16_t templateNum)
      : store_(store),
        log_(log),
        doc_(doc),
        templateNum_(templateNum),
        steps_(log, kProcedure, true) {}

  void Run() {
    const std::vector<std::wstring> names = ListNames();
    if (addU_) (void)steps_.Step([&] { doc_.GetBookmarks().Item(kAddU).Delete(); });
    if (singlePage_) (void)steps_.Step([&] { doc_.GetBookmarks().Item(kSinglePage).Delete(); });
    for (const std::wstring& name : names) Fill(name);
  }

 private:
  // The names to fill, in bookmark order; the two marker bookmarks only noted.
  std::vector<std::wstring> ListNames() {
    std::vector<std::wstring> names;
    int count = 0;
    (void)steps_.Step([&] { count = doc_.GetBookmarks().Count(); });
    for (int index = 1; index <= count; ++index) {
      std::wstring name;
      if (!steps_.Step([&] { name = doc_.GetBookmarks().Item(index).Name(); })) continue;
      if (name == kAddU) {
        addU_ = true;
      } else if (name == kSinglePage) {
        singlePage_ = true;
      } else {
        names.push_back(name);
      }
    }
    return names;
  }

  void Fill(const std::wstring& name) {
    std::optional<word::Bookmark> bookmark;
    if (!steps_.Step([&] { bookmark.emplace(doc_.GetBookmarks().Item(name)); })) return;
    std::int16_t index = -1;
    if (!steps_.Step([&] { index = store_.FindFormItemOnSlide(name, templateNum_); })) return;
    store_.SetCurrentFormItemIndex(index);
    if (index == -1) {
      ReportMissing(*bookmark, name);
      return;
    }
    if (!steps_.Step([&] {
          store_.CurrentFormItem() = store_.FormItems()[static_cast<std::size_t>(index)];
        })) {
      return;
    }
    (void)steps_.Step([&] { UpdateBookmark(store_, log_, doc_, *bookmark, templateNum_, addU_); });
  }

  // The placeholder of that name emptied and deleted, else the bookmark's text emptied; then
  // the two report lines.
  void ReportMissing(word::Bookmark& bookmark, const std::wstring& name) {
    word::Shape* shape = nullptr;
    (void)steps_.Step([&] { shape = doc_.GetShapes().Find(name); });
    if (shape != nullptr) {
      (void)steps_.Step([&] { shape->TextFrame().TextRange().SetText(L""); });
      (void)steps_.Step([&] { shape->Delete(); });
    } else {
      (void)steps_.Step([&] { bookmark.Range().SetText(L""); });
    }
    log_.LogProcessError(L"Bookmark (" + name + L") was found in template.");
    log_.LogProcessError(L"No info was found in ini for the above Bookmark....");
  }

  FormItemInfoCls& store_;
  RunLog& log_;
  word::Document& doc_;
  std::int16_t templateNum_;
  StepLog steps_;
  bool addU_ = false;
  bool singlePage_ = false;
};

}  // namespace

void PopulateWD(FormItemInfoCls& store, RunLog& fErrFile, word::Document& wrdDoc,
                ProgressCaption& /*pProgress*/, std::int16_t nTemplateNum) {
  DrawingFill(store, fErrFile, wrdDoc, nTemplateNum).Run();
}

void UpdateBookmark(FormItemInfoCls& store, RunLog& log, word::Document& wrdDoc,
                    word::Bookmark& bookmark, std::int16_t nTemplateNum, bool addU) {
  word::Range range = bookmark.Range();
  const std::wstring value = CurrentItemField(store, 2);
  const std::wstring name = bookmark.Name();
  const std::wstring type = CurrentItemField(store, 3);
  if (type == L"fiCombo" || type == L"fiRichText") {
    range.SetText(MarkedText(store, name, value, addU));
  } else if (type == L"fiText") {
    if (bookmark.Column()) {
      FillWDTable(store, log, wrdDoc, range, name, nTemplateNum);
    } else {
      range.SetText(MarkedText(store, name, value, addU));
    }
  } else if (type == L"fiEvidLink") {
    FillEvidenceLink(store, log, wrdDoc, bookmark);
  } else if (type == L"fiDrView") {
    FillDrawingView(store, log, wrdDoc, bookmark);
  }
}

void FillWDTable(const FormItemInfoCls& store, RunLog& /*fErrFile*/, word::Document& /*wrdDoc*/,
                 word::Range& rng, std::wstring_view strBookmarkName, std::int16_t nTemplateNum) {
  word::Table table = rng.Tables().Item(1);
  const FormItemInfoCls::RecordList& records = store.TableItems();
  bool filled = false;
  for (std::size_t index = 1; index < records.size(); ++index) {
    const FormItemInfoCls::Record& record = records[index];
    if (!fw::EqualsNoCase(RecordField(record, 1, kTableCell), strBookmarkName)) continue;
    if (ToInt16(RecordField(record, 0, kTableCell)) != nTemplateNum) continue;
    std::int16_t col = ToInt16(RecordField(record, 3, kTableCell));
    if (col == 0) col = 1;
    const std::int16_t row = AddInt16(ToInt16(RecordField(record, 2, kTableCell)), 1);
    while (table.RowCount() < row) table.AddRow();
    if (col > table.ColumnCount() || row > table.RowCount() || col <= 0 || row <= 0) continue;
    word::Range cell = table.Cell(row, col);
    cell.SetText(ReplaceText(RecordField(record, 4, kTableCell), L"<br />", L"\r\n"));
    cell.SetBold(false);
    filled = true;
  }
  if (!filled) table.Delete();
}

}  // namespace vex
