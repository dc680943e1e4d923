// The command clipboard and drag format: a complete document archive (header, workbook,
// attachments, property block) whose workbook holds the dragged drawing. Both directions work
// in memory on a temporary document: no file, pending file or document template is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/drawing/WrkBk.h"

class kDrawing;

namespace command_format {

// The archive of a document whose workbook holds a copy of the drawing (and nothing else of a
// case); empty on failure (logged).
[[nodiscard]] std::vector<std::uint8_t> WriteDrawing(const kDrawing& drawing);

// The workbook of a payload, read through the document's bounded readers from memory; null with
// the reason in error when the bytes do not load (nothing is kept of a failed load). The payload
// must begin with a document header this edition can read (a compound file is not a payload),
// and its workbook must hold a drawing.
[[nodiscard]] std::unique_ptr<kWrkBk> ReadWorkbook(const std::uint8_t* data, std::size_t size,
                                                   std::wstring& error);

}  // namespace command_format
