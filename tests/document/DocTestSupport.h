// What the case-document tests share: the document's texts, a host that records what the
// document asks of the program, a profile and globals for one test, raw stream and file bytes,
// and scenes to fill workbooks with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "document/DocProperties.h"
#include "document/DravelinDoc.h"
#include "fw/core/Archive.h"
#include "fw/core/Profile.h"
#include "fw/core/Storage.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "model/ModelClasses.h"
#include "model/drawing/Drawing.h"
#include "model/scale/Scale.h"
#include "settings/Globals.h"
#include "support/TempTree.h"

namespace test {

// The case document's texts as the locale library gives them.
inline const std::map<unsigned, std::wstring>& DocumentTexts() {
  static const std::map<unsigned, std::wstring> texts = {
      {145, L"\nCase\nPyrelta\nPyrelta Case (*.qtv)\n.qtv\nKVRira8.0.Dravelin\nPyrelta Case"},
      {221, L"Warning: This document is read-only.  Any modifications you make cannot be saved!"},
      {828, L"Opening Dravelin"},
      {838, L"Unable to upgrade dravelin. We will attempt to open the dravelin in read only mode."},
      {5195, L"File open error: %1"},
      {5665, L"Transform file %1 does not exist for formset %2"},
      {5881,
       L"%1 is unable to open file\n%2\ndue to version incompatibilities.\nThis file was last "
       L"saved by %3 version %4"},
      {5882, L"An error occurred loading file\n%1\nThis file is not compatible with %2 version %3"},
      {5883,
       L"%1 is unable to load the contents of file\n%2.\nThe file is corrupted or truncated."},
      {5884, L"%1 is unable to open file\n%2\ndue to a format error."},
      {5887, L"%1 is unable to load the contents of file\n%2.\nThe file is empty."},
      {5890, L"%1 is not available yet."},
      {5891, L"The attachment %1 could not be read. It is kept in the case unchanged."},
      {6534,
       L"Unable to open %1. File is already open in this program or is being edited by another "
       L"user."},
      {6787, L"Unable to open %1"},
      {6790, L"The document could not be written to %1 (%2)."},
      {6791, L"Unable to open %1"},
      {6795, L"Activity (%1) failed in storage object: %2"},
      {6798, L"This file is read-only.\n(%1)\n\nPlease save the file to another name."},
      {7022,
       L"Failed to create OLE storage on ILockBytes memory object. The OLE data store may be "
       L"malformed. (%1)"},
      {7023, L"Failed to open the OLE object Contents stream. (%1)"},
      {7024, L"Failed to locate the OLE signature in %1"},
      {7917, L"Storage file open failed: %1"},
      {7918, L"Storage file save failed: %1"},
      {8472, L"READ ONLY"},
      {8504,
       L"%1 is unable to open additional documents due to resource limitations. Please close "
       L"one or more documents.\nSelect the Window menu to view the open document list."},
      {9361, L"The workbook formset %1 has no diagram to hold the SVG file\n%2."},
      {10054,
       L"%1 is unable to open the file\n%2\nbecause it appears to be corrupt, or is not a format "
       L"supported by %1."},
  };
  return texts;
}

// Installs the document's texts; a text of `own` replaces the document's of its id.
inline void InstallDocumentStrings(std::map<unsigned, std::wstring> own = {}) {
  fw::StringTable::SetProvider([own = std::move(own)](unsigned id) -> std::optional<std::wstring> {
    if (const auto it = own.find(id); it != own.end()) return it->second;
    const auto it = DocumentTexts().find(id);
    if (it == DocumentTexts().end()) return std::nullopt;
    return it->second;
  });
}

// A program around the document that notes everything the document asks of it.
class RecordingDocHost : public CDravelinDocHost {
 public:
  struct Message {
    std::wstring text;
    unsigned flags;
  };
  struct FrameMessage {
    unsigned message;
    std::uintptr_t wParam;
    bool withMap;  // a GUID map came as lParam
  };

