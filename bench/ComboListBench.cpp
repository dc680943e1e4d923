// The code-list combo of the form entry window on a list of 10,000 rows: opening its editor,
// which fills and shows the full list, typing ten characters that the combo completes one by
// one against the list, and closing it again; against a plain Qt list view (QListWidget) filled
// with the same codes, shown, filtered by prefix after each of the same ten characters and
// deleted. The ratio compares the medians of the repetitions (run with --benchmark_repetitions=15
// or more). Runs on the display in DISPLAY, else on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FormsProgram.h"
#include "RatioReporter.h"
#include "document/DravelinDoc.h"
#include "document/DravelinDocTemplate.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiCombo.h"
#include "formviews/FormCtrlCombo.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "foundation/Log.h"
#include "foundation/Result.h"
#include "fw/ui/Application.h"
#include "fw/ui/Window.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/shape/CfWrap.h"
#include "settings/EditTable.h"
#include "settings/EditTableServices.h"
#include "support/FramePrograms.h"

namespace {

constexpr int kRows = 10000;
constexpr int kWidth = 900;
constexpr int kHeight = 700;
constexpr unsigned kWindowId = 4117;
constexpr wchar_t kTableName[] = L"Big";
// Ten characters typed, each a prefix of one code more: the codes are "ROW" and seven digits.
constexpr char kTyped[] = "row0004711";
constexpr wchar_t kChosen[] = L"ROW0004711";

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_combo_list: %s\n", what);
  std::exit(1);
}

QString Code(int row) { return QStringLiteral("ROW%1").arg(row, 7, 10, QLatin1Char('0')); }

// The one table the combo asks for; every other query fails.
class BigTable : public kEditTableServices {
 public:
  BigTable() : table_(std::make_shared<kEditTable>(kTableName)) {
    for (int row = 0; row < kRows; ++row) {
      table_->codes.push_back(Code(row).toStdWString());
      table_->items.push_back(L"Row " + std::to_wstring(row));
      table_->groups.emplace_back();
    }
  }
  kResult Qry_SystemTableByName(const std::wstring&, std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "BigTable");
  }
  kResult Qry_SystemTableByProperty(std::uint16_t, std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "BigTable");
  }
  void ClearFormsetTables() override {}
  void LoadFormsetTables(kCaseDocument&) override {}
  kResult Qry_EditTableByName(const kParentResources&, const std::wstring& name,
                              std::shared_ptr<kEditTable>& table) override {
    if (name != kTableName) return KRESULT(0, "BigTable");
    table = table_;
    return KRESULT(1, "BigTable");
  }
  kResult Qry_XrefTableName(const kParentResources&, const std::wstring&, std::wstring&) override {
    return KRESULT(0, "BigTable");
  }
  kResult Qry_DynamicTableByName(const kParentResources&, const std::wstring&,
                                 std::shared_ptr<kEditTable>&) override {
    return KRESULT(0, "BigTable");
  }
  kResult Qry_EditingRule(kCaseDocument&, const std::wstring&, fw::XmlDocument*&) override {
    return KRESULT(0, "BigTable");
  }
  void CopyFormsetTablesXsd() override {}

 private:
  std::shared_ptr<kEditTable> table_;
};

