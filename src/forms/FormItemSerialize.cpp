// The form item's record and the fix-ups that bring a loaded item up to date.
#include <cstdint>
#include <string>

#include "forms/FormItem.h"
#include "forms/formula/FtFormula.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveSchema.h"
#include "fw/core/Text.h"

namespace {

// Records of schema 0 and 1 were never written by a form item.
constexpr int kOldestSchema = 2;

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         fw::EqualsNoCase(std::wstring_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace

void formItem::Serialize(fw::Archive& archive) {
  const int schema = fw::SerializeSchema(archive, kSchema, L"formItem");
  if (archive.IsStoring()) {
    // One byte tells whether the flag word follows, so an item without flags stores just a 0. The
    // reading side below must keep the same order.
    archive << static_cast<std::uint8_t>(itemFlags_ != 0 ? 1 : 0);
    if (itemFlags_ != 0) archive << itemFlags_;
    kCfWrap::Serialize(archive);
    return;
  }
  fw::RefuseOlderSchema(schema, kOldestSchema, L"formItem");
  itemFlags_ = 0;
  // Records before schema 4 hold no flags, so the item starts from 0 and nothing is read for them.
  if (schema >= 4 && archive.Read<std::uint8_t>() != 0) archive >> itemFlags_;
  kCfWrap::Serialize(archive);
  // In schema 2 the name follows the base record, so it can be read only after that record.
  if (schema == 2) SetProperty(kPropName, archive.ReadString());
  ApplyLoadFixups(schema);
}

void formItem::ApplyLoadFixups(int schema) {
  formula_.reset();
  linkCacheId = -1;
  linkCacheRevision = -1;

  // Keeps the rule number and the required flag in step: an empty rule becomes 32 or 0 according
  // to the flag, and a stored rule of 32 or more sets the flag.
  if (Qry_Property(kPropValidationRule).empty()) {
    SetPropertyInt(kPropValidationRule, (itemFlags_ & kValueRequired) != 0 ? 32 : 0);
  } else if (Qry_PropertyInt(kPropValidationRule) >= 32) {
    itemFlags_ |= kValueRequired;
  }

  if ((itemFlags_ & kCaseNote) == 0) {
    const std::int32_t briefing = Qry_PropertyInt(kPropBriefingOutput);
    if (briefing == 10 || briefing == 15) itemFlags_ |= kCaseNote;
  }

  // The old single bit becomes two flags, hidden in the editor and not printed, and is then
  // removed.
  if (schema < 5 && (itemFlags_ & kOldHidden) != 0) {
    Flags |= kHideInFrmEditor | kSuppressPrint;
    itemFlags_ &= ~kOldHidden;
  }

  std::wstring xmlPath = fw::Trim(Qry_Property(kPropXmlPath));
  if (!xmlPath.empty()) {
    for (wchar_t& c : xmlPath) {
      if (c == L'\\') c = L'/';
    }
    std::size_t drop = 0;
    // Leading slashes are reduced to one, so "///a" becomes "/a". Backslashes must be converted
    // before this, or they would not be counted.
    while (xmlPath.size() - drop >= 2 && xmlPath[drop] == L'/' && xmlPath[drop + 1] == L'/') {
      ++drop;
    }
    xmlPath.erase(0, drop);
  }
  SetProperty(kPropXmlPath, xmlPath);

  const std::wstring editTable = Qry_Property(kPropEditTable);
  if (const std::size_t slash = editTable.find_first_of(L"/\\"); slash != std::wstring::npos) {
    // Drops the part up to the first separator: "set/table" becomes "table".
    SetProperty(kPropEditTable, editTable.substr(slash + 1));
  }

  const std::wstring formula = fw::TrimLeft(Qry_Property(kPropFormula));
  if (!formula.empty() && formula.front() != L'=' && !StartsWithNoCase(formula, L"prop(") &&
      !StartsWithNoCase(formula, L"flag(")) {
    // A formula without a known start is taken as an expression: "A+B" becomes "=A+B".
    SetProperty(kPropFormula, L"=" + formula);
  }

  SetProperty(kPropOld55, L"");
  SetProperty(kPropOld56, L"");
}
