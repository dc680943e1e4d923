// A case in memory for the form entry tests: one A4-like form page whose "Form Entry" layer holds,
// in layer order,
//   Name        single-line text          Digits      text, TextAllowed 2 (digits)
//   Title       text, TextCase 3          Notes       multi-line text
//   Agree       check box                 Weight[1] .. Weight[4]   a row-like set of texts
//   Locked      read-only text            Linked      text with LinkItem "Name"
//   Stamp       button, action 1, Label "Now"        Insert      button, action 10
//   SceneView   drawing view of the scene "Scene 1"  Remarks     rich text
// and a diagram "Scene 1" beside it. The page's frame lies on its own layer "Page" so that the
// page rectangle is the sheet, not the items' union. Items are stacked down the page in that
// order, each a band across the sheet, so tests can click and scroll to them by name.
//
// The document is a case (DocType 7) with FsMasterFile "Master.frm" (settable, and emptiable);
// the read-only variant is the same case marked read-only. A profile in a temporary folder holds
// the settings; the model's and the form items' classes are registered.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormItem.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiBtn.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiDrView.h"
#include "forms/items/fiLtSeq.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "model/shape/CfWrap.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "support/TempTree.h"

namespace test {

class FormEntryFixture {
 public:
  // The item names in layer order.
  static inline const std::vector<std::wstring> kItemNames = {
      L"Name",      L"Digits",    L"Title",     L"Notes",     L"Agree",
      L"Weight[1]", L"Weight[2]", L"Weight[3]", L"Weight[4]", L"Locked",
      L"Linked",    L"Stamp",     L"Insert",    L"SceneView", L"Remarks"};
  static constexpr const wchar_t* kMaster = L"Master.frm";
  static constexpr const wchar_t* kFormName = L"Entry Form";
  static constexpr const wchar_t* kSceneName = L"Scene 1";
  // Sheet size in inches and the height of one item band in logical units.
  static constexpr double kSheetWidthIn = 8.27;
  static constexpr double kSheetHeightIn = 11.69;

  explicit FormEntryFixture(bool readOnly = false) {
    RegisterModelClasses();
    InstallFormItems();
    fw::Profile::SetPath(tree_.WriteFile("app.ini", "[Visual]\nTextZoom=1\n"));
    settings_ = std::make_unique<CKVSettings>();
    globals_ = std::make_unique<kGlobals>();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    document_ = std::make_unique<CDravelinDoc>(std::make_unique<kWrkBk>());
    document_->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
    document_->SetProperty(docprop::kFsMasterFile, kMaster);
    BuildScene();
    BuildForm();
    if (readOnly) document_->SetReadOnly(true);
  }
  ~FormEntryFixture() {
    document_.reset();
    fw::StringTable::SetProvider(nullptr);
  }
  FormEntryFixture(const FormEntryFixture&) = delete;
  FormEntryFixture& operator=(const FormEntryFixture&) = delete;

  [[nodiscard]] CDravelinDoc& Document() { return *document_; }
  [[nodiscard]] kDrawing& Form() { return *form_; }
  [[nodiscard]] std::int32_t FormId() const { return formId_; }
  [[nodiscard]] kLayer& EntryLayer() { return *entry_; }
  // The form page's rectangle (its bounding rectangle: the sheet's frame).
  [[nodiscard]] const LRect& Sheet() const { return sheet_; }
  [[nodiscard]] CKVSettings& Settings() { return *settings_; }
  [[nodiscard]] kGlobals& Globals() { return *globals_; }
  [[nodiscard]] TempTree& Tree() { return tree_; }

  void SetMaster(const std::wstring& name) { document_->SetProperty(docprop::kFsMasterFile, name); }

  // The item of the name on the "Form Entry" layer, or null.
  [[nodiscard]] formItem* Item(const std::wstring& name) const {
    for (const auto& shape : entry_->Manager().Members()) {
      auto* item = dynamic_cast<formItem*>(shape.get());
      if (item != nullptr && item->Qry_Property(formItem::kPropName) == name) return item;
    }
    return nullptr;
  }
  // The item's index in layer order (kItemNames), -1 for an unknown name.
  [[nodiscard]] static int LayerIndex(const std::wstring& name) {
    for (std::size_t i = 0; i < kItemNames.size(); ++i)
      if (kItemNames[i] == name) return static_cast<int>(i);
    return -1;
  }
  // The item's rectangle (logical units, y up).
  [[nodiscard]] LRect ItemRect(const std::wstring& name) const {
    const formItem* item = Item(name);
    return item != nullptr ? item->Qry_BoundRect() : LRect{};
  }

  // A second form page of the same case (another form of the formset); answers its id.
  std::int32_t AddSecondForm() {
    auto page = NewPage(L"Second Form");
    kLayer* layer = page->AddLayer(L"Form Entry");
    layer->AddShape(std::make_unique<fiText>(Band(0), L"Other"), 0);
    return document_->GetWorkbook()->AppendScene(std::move(page));
  }

  // A form page with one text "Signal note" and a light sequence "Signal" under it; answers its
  // id.
  std::int32_t AddLightsForm() {
    auto page = NewPage(L"Lights Form");
    kLayer* layer = page->AddLayer(L"Form Entry");
    layer->AddShape(std::make_unique<fiText>(Band(0), L"Signal note"), 0);
    layer->AddShape(std::make_unique<fiLtSeq>(Band(1), L"Signal"), 0);
    return document_->GetWorkbook()->AppendScene(std::move(page));
  }

