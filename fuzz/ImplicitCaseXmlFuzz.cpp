// Fuzz target of the implicit case XML reader: the bytes as the XML file a new case is built from,
// against a formset of two form groups written at start-up. A case file exists exactly when the
// reader answers 1; an answer of 0 says why. Nothing is left in the program's temporary folder
// (side folders, pending files) and nothing appears outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "../tests/support/HeadlessDocuments.h"
#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "forms/FormsInstall.h"
#include "forms/items/fiText.h"
#include "foundation/Log.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/Layer.h"
#include "model/drawing/WrkBk.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  fs::path root;
  std::unique_ptr<test::HeadlessDocuments> documents;
  std::wstring formset;
};

Setup* g_setup = nullptr;

std::unique_ptr<kDrawing> Page(const std::wstring& name, const std::wstring& group) {
  auto page =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealInch, 1.0, 1000));
  page->SetPropertyInt(kDrawing::kPropSceneKind, kDrawing::kKindForm);
  page->SetProperty(kDrawing::kPropFormGroupName, group);
  page->AddLayer(L"Form Entry")
      ->AddShape(std::make_unique<fiText>(kRect(SPoint(500, -500), 1000, 300, 0.0), L"Text"), 0);
  return page;
}

bool WriteFormset(const std::wstring& path) {
  CDravelinDoc doc;
  doc.GetWorkbook()->AppendScene(Page(L"Statement", L"Witness"));
  doc.GetWorkbook()->AppendScene(Page(L"SceneA", L"Scene"));
  doc.GetWorkbook()->AppendScene(Page(L"SceneB", L"Scene"));
  doc.SetProperty(docprop::kFsMasterFile, L"Fuzz.tvfs");
  doc.SetProperty(docprop::kFsXmlRoot, L"FUZZ");
  std::unique_ptr<fw::Storage> storage;
  std::wstring error;
  constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  return fw::Storage::Create(path, kCreate, storage) == fw::kStgOk &&
         CDravelinDoc::StoreWorkbookToContents(doc, *storage, error) &&
         storage->Commit() == fw::kStgOk;
}

// Entries of the folder and below, files and folders alike.
std::size_t CountEntries(const fs::path& folder) {
  std::error_code ec;
  std::size_t count = 0;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::GetLogger().SetSeverityMask(0);
  fw::StringTable::SetProvider([](unsigned id) -> std::optional<std::wstring> {
    return L"#" + std::to_wstring(id) + L" %1";
  });
  g_setup = new Setup;
  g_setup->root = fs::temp_directory_path() / ("implicit-xml-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(g_setup->root / "program" / "Forms");
  fs::create_directories(g_setup->root / "data" / "Temp");
  fs::create_directories(g_setup->root / "work");
  std::ofstream(g_setup->root / "program" / "app.ini") << "";
  g_setup->documents =
      std::make_unique<test::HeadlessDocuments>(g_setup->root / "program", g_setup->root / "data");
  InstallFormItems();
  CDravelinDoc::InstallModelHooks();
  g_setup->formset = fw::FromPosixPath(g_setup->root / "program" / "Forms" / "Fuzz.tvfs");
  if (!WriteFormset(g_setup->formset)) std::abort();
  g_setup->documents->InstallFormsets();
  // The scratch folder goes with the process.
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_setup->root, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path work = g_setup->root / "work";
  const fs::path temp = g_setup->root / "data" / "Temp";
  const fs::path xml = work / "in.xml";
  const fs::path target = work / "out.qtv";
  std::ofstream(xml, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const std::size_t tempBefore = CountEntries(temp);
  std::wstring error;
  std::wstring unused;
  const int result = CDravelinDoc::DravelinLoadFromImplicitXml(
      fw::FromPosixPath(xml), fw::FromPosixPath(target), g_setup->formset, error, unused, false);
  std::error_code ec;
  if (result != 0 && result != 1) std::abort();
  if (fs::exists(target, ec) != (result == 1)) std::abort();
  if (result == 0 && error.empty()) std::abort();
  if (CountEntries(temp) > tempBefore) std::abort();
  // Only the input and the case file in the work folder.
  if (CountEntries(work) > 2) std::abort();
  std::size_t top = 0;
  for (const auto& entry : fs::directory_iterator(g_setup->root, ec))
    top += entry.is_directory() ? 1 : 2;
  if (top != 3) std::abort();
  fs::remove(target, ec);
  return 0;
}
