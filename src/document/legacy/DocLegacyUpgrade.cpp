// The formset master check: is the installed formset newer than the copy a case keeps?
#include <cwchar>
#include <memory>
#include <vector>

#include "document/legacy/DocLegacy.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/core/Text.h"
#include "settings/FormsetServices.h"
#include "settings/Globals.h"

namespace {

// The non-empty components between the dots.
std::vector<std::wstring> VersionComponents(const std::wstring& text) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t dot = text.find(L'.', start);
    const std::size_t end = dot == std::wstring::npos ? text.size() : dot;
    if (end > start) parts.push_back(text.substr(start, end - start));
    if (dot == std::wstring::npos) break;
    start = dot + 1;
  }
  return parts;
}

// Leading blanks, a sign and the digits up to the first other character; 0 without digits.
long ComponentNumber(const std::wstring& component) {
  return std::wcstol(component.c_str(), nullptr, 10);
}

struct MasterFacts {
  bool lasso = false;
  std::wstring version;
};

MasterFacts FactsOf(const std::shared_ptr<CDravelinDoc>& master, const wchar_t* missing) {
  if (!master) {
    kResult result = KRESULT(0, "CDravelinDoc::DravelinUpgradeRequired");
    result.AddMessageText(missing, false).Log(Log::kErr);
    return {};
  }
  return {master->GetPropertyInt(docprop::kFsLassoViews) != 0,
          master->GetProperty(docprop::kFsVersion)};
}

}  // namespace

bool document::DocLegacy::Qry_FormsetVersionNewer(const std::wstring& installed,
                                                  const std::wstring& embedded) {
  if (fw::EqualsNoCase(installed, embedded)) return false;
  const std::vector<std::wstring> ours = VersionComponents(installed);
  const std::vector<std::wstring> theirs = VersionComponents(embedded);
  std::size_t next = 0;
  for (const std::wstring& component : ours) {
    // An exhausted embedded version reads 0 from here on.
    const long other = next < theirs.size() ? ComponentNumber(theirs[next]) : 0;
    if (other < ComponentNumber(component)) return true;
    if (next < theirs.size()) ++next;
  }
  return false;
}

bool document::DocLegacy::DravelinUpgradeRequired() {
  std::shared_ptr<CDravelinDoc> embedded;
  std::shared_ptr<CDravelinDoc> installed;
  if (kGlobals* globals = kGlobals::Current()) {
    embedded = CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(doc_, true));
    installed = CDravelinDoc::From(globals->Formsets().Qry_FormsetMaster(doc_, false));
  }
  const MasterFacts kept =
      FactsOf(embedded, L"Qry_FormsetMaster - Unable to load Embedded Formset");
  const MasterFacts current =
      FactsOf(installed, L"Qry_FormsetMaster - Unable to load Installed Formset");
  if (!kept.lasso && current.lasso) return true;
  return Qry_FormsetVersionNewer(current.version, kept.version);
}
