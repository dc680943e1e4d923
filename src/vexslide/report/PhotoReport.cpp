// The photo report: bookmarks filled from the form items (texts, the classification header and
// footer coloured by level, tables plain and combined), the photo pages appended from the page
// template, the table filling and the pattern test.
#include "vexslide/report/PhotoReport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "fw/core/Text.h"
#include "vexslide/ooxml/VexError.h"
#include "vexslide/ooxml/WordBookmarks.h"
#include "vexslide/ooxml/WordDocument.h"
#include "vexslide/ooxml/WordRange.h"
#include "vexslide/ooxml/WordShape.h"
#include "vexslide/ooxml/WordTables.h"
#include "vexslide/report/PageTemplates.h"
#include "vexslide/report/PhotoToWord.h"
#include "vexslide/report/ReportText.h"
#include "vexslide/report/TableCells.h"
#include "vexslide/store/FormItemInfoCls.h"
#include "vexslide/store/Int16.h"
#include "vexslide/store/JobText.h"
#include "vexslide/store/RecordField.h"
#include "vexslide/store/RunLog.h"

namespace vex {

namespace {

// Fills an open Word document from the store through two separate entry points. PopulateWordDoc
// gathers the bookmark names, then sends each one down the table path or the text path, depending
// on whether it is a column bookmark. LoadPhotosToWordDoc reads each photo record, tests its
// classification against the display pattern and appends a page for those that pass, leaving the
// picture itself to AddPhotoToWord. An exception on either way is not caught here, so the document
// keeps what was filled before it.
constexpr std::wstring_view kHeaderMark = L"IncidentSecurityClassHeader";
constexpr std::wstring_view kFooterMark = L"IncidentSecurityClassFooter";
// For these names a value of "-1" neither changes the bookmark's text nor writes a log line; an
// empty value still puts the missing note in.
constexpr std::array<std::wstring_view, 7> kReserved = {
    L"PhotoBlock",   L"PhotoXml", L"PhotoDesc",   L"PhotoEnd",
    L"Confidential", L"Secret",   L"Unclassified"};
constexpr std::wstring_view kRecord = L"a record";

// Word colour numbers (red in the low byte) of the classification levels.
struct Level {
  std::wstring_view word;
  std::int32_t colour;
};
// With red in the low byte, 255 is pure red, 8388608 (0x800000) is blue at 128 and 32768
// (0x008000) is green at 128.
constexpr std::array<Level, 3> kLevels = {Level{L"Secret", 255}, Level{L"Confidential", 8388608},
                                          Level{L"Unclassified", 32768}};

bool IsReserved(std::wstring_view name) {
  for (const std::wstring_view reserved : kReserved) {
    if (name == reserved) return true;
  }
  return false;
}

// The value's leading characters, as many as the word has, equal the word, in any case.
bool StartsWithWord(std::wstring_view value, std::wstring_view word) {
  // substr stops at the end of a short value, so "Sec" is compared as it is and fails against
  // "Secret", while "SECRET x" is cut to "SECRET" and passes.
  return fw::EqualsNoCase(value.substr(0, word.size()), word);
}

void ColourByLevel(word::Range& range, std::wstring_view value) {
  for (const Level& level : kLevels) {
    if (!StartsWithWord(value, level.word)) continue;
    range.Font().SetColor(level.colour);
    range.Font().SetBold(true);
  }
}

// A column bookmark: its table filled plainly, then once more in combine mode for every table
// name entry whose second "~" part is the bookmark's name.
void FillTableBookmark(const FormItemInfoCls& store, word::Range& range, const std::wstring& name) {
  FillWordTable(store, range, name, false);
  const FormItemInfoCls::TextList& entries = store.TableNames();
  // Entry 0 is not read. For the bookmark "Parts" an entry "A~Parts" matches, and the whole entry,
  // not the bookmark's name, becomes the record name to look up.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const std::vector<std::wstring> parts = SplitAll(entries[i], L"~");
    if (RecordField(parts, 1, L"a table name") == name) {
      FillWordTable(store, range, entries[i], true);
    }
  }
}

void FillTextBookmark(const FormItemInfoCls& store, RunLog& log, word::Range& range,
                      const std::wstring& name) {
  std::wstring value;
  // The two marks are looked up by the text standing in the document, not by their own name, so
  // that text must be read before SetText replaces it.
  if (name == kHeaderMark || name == kFooterMark) {
    value = store.GetFormItemText(range.Text());
    ColourByLevel(range, value);
  } else {
    value = store.GetFormItemText(name);
  }
  const std::wstring missing = L"(" + name + L" Missing)";
  // An empty value gets the missing note without a log line. The value "-1" counts as no
  // information and gets both, unless the name is reserved. Anything else is written as it is.
  if (value.empty()) {
    range.SetText(missing);
  } else if (fw::ToLower(value) != L"-1") {
    range.SetText(value);
  } else if (!IsReserved(name)) {
    LogBookmarkWithoutInfo(log, name);
    range.SetText(missing);
  }
}

void FillBookmark(const FormItemInfoCls& store, RunLog& log, word::Document& doc,
                  const std::wstring& name) {
  const word::Bookmark bookmark = doc.GetBookmarks().Item(name);
  word::Range range = bookmark.Range();
  if (bookmark.Column()) {
    FillTableBookmark(store, range, name);
  } else {
    FillTextBookmark(store, log, range, name);
  }
}

// The display decision and the narrative of one photo record.
struct PhotoPage {
  bool show = false;
  std::wstring narrative;
};

// The display pattern, compiled when a classification is first tested against it.
class DisplayPattern {
 public:
  explicit DisplayPattern(std::wstring_view text) : text_(text) {}

