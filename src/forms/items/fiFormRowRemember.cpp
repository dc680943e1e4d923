// Time stamps of a row's first recalculation, and the row's values remembered in an XML file
// under the user's data folders.
#include <array>
#include <cstddef>
#include <ctime>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/items/fiFormRow.h"
#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/PosixPath.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventShapeAttrib.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/FormHelper.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

// Stamps a row's first recalculation and carries the row's values to and from a file.
// ApplyTimestamps notes the time in the row itself, sends the formatted stamp to the listed target
// items and then climbs to the parent row. Qry_RememberFilePath builds the path that RememberSave
// and RememberLoad take, and gives an empty one when the folder or file name is not acceptable;
// both treat an empty path as nothing to do. Qry_RememberQuestion supplies the question text for
// either direction. Rows and items come from the page's layer named by kFormEntry, so saving,
// loading and climbing need that page and layer.
constexpr wchar_t kFormEntry[] = L"Form Entry";
constexpr wchar_t kGmtSuffix[] = L"(gmt)";
constexpr wchar_t kDefaultFormat[] = L"%c";
// Counted without the terminator. wcsftime returns 0 when a stamp does not fit, and FormatInstant
// then gives an empty text instead of a cut one.
constexpr std::size_t kMaxStampLength = 127;
constexpr wchar_t kDefaultRememberPath[] = L"&FldrUserData\\&FormsetName_&Formname_&Tagname.xml";

kLayer* EntryOf(kParentResources* resources) {
  kDrawing* page = resources != nullptr ? resources->drawing : nullptr;
  return page != nullptr ? page->FindLayerByName(kFormEntry) : nullptr;
}

