// Form item classes as the forms library registers them (formItem on the figure wrapper, the row,
// diagram view, rich text and evidence link families on it, and the form layout; each copies as
// its own class, the row with its row flag word), builders of named members, and services that
// record what the model asks of the items.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "fw/core/Object.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/XmlDocument.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormItemServices.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"

// Each test file gets its own copy (one test case runs per process).
namespace {

class formItem : public kCfWrap {
  FW_DECLARE_SERIAL(formItem)

 public:
  formItem() : kCfWrap(SPoint{0, 0}, 100, 40) {}
  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<formItem>(*this);
  }
};
FW_IMPLEMENT_SERIAL(formItem, kCfWrap, 1)

class fiFormRow : public formItem {
  FW_DECLARE_SERIAL(fiFormRow)

 public:
  static constexpr int kRowFlagWord = 13;

  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<fiFormRow>(*this);
  }
  // Word 13 is the row flag word.
  std::uint32_t Qry_Flag(int word, std::uint32_t mask) const override {
    return word == kRowFlagWord ? rowFlags_ & mask : formItem::Qry_Flag(word, mask);
  }
  void SetFlag(int word, std::uint32_t mask, bool on) override {
    if (word != kRowFlagWord) return formItem::SetFlag(word, mask, on);
    rowFlags_ = on ? (rowFlags_ | mask) : (rowFlags_ & ~mask);
  }

 private:
  std::uint32_t rowFlags_ = 0;
};
FW_IMPLEMENT_SERIAL(fiFormRow, formItem, 1)

class fiDrView : public formItem {
  FW_DECLARE_SERIAL(fiDrView)

 public:
  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<fiDrView>(*this);
  }
};
FW_IMPLEMENT_SERIAL(fiDrView, formItem, 1)

class fiRichText : public formItem {
  FW_DECLARE_SERIAL(fiRichText)

 public:
  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<fiRichText>(*this);
  }
};
FW_IMPLEMENT_SERIAL(fiRichText, formItem, 1)

class fiEvidLink : public formItem {
  FW_DECLARE_SERIAL(fiEvidLink)

 public:
  std::unique_ptr<kShape> Clone(CloneContext* /*context*/) const override {
    return std::make_unique<fiEvidLink>(*this);
  }
};
FW_IMPLEMENT_SERIAL(fiEvidLink, formItem, 1)

class kFormLayout : public kCfWrap {
  FW_DECLARE_SERIAL(kFormLayout)

 public:
  kFormLayout() : kCfWrap(SPoint{0, 0}, 100, 40) {}
};
FW_IMPLEMENT_SERIAL(kFormLayout, kCfWrap, 1)

[[maybe_unused]] void RegisterFormItemClasses() {
  for (const fw::RuntimeClass* cls :
       {&formItem::classformItem, &fiFormRow::classfiFormRow, &fiDrView::classfiDrView,
        &fiRichText::classfiRichText, &fiEvidLink::classfiEvidLink,
        &kFormLayout::classkFormLayout}) {
    fw::RegisterRuntimeClass(*cls);
  }
}

// Properties of a member: id and text.
using Props = std::vector<std::pair<std::uint16_t, std::wstring>>;

// A new member of the class T named as given (no name when empty), with further properties.
template <typename T = formItem>
std::unique_ptr<kShape> Named(const std::wstring& name, const Props& props = {}) {
  auto shape = std::make_unique<T>();
  if (!name.empty()) shape->SetProperty(kShape::kPropName, name);
  for (const auto& [id, text] : props) shape->SetProperty(id, text);
  return shape;
}

// A plain figure wrapper with a figure, so that it has an extent.
[[maybe_unused]] std::unique_ptr<kShape> Box(const std::wstring& name) {
  auto box = std::make_unique<kCfWrap>(SPoint{0, 0}, 100, 40);
  box->SetProperty(kShape::kPropName, name);
  return box;
}

