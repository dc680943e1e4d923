// A form page with a "Form Entry" layer in a workbook and an editor context over an image, for
// the tests of form items. Labels read "#<string id>".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "forms/FeItem.h"
#include "forms/FormItem.h"
#include "forms/editors/EntryEditorFactory.h"
#include "model/cmd/ParentResources.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/StringTable.h"
#include "fw/draw/DrawConstants.h"
#include "fw/draw/ImageBuffer.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "support/EditorRecorders.h"

namespace test {

class FormItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::RegisterRuntimeClass(formItem::StaticClass());
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    image_ = std::make_unique<fw::ImageBuffer>(200, 200);
    device_ = fw::DeviceContext::ForImage(*image_, 96);
    sdc_ = std::make_unique<SDC>(*device_, scale_, 1);
    auto page = std::make_unique<kDrawing>(L"Page", scale_);
    layer_ = page->AddLayer(std::make_unique<kLayer>(L"Form Entry"));
    page_ = page.get();
    workbook_.AppendScene(std::move(page));
    context_.dc = sdc_.get();
    context_.drawing = page_;
    context_.workbook = &workbook_;
    context_.window = &window_;
  }
  void TearDown() override { fw::StringTable::SetProvider(nullptr); }

  template <typename Item = formItem>
  Item* Add(std::wstring_view name, const kRect& rect = kRect(SPoint{0, 0}, 100, 40, 0.0)) {
    auto item = std::make_unique<Item>(rect, name);
    Item* raw = item.get();
    layer_->AddShape(std::move(item), 0);
    return raw;
  }

  // The page in its workbook, with the "Form Entry" layer.
  kParentResources Resources() {
    kParentResources resources;
    resources.workbook = &workbook_;
    resources.drawing = page_;
    resources.layer = layer_;
    return resources;
  }

  // A machine for the page with the layer's and the item's ids on its path.
  std::unique_ptr<kCmdMachine> Machine(const kShape& item) {
    auto machine = std::make_unique<kCmdMachine>(page_);
    machine->PushPath(layer_->Qry_Id());
    machine->PushPath(item.Qry_Id());
    return machine;
  }

  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 10.0, 100};
  std::unique_ptr<fw::ImageBuffer> image_;
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> sdc_;
  kWrkBk workbook_;
  kDrawing* page_ = nullptr;
  kLayer* layer_ = nullptr;
  test::RecordingEditorWindow window_;
  kEventContext context_;
};

// The editor of each kind while it is installed; uninstalled again at the end of the scope.
class EntryEditors : public kEntryEditorFactory {
 public:
  EntryEditors() { Install(this); }
  ~EntryEditors() override { Install(nullptr); }
  EntryEditors(const EntryEditors&) = delete;
  EntryEditors& operator=(const EntryEditors&) = delete;

  std::unique_ptr<feItem> Make(Kind kind, const LRect& rect, const std::wstring& name,
                               std::uint32_t pageId, std::uint32_t itemId) override {
    switch (kind) {
      case Kind::kText:
        return std::make_unique<feText>(rect, name, pageId, itemId);
      case Kind::kCombo:
        return std::make_unique<feCombo>(rect, name, pageId, itemId);
      case Kind::kCheckbox:
        return std::make_unique<feCheckbox>(rect, name, pageId, itemId);
      case Kind::kButton:
        return std::make_unique<feBtn>(rect, name, pageId, itemId);
      case Kind::kViewport:
        return std::make_unique<feViewport>(rect, name, pageId, itemId);
      case Kind::kImagePort:
        return std::make_unique<feImagePort>(rect, name, pageId, itemId);
    }
    return nullptr;
  }
};

}  // namespace test