// The instant in the format, as local time or UTC; empty when it does not format.
std::wstring FormatInstant(std::time_t instant, const std::wstring& format, bool utc) {
  std::tm parts{};
  if (utc) {
    if (gmtime_r(&instant, &parts) == nullptr) return {};
    // The zone's name as the system tools give it for UTC.
    parts.tm_zone = "UTC";
  } else {
    // localtime_r is not required to read the time zone setting itself, so tzset comes first.
    tzset();
    if (localtime_r(&instant, &parts) == nullptr) return {};
  }
  std::array<wchar_t, kMaxStampLength + 1> text{};
  const std::size_t length = std::wcsftime(text.data(), text.size(), format.c_str(), &parts);
  return std::wstring(text.data(), length);
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
  // The sizes are compared first because the unsigned difference in substr would wrap round for a
  // text shorter than the suffix.
  return text.size() >= suffix.size() &&
         fw::EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// A macro value made safe inside one file or folder name: separators, reserved and control
// characters and each ".." become "_".
std::wstring SafeValue(std::wstring_view value) {
  static constexpr std::wstring_view kReserved = L"<>:\"|?*";
  std::wstring safe;
  safe.reserve(value.size());
  for (std::size_t at = 0; at < value.size(); ++at) {
    const wchar_t c = value[at];
    // Dots are taken in pairs from the left, so "a..b" becomes "a_b" and "..." becomes "_.". A
    // single dot stays, as names may contain one.
    if (c == L'.' && at + 1 < value.size() && value[at + 1] == L'.') {
      safe += L'_';
      ++at;
    } else if (IsSeparator(c) || kReserved.find(c) != std::wstring_view::npos || c < 0x20 ||
               c == 0x7F) {
      safe += L'_';
    } else {
      safe += c;
    }
  }
  return safe;
}

using Macros = std::vector<std::pair<std::wstring_view, std::wstring>>;

// One pass over the text: each macro is replaced by its value, which is not looked at again.
std::wstring ExpandMacros(std::wstring_view text, const Macros& macros) {
  std::wstring out;
  std::size_t at = 0;
  while (at < text.size()) {
    bool replaced = false;
    for (const auto& [name, value] : macros) {
      // The comparison is exact, so the caller lowers the text to match the lower-case macro
      // names. The first match in list order wins. A macro name must not be empty, since at would
      // then never advance.
      if (text.substr(at, name.size()) == name) {
        out += value;
        at += name.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[at++];
  }
  return out;
}

// The names of the folder, empty ones and "." left out; false when one of them is "..".
bool FolderNames(std::wstring_view folder, std::vector<std::wstring_view>& names) {
  std::size_t start = 0;
  while (start <= folder.size()) {
    std::size_t end = start;
    while (end < folder.size() && !IsSeparator(folder[end])) ++end;
    const std::wstring_view name = folder.substr(start, end - start);
    // Names found before the ".." are already in the list, so the list means nothing after a false
    // result.
    if (name == L"..") return false;
    if (!name.empty() && name != L".") names.push_back(name);
    start = end + 1;
  }
  return true;
}

// Whether the folder is the base folder or lies below it (names compared exactly).
bool IsInFolder(std::wstring_view folder, std::wstring_view base) {
  if (base.empty() || folder.empty()) return false;
  // A rooted folder and a relative one can yield the same names, so a leading separator must be
  // present in both or in neither.
  if (IsSeparator(folder.front()) != IsSeparator(base.front())) return false;
  std::vector<std::wstring_view> names;
  std::vector<std::wstring_view> baseNames;
  if (!FolderNames(folder, names) || !FolderNames(base, baseNames)) return false;
  if (baseNames.size() > names.size()) return false;
  for (std::size_t i = 0; i < baseNames.size(); ++i) {
    // Whole names are compared, not characters: "\data2\x" is not inside "\data", although its
    // text begins the same way.
    if (names[i] != baseNames[i]) return false;
  }
  return true;
}

}  // namespace

// ---- Time stamps ----

void fiFormRow::ApplyTimestamps(kParentResources* resources) {
  // The stored stamp doubles as the mark that the row is done. A row that has one leaves its
  // targets alone and does not climb to its parent either.
  if (!Qry_Property(kPropRowTimestamp).empty()) return;
  const std::time_t noted = std::time(nullptr);
  // Stored as plain seconds, independent of the display format, and set before the targets are
  // changed, so that a call arriving here again through those changes returns at once.
  if (noted != static_cast<std::time_t>(-1)) SetProperty(kPropRowTimestamp, std::to_wstring(noted));

  const std::time_t now = std::time(nullptr);
  const std::wstring targets = Qry_Property(kPropRowTimestampTgt);
  std::size_t start = 0;
  // With "Start,End(gmt)" the first pass writes local time to Start and the second writes UTC to
  // End. Empty entries, as left by a trailing comma, are skipped.
  while (start <= targets.size()) {
    std::size_t end = targets.find(L',', start);
    if (end == std::wstring::npos) end = targets.size();
    std::wstring name = fw::TrimRight(std::wstring_view(targets).substr(start, end - start));
    start = end + 1;
    if (name.empty()) continue;
    bool utc = false;
    if (EndsWithNoCase(name, kGmtSuffix)) {
      name.resize(name.size() - std::wstring_view(kGmtSuffix).size());
      utc = true;
    }
    formItem* target = FindLinkedItem(name, resources);
    // A target that already shows text keeps it; the stamp fills blanks and does not overwrite an
    // entry.
    if (target == nullptr || !target->Qry_Text().empty()) continue;
    std::wstring format = target->Qry_Property(kPropFormat);
    if (format.empty()) format = kDefaultFormat;
    const std::wstring text = FormatInstant(now, format, utc);
    if (resources != nullptr && resources->eventContext != nullptr) {
      // The text goes in as a final SETTEXT event, so the target handles it like other text
      // events. The command machine lives for this one event. Without an event context the target
      // stays as it is.
      event_shapeAttrib event(resources->eventContext, L"SETTEXT", L"FINAL", text, L"", 1, 0,
                              nullptr);
      kCmdMachine scratch(resources->drawing);
      target->Exec_shapeAttrib(event, scratch);
    }
  }

  // The climb ends at the first ancestor that already has a stamp, at the top row, or when the
  // page has no entry layer.
  if (kLayer* entry = EntryOf(resources)) {
    if (auto* parent = dynamic_cast<fiFormRow*>(Qry_ParentRow(*entry))) {
      parent->ApplyTimestamps(resources);
    }
  }
}

// ---- The remembered file ----

std::wstring fiFormRow::Qry_RememberFilePath(kParentResources* resources) const {
  std::wstring path = fw::Trim(Qry_Property(kPropRowRememberPath));
  if (path.empty()) path = kDefaultRememberPath;
  // Lowering makes the macros match however they were typed. It happens before expansion, so
  // inserted values keep their case while the literal parts of the path come out in lower case.
  path = fw::ToLower(path);

  kGlobals* globals = kGlobals::Current();
  const std::wstring userData = globals != nullptr ? globals->userDataFolder : std::wstring();
  const std::wstring programData = globals != nullptr ? globals->dataFolder : std::wstring();
  const std::wstring folder =
      ExpandMacros(FileUtil::GetParentPath(path),
                   {{L"&fldruserdata", userData}, {L"&fldrpgmdata", programData}});
  // Checked after expansion, on the real folder. An unset user or program data folder is empty and
  // so accepts nothing, which also makes the result empty when there are no globals.
  if (!IsInFolder(folder, userData) && !IsInFolder(folder, programData)) return {};

  std::wstring formset;
  if (resources != nullptr && resources->document != nullptr && globals != nullptr) {
    formset = FileUtil::GetStem(
        globals->Formsets().Qry_FormsetString(*resources->document, docprop::kFsMasterFile));
  }
  const std::wstring form = resources != nullptr && resources->drawing != nullptr
                                ? resources->drawing->Qry_Property(kPropNameInFormset)
                                : std::wstring();
  // Values pass through SafeValue so that a separator in a name cannot add a folder after the
  // check above. With the default path, formset "Claims", form "Page1" and saved name "Row" give
  // "Claims_Page1_Row.xml". A missing document or page just leaves its part empty.
  const std::wstring file = ExpandMacros(FileUtil::GetFileName(path),
                                         {{L"&formsetname", SafeValue(formset)},
                                          {L"&formname", SafeValue(form)},
                                          {L"&tagname", SafeValue(Qry_Property(kPropSavedName))}});
  if (!FileUtil::IsPlainFileName(file)) return {};
  return folder + L"\\" + file;
}

// An empty result means there is nothing to ask. That is the case without an entry layer, and when
// loading into an empty row, where no values would be replaced. Saving an empty row asks about
// erasing instead.
std::wstring fiFormRow::Qry_RememberQuestion(kParentResources* resources, bool saving) const {
  kLayer* entry = EntryOf(resources);
  if (entry == nullptr) return {};
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  const bool empty = Qry_RowTreeIsEmpty(rows, items);
  if (saving) return fw::StringTable::Load(empty ? kStrEraseRemembered : kStrRememberCurrent);
  return empty ? std::wstring() : fw::StringTable::Load(kStrReplaceWithRemembered);
}

bool fiFormRow::RememberSave(const std::wstring& path, kParentResources* resources,
                             std::wstring* error) {
  kLayer* entry = EntryOf(resources);
  // Nothing to save counts as success; false is kept for a file that could not be written.
  if (entry == nullptr || path.empty()) return true;
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  std::vector<kShape*> siblings;
  // A row without a parent row is stored with an empty sibling list.
  if (formItem* parent = Qry_ParentRow(*entry)) parent->Qry_ChildRows(rows, siblings);
  std::wstring target = path;
  CXmlWriter writer;
  bool written = writer.Open(target);
  if (written) {
    StoreRowItemsToImplicitXml(writer, resources, rows, siblings, items);
    // The result of Close decides, so a failure that shows up as late as closing is still
    // reported.
    written = writer.Doc().Close();
  }
  if (written) return true;
  KLOG(Log::kWrn, "fiFormRow::RememberSave",
       "Remembered row not saved to " << fw::ShownPath(path) << ": " << writer.Doc().GetError());
  std::wstring text;
  // When no specific reason can be found, the path itself serves as the error text.
  if (!FileContent::GetFileWriteErrorText(path, text)) text = path;
  if (error != nullptr) *error = std::move(text);
  return false;
}

bool fiFormRow::RememberLoad(const std::wstring& path, kParentResources* resources,
                             std::wstring* error) {
  if (path.empty()) return true;
  CXmlReader reader;
  const bool opened = reader.Open(path);
  // A file that does not exist is no error, as nothing was remembered yet. One that exists but
  // does not open is reported, even when the page has no entry layer.
  if (!opened && FileUtil::FileExists(path)) {
    if (error != nullptr) *error = RememberFileReadErrorText(path);
    return false;
  }
  kLayer* entry = EntryOf(resources);
  if (entry == nullptr || !opened) return true;
  kWrkBk* templateWorkbook = nullptr;
  kDrawing* templatePage = Qry_TemplatePage(resources, &templateWorkbook);
  // Tested before the reset, so a missing template page leaves the present values untouched.
  if (templatePage == nullptr) return true;
  // The lists are gathered after the reset, so they describe the layer as the reset leaves it.
  // From here on the old occurrences are not restored, even if the file turns out to hold no
  // element.
  ResetOccurrences(resources);
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry->Qry_FormRowsAndItems(rows, items);
  if (!reader.Doc().FindElem()) return true;
  reader.Doc().IntoElem();
  LoadRowItemsFromImplicitXml(reader, templateWorkbook, templatePage, resources, rows, items);
  reader.Doc().OutOfElem();
  return true;
}
