// Fuzz target of the two drag-and-drop payloads: the first byte chooses the symbol-drag record
// (even) or the command format (odd) over the rest. A record that reads is written again and
// must read back the same; every drawing of a command payload's workbook is written into a
// payload of its own, which must read back into one drawing of that name and those layers.
// Refusals must come with a reason.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "document/CommandFormat.h"
#include "model/ModelClasses.h"
#include "model/cmd/SymbolDragRecord.h"
#include "model/drawing/Drawing.h"
#include "model/drawing/WrkBk.h"

namespace {

auto Fields(const SymbolDragRecord& r) {
  return std::tie(r.cmd, r.subCmd, r.dragCursor, r.s1, r.s2, r.symbSetPath, r.layerName);
}

void FuzzRecord(const std::uint8_t* data, std::size_t size) {
  std::wstring error;
  const std::optional<SymbolDragRecord> record = SymbolDragRecord::Read(data, size, &error);
  if (!record) {
    if (error.empty()) __builtin_trap();
    return;
  }
  if (size < SymbolDragRecord::kBytes) __builtin_trap();
  const std::vector<std::uint8_t> block = record->Write();
  if (block.size() != SymbolDragRecord::kBytes) __builtin_trap();
  const std::optional<SymbolDragRecord> again = SymbolDragRecord::Read(block.data(), block.size());
  if (!again || Fields(*again) != Fields(*record)) __builtin_trap();
}

void FuzzCommand(const std::uint8_t* data, std::size_t size) {
  std::wstring error;
  const std::unique_ptr<kWrkBk> workbook = command_format::ReadWorkbook(data, size, error);
  if (!workbook) {
    if (error.empty()) __builtin_trap();
    return;
  }
  if (!error.empty()) __builtin_trap();
  for (int n = 0; kDrawing* drawing = workbook->Qry_SceneAt(n); ++n) {
    const std::vector<std::uint8_t> payload = command_format::WriteDrawing(*drawing);
    if (payload.empty()) __builtin_trap();
    const std::unique_ptr<kWrkBk> again =
        command_format::ReadWorkbook(payload.data(), payload.size(), error);
    if (!again || again->Scenes().GetCount() != 1) __builtin_trap();
    kDrawing* copy = again->Qry_SceneAt(0);
    if (copy->GetName() != drawing->GetName()) __builtin_trap();
    if (copy->Qry_LayerNames() != drawing->Qry_LayerNames()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  RegisterModelClasses();
  if ((data[0] & 1) == 0) {
    FuzzRecord(data + 1, size - 1);
  } else {
    FuzzCommand(data + 1, size - 1);
  }
  return 0;
}
