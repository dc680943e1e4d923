// A case with a form page ("Form Entry" layer active) in its workbook, photo attachments made
// from one-colour PNG files, and a form entry window's context over an image, for the tests of
// image viewports. Labels read "#<string id>".
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiEvidLink.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/draw/DeviceContext.h"
#include "fw/draw/ImageBuffer.h"
#include "model/ModelHooks.h"
#include "model/cmd/CmdMachine.h"
#include "model/cmd/EventContext.h"
#include "model/dc/SDC.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/geom/Rect.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"
#include "shapes/ShapeClasses.h"
#include "shapes/picture/Image.h"
#include "support/EditorRecorders.h"
#include "support/TempTree.h"

namespace test {

// A PNG of one colour; empty when it cannot be written.
inline std::filesystem::path WriteOneColourPng(const std::filesystem::path& path, int width,
                                               int height, std::uint32_t rgb) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.string().c_str());
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? path : std::filesystem::path();
}

class EvidenceLinkCase : public ::testing::Test {
 protected:
  // Page units are thousandths of an inch.
  inline static const kScale kPageScale{kScale::kPaperInch, kScale::kRealInch, 1.0, 1000};

  void SetUp() override {
    fw::Profile::SetPath(tree_.WriteFile("app.ini", ""));
    settings_ = std::make_unique<CKVSettings>();
    fw::StringTable::SetProvider(
        [](unsigned id) -> std::optional<std::wstring> { return L"#" + std::to_wstring(id); });
    InstallModelHooks();
    InstallFormItems();
    RegisterShapeClasses();
    CDravelinDoc::InstallModelHooks();
    std::filesystem::create_directories(tree_.Root() / "program");
    globals_.programFolder = fw::FromPosixPath(tree_.Root() / "program");
    globals_.userDataFolder = fw::FromPosixPath(tree_.Root() / "user");

    auto page = std::make_unique<kDrawing>(L"Photo Log", kPageScale);
    page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
    layer_ = page->AddLayer(L"Form Entry");
    page->SetActiveLayerId(layer_->Qry_Id());
    page_ = page.get();
    document_.GetWorkbook()->AppendScene(std::move(page));

    device_ = fw::DeviceContext::ForImage(pixels_, 96);
    dc_ = std::make_unique<SDC>(*device_, kPageScale, 1);
    dc_->formDisplay = 1;
    context_.dc = dc_.get();
    context_.document = &document_;
    context_.workbook = document_.GetWorkbook();
    context_.drawing = page_;
    context_.window = &window_;
  }
  void TearDown() override {
    fw::StringTable::SetProvider(nullptr);
    fw::Profile::SetPath(L"");
  }

  // A responsive viewport of 1 x 0.6 inches about the origin, as a record reads it back (so
  // that the load fix-ups have run when a test compares records).
  fiEvidLink* AddViewport(const std::wstring& name,
                          const kRect& rect = kRect(SPoint(0, 0), 1000, 600, 0.0)) {
    auto item = std::make_unique<fiEvidLink>(rect, name);
    fiEvidLink* raw = item.get();
    layer_->AddShape(std::move(item), 0);
    raw->SerializeFromMemory(kShape::SerializeToMemory(*raw).get());
    return raw;
  }

  // An attachment (kind 10 unless told otherwise) whose first drawing holds a photo of one
  // colour, width x height pixels at one unit a pixel; put at the head of the case's list.
  kWrkBk* AttachPhoto(const std::wstring& guid, const std::wstring& file, int width = 160,
                      int height = 120, std::uint32_t rgb = 0xD02020,
                      int kind = kDrawing::kKindImagePage) {
    const std::filesystem::path png =
        WriteOneColourPng(tree_.Root() / (fw::WideToUtf8(guid) + ".png"), width, height, rgb);
    EXPECT_FALSE(png.empty());
    auto workbook = std::make_unique<kWrkBk>();
    workbook->SetProperty(kWrkBk::kPropGuid, guid);
    workbook->SetProperty(kWrkBk::kPropName, file);
    workbook->SetProperty(kWrkBk::kPropFile, file);
    workbook->SetPropertyInt(kWrkBk::kPropSceneType, kind);
    auto scene = std::make_unique<kDrawing>(L"Image", kScale{});
    scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    auto picture = std::make_unique<kImage>(
        fw::FromPosixPath(png), kRect(SPoint(width / 2, -height / 2), width, height, 0.0));
    picture->SetProperty(fiEvidLink::kPropFile, file);
    scene->AddLayer(L"Image")->AddShape(std::move(picture), 0);
    workbook->AppendScene(std::move(scene));
    kWrkBk* raw = workbook.get();
    EXPECT_TRUE(document_.Attachments().InsertAt(std::move(workbook), 0));
    return raw;
  }

  // A machine for the page with the layer's and the item's ids on its path.
  std::unique_ptr<kCmdMachine> Machine(const kShape& item) {
    auto machine = std::make_unique<kCmdMachine>(page_);
    machine->PushPath(layer_->Qry_Id());
    machine->PushPath(item.Qry_Id());
    return machine;
  }

  static std::wstring Link(const fiEvidLink& item) {
    return item.Qry_Property(formItem::kPropLinkEvidGuid);
  }

  TempTree tree_;
  std::unique_ptr<CKVSettings> settings_;
  kGlobals globals_;
  CDravelinDoc document_;
  kDrawing* page_ = nullptr;
  kLayer* layer_ = nullptr;
  fw::ImageBuffer pixels_{200, 200};
  std::unique_ptr<fw::DeviceContext> device_;
  std::unique_ptr<SDC> dc_;
  RecordingEditorWindow window_;
  kEventContext context_;
};

}  // namespace test
