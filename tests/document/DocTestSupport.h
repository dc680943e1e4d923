// What the case-document tests share: the document's texts, a profile and globals for one test,
// raw stream bytes, and scenes to fill workbooks with.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "support/TempTree.h"

namespace test {

// The case document's texts as the locale library gives them.
inline void InstallDocumentStrings() {
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    static const std::map<unsigned, std::wstring> texts = {
        {221, L"Warning: This document is read-only.  Any modifications you make cannot be saved!"},
        {5195, L"File open error: %1"},
        {5881,
         L"%1 is unable to open file\n%2\ndue to version incompatibilities.\nThis file was last "
         L"saved by %3 version %4"},
        {5665, L"Transform file %1 does not exist for formset %2"},
        {5883,
         L"%1 is unable to load the contents of file\n%2.\nThe file is corrupted or truncated."},
        {6534,
         L"Unable to open %1. File is already open in this program or is being edited by another "
         L"user."},
        {6787, L"Unable to open %1"},
        {7022,
         L"Failed to create OLE storage on ILockBytes memory object. The OLE data store may be "
         L"malformed. (%1)"},
        {7023, L"Failed to open the OLE object Contents stream. (%1)"},
        {7024, L"Failed to locate the OLE signature in %1"},
        {5891, L"The attachment %1 could not be read. It is kept in the case unchanged."},
        {5890, L"%1 is not available yet."},
        {6790, L"The document could not be written to %1 (%2)."},
        {6791, L"Unable to open %1"},
        {6795, L"Activity (%1) failed in storage object: %2"},
        {7917, L"Storage file open failed: %1"},
        {7918, L"Storage file save failed: %1"},
        {8472, L"READ ONLY"},
    };
    const auto it = texts.find(id);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  });
}

// For one test: the model's classes, an empty profile in the tree, globals of this product with
// a formsets folder and a per-user data folder in the tree, and the document's texts.
class DocumentEnvironment {
 public:
  explicit DocumentEnvironment(const TempTree& tree) {
    RegisterModelClasses();
    fw::Profile::SetPath(tree.WriteFile("app.ini", ""));
    globals_ = std::make_unique<kGlobals>();
    globals_->productName = L"Pyrelta";
    globals_->buildVersion = L"8.0.2.11512";
    globals_->mainExtension = L".qtv";
    globals_->formsetExtension = L".tvfs";
    globals_->formsFolder = tree.MakeDir("Forms");
    globals_->userDataFolder = tree.Path("data");
    InstallDocumentStrings();
  }
  ~DocumentEnvironment() {
    fw::StringTable::SetProvider(nullptr);
    globals_.reset();
    fw::Profile::SetPath(L"");
  }
  DocumentEnvironment(const DocumentEnvironment&) = delete;
  DocumentEnvironment& operator=(const DocumentEnvironment&) = delete;

  kGlobals& Globals() { return *globals_; }

 private:
  std::unique_ptr<kGlobals> globals_;
};

// Replaces the storage's stream with the bytes.
inline void WriteStreamBytes(fw::Storage& storage, std::wstring_view name,
                             const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  std::unique_ptr<fw::Stream> stream;
  ASSERT_EQ(storage.CreateStream(name, kCreate, stream), fw::kStgOk);
  if (!bytes.empty()) {
    ASSERT_EQ(stream->WriteBytes(bytes.data(), bytes.size()), fw::kStgOk);
  }
}

// The bytes of the storage's stream; none when it does not open.
inline std::vector<std::uint8_t> ReadStreamBytes(fw::Storage& storage, std::wstring_view name) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.OpenStream(name, fw::kStgmShareExclusive, stream) != fw::kStgOk) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream->Size()));
  std::size_t read = 0;
  if (!bytes.empty()) {
    EXPECT_EQ(stream->ReadBytes(bytes.data(), bytes.size(), &read), fw::kStgOk);
  }
  return bytes;
}

// A scene of the kind (property 82) on a plain inch-to-foot scale.
inline std::unique_ptr<kDrawing> MakeScene(const std::wstring& name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  return scene;
}

}  // namespace test
