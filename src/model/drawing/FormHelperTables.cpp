// kFormHelper: the remember files of banded rows and the edit tables over a row item.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FileContent.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/PosixPath.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "resources/StringIds.h"
#include "settings/EditTable.h"
#include "settings/FormsetServices.h"
#include "settings/GlobalOptions.h"
#include "settings/Globals.h"

namespace {

constexpr const wchar_t* kLayerEntry = L"Form Entry";
constexpr std::uint16_t kPropGuid = 60;
constexpr std::uint16_t kPropComboValueCode = 68;
constexpr std::uint16_t kPropRememberGroup = 1113;
constexpr std::uint16_t kPropFormsetName = 1003;
constexpr std::uint16_t kPropRowCount = 1017;
constexpr std::uint16_t kFormsetRootName = 5;
// Ids above this do not fit the six digits of a table code.
constexpr std::int32_t kMaxCodeId = 999999;

// The group name as a file name: separators, "..", reserved and control characters removed.
std::wstring SanitisedGroup(std::wstring group) {
  for (std::size_t dots = group.find(L".."); dots != std::wstring::npos; dots = group.find(L"..")) {
    group.erase(dots, 2);
  }
  std::wstring out;
  for (const wchar_t c : group) {
    if (c < 0x20 || c == 0x7F || std::wstring_view(L"/\\<>:\"|?*").find(c) != std::wstring::npos) {
      continue;
    }
    out.push_back(c);
  }
  return out;
}

void SetError(std::wstring* error, std::wstring text) {
  if (error != nullptr) *error = std::move(text);
}

// The row's form items of the group, in entry order.
std::vector<kShape*> GroupItems(kDrawing& page, const kFormRowHelper& row,
                                const std::wstring& group) {
  std::vector<kShape*> items;
  kLayer* entry = page.FindLayerByName(kLayerEntry);
  if (entry == nullptr) return items;
  for (const std::uint32_t id : row.entryIds) {
    kShape* item = nullptr;
    if (!entry->Manager().Lookup(static_cast<std::int32_t>(id), item)) continue;
    if (!item->IsKindOf("formItem")) continue;
    if (!group.empty() && !fw::EqualsNoCase(item->Qry_Property(kPropRememberGroup), group)) {
      continue;
    }
    items.push_back(item);
  }
  return items;
}

// Adds a row for the item's value to the table (made on the first row); blank values are
// skipped, and so are ids that do not fit a table code.
void AddTableRow(std::unique_ptr<kEditTable>& table, const std::wstring& tableName,
                 const kDrawing& page, const kShape& item, const std::wstring& value,
                 const std::wstring& guid) {
  if (value.find_first_not_of(L' ') == std::wstring::npos) return;
  const std::int32_t pageId = page.GetId();
  const std::int32_t itemId = item.GetId();
  if (pageId < 0 || itemId < 0 || pageId > kMaxCodeId || itemId > kMaxCodeId) {
    KLOG(Log::kWrn, "kFormHelper::Qry_EditTable",
         "Page " << pageId << " item " << itemId << " do not fit a table code; value left out");
    return;
  }
  wchar_t code[16];
  std::swprintf(code, sizeof code / sizeof code[0], L"%06d%06d", pageId, itemId);
  std::wstring key = code;
  if (!guid.empty()) key += L"_" + guid;
  if (table == nullptr) table = std::make_unique<kEditTable>(tableName);
  table->codes.push_back(key);
  table->items.push_back(value);
  table->groups.push_back(item.Qry_Property(kPropComboValueCode));
}

}  // namespace

std::unique_ptr<kEditTable> FormRowsEditTable(kDrawing& page, const std::wstring& itemName) {
  kLayer* entry = page.FindLayerByName(kLayerEntry);
  if (entry == nullptr) return nullptr;
  kParentResources resources;
  resources.drawing = &page;
  resources.layer = entry;
  std::unique_ptr<kEditTable> table;
  for (const auto& member : entry->Manager().Members()) {
    if (!member->IsKindOf("formItem") || !form_items::Qry_NameMatches(*member, itemName)) continue;
    std::wstring guid;
    const std::wstring key = member->Qry_Property(kShape::kPropRowKey);
    if (!key.empty()) {
      for (const auto& row : entry->Manager().Members()) {
        if (row->IsKindOf("fiFormRow") && row->Qry_Property(kShape::kPropRowKey) == key) {
          guid = row->Qry_Property(kPropGuid);
          break;
        }
      }
    }
    AddTableRow(table, std::wstring(), page, *member, form_items::Qry_ValueText(*member, resources),
                guid);
  }
  return table;
}

