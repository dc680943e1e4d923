// kFormsetTables: lookups of system, formset and run-time tables, the editing rules and the XSD
// text of the formset tables.
#include "document/FormsetTables.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "document/DravelinDoc.h"
#include "foundation/FileUtil.h"
#include "foundation/GlobalBlock.h"
#include "foundation/Log.h"
#include "model/drawing/FormsetForms.h"
#include "model/cmd/ParentResources.h"
#include "foundation/RtfText.h"
#include "fw/core/File.h"
#include "fw/core/PosixPath.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/WrkBk.h"
#include "model/style/StyleText.h"
#include "model/cmd/EditorServices.h"
#include "resources/StringIds.h"
#include "settings/EditTable.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

constexpr const wchar_t* kTablesForm = L"Formset Tables";
constexpr const wchar_t* kRulesForm = L"Edit Rules";
constexpr const wchar_t* kUnicodeTextFormat = L"text/plain;charset=utf-8";

// Code 1 is what the lookups here and their callers test for as success, so a successful lookup
// has to return this code and not merely fill its out parameter.
kResult Success() { return kResult(1, L"", L"", 0); }

// The name without its part from the last "." on.
std::wstring WithoutExtension(const std::wstring& name) {
  // Only the last dot counts: "Crash.v2.tvfs" gives "Crash.v2". A name that starts with its only
  // dot, such as ".tvfs", gives an empty string, which TablesTextFile checks for.
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// At most limit bytes of the file; false when it does not open or cannot be read.
bool ReadFilePrefix(const std::wstring& path, std::int64_t limit, std::string& bytes) {
  fw::File file;
  if (!file.Open(path, fw::File::Access::Read, fw::File::Share::DenyWrite)) return false;
  const std::int64_t size = file.Size();
  if (size < 0) return false;
  // A file over the limit is not refused: its first part is used and the cut is logged, so the
  // tables at its end can be missing. The limit also bounds the buffer allocated below.
  if (size > limit) {
    KLOG(Log::kWrn, "kGlobals::LoadFormsetTables",
         "Only the first " << limit << " bytes of " << fw::ShownPath(path) << " are read");
  }
  bytes.assign(static_cast<std::size_t>(std::min(size, limit)), '\0');
  // Read takes all it can up to the end of the file.
  const std::ptrdiff_t got = file.Read(bytes.data(), bytes.size());
  if (got < 0) return false;
  // Read may deliver fewer bytes than Size promised, for example when the file shrank in between.
  // Without the resize the rest of the buffer would go on to the text conversion as zero
  // characters.
  bytes.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace

kResult kFormsetTables::Qry_SystemTableByName(const std::wstring& name,
                                              std::shared_ptr<kEditTable>& table) {
  return systemTables_.Qry_TableByName(name, table);
}

kResult kFormsetTables::Qry_SystemTableByProperty(std::uint16_t id,
                                                  std::shared_ptr<kEditTable>& table) {
  return systemTables_.Qry_TableByProperty(id, table);
}

void kFormsetTables::ClearSystemTables() {
  systemTables_.Clear();
  ClearFormsetTables();
}

// The name has to be cleared together with the map. Qry_EditTableByName reloads only when the
// case's formset differs from tablesFormset_, so a name left behind would make it search an empty
// map and report each table as not found.
void kFormsetTables::ClearFormsetTables() {
  tables_.clear();
  tablesFormset_.clear();
}

// The form is tried first, and an empty text from it, whether the form, its rich text or its
// content is lacking, leads to the text file. With no formset name both sources give nothing and
// the map stays empty.
void kFormsetTables::LoadFormsetTables(kCaseDocument& handle) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  ClearFormsetTables();
  const std::wstring name = globals_.Formsets().Qry_FsMasterFile(doc);
  std::wstring text;
  if (!name.empty()) text = FormRichText(doc, kTablesForm);
  if (text.empty()) text = TablesTextFile(name);
  // The name is recorded even when no text was found. A formset without tables then counts as
  // loaded, and later lookups for it do not open the form and the file again.
  tablesFormset_ = name;
  ReadEditTableText(RtfText::SplitLines(text), true, tables_);
}

// The first character picks the source: "+" or "*" a table made at run time, "#" a name to be
// resolved through another table, "^" a system table, anything else the formset's tables. The
// order matters: "#" is resolved before "^" is tested, so a cross-reference may lead to a system
// table. The out table is reset first and stays null on failure.
kResult kFormsetTables::Qry_EditTableByName(const kParentResources& resources,
                                            const std::wstring& name,
                                            std::shared_ptr<kEditTable>& table) {
  static constexpr const char* kScope = "kGlobals::Qry_EditTableByName";
  table.reset();
  if (!name.empty() && (name.front() == L'+' || name.front() == L'*')) {
    return Qry_DynamicTableByName(resources, name, table);
  }
  std::wstring lookup = name;
  if (!lookup.empty() && lookup.front() == L'#') {
    std::wstring resolved;
    kResult result = Qry_XrefTableName(resources, name, resolved);
    if (result.Code() != 1) return result;
    lookup = std::move(resolved);
  }
  if (!lookup.empty() && lookup.front() == L'^') {
    return systemTables_.Qry_TableByName(lookup.substr(1), table);
  }
  // Everything up to the first slash of either kind is dropped, and later slashes stay:
  // "Lists/Colors" is looked up as "Colors", "a/b/c" as "b/c".
  if (const std::size_t slash = lookup.find_first_of(L"/\\"); slash != std::wstring::npos) {
    lookup.erase(0, slash + 1);
  }
  // Tables are loaded on demand, for one formset at a time. A lookup for a case with another
  // formset replaces the whole map, including the sub-tables added below. Without a document the
  // search runs on whatever is loaded.
  if (resources.document != nullptr) {
    const std::wstring formset = globals_.Formsets().Qry_FsMasterFile(*resources.document);
    if (!fw::EqualsNoCase(formset, tablesFormset_)) LoadFormsetTables(*resources.document);
  }
  if (const auto found = tables_.find(lookup); found != tables_.end()) {
    table = found->second;
    return Success();
  }
  // A sub-table is asked of its base table only when the full name is not in the map.
  // "Makes##Ford" finds the base "Makes" and asks it for "Ford". The result is added to the map
  // under its own name, so that a later lookup of that name finds it directly.
  if (const std::size_t marks = lookup.find(L"##"); marks != std::wstring::npos) {
    const auto base = tables_.find(lookup.substr(0, marks));
    if (base != tables_.end()) {
      if (auto sub = base->second->Qry_SubTable(lookup.substr(marks + 2))) {
        tables_[sub->name] = sub;
        table = std::move(sub);
        return Success();
      }
    }
  }
  return EditTableNotFound(kScope, lookup);
}

// Resolves "#table#item" or "#table#scene!item" to the name of another table. It calls
// Qry_EditTableByName, which calls back here for "#" names, but the part between the two marks
// cannot contain a "#", so the recursion ends after one level. Code 1 comes only with a non-empty
// name.
kResult kFormsetTables::Qry_XrefTableName(const kParentResources& resources,
                                          const std::wstring& reference, std::wstring& name) {
  static constexpr const char* kScope = "kGlobals::Qry_XrefTableName";
  name.clear();
  if (reference.empty() || reference.front() != L'#') return KRESULT(0, kScope);
  const std::size_t second = reference.find(L'#', 1);
  if (second == std::wstring::npos) return KRESULT(0, kScope);
  std::shared_ptr<kEditTable> xref;
  // For "#Vehicles#Make" the second mark is at index 9, so the 8 characters from index 1 give
  // "Vehicles". This call may also load the formset's tables; the shared pointer keeps the
  // cross-reference table alive whatever happens to the map.
  kResult result = Qry_EditTableByName(resources, reference.substr(1, second - 1), xref);
  if (result.Code() != 1) return result;
  if (!xref->codes.empty()) {
    // The value of the form item named after the second "#" (on the scene before a "!") is
    // looked up in the table's codes; its row's text is the name.
    const std::wstring rest = reference.substr(second + 1);
    const std::size_t bang = rest.find(L'!');
    const std::wstring item = bang == std::wstring::npos ? rest : rest.substr(bang + 1);
    kDrawing* drawing = resources.drawing;
    // A named scene needs the workbook. Without one the drawing becomes null and the lookup fails;
    // it does not fall back to the current drawing, where an item of the same name could give a
    // wrong table.
    if (bang != std::wstring::npos) {
      drawing = resources.workbook != nullptr
                    ? resources.workbook->ResolveSceneReference(
                          rest.substr(0, bang),
                          resources.drawing != nullptr ? resources.drawing->Qry_Id() : 0)
                    : nullptr;
    }
    const fw::RuntimeClass* formItemClass = fw::FindRuntimeClass("formItem");
    kShape* found = drawing != nullptr && formItemClass != nullptr
                        ? drawing->FindFormEntryItem(*formItemClass, kShape::kPropName, item)
                        : nullptr;
    if (found != nullptr) {
      const int row =
          xref->FindCode(form_items::GetValue(*found, const_cast<kParentResources*>(&resources)));
      // The row comes from the codes but indexes the items, a separate list that may be shorter,
      // hence the upper bound. If FindCode gives row 1, the second item is the table name.
      if (row >= 0 && static_cast<std::size_t>(row) < xref->items.size()) {
        name = xref->items[static_cast<std::size_t>(row)];
      }
    }
  }
  if (!name.empty()) return KRESULT(1, kScope);
  return KRESULT(0, kScope);
}

kResult kFormsetTables::Qry_DynamicTableByName(const kParentResources& resources,
                                               const std::wstring& name,
                                               std::shared_ptr<kEditTable>& table) {
  static constexpr const char* kScope = "kGlobals::Qry_DynamicTableByName";
  table.reset();
  if (const std::size_t bang = name.find(L'!');
      !name.empty() && name.front() == L'*' && bang != std::wstring::npos) {
    // "*scene!item": the scene's row helper makes the table of the item over its rows.
    kWrkBk* workbook = resources.workbook;
    // The workbook in the resources takes precedence; the document's own is used only when none
    // was passed.
    if (workbook == nullptr && resources.document != nullptr) {
      workbook = CDravelinDoc::From(resources.document)->Workbook();
    }
    kDrawing* scene =
        workbook != nullptr ? workbook->FindSceneByName(name.substr(1, bang - 1)) : nullptr;
    // For "*Vehicles!Make" the "!" is at index 9: the scene is "Vehicles" and the item "Make". A
    // missing workbook, scene or item table all end in the same code 0 below.
    std::unique_ptr<kEditTable> rows =
        scene != nullptr ? scene->GetFormHelper().Qry_EditTable(name.substr(bang + 1)) : nullptr;
    if (rows == nullptr) return KRESULT(0, kScope);
    // The new table passes to the caller and is not added to the formset's map, so the next lookup
    // builds it again from the scene's rows at that time.
    table = std::move(rows);
    return Success();
  }
  if (!name.empty() && name.front() == L'+') {
    // WAITS(scripting): the case's script manager gives the table's XML ("GetTable"); a table
    // that loads replaces any formset table of the whole name.
    static std::atomic<bool> logged{false};
    Log::NotAvailableOnce(logged, kScope, "scripting");
  }
  kResult result = KRESULT(0, kScope);
  result.AddMessage(ids::strings::kEditTableScriptError, true);
  return result;
}

// Keeps the parsed rules of one formset and reads them again only when the case's formset name
// changes. The caller receives a pointer to the member rules_, not a copy: it must not delete it,
// and a call for a case with another formset clears the document behind it.
kResult kFormsetTables::Qry_EditingRule(kCaseDocument& handle, const std::wstring& ruleSet,
                                        fw::XmlDocument*& rules) {
  CDravelinDoc& doc = CDravelinDoc::From(handle);
  rules = nullptr;
  const std::wstring name = globals_.Formsets().Qry_FsMasterFile(doc);
  if (!fw::EqualsNoCase(name, rulesFormset_)) {
    rules_.Clear();
    rulesFormset_.clear();
    const std::wstring text = name.empty() ? std::wstring() : FormRichText(doc, kRulesForm);
    // Recorded before the text is parsed, so that a form that is missing or not well-formed is
    // read and logged once and not again on each call for the same formset.
    rulesFormset_ = name;
    if (!text.empty() && !rules_.SetDoc(text)) {
      KLOG(Log::kWrn, "kGlobals::Qry_EditingRule",
           "The editing rules of " << name << " are not well-formed: " << rules_.GetError());
    }
  }
  if (fw::EqualsNoCase(name, rulesFormset_) && EnterRuleSet(rules_, ruleSet)) {
    rules = &rules_;
    return Success();
  }
  return EditTableNotFound("kGlobals::Qry_EditingRule", ruleSet);
}

void kFormsetTables::CopyFormsetTablesXsd() {
  const std::wstring text = Qry_FormsetTablesXsd();
  // With no text the clipboard keeps what it holds.
  if (text.empty()) return;
  // The bytes have to be UTF-8 because the clipboard format declares that charset.
  const std::string bytes = fw::WideToUtf8(text);
  std::vector<ClipboardItem> items;
  items.push_back({kUnicodeTextFormat, GlobalBlock(bytes.begin(), bytes.end())});
  EditorServices::Get().SetClipboard(std::move(items));
}

std::wstring kFormsetTables::FormRichText(CDravelinDoc& doc, const std::wstring& form) {
  const std::shared_ptr<kDrawing> page = kFormsetForms::Of(globals_).Qry_FormsetForm(doc, form);
  if (!page) return {};
  // The form's first rich-text item, in layer and shape order; its value is its text node's RTF.
  std::vector<kShape*> items;
  // The shape pointers belong to the page, which is a copy held only by this function. They must
  // not outlive it, so just the converted string is returned.
  page->Qry_FormRichTexts(items);
  if (items.empty() || items.front() == nullptr) return {};
  const ksText* text = items.front()->GetStyle().Qry_Text();
  return text != nullptr ? RtfText::ToPlainText(text->TheText) : std::wstring();
}

std::wstring kFormsetTables::TablesTextFile(const std::wstring& formset) {
  static constexpr const char* kScope = "kGlobals::LoadFormsetTables";
  if (formset.empty()) return {};
  // The name comes from the case: it may only name a file in the formset folder.
  if (!FileUtil::IsPlainFileName(formset)) {
    KLOG(Log::kWrn, kScope, "Formset name is not a file name: " << formset);
    return {};
  }
  const std::wstring stem = WithoutExtension(formset);
  // A name such as ".tvfs" has no stem and would otherwise lead to a file called ".txt".
  if (stem.empty()) return {};
  const std::wstring path = FileUtil::Combine(globals_.formsFolder, stem + L".txt");
  // A formset without a text file is normal and passes silently; a file that exists but cannot be
  // read is logged. For "Crash.tvfs" the file is "Crash.txt".
  if (!FileUtil::FileExists(path)) return {};
  std::string bytes;
  if (!ReadFilePrefix(path, kMaxTextFileBytes, bytes)) {
    KLOG(Log::kErr, kScope, "Could not read " << fw::ShownPath(path));
    return {};
  }
  return RtfText::BytesToPlainText(bytes);
}
