// Cases with row forms for the row command tests of the form entry window, each a page 1000
// units wide with y growing upward and its formset copy as the template for new rows:
//
// Keyed rows ("Persons"): row "Case" (key 1) with the text "CaseNo", then the dynamic rows
//   "Person" (1.0, 1.1, ...; saved key 1.0), each with the texts "Name" and "Age" and the row
//   button "Row" (action 6, working on its own row); then row "Footer" (2) with "Total". Outside
//   the rows the button "Keep" names the row "Case" by its tag (BtnRowTag).
// Band rows ("Crew"): a page header with "Title" and the button "Group" (remember group "Crew"),
//   content rows each with a line, the text "Val[n]" (remember group "Crew") and the row button
//   "Add[n]" (action 6), a row footer and a page footer with "Sign".
//
// The user data folder is a temporary folder; strings are the en-US texts of the source tree.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "formviews/FormEditors.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/ModelHooks.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/FormHelper.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/FormsetServicesStub.h"
#include "support/TempTree.h"
#include "TestTreePaths.h"

namespace test {

// The en-US strings of the source tree's resource files ("id<TAB>name<TAB>text").
inline std::map<unsigned, std::wstring> LocaleStrings() {
  std::map<unsigned, std::wstring> texts;
  for (const auto& file : std::filesystem::directory_iterator(PYR_SOURCE_TREE "/resources/en-US")) {
    if (file.path().extension() != ".txt" ||
        file.path().filename().string().rfind("strings", 0) != 0)
      continue;
    std::ifstream in(file.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::size_t a = line.find('\t');
      const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
      if (b == std::string::npos) continue;
      std::wstring text;
      const std::wstring raw = fw::Utf8ToWide(line.substr(b + 1));
      for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != L'\\' || i + 1 == raw.size()) {
          text += raw[i];
          continue;
        }
        const wchar_t e = raw[++i];
        text += e == L'n' ? L'\n' : e == L't' ? L'\t' : e == L'r' ? L'\r' : e;
      }
      texts[static_cast<unsigned>(std::stoul(line.substr(0, a)))] = text;
    }
  }
  return texts;
}

class RowFormFixture {
 public:
  static constexpr std::int32_t kWidth = 1000;
  static constexpr std::int32_t kPersonHeight = 300;
  static constexpr std::int32_t kHeaderHeight = 200;
  static constexpr std::int32_t kBandHeight = 200;
  static constexpr std::int32_t kButtonAction = 6;
  static constexpr const wchar_t* kMaster = L"C:\\Forms\\Fire.tvfs";