  bool Matches(std::wstring_view value) {
    // A record without a classification text never compiles the pattern, so a malformed one raises
    // its error only at the first non-empty classification.
    if (value.empty()) return false;
    if (!pattern_) pattern_.emplace(CompilePattern(text_));
    return FirstMatch(*pattern_, value);
  }

 private:
  std::wstring text_;
  std::optional<std::wregex> pattern_;
};

PhotoPage ReadPhotoPage(DisplayPattern& display, const FormItemInfoCls::Record& record) {
  PhotoPage page;
  const std::int16_t count = ToInt16(RecordField(record, 9, kRecord));
  for (int m = 1; m <= count; ++m) {
    // Field 9 holds the number of groups, which start at field 10 and are four fields wide: the
    // second group has its name at 14 and its text at 16. A count of zero leaves the photo hidden.
    const std::size_t at = 10 + 4 * static_cast<std::size_t>(m - 1);
    const std::wstring& name = RecordField(record, at, kRecord);
    const std::wstring& text = RecordField(record, at + 2, kRecord);
    if (name == L"PhotoSecurityClass" && display.Matches(text)) {
      page.show = true;
    }
    if (name == L"PhotoNarrative") page.narrative = text;
  }
  return page;
}

void AddPhotoPage(FormItemInfoCls& store, RunLog& log, word::Document& doc,
                  const std::wstring& pageTemplate, std::int16_t index, const PhotoPage& page) {
  // The range over the whole content is collapsed to its end first, so the break and the template
  // file land after the existing pages.
  word::Range end = doc.Content();
  end.Collapse(0);
  end.InsertBreak(7);
  end.InsertFile(pageTemplate);
  // The page's placeholder; one left on an earlier page stays where it is.
  word::Shape& placeholder = LastNamed(doc, L"Photo");
  // The page must bring its "Photo" bookmark, though the placement does not use it.
  (void)doc.GetBookmarks().Item(L"Photo").Range();
  (void)AddPhotoToWord(store, log, doc, placeholder, index);
  // The number is the photo's index in the store, not a page count: when photo 2 is hidden, "Photo
  // 1" is followed by "Photo 3". Title and narrative are written even when AddPhotoToWord returned
  // false.
  doc.GetBookmarks().Item(L"PhotoTitle").Range().SetText(L"Photo " + std::to_wstring(index));
  const std::wstring narrative =
      page.narrative.empty() ? std::wstring() : L"(U) " + WithLineEnds(page.narrative);
  doc.GetBookmarks().Item(L"PhotoNarrative").Range().SetText(narrative);
}

}  // namespace

void PopulateWordDoc(FormItemInfoCls& store, RunLog& fErrFile, word::Document& wrdDoc,
                     ProgressCaption& pProgress) {
  word::Bookmarks& bookmarks = wrdDoc.GetBookmarks();
  const std::int16_t count = ToInt16Count(bookmarks.Count());
  std::vector<std::wstring> names;
  // All names are collected before the first is filled, so changes to texts and tables cannot
  // shift the indexes being walked.
  for (int i = 1; i <= count; ++i) names.push_back(bookmarks.Item(i).Name());
  pProgress.SetCaption(
      ReadIniString(L"TvpPptString", L"220", L"Loading Word Doc Information...", store.LangIni()));
  for (const std::wstring& name : names) FillBookmark(store, fErrFile, wrdDoc, name);
}

void LoadPhotosToWordDoc(FormItemInfoCls& store, RunLog& fErrFile, word::Document& wrdDoc) {
  const FormItemInfoCls::RecordList& photos = store.PhotoItems();
  DisplayPattern display(store.RegexStringToDisplayItems());
  std::optional<std::wstring> pageTemplate;
  for (std::size_t j = 1; j < photos.size(); ++j) {
    const PhotoPage page = ReadPhotoPage(display, photos[j]);
    if (!page.show) continue;
    // The template is looked up once, at the first displayed photo, and not at all when none is
    // displayed.
    if (!pageTemplate) pageTemplate = PageTemplatePath(store, L"photo.doc");
    AddPhotoPage(store, fErrFile, wrdDoc, *pageTemplate, static_cast<std::int16_t>(j), page);
  }
}

void FillWordTable(const FormItemInfoCls& store, word::Range& rng,
                   std::wstring_view strBookmarkName, bool bCombine) {
  FillTableCells(store, rng, strBookmarkName, std::nullopt, bCombine, kRecord);
}

std::wregex CompilePattern(std::wstring_view myPattern) {
  try {
    return std::wregex(myPattern.begin(), myPattern.end(),
                       std::regex_constants::ECMAScript | std::regex_constants::icase);
  } catch (const std::regex_error& error) {
    throw VexError(kErrBadArgument, L"The pattern \"" + std::wstring(myPattern) +
                                        L"\" is no regular expression: " +
                                        fw::Utf8ToWide(error.what()));
  }
}

bool FirstMatch(const std::wregex& pattern, std::wstring_view myString) {
  if (myString.empty()) return false;
  // A search, not a full match: the pattern "secret" is found inside "Top Secret".
  return std::regex_search(myString.begin(), myString.end(), pattern);
}

bool FirstMatch(std::wstring_view myPattern, std::wstring_view myString) {
  // Tested before compiling, so an empty text gives false even with a malformed pattern.
  if (myString.empty()) return false;
  return FirstMatch(CompilePattern(myPattern), myString);
}

}  // namespace vex
