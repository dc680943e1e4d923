// Fuzz target of the compound-file reader: opens the input as an in-memory compound file, walks
// every storage and reads every stream, then saves it again and checks that the saved file reads
// back with the same elements, sizes, class ids and bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/Storage.h"

namespace {

constexpr std::uint32_t kRead = fw::kStgmShareExclusive | fw::kStgmRead;

// One line per element: path, kind, size, class id and a checksum of the bytes.
void Describe(fw::Storage& storage, const std::wstring& prefix, std::vector<std::wstring>& out) {
  std::vector<fw::StorageStat> elements;
  if (storage.EnumElements(elements) != fw::kStgOk) return;
  for (const auto& e : elements) {
    const std::wstring path = prefix + L"/" + e.name;
    if (e.type == fw::ElementType::kStorage) {
      out.push_back(L"storage " + path + L" " + e.clsid.ToText(true));
      std::unique_ptr<fw::Storage> sub;
      if (storage.OpenStorage(e.name, kRead, sub) == fw::kStgOk) Describe(*sub, path, out);
      continue;
    }
    std::unique_ptr<fw::Stream> stream;
    if (storage.OpenStream(e.name, kRead, stream) != fw::kStgOk) {
      out.push_back(L"unopened " + path);
      continue;
    }
    std::uint64_t sum = 1469598103934665603ull;
    std::uint8_t buffer[4096];
    std::size_t n = 0;
    while (stream->ReadBytes(buffer, sizeof buffer, &n) == fw::kStgOk && n > 0) {
      for (std::size_t i = 0; i < n; ++i) sum = (sum ^ buffer[i]) * 1099511628211ull;
    }
    out.push_back(L"stream " + path + L" " + std::to_wstring(stream->Size()) + L" " +
                  std::to_wstring(sum));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<fw::Storage> root;
  const std::uint32_t mode = fw::kStgmTransacted | fw::kStgmShareExclusive | fw::kStgmReadWrite;
  if (fw::Storage::OpenMemory(std::vector<std::uint8_t>(data, data + size), mode, root) !=
      fw::kStgOk)
    return 0;
  std::vector<std::wstring> before;
  Describe(*root, L"", before);

  // Names this writer refuses (from other writers) make the save fail; anything saved must read
  // back as it was.
  if (root->Commit() != fw::kStgOk) return 0;
  std::vector<std::uint8_t> saved;
  if (root->GetBytes(saved) != fw::kStgOk) std::abort();
  std::unique_ptr<fw::Storage> again;
  if (fw::Storage::OpenMemory(saved, kRead, again) != fw::kStgOk) std::abort();
  std::vector<std::wstring> after;
  Describe(*again, L"", after);
  fw::StorageStat first, second;
  if (root->Stat(first) != fw::kStgOk || again->Stat(second) != fw::kStgOk) std::abort();
  if (before != after || !(first.clsid == second.clsid)) std::abort();
  return 0;
}
