// The large case the case benchmarks read and save: a fixture formset with one group (a form and a
// diagram) that every case takes, and a case of that formset with many attachments of random
// bytes, made and first-saved by the case document itself. Needs the headless document set-up
// with the formset services installed after WriteBenchFormset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/HeadlessDocuments.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"
#include "model/scale/Scale.h"

namespace bench {

inline constexpr wchar_t kBenchFormset[] = L"Bench.tvfs";

[[noreturn]] inline void DieMaking(const char* what, const std::wstring& detail = {}) {
  std::fprintf(stderr, "large case: %s %s\n", what, fw::WideToUtf8(detail).c_str());
  std::exit(1);
}

inline std::unique_ptr<kDrawing> BenchScene(const std::wstring& name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  scene->SetProperty(kDrawing::kPropFormGroupName, L"Incident");
  return scene;
}

// The formset file in the Forms folder.
inline void WriteBenchFormset(const std::filesystem::path& forms) {
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  CDravelinDoc formset;
  kWrkBk* workbook = formset.GetWorkbook();
  auto master = BenchScene(L"Formset Master", 3);
  master->SetProperty(kDrawing::kPropFormGroupName, L"");
  workbook->AppendScene(std::move(master));
  auto form = BenchScene(L"Incident", kDrawing::kKindForm);
  form->SetPropertyInt(kWrkBk::kPropFormOccursMin, 1);
  workbook->AppendScene(std::move(form));
  auto diagram = BenchScene(L"Site Diagram", 4);
  diagram->AddLayer(std::make_unique<kLayer>(L"Symbols"));
  workbook->AppendScene(std::move(diagram));
  formset.SetProperty(docprop::kFsMasterFile, kBenchFormset);
  std::filesystem::create_directories(forms);
  std::unique_ptr<fw::Storage> root;
  std::wstring error;
  if (fw::Storage::Create(fw::FromPosixPath(forms / kBenchFormset), kCreate, root) != fw::kStgOk)
    DieMaking("cannot create the formset");
  if (!CDravelinDoc::StoreWorkbookToContents(formset, *root, error))
    DieMaking("cannot store the formset", error);
  if (root->Commit() != fw::kStgOk) DieMaking("cannot commit the formset");
}

// A case of the formset with the attachments (each of size bytes of random words from the seed,
// GUIDs under the prefix), first-saved at the path and closed.
inline void MakeLargeCase(const std::filesystem::path& path, int attachments, std::size_t size,
                          std::uint64_t seed, const wchar_t* guidPrefix) {
  CDravelinDoc doc;
  if (!doc.InitDravelinDocWithFormset(kBenchFormset)) DieMaking("cannot make a case");
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> words(size / sizeof(std::uint64_t));
  for (int n = 0; n < attachments; ++n) {
    wchar_t guidText[40];
    std::swprintf(guidText, 40, L"%ls-0000-4000-8000-%012x", guidPrefix, static_cast<unsigned>(n));
    for (std::uint64_t& word : words) word = random();
    if (!test::AttachAsCommand(doc, L"A" + std::to_wstring(n), guidText, words.data(), size,
                               L"/photos/img_" + std::to_wstring(n) + L".JPG")) {
      DieMaking("cannot attach");
    }
  }
  if (!doc.OnSaveDocument(fw::FromPosixPath(path))) DieMaking("cannot save the case");
  doc.m_bAutoDelete = false;
  doc.OnCloseDocument();
}

}  // namespace bench