  void SendDocumentState() override { ++states; }
  void DisplayMessage(const std::wstring& text, unsigned flags) override {
    messages.push_back({text, flags});
  }
  void AddToRecentFiles(const std::wstring& path) override { recent.push_back(path); }
  void Busy() override { ++busy; }
  bool HasUserInterface() override { return userInterface; }
  void SendToViews(CDravelinDoc&, unsigned message) override { viewMessages.push_back(message); }
  void UpdateAllViews(CDravelinDoc&, int hint) override { hints.push_back(hint); }
  bool HasFirstViewFrame(CDravelinDoc&) override { return firstViewFrame; }
  std::intptr_t SendToFirstViewFrame(CDravelinDoc&, unsigned message, std::uintptr_t wParam,
                                     std::intptr_t lParam) override {
    frameMessages.push_back({message, wParam, lParam != 0});
    return 0;
  }
  void GuidsReplaced(CDravelinDoc&, const CDravelinDoc::GuidMap& map) override {
    replacedGuids.push_back(map);
  }
  void PostCloseFirstViewFrame(CDravelinDoc&) override { calls.push_back("close frame"); }
  void CloseFrames(CDravelinDoc&) override { calls.push_back("close frames"); }
  void BroadcastToDocumentFrames(unsigned message) override {
    calls.push_back("broadcast " + std::to_string(message));
  }
  void PostQuit(int code) override { calls.push_back("quit " + std::to_string(code)); }
  bool PromptSaveFileName(CDravelinDoc&, std::wstring& path) override {
    proposed.push_back(path);
    if (!answer) return false;
    path = *answer;
    return true;
  }
  bool StoreAllDiagrams(CDravelinDoc&, std::wstring& failed) override {
    ++diagramStores;
    failed = unstoredDiagrams;
    return unstoredDiagrams.empty();
  }

  // The texts shown, in order.
  [[nodiscard]] std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const Message& message : messages) texts.push_back(message.text);
    return texts;
  }
  // Messages holding the text.
  [[nodiscard]] int Shown(std::wstring_view text) const {
    int count = 0;
    for (const Message& message : messages) count += message.text.find(text) != std::wstring::npos;
    return count;
  }

  // Answers of the program.
  bool userInterface = false;
  bool firstViewFrame = false;
  std::optional<std::wstring> answer;  // the Save As dialog's choice; none: cancelled
  // The diagrams the editors could not store; empty: every one was stored.
  std::wstring unstoredDiagrams;
  int diagramStores = 0;

  // What the document asked.
  int states = 0;
  int busy = 0;
  std::vector<Message> messages;
  std::vector<std::wstring> recent;
  std::vector<unsigned> viewMessages;
  std::vector<int> hints;
  std::vector<std::wstring> proposed;
  std::vector<FrameMessage> frameMessages;
  std::vector<CDravelinDoc::GuidMap> replacedGuids;  // the maps of the GUID replacements told
  std::vector<std::string> calls;                    // frame closes, broadcasts and quits in order
};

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

// The document's plain archive bytes.
inline std::vector<std::uint8_t> ArchiveBytes(CDravelinDoc& doc) {
  fw::MemoryArchiveStream stream;
  fw::Archive archive(stream, fw::Archive::Mode::kStore);
  doc.Serialize(archive, L"");
  archive.Close();
  return stream.TakeData();
}

// Writes the bytes as the whole file.
inline void WriteFileBytes(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFileBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
  WriteFileBytes(std::filesystem::path(fw::WideToUtf8(path)), bytes);
}

// A scene of the kind (property 82) on a plain inch-to-foot scale.
inline std::unique_ptr<kDrawing> MakeScene(const std::wstring& name, int kind) {
  auto scene =
      std::make_unique<kDrawing>(name, kScale(kScale::kPaperInch, kScale::kRealFoot, 20.0, 100));
  scene->SetPropertyInt(kDrawing::kPropSceneKind, kind);
  return scene;
}

// A new case of the "Arson.tvfs" formset with one form page, "Incident", and its creation in
// the edit history; its pending file is prepared (a failure is a test failure).
inline std::unique_ptr<CDravelinDoc> NewCaseWithPendingFile() {
  auto doc = std::make_unique<CDravelinDoc>();
  doc->GetWorkbook()->AppendScene(MakeScene(L"Incident", 1));
  doc->SetProperty(docprop::kFsMasterFile, L"Arson.tvfs");
  doc->SetPropertyInt(docprop::kDocType, CDravelinDoc::kTypeCase);
  CDravelinDoc::AddEditHistoryEntry(CEditHistoryEntry::kCreated, L"", L"user", L"pc",
                                    doc->History());
  std::wstring error;
  EXPECT_TRUE(doc->PreparePendingFile(error)) << fw::WideToUtf8(error);
  return doc;
}

}  // namespace test
