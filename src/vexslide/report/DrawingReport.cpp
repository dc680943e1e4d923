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
#include "vexslide/report/ReportText.h"
#include "vexslide/report/TableCells.h"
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
  const std::wstring text = WithLineEnds(value);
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
    LogBookmarkWithoutInfo(log_, name);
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
                std::int16_t nTemplateNum) {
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
      FillWDTable(store, range, name, nTemplateNum);
    } else {
      range.SetText(MarkedText(store, name, value, addU));
    }
  } else if (type == L"fiEvidLink") {
    FillEvidenceLink(store, log, wrdDoc, bookmark);
  } else if (type == L"fiDrView") {
    FillDrawingView(store, log, wrdDoc, bookmark);
  }
}

void FillWDTable(const FormItemInfoCls& store, word::Range& rng, std::wstring_view strBookmarkName,
                 std::int16_t nTemplateNum) {
  FillTableCells(store, rng, strBookmarkName, nTemplateNum, false, kTableCell);
}

}  // namespace vex
