// What the rendering library's tests share: hand-written document headers, document archives of
// any version around a workbook written by the model, compound files holding such an archive,
// a base64 encoder for text-borne input, and the library's classes and conversion record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "forms/FormClasses.h"
#include "fw/core/Archive.h"
#include "fw/core/RuntimeClass.h"
#include "fw/core/Storage.h"
#include "model/ConversionContext.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"
#include "plotvane/AppGlobals.h"
#include "plotvane/StradelDoc.h"
#include "support/Bytes.h"
#include "support/TextCodes.h"

namespace test {

// A document header as stored: the version byte alone for version 1; family and marker;
// from 125 product name, product version and mask; from 154 the long version and the text.
inline Bytes HeaderBytes(int version, std::string_view product = "Pyrelta", std::uint32_t mask = 3,
                         std::string_view longVersion = "8.0.2", std::string_view family = "KVD") {
  ByteBuilder b;
  b.U8(static_cast<std::uint32_t>(version));
  if (version == 1) return b.bytes;
  b.Raw(family).U32(0x3E85F677).U16(0x6ABF).U16(0x11D2);
  if (version < 125) return b.bytes;
  const auto field = [&](std::string_view text, std::size_t size) {
    b.Raw(text.substr(0, size - 1));
    for (std::size_t i = std::min(text.size(), size - 1); i < size; ++i) b.U8(0);
  };
  field(product, 32);
  field("8.0", 12);
  b.U32(mask);
  if (version < 154) return b.bytes;
  field(longVersion, 32);
  b.Text8("");
  return b.bytes;
}

// A workbook of named scenes (scene kind 0 unless given).
inline std::unique_ptr<kWrkBk> Workbook(const std::vector<std::pair<std::wstring, int>>& scenes = {
                                            {L"Scene", 0}}) {
  auto workbook = std::make_unique<kWrkBk>();
  for (const auto& [name, kind] : scenes) {
    auto scene =
        std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
    if (kind != 0) scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
    workbook->AppendScene(std::move(scene));
  }
  return workbook;
}

// Header bytes, the workbook written as an object, then what the tail writes.
inline Bytes DocumentBytes(const Bytes& header, const kWrkBk* workbook,
                           const std::function<void(fw::Archive&)>& tail = {}) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  archive.WriteBytes(header.data(), header.size());
  archive.WriteObject(workbook);
  if (tail) tail(archive);
  archive.Close();
  return stream.TakeData();
}

// The property section: stored value (0: none) and one property.
inline void WritePropertySection(fw::Archive& archive, std::int32_t storedValue,
                                 std::uint16_t id = 0, std::wstring_view text = {}) {
  archive << static_cast<std::uint8_t>(storedValue != 0);
  if (storedValue != 0) archive << storedValue;
  archive << static_cast<std::uint8_t>(id != 0);
  if (id != 0) {
    archive.WriteCount(1);
    archive << id;
    archive.WriteString(text);
  }
}

// An empty attachment collection in its stored form.
inline void WriteNoAttachments(fw::Archive& archive) {
  kAttachColl attachments;
  attachments.Serialize(archive);
}

// The bytes of an in-memory compound file whose "Contents" stream holds the bytes (none:
// no such stream).
inline std::vector<std::uint8_t> CompoundBytes(const Bytes* contents) {
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  std::unique_ptr<fw::Storage> root;
  EXPECT_EQ(fw::Storage::CreateMemory(kCreate, root), fw::kStgOk);
  if (!root) return {};
  if (contents != nullptr) {
    std::unique_ptr<fw::Stream> stream;
    EXPECT_EQ(root->CreateStream(L"Contents", kCreate, stream), fw::kStgOk);
    if (!contents->empty()) {
      EXPECT_EQ(stream->WriteBytes(contents->data(), contents->size()), fw::kStgOk);
    }
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(root->GetBytes(bytes), fw::kStgOk);
  return bytes;
}

// The classes the library reads and its conversion record made current, for one test.
class PlotvaneEnvironment {
 public:
  PlotvaneEnvironment() {
    RegisterModelClasses();
    RegisterFormClasses();
    fw::RegisterRuntimeClass(plotvane::CStradelDoc::StaticClass());
  }

 private:
  kConversionContext::Scope scope_{plotvane::CAppGlobals::Get().conversion};
};

}  // namespace test