// A form row with its key (508), type (1901) and affinity (1908); the last two are left out when
// 0.
[[maybe_unused]] std::unique_ptr<kShape> Row(const std::wstring& key, int type, int affinity = 0,
                                             const std::wstring& savedKey = {}) {
  Props props{{kShape::kPropRowKey, key}, {kShape::kPropRowKeyShadow, savedKey}};
  if (type != 0) props.emplace_back(form_items::kPropRowType, std::to_wstring(type));
  if (affinity != 0) props.emplace_back(form_items::kPropRowAffinity, std::to_wstring(affinity));
  return Named<fiFormRow>(L"", props);
}

// Appends the shape to the layer and answers it there.
[[maybe_unused]] kShape* Add(kLayer& layer, std::unique_ptr<kShape> shape) {
  kShape* added = shape.get();
  layer.AddShape(std::move(shape), 0);
  return added;
}

// The names (17) of the shapes, "-" for null.
[[maybe_unused]] std::vector<std::wstring> NamesOf(const std::vector<kShape*>& shapes) {
  std::vector<std::wstring> names;
  for (const kShape* shape : shapes) {
    names.push_back(shape != nullptr ? shape->Qry_Property(kShape::kPropName) : L"-");
  }
  return names;
}

// The in-place editor the recording services make: which item it edits.
class RecordedEditor : public fw::Object {
 public:
  explicit RecordedEditor(std::wstring item) : item(std::move(item)) {}
  std::wstring item;
};

// Services that write every call as "<call> <page>:<item>" and keep the resources handed over.
// Items named in hidden are not shown, items named in noEditor get no editor; a name pattern
// matches when it equals the name with each "[*]" standing for one "[...]" selector.
class RecordingFormItemServices : public kFormItemServices {
 public:
  RecordingFormItemServices() { kFormItemServices::Install(this); }
  ~RecordingFormItemServices() override { kFormItemServices::Install(nullptr); }
  RecordingFormItemServices(const RecordingFormItemServices&) = delete;
  RecordingFormItemServices& operator=(const RecordingFormItemServices&) = delete;