// A case whose form holds one combo over the big table (codes shown, completed by code), shown
// in a form entry window in a shown top-level window.
struct Form {
  Form() {
    document =
        &test::MakeInMemoryCase(docTemplate, {{L"Form 1", 1}}, CDravelinDoc::kTypeCase, L"Case 1");
    page = document->GetWorkbook()->Qry_SceneAt(0);
    if (page == nullptr) Die("no form page");
    page->AddLayer(L"Page")->AddShape(std::make_unique<kCfWrap>(SPoint(3000, -4000), 6000, 8000),
                                      0);
    auto item = std::make_unique<fiCombo>(kRect(SPoint(1500, -500), 2000, 250, 0.0), L"Code");
    item->SetProperty(formItem::kPropEditTable, kTableName);
    item->SetPropertyInt(fiCombo::kPropComboEditShow, 1);
    item->SetPropertyInt(fiCombo::kPropComboComplete, 1);
    combo = item.get();
    page->AddLayer(L"Form Entry")->AddShape(std::move(item), 0);

    parent.Move(0, 0, kWidth, kHeight);
    parent.Show();
    if (!window.Create(fw::Rect{0, 0, kWidth, kHeight}, kWindowId)) Die("no form entry window");
    window.Show();
    if (window.AttachForm(document, L"", page->Qry_Id(), true, nullptr) == 0) {
      Die("the form was not attached");
    }
    QApplication::processEvents();
    if (window.Editors().size() != 1) Die("the combo has no editor");
  }
  ~Form() {
    window.CloseActiveEditor();
    window.DetachForm();
    while (docTemplate.GetDocumentCount() > 0)
      docTemplate.RemoveDocument(docTemplate.Documents().back().get());
  }
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Opens the editor with its full list, types the ten characters and closes it; false when the
  // editor did not open.
  bool OpenTypeClose() {
    window.OnActivateEditor(0, 0);
    QApplication::processEvents();
    QWidget* box = QApplication::focusWidget();
    if (box == nullptr || !window.EditorAt(0)->IsActive()) return false;
    for (const char* c = kTyped; *c != '\0'; ++c) {
      QTest::keyClick(box, *c);
      QApplication::processEvents();
    }
    window.CloseActiveEditor();
    QApplication::processEvents();
    return true;
  }

  CDravelinDocTemplate docTemplate;
  CDravelinDoc* document = nullptr;
  kDrawing* page = nullptr;
  fiCombo* combo = nullptr;
  fw::ui::Window parent;
  kWndFormEntry window{&parent};
};

Form* g_form = nullptr;

// The combo's list is open and holds every row of the table.
bool FullListShown() {
  const auto* editor = dynamic_cast<const fvCombo*>(g_form->window.EditorAt(0));
  const kFormCtrlCombo* combo = editor != nullptr ? editor->Control() : nullptr;
  return combo != nullptr && combo->ListOpen() && combo->FullList() &&
         combo->Table().codes.size() == static_cast<std::size_t>(kRows);
}

void BM_ComboFullList(benchmark::State& state) {
  Form& form = *g_form;
  // Once outside the timing: the list opens with the editor and the typing picks the code.
  form.window.OnActivateEditor(0, 0);
  QApplication::processEvents();
  if (!FullListShown()) {
    state.SkipWithError("the combo's editor did not open its full list");
    return;
  }
  form.window.CloseActiveEditor();
  QApplication::processEvents();
  for (auto _ : state) {
    if (!form.OpenTypeClose()) {
      state.SkipWithError("the combo's editor did not open");
      return;
    }
    state.PauseTiming();
    const bool chosen = form.combo->Qry_Property(formItem::kPropComboValueCode) == kChosen;
    form.combo->SetProperty(formItem::kPropComboValueCode, L"");
    form.combo->SetProperty(formItem::kPropComboValueText, L"");
    state.ResumeTiming();
    if (!chosen) {
      state.SkipWithError("the typing did not complete the code");
      return;
    }
  }
}
BENCHMARK(BM_ComboFullList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The same rows in a plain list view: filled, shown, filtered by each typed prefix (only rows
// whose state changes are hidden or shown again), deleted.
void BM_QtListFilter(benchmark::State& state) {
  QStringList codes;
  codes.reserve(kRows);
  for (int row = 0; row < kRows; ++row) codes.push_back(Code(row));
  int shown = 0;
  for (auto _ : state) {
    auto list = std::make_unique<QListWidget>();
    list->addItems(codes);
    list->resize(300, 400);
    list->show();
    QApplication::processEvents();
    QString prefix;
    for (const char* c = kTyped; *c != '\0'; ++c) {
      prefix += QLatin1Char(*c);
      shown = 0;
      for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        const bool match = item->text().startsWith(prefix, Qt::CaseInsensitive);
        if (item->isHidden() == match) item->setHidden(!match);
        shown += match ? 1 : 0;
      }
      QApplication::processEvents();
    }
    list.reset();
    QApplication::processEvents();
  }
  if (shown != 1) state.SkipWithError("the filter did not end at one row");
}
BENCHMARK(BM_QtListFilter)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::FormsProgram forms(argc, argv);
  forms.Program().globals.SetEditTableServices(std::make_shared<BigTable>());
  {
    Form form;
    g_form = &form;
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(
        "BM_ComboFullList", "BM_QtListFilter",
        "combo full list of 10,000 rows and ten completions / Qt list view fill and filter ratio");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_form = nullptr;
  }
  return 0;
}
