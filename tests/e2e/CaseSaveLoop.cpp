// Saves a case file generation after generation the two ways an open case is saved, until it is
// killed: every third generation is written whole into a pending file that replaces the case
// (DocfileReplace, then SavedDocfileOpen), the others change the open case's transacted root and
// commit it on the commit thread (CommitDocRootStg), after destroying an element on odd
// generations. A run continues from the generation the case holds; a missing case is made by moving
// a pending file into place (DocfileMove). tests/e2e/case_kill_loop.sh checks what a killed run
// left with olefile.
//
// Usage: case_save_loop <case> <pending> [generations]
//   generations: stop after this many new generations (default: never).
//
// Generation g: "Contents" and "Attachments/A1/Contents" each hold g (8 bytes, little-endian)
// followed by Size(g, salt) bytes (g + 13 i) & 0xff at body offset i, salt 1 and 2; Size(g, s) =
// (g * 7919 * s) % 300000 + 1000. The attachment storage is classed by a fixed GUID. On even
// generations a stream "Scratch" of 5000 bytes is made, on odd ones it is destroyed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/DravelinDoc.h"
#include "fw/core/Guid.h"
#include "fw/core/PosixPath.h"
#include "fw/core/Storage.h"
#include "fw/core/Text.h"

namespace {

constexpr std::uint32_t kCreate = fw::kStgmCreate | fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr std::uint32_t kOpen = fw::kStgmShareExclusive | fw::kStgmReadWrite;
constexpr wchar_t kAttachment[] = L"A1";
constexpr wchar_t kScratch[] = L"Scratch";

[[noreturn]] void Die(const std::string& what, const std::wstring& detail = {}) {
  std::fprintf(stderr, "case_save_loop: %s %s\n", what.c_str(), fw::WideToUtf8(detail).c_str());
  std::exit(1);
}

std::vector<std::uint8_t> Body(std::uint64_t g, std::uint64_t salt) {
  const std::uint64_t size = (g * 7919 * salt) % 300000 + 1000;
  std::vector<std::uint8_t> bytes(8 + size);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(g >> (8 * i));
  for (std::uint64_t i = 0; i < size; ++i) bytes[8 + i] = static_cast<std::uint8_t>(g + 13 * i);
  return bytes;
}

void WriteStream(fw::Storage& storage, const wchar_t* name,
                 const std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<fw::Stream> stream;
  if (storage.CreateStream(name, kCreate, stream) != fw::kStgOk ||
      stream->WriteBytes(bytes.data(), bytes.size()) != fw::kStgOk) {
    Die("cannot write stream", name);
  }
}

// The generation's streams into a root storage; true when an element was destroyed.
bool WriteGeneration(fw::Storage& root, std::uint64_t g) {
  WriteStream(root, kContentsStream, Body(g, 1));
  std::unique_ptr<fw::Storage> attachments;
  if (root.OpenStorage(kAttachmentsStorage, kOpen, attachments) != fw::kStgOk &&
      root.CreateStorage(kAttachmentsStorage, kCreate, attachments) != fw::kStgOk) {
    Die("no attachments storage");
  }
  std::unique_ptr<fw::Storage> attachment;
  if (attachments->OpenStorage(kAttachment, kOpen, attachment) != fw::kStgOk) {
    const std::optional<fw::Guid> guid = fw::Guid::Parse(L"{0C1D2E3F-4A5B-4C6D-8E7F-901A2B3C4D5E}");
    if (!guid || attachments->CreateStorage(kAttachment, kCreate, attachment) != fw::kStgOk ||
        attachment->SetClass(*guid) != fw::kStgOk) {
      Die("no attachment storage");
    }
  }
  WriteStream(*attachment, kContentsStream, Body(g, 2));
  if (g % 2 == 0) {
    WriteStream(root, kScratch, std::vector<std::uint8_t>(5000, static_cast<std::uint8_t>(g)));
    return false;
  }
  return root.DestroyElement(kScratch) == fw::kStgOk;
}

std::uint64_t GenerationOf(fw::Storage& root) {
  std::unique_ptr<fw::Stream> stream;
  std::uint8_t bytes[8] = {};
  std::size_t read = 0;
  if (root.OpenStream(kContentsStream, fw::kStgmShareExclusive, stream) != fw::kStgOk ||
      stream->ReadBytes(bytes, sizeof bytes, &read) != fw::kStgOk || read != sizeof bytes) {
    Die("case without generation");
  }
  std::uint64_t g = 0;
  for (int i = 7; i >= 0; --i) g = (g << 8) | bytes[i];
  return g;
}

void WritePending(const std::wstring& pending, std::uint64_t g) {
  std::unique_ptr<fw::Storage> root;
  if (fw::Storage::Create(pending, kCreate, root) != fw::kStgOk) Die("cannot create", pending);
  WriteGeneration(*root, g);
  if (root->Commit() != fw::kStgOk) Die("cannot commit", pending);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Die("usage: case_save_loop <case> <pending> [generations]");
  const std::wstring casePath = fw::FromPosixPath(argv[1]);
  const std::wstring pending = fw::FromPosixPath(argv[2]);
  const long long limit = argc > 3 ? std::atoll(argv[3]) : -1;

  CDravelinDoc doc;
  std::wstring error;
  if (!std::filesystem::exists(argv[1])) {
    WritePending(pending, 1);
    if (!CDravelinDoc::DocfileMove(pending, casePath, error)) Die("move failed:", error);
  }
  if (!CDravelinDoc::SavedDocfileOpen(doc, casePath, error)) Die("open failed:", error);
  std::uint64_t g = GenerationOf(*doc.RootStorage());
  for (long long done = 0; limit < 0 || done < limit; ++done) {
    ++g;
    if (g % 3 == 0) {
      WritePending(pending, g);
      doc.ReleaseRootStorage();
      if (!CDravelinDoc::DocfileReplace(pending, casePath, error)) Die("replace failed:", error);
      if (!CDravelinDoc::SavedDocfileOpen(doc, casePath, error)) Die("reopen failed:", error);
    } else {
      if (WriteGeneration(*doc.RootStorage(), g)) doc.m_bStorageElementsDestroyed = true;
      if (CDravelinDoc::CommitDocRootStg(doc) != fw::kStgOk)
        Die("commit failed:", doc.m_strLastError);
    }
  }
  return 0;
}