std::unique_ptr<kEditTable> kFormHelper::Qry_EditTable(const std::wstring& itemName) {
  if (itemName.find(L':') != std::wstring::npos) return FormRowsEditTable(owner_, itemName);
  const std::int32_t count = owner_.Qry_PropertyInt(kPropRowCount);
  if (count <= 0) return nullptr;
  const fw::RuntimeClass* itemClass = fw::FindRuntimeClass("formItem");
  kParentResources resources;
  resources.drawing = &owner_;
  resources.layer = owner_.FindLayerByName(kLayerEntry);
  const std::size_t close = itemName.find(L']');
  const std::size_t open = itemName.find(L'[');
  const bool bracketed = open != std::wstring::npos && close != std::wstring::npos && open < close;
  std::wstring tableName;
  std::unique_ptr<kEditTable> table;
  for (std::int32_t i = 0; i < count; ++i) {
    std::wstring name = itemName;
    if (bracketed) {
      name = itemName.substr(0, open + 1) + std::to_wstring(i) + itemName.substr(close);
      if (i == 0) {
        tableName = owner_.Qry_Property(kPropFormsetName) + L"_" + itemName.substr(0, open) +
                    itemName.substr(close + 1);
      }
    }
    kShape* item = itemClass != nullptr
                       ? owner_.FindFormEntryItem(*itemClass, kShape::kPropName, name)
                       : nullptr;
    if (item == nullptr) continue;
    const std::wstring guid = static_cast<std::size_t>(i) < rows_.size()
                                  ? rows_[static_cast<std::size_t>(i)]->Qry_RowGuid(owner_)
                                  : std::wstring();
    AddTableRow(table, tableName, owner_, *item, form_items::Qry_ValueText(*item, resources), guid);
  }
  return table;
}

std::wstring RememberFileReadErrorText(const std::wstring& path) {
  const kGlobals* globals = kGlobalOptions::Current();
  const std::wstring product =
      globals != nullptr && !globals->productName.empty() ? globals->productName : L"Pyrelta";
  return fw::StringTable::LoadFormat(ids::strings::kFileFormatError,
                                     {product, fw::ShownPath(path)});
}

bool kFormHelper::RememberRows(kParentResources* resources, const std::wstring& group, bool store,
                               std::wstring* error) {
  if (group.empty() || !Qry_HasFormRows()) return true;
  kGlobals* globals = kGlobalOptions::Current();
  if (globals == nullptr) return true;
  kCaseDocument* document = resources != nullptr ? resources->document : nullptr;
  std::wstring root = document != nullptr
                          ? globals->Formsets().Qry_FormsetString(*document, kFormsetRootName)
                          : std::wstring();
  if (root.empty()) root = L"CASE";
  const std::wstring folder = globals->GetAppDataFolder();
  const std::wstring file = SanitisedGroup(group);
  if (folder.empty() || file.empty()) return true;
  const std::wstring path = folder + L"\\" + file + L".xml";
  EnsureRowHelpers();

  if (store) {
    fw::XmlDocument xml;
    const std::shared_ptr<kXmlInstanceHandle> instances = form_items::NewXmlInstanceList();
    std::map<std::wstring, std::wstring> errors;
    std::int32_t stored = 0;
    for (const auto& row : rows_) {
      if (row->Qry_RowIsEmpty(owner_, resources) != 0) continue;
      row->StoreToXml(owner_, xml, group, document, root, stored, instances.get(), 0,
                      std::wstring(), &errors);
      ++stored;
    }
    if (stored > 0 && !xml.Save(path)) {
      KLOG(Log::kWrn, "kFormHelper::RememberRows",
           "Remembered rows not saved to " << fw::ShownPath(path) << ": " << xml.GetError());
      std::wstring text;
      if (!FileContent::GetFileWriteErrorText(path, text)) text = path;
      SetError(error, std::move(text));
      return false;
    }
    return true;
  }

  // The file is read before any row changes: one that is there but does not load leaves the
  // rows as they are.
  fw::XmlDocument xml;
  const bool loaded = xml.Load(path);
  if (!loaded && FileUtil::FileExists(path)) {
    KLOG(Log::kWrn, "kFormHelper::RememberRows",
         "Remembered rows not read from " << fw::ShownPath(path) << ": " << xml.GetError());
    SetError(error, RememberFileReadErrorText(path));
    return false;
  }
  AddRow(document);
  for (auto i = static_cast<std::int32_t>(rows_.size()) - 2; i >= 0; --i) DeleteRow(i);
  if (rows_.empty()) return true;
  rows_.back()->Renumber(owner_, 0, 1);
  if (loaded) {
    // Each file row goes into a new last row; at the row maximum the restore stops, and file
    // rows beyond it are logged, not loaded over the last row.
    for (std::int32_t i = 0;; ++i) {
      kFormRowHelper& last = *rows_.back();
      last.Renumber(owner_, i, static_cast<std::int32_t>(rows_.size()));
      last.LoadFromXml(owner_, xml, group, resources, root);
      if (last.Qry_RowIsEmpty(owner_, resources) != 0) break;
      const std::size_t before = rows_.size();
      AddRow(document);
      if (rows_.size() != before) continue;
      // Is there a further file row? Read it into the last row, then restore the last row.
      const auto size = static_cast<std::int32_t>(rows_.size());
      for (kShape* item : GroupItems(owner_, last, group)) form_items::ClearValue(*item);
      last.Renumber(owner_, i + 1, size);
      last.LoadFromXml(owner_, xml, group, resources, root);
      const bool more = last.Qry_RowIsEmpty(owner_, resources) == 0;
      for (kShape* item : GroupItems(owner_, last, group)) form_items::ClearValue(*item);
      last.Renumber(owner_, i, size);
      last.LoadFromXml(owner_, xml, group, resources, root);
      if (more) {
        KLOG(Log::kWrn, "kFormHelper::RememberRows",
             "The row maximum of " << size << " rows is reached; the remembered rows after row "
                                   << size << " in " << fw::ShownPath(path) << " are not restored");
      }
      break;
    }
  }
  WriteRowCount();
  const auto count = static_cast<std::int32_t>(rows_.size());
  for (std::int32_t i = 0; i < count; ++i)
    rows_[static_cast<std::size_t>(i)]->Renumber(owner_, i, count);
  return true;
}