  bool Qry_IsShown(const kShape& item) override {
    calls.push_back(L"shown " + Name(item));
    return hidden.count(Name(item)) == 0;
  }
  std::unique_ptr<fw::Object> CreateEntryControl(kShape& item, kLayer& layer,
                                                 kParentResources* resources) override {
    calls.push_back(L"editor " + Name(item));
    layers.push_back(&layer);
    if (resources != nullptr) handed.push_back(*resources);
    if (noEditor.count(Name(item)) != 0) return nullptr;
    return std::make_unique<RecordedEditor>(Name(item));
  }
  bool PrepareFormula(kShape& item, kParentResources& resources, std::wstring& error) override {
    Record(L"prepare", item, resources);
    error = L"does not compile";
    return false;
  }
  void NotifyFormula(kShape& item, kParentResources& resources) override {
    Record(L"notify", item, resources);
  }
  void ApplyEnableRule(kShape& item, kParentResources& resources) override {
    Record(L"enable", item, resources);
  }
  void RegisterRuleDependents(kShape& item, kParentResources& resources,
                              fw::XmlDocument& ruleset) override {
    Record((L"register " + ruleset.GetAttrib(L"Action")).c_str(), item, resources);
  }
  bool Qry_NameMatches(const kShape& item, std::wstring_view pattern) override {
    return Matches(Name(item), pattern);
  }
  std::wstring GetValue(kShape& item, kParentResources* /*values*/) override {
    calls.push_back(L"value " + Name(item));
    return item.Qry_Text();
  }
  std::wstring Qry_ValueText(kShape& item, kParentResources& /*resources*/) override {
    calls.push_back(L"text " + Name(item));
    return item.Qry_Text();
  }
  int CheckFormulaReferences(kShape& item, kWrkBk& /*workbook*/,
                             std::vector<std::wstring>& /*issues*/) override {
    calls.push_back(L"check " + Name(item));
    return 1;
  }
  std::unique_ptr<kShape> NewTextItem(const kRect& /*rect*/, std::wstring_view /*name*/) override {
    return nullptr;
  }
  std::unique_ptr<kShape> NewFormRow(std::wstring_view name) override {
    return Named<fiFormRow>(std::wstring(name));
  }
  void QualifyRowTree(kShape& row, const std::vector<kShape*>& rows,
                      const std::vector<kShape*>& items, int occurrence) override {
    calls.push_back(L"qualify " + Name(row) + L" " + std::to_wstring(rows.size()) + L"/" +
                    std::to_wstring(items.size()) + L" " + std::to_wstring(occurrence));
  }
  // Records "empty <row key>". Empty unless an item at or under the row's key is named in filled.
  bool Qry_RowTreeIsEmpty(kShape& row, const std::vector<kShape*>& /*rows*/,
                          const std::vector<kShape*>& items,
                          const kFormRowOutputIndex* /*index*/) override {
    calls.push_back(L"empty " + row.Qry_Property(kShape::kPropRowKey));
    const CRowKey key(row.Qry_Property(kShape::kPropRowKey));
    return std::none_of(items.begin(), items.end(), [&](const kShape* item) {
      return filled.count(Name(*item)) != 0 &&
             Under(CRowKey(item->Qry_Property(kShape::kPropRowKey)), key, false);
    });
  }
  // The rows keyed as the row plus one index.
  void Qry_ChildRows(kShape& row, const std::vector<kShape*>& rows, std::vector<kShape*>& out,
                     const kFormRowOutputIndex* /*index*/) override {
    const CRowKey key(row.Qry_Property(kShape::kPropRowKey));
    for (kShape* other : rows) {
      if (Under(CRowKey(other->Qry_Property(kShape::kPropRowKey)), key, true)) {
        out.push_back(other);
      }
    }
  }
  // Records "rows <row> <rows>/<items> <first tag inside> <template page>".
  void LoadRowItemsFromImplicitXml(kShape& row, CXmlReader& reader, kWrkBk* /*templateWorkbook*/,
                                   kDrawing* templatePage, kParentResources* /*resources*/,
                                   std::vector<kShape*>& rows,
                                   std::vector<kShape*>& items) override {
    fw::XmlDocument& doc = reader.Doc();
    doc.FindElem();
    calls.push_back(L"rows " + Name(row) + L" " + std::to_wstring(rows.size()) + L"/" +
                    std::to_wstring(items.size()) + L" " + doc.GetTagName() + L" " +
                    (templatePage != nullptr ? templatePage->GetName() : L"?"));
  }

  std::vector<std::wstring> calls;
  std::vector<kParentResources> handed;
  std::vector<kLayer*> layers;
  std::set<std::wstring> hidden;
  std::set<std::wstring> noEditor;
  std::set<std::wstring> filled;

 private:
  static std::wstring Name(const kShape& item) { return item.Qry_Property(kShape::kPropName); }
  void Record(const wchar_t* call, const kShape& item, const kParentResources& resources) {
    const std::wstring page = resources.drawing != nullptr ? resources.drawing->GetName() : L"?";
    calls.push_back(std::wstring(call) + L" " + page + L":" + Name(item));
    handed.push_back(resources);
  }
  // Whether the key lies under the row's key (childOnly: one index deeper, else at any depth or
  // equal).
  static bool Under(const CRowKey& key, const CRowKey& row, bool childOnly) {
    const auto& indexes = key.Indexes();
    const auto& own = row.Indexes();
    if (row.IsEmpty() || indexes.size() < own.size()) return false;
    if (childOnly && indexes.size() != own.size() + 1) return false;
    return std::equal(own.begin(), own.end(), indexes.begin());
  }
  static bool Matches(std::wstring_view name, std::wstring_view pattern) {
    const std::size_t star = pattern.find(L"[*]");
    if (star == std::wstring_view::npos) return name == pattern;
    if (name.substr(0, star + 1) != pattern.substr(0, star + 1)) return false;
    const std::size_t close = name.find(L']', star + 1);
    if (close == std::wstring_view::npos) return false;
    return Matches(name.substr(close + 1), pattern.substr(star + 3));
  }
};

}  // namespace
