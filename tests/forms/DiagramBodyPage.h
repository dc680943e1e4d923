// Builds the form page of a diagram row for the diagram view tests: the "Form Lines" and "Form
// Entry" layers with the row layout a form row that shows a diagram has, every shape keeping its
// Name and row key as saved values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/items/fiDrView.h"
#include "forms/items/fiFormRow.h"
#include "forms/items/fiText.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/shape/CfWrap.h"

namespace test {

// The "Sketch" page: the repeating row "DiagramBody" (1) with the primary view's "Thumbnail"
// (1.0) and "Diagram" (1.1), each a diagram view and its description, and "Views" (1.2) holding
// the repeating "ViewBody" (1.2.0) with its own "Thumbnail" and "Diagram"; then "Footer" (2).
// The primary diagram views show the scene when it is named.
inline void BuildDiagramBodyPage(kDrawing& page, const std::wstring& scene) {
  kLayer* lines = page.AddLayer(std::make_unique<kLayer>(L"Form Lines"));
  kLayer* entry = page.AddLayer(std::make_unique<kLayer>(L"Form Entry"));
  const auto keep = [](kShape& shape, const std::wstring& key) {
    shape.SetProperty(kShape::kPropRowKey, key);
    shape.Exec_SaveOriginalProps();
  };
  constexpr std::int32_t kTop = 1000;
  std::int32_t x = 60;
  const auto row = [&](const std::wstring& name, const std::wstring& key, int type,
                       std::int32_t top, std::int32_t height) {
    auto made =
        std::make_unique<fiFormRow>(kRect(SPoint{500, top - height / 2}, 1000, height, 0.0), name);
    if (type != 0) made->SetPropertyInt(formItem::kPropFormRowType, type);
    keep(*made, key);
    entry->AddShape(std::move(made), 0);
    auto rule = std::make_unique<kCfWrap>(SPoint{500, top - height}, 1000, 2);
    rule->SetProperty(kShape::kPropName, L"rule " + key);
    keep(*rule, key);
    lines->AddShape(std::move(rule), 0);
    x = 60;
  };
  const auto item = [&](auto made, const std::wstring& key) {
    keep(*made, key);
    auto* raw = made.get();
    entry->AddShape(std::move(made), 0);
    return raw;
  };
  const auto text = [&](const std::wstring& name, const std::wstring& key, std::int32_t top) {
    fiText* made =
        item(std::make_unique<fiText>(kRect(SPoint{x, top - 30}, 80, 20, 0.0), name), key);
    made->SetItemText(L"");
    x += 100;
  };
  const auto view = [&](const std::wstring& key, std::int32_t top, bool shows) {
    fiDrView* made =
        item(std::make_unique<fiDrView>(kRect(SPoint{x, top - 30}, 80, 20, 0.0), L"Diagram"), key);
    if (shows) made->SetProperty(formItem::kPropLinkScene, scene);
    x += 100;
  };
  row(L"DiagramBody", L"1", fiFormRow::kTypeDynamic, kTop, 400);
  row(L"Thumbnail", L"1.0", 0, kTop, 100);
  view(L"1.0", kTop, !scene.empty());
  text(L"DiagramDescription", L"1.0", kTop);
  row(L"Diagram", L"1.1", 0, kTop - 100, 100);
  view(L"1.1", kTop - 100, !scene.empty());
  text(L"DiagramDescription", L"1.1", kTop - 100);
  row(L"Views", L"1.2", 0, kTop - 200, 200);
  row(L"ViewBody", L"1.2.0", fiFormRow::kTypeDynamic, kTop - 200, 200);
  row(L"Thumbnail", L"1.2.0.0", 0, kTop - 200, 100);
  text(L"ViewName", L"1.2.0.0", kTop - 200);
  text(L"ViewDescription", L"1.2.0.0", kTop - 200);
  view(L"1.2.0.0", kTop - 200, false);
  row(L"Diagram", L"1.2.0.1", 0, kTop - 300, 100);
  text(L"ViewName", L"1.2.0.1", kTop - 300);
  text(L"ViewDescription", L"1.2.0.1", kTop - 300);
  view(L"1.2.0.1", kTop - 300, false);
  row(L"Footer", L"2", 0, kTop - 400, 100);
  entry->LayoutFormRows();
}

}  // namespace test
