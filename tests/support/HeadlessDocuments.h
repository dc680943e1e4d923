// The document library set up for a program without windows: the model's classes, the profile
// <folder>/app.ini, the settings, this product's globals with the formsets in <folder>/Forms and
// the per-user data in the data folder, and the locale library's texts. The formset services
// come with InstallFormsets(), once whatever must be written without them is; they go first
// when this goes. Also attachments made as the attach command makes them. Header-only, for the
// programs that do not link the test support library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "document/DravelinDoc.h"
#include "document/Formsets.h"
#include "fw/core/Guid.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "settings/KVSettings.h"

namespace test {

class HeadlessDocuments {
 public:
  HeadlessDocuments(const std::filesystem::path& folder, const std::filesystem::path& data) {
    RegisterModelClasses();
    fw::Profile::SetPath(fw::FromPosixPath(folder / "app.ini"));
    settings_ = std::make_unique<CKVSettings>();
    globals_ = std::make_unique<kGlobals>();
    globals_->productName = L"Pyrelta";
    globals_->buildVersion = L"8.0.2.11512";
    globals_->mainExtension = L".qtv";
    globals_->formsetExtension = L".tvfs";
    globals_->formsFolder = fw::FromPosixPath(folder / "Forms");
    globals_->userDataFolder = fw::FromPosixPath(data);
    resourcesLoaded_ = globals_->LoadResourceLibrary();
  }
  ~HeadlessDocuments() { globals_->SetFormsetServices(nullptr); }
  HeadlessDocuments(const HeadlessDocuments&) = delete;
  HeadlessDocuments& operator=(const HeadlessDocuments&) = delete;

  void InstallFormsets() { InstallFormsetServices(*globals_); }

  // False when the locale library's texts did not load.
  bool ResourcesLoaded() const { return resourcesLoaded_; }
  kGlobals& Globals() const { return *globals_; }

 private:
  std::unique_ptr<CKVSettings> settings_;
  std::unique_ptr<kGlobals> globals_;
  bool resourcesLoaded_ = false;
};

// An attachment as the attach command leaves it: a storage of the name in the pending file's
// "Attachments", classed by the GUID, with the file's bytes as its "Contents", and a workbook
// naming the GUID and the file, with one image scene, after the document's other attachments.
// False when a step fails.
inline bool AttachAsCommand(CDravelinDoc& doc, const std::wstring& storageName,
                            const std::wstring& guidText, const void* bytes, std::size_t size,
                            const std::wstring& file) {
  constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
  constexpr std::uint32_t kCreate = fw::kStgmCreate | kOpen;
  const std::optional<fw::Guid> guid = fw::Guid::Parse(guidText);
  std::unique_ptr<fw::Storage> attachments;
  std::unique_ptr<fw::Storage> storage;
  std::unique_ptr<fw::Stream> stream;
  if (!guid || doc.PendingStorage() == nullptr ||
      doc.PendingStorage()->OpenStorage(kAttachmentsStorage, kOpen, attachments) != fw::kStgOk ||
      attachments->CreateStorage(storageName, kCreate, storage) != fw::kStgOk ||
      storage->SetClass(*guid) != fw::kStgOk ||
      storage->CreateStream(kContentsStream, kCreate, stream) != fw::kStgOk ||
      stream->WriteBytes(bytes, size) != fw::kStgOk) {
    return false;
  }
  auto workbook = std::make_unique<kWrkBk>();
  workbook->SetProperty(kWrkBk::kPropGuid, guidText);
  workbook->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  workbook->SetProperty(kWrkBk::kPropFile, file);
  auto image = std::make_unique<kDrawing>(L"Image", kScale{});
  image->SetPropertyInt(kWrkBk::kPropSceneType, 10);
  workbook->AppendScene(std::move(image));
  return doc.Attachments().InsertAt(std::move(workbook), doc.Attachments().Count());
}

}  // namespace test
