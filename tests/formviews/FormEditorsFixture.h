// A form entry window over a case's form page with a "Form Entry" layer, bound as the window
// binds an attached form (drawing, document, workbook, form display), for the editor tests. Labels
// read "#<string id>".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiText.h"
#include "formviews/FormEditors.h"
#include "formviews/WndFormEntry.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/ui/UiTestApp.h"
#include "fw/ui/Window.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace test {

// Each test gets its own document, window and editors, while the application is shared. The layer
// owns the items, the page the layer, and the document's workbook the page, so the raw pointers
// hold until the document goes.
class FormEditorsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Released and never deleted, so the application lasts until the process ends, and the static
    // keeps it to one.
    static fw::ui::Application* app = MakeTestApp(true).release();
    static_cast<void>(app);
  }

  void SetUp() override {
    // Every id has a text that shows the id itself, so a test can tell which string was asked for:
    // 5532 reads "#5532".
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    fw::RegisterRuntimeClass(formItem::StaticClass());
    fw::RegisterRuntimeClass(fiText::StaticClass());
    fw::RegisterRuntimeClass(fiCBox::StaticClass());
    fw::RegisterRuntimeClass(fiBtn::StaticClass());
    auto workbook = std::make_unique<kWrkBk>();
    auto page = std::make_unique<kDrawing>(L"Page", scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    layer_ = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    // Taken before the page is moved into the workbook, since the unique pointer is empty
    // afterwards.
    page_ = page.get();
    workbook->AppendScene(std::move(page));
    document_ = std::make_unique<CDravelinDoc>(std::move(workbook));
    window_ = std::make_unique<kWndFormEntry>(&parent_);
    ASSERT_TRUE(window_->Create(fw::Rect{0, 0, 400, 300}, 4117));
    window_->SetDrawingPointer(page_);
    // The context holds plain pointers into the document, which therefore has to outlive the
    // window.
    kEventContext& context = window_->Context();
    context.document = document_.get();
    context.workbook = document_->GetWorkbook();
    context.drawing = page_;
    window_->Dc().formDisplay = 1;
  }

  // The order matters: controls go while their window exists, then the editors, then the window.
  // Left to the members' own destruction the document would go first, because it is declared after
  // the window that points into it.
  void TearDown() override {
    for (auto& editor : editors_) editor->DestroyControl();
    editors_.clear();
    window_.reset();
    fw::StringTable::SetProvider(nullptr);
  }

  // The layer takes the item over. The returned pointer is for use by the test and must not be
  // deleted.
  template <typename Item>
  Item* Add(std::wstring_view name, const kRect& rect = kRect(SPoint{0, 0}, 100, 40, 0.0)) {
    auto item = std::make_unique<Item>(rect, name);
    Item* raw = item.get();
    layer_->AddShape(std::move(item), 0);
    return raw;
  }

  // The item's editor made by the form entry views' factory, attached at the next index.
  template <typename Editor>
  Editor& EditorOf(formItem& item, kEntryEditorFactory::Kind kind) {
    std::unique_ptr<feItem> made = factory_.Make(
        kind, item.Qry_BoundRect(), item.Qry_Property(formItem::kPropName),
        static_cast<std::uint32_t>(layer_->Qry_Id()), static_cast<std::uint32_t>(item.Qry_Id()));
    // The factory returns the base class, so the cast also checks that the kind led to the class
    // the test names.
    auto* editor = dynamic_cast<Editor*>(made.get());
    EXPECT_NE(editor, nullptr);
    // Attached before it is stored, so the size is still the index the editor is about to get: 0
    // for the first, 1 for the second.
    made->Attach(window_.get(), static_cast<std::int32_t>(editors_.size()));
    editors_.push_back(std::move(made));
    return *editor;
  }

  fw::Rect Device(const formItem& item) const {
    return window_->ToDeviceRect(item.Qry_BoundRect());
  }

  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  // Declared before the window that is created on it, so it is destroyed later.
  fw::ui::Window parent_;
  std::unique_ptr<kWndFormEntry> window_;
  std::unique_ptr<CDravelinDoc> document_;
  kDrawing* page_ = nullptr;
  kLayer* layer_ = nullptr;
  kFormEditorFactory factory_;
  std::vector<std::unique_ptr<feItem>> editors_;
};

}  // namespace test