  // A form page with nothing on it (an empty page rectangle); answers its id.
  std::int32_t AddEmptyForm() {
    auto page = std::make_unique<kDrawing>(L"Empty Form", scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    page->AddLayer(L"Form Entry");
    return document_->GetWorkbook()->AppendScene(std::move(page));
  }

  // An attachment of the case whose workbook (Guid property 60) holds one form page named
  // "Attachment Metadata"; answers the page's id.
  std::int32_t AddAttachmentForm(const std::wstring& guid) {
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    auto page = NewPage(L"Attachment Metadata");
    page->AddLayer(L"Form Entry")->AddShape(std::make_unique<fiText>(Band(0), L"Caption"), 0);
    const std::int32_t id = workbook->AppendScene(std::move(page));
    document_->Attachments().InsertAt(std::move(workbook), document_->Attachments().Count());
    return id;
  }

 private:
  std::unique_ptr<kDrawing> NewPage(const std::wstring& name) {
    auto page = std::make_unique<kDrawing>(name, scale_);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    const std::int32_t w = scale_.LuToRealRounded(static_cast<std::int32_t>(kSheetWidthIn * 1440));
    const std::int32_t h = scale_.LuToRealRounded(static_cast<std::int32_t>(kSheetHeightIn * 1440));
    sheet_ = LRect{0, 0, w, -h};
    page->AddLayer(L"Page")->AddShape(std::make_unique<kCfWrap>(SPoint(w / 2, -h / 2), w, h), 0);
    return page;
  }

  // The band of row n: across the sheet between margins, one twentieth of its height tall.
  [[nodiscard]] kRect Band(int n) const {
    const std::int32_t w = sheet_.right - sheet_.left;
    const std::int32_t h = sheet_.top - sheet_.bottom;
    const std::int32_t margin = w / 10;
    const std::int32_t rowHeight = h / 20;
    const std::int32_t itemHeight = rowHeight * 3 / 4;
    const std::int32_t top = -margin - n * rowHeight;
    return kRect(SPoint(w / 2, top - itemHeight / 2), w - 2 * margin, itemHeight, 0.0);
  }

  void BuildScene() {
    auto scene = std::make_unique<kDrawing>(kSceneName, scale_);
    scene->AddLayer(L"Main")->AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 400, 300), 0);
    document_->GetWorkbook()->AppendScene(std::move(scene));
  }

  void BuildForm() {
    auto page = NewPage(kFormName);
    entry_ = page->AddLayer(L"Form Entry");
    int n = 0;
    const auto add = [this, &n](std::unique_ptr<formItem> item) {
      formItem* raw = item.get();
      // Text boxes come from the designer with an (empty) text node.
      if (dynamic_cast<fiText*>(raw) != nullptr) raw->SetItemText(L"");
      entry_->AddShape(std::move(item), 0);
      ++n;
      return raw;
    };
    add(std::make_unique<fiText>(Band(n), L"Name"));
    add(std::make_unique<fiText>(Band(n), L"Digits"))->SetPropertyInt(fiText::kPropTextAllowed, 2);
    add(std::make_unique<fiText>(Band(n), L"Title"))->SetPropertyInt(formItem::kPropTextCase, 3);
    add(std::make_unique<fiText>(Band(n), L"Notes"))
        ->SetFlag(formItem::kItemFlagWord, formItem::kTextMultiline, true);
    add(std::make_unique<fiCBox>(Band(n), L"Agree"));
    for (int i = 1; i <= 4; ++i)
      add(std::make_unique<fiText>(Band(n), L"Weight[" + std::to_wstring(i) + L"]"));
    add(std::make_unique<fiText>(Band(n), L"Locked"))
        ->SetFlag(formItem::kItemFlagWord, formItem::kReadOnly, true);
    add(std::make_unique<fiText>(Band(n), L"Linked"))
        ->SetProperty(formItem::kPropLinkItem, L"Name");
    formItem* stamp = add(std::make_unique<fiBtn>(Band(n), L"Stamp"));
    stamp->SetPropertyInt(fiBtn::kPropBtnAction, 1);
    stamp->SetProperty(formItem::kPropLabel, L"Now");
    add(std::make_unique<fiBtn>(Band(n), L"Insert"))->SetPropertyInt(fiBtn::kPropBtnAction, 10);
    add(std::make_unique<fiDrView>(Band(n), L"SceneView"))
        ->SetProperty(formItem::kPropLinkScene, kSceneName);
    add(std::make_unique<fiRichText>(Band(n), L"Remarks"));
    form_ = page.get();
    sheet_ = form_->Qry_BoundRect();
    formId_ = document_->GetWorkbook()->AppendScene(std::move(page));
  }

  TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<kGlobals> globals_;
  std::unique_ptr<CDravelinDoc> document_;
  kScale scale_{kScale::kPaperInch, kScale::kRealFoot, 20.0, 100};
  LRect sheet_;
  kDrawing* form_ = nullptr;
  kLayer* entry_ = nullptr;
  std::int32_t formId_ = 0;
};

}  // namespace test
