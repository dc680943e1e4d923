// The stored form of a list of arcs (chains, polygon edges): the count, then each arc as an
// object record. Reading replaces the list; a null record is refused with the archive error.
#pragma once

#include <memory>
#include <vector>

#include "fw/core/Archive.h"
#include "model/figure/Arc.h"

using ArcList = std::vector<std::unique_ptr<olArc>>;

inline void SerializeArcList(fw::Archive& archive, ArcList& arcs, const wchar_t* nullMessage) {
  if (archive.IsStoring()) {
    archive.WriteCount(arcs.size());
    for (const auto& arc : arcs) archive.WriteObject(arc.get());
    return;
  }
  arcs.clear();
  // Each arc is at least a 16-bit object tag.
  const std::uint64_t count = archive.ReadCount(2);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::unique_ptr<olArc> arc = archive.ReadObjectAs<olArc>();
    if (!arc) throw fw::ArchiveException(fw::ArchiveException::kBadIndex, nullMessage);
    arcs.push_back(std::move(arc));
  }
}
