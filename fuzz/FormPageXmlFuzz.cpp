// Fuzz target of the form page reader: the input, as XML text, fills a copy of a formset page
// (a case row over a static header, a repeating vehicle row and a static closing row) through
// its "Form Entry" layer, with the template page for further vehicle occurrences. A damaged
// drawing stream may throw its archive exception; nothing else may escape. Afterwards the row
// keys are unique and well formed, the vehicle occurrences are bounded by the input's
// elements, an inserted occurrence receives its element, the page writes XML that parses
// again, and clearing the load marks leaves one vehicle row per case row; the page then reads
// the input once more.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiEvidLink.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/cmd/ParentResources.h"
#include "foundation/XmlReader.h"
#include "foundation/XmlWriter.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/Text.h"
#include "fw/core/XmlDocument.h"
#include "model/ModelClasses.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "model/shape/RowKey.h"

namespace {

constexpr wchar_t kEntry[] = L"Form Entry";
constexpr wchar_t kLines[] = L"Form Lines";
constexpr wchar_t kCaseKey[] = L"1";
constexpr wchar_t kVehicleKey[] = L"1.2";
constexpr std::int32_t kWidth = 600;
constexpr std::int32_t kRowHeight = 100;

struct Template {
  kWrkBk workbook;
  kDrawing* page = nullptr;
  std::wstring outPath;
};

Template* g_template = nullptr;

// The shape with its row key, on the layer.
template <typename Shape>
Shape* Place(kLayer& layer, std::unique_ptr<Shape> shape, const std::wstring& key) {
  Shape* placed = shape.get();
  shape->SetProperty(kShape::kPropRowKey, key);
  layer.AddShape(std::move(shape), 0);
  return placed;
}

// The row of the key over the band between bottom and bottom + height, with its line.
fiFormRow* AddRow(kLayer& lines, kLayer& entry, const std::wstring& name, const std::wstring& key,
                  std::int32_t bottom, std::int32_t height) {
  const SPoint centre{kWidth / 2, bottom + height / 2};
  Place(lines, std::make_unique<kCfWrap>(centre, kWidth, height), key);
  return Place(entry, std::make_unique<fiFormRow>(kRect(centre, kWidth, height, 0.0), name), key);
}

// An item of the row's band, at the column.
template <typename Item>
Item* AddItem(kLayer& entry, const std::wstring& name, const std::wstring& key, std::int32_t bottom,
              int column) {
  const SPoint centre{60 + column * 140, bottom + kRowHeight / 2};
  return Place(entry, std::make_unique<Item>(kRect(centre, 120, 40, 0.0), name), key);
}

void BuildTemplate(Template& made) {
  auto page = std::make_unique<kDrawing>(L"Incident",
                                         kScale(kScale::kPaperInch, kScale::kRealFoot, 10.0, 100));
  page->SetProperty(kDrawing::kPropSceneKind, std::to_wstring(kDrawing::kKindForm));
  kLayer& lines = *page->AddLayer(kLines);
  kLayer& entry = *page->AddLayer(kEntry);

  // Rows from the top down: Header 200..300, Vehicle 100..200, Closing 0..100.
  AddRow(lines, entry, L"Case", kCaseKey, 0, 3 * kRowHeight);
  AddRow(lines, entry, L"Header", L"1.1", 2 * kRowHeight, kRowHeight);
  AddItem<fiText>(entry, L"Reporter", L"1.1", 2 * kRowHeight, 0)->SetItemText(L"");
  AddItem<fiCombo>(entry, L"Weather", L"1.1", 2 * kRowHeight, 1);
  AddItem<fiCBox>(entry, L"Injuries", L"1.1", 2 * kRowHeight, 2)
      ->SetProperty(fiCBox::kPropCboxSelValue, L"Yes");

  fiFormRow* vehicle = AddRow(lines, entry, L"Vehicle", kVehicleKey, kRowHeight, kRowHeight);
  vehicle->SetProperty(formItem::kPropFormRowType, L"10");
  vehicle->SetProperty(formItem::kPropRowOccursMax, L"3");
  AddItem<fiText>(entry, L"Plate", kVehicleKey, kRowHeight, 0)->SetItemText(L"");
  AddItem<fiText>(entry, L"Make", kVehicleKey, kRowHeight, 1)->SetItemText(L"");
  AddItem<fiDrView>(entry, L"Sketch", kVehicleKey, kRowHeight, 2);

  AddRow(lines, entry, L"Closing", L"1.3", 0, kRowHeight);
  fiBtn* submit = AddItem<fiBtn>(entry, L"Submit", L"1.3", 0, 0);
  submit->SetProperty(fiBtn::kPropBtnAction, L"10");
  AddItem<fiEvidLink>(entry, L"Photo", L"1.3", 0, 1);

  for (kLayer* layer : {&lines, &entry}) {
    for (const auto& member : layer->Manager().Members()) member->Exec_SaveOriginalProps();
  }
  made.page = page.get();
  made.workbook.AppendScene(std::move(page));
}

// An upper bound of the elements of the text: the "<" that open a start tag.
std::size_t StartTagBound(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    const char next = text[at + 1];
    if (text[at] == '<' && next != '/' && next != '!' && next != '?') ++count;
  }
  return count;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// What the entry layer holds: its rows and the rows copied from the case and vehicle rows.
struct RowCounts {
  std::size_t rows = 0;
  std::size_t cases = 0;
  std::size_t vehicles = 0;
};

// Row keys unique, every key well formed.
RowCounts CheckKeys(kLayer& entry) {
  std::set<std::wstring> rowKeys;
  RowCounts counts;
  for (const auto& member : entry.Manager().Members()) {
    const std::wstring key = member->Qry_Property(kShape::kPropRowKey);
    const CRowKey parsed(key);
    Check(!parsed.IsEmpty() && parsed.ToString() == key);
    if (!member->IsKindOf(fiFormRow::StaticClass())) continue;
    Check(rowKeys.insert(key).second);
    ++counts.rows;
    const std::wstring saved = member->Qry_Property(formItem::kPropSavedRowKey);
    if (saved == kCaseKey) ++counts.cases;
    if (saved == kVehicleKey) ++counts.vehicles;
  }
  return counts;
}

// The page's rows and items under a temporary root row, written and parsed again.
void CheckWritten(kLayer& entry, kParentResources& resources, const std::wstring& path) {
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  entry.Qry_FormRowsAndItems(rows, items);
  fiFormRow root(kRect(SPoint{0, 0}, 0, 0, 0.0), L"AllForm");
  {
    CXmlWriter writer;
    std::wstring target = path;
    Check(writer.Open(target));
    root.StoreRowItemsToImplicitXml(writer, &resources, rows, {}, items);
    Check(writer.Doc().Close());
  }
  fw::XmlDocument again;
  Check(again.Load(path));
  Check(again.FindElem(L"AllForm"));
}

// False when a damaged drawing stream stopped the read.
bool Read(std::string_view input, kLayer& entry, kParentResources& resources) {
  CXmlReader reader;
  if (!reader.OpenString(fw::Utf8ToWide(input)) || !reader.Doc().FindElem()) return true;
  try {
    entry.LoadFormValuesFromXml(reader, &g_template->workbook, g_template->page, &resources);
  } catch (const fw::ArchiveException&) {
    return false;
  }
  return true;
}

// A row after the first of its saved key under one parent was inserted for an element, which
// it then received.
void CheckInsertedRead(kLayer& entry) {
  std::set<std::pair<std::wstring, std::wstring>> seen;
  for (const auto& member : entry.Manager().Members()) {
    if (!member->IsKindOf(fiFormRow::StaticClass())) continue;
    const std::wstring parent =
        CRowKey(member->Qry_Property(kShape::kPropRowKey)).Parent().ToString();
    if (seen.emplace(parent, member->Qry_Property(formItem::kPropSavedRowKey)).second) continue;
    Check((member->GetStateFlags() & formItem::kStateXmlLoadMark) != 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  InstallModelHooks();
  RegisterModelClasses();
  InstallFormItems();
  g_template = new Template;
  BuildTemplate(*g_template);
  g_template->outPath =
      fw::Utf8ToWide((std::filesystem::temp_directory_path() /
                      ("FormPageXmlFuzz-" + std::to_string(static_cast<long>(getpid())) + ".xml"))
                         .string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  kWrkBk workbook;
  std::unique_ptr<kShape> clone = g_template->page->Clone(nullptr);
  auto* page = static_cast<kDrawing*>(clone.get());
  workbook.AppendScene(std::unique_ptr<kDrawing>(static_cast<kDrawing*>(clone.release())));
  kLayer* entry = page->FindLayerByName(kEntry);
  kLayer* lines = page->FindLayerByName(kLines);
  Check(entry != nullptr && lines != nullptr);
  kParentResources resources;
  resources.workbook = &workbook;
  resources.drawing = page;
  resources.layer = entry;

  // Every row keeps its line; a vehicle occurrence comes from a vehicle element or with a
  // copy of the case row.
  if (Read(input, *entry, resources)) CheckInsertedRead(*entry);
  const RowCounts read = CheckKeys(*entry);
  Check(lines->Manager().GetCount() == read.rows);
  Check(read.vehicles >= read.cases && read.vehicles <= 1 + StartTagBound(input));
  CheckWritten(*entry, resources, g_template->outPath);

  // Inserted occurrences of the repeating row go; copies of the static case row stay with
  // their first vehicle.
  fiFormRow root(kRect(SPoint{0, 0}, 0, 0, 0.0), L"AllForm");
  root.Form_ClearLoadMarks(&resources);
  const RowCounts cleared = CheckKeys(*entry);
  Check(cleared.vehicles == cleared.cases);
  Check(lines->Manager().GetCount() == cleared.rows);

  if (Read(input, *entry, resources)) CheckInsertedRead(*entry);
  Check(CheckKeys(*entry).vehicles == read.vehicles);
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(fw::WideToUtf8(g_template->outPath)), ignored);
  return 0;
}