  RowFormFixture() {
    RegisterModelClasses();
    InstallModelHooks();
    InstallFormItems();
    CDravelinDoc::InstallModelHooks();
    InstallFormEditors();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    globals_ = std::make_unique<kGlobals>();
    globals_->userDataFolder = tree_.MakeDir("user data");
    const std::map<unsigned, std::wstring> texts = LocaleStrings();
    fw::StringTable::SetProvider([texts](unsigned id) -> std::optional<std::wstring> {
      const auto found = texts.find(id);
      return found != texts.end() ? found->second : L"#" + std::to_wstring(id);
    });
    master_ = std::make_shared<CDravelinDoc>();
    master_->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeFormset);
    formsets_ = std::make_shared<Formsets>(*this);
    globals_->SetFormsetServices(formsets_);
    document_ = std::make_unique<CDravelinDoc>(std::make_unique<kWrkBk>());
    document_->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    document_->SetProperty(docprop::kFsMasterFile, kMaster);
  }
  ~RowFormFixture() {
    globals_->SetFormsetServices(nullptr);
    document_.reset();
    fw::StringTable::SetProvider(nullptr);
  }
  RowFormFixture(const RowFormFixture&) = delete;
  RowFormFixture& operator=(const RowFormFixture&) = delete;

  // The keyed page with the persons' names (one occurrence each) and extra buttons outside the
  // rows (and as many combos); answers its id. The formset's template page has one empty
  // occurrence.
  std::int32_t AddPersons(const std::vector<std::wstring>& names, int extraButtons = 0,
                          int extraCombos = 0) {
    auto templatePage = NewPage(L"Persons");
    BuildPersons(*templatePage, {L""}, 0, 0);
    master_->GetWorkbook()->AppendScene(std::move(templatePage));
    auto page = NewPage(L"Persons (1)");
    page->SetProperty(formItem::kPropNameInFormset, L"Persons");
    BuildPersons(*page, names, extraButtons, extraCombos);
    form_ = page.get();
    return document_->GetWorkbook()->AppendScene(std::move(page));
  }

  // The banded page with the rows' values; answers its id.
  std::int32_t AddCrew(const std::vector<std::wstring>& values) {
    crewRows_ = values.size();
    auto page = NewPage(L"Crew");
    BuildCrew(*page, values.size());
    form_ = page.get();
    const std::int32_t id = document_->GetWorkbook()->AppendScene(std::move(page));
    kFormHelper& helper = form_->GetFormHelper();
    helper.BuildRowHelpers();
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (formItem* item = Named(L"Val[" + std::to_wstring(i) + L"]")) item->SetItemText(values[i]);
    }
    return id;
  }

  [[nodiscard]] CDravelinDoc& Document() { return *document_; }
  [[nodiscard]] kDrawing& Form() { return *form_; }
  [[nodiscard]] kLayer& Entry() { return *form_->FindLayerByName(L"Form Entry"); }
  [[nodiscard]] kGlobals& Globals() const { return *globals_; }
  [[nodiscard]] TempTree& Tree() { return tree_; }

  // The form items with the saved name, in layer order.
  [[nodiscard]] std::vector<formItem*> Items(const std::wstring& savedName) {
    std::vector<formItem*> found;
    for (const auto& member : Entry().Manager().Members()) {
      if (member->Qry_Property(formItem::kPropSavedName) == savedName)
        found.push_back(AsFormItem(member.get()));
    }
    return found;
  }
  // The texts of the items with the saved name, in layer order.
  [[nodiscard]] std::vector<std::wstring> Texts(const std::wstring& savedName) {
    std::vector<std::wstring> texts;
    for (formItem* item : Items(savedName)) texts.push_back(item->Qry_Text());
    return texts;
  }
  // The first form item of the current name.
  [[nodiscard]] formItem* Named(const std::wstring& name) {
    for (const auto& member : Entry().Manager().Members()) {
      formItem* item = AsFormItem(member.get());
      if (item != nullptr && item->Qry_Property(formItem::kPropName) == name) return item;
    }
    return nullptr;
  }
  // The band page's values in row order.
  [[nodiscard]] std::vector<std::wstring> BandValues() {
    std::vector<std::wstring> values;
    std::vector<kFormRowHelper*> rows;
    form_->GetFormHelper().AppendRowHelpers(rows);
    for (const kFormRowHelper* row : rows) {
      for (const std::uint32_t id : row->entryIds) {
        kShape* shape = nullptr;
        if (Entry().Manager().Lookup(static_cast<std::int32_t>(id), shape) &&
            shape->Qry_Property(formItem::kPropName).rfind(L"Val", 0) == 0)
          values.push_back(AsFormItem(shape)->Qry_Text());
      }
    }
    return values;
  }

 private:
  // The formset: its master holds the keyed template page; the band page's copy is made for
  // the name "Crew" with one row.
  class Formsets : public FormsetServicesStub {
   public:
    explicit Formsets(RowFormFixture& owner) : owner_(owner) {}
    std::shared_ptr<kCaseDocument> Qry_FormsetMaster(kCaseDocument&, bool) override {
      return owner_.master_;
    }
    std::wstring Qry_FormsetString(kCaseDocument&, std::uint16_t id) override {
      return id == docprop::kFsMasterFile ? kMaster : std::wstring();
    }
    std::shared_ptr<kDrawing> Qry_FormsetForm(kCaseDocument&, const std::wstring& name) override {
      if (name != L"Crew") return nullptr;
      auto page = std::make_shared<kDrawing>(L"Crew", kScale{});
      page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
      owner_.BuildCrew(*page, 1);
      return page;
    }

   private:
    RowFormFixture& owner_;
  };

  std::unique_ptr<kDrawing> NewPage(const std::wstring& name) {
    auto page = std::make_unique<kDrawing>(name, scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    return page;
  }

  static kRect Box(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return kRect(SPoint{x, y}, w, h, 0.0);
  }

  template <typename Shape>
  static Shape* Keep(kLayer& layer, std::unique_ptr<Shape> shape, const std::wstring& key,
                     const std::wstring& saved) {
    Shape* raw = shape.get();
    if (!key.empty()) raw->SetProperty(kShape::kPropRowKey, key);
    raw->Exec_SaveOriginalProps();
    if (!key.empty()) raw->SetProperty(kShape::kPropRowKeyShadow, saved);
    if constexpr (std::is_base_of_v<fiText, Shape>) raw->SetItemText(L"");
    layer.AddShape(std::move(shape), 0);
    return raw;
  }

  void BuildPersons(kDrawing& page, const std::vector<std::wstring>& names, int extraButtons,
                    int extraCombos) {
    kLayer& lines = *page.AddLayer(L"Form Lines");
    kLayer& entry = *page.AddLayer(L"Form Entry");
    const auto n = static_cast<std::int32_t>(names.size());
    const auto row = [&](const wchar_t* name, const std::wstring& key, const std::wstring& saved,
                         int type, std::int32_t top, std::int32_t height) {
      auto made =
          std::make_unique<fiFormRow>(Box(kWidth / 2, top - height / 2, kWidth, height), name);
      if (type != 0) made->SetPropertyInt(formItem::kPropFormRowType, type);
      Keep(entry, std::move(made), key, saved);
      Keep(lines, std::make_unique<kCfWrap>(SPoint{kWidth / 2, top - height}, kWidth, 2), key,
           saved);
    };
    row(L"Case", L"1", L"1", 0, 0, kHeaderHeight + n * kPersonHeight);
    Keep(entry, std::make_unique<fiText>(Box(150, -kHeaderHeight / 2, 200, 100), L"CaseNo"), L"1",
         L"1");
    for (std::int32_t i = 0; i < n; ++i) {
      const std::wstring key = L"1." + std::to_wstring(i);
      const std::int32_t top = -kHeaderHeight - i * kPersonHeight;
      const std::int32_t y = top - kPersonHeight / 2;
      row(L"Person", key, L"1.0", fiFormRow::kTypeDynamic, top, kPersonHeight);
      Keep(entry, std::make_unique<fiText>(Box(150, y, 200, 100), L"Name"), key, L"1.0")
          ->SetItemText(names[static_cast<std::size_t>(i)]);
      Keep(entry, std::make_unique<fiText>(Box(450, y, 200, 100), L"Age"), key, L"1.0");
      Keep(entry, std::make_unique<fiBtn>(Box(800, y, 150, 100), L"Row"), key, L"1.0")
          ->SetPropertyInt(fiBtn::kPropBtnAction, kButtonAction);
    }
    const std::int32_t footer = -kHeaderHeight - n * kPersonHeight;
    row(L"Footer", L"2", L"2", 0, footer, kPersonHeight);
    Keep(entry, std::make_unique<fiText>(Box(150, footer - 150, 200, 100), L"Total"), L"2", L"2");
    Keep(entry, std::make_unique<fiBtn>(Box(800, footer - 150, 150, 100), L"Keep"), L"", L"")
        ->SetProperty(fiBtn::kPropBtnRowTag, L"Case");
    for (int i = 0; i < extraButtons; ++i) {
      Keep(entry, std::make_unique<fiBtn>(Box(50, footer - 150, 20, 20), L"Extra"), L"", L"")
          ->SetPropertyInt(fiBtn::kPropBtnAction, 1);
    }
    for (int i = 0; i < extraCombos; ++i)
      Keep(entry, std::make_unique<fiCombo>(Box(50, footer - 150, 20, 20), L"Code"), L"", L"");
    entry.LayoutFormRows();
  }

  void BuildCrew(kDrawing& page, std::size_t rowCount) {
    kLayer& lines = *page.AddLayer(L"Form Lines");
    kLayer& entry = *page.AddLayer(L"Form Entry");
    kLayer& bands = *page.AddLayer(L"Form Rows");
    page.SetProperty(formItem::kPropNameInFormset, L"Crew");
    const auto anchor = [&](const wchar_t* name, std::int32_t top, std::int32_t height) {
      auto made = std::make_unique<kCfWrap>(Box(kWidth / 2, top - height / 2, kWidth, height));
      made->SetProperty(kShape::kPropName, name);
      bands.AddShape(std::move(made), 0);
    };
    anchor(L"DYNPAGEHEADER", 0, kBandHeight);
    entry.AddShape(std::make_unique<fiText>(Box(150, -kBandHeight / 2, 200, 100), L"Title"), 0);
    auto group = std::make_unique<fiBtn>(Box(700, -kBandHeight / 2, 150, 100), L"Group");
    group->SetProperty(formItem::kPropRememberGroup, L"Crew");
    entry.AddShape(std::move(group), 0);
    std::int32_t top = -kBandHeight;
    for (std::size_t i = 0; i < rowCount; ++i) {
      const std::wstring n = std::to_wstring(i);
      anchor(L"DYNROWCONTENT", top, kBandHeight);
      lines.AddShape(std::make_unique<kCfWrap>(SPoint{kWidth / 2, top - kBandHeight}, kWidth, 2),
                     0);
      auto text =
          std::make_unique<fiText>(Box(150, top - kBandHeight / 2, 200, 100), L"Val[" + n + L"]");
      text->SetItemText(L"");
      text->SetProperty(formItem::kPropXmlPath, L"/CASE/Crew/Member[+" + n + L"]/Val");
      text->SetProperty(formItem::kPropRememberGroup, L"Crew");
      entry.AddShape(std::move(text), 0);
      auto button =
          std::make_unique<fiBtn>(Box(700, top - kBandHeight / 2, 150, 100), L"Add[" + n + L"]");
      button->SetPropertyInt(fiBtn::kPropBtnAction, kButtonAction);
      entry.AddShape(std::move(button), 0);
      top -= kBandHeight;
    }
    anchor(L"DYNROWFOOTER", top, kBandHeight / 2);
    anchor(L"DYNPAGEFOOTER", top - kBandHeight / 2, kBandHeight / 2);
    entry.AddShape(std::make_unique<fiText>(Box(150, top - kBandHeight * 3 / 4, 200, 80), L"Sign"),
                   0);
  }

  TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<kGlobals> globals_;
  std::shared_ptr<CDravelinDoc> master_;
  std::shared_ptr<Formsets> formsets_;
  std::unique_ptr<CDravelinDoc> document_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};
  kDrawing* form_ = nullptr;
  std::size_t crewRows_ = 0;
};

}  // namespace test
